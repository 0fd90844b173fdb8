// The plain player sheets of a board or of every record, and the framed player card.
#include <gtest/gtest.h>

#include "finals/finals.h"
#include "finals_fixture.h"

namespace {

using finals_test::Game;
using finals_test::kSixHeads;
using harness::ProgramRun;
using sup::KeyScript;

// The six players' rounds with a double zero in round 2 (6-4) and board 1 of round 4 (6-5)
// still without its result.
const std::vector<std::vector<Game>> kRounds = {{{1, 6, '1'}, {2, 5, 'X'}, {3, 4, '1'}},
                                                {{6, 4, 'Z'}, {5, 3, 'X'}, {1, 2, '0'}},
                                                {{2, 6, '1'}, {3, 1, '0'}, {4, 5, 'X'}},
                                                {{6, 5, ' '}, {1, 4, 'X'}, {2, 3, 'X'}}};

// Writes a tournament and its section A file in which all four rounds are paired. The last round's
// pairings go in twice, once inside the records and once as the separate list taken from
// `kRounds.back()`, so both must come from the same table.
void Section(ProgramRun& run) {
  finals_test::TournamentT1(run);
  run.WriteFile("T1.A",
                finals_test::SectionFile("OPEN", 4, 4, finals_test::Records(kSixHeads, kRounds),
                                         kRounds.back()));
}

// Players are numbered from 1 and the heads from 0. The opponent column of a sheet holds 15
// characters, so the text is cut to that width.
std::string Name(int p) { return kSixHeads[p - 1].substr(0, 15); }

TEST(FinalsSheets, PlainSheetsOfABoardToThePrintFile) {
  ProgramRun run;
  Section(run);
  // Player 5 is Black on board 1: White's sheet comes first.
  run.Run(finals::FinalsMain, KeyScript().Key('a').Key('8').Key('8').Key('4').Key('2').Line("5"),
          "FINALS");
  const std::string rule(62, '-');
  const std::string heading = "turno - col -        avversario           -   risultato";
  const std::string footer = " - OPEN- 15-12-26  - cat.MAGISTRALE";
  // Each round line gives the opponent's total, then the points of that round and the running
  // total. Player 2 stands at 3.0 from 0.5 + 1 + 1 + 0.5, which counts round 4 as well. Round 4 of
  // players 5 and 6 has no result yet, so its last two columns stay blank.
  const std::vector<std::string> expected = {
      "        n' 6 - " + kSixHeads[5].substr(0, 28) + " - --",
      rule,
      heading,
      "   1      N      1 " + Name(1) + "   2.5      0.0  0.0",
      "   2     B       4 " + Name(4) + "   1.0      0.0  0.0",  // the double zero
      "   3      N      2 " + Name(2) + "   3.0      0.0  0.0",
      "   4     B       5 " + Name(5) + "   1.5     " + std::string(9, ' '),
      rule,
      footer,
      "",
      "",
      "        n' 5 - " + kSixHeads[4].substr(0, 28) + " - 3N",
      rule,
      heading,
      "   1      N      2 " + Name(2) + "   3.0      0.5  0.5",
      "   2     B       3 " + Name(3) + "   2.0      0.5  1.0",
      "   3      N      4 " + Name(4) + "   1.0      0.5  1.5",
      "   4      N      6 " + Name(6) + "   0.0     " + std::string(9, ' '),
      rule,
      footer,
      "",
      "",
  };
  EXPECT_EQ(harness::CrlfLines(run.ReadFile("T1.TXT")), expected);
}

TEST(FinalsSheets, EverySheetWith999AndNoRulesOffTheFile) {
  ProgramRun run;
  Section(run);
  // Key "8" is pressed once here and twice in the test above, so the sheets reach the printed
  // pages instead of T1.TXT.
  run.Run(finals::FinalsMain, KeyScript().Key('a').Key('8').Key('4').Key('2').Line("999"),
          "FINALS");
  EXPECT_EQ(run.Beeps(), 1);
  // Printed: six sheets of 4 + 3 lines and two empty lines, no rules; the prompt again.
  std::vector<std::string> printed;
  // The pages are joined before counting, so a page break between or inside sheets does not
  // matter.
  for (const auto& page : run.Pages()) printed.insert(printed.end(), page.begin(), page.end());
  while (!printed.empty() && printed.back().empty()) printed.pop_back();
  int headers = 0;
  for (const std::string& line : printed) {
    EXPECT_NE(line, std::string(62, '-'));
    // `rfind` with position 0 matches only at the start of the line, which makes this a prefix
    // test for a sheet's title line.
    if (line.rfind("        n' ", 0) == 0) ++headers;
  }
  EXPECT_EQ(headers, 6);
  EXPECT_EQ(run.Text(7, 1, 14), "Nome (o num.) ");
}

TEST(FinalsSheets, PlayerCardOnTheScreen) {
  ProgramRun run;
  Section(run);
  run.Run(finals::FinalsMain, KeyScript().Key('a').Key('8').Key('8').Key('7').Line("5"), "FINALS");
  EXPECT_EQ(run.Text(2, 11, 57),
            " Nome concorr.: " + kSixHeads[4].substr(0, 27) + " - punti  1.5 ");
  EXPECT_EQ(run.Text(3, 72, 3), " 5 ");
  EXPECT_EQ(run.Text(4, 8, 55), "turno - col -        avversario           -   risultato");
  // Round n stands on row 6 + n: round 1 here, round 4 on row 10. The character B3 is the vertical
  // frame line of the DOS code page.
  EXPECT_EQ(run.Text(7, 8, 54), "   1  \xB3   N \xB3    2 " + Name(2) + "   3.0  \xB3   0.5  0.5");
  EXPECT_EQ(run.Text(10, 8, 54),
            "   4  \xB3   N \xB3    6 " + Name(6) + "   0.0  \xB3" + std::string(11, ' '));
  EXPECT_EQ(run.RowTrimmed(25).substr(0, 7), "  OPEN ");
  EXPECT_EQ(run.Text(21, 52, 14), "Nome (o num.) ");
  // The card may leave an empty print file behind or none at all. `ReadFile` is reached only when
  // the file exists.
  EXPECT_FALSE(run.HasFile("T1.TXT") && !run.ReadFile("T1.TXT").empty());
}

}  // namespace
