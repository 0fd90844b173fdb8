// Start-up, the program and section menus, the output helpers, the hand-over to ROUNDS and
// the error trap.
#include "ledger/ledger.h"

#include "common/screens/board_routines.h"
#include "common/screens/menus.h"
#include "common/screens/program_frame.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace ledger {

namespace {

using sup::SetStep;

// Steps 10 to 122: the tournament code, the configuration (only the section names are used),
// and section A's file for the menu's title. The templates and the rating tables are fixed at
// build time.
Next StartUp(Ledger& ledger) {
  SetStep(20);
  common::LoadTournamentAndConfig(ledger.code, ledger.config);
  SetStep(115);
  LoadSection(ledger, 'A');
  SetStep(120);
  return Next::kProgramMenu;
}

// Step 165: every file closed, the screen cleared, then ROUNDS; when it cannot be started,
// error 53 here.
constexpr common::ReturnRules kBackToRounds{.step = 165, .close_files = true, .clear_screen = true};

// The program menu: a section's data, the account summary, promotions, back to ROUNDS
// (steps 130 to 165).
Next ProgramMenu(Ledger& ledger) {
  SetStep(130);
  sup::ResetScrollRegion();
  common::DrawFrame(kTitleLine, kFrameTitle, kFrameTitleColumn);
  sup::MoveCursor(4, 18);
  common::WriteTextItem(" NOME TORNEO:     " + ledger.last_read.section.title, true);
  common::WriteAt(7, 22, "CHIUSURA AMMINISTRATIVA DEL TORNEO", true);
  sup::TabTo(5);
  sup::WriteItem(" (Selezionare la Categoria)", true);
  // Every section is listed, whatever its name.
  for (int n = 1; n <= common::kSections; ++n) {
    sup::MoveCursor(9 + n, 18);
    sup::WriteItem(sup::NumberText(n) + " ");
    common::WriteTextItem(" = " + ledger.config.names[n], true);
  }
  static const common::MenuRow kRows[] = {
      {17, 21, " 6  = RIEPILOGO CONTABILE  (VIDEO)", '6', true},
      {18, 21, " 7  = RIEPILOGO CONTABILE  (CARTA)", '7', true},
      {19, 21, " 8  = calcolo promozioni open nazionali (C)", '8', true},
      {20, 21, " 9  = previsione promozioni possibili   (C)", '9', true},
      {21, 21, " 0  = CAMBIO  PROGRAMMA", '0', true},
  };
  common::DrawMenu(kRows);
  SetStep(140);
  const char key = common::PollForKey(ledger.in, "0123456789");
  switch (key) {
    case '0': common::ReturnTo("ROUNDS", kBackToRounds);
    case '6': ledger.destination.Reset(); return Next::kAccountSummary;
    case '7': ledger.destination.ChoosePrinter(); return Next::kAccountSummary;
    case '8': return Next::kPromotions;
    case '9': return Next::kForecast;
    default: OpenChosenSection(ledger, key - '0'); return Next::kSectionMenu;
  }
}

// Steps 500 to 570: the functions of the chosen section.
Next SectionMenu(Ledger& ledger) {
  SetStep(500);
  sup::ResetScrollRegion();
  ShowSectionHeading(ledger);
  static const common::MenuRow kRows[] = {
      {8, 18, "1 = IMMISSIONE DATI MANCANTI", '1'},
      {10, 18, "2 = VISUALIZZAZIONE DATI IMMESSI     (VIDEO)", '2'},
      {12, 18, "3 = STAMPA ELABORATO PER FEDERAZIONE (VIDEO)", '3'},
      {14, 18, "4 = STAMPA ELABORATO PER FEDERAZIONE (CARTA)", '4'},
      {20, 18, "0 = TORNA A MENU' PRECEDENTE", '0'},
  };
  common::DrawMenu(kRows);
  SetStep(510);
  switch (common::PollForKey(ledger.in, common::MenuKeys(kRows))) {
    case '1': return Next::kDataEntry;
    case '2': return Next::kDataListing;  // always on the screen
    case '3': ledger.destination.Reset(); return Next::kFederationReport;
    case '4': ledger.destination.ChoosePrinter(); return Next::kFederationReport;
    default: return Next::kProgramMenu;
  }
}

// Steps 20000 to 20010. The errors of a missing rating or member-code file are expected and
// handled where they occur.
Next ErrorTrap(Ledger& ledger, const sup::Error& error) {
  common::TrapRules<Next> rules;
  rules.own_way_back = "ROUNDS";
  // A file number not open: every file closed, the program menu again.
  rules.bad_file_number = common::TrapOutcome::kFilesClosed;
  rules.after_files_closed = Next::kProgramMenu;
  // The printer failed: the report starts again on the screen.
  rules.destination = common::AfterPrinterFault::kScreen;
  rules.after_printer_fault = ledger.report;
  return common::HandleError(ledger, error, rules);
}

Next Dispatch(Ledger& ledger, Next next) {
  ledger.report = next;
  switch (next) {
    case Next::kProgramMenu: return ProgramMenu(ledger);
    case Next::kSectionMenu: return SectionMenu(ledger);
    case Next::kDataEntry: return EnterAdministrativeData(ledger);
    case Next::kDataListing: return ListAdministrativeData(ledger);
    case Next::kFederationReport: return FederationReport(ledger);
    case Next::kAccountSummary: return AccountSummary(ledger);
    case Next::kPromotions: return Promotions(ledger);
    case Next::kForecast: return PromotionForecast(ledger);
  }
  return Next::kProgramMenu;
}

}  // namespace

void ShowSectionHeading(const Ledger& ledger) {
  sup::ClearScreen();
  sup::MoveCursor(5, 20);
  common::WriteTextItem("CATEGORIA  : " + ledger.config.names[ledger.chosen], true);
  common::EndLine();
  sup::ConsoleWrite(common::kRule78, true);
}

void OutputLine(Ledger& ledger, std::string_view line) { ledger.destination.OutputLine(line); }

void OutputLines(Ledger& ledger, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (line.empty())
      OutputBlankLine(ledger);
    else
      OutputLine(ledger, line);
  }
}

void OutputPart(Ledger& ledger, std::string_view line) { ledger.destination.OutputPart(line); }

void OutputBlankLine(Ledger& ledger) { ledger.destination.OutputBlankLine(ledger.in); }

void PauseForKey(Ledger& ledger) { common::PauseForKey(ledger.in); }

void WaitForKey(Ledger& ledger) { common::WaitAnyKey(ledger.in); }

int LedgerMain() {
  Ledger ledger;
  common::RunProgram(ledger, StartUp, Dispatch, ErrorTrap);
}

}  // namespace ledger
