// One program of the suite at a time on a folder: a program that changes the folder is refused
// while another holds it, and changes nothing at all; the programs a chain hands over to keep
// the lock, which goes with the chain's end; the national list browser runs beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "../natlist/natlist_fixture.h"
#include "entries/entries.h"
#include "finals/finals.h"
#include "harness/children.h"
#include "harness/file_bytes.h"
#include "harness/program_run.h"
#include "interim/interim.h"
#include "intlist/intlist.h"
#include "intrate/intrate.h"
#include "launcher/launcher.h"
#include "ledger/ledger.h"
#include "natlist/natlist.h"
#include "natrate/natrate.h"
#include "other_program.h"
#include "own_mounts.h"
#include "review/review.h"
#include "rounds/rounds.h"
#include "support/files.h"
#include "support/test_hooks.h"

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
  natlist_fixture::RunNatlist(run);
  EXPECT_EQ(run.Text(10, 20, 31), "  C   =   Consulta Archivio FSI") << harness::ScreenText(run);
  EXPECT_EQ(run.Contents(), before);
  // Alone on a folder it makes no file either.
  ProgramRun alone;
  natlist_fixture::RunNatlist(alone);
  EXPECT_TRUE(alone.Files().empty());
}

TEST(FolderLock, TheStartThatHoldsTheFolderFinishesTheSaveCutShort) {
  ProgramRun run;
  CutShortSave(run);
  run.Run(review::ReviewMain, KeyScript(), "REVIEW");
  EXPECT_FALSE(ScreenHas(run, kInUse));
  EXPECT_EQ(run.ReadFile("T1.A"), "\"NUOVO\",5,5,0\r\n");
  // Nothing hidden is left but the lock file, empty.
  EXPECT_EQ(run.Files(),
            (std::vector<std::string>{"SIGLA.5", "T1.A", "T1.AEL", "T1.AFI", "T1.CFG"}));
  EXPECT_TRUE(harness::IsPlainLockFile(run.dir() + "/.FESTIVAL.LCK"));
}

// An empty record (its bytes lost by the disk before a stop) records no whole change: the start
// drops it and every temporary, and the files stay as they were.
TEST(FolderLock, TheStartThatHoldsTheFolderDropsAnEmptyRecord) {
  ProgramRun run;
  CutShortSave(run);
  run.WriteFile(".FESTIVAL.SET", "");
  const std::string section = run.ReadFile("T1.A");
  run.Run(review::ReviewMain, KeyScript(), "REVIEW");
  EXPECT_TRUE(ScreenHas(run, "Sigla TORNEO:  T1")) << harness::ScreenText(run);
  EXPECT_EQ(run.ReadFile("T1.A"), section);
  EXPECT_EQ(run.Files(),
            (std::vector<std::string>{"SIGLA.5", "T1.A", "T1.AEL", "T1.AFI", "T1.CFG"}));
}

// A cleaning of hidden files at the moment the lock file's making has found one there: it is
// gone when it is opened.
bool lock_file_removed = false;
void RemoveTheLockFile() {
  lock_file_removed = std::filesystem::remove(".FESTIVAL.LCK");
  sup::detail::SetLockFileLookHook(nullptr);
}

