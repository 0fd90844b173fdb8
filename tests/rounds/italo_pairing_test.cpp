// The Italo-Swiss pairing: the pair test, the colours, the unpaired player, the pass with its
// repair, the application of a pairing and its confirmation. The expected pairings are worked
// out by hand from the pairing steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "harness/config_file.h"
#include "harness/tournament_files.h"
#include "pairing_fixture.h"
#include "rounds/rounds.h"

namespace {

using namespace pairing_test;
using rounds::PairingContext;
using rounds::PassOutcome;
using rounds::PassState;
using rounds::PassStep;

// --- MayMeet ----------------------------------------------------------------------------------

TEST(MayMeet, EveryEarlierContactCounts) {
  // Round 1: 1-2, 3-4, 5 the unpaired player against 6 withdrawn; round 2: 6 readmitted.
  SectionBuilder b(6);
  b.Round({{1, 2, 2}, {3, 4, 1}}, {5, 6});
  b.Round({{1, 3, 0}, {2, 5, 1}, {6, 4, 2}});
  PairingContext& r = b.Done();
  r.section.current_round = 3;  // the round being made
  struct Case {
    int i, j, met;
  } cases[] = {
      {2, 1, 1}, {1, 2, 1},  // a game
      {5, 6, 1}, {6, 5, 1},  // a point without a game against a withdrawn player, readmitted
      {4, 6, 1},             // the readmitted player's game
      {1, 4, 0}, {3, 5, 0}, {2, 6, 0},
  };
  harness::ProgramRun run;
  OnScreen(run, [&] {
    for (const Case& c : cases)
      EXPECT_EQ(rounds::MayMeet(r, c.i, c.j, trace), c.met == 0) << c.i << "-" << c.j;
    r.section.current_round = 1;  // making round 1: nobody has met anybody
    EXPECT_TRUE(rounds::MayMeet(r, 2, 1, trace));
  });
}

TEST(MayMeet, TwoWithdrawnPlayersHaveMet) {
  SectionBuilder b(4);
  b.Round({{1, 2, 2}}, {}, {{3, 4}});
  PairingContext& r = b.Done();
  r.section.current_round = 2;
  harness::ProgramRun run;
  OnScreen(run, [&] { EXPECT_FALSE(rounds::MayMeet(r, 3, 4, trace)); });
}

// --- AllocateItaloColours -----------------------------------------------------------------------

TEST(AllocateItaloColours, CountsWeightsScoresAndNumbers) {
  struct Case {
    const char* what;
    std::string groups_i, groups_j;
    int score_i, score_j;
    int i, j;
    bool j_white;
  } cases[] = {
      {"fewer white-side rounds get White", "002B1003B1004N1", "001B1005B1006B1", 0, 9, 1, 2,
       false},
      // No test of the colours in a row: White a third time.
      {"fewer white-side rounds get White after two", "002N1003B1004B1", "001B1005B1006B1", 0, 0, 1,
       2, false},
      {"more white-side rounds give White away", "002B1003B1004B1", "001N1005B1006N1", 0, 0, 1, 2,
       true},
      {"a bye is a white-side round", "002A2003N1004N1", "001N1005N1006N1", 0, 2, 1, 2, true},
      {"a withdrawn round is not", "002R0003B1004N1", "001N1005N1006B1", 0, 0, 1, 2, false},
      // The forfeit win as White counts as the more recent white-side round.
      {"a forfeit won as White is a white-side round", "002N1003F2", "001B1005N1", 0, 0, 1, 2,
       true},
      {"a forfeit lost as Black is not", "002N1003G0", "001N1005B1", 0, 0, 1, 2, false},
      {"the more recent white loses it", "002N1003B1004N1", "001B1005N1006N1", 0, 0, 1, 2, true},
      {"the older white keeps it", "002B1003N1004N1", "001N1005B1006N1", 0, 0, 1, 2, false},
      {"fewer points get White", "002B1003N1", "001B1005N1", 1, 3, 1, 2, false},
      {"more points give White away", "002B1003N1", "001B1005N1", 4, 3, 1, 2, true},
      {"last round Black: the higher number White", "002B1003N1", "001B1005N1", 2, 2, 1, 2, true},
      {"last round Black, order reversed", "002B1003N1", "001B1005N1", 2, 2, 2, 1, false},
      {"last round withdrawn: the higher number White", "002B1003R0", "001B1005R0", 2, 2, 1, 2,
       true},
      {"last round White: the lower number White", "002N1003B1", "001N1005B1", 2, 2, 1, 2, false},
      {"last round White, order reversed", "002N1003B1", "001N1005B1", 2, 2, 2, 1, true},
      {"last round a bye: the lower number White", "002N1003A2", "001N1005A2", 2, 2, 2, 1, true},
      {"last round a forfeit won as White: the lower number White", "002N1003F2", "001N1005B1", 2,
       2, 1, 2, false},
  };
  harness::ProgramRun run;
  OnScreen(run, [&] {
    for (const Case& c : cases) {
      SectionBuilder b(6);
      PairingContext& r = b.r;
      const int rounds_played = static_cast<int>(c.groups_i.size()) / 5;
      r.section.current_round = rounds_played + 1;
      r.record_length = common::RecordLength(rounds_played);
      r.section.records[c.i] += c.groups_i;
      r.section.records[c.j] += c.groups_j;
      r.scores[c.i] = c.score_i;
      r.scores[c.j] = c.score_j;
      EXPECT_EQ(rounds::AllocateItaloColours(r, c.i, c.j), c.j_white) << c.what;
    }
  });
}

TEST(AllocateItaloColours, KeepsTheWeightsForTheErrorTrap) {
  SectionBuilder b(6);
  PairingContext& r = b.r;
  r.section.current_round = 3;
  r.record_length = common::RecordLength(2);
  r.section.records[1] += "002B1003B1";  // rounds 1 and 2: 8 + 16
  r.section.records[2] += "001N1005B1";  // round 2: 16
  harness::ProgramRun run;
  OnScreen(run, [&] { rounds::AllocateItaloColours(r, 1, 2); });
  EXPECT_EQ(r.colour_weight_1, 24.0f);
  EXPECT_EQ(r.colour_weight_2, 16.0f);
}

// --- The unpaired player ----------------------------------------------------------------------

// Players 1 to 7 and player 8 withdrawn in every round, three rounds played. `byes[k]` is the
// number of rounds (from round 1) in which k had his point against player 8.
PairingContext& ByeSection(SectionBuilder& b, const std::vector<int>& byes,
                           const std::vector<int>& scores) {
  PairingContext& r = b.r;
  r.section.current_round = 3;
  for (int k = 1; k <= 7; ++k) {
    for (int round = 1; round <= 3; ++round) {
      const bool bye = round <= byes[k - 1];
      r.section.records[k] += bye ? "008A2" : SectionBuilder::Group(k % 7 + 1, 'B', '1');
    }
  }
  for (int round = 1; round <= 3; ++round) r.section.records[8] += "001R0";
  b.order = {1, 2, 3, 4, 5, 6, 7, 8};
  b.Done();
  for (int k = 1; k <= 7; ++k) r.scores[k] = scores[k - 1];
  return r;
}

TEST(UnpairedPlayer, CandidatesByByesAndScores) {
  struct Case {
    const char* what;
    std::vector<int> byes, scores;  // players 1 to 7
    std::vector<int> candidates;
  } cases[] = {
      {"no byes: the lowest score level, highest number first",
       {0, 0, 0, 0, 0, 0, 0},
       {12, 10, 8, 8, 6, 4, 4},
       {7, 6}},
      {"one bye, the next member a point higher: taken",
       {0, 0, 0, 0, 0, 0, 1},
       {12, 10, 8, 8, 6, 6, 4},
       {7}},
      {"one bye, the next member on his score: passed over",
       {0, 0, 0, 0, 0, 0, 1},
       {12, 10, 8, 8, 6, 4, 4},
       {6}},
      {"one bye, the next member half a point higher: passed over",
       {0, 0, 0, 0, 0, 0, 1},
       {12, 10, 8, 8, 5, 5, 4},
       {6, 5}},
      {"one bye after a candidate: passed over",
       {0, 0, 0, 0, 0, 1, 0},
       {12, 10, 8, 8, 8, 4, 4},
       {7}},
      {"two byes never, three always", {0, 0, 0, 0, 0, 3, 2}, {12, 10, 8, 8, 6, 4, 4}, {6}},
      {"nobody qualifies: the fewest byes, lowest-ranked first",
       {2, 2, 2, 2, 2, 1, 2},
       {12, 10, 8, 8, 4, 4, 4},
       {6}},
      {"nobody qualifies, equal byes: the lowest-ranked",
       {2, 2, 2, 2, 2, 2, 2},
       {12, 10, 8, 8, 6, 4, 4},
       {7}},
  };
  harness::ProgramRun run;
  OnScreen(run, [&] {
    for (const Case& c : cases) {
      SectionBuilder b(8);
      PairingContext& r = ByeSection(b, c.byes, c.scores);
      ASSERT_EQ(r.withdrawn_count, 1);
      rounds::PrepareItaloPairing(r);
      EXPECT_EQ(Numbers(r.unpaired_candidates), c.candidates) << c.what;
    }
  });
}

TEST(UnpairedPlayer, ByeCountCountsOwnWithdrawals) {
  SectionBuilder b(8);
  b.Round({{1, 2, 2}, {3, 4, 2}, {5, 6, 2}}, {7, 8});
  b.Round({{1, 3, 2}, {2, 5, 2}, {4, 7, 1}}, {}, {{6, 8}});
  PairingContext& r = b.Done();
  harness::ProgramRun run;
  OnScreen(run, [&] {
    EXPECT_EQ(rounds::ByeCount(r, 7, 2), 1);  // his point against the withdrawn 8
    EXPECT_EQ(rounds::ByeCount(r, 6, 2), 1);  // withdrawn himself against 8
    EXPECT_EQ(rounds::ByeCount(r, 8, 2), 1);  // against 6 withdrawn; not against 7 ("A")
    EXPECT_EQ(rounds::ByeCount(r, 1, 2), 0);
  });
}

// --- The pass ---------------------------------------------------------------------------------

// Runs the computation of the next round on the screen.
PassOutcome Compute(harness::ProgramRun& run, PairingContext& r) {
  PassOutcome outcome{};
  OnScreen(run, [&] { outcome = rounds::ComputeItaloPairing(r, trace); });
  return outcome;
}

TEST(ItaloPass, EightPlayersAfterRoundOne) {
  // 1-0 on boards 1 and 3, a draw on board 2, Black wins board 4. Scores 1, 5, 8: 2; 3, 4: 1.
  SectionBuilder b(8);
  b.Round({{1, 2, 2}, {3, 4, 1}, {5, 6, 2}, {7, 8, 0}});
  PairingContext& r = b.Done();
  harness::ProgramRun run;
  ASSERT_EQ(Compute(run, r), PassOutcome::kAccepted);
  const PassState& w = r.pass;
  // From the start player 7: 8 waits for 1; 5 for 3 (level 2 back after 3 at level 1); 4 for 6;
  // 7 for 2.
  EXPECT_EQ(Numbers(w.seq), (std::vector<int>{8, 1, 5, 3, 4, 6, 7, 2}));
  EXPECT_EQ(r.section.current_round, 2);
  EXPECT_EQ(r.pass_last, 2);
  EXPECT_EQ(r.invalid_round, 0);
  OnScreen(run, [&] { rounds::BuildBoards(r, w.seq); });
  // 8 has had less White than 1; 3 fewer points than 5; 6 fewer than 4; 2 less White than 7.
  EXPECT_EQ(std::vector<int>(r.section.pairing.begin() + 1, r.section.pairing.begin() + 9),
            (std::vector<int>{8, 1, 3, 5, 6, 4, 2, 7}));
  EXPECT_EQ(r.section.records[8].substr(30), "007N2001B");
  EXPECT_EQ(r.section.records[1].substr(30), "002B2008N");
  EXPECT_EQ(r.section.records[2].substr(30), "001N0007B");
  EXPECT_EQ(r.section.records[7].substr(30), "008B0002N");
}

TEST(ItaloPass, FailureOnTheLastBoardMendedByTheExchange) {
  SectionBuilder b(6);
  b.Round({{1, 2, 2}, {3, 4, 2}, {5, 6, 2}});
  b.Round({{1, 3, 2}, {5, 2, 1}, {4, 6, 2}});
  PairingContext& r = b.Done();  // scores 1:4 5:3 3:2 4:2 2:1 6:0
  harness::ProgramRun run;
  ASSERT_EQ(Compute(run, r), PassOutcome::kAccepted);
  const PassState& w = r.pass;
  // The pass makes 1-5, 3-2 and leaves 4 with 6, whom he has met: " : ", 4-6 untested; the
  // exchange refuses 3-4 and takes 3-6 with 2-4.
  EXPECT_EQ(Numbers(w.seq), (std::vector<int>{1, 5, 3, 6, 2, 4}));
  bool colon = false;
  for (const std::string& row : run.Screen()) colon |= row.find(" :") != std::string::npos;
  EXPECT_TRUE(colon);
  EXPECT_EQ(r.invalid_round, 0);
  OnScreen(run, [&] { rounds::BuildBoards(r, w.seq); });
  EXPECT_EQ(std::vector<int>(r.section.pairing.begin() + 1, r.section.pairing.begin() + 7),
            (std::vector<int>{5, 1, 6, 3, 2, 4}));
}

TEST(ItaloPass, FourPlayersWhoHaveAllMetAreImpossible) {
  SectionBuilder b(4);
  b.Round({{1, 2, 1}, {3, 4, 1}});
  b.Round({{1, 3, 1}, {2, 4, 1}});
  b.Round({{1, 4, 1}, {2, 3, 1}});
  PairingContext& r = b.Done();
  harness::ProgramRun run;
  EXPECT_EQ(Compute(run, r), PassOutcome::kImpossible);
  const PassState& w = r.pass;
  // From the start player 2 nobody may meet him: 3, 4, 1 follow untested; the exchange finds
  // nothing and NP = 4 allows no search.
  EXPECT_EQ(Numbers(w.seq), (std::vector<int>{2, 3, 4, 1}));
  EXPECT_EQ(r.invalid_round, 1);
}

TEST(ItaloPass, SeveralUnpairedCandidatesLeaveOneAside) {
  // Player 8 withdraws after round 1: seven to pair; 4 and 2 (no points, no bye) are both
  // candidates; 2 is placed, so 4 stays without a board.
  SectionBuilder b(8);
  b.Round({{1, 2, 2}, {3, 4, 2}, {5, 6, 1}, {7, 8, 1}});
  PairingContext& r = b.Done({8});
  harness::ProgramRun run;
  ASSERT_EQ(Compute(run, r), PassOutcome::kAccepted);
  const PassState& w = r.pass;
  EXPECT_EQ(Numbers(w.seq), (std::vector<int>{1, 3, 5, 7, 6, 2}));
  EXPECT_EQ(Numbers(r.unpaired_candidates), std::vector<int>{4});
  EXPECT_EQ(w.np, 6);
  OnScreen(run, [&] {
    rounds::BuildBoards(r, w.seq);
    rounds::CompleteRound(r);
  });
  EXPECT_EQ(std::vector<int>(r.section.pairing.begin() + 1, r.section.pairing.begin() + 9),
            (std::vector<int>{1, 3, 5, 7, 2, 6, 4, 8}));
  EXPECT_EQ(r.section.records[4].substr(30), "003N0008A2");
  EXPECT_EQ(r.section.records[8].substr(30), "007N1004R0");
  EXPECT_EQ(r.scores[4], 2);
}

TEST(ItaloPass, AcceptedRematchMarksTheRoundInvalid) {
  SectionBuilder b(6);
  b.Round({{1, 2, 2}, {3, 4, 2}, {5, 6, 2}});
  PairingContext& r = b.Done();
  r.section.current_round = 2;
  struct Case {
    const char* what;
    std::vector<int> seq;
    int invalid;
  } cases[] = {
      {"no rematch", {1, 3, 5, 2, 4, 6}, 0},
      {"a rematch on a middle board", {1, 3, 5, 6, 2, 4}, 1},
      {"a rematch on the last board", {1, 3, 2, 4, 5, 6}, 1},
  };
  harness::ProgramRun run;
  OnScreen(run, [&] {
    for (const Case& c : cases) {
      r.invalid_round = 0;
      PassState& w = r.pass;
      w = PassState{};
      w.np = 6;
      w.seq = Players(c.seq);
      EXPECT_EQ(rounds::RunPass(r, PassStep::kAccepted, trace), PassOutcome::kAccepted) << c.what;
      EXPECT_EQ(r.invalid_round, c.invalid) << c.what;
    }
  });
}

// A failed pass over ten players, repaired from the failure position: the first depth of the
// search is the deepest whose tail reaches back to it; at the failure position 3 (the count
// minus 7) that is 6, one position earlier 8.
TEST(ItaloPass, TheFirstDepthAtItsBoundary) {
  struct Case {
    int failpos;
    const char* progress;  // the first combination: depth 8, 6 and 4 counts
    const char* pair;      // the anchor (position 10 - depth - 1) with his first candidate
  };
  const Case cases[] = {{3, " 13 ' combinaz.  0  1  0 - -",
                         "  GIOCATORE 03      1.0               GIOCATORE 05      1.0"},
                        {2, " 91 ' combinaz.  1  0  0 - -",
                         "  GIOCATORE 01      1.0               GIOCATORE 03      1.0"}};
  for (const Case& c : cases) {
    SectionBuilder b(10);
    b.Round({{1, 2, 2}, {3, 4, 2}, {5, 6, 2}, {7, 8, 2}, {9, 10, 2}});
    PairingContext& r = b.Done();
    r.section.current_round = 2;
    harness::ProgramRun run;
    OnScreen(run, [&] {
      PassState& w = r.pass;
      w.np = 10;
      w.seq = Players({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
      w.failed = true;
      w.failpos = c.failpos;
      w.low = 0;
      w.high = 2;
      w.level = 0;
      r.excluded.fill(1);
      rounds::RunPass(r, PassStep::kEndOfPass, trace);
    });
    const std::vector<std::string> screen = run.Screen();
    const auto at = std::find(screen.begin(), screen.end(), c.progress);
    ASSERT_NE(at, screen.end()) << c.failpos;
    ASSERT_NE(at + 1, screen.end());
    EXPECT_EQ(*(at + 1), c.pair) << c.failpos;
  }
}

// A section given by its round groups (players 1, 2, ...) and its last pairing list.
PairingContext& FromGroups(SectionBuilder& b, const std::vector<std::string>& groups,
                           const std::vector<int>& pairing) {
  for (size_t k = 0; k < groups.size(); ++k) b.r.section.records[k + 1] += groups[k];
  b.r.section.current_round = static_cast<int>(groups[0].size()) / 5;
  b.order = pairing;
  return b.Done();
}

TEST(ItaloPass, DepthFourFindsANewPartnerForTheAnchor) {
  // Scores 1, 2, 4, 7: 6; 6: 4; 3, 5: 2; 8: 0.
  SectionBuilder b(8);
  PairingContext& r =
      FromGroups(b,
                 {"002B0008N2003N2006B2", "001N2007B1004B1003N2", "004B1006N1001B0002B0",
                  "003N1005B2002N1008N2", "006B0004N0008B2007B0", "005N2003B1007N1001N0",
                  "008B2002N1006B1005N2", "007N0001B0005N0004B0"},
                 {1, 6, 3, 2, 8, 4, 5, 7});
  harness::ProgramRun run;
  ASSERT_EQ(Compute(run, r), PassOutcome::kAccepted);
  const PassState& w = r.pass;
  // The pass: 7-1, 2-6, then 4 has met 3, 5 and 8: " : ", 7 1 2 6 4 3 5 8 (FAILPOS 5). The
  // exchange refuses 4-5 and 4-8; depth 4 on SNAP1 anchors 2 and tries 4, 3, then 5 (the
  // third candidate: 9 combinations); 6, 4, 3, 8 are placed again with their tests.
  EXPECT_EQ(Numbers(w.seq), (std::vector<int>{7, 1, 2, 5, 4, 6, 3, 8}));
  EXPECT_EQ(r.invalid_round, 0);
  EXPECT_EQ(w.repair.At(4).combinations,
            0);  // the repair state is cleared once the pairing is accepted
  bool progress = false;
  for (const std::string& row : run.Screen()) progress |= row == " 9 ' combinaz.  0  0  3 - -";
  EXPECT_TRUE(progress);
}

TEST(ItaloPass, RematchLeftByTheRepairIsFlagged) {
  // Round 9 of sixteen players: the pass fails early and the depth-8 repair re-pairs only the
  // last boards, so a board placed without a test between the failure and them repeats a game.
  SectionBuilder b(16);
  PairingContext& r = FromGroups(
      b,
      {"002B1016N0014B0011N1009B1013N2015N1010B1", "001N1007B0003B0009N1013N2010B0011N0015B0",
       "004B0005B0002N2015B1011N2016N1007B0013N1", "003N2006N2012B2007N1005B1008B2010N2014B0",
       "006B0003N2010B2016N2004N1007B2012N1008B0", "005N2004B0009N2014N0016B0015B2008N1011B0",
       "008B1002N2015N2004B1012B1005N0003N2016B0", "007N1009B2016B1012N1014B1004N0006B1005N2",
       "010B1008N0006B0002B1001N1011B1013B1012N1", "009N1011B1005N0013B2015N1002N2004B0001N1",
       "012B0010N1013N1001B1003B0009N1002B2006N2", "011N2013B2004N0008B1007N1014N1005B1009B1",
       "014B1012N0011B1010N0002B0001B0009N1003B1", "013N1015B0001N2006B2008N1012B1016B2004N2",
       "016B1014N2007B0003N1010B1006N0001B1002N2", "015N1001B2008N1005B0006N2003B1014N0007N2"},
      {4, 14, 5, 8, 7, 16, 12, 9, 6, 11, 1, 10, 13, 3, 2, 15});
  harness::ProgramRun run;
  ASSERT_EQ(Compute(run, r), PassOutcome::kAccepted);
  const PassState& w = r.pass;
  bool rematch = false;
  for (int k = 1; k < w.np; k += 2) {
    const int white = rounds::PlayerAt(w.seq, k), black = rounds::PlayerAt(w.seq, k + 1);
    for (int round = 1; round <= 8; ++round)
      rematch |= common::GroupOf(r.section.records[black], round).opponent == white;
  }
  EXPECT_TRUE(rematch);
  EXPECT_EQ(r.invalid_round, 1);
}

// --- Confirmation -------------------------------------------------------------------------------

TEST(CompleteRound, TheGroupsOfThePlayersWithoutBoard) {
  struct Case {
    std::vector<int> withdrawn;
    int unpaired;
    std::vector<std::string> groups;  // of players 5 to 8 after the round
  } cases[] = {
      {{}, 0, {"", "", "", ""}},
      {{7, 8}, 0, {"", "", "008R0", "007R0"}},
      {{6, 8, 7}, 5, {"006A2", "005R0", "008R0", "007R0"}},
  };
  harness::ProgramRun run;
  OnScreen(run, [&] {
    for (const Case& c : cases) {
      SectionBuilder b(8);
      PairingContext& r = b.r;
      r.withdrawn_players = Players(c.withdrawn);
      r.withdrawn_count = static_cast<int>(c.withdrawn.size());
      r.unpaired_candidates = c.unpaired ? Players({c.unpaired}) : "";
      rounds::CompleteRound(r);
      for (int k = 5; k <= 8; ++k) EXPECT_EQ(r.section.records[k].substr(30), c.groups[k - 5]) << k;
      EXPECT_EQ(r.scores[5], c.unpaired == 5 ? 2 : 0);
    }
  });
}

TEST(BuildBoards, AStringThatIsNoPermutationIsMadeOne) {
  SectionBuilder b(6);
  b.Round({{1, 2, 2}, {3, 4, 2}, {5, 6, 2}});
  PairingContext& r = b.Done();
  r.section.current_round = 2;
  harness::ProgramRun run;
  OnScreen(run, [&] { rounds::BuildBoards(r, Players({1, 3, 3, 5, 2, 9})); });
  EXPECT_EQ(r.invalid_round, 1);
  std::vector<int> list(r.section.pairing.begin() + 1, r.section.pairing.begin() + 7);
  std::sort(list.begin(), list.end());
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(r.section.records[k].size(), 39u) << k;
}

// An odd number to pair and a string without the player left off the boards: the last active
// player not on them stands aside, and the round is shown as not valid.
TEST(BuildBoards, AnOddCountWithoutAnUnpairedPlayerSetsTheLastOneAside) {
  SectionBuilder b(6);
  b.Round({{1, 2, 2}, {3, 4, 2}, {5, 6, 2}});
  PairingContext& r = b.Done();
  r.section.current_round = 2;
  r.withdrawn_players = Players({6});
  r.withdrawn_count = 1;
  r.unpaired_candidates.clear();
  harness::ProgramRun run;
  OnScreen(run, [&] { rounds::BuildBoards(r, Players({1, 3, 2, 4})); });
  EXPECT_EQ(r.unpaired_candidates, Players({5}));
  EXPECT_TRUE(r.invalid_round);
  // The boards as the string gave them, whoever has White.
  const int boards[][2] = {{1, 3}, {2, 4}};
  for (int board = 0; board < 2; ++board) {
    const int white = r.section.pairing[2 * board + 1], black = r.section.pairing[2 * board + 2];
    EXPECT_EQ(std::min(white, black), boards[board][0]) << board;
    EXPECT_EQ(std::max(white, black), boards[board][1]) << board;
  }
}

}  // namespace

namespace {

// --- Generated sections -------------------------------------------------------------------------

// Results of the boards just paired, and what the next load derives, with some withdrawals and
// readmissions in between as menu 2 makes them.
void PlayRound(PairingContext& r, std::mt19937& rng, bool withdrawals) {
  const int np = r.PairedCount();
  for (int k = 1; k + 1 <= np; k += 2) {
    const int w = r.section.pairing[k], b = r.section.pairing[k + 1];
    const int roll = static_cast<int>(rng() % 11);
    const char rw = roll < 4 ? '2' : roll < 7 ? '1' : roll < 10 ? '0' : 'S';
    const char rb = rw == 'S' ? 'S' : static_cast<char>('0' + '2' - rw);
    r.section.records[w] += rw;
    r.section.records[b] += rb;
  }
  SectionBuilder::Derive(r);
  if (!withdrawals) return;
  if (rng() % 4 == 0 && r.ActiveCount() > 0) {
    int p;
    do p = 1 + static_cast<int>(rng() % r.section.count);
    while (r.withdrawn_players.find(rounds::PlayerChar(p)) != std::string::npos);
    r.withdrawn_players.insert(0, 1, rounds::PlayerChar(p));
  } else if (rng() % 6 == 0 && !r.withdrawn_players.empty()) {
    r.withdrawn_players.erase(rng() % r.withdrawn_players.size(), 1);
  }
  r.withdrawn_count = static_cast<int>(r.withdrawn_players.size());
}

bool HaveMet(const PairingContext& r, int a, int b) {
  for (int round = 1; round < r.section.current_round; ++round)
    if (common::GroupOf(r.section.records[b], round).opponent == a) return true;
  return false;
}

TEST(ItaloProperties, GeneratedSections) {
  std::mt19937 rng(20261215);
  const int sizes[] = {2, 4, 4, 6, 6, 8, 8, 10, 12, 12, 14, 16, 18, 20, 24, 30, 40, 64, 100, 254};
  int pairings = 0, impossible = 0;
  harness::ProgramRun run;
  for (int n : sizes) {
    for (int withdrawals = 0; withdrawals <= 1; ++withdrawals) {
      SectionBuilder b(n);
      std::vector<Board> first;
      for (int k = 1; k < n; k += 2) first.push_back({k, k + 1, static_cast<int>(rng() % 3)});
      b.Round(first);
      PairingContext& r = b.Done();
      const int planned = 4 + static_cast<int>(rng() % 8);
      bool finished = false;
      OnScreen(run, [&] {
        for (int round = 2; round <= planned; ++round) {
          const PassOutcome outcome = rounds::ComputeItaloPairing(r, trace);
          const PassState& w = r.pass;
          ++pairings;
          const int active = r.section.count - r.withdrawn_count;
          ASSERT_EQ(r.unpaired_candidates.size(), static_cast<size_t>(active % 2)) << n;
          ASSERT_EQ(w.np, active - active % 2);
          ASSERT_TRUE(rounds::IsPairingPermutation(r, w.seq, w.np)) << n << " round " << round;
          const PlayerString seq = rounds::PairingToApply(w, outcome);
          if (outcome == PassOutcome::kImpossible) ++impossible;
          bool rematch = false;
          for (int k = 1; k + 1 <= w.np; k += 2)
            rematch |= HaveMet(r, rounds::PlayerAt(seq, k), rounds::PlayerAt(seq, k + 1));
          ASSERT_TRUE(!rematch || r.invalid_round) << n << " round " << round;
          rounds::BuildBoards(r, seq);
          rounds::CompleteRound(r);
          r.invalid_round = 0;
          r.excluded.fill(0);
          r.start_player = rounds::PlayerAt(r.PairingString(), active + active % 2 - 1);
          ASSERT_EQ(r.PairingString().size(), static_cast<size_t>(n));
          PlayRound(r, rng, withdrawals);
        }
        finished = true;
      });
      ASSERT_TRUE(finished) << n;
    }
  }
  EXPECT_GT(pairings, 200);
  EXPECT_GT(impossible, 0);  // the small sections run out of opponents
}

}  // namespace

namespace {

// --- Through the program ----------------------------------------------------------------------

// Twelve players, round 1 made by ENTRIES; the results of each round are typed, then menu 2
// pairs the next one and it is confirmed. Player 12 withdraws before round 3 and comes back
// before round 5; 9 and 3 withdraw before round 6.
struct TwelvePlayers : ::testing::Test {
  harness::ProgramRun run;

  // Round groups of players 1 to 12, round by round, with their results.
  const std::vector<std::vector<std::string>> played = {
      {"002B2", "001N0", "004B1", "003N1", "006B0", "005N2", "008B2", "007N0", "010B1", "009N1",
       "012B2", "011N0"},
      {"011B1", "012N1", "009B0", "010N0", "008N0", "007B2", "006N0", "005B2", "003N2", "004B2",
       "001N1", "002B1"},
      {"007N2", "004N1", "008N0", "002B1", "012A2", "009N2", "001B0", "003B2", "006B0", "011N1",
       "010B1", "005R0"},
      {"006N1", "005B2", "012A2", "007B1", "002N0", "001B1", "004N1", "010N0", "011B0", "008B2",
       "009N2", "003R0"},
      {"008B2", "011B1", "005N1", "009B2", "003B1", "010N2", "012N2", "001N0", "004N0", "006B0",
       "002N1", "007B0"},
      {"010B", "007N", "009R0", "005N", "004B", "011N", "002B", "012B", "003R0", "001N", "006B",
       "008N"},
  };
  const std::vector<std::vector<int>> lists = {
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {1, 11, 6, 7, 3, 9, 10, 4, 12, 2, 8, 5},
      {9, 6, 11, 10, 7, 1, 8, 3, 4, 2, 5, 12}, {6, 1, 10, 8, 9, 11, 2, 5, 4, 7, 3, 12},
      {10, 6, 2, 11, 1, 8, 4, 9, 12, 7, 5, 3}, {11, 6, 1, 10, 7, 2, 5, 4, 8, 12, 3, 9},
  };
  // The results typed, White's number first.
  const std::vector<std::vector<std::pair<int, char>>> results = {
      {{1, '1'}, {3, 'X'}, {5, '0'}, {7, '1'}, {9, 'X'}, {11, '1'}},
      {{1, 'X'}, {6, '1'}, {3, '0'}, {10, '1'}, {12, 'X'}, {8, '1'}},
      {{9, '0'}, {11, 'X'}, {7, '0'}, {8, '1'}, {4, 'X'}},
      {{6, 'X'}, {10, '1'}, {9, '0'}, {2, '1'}, {4, 'X'}},
      {{10, '0'}, {2, 'X'}, {1, '1'}, {4, '1'}, {12, '0'}, {5, 'X'}},
  };

  // The section file after round `round` is paired: groups without the result in that round.
  std::string Golden(int round) const {
    std::vector<std::string> records;
    for (int k = 1; k <= 12; ++k) {
      std::string record = Name(k);
      for (int f = 1; f <= round; ++f) {
        std::string group = played[f - 1][k - 1];
        if (f == round && group[3] != 'A' && group[3] != 'R') group.resize(4);
        record += group;
      }
      records.push_back(record);
    }
    return harness::SectionFile("OPEN PROVA", 7, round, records, lists[round - 1]);
  }

  void SetUp() override { Write(run); }

  // Round 1 made, no result in.
  void Write(harness::ProgramRun& to) const {
    harness::TournamentInPlay(
        to,
        harness::ConfigFile({.names = {"MAGISTRALE", "SERIE", "SERIE", "SERIE", "SERIE"},
                             .rounds = {7, 8, 8, 8, 8},
                             .texts = false}),
        "T");
    std::string ratings;
    for (int k = 1; k <= 12; ++k) ratings += "1500,30\r\n";
    to.WriteFile("T.AEL", ratings);
    std::vector<std::string> first;
    for (int k = 1; k <= 12; ++k) first.push_back(Name(k) + played[0][k - 1].substr(0, 4));
    to.WriteFile("T.A", harness::SectionFile("OPEN PROVA", 7, 1, first));
  }

  // The results of a round and the withdrawals toggled in menu 2, up to the pass.
  static sup::KeyScript ToThePass(const std::vector<std::pair<int, char>>& typed,
                                  const std::vector<int>& toggles) {
    sup::KeyScript keys;
    keys.Key('A').Key('1');
    for (auto [player, key] : typed) keys.Line(std::to_string(player)).Key(key);
    if (!toggles.empty()) {
      keys.Key('3');
      for (int p : toggles) keys.Line(std::to_string(p));
      keys.Enter();
    }
    return keys.Key('4');
  }

  // The same, then the pairing confirmed.
  static sup::KeyScript PlayRound(const std::vector<std::pair<int, char>>& typed,
                                  const std::vector<int>& toggles) {
    sup::KeyScript keys = ToThePass(typed, toggles);
    for (int i = 0; i < 12; ++i) keys.Key('9');  // the pauses of the lists
    return keys.Key('1');
  }
};

TEST_F(TwelvePlayers, SixRoundsPairedAsWorkedOut) {
  const std::vector<std::vector<int>> toggles = {{}, {12}, {}, {12}, {9, 3}};
  for (int round = 2; round <= 6; ++round) {
    run.Run(rounds::RoundsMain, PlayRound(results[round - 2], toggles[round - 2]), "ROUNDS");
    ASSERT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone) << round;
    EXPECT_EQ(run.ReadFile("T.A"), Golden(round)) << "round " << round;
    EXPECT_EQ(run.RowTrimmed(3).substr(24), "PROGRAMMA    T U R N I") << round;
  }
  // The previous-pairing file holds the list of round 5.
  std::string previous;
  for (int p : lists[4]) previous += std::to_string(p) + "\r\n";
  EXPECT_EQ(run.ReadFile("T.ATP"), previous);
}

// Rounds 2 and 3 paired in one run, the section kept in memory between them: the pass of round
// 3 starts as after a restart, from White of the last board of round 2 (entry 11: player 8).
TEST_F(TwelvePlayers, TheNextRoundInTheSameRunStartsWhereARestartWould) {
  const sup::KeyScript round2 = PlayRound(results[0], {});
  run.Run(rounds::RoundsMain, sup::KeyScript(round2).Append(ToThePass(results[1], {12})), "ROUNDS");
  const std::vector<std::string> screen = run.Screen();
  EXPECT_NE(std::find(screen.begin(), screen.end(), "abbin.dal 8"), screen.end());

  harness::ProgramRun again;
  Write(again);
  again.Run(rounds::RoundsMain, sup::KeyScript(round2).Append(PlayRound(results[1], {12})),
            "ROUNDS");
  EXPECT_EQ(again.ReadFile("T.A"), Golden(3));
}

}  // namespace

namespace {

// Four players who have all met after three drawn rounds: round 4 cannot be paired.
struct CannotBePaired : ::testing::Test {
  harness::ProgramRun run;
  SectionBuilder b{4};

