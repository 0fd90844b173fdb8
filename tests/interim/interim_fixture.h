// Tournament files for INTERIM's tests: tournament T1, section A after round 4 with an
// adjourned game, a forfeit, a bye, three withdrawn players and a board still without its
// result; section B a round robin.
#pragma once
#include <string>
#include <vector>

#include "harness/config_file.h"
#include "harness/program_run.h"
#include "harness/tournament_files.h"
#include "interim/interim.h"

namespace interim_test {

using harness::Crlf;
using harness::SectionFile;

inline std::string Config() {
  return harness::ConfigFile({.names = {"MAGISTRALE", "ROUND ROBIN", "VUOTA", "--", "ESORDIENTI"},
                              .rounds = {5, 7, 5, 5, 5},
                              .flag = "0"});
}

// The 30-character heads: name to column 25, province, category.
inline const std::vector<std::string> kHeadsA = {
    "ROSSI MARIO              MI 1N", "BIANCHI LUCA             TO CM",
    "VERDI ANNA               RM 2N", "NERI PAOLO               TO NC",
    "GIALLI SARA              NA 3N", "BRUNO ELIA               GE NC",
    "CONTI IVO                BS 1N", "DONATI UGO               PD 2N",
    "FERRI LEA                VE CM", "ZZ.ASSENTE--------------------"};

// Round 2: 2-4 adjourned, 5 loses 3 by forfeit; 6 and 8 withdraw from round 3, 7 from
// round 4 (9 takes the point); 3-4 of round 4 has no result yet; 10 is the filler.
inline const std::vector<std::string> kGroupsA = {
    "006B2009N2003B1002B0", "007B1004BS005N2001N2", "008B2005F2001N1004B",  "009B0002NS007B2003N",
    "010F2003G0002B0010F2", "001N0008B1008R0008R0", "002N1010F2004N0009R0", "003N0006N1006R0006R0",
    "004N2001B0010F2007A2", "005G0007G0009G0005G0"};

inline std::vector<std::string> RecordsA() {
  std::vector<std::string> records;
  for (size_t i = 0; i < kHeadsA.size(); ++i) records.push_back(kHeadsA[i] + kGroupsA[i]);
  return records;
}

inline void Tournament(harness::ProgramRun& run) {
  harness::TournamentInPlay(run, Config())
      .WriteFile("T1.A", SectionFile("OPEN INVERNALE", 9, 4, RecordsA()))
      .WriteFile("T1.AEL", Crlf({"1850,30", "1720,30", "0,0", "1600,30", "1455,30", "0,0",
                                 "1399,30", "1500,30", "2010,15", "0,0"}))
      .WriteFile("T1.C", SectionFile("VUOTA", 5, 0, {}));
}

inline sup::RunEnd RunInterim(harness::ProgramRun& run, const sup::KeyScript& script) {
  return run.Run(interim::InterimMain, script, "INTERIM");
}

}  // namespace interim_test
