// The standings procedure on small hand-made sections: the first tie-break value, each
// stage, the re-sorts in both orders, and the unplayed-game adjustment.
#include "common/rating/standings.h"

#include <gtest/gtest.h>

#include "common/screens/screen_routines.h"
#include "harness/program_run.h"

namespace {

using common::Standings;
using Marks = common::StandingsMarks;
using common::StandingsOrder;
using common::StandingsRules;
using common::StandingsStage;

// A round group: opponent, kind letter and result character (' ' for none yet).
std::string G(int opponent, char result, char kind = 'B') {
  std::string group = common::OpponentText(opponent) + kind;
  if (result != ' ') group += result;
  return group;
}

// Players with scores set directly: the procedure reads the scores, not the results.
struct Table {
  int planned = 4;
  int rounds = 4;
  std::vector<std::string> records{""};
  std::vector<int> scores{0};
  std::vector<int> adjustments;
  std::vector<float> performances;
  int Add(int score, const std::vector<std::string>& groups = {}) {
    std::string record = common::RecordHead("P" + std::to_string(records.size()), "", "");
    for (const std::string& g : groups) record += g;
    records.push_back(record);
    scores.push_back(score);
    return static_cast<int>(records.size()) - 1;
  }
  int count() const { return static_cast<int>(records.size()) - 1; }
};

struct Outcome {
  Standings standings;
  int beeps = 0;
  std::vector<std::string> screen;
  std::vector<int> Order() const {
    std::vector<int> order;
    for (int p = 1; p <= standings.count; ++p) order.push_back(standings.player[p]);
    return order;
  }
};

common::StandingsInput Input(const Table& t) {
  common::StandingsInput in;
  in.count = t.count();
  in.planned_rounds = t.planned;
  in.rounds = t.rounds;
  in.records = t.records;
  in.scores = t.scores;
  in.adjustments = t.adjustments;
  in.performances = t.performances;
  return in;
}

// The stages shown as the programs show them.
Outcome Compute(const Table& t, const StandingsRules& rules = {}) {
  Outcome out;
  StandingsRules shown = rules;
  shown.on_stage = common::ShowStandingsStage;
  harness::ProgramRun run;
  run.Run(
      [&] {
        sup::InstallHandler(true);
        common::ComputeStandings(Input(t), shown, out.standings);
        return 0;
      },
      sup::KeyScript(), "FINALS");
  out.beeps = run.Beeps();
  out.screen = run.Screen();
  return out;
}

StandingsRules Order(StandingsOrder order) {
  StandingsRules rules;
  rules.order = order;
  return rules;
}

TEST(Standings, FirstTieBreakValues) {
  // Buchholz cut 1: opponents of 6, 4, 8, 3 and 5 half points give (26 - 3) / 2; the last
  // round, its result still missing, counts with its opponent.
  Table b;
  b.planned = b.rounds = 5;
  int p = b.Add(6, {G(2, '2'), G(3, '0'), G(4, '1'), G(5, '2'), G(6, ' ')});
  for (int score : {6, 4, 8, 3, 5, 0}) b.Add(score);
  Outcome buchholz = Compute(b);
  EXPECT_EQ(buchholz.standings.tie_break[p], 11.5f);
  EXPECT_STREQ(buchholz.standings.KindText(), "buh.");

  // One lowest opponent only leaves: 3, 3 and 5 give (11 - 3) / 2.
  Table cut;
  cut.planned = 1;
  cut.rounds = 3;
  p = cut.Add(4, {G(2, '1'), G(3, '1'), G(4, '1')});
  for (int score : {3, 3, 5}) cut.Add(score);
  EXPECT_EQ(Compute(cut).standings.tie_break[p], 4.0f);

  // Sonneborn-Berger with 6 records and 5 planned rounds: a win over 6 half points and a
  // draw with 4 give 6 / 2 + 4 / 4; a loss to 8 adds nothing, and no stage runs.
  Table sb;
  sb.planned = 5;
  sb.rounds = 3;
  p = sb.Add(3, {G(2, '2'), G(3, '1'), G(4, '0')});
  for (int score : {6, 4, 8, 3, 3}) sb.Add(score);
  Outcome sonneborn = Compute(sb);
  EXPECT_EQ(sonneborn.standings.tie_break[p], 4.0f);
  EXPECT_STREQ(sonneborn.standings.KindText(), "sonn");
  EXPECT_EQ(sonneborn.standings.stages_run, 0);  // 5 and 6 tie, and stay in number order
  EXPECT_EQ(sonneborn.standings.marks[5], Marks{});
  EXPECT_LT(sonneborn.standings.place[5], sonneborn.standings.place[6]);
  sb.Add(0);  // a seventh record: the Swiss form
  EXPECT_STREQ(Compute(sb).standings.KindText(), "buh.");
}

TEST(Standings, ScoreOrdersFirst) {
  // 6 half points with a Buchholz of 60 against 7 half points with 9: the single key puts the
  // first above (key -360 against -359); score first never does.
  Table t;
  t.planned = 3;
  t.rounds = 11;
  std::vector<std::string> strong(11, G(3, '1')), weak(9, G(4, '1'));
  weak.push_back(G(5, '1'));
  weak.push_back(G(5, '1'));
  int high_value = t.Add(6, strong);
  int high_score = t.Add(7, weak);
  t.Add(12);
  t.Add(2);
  t.Add(0);
  Outcome literal = Compute(t, Order(StandingsOrder::kSingleKey));
  EXPECT_EQ(literal.standings.tie_break[high_value], 60.0f);
  EXPECT_EQ(literal.standings.tie_break[high_score], 9.0f);
  EXPECT_LT(literal.standings.place[high_value], literal.standings.place[high_score]);
  Outcome sound = Compute(t);
  EXPECT_LT(sound.standings.place[high_score], sound.standings.place[high_value]);
}

TEST(Standings, DirectEncounterSeparatesAfterTheDiscardedScore) {
  // Players 3 and 5: 5 half points, Buchholz 9.0, weakest opponent 3 each; 5 beat 3.
  Table t;
  t.Add(6);
  t.Add(3);
  int three = t.Add(5, {G(5, '0'), G(1, '1'), G(2, '1'), G(4, '1')});
  t.Add(7);
  int five = t.Add(5, {G(3, '2', 'N'), G(4, '1'), G(2, '1'), G(1, '1')});
  t.Add(0);
  for (StandingsOrder order : {StandingsOrder::kScoreFirst, StandingsOrder::kSingleKey}) {
    Outcome out = Compute(t, Order(order));
    const Standings& s = out.standings;
    EXPECT_EQ(s.tie_break[three], 9.0f);
    EXPECT_EQ(s.marks[three], (Marks{.discarded = 3}));
    EXPECT_EQ(s.marks[five], (Marks{.encounter = '*', .discarded = 3}));
    EXPECT_EQ(s.value[three], 9.015f);
    EXPECT_EQ(s.value[five], 9.019f);
    EXPECT_EQ(s.place[five] + 1, s.place[three]);
    EXPECT_EQ(s.stages_run, 2);
    EXPECT_EQ(out.beeps, 2);
    EXPECT_EQ(out.screen[0], "Punti scartati");
    EXPECT_EQ(out.screen[1], "Inc. diretti");
  }
}

TEST(Standings, DirectEncounterCountsOnlyAWinnersTwo) {
  // A, B and C tied; A-B as the case says, B beat C, C drew with A.
  struct Case {
    char a, b;          // A's and B's result characters of their game
    const char* marks;  // the encounter marks of A, B and C
  };
  const Case cases[] = {{'2', '0', "** "}, {'0', '2', " * "}, {'1', '1', " * "},
                        {'Z', 'Z', " * "}, {'S', 'S', " * "}, {'1', '0', " * "}};
  for (const Case& c : cases) {
    Table t;
    t.planned = 1;
    t.rounds = 3;
    const std::string absent = G(0, '0', 'R');
    t.Add(3, {G(2, c.a), absent, G(3, '1', 'N')});
    t.Add(3, {G(1, c.b, 'N'), G(3, '2'), absent});
    t.Add(3, {absent, G(2, '0', 'N'), G(1, '1')});
    Outcome out = Compute(t);
    std::string marks;
    for (int p = 1; p <= 3; ++p) marks += out.standings.marks[p].encounter;
    EXPECT_EQ(marks, c.marks) << c.a << c.b;
  }
}

// Damaged records that disagree: A's round 1 names B and a loss, B's names C and a win. B's
// win is not over A, so the direct encounter credits nobody and A stays above B.
TEST(Standings, DirectEncounterNeedsTheWinnersRecordToNameTheTiedPlayer) {
  Table t;
  t.planned = 1;
  t.rounds = 2;
  const int c = 3, d = 4;
  int a = t.Add(2, {G(2, '0'), G(d, '2')});
  int b = t.Add(2, {G(c, '2', 'N'), G(d, '0', 'N')});
  t.Add(0);  // C
  t.Add(4);  // D
  StandingsRules rules;
  rules.stages = {StandingsStage::kDirectEncounter};
  for (StandingsOrder order : {StandingsOrder::kScoreFirst, StandingsOrder::kSingleKey}) {
    rules.order = order;
    const Standings s = Compute(t, rules).standings;
    EXPECT_EQ(s.tie_break[a], s.tie_break[b]);
    EXPECT_EQ(s.marks[a], Marks{});
    EXPECT_EQ(s.marks[b], Marks{});
    EXPECT_EQ(s.place[a] + 1, s.place[b]);
  }
}

TEST(Standings, FivePlayerTieStageByStage) {
  // A1, A2 (weakest opponent 4) and B1, B2, B3 (weakest 3) share score and Buchholz. A1 beat
  // A2; B1 beat B2 and B3, who drew.
  Table t;
  const int h3 = 6, h4 = 7, h6 = 8, h7 = 9;
  int a1 = t.Add(5, {G(2, '2'), G(h4, '1'), G(h6, '1'), G(h6, '1')});
  int a2 = t.Add(5, {G(1, '0', 'N'), G(h4, '1'), G(h6, '1'), G(h6, '1')});
  int b1 = t.Add(5, {G(4, '2'), G(5, '2'), G(h3, '1'), G(h7, '1')});
  int b2 = t.Add(5, {G(3, '0', 'N'), G(5, '1'), G(h3, '1'), G(h7, '1')});
  int b3 = t.Add(5, {G(4, '1', 'N'), G(3, '0', 'N'), G(h3, '1'), G(h7, '1')});
  for (int score : {3, 4, 6, 7}) t.Add(score);

  // The single key lets B1 pass A2 at the second stage.
  Outcome literal = Compute(t, Order(StandingsOrder::kSingleKey));
  std::vector<int> order = literal.Order();
  EXPECT_EQ(std::vector<int>(order.begin() + 2, order.begin() + 7),
            (std::vector<int>{a1, b1, a2, b2, b3}));

  // Score first: the first stage parted the two groups for good.
  Outcome sound = Compute(t);
  order = sound.Order();
  EXPECT_EQ(std::vector<int>(order.begin() + 2, order.begin() + 7),
            (std::vector<int>{a1, a2, b1, b2, b3}));
  const Standings& s = sound.standings;
  EXPECT_EQ(s.marks[a1], (Marks{.encounter = '*', .discarded = 4}));
  EXPECT_EQ(s.marks[a2], (Marks{.discarded = 4}));
  EXPECT_EQ(s.marks[b1], (Marks{.encounter = '*', .discarded = 3}));
  EXPECT_EQ(s.marks[b2], (Marks{.discarded = 3}));
  // B2 and B3 stay tied to the last stage: both drew with the leader.
  EXPECT_EQ(s.stages_run, 4);
  ASSERT_EQ(s.last_stage.size(), 2u);
  EXPECT_EQ(s.LastStageValue(b2), 1.0f);
  EXPECT_EQ(s.LastStageValue(a1), 0.0f);
  EXPECT_EQ(sound.screen[3], "Cfr.CLASSIFICA");
  EXPECT_EQ(sound.beeps, 3);  // "Num. vittorie" is silent
}

// With no program running: each stage is told to the rules, once as it starts, and nothing
// reaches the screen.
TEST(Standings, StagesToldWithoutAScreen) {
  Table t;
  t.planned = t.rounds = 1;
  t.Add(2);
  t.Add(2);
  t.Add(0);
  struct Told {
    StandingsStage stage;
    std::string name;
    bool beep;
    bool operator==(const Told&) const = default;
  };
  std::vector<Told> told;
  StandingsRules rules;
  rules.comparison_name = "Cfr.";
  rules.on_stage = [&](const common::StandingsStageStart& start) {
    told.push_back({start.stage, start.name, start.beep});
  };
  const sup::Screen before = sup::TheScreen();
  Standings out;
  common::ComputeStandings(Input(t), rules, out);
  const std::vector<Told> expected = {{StandingsStage::kDiscardedScore, "Punti scartati", true},
                                      {StandingsStage::kDirectEncounter, "Inc. diretti", true},
                                      {StandingsStage::kWins, "Num. vittorie", false},
                                      {StandingsStage::kComparison, "Cfr.", true}};
  EXPECT_TRUE(told == expected);
  EXPECT_EQ(out.stages_run, 4);
  const sup::Screen& after = sup::TheScreen();
  for (int row = 1; row <= sup::kRows; ++row)
    EXPECT_EQ(after.RowText(row), before.RowText(row)) << row;
  EXPECT_EQ(after.row(), before.row());
  EXPECT_EQ(after.column(), before.column());
}

TEST(Standings, PerformanceStageAcrossTieGroups) {
  // Places 4-5 value 9.0 (1500, 1550), place 6 untied with 8.5, places 7-8 value 8.0
  // (2600, 1400).
  Table t;
  t.planned = t.rounds = 2;
  const int h18 = 6, h17 = 7, h16 = 8, h0 = 9;
  int g1a = t.Add(5, {G(h18, '1'), G(h0, '1')});
  int g1b = t.Add(5, {G(h18, '1'), G(h0, '1')});
  int lone = t.Add(5, {G(h17, '1'), G(h0, '1')});
  int g2a = t.Add(5, {G(h16, '1'), G(h0, '1')});
  int g2b = t.Add(5, {G(h16, '1'), G(h0, '1')});
  for (int score : {18, 17, 16, 0}) t.Add(score);
  t.performances = {0, 1500, 1550, 0, 2600, 1400, 0, 0, 0, 0};
  StandingsRules rules;
  rules.stages = {StandingsStage::kPerformance};

  rules.order = StandingsOrder::kSingleKey;
  std::vector<int> order = Compute(t, rules).Order();
  EXPECT_EQ(std::vector<int>(order.begin() + 3, order.end() - 1),
            (std::vector<int>{g2a, g1b, lone, g1a, g2b}));

  rules.order = StandingsOrder::kScoreFirst;
  Outcome sound = Compute(t, rules);
  order = sound.Order();
  EXPECT_EQ(std::vector<int>(order.begin() + 3, order.end() - 1),
            (std::vector<int>{g1b, g1a, lone, g2a, g2b}));
  EXPECT_EQ(sound.standings.LastStageValue(g2a), 2600.0f);
  EXPECT_EQ(sound.standings.last_stage.size(), 4u);
  EXPECT_EQ(sound.screen[0], "Performance");
  EXPECT_EQ(sound.beeps, 0);
  EXPECT_EQ(sound.standings.tie_break[g1a], 9.0f);  // the stage never touches it
}

TEST(Standings, ComparisonStage) {
  // X and Y (4 half points, alike) lost to places 2 and 3, beat the player of their own score
  // at place 5 (passed over) and the one at place 8: best place 8.
  Table t;
  int x = 7, y = 8;
  t.Add(12);
  t.Add(10);
  t.Add(8);
  t.Add(6);
  t.Add(4, {G(1, '1'), G(2, '1'), G(3, '1'), G(4, '1')});
  t.Add(2);
  for (int i = 0; i < 2; ++i) t.Add(4, {G(2, '0'), G(5, '2'), G(3, '0'), G(6, '2')});
  t.Add(0);
  Outcome out = Compute(t);
  const Standings& s = out.standings;
  EXPECT_EQ(s.place[5], 5);
  EXPECT_EQ(s.LastStageValue(x), 8.0f);
  EXPECT_EQ(s.LastStageValue(y), 8.0f);
  EXPECT_EQ(s.marks[x], (Marks{.discarded = 2, .wins = 2}));
  float value = 11;
  for (double amount : {2 / 200.0, 2 / 1000.0, 1 / 450.0})
    value = static_cast<float>(value + amount);
  EXPECT_EQ(s.value[x], value);

  // Fifteen players tied to the end: every one gets the comparison, or only the first 12
  // under a cap of twice 6 rounds.
  Table many;
  many.planned = 6;
  many.rounds = 1;
  for (int i = 0; i < 15; ++i) many.Add(2);
  many.Add(0);
  EXPECT_EQ(Compute(many).standings.last_stage.size(), 15u);
  StandingsRules capped;
  capped.order = StandingsOrder::kSingleKey;
  capped.comparison_cap = 12;
  EXPECT_EQ(Compute(many, capped).standings.last_stage.size(), 12u);
}

TEST(Standings, DummyNeverPassesARealPlayerOfItsScore) {
  // Two real players and a "ZX" record, 3 half points each; the real players' Buchholz is 2.0,
  // their weakest opponents score 0 and 1, so the discarded-score stage puts B above A.
  struct Case {
    const char* what;
    int first_opponent;  // the dummy's, besides the player of 4 half points
    float tie_break;     // the dummy's Buchholz
  };
  const int h0 = 4, h1 = 5, h2 = 6, h4 = 7, h8 = 8;
  const Case cases[] = {
      // Level on Buchholz the dummy is tied with neither: no stage for it, though its weakest
      // opponent (2) would put it first.
      {"the discarded score would put the dummy first", h2, 2.0f},
      // (8 + 4 - 4) / 2 = 4.0: the first ranking itself would put it first.
      {"a better Buchholz would put the dummy first", h8, 4.0f},
  };
  for (const Case& c : cases) {
    Table t;
    t.planned = t.rounds = 2;
    int a = t.Add(3, {G(h0, '1'), G(h4, '1')});
    int b = t.Add(3, {G(h1, '1'), G(h4, '1')});
    int dummy = t.Add(3);
    t.records[dummy] =
        common::RecordHead("ZX.ASSENTE  3", "", "") + G(c.first_opponent, '1') + G(h4, '1');
    for (int score : {0, 1, 2, 4, 8}) t.Add(score);
    for (StandingsOrder rule : {StandingsOrder::kScoreFirst, StandingsOrder::kSingleKey}) {
      Outcome out = Compute(t, Order(rule));
      const Standings& s = out.standings;
      EXPECT_EQ(s.tie_break[dummy], c.tie_break) << c.what;
      EXPECT_EQ(s.marks[dummy], Marks{}) << c.what;
      EXPECT_EQ(s.marks[a], Marks{}) << c.what;
      const std::vector<int> order = out.Order();
      EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 5),
                (std::vector<int>{h8, h4, b, a, dummy}))
          << c.what << " " << static_cast<int>(rule);
      EXPECT_EQ(s.place[dummy], 5) << c.what;  // its place is still counted
    }
  }
}

