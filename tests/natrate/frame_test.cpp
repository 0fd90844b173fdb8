// NATRATE's frame and section data: start-up, the section choice, the program menu, the print
// destination, the hand-over, the error trap, the load and the rating entry screens.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "harness/config_file.h"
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

const std::vector<std::string> kRecordsA = {
    Record("ROSSI MARIO", "MI", "1N", {"002B2", "003N1", "004B2"}),
    Record("BIANCHI LUCA", "TO", "CM", {"001N0", "004B2", "003N1"}),
    Record("VERDI ANNA", "RM", "2N", {"004B1", "001B1", "002B1"}),
    Record("NERI PAOLO", "TO", "NC", {"003N1", "002N0", "001N0"}),
    "ZZ.ASSENTE--------------------"};

// Section A after round 3, B before round 1, D disabled by its name but loadable.
void Tournament(ProgramRun& run) {
  TournamentT1(run);
  run.WriteFile("T1.A", SectionFile("OPEN TORINO", 9, 3, kRecordsA))
      .WriteFile("T1.AEL", Crlf({"1850,30", "1980,30", "0,0", "1500,15", "0,0"}))
      .WriteFile("T1.AFI", Quoted({"", "2105", "0", "", ""}))
      .WriteFile("T1.B", SectionFile("OPEN B", 9, 0, {Record("GIALLI SARA", "NA", "3N", {})}))
      .WriteFile("T1.BEL", "0,0\r\n")
      .WriteFile("T1.D", SectionFile("SPENTO", 9, 0, {Record("BLU GINO", "GE", "NC", {})}))
      .WriteFile("T1.DEL", "0,0\r\n");
}

using harness::TrapLine;

TEST(NatrateFrame, SectionChoiceListsEverySectionAndTakesLowerCase) {
  ProgramRun run;
  Tournament(run);
  RunNatrate(run, KeyScript().Type("x1"));
  EXPECT_EQ(run.RowTrimmed(5), std::string(19, ' ') + "GESTIONE ELO ITALIA: SCELTA TORNEO");
  const char* lines[] = {"A = MAGISTRALE", "B = 1'NAZIONALE", "C = 2'NAZIONALE", "D = --",
                         "E = ESORDIENTI"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(run.RowTrimmed(8 + 2 * i), std::string(24, ' ') + lines[i]);
  EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone);

  RunNatrate(run, KeyScript().Key('b'));
  EXPECT_EQ(run.Text(4, 18, 24), " NOME TORNEO:     OPEN B");
  EXPECT_EQ(run.Text(12, 18, 40), "  3 = CALCOLO VARIAZIONE ELO ( TURNO 0 )");
  EXPECT_EQ(run.Text(15, 18, 34), "  6 = PREVISIONE ELO DOPO TURNO 0 ");

  // A section whose name begins with "--" loads like any other.
  RunNatrate(run, KeyScript().Key('D'));
  EXPECT_EQ(run.Text(4, 18, 24), " NOME TORNEO:     SPENTO");
}

