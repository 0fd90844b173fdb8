// INTERIM's frame: the program menu and its keys, the section load and the section menu.
#include <gtest/gtest.h>

#include "harness/program_run.h"
#include "harness/texts.h"
#include "interim_fixture.h"

namespace {

using harness::ProgramRun;
using interim_test::Crlf;
using interim_test::RunInterim;
using interim_test::Tournament;
using sup::KeyScript;

TEST(InterimFrame, ProgramMenuKeysAndSectionsRefusedOrLoaded) {
  ProgramRun run;
  Tournament(run);
  // Digits, other letters and a section without records leave the program menu.
  RunInterim(run, KeyScript().Type("19gz.c"));
  EXPECT_EQ(run.Text(3, 21, 23), " Classifica intermedia ");
  EXPECT_EQ(run.RowTrimmed(20), std::string(17, ' ') + "Sigla del Festival in linea:  T1");
  EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone);

  EXPECT_EQ(RunInterim(run, KeyScript().Key('0')).program, "ROUNDS");
  EXPECT_EQ(run.Text(10, 35, 8), "Aspetta.");
  EXPECT_EQ(RunInterim(run, KeyScript().Key('l')).program, "NATRATE");
  EXPECT_EQ(RunInterim(run, KeyScript().Key('v')).program, "REVIEW");
  EXPECT_EQ(RunInterim(run, KeyScript().Key('s')).program, "LEDGER");
  EXPECT_EQ(RunInterim(run, KeyScript().Key('f')).program, "INTRATE");
}

TEST(InterimFrame, SectionMenuAndTheDestinationCycle) {
  ProgramRun run;
  Tournament(run);
  RunInterim(run, KeyScript().Key('a'));
  EXPECT_EQ(run.Text(2, 15, 53), " TORNEO DI SCACCHI (FESTIVAL) - Sist. Italosvizz. FSI");
  EXPECT_EQ(run.Text(25, 1, 21), " INTERIM5 - Rel. 2011");
  EXPECT_EQ(run.Text(7, 28, 8), "TURNO 4 ");
  EXPECT_EQ(run.Text(16, 59, 5), "VIDEO");
  EXPECT_EQ(run.Attr(16, 59), 0x70);
  const char* names[] = {"CARTA", "FILE ", "VIDEO"};
  std::string keys = "a";
  for (const char* name : names) {
    keys += "8";
    RunInterim(run, KeyScript().Type(keys));
    EXPECT_EQ(run.Text(16, 59, 5), name);
  }
  // "FILE " opened the print file and wrote nothing; keys 2 to 7 do nothing, 9 leaves.
  EXPECT_EQ(run.ReadFile("T1.TXT"), "");
  RunInterim(run, KeyScript().Type("a2345679"));
  EXPECT_EQ(run.Text(3, 21, 23), " Classifica intermedia ");
}

TEST(InterimFrame, OnlyATitleEndingInDashSvIsLimSwiss) {
  struct Case {
    const char* what;
    const char* title;
    const char* system;
  } cases[] = {
      {"ending", "OPEN INVERNALE-SV", "Svizzero (LIM)"},
      {"inside", "OPEN-SV INVERNALE", "Italosvizz. FSI"},
      {"no dash", "OPEN INVERNALE SV", "Italosvizz. FSI"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Tournament(run);
    run.WriteFile("T1.A", harness::SectionFile(c.title, 9, 4, interim_test::RecordsA()));
    RunInterim(run, KeyScript().Key('a'));
    const std::string title = std::string(" TORNEO DI SCACCHI (FESTIVAL) - Sist. ") + c.system;
    EXPECT_EQ(run.Text(2, 15, static_cast<int>(title.size())), title) << c.what;
  }
}

TEST(InterimFrame, ConfigurationOfFourSectionsEndsTheProgram) {
  ProgramRun run;
  Tournament(run);
  run.WriteFile("T1.CFG", Crlf({"\"A\",5", "\"B\",5", "\"C\",5", "\"D\",5"}));
  RunInterim(run, {});  // the error shown, the program waits for its last key
  std::string screen;
  for (const std::string& row : run.Screen()) screen += row + "\n";
  EXPECT_NE(screen.find(" 62 "), std::string::npos) << screen;
  EXPECT_NE(screen.find(" 92 "), std::string::npos) << screen;
}

// A program that cannot be started, and a section file whose count no table holds: the trap
// shows the step of the key or of the load, and the error's text below.
TEST(InterimFrame, ErrorsShowTheirOwnStepAndText) {
  struct Case {
    const char* what;
    char key;
    int code;
    int step;
    const char* text;
  };
  const char* missing = "File non trovato";
  const Case cases[] = {
      {"NATRATE absent", 'l', 53, 5481, missing},
      {"REVIEW absent", 'v', 53, 5482, missing},
      {"LEDGER absent", 's', 53, 5483, missing},
      {"INTRATE absent", 'f', 53, 5488, missing},
      {"ROUNDS absent", '0', 53, 5510, missing},
      {"a count of 255", 'a', 9, 3405, "Indice fuori dai limiti della tabella"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Tournament(run);
    run.OnlyPrograms({});
    std::string section = run.ReadFile("T1.A");
    section.replace(section.find(",10\r\n"), 3, ",255");
    run.WriteFile("T1.A", section);
    RunInterim(run, KeyScript().Key(c.key));
    const int row = run.RowStartingWith(harness::TrapLine(c.code, c.step) + " ");
    ASSERT_LT(row, 24) << c.what;
    EXPECT_EQ(run.RowTrimmed(row + 1), c.text) << c.what;
    EXPECT_EQ(run.RowTrimmed(row + 2), "Press any key to continue") << c.what;
  }
}

}  // namespace