// The single key re-sorts every tied player together over the places the ties hold, which
// need not be next to each other; two dummies tied with each other sort first there by their
// better Buchholz, yet no dummy may end above a real player of its score.
TEST(Standings, SingleKeyKeepsEveryDummyBelowTheRealPlayersOfItsScore) {
  {
    // Five players of 5 half points: R1 and R2 tied on 9.0, R3 alone on 8.0, the dummies D1
    // and D2 tied on 11.0 below them. The tied players hold places 3, 4, 6 and 7: the dummies
    // give places 3 and 4 back to R1 and R2, and R3 keeps place 5.
    Table t;
    const int h2 = 6, h4 = 7, h6 = 8, h8 = 9;
    int r1 = t.Add(5, {G(h2, '1'), G(h4, '1'), G(h6, '1'), G(h8, '1')});
    int r2 = t.Add(5, {G(h2, '1'), G(h4, '1'), G(h6, '1'), G(h8, '1')});
    int r3 = t.Add(5, {G(h2, '1'), G(h4, '1'), G(h6, '1'), G(h6, '1')});
    int d1 = t.Add(5), d2 = t.Add(5);
    for (int d : {d1, d2})
      t.records[d] = common::RecordHead("ZX.ASSENTE " + std::to_string(d), "", "") + G(h4, '1') +
                     G(h6, '1') + G(h8, '1') + G(h8, '1');
    for (int score : {2, 4, 6, 8}) t.Add(score);
    const Outcome out = Compute(t, Order(StandingsOrder::kSingleKey));
    EXPECT_EQ(out.standings.tie_break[d1], 11.0f);
    EXPECT_EQ(out.standings.tie_break[r3], 8.0f);
    EXPECT_EQ(out.Order(), (std::vector<int>{h8, h6, r1, r2, r3, d1, d2, h4, h2}));
  }
  // Eleven rounds. X1 and X2: 7 half points, Buchholz 0.0 (key -350); the dummies D1 and D2:
  // 6 half points, Buchholz 60.0 (key -360); R: 6 half points, Buchholz 0.0 (key -300). The
  // first ranking puts the dummies below R, at places 5 and 6, X1 and X2 at 2 and 3. The first
  // stage sorts the dummies before X1 and X2, into places 2 and 3 above R: R goes back above
  // them, the dummies stay in their order.
  Table t;
  t.rounds = 11;
  const int h0 = 6, h12 = 7;
  std::vector<std::string> weak(11, G(h0, '1')), strong(11, G(h12, '1'));
  int x1 = t.Add(7, weak), x2 = t.Add(7, weak);
  int d1 = t.Add(6), d2 = t.Add(6);
  for (int d : {d1, d2}) {
    t.records[d] = common::RecordHead("ZX.ASSENTE " + std::to_string(d), "", "");
    for (const std::string& g : strong) t.records[d] += g;
  }
  int r = t.Add(6, weak);
  t.Add(0);
  t.Add(12);
  const Outcome out = Compute(t, Order(StandingsOrder::kSingleKey));
  EXPECT_EQ(out.standings.tie_break[d1], 60.0f);
  EXPECT_EQ(out.Order(), (std::vector<int>{h12, r, d1, d2, x1, x2, h0}));
}

