// The listings of the folder the programs offer: a name holding a control byte is never
// listed, since a line break in it would list its parts as the names of other files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "entries/entries.h"
#include "harness/file_bytes.h"
#include "harness/program_run.h"
#include "intlist/intlist.h"
#include "launcher/launcher.h"

namespace {

namespace fs = std::filesystem;
using harness::ProgramRun;
using harness::ScreenHas;
using sup::KeyScript;

TEST(Listings, ANameWithALineBreakIsNeverListed) {
  struct Case {
    const char* what;
    std::function<int()> program;
    KeyScript keys;
    std::string name;   // the file beside the others
    std::string shown;  // what the listing shows
    std::string never;  // what its fragment would have listed
  };
  const Case cases[] = {
      {"ENTRIES' chooser", entries::EntriesMain, KeyScript().Key('0'), "OLD\nT1.A", " 1 - T1",
       " 2 - T1"},
      {"LAUNCHER's chooser", launcher::LauncherMain, KeyScript().Key('1'), "OLD\nT1.A", " 1 - T1",
       " 2 - T1"},
      // Listed, its first line would be offered as "1 VITTIMA.TXT", and that file converted
      // and deleted.
      {"INTLIST's raw lists", intlist::IntlistMain, KeyScript().Key('%'), "VITTIMA.TXT\nxFRL.TXT",
       "File richiesto non trovato", "VITTIMA.TXT"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.WriteFile("SIGLA.5", "\"T1\"\r\n").WriteFile("T1.A", "\"OPEN\",8,0,0\r\n");
    run.WriteFile("DUDAVARA.TXT", "").WriteFile("VITTIMA.TXT", "Da non toccare\r\n");
    run.WriteFile(c.name, "");
    run.Run(c.program, c.keys, c.what);
    EXPECT_TRUE(ScreenHas(run, c.shown)) << c.what;
    EXPECT_FALSE(ScreenHas(run, c.never)) << c.what;
    EXPECT_EQ(run.ReadFile("VITTIMA.TXT"), "Da non toccare\r\n") << c.what;
  }
}

// A tournament whose section file A is a link out of the folder is listed by neither chooser,
// so nothing is ever written for it: no "SIGLA.5" naming it, no configuration made anew.
TEST(Listings, ATournamentLinkedOutOfTheFolderIsNeverListed) {
  struct Case {
    const char* what;
    std::function<int()> program;
    KeyScript chooser;  // to the chooser's answer
    bool to_a_file;     // the link leads to a section file outside, or to nothing there
    const char* link = "T2.A";
  };
  const Case cases[] = {
      {"ENTRIES, a link to a file", entries::EntriesMain, KeyScript().Key('0'), true},
      {"ENTRIES, a link to nothing", entries::EntriesMain, KeyScript().Key('0'), false},
      {"ENTRIES, a link to a file named in lower case", entries::EntriesMain, KeyScript().Key('0'),
       true, "T2.a"},
      {"LAUNCHER, a link to a file", launcher::LauncherMain, KeyScript().Key('1'), true},
      {"LAUNCHER, a link to nothing", launcher::LauncherMain, KeyScript().Key('1'), false},
      {"LAUNCHER, a link to a file named in lower case", launcher::LauncherMain,
       KeyScript().Key('1'), true, "T2.a"},
  };
  const std::string section = "\"OPEN\",8,0,0\r\n";
  for (const Case& c : cases) {
    ProgramRun run;
    run.WriteFile("SIGLA.5", "\"T1\"\r\n").WriteFile("T1.A", section);
    run.WriteFile("DUDAVARA.TXT", "");
    const std::string outside = run.LinkOutOfFolder(c.link);
    const fs::path target = fs::path(run.dir()) / outside;
    if (c.to_a_file) harness::PutBytes(target, section);
    run.Run(c.program, c.chooser, c.what);
    EXPECT_TRUE(ScreenHas(run, " 1 - T1 ")) << c.what << "\n" << harness::ScreenText(run);
    EXPECT_FALSE(ScreenHas(run, "T2")) << c.what << "\n" << harness::ScreenText(run);
    // The number it would have: ENTRIES offers a new tournament there, LAUNCHER no entry.
    KeyScript answer = c.chooser;
    sup::RunEnd end = run.Run(c.program, answer.Line("2"), c.what);
    if (end.kind == sup::RunEnd::kStarted && end.program == "ENTRIES")
      run.Run(entries::EntriesMain, KeyScript(), c.what);
    EXPECT_EQ(run.ReadFile("SIGLA.5"), "\"T1\"\r\n") << c.what;
    EXPECT_FALSE(run.HasFile("T2.CFG")) << c.what;
    EXPECT_TRUE(fs::is_symlink(fs::path(run.dir()) / c.link)) << c.what;
    EXPECT_EQ(harness::FileBytes(target), c.to_a_file ? section : "") << c.what;
    EXPECT_EQ(fs::exists(target), c.to_a_file) << c.what;
  }
}

// A code the system names in UTF-8 is shown by its glyphs, its column padded by the characters
// shown; every file it names keeps the name's own bytes.
TEST(Listings, AnAccentedCodeIsShownByItsGlyphs) {
  struct Case {
    const char* what;
    std::function<int()> program;
    KeyScript chooser;
  };
  const Case cases[] = {
      {"ENTRIES' chooser", entries::EntriesMain, KeyScript().Key('0')},
      {"LAUNCHER's chooser", launcher::LauncherMain, KeyScript().Key('1')},
  };
  const std::string code = "Citt\xC3\xA0";  // six bytes, five characters
  const std::string shown = "Citt\x85";
  const std::string section = "\"OPEN\",8,0,0\r\n";
  for (const Case& c : cases) {
    ProgramRun run;
    run.WriteFile("SIGLA.5", "\"T1\"\r\n").WriteFile("T1.A", section);
    run.WriteFile(code + ".A", section).WriteFile("DUDAVARA.TXT", "");
    run.Run(c.program, c.chooser, c.what);
    EXPECT_EQ(run.Text(4, 1, 38), " 1 - " + shown + std::string(5, ' ') + " \xBA   2 - T1" +
                                      std::string(8, ' ') + " \xBA  ")
        << c.what;
    KeyScript answer = c.chooser;
    run.Run(c.program, answer.Line("1"), c.what);
    EXPECT_EQ(run.ReadFile("SIGLA.5"), "\"" + code + "\"\r\n") << c.what;
    // ENTRIES on it: its configuration made under the name's bytes, the code shown in glyphs.
    run.Run(entries::EntriesMain, KeyScript(), c.what);
    EXPECT_TRUE(run.HasFile(code + ".CFG")) << c.what;
    EXPECT_TRUE(ScreenHas(run, "Sigla del Festival in linea:  " + shown)) << c.what;
    run.Run(launcher::LauncherMain, KeyScript().Key('1'), c.what);
    EXPECT_EQ(run.RowTrimmed(24), std::string(24, ' ') + "Torneo in linea: " + shown) << c.what;
    run.Run(launcher::LauncherMain, KeyScript(), c.what);
    EXPECT_EQ(run.RowTrimmed(13),
              std::string(16, ' ') + "SALVATAGGIO TORNEO IN CORSO    .......   5   " + shown)
        << c.what << "\n"
        << harness::ScreenText(run);
  }
}

}  // namespace
