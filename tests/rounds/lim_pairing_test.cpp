// The Lim Swiss pairing: the pair test, the colours, the expected colours, the unpaired
// player, the candidates inside a group, the floaters, the search on a group's tail and
// whole rounds. The expected values are worked out by hand from the pairing steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "harness/param_names.h"
#include "harness/tournament_files.h"
#include "pairing_fixture.h"
#include "rounds/rounds.h"

namespace {

using namespace pairing_test;
using rounds::LimState;
using rounds::PairingContext;

// Records given by their round groups (players 1, 2, ...), in a Lim section.
PairingContext& Swiss(SectionBuilder& b, const std::vector<std::string>& groups) {
  for (size_t k = 0; k < groups.size(); ++k) b.r.section.records[k + 1] += groups[k];
  b.r.section.current_round = static_cast<int>(groups[0].size()) / 5;
  return b.Done();
}

using harness::ScreenHas;

// --- LimMayMeet -------------------------------------------------------------------------------

TEST(LimMayMeet, OnlyGamesOverTheBoardAndThreeColoursInARow) {
  struct Case {
    const char* what;
    std::vector<std::string> groups;  // players 1 to 4
    int p1, p2;
    bool allowed;
  } cases[] = {
      {"a game played", {"002B2", "001N0", "004B1", "003N1"}, 1, 2, false},
      {"the same, the other way", {"002B2", "001N0", "004B1", "003N1"}, 2, 1, false},
      {"a forfeit only", {"002F2", "001G0", "004B1", "003N1"}, 1, 2, true},
      // Damaged records that disagree: a game over the board only when both say so.
      {"1's record says a forfeit, 2's a game", {"002F2", "001N0", "004B1", "003N1"}, 1, 2, true},
      {"2's record says a forfeit, 1's a game", {"002B2", "001G0", "004B1", "003N1"}, 1, 2, true},
      {"never met, one round played", {"002B2", "001N0", "004B1", "003N1"}, 1, 3, true},
      {"both Black in each of the last two rounds",
       {"002N0004N0", "001B2003B2", "004N0002N0", "003B2001B2"},
       1,
       3,
       false},
      {"both White in each of the last two rounds",
       {"002N0004N0", "001B2003B2", "004N0002N0", "003B2001B2"},
       2,
       4,
       false},
      {"unmet, the colours differ",
       {"002B0003N1", "001N2004B1", "004B1001B1", "003N1002N1"},
       1,
       4,
       true},
      {"unmet, White twice against White and Black",
       {"002B0003N1", "001N2004B1", "004B1001B1", "003N1002N1"},
       3,
       2,
       true},
  };
  harness::ProgramRun run;
  OnScreen(run, [&] {
    for (const Case& c : cases) {
      SectionBuilder b(4, "OPEN-SV");
      PairingContext& r = Swiss(b, c.groups);
      EXPECT_EQ(rounds::LimMayMeet(r, c.p1, c.p2, trace), c.allowed) << c.what;
    }
  });
}

TEST(LimMayMeet, WritesItsTraceAndAnswersForMayMeet) {
  SectionBuilder b(4, "OPEN-SV");
  PairingContext& r = Swiss(b, {"002B2", "001N0", "004B1", "003N1"});
  harness::ProgramRun run;
  OnScreen(run, [&] {
    sup::ClearScreen();
    EXPECT_FALSE(rounds::LimMayMeet(r, 1, 2, trace));
    EXPECT_TRUE(rounds::LimMayMeet(r, 3, 1, trace));
    EXPECT_TRUE(rounds::MayMeet(r, 3, 1, trace));  // the waiting player first: "1 3"
    EXPECT_FALSE(rounds::MayMeet(r, 2, 1, trace));
  });
  EXPECT_EQ(run.RowTrimmed(1), " 1  2 no - 3  1 si - 1  3 si - 1  2 no -");
}

// --- Expected colours -------------------------------------------------------------------------

TEST(ExpectedColours, FromTheCountsAndTheLastRound) {
  struct Case {
    std::string groups;
    char expected;
  } cases[] = {
      {"002B1003B1004N1", 'N'}, {"002N1003B1004N1", 'B'}, {"002N1003B1", 'N'},
      {"002B1003N1", 'B'},      {"002F2003A2", 'X'},      {"002B1003N1004F2", 'B'},
      {"002B1003N1004A2", 'B'}, {"002N1003B1004G0", 'B'}, {"002R1", 'X'},
  };
  harness::ProgramRun run;
  OnScreen(run, [&] {
    for (const Case& c : cases) {
      SectionBuilder b(4, "OPEN-SV");
      PairingContext& r = b.r;
      const int played = static_cast<int>(c.groups.size()) / 5;
      r.section.current_round = played;
      r.record_length = common::RecordLength(played);
      for (int k = 1; k <= 4; ++k) r.section.records[k] += c.groups;
      LimState& lim = r.lim;
      rounds::ComputeExpectedColours(r);
      EXPECT_EQ(lim.expected[1], c.expected) << c.groups;
    }
  });
}

// --- AllocateLimColours -----------------------------------------------------------------------

TEST(AllocateLimColours, TheRulesInTheirOrder) {
  struct Case {
    const char* what;
    char ew, eb;                     // expected colours of the first and the second player
    std::string groups_w, groups_b;  // the rounds played
    int w, b, position;
    bool b_white;
  } cases[] = {
      {"1: the first expects White", 'B', 'N', "", "", 1, 2, 1, false},
      {"1: against no colour due", 'B', 'X', "", "", 1, 2, 1, false},
      {"2: the first expects Black", 'N', 'X', "", "", 1, 2, 1, true},
      {"3: the second expects Black", 'X', 'N', "", "", 1, 2, 1, false},
      {"4: the second expects White", 'X', 'B', "", "", 1, 2, 1, true},
      {"6: the second had Black twice", 'B', 'B', "003B2004N2", "005N1006N1", 1, 2, 1, true},
      {"6: the first had White twice", 'N', 'N', "003B2004B2", "005N1006B1", 1, 2, 1, true},
      // Rule 6 alone: each half of it decides against what the counts of colours would say.
      {"6: the first had White twice, more Black before", 'N', 'N', "003N2004N2005N1006B1007B1",
       "008B1009N1010B1011B1012N1", 1, 2, 1, true},
      {"6: the second had Black twice, more White before", 'B', 'B', "003N2004N2005N1006B1007N1",
       "008B1009B1010B1011N1012N1", 1, 2, 1, true},
      {"6 before 7: both had White twice, the second White", 'N', 'N', "003B2004B2", "005B1006B1",
       1, 2, 1, true},
      {"7: the second had White twice", 'N', 'N', "003N2004B2", "005B1006B1", 1, 2, 1, false},
      {"8: the first had more Black", 'B', 'B', "003N2004N2005B1", "006B1007N1008B1", 1, 2, 1,
       false},
      {"8: the second had more Black", 'N', 'N', "003B2004F2005N1", "006N1007N1008B1", 1, 2, 1,
       true},
      {"9: the first had White more lately", 'N', 'N', "003B2004N2005N1006B1",
       "007N1008B1009B1010N1", 1, 2, 1, true},
      {"9: the second had White more lately", 'B', 'B', "003N2004B2005B1006N1",
       "007B1008N1009N1010B1", 1, 2, 1, false},
      {"10: upper half, both White due, smaller number White", 'B', 'B', "", "", 1, 2, 1, false},
      {"10: upper half, reversed", 'B', 'B', "", "", 2, 1, 1, true},
      {"10: upper half, both Black due", 'N', 'N', "", "", 1, 2, 1, true},
      // The upper part and the middle group hold 4 + 3 players: position 7 is their last.
      {"10: upper half at its last position", 'B', 'B', "", "", 1, 2, 7, false},
      {"10: upper half at its last position, both Black due", 'N', 'N', "", "", 2, 1, 7, false},
      {"10: lower half, both White due, larger number White", 'B', 'B', "", "", 1, 2, 9, true},
      {"10: lower half, both Black due", 'N', 'N', "", "", 1, 2, 9, false},
      {"10: no colour due: the second White", 'X', 'X', "", "", 1, 2, 1, true},
      {"10: no colour due, lower half", 'X', 'X', "", "", 2, 1, 9, true},
  };
  for (const Case& c : cases) {
    SectionBuilder b(8, "OPEN-SV");
    PairingContext& r = b.r;
    r.section.records[c.w] += c.groups_w;
    r.section.records[c.b] += c.groups_b;
    r.section.current_round = static_cast<int>(c.groups_w.size()) / 5 + 1;  // being made
    LimState& lim = r.lim;
    lim.expected[c.w] = c.ew;
    lim.expected[c.b] = c.eb;
    lim.upper_length = 4;
    lim.middle_length = 3;
    EXPECT_EQ(rounds::AllocateLimColours(r, c.w, c.b, c.position), c.b_white) << c.what;
  }
}

// --- Candidates inside a group and floaters ---------------------------------------------------

TEST(GroupCandidates, TheEightPlayerExample) {
  SectionBuilder b(8, "OPEN-SV");
  LimState& lim = b.r.lim;
  const char colours[] = "BNBNBNBN";
  for (int k = 1; k <= 8; ++k) lim.expected[k] = colours[k - 1];
  const PlayerString group = Players({1, 2, 3, 4, 5, 6, 7, 8});
  lim.priority = 1;  // "R"
  EXPECT_EQ(Numbers(rounds::GroupCandidates(b.r, 1, group)),
            (std::vector<int>{6, 8, 5, 7, 4, 2, 3}));
  lim.priority = 0;  // "C"
  EXPECT_EQ(Numbers(rounds::GroupCandidates(b.r, 1, group)),
            (std::vector<int>{6, 8, 4, 2, 5, 7, 3}));
}

TEST(GroupCandidates, SmallListsAndMarkedPlayers) {
  SectionBuilder b(8, "OPEN-SV");
  LimState& lim = b.r.lim;
  const char colours[] = "BNBNBNBN";
  for (int k = 1; k <= 8; ++k) lim.expected[k] = colours[k - 1];
  struct Case {
    std::vector<int> group, marked;
    int priority;
    std::vector<int> candidates;
  } cases[] = {
      {{1, 2, 3}, {}, 1, {2, 3}},        // two left: both in the lower part
      {{1, 4, 5, 3}, {}, 1, {5, 3, 4}},  // three left: the upper part (4) tried last
      {{1, 4, 5, 3}, {}, 0, {4, 5, 3}},  // under "C" before the same colour
      {{1, 4, 3, 5, 2}, {}, 0, {2, 4, 3, 5}},
      {{1, 2, 3, 4, 5}, {3, 4}, 1, {2, 5}},  // placed players are no candidates
      {{1}, {}, 1, {}},
  };
  harness::ProgramRun run;
  for (const Case& c : cases) {
    b.r.excluded.fill(0);
    for (int m : c.marked) b.r.excluded[m] = 1;
    lim.priority = c.priority;
    EXPECT_EQ(Numbers(rounds::GroupCandidates(b.r, 1, Players(c.group))), c.candidates);
  }
}

TEST(FloaterCandidates, WholeLevelsUntilMoreThanTwenty) {
  struct Case {
    std::vector<int> sizes;  // of levels 3, 2, 1, 0 below the first player's level 4
    size_t expected;
  } cases[] = {
      {{15, 10, 5, 0}, 25},
      {{12, 9, 5, 0}, 21},
      {{12, 8, 5, 0}, 25},
      {{0, 3, 0, 4}, 7},
  };
  for (const Case& c : cases) {
    SectionBuilder b(200, "OPEN-SV");
    LimState& lim = b.r.lim;
    lim.priority = 1;
    lim.middle = 2;
    lim.groups.assign(9, "");
    int next = 10;
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < c.sizes[i]; ++k) lim.groups[3 - i] += rounds::PlayerChar(next++);
    EXPECT_EQ(rounds::FloaterCandidates(b.r, 4, 1).size(), c.expected);
  }
}

