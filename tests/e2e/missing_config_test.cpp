// A tournament without its configuration (started beside another, its sections never confirmed
// in ENTRIES' Z): a program that cannot start without it says which file is missing and how it
// is made, waits for a key and gives the screen back to the program that started it, having
// written nothing; where none did, to the program its own "0" goes back to.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "harness/program_run.h"
#include "suite_programs.h"

namespace {

using harness::ProgramRun;
using sup::KeyScript;
using Names = std::vector<std::string>;

// The screen of the message, every row of it, for the tournament `code`.
std::vector<std::string> MessageScreen(const std::string& code) {
  std::vector<std::string> rows(25);
  rows[9] = "  MANCA IL FILE " + code + ".CFG, LA CONFIGURAZIONE DEL TORNEO";
  rows[11] = "  Le 5 serie del torneo non sono ancora state confermate. Il file si crea nel";
  rows[12] = "  programma ISCRIZIONI: Z = Configurazione delle 5 serie, poi C = Conferma.";
  rows[13] = "  Questo programma torna indietro senza aver cambiato nulla.";
  rows[15] = "  batti un tasto";
  return rows;
}

class MissingConfig : public e2e::SuitePrograms {};

TEST_F(MissingConfig, EachProgramThatNeedsItSaysSoAndGivesTheScreenBack) {
  struct Case {
    const char* what;
    const char* started_by;  // told to the first program of the chain; "": none (the shell)
    const char* first;
    const char* keys;  // up to the first message
    Names programs;    // the chain, a key pressed at each message
  };
  const Case cases[] = {
      {"ROUNDS' L: NATRATE", "", "ROUNDS", "L", {"ROUNDS", "NATRATE", "ROUNDS"}},
      {"ROUNDS' F: FINALS", "", "ROUNDS", "F", {"ROUNDS", "FINALS", "ROUNDS"}},
      {"ROUNDS' G: INTERIM", "", "ROUNDS", "G", {"ROUNDS", "INTERIM", "ROUNDS"}},
      {"NATRATE from the shell: its own way back", "", "NATRATE", "", {"NATRATE", "ROUNDS"}},
      {"a starter that is no program of the suite: none",
       "SH",
       "NATRATE",
       "",
       {"NATRATE", "ROUNDS"}},
      // Their starters cannot start either (the file removed while they ran): each is given
      // the screen back as from the shell, and goes on to its own way back, never back here.
      {"INTRATE started by FINALS", "FINALS", "INTRATE", "", {"INTRATE", "FINALS", "ROUNDS"}},
      {"LEDGER started by INTERIM", "INTERIM", "LEDGER", "", {"LEDGER", "INTERIM", "ROUNDS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    run.Fixture("six-players-finished");
    ASSERT_EQ(std::remove((run.dir() + "/T1.CFG").c_str()), 0);
    const std::map<std::string, std::string> before = run.StoredContents();

    // Up to the first message: the program started is the second of the chain, or the first.
    const size_t first_message = std::string(c.keys).empty() ? 1 : 2;
    EXPECT_EQ(run.StartedBy(c.started_by).Chain(c.first, KeyScript().Type(c.keys)),
              Names(c.programs.begin(), c.programs.begin() + first_message));
    EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone);
    EXPECT_EQ(run.Screen(), MessageScreen("T1")) << harness::ScreenText(run);
    EXPECT_EQ(run.Attr(10, 3), 0x0F);
    EXPECT_EQ(run.StoredContents(), before);

    KeyScript keys = KeyScript().Type(c.keys);
    for (size_t i = first_message; i < c.programs.size(); ++i) keys.Key(' ');
    EXPECT_EQ(run.StartedBy(c.started_by).Chain(c.first, keys), c.programs);
    // The last one waits at its menu.
    EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone);
    EXPECT_TRUE(harness::ScreenHas(run, "PROGRAMMA    T U R N I")) << harness::ScreenText(run);
    EXPECT_EQ(run.StoredContents(), before);
  }
}

// Where the program to go back to cannot be started either, the message's key leads to the
// prompt, and the next key ends the program, having written nothing.
TEST_F(MissingConfig, AWayBackThatCannotStartEndsWithThePrompt) {
  ProgramRun run;
  run.Fixture("six-players-finished").OnlyPrograms({"NATRATE"});
  ASSERT_EQ(std::remove((run.dir() + "/T1.CFG").c_str()), 0);
  const std::map<std::string, std::string> before = run.StoredContents();
  EXPECT_EQ(run.StartedBy("ROUNDS").Chain("NATRATE", KeyScript().Key(' ')), Names{"NATRATE"});
  EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone);
  EXPECT_EQ(run.RowTrimmed(1), "Press any key to continue") << harness::ScreenText(run);
  EXPECT_EQ(run.StartedBy("ROUNDS").Chain("NATRATE", KeyScript().Key(' ').Key(' ')),
            Names{"NATRATE"});
  EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kEnded);
  EXPECT_EQ(run.StoredContents(), before);
}

// ENTRIES' L on a tournament just started beside T1 leads back to ENTRIES, not to NATRATE's
// own way back. ENTRIES then writes the missing file anew, as at any start of its own.
TEST_F(MissingConfig, NatrateGoesBackToEntriesThatStartedIt) {
  // T1 in use, ENTRIES' list, T2 started beside it.
  const KeyScript new_tournament = KeyScript().Key('0').Line("2").Line("T2").Line("OPEN");
  ProgramRun started;
  started.Fixture("new-tournament");
  EXPECT_EQ(started.Chain("ENTRIES", new_tournament), Names{"ENTRIES"});
  ASSERT_TRUE(harness::ScreenHas(started, "PROGRAMMA  ISCRIZIONI"));
  ASSERT_FALSE(started.HasFile("T2.CFG"));

  ProgramRun run;
  run.Fixture("new-tournament");
  EXPECT_EQ(run.Chain("ENTRIES", KeyScript(new_tournament).Key('L')),
            (Names{"ENTRIES", "NATRATE"}));
  EXPECT_EQ(run.Screen(), MessageScreen("T2")) << harness::ScreenText(run);
  EXPECT_EQ(run.StoredContents(), started.StoredContents());

  ProgramRun back;
  back.Fixture("new-tournament");
  EXPECT_EQ(back.Chain("ENTRIES", KeyScript(new_tournament).Key('L').Key(' ')),
            (Names{"ENTRIES", "NATRATE", "ENTRIES"}));
  EXPECT_TRUE(harness::ScreenHas(back, "PROGRAMMA  ISCRIZIONI")) << harness::ScreenText(back);
  EXPECT_TRUE(back.HasFile("T2.CFG"));
}

}  // namespace
