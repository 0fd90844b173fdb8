// The forecasts of the round being played, the international change and the competitor list.
#include <gtest/gtest.h>

#include "harness/program_run.h"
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

// Section C in round 2 of 7, most round-2 results still missing.
const std::vector<std::string> kRecordsC = {
    // 1800, K 30: the only game is round 2's against an 1800.
    Record("ALFA ALDO", "MI", "1N", {"000R0", "002B"}),
    Record("BETA BRUNO", "MI", "1N", {"000R0", "001N"}),
    // Rated internationally 2000, meeting each other in round 2.
    Record("GAMMA GINO", "TO", "CM", {"000R0", "004B"}),
    Record("DELTA DINO", "TO", "1N", {"000R0", "003N"}),
    // Round 2 against a player marked absent.
    Record("EPSILON EZIO", "RM", "2N", {"006B2", "007N"}),
    Record("ZETA ZENO", "RM", "NC", {"005N0", "000R0"}),
    // Withdrawn in round 2.
    Record("ETA ELIA", "GE", "2N", {"008G0", "005R0"}),
    // Rated internationally 2100: a forfeit won, then an opponent rated only nationally.
    Record("THETA TEO", "GE", "CM", {"007F2", "001N"}),
    // 1800, K 30, round 2 already won against an 1800.
    Record("IOTA IVO", "PD", "1N", {"000R0", "010B2"}),
    Record("KAPPA KURT", "PD", "1N", {"000R0", "009N0"}),
    "ZZ.ASSENTE--------------------000R0000R0"};

void SectionC(ProgramRun& run) {
  TournamentT1(run);
  run.WriteFile("T1.C", SectionFile("OPEN C", 9, 2, kRecordsC))
      .WriteFile("T1.CEL", Crlf({"1800,30", "1800,0", "1950,20", "1990,0", "1600,20", "0,0",
                                 "1700,25", "2100,10", "1800,30", "1800,0", "0,0"}))
      .WriteFile("T1.CFI", Quoted({"", "", "2000", "2000", "", "", "", "2100", "", "", ""}));
}

std::string Prefix(int player, int rating, int k) {
  return natrate_test::ListingPrefix(kRecordsC[player - 1], player, rating, k);
}

const std::string kRule(78, '-');
const std::string kFirstLine = "OPEN C 15-12-26 -      TORNEO:   2'NAZIONALE";

TEST(NatrateForecast, NationalForecastOfTheRoundBeingPlayed) {
  ProgramRun run;
  SectionC(run);
  RunNatrate(run, KeyScript().Key('c').Type("88").Type("61").Key(' '));
  EXPECT_EQ(run.ReadFile("T1.TXT"),
            Crlf({kFirstLine, std::string(16, ' ') + "PREVISIONE VARIAZIONI ELO dopo  TURNO 2 - ",
                  "", "num.   nome                citta'        iniz.   K    se 0   se X   se 1",
                  kRule, Prefix(1, 1800, 30) + " -  15  +   0  +  15  ",
                  Prefix(5, 1600, 20),  // the opponent is absent
                  Prefix(7, 1700, 25),  // withdrawn
                  Prefix(3, 2000, 20),  // rated internationally
                  // The recorded win is taken off: the columns are the game's outcomes.
                  Prefix(9, 1800, 30) + " -  15  +   0  +  15  ", Prefix(8, 2100, 10), "", kRule}));
  EXPECT_EQ(run.Text(12, 18, 28), "  3 = CALCOLO VARIAZIONE ELO");
}

