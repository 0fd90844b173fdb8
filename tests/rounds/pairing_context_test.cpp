// What a pairing leaves in ROUNDS' state for the program to read after it, whichever way the
// pairing ends: LAST of the pass for the next pairing of the run, the white-side weights for an
// error's line, the unpaired player when a printer fault stops the listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "pairing_fixture.h"
#include "rounds/rounds.h"

namespace {

using namespace pairing_test;

// The row after `row` on the screen, empty when `row` is not there.
std::string RowAfter(const harness::ProgramRun& run, const std::string& row) {
  const std::vector<std::string> screen = run.Screen();
  const auto at = std::find(screen.begin(), screen.end(), row);
  return at == screen.end() || at + 1 == screen.end() ? std::string() : *(at + 1);
}

// Eight players after round 2, paired in round 3: 1 (1 point) and 2 withdrawn against each
// other in round 2, whose games all ended 0-0, so that the others stand on half a point.
void LeaderWithdrawn(harness::ProgramRun& run) {
  SectionBuilder b(8);
  const char* groups[] = {"002B2002R0", "001N0001R0", "004B1005B0", "003N1007B0",
                          "006B1003N0", "005N1008B0", "008B1004N0", "007N1006N0"};
  for (int k = 1; k <= 8; ++k) b.r.section.records[k] += groups[k - 1];
  b.r.section.current_round = 2;
  b.order = {3, 5, 4, 7, 6, 8, 1, 2};
  WriteTournament(run, b.Done());
}

// Nobody on the highest score can be paired: the scan of the next score goes on after LAST.
// A run's first pass starts it from player 1 (3 is the first on half a point, then 6 the first
// he has not met); after that pass is cancelled, the next one of the same run goes on after
// its LAST, 4, and opens with 5.
TEST(PairingLeft, TheNextPairingOfTheRunGoesOnFromTheLastOfThePass) {
  const std::string from = "abbin.dal 6";
  sup::KeyScript pair;
  pair.Key('A').Key('4').Key('4');
  harness::ProgramRun first;
  LeaderWithdrawn(first);
  first.Run(rounds::RoundsMain, pair, "ROUNDS");
  EXPECT_EQ(RowAfter(first, from), "  GIOCATORE 03      0.5               GIOCATORE 06      0.5");

  harness::ProgramRun again;
  LeaderWithdrawn(again);
  sup::KeyScript keys = pair;
  for (int i = 0; i < 8; ++i) keys.Key('9');
  keys.Key('2').Type("~~~").Key(' ').Key('4');  // cancelled: menu 2, then the pairing again
  again.Run(rounds::RoundsMain, keys, "ROUNDS");
  EXPECT_EQ(RowAfter(again, from), "  GIOCATORE 05      0.5               GIOCATORE 07      0.5");
}

// Section A paired and confirmed (its last board 7-2, where 7 had White in round 1: 8 against
// nothing), then section B, whose record of 6 names a player 9: the error line of B's pairing
// shows the weights A's colours left.
TEST(PairingLeft, AnErrorLineAfterAPairingShowsItsWeights) {
  harness::ProgramRun run;
  SectionBuilder a(8);
  a.Round({{1, 2, 2}, {3, 4, 1}, {5, 6, 2}, {7, 8, 0}});
  WriteTournament(run, a.Done());
  SectionBuilder b(8);
  b.Round({{1, 2, 2}, {3, 4, 2}, {5, 6, 2}}, {7, 8});
  rounds::PairingContext& damaged = b.Done();
  damaged.section.records[6] = Name(6) + "009N0";
  std::string ratings;
  for (int k = 1; k <= 8; ++k) ratings += "1500,30\r\n";
  run.WriteFile("T.B", SectionFile(damaged)).WriteFile("T.BEL", ratings);
  sup::KeyScript keys;
  keys.Key('A').Key('4').Key('4');
  for (int i = 0; i < 8; ++i) keys.Key('9');
  keys.Key('1').Key('B').Key('4').Key('4');
  run.Run(rounds::RoundsMain, keys, "ROUNDS");
  EXPECT_EQ(run.RowTrimmed(1), "ERRORE MOTORE N' 9 IN LINEA N' 2400 XX= 8   YY= 0");
}

// 254 players after round 1, none of whose results is typed again; with no printer there.
void FullPageOfGroups(harness::ProgramRun& run) {
  SectionBuilder b(254);
  std::vector<Board> boards;
  for (int k = 1; k < 254; k += 2) boards.push_back({k, k + 1, (k / 2) % 3});
  b.Round(boards);
  WriteTournament(run, b.Done());
  run.NoPrinter();
  std::filesystem::create_directory(run.dir() + "/STAMPA.SPL");
}

// 254 withdrawn in menu 2, the reports to the printer: the score groups' listing fills more than
// a page, which the printer refuses, and the program goes back to menu 1 with the reports in the
// print file. The modification of round 1 then offers the bye to the player the pairing had
// chosen, 253, not to the last record.
TEST(PairingLeft, APrinterFaultInTheListingKeepsTheUnpairedPlayer) {
  sup::KeyScript keys;
  keys.Key('A').Key('8').Key('4').Key('3').Line("254").Enter().Key('4');
  keys.Key(' ').Key(' ').Key(' ');  // the page left untaken, on the screen
  harness::ProgramRun fault;
  FullPageOfGroups(fault);
  fault.Run(rounds::RoundsMain, keys, "ROUNDS");
  ASSERT_EQ(fault.Text(16, 59, 5), "FILE ");

  harness::ProgramRun run;
  FullPageOfGroups(run);
  run.Run(rounds::RoundsMain, keys.Key('/').Key('4').Type("~~~"), "ROUNDS");
  EXPECT_EQ(run.RowTrimmed(1), "Modifica     manuale del TURNO 1");
  EXPECT_EQ(run.RowTrimmed(14), "  BYE  253");
}

}  // namespace
