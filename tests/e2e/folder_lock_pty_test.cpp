// The built programs, two at a time on one folder, each on a pseudo-terminal of its own: the
// second program that would change the folder is refused while the first works and saves as
// it would alone, the lock goes along the first one's hand-overs (each exec replacing the
// process), the national list browser runs beside it, and no printer command holds it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "../interim/interim_fixture.h"
#include "../rounds/fixtures.h"
#include "harness/children.h"
#include "harness/program_run.h"
#include "harness/scratch_folder.h"
#include "other_program.h"
#include "pty_program.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;
using e2e::PtyExecutable;
using Files = std::map<std::string, std::string>;

constexpr size_t kNone = std::string::npos;
constexpr char kInUse[] = "IL TORNEO E' IN USO";

// The files a set-up lays in a folder of its own, to start a program with.
Files Laid(const std::function<void(harness::ProgramRun&)>& lay) {
  harness::ProgramRun run;
  lay(run);
  return run.Contents();
}

using e2e::Free;

// A second program started on the folder: refused with the message, and gone after a key.
void Refused(const std::string& program, const fs::path& folder) {
  PtyExecutable second(program, {}, e2e::PtyOptions().In(folder));
  EXPECT_NE(second.WaitOutput(kInUse, 0), kNone) << program << "\n" << second.output();
  EXPECT_NE(second.WaitOutput("batti un tasto", 0), kNone) << program;
  EXPECT_FALSE(second.Ended()) << program << ": the message waits for a key";
  second.Type(" ");
  EXPECT_NE(second.WaitEnd(), -1) << program << ": still there after the key";
}

// Section A of T1 after round 3 with every result in: menu 2 pairs round 4.
void Round3Complete(harness::ProgramRun& run) {
  rounds_test::SectionFile s = rounds_test::ItaloRound3();
  const char* results = "201120";
  for (int p = 1; p <= 6; ++p) s.records[p - 1] += results[p - 1];
  rounds_test::Tournament(run);
  rounds_test::WriteSection(run, 'A', s);
  run.WriteFile("T1.ATP", rounds_test::kRound2List);
}

// The finished tournament with the national list beside it, for LAUNCHER and its browser.
void FinishedWithList(harness::ProgramRun& run) {
  run.Fixture("six-players-finished").WriteFile("DUDAVARA.TXT", "");
}

TEST(FolderLockOnTheTerminal, ASecondRoundsIsRefusedWhileTheFirstSaves) {
  PtyExecutable first("ROUNDS", Laid(Round3Complete));
  ASSERT_FALSE(first.dir().empty());
  ASSERT_NE(first.WaitOutput("Sigla del Festival in linea:  T1", 0), kNone) << first.output();
  const Files before = harness::FolderContents(first.dir());
  Refused("ROUNDS", first.dir());
  EXPECT_EQ(harness::FolderContents(first.dir()), before);

  // The first pairs round 4 and saves it, the previous pairing with it.
  first.TypeInTurn("A44  1");
  const std::string section = first.WaitFile(first.dir() / "T1.A", [](const std::string& bytes) {
    return bytes.rfind("\"OPEN\",8,4,6\r\n", 0) == 0;
  });
  EXPECT_EQ(section.substr(0, 14), "\"OPEN\",8,4,6\r\n") << first.output();
  EXPECT_NE(harness::FileBytes(first.dir() / "T1.ATP"), rounds_test::kRound2List);
}

