// FINALS' frame: start-up, program menu, hand-over keys, error trap, and its screen, input
// and report-output routines.
#include <gtest/gtest.h>

#include "finals/finals.h"
#include "finals_fixture.h"
#include "harness/config_file.h"
#include "harness/file_bytes.h"
#include "harness/program_run.h"
#include "harness/texts.h"
#include "state.h"

namespace {

using finals_test::Config;
using finals_test::TournamentT1;
using harness::ProgramRun;
using harness::TrapLine;
using sup::KeyScript;

// The key script is empty, so the run stops at the menu's first wait for a key and the screen can
// be read as the program left it. The expected rows fix exact columns: "  turni" starts at column
// 29 after a short name and at 43 after a 20-character one, both one past a multiple of 14.
TEST(FinalsFrame, ProgramMenuRowsAndColumns) {
  ProgramRun run;
  TournamentT1(run, Config({{"MAGISTRALE", 9}, {"ABCDEFGHIJKLMNOPQRST", 11}}));
  run.Run(finals::FinalsMain, KeyScript(), "FINALS");
  EXPECT_EQ(run.RowTrimmed(3), std::string(20, ' ') + "ULTIMO TURNO E CLASSIFICA FINALE");
  // The title follows twenty blanks, so column 21 holds its first letter. 0x0F is bright white on
  // black, and 0x07 on the section rows is the normal grey.
  EXPECT_EQ(run.Attr(3, 21), 0x0F);
  EXPECT_EQ(run.Attr(5, 1), 0x07);
  EXPECT_EQ(run.RowTrimmed(4), std::string(78, '-'));
  EXPECT_EQ(run.RowTrimmed(5), "A  =  TORNEO MAGISTRALE" + std::string(5, ' ') + "  turni 9");
  // A 20-character name fills columns 1 to 33: "  turni" moves on to column 43.
  EXPECT_EQ(run.RowTrimmed(6),
            "B  =  TORNEO ABCDEFGHIJKLMNOPQRST" + std::string(9, ' ') + "  turni 11");
  // The five sections take rows 5 to 9. This blank row parts them from the keys, which start on
  // row 11.
  EXPECT_EQ(run.RowTrimmed(10), "");
  const char* keys[] = {"F  =  Programma tabulato FIDE", "S  =  Programma resoconto FSI",
                        "L  =  Immissione e controllo ELO serie A B",
                        "V  =  Per rivedere o ristampare turni e classifiche precedenti",
                        "0  =  Per retrocedere a programma Turni e Iscrizioni"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(run.RowTrimmed(11 + i), keys[i]);
  EXPECT_EQ(run.RowTrimmed(16), std::string(78, '-'));
  EXPECT_EQ(run.RowTrimmed(17), "      Battere il tasto corrispondente alla scelta voluta");
  EXPECT_EQ(run.RowTrimmed(20), std::string(17, ' ') + "Sigla del Festival in linea:  T1");

  // Keys the menu does not take leave the screen as it is and wait for the next one.
  std::vector<std::string> before = run.Screen();
  // G is the letter just after the menu's F, and 1 and 9 are digits other than the 0 it takes. F1
  // adds a key that has no character.
  KeyScript ignored = KeyScript().Type("Z1G9.").Ext(sup::kF1).Key('{');
  run.Run(finals::FinalsMain, ignored, "FINALS");
  // The script running out means that the program was still waiting for a key, so none of these
  // ended it or started another program.
  EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone);
  EXPECT_EQ(run.Screen(), before);
}

// Each key gets its own run, because a hand-over ends the program. L and F are tried in both cases
// to show that the menu accepts either.
TEST(FinalsFrame, HandOverKeysStartTheOtherPrograms) {
  struct Case {
    char key;
    const char* started;
  };
  const Case cases[] = {{'0', "ROUNDS"}, {'l', "NATRATE"}, {'L', "NATRATE"}, {'v', "REVIEW"},
                        {'s', "LEDGER"}, {'f', "INTRATE"}, {'F', "INTRATE"}};
  for (const Case& c : cases) {
    ProgramRun run;
    TournamentT1(run);
    // The Z goes first so that the hand-over key is read after a refused one, which shows that the
    // menu's wait goes on.
    sup::RunEnd end = run.Run(finals::FinalsMain, KeyScript().Key('Z').Key(c.key), "FINALS");
    EXPECT_EQ(end.kind, sup::RunEnd::kStarted) << c.key;
    EXPECT_EQ(end.program, c.started) << c.key;
    if (c.key == '0') {
      EXPECT_EQ(run.Text(10, 35, 9), "Aspetta. ");
    }
  }
}

TEST(FinalsFrame, StartUpFailuresShowCodeAndLabelOnly) {
  struct Case {
    const char* sigla;
    const char* config;  // nullptr: no configuration file
    std::string line;
    const char* text;  // the line below
  };
  // Only three of the five section lines are there, so reading the configuration meets the end of
  // the file and gives error 62.
  const std::string three_lines = finals_test::Crlf({"\"A\",4", "\"B\",4", "\"C\",4"});
  const Case cases[] = {
      {nullptr, nullptr, TrapLine(53, 65), "File non trovato"},
      // a code no file name may carry
      {"\"../X\"\r\n", nullptr, TrapLine(53, 65), "File non trovato"},
      {"\"T1\"\r\n", three_lines.c_str(), TrapLine(62, 92), "Lettura oltre la fine del file"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    // A null sigla leaves SIGLA.5 unwritten. The code "../X" must give the same error 53 as that
    // missing file.
    if (c.sigla) run.WriteFile("SIGLA.5", c.sigla);
    if (c.config) run.WriteFile("T1.CFG", c.config);
    run.Run(finals::FinalsMain, KeyScript(), "FINALS");
    // The whole row is compared, so a record printed after the code and label would fail the test.
    // No section has been loaded at this point.
    EXPECT_EQ(run.RowTrimmed(1), c.line);
    EXPECT_EQ(run.RowTrimmed(2), c.text);
    EXPECT_EQ(run.RowTrimmed(3), "Press any key to continue");
    EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone);
    // The second run meets the same failure in the same folder. The blank answers the "Press any
    // key" prompt, and the program then ends normally instead of stopping for want of keys.
    run.Run(finals::FinalsMain, KeyScript().Key(' '), "FINALS");
    EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kEnded);
  }
}