// The lock file is made where it is missing, empty, and stays; one left by an earlier run is
// locked again, never taken for another program's lock, and made anew where it goes as it is
// looked at. Whatever else stands at its name (a link, in or out of the folder, dangling or not;
// a second name of a tournament file; a folder, a FIFO) is never opened through, nor made anew
// where it points: the program is refused with the lock file's reason, and nothing is touched.
TEST(FolderLock, TheLockFileIsMadeWhereItIsMissingAndNoLinkMovesIt) {
  struct Case {
    std::string what;
    std::function<bool(ProgramRun&)> plant;  // false: not to be had here
    const char* reason;                      // the refusal's; nullptr: the program runs
    void (*between_the_looks)() = nullptr;
  };
  const char* kLink = "e' un collegamento o un altro nome di un file";
  const std::filesystem::path lock_file = ".FESTIVAL.LCK";
  std::vector<Case> cases = {
      {"no lock file yet", [](ProgramRun&) { return true; }, nullptr},
      {"a lock file left by an earlier run",
       [](ProgramRun& run) {
         run.WriteFile(".FESTIVAL.LCK", "");
         return true;
       },
       nullptr},
      {"a lock file left by an earlier run, removed as it is looked at",
       [](ProgramRun& run) {
         run.WriteFile(".FESTIVAL.LCK", "");
         return true;
       },
       nullptr, RemoveTheLockFile},
      {"a link to the section file",
       [](ProgramRun& run) {
         std::filesystem::create_symlink("T1.A",
                                         std::filesystem::path(run.dir()) / ".FESTIVAL.LCK");
         return true;
       },
       kLink},
      {"a dangling link out of the folder",
       [](ProgramRun& run) {
         run.LinkOutOfFolder(".FESTIVAL.LCK");
         return true;
       },
       kLink},
      {"a link to a file out of the folder",
       [](ProgramRun& run) {
         harness::PutBytes(std::filesystem::path(run.dir()) / run.LinkOutOfFolder(".FESTIVAL.LCK"),
                           "");
         return true;
       },
       kLink},
      {"a second name of the section file",
       [](ProgramRun& run) {
         std::filesystem::create_hard_link(std::filesystem::path(run.dir()) / "T1.A",
                                           std::filesystem::path(run.dir()) / ".FESTIVAL.LCK");
         return true;
       },
       kLink},
  };
  for (const harness::NotAFile& place : harness::kNotFiles)
    cases.push_back({std::string(place.what) + " in its place",
                     [make = place.make](ProgramRun& run) {
                       return make(std::filesystem::path(run.dir()) / ".FESTIVAL.LCK");
                     },
                     "Errore di accesso al file o alla cartella"});
  for (const Case& c : cases) {
    ProgramRun run;
    run.Fixture("six-players-finished");
    if (!c.plant(run)) continue;
    const auto before = run.Contents();
    const std::string outside = run.scratch() + "/w-out";
    const bool outside_there = std::filesystem::exists(outside);
    // ROUNDS hands over to FINALS: the lock is held from ROUNDS' start on. A refusal waits for
    // its key.
    lock_file_removed = false;
    sup::detail::SetLockFileLookHook(c.between_the_looks);
    const RunEnd end =
        run.Run(rounds::RoundsMain, c.reason ? KeyScript() : KeyScript().Key('F'), "ROUNDS");
    sup::detail::SetLockFileLookHook(nullptr);
    EXPECT_EQ(lock_file_removed, c.between_the_looks != nullptr) << c.what;
    if (c.reason != nullptr) {
      EXPECT_EQ(end.kind, RunEnd::kScriptDone) << c.what;
      EXPECT_EQ(run.RowTrimmed(10), "  IL TORNEO NON SI PUO' RISERVARE")
          << c.what << "\n"
          << harness::ScreenText(run);
      EXPECT_EQ(run.RowTrimmed(12),
                "  Il file .FESTIVAL.LCK, che riserva la cartella a un programma del FESTIVAL")
          << c.what;
      EXPECT_EQ(run.RowTrimmed(13), "  alla volta, non si puo' usare: "s + c.reason + ".")
          << c.what;
      EXPECT_EQ(run.Contents(), before) << c.what;
      EXPECT_EQ(std::filesystem::exists(outside), outside_there) << c.what;
      if (outside_there) {
        EXPECT_EQ(harness::FileBytes(outside), "") << c.what;
      }
      EXPECT_TRUE(Free(run)) << c.what;
      continue;
    }
    EXPECT_EQ(end.kind, RunEnd::kStarted) << c.what << "\n" << harness::ScreenText(run);
    // Both held along the hand-over, the lock file empty, nothing else changed.
    EXPECT_FALSE(Free(run)) << c.what;
    EXPECT_FALSE(e2e::LockFileFree(run.dir())) << c.what;
    EXPECT_TRUE(harness::IsPlainLockFile(std::filesystem::path(run.dir()) / lock_file)) << c.what;
    EXPECT_EQ(run.Contents(), before) << c.what;
    // A save replaces the section file: the folder stays held.
    run.WriteFile(".T1.A.new", "\"NUOVO\",5,5,0\r\n");
    std::filesystem::rename(std::filesystem::path(run.dir()) / ".T1.A.new",
                            std::filesystem::path(run.dir()) / "T1.A");
    EXPECT_FALSE(Free(run)) << c.what;
    run.Run(finals::FinalsMain, KeyScript(), "FINALS");
    EXPECT_FALSE(ScreenHas(run, kInUse)) << c.what;
    EXPECT_TRUE(Free(run)) << c.what;
    EXPECT_TRUE(e2e::LockFileFree(run.dir())) << c.what;
    // The file stays: removed, it would let two programs lock two files of one name.
    EXPECT_TRUE(harness::IsPlainLockFile(std::filesystem::path(run.dir()) / lock_file)) << c.what;
  }
}

