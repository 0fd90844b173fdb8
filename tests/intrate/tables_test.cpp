// The international tables: the box, the strips and headings, the round cells and the games
// against internationally rated opponents with their average.
#include <gtest/gtest.h>

#include "harness/texts.h"
#include "intrate_fixture.h"
#include "state.h"

namespace {

using harness::ProgramRun;
using harness::Times;
using intrate_test::Crlf;
using intrate_test::Quoted;
using intrate_test::Record;
using intrate_test::RunIntrate;
using intrate_test::SectionFile;
using intrate_test::Tournament;
using sup::KeyScript;

// Code-page-437 bytes.
const std::string H = "\xCD", V = "\xBA", T = "\xB3", Half = "\xAB", S = "\xC4";
// Left margin of each line of a strip. A line is 76 characters wide: 6 for the margin, 5 for the
// label with its two borders, and 5 times 13 for a cell and the border after it. The screen tests
// add four blanks to fill a row of 80.
const std::string kSix(6, ' ');
// A blank cell with the border after it. It is built from V, so it must stay below V: the
// constants of one source file are initialised from top to bottom.
const std::string kEmpty = std::string(12, ' ') + V;

// The run of 12 after each joint is the width of a cell; with another number the joints would no
// longer stand over the borders drawn by Content.
std::string Top() { return kSix + "\xC9" + Times(H, 3) + Times("\xCB" + Times(H, 12), 5) + "\xBB"; }
// The = marks fall on the 5th and 10th character of a cell (4+1+4+1+2 = 12), where Game puts its
// thin bars.
std::string Middle() {
  return kSix + "\xCC" + Times(H, 3) +
         Times("\xCE" + Times(H, 4) + "=" + Times(H, 4) + "=" + Times(H, 2), 5) + "\xB9";
}
// Stands between two round lines; after the last one comes Middle instead. The crosses keep the
// 5th and 10th place, but the outer borders are plain bars here, not V.
std::string RoundRule() {
  return kSix + "|" + Times(S, 3) +
         Times("|" + Times(S, 4) + "\xC5" + Times(S, 4) + "\xC5" + Times(S, 2), 5) + "|";
}
// The marks sit on the 3rd and 8th character here (2+1+4+1+4 = 12), not on the 5th and 10th as in
// Middle, so the two borders cannot share one cell pattern.
std::string Bottom() {
  return kSix + "\xC8" + Times(H, 3) +
         Times("\xCA" + Times(H, 2) + "=" + Times(H, 4) + "=" + Times(H, 4), 5) + "\xBC";
}
// Gives a line with exactly five cells: a strip with fewer players is filled up with kEmpty, and
// cells past the fifth would be dropped without notice. The label must come with 3 characters and
// a cell with 12, since neither is padded or cut here.
std::string Content(const std::string& label, const std::vector<std::string>& cells) {
  std::string line = kSix + V + label + V;
  for (size_t i = 0; i < 5; ++i) line += i < cells.size() ? cells[i] + V : kEmpty;
  return line;
}
// A round cell: opponent, the opponent's rating between thin bars, the result.
std::string Game(const std::string& opponent, const std::string& rating,
                 const std::string& result) {
  // Makes the 12 characters of a cell (3+1+1+4+1+1+1) if the opponent comes with 3, the rating
  // with 4, blanks when there is none, and the result with one byte, such as Half.
  return opponent + " " + T + rating + T + " " + result;
}

// Round 2 of 12 records. 1 (2400) beats 2 (1950, counted 2000 in 1's summary, 2350 in 2's),
// draws 3; 5 is rated "0"; 5 and 6 adjourn; 7 wins by forfeit against 8, then has no result
// against 9; 11 has a bye and beats the dummy 12, withdrawn in round 1: a round against a
// dummy is no game, so both cells show it as a forfeit and neither summary counts it.
// Ranked: 11, 1, 5, 3, 2, 6, 4, 7, 8, 9, 10, 12.
void Section(ProgramRun& run) {
  Tournament(run);
  // A record ends with five characters per round: opponent, letter, result in half points.
  // 002B2003N1 is a win against 2, then a draw with 3. Games stand on both sides, 002B2 in record
  // 1 against 001N0 in record 2, so change them in pairs. T1.AFI and T1.ACO hold one entry per
  // record in the same order.
  run.WriteFile("T1.A", SectionFile("OPEN TORINO", 9, 2,
                                    {Record("ROSSI MARIO", "MI", "FM", {"002B2003N1"}),
                                     Record("BIANCHI LUCA", "TO", "CM", {"001N0004B2"}),
                                     Record("DE LUCA ANNA", "ENG", "WF", {"005B1001B1"}),
                                     Record("VERDI PAOLO", "RM", "1N", {"006N2002N0"}),
                                     Record("NERI GINO", "GE", "NC", {"003N1006BS"}),
                                     Record("GIALLI SARA", "NA", "2N", {"004B0005NS"}),
                                     Record("BLU GINO", "BO", "3N", {"008F2009B"}),
                                     Record("VIOLA ELSA", "PD", "NC", {"007F0010B2"}),
                                     Record("ROSA LIA", "VE", "NC", {"010N1007N"}),
                                     Record("ARANCIO UGO", "BA", "NC", {"009B1008N0"}),
                                     Record("MARRONE IVO", "CA", "NC", {"000F2012B2"}),
                                     "ZZ.ASSENTE--------------------000R0011N0"}))
      .WriteFile("T1.AFI", Quoted({"2400", "1950", "2100", "", "0", "1800", "", "2250", "2000", "",
                                   "2600", ""}))
      .WriteFile("T1.ACO",
                 Crlf({"\"12345678\",\"1970\"", "\"-\",\"-\"", "\"4400123\",\"19850317\"",
                       "\"-\",\"-\"", "\"-\",\"-\"", "\"-\",\"-\"", "\"-\",\"-\"", "\"-\",\"-\"",
                       "\"-\",\"-\"", "\"-\",\"-\"", "\"-\",\"-\"", "\"-\",\"-\""}));
}

// The Co and Bd cell of a player whose line in T1.ACO holds dashes.
const std::string kUnknown = " -          ";

// The Rc row holds the games against rated opponents, their average and the points from them. For
// player 1, 1950 raised to 2000 and 2100 average 2050; for player 4, 1800 and 1950 average 1875. A
// rating typed as "0" prints as blanks and counts as none.
TEST(IntrateTables, TwelveRecordsToThePrintFile) {
  ProgramRun run;
  Section(run);
  // Typing 44 before the 3 sends the tables to T1.TXT; the same keys without it draw them on the
  // screen and leave no file, as the next test checks.
  RunIntrate(run, KeyScript().Key('a').Type("44").Key('3'));
  const std::vector<std::string> heading = {
      "Name of Event  : OPEN TORINO          - Place : TORINO              ",
      "Land :ITA - Start : 1 MAGGIO             - Chief Arbiter : BIANCHI", std::string(77, '.')};
  // A copy, since the heading is needed again before the third strip.
  std::vector<std::string> lines = heading;
  // A name is divided at its first blank, so DE LUCA ANNA gives DE above LUCA A. MI, TO, RM and GE
  // print as ITA while ENG stays, and the titles CM and 1N leave their place blank. The fourth row
  // holds rank, own rating and points: player 1 is 2nd with 2 + 1 half points, 1.5. An adjourned
  // game adds a whole point there, so player 5 has 0.5 + 1 = 1.5, but it adds nothing to the Rc
  // row, where 5 shows 0.5.
  const std::vector<std::string> strip1 = {
      Top(),
      Content("   ",
              {"ROSSI       ", "BIANCHI     ", "DE          ", "VERDI       ", "NERI        "}),
      Content("   ",
              {"MARIO       ", "LUCA        ", "LUCA A      ", "PAOLO       ", "GINO        "}),
      Content("   ",
              {"   1 ITA FM ", "   2 ITA    ", "   3 ENG WF ", "   4 ITA    ", "   5 ITA NC "}),
      Content("   ",
              {" 2 2400  1.5", " 5 1950  1.0", " 4 2100  1.0", " 7       1.0", " 3       1.5"}),
      Middle(),
      Content(" 1 ", {Game("  2", "1950", "1"), Game("  1", "2400", "0"), Game("  5", "    ", Half),
                      Game("  6", "1800", "1"), Game("  3", "2100", Half)}),
      RoundRule(),
      Content(" 2 ",
              {Game("  3", "2100", Half), Game("  4", "    ", "1"), Game("  1", "2400", Half),
               Game("  2", "1950", "0"), Game("  6", "1800", "S")}),
      Middle(),
      Content("Rc ",
              {" 2 2050  1.5", " 1 2350  0.0", " 1 2400  0.5", " 2 1875  1.0", " 2 1950  0.5"}),
      Content("Co ", {" 12345678   ", kUnknown, " 4400123    ", kUnknown, kUnknown}),
      Content("Bd ", {" 1970       ", kUnknown, " 19850317   ", kUnknown, kUnknown}),
      Bottom()};
  // The Rc row leaves out games that the round lines show: 8 beats 10, but 10 has no rating, so 8
  // stays at 0 games and 0.0. Player 7 has one game there, against 9 with 2000, although its
  // result is still blank; the forfeit against 8 is not counted, and its cell names opponent 0
  // with a +. Player 10 met 2000 and 2250, average 2125.
  const std::vector<std::string> strip2 = {
      Top(),
      Content("   ",
              {"GIALLI      ", "BLU         ", "VIOLA       ", "ROSA        ", "ARANCIO     "}),
      Content("   ",
              {"SARA        ", "GINO        ", "ELSA        ", "LIA         ", "UGO         "}),
      Content("   ",
              {"   6 ITA 2N ", "   7 ITA 3N ", "   8 ITA NC ", "   9 ITA NC ", "  10 ITA NC "}),
      Content("   ",
              {" 6 1800  1.0", " 8       1.0", " 9 2250  1.0", "10 2000  0.5", "11       0.5"}),
      Middle(),
      Content(" 1 ", {Game("  4", "    ", "0"), Game("  0", "    ", "+"), Game("  0", "    ", "-"),
                      Game(" 10", "    ", Half), Game("  9", "2000", Half)}),
      RoundRule(),
      Content(" 2 ", {Game("  5", "    ", "S"), Game("  9", "2000", " "), Game(" 10", "    ", "1"),
                      Game("  7", "    ", " "), Game("  8", "2250", "0")}),
      Middle(),
      Content("Rc ",
              {" 0       0.0", " 1 2000  0.0", " 0       0.0", " 0       0.0", " 2 2125  0.5"}),
      Content("Co ", {kUnknown, kUnknown, kUnknown, kUnknown, kUnknown}),
      Content("Bd ", {kUnknown, kUnknown, kUnknown, kUnknown, kUnknown}),
      Bottom()};
  // Cells 13 to 15 blank in every row; the heading again before the third strip.
  const std::vector<std::string> strip3 = {
      Top(),
      Content("   ", {"MARRONE     ", "ZZ.ASSENTE--"}),
      Content("   ", {"IVO         ", "------------"}),
      Content("   ", {"  11 ITA NC ", "  12 --- -- "}),
      Content("   ", {" 1 2600  2.0", "12       0.0"}),
      Middle(),
      Content(" 1 ", {Game("  0", "    ", "+"), Game("  0", "    ", "-")}),
      RoundRule(),
      Content(" 2 ", {Game("  0", "    ", "+"), Game("  0", "    ", "-")}),
      Middle(),
      Content("Rc ", {" 0       0.0", " 0       0.0"}),
      Content("Co ", {kUnknown, kUnknown}),
      Content("Bd ", {kUnknown, kUnknown}),
      Bottom()};
  // The heading is printed again after two strips, hence its place between the second and the
  // third.
  for (const auto* part : {&strip1, &strip2, &heading, &strip3})
    lines.insert(lines.end(), part->begin(), part->end());
  // The closing line comes once, after the last strip.
  lines.push_back("Elaboraz. M.Daziv - Dedad");
  // The whole file is compared, so a wrong blank or line end anywhere fails too.
  EXPECT_EQ(run.ReadFile("T1.TXT"), Crlf(lines));
  // A row of the menu: with output to the file no strip waits for a key, and the program is back
  // at the menu when the script ends.
  EXPECT_EQ(run.Text(15, 18, 29), "  6 = CARTELLINO FIDE SINGOLO");
}

TEST(IntrateTables, OnTheScreenEachStripFromTheTopAndEscapeEnds) {
  ProgramRun run;
  Section(run);
  // Each run in this test starts again with a longer script; the screen checked is the one on
  // which its keys run out.
  RunIntrate(run, KeyScript().Key('a').Key('3'));
  // The first strip is drawn over the heading.
  EXPECT_EQ(run.Row(1), Top() + "    ");
  // 24 characters reach to the border after the first cell (6+1+3+1+12+1), enough to tell which
  // strip is shown.
  EXPECT_EQ(run.RowTrimmed(2).substr(0, 24), Content("   ", {"ROSSI       "}).substr(0, 24));
  // With two rounds a strip takes 14 rows: border, four rows, rule, two round lines with a rule
  // between them, rule, three summary rows, border.
  EXPECT_EQ(run.Row(14), Bottom() + "    ");
  RunIntrate(run, KeyScript().Key('a').Key('3').Key(' '));
  EXPECT_EQ(run.RowTrimmed(2).substr(0, 24), Content("   ", {"GIALLI      "}).substr(0, 24));
  // ESC at the wait after the second strip leaves out the third.
  RunIntrate(run, KeyScript().Key('a').Key('3').Key(' ').Esc());
  EXPECT_EQ(run.Text(12, 18, 24), "  3 = STAMPA  TABELLE   ");
  EXPECT_FALSE(run.HasFile("T1.TXT"));
}

TEST(IntrateTables, SevenRoundsWaitAfterTheRoundLinesOnTheScreen) {
  ProgramRun run;
  Tournament(run);
  // Two players who draw with each other seven times fill one strip, whose height is what matters:
  // 1+4+1+13+1+3+1 = 24 rows.
  run.WriteFile("T1.A", SectionFile("OPEN TORINO", 9, 7,
                                    {Record("ROSSI MARIO", "MI", "NC", {Times("002B1", 7)}),
                                     Record("VERDI ANNA", "RM", "NC", {Times("001N1", 7)})}))
      .WriteFile("T1.AFI", Quoted({"", ""}))
      .WriteFile("T1.ACO", Crlf({"\"-\",\"-\"", "\"-\",\"-\""}));
  // Rows 1 to 20: the border, four rows, the rule, seven round lines with six rules between
  // them, the rule; then a wait before the summary rows.
  RunIntrate(run, KeyScript().Key('a').Key('3'));
  EXPECT_EQ(run.Row(20), Middle() + "    ");
  // The round lines stand on the odd rows from 7 to 19, with the rules between them.
  EXPECT_EQ(run.Row(19).substr(0, 11), kSix + V + " 7 " + V);
  EXPECT_EQ(run.RowTrimmed(21), "");
  // The bottom border on row 24 waits and clears the screen; then the wait after the strip.
  RunIntrate(run, KeyScript().Key('a').Key('3').Key(' '));
  // The key carries on below what is already drawn: Rc, Co and Bd go on rows 21 to 23.
  EXPECT_EQ(run.Row(21).substr(0, 11), kSix + V + "Rc " + V);
  EXPECT_EQ(run.Row(24), Bottom() + "    ");
  // The first blank brings the summary rows, the second ends the wait at the bottom border. The
  // screen is then empty and the program stands at the wait after the strip.
  RunIntrate(run, KeyScript().Key('a').Key('3').Key(' ').Key(' '));
  EXPECT_EQ(run.RowTrimmed(24), "");
  RunIntrate(run, KeyScript().Key('a').Key('3').Key(' ').Key(' ').Esc());
  EXPECT_EQ(run.Text(12, 18, 24), "  3 = STAMPA  TABELLE   ");
}

TEST(IntrateTables, ASectionWithoutRecordsEndsAfterTheFirstRowHead) {
  ProgramRun run;
  Tournament(run);
  run.WriteFile("T1.B", SectionFile("VUOTO", 9, 0, {}));
  RunIntrate(run, KeyScript().Key('b').Type("44").Key('3'));
  // The row head gets no line end of its own, so the closing line follows it on the same line.
  EXPECT_EQ(
      run.ReadFile("T1.TXT"),
      Crlf({"Name of Event  : VUOTO                - Place : TORINO              ",
            "Land :ITA - Start : 1 MAGGIO             - Chief Arbiter : BIANCHI",
            std::string(77, '.'), Top(), kSix + V + "   " + V + "Elaboraz. M.Daziv - Dedad"}));
}

// On the screen the table without records waits for no key after its row head: the menu
// comes back at once, waiting for its own key.
TEST(IntrateTables, OnTheScreenASectionWithoutRecordsGoesBackToTheMenuAtOnce) {
  ProgramRun run;
  Tournament(run);
  run.WriteFile("T1.B", SectionFile("VUOTO", 9, 0, {}));
  // No key follows the 3, so a wait after the row head would leave the script standing at the
  // table instead of the menu.
  RunIntrate(run, KeyScript().Key('b').Key('3'));
  EXPECT_EQ(run.Text(12, 18, 24), "  3 = STAMPA  TABELLE   ");
  EXPECT_EQ(run.Text(4, 18, 31), " 2 ' CATEGORIA  : B 1'NAZIONALE");
  EXPECT_FALSE(run.HasFile("T1.TXT"));
}

// The summary of one player's games against rated opponents, from the in-memory tables.
TEST(IntrateTables, RatedOpponentsAverage) {
  struct Case {
    const char* what;
    std::string own;
    std::vector<std::string> opponents;  // one game each, all won
    int games;
    std::string average;
  };
  // An opponent counts at most 400 away from the player's own rating: for 2400, 1950 becomes 2000;
  // for 1950, 2400 becomes 2350. The two long cases fix the rounding: 8 x 2315 + 2319 = 20839,
  // over 9 games 2315.44, gives 2316, while 20838 / 9 = 2315.33 gives 2315. Rounding up thus
  // begins below one half, and rounding to the nearest would fail the first of them.
  const Case cases[] = {
      {"450 below counts at the limit", "2400", {"1950"}, 1, "2000"},
      {"401 below too", "2400", {"1999"}, 1, "2000"},
      {"exactly 400 below as it is", "2400", {"2000"}, 1, "2000"},
      {"450 above counts at the limit", "1950", {"2400"}, 1, "2350"},
      {"401 above too", "1950", {"2351"}, 1, "2350"},
      {"exactly 400 above as it is", "1950", {"2350"}, 1, "2350"},
      {"no limit for an unrated player", "", {"1950"}, 1, "1950"},
      {"2315.44 rounds up",
       "",
       {"2315", "2315", "2315", "2315", "2315", "2315", "2315", "2315", "2319"},
       9,
       "2316"},
      {"2315.33 does not",
       "",
       {"2315", "2315", "2315", "2315", "2315", "2315", "2315", "2315", "2318"},
       9,
       "2315"},
      {"a rating marked t is left out", "2000", {"2100", "210t"}, 1, "2100"},
      {"no rated opponent", "2000", {"0", ""}, 0, "    "},
      // Texts that are no rating count as unrated ones, whoever holds them.
      {"an opponent's absurd rating", "", {"2100", "7.8e56"}, 1, "2100"},
      {"the player's own absurd rating: no limit", "7.8e56", {"1950"}, 1, "1950"},
      {"above 9999, a fraction, a sign", "", {"9999", "10000", "1850.5", "-1"}, 1, "9999"},
  };
  for (const Case& c : cases) {
    // A new object for each case, so that no record or rating of a longer case is left for a
    // shorter one.
    intrate::Intrate n;
    common::Section& s = n.section;
    const int rounds = static_cast<int>(c.opponents.size());
    // Player 1 and one opponent per round: the opponent of round r is player r + 1.
    s.count = rounds + 1;
    s.current_round = rounds;
    std::string groups;
    for (int r = 1; r <= rounds; ++r) {
      // The opponent's number needs three digits: 009 in round 8, 010 in round 9. This padding
      // holds up to player 99.
      const std::string number = std::string(r + 1 < 10 ? "00" : "0") + std::to_string(r + 1);
      groups += number + "B2";
      std::string theirs;
      // The opponent's record must agree with player 1's: a loss to 001 in round r, and a round
      // without an opponent everywhere else.
      for (int i = 1; i <= rounds; ++i) theirs += i == r ? "001N0" : "000F2";
      s.records[r + 1] = common::RecordHead("AVVERSARIO", "MI", "NC") + theirs;
      // The case's list counts from 0 and the opponents from player 2, hence r - 1 beside r + 1.
      s.international[r + 1] = c.opponents[r - 1];
    }
    // Comes after the loop, once groups holds every round.
    s.records[1] = common::RecordHead("GIOCATORE", "MI", "NC") + groups;
    s.international[1] = c.own;
    const intrate::RatedAverage average = intrate::RatedOpponentsAverage(n, 1);
    EXPECT_EQ(average.games, c.games) << c.what;
    EXPECT_EQ(average.text, c.average) << c.what;
    // Points are half points, two for each game counted. Wins against unrated opponents add
    // nothing: with "0" and "" the sum is 0, not 4.
    EXPECT_EQ(average.points, 2 * c.games) << c.what;
  }
}

}  // namespace