TEST(Standings, WinsAndDiscardedScoreMarks) {
  struct Case {
    bool over_the_board_only;
    int weakest;  // the opponents' lowest score
    Marks marks;
    int wins;
  };
  const Case cases[] = {{true, 6, {.discarded = 6, .wins = 3}, 3},
                        {false, 6, {.discarded = 6, .wins = 4}, 4},
                        {true, 18, {.discarded = 15, .wins = 3}, 3}};
  for (const Case& c : cases) {
    Table t;
    t.rounds = 10;  // the weakest score is taken from at most twice the rounds
    // Two alike players with three wins over the board, one by forfeit, six draws.
    std::vector<std::string> groups = {G(3, '2'), G(4, '2', 'N'), G(5, '2'), G(6, '2', 'F')};
    for (int r = 0; r < 6; ++r) groups.push_back(G(3 + r % 4, '1'));
    for (int i = 0; i < 2; ++i) t.Add(8, groups);
    for (int i = 0; i < 4; ++i) t.Add(c.weakest + i);
    StandingsRules rules;
    rules.wins_over_the_board_only = c.over_the_board_only;
    rules.stages.pop_back();
    const Standings s = Compute(t, rules).standings;
    EXPECT_EQ(s.marks[1], c.marks);
    // The weakest score itself, not the mark's 15, makes the amount.
    float value = static_cast<float>(s.tie_break[1] + c.weakest / 200.0);
    EXPECT_EQ(s.value[1], static_cast<float>(value + c.wins / 1000.0));
  }
}

