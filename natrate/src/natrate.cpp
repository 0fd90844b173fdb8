// Start-up, the section choice, the program menu, the hand-over to ROUNDS and the error trap.
#include "natrate/natrate.h"

#include "common/screens/board_routines.h"
#include "common/screens/menus.h"
#include "common/screens/program_frame.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace natrate {

namespace {

using common::MenuRow;
using sup::SetStep;

// The tournament code and the configuration read, the screen as destination; then the section
// choice (steps 1 to 12).
Next StartUp(Natrate& natrate) {
  SetStep(3);
  common::StartFrame(natrate);
  common::LoadTournamentAndConfig(natrate.code, natrate.config);
  SetStep(120);  // the rating tables are the common ones, fixed at build time
  natrate.destination.Reset();
  return Next::kChooseSection;
}

// Step 165: the screen cleared, then ROUNDS; when it cannot be started, error 53 here.
constexpr common::ReturnRules kBackToRounds{.step = 165, .clear_screen = true};

Next ChooseSection(Natrate& natrate) {
  const char letter = common::AskSectionLetter(
      natrate.in, natrate.config, "GESTIONE ELO ITALIA: SCELTA TORNEO", common::kSections);
  if (letter == natrate.section.letter) return Next::kRatingMenu;  // nothing is read again
  LoadSection(natrate, letter);
  return Next::kRatingMenu;
}

// Rows 17 to 22: they change with the destination.
void ShowDestinationRows(const Natrate& natrate) {
  common::DrawMenu({
      {17, 18, "  8 = SELEZIONE STAMPA   :   ", '8'},
      {.row = 17,
       .column = 59,
       .text = natrate.destination.name(),
       .look = MenuRow::Look::kReverse},
      {18, 18, "  9 = CAMBIA CATEGORIA", '9'},
      {19, 18, "  / = IMMISSIONE CODICE ID  FSI", '/'},
      {22, 18, "  0 = CAMBIO  PROGRAMMA", '0'},
  });
}

// A print file that cannot be chosen is an error at step 210.
void SelectDestination(Natrate& natrate) { natrate.destination.Select(natrate.code, 210); }

Next RatingMenu(Natrate& natrate) {
  SetStep(130);
  const common::Section& s = natrate.section;
  sup::ResetScrollRegion();
  common::DrawFrame(kStatusText, kTitleText + natrate.config.names[s.index], kTitleColumn);
  sup::MoveCursor(4, 18);
  common::WriteTextItem(" NOME TORNEO:     " + s.title);
  sup::MoveCursor(7, 16);
  common::WriteTextItem("IMMISSIONE E CONTROLLO  ELO  ITALIA   " + natrate.config.names[s.index]);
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
  ShowDestinationRows(natrate);
  if (!natrate.menu_notice.empty()) {
    common::WriteAt(24, 1, natrate.menu_notice);
    natrate.menu_notice.clear();
  }
  for (;;) {
    const char key = common::PollForKey(natrate.in, "0123456789/");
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
        SelectDestination(natrate);
        ShowDestinationRows(natrate);
        break;
      case '9': return Next::kChooseSection;
      default: break;
    }
  }
}

// The errors a step expects (a missing rating file) are handled where they occur. A file
// number not open is taken for a failed print file.
Next ErrorTrap(Natrate& natrate, const sup::Error& error) {
  common::TrapRules<Next> rules;
  rules.resumes = natrate.section.letter != '=';
  rules.own_way_back = "ROUNDS";
  rules.bad_file_number = common::TrapOutcome::kPrinterFault;
  // Every file closed: the print file is chosen anew before the next report goes to it.
  rules.destination = common::AfterPrinterFault::kScreenAnew;
  rules.after_printer_fault = Next::kRatingMenu;
  rules.on_new_destination = [&natrate](const sup::Error& e) {
    natrate.menu_notice = common::PrintStoppedNotice(e);
  };
  return common::HandleError(natrate, error, rules);
}

Next Dispatch(Natrate& natrate, Next next) {
  switch (next) {
    case Next::kChooseSection: return ChooseSection(natrate);
    case Next::kRatingMenu: return RatingMenu(natrate);
    case Next::kInitialRatings: return EnterInitialRatings(natrate);
    case Next::kCorrectRatings: return CorrectRatings(natrate);
    case Next::kRatingChangeMenu: return RatingChangeMenu(natrate);
    case Next::kRatingChanges: return ListRatingChanges(natrate);
    case Next::kMasterNorms: return CheckMasterNorms(natrate);
    case Next::kMemberCodesMenu: return MemberCodesMenu(natrate);
    case Next::kEnterMemberCodes: return EnterMemberCodes(natrate);
    case Next::kAcquireMemberCodes: return AcquireMemberCodes(natrate);
    case Next::kInternationalChanges: return ListInternationalChanges(natrate, false);
    case Next::kForecastMenu: return ForecastMenu(natrate);
    case Next::kNationalForecast: return ForecastNationalChanges(natrate);
    case Next::kInternationalForecast: return ListInternationalChanges(natrate, true);
    case Next::kCompetitorList: return CompetitorList(natrate);
    case Next::kRatingTables: return PrintRatingTables(natrate);
  }
  return Next::kRatingMenu;
}

}  // namespace

std::string PlayerLinePrefix(const Natrate& natrate, int player) {
  const common::RecordView record(natrate.section.records[player]);
  return sup::FormatPicture(kLineTemplate.substr(0, 60),
                            {player, record.NameProvince(), record.Category(),
                             natrate.section.national[player], natrate.section.k_factor[player]});
}

int NatrateMain() {
  Natrate natrate;
  common::RunProgram(natrate, StartUp, Dispatch, ErrorTrap);
}

}  // namespace natrate