TEST(FinalsFrame, ShortConfigurationsAreAccepted) {
  for (const std::string& config : harness::ShortConfigFiles()) {
    ProgramRun run;
    TournamentT1(run, config);
    run.Run(finals::FinalsMain, KeyScript(), "FINALS");
    // Row 9 is the fifth and last section, so its name and rounds show that the configuration was
    // read through to its end.
    EXPECT_EQ(run.RowTrimmed(9), "E  =  TORNEO CINQUE" + std::string(9, ' ') + "  turni 5");
    EXPECT_EQ(run.RowTrimmed(20), std::string(17, ' ') + "Sigla del Festival in linea:  T1");
  }
}

TEST(FinalsFrame, ErrorAfterALoadShowsTheLastRecord) {
  // An opponent number beyond the section stops the standings with error 9; the trap shows
  // the last record (no standings were made).
  ProgramRun run;
  TournamentT1(run);
  std::vector<std::string> records =
      finals_test::Records(finals_test::kSixHeads, finals_test::kSixRounds);
  // A head takes 30 characters, so offset 30 starts the opponent number of round 1. Player 1 met
  // player 6 there: "006" becomes "007", one past the six players of the section.
  records[0].replace(30, 3, "007");
  run.WriteFile("T1.A",
                finals_test::SectionFile("OPEN", 4, 4, records, finals_test::kSixRounds.back()));
  run.Run(finals::FinalsMain, KeyScript().Key('a').Key('1'), "FINALS");
  bool found = false;
  // The row of the trap's message is not fixed here, so the screen is searched. The expected line
  // ends with records[5], the record of player 6, although the bad number is in that of player 1.
  for (int row = 1; row <= 24; ++row)
    if (run.RowTrimmed(row) == TrapLine(9, 6000, records[5])) {
      found = true;
      EXPECT_EQ(run.RowTrimmed(row + 1), "Indice fuori dai limiti della tabella");
      EXPECT_EQ(run.RowTrimmed(row + 2), "Press any key to continue");
    }
  EXPECT_TRUE(found);
}

// --- The screen, input and output routines, run inside a FINALS state ----------------------

