// NATLIST's menu with the size of the list, the way back to LAUNCHER and the error trap.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/program_run.h"
#include "natlist/natlist.h"
#include "natlist_fixture.h"

namespace {

using harness::ProgramRun;
using natlist_fixture::List;
using natlist_fixture::Player;
using natlist_fixture::Players;
using natlist_fixture::RunNatlist;
using sup::KeyScript;

std::vector<Player> Numbered(int count) {
  std::vector<Player> players;
  for (int i = 1; i <= count; ++i) players.push_back({"GIOCATORE " + std::to_string(i)});
  return players;
}

TEST(NatlistFrame, MenuAndTheRecordCount) {
  struct Case {
    const char* what;
    std::string list;
    const char* count_row;
  };
  const Case cases[] = {
      {"730 bytes: ten records", List(Numbered(10)), "  L'archivio contiene  10  iscritti."},
      {"766 bytes: half a record and less is no record", List(Numbered(10)) + std::string(36, 'x'),
       "  L'archivio contiene  10  iscritti."},
      {"801 bytes: a last record without its line end", List(Numbered(11), true),
       "  L'archivio contiene  11  iscritti."},
      {"the forty of the fixture", List(Players(), true), "  L'archivio contiene  40  iscritti."},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.WriteFile("DUDAVARA.TXT", c.list);
    RunNatlist(run, KeyScript());
    EXPECT_EQ(run.Text(18, 20, 36), c.count_row) << c.what;
    EXPECT_EQ(run.Text(20, 20, 29), std::string(29, ' ')) << c.what;  // no warning
  }
  ProgramRun run;
  run.WriteFile("DUDAVARA.TXT", List(Players(), true));
  RunNatlist(run, KeyScript().Key('x').Key('0'));
  EXPECT_EQ(run.Text(2, 15, 46), " PROGRAMMA PER CONSULTARE ARCHIVIO ELO ITALIA ");
  EXPECT_EQ(run.Text(25, 1, 31), " Zidazora Sistemi  Rel.   2011 ");
  EXPECT_EQ(run.Text(25, 47, 32), "M.Daziv - Dedad - tel.0000.00000");
  EXPECT_EQ(run.Text(8, 20, 31), "  L   =   Elenchi  iscritti FSI");
  EXPECT_EQ(run.Text(10, 20, 31), "  C   =   Consulta Archivio FSI");
  EXPECT_EQ(run.Text(12, 20, 30), "  U   =   Uscita dal programma");
}

// The list is only ever read: when it is missing, the menu says so and counts nothing, the
// search and the lists find nothing, and no empty list is left for the other programs.
TEST(NatlistFrame, MissingListIsReportedAndNotCreated) {
  ProgramRun run;
  RunNatlist(run, KeyScript().Type("C").Line("ROSSI").Enter().Enter().Type("L2"));
  EXPECT_EQ(run.RowTrimmed(1), "                   ELENCO SOLO DONNE");
  EXPECT_EQ(run.RowTrimmed(3), "");
  EXPECT_EQ(run.RowTrimmed(4), " 0  TROVATI        S = Stampa file TXT");
  EXPECT_FALSE(run.HasFile("DUDAVARA.TXT"));

  ProgramRun menu;
  RunNatlist(menu, KeyScript());
  EXPECT_EQ(menu.Text(18, 20, 35), "  L'archivio contiene  0  iscritti.");
  EXPECT_EQ(menu.Text(20, 20, 29), "  MANCA ARCHIVIO DUDAVARA.TXT");
  EXPECT_TRUE(menu.Files().empty());
}

TEST(NatlistFrame, ExitStartsLauncher) {
  for (int key : {int{'U'}, int{'u'}}) {
    ProgramRun run;
    sup::RunEnd end = RunNatlist(run, KeyScript().Key(key));
    EXPECT_EQ(end.kind, sup::RunEnd::kStarted) << key;
    EXPECT_EQ(end.program, "LAUNCHER") << key;
  }
}

TEST(NatlistFrame, LauncherThatCannotStartEndsWithThePromptOnce) {
  ProgramRun run;
  run.OnlyPrograms({});
  sup::RunEnd end = RunNatlist(run, KeyScript().Key('u').Key(' '));
  EXPECT_NE(end.kind, sup::RunEnd::kStarted);
  EXPECT_EQ(run.RowTrimmed(1), " 53" + std::string(12, ' ') + "5510" + std::string(10, ' ') + "0");
  EXPECT_EQ(run.RowTrimmed(2), "File non trovato");
  EXPECT_EQ(run.RowTrimmed(3), "Press any key to continue");
}

// A text file that cannot be written: the trap shows the code, the step of the open and the
// record the list read last, then a key leads to LAUNCHER.
TEST(NatlistFrame, ErrorShowsTheRecordTheListsReadLast) {
  ProgramRun run;
  run.WriteFile("DUDAVARA.TXT", List(Players(), true));
  std::filesystem::create_directory(run.dir() + "/FSIFEM.TXT");
  sup::RunEnd end = RunNatlist(run, KeyScript().Type("L2S").Key(' '));
  EXPECT_EQ(end.kind, sup::RunEnd::kStarted);
  EXPECT_EQ(end.program, "LAUNCHER");
  bool shown = false;
  for (const std::string& row : run.Screen())
    if (row.find("30201") != std::string::npos) {
      EXPECT_NE(row.find(" 40"), std::string::npos) << row;
      shown = true;
    }
  EXPECT_TRUE(shown);
  // The error's own text on the row below code, step and record.
  for (int row = 1; row < 25; ++row)
    if (run.RowTrimmed(row).find("30201") != std::string::npos) {
      EXPECT_EQ(run.RowTrimmed(row + 1), "Errore di accesso al file o alla cartella");
    }
}

// The error line stays until a key comes: NATLIST hands over to LAUNCHER only then, never at
// once, so the arbiter can read it.
TEST(NatlistFrame, TheErrorLineWaitsForAKeyBeforeLauncher) {
  ProgramRun run;
  std::filesystem::create_directory(run.dir() + "/DUDAVARA.TXT");
  sup::RunEnd end = RunNatlist(run, KeyScript());
  EXPECT_EQ(end.kind, sup::RunEnd::kScriptDone);
  // Below the menu's frame, which the two lines scroll up.
  EXPECT_EQ(run.RowTrimmed(23), " 75" + std::string(12, ' ') + "9010" + std::string(10, ' ') + "0")
      << harness::ScreenText(run);
  EXPECT_EQ(run.RowTrimmed(24), "Errore di accesso al file o alla cartella");

  end = RunNatlist(run, KeyScript().Key(' '));
  EXPECT_EQ(end.kind, sup::RunEnd::kStarted);
  EXPECT_EQ(end.program, "LAUNCHER");
  EXPECT_EQ(run.KeysLeft(), 0u);
}

}  // namespace
