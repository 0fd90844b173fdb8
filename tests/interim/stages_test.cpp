// The tie-break stages of the interim standings, on small sections worked out by hand.
#include <gtest/gtest.h>

#include "common/rating/standings.h"
#include "harness/program_run.h"
#include "interim_fixture.h"
#include "state.h"

namespace {

using harness::ProgramRun;
using interim_test::Crlf;
using interim_test::RunInterim;
using interim_test::SectionFile;
using sup::KeyScript;

// After round 1: 1-2 drawn, 3-4 adjourned, 5-6 a double zero, 7 beat 8, 9 won by forfeit.
const std::vector<std::string> kGroups = {"002B1", "001N1", "004BS", "003NS", "006BZ",
                                          "005NZ", "008B2", "007N0", "010F2", "009G0"};

struct Computed {
  std::vector<int> order;
  common::Standings standings;
  int beeps = 0;
};

Computed Compute(int planned_rounds) {
  Computed c;
  std::array<std::string, common::kMaxRecords + 1> records;
  std::array<int, common::kMaxRecords + 1> scores{};
  for (size_t i = 0; i < kGroups.size(); ++i) {
    records[i + 1] = std::string(30, 'A' + i) + kGroups[i];
    scores[i + 1] = common::RecordScore(records[i + 1], 1);
  }
  ProgramRun run;
  run.Run([&] {
    common::StandingsInput input;
    input.count = 10;
    input.planned_rounds = planned_rounds;
    input.rounds = 1;
    input.records = records;
    input.scores = scores;
    common::ComputeStandings(input, interim::Rules(planned_rounds), c.standings);
    return 0;
  });
  for (int p = 1; p <= 10; ++p) c.order.push_back(c.standings.player[p]);
  c.beeps = run.Beeps();
  return c;
}

TEST(InterimStages, EveryStageOnTheTiesAfterRoundOne) {
  Computed c = Compute(5);
  const common::Standings& st = c.standings;
  // 7 over 9 by the comparison place of the player beaten (8 at place 5, 10 at place 6);
  // 8 and 10 over the other scoreless players by their discarded points.
  EXPECT_EQ(c.order, (std::vector<int>{7, 9, 1, 2, 8, 10, 3, 4, 5, 6}));
  EXPECT_EQ(st.stages_run, 5);
  EXPECT_EQ(c.beeps, 4);
  struct Case {
    const char* what;
    int player;
    common::StandingsMarks marks;
    float compared;
  } cases[] = {
      {"a win over the board", 7, {.wins = 1}, 5},
      {"a forfeit win counts as a win", 9, {.wins = 1}, 6},
      {"a drawn game marks both, and is passed over in the comparison",
       1,
       {.encounter = '=', .discarded = 1},
       10},
      {"", 2, {.encounter = '=', .discarded = 1}, 10},
      {"an adjourned game is no direct win for either", 3, {}, 10},
      {"", 4, {}, 10},
      {"a double zero is no direct win for either", 5, {}, 10},
      {"", 6, {}, 10},
      {"the loser's discarded points", 8, {.discarded = 2}, 10},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(st.marks[k.player], k.marks) << k.what << " " << k.player;
    EXPECT_EQ(st.LastStageValue(k.player), k.compared) << k.what << " " << k.player;
  }
  // The printed value is the Buchholz alone: every stage's fraction is kept apart.
  EXPECT_EQ(st.tie_break[7], 0.0f);
  EXPECT_GT(st.value[7], st.value[9]);
}

TEST(InterimStages, ComparisonGoesToTwicePlannedRoundsOnly) {
  Computed c = Compute(2);
  std::vector<int> listed;
  for (const auto& entry : c.standings.last_stage) listed.push_back(entry.player);
  EXPECT_EQ(listed, (std::vector<int>{7, 9, 1, 2}));
  EXPECT_EQ(c.standings.LastStageValue(8), 0.0f);
}

TEST(InterimStages, RoundRobinPrintsSonnebornBergerWithoutStages) {
  ProgramRun run;
  interim_test::Tournament(run);
  const std::vector<std::string> heads = {
      "UNO                      MI 1N", "DUE                      MI 1N",
      "TRE                      MI 1N", "QUATTRO                  MI 1N",
      "CINQUE                   MI 1N", "SEI                      MI 1N",
      "SETTE                    MI 1N", "OTTO                     MI 1N"};
  const std::vector<std::string> groups = {"002B2", "001N0", "004B1", "003N1",
                                           "006B0", "005N2", "008B1", "007N1"};
  std::vector<std::string> records;
  for (size_t i = 0; i < heads.size(); ++i) records.push_back(heads[i] + groups[i]);
  run.WriteFile("T1.B", SectionFile("GIRONE", 7, 1, records))
      .WriteFile("T1.BEL", Crlf(std::vector<std::string>(8, "0,0")));
  RunInterim(run, KeyScript().Key('b').Type("881"));
  // A win adds the opponent's score / 2, a draw / 4; the drawn players stay tied in
  // player-number order. A value of 0, printed from -0.04, has no minus.
  auto line = [&](const char* place, int player, const char* points, const char* value) {
    return std::string(place) + "   " + std::to_string(player) + "-" + heads[player - 1] + points +
           "    " + value + "  0.0    0 " + "     " + " 0 0";
  };
  EXPECT_EQ(run.ReadFile("T1.TXT"),
            Crlf({"GIRONE         15-12-26  - TURNI 7", "      CLASSIFICA DOPO TURNO 1 ROUND ROBIN",
                  "            nome                  ctg.  punti sonn  ps  id  nv  cc   elo perf",
                  std::string(78, '-'), line("  1'", 1, "  1.0", " 0.0"),
                  line("  2'", 6, "  1.0", " 0.0"), line("  3'", 3, "  0.5", " 0.2"),
                  line("  4'", 4, "  0.5", " 0.2"), line("  5'", 7, "  0.5", " 0.2"),
                  line("  6'", 8, "  0.5", " 0.2"), line("  7'", 2, "  0.0", " 0.0"),
                  line("  8'", 5, "  0.0", " 0.0"), ""}));
  EXPECT_EQ(run.Beeps(), 0);
}

}  // namespace