// Runs `body` on a FINALS state whose section holds `names` as records.
template <typename Body>
ProgramRun& RunRoutine(ProgramRun& run, const KeyScript& keys, Body body,
                       const std::vector<std::string>& names = {}) {
  run.Run(
      [&] {
        // The state lives inside the run and is gone when the run returns, so a body must copy
        // whatever a test checks later into variables of the test.
        finals::Finals f;
        f.code = "T1";
        // Records count from 1 like the player numbers: names[0] goes to records[1], and slot 0
        // stays unused.
        for (size_t i = 0; i < names.size(); ++i) f.section.records[i + 1] = names[i];
        f.section.count = static_cast<int>(names.size());
        body(f);
        return 0;
      },
      keys, "FINALS");
  return run;
}

TEST(FinalsRoutines, LineEditorKeys) {
  struct Case {
    KeyScript keys;
    bool stored;
    std::string text;
  };
  // Backspace on an empty field does nothing. Quotes, braces, the bar and the tilde are refused
  // even in a free field, as are the codes 127, 200, 9 and 27, while the letters around them are
  // kept.
  const Case cases[] = {
      {KeyScript().Line(" ab"), false, "ab"},                        // no leading blank
      {KeyScript().Line("ABCDEFGHIJKLM"), false, "ABCDEFGHIJKL"},    // 12 at most
      {KeyScript().Key(8).Type("ab").Key(8).Enter(), false, "a"},    // Backspace
      {KeyScript().Type("ab").Ext(sup::kLeft).Enter(), false, "a"},  // a cursor key deletes
      {KeyScript().Type("1+2,3:4").Enter(), false, "1+2,3:4"},       // free fields take them
      {KeyScript().Type("1+2,3:4").Enter(), true, "1234"},           // stored texts refuse them
      {KeyScript().Type("a\"b{c|d}e~f").Key(127).Key(200).Key(9).Key(27).Enter(), false, "abcdef"},
      {KeyScript().Type("a.b c").Key(141), false, "a.b c"},  // 141 ends like Enter
  };
  for (const Case& c : cases) {
    ProgramRun run;
    std::string text;
    RunRoutine(run, c.keys, [&](finals::Finals& f) {
      text = common::EditLine(f.in, 12, {}, c.stored ? finals::kStoredField : finals::kFreeField);
    });
    EXPECT_EQ(text, c.text);
  }
  // An empty field of 12: twelve underscores, the cursor shown on the first.
  ProgramRun shown;
  RunRoutine(shown, KeyScript(), [&](finals::Finals& f) {
    sup::MoveCursor(5, 10);
    common::EditLine(f.in, 12, {}, finals::kFreeField);
  });
  // Thirteen characters are read for a field of 12, so the final blank proves that the underscores
  // stop at the limit.
  EXPECT_EQ(shown.Text(5, 10, 13), std::string(12, '_') + " ");
  EXPECT_EQ(sup::TheScreen().column(), 10);
  EXPECT_TRUE(sup::TheScreen().cursor_visible());
}