// Where /proc is not mounted, the lock file made without a name cannot be linked at its name
// through it: it is made by its name then, as where the file system makes no file without a
// name, and held along the hand-over.
TEST(FolderLock, WithoutProcTheLockFileIsMadeByItsName) {
  ProgramRun run;
  run.Fixture("six-players-finished");
  const auto before = run.Contents();
  const int status = e2e::InChild(
      true, [] { return mount("festival", "/proc", "tmpfs", 0, "size=4k") == 0; },
      [&] {
        const RunEnd end = run.Run(rounds::RoundsMain, KeyScript().Key('F'), "ROUNDS");
        if (end.kind != RunEnd::kStarted) {
          std::fprintf(stderr, "%s", harness::ScreenText(run).c_str());
          return 1;
        }
        if (!harness::IsPlainLockFile(std::filesystem::path(run.dir()) / ".FESTIVAL.LCK") ||
            e2e::LockFileFree(run.dir()) || Free(run))
          return 2;
        run.Run(finals::FinalsMain, KeyScript(), "FINALS");
        return e2e::LockFileFree(run.dir()) && Free(run) && run.Contents() == before ? 0 : 3;
      });
  if (status == e2e::kCannotSetUp) GTEST_SKIP() << "no mounts of its own";
  EXPECT_EQ(status, 0);
}

// A lock file renamed away during a run is no longer the folder's: the program handed over to
// leaves the old one alone, and makes the folder a new one and locks it, or, where another
// program (one for which the folder cannot carry the lock) holds a new one there already, says
// that the folder is in use.
TEST(FolderLock, ALockFileRenamedAwayIsNotTrustedAtTheNextHandOver) {
  for (const bool new_one_held : {false, true}) {
    ProgramRun run;
    run.Fixture("six-players-finished");
    ASSERT_EQ(run.Run(rounds::RoundsMain, KeyScript().Key('F'), "ROUNDS").kind, RunEnd::kStarted);
    const std::filesystem::path folder = run.dir();
    std::filesystem::rename(folder / ".FESTIVAL.LCK", folder / ".OLD.LCK");
    std::optional<e2e::OtherProgram> other;
    if (new_one_held) other.emplace(folder, LOCK_EX, e2e::Carrier::kLockFile);
    ASSERT_TRUE(!other || other->held());
    run.Run(finals::FinalsMain, KeyScript(), "FINALS");
    EXPECT_TRUE(ScreenHas(run, new_one_held ? kInUse : "ULTIMO TURNO E"))
        << new_one_held << "\n"
        << harness::ScreenText(run);
    EXPECT_TRUE(harness::IsPlainLockFile(folder / ".FESTIVAL.LCK")) << new_one_held;
    EXPECT_TRUE(std::filesystem::exists(folder / ".OLD.LCK")) << new_one_held;
  }
}

