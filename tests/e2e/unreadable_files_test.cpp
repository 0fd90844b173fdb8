// A file that is there but cannot be read (here a folder in its place, which stops root too) is
// never taken for a missing one: each program that reads it shows its error in words at the
// reader's step, computes and prints nothing from it, and changes no file of the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>

#include "entries/entries.h"
#include "finals/finals.h"
#include "harness/program_run.h"
#include "harness/texts.h"
#include "intlist/intlist.h"
#include "intrate/intrate.h"
#include "launcher/launcher.h"
#include "ledger/ledger.h"
#include "natlist/natlist.h"
#include "natrate/natrate.h"
#include "review/review.h"
#include "rounds/rounds.h"

namespace {

namespace fs = std::filesystem;
using harness::ProgramRun;
using harness::ScreenHas;
using sup::KeyScript;

// The finished tournament with every file its programs read: the member codes, the
// international data, the previous round's pairing list, LEDGER's administration file (as it
// makes it) and the national list beside it.
void Folder(ProgramRun& run) {
  run.Fixture("six-players-finished").WriteFile("T1.ADC", "");
  run.WriteFile("T1.AID", harness::Times("\"1234567GIOCATORE      \"\r\n", 6));
  run.WriteFile("T1.ACO", harness::Times("\"-\",\"-\"\r\n", 6));
  run.WriteFile("T1.ATP", "6\r\n5\r\n1\r\n4\r\n2\r\n3\r\n");
  run.WriteFile("DUDAVARA.TXT", "").WriteFile("README7.txt", "Prima riga\r\n");
}

// Whether the screen shows error 75 at step `label`, in either layout of the traps: code and
// step in print zones, or ROUNDS' sentence.
bool TrapShown(const ProgramRun& run, int label) {
  const std::regex line("(^| )75 +(IN LINEA N' )?" + std::to_string(label) + "( |$)");
  for (const std::string& row : run.Screen())
    if (std::regex_search(row, line)) return true;
  return false;
}

// Section A with a round still to play, so that ROUNDS works on it.
void RoundToPlay(ProgramRun& run) {
  std::string config = run.ReadFile("T1.CFG");
  config.replace(config.find(",4"), 2, ",5");
  run.WriteFile("T1.CFG", config);
}

TEST(UnreadableFiles, AFolderInAFilesPlaceIsItsErrorNeverAMissingFile) {
  struct Case {
    const char* what;
    std::function<int()> program;
    const char* file;  // made a folder
    KeyScript keys;
    int step;  // the reader's, which the error line shows with code 75; 0: no error line
    std::function<void(ProgramRun&)> more = nullptr;
  };
  const Case cases[] = {
      // Read as missing, every player would come out unrated on the cards: "K 0- E 0".
      {"FINALS, the rating cards", finals::FinalsMain, "T1.AEL",
       KeyScript().Key('a').Key('8').Key('8').Key('4').Key('1').Line("999"), 3500},
      {"NATRATE, the national ratings", natrate::NatrateMain, "T1.AEL", KeyScript().Key('a'), 3500},
      {"NATRATE, the member codes", natrate::NatrateMain, "T1.AID", KeyScript().Key('a'), 3511},
      {"INTRATE, the international data", intrate::IntrateMain, "T1.ACO", KeyScript().Key('a'),
       112},
      {"INTRATE, the international ratings", intrate::IntrateMain, "T1.AFI", KeyScript().Key('a'),
       3500},
      {"LEDGER, the national ratings", ledger::LedgerMain, "T1.AEL", KeyScript().Key('1'), 3500},
      {"LEDGER, the member codes", ledger::LedgerMain, "T1.AID", KeyScript().Key('1'), 3536},
      // Read as missing, it would be written anew with 8 rounds a section.
      {"ENTRIES, the configuration", entries::EntriesMain, "T1.CFG", KeyScript(), 90},
      // Read as missing, the tournament would be taken off the chooser's list.
      {"ENTRIES, a section file", entries::EntriesMain, "T1.A", KeyScript().Key('A'), 3402},
      // Read as missing, the program would go on with the default names.
      {"ROUNDS, the configuration", rounds::RoundsMain, "T1.CFG", KeyScript(), 90},
      // Read as missing, the program would go on with no section names.
      {"REVIEW, the configuration", review::ReviewMain, "T1.CFG", KeyScript(), 90},
      // The open's own step, never that of the read after it.
      {"REVIEW, a section file", review::ReviewMain, "T1.A", KeyScript().Key('a'), 100},
      {"NATRATE, the configuration", natrate::NatrateMain, "T1.CFG", KeyScript(), 90},
      // Read as missing, every player's member code would be written anew as unknown.
      {"NATRATE, the national list for the member codes", natrate::NatrateMain, "DUDAVARA.TXT",
       KeyScript().Key('a').Key('4').Key('1').Key(' '), 6100},
      // Read as missing, a list would be searched as an empty one.
      {"ENTRIES, the international list", entries::EntriesMain, "WRLST3.TXT",
       KeyScript().Key('I').Enter().Line("ROSSI"), 5470},
      {"NATLIST, the national list", natlist::NatlistMain, "DUDAVARA.TXT", KeyScript(), 9010},
      {"INTLIST, the international list", intlist::IntlistMain, "WRLST3.TXT", KeyScript().Key(' '),
       5410},
      // Read as missing, the round would be said to have no list to go back to.
      {"ROUNDS, the previous round's pairing list", rounds::RoundsMain, "T1.ATP",
       KeyScript().Key('A').Key('/').Key('1').Type("~~~"), 4315, RoundToPlay},
      // Read as missing: no tournament in use, or "MANCA ARCHIVIO", or "File non trovato".
      {"LAUNCHER, the tournament in use", launcher::LauncherMain, "SIGLA.5", KeyScript(), 57},
      {"LAUNCHER, the national list", launcher::LauncherMain, "DUDAVARA.TXT", KeyScript(), 74},
      {"LAUNCHER, the read-me", launcher::LauncherMain, "README7.txt", KeyScript().Key('6'), 0},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Folder(run);
    if (c.more) c.more(run);
    fs::remove(fs::path(run.dir()) / c.file);
    fs::create_directory(fs::path(run.dir()) / c.file);
    const auto before = run.StoredContents();
    run.Run(c.program, c.keys, c.what);
    if (c.step != 0) {
      EXPECT_TRUE(TrapShown(run, c.step)) << c.what << "\n" << harness::ScreenText(run);
    }
    EXPECT_TRUE(ScreenHas(run, "Errore di accesso al file o alla cartella")) << c.what;
    for (const char* absent : {"MANCA", "manca", "TROVATO", "trovato"})
      EXPECT_FALSE(ScreenHas(run, absent)) << c.what << ": " << absent;
    EXPECT_EQ(run.StoredContents(), before) << c.what;
  }
  // The same keys with the rating file there to read: every card, printed to the tournament's
  // print file, with the figures read.
  ProgramRun readable;
  Folder(readable);
  readable.Run(finals::FinalsMain, cases[0].keys, "FINALS");
  EXPECT_NE(readable.ReadFile("T1.TXT").find("n' 1 - ROSSI MARIO     - K 30- E 1850\r\n"),
            std::string::npos);
}

}  // namespace
