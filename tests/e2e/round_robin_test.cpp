// Six players, five rounds: every player meets every other once, and the final standings
// break ties by Sonneborn-Berger.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "harness/program_run.h"
#include "invariants.h"

namespace {

using sup::KeyScript;

constexpr int kPlayers = 6;
constexpr int kRounds = 5;

const char* const kNames[kPlayers] = {"ALFA ANNA",  "BETA BRUNO",  "GAMMA GINO",
                                      "DELTA DINA", "EPSILON EVA", "ZETA ZENO"};

// The result typed for a board by round and board: wins, losses and draws mixed so that
// scores tie and Sonneborn-Berger has to separate them.
char ResultKey(int round, int board) {
  static const char kKeys[kRounds][3] = {
      {'1', 'X', '0'}, {'X', '1', '0'}, {'0', '1', 'X'}, {'1', '0', 'X'}, {'X', 'X', '1'}};
  return kKeys[round - 1][board];
}

class RoundRobin : public ::testing::Test {
 protected:
  harness::ProgramRun run;

  e2e::SectionData Section() { return e2e::ParseSection(run.ReadFile("T1.A")); }

  void Chain(const std::string& first, const KeyScript& keys,
             const std::vector<std::string>& expected) {
    EXPECT_EQ(run.Chain(first, keys), expected);
    EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone);
  }

  static void TypeResults(KeyScript& keys, int round, const std::vector<e2e::Board>& boards) {
    for (size_t b = 0; b < boards.size(); ++b)
      keys.Line(std::to_string(boards[b].white)).Key(ResultKey(round, static_cast<int>(b)));
  }
};

TEST_F(RoundRobin, SixPlayersFiveRoundsEndWithSonnebornBerger) {
  // A new tournament whose section A plays five rounds; six players by hand, round 1 by the
  // Italo-Swiss rule, then on to ROUNDS.
  KeyScript keys = KeyScript().Line("1").Line("T1").Line("GIRONE").Key('Z').Key('R');
  for (int i = 1; i <= 5; ++i)
    keys.Enter()
        .Key(sup::kBackspace)
        .Key(sup::kBackspace)
        .Line(i == 1 ? std::to_string(kRounds) : "8");
  keys.Line("TORINO").Line("BIANCHI").Line("1 MAGGIO").Key('C');
  keys.Key('A').Key('1');
  for (int i = 0; i < kPlayers; ++i)
    keys.Line(kNames[i]).Line("MI").Enter().Line(std::to_string(2000 - 50 * i)).Enter().Line("");
  keys.Enter().Key('7').Key(' ').Key('1').Key('1').Key('F');
  Chain("ENTRIES", keys, {"ENTRIES", "ROUNDS"});
  e2e::SectionData s = Section();
  ASSERT_EQ(s.round, 1);
  ASSERT_EQ(s.count, kPlayers);
  e2e::CheckSection(s, false);

  // Rounds 2 to 5 paired by the program: with these results the pairing meets no rematch.
  for (int round = 1; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    KeyScript results = KeyScript().Key('A').Key('1');
    TypeResults(results, round, e2e::Boards(s));
    Chain("ROUNDS", results, {"ROUNDS"});
    s = Section();
    e2e::CheckSection(s, true);

    KeyScript pairing = KeyScript().Key('A').Key('4').Key('4');
    for (int i = 0; i < 12; ++i) pairing.Key('9');
    pairing.Key('1');
    Chain("ROUNDS", pairing, {"ROUNDS"});
    s = Section();
    ASSERT_EQ(s.round, round + 1);
    e2e::CheckSection(s, false);
    EXPECT_TRUE(e2e::Rematches(s, s.round).empty());
  }

  // The last round in FINALS, the final standings to "FILE ".
  KeyScript last = KeyScript().Key('F').Key('A').Key('1');
  TypeResults(last, kRounds, e2e::Boards(s));
  last.Key('8').Key('8').Key('1');
  Chain("ROUNDS", last, {"ROUNDS", "FINALS"});
  s = Section();
  e2e::CheckSection(s, true);
  EXPECT_TRUE(e2e::Rematches(s, s.round).empty());
  // Every player has met every other once, three times with White or twice.
  for (int p = 1; p <= kPlayers; ++p) {
    std::set<int> met;
    int whites = 0;
    for (int k = 1; k <= kRounds; ++k) {
      e2e::Group g = e2e::GroupAt(s.Record(p), k);
      met.insert(g.opponent);
      whites += g.kind == 'B';
    }
    EXPECT_EQ(met.size(), 5u) << "player " << p;
    EXPECT_FALSE(met.count(p));
    EXPECT_TRUE(whites == 2 || whites == 3) << "player " << p;
  }

  const std::string printed = run.ReadFile("T1.TXT");
  ASSERT_NE(printed.find("punti sonn"), std::string::npos) << printed;
  std::vector<e2e::StandingsLine> lines = e2e::ParseStandings(printed);
  e2e::CheckStandings(s, lines, [&](int p) { return e2e::SonnebornBerger(s, p); });
  // Sonneborn-Berger ends the procedure: players still equal stay in number order.
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].score == lines[i - 1].score && lines[i].tie_break == lines[i - 1].tie_break) {
      EXPECT_GT(lines[i].player, lines[i - 1].player) << "place " << i + 1;
    }
  }
  e2e::CheckPositions(run.ReadFile("T1.ACL"), lines);
}

}  // namespace