TEST(FolderLockOnTheTerminal, TheLockGoesAlongTheHandOversAndEndsWithThem) {
  PtyExecutable first("ROUNDS", Laid(FinishedWithList));
  ASSERT_FALSE(first.dir().empty());
  size_t at = first.WaitOutput("Sigla del Festival in linea:  T1", 0);
  ASSERT_NE(at, kNone) << first.output();
  // ROUNDS hands over to FINALS in the same process; the folder never comes free meanwhile.
  first.Type("F");
  bool came_free = false;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(e2e::kPatience);
  for (size_t menu = kNone; menu == kNone; menu = first.WaitOutput("ULTIMO TURNO E", at, 0.005)) {
    came_free = came_free || Free(first.dir());
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << first.output();
  }
  EXPECT_FALSE(came_free);
  at = first.WaitOutput("ULTIMO TURNO E", at);
  ASSERT_NE(first.WaitOutput("Sigla del Festival in linea:  T1", at), kNone);
  EXPECT_EQ(first.Running(), "FINALS");

  const Files before = harness::FolderContents(first.dir());
  Refused("LAUNCHER", first.dir());
  Refused("ROUNDS", first.dir());
  {
    PtyExecutable browser("NATLIST", {}, e2e::PtyOptions().In(first.dir()));
    EXPECT_NE(browser.WaitOutput("Consulta Archivio FSI", 0), kNone) << browser.output();
  }
  EXPECT_EQ(harness::FolderContents(first.dir()), before);

  // The chain's end lets the folder go.
  first.Stop(SIGTERM);
  PtyExecutable again("LAUNCHER", {}, e2e::PtyOptions().In(first.dir()));
  EXPECT_NE(again.WaitOutput("MENU INIZIALE - SOFTWARE DAZIV", 0), kNone) << again.output();
}

// LAUNCHER hands over to the national list, which only reads: ROUNDS may start meanwhile, and
// the way back to LAUNCHER then meets it.
TEST(FolderLockOnTheTerminal, TheNationalListHandedOverToLetsTheFolderGo) {
  PtyExecutable first("LAUNCHER", Laid(FinishedWithList));
  ASSERT_FALSE(first.dir().empty());
  size_t at = first.WaitOutput("MENU INIZIALE - SOFTWARE DAZIV", 0);
  ASSERT_NE(at, kNone) << first.output();
  first.Type("2");
  at = first.WaitOutput("Consulta Archivio FSI", at);
  ASSERT_NE(at, kNone) << first.output();
  EXPECT_EQ(first.Running(), "NATLIST");
  {
    PtyExecutable rounds("ROUNDS", {}, e2e::PtyOptions().In(first.dir()));
    EXPECT_NE(rounds.WaitOutput("Sigla del Festival in linea:  T1", 0), kNone) << rounds.output();
    first.Type("U");
    EXPECT_NE(first.WaitOutput(kInUse, at), kNone) << first.output();
  }
}

// A shell script in `bin` that opens `opened` as descriptor 3, as a shell's "exec 3< ." does,
// and replaces itself with `program`, marked as handed over that descriptor: the mark names the
// script's own process, which the exec keeps. Its path.
fs::path MarkingScript(const fs::path& bin, const std::string& program, const fs::path& opened) {
  const fs::path script = bin / ("marking-" + program);
  harness::PutScript(script, "exec 3< '" + opened.string() +
                                 "'\nFESTIVAL_FOLDER_LOCK=\"$$ 3 -1\" exec '" FESTIVAL_BIN_DIR "/" +
                                 program + "'");
  return script;
}

// The folder "w" in `scratch`, with the files `lay` lays.
fs::path LaidIn(const harness::ScratchFolder& scratch,
                const std::function<void(harness::ProgramRun&)>& lay) {
  const fs::path folder = scratch.dir() / "w";
  fs::create_directory(folder);
  for (const auto& [name, bytes] : Laid(lay)) harness::PutBytes(folder / name, bytes);
  return folder;
}