namespace {

// Section A of the report's fixture taken as complete after its fourth round: where no tie
// reaches a stage in which the two rule sets differ, INTERIM's standings are the final ones.
TEST(InterimStages, AtTheLastRoundTheSameStandingsAsTheFinalOnes) {
  std::array<std::string, common::kMaxRecords + 1> records;
  std::array<int, common::kMaxRecords + 1> scores{};
  const std::vector<std::string> section = interim_test::RecordsA();
  for (size_t i = 0; i < section.size(); ++i) {
    records[i + 1] = section[i];
    scores[i + 1] = common::RecordScore(records[i + 1], 4);
  }
  common::Standings interim_standings, final_standings;
  ProgramRun run;
  run.Run([&] {
    common::StandingsInput input;
    input.count = 10;
    input.planned_rounds = 4;
    input.rounds = 4;
    input.records = records;
    input.scores = scores;
    common::ComputeStandings(input, interim::Rules(4), interim_standings);
    common::ComputeStandings(input, common::StandingsRules{}, final_standings);
    return 0;
  });
  for (int p = 1; p <= 10; ++p) {
    EXPECT_EQ(interim_standings.player[p], final_standings.player[p]) << p;
    const int player = final_standings.player[p];
    EXPECT_EQ(interim_standings.tie_break[player], final_standings.tie_break[player]) << player;
  }
  EXPECT_EQ(interim_standings.player[1], 9);
  EXPECT_EQ(interim_standings.player[10], 10);
}

}  // namespace