TEST(FloaterCandidates, BelowTheMiddleFromAboveUpToIt) {
  SectionBuilder b(20, "OPEN-SV");
  LimState& lim = b.r.lim;
  lim.priority = 0;
  lim.middle = 3;
  lim.groups.assign(7, "");
  lim.groups[1] = Players({9});  // the first player's level
  lim.groups[2] = Players({7, 8});
  lim.groups[3] = Players({5, 6});
  lim.groups[4] = Players({2, 3});  // above the middle: never
  lim.groups[0] = Players({10});
  lim.expected.fill('B');
  lim.expected[8] = 'N';
  lim.expected[6] = 'N';
  b.r.excluded[5] = 1;
  EXPECT_EQ(Numbers(rounds::FloaterCandidates(b.r, 1, 9)), (std::vector<int>{8, 7, 6}));
}

TEST(FloaterCandidates, TheMiddleGroupTakesThemFromBelow) {
  SectionBuilder b(20, "OPEN-SV");
  LimState& lim = b.r.lim;
  lim.priority = 1;
  lim.middle = 3;
  lim.groups.assign(7, "");
  lim.groups[4] = Players({2});
  lim.groups[3] = Players({5});  // the first player's level, the middle
  lim.groups[2] = Players({7});
  lim.groups[0] = Players({9, 10});
  EXPECT_EQ(Numbers(rounds::FloaterCandidates(b.r, 3, 5)), (std::vector<int>{7, 9, 10}));
}

