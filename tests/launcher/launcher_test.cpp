// LAUNCHER driven by key scripts: the start menu and its keys, the tournament chooser, the
// archive of the tournament in use and the read-me.
#include "launcher/launcher.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "e2e/own_mounts.h"
#include "harness/children.h"
#include "harness/command_output.h"
#include "harness/file_bytes.h"
#include "harness/program_run.h"
#include "support/test_hooks.h"

namespace {

namespace fs = std::filesystem;
using harness::ProgramRun;
using sup::KeyScript;

std::string Blanks(size_t n) { return std::string(n, ' '); }

using harness::ScreenHas;

sup::RunEnd Launch(ProgramRun& run, const KeyScript& keys = {}) {
  return run.Run(launcher::LauncherMain, keys, "LAUNCHER");
}

// The tournament X1 in use and the national rating list present.
void InUseX1(ProgramRun& run) {
  run.WriteFile("SIGLA.5", "\"X1\"\r\n").WriteFile("DUDAVARA.TXT", "");
}

std::vector<std::string> MenuScreen(const std::string& code) {
  std::vector<std::string> rows(25);
  rows[4] = Blanks(22) + "MENU INIZIALE - SOFTWARE DAZIV";
  rows[8] = Blanks(16) + "GESTIONE TORNEI     ..................   1";
  rows[9] = Blanks(16) + "CONSULTA ELO ITALIA   ................   2";
  rows[10] = Blanks(16) + "CONSULTA ELO FIDE   ..................   3";
  rows[11] = Blanks(16) + "DOCUMENTAZIONE     ...................   4";
  rows[12] = Blanks(16) + "SALVATAGGIO TORNEO IN CORSO    .......   5" +
             (code.empty() ? "" : "   " + code);
  rows[13] = Blanks(16) + "LEGGE FILE README7.txt  ..............   6";
  rows[15] = Blanks(16) + "FINE LAVORO................   0";
  return rows;
}

TEST(LauncherMenu, StartUpWithAndWithoutTheTournamentFile) {
  {
    ProgramRun run;
    InUseX1(run);
    EXPECT_EQ(Launch(run).kind, sup::RunEnd::kScriptDone);
    EXPECT_EQ(run.Screen(), MenuScreen("X1"));
  }
  {
    // A first run: no code after item 5, and the national list is not looked for.
    ProgramRun run;
    Launch(run);
    EXPECT_EQ(run.Screen(), MenuScreen(""));
  }
  struct NoCode {
    const char* what;
    const char* bytes;  // of SIGLA.5
  };
  const NoCode no_codes[] = {
      {"a code that cannot stand as a file stem counts as none", "\"../X\"\r\n"},
      {"an empty file names no tournament", ""},
  };
  for (const NoCode& c : no_codes) {
    ProgramRun run;
    run.WriteFile("SIGLA.5", c.bytes).WriteFile("DUDAVARA.TXT", "");
    Launch(run);
    EXPECT_EQ(run.Screen(), MenuScreen("")) << c.what;
  }
  for (const KeyScript& key : {KeyScript().Key(' '), KeyScript().Esc()}) {
    // The list missing: the notice alone at the top left until a key, then the menu.
    ProgramRun run;
    run.WriteFile("SIGLA.5", "\"X1\"\r\n");
    Launch(run);
    std::vector<std::string> notice(25);
    notice[0] = "MANCA ARCHIVIO DUDAVARA.TXT";
    EXPECT_EQ(run.Screen(), notice);
    Launch(run, key);
    EXPECT_EQ(run.Screen(), MenuScreen("X1"));
  }
}

TEST(LauncherMenu, KeysStartTheBrowsersOrEnd) {
  struct Case {
    const char* what;
    KeyScript keys;
    sup::RunEnd::Kind kind;
    const char* program;
  };
  const Case cases[] = {
      {"2: the national list", KeyScript().Key('2'), sup::RunEnd::kStarted, "NATLIST"},
      {"3: the international list", KeyScript().Key('3'), sup::RunEnd::kStarted, "INTLIST"},
      {"keys without a function are passed over",
       KeyScript().Key('7').Key('x').Key('A').Esc().Ext(59).Key('8').Key('3'),
       sup::RunEnd::kStarted, "INTLIST"},
      {"0 ends at once", KeyScript().Key('0'), sup::RunEnd::kEnded, ""},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    InUseX1(run);
    sup::RunEnd end = Launch(run, c.keys);
    EXPECT_EQ(end.kind, c.kind) << c.what;
    EXPECT_EQ(end.program, c.program) << c.what;
    if (c.kind == sup::RunEnd::kEnded) {
      EXPECT_EQ(run.Screen(), std::vector<std::string>(25)) << c.what;
    }
  }
  // A browser that cannot be started: back at the menu.
  ProgramRun run;
  InUseX1(run);
  run.OnlyPrograms({});
  EXPECT_EQ(Launch(run, KeyScript().Key('2')).kind, sup::RunEnd::kScriptDone);
  EXPECT_EQ(run.Screen(), MenuScreen("X1"));
}

// Five tournaments, listed in name order; Z5 in use.
void FiveTournaments(ProgramRun& run) {
  for (const char* code : {"X1", "Y2", "X10", "ABCDEFG", "Z5"})
    run.WriteFile(std::string(code) + ".A", "\"OPEN\",8,0,0\r\n");
  run.WriteFile("X1.CFG", "").WriteFile("SIGLA.5", "\"Z5\"\r\n").WriteFile("DUDAVARA.TXT", "");
}

TEST(LauncherChooser, Screen) {
  ProgramRun run;
  FiveTournaments(run);
  EXPECT_EQ(Launch(run, KeyScript().Key('1')).kind, sup::RunEnd::kScriptDone);
  std::vector<std::string> rows(25);
  rows[1] = Blanks(11) + " ELENCO TORNEI (FESTIVAL) PRESENTI IN ARCHIVIO";
  rows[3] =
      " 1 - ABCDEFG    \xBA   2 - X1         \xBA"
      "   3 - X10        \xBA   4 - Y2         \xBA";
  rows[4] = " 5 - Z5         \xBA";
  rows[21] = "Scrivi il num.d'ordine del Torneo voluto  (seguito da RETURN)";
  rows[22] = "Se vuoi iniziare un nuovo Torneo o continuare,  batti Return    ___";
  rows[23] = Blanks(24) + "Torneo in linea: Z5";
  EXPECT_EQ(run.Screen(), rows);
  EXPECT_EQ(run.ReadFile("LISTA"), "ABCDEFG.A\r\nX1.A\r\nX10.A\r\nY2.A\r\nZ5.A\r\n");
}

TEST(LauncherChooser, AnswersAndTheTournamentFile) {
  struct Case {
    const char* what;
    const char* typed;
    const char* code;
  };
  const Case cases[] = {
      {"empty", "", "Z5"},
      {"zero", "0", "Z5"},
      {"above the count", "6", "Z5"},
      {"negative", "-1", "Z5"},
      {"no digits", "abc", "Z5"},
      {"below 1 before rounding", "0.6", "Z5"},
      {"above the count before rounding", "5.4", "Z5"},
      {"an exponent", "1E0", "Z5"},
      {"a number", "4", "Y2"},
      {"ties to even, down", "2.5", "X1"},
      {"ties to even, up", "1.5", "X1"},
      {"ties to even, 3.5", "3.5", "Y2"},
      {"rounded to the nearest", "2.6", "X10"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    FiveTournaments(run);
    sup::RunEnd end = Launch(run, KeyScript().Key('1').Line(c.typed));
    EXPECT_EQ(end.kind, sup::RunEnd::kStarted) << c.what;
    EXPECT_EQ(end.program, "ENTRIES") << c.what;
    EXPECT_EQ(run.ReadFile("SIGLA.5"), "\"" + std::string(c.code) + "\"\r\n") << c.what;
  }
}

TEST(LauncherChooser, EmptyFolderAndFailedStart) {
  {
    // Nothing to list: the title, no entries, the prompts; ENTRIES starts, nothing written.
    ProgramRun run;
    sup::RunEnd end = Launch(run, KeyScript().Key('1').Line("1"));
    EXPECT_EQ(end.program, "ENTRIES");
    EXPECT_FALSE(run.HasFile("SIGLA.5"));
    EXPECT_EQ(run.RowTrimmed(4), "");
    EXPECT_EQ(run.RowTrimmed(24), Blanks(24) + "Torneo in linea:");
  }
  {
    // ENTRIES cannot be started: the menu shows the tournament just chosen.
    ProgramRun run;
    FiveTournaments(run);
    run.OnlyPrograms({});
    EXPECT_EQ(Launch(run, KeyScript().Key('1').Line("2")).kind, sup::RunEnd::kScriptDone);
    EXPECT_EQ(run.Screen(), MenuScreen("X1"));
  }
}

TEST(LauncherChooser, AHundredAndMore) {
  ProgramRun run;
  run.WriteFile("DUDAVARA.TXT", "");
  for (int i = 1; i <= 101; ++i) run.WriteFile("C" + std::to_string(1000 + i) + ".A", "");
  Launch(run, KeyScript().Key('1'));
  // The list is not paged: its last row (entries 97 to 100) scrolls up under the prompt of
  // row 22, where the tail of the 100th entry shows it numbered as it is typed.
  EXPECT_TRUE(ScreenHas(run, "93 - C1093      \xBA  94 - C1094"));
  EXPECT_EQ(run.RowTrimmed(22),
            "Scrivi il num.d'ordine del Torneo voluto  (seguito da RETURN)- C1100      \xBA");
  EXPECT_FALSE(ScreenHas(run, "C1101"));
  EXPECT_EQ(run.RowTrimmed(25), "Altri tornei presenti: se ne elencano 100");

  Launch(run, KeyScript().Key('1').Line("00"));
  EXPECT_FALSE(run.HasFile("SIGLA.5"));
  Launch(run, KeyScript().Key('1').Line("100"));
  EXPECT_EQ(run.ReadFile("SIGLA.5"), "\"C1100\"\r\n");
}

// The names the archive holds, as the 7z tool lists them.
std::set<std::string> ArchivedNames(const std::string& archive) {
  std::set<std::string> names;
  const std::string listing = harness::CommandOutput("7z l -slt " + archive + " 2>&1");
  size_t at = 0;
  while ((at = listing.find("\nPath = ", at)) != std::string::npos) {
    at += 8;
    names.insert(listing.substr(at, listing.find('\n', at) - at));
  }
  names.erase(archive);  // the archive's own line
  return names;
}

TEST(LauncherArchive, HoldsExactlyTheTournamentsCurrentFiles) {
  if (std::system("command -v 7z >/dev/null 2>&1") != 0) GTEST_SKIP() << "no 7z tool";
  ProgramRun run;
  InUseX1(run);
  run.WriteFile("X1.A", "\"OPEN\",8,0,0\r\n")
      .WriteFile("X1.CFG", "\"MAGISTRALE\",9\r\n")
      .WriteFile("X1.AEL", "1800,20\r\n")
      .WriteFile("X10.A", "other")
      .WriteFile("AX1.A", "other");
  EXPECT_EQ(Launch(run, KeyScript().Key('5')).kind, sup::RunEnd::kScriptDone);
  std::vector<std::string> done(25);
  done[19] = "X1Z.7z : SALVATAGGIO EFFETTUATO.";
  EXPECT_EQ(run.Screen(), done);
  EXPECT_EQ(ArchivedNames("X1Z.7z"), (std::set<std::string>{"X1.A", "X1.AEL", "X1.CFG"}));

  // Made again after the tournament changed: the old archive is replaced, not added to.
  run.WriteFile("X1.A", "\"OPEN\",8,1,0\r\n");
  std::remove((run.dir() + "/X1.AEL").c_str());
  Launch(run, KeyScript().Key('5').Esc());
  EXPECT_EQ(run.Screen(), MenuScreen("X1"));
  EXPECT_EQ(ArchivedNames("X1Z.7z"), (std::set<std::string>{"X1.A", "X1.CFG"}));
  ASSERT_EQ(std::system("7z x -oout X1Z.7z >/dev/null 2>&1"), 0);
  EXPECT_EQ(run.ReadFile("out/X1.A"), "\"OPEN\",8,1,0\r\n");
  EXPECT_EQ(run.ReadFile("out/X1.CFG"), "\"MAGISTRALE\",9\r\n");
}

TEST(LauncherArchive, LinksOutOfTheFolderStayOut) {
  if (std::system("command -v 7z >/dev/null 2>&1") != 0) GTEST_SKIP() << "no 7z tool";
  ProgramRun run;
  InUseX1(run);
  const fs::path folder(run.dir());
  const fs::path outside = fs::path(run.scratch()) / "outside";
  fs::create_directory(outside);
  harness::PutBytes(outside / "secret", "outside");
  run.WriteFile("X1.A", "\"OPEN\",8,0,0\r\n");
  fs::create_directory(folder / "sub");
  run.WriteFile("sub/cfg", "\"MAGISTRALE\",9\r\n");
  fs::create_symlink(outside / "secret", folder / "X1.ZZZ");
  fs::create_symlink("../" + outside.filename().string() + "/secret", folder / "X1.REL");
  fs::create_symlink(outside, folder / "X1.DIR");
  fs::create_symlink(outside / "none-such-file", folder / "X1.NEW");
  // A link that stays in the folder packs what it leads to, as a plain file does.
  fs::create_symlink("sub/cfg", folder / "X1.CFG");

  Launch(run, KeyScript().Key('5'));
  EXPECT_EQ(run.RowTrimmed(20), "X1Z.7z : SALVATAGGIO EFFETTUATO.");
  EXPECT_EQ(ArchivedNames("X1Z.7z"), (std::set<std::string>{"X1.A", "X1.CFG"}));
  EXPECT_EQ(std::system("7z x -oout X1Z.7z >/dev/null 2>&1"), 0);
  EXPECT_EQ(run.ReadFile("out/X1.CFG"), "\"MAGISTRALE\",9\r\n");

  // With only links out of the folder there is nothing to pack.
  fs::remove(folder / "X1.A");
  fs::remove(folder / "X1.CFG");
  fs::remove(folder / "X1Z.7z");
  Launch(run, KeyScript().Key('5'));
  EXPECT_EQ(run.RowTrimmed(20), "X1Z.7z : SALVATAGGIO NON RIUSCITO.");
  EXPECT_FALSE(run.HasFile("X1Z.7z"));
  fs::remove_all(outside);
}

// The archive is the copy relied on after a failure: one the disk did not keep is not called
// made, and the one made before stays.
TEST(LauncherArchive, AnArchiveTheDiskDoesNotKeepIsReportedAndTheOldOneStays) {
  ProgramRun run;
  InUseX1(run);
  run.WriteFile("X1.A", "\"OPEN\",8,0,0\r\n").WriteFile("X1Z.7z", "the archive of yesterday");
  sup::detail::SetSyncFault(EIO);
  Launch(run, KeyScript().Key('5'));
  sup::detail::SetSyncFault(0);
  EXPECT_EQ(run.RowTrimmed(20), "X1Z.7z : SALVATAGGIO NON RIUSCITO.");
  EXPECT_FALSE(ScreenHas(run, "SALVATAGGIO EFFETTUATO"));
  EXPECT_EQ(run.ReadFile("X1Z.7z"), "the archive of yesterday");
  for (const auto& [name, bytes] : run.Contents())
    EXPECT_EQ(name.find(".X1Z.7z."), std::string::npos) << name;  // no temporary left
}

// The new archive's temporary cannot be made beside the old one: no descriptor is left at its
// open (the limit lowered there, in a child), or the folder is a read-only view, which the
// superuser may not write either. Nothing is packed: it is not called made, and the one made
// before stays.
TEST(LauncherArchive, ATemporaryThatCannotBeMadeIsNotCalledSaved) {
  struct Case {
    const char* what;
    bool read_only;  // the folder a read-only view; else no descriptor left at the open
  };
  const Case cases[] = {
      {"no descriptor left", false},
      {"a folder that may not be written in", true},
  };
  for (const Case& c : cases) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' own checks need descriptors too.
    if (!c.read_only) continue;
#endif
    ProgramRun run;
    InUseX1(run);
    run.WriteFile("X1.A", "\"OPEN\",8,0,0\r\n").WriteFile("X1Z.7z", "the archive of yesterday");
    const std::string dir = run.dir();
    const auto read_only_view = [&] {
      return mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
             mount(nullptr, dir.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0 &&
             chdir(dir.c_str()) == 0;
    };
    const int status = e2e::InChild(
        c.read_only, [&] { return !c.read_only || read_only_view(); },
        [&] {
          return harness::ChecksHeld([&] {
            // The temporary's open is the first change the archive makes: from it on, every
            // descriptor below the lowest free one is in use, and no open succeeds.
            if (!c.read_only)
              sup::detail::SetFileChangeHook([] {
                const int lowest_free = dup(0);
                close(lowest_free);
                struct rlimit limit;
                getrlimit(RLIMIT_NOFILE, &limit);
                limit.rlim_cur = static_cast<rlim_t>(lowest_free);
                setrlimit(RLIMIT_NOFILE, &limit);
              });
            Launch(run, KeyScript().Key('5'));
            sup::detail::SetFileChangeHook(nullptr);
            EXPECT_EQ(run.RowTrimmed(20), "X1Z.7z : SALVATAGGIO NON RIUSCITO.") << c.what;
            EXPECT_EQ(harness::FileBytes(dir + "/X1Z.7z"), "the archive of yesterday") << c.what;
            for (const auto& entry : fs::directory_iterator(dir))
              EXPECT_NE(entry.path().filename().string().rfind(".X1Z.7z.", 0), 0u)
                  << c.what << ": " << entry.path();
          });
        });
    if (status == e2e::kCannotSetUp) {
      std::fprintf(stderr, "%s: no mounts of its own\n", c.what);
      continue;
    }
    EXPECT_EQ(status, 0) << c.what;
  }
}

// A file whose bytes are not as many as its size said when it was packed (one that grew or
// shrank meanwhile) cannot be archived whole: the archive is not called made, and the one made
// before stays. The file stands in for such a one by a file of the system bound over it, whose
// size says 0 bytes (its bytes come after) or a page (its bytes are fewer); where no mount of
// its own can be had, the test is skipped.
TEST(LauncherArchive, AFileNotAsLongAsItsSizeIsNotCalledSaved) {
  struct Case {
    const char* what;
    bool longer;                       // its bytes than its size
    std::vector<const char*> sources;  // the first of them found so here is bound over it
  };
  const Case cases[] = {
      {"more bytes than its size", true, {"/proc/version"}},
      {"fewer bytes than its size",
       false,
       {"/sys/kernel/uevent_seqnum", "/sys/kernel/profiling", "/sys/power/state"}},
  };
  for (const Case& c : cases) {
    const char* source = nullptr;
    for (const char* s : c.sources) {
      std::error_code error;
      const auto size = fs::file_size(s, error);
      const size_t bytes = error ? 0 : harness::FileBytes(s).size();
      if (!error && (c.longer ? bytes > size : bytes < size)) {
        source = s;
        break;
      }
    }
    if (source == nullptr) {
      std::fprintf(stderr, "%s: no such file of the system here\n", c.what);
      continue;
    }
    ProgramRun run;
    InUseX1(run);
    run.WriteFile("X1.A", "\"OPEN\",8,0,0\r\n")
        .WriteFile("X1.B", "")
        .WriteFile("X1Z.7z", "the archive of yesterday");
    const std::string file = run.dir() + "/X1.B";
    const int status = e2e::InChild(
        true, [&] { return mount(source, file.c_str(), nullptr, MS_BIND, nullptr) == 0; },
        [&] {
          // The child's own failures, shown as they come: not those of the rows before it.
          return harness::ChecksHeld([&] {
            Launch(run, KeyScript().Key('5'));
            EXPECT_EQ(run.RowTrimmed(20), "X1Z.7z : SALVATAGGIO NON RIUSCITO.") << c.what;
            EXPECT_EQ(run.ReadFile("X1Z.7z"), "the archive of yesterday") << c.what;
            for (const auto& [name, bytes] : run.Contents())
              EXPECT_EQ(name.find(".X1Z.7z."), std::string::npos) << c.what << ": " << name;
          });
        });
    if (status == e2e::kCannotSetUp) GTEST_SKIP() << "no mounts of its own";
    EXPECT_EQ(status, 0) << c.what;
  }
}

TEST(LauncherArchive, NothingToPackIsReported) {
  {
    ProgramRun run;
    run.WriteFile("SIGLA.5", "\"Q9\"\r\n").WriteFile("DUDAVARA.TXT", "");
    Launch(run, KeyScript().Key('5'));
    EXPECT_EQ(run.RowTrimmed(20), "Q9Z.7z : SALVATAGGIO NON RIUSCITO.");
    EXPECT_FALSE(run.HasFile("Q9Z.7z"));
    Launch(run, KeyScript().Key('5').Key(' '));
    EXPECT_EQ(run.Screen(), MenuScreen("Q9"));
  }
  {
    // No tournament in use: nothing is packed under an empty name, and the message stands
    // alone, the menu gone.
    ProgramRun run;
    run.WriteFile("A.CFG", "");
    Launch(run, KeyScript().Key('5'));
    std::vector<std::string> refused(25);
    refused[19] = "NESSUN TORNEO IN LINEA: SALVATAGGIO NON POSSIBILE.";
    EXPECT_EQ(run.Screen(), refused);
    EXPECT_FALSE(run.HasFile("Z.7z"));
  }
}

TEST(LauncherReadMe, PagedThenAKeyBackToTheMenu) {
  {
    ProgramRun run;
    InUseX1(run);
    run.WriteFile("README7.txt", "Prima riga\r\nSeconda riga\r\n");
    Launch(run, KeyScript().Key('6'));
    std::vector<std::string> rows(25);
    rows[0] = "Prima riga";
    rows[1] = "Seconda riga";
    EXPECT_EQ(run.Screen(), rows);
    Launch(run, KeyScript().Key('6').Key('x'));
    EXPECT_EQ(run.Screen(), MenuScreen("X1"));
  }
  {
    ProgramRun run;
    InUseX1(run);
    Launch(run, KeyScript().Key('6'));
    EXPECT_EQ(run.RowTrimmed(1), "File non trovato");
    Launch(run, KeyScript().Key('6').Esc());
    EXPECT_EQ(run.Screen(), MenuScreen("X1"));
  }
}

// ESC on a page of a longer read-me ends the pager: the page stays and its "-- More --" goes,
// so that the one key LAUNCHER then waits for is not taken for another page's; after that key,
// the start menu. Row 25 is the prompt's, the page holds rows 1 to 24.
TEST(LauncherReadMe, EscClearsThePromptBeforeTheKeyBackToTheMenu) {
  std::vector<std::string> page(25);
  std::string file;
  for (int line = 1; line <= 30; ++line) {
    file += "Riga " + std::to_string(line) + "\r\n";
    if (line <= 24) page[line - 1] = "Riga " + std::to_string(line);
  }
  struct Case {
    const char* what;
    KeyScript keys;
    std::string row25;
  };
  const Case cases[] = {
      {"the pager waits on its prompt", KeyScript().Key('6'), "-- More --"},
      {"ESC: the page without the prompt", KeyScript().Key('6').Esc(), ""},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    InUseX1(run);
    run.WriteFile("README7.txt", file);
    Launch(run, c.keys);
    std::vector<std::string> expected = page;
    expected[24] = c.row25;
    EXPECT_EQ(run.Screen(), expected) << c.what;
  }
  ProgramRun run;
  InUseX1(run);
  run.WriteFile("README7.txt", file);
  Launch(run, KeyScript().Key('6').Esc().Key('x'));
  EXPECT_EQ(run.Screen(), MenuScreen("X1"));
}

// The read-me's text ends at byte 26, as an old editor ended it: what follows is not shown. An
// escape byte (a printer's code in a line) is a character of the text like any other.
TEST(LauncherReadMe, TheTextEndsAtTheEndByteNotAtAnEscape) {
  ProgramRun run;
  InUseX1(run);
  run.WriteFile("README7.txt",
                "Prima riga\r\nStampa \x1B(s3B in grassetto\r\nUltima riga\r\n\x1AResto\r\n");
  Launch(run, KeyScript().Key('6'));
  std::vector<std::string> rows(25);
  rows[0] = "Prima riga";
  rows[1] = "Stampa \x1B(s3B in grassetto";
  rows[2] = "Ultima riga";
  EXPECT_EQ(run.Screen(), rows);
}

// The read-me as the arbiter writes it: a line wider than the screen goes on in the row below,
// a tab moves to the next multiple of 8 columns.
TEST(LauncherReadMe, LongLinesGoOnAndTabsMove) {
  ProgramRun run;
  InUseX1(run);
  const std::string wide = std::string(80, '=') + "SEGUE";
  run.WriteFile("README7.txt", wide + "\r\nTurno\tOra\r\n1234567\t8\r\n");
  Launch(run, KeyScript().Key('6'));
  std::vector<std::string> rows(25);
  rows[0] = std::string(80, '=');
  rows[1] = "SEGUE";
  rows[2] = "Turno   Ora";
  rows[3] = "1234567 8";
  EXPECT_EQ(run.Screen(), rows);
}

}  // namespace
