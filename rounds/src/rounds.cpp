// Start-up, the error trap and the main loop of ROUNDS.
#include "rounds/rounds.h"

#include <memory>

#include "common/screens/program_frame.h"
#include "screens.h"
#include "state.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

// The date, the tournament code and the configuration, read before the program menu
// (steps 10 to 80).
void StartUp(Rounds& rounds) {
  SetStep(10);
  common::StartFrame(rounds);
  SetStep(57);
  if (!common::LoadTournamentCode(&rounds.code)) sup::Raise(sup::kFileNotFound);
  // A missing configuration leaves the default names; one that breaks off after its section
  // lines, what was read.
  common::LoadSectionConfig(rounds.code, rounds.config, common::ConfigTail::kReadAsFar);
  SetStep(94);
  rounds.destination.Reset();
}

// Step 21000: the error line, with the colour weights of the pairing.
common::ErrorLineRules ErrorLine(Rounds& rounds) {
  common::ErrorLineRules rules;
  rules.engine_words = true;
  rules.after_step = [&rounds] {
    sup::WriteItem("XX=" + sup::NumberText(rounds.colour_weight_1) +
                   "   YY=" + sup::NumberText(rounds.colour_weight_2) + " ");
  };
  return rules;
}

// A printer fault: the report goes on at the next destination, unless the print file cannot
// be opened either. Every other error ends the program.
Next ErrorTrap(Rounds& rounds, const sup::Error& error) {
  common::TrapRules<Next> rules;
  rules.after_printer_fault =
      rounds.section.letter == '=' ? Next::kProgramMenu : Next::kSectionMenu;
  rules.line = ErrorLine(rounds);
  return common::HandleError(rounds, error, rules);
}

Next Dispatch(Rounds& rounds, Next next) {
  switch (next) {
    case Next::kProgramMenu: rounds.section.letter = '='; return ProgramMenu(rounds);
    case Next::kProgramMenuKeep: return ProgramMenu(rounds);
    case Next::kSectionMenu: return SectionMenuFrame(rounds);
    case Next::kNextRoundMenu: return NextRoundMenu(rounds);
    case Next::kMaintenance: return MaintenanceMenu(rounds);
    case Next::kPairNextRound: return PairNextRound(rounds);
  }
  return Next::kProgramMenu;
}

// An error of the start-up ends the program: there is no menu to go back to.
Next Start(Rounds& rounds) {
  try {
    StartUp(rounds);
  } catch (const sup::Error& error) {
    common::EndAfterError(error, ErrorLine(rounds));
  }
  return Next::kProgramMenu;
}

}  // namespace

int RoundsMain() {
  auto state = std::make_unique<Rounds>();
  common::RunProgram(*state, Start, Dispatch, ErrorTrap);
}

}  // namespace rounds
