// Corrections of past results, of names and categories, and the withdrawals held until the
// next pairing.
#include "common/screens/corrections.h"

#include "common/screens/board_routines.h"
#include "common/screens/screen_routines.h"
#include "screens.h"
#include "state.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

// The save callback captures `rounds` by reference, so the returned bundle is only good while the
// caller's `rounds` lives; both correction screens build a fresh one per call.
common::SectionRepair Repair(Rounds& rounds) {
  return {rounds.in, rounds.section, rounds.scores, [&rounds] { SaveSection(rounds); }};
}

}  // namespace

// The confirmation is handed over as a callback, so the shared routine decides when to ask for the
// code. Whatever comes of it, control goes back to the section menu.
Next CorrectPastResult(Rounds& rounds) {
  common::PastResultRules rules;
  rules.adjourned_points = rounds.AdjournedPoints();
  common::SectionRepair repair = Repair(rounds);
  common::CorrectPastResult(repair, rules, [&rounds] { return ConfirmCode(rounds); });
  return Next::kSectionMenu;
}

Next CorrectNameCategory(Rounds& rounds) {
  common::SectionRepair repair = Repair(rounds);
  common::CorrectNameCategory(repair, {.beep_when_not_found = true});
  return Next::kSectionMenu;
}

// Each turn redraws the list and asks for a player: no answer leaves for the next-round menu, 0
// asks again, and a number toggles that player in or out of the list. Every toggle is saved at
// once, so leaving needs no save of its own.
Next ManageWithdrawals(Rounds& rounds) {
  for (;;) {
    SetStep(4700);
    sup::ClearScreen();
    std::string line = "Gi\x85 ritirati: ";
    if (rounds.withdrawn_players.empty()) line += "nessuno";
    // `PlayerAt` counts positions from 1, hence the loop up to and including the size.
    for (size_t i = 1; i <= rounds.withdrawn_players.size(); ++i)
      line += Printed(PlayerAt(rounds.withdrawn_players, static_cast<int>(i)));
    sup::WriteItem(line, true);
    sup::ConsoleWrite("", true);
    const std::optional<int> player =
        common::AskPlayer(rounds.in, rounds.section, {.beep_when_not_found = true});
    if (!player) return Next::kNextRoundMenu;
    if (*player == 0) continue;
    size_t at = rounds.withdrawn_players.find(PlayerChar(*player));
    if (at != std::string::npos) {
      rounds.withdrawn_players.erase(at, 1);
    } else {
      // A new withdrawal goes to the front: entering 3 and then 7 lists 7 before 3.
      rounds.withdrawn_players.insert(rounds.withdrawn_players.begin(), PlayerChar(*player));
    }
    // Taken again from the string after either branch, so that count and list agree when they are
    // saved.
    rounds.withdrawn_count = static_cast<int>(rounds.withdrawn_players.size());
    SaveWithdrawals(rounds);
  }
}

}  // namespace rounds