TEST(PairScoreGroup, ThreeWhoHaveAllMetFloatOneByOne) {
  // After three rounds 1, 2 and 3 (4 half points each) have met one another, and 4, 5 and 6
  // (2 each) too; each of the top three meets one of the lower three only.
  SectionBuilder b(6, "OPEN-SV");
  b.Round({{1, 2, 1}, {3, 4, 2}, {5, 6, 1}});
  b.Round({{3, 1, 1}, {2, 5, 2}, {4, 6, 1}});
  b.Round({{2, 3, 1}, {6, 1, 0}, {5, 4, 1}});
  PairingContext& r = b.Done();
  harness::ProgramRun run;
  OnScreen(run, [&] {
    sup::ClearScreen();
    rounds::PairingTrace rating_first(1);
    rounds::ComputeLimPairing(r, rating_first);
  });
  // Level 4 shows "2"; 1 floats to 5 (6, first of the reversed lower group, he has met), 2 is
  // the second failure and floats to 6, 3 the third: 4, the last one below, he has met, so the
  // rescue takes over. The items fill the line up to column 80.
  EXPECT_EQ(run.RowTrimmed(6),
            "Fascia 2    - 1  2 no - 1  3 no - 1  6 no - 1  5 si - 2  3 no - 2 FLOTT. -");
  EXPECT_EQ(run.RowTrimmed(7), " 2  6 si - 3 FLOTT. - 3  4 no -");
}

// --- The search on a group's tail --------------------------------------------------------------

// Six players; 4 has played 2 and 3 (and, in `all`, 5 and 6 too) over the board; the others
// were withdrawn against one another, which the Lim test does not count.
PairingContext& SixInAGroup(SectionBuilder& b, bool all) {
  b.Round({{4, 2, 1}}, {}, {{1, 3}, {5, 6}});
  b.Round({{3, 4, 1}}, {}, {{1, 2}, {5, 6}});
  if (all) {
    b.Round({{4, 5, 1}}, {}, {{1, 2}, {3, 6}});
    b.Round({{6, 4, 1}}, {}, {{1, 2}, {3, 5}});
  }
  return b.Done();
}

TEST(SearchGroupTail, TheSixPlayerExample) {
  // 1 was paired with 4, then 2 found no partner: 1 4 2 3 5 6, FAILPOS 2, four players left.
  // The anchor 1 takes 2, the rest 4 3 5 6 is exchanged into 4-5 and 3-6.
  SectionBuilder b(6, "OPEN-SV");
  PairingContext& r = SixInAGroup(b, false);
  harness::ProgramRun run;
  PlayerString list = Players({1, 4, 2, 3, 5, 6});
  bool found = false;
  OnScreen(run, [&] { found = rounds::SearchGroupTail(r, list, 2, trace); });
  EXPECT_TRUE(found);
  EXPECT_EQ(Numbers(list), (std::vector<int>{1, 2, 4, 5, 3, 6}));
  EXPECT_TRUE(ScreenHas(run, " 3 ' combinaz.  0  0  1 - -"));
  EXPECT_TRUE(ScreenHas(run, " 4  5 si - 3  6 si -"));
}

TEST(SearchGroupTail, EveryCandidateOfTheAnchorThenGivesUp) {
  SectionBuilder b(6, "OPEN-SV");
  PairingContext& r = SixInAGroup(b, true);  // 4 has met everyone but 1: no exchange can work
  harness::ProgramRun run;
  PlayerString list = Players({1, 4, 2, 3, 5, 6});
  bool found = true;
  OnScreen(run, [&] { found = rounds::SearchGroupTail(r, list, 2, trace); });
  EXPECT_FALSE(found);
  for (const char* line : {" 3 ' combinaz.  0  0  1 - -", " 6 ' combinaz.  0  0  2 - -",
                           " 9 ' combinaz.  0  0  3 - -", " 12 ' combinaz.  0  0  4 - -"})
    EXPECT_TRUE(ScreenHas(run, line)) << line;
}

TEST(SearchGroupTail, TheExchangeAndWhenNothingIsTried) {
  SectionBuilder b(8, "OPEN-SV");
  b.Round({{1, 2, 1}, {3, 4, 1}, {5, 6, 1}, {7, 8, 1}});
  PairingContext& r = b.Done();
  harness::ProgramRun run;
  struct Case {
    std::vector<int> list;
    int failpos;
    bool found;
    std::vector<int> after;
  } cases[] = {
      {{1, 5, 3, 7, 2, 6}, 4, true, {1, 5, 3, 2, 7, 6}},   // 3-2 with 7-6
      {{1, 5, 3, 7, 4, 8}, 4, true, {1, 5, 3, 8, 7, 4}},   // 3-4 played: 3-8 with 7-4
      {{1, 3, 2, 4}, 0, false, {1, 3, 2, 4}},              // four unplaced in a group of four
      {{1, 3, 2, 4, 5, 7}, 0, false, {1, 3, 2, 4, 5, 7}},  // six unplaced
  };
  for (const Case& c : cases) {
    PlayerString list = Players(c.list);
    bool found = !c.found;
    OnScreen(run, [&] {
      sup::ClearScreen();
      found = rounds::SearchGroupTail(r, list, c.failpos, trace);
    });
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(Numbers(list), c.after);
    if (!c.found) {
      EXPECT_FALSE(ScreenHas(run, " -"));  // no test at all
    }
  }
}

}  // namespace

