// Small tournaments for INTRATE's tests: the current-tournament and configuration files, and a
// section file built from its records.
#pragma once
#include <string>
#include <vector>

#include "common/files/tournament.h"
#include "harness/config_file.h"
#include "harness/program_run.h"
#include "harness/tournament_files.h"
#include "intrate/intrate.h"

namespace intrate_test {

using harness::Crlf;
using harness::Quoted;
using harness::Record;
using harness::SectionFile;

// Tournament T1 with its five sections named; the sections' files are the test's.
inline void Tournament(harness::ProgramRun& run) {
  harness::TournamentInPlay(
      run, harness::ConfigFile(
               {.names = {"MAGISTRALE", "1'NAZIONALE", "OPEN C", "PROMOZIONE", "ESORDIENTI"},
                .rounds = {9, 9, 7, 5, 5},
                .flag = std::nullopt}));
}

inline sup::RunEnd RunIntrate(harness::ProgramRun& run, const sup::KeyScript& script) {
  return run.Run(intrate::IntrateMain, script, "INTRATE");
}

}  // namespace intrate_test
