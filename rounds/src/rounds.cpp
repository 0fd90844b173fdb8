// Start-up, the error trap and the main loop of ROUNDS.
#include "common/screen_loop.h"
#include "rounds/rounds.h"

#include <memory>

#include "screens.h"
#include "state.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

// Steps 10 to 80.
void StartUp(Rounds& r) {
  SetStep(10);
  r.date_text = common::MakeDateText(sup::CurrentDate());
  SetStep(57);
  if (!common::LoadTournamentCode(&r.code)) sup::Raise(sup::kFileNotFound);
  for (int i = 1; i <= common::kSections; ++i)
    r.config.names[i] = std::string(common::kDefaultSectionNames[i - 1]);
  try {
    common::LoadSectionConfig(r.code, r.config);
  } catch (const sup::Error& error) {
    // A missing configuration, or one that ends after its section lines: what was read stays.
    if (error.line() != 90 && error.line() < 93) throw;
    sup::CloseFile(3);
  }
  SetStep(94);
  r.destination.Reset();
}

// Step 21000.
[[noreturn]] void ErrorStop(Rounds& r, const sup::Error& error) {
  sup::detail::AbandonPendingOutput();
  sup::ClearScreen();
  sup::WriteItem("ERRORE MOTORE N'" + sup::NumberText(error.code()) + " IN LINEA N'" +
                     sup::NumberText(error.line()) + " XX=" + sup::NumberText(r.colour_weight_1) +
                     "   YY=" + sup::NumberText(r.colour_weight_2) + " ",
                 true);
  sup::EndWithPrompt();
}

Next ErrorTrap(Rounds& r, const sup::Error& error) {
  if (error.code() >= 24 && error.code() <= 28) {
    // A printer fault: the report goes on at the next destination.
    r.destination.Select(r.code);
    return r.section.letter == '=' ? Next::kProgramMenu : Next::kMenu1;
  }
  ErrorStop(r, error);
}

Next Dispatch(Rounds& r, Next next) {
  switch (next) {
    case Next::kProgramMenu:
      r.section.letter = '=';
      return ProgramMenu(r);
    case Next::kProgramMenuKeep:
      return ProgramMenu(r);
    case Next::kMenu1:
      return Menu1(r);
    case Next::kMenu2:
      return Menu2(r);
    case Next::kMaintenance:
      return MaintenanceMenu(r);
    case Next::kPairNextRound:
      return PairNextRound(r);
  }
  return Next::kProgramMenu;
}

}  // namespace

int RoundsMain() {
  auto state = std::make_unique<Rounds>();
  Rounds& r = *state;
  sup::InstallHandler(true);
  Next next = Next::kProgramMenu;
  try {
    StartUp(r);
  } catch (const sup::Error& error) {
    ErrorStop(r, error);
  }
  common::RunScreens(r, next, Dispatch, ErrorTrap);
}

}  // namespace rounds