namespace {

// --- The unpaired player ----------------------------------------------------------------------

// Players 1 to 5 on half a point, 6 to 12 on none, 13 on a point, 14 withdrawn. `against`
// are the players whose round-1 opponent was 14 (standing "R"), the others played 13.
PairingContext& OddSection(SectionBuilder& b, const std::vector<int>& against) {
  PairingContext& r = b.r;
  for (int k = 1; k <= 13; ++k) {
    const bool withdrawn_opponent = std::find(against.begin(), against.end(), k) != against.end();
    r.section.records[k] += withdrawn_opponent ? "014A2" : "013B1";
  }
  r.section.records[14] += "001R0";
  r.section.current_round = 1;
  b.Done();
  for (int k = 1; k <= 14; ++k) r.scores[k] = k <= 5 ? 1 : k <= 12 ? 0 : 2;
  return r;
}

TEST(LimUnpaired, FromTheLowestGroupsHighestNumberFirst) {
  struct Case {
    const char* what;
    std::vector<int> against;
    int unpaired;
  } cases[] = {
      {"the highest number of the lowest group", {}, 12},
      {"a player who had a withdrawn opponent is passed over", {12}, 11},
      {"the higher group after the lowest", {6, 7, 8, 9, 10, 11, 12}, 5},
      {"all passed over: the first tried all the same",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
       12},
  };
  harness::ProgramRun run;
  OnScreen(run, [&] {
    for (const Case& c : cases) {
      SectionBuilder b(14, "OPEN-SV");
      PairingContext& r = OddSection(b, c.against);
      LimState& lim = r.lim;
      rounds::BuildScoreGroups(r);
      rounds::ChooseLimUnpaired(r);
      EXPECT_EQ(Numbers(r.unpaired_candidates), std::vector<int>{c.unpaired}) << c.what;
      EXPECT_EQ(r.PairedCount(), 12) << c.what;
      EXPECT_EQ(r.excluded[c.unpaired], 1) << c.what;
      const int level = r.scores[c.unpaired];
      EXPECT_EQ(lim.groups[level].find(rounds::PlayerChar(c.unpaired)), std::string::npos);
    }
  });
}

TEST(LimUnpaired, AnEvenWithdrawnCountSetsNobodyAside) {
  SectionBuilder b(4, "OPEN-SV");
  b.Round({{1, 2, 2}}, {}, {{3, 4}});
  PairingContext& r = b.Done();
  harness::ProgramRun run;
  OnScreen(run, [&] {
    rounds::BuildScoreGroups(r);
    rounds::ChooseLimUnpaired(r);
  });
  EXPECT_TRUE(r.unpaired_candidates.empty());
  EXPECT_EQ(r.PairedCount(), 2);
}

// Whose opponent stood withdrawn ("R") in some round is passed over, whatever his score: the
// absent player against his dummy, two withdrawn players against each other; not the withdrawn
// player who stood against that round's bye ("A").
TEST(LimUnpaired, PassedOverWhenAnOpponentStoodWithdrawn) {
  const std::vector<Board> first = {{1, 6, 2}, {7, 2, 0}, {3, 8, 2}, {9, 4, 0}, {5, 10, 2}};
  const std::vector<Board> second = {{1, 2, 1}, {3, 4, 1}, {5, 6, 2}, {7, 8, 1}};
  struct Case {
    const char* what;
    std::function<void(SectionBuilder&)> rounds;
    int withdrawn;  // the one withdrawn for the round paired
    int unpaired;
  } cases[] = {
      {"absent from round 1 with no point, back for round 2",
       [](SectionBuilder& b) {
         b.r.section.records[10] = common::NumberedDummy("ZX.ASSENTE", 9);
         b.Round({{1, 5, 2}, {6, 2, 0}, {3, 7, 2}, {8, 4, 0}}, {}, {{9, 10}});
       },
       10, 8},
      {"withdrawn in round 2 with another, back for round 3",
       [&](SectionBuilder& b) {
         b.Round(first).Round(second, {}, {{9, 10}});
       },
       1, 6},
      {"withdrawn alone in round 2, against the bye, back for round 3",
       [&](SectionBuilder& b) {
         b.Round(first).Round(second, {9, 10});
       },
       1, 10},
  };
  harness::ProgramRun run;
  OnScreen(run, [&] {
    for (const Case& c : cases) {
      SectionBuilder b(10, "OPEN-SV");
      c.rounds(b);
      PairingContext& r = b.Done();
      r.withdrawn_players = Players({c.withdrawn});
      r.withdrawn_count = 1;
      rounds::BuildScoreGroups(r);
      rounds::ChooseLimUnpaired(r);
      EXPECT_EQ(Numbers(r.unpaired_candidates), std::vector<int>{c.unpaired}) << c.what;
    }
  });
}

// --- Generated sections -------------------------------------------------------------------------

// A Swiss round 1 as ENTRIES makes it: the upper half against the lower, colours alternating.
SectionBuilder SwissRoundOne(int n, std::mt19937& rng) {
  SectionBuilder b(n, "OPEN-SV");
  std::vector<Board> boards;
  const int half = n / 2;
  for (int k = 1; k <= half; ++k) {
    const int upper = k, lower = k + half;
    const int points = static_cast<int>(rng() % 3);
    boards.push_back(k % 2 ? Board{upper, lower, points} : Board{lower, upper, points});
  }
  b.Round(boards);
  return b;
}

void PlayLimRound(PairingContext& r, std::mt19937& rng, bool withdrawals) {
  for (int k = 1; k + 1 <= r.PairedCount(); k += 2) {
    const int roll = static_cast<int>(rng() % 10);
    const char w = roll < 4 ? '2' : roll < 7 ? '1' : '0';
    r.section.records[r.section.pairing[k]] += w;
    r.section.records[r.section.pairing[k + 1]] += static_cast<char>('0' + '2' - w);
  }
  SectionBuilder::Derive(r);
  if (withdrawals && rng() % 3 == 0 && r.ActiveCount() > 2) {
    int p;
    do p = 1 + static_cast<int>(rng() % r.section.count);
    while (r.withdrawn_players.find(rounds::PlayerChar(p)) != std::string::npos);
    r.withdrawn_players.insert(0, 1, rounds::PlayerChar(p));
  } else if (withdrawals && rng() % 4 == 0 && !r.withdrawn_players.empty()) {
    r.withdrawn_players.erase(rng() % r.withdrawn_players.size(), 1);
  }
  r.withdrawn_count = static_cast<int>(r.withdrawn_players.size());
}

TEST(LimProperties, GeneratedSections) {
  std::mt19937 rng(1111);
  const int sizes[] = {2, 4, 6, 8, 10, 12, 14, 16, 20, 24, 30, 40, 64, 100, 254};
  int pairings = 0, invalid = 0;
  harness::ProgramRun run;
  sup::KeyScript keys;  // the key after each impossible pairing
  for (int i = 0; i < 500; ++i) keys.Key(' ');
  for (int n : sizes) {
    for (int withdrawals = 0; withdrawals <= 1; ++withdrawals) {
      SectionBuilder b = SwissRoundOne(n, rng);
      PairingContext& r = b.Done();
      const int planned = 4 + static_cast<int>(rng() % 8);
      bool finished = false;
      OnScreen(
          run,
          [&] {
            for (int round = 2; round <= planned; ++round) {
              rounds::PairingTrace priority(static_cast<int>(rng() % 2));
              const PlayerString seq = rounds::ComputeLimPairing(r, priority);
              ++pairings;
              const int active = r.section.count - r.withdrawn_count;
              ASSERT_EQ(r.section.current_round, round);
              ASSERT_EQ(r.unpaired_candidates.size(), static_cast<size_t>(active % 2)) << n;
              ASSERT_EQ(r.PairedCount(), active - active % 2) << n;
              ASSERT_TRUE(rounds::IsPairingPermutation(r, seq, r.PairedCount()))
                  << n << " round " << round;
              bool illegal = false;
              for (int k = 1; k + 1 <= r.PairedCount(); k += 2)
                illegal |=
                    !rounds::LimMayMeet(r, rounds::PlayerAt(seq, k), rounds::PlayerAt(seq, k + 1));
              ASSERT_TRUE(!illegal || r.invalid_round) << n << " round " << round;
              invalid += r.invalid_round;
              rounds::BuildBoards(r, seq);
              rounds::CompleteRound(r);
              r.invalid_round = 0;
              r.excluded.fill(0);
              ASSERT_EQ(r.PairingString().size(), static_cast<size_t>(n));
              PlayLimRound(r, rng, withdrawals);
            }
            finished = true;
          },
          keys);
      ASSERT_TRUE(finished) << n;
    }
  }
  EXPECT_GT(pairings, 150);
  EXPECT_GT(invalid, 0);
}

}  // namespace

