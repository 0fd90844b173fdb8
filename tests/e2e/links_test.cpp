// A file of the folder that is a link to a file outside it is never read: each program that
// would read it says which file and why, and nothing is converted, deleted or written anew
// over the link.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "harness/file_bytes.h"
#include "harness/international_list_lines.h"
#include "harness/program_run.h"
#include "intlist/intlist.h"
#include "launcher/launcher.h"
#include "natrate/natrate.h"
#include "review/review.h"

namespace {

namespace fs = std::filesystem;
using harness::ProgramRun;
using harness::ScreenHas;
using sup::KeyScript;

TEST(LinksOutOfTheFolder, NoProgramReadsThroughThem) {
  struct Case {
    const char* what;
    std::function<int()> program;
    const char* link;  // the name in the folder that leads out of it
    KeyScript keys;
    const char* shown = nullptr;  // the name as the message shows it, when not as it is
  };
  const Case cases[] = {
      {"LAUNCHER, the read-me", launcher::LauncherMain, "README7.txt", KeyScript().Key('6')},
      {"LAUNCHER, the national list looked for", launcher::LauncherMain, "DUDAVARA.TXT", {}},
      {"INTLIST, the raw list converted", intlist::IntlistMain, "FRL2026.TXT",
       KeyScript().Key('%').Key('1').Enter()},
      {"INTLIST, a raw list named in UTF-8", intlist::IntlistMain, "citt\xC3\xA0_FRL.TXT",
       KeyScript().Key('%').Key('1').Enter(), "citt\x85_FRL.TXT"},
      // A rating file that may be missing is no missing file, written anew over the link.
      {"NATRATE, the national rating file", natrate::NatrateMain, "T1.AEL", KeyScript().Key('a')},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.Fixture("six-players-finished").WriteFile("DUDAVARA.TXT", "");
    const fs::path outside = fs::path(run.scratch()) / "outside";
    const std::string bytes = harness::PlainHeader() + "0,0\r\n1850,30\r\n";
    harness::PutBytes(outside, bytes);
    fs::remove(fs::path(run.dir()) / c.link);
    fs::create_symlink(outside, fs::path(run.dir()) / c.link);
    run.Run(c.program, c.keys, c.what);
    const std::string shown = c.shown != nullptr ? c.shown : c.link;
    EXPECT_TRUE(ScreenHas(run, shown + " punta fuori dalla cartella")) << c.what;
    EXPECT_TRUE(fs::is_symlink(fs::path(run.dir()) / c.link)) << c.what;
    EXPECT_EQ(harness::FileBytes(outside), bytes) << c.what;
    EXPECT_FALSE(run.HasFile("WRLST3.TXT")) << c.what;
  }
}

// A link that stays in the folder is read as the file it leads to.
TEST(LinksOutOfTheFolder, ALinkInsideTheFolderIsRead) {
  ProgramRun run;
  fs::create_directory(fs::path(run.dir()) / "docs");
  run.WriteFile("docs/leggimi.txt", "Prima riga\r\n");
  fs::create_symlink("docs/leggimi.txt", fs::path(run.dir()) / "README7.txt");
  run.Run(launcher::LauncherMain, KeyScript().Key('6'), "LAUNCHER");
  EXPECT_EQ(run.RowTrimmed(1), "Prima riga");
}

// A link to a file not there yet is judged by the folder it would be made in: one inside the
// folder, however the link names it, is written through, the link kept.
TEST(LinksOutOfTheFolder, ALinkToANewFileInAFolderInsideIsWrittenThrough) {
  struct Case {
    const char* what;
    bool absolute;  // the link names its target by the whole path, else from the folder
  };
  const Case cases[] = {{"named by its whole path", true}, {"named from the folder", false}};
  const std::string target = "stampe/giorno1/T1.TXT";
  for (const Case& c : cases) {
    ProgramRun run;
    run.Fixture("six-players-finished");
    const fs::path folder(run.dir());
    fs::create_directories(folder / "stampe/giorno1");
    fs::create_symlink(c.absolute ? folder / target : fs::path(target), folder / "T1.TXT");
    // REVIEW's print file chosen, then the table of the rounds printed into it.
    run.Run(review::ReviewMain, KeyScript().Type("a885"), "REVIEW");
    EXPECT_FALSE(ScreenHas(run, "punta fuori dalla cartella")) << c.what << "\n"
                                                               << harness::ScreenText(run);
    EXPECT_TRUE(fs::is_symlink(folder / "T1.TXT")) << c.what;
    EXPECT_NE(run.ReadFile(target).find("MAGISTRALE - TABELLONE"), std::string::npos) << c.what;
  }
}

}  // namespace