  void SetUp() override {
    b.Round({{1, 2, 1}, {3, 4, 1}});
    b.Round({{1, 3, 1}, {2, 4, 1}});
    b.Round({{1, 4, 1}, {2, 3, 1}});
    PairingContext& r = b.Done();
    r.section.planned_rounds = 5;
    WriteTournament(run, r);
  }

  static sup::KeyScript ToTheChoice() {
    sup::KeyScript keys;
    keys.Key('A').Key('4').Key('4');
    for (int i = 0; i < 8; ++i) keys.Key('9');
    return keys;
  }

  std::string Line(int k) const {
    std::string text = run.ReadFile("T.A");
    size_t at = 0;
    for (int i = 1; i < k; ++i) at = text.find("\r\n", at) + 2;
    return text.substr(at, text.find("\r\n", at) - at);
  }
};

TEST_F(CannotBePaired, ShowsTheMessageThenTheWarning) {
  run.Run(rounds::RoundsMain, sup::KeyScript().Key('A').Key('4').Key('4'), "ROUNDS");
  // The score groups on the screen, then the pass from the start player.
  EXPECT_EQ(run.RowTrimmed(1), "SERIE 1");
  EXPECT_EQ(run.RowTrimmed(2), " - CLASSIFICA dopo TURNO num. 3 - OPEN PROVA");
  EXPECT_EQ(run.RowTrimmed(5), "--- Punti  1.5");
  EXPECT_EQ(run.RowTrimmed(6),
            "  1 GIOCATORE 01     2 GIOCATORE 02     3 GIOCATORE 03     4 GIOCATORE 04");
  EXPECT_EQ(run.RowTrimmed(10), "abbin.dal 2");
  // The message follows the mark of the failure, " : ".
  EXPECT_EQ(run.RowTrimmed(11).substr(36), " : IMPOSSIB.ABBINAMENTI");
  EXPECT_EQ(run.RowTrimmed(12), "rifare abbinamenti manualmente con la funzione MODIFICA.");

  run.Run(rounds::RoundsMain, ToTheChoice(), "ROUNDS");
  EXPECT_EQ(run.RowTrimmed(6), std::string(14, ' ') + " T U R N O     NON     V A L I D O  !!");
  EXPECT_EQ(run.RowTrimmed(8), std::string(24, ' ') + "SCEGLIERE OPZIONE 3 !!!");
  EXPECT_EQ(run.RowTrimmed(12),
            "Oppure, se i giocatori sono troppo pochi, annullare e usare il Sistema ItaloSv.");
  EXPECT_EQ(run.RowTrimmed(15), "       1 = CONFERMA            2 = ANNULLA        3 = MODIFICA");
  // Nothing is saved before the round is confirmed: the list it was computed from goes with
  // the section then.
  EXPECT_EQ(run.ReadFile("T.A"), SectionFile(b.r));
  EXPECT_FALSE(run.HasFile("T.ATP"));
}

TEST_F(CannotBePaired, TypedBoardsStandAsTypedWithTheirWarnings) {
  const int bs = sup::kBackspace;
  sup::KeyScript keys = ToTheChoice();
  keys.Key('3').Key('R');
  keys.Key(bs).Key(bs).Key(bs).Line("1").Key(bs).Key(bs).Key(bs).Line("3");  // board 1: 1-3
  keys.Key(bs).Key(bs).Key(bs).Line("2").Key(bs).Key(bs).Key(bs).Line("4");  // board 2: 2-4
  run.Run(rounds::RoundsMain, keys, "ROUNDS");
  EXPECT_EQ(run.Text(1, 1, 34), "COMPOSIZIONE MANUALE DEL TURNO  4 ");
  EXPECT_EQ(run.Text(3, 1, 8), "B.1GIOCA");
  EXPECT_EQ(run.Text(3, 15, 3), "N.3");
  EXPECT_EQ(run.Text(3, 18, 14), "GIOCA gia' g. ");
  EXPECT_EQ(run.Text(3, 39, 1), "\xB3");
  EXPECT_EQ(run.RowTrimmed(24),
            " C =Conferma Variaz.   R =Ricontrolla         0 =Torna Inalterato");

  keys.Key('C');
  for (int i = 0; i < 8; ++i) keys.Key('9');
  keys.Key('1');
  run.Run(rounds::RoundsMain, keys, "ROUNDS");
  EXPECT_EQ(Line(1), "\"OPEN PROVA\",9,4,4");
  EXPECT_EQ(Line(2) + Line(3) + Line(4) + Line(5), "1324");
  EXPECT_EQ(Line(6), "\"" + Name(1) + "002B1003B1004B1003B\"");
  EXPECT_EQ(Line(8), "\"" + Name(3) + "004B1001N1002N1001N\"");
  EXPECT_EQ(Line(7), "\"" + Name(2) + "001N1004B1003B1004B\"");
  EXPECT_EQ(Line(9), "\"" + Name(4) + "003N1002N1001N1002N\"");
}

TEST_F(CannotBePaired, APlayerOnTwoBoardsIsRefusedAndZeroRestores) {
  const int bs = sup::kBackspace;
  sup::KeyScript keys = ToTheChoice();
  keys.Key('3').Key('R');
  keys.Key(bs).Key(bs).Key(bs).Line("1").Key(bs).Key(bs).Key(bs).Line("3");
  keys.Key(bs).Key(bs).Key(bs).Line("1").Enter();  // 1 again, 4 on no board
  keys.Key('C');
  run.Run(rounds::RoundsMain, keys, "ROUNDS");
  EXPECT_EQ(run.Beeps(), 1);
  EXPECT_EQ(run.Text(1, 1, 30), "COMPOSIZIONE MANUALE DEL TURNO");

  keys.Key('0');
  for (int i = 0; i < 8; ++i) keys.Key('9');
  keys.Key('1');
  run.Run(rounds::RoundsMain, keys, "ROUNDS");
  // The computed pairing comes back: 4-1 and 3-2.
  EXPECT_EQ(Line(2) + Line(3) + Line(4) + Line(5), "4132");
  EXPECT_EQ(Line(6), "\"" + Name(1) + "002B1003B1004B1004N\"");
  EXPECT_EQ(Line(8), "\"" + Name(3) + "004B1001N1002N1002B\"");
}

// An odd count and nobody withdrawn, round by round: each string holds the boards two by two,
// White first, then the player without a board, who has a point without a game. Player 1
// wins every game; the other games are drawn.
PairingContext& OddSection(SectionBuilder& b, const std::vector<std::string>& rounds) {
  for (const std::string& round : rounds) {
    std::vector<Board> boards;
    for (size_t k = 0; k + 1 < round.size(); k += 2)
      boards.push_back({round[k] - '0', round[k + 1] - '0', round[k] == '1' ? 2 : 1});
    b.Round(boards);
    const int sitting = round.back() - '0';
    b.r.section.records[sitting] += "000A2";
    b.order.push_back(sitting);
  }
  return b.Done();
}

// Player 1 has met everybody: the pass leaves him waiting at once (" : " after his entry)
// and the repair starts at the deepest depth whose tail reaches back to him, 4 of 5 players,
// 6 of 7, 8 of 9. That depth needs one player more than the pass holds, for the anchor
// before its tail: the pairing is impossible, with no combination tried.
TEST(ItaloPass, ADepthWithNoPlayerLeftForItsAnchorMakesThePairingImpossible) {
  struct Case {
    const char* what;
    std::vector<std::string> rounds;  // player 2 never without a board
    const char* entry;                // player 1 with his points
  };
  const Case cases[] = {
      {"five players, depth 4", {"12453", "13254", "14235", "15243"}, "  GIOCATORE 01      4.0"},
      {"seven players, depth 6",
       {"1245673", "1326574", "1427563", "1523476", "1625374", "1724365"},
       "  GIOCATORE 01      6.0"},
      {"nine players, depth 8",
       {"124567893", "132568794", "142659783", "152748693", "162849573", "172938465", "182439567",
        "192347586"},
       "  GIOCATORE 01      8.0"},
  };
  for (const Case& c : cases) {
    harness::ProgramRun run;
    SectionBuilder b(static_cast<int>(c.rounds[0].size()));
    WriteTournament(run, OddSection(b, c.rounds));
    const std::string before = run.ReadFile("T.A");
    run.Run(rounds::RoundsMain, sup::KeyScript().Key('A').Key('4').Key('4'), "ROUNDS");
    const std::vector<std::string> screen = run.Screen();
    const auto at = std::find(screen.begin(), screen.end(),
                              c.entry + std::string(13, ' ') + " : IMPOSSIB.ABBINAMENTI");
    if (at == screen.end() || at + 1 == screen.end()) {
      ADD_FAILURE() << c.what << ", no impossible pairing: " << run.RowTrimmed(1);
      continue;
    }
    EXPECT_EQ(*(at + 1), "rifare abbinamenti manualmente con la funzione MODIFICA.") << c.what;
    EXPECT_FALSE(harness::ScreenHas(run, "combinaz.")) << c.what;
    EXPECT_EQ(run.ReadFile("T.A"), before) << c.what;
  }
}

// Eight players after round 1; the keys that withdraw 8 and pair round 2, up to its choice.
sup::KeyScript EightPairedWithout8(harness::ProgramRun& run) {
  SectionBuilder b(8);
  b.Round({{1, 2, 2}, {3, 4, 2}, {5, 6, 1}, {7, 8, 1}});
  WriteTournament(run, b.Done());
  sup::KeyScript keys;
  keys.Key('A').Key('4').Key('3').Line("8").Enter().Key('4');
  for (int i = 0; i < 8; ++i) keys.Key('9');
  return keys;
}

// Round 2 as confirmed: 4 takes the bye, a forfeit won against 8, withdrawn.
void ExpectByeOf4Against8(const harness::ProgramRun& run) {
  const std::string file = run.ReadFile("T.A");
  EXPECT_NE(file.find("\"" + Name(4) + "003N0008A2\""), std::string::npos);
  EXPECT_NE(file.find("\"" + Name(8) + "007N1004R0\""), std::string::npos);
}

// Eight players, 8 withdraws after round 1: the manual bye refuses a withdrawn player and
// takes nothing from an emptied answer.
TEST(ManualBye, AWithdrawnPlayerCannotHaveTheBye) {
  harness::ProgramRun run;
  sup::KeyScript keys = EightPairedWithout8(run);
  keys.Key('3');  // the bye question shows the computed unpaired player, 4
  keys.Key(sup::kBackspace).Key(sup::kBackspace).Enter();    // emptied: asked again
  keys.Key(sup::kBackspace).Key(sup::kBackspace).Line("8");  // withdrawn: refused
  keys.Enter();                                              // 4 again
  run.Run(rounds::RoundsMain, keys, "ROUNDS");
  EXPECT_EQ(run.Beeps(), 1);
  EXPECT_EQ(run.RowTrimmed(1), "Modifica     manuale del TURNO 2");
  EXPECT_EQ(run.RowTrimmed(16), Name(4).substr(0, 28) + " prende punto a forfait. CONFERMA (S/N)");

  // A new start finds the withdrawal held: 4 takes the bye offered.
  sup::KeyScript confirm;
  confirm.Key('A').Key('4').Key('4');
  for (int i = 0; i < 8; ++i) confirm.Key('9');
  confirm.Key('3').Enter().Key('S').Key('0');
  for (int i = 0; i < 8; ++i) confirm.Key('9');
  confirm.Key('1');
  run.Run(rounds::RoundsMain, confirm, "ROUNDS");
  ExpectByeOf4Against8(run);
}

// A number that names no player of the section, 0 or one past the count, is refused with a
// beep and the question asked again: nobody is offered the bye.
TEST(ManualBye, ANumberThatNamesNoPlayerIsRefused) {
  for (const char* typed : {"0", "9"}) {
    harness::ProgramRun run;
    sup::KeyScript keys = EightPairedWithout8(run);
    keys.Key('3').Key(sup::kBackspace).Key(sup::kBackspace).Line(typed);
    run.Run(rounds::RoundsMain, keys, "ROUNDS");
    EXPECT_EQ(run.Beeps(), 1) << typed;
    EXPECT_FALSE(harness::ScreenHas(run, "prende punto a forfait")) << typed << "\n"
                                                                    << harness::ScreenText(run);
  }
}

// The bye's field on row 14 is four columns wide: the player offered, then what is left of it
// as underscores.
TEST(ManualBye, TheFieldOnRow14IsFourWide) {
  struct Case {
    const char* what;
    int backspaces;
    const char* row;
  };
  const Case cases[] = {
      {"the computed unpaired player offered", 0, "  BYE  4__"},
      {"emptied", 2, "  BYE ____"},
  };
  for (const Case& c : cases) {
    harness::ProgramRun run;
    sup::KeyScript keys = EightPairedWithout8(run);
    keys.Key('3');
    for (int i = 0; i < c.backspaces; ++i) keys.Key(sup::kBackspace);
    run.Run(rounds::RoundsMain, keys, "ROUNDS");
    EXPECT_EQ(run.RowTrimmed(14), c.row) << c.what << "\n" << harness::ScreenText(run);
  }
}

// Eight players, 8 withdrawn with 7's point in round 1: the choice of who stays without a
// board reads the byes of 6, the first of the pool, whose record names a player 9.
TEST(UnpairedPlayer, AnOpponentPastTheCountStopsTheChoiceAtItsStep) {
  harness::ProgramRun run;
  SectionBuilder b(8);
  b.Round({{1, 2, 2}, {3, 4, 2}, {5, 6, 2}}, {7, 8});
  PairingContext& r = b.Done();
  r.section.records[6] = Name(6) + "009N0";
  WriteTournament(run, r);
  const std::string before = run.ReadFile("T.A");
  run.Run(rounds::RoundsMain, sup::KeyScript().Key('A').Key('4').Key('4'), "ROUNDS");
  EXPECT_EQ(run.RowTrimmed(1), "ERRORE MOTORE N' 9 IN LINEA N' 2400 XX= 0   YY= 0");
  EXPECT_EQ(run.ReadFile("T.A"), before);
}

// The bye typed in the modification may go to the last record of the section.
TEST(ManualBye, TheLastRecordCanHaveTheBye) {
  harness::ProgramRun run;
  SectionBuilder b(8);
  b.Round({{1, 2, 2}, {3, 4, 2}, {5, 6, 1}, {7, 8, 1}});
  WriteTournament(run, b.Done());
  const int bs = sup::kBackspace;
  sup::KeyScript keys;
  keys.Key('A').Key('4').Key('3').Line("3").Enter().Key('4');  // 3 withdraws
  for (int i = 0; i < 8; ++i) keys.Key('9');
  keys.Key('3').Key(bs).Key(bs).Key(bs).Line("8");
  run.Run(rounds::RoundsMain, keys, "ROUNDS");
  EXPECT_EQ(run.Beeps(), 0);
  EXPECT_EQ(run.RowTrimmed(16), Name(8).substr(0, 28) + " prende punto a forfait. CONFERMA (S/N)");
}

// The bye of a computed round: a forfeit won against the withdrawn player, in the results of
// the round as soon as it is confirmed, a board of its own after the boards.
TEST(ItaloBye, AForfeitWonAgainstTheWithdrawnPlayerListedAsABoard) {
  harness::ProgramRun run;
  sup::KeyScript keys = EightPairedWithout8(run);
  keys.Key('1').Key('A').Key('3');
  run.Run(rounds::RoundsMain, keys, "ROUNDS");
  ExpectByeOf4Against8(run);
  EXPECT_EQ(run.RowTrimmed(1), "    RISULTATI TURNO 2 SERIE A (SERIE 1)");
  EXPECT_EQ(run.RowTrimmed(3), " 4   GIOCATORE 04  8    GIOCATORE 08     1-0F");
  EXPECT_EQ(run.RowTrimmed(4), "");
}

// Eight players after two drawn rounds: 1 and 3 had White in both, 1 met 5 in the last one.
TEST(ManualModification, TypedBoardsWarnOfAThirdColourAndOfALastRoundGame) {
  harness::ProgramRun run;
  SectionBuilder b(8);
  b.Round({{1, 2, 1}, {3, 4, 1}, {5, 6, 1}, {7, 8, 1}});
  b.Round({{1, 5, 1}, {3, 7, 1}, {4, 2, 1}, {6, 8, 1}});
  WriteTournament(run, b.Done());
  const int bs = sup::kBackspace;
  sup::KeyScript keys;
  keys.Key('A').Key('4').Key('4');
  for (int i = 0; i < 8; ++i) keys.Key('9');
  keys.Key('3').Key('R');
  keys.Key(bs).Key(bs).Key(bs).Line("1").Key(bs).Key(bs).Key(bs).Line("3");  // board 1: 1-3
  keys.Key(bs).Key(bs).Key(bs).Line("5").Key(bs).Key(bs).Key(bs).Line("1");  // board 2: 5-1
  run.Run(rounds::RoundsMain, keys, "ROUNDS");
  EXPECT_EQ(run.Text(1, 1, 34), "COMPOSIZIONE MANUALE DEL TURNO  3 ");
  EXPECT_EQ(run.Text(3, 18, 13), "GIOCA colore ");
  EXPECT_EQ(run.Text(5, 18, 14), "GIOCA gia' g. ");
}

// A Swiss round 1 with player 4 absent ("X") and the bye for 10: the first-round modification
// changes the boards and keeps the set-aside pairs as they were.
TEST(FirstRoundModification, KeepsTheSetAsidePairs) {
  harness::ProgramRun run;
  SectionBuilder b(12, "OPEN-SV");
  PairingContext& r = b.r;
  const char* groups[] = {"006B", "007N", "008B", "011R1", "009N",  "001N",
                          "002B", "003N", "005B", "012F2", "004R0", "010R0"};
  for (int k = 1; k <= 12; ++k) r.section.records[k] += groups[k - 1];
  r.section.records[11] = common::NumberedDummy("ZX.ASSENTE", 4) + "004R0";
  r.section.records[12] = common::NumberedDummy("ZZ.ASSENTE", 10) + "010R0";
  r.section.current_round = 1;
  b.order = {1, 6, 7, 2, 3, 8, 9, 5, 4, 11, 10, 12};
  WriteTournament(run, b.Done());
  const int bs = sup::kBackspace;
  sup::KeyScript keys;
  keys.Key('A').Key('/').Key('4').Type("~~~").Key('R');
  keys.Enter().Key(bs).Key(bs).Key(bs).Line("5");  // board 1: 1-5
  keys.Enter().Enter().Enter().Enter();
  keys.Enter().Key(bs).Key(bs).Key(bs).Line("6");  // board 4: 9-6
  keys.Key('C');
  for (int i = 0; i < 8; ++i) keys.Key('9');
  keys.Key('1');
  run.Run(rounds::RoundsMain, keys, "ROUNDS");
  b.r.section.pairing = {};
  const std::vector<int> list = {1, 5, 7, 2, 3, 8, 9, 6, 4, 11, 10, 12};
  const char* expected[] = {"005B", "007N", "008B", "011R1", "001N",  "009N",
                            "002B", "003N", "006B", "012F2", "004R0", "010R0"};
  std::vector<std::string> records;
  for (int k = 1; k <= 12; ++k)
    records.push_back(r.section.records[k].substr(0, 30) + expected[k - 1]);
  EXPECT_EQ(run.ReadFile("T.A"), harness::SectionFile("OPEN-SV", 9, 1, records, list));

  // Boards that are no pairing: the confirmation is refused and the file stays as it was.
  struct Refused {
    const char* what;
    const char* black;  // typed for board 1 in place of 6
  };
  const Refused refusals[] = {
      {"the absent player set aside cannot stand on a board", "4"},
      {"a player typed on two boards (5 on boards 1 and 4, 6 on none)", "5"},
  };
  for (const Refused& c : refusals) {
    harness::ProgramRun again;
    WriteTournament(again, b.Done());
    sup::KeyScript typed;
    typed.Key('A').Key('/').Key('4').Type("~~~").Key('R');
    typed.Enter().Key(bs).Key(bs).Key(bs).Line(c.black);
    for (int i = 0; i < 6; ++i) typed.Enter();
    typed.Key('C');
    again.Run(rounds::RoundsMain, typed, "ROUNDS");
    EXPECT_EQ(again.Beeps(), 1) << c.what;
    EXPECT_EQ(again.Text(1, 1, 30), "COMPOSIZIONE MANUALE DEL TURNO") << c.what;
    EXPECT_EQ(again.ReadFile("T.A"), SectionFile(b.r)) << c.what;
  }
}

// An Italo-Swiss section of `n` players at round 1, no result in: board i is 2i-1 against 2i.
void RoundOneOf(harness::ProgramRun& run, int n) {
  SectionBuilder b(n);
  for (int k = 1; k <= n; ++k)
    b.r.section.records[k] +=
        SectionBuilder::Group(k % 2 ? k + 1 : k - 1, k % 2 ? 'B' : 'N', ' ').substr(0, 4);
  b.r.section.current_round = 1;
  for (int k = 1; k <= n; ++k) b.order.push_back(k);
  WriteTournament(run, b.Done());
}

sup::KeyScript ToTheFirstRoundModification() {
  return sup::KeyScript().Key('A').Key('/').Key('4').Type("~~~");
}

// Pages of 40 entries: the page that reaches the section's last record confirms, every page
// before it goes on to the next.
TEST(ManualModification, OnlyThePageReachingTheLastRecordOffersTheConfirmation) {
  const std::string go_on = "C =Continua pagina    R =Ricontrolla         0 =";
  const std::string confirm = " C =Conferma Variaz.   R =Ricontrolla         0 =";
  const std::string first = "Torna Inalterato", later = "Pagina precedente  -";
  struct Case {
    const char* what;
    int players;
    int pages;
  } cases[] = {
      {"one board short of a page", 38, 1}, {"a page exactly", 40, 1},
      {"one board past a page", 42, 2},     {"one board short of two pages", 78, 2},
      {"two pages exactly", 80, 2},         {"one board past two pages", 82, 3},
  };
  for (const Case& c : cases) {
    harness::ProgramRun run;
    RoundOneOf(run, c.players);
    sup::KeyScript keys = ToTheFirstRoundModification();
    for (int page = 1; page <= c.pages; ++page) {
      run.Run(rounds::RoundsMain, keys, "ROUNDS");
      const std::string offer = (page == c.pages ? confirm : go_on) + (page == 1 ? first : later);
      EXPECT_EQ(run.RowTrimmed(24), offer) << c.what << ", page " << page;
      keys.Key('C');
    }
    // "C" on the last page confirms: the boards as typed are listed.
    run.Run(rounds::RoundsMain, keys, "ROUNDS");
    EXPECT_EQ(run.RowTrimmed(1), "      SERIE 1          TURNO 1") << c.what;
  }
}

// A modified round is confirmed with the pairing list it was computed from; the first round
// was computed from none, and no list is written for it.
TEST(ManualModification, ConfirmedKeepsThePreviousPairingListOfAComputedRoundOnly) {
  sup::KeyScript pauses;
  for (int i = 0; i < 8; ++i) pauses.Key('9');
  struct Case {
    const char* what;
    bool first_round;
    sup::KeyScript keys;
    const char* previous;  // T.ATP afterwards; none: no file
  } cases[] = {
      {"the first round", true, ToTheFirstRoundModification().Key('C').Append(pauses).Key('1'),
       nullptr},
      {"round 2 computed", false,
       sup::KeyScript()
           .Key('A')
           .Key('4')
           .Key('4')
           .Append(pauses)
           .Key('3')
           .Key('C')
           .Append(pauses)
           .Key('1'),
       "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n"},
  };
  for (const Case& c : cases) {
    harness::ProgramRun run;
    if (c.first_round) {
      RoundOneOf(run, 8);
    } else {
      SectionBuilder b(8);
      b.Round({{1, 2, 2}, {3, 4, 1}, {5, 6, 2}, {7, 8, 0}});
      WriteTournament(run, b.Done());
    }
    run.Run(rounds::RoundsMain, c.keys, "ROUNDS");
    // Confirmed: the program menu.
    EXPECT_EQ(run.RowTrimmed(3), std::string(24, ' ') + "PROGRAMMA    T U R N I") << c.what;
    EXPECT_EQ(run.HasFile("T.ATP"), c.previous != nullptr) << c.what;
    if (c.previous) {
      EXPECT_EQ(run.ReadFile("T.ATP"), c.previous) << c.what;
    }
  }
}

}  // namespace

namespace {

// The start player survives a pairing cancelled in the same session: the next pass starts
// where the first did, from White of the last board of round 1, and pairs the same boards.
TEST(CancelComputedRound, TheNextPairingStartsFromTheSamePlayer) {
  auto section = [](harness::ProgramRun& run) {
    SectionBuilder b(8);
    b.Round({{1, 2, 2}, {3, 4, 1}, {5, 6, 2}, {7, 8, 0}});
    WriteTournament(run, b.Done());
  };
  sup::KeyScript pair;
  pair.Key('4');
  for (int i = 0; i < 8; ++i) pair.Key('9');
  pair.Key('1');  // confirmed

  harness::ProgramRun once;
  section(once);
  once.Run(rounds::RoundsMain, sup::KeyScript().Key('A').Key('4').Append(pair), "ROUNDS");
  const std::string paired = once.ReadFile("T.A");

  harness::ProgramRun again;
  section(again);
  sup::KeyScript keys;
  keys.Key('A').Key('4').Key('4');
  for (int i = 0; i < 8; ++i) keys.Key('9');
  keys.Key('2').Type("~~~").Key(' ');  // cancelled: menu 2
  again.Run(rounds::RoundsMain, sup::KeyScript(keys).Key('4'), "ROUNDS");
  bool shown = false;
  for (const std::string& row : again.Screen()) shown = shown || row == "abbin.dal 7";
  EXPECT_TRUE(shown);
  again.Run(rounds::RoundsMain, keys.Append(pair), "ROUNDS");
  EXPECT_EQ(again.ReadFile("T.A"), paired);
}

TEST(CancelComputedRound, RightCodeCancelsWrongCodeOffersTheRoundAgain) {
  harness::ProgramRun run;
  SectionBuilder b(8);
  b.Round({{1, 2, 2}, {3, 4, 1}, {5, 6, 2}, {7, 8, 0}});
  PairingContext& r = b.Done();
  WriteTournament(run, r);
  sup::KeyScript keys;
  keys.Key('A').Key('4').Key('4');
  for (int i = 0; i < 8; ++i) keys.Key('9');
  keys.Key('2').Type("~~x");
  run.Run(rounds::RoundsMain, keys, "ROUNDS");
  EXPECT_EQ(run.RowTrimmed(15), "       1 = CONFERMA            2 = ANNULLA        3 = MODIFICA");
  EXPECT_EQ(run.ReadFile("T.A"), SectionFile(r));

  keys.Key('2').Type("~~~").Key(' ');
  run.Run(rounds::RoundsMain, keys, "ROUNDS");
  EXPECT_EQ(run.ReadFile("T.A"), SectionFile(r));
  EXPECT_EQ(run.Text(12, 15, 29), " 4 = CALCOLO AUTOMATICO TURNO");
}

}  // namespace