namespace {

// --- Through the program ----------------------------------------------------------------------

// A Swiss section through the program: each round's results are typed by one rule (the lower
// number wins, neighbours in number draw), then menu 2 pairs the next round under the colour
// priority given and it is confirmed; the section file must be the one worked out by hand.
struct SwissThroughTheProgram {
  harness::ProgramRun run;
  int n = 0;
  std::vector<std::string> heads;

  std::vector<int> ListInFile() const {
    const std::string text = run.ReadFile("T.A");
    std::vector<int> list;
    size_t at = text.find("\r\n") + 2;
    for (int k = 0; k < n; ++k) {
      const size_t end = text.find("\r\n", at);
      list.push_back(std::stoi(text.substr(at, end - at)));
      at = end + 2;
    }
    return list;
  }

  // The results of the first `boards` boards in the section file, the withdrawals toggled,
  // then the pairing.
  sup::KeyScript Round(char priority, int boards, const std::vector<int>& toggles) const {
    sup::KeyScript keys;
    keys.Key('A').Key('1');
    const std::vector<int> list = ListInFile();
    for (int k = 0; k < 2 * boards; k += 2) {
      const int w = list[k], b = list[k + 1];
      keys.Line(std::to_string(w)).Key(std::abs(w - b) == 1 ? 'X' : w < b ? '1' : '0');
    }
    if (!toggles.empty()) {
      keys.Key('3');
      for (int p : toggles) keys.Line(std::to_string(p));
      keys.Enter();
    }
    keys.Key('4').Key(priority);
    for (int i = 0; i < 24; ++i) keys.Key('9');  // the pauses of the screens and lists
    return keys.Key('1');
  }

  std::string Golden(const std::string& title, int round,
                     const std::vector<std::vector<std::string>>& groups,
                     const std::vector<int>& list) const {
    std::vector<std::string> records;
    for (int k = 1; k <= n; ++k) {
      std::string record = heads[k - 1];
      for (int f = 1; f <= round; ++f) {
        std::string group = groups[f - 1][k - 1];
        if (f == round && group[3] != 'R' && group[3] != 'A') group.resize(4);
        record += group;
      }
      records.push_back(record);
    }
    return harness::SectionFile(title, 9, round, records, list);
  }
};

// Ten players, 4 absent in round 1 (half a point) and 10 with the bye; 4 comes back before
// round 2, the two dummies stay withdrawn.
struct TenPlayers : ::testing::TestWithParam<char> {
  SwissThroughTheProgram s;
  const std::vector<std::vector<std::string>> common_rounds = {
      {"006B2", "007N2", "008B2", "011R1", "009N2", "001N0", "002B0", "003N0", "005B0", "012F2",
       "004R0", "010R0"},
      {"005N2", "003B1", "002N1", "010B2", "001B0", "009B2", "008N1", "007B1", "006N0", "004N0",
       "012R0", "011R0"},
  };
  const std::vector<int> round_two = {5, 1, 2, 3, 4, 10, 8, 7, 6, 9, 11, 12};

