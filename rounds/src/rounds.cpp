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

// Step 21000.
[[noreturn]] void ErrorStop(Rounds& r, const sup::Error& error) {
  common::ErrorLineRules rules;
  rules.engine_words = true;
  rules.after_step = [&r] {
    sup::WriteItem("XX=" + sup::NumberText(r.colour_weight_1) +
                   "   YY=" + sup::NumberText(r.colour_weight_2) + " ");
  };
  common::ShowErrorLine(error, rules);
  sup::EndWithPrompt();
}

Next ErrorTrap(Rounds& r, const sup::Error& error) {
  if (common::IsPrinterFault(error)) {
    common::ShowRefusedPage(r.in, error);
    // A printer fault: the report goes on at the next destination.
    r.destination.Select(r.code);
    return r.section.letter == '=' ? Next::kProgramMenu : Next::kMenu1;
  }
  ErrorStop(r, error);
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
    ErrorStop(r, error);
  }
  return Next::kProgramMenu;
}

}  // namespace

int RoundsMain() {
  auto state = std::make_unique<Rounds>();
  common::RunProgram(*state, Start, Dispatch, ErrorTrap);
}

}  // namespace rounds
