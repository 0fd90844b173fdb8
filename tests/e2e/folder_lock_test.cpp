// One program of the suite at a time on a folder: a program that changes the folder is refused
// while another holds it, and changes nothing at all; the programs a chain hands over to keep
// the lock, which goes with the chain's end; the national list browser runs beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "entries/entries.h"
#include "finals/finals.h"
#include "harness/program_run.h"
#include "interim/interim.h"
#include "intlist/intlist.h"
#include "intrate/intrate.h"
#include "launcher/launcher.h"
#include "ledger/ledger.h"
#include "natlist/natlist.h"
#include "natrate/natrate.h"
#include "other_program.h"
#include "review/review.h"
#include "rounds/rounds.h"

namespace {

using harness::ProgramRun;
using harness::ScreenHas;
using sup::KeyScript;
using sup::RunEnd;
using namespace std::string_literals;

// Whether another program could take the folder of a run now.
bool Free(const ProgramRun& run) { return e2e::Free(run.dir()); }

// A finished section whose save was cut short after its change was recorded: the next start
// that holds the folder puts the new section file in place and drops the stray temporary.
void CutShortSave(ProgramRun& run) {
  run.Fixture("six-players-finished")
      .WriteFile(".FESTIVAL.SET", "FILE SET 1\0R\0.T1.A.abcdef.tmp\0T1.A\0END\0"s)
      .WriteFile(".T1.A.abcdef.tmp", "\"NUOVO\",5,5,0\r\n")
      .WriteFile(".T1.AEL.zzzzzz.tmp", "half");
}

constexpr char kInUse[] = "IL TORNEO E' IN USO";
constexpr char kInUseLine[] =
    "Un altro programma del FESTIVAL sta lavorando sui tornei di questa cartella.";

TEST(FolderLock, AProgramStartedOnAHeldFolderSaysSoAndChangesNothing) {
  struct Case {
    const char* what;
    harness::Entry entry;
  };
  const Case cases[] = {
      {"ENTRIES", entries::EntriesMain},    {"ROUNDS", rounds::RoundsMain},
      {"FINALS", finals::FinalsMain},       {"NATRATE", natrate::NatrateMain},
      {"INTRATE", intrate::IntrateMain},    {"INTERIM", interim::InterimMain},
      {"REVIEW", review::ReviewMain},       {"LEDGER", ledger::LedgerMain},
      {"LAUNCHER", launcher::LauncherMain}, {"INTLIST", intlist::IntlistMain},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    CutShortSave(run);
    e2e::OtherProgram other(run.dir());
    ASSERT_TRUE(other.held()) << c.what;
    const auto before = run.Contents();
    // The message waits for a key, then the program ends and starts nothing.
    EXPECT_EQ(run.Run(c.entry, KeyScript(), c.what).kind, RunEnd::kScriptDone) << c.what;
    EXPECT_EQ(run.RowTrimmed(10), "  "s + kInUse) << c.what << "\n" << harness::ScreenText(run);
    EXPECT_EQ(run.RowTrimmed(12), "  "s + kInUseLine) << c.what;
    EXPECT_EQ(run.RowTrimmed(16), "  batti un tasto") << c.what;
    EXPECT_EQ(run.Run(c.entry, KeyScript().Key(' '), c.what).kind, RunEnd::kEnded) << c.what;
    EXPECT_TRUE(run.Pages().empty()) << c.what;
    EXPECT_EQ(run.Contents(), before) << c.what;
  }
}

TEST(FolderLock, TheNationalListRunsBesideAHeldFolderAndTouchesNothingOfIt) {
  ProgramRun run;
  CutShortSave(run);
  e2e::OtherProgram other(run.dir());
  ASSERT_TRUE(other.held());
  const auto before = run.Contents();
  run.Run(natlist::NatlistMain, KeyScript(), "NATLIST", sup::FolderUse::kReadsOnly);
  EXPECT_EQ(run.Text(10, 20, 31), "  C   =   Consulta Archivio FSI") << harness::ScreenText(run);
  EXPECT_EQ(run.Contents(), before);
  // Alone on a folder it makes no lock file either.
  ProgramRun alone;
  alone.Run(natlist::NatlistMain, KeyScript(), "NATLIST", sup::FolderUse::kReadsOnly);
  EXPECT_TRUE(alone.Files().empty());
}

TEST(FolderLock, TheStartThatHoldsTheFolderFinishesTheSaveCutShort) {
  ProgramRun run;
  CutShortSave(run);
  run.Run(review::ReviewMain, KeyScript(), "REVIEW");
  EXPECT_FALSE(ScreenHas(run, kInUse));
  EXPECT_EQ(run.ReadFile("T1.A"), "\"NUOVO\",5,5,0\r\n");
  EXPECT_EQ(run.Files(), (std::vector<std::string>{".FESTIVAL.LCK", "SIGLA.5", "T1.A", "T1.AEL",
                                                   "T1.AFI", "T1.CFG"}));
  EXPECT_EQ(run.ReadFile(sup::kFolderLockFile), "");
}

TEST(FolderLock, ALockFileThatLeadsOutOfTheFolderIsNeverFollowed) {
  ProgramRun run;
  run.Fixture("six-players-finished");
  const std::string outside = run.LinkOutOfFolder(sup::kFolderLockFile);
  const auto before = run.Contents();
  run.Run(rounds::RoundsMain, KeyScript(), "ROUNDS");
  EXPECT_EQ(run.RowTrimmed(10), "  IL TORNEO NON SI PUO' RISERVARE") << harness::ScreenText(run);
  EXPECT_EQ(run.RowTrimmed(13), "  alla volta, non si puo' usare: punta fuori dalla cartella.");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(run.dir()) / outside));
  EXPECT_EQ(run.Contents(), before);
}