TEST(NatrateForecast, InternationalForecastAndChange) {
  ProgramRun run;
  SectionC(run);
  RunNatrate(run, KeyScript().Key('c').Type("88").Type("62").Key(' ').Type("32").Key(' '));
  EXPECT_EQ(
      run.ReadFile("T1.TXT"),
      Crlf({kFirstLine, std::string(16, ' ') + "PREVISIONE  VARIAZIONI ELO FIDE dopo  TURNO 2 -",
            "", "num.   nome                citta'        iniz.   K=15    se 0   se X   se 1",
            kRule,
            // 2000 against 2000 with K 15: -7.5 and 7.5 both round upward.
            Prefix(4, 2000, 0) + " -   7  +   0  +   8  ",
            Prefix(3, 2000, 20) + " -   7  +   0  +   8  ",
            // The forfeit does not count; the current opponent has no international
            // rating: one column.
            Prefix(8, 2100, 10) + " +   0  ", "", kRule,
            // The change after the round: a missing result is left out, not a loss.
            kFirstLine, std::string(16, ' ') + " VARIAZIONI ELO FIDE dopo  TURNO 2 -", "",
            "num.   nome                citta'        iniz.   K=15    ", kRule,
            Prefix(4, 2000, 0) + " +   0  ", Prefix(3, 2000, 20) + " +   0  ",
            Prefix(8, 2100, 10) + " +   0  ", "", kRule}));
}

TEST(NatrateForecast, TheChangesAreFormedInSinglePrecision) {
  // 2000 against four 1700s: 85 hundredths each, expected 3.4; three wins and the current
  // game. With K 15 the draw is 1.5 in exact decimals, but 3.4 held in single precision lies
  // just above 3.4, so the draw's change stays below 1.5 and rounds to 1.
  ProgramRun run;
  TournamentT1(run);
  const std::vector<std::string> opponent = {"001N0", "001N0", "001N0", "001N0"};
  const std::vector<std::string> records = {
      Record("ALTO ALDO", "MI", "1N", {"002B2", "003N2", "004B2", "005N"}),
      Record("BASSO BEPPE", "MI", "1N", opponent), Record("CORTO CIRO", "MI", "1N", opponent),
      Record("DURO DANTE", "MI", "1N", opponent), Record("ESILE ENEA", "MI", "1N", opponent)};
  run.WriteFile("T1.E", SectionFile("OPEN E", 9, 4, records))
      .WriteFile("T1.EEL", Crlf({"2000,15", "1700,0", "1700,0", "1700,0", "1700,0"}));
  RunNatrate(run, KeyScript().Key('e').Type("88").Type("61").Key(' '));
  const std::string text = run.ReadFile("T1.TXT");
  const std::string& record = records[0];
  const std::string line =
      "  1  " + record.substr(0, 28) + "  1N    2000   15     " + " -   6  +   1  +   9  \r\n";
  EXPECT_NE(text.find(line), std::string::npos) << text;
}

TEST(NatrateForecast, TheInternationalChangeRoundsItsExpectedTotalToTenths) {
  // 2000 beats 1900, both rated internationally: 64 and 36 hundredths, taken as 0.6 and 0.4,
  // give 15 x 0.4 = 6 each way (5.4 unrounded would give 5).
  const std::vector<std::string> records = {Record("ALTO ALDO", "MI", "1N", {"002B2"}),
                                            Record("BASSO BEPPE", "MI", "1N", {"001N0"})};
  ProgramRun run;
  TournamentT1(run);
  run.WriteFile("T1.E", SectionFile("OPEN E", 9, 1, records))
      .WriteFile("T1.EEL", Crlf({"2000,0", "1900,0"}))
      .WriteFile("T1.EFI", Quoted({"2000", "1900"}));
  RunNatrate(run, KeyScript().Key('e').Type("88").Type("32").Key(' '));
  const std::string text = run.ReadFile("T1.TXT");
  for (const std::string& line : {natrate_test::ListingPrefix(records[0], 1, 2000, 0) + " +   6  ",
                                  natrate_test::ListingPrefix(records[1], 2, 1900, 0) + " -   6  "})
    EXPECT_NE(text.find("\r\n" + line + "\r\n"), std::string::npos) << line << "\n" << text;
}

