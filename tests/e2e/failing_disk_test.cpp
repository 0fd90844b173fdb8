// A disk that refuses to keep what is written to it: the system's own sync, or its close,
// fails, below any fault a test stands in with. The archive made there is the copy the arbiter
// would rely on: it is not called made, and the one made before stays.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "../entries/entries_fixture.h"
#include "entries/entries.h"
#include "harness/failing_close.h"
#include "harness/file_bytes.h"
#include "harness/program_run.h"
#include "launcher/launcher.h"
#include "own_mounts.h"
#include "support/files.h"
#include "support/test_hooks.h"

namespace {

using harness::ProgramRun;
using sup::KeyScript;

// A folder of yesterday's archive, the tournament to be archived over it.
void Yesterday(ProgramRun& run) {
  run.WriteFile("SIGLA.5", "\"X1\"\r\n")
      .WriteFile("DUDAVARA.TXT", "")
      .WriteFile("X1.A", "\"OPEN\",8,0,0\r\n")
      .WriteFile("X1Z.7z", "the archive of yesterday");
}

// LAUNCHER's archive, made where it cannot be kept: not called made, yesterday's whole, no
// temporary left. 0 where so.
int ArchiveNotCalledMade(ProgramRun& run) {
  run.Run(launcher::LauncherMain, KeyScript().Key('5'), "LAUNCHER");
  if (run.RowTrimmed(20) != "X1Z.7z : SALVATAGGIO NON RIUSCITO.") {
    std::fprintf(stderr, "%s", harness::ScreenText(run).c_str());
    return 1;
  }
  if (harness::FileBytes(run.dir() + "/X1Z.7z") != "the archive of yesterday") return 2;
  for (const auto& entry : std::filesystem::directory_iterator(run.dir()))
    if (entry.path().filename().string().rfind(".X1Z.7z.", 0) == 0) return 3;
  return 0;
}

TEST(FailingDisk, AnArchiveTheSystemCannotSyncIsNotCalledMade) {
  ProgramRun run;
  Yesterday(run);
  const std::map<std::string, std::string> files = run.Contents();
  const int status = e2e::InChild(
      true, [&] { return e2e::FailingDiskOver(run.dir(), files); },
      [&] { return ArchiveNotCalledMade(run); });
  if (status == e2e::kCannotSetUp) GTEST_SKIP() << "no disk of its own (a loop device, mke2fs)";
  EXPECT_EQ(status, 0);
}

// The system's own close of the new archive fails, its data synced, as a network file system's
// does for a write it could not make.
TEST(FailingDisk, AnArchiveWhoseCloseTheSystemFailsIsNotCalledMade) {
  ProgramRun run;
  Yesterday(run);
  const int status = e2e::InChild(false, harness::CloseCanBeFailed, [&] {
    sup::detail::SetSyncHook([](bool folder) {
      if (!folder) harness::FailCloseOf(".X1Z.7z.");
    });
    return ArchiveNotCalledMade(run);
  });
  if (status == e2e::kCannotSetUp) GTEST_SKIP() << "no filter of the system's calls (seccomp)";
  EXPECT_EQ(status, 0);
}

// The temporary whose close the system fails, for the hook below (a plain function).
std::string failing_prefix;

// The row above the error's message, where the trap writes the step: its trimmed text.
std::string StepRow(const ProgramRun& run) {
  for (int row = 2; row <= sup::kRows; ++row)
    if (run.RowTrimmed(row) == "Errore di accesso al file o alla cartella")
      return run.RowTrimmed(row - 1);
  return "";
}

// A registration saved where the system fails the close of one file of the set: the error
// line names the step of that file, and the player is in none of the three files.
TEST(FailingDisk, ARegistrationSavedWhereAFileCannotBeKeptNamesItsStep) {
  const struct {
    const char* what;
    const char* prefix;
    const char* step;
  } cases[] = {
      {"the section file", ".T1.A.", " 3300"},
      {"the national ratings", ".T1.AEL.", " 3335"},
      {"the international ratings", ".T1.AFI.", " 4010"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    run.Fixture("new-tournament");
    failing_prefix = c.prefix;
    const int status = e2e::InChild(false, harness::CloseCanBeFailed, [&] {
      sup::detail::SetSyncHook([](bool folder) {
        if (!folder) harness::FailCloseOf(failing_prefix);
      });
      run.Run(entries::EntriesMain, entries_fixture::RossiRegisteredInA(), "ENTRIES");
      if (StepRow(run).ends_with(c.step)) return 0;
      std::fprintf(stderr, "%s", harness::ScreenText(run).c_str());
      return 1;
    });
    if (status == e2e::kCannotSetUp) GTEST_SKIP() << "no filter of the system's calls (seccomp)";
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(run.ReadFile("T1.A").ends_with(",0,0\r\n")) << run.ReadFile("T1.A");
    EXPECT_FALSE(run.HasFile("T1.AEL"));
    EXPECT_FALSE(run.HasFile("T1.AFI"));
  }
}
}  // namespace
