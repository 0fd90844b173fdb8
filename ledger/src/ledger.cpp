// Start-up, the program and section menus, the output helpers, the hand-over to ROUNDS and
// the error trap.
#include "ledger/ledger.h"

#include "common/board_routines.h"
#include "common/menus.h"
#include "common/program_frame.h"
#include "common/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace ledger {

namespace {

using sup::SetStep;

// Steps 10 to 122: the tournament code, the configuration (only the section names are used),
// and section A's file for the menu's title. The templates and the rating tables are fixed at
// build time.
Next StartUp(Ledger& f) {
  SetStep(20);
  common::LoadTournamentAndConfig(f.code, f.config);
  SetStep(115);
  LoadSection(f, 'A');
  SetStep(120);
  return Next::kProgramMenu;
}

// Step 165: every file closed, the screen cleared, then ROUNDS; when it cannot be started,
// error 53 here.
constexpr common::ReturnRules kBackToRounds{.step = 165, .close_files = true, .clear_screen = true};

// Steps 130 to 165.
Next ProgramMenu(Ledger& f) {
  SetStep(130);
  sup::ResetScrollRegion();
  common::DrawFrame(kTitleLine, kFrameTitle, kFrameTitleColumn);
  sup::MoveCursor(4, 18);
  common::WriteTextItem(" NOME TORNEO:     " + f.loaded.section.title, true);
  common::WriteAt(7, 22, "CHIUSURA AMMINISTRATIVA DEL TORNEO", true);
  sup::TabTo(5);
  sup::WriteItem(" (Selezionare la Categoria)", true);
  // Every section is listed, whatever its name.
  for (int n = 1; n <= common::kSections; ++n) {
    sup::MoveCursor(9 + n, 18);
    sup::WriteItem(sup::NumberText(n) + " ");
    common::WriteTextItem(" = " + f.config.names[n], true);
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
  const char key = common::PollForKey(f.in, "0123456789");
  switch (key) {
    case '0': common::ReturnTo("ROUNDS", kBackToRounds);
    case '6': f.destination.Reset(); return Next::kAccountSummary;
    case '7': f.destination.ChoosePrinter(); return Next::kAccountSummary;
    case '8': return Next::kPromotions;
    case '9': return Next::kForecast;
    default: OpenChosenSection(f, key - '0'); return Next::kSectionMenu;
  }
}

// Steps 500 to 570: the functions of the chosen section.
Next SectionMenu(Ledger& f) {
  SetStep(500);
  sup::ResetScrollRegion();
  ShowSectionHeading(f);
  static const common::MenuRow kRows[] = {
      {8, 18, "1 = IMMISSIONE DATI MANCANTI", '1'},
      {10, 18, "2 = VISUALIZZAZIONE DATI IMMESSI     (VIDEO)", '2'},
      {12, 18, "3 = STAMPA ELABORATO PER FEDERAZIONE (VIDEO)", '3'},
      {14, 18, "4 = STAMPA ELABORATO PER FEDERAZIONE (CARTA)", '4'},
      {20, 18, "0 = TORNA A MENU' PRECEDENTE", '0'},
  };
  common::DrawMenu(kRows);
  SetStep(510);
  switch (common::PollForKey(f.in, common::MenuKeys(kRows))) {
    case '1': return Next::kDataEntry;
    case '2': return Next::kDataListing;  // always on the screen
    case '3': f.destination.Reset(); return Next::kFederationReport;
    case '4': f.destination.ChoosePrinter(); return Next::kFederationReport;
    default: return Next::kProgramMenu;
  }
}

// Steps 20000 to 20010. The errors of a missing rating or member-code file are expected and
// handled where they occur.
Next ErrorTrap(Ledger& f, const sup::Error& error) {
  common::TrapRules<Next> rules;
  // A file number not open: every file closed, the program menu again.
  rules.bad_file_number = common::TrapOutcome::kFilesClosed;
  rules.after_files_closed = Next::kProgramMenu;
  // The printer failed: the report starts again on the screen.
  rules.destination = common::AfterPrinterFault::kScreen;
  rules.after_printer_fault = f.report;
  return common::HandleError(f.in, f.destination, f.code, error, rules);
}

Next Dispatch(Ledger& f, Next next) {
  f.report = next;
  switch (next) {
    case Next::kProgramMenu: return ProgramMenu(f);
    case Next::kSectionMenu: return SectionMenu(f);
    case Next::kDataEntry: return EnterAdministrativeData(f);
    case Next::kDataListing: return ListAdministrativeData(f);
    case Next::kFederationReport: return FederationReport(f);
    case Next::kAccountSummary: return AccountSummary(f);
    case Next::kPromotions: return Promotions(f);
    case Next::kForecast: return PromotionForecast(f);
  }
  return Next::kProgramMenu;
}

}  // namespace

void ShowSectionHeading(const Ledger& f) {
  sup::ClearScreen();
  sup::MoveCursor(5, 20);
  common::WriteTextItem("CATEGORIA  : " + f.config.names[f.chosen], true);
  common::EndLine();
  sup::ConsoleWrite(common::kRule78, true);
}

void OutputLine(Ledger& f, std::string_view line) { f.destination.OutputLine(line); }

void OutputLines(Ledger& f, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (line.empty())
      OutputBlankLine(f);
    else
      OutputLine(f, line);
  }
}

void OutputPart(Ledger& f, std::string_view line) { f.destination.OutputPart(line); }

void OutputBlankLine(Ledger& f) { f.destination.OutputBlankLine(f.in); }

void PauseForKey(Ledger& f) { common::PauseForKey(f.in); }

void WaitForKey(Ledger& f) { common::WaitAnyKey(f.in); }

int LedgerMain() {
  Ledger f;
  common::RunProgram(f, StartUp, Dispatch, ErrorTrap);
}

}  // namespace ledger
