// The checks of the scenarios must catch the faults they are there for: each planted fault
// below is reported, and the sound file passes.
#include "invariants.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/tournament_files.h"

namespace {

using e2e::Failures;

bool Mentions(const std::vector<std::string>& messages, const std::string& text) {
  for (const std::string& m : messages)
    if (m.find(text) != std::string::npos) return true;
  return false;
}

// The name is padded, or cut, to 25 columns, so with "TO CM" the head is always 30 characters and
// the round groups start right after it.
std::string Head(const std::string& name) {
  std::string head = name;
  head.resize(25, ' ');
  return head + "TO CM";
}

// Four players in round 2, the results of round 1 in: 1-2 1-0, 3-4 draw; now 1-3 and 2-4.
struct File {
  // White then Black, board by board; it must agree with the colour letters of `groups`.
  std::vector<int> pairing = {1, 3, 2, 4};
  // One group per round: three digits of opponent, B for White or N for Black, then the result in
  // half points. "002B2003B" is a win with White over 2, then White against 3 with no result yet.
  std::vector<std::string> groups = {"002B2003B", "001N0004B", "004B1001N", "003N1002N"};
  std::string Bytes() const {
    const char* names[] = {"UNO", "DUE", "TRE", "QUATTRO"};
    std::vector<std::string> records;
    for (int p = 0; p < 4; ++p) records.push_back(Head(names[p]) + groups[p]);
    return harness::SectionFile("T", 5, 2, records, pairing);
  }
};

TEST(Invariants, PlantedFaultsInTheSectionFileAreCaught) {
  // The sound file comes first: without it, a check that rejects everything would pass all the
  // cases below.
  EXPECT_TRUE(
      Failures([] { e2e::CheckSection(e2e::ParseSection(File().Bytes()), false); }).empty());
  struct Case {
    const char* what;
    std::function<void(File&)> plant;
    const char* message;
  };
  const Case cases[] = {
      {"a player placed twice",
       [](File& f) {
         // Player 1 sits on both boards and player 4 on none, while the records stay sound.
         f.pairing = {1, 3, 2, 1};
       },
       "each player once"},
      {"both players White", [](File& f) { f.groups[2] = "004B1001B"; }, "colours not symmetric"},
      {"an opponent who does not answer", [](File& f) { f.groups[3] = "001N1002N"; },
       "does not answer"},
      {"a point too many", [](File& f) { f.groups[2] = "004B2001N"; }, "do not add up"},
      {"a record cut short", [](File& f) { f.groups[1] = "001N000"; }, "player 2"},
      {"boards swapped in the list",
       [](File& f) {
         // The records still give White to player 1, so only the order within the first board is
         // wrong.
         f.pairing = {3, 1, 2, 4};
       },
       "White of a board"},
  };
  for (const Case& c : cases) {
    File file;
    c.plant(file);
    const std::string bytes = file.Bytes();
    std::vector<std::string> failures =
        Failures([&] { e2e::CheckSection(e2e::ParseSection(bytes), false); });
    // One fault may trip several checks, so it is enough that one message holds the text.
    EXPECT_TRUE(Mentions(failures, c.message)) << c.what;
  }
  // A rematch is reported once, by the pair.
  File rematch;
  // The same opponents meet again with colours reversed, so each pair appears in two records but
  // must be listed once, lower number first.
  rematch.groups = {"002B2002N", "001N0001B", "004B1004N", "003N1003B"};
  rematch.pairing = {2, 1, 4, 3};
  e2e::SectionData s = e2e::ParseSection(rematch.Bytes());
  EXPECT_EQ(e2e::Rematches(s, 2), (std::vector<std::pair<int, int>>{{1, 2}, {3, 4}}));
}

TEST(Invariants, PlantedFaultsInTheStandingsAreCaught) {
  File file;
  // Round 2 is now complete: 1 beats 3, and 2 draws with 4. Player 4 has 1+1 half points, printed
  // as 1.0.
  file.groups = {"002B2003B2", "001N0004B1", "004B1001N0", "003N1002N1"};
  e2e::SectionData s = e2e::ParseSection(file.Bytes());
  // Scores 2, 0.5, 0.5 and 1; Buchholz cut 1 0.5, 2, 2 and 0.5.
  auto line = [](int place, int player, const std::string& name, const char* values) {
    char text[120];
    std::snprintf(text, sizeof text, "%3d' %3d-%s%s", place, player, Head(name).c_str(), values);
    return std::string(text) + "\r\n";
  };
  auto table = [&](const std::vector<int>& order, const std::vector<const char*>& values) {
    // The empty first entry lets player numbers, which start at 1, index the names directly.
    const char* names[] = {"", "UNO", "DUE", "TRE", "QUATTRO"};
    std::string text = "intestazione\r\n";
    // The loop follows `order`, so `values` may be longer but never shorter.
    for (size_t i = 0; i < order.size(); ++i)
      text += line(static_cast<int>(i) + 1, order[i], names[order[i]], values[i]);
    return text;
  };
  auto buchholz = [&](int p) { return e2e::BuchholzCut1(s, p); };
  auto check = [&](const std::string& printed) {
    return Failures([&] { e2e::CheckStandings(s, e2e::ParseStandings(printed), buchholz); });
  };
  // These go by place, not by player: the second entry belongs to player 4.
  const std::vector<const char*> values = {"  2.0    0.5  0.0", "  1.0    0.5  0.0",
                                           "  0.5    2.0  0.0", "  0.5    2.0  0.0"};
  EXPECT_TRUE(check(table({1, 4, 2, 3}, values)).empty());
  EXPECT_TRUE(
      Mentions(check(table({1, 4, 2, 3}, {values[0], "  1.5    0.5  0.0", values[2], values[3]})),
               "ScoreOf"))
      << "a wrong score";
  EXPECT_TRUE(
      Mentions(check(table({1, 4, 2, 3}, {values[0], "  1.0    1.0  0.0", values[2], values[3]})),
               "player 4"))
      << "a wrong Buchholz";
  // The values move with their players, so each line is right by itself and only the ranking is
  // wrong.
  EXPECT_TRUE(Mentions(check(table({1, 2, 4, 3}, {values[0], values[2], values[1], values[3]})),
                       "above.score"))
      << "out of order";
  EXPECT_TRUE(Mentions(check(table({1, 4, 2}, values)), "one standings line per player"));
  // Four lines satisfy the count, and players 2 and 3 share the same values, so only the repeated
  // number is wrong.
  EXPECT_TRUE(Mentions(check(table({1, 4, 2, 2}, values)), "twice"));
}

}  // namespace
