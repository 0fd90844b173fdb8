// The print destination is the program's, not the section's: chosen in one section, it stays
// for the next one chosen in the same run; where the program closes the print file at every
// change, it is closed as the destination leaves it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "entries/entries.h"
#include "finals/finals.h"
#include "harness/config_file.h"
#include "harness/failing_close.h"
#include "harness/program_run.h"
#include "harness/tournament_files.h"
#include "interim/interim.h"
#include "intrate/intrate.h"
#include "natrate/natrate.h"
#include "own_mounts.h"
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

// The programs that close the print file whenever the destination changes: leaving "FILE " for
// the screen closes it at once, so a close the system fails (as a network file system's does
// for a write it could not make) stops the program on its error line, at the step label it
// stands at then (FINALS' is the print file's opening, its code written at the cursor and the
// label at the next line's start). INTRATE closes every file before each change itself.
TEST(PrintDestination, LeavingThePrintFileClosesItAtOnce) {
  struct Case {
    const char* what;
    std::function<int()> program;
    int planned;
    const char* to_the_file;  // the section, then the destination up to "FILE "
    const char* step_row;     // a pattern of the row that shows the step label
  };
  const Case cases[] = {
      {"ROUNDS", rounds::RoundsMain, 5, "A88", "^ERRORE MOTORE N' 75 IN LINEA N' 3733 "},
      {"FINALS", finals::FinalsMain, 4, "A88", "^ 3775 "},
      {"REVIEW", review::ReviewMain, 5, "a88", "^ERRORE MOTORE N' 75 IN LINEA N' 3760 *$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    TwoSections(run, c.planned, 4);
    const int status = e2e::InChild(false, harness::CloseCanBeFailed, [&] {
      // Once the print file is open, its close fails from then on.
      bool failing = false;
      run.OnKeyWait([&failing] {
        if (!failing) failing = harness::FailCloseOf("T1.TXT");
      });
      // With the fault of a file left open, its close fails at the run's end: the error ends
      // the child (InChild).
      run.Run(c.program, KeyScript().Type(c.to_the_file).Key('8'), c.what);
      if (!failing || run.RowMatching(c.step_row) == 24 ||
          !harness::ScreenHas(run, "Errore di accesso al file o alla cartella")) {
        std::fprintf(stderr, "%s", harness::ScreenText(run).c_str());
        return 1;
      }
      return 0;
    });
    if (status == e2e::kCannotSetUp) GTEST_SKIP() << "no filter of the system's calls (seccomp)";
    EXPECT_EQ(status, 0);
  }
}

}  // namespace
