// The national rating change listing, the rating-change file and the master-title norm check.
#include <gtest/gtest.h>

#include <exception>
#include <map>
#include <string>
#include <vector>

#include "e2e/own_mounts.h"
#include "harness/children.h"
#include "harness/program_run.h"
#include "harness/texts.h"
#include "natrate_fixture.h"

namespace {

using harness::ProgramRun;
using natrate_test::Crlf;
using natrate_test::Quoted;
using natrate_test::Record;
using natrate_test::RunNatrate;
using natrate_test::SectionFile;
using natrate_test::TournamentT1;
using sup::KeyScript;

// Section B after round 4. LUPI (12) is the worked case: 1800, K 30; White against 1700 won,
// Black against 1900 drawn, a win against an unrated player, a round whose opponent is
// marked as forfeiting; AMATI is rated 1700 internationally too. The unrated player counts in
// the change with 0.50 expected (+30), not in the performance: 1.5 points from 1700 and 1900,
// 1800 + 193. ELMI (5) loses his only game to an 1800. GALLI (7) is rated internationally; MORO
// (9) played no game; PINI (11) lacks his round-4 result and met only unrated players: his
// change, performance 0.
const std::vector<std::string> kRecordsB = {
    Record("AMATI PIERO", "MI", "1N", {"012N0", "002B1", "003B1", "004B1"}),
    Record("BRUNI CARLO", "TO", "1N", {"003B2", "012B1", "001N1", "005B1"}),
    Record("CASTI DINO", "RM", "2N", {"002N0", "004N1", "012N0", "001N1"}),
    Record("DORIA ELIO", "GE", "2N", {"006B1", "003B1", "007N0", "012F0"}),
    Record("ELMI FABIO", "PD", "1N", {"006N0", "000R0", "000R0", "000R0"}),
    Record("FERRI GINO", "VE", "CM", {"005B2", "007B1", "008B1", "009B1"}),
    Record("GALLI IVO", "BO", "CM", {"008B2", "006N1", "004B2", "010B1"}),
    Record("LANZI LEO", "NA", "3N", {"007N0", "009B1", "006N1", "003B1"}),
    Record("MORO NINO", "BA", "2N", {"010F2", "000R0", "000R0", "000R0"}),
    Record("NANNI OSVALDO", "CA", "NC", {"009G0", "011N1", "002B1", "007N1"}),
    Record("PINI RENZO", "FI", "2N", {"008B2", "010B1", "000R0", "009B"}),
    Record("LUPI ENZO", "VR", "1N", {"001B2", "002N1", "003B2", "004G2"})};

void SectionB(ProgramRun& run) {
  TournamentT1(run);
  run.WriteFile("T1.B", SectionFile("OPEN B", 9, 4, kRecordsB))
      .WriteFile("T1.BEL", Crlf({"1700,0", "1900,0", "0,0", "0,0", "1600,20", "1800,0", "1980,30",
                                 "0,0", "1500,25", "0,0", "1500,10", "1800,30"}))
      .WriteFile("T1.BFI", Quoted({"1700", "", "", "", "", "", "2105", "", "", "", "", ""}));
}

std::string Prefix(int player, int rating, int k) {
  return natrate_test::ListingPrefix(kRecordsB[player - 1], player, rating, k);
}

// Section B's listing in the print file.
std::vector<std::string> ListingOfB() {
  const std::string rule(78, '-');
  return {"OPEN B     15-12-26",
          std::string(15, ' ') + "VARIAZIONE ELO dopo TURNO 3 - (solo su partite finite)", "",
          "num.   nome                citta'      elo in.   K           diff.  perf:", rule,
          // In name order; on the print file the change stands 4 columns further right.
          Prefix(5, 1600, 20) + "    " + "     4-" + " =  1000", Prefix(7, 2105, 30),
          Prefix(12, 1800, 30) + "    " + "    30+" + " =  1993", Prefix(9, 1500, 25),
          Prefix(11, 1500, 10) + "    " + "     5+" + " =  0", "", rule};
}

TEST(NatrateChange, ListingToThePrintFileAndTheRatingChangeFile) {
  ProgramRun run;
  SectionB(run);
  RunNatrate(run, KeyScript().Key('b').Type("88").Type("31").Key(' '));
  EXPECT_EQ(run.ReadFile("T1.TXT"), Crlf(ListingOfB()));
  EXPECT_EQ(run.ReadFile("T1.BIV"), Crlf({" 5  -  4", " 12 + 30", " 11 +  5"}));
  // Section B has no norm check: the key after the listing leads back to the menu.
  EXPECT_EQ(run.Text(12, 18, 40), "  3 = CALCOLO VARIAZIONE ELO ( TURNO 4 )");
}

// The listing on a disk that fills: the error line names the step it stopped at. The print
// file's last block has room for `room` more bytes of the listing; the rating-change file,
// made after the listing's first lines, cannot be made where no file is left to the disk, and
// cannot be kept at its close where no block is (its lines wait in memory until then).
TEST(NatrateChange, AFullDiskStopsTheListingAtItsStep) {
  const std::vector<std::string> lines = ListingOfB();
  const size_t before_heading = Crlf({lines.begin(), lines.begin() + 3}).size();
  const size_t before_player = Crlf({lines.begin(), lines.begin() + 5}).size();
  const size_t prefix = Prefix(5, 1600, 20).size();
  struct Case {
    const char* what;
    bool to_file;
    size_t room;  // in the print file's last block
    bool inodes;  // every file of the disk used too
    int step;
  };
  const Case cases[] = {
      {"the print file, its first line", true, 0, false, 3000},
      {"the print file, the heading after the rating-change file is made", true,
       before_heading + 10, false, 3005},
      {"the print file, the first player's number and name", true, before_player + 10, false, 3010},
      {"the print file, the first player's change", true, before_player + prefix + 2, false, 3020},
      {"the rating-change file cannot be made", false, 0, true, 3005},
      {"the rating-change file cannot be kept", false, 0, false, 3045},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    SectionB(run);
    const size_t block = 4096;
    const std::string earlier(block - c.room, 'x');
    if (c.to_file) run.WriteFile("T1.TXT", earlier);
    const std::map<std::string, std::string> files = run.Contents();
    const int status = e2e::InChild(
        true, [&] { return e2e::FullDiskOver(run.dir(), files, c.inodes); },
        [&] {
          return harness::ChecksHeld([&] {
            RunNatrate(run, KeyScript().Key('b').Type(c.to_file ? "88" : "").Type("31"));
            const int row = run.RowStartingWith(harness::TrapLine(61, c.step));
            EXPECT_LT(row, 24) << harness::ScreenText(run);
            EXPECT_EQ(run.RowTrimmed(row + 1), "Disco pieno") << harness::ScreenText(run);
            if (c.to_file) {
              EXPECT_EQ(run.ReadFile("T1.TXT"), earlier + Crlf(lines).substr(0, c.room));
            }
            EXPECT_FALSE(run.HasFile("T1.BIV"));
          });
        });
    if (status == e2e::kCannotSetUp) GTEST_SKIP() << "no file system of its own to fill";
    EXPECT_EQ(status, 0);
  }
}

TEST(NatrateChange, CompetitorListLeavesTheRatingsAsTheyAre) {
  // The list prints 0 for AMATI, rated internationally; LUPI's change against him stays.
  ProgramRun run;
  SectionB(run);
  RunNatrate(run, KeyScript().Key('b').Type("51").Key(' ').Type("31").Key(' ').Key('1').Enter());
  EXPECT_EQ(run.ReadFile("T1.BIV"), Crlf({" 5  -  4", " 12 + 30", " 11 +  5"}));
  EXPECT_EQ(run.ReadFile("T1.BEL").substr(0, 9), "1700,0\r\n1");
}

TEST(NatrateChange, OnTheScreenTheChangeEndsInColumn62) {
  ProgramRun run;
  SectionB(run);
  RunNatrate(run, KeyScript().Key('b').Type("31"));
  int row = 0;
  for (int r = 7; r <= 25; ++r)
    if (run.Text(r, 6, 9) == "LUPI ENZO") row = r;
  ASSERT_NE(row, 0);
  EXPECT_EQ(run.RowTrimmed(row), Prefix(12, 1800, 30) + "    30+ =  1993");
  EXPECT_EQ(run.Text(1, 1, 19), "OPEN B     15-12-26");
}

TEST(NatrateChange, UnknownSubmenuKeyChangesNothing) {
  ProgramRun run;
  SectionB(run);
  RunNatrate(run, KeyScript().Key('b').Type("3x"));
  EXPECT_EQ(run.Text(10, 18, 31), "  1 = IMMISSIONE  ELO INIZIALE ");
  EXPECT_FALSE(run.HasFile("T1.BIV"));
}

// Section A after round 5 for the norm check. Opponents: 1 rated 2051, 2 rated 2050, 3 rated
// 2175, 4 rated 2174 (all titled, so never tested themselves).
std::vector<std::string> NormRecords() {
  auto rounds = [](const std::string& opponents, const std::string& results) {
    std::vector<std::string> groups;
    for (size_t i = 0; i < opponents.size(); ++i)
      groups.push_back("00" + opponents.substr(i, 1) + "B" + results.substr(i, 1));
    return groups;
  };
  std::vector<std::string> records = {
      Record("OPP UNO", "MI", "FM", rounds("55555", "00000")),
      Record("OPP DUE", "MI", "IM", rounds("55555", "00000")),
      Record("OPP TRE", "MI", "GM", rounds("55555", "00000")),
      Record("OPP QUATTRO", "MI", "-M", rounds("55555", "00000")),
      // MAV 2051, PERC 70: listed (a candidate master is tested).
      Record("AVANTI ALDO", "TO", "CM", rounds("11111", "22210")),
      // MAV 2050.8, PERC 100: shown as 2051 but below it.
      Record("BASSO BRUNO", "TO", "1N", rounds("11112", "22222")),
      // MAV 2175, PERC 30: listed.
      Record("CORTI CESARE", "TO", "1N", rounds("33333", "11100")),
      // MAV 2175, PERC 20.
      Record("DURI DARIO", "TO", "1N", rounds("33333", "11000")),
      // MAV 2174.8, PERC 60.
      Record("ESTE EZIO", "TO", "NC", rounds("33334", "22200")),
      // Titled or a grandmaster's category: never tested.
      Record("FORTE FELICE", "TO", "-M", rounds("33333", "22222")),
      Record("GRANDE GINO", "TO", "1G", rounds("33333", "22222")),
      // Round 2 a forfeit (not played, its points kept); round 5 without its result: NPA 4,
      // MAV over 5 rounds.
      Record("ULTIMO UGO", "TO", "2N", {"003B2", "003F2", "003N2", "003B2", "003B"}),
      "ZZ.ASSENTE--------------------003B0003B0003B0003B0003B0",
      Record("OPP CINQUE", "MI", "GM", rounds("55555", "00000")),
      // Four wins against a 2600 and a bye typed as a won game in round 5: MAV 2080, and the
      // bye is a round not played.
      Record("VUOTO VITO", "TO", "1N", {"014B2", "014N2", "014B2", "014N2", "013B2"})};
  return records;
}

void NormSection(ProgramRun& run) {
  TournamentT1(run);
  run.WriteFile("T1.A", SectionFile("OPEN A", 9, 5, NormRecords()))
      .WriteFile("T1.AEL", Crlf({"2051,0", "2050,0", "2175,0", "2174,0", "0,0", "0,0", "0,0", "0,0",
                                 "0,0", "0,0", "0,0", "0,0", "0,0", "2600,0", "0,0"}));
}

TEST(NatrateNorms, ExplanationAfterTheListing) {
  ProgramRun run;
  NormSection(run);
  RunNatrate(run, KeyScript().Key('a').Type("88").Type("31").Key(' '));
  EXPECT_EQ(run.Text(10, 10, 53), "NORMA per il conseguimento del TITOLO di MAESTRO FSI:");
  EXPECT_EQ(run.RowTrimmed(12),
            "Alcuni concorrenti tra quelli di seguito elencati, potrebbero aver raggiunto");
  EXPECT_EQ(run.RowTrimmed(13), "la norma.   Compito dell'arbitro verificarne i requisiti.");
  EXPECT_EQ(run.Text(20, 20, 14), "batti un tasto");
}

TEST(NatrateNorms, PlayersAboveTheThresholdsAreListed) {
  ProgramRun run;
  NormSection(run);
  const std::vector<std::string> records = NormRecords();
  RunNatrate(run, KeyScript().Key('a').Type("88").Type("31").Key(' ').Key(' ').Key(' '));
  const std::string rule(78, '-');
  // Nobody has K: the listing holds its headings alone and the rating-change file is empty.
  const std::string listing =
      Crlf({"OPEN A     15-12-26",
            std::string(15, ' ') + "VARIAZIONE ELO dopo TURNO 4 - (solo su partite finite)", "",
            "num.   nome                citta'      elo in.   K           diff.  perf:", rule, "",
            rule});
  const std::string norms =
      Crlf({" VERIFICARE EVENTUALI NORME MAESTRO FSI",
            records[4].substr(0, 30) + "  MAV=2051   PERC= 70.0   NPA= 5   PNG= 0",
            records[6].substr(0, 30) + "  MAV=2175   PERC= 30.0   NPA= 5   PNG= 0",
            records[11].substr(0, 30) + "  MAV=2175   PERC=100.0   NPA= 4   PNG= 1",
            records[14].substr(0, 30) + "  MAV=2080   PERC=100.0   NPA= 5   PNG= 1", "", rule});
  EXPECT_EQ(run.ReadFile("T1.TXT"), listing + norms);
  EXPECT_EQ(run.ReadFile("T1.AIV"), "");
  EXPECT_EQ(run.Text(12, 18, 40), "  3 = CALCOLO VARIAZIONE ELO ( TURNO 5 )");
}

TEST(NatrateNorms, NoRoundMadeListsNobody) {
  ProgramRun run;
  TournamentT1(run);
  run.WriteFile("T1.A", SectionFile("OPEN A", 9, 0, {Record("ROSSI MARIO", "MI", "1N", {})}))
      .WriteFile("T1.AEL", "2200,0\r\n");
  RunNatrate(run, KeyScript().Key('a').Type("88").Type("31").Key(' ').Key(' ').Key(' '));
  const std::string text = run.ReadFile("T1.TXT");
  EXPECT_EQ(text.substr(text.find(" VERIFICARE")),
            Crlf({" VERIFICARE EVENTUALI NORME MAESTRO FSI", "", std::string(78, '-')}));
}

}  // namespace
