// Tournament files for NATRATE's tests: a tournament T1 whose sections are written from
// round groups, with their national, international and member-code files.
#pragma once
#include <string>
#include <vector>

#include "common/files/tournament.h"
#include "harness/config_file.h"
#include "harness/program_run.h"
#include "harness/tournament_files.h"
#include "natrate/natrate.h"

namespace natrate_test {

using harness::Crlf;
using harness::Quoted;
using harness::Record;
using harness::SectionFile;

// Five sections of 9 rounds, then city, chief arbiter and start date.
inline std::string Config() {
  return harness::ConfigFile(
      {.names = {"MAGISTRALE", "1'NAZIONALE", "2'NAZIONALE", "--", "ESORDIENTI"},
       .rounds = {9, 9, 7, 5, 5},
       .flag = std::nullopt});
}

inline void TournamentT1(harness::ProgramRun& run, const std::string& config = Config()) {
  harness::TournamentInPlay(run, config);
}

// The first 55 characters of a rating listing's line for player `player`, whose record is
// `record`: number in 1-3, record columns 1-28 in 6-33, category in 36-37, rating in 42-45, K in
// 49-50.
inline std::string ListingPrefix(const std::string& record, int player, int rating, int k) {
  auto right = [](int value, size_t width) {
    std::string text = std::to_string(value);
    return std::string(width - text.size(), ' ') + text;
  };
  return right(player, 3) + "  " + record.substr(0, 28) + "  " + record.substr(28, 2) + "    " +
         right(rating, 4) + "   " + right(k, 2) + "     ";
}

inline sup::RunEnd RunNatrate(harness::ProgramRun& run, const sup::KeyScript& script) {
  return run.Run(natrate::NatrateMain, script, "NATRATE");
}

}  // namespace natrate_test
