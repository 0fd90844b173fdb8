// Start-up, the program menu, the hand-over to the other programs and the error trap.
#include "interim/interim.h"

#include "common/menus.h"
#include "common/program_frame.h"
#include "common/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace interim {

namespace {

using sup::SetStep;

// Steps 20 to 80; then the program menu.
Next StartSequence(Interim& f) {
  SetStep(20);
  common::StartFrame(f.date_text, f.config);
  common::LoadTournamentAndConfig(f.code, f.config,
                                  {.code_step = 65, .clear_step = 75, .sections_only_step = 94});
  SetStep(80);
  f.destination.Reset();
  return Next::kProgramMenu;
}

// Steps 5500 to 5510.
constexpr common::ReturnRules kBackToRounds{
    .step = 5500, .wait_row = 10, .wait_text = "Aspetta.", .hand_over_step = 5510};

// Steps 21000 to 21010. The configuration's optional lines were handled where they are read.
Next ErrorTrap(Interim& f, const sup::Error& error) {
  common::TrapRules<Next> rules;
  // The report starts again on the next destination.
  rules.after_printer_fault = f.in_report ? Next::kStandingsReport
                              : f.loaded  ? Next::kSectionMenu
                                          : Next::kProgramMenu;
  // The report's player, that player's number as a glyph (a control byte would wipe the
  // screen the operator reads) and the place.
  rules.line.after_step = [&f] {
    sup::WriteItem(sup::NumberText(f.report_player) + " ");
    const std::string glyph(1, static_cast<char>(f.report_player));
    sup::FitItem(1);
    sup::ConsoleWriteGlyphs(glyph, false);
    sup::WriteItem(sup::NumberText(f.report_place) + " ");
  };
  return common::HandleError(f.in, f.destination, f.code, error, rules);
}

Next Dispatch(Interim& f, Next next);

const std::vector<std::string> kKeyLines = {"0  =  Per ritornare a programma precedente"};

// Steps 5470 to 5497.
Next ProgramMenu(Interim& f) {
  SetStep(5475);
  sup::ClearScreen();
  sup::MoveCursor(3, 21);
  sup::SetColour(15, 0);
  sup::WriteItem(" Classifica intermedia ", true);
  sup::SetColour(7, 0);
  sup::WriteItem(common::kRule78, true);
  common::ProgramMenuBody(f.config, kKeyLines);
  sup::MoveCursor(20, 18);
  sup::WriteItem("Sigla del Festival in linea:  " + f.code, true);
  SetStep(5480);
  char key = 0;
  for (;;) {
    common::GetMenuKey(f.in);
    key = f.in.key[0];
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
  if (!LoadSection(f, key)) return Next::kProgramMenu;
  SetStep(5497);
  f.standings_computed = false;
  return Next::kSectionMenu;
}

Next Dispatch(Interim& f, Next next) {
  switch (next) {
    case Next::kProgramMenu: return ProgramMenu(f);
    case Next::kSectionMenu: return SectionMenu(f);
    case Next::kStandingsReport: return StandingsRequest(f);
  }
  return Next::kProgramMenu;
}

}  // namespace

void ShowWait() { common::ShowWait(10, "Aspetta."); }

int InterimMain() {
  Interim f;
  common::RunProgram(f, StartSequence, Dispatch, ErrorTrap);
}

}  // namespace interim
