// Small running tournaments for the tests of ROUNDS: "T1" with an Italo-Swiss section A and a
// Swiss section B, each written as the files ENTRIES and ROUNDS leave them.
#pragma once
#include <string>
#include <vector>

#include "common/files/player_record.h"
#include "harness/config_file.h"
#include "harness/program_run.h"
#include "harness/tournament_files.h"

namespace rounds_test {

// A record head: the name in 25 columns, the province in 3, the category in 2.
inline std::string Head(const std::string& name, const std::string& category = "CM") {
  std::string head = name;
  head.resize(25, ' ');
  return head + "TO " + category;
}

struct SectionFile {
  std::string title = "OPEN";
  int planned = 8;
  int round = 1;
  std::vector<int> pairing;
  std::vector<std::string> records;
  std::vector<std::string> national;       // "1850,30" lines; empty: "1500,30" for all
  std::vector<std::string> international;  // quoted texts; empty: no file
};

// The section file; before round 1 it holds no pairing list, whatever `pairing` says.
inline std::string Text(const SectionFile& s) {
  return harness::SectionFile(s.title, s.planned, s.round, s.records,
                              s.round != 0 ? s.pairing : std::vector<int>{});
}

inline void WriteSection(harness::ProgramRun& run, char letter, const SectionFile& s) {
  run.WriteFile(std::string("T1.") + letter, Text(s));
  std::vector<std::string> national;
  for (size_t i = 0; i < s.records.size(); ++i)
    national.push_back(s.national.empty() ? std::string("1500,30") : s.national[i]);
  run.WriteFile(std::string("T1.") + letter + "EL", harness::Crlf(national));
  if (!s.international.empty())
    run.WriteFile(std::string("T1.") + letter + "FI", harness::Quoted(s.international));
}

inline const std::string kConfig = harness::ConfigFile();

inline const std::vector<std::string> kNames = {
    "ROSSI MARIO", "BIANCHI LUCA", "VERDI ANNA", "NERI PAOLO", "GIALLI SARA",
    "BRUNI ENZO",  "ROSA LIA",     "CONTI UGO",  "FERRI IVO",  "MORO ELIO"};

// Section A, Italo-Swiss, six players, round 1 made and no result in.
inline SectionFile ItaloRound1() {
  SectionFile s;
  s.pairing = {1, 2, 3, 4, 5, 6};
  for (int p = 1; p <= 6; ++p) {
    int opponent = p % 2 ? p + 1 : p - 1;
    s.records.push_back(Head(kNames[p - 1]) + "00" + std::to_string(opponent) +
                        (p % 2 ? "B" : "N"));
  }
  return s;
}

// Section B, Swiss, ten players of whom player 4 was absent (half a point) in round 1: his
// absence dummy is 11, player 10 has the bye against dummy 12.
inline SectionFile SwissRound1() {
  SectionFile s;
  s.title = "OPEN-SV";
  s.pairing = {1, 6, 7, 2, 3, 8, 9, 5, 4, 11, 10, 12};
  const char* groups[] = {"006B", "007N", "008B", "011R1", "009N",  "001N",
                          "002B", "003N", "005B", "012F2", "004R0", "010R0"};
  for (int p = 1; p <= 10; ++p) s.records.push_back(Head(kNames[p - 1]) + groups[p - 1]);
  s.records.push_back("ZX.ASSENTE 4                  " + std::string(groups[10]));
  s.records.push_back("ZZ.ASSENTE 10                 " + std::string(groups[11]));
  return s;
}

// Section A at round 3, rounds 1 and 2 complete, no result of round 3 yet. Round 1: 1-2 1-0,
// 3-4 draw, 5-6 0-1; round 2: 6-1 draw, 4-5 1-0, 2-3 0-1; round 3: 1-3, 5-2, 4-6.
inline SectionFile ItaloRound3() {
  SectionFile s;
  s.round = 3;
  s.pairing = {1, 3, 5, 2, 4, 6};
  const char* groups[] = {"002B2006N1003B", "001N0003B0005N", "004B1002N2001N",
                          "003N1005B2006B", "006B0004N0002B", "005N2001B1004N"};
  for (int p = 1; p <= 6; ++p) s.records.push_back(Head(kNames[p - 1]) + groups[p - 1]);
  return s;
}
// Its previous-pairing file: the list of round 2.
inline const char* kRound2List = "6\r\n1\r\n4\r\n5\r\n2\r\n3\r\n";

// ItaloRound3 with every result in: 1-3 1-0, 5-2 draw, 4-6 0-1. Menu 2 pairs round 4.
inline SectionFile ItaloRound3Complete() {
  SectionFile s = ItaloRound3();
  const char* results = "201120";
  for (int p = 1; p <= 6; ++p) s.records[p - 1] += results[p - 1];
  return s;
}

// The same section where players 5 and 6 withdrew from round 3 (each "R0" against the other)
// and round 3 was 1-3 1-0, 2-4 draw, every result in.
inline SectionFile ItaloRound3TwoWithdrawn() {
  SectionFile s = ItaloRound3();
  s.pairing = {1, 3, 2, 4, 5, 6};
  const char* groups[] = {"003B2", "004B1", "001N0", "002N1", "006R0", "005R0"};
  for (int p = 1; p <= 6; ++p) s.records[p - 1].replace(40, 4, groups[p - 1]);
  return s;
}

// Section A, Italo-Swiss: five players and the filler (6), round 1 complete: 1-2 1-0, 3-4
// draw, 5 beat the filler.
inline SectionFile ItaloFillerRound1() {
  SectionFile s;
  s.pairing = {1, 2, 3, 4, 5, 6};
  const char* groups[] = {"002B2", "001N0", "004B1", "003N1", "006B2", "005N0"};
  for (int p = 1; p <= 5; ++p) s.records.push_back(Head(kNames[p - 1]) + groups[p - 1]);
  s.records.push_back(std::string(common::kFillerDummy) + groups[5]);
  return s;
}

// The same at round 2, paired with 3 withdrawn and no result in: 1-5, the filler (White)
// against 4, then 2 with his point against 3.
inline SectionFile ItaloFillerRound2() {
  SectionFile s = ItaloFillerRound1();
  s.round = 2;
  s.pairing = {1, 5, 6, 4, 2, 3};
  const char* groups[] = {"005B", "003A2", "002R0", "006N", "001N", "004B"};
  for (int p = 1; p <= 6; ++p) s.records[p - 1] += groups[p - 1];
  return s;
}

inline void Tournament(harness::ProgramRun& run) { harness::TournamentInPlay(run, kConfig); }

// A record of the section file as it was written: line `line` (from 1) without its quotes.
inline std::string FileLine(const std::string& file, int line) {
  size_t start = 0;
  for (int i = 1; i < line; ++i) start = file.find("\r\n", start) + 2;
  std::string text = file.substr(start, file.find("\r\n", start) - start);
  if (text.size() >= 2 && text.front() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

using harness::ScreenHas;

}  // namespace rounds_test