TEST(NatrateFrame, ProgramMenuRowsAndColumns) {
  ProgramRun run;
  Tournament(run);
  RunNatrate(run, KeyScript().Key('a'));
  const std::string title = " TORNEO DI SCACCHI (FESTIVAL)  -  TORNEO  MAGISTRALE";
  EXPECT_EQ(run.Text(2, 15, static_cast<int>(title.size())), title);
  EXPECT_EQ(run.Attr(2, 15), 0x70);
  EXPECT_EQ(run.Text(25, 1, 27), "  - NATRATE5 -  Rel.  2011 ");
  EXPECT_EQ(run.Text(4, 18, 29), " NOME TORNEO:     OPEN TORINO");
  EXPECT_EQ(run.Text(7, 16, 48), "IMMISSIONE E CONTROLLO  ELO  ITALIA   MAGISTRALE");
  const std::pair<int, std::string> rows[] = {{10, "  1 = IMMISSIONE  ELO INIZIALE "},
                                              {11, "  2 = EVENTUALI  CORREZIONI"},
                                              {12, "  3 = CALCOLO VARIAZIONE ELO ( TURNO 3 )"},
                                              {13, "  4 = INSERIMENTO AUTOM. CODICE ID"},
                                              {14, "  5 = ELENCO  CONCORRENTI"},
                                              {15, "  6 = PREVISIONE ELO DOPO TURNO 3 "},
                                              {16, "  7 = STAMPA TABELLE ELO ITALIA"},
                                              {17, "  8 = SELEZIONE STAMPA   :   "},
                                              {18, "  9 = CAMBIA CATEGORIA"},
                                              {19, "  / = IMMISSIONE CODICE ID  FSI"},
                                              {22, "  0 = CAMBIO  PROGRAMMA"}};
  for (const auto& [row, text] : rows)
    EXPECT_EQ(run.Text(row, 18, static_cast<int>(text.size())), text) << row;
  EXPECT_EQ(run.Text(17, 59, 5), "VIDEO");
  EXPECT_EQ(run.Attr(17, 59), 0x70);
  EXPECT_EQ(run.Attr(17, 58), 0x07);

  // Letters, function keys and no key leave the screen as it is.
  const std::vector<std::string> before = run.Screen();
  RunNatrate(run, KeyScript().Key('a').Type("XZ.").Ext(sup::kF1).Idle(3));
  EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone);
  EXPECT_EQ(run.Screen(), before);
}

TEST(NatrateFrame, DestinationCyclesAndThePrintFileIsAppendedTo) {
  ProgramRun run;
  Tournament(run);
  run.WriteFile("T1.TXT", "EARLIER REPORT\r\n");
  const char* names[] = {"CARTA", "FILE ", "VIDEO"};
  for (int presses = 1; presses <= 3; ++presses) {
    RunNatrate(run, KeyScript().Key('a').Type(std::string(presses, '8')));
    EXPECT_EQ(run.Text(17, 59, 5), names[presses - 1]) << presses;
    EXPECT_EQ(run.Text(22, 18, 23), "  0 = CAMBIO  PROGRAMMA");
    EXPECT_EQ(run.ReadFile("T1.TXT"), "EARLIER REPORT\r\n");
  }
}

// A print file that cannot be opened (a link out of the folder) ends the program at step 210,
// with the file and the reason below.
TEST(NatrateFrame, PrintFileThatCannotBeOpenedEndsAtItsStep) {
  ProgramRun run;
  Tournament(run);
  const std::string outside = run.LinkOutOfFolder("T1.TXT");
  RunNatrate(run, KeyScript().Key('a').Type("88"));
  // The trap writes where the menu left the cursor, inside a row.
  const int row = run.RowMatching(" 70 +210 ");
  ASSERT_LT(row, 24);
  EXPECT_EQ(run.Text(row + 1, 1, 33), "T1.TXT punta fuori dalla cartella");
  EXPECT_FALSE(std::filesystem::exists(run.dir() + "/" + outside));
}

TEST(NatrateFrame, ZeroStartsRounds) {
  ProgramRun run;
  Tournament(run);
  sup::RunEnd end = RunNatrate(run, KeyScript().Key('a').Key('0'));
  EXPECT_EQ(end.kind, sup::RunEnd::kStarted);
  EXPECT_EQ(end.program, "ROUNDS");
}