// A descriptor of the folder that the programs merely inherit (a shell's "exec 3< .", a file
// manager's) is no hand-over, nor is a mark of one that a parent left in the environment,
// naming another process: the program locks the folder through a descriptor of its own, and
// once it is gone no lock is left on the inherited one. A mark of the program's own process
// whose descriptor holds no lock has it locked again, and is refused where another program
// holds the folder.
TEST(FolderLockOnTheTerminal, ADescriptorOfTheFolderMerelyInheritedIsNoHandOver) {
  struct Case {
    const char* what;
    bool own_process;  // the mark names the program's own process; else the parent's
    bool beside_a_holder;
  };
  const Case cases[] = {
      {"a mark of another process, beside a holder", false, true},
      {"a mark of another process, alone", false, false},
      {"a mark of the program's own process, beside a holder", true, true},
      {"a mark of the program's own process, alone", true, false},
  };
  for (const Case& c : cases) {
    const harness::ScratchFolder scratch("e2e-inherited");
    ASSERT_FALSE(scratch.dir().empty());
    const fs::path folder = LaidIn(scratch, FinishedWithList);
    const int parent = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(parent, 0);
    {
      std::optional<e2e::OtherProgram> holder;
      // Of the folder alone beside a descriptor of it the program may take for its own: the
      // lock file would refuse it anyway.
      if (c.beside_a_holder)
        holder.emplace(folder, LOCK_EX,
                       c.own_process ? e2e::Carrier::kFolder : e2e::Carrier::kBoth);
      e2e::PtyOptions options = e2e::PtyOptions().In(folder);
      if (!c.own_process)
        options.Environment({{"FESTIVAL_FOLDER_LOCK", "1 " + std::to_string(parent) + " -1"}});
      PtyExecutable program(
          c.own_process ? MarkingScript(scratch.dir(), "ROUNDS", ".").string() : "ROUNDS", {},
          options);
      if (c.beside_a_holder) {
        EXPECT_NE(program.WaitOutput(kInUse, 0), kNone) << c.what << "\n" << program.output();
      } else {
        EXPECT_NE(program.WaitOutput("Sigla del Festival in linea:  T1", 0), kNone)
            << c.what << "\n"
            << program.output();
        EXPECT_FALSE(Free(folder)) << c.what;
      }
    }
    EXPECT_TRUE(Free(folder)) << c.what;
    close(parent);
  }
}

// The program to start on `folder`, in `scratch`, as the folder's user: where the tests run as
// the superuser, who may open any file and folder, the folder is given to another user's
// numeric ids and the program is a script that starts ROUNDS as that user.
std::string RoundsAsTheFoldersUser(const harness::ScratchFolder& scratch, const fs::path& folder) {
  if (geteuid() != 0) return "ROUNDS";
  chmod(scratch.dir().c_str(), 0711);
  if (!harness::GiveTo(folder, 61000, 61000)) ADD_FAILURE() << folder;
  const fs::path script = scratch.dir() / "as-another-user";
  harness::PutScript(script,
                     "exec setpriv --reuid=61000 --regid=61000 --clear-groups '" FESTIVAL_BIN_DIR
                     "/ROUNDS'");
  return script.string();
}

// A program refused lets go of what it holds before it waits for its key: where another holds
// the lock file, the folder; where it cannot lock the folder itself (its user may write in it
// and search it, not list it) and the table of locks shows another holding the folder, the lock
// file. The next program, started once the other has ended, runs.
TEST(FolderLockOnTheTerminal, AProgramRefusedLetsTheFolderGoBeforeItWaitsForItsKey) {
  struct Case {
    const char* what;
    e2e::Carrier other;
    mode_t folder_mode;
  };
  const Case cases[] = {
      {"another holds the lock file", e2e::Carrier::kLockFile, 0755},
      {"the table of locks shows another holding the folder", e2e::Carrier::kFolder, 0300},
  };
  for (const Case& c : cases) {
    const harness::ScratchFolder scratch("e2e-refused");
    ASSERT_FALSE(scratch.dir().empty());
    const fs::path folder = LaidIn(scratch, FinishedWithList);
    harness::PutBytes(folder / ".FESTIVAL.LCK", "");
    const std::string program = RoundsAsTheFoldersUser(scratch, folder);
    std::optional<e2e::OtherProgram> other;
    other.emplace(folder, LOCK_EX, c.other);
    ASSERT_TRUE(other->held()) << c.what;
    ASSERT_EQ(chmod(folder.c_str(), c.folder_mode), 0) << c.what;
    PtyExecutable refused(program, {}, e2e::PtyOptions().In(folder));
    ASSERT_NE(refused.WaitOutput("batti un tasto", refused.WaitOutput(kInUse, 0)), kNone)
        << c.what << "\n"
        << refused.output();
    other.reset();
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0) << c.what;
    EXPECT_TRUE(Free(folder)) << c.what;
    EXPECT_TRUE(e2e::LockFileFree(folder)) << c.what;
    PtyExecutable next(program, {}, e2e::PtyOptions().In(folder));
    EXPECT_NE(next.WaitOutput("Sigla del Festival in linea:  T1", 0), kNone) << c.what << "\n"
                                                                             << next.output();
    EXPECT_FALSE(refused.Ended()) << c.what;
  }
}

