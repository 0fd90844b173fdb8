// The interim standings report on each destination, computed once per section load.
#include <gtest/gtest.h>

#include "harness/program_run.h"
#include "interim_fixture.h"

namespace {

using harness::ProgramRun;
using interim_test::Crlf;
using interim_test::kHeadsA;
using interim_test::RunInterim;
using interim_test::Tournament;
using sup::KeyScript;

// Worked out from the records: scores, Buchholz cut 1 (opponents' plain scores less the
// lowest), one key each. Only 6 and 8 are tied (0.5 points, Buchholz 3.5): each stage runs on
// them, their drawn game marks both "=", the withdrawn rounds between them give no direct
// win, and no opponent they scored against leaves the comparison place at 10.
const std::vector<std::string> kGoldenA = {
    "OPEN INVERNALE         15-12-26  - TURNI 5",
    "      CLASSIFICA DOPO TURNO 4 MAGISTRALE",
    "            nome                  ctg.  punti buh.  ps  id  nv  cc   elo perf",
    std::string(78, '-'),
    "  1'   9-" + kHeadsA[8] + "  3.0     5.0" + "  0.0    0 " + "     " + " 2010 0",
    "  2'   1-" + kHeadsA[0] + "  2.5     8.0" + "  0.0    0 " + "     " + " 1850 0",
    "  3'   2-" + kHeadsA[1] + "  2.5     6.0" + "  0.0    0 " + "     " + " 1720 0",
    "  4'   3-" + kHeadsA[2] + "  2.5     5.5" + "  0.0    0 " + "     " + " 0 0",
    "  5'   5-" + kHeadsA[4] + "  2.0     5.0" + "  0.0    0 " + "     " + " 1455 0",
    "  6'   7-" + kHeadsA[6] + "  1.5     6.5" + "  0.0    0 " + "     " + " 1399 0",
    "  7'   4-" + kHeadsA[3] + "  1.0     8.0" + "  0.0    0 " + "     " + " 1600 0",
    "  8'   6-" + kHeadsA[5] + "  0.5     3.5" + "  0.5 =  0 " + "  10'" + " 0 0",
    "  9'   8-" + kHeadsA[7] + "  0.5     3.5" + "  0.5 =  0 " + "  10'" + " 1500 0",
    ""};

TEST(InterimReport, SectionAfterRoundFourToThePrintFile) {
  ProgramRun run;
  Tournament(run);
  run.WriteFile("T1.TXT", "EARLIER\r\n");
  RunInterim(run, KeyScript().Key('a').Type("881"));
  EXPECT_EQ(run.ReadFile("T1.TXT"), "EARLIER\r\n" + Crlf(kGoldenA));
  // Back on the section menu, which names the print file as the destination.
  EXPECT_EQ(run.Text(16, 59, 5), "FILE ");
  EXPECT_EQ(run.Beeps(), 4);  // every stage but the wins
}

TEST(InterimReport, AskedAgainPrintsTheSameStandingsWithoutComputing) {
  ProgramRun run;
  Tournament(run);
  // To the printer, then to the print file, in the same load.
  RunInterim(run, KeyScript().Key('a').Type("81").Type("81"));
  EXPECT_EQ(run.Beeps(), 4);
  ASSERT_EQ(run.Pages().size(), 1u);
  std::vector<std::string> printed = run.Pages()[0];
  while (!printed.empty() && printed.back().empty()) printed.pop_back();
  std::vector<std::string> expected(kGoldenA.begin(), kGoldenA.end() - 1);
  EXPECT_EQ(printed, expected);
  EXPECT_EQ(run.ReadFile("T1.TXT"), Crlf(kGoldenA));
  // The section chosen again is computed anew.
  RunInterim(run, KeyScript().Key('a').Type("1x0a1"));  // "x" ends the wait after the screen report
  EXPECT_EQ(run.Beeps(), 12);
}

TEST(InterimReport, OnTheScreenWaitsSilentlyAfterTheLastLine) {
  ProgramRun run;
  Tournament(run);
  RunInterim(run, KeyScript().Key('a').Type("1"));
  // The report is on the screen and waits for a key, without a prompt.
  EXPECT_EQ(run.RowTrimmed(1), kGoldenA[0]);
  EXPECT_EQ(run.RowTrimmed(12), kGoldenA[11]);
  EXPECT_EQ(run.RowTrimmed(13), kGoldenA[12]);
  EXPECT_EQ(run.RowTrimmed(14), "");
  EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone);
}

}  // namespace
