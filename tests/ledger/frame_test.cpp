// LEDGER's frame: start-up, the program and section menus and their keys, the hand-over to
// ROUNDS and the error trap.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/config_file.h"
#include "harness/program_run.h"
#include "harness/texts.h"
#include "interim/interim.h"
#include "ledger_fixture.h"

namespace {

using harness::ProgramRun;
using harness::TrapLine;
using ledger_test::RunLedger;
using ledger_test::TournamentT1;
using sup::KeyScript;

// An empty key script stops the run at the first wait for a key, so the screen checked is the
// program menu as start-up leaves it. The title in row 4 is that of section A, the section loaded
// at the start.
TEST(LedgerFrame, ProgramMenuRowsAndColumns) {
  ProgramRun run;
  TournamentT1(run);
  RunLedger(run, KeyScript());
  EXPECT_EQ(run.Text(2, 25, 29), " TORNEO DI SCACCHI (FESTIVAL)");
  // 0x70 is reverse video: black on a light grey background.
  EXPECT_EQ(run.Attr(2, 25), 0x70);
  EXPECT_EQ(run.Text(25, 1, 26), "  - LEDGER5 -  Rel.  2011 ");
  EXPECT_EQ(run.Attr(25, 2), 0x70);
  EXPECT_EQ(run.Text(25, 47, 32), "M.Daziv - Dedad - tel.0000.00000");
  // Each text starts at column 1, so its leading blanks fix the column: 17 blanks and " 1" put the
  // digit in column 19. The loop pads the text with blanks before cutting columns 4 to 77, so
  // anything left over to the right of a row fails as well.
  const std::pair<int, std::string> rows[] = {
      {4, std::string(17, ' ') + " NOME TORNEO:     OPEN TORINO"},
      {7, std::string(21, ' ') + "CHIUSURA AMMINISTRATIVA DEL TORNEO"},
      {8, "     (Selezionare la Categoria)"},
      {10, std::string(17, ' ') + " 1  = MAGISTRALE"},
      {11, std::string(17, ' ') + " 2  = 1'NAZIONALE"},
      {12, std::string(17, ' ') + " 3  = 2'NAZIONALE"},
      {13, std::string(17, ' ') + " 4  = --"},
      {14, std::string(17, ' ') + " 5  = ESORDIENTI"},
      {17, std::string(20, ' ') + " 6  = RIEPILOGO CONTABILE  (VIDEO)"},
      {18, std::string(20, ' ') + " 7  = RIEPILOGO CONTABILE  (CARTA)"},
      {19, std::string(20, ' ') + " 8  = calcolo promozioni open nazionali (C)"},
      {20, std::string(20, ' ') + " 9  = previsione promozioni possibili   (C)"},
      {21, std::string(20, ' ') + " 0  = CAMBIO  PROGRAMMA"},
  };
  // Rows inside the frame: the box's columns 1, 3, 78 and 80 aside.
  for (const auto& [row, text] : rows)
    EXPECT_EQ(run.Text(row, 4, 74), (text + std::string(80, ' ')).substr(3, 74)) << row;
}

TEST(LedgerFrame, KeysOtherThanTheMenusOnesAreIgnored) {
  ProgramRun run;
  TournamentT1(run);
  // Program menu: a letter, a function key, Enter.
  RunLedger(run, KeyScript().Key('A').Ext(sup::kF1).Enter());
  EXPECT_EQ(run.Text(7, 22, 34), "CHIUSURA AMMINISTRATIVA DEL TORNEO");
  // The script ran out while the program was still waiting: no ignored key ended it or started
  // another program. No keys left over means that all three were read.
  EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone);
  EXPECT_EQ(run.KeysLeft(), 0u);

  // Section menu: 5 to 9 do nothing, 0 goes back.
  RunLedger(run, KeyScript().Key('1').Type("56789"));
  EXPECT_EQ(run.RowTrimmed(5), std::string(19, ' ') + "CATEGORIA  : MAGISTRALE");
  EXPECT_EQ(run.RowTrimmed(7), std::string(78, '-'));
  // The loop adds the 17 blanks that these rows share, which puts each digit in column 18.
  const std::pair<int, std::string> rows[] = {
      {8, "1 = IMMISSIONE DATI MANCANTI"},
      {10, "2 = VISUALIZZAZIONE DATI IMMESSI     (VIDEO)"},
      {12, "3 = STAMPA ELABORATO PER FEDERAZIONE (VIDEO)"},
      {14, "4 = STAMPA ELABORATO PER FEDERAZIONE (CARTA)"},
      {20, "0 = TORNA A MENU' PRECEDENTE"},
  };
  for (const auto& [row, text] : rows) EXPECT_EQ(run.RowTrimmed(row), std::string(17, ' ') + text);
  EXPECT_EQ(run.KeysLeft(), 0u);

  RunLedger(run, KeyScript().Key('1').Key('0'));
  EXPECT_EQ(run.Text(7, 22, 34), "CHIUSURA AMMINISTRATIVA DEL TORNEO");
}

// Section D is named "--" in the configuration, yet key 4 opens it like the others.
TEST(LedgerFrame, EverySectionOpensItsNameBeginningWithDashesToo) {
  ProgramRun run;
  TournamentT1(run);
  RunLedger(run, KeyScript().Key('4'));
  EXPECT_EQ(run.RowTrimmed(5), std::string(19, ' ') + "CATEGORIA  : --");
  // Opening a section creates its administration file, named from the tournament code, the section
  // letter and DC.
  EXPECT_TRUE(run.HasFile("T1.DDC"));
  // The title of the section loaded last heads the program menu.
  RunLedger(run, KeyScript().Key('4').Key('0'));
  EXPECT_EQ(run.Text(4, 18, 24), " NOME TORNEO:     SPENTO");
}

