// The tranche of a player: games against internationally rated opponents, their average, the
// points and the performance (dp of the percentage, an exact half of the index to the even one).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/rating/rating.h"
#include "games_section.h"
#include "report.h"

namespace {

using intrate_test::BuildSection;
using intrate_test::Game;

TEST(IntrateTranche, GamesAverageHalfPointsAndPerformanceOfPlayerOne) {
  // The index is the distance of the percentage from 50. The expected performances below are built
  // from this same table and would not notice a changed entry, so these three are checked against
  // plain numbers first.
  const int dp12 = common::kDpTable[12], dp17 = common::kDpTable[17], dp38 = common::kDpTable[38];
  ASSERT_EQ(dp12, 87);
  ASSERT_EQ(dp17, 125);
  ASSERT_EQ(dp38, 336);
  struct Case {
    const char* what;
    std::vector<Game> games;
    std::vector<std::string> ratings;  // players 1..5
    int games_counted, half_points, average, performance;
  };
  const std::vector<std::string> k2000 = {"", "2000", "2000", "2000", "2000"};
  // A game gives round, player, opponent and the result of the player named first, so {3, 4, 1,
  // '2'} is a loss for player 1. 4 of 6 half points is 66.67 %, 16.67 above 50, index 17. 5 of 8
  // gives 12.5 and 7 of 8 gives 37.5, which go to the even 12 and 38. Below 50 % the entry is
  // taken off: 3 of 8 gives 2000 - 87 = 1913.
  const Case cases[] = {
      {"2000, 2100, 2200 and 4 half points: 66.67 % uses index 17",
       {{1, 1, 2, '2'}, {2, 1, 3, '2'}, {3, 4, 1, '2'}},
       {"", "2000", "2100", "2200"},
       3,
       4,
       2100,
       2100 + dp17},
      {"5 of 8: 62.5 % uses index 12",
       {{1, 1, 2, '2'}, {2, 1, 3, '2'}, {3, 1, 4, '1'}, {4, 1, 5, '0'}},
       k2000,
       4,
       5,
       2000,
       2000 + dp12},
      {"7 of 8: 87.5 % uses index 38",
       {{1, 1, 2, '2'}, {2, 1, 3, '2'}, {3, 1, 4, '2'}, {4, 1, 5, '1'}},
       k2000,
       4,
       7,
       2000,
       2000 + dp38},
      {"3 of 8: 37.5 % takes the entry at 12 off",
       {{1, 1, 2, '2'}, {2, 1, 3, '1'}, {3, 1, 4, '0'}, {4, 1, 5, '0'}},
       k2000,
       4,
       3,
       2000,
       2000 - dp12},
      {"exactly half: the average, rounded down",
       {{1, 1, 2, '2'}, {2, 3, 1, '2'}},
       {"", "2000", "2001"},
       2,
       2,
       2000,
       2000},
      {"unrated opponents, a text 0 and a point without a game give nothing",
       {{1, 1, 2, '2'}, {2, 1, 3, '0'}, {3, 1, 0, '2', 'A'}},
       {"2300", "", "0"},
       0,
       0,
       0,
       0},
      {"forfeits of either side and a withdrawn opponent are no game",
       {{1, 1, 2, '2', 'F', 'G'},
        {2, 3, 1, '2', 'G', 'F'},
        {3, 1, 4, '2', 'B', 'R'},
        {4, 1, 5, '1'}},
       k2000,
       1,
       1,
       2000,
       2000},
      {"a double zero and an adjourned game are games worth nothing",
       {{1, 1, 2, 'Z'}, {2, 1, 3, 'S'}},
       {"", "2000", "2200"},
       2,
       0,
       2100,
       2100 - common::kDpTable[50]},
  };
  for (const Case& c : cases) {
    intrate::Intrate n;
    // Player 1 has one entry per round in each case, so the length of the list is also the number
    // of rounds.
    BuildSection(n, 5, static_cast<int>(c.games.size()), c.games, c.ratings);
    const intrate::Tranche t = intrate::ComputeTranche(n, 1);
    EXPECT_EQ(t.games, c.games_counted) << c.what;
    EXPECT_EQ(t.half_points, c.half_points) << c.what;
    EXPECT_EQ(t.average, c.average) << c.what;
    EXPECT_EQ(t.performance, c.performance) << c.what;
  }
}

TEST(IntrateTranche, ARoundAgainstADummyIsNoGame) {
  // Player 1 beats 2, rated 2000, and the dummy 3, which carries a rating by mistake, in a
  // round typed as a game over the board.
  intrate::Intrate n;
  BuildSection(n, 3, 2, {{1, 1, 2, '2'}, {2, 1, 3, '2'}}, {"", "2000", "2000"});
  // Must follow BuildSection, which sets up the record. Ten characters replace ten, so the later
  // fields keep their places.
  n.section.records[3].replace(0, 10, "ZZ.ASSENTE");
  const intrate::Tranche t = intrate::ComputeTranche(n, 1);
  EXPECT_EQ(t.games, 1);
  EXPECT_EQ(t.half_points, 2);
  // 2 of 2 half points is 100 %, hence index 50; with the dummy counted, games and half points
  // would be 2 and 4.
  EXPECT_EQ(t.performance, 2000 + common::kDpTable[50]);
}

TEST(IntrateTranche, PerformancesStoredForUnratedPlayersOnly) {
  intrate::Intrate n;
  // 1 (unrated) beats 2 (2000); 3 (2200) beats 4, a dummy.
  BuildSection(n, 4, 1, {{1, 1, 2, '2'}, {1, 3, 4, '2'}}, {"", "2000", "2200", ""});
  n.section.records[4].replace(0, 10, "ZZ.ASSENTE");
  // 7 marks an entry that was not written, which a 0 could not show as clearly.
  n.table.tranche_performances.fill(7);
  intrate::StoreTranchePerformances(n);
  // One win from one game is 100 %: 2000 plus the 800 at index 50.
  EXPECT_EQ(n.table.tranche_performances[1], 2800);
  EXPECT_EQ(n.table.tranche_performances[2], 7) << "rated";
  EXPECT_EQ(n.table.tranche_performances[3], 7) << "rated";
  // Player 4 has no rating either, so it is the dummy's name that keeps the entry from being
  // written.
  EXPECT_EQ(n.table.tranche_performances[4], 7) << "dummy";
  EXPECT_EQ(n.table.tranche_performances[5], 7) << "not in the section";
  EXPECT_TRUE(intrate::InternationallyRated(n, 2));
  EXPECT_FALSE(intrate::InternationallyRated(n, 4));
}

}  // namespace
