// Start-up, the section choice, the section load, the title and program menu, the print
// destination, the hand-over to ROUNDS and the error trap.
#include "intrate/intrate.h"

#include "common/board_routines.h"
#include "common/menus.h"
#include "common/program_frame.h"
#include "common/screen_routines.h"
#include "report.h"
#include "state.h"
#include "support/support.h"

namespace intrate {

namespace {

using common::MenuRow;
using sup::SetStep;

// The start: no print destination is set before the first load.
Next StartUp(Intrate& n) {
  SetStep(3);
  common::StartFrame(n.date_text, n.config);
  n.report_flag = kReportNotWritten;
  common::LoadTournamentAndConfig(n.code, n.config);
  return Next::kChooseSection;
}

// Every file closed, the screen cleared, then ROUNDS.
constexpr common::ReturnRules kBackToRounds{.step = 165, .close_files = true, .clear_screen = true};

// Steps 110 to 129. A load that finds the international data file whole puts the
// destination back on the screen; one that has to complete the file leaves it as it was.
void LoadChosenSection(Intrate& n, char letter) {
  SetStep(110);
  LoadSection(n, letter);
  SetStep(112);
  if (LoadInternationalData(n)) {
    SetStep(116);
    sup::CloseAllFiles();
    n.destination.Reset();
    n.destination_shown = true;
  } else {
    SetStep(118);
    SaveInternationalData(n);
  }
  LoadRatings(n);
  SetStep(120);
  RankSection(n);
}

Next ChooseSection(Intrate& n) {
  SetStep(450);
  const char letter = common::AskSectionLetter(n.in, n.config, "GESTIONE ELO FIDE  : SCELTA TORNEO",
                                               kOfferedSections);
  if (letter == n.section.letter) return Next::kMenu;  // nothing is read again
  n.report_flag = kReportNotWritten;
  LoadChosenSection(n, letter);
  return Next::kMenu;
}

// Rows 13 to 21: they change with the destination.
void ShowDestinationRows(const Intrate& n) {
  common::DrawMenu({{13, 18, "  4 = SELEZIONE STAMPANTE  :", '4'}});
  if (n.destination_shown)
    common::DrawMenu(
        {{.row = 13, .column = 61, .text = n.destination.name(), .look = MenuRow::Look::kReverse}});
  static const MenuRow kRows[] = {
      {14, 18, "  5 = ELENCO CONCORRENTI CON ELO FIDE", '5'},
      {15, 18, "  6 = CARTELLINO FIDE SINGOLO", '6'},
      {16, 18, "  7 = IMMISSIONE CODICE E DATA NASCITA (manuale)", '7'},
      {17, 18, "  8 =   ''    ''   ''     ''   ''   (automatica)", '8'},
      {18, 18, "  9 = CAMBIA CATEGORIA", '9'},
      {21, 18, "  0 = CAMBIO PROGRAMMA", '0'},
  };
  common::DrawMenu(kRows);
}

Next ProgramMenu(Intrate& n) {
  SetStep(130);
  const common::Section& s = n.section;
  sup::ResetScrollRegion();
  common::DrawFrame(kStatusText, kTitleText + s.title + " ", kTitleColumn);
  sup::MoveCursor(4, 18);
  common::WriteTextItem(sup::NumberText(s.index) + " ' CATEGORIA  : " + std::string(1, s.letter) +
                        " " + n.config.names[s.index]);
  common::DrawMenu({
      {7, 16, "CONTROLLO  E  STAMPA  DEI DATI RELATIVI A  'ELO FIDE'"},
      {10, 18, "  1 = GENERA FILE .ELO PER OMOLOGA E SEGNALA TRANCHES", '1'},
      {11, 18, "  2 = EVENTUALI  CORREZIONI ELO GIA' IMMESSI", '2'},
      {12, 18,
       "  3 = STAMPA  TABELLE   ( " + std::string(kRoundWord) + sup::NumberText(s.current_round) +
           " )",
       '3'},
  });
  ShowDestinationRows(n);
  if (!n.menu_notice.empty()) {
    common::WriteAt(24, 1, n.menu_notice);
    n.menu_notice.clear();
  }
  for (;;) {
    const char key = common::PollForKey(n.in, "0123456789");
    switch (key) {
      case '0': common::ReturnTo("ROUNDS", kBackToRounds);
      case '4':
        // The international list closed too; a print file that cannot be opened is an error
        // of this menu's step.
        sup::CloseAllFiles();
        n.destination.Select(n.code, 130);
        n.destination_shown = true;
        ShowDestinationRows(n);
        break;
      case '1': return Next::kWriteRatingReport;
      case '2': return Next::kCorrectInternationalRating;
      case '5': return Next::kCompetitorList;
      case '3': return Next::kInternationalTables;
      case '6': return Next::kRatingCard;
      case '7': return Next::kEnterInternationalData;
      case '8': return Next::kAcquireInternationalData;
      case '9': return Next::kChooseSection;
      default: break;
    }
  }
}

// The errors a step expects (a missing or short file of the section) are handled where they
// occur. A file number not open closes every file; a printer fault moves the reports to the
// screen.
Next ErrorTrap(Intrate& n, const sup::Error& error) {
  common::TrapRules<Next> rules;
  rules.resumes = n.section.letter != '=';
  rules.bad_file_number = common::TrapOutcome::kFilesClosed;
  rules.after_files_closed = Next::kMenu;
  rules.destination = common::AfterPrinterFault::kScreenAnew;
  rules.after_printer_fault = Next::kMenu;
  rules.on_new_destination = [&n](const sup::Error& e) {
    n.destination_shown = true;
    n.menu_notice = common::PrintStoppedNotice(e);
  };
  return common::HandleError(n.in, n.destination, n.code, error, rules);
}

Next Dispatch(Intrate& n, Next next) {
  switch (next) {
    case Next::kChooseSection: return ChooseSection(n);
    case Next::kMenu: return ProgramMenu(n);
    case Next::kEnterInternationalData: return EnterInternationalData(n);
    case Next::kAcquireInternationalData: return AcquireInternationalData(n);
    case Next::kWriteRatingReport: return WriteRatingReport(n);
    case Next::kCorrectInternationalRating: return CorrectInternationalRating(n);
    case Next::kCompetitorList: return CompetitorList(n);
    case Next::kInternationalTables: return PrintInternationalTables(n);
    case Next::kRatingCard: return PrintRatingCard(n);
  }
  return Next::kMenu;
}

}  // namespace

int IntrateMain() {
  Intrate n;
  common::RunProgram(n, StartUp, Dispatch, ErrorTrap);
}

}  // namespace intrate