// One game between two internationally rated players, K 15: an exact half of the change is
// rounded in single precision, where an expected 0.6 or 0.4 is held a little off.
TEST(NatrateForecast, TheInternationalChangeAtAnExactHalf) {
  const struct {
    const char* what;
    const char* second_rating;
    const char* first_group;  // the first player's game; the second's is its mirror
    const char* second_group;
    const char* first_change;
    const char* second_change;
  } cases[] = {
      {"a draw, 0.6 and 0.4 expected: -1.5 and +1.5, each a point below half up", "1900", "002B1",
       "001N1", " -   2  ", " +   1  "},
      {"a win between equals: +7.5 and -7.5, held exactly, half up", "2000", "002B2", "001N0",
       " +   8  ", " -   7  "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> records = {Record("ALTO ALDO", "MI", "1N", {c.first_group}),
                                              Record("BASSO BEPPE", "MI", "1N", {c.second_group})};
    ProgramRun run;
    TournamentT1(run);
    run.WriteFile("T1.E", SectionFile("OPEN E", 9, 1, records))
        .WriteFile("T1.EEL", Crlf({"2000,0", std::string(c.second_rating) + ",0"}))
        .WriteFile("T1.EFI", Quoted({"2000", c.second_rating}));
    RunNatrate(run, KeyScript().Key('e').Type("88").Type("32").Key(' '));
    const std::string text = run.ReadFile("T1.TXT");
    const int second = std::stoi(c.second_rating);
    for (const std::string& line :
         {natrate_test::ListingPrefix(records[0], 1, 2000, 0) + c.first_change,
          natrate_test::ListingPrefix(records[1], 2, second, 0) + c.second_change})
      EXPECT_NE(text.find("\r\n" + line + "\r\n"), std::string::npos) << line << "\n" << text;
  }
}

TEST(NatrateForecast, NoFiguresForACurrentGameThatWillNotBeRated) {
  // Section E in round 2, everybody 1800 and K 30. The filler carries an international rating
  // by mistake (so 1900 nationally too): its rounds are no games all the same.
  const std::vector<std::string> records = {
      Record("ALFA ALDO", "MI", "1N", {"002B2", "003F2"}),   // White of a forfeited board
      Record("BETA BRUNO", "MI", "1N", {"001N0", "005B"}),   // plays ESTE
      Record("GAMMA GINO", "MI", "1N", {"004B1", "001G0"}),  // Black of the forfeited board
      Record("DELTA DINO", "MI", "1N", {"003N1", "006B"}),   // rated 2000 abroad, meets the filler
      Record("ESTE ENZO", "MI", "1N", {"006B2", "002N"}),    // a bye typed as a win in round 1
      std::string(common::kFillerDummy) + "005N0" + "004N"};
  ProgramRun run;
  TournamentT1(run);
  run.WriteFile("T1.E", SectionFile("OPEN E", 9, 2, records))
      .WriteFile("T1.EEL", Crlf({"1800,30", "1800,30", "1800,30", "1800,30", "1800,30", "0,0"}))
      .WriteFile("T1.EFI", Quoted({"", "", "", "2000", "", "1900"}));
  RunNatrate(run, KeyScript().Key('e').Type("88").Type("61").Key(' ').Type("62").Key(' '));
  const std::string text = run.ReadFile("T1.TXT");
  auto prefix = [&records](int p, int rating) {
    return natrate_test::ListingPrefix(records[p - 1], p, rating, p == 6 ? 0 : 30);
  };
  struct Case {
    const char* what;
    int player;
    int rating;
    std::string figures;  // after the prefix
  };
  const Case cases[] = {
      {"the White side of a forfeit", 1, 1800, ""},
      {"the Black side of a forfeit", 3, 1800, ""},
      // Round 1 lost to an 1800 and round 2 against one: expected 1.0.
      {"a game to be played", 2, 1800, " -  30  -  15  +   0  "},
      // Round 1 left out, points and all.
      {"a game after a bye", 5, 1800, " -  15  +   0  +  15  "},
      // The international forecast: nothing counted, and the filler gets no draw or win.
      {"a rated player against the filler", 4, 2000, " +   0  "},
      {"the filler, rated by mistake", 6, 1900, " +   0  "},
  };
  for (const Case& c : cases)
    EXPECT_NE(text.find("\r\n" + prefix(c.player, c.rating) + c.figures + "\r\n"),
              std::string::npos)
        << c.what << "\n"
        << text;
}

TEST(NatrateForecast, NoForecastOnceTheLastRoundIsPairedAndOtherSubmenuKeys) {
  ProgramRun run;
  SectionC(run);
  run.WriteFile("T1.E", SectionFile("OPEN E", 9, 5,
                                    {Record("ROSSI MARIO", "MI", "NC",
                                            {"000R0", "000R0", "000R0", "000R0", "000R0"})}))
      .WriteFile("T1.EEL", "0,0\r\n");
  RunNatrate(run, KeyScript().Key('e').Key('6'));
  EXPECT_EQ(run.Text(15, 18, 34), "  6 = PREVISIONE ELO DOPO TURNO 5 ");
  for (char key : {'0', '3', 'x'}) {
    RunNatrate(run, KeyScript().Key('c').Key('6').Key(key));
    EXPECT_EQ(run.Text(15, 18, 34), "  6 = PREVISIONE ELO DOPO TURNO 2 ") << key;
  }
  EXPECT_FALSE(run.HasFile("T1.TXT"));
}

TEST(NatrateCompetitors, AlphabeticalListToThePrintFile) {
  ProgramRun run;
  SectionC(run);
  run.WriteFile("T1.CID", Quoted({"1234567ALFA ALDO      "}));
  RunNatrate(run, KeyScript().Key('c').Type("88").Key('5').Type("x1").Key(' '));
  auto line = [](int p, int rating, int k, const std::string& international,
                 const std::string& code) {
    std::string intl = international;
    intl.resize(4, ' ');
    std::string c = code;
    c.resize(7, ' ');
    return Prefix(p, rating, k) + intl + " " + c;
  };
  // Rated internationally above 1199: printed as 0. The dummy record is listed.
  EXPECT_EQ(run.ReadFile("T1.TXT"),
            Crlf({kFirstLine, std::string(20, ' ') + "ELENCO CONCORRENTI", "",
                  "num.   nome            citta'        Elo Ital.  K  Elo Fide     ID", "",
                  line(1, 1800, 30, "", "1234567"), line(2, 1800, 0, "", ""),
                  line(4, 0, 0, "2000", ""), line(5, 1600, 20, "", ""), line(7, 1700, 25, "", ""),
                  line(3, 0, 20, "2000", ""), line(9, 1800, 30, "", ""), line(10, 1800, 0, "", ""),
                  line(8, 0, 10, "2100", ""), line(6, 0, 0, "", ""), line(11, 0, 0, "", ""), ""}));
}

TEST(NatrateCompetitors, DrawOrderPagesTheScreenAfter18Players) {
  ProgramRun run;
  TournamentT1(run);
  std::vector<std::string> records;
  for (int i = 1; i <= 30; ++i)
    records.push_back(Record("GIOCATORE " + std::to_string(100 - i), "MI", "NC", {}));
  run.WriteFile("T1.D", SectionFile("OPEN D", 9, 0, records))
      .WriteFile("T1.DEL", Crlf(std::vector<std::string>(30, "0,0")));
  RunNatrate(run, KeyScript().Key('d').Type("52"));
  EXPECT_EQ(run.Text(1, 1, 16), "OPEN D 15-12-26 ");
  EXPECT_EQ(run.RowTrimmed(6), "");
  EXPECT_EQ(run.Text(7, 1, 18), "  1  GIOCATORE 99 ");
  EXPECT_EQ(run.Text(24, 1, 18), " 18  GIOCATORE 82 ");
  EXPECT_EQ(run.RowTrimmed(25), "");

  RunNatrate(run, KeyScript().Key('d').Type("52").Key(' '));
  EXPECT_EQ(run.Text(1, 1, 16), "OPEN D 15-12-26 ");  // the heading stays
  EXPECT_EQ(run.Text(7, 1, 18), " 19  GIOCATORE 81 ");
  EXPECT_EQ(run.Text(18, 1, 18), " 30  GIOCATORE 70 ");
  EXPECT_EQ(run.RowTrimmed(19), "");
  EXPECT_EQ(run.RowTrimmed(20), "batti un tasto");
}

}  // namespace