// Where no file can be made, no program can change anything either: the programs run there
// as they did without the lock.
TEST(FolderLock, AFolderThatMayOnlyBeReadIsOpenedWithoutTheLock) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may write in any folder";
  ProgramRun run;
  run.Fixture("six-players-finished");
  chmod(run.dir().c_str(), 0555);
  run.Run(finals::FinalsMain, KeyScript(), "FINALS");
  chmod(run.dir().c_str(), 0755);
  EXPECT_TRUE(ScreenHas(run, "Sigla del Festival in linea:  T1")) << harness::ScreenText(run);
  EXPECT_FALSE(run.HasFile(sup::kFolderLockFile));
}

// Along a chain the lock never comes free between two programs, and the chain's end lets it go.
TEST(FolderLock, TheProgramsAChainHandsOverToKeepTheLock) {
  struct Step {
    harness::Entry entry;
    const char* name;
    KeyScript keys;
    sup::FolderUse use = sup::FolderUse::kChanges;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;  // each but the last hands over to the next
  };
  const Case cases[] = {
      {"ROUNDS to FINALS",
       {{rounds::RoundsMain, "ROUNDS", KeyScript().Key('F')}, {finals::FinalsMain, "FINALS", {}}}},
      {"LAUNCHER to the national list and back",
       {{launcher::LauncherMain, "LAUNCHER", KeyScript().Key('2')},
        {natlist::NatlistMain, "NATLIST", KeyScript().Key('U'), sup::FolderUse::kReadsOnly},
        {launcher::LauncherMain, "LAUNCHER", {}}}},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.Fixture("six-players-finished").WriteFile("DUDAVARA.TXT", "");
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      const RunEnd end = run.Run(step.entry, step.keys, step.name, step.use);
      EXPECT_FALSE(ScreenHas(run, kInUse)) << c.what << ": " << step.name;
      if (i + 1 < c.steps.size()) {
        EXPECT_EQ(end.kind, RunEnd::kStarted) << c.what << ": " << step.name;
        EXPECT_FALSE(Free(run)) << c.what << ": after " << step.name;
      } else {
        EXPECT_EQ(end.kind, RunEnd::kScriptDone) << c.what;
      }
    }
    EXPECT_TRUE(Free(run)) << c.what;
    // Another program holding it now: a new start of the chain's first is refused.
    e2e::OtherProgram other(run.dir());
    run.Run(c.steps[0].entry, KeyScript(), c.steps[0].name, c.steps[0].use);
    EXPECT_TRUE(ScreenHas(run, kInUse)) << c.what;
  }
}

}  // namespace
