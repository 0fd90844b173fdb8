// The interim standings report on each destination, computed once per section load.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "e2e/own_mounts.h"
#include "harness/children.h"
#include "harness/program_run.h"
#include "harness/tournament_files.h"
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

// "elo" is the national rating alone: VERDI ANNA's international rating leaves her 0 there.
TEST(InterimReport, AnInternationalRatingAloneShowsAsZero) {
  ProgramRun run;
  Tournament(run);
  run.WriteFile("T1.AFI", harness::Quoted({"", "", "2105", "", "", "", "", "", "", ""}));
  RunInterim(run, KeyScript().Key('a').Type("881"));
  EXPECT_EQ(run.ReadFile("T1.TXT"), Crlf(kGoldenA));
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

// The print file on a disk that fills in the middle of the third row: the error line names
// that row's player (2, his number as a glyph too) and his place (3), and what was written
// before stays in the file.
TEST(InterimReport, ADiskFullInTheMiddleOfTheReportShowsTheRowsPlayerAndPlace) {
  ProgramRun run;
  Tournament(run);
  // The print file's last page, already its own, holds the heading, two rows and 20 bytes
  // of the third; the page after it cannot be had.
  const size_t page = 4096;
  const std::string written = Crlf({kGoldenA.begin(), kGoldenA.begin() + 6});
  const std::string earlier(page - written.size() - 20, 'x');
  run.WriteFile("T1.TXT", earlier);
  const std::map<std::string, std::string> files = run.Contents();
  const int status = e2e::InChild(
      true, [&] { return e2e::FullDiskOver(run.dir(), files, false); },
      [&] {
        return harness::ChecksHeld([&] {
          RunInterim(run, KeyScript().Key('a').Type("881"));
          const int row = run.RowStartingWith(" 61 ");
          EXPECT_LT(row, 24) << harness::ScreenText(run);
          EXPECT_EQ(run.RowTrimmed(row), " 61" + std::string(11, ' ') + " 7050  2 \x02 3");
          EXPECT_EQ(run.RowTrimmed(row + 1), "Disco pieno");
          EXPECT_EQ(run.ReadFile("T1.TXT").substr(0, page - 20), earlier + written);
        });
      });
  if (status == e2e::kCannotSetUp) GTEST_SKIP() << "no file system of its own to fill";
  EXPECT_EQ(status, 0);
}

// One game: White, Black and White's result character.
struct Game {
  int white, black;
  char result;
};

// Section B after six of its seven rounds: six strong players (1-6) who beat everyone but
// draw twice among themselves, 10 half points each; 7 and 8 lost to all six of them; 9 to 12
// play the rest (6, 4, 1 and 1 half points).
std::vector<std::string> StrongSixRecords() {
  const std::vector<std::vector<Game>> rounds = {
      {{7, 1, '0'}, {8, 4, '0'}, {2, 3, '1'}, {5, 11, '2'}, {6, 12, '2'}, {9, 10, '2'}},
      {{2, 7, '2'}, {5, 8, '2'}, {3, 4, '1'}, {9, 6, '0'}, {1, 10, '2'}, {11, 12, '1'}},
      {{7, 3, '0'}, {8, 6, '0'}, {4, 5, '1'}, {1, 12, '2'}, {10, 2, '0'}, {9, 11, '2'}},
      {{4, 7, '2'}, {1, 8, '2'}, {5, 6, '1'}, {2, 9, '2'}, {11, 3, '0'}, {10, 12, '2'}},
      {{7, 5, '0'}, {8, 2, '0'}, {6, 1, '1'}, {3, 10, '2'}, {11, 4, '0'}, {9, 12, '2'}},
      {{6, 7, '2'}, {3, 8, '2'}, {1, 2, '1'}, {9, 4, '0'}, {5, 12, '2'}, {10, 11, '2'}}};
  std::vector<std::string> records;
  for (int p = 1; p <= 12; ++p)
    records.push_back(common::RecordHead("GIOCATORE " + std::to_string(p), "TO", "2N"));
  for (const auto& games : rounds)
    for (const Game& g : games) {
      records[g.white - 1] += common::OpponentText(g.black) + "B" + g.result;
      records[g.black - 1] +=
          common::OpponentText(g.white) + "N" + static_cast<char>('2' + '0' - g.result);
    }
  return records;
}

TEST(InterimReport, DiscardedPointsOfTwoDigits) {
  ProgramRun run;
  Tournament(run);
  run.WriteFile("T1.B", harness::SectionFile("OPEN", 7, 6, StrongSixRecords()))
      .WriteFile("T1.BEL", Crlf(std::vector<std::string>(12, "0,0")));
  RunInterim(run, KeyScript().Key('b').Type("881"));
  // 7 and 8: no point, Buchholz (60 - 10) / 2 = 25.0, the weakest opponent on 10 half points
  // (5.0), nothing won, nobody scored against (the comparison place stays 12), in number order.
  const std::string tail = "  0.0    25.0  5.0    0   12' 0 0";
  const std::vector<std::string> lines = harness::CrlfLines(run.ReadFile("T1.TXT"));
  ASSERT_EQ(lines.size(), 4u + 12 + 1);
  EXPECT_EQ(lines[14], " 11'   7-" + common::RecordHead("GIOCATORE 7", "TO", "2N") + tail);
  EXPECT_EQ(lines[15], " 12'   8-" + common::RecordHead("GIOCATORE 8", "TO", "2N") + tail);
}

// Sixty players after round 1, odd numbers beating the next one: the report to the printer
// fills its first page (four heading lines and 56 players) before it ends. With no printer,
// and a spool that cannot keep the page, the page is shown on the screen (three screens, a key
// after each), and the whole report is printed again on the next destination, the print file.
TEST(InterimReport, AfterAPrinterFaultTheReportStartsAgainOnThePrintFile) {
  ProgramRun run;
  Tournament(run);
  std::vector<std::string> records, ratings;
  for (int p = 1; p <= 60; ++p) {
    const std::string group =
        common::OpponentText(p % 2 == 1 ? p + 1 : p - 1) + (p % 2 == 1 ? "B2" : "N0");
    records.push_back(common::RecordHead("GIOCATORE " + std::to_string(p), "TO", "1N") + group);
    ratings.push_back("0,0");
  }
  run.WriteFile("T1.A", harness::SectionFile("OPEN", 5, 1, records))
      .WriteFile("T1.AEL", Crlf(ratings));
  run.NoPrinter();
  std::filesystem::create_directory(run.dir() + "/STAMPA.SPL");
  RunInterim(run, KeyScript().Key('a').Type("81").Type("   "));
  EXPECT_TRUE(run.Pages().empty());
  const std::vector<std::string> lines = harness::CrlfLines(run.ReadFile("T1.TXT"));
  ASSERT_EQ(lines.size(), 4u + 60 + 1);
  EXPECT_EQ(lines[0], "OPEN         15-12-26  - TURNI 5");
  EXPECT_EQ(lines[4].substr(0, 9), "  1'   1-");
  EXPECT_EQ(lines[63].substr(0, 9), " 60'  60-");
  EXPECT_EQ(lines[64], "");
  // Then the section menu, the print file its destination.
  EXPECT_EQ(run.Text(14, 14, 27), "  1 = CLASSIFICA INTERMEDIA");
  EXPECT_EQ(run.Text(16, 59, 5), "FILE ");
}

// The report's page waits on the printer while the operator leaves the section and picks one
// that is refused (C, no round made): the page, refused when it goes out, is shown, then the
// program menu follows, as no section is loaded: never the menu of the section refused.
TEST(InterimReport, APrinterFaultAfterARefusedSectionGoesBackToTheProgramMenu) {
  ProgramRun run;
  Tournament(run);
  run.NoPrinter();
  std::filesystem::create_directory(run.dir() + "/STAMPA.SPL");
  RunInterim(run, KeyScript().Key('a').Type("81").Type("0c").Pause(11).Key(' '));
  // The fault moved the reports on to the print file.
  EXPECT_TRUE(run.Pages().empty());
  EXPECT_EQ(run.ReadFile("T1.TXT"), "");
  EXPECT_EQ(run.Text(3, 21, 23), " Classifica intermedia ") << harness::ScreenText(run);
  EXPECT_FALSE(harness::ScreenHas(run, "CLASSIFICA INTERMEDIA")) << harness::ScreenText(run);
  EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone);
}

}  // namespace
