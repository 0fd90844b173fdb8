// The rating cards of a board and of every record: the worked card, the performances they
// leave for the standings, and the players without a counted round.
#include <gtest/gtest.h>

#include "finals/finals.h"
#include "finals_fixture.h"

namespace {

using finals_test::Game;
using harness::ProgramRun;
using harness::ScreenHas;
using sup::KeyScript;

const std::vector<std::string> kHeads = {
    common::RecordHead("ROSSI MARIO", "TO", "1N"), common::RecordHead("BIANCHI LUCA", "MI", "2N"),
    common::RecordHead("VERDI ANNA", "RM", "CM"),  common::RecordHead("NERI PAOLO", "TO", "1N"),
    common::RecordHead("GIALLI SARA", "NA", "3N"), common::RecordHead("BLU GINO", "GE", "")};
// Player 5 beats 1 (rated 1620), wins by forfeit against 2, draws with 3 (rated 1911).
const std::vector<std::vector<Game>> kRounds = {{{5, 1, '1'}, {2, 3, 'X'}, {4, 6, '1'}},
                                                {{5, 2, 'F'}, {3, 4, '1'}, {6, 1, 'X'}},
                                                {{3, 5, 'X'}, {1, 4, '1'}, {2, 6, '0'}}};
const char* kRatings = "1620,30\r\n1700,20\r\n1911,15\r\n1500,30\r\n1850,30\r\n0,0\r\n";

void Section(ProgramRun& run, const std::vector<std::vector<Game>>& rounds = kRounds,
             const char* ratings = kRatings) {
  finals_test::TournamentT1(run, finals_test::Config({{"MAGISTRALE", 3}}));
  run.WriteFile("T1.A", finals_test::SectionFile("OPEN", 3, 3, finals_test::Records(kHeads, rounds),
                                                 rounds.back()));
  run.WriteFile("T1.AEL", ratings);
}

KeyScript ToFile() { return KeyScript().Key('a').Key('8').Key('8'); }

TEST(FinalsCards, WorkedCardOfABoard) {
  ProgramRun run;
  Section(run);
  // Player 5 is Black on board 1: White's card (player 3) comes first.
  run.Run(finals::FinalsMain, ToFile().Key('4').Key('1').Line("5"), "FINALS");
  const std::vector<std::string> card5 = {
      " - OPEN- 15-12-26",
      "n' 5 - GIALLI SARA     - K 30- E 1850",
      "tur - avversario   elo - diff-p.a.- ris",
      " 1 ROSSI MARIO     1620  230  0.79  1.0",
      " 2 BIANCHI LUCA    ",
      " 3 VERDI ANNA      1911   61  0.42  0.5",
      "",
      "variazione:+   9         tot. 1.21  1.5",
      "",
  };
  const std::vector<std::string> card3 = {
      " - OPEN- 15-12-26",
      "n' 3 - VERDI ANNA      - K 15- E 1911",
      "tur - avversario   elo - diff-p.a.- ris",
      " 1 BIANCHI LUCA    1700  211  0.77  0.5",
      " 2 NERI PAOLO      1500  400  0.92  1.0",
      " 3 GIALLI SARA     1850   61  0.58  0.5",
      "",
      "variazione:-   4         tot. 2.27  2.0",  // 1906.5 upward
      "",
  };
  std::vector<std::string> expected = card3;
  expected.insert(expected.end(), card5.begin(), card5.end());
  EXPECT_EQ(harness::CrlfLines(run.ReadFile("T1.TXT")), expected);
  EXPECT_TRUE(ScreenHas(run, "MENU 2"));
}

TEST(FinalsCards, OnTheScreenTheCardEndsWithThePerformance) {
  ProgramRun run;
  Section(run);
  run.Run(finals::FinalsMain, KeyScript().Key('a').Key('4').Key('1').Line("3"), "FINALS");
  // White's card waits for a key: opponents 1700, 1500, 1850 (average 1683), 2 points of 3.
  EXPECT_EQ(run.RowTrimmed(2), "n' 3 - VERDI ANNA      - K 15- E 1911");
  EXPECT_EQ(run.RowTrimmed(3), std::string(39, '-'));
  EXPECT_EQ(run.RowTrimmed(9), "variazione:-   4         tot. 2.27  2.0");
  EXPECT_EQ(run.RowTrimmed(10), "Performance =  1808");
}

TEST(FinalsCards, EveryRecordWith999AndTheirPerformancesInTheStandings) {
  ProgramRun run;
  Section(run);
  run.Run(finals::FinalsMain,
          ToFile().Key('4').Key('1').Line("999").Line("").Key('7').Key('2').Key('1'), "FINALS");
  EXPECT_EQ(run.Beeps(), 1);
  const std::string text = run.ReadFile("T1.TXT");
  // One card per record, in number order, the unrated player's too.
  size_t at = 0;
  for (int p = 1; p <= 6; ++p) {
    at = text.find("n' " + std::to_string(p) + " - " + kHeads[p - 1].substr(0, 15), at);
    ASSERT_NE(at, std::string::npos) << p;
  }
  // Player 6 is unrated (K 0): his change is 0; his opponents' ratings count in the average.
  EXPECT_NE(text.find("n' 6 - BLU GINO        - K 0- E 0\r\n"), std::string::npos);
  // The standings report shows each player's rating and the performance the cards left.
  for (const char* pair : {" 1850 1958\r\n", " 1911 1808\r\n"})
    EXPECT_NE(text.find(pair), std::string::npos) << pair;
}

// Sent to the screen, the cards of 999 follow one another with no key between them: the
// question comes back with the script's keys all used.
TEST(FinalsCards, OnTheScreen999WaitsForNoKey) {
  struct Case {
    char key;
    const char* prompt;  // row 5
  };
  const Case cases[] = {
      {'1', "Se scrivi 999 stampa tutti i cartellini ELO e calcola performance"},
      {'2', "         Se scrivi 999 stampa tutte le schede e calcola le performances"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Section(run);
    run.Run(finals::FinalsMain, KeyScript().Key('a').Key('4').Key(c.key).Line("999"), "FINALS");
    EXPECT_EQ(run.RowTrimmed(5), c.prompt) << c.key;
    EXPECT_EQ(run.Text(7, 1, 14), "Nome (o num.) ") << c.key;
    EXPECT_EQ(run.RowTrimmed(8), "") << c.key;
    EXPECT_FALSE(run.HasFile("T1.TXT") && !run.ReadFile("T1.TXT").empty()) << c.key;
  }
}

TEST(FinalsCards, NoCountedRoundShowsNoPerformance) {
  // Player 6 loses every round by forfeit or against a withdrawn player.
  std::vector<std::vector<Game>> rounds = {{{1, 6, 'F'}, {2, 3, 'X'}, {4, 5, '1'}},
                                           {{2, 6, 'F'}, {3, 4, '1'}, {5, 1, 'X'}},
                                           {{3, 6, 'F'}, {1, 4, '1'}, {2, 5, '0'}}};
  ProgramRun run;
  Section(run, rounds);
  run.Run(finals::FinalsMain, ToFile().Key('4').Key('1').Line("6"), "FINALS");
  const std::vector<std::string> lines = harness::CrlfLines(run.ReadFile("T1.TXT"));
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[12], " 1 ROSSI MARIO     ");
  EXPECT_EQ(lines[16], "variazione:+   0         tot. 0.00  0.0");
  EXPECT_FALSE(ScreenHas(run, "Performance"));

  // On the screen player 6's card (Black of the last board, after White's) ends with its
  // footer: no performance line follows.
  ProgramRun screen;
  Section(screen, rounds);
  screen.Run(finals::FinalsMain, KeyScript().Key('a').Key('4').Key('1').Line("6").Key(' '),
             "FINALS");
  EXPECT_EQ(screen.RowTrimmed(2), "n' 6 - BLU GINO        - K 0- E 0");
  EXPECT_EQ(screen.RowTrimmed(7), " 3 VERDI ANNA");
  EXPECT_EQ(screen.RowTrimmed(9), "variazione:+   0         tot. 0.00  0.0");
  EXPECT_EQ(screen.RowTrimmed(10), "");
}

TEST(FinalsCards, ThePerformanceCountsRatedOpponentsOnly) {
  // Players 5 and 6 are unrated. Player 1 beats 6 and 3 (1911) and draws with 4 (1500): 1.5
  // points from 1911 and 1500, 1705 + 193 (counted with 0, 1137 + 273). Player 2 beats 5,
  // draws with 6 and wins a forfeit: no rated opponent, no performance.
  const std::vector<std::vector<Game>> rounds = {{{1, 6, '1'}, {2, 5, '1'}, {3, 4, 'X'}},
                                                 {{3, 1, '0'}, {6, 2, 'X'}, {4, 5, '1'}},
                                                 {{1, 4, 'X'}, {2, 3, 'F'}, {5, 6, 'X'}}};
  const char* ratings = "1850,30\r\n1700,20\r\n1911,15\r\n1500,30\r\n0,0\r\n0,0\r\n";
  struct Case {
    const char* what;
    const char* player;  // White of his board: his card comes first and waits for a key
    const char* change;
    const char* performance;
  };
  const Case cases[] = {
      // 50 + 42 + 89 hundredths, 2.5 points: +21.
      {"one unrated opponent among rated ones", "1", "variazione:+  21         tot. 1.81  2.5",
       "Performance =  1898"},
      // 50 + 50 hundredths, 1.5 points: +10.
      {"unrated opponents alone", "2", "variazione:+  10         tot. 1.00  1.5", ""},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Section(run, rounds, ratings);
    run.Run(finals::FinalsMain, KeyScript().Key('a').Key('4').Key('1').Line(c.player), "FINALS");
    EXPECT_EQ(run.RowTrimmed(9), c.change) << c.what;
    EXPECT_EQ(run.RowTrimmed(10), c.performance) << c.what;
  }
  // The standings read the same performances: 0 for player 2.
  ProgramRun run;
  Section(run, rounds, ratings);
  run.Run(finals::FinalsMain,
          ToFile().Key('4').Key('1').Line("999").Line("").Key('7').Key('2').Key('1'), "FINALS");
  const std::string text = run.ReadFile("T1.TXT");
  for (const char* pair : {" 1850 1898\r\n", " 1700 0\r\n"})
    EXPECT_NE(text.find(pair), std::string::npos) << pair;
}

}  // namespace
