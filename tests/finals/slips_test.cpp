// The score slips of the last round and its pairing list in both layouts, on a section with
// a withdrawn player and the player left over.
#include <gtest/gtest.h>

#include "finals/finals.h"
#include "finals_fixture.h"

namespace {

using finals_test::kSixHeads;
using finals_test::kSixRounds;
using harness::ProgramRun;
using sup::KeyScript;

// Player 7 withdrew in round 4; player 8, left over, has the point without a game.
std::vector<std::string> EightRecords() {
  // A player's number is the position of the record, so these two must be appended in this order
  // to become 7 and 8. Each round group is a three-digit opponent, a kind letter and a result in
  // half points: 7 scores 2 + 0 + 2 + 0, that is 2.0 points, and 8 also reaches 2.0 through the
  // final "A2".
  std::vector<std::string> records = finals_test::Records(kSixHeads, kSixRounds);
  records.push_back(common::RecordHead("ORO LINO", "TO", "") + "008B2008N0008B2008R0");
  records.push_back(common::RecordHead("ARGENTO PIA", "TO", "") + "007N0007B2007N0007A2");
  return records;
}
// Row n belongs to player n, so the rows must follow the order of the records. Player 2 has a
// rating of 0, which the second list layout prints as a plain "0".
const char* kRatings =
    "1850,30\r\n0,0\r\n1700,20\r\n1600,20\r\n1500,30\r\n1400,30\r\n1300,30\r\n1200,30\r\n";

// The letter picks the section and names both of its files, T1.A with T1.AEL or T1.C with T1.CEL.
// The pair 8-7 is passed apart from the round's three boards.
void Section(ProgramRun& run, char letter = 'A') {
  finals_test::TournamentT1(
      run, finals_test::Config({{"MAGISTRALE", 4}, {"1'NAZIONALE", 4}, {"2'NAZIONALE", 4}}));
  const std::string stem = std::string("T1.") + letter;
  run.WriteFile(stem,
                finals_test::SectionFile("OPEN", 4, 4, EightRecords(), kSixRounds.back(), {8, 7}));
  run.WriteFile(stem + "EL", kRatings);
}

// The round is complete: menu 2 first, its key "6" leads to menu 1.
KeyScript ToFile(char letter = 'a') { return KeyScript().Key(letter).Key('8').Key('8').Key('6'); }

TEST(FinalsSlips, BoardAnswers) {
  struct Case {
    const char* answer;
    std::vector<int> boards;
  };
  // Board 4 lies after the three boards: the pair left over and the first withdrawn player.
  // A board typed with a fraction is taken by its whole part.
  const Case cases[] = {{"", {1, 2, 3, 4}},  {"0", {1, 2, 3, 4}}, {"x", {1, 2, 3, 4}},
                        {"5", {1, 2, 3, 4}}, {"2", {2}},          {"2.5", {2}},
                        {"2.9", {2}},        {"4", {4}},          {"0.5", {1, 2, 3, 4}}};
  // An answer that names no board from 1 to 4 gives every slip: empty, text, 5, and also 0.5,
  // whose whole part is 0. Each answer gets a fresh run, so T1.TXT holds the slips of that answer
  // alone.
  for (const Case& c : cases) {
    ProgramRun run;
    Section(run);
    run.Run(finals::FinalsMain, ToFile().Key('.').Line(c.answer), "FINALS");
    const std::vector<std::string> lines = harness::CrlfLines(run.ReadFile("T1.TXT"));
    // The file opens with one empty line, then each slip takes 17 lines, so all four boards make
    // 69. The assertion stops the test before the loop below can index past the end.
    ASSERT_EQ(lines.size(), 1 + 17 * c.boards.size()) << c.answer;
    // The line with the board number is the second of each slip: index 2 for the first slip, 19
    // for the next.
    for (size_t i = 0; i < c.boards.size(); ++i)
      EXPECT_EQ(lines[1 + 17 * i + 1],
                "Torneo : MAGISTRALE - TURNO 4 - tavolo:  " + std::to_string(c.boards[i]))
          << c.answer;
  }
}

TEST(FinalsSlips, SlipOfTheLastPair) {
  ProgramRun run;
  Section(run);
  run.Run(finals::FinalsMain, ToFile().Key('.').Line("4"), "FINALS");
  // The colour strings cover rounds 1 to 3 only, "NBN" for player 8 and "BNB" for player 7, since
  // round 4 gave neither a colour. The points do include round 4: without it player 8 would show
  // 1.0.
  const std::vector<std::string> expected = {
      "",
      std::string(25, ' ') + "OPEN, 15-12-26",
      "Torneo : MAGISTRALE - TURNO 4 - tavolo:  4",
      "",
      std::string(15, ' ') + "BIANCO" + std::string(35, ' ') + "NERO",
      std::string(8, ' ') + "ARGENTO PIA              " + std::string(13, ' ') +
          "ORO LINO                 ",
      "NBN" + std::string(36 + 36, ' ') + "BNB",
      "Punti  2.0     Elo  1200         8  -   7" + std::string(13, ' ') +
          "Elo  1300     Punti  2.0",
      "",
      "",
      std::string(33, ' ') + "RISULTATO",
      "     Firma" + std::string(23, ' ') + "........." + std::string(23, ' ') + "Firma",
      "..............." + std::string(45, ' ') + "...............",
      "",
      "",
      std::string(78, '-'),
      "",
      "",
  };
  EXPECT_EQ(harness::CrlfLines(run.ReadFile("T1.TXT")), expected);
}

TEST(FinalsPairingLists, BothLayouts) {
  ProgramRun run;
  Section(run);
  // Both lists are written in one run and follow each other in the same T1.TXT. The closing "6"
  // and "2" are the keys that the section C test uses to get the second layout alone.
  run.Run(finals::FinalsMain, ToFile().Key('6').Key('Q').Key('1').Key('6').Key('6').Key('2'),
          "FINALS");
  const std::string rule(78, '-');
  auto name = [](int p, size_t width) {
    std::string n = EightRecords()[p - 1].substr(0, width);
    return n;
  };
  std::vector<std::string> expected = {"      MAGISTRALE          TURNO 4",
                                       "                  OPEN, 15-12-26"};
  int board = 0;
  // Pairs in board order, White first. Their lines carry no result, unlike the line of the pair
  // left over below.
  for (auto [w, k] : {std::pair{6, 5}, {1, 4}, {2, 3}}) {
    expected.push_back(rule);
    ++board;
    expected.push_back(" " + std::to_string(board) + "' " + name(w, 18) + " " + name(k, 18) + "  " +
                       std::to_string(w) + "-  " + std::to_string(k));
  }
  expected.push_back(rule);
  // The pair left over takes the next board number, 4, and shows its result with "F." because no
  // game was played.
  expected.push_back(" 4' " + name(8, 18) + " " + name(7, 18) + "  8-  7     1 - 0  F.");
  expected.push_back(rule);
  // The second layout: 28 columns of name, the rating in 4; no line for the player left over.
  expected.push_back("      MAGISTRALE     TURNO 4");
  expected.push_back(rule);
  expected.push_back(" 1' " + name(6, 28) + " 1400 -" + name(5, 28) + " 1500 ");
  expected.push_back(" 2' " + name(1, 28) + " 1850 -" + name(4, 28) + " 1600 ");
  // The rating is set to the left in its four columns, so player 2's 0 is followed by three spaces
  // of padding and the separating one.
  expected.push_back(" 3' " + name(2, 28) + " 0    -" + name(3, 28) + " 1700 ");
  expected.push_back(rule);
  EXPECT_EQ(harness::CrlfLines(run.ReadFile("T1.TXT")), expected);
}

TEST(FinalsPairingLists, SectionCShowsNoRatings) {
  ProgramRun run;
  Section(run, 'C');
  // The section is chosen with a lower-case key, while its file names carry the capital letter.
  run.Run(finals::FinalsMain, ToFile('c').Key('6').Key('2'), "FINALS");
  const std::vector<std::string> lines = harness::CrlfLines(run.ReadFile("T1.TXT"));
  // A title, a rule, three boards and a closing rule. The pair left over has no line in this
  // layout, and index 2 is board 1.
  ASSERT_EQ(lines.size(), 6u);
  // The ratings file exists for this section too, yet the four rating columns stay blank: with a
  // space on either side they make the six spaces after each name.
  EXPECT_EQ(lines[2], " 1' " + EightRecords()[5].substr(0, 28) + "      -" +
                          EightRecords()[4].substr(0, 28) + "      ");
}

}  // namespace
