// The international ranking made at the load: score, Buchholz value (plain up to 12 records,
// cut above), the four tie-break stages on the single key, a dummy below the real players of
// its score.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games_section.h"
#include "harness/program_run.h"
#include "state.h"

namespace {

using intrate_test::BuildSection;
using intrate_test::Game;

struct Ranked {
  std::vector<int> places;  // by player number, from 1
  std::vector<std::string> screen;
  int beeps = 0;
};

Ranked Rank(int count, int rounds, const std::vector<Game>& games, int planned_rounds = 9,
            int dummy = 0) {
  harness::ProgramRun run;
  intrate::Intrate n;
  BuildSection(n, count, rounds, games, {}, planned_rounds);
  if (dummy != 0) n.section.records[dummy].replace(0, 10, "ZZ.ASSENTE");
  run.Run([&] {
    sup::ClearScreen();
    intrate::RankSection(n);
    return 0;
  });
  Ranked r;
  for (int p = 1; p <= count; ++p) r.places.push_back(n.table.places[p]);
  for (int row = 1; row <= 5; ++row) r.screen.push_back(run.RowTrimmed(row));
  r.beeps = run.Beeps();
  return r;
}

std::vector<std::string> Shown(std::vector<std::string> names) {
  names.resize(5);
  return names;
}

// Round robin of four: 2 beat 1, and 1 and 2 end level on score, Buchholz and weakest opponent.
const std::vector<Game> kDirectWin = {{1, 1, 2, '0'}, {1, 3, 4, '1'}, {2, 1, 3, '2'},
                                      {2, 2, 4, '0'}, {3, 1, 4, '2'}, {3, 2, 3, '2'}};

TEST(IntrateRanking, DirectWinSeparatesPlayersLevelAfterTheDiscardedScore) {
  const Ranked r = Rank(4, 3, kDirectWin);
  EXPECT_EQ(r.places, (std::vector<int>{2, 1, 4, 3}));
  EXPECT_EQ(r.screen, Shown({"Punti scartati", "Inc. diretti"}));
  EXPECT_EQ(r.beeps, 2);
}

// Six players, two rounds: 4 and 5 level on 3 half points, 1 and 2 on 2 through three stages;
// 2 had a point without a game in round 1, 1 beat the last-placed 3.
const std::vector<Game> kComparison = {{1, 1, 3, '2'}, {1, 2, 0, '2', 'A'}, {1, 4, 5, '1'},
                                       {2, 4, 1, '2'}, {2, 5, 2, '2'},      {2, 6, 3, '2'}};

TEST(IntrateRanking, ComparisonCountsAPointWithoutAGameAsPlaceZeroUpToItsCap) {
  struct Case {
    const char* what;
    int planned_rounds;
    std::vector<int> places;
  };
  const Case cases[] = {
      // 2 gets (6 - 0) / 300, 1 nothing (its only win is over place 6).
      {"every tied player compared", 9, {4, 3, 6, 1, 2, 5}},
      // Twice one planned round: only 4 and 5, the first two of the tie list, are compared.
      {"two compared", 1, {3, 4, 6, 1, 2, 5}},
  };
  for (const Case& c : cases) {
    const Ranked r = Rank(6, 2, kComparison, c.planned_rounds);
    EXPECT_EQ(r.places, c.places) << c.what;
    EXPECT_EQ(r.screen, Shown({"Punti scartati", "Inc. diretti", "Num. vittorie", "Cfr."}))
        << c.what;
    EXPECT_EQ(r.beeps, 3) << c.what;
  }
}

// Twelve players, two rounds: 5 (opponents' scores 0 and 3) and 7 (2 and 2) both on 2.
const std::vector<Game> kTwelve = {{1, 1, 2, '2'},  {1, 3, 4, '2'},  {1, 5, 6, '2'},
                                   {1, 7, 9, '1'},  {1, 8, 10, '1'}, {1, 11, 12, '1'},
                                   {2, 1, 3, '1'},  {2, 2, 4, '1'},  {2, 8, 5, '2'},
                                   {2, 7, 11, '1'}, {2, 9, 10, '1'}, {2, 12, 6, '2'}};

TEST(IntrateRanking, BuchholzIsThePlainSumUpToTwelveRecordsAndCutAbove) {
  // Plain sums 3 and 4 put 7 ahead; cut values 1.5 and 1 put 5 ahead. A 13th record that
  // played no game changes nothing else.
  const Ranked twelve = Rank(12, 2, kTwelve);
  EXPECT_EQ(twelve.places[5 - 1], 9);
  EXPECT_LT(twelve.places[7 - 1], twelve.places[5 - 1]);
  const Ranked thirteen = Rank(13, 2, kTwelve);
  EXPECT_LE(thirteen.places[5 - 1], 7);
  EXPECT_GT(thirteen.places[7 - 1], thirteen.places[5 - 1]);
  EXPECT_EQ(thirteen.places[13 - 1], 13);
}

TEST(IntrateRanking, NoTieShowsNoStageAndDummiesTakePlaces) {
  struct Case {
    const char* what;
    int count;
    int rounds;
    std::vector<Game> games;
    int dummy;
    std::vector<int> places;
  };
  const Case cases[] = {
      {"no records", 0, 0, {}, 0, {}},
      {"one win: the first order is final", 2, 1, {{1, 2, 1, '2'}}, 0, {2, 1}},
      {"a dummy with the higher score is placed first", 3, 1, {{1, 1, 2, '2'}}, 1, {1, 2, 3}},
      // 3 and the dummy 6 have no point; plain Buchholz 4 + 2 = 6 for 3, 4 + 4 = 8 for 6.
      {"a dummy stands below the real players of its score, whatever its Buchholz",
       6,
       2,
       {{1, 1, 2, '0'},
        {1, 3, 4, '0'},
        {1, 5, 6, '2', 'F', 'G'},
        {2, 1, 3, '2'},
        {2, 2, 5, '0'},
        {2, 4, 6, '2', 'F', 'G'}},
       6,
       {4, 3, 5, 2, 1, 6}},
  };
  for (const Case& c : cases) {
    const Ranked r = Rank(c.count, c.rounds, c.games, 9, c.dummy);
    EXPECT_EQ(r.places, c.places) << c.what;
    EXPECT_EQ(r.screen, Shown({})) << c.what;
    EXPECT_EQ(r.beeps, 0) << c.what;
  }
}

TEST(IntrateRanking, ScoreAboveThirtyHalfPointsIsError9) {
  struct Case {
    const char* what;
    int score;
    int code;
  };
  const Case cases[] = {{"thirty is ranked", 30, 0}, {"thirty-one is refused", 31, 9}};
  for (const Case& c : cases) {
    harness::ProgramRun run;
    intrate::Intrate n;
    BuildSection(n, 2, 1, {{1, 1, 2, '2'}});
    n.table.scores[1] = c.score;
    int code = 0;
    run.Run([&] {
      sup::InstallHandler();
      try {
        intrate::RankSection(n);
      } catch (const sup::Error& e) {
        code = e.code();
      }
      return 0;
    });
    EXPECT_EQ(code, c.code) << c.what;
    if (c.code == 0) {
      EXPECT_EQ(n.table.places[1], 1) << c.what;
    }
  }
}

}  // namespace
