// Start-up, the error trap and the main loop of ROUNDS.
#include "rounds/rounds.h"

#include <memory>

#include "common/program_frame.h"
#include "screens.h"
#include "state.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

// Steps 10 to 80.
void StartUp(Rounds& r) {
  SetStep(10);
  common::StartFrame(r.date_text, r.config);
  SetStep(57);
  if (!common::LoadTournamentCode(&r.code)) sup::Raise(sup::kFileNotFound);
  // A missing configuration leaves the default names; one that breaks off after its section
  // lines, what was read.
  common::LoadSectionConfig(r.code, r.config, common::ConfigTail::kReadAsFar);
  SetStep(94);
  r.destination.Reset();
}

// Step 21000: the error line, with the colour weights of the pairing.
common::ErrorLineRules ErrorLine(Rounds& r) {
  common::ErrorLineRules rules;
  rules.engine_words = true;
  rules.after_step = [&r] {
    sup::WriteItem("XX=" + sup::NumberText(r.colour_weight_1) +
                   "   YY=" + sup::NumberText(r.colour_weight_2) + " ");
  };
  return rules;
}

// A printer fault: the report goes on at the next destination, unless the print file cannot
// be opened either. Every other error ends the program.
Next ErrorTrap(Rounds& r, const sup::Error& error) {
  common::TrapRules<Next> rules;
  rules.after_printer_fault = r.section.letter == '=' ? Next::kProgramMenu : Next::kMenu1;
  rules.line = ErrorLine(r);
  return common::HandleError(r.in, r.destination, r.code, error, rules);
}

Next Dispatch(Rounds& r, Next next) {
  switch (next) {
    case Next::kProgramMenu: r.section.letter = '='; return ProgramMenu(r);
    case Next::kProgramMenuKeep: return ProgramMenu(r);
    case Next::kMenu1: return Menu1(r);
    case Next::kMenu2: return Menu2(r);
    case Next::kMaintenance: return MaintenanceMenu(r);
    case Next::kPairNextRound: return PairNextRound(r);
  }
  return Next::kProgramMenu;
}

// An error of the start-up ends the program: there is no menu to go back to.
Next Start(Rounds& r) {
  try {
    StartUp(r);
  } catch (const sup::Error& error) {
    common::EndAfterError(error, ErrorLine(r));
  }
  return Next::kProgramMenu;
}

}  // namespace

int RoundsMain() {
  auto state = std::make_unique<Rounds>();
  common::RunProgram(*state, Start, Dispatch, ErrorTrap);
}

}  // namespace rounds
