// Start-up, the section choice, the section load, the title and program menu, the print
// destination, the hand-over to ROUNDS and the error trap.
#include "intrate/intrate.h"

#include "common/screens/board_routines.h"
#include "common/screens/menus.h"
#include "common/screens/program_frame.h"
#include "common/screens/screen_routines.h"
#include "report.h"
#include "state.h"
#include "support/support.h"

namespace intrate {

namespace {

using common::MenuRow;
using sup::SetStep;

// The start: no print destination is set before the first load.
Next StartUp(Intrate& intrate) {
  SetStep(3);
  common::StartFrame(intrate);
  intrate.report_flag = kReportNotWritten;
  common::LoadTournamentAndConfig(intrate.code, intrate.config);
  return Next::kChooseSection;
}

// Every file closed, the screen cleared, then ROUNDS.
constexpr common::ReturnRules kBackToRounds{.step = 165, .close_files = true, .clear_screen = true};

// Steps 110 to 129. A load that finds the international data file whole puts the
// destination back on the screen; one that has to complete the file leaves it as it was.
void LoadChosenSection(Intrate& intrate, char letter) {
  SetStep(110);
  LoadSection(intrate, letter);
  SetStep(112);
  if (LoadInternationalData(intrate)) {
    SetStep(116);
    sup::CloseAllFiles();
    intrate.destination.Reset();
    intrate.destination_shown = true;
  } else {
    SetStep(118);
    SaveInternationalData(intrate);
  }
  LoadRatings(intrate);
  SetStep(120);
  RankSection(intrate);
}

Next ChooseSection(Intrate& intrate) {
  SetStep(450);
  const char letter = common::AskSectionLetter(
      intrate.in, intrate.config, "GESTIONE ELO FIDE  : SCELTA TORNEO", kOfferedSections);
  if (letter == intrate.section.letter) return Next::kProgramMenu;  // nothing is read again
  intrate.report_flag = kReportNotWritten;
  LoadChosenSection(intrate, letter);
  return Next::kProgramMenu;
}

// Rows 13 to 21: they change with the destination.
void ShowDestinationRows(const Intrate& intrate) {
  common::DrawMenu({{13, 18, "  4 = SELEZIONE STAMPANTE  :", '4'}});
  if (intrate.destination_shown)
    common::DrawMenu({{.row = 13,
                       .column = 61,
                       .text = intrate.destination.name(),
                       .look = MenuRow::Look::kReverse}});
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

Next ProgramMenu(Intrate& intrate) {
  SetStep(130);
  const common::Section& s = intrate.section;
  sup::ResetScrollRegion();
  common::DrawFrame(kStatusText, kTitleText + s.title + " ", kTitleColumn);
  sup::MoveCursor(4, 18);
  common::WriteTextItem(sup::NumberText(s.index) + " ' CATEGORIA  : " + std::string(1, s.letter) +
                        " " + intrate.config.names[s.index]);
  common::DrawMenu({
      {7, 16, "CONTROLLO  E  STAMPA  DEI DATI RELATIVI A  'ELO FIDE'"},
      {10, 18, "  1 = GENERA FILE .ELO PER OMOLOGA E SEGNALA TRANCHES", '1'},
      {11, 18, "  2 = EVENTUALI  CORREZIONI ELO GIA' IMMESSI", '2'},
      {12, 18,
       "  3 = STAMPA  TABELLE   ( " + std::string(kRoundWord) + sup::NumberText(s.current_round) +
           " )",
       '3'},
  });
  ShowDestinationRows(intrate);
  if (!intrate.menu_notice.empty()) {
    common::WriteAt(24, 1, intrate.menu_notice);
    intrate.menu_notice.clear();
  }
  for (;;) {
    const char key = common::PollForKey(intrate.in, "0123456789");
    switch (key) {
      case '0': common::ReturnTo("ROUNDS", kBackToRounds);
      case '4':
        // The international list closed too; a print file that cannot be opened is an error
        // of this menu's step.
        sup::CloseAllFiles();
        intrate.destination.Select(intrate.code, 130);
        intrate.destination_shown = true;
        ShowDestinationRows(intrate);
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
Next ErrorTrap(Intrate& intrate, const sup::Error& error) {
  common::TrapRules<Next> rules;
  rules.resumes = intrate.section.letter != '=';
  rules.own_way_back = "ROUNDS";
  rules.bad_file_number = common::TrapOutcome::kFilesClosed;
  rules.after_files_closed = Next::kProgramMenu;
  rules.destination = common::AfterPrinterFault::kScreenAnew;
  rules.after_printer_fault = Next::kProgramMenu;
  rules.on_new_destination = [&intrate](const sup::Error& e) {
    intrate.destination_shown = true;
    intrate.menu_notice = common::PrintStoppedNotice(e);
  };
  return common::HandleError(intrate, error, rules);
}

Next Dispatch(Intrate& intrate, Next next) {
  switch (next) {
    case Next::kChooseSection: return ChooseSection(intrate);
    case Next::kProgramMenu: return ProgramMenu(intrate);
    case Next::kEnterInternationalData: return EnterInternationalData(intrate);
    case Next::kAcquireInternationalData: return AcquireInternationalData(intrate);
    case Next::kWriteRatingReport: return WriteRatingReport(intrate);
    case Next::kCorrectInternationalRating: return CorrectInternationalRating(intrate);
    case Next::kCompetitorList: return CompetitorList(intrate);
    case Next::kInternationalTables: return PrintInternationalTables(intrate);
    case Next::kRatingCard: return PrintRatingCard(intrate);
  }
  return Next::kProgramMenu;
}

}  // namespace

int IntrateMain() {
  Intrate intrate;
  common::RunProgram(intrate, StartUp, Dispatch, ErrorTrap);
}

}  // namespace intrate