// A folder with no room left, neither for a byte nor for a file (one copied without its hidden
// files): the programs start there all the same, and read and show the tournament. The disk is
// filled in a namespace of a child of its own, where the child may mount a small file system
// over the folder; where that cannot be had, the test is skipped.
TEST(FolderLock, AFullDiskKeepsNoProgramFromStarting) {
  // Also where the folder itself cannot carry the lock: with no room for the lock file either,
  // only the system's table of locks tells whether another program holds the folder; where it
  // shows none, no lock can be had at all, and the program runs as it would without one.
  struct Case {
    const char* what;
    int folder_fault;
    bool beside_a_holder;  // of the folder
  };
  const Case cases[] = {
      {"the folder locked", 0, false},
      {"a network folder", EBADF, false},
      {"a folder that cannot be read", EACCES, false},
      {"a network folder, beside a holder of the folder", EBADF, true},
      {"a folder that cannot be read, beside a holder of the folder", EACCES, true},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.Fixture("six-players-finished");
    const std::map<std::string, std::string> files = run.Contents();
    const int status = e2e::InChild(
        true, [&] { return e2e::FullDiskOver(run.dir(), files); },
        [&] {
          std::optional<e2e::OtherProgram> holder;
          if (c.beside_a_holder) holder.emplace(run.dir());
          sup::detail::SetFolderLockFault(c.folder_fault);
          run.Run(finals::FinalsMain, KeyScript(), "FINALS");
          sup::detail::SetFolderLockFault(0);
          const bool as_expected = c.beside_a_holder
                                       ? ScreenHas(run, kInUse)
                                       : ScreenHas(run, "Sigla del Festival in linea:  T1");
          if (!as_expected) std::fprintf(stderr, "%s", harness::ScreenText(run).c_str());
          return as_expected && !std::filesystem::exists(run.dir() + "/.FESTIVAL.LCK") ? 0 : 1;
        });
    if (status == e2e::kCannotSetUp) GTEST_SKIP() << "no file system of its own to fill";
    EXPECT_EQ(status, 0) << c.what;
  }
}

// A folder that cannot be opened to lock it (here: no descriptor left to open it with), or that
// cannot be looked at (gone, as a folder removed under the program is), is refused in words,
// with the reason, and nothing of it is changed.
TEST(FolderLock, AFolderThatCannotBeOpenedIsRefusedWithItsReason) {
  struct Case {
    const char* what;
    bool no_descriptor;      // no open succeeds
    int working_folder_err;  // the look at the working folder fails so (0: it does not)
    const char* reason;
  };
  const Case cases[] = {
      {"no descriptor left", true, 0, "Troppi file aperti"},
      {"a working folder that is not there", false, ENOENT,
       "Errore di accesso al file o alla cartella"},
  };
  for (const Case& c : cases) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' own checks need descriptors too.
    if (c.no_descriptor) continue;
#endif
    ProgramRun run;
    run.Fixture("six-players-finished");
    const auto before = run.Contents();
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Every descriptor below the lowest free one is in use: with that limit, no open succeeds.
      const int lowest_free = dup(0);
      close(lowest_free);
      struct rlimit old_limit;
      getrlimit(RLIMIT_NOFILE, &old_limit);
      struct rlimit limit = old_limit;
      limit.rlim_cur = static_cast<rlim_t>(lowest_free);
      if (c.no_descriptor) setrlimit(RLIMIT_NOFILE, &limit);
      sup::detail::SetWorkingFolderFault(c.working_folder_err);
      run.Run(rounds::RoundsMain, KeyScript(), "ROUNDS");
      sup::detail::SetWorkingFolderFault(0);
      setrlimit(RLIMIT_NOFILE, &old_limit);
      const bool refused =
          run.RowTrimmed(10) == "  IL TORNEO NON SI PUO' RISERVARE" &&
          run.RowTrimmed(12) ==
              "  La cartella, che si riserva a un programma del FESTIVAL alla volta, non si" &&
          run.RowTrimmed(13) == "  puo' aprire: "s + c.reason + "." &&
          run.RowTrimmed(14) == "  Questo programma si chiude senza aver cambiato nulla." &&
          run.RowTrimmed(16) == "  batti un tasto";
      if (!refused) std::fprintf(stderr, "%s\n%s", c.what, harness::ScreenText(run).c_str());
      _exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what << ": " << status;
    EXPECT_EQ(run.Contents(), before) << c.what;
  }
}

