// INTLIST's start, its menu and the hand-back to LAUNCHER.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "harness/file_bytes.h"
#include "harness/program_run.h"
#include "intlist/intlist.h"
#include "intlist_fixture.h"

namespace {

using harness::ProgramRun;
using sup::KeyScript;

const std::string kRecord = "4100004 Neri, Paolo                       ITA1600  5    2001  40\r\n";
const std::string kTitle = " PROGRAMMA PER CONSULTARE ARCHIVIO ELO  FIDE ";

TEST(IntlistFrame, MenuScreenAndTheWorkingFolder) {
  ProgramRun run;
  run.Run(intlist::IntlistMain, KeyScript(), "INTLIST");
  EXPECT_EQ(run.ReadFile("CARTELLA"), run.dir() + "\r\n");
  EXPECT_EQ(run.Text(2, 12, 45), kTitle);
  EXPECT_EQ(run.Text(25, 1, 33), " Zidazora Sistemi  Rel.     2013 ");
  EXPECT_EQ(run.Text(7, 10, 28), "  C   =   Consulta Archivio ");
  EXPECT_EQ(run.Text(9, 10, 52), "  L   =   LETTURA CLASSIFICHE (over under femm ecc.)");
  EXPECT_EQ(run.Text(11, 10, 30), "  U   =   Uscita dal programma");
  EXPECT_EQ(run.Text(15, 7, 68), " " + std::string(66, '-') + " ");
  EXPECT_EQ(run.Text(17, 8, 63), "sft 5 (%) = Legge *FRL*.TXT (FIDE)  e crea WRLST3.TXT per DAZIV");
  EXPECT_EQ(run.Text(21, 12, 37), "L'Archivio contiene num.  0 giocatori");
}

// The folder follows the title up to the frame's right border, columns 57 to 79: 23
// characters shown, a longer one "..." and its last 20. A name the system gives in UTF-8 shows
// each character by its glyph, and the room counts characters, not bytes. Real folders are
// made inside the run's own, whose path is as long as the temporary folder makes it; the
// lengths around the room are folders that the working folder's command names.
TEST(IntlistFrame, TitleShowsTheFolderWithinTheFrame) {
  namespace fs = std::filesystem;
  const std::string room20 = "abcdefghijklmnopqrst";
  const std::string room23 = "/festival/abcdefghijklm";
  struct Case {
    const char* what;
    std::string below;   // a real folder inside the run's own ("": the run's own)
    std::string echoed;  // else the folder the command names, in UTF-8
    std::string shown;   // what the title shows of it ("": as the rule says for the run's own)
  };
  const Case cases[] = {
      {"the run's own folder", "", "", ""},
      {"the last folder fits whole after the mark", room20.substr(1), "",
       ".../" + room20.substr(1)},
      {"one character more: the mark takes the slash", room20, "", "..." + room20},
      {"much longer", std::string(90, 'y') + "/" + std::string(70, 'z') + room20, "",
       "..." + room20},
      {"22 characters", "", room23.substr(0, 22), room23.substr(0, 22)},
      {"23 characters, the room exactly", "", room23, room23},
      {"24 characters", "", room23 + "n", "..." + (room23 + "n").substr(4)},
      {"a folder named in UTF-8", "", "/arbitro/Tornei citt\xC3\xA0", "/arbitro/Tornei citt\x85"},
      {"23 characters in 25 bytes", "", "/festa/Universit\xC3\xA0 citt\xC3\xA0",
       "/festa/Universit\x85 citt\x85"},
      {"cut by characters, not bytes", "", "/casa/arbitro/Tornei citt\xC3\xA0/Universit\xC3\xA0",
       "...nei citt\x85/Universit\x85"},
      // A control byte in a name would move the cursor: a tab, the cursor up, a clear screen.
      {"a tab in a folder's name", "abcdefghi\tklmnopqrst", "", "...abcdefghi?klmnopqrst"},
      {"control bytes in a short one", "",
       "/arbitro/a\tb\x1e"
       "c\x0c"
       "d",
       "/arbitro/a?b?c?d"},
      // The command writes the path as one line, which a CR would end.
      {"a CR in a folder's name", room20 + "\ruvw", "", "...efghijklmnopqrst?uvw"},
      {"an escape and a line feed", "abcdefgh\x1b[2Jcd\nefgh", "", ".../abcdefgh?[2Jcd?efgh"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    const fs::path folder = c.below.empty() ? fs::path(run.dir()) : fs::path(run.dir()) / c.below;
    fs::create_directories(folder);
    fs::current_path(folder);
    std::optional<intlist_fixture::EchoedFolder> echoed;
    if (!c.echoed.empty()) echoed.emplace(c.echoed);
    run.Run(intlist::IntlistMain, KeyScript(), "INTLIST");
    const std::string path = c.echoed.empty() ? folder.string() : c.echoed;
    std::string shown = c.shown;
    if (shown.empty()) shown = path.size() <= 23 ? path : "..." + path.substr(path.size() - 20);
    const std::string title = kTitle + shown;
    const std::string border(1, static_cast<char>(186));
    EXPECT_EQ(run.Row(2),
              border + std::string(10, ' ') + title + std::string(68 - title.size(), ' ') + border)
        << c.what << ": " << path;
    EXPECT_EQ(run.Attr(2, 80), 0x07) << c.what;
    EXPECT_EQ(run.Row(3), border + std::string(78, ' ') + border) << c.what;
    // The file keeps the name's own bytes, but for a control byte of a real folder's.
    std::string line = path;
    if (c.echoed.empty())
      for (char& b : line)
        if (static_cast<unsigned char>(b) < 32 || b == 127) b = '?';
    EXPECT_EQ(harness::FileBytes(folder / "CARTELLA"), line + "\r\n") << c.what;
  }
}

TEST(IntlistFrame, RecordCountOfTheSortedCopy) {
  struct Case {
    const char* what;
    std::string list;    // "WRLST3.TXT", absent when empty
    std::string sorted;  // "SORTFIDE" left from before, absent when empty
    const char* count;
  };
  const Case cases[] = {
      // One record and half of another: the count is not rounded.
      {"99 bytes", kRecord + std::string(31, 'x') + "\r\n", "", " 1.5"},
      {"no list, no sorted copy", "", "", " 0"},
      {"a sorted copy left without its list", "", kRecord + kRecord, " 0"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    if (!c.list.empty()) run.WriteFile("WRLST3.TXT", c.list);
    if (!c.sorted.empty()) run.WriteFile("SORTFIDE", c.sorted);
    run.Run(intlist::IntlistMain, KeyScript(), "INTLIST");
    const std::string line = std::string("L'Archivio contiene num. ") + c.count + " giocatori";
    EXPECT_EQ(run.Text(21, 12, static_cast<int>(line.size())), line) << c.what;
    // A missing list is never created empty, which the other programs would take for a list.
    EXPECT_EQ(run.HasFile("WRLST3.TXT"), !c.list.empty()) << c.what;
    EXPECT_EQ(run.HasFile("SORTFIDE"), !c.list.empty() || !c.sorted.empty()) << c.what;
  }
}

// A full disk at the start: the copy is not the list's, so it is said, and the list is counted.
TEST(IntlistFrame, ASortThatFailsAtTheStartIsTold) {
  const std::string list = kRecord + kRecord + kRecord;
  ProgramRun run;
  run.WriteFile("WRLST3.TXT", list).WriteFile("SORTFIDE", kRecord);
  intlist_fixture::FullWhileSorting full(static_cast<long long>(list.size()));
  run.Run(intlist::IntlistMain, KeyScript(), "INTLIST");
  EXPECT_EQ(run.RowTrimmed(1), "Impossibile scrivere SORTFIDE: classifiche non disponibili");
  run.Run(intlist::IntlistMain, KeyScript().Key(' '), "INTLIST");
  EXPECT_EQ(run.Text(21, 12, 37), "L'Archivio contiene num.  3 giocatori");
  EXPECT_EQ(run.ReadFile("SORTFIDE"), kRecord);
}

// A folder in the place of the list or of its sorted copy: the words say which could not be
// made use of, and the menu then meets the list as it is.
TEST(IntlistFrame, ASortThatFailsAtTheStartSaysWhichFile) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    const char* folder;  // made a folder; the other file holds three records
    std::string notice;
    std::string menu_row;  // at row 21 from column 12, else the error line at the count
  };
  const Case cases[] = {
      {"the list cannot be read", "WRLST3.TXT",
       "Impossibile leggere WRLST3.TXT: classifiche non disponibili", ""},
      {"its sorted copy cannot be written", "SORTFIDE",
       "Impossibile scrivere SORTFIDE: classifiche non disponibili",
       "L'Archivio contiene num.  3 giocatori"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.WriteFile("WRLST3.TXT", kRecord + kRecord + kRecord).WriteFile("SORTFIDE", kRecord);
    fs::remove(fs::path(run.dir()) / c.folder);
    fs::create_directory(fs::path(run.dir()) / c.folder);
    run.Run(intlist::IntlistMain, KeyScript(), "INTLIST");
    EXPECT_EQ(run.RowTrimmed(1), c.notice) << c.what;
    EXPECT_EQ(run.RowTrimmed(2), "") << c.what;
    run.Run(intlist::IntlistMain, KeyScript().Key(' '), "INTLIST");
    if (c.menu_row.empty()) {
      EXPECT_LT(run.RowMatching("^ 75 +5410 *$"), 24) << c.what << "\n" << harness::ScreenText(run);
    } else {
      EXPECT_EQ(run.Text(21, 12, static_cast<int>(c.menu_row.size())), c.menu_row) << c.what;
    }
    EXPECT_TRUE(fs::is_directory(fs::path(run.dir()) / c.folder)) << c.what;
  }
}

TEST(IntlistFrame, MenuKeys) {
  for (int key : {int{'U'}, int{'u'}, sup::kEscape}) {
    ProgramRun run;
    sup::RunEnd end = run.Run(intlist::IntlistMain, KeyScript().Key(key), "INTLIST");
    EXPECT_EQ(end.kind, sup::RunEnd::kStarted) << key;
    EXPECT_EQ(end.program, "LAUNCHER") << key;
  }
  // Other keys change nothing on the screen. Both runs in one folder: the title holds its path.
  ProgramRun run;
  run.Run(intlist::IntlistMain, KeyScript(), "INTLIST");
  const std::vector<std::string> menu = run.Screen();
  sup::RunEnd end = run.Run(intlist::IntlistMain,
                            KeyScript().Key('x').Key('0').Ext(sup::kF5).Key('5'), "INTLIST");
  EXPECT_EQ(end.kind, sup::RunEnd::kScriptDone);
  EXPECT_EQ(run.Screen(), menu);
}

TEST(IntlistFrame, ErrorShowsCodeAndStepAndLauncherIsTriedOnce) {
  ProgramRun run;
  run.OnlyPrograms({});
  sup::RunEnd end = run.Run(intlist::IntlistMain, KeyScript().Key('u').Key(' '), "INTLIST");
  // LAUNCHER cannot start: error 53 at the hand-back, shown, a key, then the end with the
  // prompt instead of a second failure inside the trap.
  EXPECT_NE(end.kind, sup::RunEnd::kStarted);
  EXPECT_EQ(run.RowTrimmed(1), " 53" + std::string(12, ' ') + "5510");
  EXPECT_EQ(run.RowTrimmed(2), "File non trovato");
  EXPECT_EQ(run.RowTrimmed(3), "Press any key to continue");
}

}  // namespace