// The lock file's descriptor goes along a hand-over: the program handed over to holds it through
// that descriptor, even where it could not open the file again (here, made unreadable meanwhile;
// the superuser, who may open any file, runs the programs as another user's numeric ids).
TEST(FolderLockOnTheTerminal, TheLockFilesDescriptorGoesAlongTheHandOver) {
  const harness::ScratchFolder scratch("e2e-lock-file");
  ASSERT_FALSE(scratch.dir().empty());
  const fs::path folder = LaidIn(scratch, FinishedWithList);
  PtyExecutable first(RoundsAsTheFoldersUser(scratch, folder), {}, e2e::PtyOptions().In(folder));
  size_t at = first.WaitOutput("Sigla del Festival in linea:  T1", 0);
  ASSERT_NE(at, kNone) << first.output();
  ASSERT_EQ(chmod((folder / ".FESTIVAL.LCK").c_str(), 0), 0);
  first.Type("F");
  at = first.WaitOutput("ULTIMO TURNO E", at);
  EXPECT_NE(first.WaitOutput("Sigla del Festival in linea:  T1", at), kNone) << first.output();
  EXPECT_EQ(first.Running(), "FINALS");
  // Open again to the test, whichever user it runs as.
  ASSERT_EQ(chmod((folder / ".FESTIVAL.LCK").c_str(), 0600), 0);
  EXPECT_FALSE(e2e::LockFileFree(folder));
  first.Stop(SIGTERM);
  EXPECT_TRUE(e2e::LockFileFree(folder));
}

// Neither does a descriptor the program was marked as handed over that locks nothing of its
// folder: it is closed on exec.
TEST(FolderLockOnTheTerminal, ThePrinterCommandHoldsNoDescriptorOfTheLock) {
  for (const bool marked : {false, true}) {
    // A printer command that writes down the files it was given open.
    const harness::ScratchFolder scratch("e2e-lp");
    ASSERT_FALSE(scratch.dir().empty());
    const fs::path& bin = scratch.dir();
    harness::PutScript(bin / "lp",
                       "cat > /dev/null\nls -l /proc/$$/fd > \"$(dirname \"$0\")/fds.part\" "
                       "2>&1\nmv \"$(dirname \"$0\")/fds.part\" \"$(dirname \"$0\")/fds\"");
    const std::string path = bin.string() + ":" + std::getenv("PATH");
    const fs::path elsewhere = bin / "elsewhere";
    fs::create_directory(elsewhere);
    // INTERIM's standings on paper; the page goes out as the program ends.
    PtyExecutable interim(marked ? MarkingScript(bin, "INTERIM", elsewhere).string() : "INTERIM",
                          Laid(interim_test::Tournament),
                          e2e::PtyOptions().Environment({{"PATH", path}}));
    ASSERT_NE(interim.WaitOutput("Sigla del Festival in linea:  T1", 0), kNone) << interim.output();
    interim.TypeInTurn("a81");
    // The program holds the folder meanwhile.
    EXPECT_FALSE(Free(interim.dir()));
    interim.Stop(SIGTERM);
    const std::string fds = interim.WaitFileMade(bin / "fds");
    EXPECT_NE(fds.find("/dev/null"), kNone) << fds;
    // Its working folder is no descriptor of it, nor its lock file, nor the folder marked.
    EXPECT_EQ(fds.find(interim.dir().string()), kNone) << fds;
    EXPECT_EQ(fds.find(elsewhere.string()), kNone) << marked << "\n" << fds;
  }
}

}  // namespace
