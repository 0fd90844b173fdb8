// INTLIST's start, its menu and the hand-back to LAUNCHER.
#include <gtest/gtest.h>

#include "harness/program_run.h"
#include "intlist/intlist.h"
#include "intlist_fixture.h"

namespace {

using harness::ProgramRun;
using sup::KeyScript;

const std::string kRecord = "4100004 Neri, Paolo                       ITA1600  5    2001  40\r\n";

TEST(IntlistFrame, MenuScreenAndTheWorkingFolder) {
  ProgramRun run;
  run.Run(intlist::IntlistMain, KeyScript(), "INTLIST");
  EXPECT_EQ(run.ReadFile("CARTELLA"), run.dir() + "\r\n");
  EXPECT_EQ(run.Text(2, 12, 46), " PROGRAMMA PER CONSULTARE ARCHIVIO ELO  FIDE /");
  EXPECT_EQ(run.Text(25, 1, 33), " Zidazora Sistemi  Rel.     2013 ");
  EXPECT_EQ(run.Text(7, 10, 28), "  C   =   Consulta Archivio ");
  EXPECT_EQ(run.Text(9, 10, 52), "  L   =   LETTURA CLASSIFICHE (over under femm ecc.)");
  EXPECT_EQ(run.Text(11, 10, 30), "  U   =   Uscita dal programma");
  EXPECT_EQ(run.Text(15, 7, 68), " " + std::string(66, '-') + " ");
  EXPECT_EQ(run.Text(17, 8, 63), "sft 5 (%) = Legge *FRL*.TXT (FIDE)  e crea WRLST3.TXT per DAZIV");
  EXPECT_EQ(run.Text(21, 12, 37), "L'Archivio contiene num.  0 giocatori");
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

TEST(IntlistFrame, MenuKeys) {
  for (int key : {int{'U'}, int{'u'}, sup::kEscape}) {
    ProgramRun run;
    sup::RunEnd end = run.Run(intlist::IntlistMain, KeyScript().Key(key), "INTLIST");
    EXPECT_EQ(end.kind, sup::RunEnd::kStarted) << key;
    EXPECT_EQ(end.program, "LAUNCHER") << key;
  }
  // Other keys change nothing on the screen. Both runs in one folder: the title holds its
  // path, which may run over several rows.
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