namespace {

// Ten players after round 2, no game repeated. 3, 8 and 10 have 4 half points and Buchholz
// 1.0. The discarded points part 3 (weakest opponent on 2 half points) from 8 and 10 (0), who
// stay tied through the wins; the comparison then brings 10 (best place 6) to 3's key, bit for
// bit. Each stage looks for ties among the players tied before it only, so 3 is not taken back
// into the further comparison, which would put 10 above 3.
TEST(InterimStages, EachStageLooksForTiesAmongThePlayersTiedBefore) {
  ProgramRun run;
  interim_test::Tournament(run);
  const std::vector<std::string> groups = {"009N0005B0", "008N0007N0", "005N2004B2", "006B2003N0",
                                           "003B0001N2", "004N0010B0", "010B0002B2", "002B2009B2",
                                           "001B2008N0", "007N2006N2"};
  std::vector<std::string> heads, records;
  for (size_t i = 0; i < groups.size(); ++i) {
    heads.push_back(common::RecordHead("GIOCATORE " + std::to_string(i + 1), "TO", "1N"));
    records.push_back(heads.back() + groups[i]);
  }
  run.WriteFile("T1.A", SectionFile("OPEN", 9, 2, records))
      .WriteFile("T1.AEL", Crlf(std::vector<std::string>(10, "0,0")));
  RunInterim(run, KeyScript().Key('a').Type("881"));
  auto line = [&](const char* place, int player, const char* rest) {
    return std::string(place) + (player < 10 ? "   " : "  ") + std::to_string(player) + "-" +
           heads[player - 1] + rest;
  };
  const std::vector<std::string> lines = harness::CrlfLines(run.ReadFile("T1.TXT"));
  ASSERT_EQ(lines.size(), 4u + 10 + 1);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 7),
            (std::vector<std::string>{line("  1'", 3, "  2.0     1.0  1.0    0       0 0"),
                                      line("  2'", 10, "  2.0     1.0  0.0    2    6' 0 0"),
                                      line("  3'", 8, "  2.0     1.0  0.0    2    7' 0 0")}));
}

}  // namespace

namespace {

// Eight players after round 3. 5 and 6 (2.5 points, Buchholz 4.0) drew each other, and so did
// 7 and 8 (1.5 points, Buchholz 4.0): all four are marked "=". 5 beat 8 and 6 beat 7, wins
// between two players marked "=", which the comparison passes over as it does their draws:
// 5 is compared by 3, whom he beat at place 5, and 6 by 4, at place 6. Taken, the wins would
// put 6 first (7 stands at place 3 then, above 8).
TEST(InterimStages, TheComparisonPassesOverEveryRoundBetweenTwoPlayersMarkedEqual) {
  ProgramRun run;
  interim_test::Tournament(run);
  const std::vector<std::string> groups = {"008B0003N1004N1", "007B0004N1003N1", "005B0001B1002B1",
                                           "006B0002B1001B1", "003N2008B2006N1", "004N2007N2005B1",
                                           "002N2006B0008B1", "001N2005N0007N1"};
  std::vector<std::string> heads, records;
  for (size_t i = 0; i < groups.size(); ++i) {
    heads.push_back(common::RecordHead("GIOCATORE " + std::to_string(i + 1), "TO", "1N"));
    records.push_back(heads.back() + groups[i]);
  }
  run.WriteFile("T1.A", SectionFile("OPEN", 9, 3, records))
      .WriteFile("T1.AEL", Crlf(std::vector<std::string>(8, "0,0")));
  RunInterim(run, KeyScript().Key('a').Type("881"));
  auto line = [&](const char* place, int player, const char* rest) {
    return std::string(place) + "   " + std::to_string(player) + "-" + heads[player - 1] + rest;
  };
  const std::vector<std::string> lines = harness::CrlfLines(run.ReadFile("T1.TXT"));
  ASSERT_EQ(lines.size(), 4u + 8 + 1);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 8),
            (std::vector<std::string>{line("  1'", 5, "  2.5     4.0  1.0 =  2    5' 0 0"),
                                      line("  2'", 6, "  2.5     4.0  1.0 =  2    6' 0 0"),
                                      line("  3'", 8, "  1.5     4.0  1.0 =  1    7' 0 0"),
                                      line("  4'", 7, "  1.5     4.0  1.0 =  1    8' 0 0")}));
}

TEST(InterimStages, FurtherComparisonTakesTheSecondPlaceAsTheRoundsCome) {
  struct Case {
    const char* what;
    std::vector<int> places;
    int second;
  } cases[] = {
      {"best first, then the second", {3, 5, 9}, 5},
      {"each new best leaves the second unset", {9, 5, 3}, 20},
      {"a worse place after the best", {5, 3, 9}, 9},
      {"the best met again (a rematch) is not the second", {4, 4, 7}, 7},
      {"one opponent only", {4}, 20},
      {"none scored against", {}, 20},
  };
  for (const Case& c : cases)
    EXPECT_EQ(common::FurtherComparisonPlace(c.places, 20), c.second) << c.what;
}

}  // namespace