TEST(FinalsRoutines, FindPlayerWithItsBeep) {
  const std::vector<std::string> names = {"ROSSI MARIO", "BIANCHI LUCA", "BIANCHI ANNA",
                                          "verdi anna"};
  struct Case {
    const char* typed;
    int player;     // 0: none
    int exit_flag;  // empty answer
    int not_found;
    int beeps;
  };
  // BIANCHI fits players 2 and 3 and gives the first. The search heeds case: VERDI misses the
  // record "verdi anna", which verdi finds. With four players, 5 and 0 are both out of range, and
  // only a failed search beeps.
  const Case cases[] = {
      {"3", 3, 0, 0, 0}, {"BIANCHI", 2, 0, 0, 0}, {"VERDI", 0, 0, 1, 1}, {"verdi", 4, 0, 0, 0},
      {"5", 0, 0, 1, 1}, {"0", 0, 0, 1, 1},       {"", 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    int player = 0, exit_flag = 0, not_found = 0;
    RunRoutine(
        run, KeyScript().Line(c.typed),
        [&](finals::Finals& f) {
          // The answer has three outcomes: no value for an empty line, 0 for a player not found,
          // otherwise the player's number.
          const std::optional<int> answer = common::AskPlayer(f.in, f.section, finals::kFindRules);
          player = answer.value_or(0);
          exit_flag = !answer;
          // An answer without a value does not compare equal to 0, so an empty line is not counted
          // as a failed search.
          not_found = answer == 0;
        },
        names);
    EXPECT_EQ(player, c.player) << c.typed;
    EXPECT_EQ(exit_flag, c.exit_flag) << c.typed;
    EXPECT_EQ(not_found, c.not_found) << c.typed;
    EXPECT_EQ(run.Beeps(), c.beeps) << c.typed;
    EXPECT_EQ(run.Text(1, 1, 14), "Nome (o num.) ");
  }
}

TEST(FinalsRoutines, WaitScreen) {
  ProgramRun run;
  RunRoutine(run, KeyScript(), [](finals::Finals&) { finals::ShowWait(); });
  EXPECT_EQ(run.RowTrimmed(10), std::string(34, ' ') + "Aspetta.");
  // The cursor is on the row below the message, so whatever is written next does not run on from
  // it.
  EXPECT_EQ(sup::TheScreen().row(), 11);
}

TEST(FinalsRoutines, ScreenPagesAfterTwentyThreeLines) {
  auto thirty_lines = [](finals::Finals& f) {
    for (int i = 1; i <= 30; ++i) finals::Output(f, "riga " + std::to_string(i));
  };
  ProgramRun waiting;
  RunRoutine(waiting, KeyScript(), thirty_lines);
  EXPECT_EQ(waiting.LastEnd().kind, sup::RunEnd::kScriptDone);
  EXPECT_EQ(waiting.RowTrimmed(1), "riga 1");
  EXPECT_EQ(waiting.RowTrimmed(23), "riga 23");
  EXPECT_EQ(waiting.RowTrimmed(24), "");

  ProgramRun run;
  // One key clears the page and the other seven lines follow: 23 + 7 = 30, so "riga 30" ends on
  // row 7.
  RunRoutine(run, KeyScript().Key('x'), thirty_lines);
  EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kEnded);
  EXPECT_EQ(run.RowTrimmed(1), "riga 24");
  EXPECT_EQ(run.RowTrimmed(7), "riga 30");
  EXPECT_EQ(run.RowTrimmed(8), "");

  // An empty line asked for on row 24 is only the wait and the clearing.
  ProgramRun blank;
  RunRoutine(blank, KeyScript().Key('x'), [](finals::Finals& f) {
    // The cursor is put straight on row 24 to reach the end of the page without writing 23 lines
    // first.
    sup::MoveCursor(24, 1);
    sup::ConsoleWrite("fine", false);
    f.destination.OutputBlankLine(f.in);
    sup::ConsoleWrite("dopo", false);
  });
  // Had the empty line also been written after the clearing, "dopo" would stand on row 2.
  EXPECT_EQ(blank.RowTrimmed(1), "dopo");
  EXPECT_EQ(blank.RowTrimmed(2), "");
}

TEST(FinalsRoutines, DestinationCycleAppendsAcrossTwoFileChoices) {
  ProgramRun run;
  run.WriteFile("T1.TXT", "prima\r\n");
  std::vector<std::string> names;
  std::string after_leaving;
  RunRoutine(run, KeyScript(), [&](finals::Finals& f) {
    // A new state starts on the screen, so three steps go round the whole cycle: CARTA, FILE,
    // VIDEO. Only the second writes, and the third leaves the file.
    for (int i = 0; i < 3; ++i) {
      f.destination.Select(f.code);
      names.push_back(f.destination.name());
      if (f.destination.number() == 2) finals::Output(f, "uno");
    }
    // Leaving "FILE " closed the print file: its lines are there.
    after_leaving = harness::FileBytes("T1.TXT");
    // From VIDEO two steps lead back to the file, past CARTA. This second choice must add after
    // "uno" and not start the file afresh.
    f.destination.Select(f.code);
    f.destination.Select(f.code);
    finals::Output(f, "due");
    f.destination.OutputBlankLine(f.in);
  });
  EXPECT_EQ(names, (std::vector<std::string>{"CARTA", "FILE ", "VIDEO"}));
  EXPECT_EQ(after_leaving, "prima\r\nuno\r\n");
  // "prima" was there before the run, so the first choice appended too. The empty line is written
  // to the file as a bare CR LF, with no wait for a key.
  EXPECT_EQ(run.ReadFile("T1.TXT"), "prima\r\nuno\r\ndue\r\n\r\n");
}

}  // namespace
