// REVIEW's player sheets: chosen by name or number, the scores after the round under review,
// the rows up to the current round, on the screen whatever the destination.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "review_fixture.h"

namespace {

using harness::ProgramRun;
using review_fixture::kRecords;
using review_fixture::RunReview;
using review_fixture::SectionFile;
using review_fixture::Tournament;
using sup::KeyScript;

const std::string kBar = "\xB3";  // the column rules over columns 14, 20 and 50

// Columns 8 to 61 of a round row: round, colour, opponent number, 17 characters of his record,
// his score, then the round's points and the running total (9 blanks while there are none).
std::string RoundRow(const std::string& round, const std::string& colour,
                     const std::string& opponent, int record, const std::string& score,
                     const std::string& result) {
  return "  " + round + "  " + kBar + "  " + colour + " " + kBar + " " + opponent + " " +
         kRecords[record].substr(0, 17) + " " + score + "  " + kBar + "  " + result;
}

TEST(ReviewSheets, ScoresAfterTheRoundUnderReviewRowsToTheCurrentRound) {
  ProgramRun run;
  Tournament(run);
  // To the print file, round 1 under review, player 1.
  RunReview(run, KeyScript().Type("a887").Line("1"));
  EXPECT_EQ(run.Text(25, 1, 27), "  OPEN TORINO - MAGISTRALE ");
  const std::string title = " Nome concorr.: " + kRecords[1].substr(0, 30) + " - punti  1 ";
  EXPECT_EQ(run.Text(2, 11, static_cast<int>(title.size())), title);
  EXPECT_EQ(run.Text(3, 72, 3), " 1 ");
  EXPECT_EQ(run.Text(4, 8, 55), "turno - col -        avversario           -   risultato");
  // Opponents' scores after round 1; the adjourned game of round 2 shows no points but adds
  // a point to the running total; round 4 has no result yet.
  EXPECT_EQ(run.Text(7, 8, 54), RoundRow(" 1", "B ", "  2", 2, " 0.0", " 1.0  1.0"));
  EXPECT_EQ(run.Text(8, 8, 54), RoundRow(" 2", "B ", "  6", 6, " 1.0", std::string(9, ' ')));
  EXPECT_EQ(run.Text(9, 8, 54), RoundRow(" 3", " N", "  8", 8, " 0.0", " 1.0  3.0"));
  EXPECT_EQ(run.Text(10, 8, 54), RoundRow(" 4", "B ", "  7", 7, " 1.0", std::string(9, ' ')));
  EXPECT_EQ(run.Text(21, 52, 14), "Nome (o num.) ");
  EXPECT_EQ(run.ReadFile("T1.TXT"), "");
  EXPECT_TRUE(run.Pages().empty());
}

TEST(ReviewSheets, AnAdjournedGameAddsOnePointInALimSwissSection) {
  ProgramRun run;
  Tournament(run);
  run.WriteFile("T1.A", SectionFile("OPEN TORINO-SV", 4, kRecords));
  RunReview(run, KeyScript().Type("a6667").Line("1"));
  const std::string title = " Nome concorr.: " + kRecords[1].substr(0, 30) + " - punti  2 ";
  EXPECT_EQ(run.Text(2, 11, static_cast<int>(title.size())), title);
  EXPECT_EQ(run.Text(9, 8, 54), RoundRow(" 3", " N", "  8", 8, " 1.0", " 1.0  2.5"));
  EXPECT_EQ(run.Text(10, 8, 54), RoundRow(" 4", "B ", "  7", 7, " 2.5", std::string(9, ' ')));
}

TEST(ReviewSheets, FindingAPlayer) {
  struct Case {
    const char* what;
    const char* answer;
    int beeps;
    const char* number;  // at row 3, column 72; empty when the question is asked again
  };
  const Case cases[] = {
      {"a number", "4", 0, " 4 "},
      {"digits and letters", "3abc", 0, " 3 "},
      {"the start of a name", "BR", 0, " 6 "},
      {"ZZ finds the filler", "ZZ", 0, " 10 "},
      {"above the record count", "11", 1, ""},
      {"far above", "99999", 1, ""},
      {"0 begins no record", "0", 1, ""},
      {"names are compared as typed", "rossi", 1, ""},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Tournament(run);
    RunReview(run, KeyScript().Type("a7").Line(c.answer));
    EXPECT_EQ(run.Beeps(), c.beeps) << c.what;
    if (*c.number) {
      EXPECT_EQ(run.Text(3, 72, static_cast<int>(strlen(c.number))), c.number) << c.what;
    } else {
      // A cleared screen and the question again.
      EXPECT_EQ(run.RowTrimmed(1), "Nome (o num.) ____________") << c.what;
      EXPECT_EQ(run.RowTrimmed(2), "") << c.what;
    }
  }
  // The withdrawn player's rows; an empty answer draws the menu again.
  ProgramRun run;
  Tournament(run);
  RunReview(run, KeyScript().Type("a7").Line("4").Enter());
  EXPECT_EQ(run.Text(6, 63, 7), "REVIEW5");
  RunReview(run, KeyScript().Type("a7").Line("4"));
  EXPECT_EQ(run.Text(9, 8, 54), RoundRow(" 3", "R ", "  5", 5, " 0.0", " 0.0  1.0"));
  EXPECT_EQ(run.Text(10, 8, 54), RoundRow(" 4", "R ", "  5", 5, " 0.0", std::string(9, ' ')));
}

}  // namespace
