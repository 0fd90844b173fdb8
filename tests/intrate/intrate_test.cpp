// INTRATE's frame, its section load and the international data file: start-up, the section
// choice, the program menu and destination, the hand-over, the trap, the rating and data
// files written at a load, and the codes and birth dates typed by hand.
#include "intrate/intrate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness/config_file.h"
#include "harness/program_run.h"
#include "harness/texts.h"
#include "intrate_fixture.h"

namespace {

using harness::ProgramRun;
using intrate_test::Crlf;
using intrate_test::Record;
using intrate_test::RunIntrate;
using intrate_test::SectionFile;
using sup::KeyScript;

// Section A after round 2 (player 3 without the result of round 2, a dummy), B before round 1,
// C disabled by its name, E configured but never offered.
const std::vector<std::string> kRecordsA = {Record("ROSSI MARIO", "MI", "1N", {"002B2003NS"}),
                                            Record("BIANCHI LUCA", "TO", "CM", {"001N0004B2"}),
                                            Record("VERDI ANNA", "RM", "2N", {"004B1001B"}),
                                            Record("NERI PAOLO", "TO", "NC", {"003N1002N0"}),
                                            "ZZ.ASSENTE--------------------"};

void ThreeSections(ProgramRun& run) {
  harness::TournamentInPlay(
      run,
      harness::ConfigFile({.names = {"MAGISTRALE", "1'NAZIONALE", "--", "PROMOZIONE", "ESORDIENTI"},
                           .rounds = {9, 9, 7, 5, 5},
                           .flag = std::nullopt}))
      .WriteFile("T1.A", SectionFile("OPEN TORINO", 9, 2, kRecordsA))
      .WriteFile("T1.AFI", Crlf({"\"\"", "\"2105\"", "\"0\"", "\"\"", "\"\""}))
      .WriteFile("T1.B", SectionFile("OPEN B", 9, 0, {Record("GIALLI SARA", "NA", "3N", {})}))
      .WriteFile("T1.C", SectionFile("SPENTO", 9, 0, {Record("BLU GINO", "GE", "NC", {})}));
}

const std::string kUnknownLine = "\"-\",\"-\"";
const std::string kDataA = Crlf(
    {"\"2000123\",\"1970\"", "\"-\",\"-\"", "\"8405\",\"19850317\"", "\"-\",\"-\"", "\"-\",\"-\""});

using harness::TrapLine;

TEST(IntrateFrame, SectionChoiceOffersAToDAndTakesLowerCase) {
  ProgramRun run;
  ThreeSections(run);
  RunIntrate(run, KeyScript().Type("Ex1"));
  EXPECT_EQ(run.RowTrimmed(5), std::string(19, ' ') + "GESTIONE ELO FIDE  : SCELTA TORNEO");
  const char* lines[] = {"A = MAGISTRALE", "B = 1'NAZIONALE", "C = --", "D = PROMOZIONE"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(run.RowTrimmed(8 + 2 * i), std::string(24, ' ') + lines[i]);
  EXPECT_EQ(run.RowTrimmed(16), "");
  EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone);
  EXPECT_FALSE(run.HasFile("T1.ACO"));

  RunIntrate(run, KeyScript().Key('b'));
  EXPECT_EQ(run.Text(4, 18, 31), " 2 ' CATEGORIA  : B 1'NAZIONALE");
  // A section whose name begins with "--" loads like any other.
  RunIntrate(run, KeyScript().Key('c'));
  EXPECT_EQ(run.Text(4, 18, 20), " 3 ' CATEGORIA  : C ");
}

TEST(IntrateFrame, ProgramMenuRowsAndTheDestinationShownOnceTheDataFileWasRead) {
  ProgramRun run;
  ThreeSections(run);
  run.WriteFile("T1.ACO", kDataA);
  RunIntrate(run, KeyScript().Key('a'));
  const std::string title = " TORNEO DI SCACCHI (FESTIVAL)  - TORNEO OPEN TORINO ";
  EXPECT_EQ(run.Text(2, 10, static_cast<int>(title.size())), title);
  EXPECT_EQ(run.Attr(2, 10), 0x70);
  EXPECT_EQ(run.Text(25, 1, 14), "  Rel.  2013  ");
  EXPECT_EQ(run.Attr(25, 1), 0x70);
  EXPECT_EQ(run.Text(25, 47, 32), "M.Daziv - Dedad - tel.0000.00000");
  const std::pair<int, std::string> rows[] = {
      {4, " 1 ' CATEGORIA  : A MAGISTRALE"},
      {10, "  1 = GENERA FILE .ELO PER OMOLOGA E SEGNALA TRANCHES"},
      {11, "  2 = EVENTUALI  CORREZIONI ELO GIA' IMMESSI"},
      {12, "  3 = STAMPA  TABELLE   ( TURNO 2 )"},
      {13, "  4 = SELEZIONE STAMPANTE  :"},
      {14, "  5 = ELENCO CONCORRENTI CON ELO FIDE"},
      {15, "  6 = CARTELLINO FIDE SINGOLO"},
      {16, "  7 = IMMISSIONE CODICE E DATA NASCITA (manuale)"},
      {17, "  8 =   ''    ''   ''     ''   ''   (automatica)"},
      {18, "  9 = CAMBIA CATEGORIA"},
      {21, "  0 = CAMBIO PROGRAMMA"}};
  for (const auto& [row, text] : rows)
    EXPECT_EQ(run.Text(row, 18, static_cast<int>(text.size())), text) << row;
  EXPECT_EQ(run.Text(7, 16, 53), "CONTROLLO  E  STAMPA  DEI DATI RELATIVI A  'ELO FIDE'");
  EXPECT_EQ(run.Text(13, 61, 5), "VIDEO");
  EXPECT_EQ(run.Attr(13, 61), 0x70);
  EXPECT_EQ(run.Attr(13, 66), 0x07);
  // A file read whole is not written again.
  EXPECT_EQ(run.ReadFile("T1.ACO"), kDataA);

  // Letters, Enter and function keys leave the screen as it is.
  const std::vector<std::string> before = run.Screen();
  RunIntrate(run, KeyScript().Key('a').Type("XZ.\r").Ext(sup::kF1).Idle(3));
  EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone);
  EXPECT_EQ(run.Screen(), before);
}

