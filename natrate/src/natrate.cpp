// Start-up, the section choice, the program menu, the hand-over to ROUNDS and the error trap.
#include "natrate/natrate.h"

#include "common/board_routines.h"
#include "common/menus.h"
#include "common/program_frame.h"
#include "common/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace natrate {

namespace {

using common::MenuRow;
using sup::SetStep;

// Steps 1 to 12; then the section choice.
Next StartUp(Natrate& n) {
  SetStep(3);
  common::StartFrame(n.date_text, n.config);
  common::LoadTournamentAndConfig(n.code, n.config);
  SetStep(120);  // the rating tables are the common ones, fixed at build time
  n.destination.Reset();
  return Next::kChooseSection;
}

// Step 165: the screen cleared, then ROUNDS; when it cannot be started, error 53 here.
constexpr common::ReturnRules kBackToRounds{.step = 165, .clear_screen = true};

Next ChooseSection(Natrate& n) {
  const char letter = common::AskSectionLetter(n.in, n.config, "GESTIONE ELO ITALIA: SCELTA TORNEO",
                                               common::kSections);
  if (letter == n.section.letter) return Next::kMenu;  // nothing is read again
  LoadSection(n, letter);
  return Next::kMenu;
}

// Rows 17 to 22: they change with the destination.
void ShowDestinationRows(const Natrate& n) {
  common::DrawMenu({
      {17, 18, "  8 = SELEZIONE STAMPA   :   ", '8'},
      {.row = 17, .column = 59, .text = n.destination.name(), .look = MenuRow::Look::kReverse},
      {18, 18, "  9 = CAMBIA CATEGORIA", '9'},
      {19, 18, "  / = IMMISSIONE CODICE ID  FSI", '/'},
      {22, 18, "  0 = CAMBIO  PROGRAMMA", '0'},
  });
}

// A print file that cannot be chosen is an error at step 210.
void SelectDestination(Natrate& n) { n.destination.Select(n.code, 210); }

Next RatingMenu(Natrate& n) {
  SetStep(130);
  const common::Section& s = n.section;
  sup::ResetScrollRegion();
  common::DrawFrame(kStatusText, kTitleText + n.config.names[s.index], kTitleColumn);
  sup::MoveCursor(4, 18);
  common::WriteTextItem(" NOME TORNEO:     " + s.title);
  sup::MoveCursor(7, 16);
  common::WriteTextItem("IMMISSIONE E CONTROLLO  ELO  ITALIA   " + n.config.names[s.index]);
  const std::string round = sup::NumberText(s.current_round);
  common::DrawMenu({
      {10, 18, "  1 = IMMISSIONE  ELO INIZIALE ", '1'},
      {11, 18, "  2 = EVENTUALI  CORREZIONI", '2'},
      {12, 18, "  3 = CALCOLO VARIAZIONE ELO ( " + std::string(kRoundWord) + round + " )", '3'},
      {13, 18, "  4 = INSERIMENTO AUTOM. CODICE ID", '4'},
      {14, 18, "  5 = ELENCO  CONCORRENTI", '5'},
      {15, 18, "  6 = PREVISIONE ELO DOPO TURNO" + round + " ", '6'},
      {16, 18, "  7 = STAMPA TABELLE ELO ITALIA", '7'},
  });
  ShowDestinationRows(n);
  if (!n.menu_notice.empty()) {
    common::WriteAt(24, 1, n.menu_notice);
    n.menu_notice.clear();
  }
  for (;;) {
    const char key = common::PollForKey(n.in, "0123456789/");
    switch (key) {
      case '0': common::ReturnTo("ROUNDS", kBackToRounds);
      case '1': return Next::kInitialRatings;
      case '2': return Next::kCorrectRatings;
      case '3': return Next::kRatingChangeMenu;
      case '4': return Next::kMemberCodesMenu;
      case '5': return Next::kCompetitorList;
      case '6': return Next::kForecastMenu;
      case '7': return Next::kRatingTables;
      case '/': return Next::kEnterMemberCodes;
      case '8':
        SelectDestination(n);
        ShowDestinationRows(n);
        break;
      case '9': return Next::kChooseSection;
      default: break;
    }
  }
}

// The errors a step expects (a missing rating file) are handled where they occur. A file
// number not open is taken for a failed print file.
Next ErrorTrap(Natrate& n, const sup::Error& error) {
  common::TrapRules<Next> rules;
  rules.resumes = n.section.letter != '=';
  rules.bad_file_number = common::TrapOutcome::kPrinterFault;
  // Every file closed: the print file is chosen anew before the next report goes to it.
  rules.destination = common::AfterPrinterFault::kScreenAnew;
  rules.after_printer_fault = Next::kMenu;
  rules.on_new_destination = [&n](const sup::Error& e) {
    n.menu_notice = common::PrintStoppedNotice(e);
  };
  return common::HandleError(n.in, n.destination, n.code, error, rules);
}

Next Dispatch(Natrate& n, Next next) {
  switch (next) {
    case Next::kChooseSection: return ChooseSection(n);
    case Next::kMenu: return RatingMenu(n);
    case Next::kInitialRatings: return EnterInitialRatings(n);
    case Next::kCorrectRatings: return CorrectRatings(n);
    case Next::kRatingChangeMenu: return RatingChangeMenu(n);
    case Next::kRatingChanges: return ListRatingChanges(n);
    case Next::kMasterNorms: return CheckMasterNorms(n);
    case Next::kMemberCodesMenu: return MemberCodesMenu(n);
    case Next::kEnterMemberCodes: return EnterMemberCodes(n);
    case Next::kAcquireMemberCodes: return AcquireMemberCodes(n);
    case Next::kInternationalChanges: return ListInternationalChanges(n, false);
    case Next::kForecastMenu: return ForecastMenu(n);
    case Next::kNationalForecast: return ForecastNationalChanges(n);
    case Next::kInternationalForecast: return ListInternationalChanges(n, true);
    case Next::kCompetitorList: return CompetitorList(n);
    case Next::kRatingTables: return PrintRatingTables(n);
  }
  return Next::kMenu;
}

}  // namespace

std::string PlayerLinePrefix(const Natrate& n, int player) {
  const common::RecordView record(n.section.records[player]);
  return sup::FormatPicture(kLineTemplate.substr(0, 60),
                            {player, record.NameProvince(), record.Category(),
                             n.section.national[player], n.section.k_factor[player]});
}

int NatrateMain() {
  Natrate n;
  common::RunProgram(n, StartUp, Dispatch, ErrorTrap);
}

}  // namespace natrate