// A folder that may not be written in, whose files may be (a tournament copied from another
// user, the folder read-only and its files open to all; a read-only view of a folder that is
// worked on through another path), is locked all the same: the lock needs no write permission.
// A lock file there, which may not be written, is locked through a descriptor for reading.
TEST(FolderLock, AFolderThatMayNotBeWrittenInIsLockedAllTheSame) {
  struct Case {
    const char* what;
    bool own_mounts;
    // In the child: makes the folder `run` works in one that may not be written in.
    std::function<bool(ProgramRun& files, ProgramRun& run)> set_up;
    bool lock_file;  // one is there, left by a run where the folder could be written in
  };
  const auto read_only_view = [](ProgramRun& files, ProgramRun& run) {
    const char* view = run.dir().c_str();
    return mount(files.dir().c_str(), view, nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, view, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0 &&
           chdir(view) == 0;
  };
  const Case cases[] = {
      {"a read-only view of the folder", true, read_only_view, false},
      {"a read-only view of the folder, its lock file there", true, read_only_view, true},
      {"a folder without write permission (an ordinary user only)", false,
       [](ProgramRun& files, ProgramRun& run) {
         // The superuser may write in any folder.
         if (geteuid() == 0) return false;
         for (const auto& [name, bytes] : files.Contents()) {
           run.WriteFile(name, bytes);
           chmod((run.dir() + "/" + name).c_str(), 0666);
         }
         return chmod(run.dir().c_str(), 0555) == 0;
       },
       false},
  };
  for (const Case& c : cases) {
    ProgramRun files;
    files.Fixture("six-players-finished");
    if (c.lock_file) files.WriteFile(".FESTIVAL.LCK", "");
    ProgramRun run;
    const int status = e2e::InChild(
        c.own_mounts, [&] { return c.set_up(files, run); },
        [&] {
          int failures = 0;
          auto expect = [&](bool holds, const char* what) {
            if (holds) return;
            std::fprintf(stderr, "%s\n%s", what, harness::ScreenText(run).c_str());
            ++failures;
          };
          {
            e2e::OtherProgram other(run.dir());
            run.Run(finals::FinalsMain, KeyScript(), "FINALS");
            expect(other.held() && ScreenHas(run, kInUse), "beside a holder: not refused");
          }
          const RunEnd end = run.Run(rounds::RoundsMain, KeyScript().Key('F'), "ROUNDS");
          expect(end.kind == RunEnd::kStarted, "alone: did not hand over");
          // Held, as seen through the view and through the folder's other path.
          expect(!Free(run) && (!c.own_mounts || !Free(files)), "alone: the lock not held");
          expect(!c.lock_file || !e2e::LockFileFree(files.dir()), "the lock file not locked");
          run.Run(finals::FinalsMain, KeyScript(), "FINALS");
          expect(Free(run), "the chain's end did not let it go");
          chmod(run.dir().c_str(), 0755);
          return failures == 0 ? 0 : 1;
        });
    if (status == e2e::kCannotSetUp) {
      std::fprintf(stderr, "%s: cannot be set up here\n", c.what);
      continue;
    }
    EXPECT_EQ(status, 0) << c.what;
  }
}

// Where the folder itself cannot carry the lock (it may not be read; a network file system
// locks only what is open for writing), the lock file does; whichever way each program took
// the lock, the other is refused. Where the lock file is not what it should be, the program
// says why; on a file system that keeps no locks at all, it runs without one.
TEST(FolderLock, WhereTheFolderCannotCarryTheLockTheLockFileDoes) {
  enum Outcome { kRuns, kRefused, kCannotReserve, kRunsWithoutALock };
  struct Case {
    const char* what;
    int folder_fault;                   // the folder refuses the lock so (0: it does not)
    std::optional<e2e::Carrier> other;  // another program holds the lock so
    std::function<void(ProgramRun&)> plant;
    Outcome outcome;
  };
  const auto nothing = [](ProgramRun&) {};
  const Case cases[] = {
      {"not to be read, alone", EACCES, std::nullopt, nothing, kRuns},
      {"a network folder, alone", EBADF, std::nullopt, nothing, kRuns},
      {"not to be read, beside a program that locks the folder", EACCES, e2e::Carrier::kBoth,
       nothing, kRefused},
      {"a network folder, beside a program that locks the folder", EBADF, e2e::Carrier::kBoth,
       nothing, kRefused},
      {"a network folder, beside a holder of the lock file", EBADF, e2e::Carrier::kLockFile,
       nothing, kRefused},
      {"the folder locked, beside a holder of the lock file", 0, e2e::Carrier::kLockFile, nothing,
       kRefused},
      {"a network folder whose lock file is a link", EBADF, std::nullopt,
       [](ProgramRun& run) { run.LinkOutOfFolder(".FESTIVAL.LCK"); }, kCannotReserve},
      {"a network folder whose lock file is a second name of the section file", EBADF, std::nullopt,
       [](ProgramRun& run) {
         std::filesystem::create_hard_link(std::filesystem::path(run.dir()) / "T1.A",
                                           std::filesystem::path(run.dir()) / ".FESTIVAL.LCK");
       },
       kCannotReserve},
      {"a file system that keeps no locks, its lock file there", ENOLCK, std::nullopt,
       [](ProgramRun& run) { run.WriteFile(".FESTIVAL.LCK", ""); }, kRunsWithoutALock},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.Fixture("six-players-finished");
    c.plant(run);
    std::optional<e2e::OtherProgram> other;
    if (c.other) other.emplace(run.dir(), LOCK_EX, *c.other);
    ASSERT_TRUE(!other || other->held()) << c.what;
    const auto before = run.Contents();
    sup::detail::SetFolderLockFault(c.folder_fault);
    const RunEnd end = run.Run(rounds::RoundsMain, KeyScript().Key('F'), "ROUNDS");
    sup::detail::SetFolderLockFault(0);
    switch (c.outcome) {
      case kRuns:
        EXPECT_EQ(end.kind, RunEnd::kStarted) << c.what << "\n" << harness::ScreenText(run);
        // Held through the lock file, the folder's own lock left alone, along the hand-over.
        EXPECT_FALSE(e2e::LockFileFree(run.dir())) << c.what;
        EXPECT_TRUE(Free(run)) << c.what;
        sup::detail::SetFolderLockFault(c.folder_fault);
        run.Run(finals::FinalsMain, KeyScript(), "FINALS");
        sup::detail::SetFolderLockFault(0);
        EXPECT_FALSE(ScreenHas(run, kInUse)) << c.what;
        EXPECT_TRUE(e2e::LockFileFree(run.dir())) << c.what;
        break;
      case kRefused:
        // Nothing changed but the lock file, made empty where it was missing.
        EXPECT_EQ(run.RowTrimmed(10), "  "s + kInUse) << c.what << "\n" << harness::ScreenText(run);
        EXPECT_EQ(run.Contents(), before) << c.what;
        break;
      case kCannotReserve:
        EXPECT_EQ(run.RowTrimmed(10), "  IL TORNEO NON SI PUO' RISERVARE")
            << c.what << "\n"
            << harness::ScreenText(run);
        EXPECT_EQ(run.RowTrimmed(13),
                  "  alla volta, non si puo' usare: e' un collegamento o un altro nome di un file.")
            << c.what;
        EXPECT_EQ(run.Contents(), before) << c.what;
        break;
      case kRunsWithoutALock:
        EXPECT_EQ(end.kind, RunEnd::kStarted) << c.what << "\n" << harness::ScreenText(run);
        EXPECT_TRUE(Free(run)) << c.what;
        EXPECT_TRUE(e2e::LockFileFree(run.dir())) << c.what;
        EXPECT_EQ(run.Contents(), before) << c.what;
        break;
    }
  }
}

// A record of a change cut short that is there but cannot be read refuses the folder, with the
// reason: nothing of the change it records is dropped, no temporary removed.
TEST(FolderLock, ARecordThatCannotBeReadRefusesTheFolder) {
  struct Case {
    std::string what;
    std::function<bool(const std::filesystem::path&)> plant;
    // The record may not be read: where the tests run as the superuser, who may read any file,
    // the programs start as another user's numeric ids, the folder that user's.
    bool no_permission;
    const char* reason;
  };
  std::vector<Case> cases;
  for (const harness::NotAFile& place : harness::kNotFiles)
    cases.push_back({std::string(place.what) + " in its place", place.make, false,
                     "Errore di accesso al file o alla cartella"});
  cases.push_back({"a record that may not be read",
                   [](const std::filesystem::path& path) {
                     harness::PutBytes(path, "FILE SET 1\0R\0.T1.A.abcdef.tmp\0T1.A\0END\0"s);
                     return true;
                   },
                   true, "Accesso negato"});
  constexpr uid_t kUser = 65534;
  for (const Case& c : cases) {
    ProgramRun run;
    run.Fixture("six-players-finished")
        .WriteFile(".T1.A.abcdef.tmp", "\"NUOVO\",5,5,0\r\n")
        .WriteFile(".T1.AEL.zzzzzz.tmp", "half");
    const std::string record = run.dir() + "/.FESTIVAL.SET";
    if (!c.plant(record)) continue;
    const auto before = run.Contents();
    // The refusal, and the program's end at its key, the folder let go.
    const auto refused = [&] {
      const bool waits =
          run.Run(rounds::RoundsMain, KeyScript(), "ROUNDS").kind == RunEnd::kScriptDone;
      const bool shown =
          run.RowTrimmed(10) == "  IL TORNEO NON SI PUO' APRIRE" &&
          run.RowTrimmed(12) ==
              "  Un salvataggio rimasto a meta' ha lasciato il suo registro (.FESTIVAL.SET)," &&
          run.RowTrimmed(13) == "  che non si puo' leggere: "s + c.reason + "." &&
          run.RowTrimmed(17) == "  batti un tasto";
      if (!shown) std::fprintf(stderr, "%s\n%s", c.what.c_str(), harness::ScreenText(run).c_str());
      const bool ends =
          run.Run(rounds::RoundsMain, KeyScript().Key(' '), "ROUNDS").kind == RunEnd::kEnded;
      return waits && shown && ends && Free(run) ? 0 : 1;
    };
    int status = 0;
    if (c.no_permission && geteuid() == 0) {
      chmod(run.scratch().c_str(), 0711);
      ASSERT_TRUE(harness::GiveTo(run.dir(), kUser, kUser));
      chmod(record.c_str(), 0);
      status = harness::ExitsInChildren({harness::AsUser(kUser, kUser, {}, 022, refused)})[0];
    } else {
      if (c.no_permission) chmod(record.c_str(), 0);
      status = refused();
    }
    EXPECT_EQ(status, 0) << c.what;
    if (c.no_permission) chmod(record.c_str(), 0644);
    EXPECT_EQ(run.Contents(), before) << c.what;
  }
}

// Along a chain the lock never comes free between two programs, nor is it ever only shared;
// the chain's end lets it go.
TEST(FolderLock, TheProgramsAChainHandsOverToKeepTheLock) {
  struct Step {
    harness::Entry entry;
    const char* name;
    KeyScript keys;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;  // each but the last hands over to the next
  };
  const Case cases[] = {
      {"ROUNDS to FINALS",
       {{rounds::RoundsMain, "ROUNDS", KeyScript().Key('F')}, {finals::FinalsMain, "FINALS", {}}}},
      {"LAUNCHER to ENTRIES",
       {{launcher::LauncherMain, "LAUNCHER", KeyScript().Key('1').Line("1")},
        {entries::EntriesMain, "ENTRIES", {}}}},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.Fixture("six-players-finished").WriteFile("DUDAVARA.TXT", "");
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      const RunEnd end = run.Run(step.entry, step.keys, step.name);
      EXPECT_FALSE(ScreenHas(run, kInUse)) << c.what << ": " << step.name;
      if (i + 1 < c.steps.size()) {
        EXPECT_EQ(end.kind, RunEnd::kStarted) << c.what << ": " << step.name;
        EXPECT_FALSE(Free(run)) << c.what << ": after " << step.name;
        EXPECT_FALSE(e2e::Shareable(run.dir())) << c.what << ": after " << step.name;
      } else {
        EXPECT_EQ(end.kind, RunEnd::kScriptDone) << c.what;
      }
    }
    EXPECT_TRUE(Free(run)) << c.what;
    // Another program holding it now: a new start of the chain's first is refused.
    e2e::OtherProgram other(run.dir());
    run.Run(c.steps[0].entry, KeyScript(), c.steps[0].name);
    EXPECT_TRUE(ScreenHas(run, kInUse)) << c.what;
  }
}