TEST(IntrateFrame, DestinationCyclesAndThePrintFileIsAppendedTo) {
  ProgramRun run;
  ThreeSections(run);
  run.WriteFile("T1.ACO", kDataA).WriteFile("T1.TXT", "EARLIER REPORT\r\n");
  const char* names[] = {"CARTA", "FILE ", "VIDEO"};
  for (int presses = 1; presses <= 3; ++presses) {
    RunIntrate(run, KeyScript().Key('a').Type(std::string(presses, '4')));
    EXPECT_EQ(run.Text(13, 61, 5), names[presses - 1]) << presses;
    EXPECT_EQ(run.Text(21, 18, 22), "  0 = CAMBIO PROGRAMMA");
    EXPECT_EQ(run.ReadFile("T1.TXT"), "EARLIER REPORT\r\n");
  }
  // Choosing "FILE " creates a missing print file.
  ProgramRun fresh;
  ThreeSections(fresh);
  RunIntrate(fresh, KeyScript().Key('a').Type("44"));
  EXPECT_TRUE(fresh.HasFile("T1.TXT"));
  EXPECT_EQ(fresh.Text(13, 61, 5), "FILE ");
}

// The destination goes back to the screen only at a load of a section whose data file is read
// whole: the section in use chosen again at "9" loads nothing, and a load that completes a
// data file (section B has none) keeps the destination as it was.
TEST(IntrateFrame, DestinationBackOnTheScreenOnlyWhereASectionIsLoadedWhole) {
  struct Case {
    const char* what;
    std::string keys;  // after "a" and "4", the destination CARTA
    const char* shown;
  };
  const Case cases[] = {
      {"the same section again", "9a", "CARTA"},
      {"a section whose data file is completed", "9b", "CARTA"},
      {"another section read whole", "9b9a", "VIDEO"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    ThreeSections(run);
    run.WriteFile("T1.ACO", kDataA);
    RunIntrate(run, KeyScript().Key('a').Key('4').Type(c.keys));
    EXPECT_EQ(run.Text(13, 61, 5), c.shown) << c.what;
  }
}

// A print file that cannot be opened (a link out of the folder) ends the program at the menu's
// step, with the file and the reason below.
TEST(IntrateFrame, PrintFileThatCannotBeOpenedEndsAtTheMenusStep) {
  ProgramRun run;
  ThreeSections(run);
  run.WriteFile("T1.ACO", kDataA);
  const std::string outside = run.LinkOutOfFolder("T1.TXT");
  RunIntrate(run, KeyScript().Key('a').Type("44"));
  // The trap writes where the menu left the cursor, inside a row.
  const int row = run.RowMatching(" 70 +130 ");
  ASSERT_LT(row, 24);
  EXPECT_EQ(run.Text(row + 1, 1, 33), "T1.TXT punta fuori dalla cartella");
  EXPECT_FALSE(std::filesystem::exists(run.dir() + "/" + outside));
}

TEST(IntrateFrame, ZeroStartsRounds) {
  ProgramRun run;
  ThreeSections(run);
  sup::RunEnd end = RunIntrate(run, KeyScript().Key('a').Key('0'));
  EXPECT_EQ(end.kind, sup::RunEnd::kStarted);
  EXPECT_EQ(end.program, "ROUNDS");
}

TEST(IntrateFrame, FailuresShowCodeAndStepThenEnd) {
  struct Case {
    const char* what;
    bool sigla;
    bool config;
    std::string keys;
    int row;
    std::string line;
  };
  const Case cases[] = {
      {"no current tournament", false, false, "", 1, TrapLine(53, 55)},
      {"no section file", true, true, "d", 15, TrapLine(53, 3400)},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    if (c.sigla) run.WriteFile("SIGLA.5", "\"T1\"\r\n");
    if (c.config)
      run.WriteFile("T1.CFG", harness::ConfigFile({.names = {"A", "B", "C", "D", "E"},
                                                   .rounds = {9, 9, 9, 9, 9},
                                                   .texts = false}));
    RunIntrate(run, KeyScript().Type(c.keys));
    EXPECT_EQ(run.RowTrimmed(c.row), c.line) << c.what;
    EXPECT_EQ(run.RowTrimmed(c.row + 1), "File non trovato") << c.what;
    EXPECT_EQ(run.RowTrimmed(c.row + 2), "Press any key to continue") << c.what;
    RunIntrate(run, KeyScript().Type(c.keys).Key(' '));
    EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kEnded) << c.what;
  }
}

