// A file that is there but cannot be read (here a folder, a FIFO or a device in its place,
// which stop root too) is never taken for a missing one: each program that reads it shows its
// error in words at the reader's step, computes and prints nothing from it, changes no file of
// the folder, and never waits on it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "../entries/entries_fixture.h"
#include "entries/entries.h"
#include "finals/finals.h"
#include "harness/children.h"
#include "harness/config_file.h"
#include "harness/file_bytes.h"
#include "harness/program_run.h"
#include "harness/texts.h"
#include "interim/interim.h"
#include "intlist/intlist.h"
#include "intrate/intrate.h"
#include "launcher/launcher.h"
#include "ledger/ledger.h"
#include "natlist/natlist.h"
#include "natrate/natrate.h"
#include "review/review.h"
#include "rounds/rounds.h"
#include "support/test_hooks.h"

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

// Section A with a round still to play, so that ROUNDS works on it: the folder's configuration
// with 5 rounds in place of A's 4.
void RoundToPlay(ProgramRun& run) {
  run.WriteFile("T1.CFG", harness::ConfigFile({.rounds = {5, 4, 5, 8, 8}}));
}

TEST(UnreadableFiles, AFolderAFifoOrADeviceInAFilesPlaceIsItsErrorNeverAMissingFile) {
  struct Case {
    const char* what;
    std::function<int()> program;
    const char* file;  // made each of harness::kNotFiles in turn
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
      {"FINALS, the configuration", finals::FinalsMain, "T1.CFG", KeyScript(), 90},
      {"INTRATE, the configuration", intrate::IntrateMain, "T1.CFG", KeyScript(), 90},
      {"INTERIM, the configuration", interim::InterimMain, "T1.CFG", KeyScript(), 90},
      {"LEDGER, the configuration", ledger::LedgerMain, "T1.CFG", KeyScript(), 90},
      {"LEDGER, a section file", ledger::LedgerMain, "T1.A", KeyScript().Key('1'), 3400},
      // Read as missing: no tournament in play.
      {"ENTRIES, the tournament in play", entries::EntriesMain, "SIGLA.5", KeyScript(), 57},
      {"ROUNDS, the tournament in play", rounds::RoundsMain, "SIGLA.5", KeyScript(), 57},
      {"FINALS, the tournament in play", finals::FinalsMain, "SIGLA.5", KeyScript(), 65},
      {"NATRATE, the tournament in play", natrate::NatrateMain, "SIGLA.5", KeyScript(), 55},
      {"INTRATE, the tournament in play", intrate::IntrateMain, "SIGLA.5", KeyScript(), 55},
      {"INTERIM, the tournament in play", interim::InterimMain, "SIGLA.5", KeyScript(), 65},
      {"REVIEW, the tournament in play", review::ReviewMain, "SIGLA.5", KeyScript(), 57},
      {"LEDGER, the tournament in play", ledger::LedgerMain, "SIGLA.5", KeyScript(), 55},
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
      // Read as missing, the withdrawals and returns typed for the next pairing would be lost.
      {"ROUNDS, the withdrawals held for the next pairing", rounds::RoundsMain, "T1.ART",
       KeyScript().Key('A'), 3490, RoundToPlay},
      // Read as missing: no tournament in use, or "MANCA ARCHIVIO", or "File non trovato".
      {"LAUNCHER, the tournament in use", launcher::LauncherMain, "SIGLA.5", KeyScript(), 57},
      {"LAUNCHER, the national list", launcher::LauncherMain, "DUDAVARA.TXT", KeyScript(), 74},
      {"LAUNCHER, the read-me", launcher::LauncherMain, "README7.txt", KeyScript().Key('6'), 0},
  };
  // Each run in a child of its own, all at once: an open that waits fails the case in bounded
  // time. The child checks the screen; the files are checked here.
  struct Run {
    std::string what;
    std::unique_ptr<ProgramRun> run;
    std::map<std::string, std::string> before;
  };
  std::vector<Run> runs;
  std::vector<std::function<int()>> children;
  for (const Case& c : cases) {
    for (const harness::NotAFile& place : harness::kNotFiles) {
      auto run = std::make_unique<ProgramRun>();
      Folder(*run);
      if (c.more) c.more(*run);
      const fs::path path = fs::path(run->dir()) / c.file;
      fs::remove(path);
      if (!place.make(path)) continue;
      runs.push_back({std::string(c.what) + ", " + place.what, std::move(run), {}});
      runs.back().before = runs.back().run->StoredContents();
      children.push_back([&c, &run = *runs.back().run, what = runs.back().what] {
        fs::current_path(run.dir());
        run.Run(c.program, c.keys, what);
        int failed = 0;
        if (c.step != 0 && !TrapShown(run, c.step)) failed |= 1;
        if (!ScreenHas(run, "Errore di accesso al file o alla cartella")) failed |= 2;
        for (const char* absent : {"MANCA", "manca", "TROVATO", "trovato"})
          if (ScreenHas(run, absent)) failed |= 4;
        if (failed != 0)
          std::fprintf(stderr, "%s:\n%s", what.c_str(), harness::ScreenText(run).c_str());
        return failed;
      });
    }
  }
  const std::vector<int> exits = harness::ExitsInChildren(children);
  for (size_t i = 0; i < runs.size(); ++i) {
    const Run& r = runs[i];
    EXPECT_NE(exits[i], -1) << r.what << ": never came to its end (it waited, or crashed)";
    if (exits[i] != -1) {
      EXPECT_EQ(exits[i] & 1, 0) << r.what << ": no error 75 at the reader's step";
      EXPECT_EQ(exits[i] & 2, 0) << r.what << ": not the error's words";
      EXPECT_EQ(exits[i] & 4, 0) << r.what << ": taken for a missing file";
    }
    EXPECT_EQ(r.run->StoredContents(), r.before) << r.what;
  }
  while (!runs.empty()) runs.pop_back();  // each put back the folder it was started from
  // The same keys with the rating file there to read: every card, printed to the tournament's
  // print file, with the figures read.
  ProgramRun readable;
  Folder(readable);
  readable.Run(finals::FinalsMain, cases[0].keys, "FINALS");
  EXPECT_NE(readable.ReadFile("T1.TXT").find("n' 1 - ROSSI MARIO     - K 30- E 1850\r\n"),
            std::string::npos);
}

