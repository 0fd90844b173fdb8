// A section after three rounds with every file the rating report reads, for the tests of the
// report, the competitor list and the corrections.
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

using harness::ProgramRun;
using sup::KeyScript;

// After three rounds: 1 lost to 2 and beat 4; 3 and 4 made a double zero, 3 won by forfeit
// against 2 and drew with 1; 2 had a point without a game and 4 was absent in round 3; 5 is
// a dummy. 2 (2310, category "-M", FRA) and 4 (2105) are internationally rated; 3's text
// "0" is unrated and 3's federation is blank.
inline const std::vector<std::string> kRecords = {
    common::RecordHead("ROSSI MARIO", "MI", "1N") + "002B0004N2003B1",
    common::RecordHead("VERDI LUCA", "FRA", "-M") + "001N2003G0000A2",
    common::RecordHead("BIANCHI ANNA", "", "NC") + "004BZ002F2001N1",
    common::RecordHead("NERI PAOLO", "TO", "CM") + "003NZ001B0000R0",
    std::string("ZZ.ASSENTE--------------------") + "000R0000R0000R0"};

inline void Tournament(ProgramRun& run, const std::vector<std::string>& records = kRecords) {
  harness::TournamentInPlay(run, harness::ConfigFile({.names = {"MAGISTRALE", "B", "C", "D", "E"},
                                                      .rounds = {9, 9, 9, 9, 9},
                                                      .flag = std::nullopt}))
      .WriteFile("T1.A", harness::SectionFile("OPEN TORINO", 7, 3, records))
      .WriteFile("T1.AFI", Crlf({"\"\"", "\"2310\"", "\"0\"", "\"2105\"", "\"\""}))
      .WriteFile("T1.ACO", Crlf({"\"-\",\"-\"", "\"4567890\",\"1975\"", "\"12345678\",\"19850317\"",
                                 "\"-\",\"-\"", "\"-\",\"-\""}))
      .WriteFile("T1.AEL", Crlf({"1850,30", "2310,0", "1600,30", "2105,0", "0,0"}))
      .WriteFile("T1.AID", Crlf({"\"1234567ROSSI MARIO    \"", "\"7654321VERDI LUCA     \"",
                                 "\"0000042BIANCHI ANNA   \"", "\"0000000NERI PAOLO     \"",
                                 "\"0000000ZZ.ASSENTE-----\""}))
      // 4 is rated: his line is not used.
      .WriteFile("T1.AIV", Crlf({"1   -  7", "4   + 30", "3   + 12"}));
}

inline sup::RunEnd RunIntrate(ProgramRun& run, const KeyScript& script) {
  return run.Run(intrate::IntrateMain, script, "INTRATE");
}

}  // namespace intrate_test
