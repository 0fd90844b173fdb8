// The tournament the REVIEW tests look back at: section A of ten records at round 4, an empty
// section C.
#pragma once
#include <string>
#include <vector>

#include "common/files/tournament.h"
#include "harness/config_file.h"
#include "harness/program_run.h"
#include "harness/tournament_files.h"
#include "review/review.h"

namespace review_fixture {

using harness::Crlf;

inline std::string Record(const std::string& name, const std::string& category,
                          const std::vector<std::string>& groups) {
  return harness::Record(name, "TO", category, groups);
}

// Ten records at round 4, whose results are not entered: an adjourned game (1-6) and a forfeit
// (7-9) in round 2, records 4 and 5 withdrawn from round 3, record 8 from round 4 (set against
// record 2, who has no game), record 9's bye against the filler in round 1.
inline const std::vector<std::string> kRecords = {
    "",
    Record("ROSSI MARIO", "1N", {"002B2", "006BS", "008N2", "007B"}),
    Record("BIANCHI LUCA", "CM", {"001N0", "004N1", "010B2", "008A"}),
    Record("VERDI ANNA", "2N", {"004B1", "005B2", "007N1", "009B"}),
    Record("NERI PAOLO", "NC", {"003N1", "002B1", "005R0", "005R"}),
    Record("GIALLI SARA", "3N", {"006B0", "003N0", "004R0", "004R"}),
    Record("BRUNO ELIO", "1N", {"005N2", "001NS", "009B0", "010B"}),
    Record("FERRI LINO", "CM", {"008B2", "009F2", "003B1", "001N"}),
    Record("COSTA IDA", "2N", {"007N0", "010B2", "001B0", "002R"}),
    Record("RIVA UGO", "1N", {"010F2", "007G0", "006N2", "003N"}),
    std::string(common::kFillerDummy) + "009G0008N0002N0006N"};

// Nine rounds planned; `records` from entry 1 (entry 0 unused).
inline std::string SectionFile(const std::string& title, int current,
                               const std::vector<std::string>& records) {
  return harness::SectionFile(title, 9, current, {records.begin() + 1, records.end()});
}

inline void Tournament(harness::ProgramRun& run) {
  harness::TournamentInPlay(
      run,
      harness::ConfigFile({.names = {"MAGISTRALE", "1'NAZIONALE", "OPEN C", "--", "ESORDIENTI"},
                           .rounds = {5, 7, 5, 5, 5},
                           .texts = false}))
      .WriteFile("T1.A", SectionFile("OPEN TORINO", 4, kRecords))
      .WriteFile("T1.AEL", Crlf({"1850,30", "2001,30", "1720,30", "1440,15", "1500,15", "1900,30",
                                 "2205,15", "1650,30", "1810,30", "0,0"}))
      .WriteFile("T1.C", Crlf({"\"VUOTA\",5,0,0"}));
}

inline sup::RunEnd RunReview(harness::ProgramRun& run, const sup::KeyScript& script) {
  return run.Run(review::ReviewMain, script, "REVIEW");
}

}  // namespace review_fixture
