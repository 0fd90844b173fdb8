// The print destination is the program's, not the section's: chosen in one section, it stays
// for the next one chosen in the same run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "entries/entries.h"
#include "finals/finals.h"
#include "harness/config_file.h"
#include "harness/program_run.h"
#include "harness/tournament_files.h"
#include "interim/interim.h"
#include "intrate/intrate.h"
#include "natrate/natrate.h"
#include "review/review.h"
#include "rounds/rounds.h"

namespace {

using harness::ProgramRun;
using sup::KeyScript;

// Sections A and B of `planned` rounds, the same six players after round 4, or registered only
// (round 0, their games cut off); only the titles differ.
void TwoSections(ProgramRun& run, int planned, int round) {
  run.Fixture("six-players-finished");
  std::vector<std::string> lines = harness::CrlfLines(run.ReadFile("T1.A"));
  const std::string rounds = std::to_string(planned);
  lines[0] = "," + rounds + "," + std::to_string(round) + ",6";
  for (std::string& line : lines)
    if (round == 0 && line.size() > 31) line = line.substr(0, 31) + "\"";
  const std::string rest = harness::Crlf(lines);
  run.WriteFile("T1.A", "\"OPEN TORINO\"" + rest)
      .WriteFile("T1.B", "\"OPEN BIELLA\"" + rest)
      .WriteFile("T1.BEL", run.ReadFile("T1.AEL"))
      .WriteFile("T1.BFI", run.ReadFile("T1.AFI"))
      .WriteFile("T1.CFG", harness::ConfigFile({.rounds = {planned, planned, 5, 8, 8}}));
}

TEST(PrintDestination, ChosenInOneSectionItStaysForTheNext) {
  struct Case {
    const char* what;
    std::function<int()> program;
    int planned;      // the sections' rounds: FINALS takes a section once its last is paired
    int round;        // 4, or 0 for ENTRIES, which takes sections before their first round
    KeyScript keys;   // A, the print file, back, B, a report of it
    bool codes_of_b;  // INTRATE: B's international codes already on disk
    bool to_file;     // B's report in the print file, else on the screen
  };
  const Case cases[] = {
      {"ENTRIES", entries::EntriesMain, 5, 0, KeyScript().Type("A550B4"), false, true},
      {"ROUNDS", rounds::RoundsMain, 5, 4, KeyScript().Type("A880B5"), false, true},
      {"FINALS", finals::FinalsMain, 4, 4, KeyScript().Type("A880B5"), false, true},
      {"INTERIM", interim::InterimMain, 5, 4, KeyScript().Type("A880B1"), false, true},
      {"NATRATE", natrate::NatrateMain, 5, 4, KeyScript().Type("a889b51"), false, true},
      {"REVIEW", review::ReviewMain, 5, 4, KeyScript().Type("a880b5"), false, true},
      {"INTRATE, B's codes made by this load", intrate::IntrateMain, 5, 4,
       KeyScript().Type("a449b5"), false, true},
      {"INTRATE, B's codes already on disk: back to the screen", intrate::IntrateMain, 5, 4,
       KeyScript().Type("a449b5"), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    TwoSections(run, c.planned, c.round);
    if (c.codes_of_b)
      run.WriteFile("T1.BCO", harness::Crlf(std::vector<std::string>(6, "\"-\",\"-\"")));
    run.Run(c.program, c.keys, c.what);
    EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone) << harness::ScreenText(run);
    const std::string printed = run.HasFile("T1.TXT") ? run.ReadFile("T1.TXT") : "";
    EXPECT_EQ(printed.find("OPEN BIELLA") != std::string::npos, c.to_file)
        << printed << harness::ScreenText(run);
    if (!c.to_file) {
      EXPECT_TRUE(harness::ScreenHas(run, "BIANCHI LUCA")) << harness::ScreenText(run);
    }
  }
}

}  // namespace
