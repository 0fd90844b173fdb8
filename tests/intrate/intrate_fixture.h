// Small tournaments for INTRATE's tests: the current-tournament and configuration files, and a
// section file built from its records.
#pragma once
#include <string>
#include <vector>

#include "common/tournament.h"
#include "harness/program_run.h"
#include "intrate/intrate.h"

namespace intrate_test {

inline std::string Crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

inline std::string Quoted(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += "\"" + item + "\"\r\n";
  return text;
}

// The record head (name, province, category) followed by the round groups.
inline std::string Record(const std::string& name, const std::string& province,
                          const std::string& category, const std::string& groups) {
  return common::RecordHead(name, province, category) + groups;
}

inline std::string SectionFile(const std::string& title, int current,
                               const std::vector<std::string>& records) {
  std::vector<std::string> lines = {"\"" + title + "\",9," + std::to_string(current) + "," +
                                    std::to_string(records.size())};
  if (current != 0)
    for (size_t i = 1; i <= records.size(); ++i) lines.push_back(std::to_string(i));
  for (const std::string& r : records) lines.push_back("\"" + r + "\"");
  return Crlf(lines);
}

// Tournament T1 with its five sections named; the sections' files are the test's.
inline void Tournament(harness::ProgramRun& run) {
  run.WriteFile("SIGLA.5", "\"T1\"\r\n")
      .WriteFile("T1.CFG",
                 Crlf({"\"MAGISTRALE\",9", "\"1'NAZIONALE\",9", "\"OPEN C\",7", "\"PROMOZIONE\",5",
                       "\"ESORDIENTI\",5", "TORINO", "BIANCHI", "1 MAGGIO"}));
}

inline sup::RunEnd RunIntrate(harness::ProgramRun& run, const sup::KeyScript& script) {
  return run.Run(intrate::IntrateMain, script, "INTRATE");
}

}  // namespace intrate_test
