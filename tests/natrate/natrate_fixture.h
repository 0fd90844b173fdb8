// Tournament files for NATRATE's tests: a tournament T1 whose sections are written from
// round groups, with their national, international and member-code files.
#pragma once
#include <string>
#include <vector>

#include "common/tournament.h"
#include "harness/program_run.h"
#include "natrate/natrate.h"

namespace natrate_test {

inline std::string Crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Five sections of 9 rounds, then city, chief arbiter and start date.
inline std::string Config() {
  return Crlf({"\"MAGISTRALE\",9", "\"1'NAZIONALE\",9", "\"2'NAZIONALE\",7", "\"--\",5",
               "\"ESORDIENTI\",5", "TORINO", "BIANCHI", "1 MAGGIO"});
}

inline void TournamentT1(harness::ProgramRun& run, const std::string& config = Config()) {
  run.WriteFile("SIGLA.5", "\"T1\"\r\n").WriteFile("T1.CFG", config);
}

// A record: the 30-character head, then one group per round ("007B2": opponent, kind, result;
// a group of four characters is the current round without its result).
inline std::string Record(const std::string& name, const std::string& province,
                          const std::string& category, const std::vector<std::string>& groups) {
  std::string record = common::RecordHead(name, province, category);
  for (const std::string& g : groups) record += g;
  return record;
}

// A section file: header, a pairing list 1..N when a round has been made, the records.
inline std::string SectionFile(const std::string& title, int current,
                               const std::vector<std::string>& records) {
  std::vector<std::string> lines = {"\"" + title + "\",9," + std::to_string(current) + "," +
                                    std::to_string(records.size())};
  if (current != 0)
    for (size_t i = 1; i <= records.size(); ++i) lines.push_back(std::to_string(i));
  for (const std::string& r : records) lines.push_back("\"" + r + "\"");
  return Crlf(lines);
}

// Quoted items, one a line.
inline std::string Quoted(const std::vector<std::string>& items) {
  std::vector<std::string> lines;
  for (const std::string& item : items) lines.push_back("\"" + item + "\"");
  return Crlf(lines);
}

inline sup::RunEnd RunNatrate(harness::ProgramRun& run, const sup::KeyScript& script) {
  return run.Run(natrate::NatrateMain, script, "NATRATE");
}

}  // namespace natrate_test