TEST(IntrateData, LoadWritesMissingFilesAndKeepsTheDestinationUnset) {
  ProgramRun run;
  ThreeSections(run);
  RunIntrate(run, KeyScript().Key('a'));
  // One line per record, the dummy included.
  EXPECT_EQ(run.ReadFile("T1.ACO"), Crlf(std::vector<std::string>(5, kUnknownLine)));
  EXPECT_EQ(run.Text(13, 18, 28), "  4 = SELEZIONE STAMPANTE  :");
  EXPECT_EQ(run.Text(13, 46, 35), std::string(32, ' ') + "\xB3 \xBA");
  EXPECT_EQ(run.ReadFile("T1.AFI"), Crlf({"\"\"", "\"2105\"", "\"0\"", "\"\"", "\"\""}));

  // Section B has no international rating file: one empty text per record.
  RunIntrate(run, KeyScript().Key('b'));
  EXPECT_EQ(run.ReadFile("T1.BFI"), "\"\"\r\n");
  EXPECT_EQ(run.ReadFile("T1.BCO"), kUnknownLine + "\r\n");
}

TEST(IntrateData, ShortDataFileKeepsItsLinesAndShortRatingFileIsLeftAlone) {
  ProgramRun run;
  ThreeSections(run);
  run.WriteFile("T1.ACO", Crlf({"\"2000123\",\"1970\"", "\"7\",\"19991231\""}))
      .WriteFile("T1.AFI", Crlf({"\"2310\""}));
  RunIntrate(run, KeyScript().Key('a'));
  EXPECT_EQ(run.ReadFile("T1.ACO"), Crlf({"\"2000123\",\"1970\"", "\"7\",\"19991231\"",
                                          kUnknownLine, kUnknownLine, kUnknownLine}));
  EXPECT_EQ(run.ReadFile("T1.AFI"), "\"2310\"\r\n");
  // Completed, not read whole: the destination stays unset.
  EXPECT_EQ(run.Text(13, 61, 5), "     ");

  // A last line cut short ends the file before it: the date "19991231" cut to "1999" is
  // never written back as a date.
  ProgramRun cut;
  ThreeSections(cut);
  cut.WriteFile("T1.ACO", "\"2000123\",\"1970\"\r\n\"7\",\"1999");
  RunIntrate(cut, KeyScript().Key('a'));
  EXPECT_EQ(cut.ReadFile("T1.ACO"),
            Crlf({"\"2000123\",\"1970\"", kUnknownLine, kUnknownLine, kUnknownLine, kUnknownLine}));
}

