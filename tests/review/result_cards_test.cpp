// REVIEW's result cards of a past round: 17 lines a board of the rebuilt list, none for a pair
// of players withdrawn in the round, and the refusal for the current round.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/config_file.h"
#include "review_fixture.h"

namespace {

using harness::ProgramRun;
using review_fixture::Crlf;
using review_fixture::kRecords;
using review_fixture::RunReview;
using review_fixture::Tournament;
using sup::KeyScript;

std::string Blanks(int n) { return std::string(n, ' '); }

// The 17 lines of a card of round 3, the players' parts given as they must stand.
std::vector<std::string> Card(int board, const std::string& names, const std::string& colours,
                              const std::string& games, const std::string& points) {
  const std::string rule(80, '-');
  // The tests below count on the order of these entries: the board number stands at entry 2 and
  // the four lines of the players at entries 5 to 8, counted from 0. A line added or dropped here
  // shifts those offsets and breaks the step of 17 lines a card.
  return {Blanks(25) + "OPEN TORINO, 15-12-26",
          "",
          "Torneo : MAGISTRALE - TURNO 3 -   scacchiera:  " + std::to_string(board),
          "",
          Blanks(15) + "BIANCO" + Blanks(35) + "NERO",
          names,
          colours,
          games,
          points,
          "",
          Blanks(33) + "RISULTATO",
          Blanks(5) + "Firma" + Blanks(23) + "........." + Blanks(23) + "Firma",
          "..............." + Blanks(45) + "...............",
          "",
          "",
          rule,
          rule};
}

// Round 3: boards 7-3, 8-1, 5-4 (both withdrawn in round 3: no card), 6-9, 2-10. The
// histories cover rounds 1 and 2, the points are those after round 3.
std::vector<std::string> Round3Cards() {
  // One empty line opens the report, so the nth card in the file begins at entry 1 + 17 * (n - 1).
  std::vector<std::string> lines = {""};
  auto add = [&lines](const std::vector<std::string>& card) {
    lines.insert(lines.end(), card.begin(), card.end());
  };
  // The colours and games stop at round 2 but the points include round 3: 7 shows two wins and
  // already has 2.5, with his draw against 3. The points line is 78 characters long, here 10 + 60
  // + 8, and 8 + 62 + 8 where both totals are whole.
  add(Card(1, "FERRI LINO     " + Blanks(4) + "  7 -  3" + Blanks(3) + "VERDI ANNA     ",
           "BF" + Blanks(70) + "BB", "008+009+" + Blanks(62) + "004=005+",
           "Punti  2.5" + Blanks(60) + "Punti  2"));
  // The S of 1's adjourned game against 6 adds nothing: his 2 points are the wins of rounds 1 and
  // 3.
  add(Card(2, "COSTA IDA      " + Blanks(4) + "  8 -  1" + Blanks(3) + "ROSSI MARIO    ",
           "NB" + Blanks(70) + "BB", "007-010+" + Blanks(62) + "002+006S",
           "Punti  1" + Blanks(62) + "Punti  2"));
  // The pair without a card still uses up board number 3, so the third card in the file carries
  // number 4.
  add(Card(4, "BRUNO ELIO     " + Blanks(4) + "  6 -  9" + Blanks(3) + "RIVA UGO       ",
           "NN" + Blanks(70) + "FG", "005+001S" + Blanks(62) + "010+007-",
           "Punti  1" + Blanks(62) + "Punti  2"));
  add(Card(5, "BIANCHI LUCA   " + Blanks(4) + "  2 - 10" + Blanks(3) + "ZZ.ASSENTE-----",
           "NN" + Blanks(70) + "GN", "001-004=" + Blanks(62) + "009-008-",
           "Punti  1.5" + Blanks(60) + "Punti  0"));
  return lines;
}

TEST(ReviewCards, EveryBoardOfAPastRoundButTheWithdrawnPairToTheFile) {
  ProgramRun run;
  Tournament(run);
  // Each 6 moves one round on from round 1, and the two 8s take the output from the screen past
  // the printer to the print file. The point then writes the cards of round 3.
  RunReview(run, KeyScript().Type("a8866."));
  EXPECT_EQ(run.ReadFile("T1.TXT"), Crlf(Round3Cards()));
  EXPECT_EQ(run.Text(6, 63, 7), "REVIEW5");  // the menu again at once
}

TEST(ReviewCards, TheUnpairedPlayersBoardHasItsCard) {
  // Round 3 again, but 4 has his point without a game against 5, withdrawn.
  std::vector<std::string> records = kRecords;
  // 005A2 reads as opponent 5, letter A and two half points. With one half point from each of the
  // first two rounds, 4 stands at 2 after round 3.
  records[4] = review_fixture::Record("NERI PAOLO", "NC", {"003N1", "002B1", "005A2", "005R"});
  ProgramRun run;
  Tournament(run);
  run.WriteFile("T1.A", review_fixture::SectionFile("OPEN TORINO", 4, records));
  RunReview(run, KeyScript().Type("a8866."));
  std::vector<std::string> expected = Round3Cards();
  const std::vector<std::string> board3 =
      Card(3, "GIALLI SARA    " + Blanks(4) + "  5 -  4" + Blanks(3) + "NERI PAOLO     ",
           "BN" + Blanks(70) + "NB",
           "006-003-" + Blanks(62) + "003=002=", "Punti  0" + Blanks(62) + "Punti  2");
  // The extra card goes in behind the opening empty line and the cards of boards 1 and 2, at entry
  // 1 + 2 * 17 = 35.
  expected.insert(expected.begin() + 1 + 2 * 17, board3.begin(), board3.end());
  EXPECT_EQ(run.ReadFile("T1.TXT"), Crlf(expected));
}

TEST(ReviewCards, OnThePrinterTheSameLinesAndNoControlBytes) {
  ProgramRun run;
  Tournament(run);
  // A printer-codes flag of 1 changes nothing.
  run.WriteFile("T1.CFG", harness::ConfigFile(
                              {.names = {"MAGISTRALE", "1'NAZIONALE", "OPEN C", "--", "ESORDIENTI"},
                               .rounds = {5, 7, 5, 5, 5},
                               .arbiter = "ARBITRO",
                               .start_date = "01-12-26",
                               .flag = "1"}));
  RunReview(run, KeyScript().Type("a866."));
  std::vector<std::string> printed;
  // The pages are joined into one list, so the comparison does not depend on where a page ends.
  // Dropping the blank lines at the end costs nothing, since the expected list ends in a rule.
  for (const auto& page : run.Pages()) printed.insert(printed.end(), page.begin(), page.end());
  while (!printed.empty() && printed.back().empty()) printed.pop_back();
  std::vector<std::string> expected = Round3Cards();
  EXPECT_EQ(printed, expected);
  for (const std::string& line : printed)
    EXPECT_EQ(line.find_first_of(std::string("\x0E\x14\x1B\x0F")), std::string::npos) << line;
}

TEST(ReviewCards, HistoriesGrowWithTheRound) {
  struct Case {
    const char* what;
    const char* keys;
    int round;
    std::vector<int> boards;
    int card;  // the card whose lines 6 to 9 are checked
    std::vector<std::string> players;
  };
  // Half a point is written .5 with no zero before it. That makes the right-hand part one
  // character longer and the gap one shorter: 8 + 61 + 9 is again 78.
  const Case cases[] = {
      {"round 1: no history, the filler leads the bye",
       "a88.",
       1,
       {1, 2, 3, 4, 5},
       5,
       {"ZZ.ASSENTE-----" + Blanks(4) + " 10 -  9" + Blanks(3) + "RIVA UGO       ", Blanks(70),
        Blanks(70), "Punti  0" + Blanks(62) + "Punti  1"}},
      {"round 2: one round of history, half a point",
       "a886.",
       2,
       {1, 2, 3, 4, 5},
       4,
       {"NERI PAOLO     " + Blanks(4) + "  4 -  2" + Blanks(3) + "BIANCHI LUCA   ",
        "N" + Blanks(70) + "N", "003=" + Blanks(35) + Blanks(34) + "001-",
        "Punti  1" + Blanks(61) + "Punti  .5"}},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Tournament(run);
    RunReview(run, KeyScript().Type(c.keys));
    const std::string text = run.ReadFile("T1.TXT");
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    // Five boards give 1 + 17 * 5 = 86 lines. This is an ASSERT because the code below indexes the
    // lines.
    ASSERT_EQ(lines.size(), 1 + 17 * c.boards.size()) << c.what;
    for (size_t i = 0; i < c.boards.size(); ++i)
      EXPECT_EQ(lines[1 + 17 * i + 2], "Torneo : MAGISTRALE - TURNO " + std::to_string(c.round) +
                                           " -   scacchiera:  " + std::to_string(c.boards[i]))
          << c.what;
    // The board number serves as the card's place in the file, which holds only while no board is
    // left out, as in both cases. Card 5 gives 1 + 17 * 4 + 5 = 74, its line of names.
    const size_t first = 1 + 17 * (c.card - 1) + 5;
    EXPECT_EQ(std::vector<std::string>(lines.begin() + first, lines.begin() + first + 4), c.players)
        << c.what;
  }
}

TEST(ReviewCards, OnTheScreenTheCardsStartUnderTheMenuAndWaitAtEachFullPage) {
  ProgramRun run;
  Tournament(run);
  // The menu is not cleared: the first line goes to row 23, the empty line after it waits.
  RunReview(run, KeyScript().Type("a66."));
  EXPECT_EQ(run.Text(23, 1, 46), Blanks(25) + "OPEN TORINO, 15-12-26");
  EXPECT_EQ(run.Text(6, 63, 7), "REVIEW5");
  RunReview(run, KeyScript().Type("a66.x"));
  EXPECT_EQ(run.RowTrimmed(1), "Torneo : MAGISTRALE - TURNO 3 -   scacchiera:  1");
  // After the last card the menu at once; nothing printed or written.
  RunReview(run, KeyScript().Type("a66.xxxxx"));
  EXPECT_EQ(run.Text(6, 63, 7), "REVIEW5");
  EXPECT_EQ(run.Text(18, 14, 41), "  . = RISCRIVE I CARTELLINI DEL TURNO  3 ");
  // Without an 8 the output stays on the screen, and the print file is not even created.
  EXPECT_FALSE(run.HasFile("T1.TXT"));
  EXPECT_TRUE(run.Pages().empty());
}

TEST(ReviewCards, TheCurrentRoundIsRefused) {
  ProgramRun run;
  Tournament(run);
  RunReview(run, KeyScript().Type("a88666."));
  EXPECT_EQ(run.Text(10, 5, 47), "Usare questa funzione solo per i turni passati.");
  EXPECT_EQ(run.RowTrimmed(11), "     Per il turno corrente usare quella del menu' principale.");
  EXPECT_EQ(run.Text(14, 50, 14), "batti un tasto");
  // The print file was chosen with the two 8s, so its being empty shows that the refusal comes
  // before any line of a card is written.
  EXPECT_EQ(run.ReadFile("T1.TXT"), "");
  RunReview(run, KeyScript().Type("a88666.x"));
  EXPECT_EQ(run.Text(6, 63, 7), "REVIEW5");
  EXPECT_EQ(run.ReadFile("T1.TXT"), "");
}

}  // namespace
