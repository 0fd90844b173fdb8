// FINALS' final standings and INTERIM's standings, one routine told by each program's page:
// each page to the print file, part by part, told apart by the step that a failed write names.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/own_mounts.h"
#include "finals/finals.h"
#include "harness/children.h"
#include "harness/program_run.h"
#include "harness/tournament_files.h"
#include "interim/interim.h"
#include "interim/interim_fixture.h"

namespace {

using harness::ProgramRun;
using sup::KeyScript;

struct Program {
  const char* name;
  std::function<int()> entry;
  std::function<void(ProgramRun&)> folder;
  KeyScript keys;  // the section's report to the print file
};

const Program kFinals{"FINALS", finals::FinalsMain,
                      [](ProgramRun& run) { run.Fixture("six-players-finished"); },
                      KeyScript().Key('a').Key('8').Key('8').Key('1')};
const Program kInterim{"INTERIM", interim::InterimMain, interim_test::Tournament,
                       KeyScript().Key('a').Type("881")};

// The print file its program writes when nothing fails.
std::string WholeReport(const Program& program) {
  ProgramRun run;
  program.folder(run);
  run.Run(program.entry, program.keys, program.name);
  return run.ReadFile("T1.TXT");
}

// The print file held at most `bytes` bytes: the write that would pass them fails with an
// error the trap shows with its step.
TEST(StandingsReports, AFailedWriteNamesThePartOfThePage) {
  struct Case {
    const char* what;
    const Program& program;
    int line;  // the page's line the write fails in, from 0; -1 the blank line that ends it
    int step;
  };
  const Case cases[] = {
      {"the title", kFinals, 0, 7010},
      {"the section and the variant", kFinals, 1, 7010},
      {"the columns' heading", kFinals, 2, 7010},
      {"the rule", kFinals, 3, 7010},
      {"a player's row", kFinals, 5, 7020},
      {"the blank line, after the final positions", kFinals, -1, 7085},
      {"the title", kInterim, 0, 7045},
      {"the section and the round", kInterim, 1, 7045},
      {"the columns' heading", kInterim, 2, 7047},
      {"the rule", kInterim, 3, 7048},
      {"a player's row", kInterim, 5, 7050},
      {"the blank line", kInterim, -1, 7072},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program.name) + ": " + c.what);
    const std::string whole = WholeReport(c.program);
    const std::vector<std::string> lines = harness::CrlfLines(whole);
    ASSERT_GT(lines.size(), 6u);
    ASSERT_EQ(lines.back(), "");
    size_t bytes = whole.size() - 1;
    if (c.line >= 0) {
      bytes = 2;  // into the line
      for (int k = 0; k < c.line; ++k) bytes += lines[k].size() + 2;
    }
    ProgramRun run;
    c.program.folder(run);
    const int status = e2e::InChild(
        false,
        [&] {
          signal(SIGXFSZ, SIG_IGN);
          const rlimit limit{bytes, bytes};
          return setrlimit(RLIMIT_FSIZE, &limit) == 0;
        },
        [&] {
          return harness::ChecksHeld([&] {
            run.Run(c.program.entry, c.program.keys, c.program.name);
            const int row = run.RowStartingWith(" 75 ");
            EXPECT_LT(row, 24) << harness::ScreenText(run);
            EXPECT_EQ(run.Text(row, 15, 5), " " + std::to_string(c.step))
                << harness::ScreenText(run);
            EXPECT_EQ(run.ReadFile("T1.TXT"), whole.substr(0, bytes));
          });
        });
    EXPECT_EQ(status, 0);
  }
}

}  // namespace