TEST(Standings, UnplayedGamesCountAsDrawsForTheOpponents) {
  struct Case {
    std::vector<std::string> groups;
    int adjustment;
  };
  const Case cases[] = {
      {{G(2, '2'), G(3, '2', 'N'), G(4, '0', 'G'), G(5, '0', 'G')}, 2},
      {{G(2, '2', 'F'), G(3, '2', 'A'), G(4, '0', 'R')}, -1},
      {{G(2, '1'), G(3, ' ', 'R')}, 1},
      {{}, 0},
      // Damaged groups: only a round with neither opponent nor kind letter is no group.
      {{G(0, '0', 'R'), G(2, '2')}, 1},
      {{G(2, '0', ' '), G(3, '2', 'N')}, 1},
  };
  for (const Case& c : cases) {
    std::string record = common::RecordHead("X", "", "");
    for (const std::string& g : c.groups) record += g;
    EXPECT_EQ(common::UnplayedAdjustment(record, 4), c.adjustment) << record;
  }
  // The player's opponents then count 4 + 2; the player's own score stays.
  Table t;
  t.planned = 1;
  t.rounds = 1;
  t.Add(2, {G(2, '2')});
  t.Add(4, {G(1, '0', 'N')});
  t.Add(0);
  t.adjustments = {0, 0, 2, 0};
  const Standings s = Compute(t).standings;
  EXPECT_EQ(s.tie_break[1], 2.0f);  // (6 - 2) / 2: the lowest starts at twice the rounds
  t.rounds = 2;
  t.records[1] += G(3, '2');
  EXPECT_EQ(Compute(t).standings.tie_break[1], 3.0f);  // (6 + 0 - 0) / 2
  EXPECT_EQ(Compute(t).standings.player[1], 2);
}

}  // namespace
