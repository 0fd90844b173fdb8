// Start-up, the program menu, the hand-over to the other programs and the error trap.
#include "interim/interim.h"

#include "common/screens/menus.h"
#include "common/screens/program_frame.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace interim {

namespace {

using sup::SetStep;

// The tournament code and the configuration read, the screen as destination; then the program
// menu (steps 20 to 80).
Next StartSequence(Interim& interim) {
  SetStep(20);
  common::StartFrame(interim);
  common::LoadTournamentAndConfig(interim.code, interim.config,
                                  {.code_step = 65, .clear_step = 75, .sections_only_step = 94});
  SetStep(80);
  interim.destination.Reset();
  return Next::kProgramMenu;
}

// Back to ROUNDS after a wait message (steps 5500 to 5510).
constexpr common::ReturnRules kBackToRounds{
    .step = 5500, .wait_row = 10, .wait_text = "Aspetta.", .hand_over_step = 5510};

// Steps 21000 to 21010. The configuration's optional lines were handled where they are read.
Next ErrorTrap(Interim& interim, const sup::Error& error) {
  common::TrapRules<Next> rules;
  rules.own_way_back = "ROUNDS";
  // The report starts again on the next destination.
  rules.after_printer_fault = interim.in_report          ? Next::kStandingsReport
                              : interim.section_accepted ? Next::kSectionMenu
                                                         : Next::kProgramMenu;
  // The report's player, that player's number as a glyph (a control byte would wipe the
  // screen the operator reads) and the place.
  rules.line.after_step = [&interim] {
    sup::WriteItem(sup::NumberText(interim.report_player) + " ");
    const std::string glyph(1, static_cast<char>(interim.report_player));
    sup::FitItem(1);
    sup::ConsoleWriteGlyphs(glyph, false);
    sup::WriteItem(sup::NumberText(interim.report_place) + " ");
  };
  return common::HandleError(interim, error, rules);
}

Next Dispatch(Interim& interim, Next next);

const std::vector<std::string> kKeyLines = {"0  =  Per ritornare a programma precedente"};

// The program menu: the section whose interim standings are wanted, or back to the program
// before (steps 5470 to 5497).
Next ProgramMenu(Interim& interim) {
  SetStep(5475);
  sup::ClearScreen();
  sup::MoveCursor(3, 21);
  sup::SetColour(15, 0);
  sup::WriteItem(" Classifica intermedia ", true);
  sup::SetColour(7, 0);
  sup::WriteItem(common::kRule78, true);
  common::ProgramMenuBody(interim.code, interim.config, kKeyLines);
  common::ShowCodeInPlay(20, interim.code, true);
  SetStep(5480);
  char key = 0;
  for (;;) {
    common::GetMenuKey(interim.in);
    key = interim.in.key[0];
    if (key == '0') common::ReturnTo("ROUNDS", kBackToRounds);
    if (key == 'L') {
      SetStep(5481);
      common::HandOver("NATRATE");
    }
    if (key == 'V') {
      SetStep(5482);
      common::HandOver("REVIEW");
    }
    if (key == 'S') {
      SetStep(5483);
      common::HandOver("LEDGER");
    }
    if (key >= 'A' && key <= 'F') break;
  }
  SetStep(5485);
  sup::ClearScreen();
  if (key == 'F') {
    SetStep(5488);
    common::HandOver("INTRATE");
  }
  SetStep(5490);
  if (!LoadSection(interim, key)) return Next::kProgramMenu;
  SetStep(5497);
  interim.standings_computed = false;
  return Next::kSectionMenu;
}

Next Dispatch(Interim& interim, Next next) {
  switch (next) {
    case Next::kProgramMenu: return ProgramMenu(interim);
    case Next::kSectionMenu: return SectionMenu(interim);
    case Next::kStandingsReport: return StandingsRequest(interim);
  }
  return Next::kProgramMenu;
}

}  // namespace

void ShowWait() { common::ShowWait(10, "Aspetta."); }

int InterimMain() {
  Interim interim;
  common::RunProgram(interim, StartSequence, Dispatch, ErrorTrap);
}

}  // namespace interim
