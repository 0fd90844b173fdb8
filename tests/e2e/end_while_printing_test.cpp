// A built program ended while lp hangs over its page, and interrupted again meanwhile, as an
// operator who insists: lp, and what it started, are ended at once, the page is kept in the
// spool file, and the program ends as the first end has it.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>

#include "../interim/interim_fixture.h"
#include "harness/children.h"
#include "harness/file_bytes.h"
#include "harness/program_run.h"
#include "harness/scratch_folder.h"
#include "pty_program.h"
#include "support/system.h"

namespace {

namespace fs = std::filesystem;
using e2e::PtyExecutable;

constexpr size_t kNone = std::string::npos;

TEST(EndWhilePrinting, ASecondInterruptEndsAHangingLpAndKeepsThePage) {
  // An lp that no end signal reaches: it notes itself and the child it starts, takes the page
  // and waits for that child.
  const harness::ScratchFolder scratch("e2e-hanging-lp");
  ASSERT_FALSE(scratch.dir().empty());
  const fs::path& bin = scratch.dir();
  harness::PutScript(bin / "lp",
                     "trap '' HUP INT QUIT TERM; d=$(dirname \"$0\"); sleep 1000 & echo $$ $! > "
                     "\"$d/started\"; cat > \"$d/printed.part\"; mv \"$d/printed.part\" "
                     "\"$d/printed\"; wait");
  const std::string path = bin.string() + ":" + std::getenv("PATH");
  harness::ProgramRun laid;
  interim_test::Tournament(laid);
  PtyExecutable interim("INTERIM", laid.Contents(),
                        e2e::PtyOptions().Environment({{"PATH", path}}));
  ASSERT_NE(interim.WaitOutput("Sigla del Festival in linea:  T1", 0), kNone) << interim.output();
  // The standings on paper; the page goes out as the program ends (or after a while idle).
  interim.TypeInTurn("a81");
  kill(interim.pid(), SIGINT);
  const std::string page = interim.WaitFileMade(bin / "printed");
  ASSERT_FALSE(page.empty()) << "lp never had the page";
  std::istringstream noted(harness::FileBytes(bin / "started"));
  pid_t lp = 0, child = 0;
  ASSERT_TRUE(noted >> lp >> child);
  const auto again = std::chrono::steady_clock::now();
  kill(interim.pid(), SIGINT);
  // Killed with its session at once, well within the grace an end leaves lp: timed to lp's end,
  // not to the program's, whose own end (a sanitizer's checks among them) a loaded machine slows.
  const auto deadline = again + std::chrono::seconds(10);
  while (!(harness::Gone(lp) && harness::Gone(child)) &&
         std::chrono::steady_clock::now() < deadline)
    poll(nullptr, 0, 1);
  EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::milliseconds(2500))
      << "lp had the grace";
  EXPECT_TRUE(harness::Gone(lp));
  EXPECT_TRUE(harness::Gone(child));
  const int status = interim.WaitEnd(30);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGINT) << status;
  EXPECT_EQ(harness::FileBytes(interim.dir() / sup::kSpoolFile), page + "\f\n");
  if (!harness::Gone(lp) || !harness::Gone(child)) kill(-lp, SIGKILL);
}

}  // namespace