// Replaces the international rating file with a folder at the first change made once the
// data file's rewrite is under way: a file read whole at the load can no longer be written.
void RatingsAFolderOnceDataIsWritten() {
  bool writing = false;
  for (const auto& entry : fs::directory_iterator("."))
    if (entry.path().filename().string().rfind(".T1.ACO.", 0) == 0) writing = true;
  if (!writing || fs::is_directory("T1.AFI")) return;
  fs::remove("T1.AFI");
  fs::create_directory("T1.AFI");
}

// The international rating file that cannot be written because a folder stands in its place
// is the error of its open's step; no other file of the section is written.
TEST(UnreadableFiles, AFolderInTheInternationalRatingFilesPlaceIsTheErrorOfItsWritesOpen) {
  struct Case {
    const char* what;
    std::function<int()> program;
    std::function<void(ProgramRun&)> folder;
    KeyScript keys;
    int error_row;  // the error line's first row, then its rows
    std::vector<std::string> error_rows;
    void (*change_hook)() = nullptr;
  };
  const std::string kWords = "Errore di accesso al file o alla cartella";
  const Case cases[] = {
      // An empty section reads no rating file: its first registration writes one.
      {"ENTRIES, the first registration of a section",
       entries::EntriesMain,
       [](ProgramRun& run) {
         // The section's header as its choice writes it again.
         run.Fixture("new-tournament").WriteFile("T1.A", "\"OPEN\",9,0,0\r\n");
         fs::create_directory(fs::path(run.dir()) / "T1.AFI");
       },
       entries_fixture::RossiRegisteredInA(),
       // The code after the last field; the step in the next print zone, on the next row.
       2,
       {"  1 Nome:ROSSI MARIO______________Prov.TO_ Catg.CM Elo I.1650 K.30 Elo F. 75", " 4000",
        kWords}},
      // Key 7 with no player writes the data file, which puts the folder there; then key 2
      // with no player writes the ratings.
      {"INTRATE, the correction of a rating",
       intrate::IntrateMain,
       Folder,
       KeyScript().Key('a').Key('7').Enter().Key('2').Enter(),
       9,
       {"Nome (o num.)  75            4000", kWords},
       RatingsAFolderOnceDataIsWritten},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    c.folder(run);
    std::map<std::string, std::string> before = run.StoredContents();
    sup::detail::SetFileChangeHook(c.change_hook);
    run.Run(c.program, c.keys, c.what);
    sup::detail::SetFileChangeHook(nullptr);
    for (size_t i = 0; i < c.error_rows.size(); ++i)
      EXPECT_EQ(run.RowTrimmed(c.error_row + static_cast<int>(i)), c.error_rows[i])
          << c.what << ":\n"
          << harness::ScreenText(run);
    std::map<std::string, std::string> after = run.StoredContents();
    before.erase("T1.AFI");
    after.erase("T1.AFI");
    EXPECT_EQ(after, before) << c.what;
    EXPECT_TRUE(harness::LeftBehind(run.dir()).empty()) << c.what;
  }
}

}  // namespace
