// The rank order of a section and the draw of its entry order.
#include <gtest/gtest.h>

#include <cstdio>

#include "entries/entries.h"
#include "entries_fixture.h"
#include "harness/program_run.h"
#include "state.h"

namespace {

using entries_fixture::Player;
using harness::ProgramRun;
using sup::KeyScript;

TEST(RankOrder, RatingThenCategoryThenRecord) {
  struct Case {
    std::vector<Player> players;
    std::vector<std::string> ranked;  // names in rank order
  };
  const Case cases[] = {
      // Equal ratings go by category rank (GM 10, 1N 5, NC 0), then by record text. B's
      // rating is his international one.
      {{{"A", "", "GM", 2400, 10, ""},
        {"B", "", "NC", 0, 0, "2400"},
        {"C", "", "1N", 2400, 20, ""},
        {"D", "", "FM", 2300, 30, ""},
        {"CE", "", "FM", 2300, 40, ""}},
       {"A", "C", "B", "CE", "D"}},
      // "0" and "" are no international rating: the national one counts.
      {{{"Y", "", "1N", 1500, 10, "0"},
        {"X", "", "1N", 1500, 20, ""},
        {"Z", "", "1N", 1400, 30, "1600"}},
       {"Z", "X", "Y"}},
  };
  for (const Case& c : cases) {
    common::Section s;
    s.count = static_cast<int>(c.players.size());
    for (int i = 1; i <= s.count; ++i) {
      const Player& p = c.players[i - 1];
      s.records[i] = entries_fixture::Head(p);
      s.national[i] = p.national;
      s.k_factor[i] = p.k;
      s.international[i] = p.international;
    }
    entries::RankOrder(s);
    for (int i = 1; i <= s.count; ++i) {
      const Player* p = nullptr;
      for (const Player& q : c.players)
        if (q.name == c.ranked[i - 1]) p = &q;
      ASSERT_TRUE(p);
      EXPECT_EQ(s.records[i], entries_fixture::Head(*p)) << i;
      // The ratings travel with the record.
      EXPECT_EQ(s.national[i], p->national) << i;
      EXPECT_EQ(s.k_factor[i], p->k) << i;
      EXPECT_EQ(s.international[i], p->international) << i;
    }
  }
}

// Player i of the draw fixture.
Player Numbered(int i) {
  char name[8];
  std::snprintf(name, sizeof name, "P%02d", i);
  return {name, "TO", "2N", 1000 + i, i, i % 2 ? std::to_string(1100 + i) : ""};
}

TEST(DrawOrder, IdlePollsFixThePermutation) {
  struct Case {
    int players;
    int idle_polls;          // before the key that stops the scrolling numbers
    std::vector<int> drawn;  // the player now at position 1, 2, ...
  };
  const Case cases[] = {
      {10, 0, {9, 2, 7, 4, 1, 5, 8, 3, 10, 6}},
      {10, 5, {2, 6, 8, 4, 3, 10, 5, 9, 7, 1}},
      {1, 3, {1}},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    entries_fixture::Tournament(run);
    std::vector<Player> players;
    for (int i = 1; i <= c.players; ++i) players.push_back(Numbered(i));
    entries_fixture::Section(run, 'C', players);
    // The list goes to the print file; the empty registration run saves the new order.
    KeyScript keys;
    keys.Key('C').Key('5').Key('5').Key('6').Idle(c.idle_polls).Key(' ').Key(' ');
    keys.Key('1').Enter();
    run.Run(entries::EntriesMain, keys, "ENTRIES");

    std::string list = std::string(15, ' ') + "ELENCO  CONCORRENTI - 2'NAZIONALE\r\n\r\n";
    std::string records = "\"OPEN\",8,0," + std::to_string(c.players) + "\r\n";
    std::string national, international;
    for (int j = 1; j <= c.players; ++j) {
      const Player p = Numbered(c.drawn[j - 1]);
      char line[64];
      std::snprintf(line, sizeof line, "%3d  %-30s\r\n", j, entries_fixture::Head(p).c_str());
      list += line;
      records += "\"" + entries_fixture::Head(p) + "\"\r\n";
      national += std::to_string(p.national) + "," + std::to_string(p.k) + "\r\n";
      international += "\"" + p.international + "\"\r\n";
    }
    EXPECT_EQ(run.ReadFile("T1.TXT"), list) << c.idle_polls;
    EXPECT_EQ(run.ReadFile("T1.C"), records) << c.idle_polls;
    EXPECT_EQ(run.ReadFile("T1.CEL"), national) << c.idle_polls;
    EXPECT_EQ(run.ReadFile("T1.CFI"), international) << c.idle_polls;
  }
}

}  // namespace
