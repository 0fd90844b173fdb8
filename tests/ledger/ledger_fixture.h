// Tournament files for LEDGER's tests: a tournament T1 whose sections are written from round
// groups, with their national, international and member-code files.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/files/tournament.h"
#include "harness/config_file.h"
#include "harness/program_run.h"
#include "harness/tournament_files.h"
#include "ledger/ledger.h"

namespace ledger_test {

using harness::Crlf;
using harness::Quoted;
using harness::Record;
using harness::SectionFile;

// Five sections, the fourth disabled by its name, then city, chief arbiter and start date.
inline std::string Config() {
  return harness::ConfigFile(
      {.names = {"MAGISTRALE", "1'NAZIONALE", "2'NAZIONALE", "--", "ESORDIENTI"},
       .rounds = {3, 5, 5, 5, 5}});
}

// Section A after its three rounds: four players and the dummy of an odd section.
inline const std::vector<std::string> kRecordsA = {
    Record("ROSSI MARIO", "MI", "1N", {"002B2", "003N1", "004BS"}),
    Record("BIANCHI LUCA", "TO", "CM", {"001N0", "004B2", "005F2"}),
    Record("BIANCO ELIO", "RM", "2N", {"004B1", "001B1", "002NZ"}),
    Record("NERI PAOLO", "TO", "NC", {"003N1", "002N0", "001N"}),
    "ZZ.ASSENTE--------------------" + std::string("002G0") + "005R0" + "005R0"};

// T1: section A with its three rating files (the member code of the dummy "0000000"),
// section B of one player before round 1 without a national rating file, section D disabled
// by its name, section C without a section file.
inline void TournamentT1(harness::ProgramRun& run, const std::string& config = Config()) {
  harness::TournamentInPlay(run, config)
      .WriteFile("T1.A", SectionFile("OPEN TORINO", 3, 3, kRecordsA))
      .WriteFile("T1.AEL", Crlf({"1850,30", "1980,30", "0,0", "1500,15", "0,0"}))
      .WriteFile("T1.AFI", Quoted({"", "2105", "0", "999", ""}))
      .WriteFile("T1.AID", Quoted({"1234567ROSSI MARIO    ", "7654321BIANCHI LUCA   ",
                                   "0000000BIANCO ELIO    ", "2222222NERI PAOLO     ",
                                   "0000000ZZ.ASSENTE-----"}))
      .WriteFile("T1.B", SectionFile("OPEN B", 3, 0, {Record("GIALLI SARA", "NA", "3N", {})}))
      .WriteFile("T1.D", SectionFile("SPENTO", 3, 0, {Record("BLU GINO", "GE", "NC", {})}))
      .WriteFile("T1.DEL", "0,0\r\n");
}

inline sup::RunEnd RunLedger(harness::ProgramRun& run, const sup::KeyScript& script) {
  return run.Run(ledger::LedgerMain, script, "LEDGER");
}

// An administration record as the file holds it: each field padded to its width.
inline std::string AdminRecord(const std::vector<std::string>& fields) {
  const int widths[] = {28, 2, 22, 5, 7, 6, 5, 5};
  std::string record;
  for (size_t i = 0; i < fields.size() && i < 8; ++i) {
    std::string field = fields[i].substr(0, widths[i]);
    field.resize(widths[i], ' ');
    record += field;
  }
  return record + "\r ";
}

// Record `n` (from 1) of an administration file's bytes.
inline std::string RecordOf(const std::string& file, int n) {
  return file.size() >= static_cast<size_t>(82 * n) ? file.substr(82 * (n - 1), 82) : "";
}

}  // namespace ledger_test