// The national list only reads: handed over to, it lets the folder go, so that a program that
// changes the folder may start beside it; the way back to LAUNCHER then meets that program.
TEST(FolderLock, AHandOverToTheNationalListLetsTheFolderGo) {
  ProgramRun run;
  run.Fixture("six-players-finished").WriteFile("DUDAVARA.TXT", "");
  RunEnd end = run.Run(launcher::LauncherMain, KeyScript().Key('2'), "LAUNCHER");
  ASSERT_EQ(end.kind, RunEnd::kStarted) << harness::ScreenText(run);
  ASSERT_EQ(end.program, "NATLIST");
  EXPECT_FALSE(Free(run));
  end = natlist_fixture::RunNatlist(run, KeyScript().Key('U'));
  ASSERT_EQ(end.kind, RunEnd::kStarted) << harness::ScreenText(run);
  EXPECT_TRUE(Free(run));
  e2e::OtherProgram rounds(run.dir());
  ASSERT_TRUE(rounds.held());
  run.Run(launcher::LauncherMain, KeyScript(), "LAUNCHER");
  EXPECT_TRUE(ScreenHas(run, kInUse)) << harness::ScreenText(run);
}

// NATLIST writes its list of women (FSIFEM.TXT) from the fixture's national list; `hook`, when
// given, comes before every change of a file it makes.
void WriteWomenList(ProgramRun& run, void (*hook)() = nullptr) {
  run.WriteFile("DUDAVARA.TXT", natlist_fixture::List(natlist_fixture::Players(), true));
  sup::detail::SetFileChangeHook(hook);
  natlist_fixture::RunNatlist(run, KeyScript().Type("L2S"));
  sup::detail::SetFileChangeHook(nullptr);
}