TEST(NatrateFrame, FailuresShowCodeAndStepThenEnd) {
  struct Case {
    const char* what;
    const char* sigla;   // nullptr: no "SIGLA.5"
    const char* config;  // nullptr: no configuration file
    std::string keys;
    int row;  // the screen line the trap writes on
    std::string line;
    const char* text;  // the line below
  };
  const std::string three = Crlf({"\"A\",4", "\"B\",4", "\"C\",4"});
  const std::string config = natrate_test::Config();
  const char* missing = "File non trovato";
  const Case cases[] = {
      {"no current tournament", nullptr, nullptr, "", 1, TrapLine(53, 55), missing},
      {"a code no file may carry", "\"../X\"\r\n", nullptr, "", 1, TrapLine(53, 55), missing},
      {"three sections only", "\"T1\"\r\n", three.c_str(), "", 1, TrapLine(62, 92),
       "Lettura oltre la fine del file"},
      {"no section file", "\"T1\"\r\n", config.c_str(), "c", 17, TrapLine(53, 3400), missing},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    if (c.sigla) run.WriteFile("SIGLA.5", c.sigla);
    if (c.config) run.WriteFile("T1.CFG", c.config);
    RunNatrate(run, KeyScript().Type(c.keys));
    EXPECT_EQ(run.RowTrimmed(c.row), c.line) << c.what;
    EXPECT_EQ(run.RowTrimmed(c.row + 1), c.text) << c.what;
    EXPECT_EQ(run.RowTrimmed(c.row + 2), "Press any key to continue") << c.what;
    RunNatrate(run, KeyScript().Type(c.keys).Key(' '));
    EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kEnded) << c.what;
  }
}

TEST(NatrateFrame, ShortConfigurationsAreRead) {
  for (const std::string& config : harness::ShortConfigFiles()) {
    ProgramRun run;
    TournamentT1(run, config);
    RunNatrate(run, KeyScript());
    EXPECT_EQ(run.RowTrimmed(16), std::string(24, ' ') + "E = CINQUE");
  }
}

TEST(NatrateData, InitialRatingsAreTypedPlayerAfterPlayer) {
  ProgramRun run;
  Tournament(run);
  // Player 1: 1650 and the offered K 30. Player 2: a rating with a letter and a K with a
  // point are refused with a beep (the field starts again from what it offered); then 2000
  // and K 20. Player 3: the largest rating and K, 9999 and 99. Player 4: an empty rating ends.
  KeyScript keys = KeyScript().Key('a').Key('1').Line("1650").Enter();
  keys.Line("12x4").Line("2000").Type("\b\b").Line("2.").Type("\b\b").Line("20");
  keys.Line("9999").Type("\b\b").Line("99").Enter();
  RunNatrate(run, keys);
  EXPECT_EQ(run.Beeps(), 2);
  EXPECT_EQ(run.ReadFile("T1.AEL"), Crlf({"1650,30", "2000,20", "9999,99", "1500,15", "0,0"}));
}

TEST(NatrateData, AnEmptiedInitialKIsNoK) {
  // Unlike the correction, the initial entry takes an emptied K as 0.
  ProgramRun run;
  Tournament(run);
  RunNatrate(run, KeyScript().Key('a').Key('1').Line("1650").Type("\b\b").Enter().Enter());
  EXPECT_EQ(run.ReadFile("T1.AEL"), Crlf({"1650,0", "2105,30", "0,0", "1500,15", "0,0"}));
}

TEST(NatrateData, InitialEntryScreenLine) {
  ProgramRun run;
  Tournament(run);
  RunNatrate(run, KeyScript().Key('a').Key('1').Line("1650"));
  EXPECT_EQ(run.Text(2, 15, 40), "IMMISSIONE ELO ITALIA E KAPPA PRE-TORNEO");
  EXPECT_EQ(run.RowTrimmed(4),
            kRecordsA[0].substr(0, 30) + " - Elo a inizio Torneo:  1650" + "       K = 30");
}

TEST(NatrateData, EmptyFirstAnswerSavesTheLoadedRatings) {
  // The international rating 2105 stands for player 2's national 1980 and is saved so.
  ProgramRun run;
  Tournament(run);
  RunNatrate(run, KeyScript().Key('a').Key('1').Enter());
  EXPECT_EQ(run.ReadFile("T1.AEL"), Crlf({"1850,30", "2105,30", "0,0", "1500,15", "0,0"}));
}