// The first 0 leaves the section menu and the second, in the program menu, asks for ROUNDS. The
// run then ends as kStarted, carrying the name of the program to start.
TEST(LedgerFrame, KeyZeroStartsRoundsOrEndsWithTheTrap) {
  ProgramRun run;
  TournamentT1(run);
  const sup::RunEnd end = RunLedger(run, KeyScript().Key('1').Key('0').Key('0'));
  EXPECT_EQ(end.kind, sup::RunEnd::kStarted);
  EXPECT_EQ(end.program, "ROUNDS");

  // With no program to be found, the same key ends in the trap: code 53, file not found, at step
  // 165.
  run.OnlyPrograms({});
  RunLedger(run, KeyScript().Key('0'));
  EXPECT_EQ(run.RowTrimmed(1), TrapLine(53, 165));
  EXPECT_EQ(run.RowTrimmed(2), "File non trovato");
  EXPECT_EQ(run.RowTrimmed(3), "Press any key to continue");
}

TEST(LedgerFrame, FailuresAtStartShowCodeAndStepThenEnd) {
  struct Case {
    const char* what;
    bool sigla;
    bool config;
    bool section_a;
    std::string keys;
    int row;
    std::string line;
  };
  // The third case removes no file: the fixture writes none for section C, which key 3 opens. It
  // stops at the same step, 3400, as a missing section A does at start-up.
  const Case cases[] = {
      {"no current tournament", false, true, true, "", 1, TrapLine(53, 55)},
      {"no file of section A", true, true, false, "", 1, TrapLine(53, 3400)},
      {"no file of the section opened", true, true, true, "3", 1, TrapLine(53, 3400)},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    TournamentT1(run);
    // A null entry stands for a file that stays in place.
    const char* removed[] = {c.sigla ? nullptr : "SIGLA.5", c.config ? nullptr : "T1.CFG",
                             c.section_a ? nullptr : "T1.A"};
    for (const char* name : removed)
      if (name) std::remove((run.dir() + "/" + name).c_str());
    RunLedger(run, KeyScript().Type(c.keys));
    // The section menu clears the screen; the trap writes where the cursor was left.
    const int row = c.keys.empty() ? 1 : 22;
    // One character more than the trap line is read and must be blank, so a step number with a
    // further digit would fail.
    EXPECT_EQ(run.Text(row, 1, static_cast<int>(c.line.size()) + 1), c.line + " ") << c.what;
    EXPECT_EQ(run.Text(row + 1, 1, 16), "File non trovato") << c.what;
    EXPECT_EQ(run.Text(row + 2, 1, 25), "Press any key to continue") << c.what;
    // The same failure again, now with a key for the trap's prompt: the run must end by itself
    // instead of stopping for want of keys.
    RunLedger(run, KeyScript().Type(c.keys).Key(' '));
    EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kEnded) << c.what;
  }
}

// An administration file that is a link out of the folder is never opened: the trap shows
// the open's step and, below, the file and the reason.
TEST(LedgerFrame, AdministrationFileLinkedOutOfTheFolderIsNamedBelowTheStep) {
  ProgramRun run;
  TournamentT1(run);
  const std::string outside = run.LinkOutOfFolder("T1.ADC");
  RunLedger(run, KeyScript().Key('1'));
  // The row is searched for because the trap writes wherever the cursor was left.
  const int row = run.RowStartingWith(TrapLine(70, 3600) + " ");
  // Two more rows are read below this one, and the screen has 25.
  ASSERT_LT(row, 24);
  EXPECT_EQ(run.Text(row + 1, 1, 33), "T1.ADC punta fuori dalla cartella");
  EXPECT_EQ(run.Text(row + 2, 1, 25), "Press any key to continue");
  // The link's target must still not exist: opening the section, which otherwise creates a missing
  // administration file, has written nothing through the link.
  EXPECT_FALSE(std::filesystem::exists(run.dir() + "/" + outside));
}

TEST(LedgerFrame, ShortConfigurationsAreRead) {
  harness::ConfigFields fields{.names = {"UNO", "DUE", "TRE", "QUATTRO", "CINQUE"},
                               .rounds = {3, 3, 3, 3, 3},
                               .flag = std::nullopt};
  // Built before the texts are switched off below, so this one keeps the three text lines after
  // the five sections. Swapping the two statements would make both cases the same.
  const std::string eight = harness::ConfigFile(fields);
  fields.texts = false;
  const struct {
    const char* what;
    std::string config;
  } cases[] = {{"five section lines", harness::ConfigFile(fields)}, {"eight lines", eight}};
  for (const auto& c : cases) {
    ProgramRun run;
    TournamentT1(run, c.config);
    RunLedger(run, KeyScript());
    // The fifth name comes from the last section line, so seeing it shows that the short file was
    // read through all its sections.
    EXPECT_EQ(run.Text(14, 18, 14), " 5  = CINQUE  ") << c.what;
    EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone) << c.what;
  }
}

TEST(LedgerFrame, TheResultProgramsHandOverToLedger) {
  // Chain starts programs by name, so both ends of the hand-over are registered first.
  harness::Programs()["INTERIM"] = interim::InterimMain;
  harness::Programs()["LEDGER"] = ledger::LedgerMain;
  ProgramRun run;
  TournamentT1(run);
  const std::vector<std::string> programs = run.Chain("INTERIM", KeyScript().Key('s'));
  // The single key is spent in INTERIM. LEDGER then waits at its program menu with no key left,
  // which makes it the last name in the chain.
  EXPECT_EQ(programs, (std::vector<std::string>{"INTERIM", "LEDGER"}));
  EXPECT_EQ(run.Text(7, 22, 34), "CHIUSURA AMMINISTRATIVA DEL TORNEO");
}

}  // namespace