TEST(IntrateData, CodesAndBirthDatesTypedByHand) {
  struct Case {
    const char* what;
    std::string answers;  // typed after "7", "\r" for Enter
    std::string line2;    // player 2's line of T1.ACO afterwards
    int beeps;
  };
  const Case cases[] = {
      {"both typed", "2\r12345678\r19850317\r", "\"12345678\",\"19850317\"", 0},
      {"the name's first letters; empty answers keep the values", "BIAN\r\r\r", kUnknownLine, 0},
      {"a number's whole part; a long code cut at 8", "2.9\r1234567890\r1985\r",
       "\"12345678\",\"1985\"", 0},
      {"no player, 0, beyond the section: asked again", "ZQ\r0\r6\r2\r55\r\r", "\"55\",\"-\"", 3},
      {"an empty answer writes the file unchanged", "\r", kUnknownLine, 0},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    ThreeSections(run);
    run.WriteFile("T1.ACO", kDataA);
    RunIntrate(run, KeyScript().Key('a').Key('7').Type(c.answers));
    std::string expected = kDataA;
    const size_t start = expected.find("\r\n") + 2;
    expected.replace(start, expected.find("\r\n", start) - start, c.line2);
    EXPECT_EQ(run.ReadFile("T1.ACO"), expected) << c.what;
    EXPECT_EQ(run.Beeps(), c.beeps) << c.what;
    EXPECT_EQ(run.Text(10, 18, 53), "  1 = GENERA FILE .ELO PER OMOLOGA E SEGNALA TRANCHES")
        << c.what;
  }
}

TEST(IntrateData, ManualEntryScreen) {
  ProgramRun run;
  ThreeSections(run);
  run.WriteFile("T1.ACO", kDataA);
  RunIntrate(run, KeyScript().Key('a').Key('7').Line("3").Line("99"));
  EXPECT_EQ(run.Text(5, 15, 37), "IMMISSIONE CODICE FIDE E DATA NASCITA");
  EXPECT_EQ(run.RowTrimmed(7), std::string(78, '-'));
  EXPECT_EQ(run.RowTrimmed(9), "Nome (o num.) " + kRecordsA[2].substr(0, 30));
  // "Cod.FIDE: " and the code from column 15, the next print zone from column 43.
  EXPECT_EQ(run.RowTrimmed(11),
            std::string(14, ' ') + "Cod.FIDE: 8405" + std::string(14, ' ') + "Data nasc.:19850317");
  EXPECT_EQ(run.Text(13, 1, 19), "CODICE FIDE  :   99");
  EXPECT_EQ(run.Text(13, 35, 29), "DATA DI NASCITA  (AAAAmmGG): ");
}

}  // namespace