  void SetUp() override { Prepare(s); }

  void Prepare(SwissThroughTheProgram& t) const {
    t.n = 12;
    for (int k = 1; k <= 10; ++k) t.heads.push_back(Name(k));
    t.heads.push_back(common::NumberedDummy("ZX.ASSENTE", 4));
    t.heads.push_back(common::NumberedDummy("ZZ.ASSENTE", 10));
    SectionBuilder b(12, "OPEN-SV");
    for (int k = 1; k <= 12; ++k) {
      std::string group = common_rounds[0][k - 1];
      if (group[3] == 'B' || group[3] == 'N') group.resize(4);
      b.r.section.records[k] = t.heads[k - 1] + group;
    }
    b.r.section.current_round = 1;
    b.order = {1, 6, 7, 2, 3, 8, 9, 5, 4, 11, 10, 12};
    WriteTournament(t.run, b.Done());
  }

  // A fresh copy of the section, run on `keys`.
  std::unique_ptr<SwissThroughTheProgram> RunFresh(const sup::KeyScript& keys) const {
    auto t = std::make_unique<SwissThroughTheProgram>();
    Prepare(*t);
    t->run.Run(rounds::RoundsMain, keys, "ROUNDS");
    return t;
  }
};

TEST_P(TenPlayers, RoundsTwoToFive) {
  const char priority = GetParam();
  std::vector<std::vector<std::string>> rounds = common_rounds;
  std::vector<std::vector<int>> lists = {round_two};
  if (priority == 'R') {
    rounds.push_back({"002B1", "001N1", "004B1", "003N1", "006N1", "005B1", "010N2", "009N1",
                      "008B1", "007B0", "012R0", "011R0"});
    rounds.push_back({"003N2", "004B2", "001B0", "002N0", "007N2", "008N2", "005B0", "006B0",
                      "010N1", "009B1", "012R0", "011R0"});
    rounds.push_back({"004N", "005N", "006N", "001B", "002B", "003B", "009N", "010B", "007B",
                      "008N", "012R0", "011R0"});
    lists.push_back({1, 2, 3, 4, 6, 5, 10, 7, 9, 8, 11, 12});
    lists.push_back({3, 1, 2, 4, 7, 5, 8, 6, 10, 9, 11, 12});
    lists.push_back({4, 1, 5, 2, 6, 3, 8, 10, 9, 7, 11, 12});
  } else {
    rounds.push_back({"002B1", "001N1", "004B1", "003N1", "010N2", "007N1", "006B1", "009N1",
                      "008B1", "005B0", "012R0", "011R0"});
    rounds.push_back({"004N2", "005B2", "006N2", "001B0", "002N0", "003B0", "009B2", "010B2",
                      "007N0", "008N0", "012R0", "011R0"});
    rounds.push_back({"003B", "004B", "001N", "002N", "007B", "008B", "005N", "006N", "010N",
                      "009B", "012R0", "011R0"});
    lists.push_back({1, 2, 3, 4, 10, 5, 7, 6, 9, 8, 11, 12});
    lists.push_back({4, 1, 2, 5, 6, 3, 8, 10, 7, 9, 11, 12});
    lists.push_back({1, 3, 2, 4, 5, 7, 6, 8, 10, 9, 11, 12});
  }
  for (int round = 2; round <= 5; ++round) {
    const std::vector<int> toggles = round == 2 ? std::vector<int>{4} : std::vector<int>{};
    s.run.Run(rounds::RoundsMain, s.Round(priority, round == 2 ? 4 : 5, toggles), "ROUNDS");
    ASSERT_EQ(s.run.LastEnd().kind, sup::RunEnd::kScriptDone) << round;
    EXPECT_EQ(s.run.ReadFile("T.A"), s.Golden("OPEN-SV", round, rounds, lists[round - 2]))
        << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(ColourPriority, TenPlayers, ::testing::Values('C', 'R'),
                         harness::CharName());

}  // namespace

namespace {

// Twenty players, all present in round 1; 20 withdraws before round 4.
struct TwentyPlayers : ::testing::TestWithParam<char> {
  SwissThroughTheProgram s;
  // Rounds 1 to 3 are the same under both priorities.
  const std::vector<std::vector<std::string>> common_rounds = {
      {"011B2", "012N2", "013B2", "014N2", "015B2", "016N2", "017B2", "018N2", "019B2", "020N2",
       "001N0", "002B0", "003N0", "004B0", "005N0", "006B0", "007N0", "008B0", "009N0", "010B0"},
      {"006N2", "007B2", "008N2", "009B2", "010N2", "001B0", "002N0", "003B0", "004N0", "005B0",
       "016B2", "017N2", "018B2", "019N2", "020B2", "011N0", "012B0", "013N0", "014B0", "015N0"},
      {"004B2", "003N1", "002B1", "001N0", "006B1", "005N1", "011B2", "012N2", "013B2", "014N2",
       "007N0", "008B0", "009N0", "010B0", "016N1", "015B1", "020N2", "019B1", "018N1", "017B0"},
  };
  const std::vector<std::vector<int>> common_lists = {
      {6, 1, 2, 7, 8, 3, 4, 9, 10, 5, 11, 16, 17, 12, 13, 18, 19, 14, 15, 20},
      {1, 4, 3, 2, 5, 6, 7, 11, 12, 8, 9, 13, 14, 10, 16, 15, 18, 19, 20, 17},
  };

  void SetUp() override {
    s.n = 20;
    for (int k = 1; k <= 20; ++k) s.heads.push_back(Name(k));
    SectionBuilder b(20, "OPEN-SV");
    for (int k = 1; k <= 20; ++k) b.r.section.records[k] += common_rounds[0][k - 1].substr(0, 4);
    b.r.section.current_round = 1;
    b.order = {1, 11, 12, 2, 3, 13, 14, 4, 5, 15, 16, 6, 7, 17, 18, 8, 9, 19, 20, 10};
    WriteTournament(s.run, b.Done());
  }
};

TEST_P(TwentyPlayers, RoundsTwoToFive) {
  const char priority = GetParam();
  std::vector<std::vector<std::string>> rounds = common_rounds;
  std::vector<std::vector<int>> lists = common_lists;
  if (priority == 'R') {
    rounds.push_back({"002N1", "001B1", "005N2", "008B2", "003B0", "009B2", "010N2",
                      "004N0", "006N0", "007B0", "014B2", "015N2", "017N2", "011N0",
                      "012B0", "018B2", "013B0", "016N0", "020A2", "019R0"});
    rounds.push_back({"003B", "004N", "001N", "002B",  "007N", "008N", "005B",
                      "006B", "011B", "012N", "009N",  "010B", "015B", "017B",
                      "013N", "019N", "014N", "020A2", "016B", "018R0"});
    lists.push_back({2, 1, 5, 3, 4, 8, 10, 7, 6, 9, 15, 12, 11, 14, 17, 13, 16, 18, 19, 20});
    lists.push_back({1, 3, 4, 2, 7, 5, 8, 6, 9, 11, 12, 10, 13, 15, 19, 16, 14, 17, 18, 20});
  } else {
    rounds.push_back({"002N1", "001B1", "005N2", "007B2", "003B0", "010B2", "004N0",
                      "009B1", "008N1", "006N0", "015N2", "013N1", "012B1", "017N2",
                      "011B0", "018B2", "014B0", "016N0", "020A2", "019R0"});
    rounds.push_back({"003B", "004N", "001N", "002B",  "009N", "008N", "010N",
                      "006B", "005B", "007B", "014B",  "016B", "015B", "011N",
                      "013N", "012N", "019N", "020A2", "017B", "018R0"});
    lists.push_back({2, 1, 5, 3, 4, 7, 8, 9, 6, 10, 15, 11, 13, 12, 17, 14, 16, 18, 19, 20});
    lists.push_back({1, 3, 4, 2, 9, 5, 8, 6, 10, 7, 11, 14, 13, 15, 12, 16, 19, 17, 18, 20});
  }
  for (int round = 2; round <= 5; ++round) {
    const std::vector<int> toggles = round == 4 ? std::vector<int>{20} : std::vector<int>{};
    s.run.Run(rounds::RoundsMain, s.Round(priority, round <= 4 ? 10 : 9, toggles), "ROUNDS");
    ASSERT_EQ(s.run.LastEnd().kind, sup::RunEnd::kScriptDone) << round;
    EXPECT_EQ(s.run.ReadFile("T.A"), s.Golden("OPEN-SV", round, rounds, lists[round - 2]))
        << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(ColourPriority, TwentyPlayers, ::testing::Values('C', 'R'),
                         harness::CharName());

}  // namespace

namespace {

bool HasRow(const harness::ProgramRun& run, const std::string& row) {
  const std::vector<std::string> screen = run.Screen();
  return std::find(screen.begin(), screen.end(), row) != screen.end();
}

using TenPlayersScreens = TenPlayers;

TEST_F(TenPlayersScreens, PriorityExplanationColoursAndGroupTable) {
  sup::KeyScript keys;
  keys.Key('A').Key('1');
  for (auto [w, key] : std::vector<std::pair<int, char>>{{1, '1'}, {7, '0'}, {3, '1'}, {9, '0'}})
    keys.Line(std::to_string(w)).Key(key);
  keys.Key('3').Line("4").Enter().Key('4');
  auto t1 = RunFresh(keys);
  const std::string margin(11, ' ');
  EXPECT_EQ(t1->run.RowTrimmed(12), margin + "Priorita' al colore     sempre :     C");
  EXPECT_EQ(t1->run.RowTrimmed(14), margin + "Priorita' al rating     sempre :     R");

  keys.Key('R');
  auto t2 = RunFresh(keys);
  EXPECT_EQ(t2->run.RowTrimmed(5),
            "Sistema adottato: SVIZZERO alto-basso per la meta' alta delle fasce punti;");
  EXPECT_EQ(t2->run.RowTrimmed(9),
            "Quando all'interno di una fascia punti i colori attesi sono sbilanciati, il");
  EXPECT_EQ(t2->run.RowTrimmed(10), "rating prevale sul colore nel criterio di abbinamento.");

  keys.Key(' ');
  auto t3 = RunFresh(keys);
  EXPECT_TRUE(HasRow(t3->run, "* 1 B  6   * 2 N  7   * 3 B  8   * 4 R 11"));
  EXPECT_TRUE(HasRow(t3->run, "N- 1  : X- 4  B- 6"));
  EXPECT_TRUE(HasRow(t3->run, "B- 2  :       N- 7"));
  EXPECT_TRUE(HasRow(t3->run, "X-10  :"));
  EXPECT_TRUE(HasRow(t3->run, "   1  :   .5     0"));
  EXPECT_TRUE(HasRow(t3->run, "   5  :    1     4"));
}

// Four players after two rounds on 2, 1.5, .5 and 0 points, the middle group (1 point)
// empty: each group's line is captioned by its score, the half points shown as such.
TEST(LimScoreGroups, EachGroupIsCaptionedByItsScoreHalfPointsIncluded) {
  harness::ProgramRun run;
  SectionBuilder b(4, "OPEN-SV");
  b.Round({{1, 2, 1}, {3, 4, 2}});
  b.Round({{4, 1, 0}, {2, 3, 0}});
  WriteTournament(run, b.Done());
  // Menu 2, the colour priority, the explanation and the group table: the pairing then
  // waits for a key with its trace on the screen.
  run.Run(rounds::RoundsMain,
          sup::KeyScript().Key('A').Key('4').Key('4').Key('C').Key('9').Key('9'), "ROUNDS");
  // 3 (4 half points) floats down to 1, whose group of 1.5 is then left empty; 4 draws 2 up
  // from the group of .5; the middle group comes last. The lines close the screen.
  const std::vector<std::string> expected = {"Fascia 2    - 3  1 si -", "Fascia 1.5  -",
                                             "Fascia 0    - 4  2 si -", "Fascia .5   -",
                                             "Fascia 1    -"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(run.RowTrimmed(21 + i), expected[i]) << i;
}

// The score-group listing in the print file: each group's caption is the score, which the Lim
// Swiss listing follows with a blank, the Italo-Swiss one with nothing.
TEST(LimScoreGroups, TheListingsCaptionsInThePrintFile) {
  const struct {
    const char* what;
    const char* title;
    std::string keys;  // after the print file is chosen
    const char* top;   // the caption of the highest group
  } cases[] = {
      {"Lim Swiss", "OPEN-SV", "44C", "--- Punti  2 "},
      {"Italo-Swiss", "OPEN", "44", "--- Punti  2"},
  };
  for (const auto& c : cases) {
    harness::ProgramRun run;
    SectionBuilder b(4, c.title);
    b.Round({{1, 2, 1}, {3, 4, 2}});
    b.Round({{4, 1, 0}, {2, 3, 0}});
    WriteTournament(run, b.Done());
    run.Run(rounds::RoundsMain, sup::KeyScript().Type("A88").Type(c.keys), "ROUNDS");
    const std::vector<std::string> lines = harness::CrlfLinesAndTail(run.ReadFile("T.TXT"));
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.top), lines.end()) << c.what << "\n"
                                                                         << run.ReadFile("T.TXT");
  }
}

TEST_F(TenPlayersScreens, LeavingTheSwissSystem) {
  sup::KeyScript keys;
  keys.Key('A').Key('1');
  for (auto [w, key] : std::vector<std::pair<int, char>>{{1, '1'}, {7, '0'}, {3, '1'}, {9, '0'}})
    keys.Line(std::to_string(w)).Key(key);
  keys.Key('5').Type("~~x");  // a wrong code: menu 2 again, nothing changed
  auto t1 = RunFresh(keys);
  EXPECT_EQ(t1->run.ReadFile("T.A").substr(0, 10), "\"OPEN-SV\",");
  EXPECT_EQ(t1->run.Text(13, 15, 20), " 5 = SOS-ITALOSVIZZ.");

  keys.Key('5');
  auto t2 = RunFresh(keys);
  EXPECT_EQ(t2->run.RowTrimmed(10), std::string(19, ' ') + "A T T E N Z I O N E    ! ! !");
  EXPECT_EQ(t2->run.RowTrimmed(20), std::string(19, ' ') + "Digitare la chiave segreta (~~~)");

  keys.Type("~~~");
  auto t3 = RunFresh(keys);
  EXPECT_EQ(t3->run.LastEnd().kind, sup::RunEnd::kStarted);
  EXPECT_EQ(t3->run.LastEnd().program, "ROUNDS");
  EXPECT_EQ(t3->run.ReadFile("T.A").substr(0, 7), "\"OPEN\",");
}

}  // namespace

namespace {

// Four players of a Lim section who have all met over the board: round 4 cannot be paired.
// The round is offered as not valid, and the boards typed by hand stand as typed.
TEST(LimCannotBePaired, NotValidThenTheBoardsTypedByHand) {
  harness::ProgramRun run;
  SectionBuilder b(4, "OPEN-SV");
  b.Round({{1, 2, 1}, {3, 4, 1}});
  b.Round({{1, 3, 1}, {2, 4, 1}});
  b.Round({{1, 4, 1}, {2, 3, 1}});
  PairingContext& r = b.Done();
  WriteTournament(run, r);
  sup::KeyScript keys;
  keys.Key('A').Key('4').Key('4').Key('C').Key('9').Key('9');  // the explanation, the groups
  run.Run(rounds::RoundsMain, keys, "ROUNDS");
  EXPECT_TRUE(ScreenHas(run, "IMPOSSIB.ABBINAMENTI"));
  EXPECT_TRUE(ScreenHas(run, "rifare abbinamenti manualmente con la funzione MODIFICA."));
  for (int i = 0; i < 10; ++i) keys.Key('9');  // the message, the boards, then the choice
  run.Run(rounds::RoundsMain, keys, "ROUNDS");
  EXPECT_EQ(run.RowTrimmed(6), std::string(14, ' ') + " T U R N O     NON     V A L I D O  !!");
  EXPECT_EQ(run.RowTrimmed(8), std::string(24, ' ') + "SCEGLIERE OPZIONE 3 !!!");
  EXPECT_EQ(run.RowTrimmed(15), "       1 = CONFERMA            2 = ANNULLA        3 = MODIFICA");
  EXPECT_EQ(run.ReadFile("T.A"), SectionFile(r));

  // "3", then "R" walks the page's numbers: board 1 typed 3-1, board 2 4-2; "C" confirms.
  const int bs = sup::kBackspace;
  keys.Key('3').Key('R');
  keys.Key(bs).Key(bs).Key(bs).Line("3").Key(bs).Key(bs).Key(bs).Line("1");
  keys.Key(bs).Key(bs).Key(bs).Line("4").Key(bs).Key(bs).Key(bs).Line("2");
  run.Run(rounds::RoundsMain, keys, "ROUNDS");
  EXPECT_EQ(run.Text(1, 1, 34), "COMPOSIZIONE MANUALE DEL TURNO  4 ");
  EXPECT_EQ(run.Text(3, 18, 14), "GIOCA gia' g. ");
  EXPECT_EQ(run.RowTrimmed(24),
            " C =Conferma Variaz.   R =Ricontrolla         0 =Torna Inalterato");
  keys.Key('C');
  for (int i = 0; i < 4; ++i) keys.Key('9');
  keys.Key('1');
  run.Run(rounds::RoundsMain, keys, "ROUNDS");
  const std::string file = run.ReadFile("T.A");
  EXPECT_EQ(file.substr(0, 20), "\"OPEN-SV\",9,4,4\r\n3\r\n");
  EXPECT_NE(file.find("\"" + Name(3) + "004B1001N1002N1001B\""), std::string::npos) << file;
  EXPECT_NE(file.find("\"" + Name(1) + "002B1003B1004B1003N\""), std::string::npos) << file;
  EXPECT_NE(file.find("\"" + Name(4) + "003N1002N1001N1002B\""), std::string::npos) << file;
}

}  // namespace
