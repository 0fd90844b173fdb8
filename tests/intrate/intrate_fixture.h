// Small tournaments for INTRATE's tests: the current-tournament and configuration files, and a
// section file built from its records.
#pragma once
#include <string>
#include <vector>

#include "common/files/tournament.h"
#include "harness/program_run.h"
#include "harness/tournament_files.h"
#include "intrate/intrate.h"

namespace intrate_test {

using harness::Crlf;
using harness::Quoted;

// The record head (name, province, category) followed by the round groups.
inline std::string Record(const std::string& name, const std::string& province,
                          const std::string& category, const std::string& groups) {
  return common::RecordHead(name, province, category) + groups;
}

// A section file of 9 planned rounds.
inline std::string SectionFile(const std::string& title, int current,
                               const std::vector<std::string>& records) {
  return harness::SectionFile(title, 9, current, records);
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
