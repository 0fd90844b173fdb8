// The rating arithmetic against the published tables and the worked examples.
#include "common/rating/rating.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "common/files/player_record.h"

namespace {

TEST(Rating, RatingOfATextReadFromAFile) {
  struct Case {
    const char* what;
    const char* text;
    int rating;
  };
  const Case cases[] = {
      {"a rating", "2105", 2105},
      {"leading blanks", "  1500", 1500},
      {"the highest rating", "9999", 9999},
      {"one above it", "10000", 0},
      {"an absurd number", "7.8e56", 0},
      {"an exponent form beyond any rating", "9e99", 0},
      {"a fraction", "1850.5", 0},
      {"a negative number", "-1", 0},
      {"a mark after the number", "2105t", 2105},
      {"zero", "0", 0},
      {"empty", "", 0},
      {"no number", "abc", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(common::RatingOfText(c.text), c.rating) << c.what;
}

TEST(Rating, ExpectedScores) {
  struct Case {
    int own, opponent, expected;
  };
  for (Case c :
       {Case{1800, 1650, 70}, Case{1650, 1800, 30}, Case{1503, 1500, 50}, Case{1504, 1500, 51},
        Case{2000, 1500, 92}, Case{1500, 2000, 8}, Case{1900, 1500, 92}, Case{1850, 0, 50},
        Case{0, 1500, 8}, Case{1500, 1500, 50}, Case{1646, 1500, 70}, Case{1645, 1500, 69}}) {
    EXPECT_EQ(common::ExpectedScore(c.own, c.opponent), c.expected) << c.own << "-" << c.opponent;
  }
  int difference = -1;
  common::ExpectedScore(2100, 1500, &difference);
  EXPECT_EQ(difference, 400);
}

TEST(Rating, ExpectedTotalAndNewRating) {
  EXPECT_EQ(common::ExpectedTotalTenths(265), 26);
  EXPECT_EQ(common::ExpectedTotalTenths(266), 27);
  EXPECT_EQ(common::ExpectedTotalTenths(0), 0);
  // 64 + 50 + 36 + 71 + 45 = 266 -> 2.7; 7 half points; K 30: 1600 + 30 x 0.8 = 1624.
  EXPECT_EQ(common::NewRating(1600, 30, 7, common::ExpectedTotalTenths(266)), 1624);
  EXPECT_EQ(common::NewRating(1500, 15, 6, 27), 1505);  // 1504.5 upward
  EXPECT_EQ(common::NewRating(1500, 15, 6, 33), 1496);  // 1495.5 upward
  EXPECT_EQ(common::NewRating(1700, 0, 10, 12), 1700);
  EXPECT_EQ(common::NewRating(0, 0, 4, 10), 0);
  // Unrated, K 30, a loss with 0.5 expected: -14.5, floored to -15, not cut to -14.
  EXPECT_EQ(common::NewRating(0, 30, 0, 5), -15);
}

TEST(Rating, Performance) {
  const long sum = 1700 + 1800 + 1650 + 1900;            // average 1762.5, taken as 1762
  EXPECT_EQ(common::Performance(sum, 4, 5), 1762 + 87);  // Q 62.5: m 12
  EXPECT_EQ(common::Performance(sum, 4, 3), 1762 - 87);  // Q 37.5: m 12
  EXPECT_EQ(common::Performance(sum, 4, 8), 1762 + 800);
  EXPECT_EQ(common::Performance(sum, 4, 0), 1762 - 800);
  EXPECT_EQ(common::Performance(sum, 4, 4), 1762);
  EXPECT_EQ(common::Performance(0, 0, 0), 0);
  EXPECT_EQ(common::Performance(3 * 1800, 3, 4), 1800 + 125);  // Q 66.67: m 17
}

TEST(Rating, ChangeLeavesOutForfeitsAndWithdrawals) {
  common::Section s;
  s.count = 4;
  s.current_round = 3;
  // Player 1: round 1 won against 2, round 2 forfeit win against 3 ("F"), round 3 drawn
  // against 4, whose result is still missing in 4's record.
  s.records[1] = std::string(30, 'x') + "002B2" + "003F2" + "004N1";
  s.records[2] = std::string(30, 'x') + "001N0" + "004B1" + "003B1";
  s.records[3] = std::string(30, 'x') + "004N1" + "001G0" + "002N1";
  s.records[4] = std::string(30, 'x') + "003B1" + "002N1" + "001B";
  s.national = {0, 1600, 1500, 1400, 1700};
  s.k_factor = {0, 30, 30, 30, 30};
  common::RatingOutcome one = common::RatingChange(s, 1, 5);
  EXPECT_EQ(one.counted_rounds, 2);
  EXPECT_EQ(one.rated_half_points, 3);                 // the forfeit's 2 left out
  EXPECT_EQ(one.expected_tenths, (64 + 36 + 4) / 10);  // 1600-1500, 1600-1700
  EXPECT_EQ(one.opponents_rating_sum, 1500 + 1700);
  EXPECT_EQ(common::RatingChange(s, 3, 2).counted_rounds, 2);  // Black side of the forfeit
  EXPECT_EQ(common::RatingChange(s, 4, 2).counted_rounds, 2);  // rated over rounds 1-2
}

TEST(Rating, PerformanceOverRatedOpponentsOnly) {
  // Player 1 beats 2 and 3 and draws with 4; player 2 loses to 1, draws with 4, beats 3.
  common::Section s;
  s.count = 4;
  s.current_round = 3;
  s.records[1] = std::string(30, 'x') + "002B2" + "003N2" + "004B1";
  s.records[2] = std::string(30, 'x') + "001N0" + "004N1" + "003B2";
  s.records[3] = std::string(30, 'x') + "004N1" + "001B0" + "002N0";
  s.records[4] = std::string(30, 'x') + "003B1" + "002B1" + "001N1";
  s.k_factor = {0, 30, 30, 0, 30};
  struct Case {
    const char* what;
    std::array<int, 5> national;
    int player, half_points;
    int performance_rounds, performance;
    int new_rating;  // the change counts the unrated opponent with 0.50 all the same
  };
  const Case cases[] = {
      // 1700 and 1900, 1.5 points of 2: Q 75, dp 193 (counted with 0, 1200 + 273); the change
      // 64 + 50 + 36 hundredths, 2.5 points: 1800 + 30 x 1.0.
      {"a win against one unrated opponent", {0, 1800, 1700, 0, 1900}, 1, 5, 2, 1800 + 193, 1830},
      // 1800 and 1900, 0.5 points of 2: Q 25 (with 0 and the win, exactly half); the change
      // 36 + 24 + 50 hundredths, 1.5 points: 1700 + 30 x 0.4.
      {"the win over him taken off the score", {0, 1800, 1700, 0, 1900}, 2, 3, 2, 1850 - 193, 1712},
      {"no rated opponent", {0, 1800, 0, 0, 0}, 1, 5, 0, 0, 1830},
  };
  for (const Case& c : cases) {
    std::copy(c.national.begin(), c.national.end(), s.national.begin());
    const common::RatingOutcome out = common::RatingChange(s, c.player, c.half_points);
    EXPECT_EQ(out.counted_rounds, 3) << c.what;
    EXPECT_EQ(out.performance_rounds, c.performance_rounds) << c.what;
    EXPECT_EQ(out.performance, c.performance) << c.what;
    EXPECT_EQ(out.new_rating, c.new_rating) << c.what;
  }
}

TEST(Rating, ARoundWithADummyIsNoGameWhateverWasTyped) {
  // Player 1 meets the filler (3) in round 1, typed as a won game over the board, then draws
  // with 2. The filler carries a rating by mistake: it changes nothing.
  common::Section s;
  s.count = 3;
  s.current_round = 2;
  s.records[1] = std::string(30, 'x') + "003B2" + "002N1";
  s.records[2] = std::string(30, 'x') + "000R0" + "001B1";
  s.records[3] = std::string(common::kFillerDummy) + "001N0" + "000R0";
  s.national = {0, 1600, 1500, 1700};
  s.k_factor = {0, 30, 30, 30};
  for (const common::RatingRules& rules : {common::RatingRules{}, common::kNationalRatingRules}) {
    const std::vector<common::RatedRound> rounds = common::RatedRounds(s, 1, rules);
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_FALSE(rounds[0].counted);
    EXPECT_TRUE(rounds[1].counted);
    // Only the draw against 2: 64 hundredths (0.6), half a point: 1600 + 30 x -0.1.
    const common::RatingOutcome one = common::RatingChange(s, 1, 3, rules);
    EXPECT_EQ(one.counted_rounds, 1);
    EXPECT_EQ(one.rated_half_points, 1);
    EXPECT_EQ(one.new_rating, 1597);
    EXPECT_EQ(one.performance, 1500);
    // The filler's own round against 1 is no game either.
    EXPECT_EQ(common::RatingChange(s, 3, 0, rules).counted_rounds, 0);
  }
}

}  // namespace
