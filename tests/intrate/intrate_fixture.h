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
using harness::Record;
using harness::SectionFile;

// Tournament T1 with its five sections named; the sections' files are the test's.
inline void Tournament(harness::ProgramRun& run) {
  harness::TournamentInPlay(
      run, Crlf({"\"MAGISTRALE\",9", "\"1'NAZIONALE\",9", "\"OPEN C\",7", "\"PROMOZIONE\",5",
                 "\"ESORDIENTI\",5", "TORINO", "BIANCHI", "1 MAGGIO"}));
}

inline sup::RunEnd RunIntrate(harness::ProgramRun& run, const sup::KeyScript& script) {
  return run.Run(intrate::IntrateMain, script, "INTRATE");
}

}  // namespace intrate_test