// A program that takes the folder while the national list writes one of its lists beside it
// leaves the list's temporary alone: only what a stopped program left is a stray.
bool starting_beside = false;
void StartBeside() {
  if (starting_beside) return;
  starting_beside = true;
  sup::FinishFileSets();
  starting_beside = false;
}

TEST(FolderLock, AListWrittenBesideTheHolderIsNoStray) {
  ProgramRun alone;
  WriteWomenList(alone);
  const std::string list = alone.ReadFile("FSIFEM.TXT");
  ASSERT_NE(list, "");

  // Also on a network file system, which locks only what is open for writing: the look for a
  // writer at work through a descriptor for reading alone would find none there.
  for (const int fault : {0, EBADF}) {
    ProgramRun run;
    run.WriteFile(".FSIU16.TXT.abcdef.tmp", "left by a stop");
    // Before every change of a file the list makes, a program starts on the folder.
    sup::detail::SetFolderLockFault(fault);
    WriteWomenList(run, StartBeside);
    sup::detail::SetFolderLockFault(0);
    EXPECT_EQ(run.ReadFile("FSIFEM.TXT"), list) << fault << "\n" << harness::ScreenText(run);
    EXPECT_EQ(run.Text(10, 20, 27), "ELENCO COMPLETO . . . . . 1") << harness::ScreenText(run);
    EXPECT_EQ(harness::LeftBehind(run.dir()), std::vector<std::string>{}) << fault;
  }
}

// Whatever else takes the temporary away, the list's save says so in words, at the file
// run's step, and no list is left half-written.
void LoseTemporaries() {
  for (const std::string& name : harness::FileNames("."))
    if (name.starts_with(".FSIFEM.TXT.")) std::filesystem::remove(name);
}

TEST(FolderLock, AListWhoseSaveFailsSaysSo) {
  ProgramRun run;
  WriteWomenList(run, LoseTemporaries);
  EXPECT_TRUE(ScreenHas(run, " 75            30201         40")) << harness::ScreenText(run);
  EXPECT_TRUE(ScreenHas(run, "Errore di accesso al file o alla cartella"));
  EXPECT_FALSE(run.HasFile("FSIFEM.TXT"));
  EXPECT_EQ(harness::LeftBehind(run.dir()), std::vector<std::string>{});
}

}  // namespace