// Player 2 (national 1980) with an international rating text: a rating stands for the national
// one, a text that is no whole rating from 0 to 9999 leaves it.
TEST(NatrateData, WhichInternationalTextStandsForTheNationalRating) {
  struct Case {
    const char* what;
    const char* international;
    const char* national;  // player 2's line saved
  };
  const Case cases[] = {
      {"the highest rating", "9999", "9999,30"},
      {"one above it", "10000", "1980,30"},
      {"a fraction", "2105.5", "1980,30"},
      {"a sign", "-2105", "1980,30"},
      {"a mark after the rating", "2105t", "2105,30"},
      {"zero", "0", "1980,30"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Tournament(run);
    run.WriteFile("T1.AFI", Quoted({"", c.international, "0", "", ""}));
    RunNatrate(run, KeyScript().Key('a').Key('1').Enter());
    EXPECT_EQ(run.ReadFile("T1.AEL"), Crlf({"1850,30", c.national, "0,0", "1500,15", "0,0"}))
        << c.what;
  }
}

TEST(NatrateData, CorrectionFindsThePlayerAndKeepsEmptiedFields) {
  ProgramRun run;
  Tournament(run);
  // "0" and a number beyond any record beep and ask again; player 3 gets 1720 and K 25;
  // player 1's emptied fields keep 1850 and 30.
  KeyScript keys = KeyScript().Key('a').Key('2').Line("0").Line("999999999999").Line("3");
  RunNatrate(run, keys);
  EXPECT_EQ(run.Beeps(), 2);
  EXPECT_EQ(run.Text(5, 15, 35), "CONTROLLO ELO INIZIALE E COEFFIC. K");
  EXPECT_EQ(run.RowTrimmed(7), std::string(78, '-'));
  EXPECT_EQ(run.RowTrimmed(8), "");
  EXPECT_EQ(run.Text(9, 15, 21), kRecordsA[2].substr(0, 21));
  EXPECT_EQ(run.Text(9, 36, 21), "ELO INIZIALE :      0");

  keys.Type("\b\b\b\b").Line("1720").Type("\b").Line("25");
  keys.Line("1").Type("\b\b\b\b").Enter().Type("\b\b").Enter().Enter();
  RunNatrate(run, keys);
  EXPECT_EQ(run.ReadFile("T1.AEL"), Crlf({"1850,30", "2105,30", "1720,25", "1500,15", "0,0"}));
  EXPECT_EQ(run.Text(11, 18, 27), "  2 = EVENTUALI  CORREZIONI");
}

TEST(NatrateData, TheInitialEntryOffersK30TheCorrectionTheStoredK) {
  // Player 4 is stored with 1500 and K 15.
  ProgramRun run;
  Tournament(run);
  const KeyScript to_player_4 =
      KeyScript().Key('a').Key('1').Line("1850").Enter().Line("2105").Enter().Line("1600").Enter();
  RunNatrate(run, KeyScript(to_player_4).Line("1500"));
  EXPECT_EQ(run.RowTrimmed(7),
            kRecordsA[3].substr(0, 30) + " - Elo a inizio Torneo:  1500" + "       K = 30");
  RunNatrate(run, KeyScript(to_player_4).Line("1500").Enter().Enter());
  EXPECT_EQ(run.ReadFile("T1.AEL"), Crlf({"1850,30", "2105,30", "1600,30", "1500,30", "0,0"}));

  ProgramRun correction;
  Tournament(correction);
  RunNatrate(correction, KeyScript().Key('a').Key('2').Line("4").Enter());
  EXPECT_EQ(correction.Text(9, 36, 30), "ELO INIZIALE :   1500    K: 15");
}

TEST(NatrateData, MissingNationalFileIsWrittenAndTheOtherFilesStillRead) {
  ProgramRun run;
  Tournament(run);
  std::remove((run.dir() + "/T1.AEL").c_str());
  RunNatrate(run, KeyScript().Key('a'));
  EXPECT_EQ(run.ReadFile("T1.AEL"), Crlf({"0,0", "0,0", "0,0", "0,0", "0,0"}));
  // The international rating file was read all the same: player 2 is rated 2105.
  RunNatrate(run, KeyScript().Key('a').Key('1').Enter());
  EXPECT_EQ(run.ReadFile("T1.AEL"), Crlf({"0,0", "2105,0", "0,0", "0,0", "0,0"}));
}

}  // namespace
