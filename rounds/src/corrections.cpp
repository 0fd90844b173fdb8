// Corrections of past results, of names and categories, and the withdrawals held in memory
// until the next pairing.
#include "common/corrections.h"

#include "common/board_routines.h"
#include "common/screen_routines.h"
#include "screens.h"
#include "state.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

common::SectionRepair Repair(Rounds& r) {
  return {r.in, r.section, r.scores, [&r] { SaveSection(r); }};
}

}  // namespace

Next CorrectPastResult(Rounds& r) {
  common::PastResultRules rules;
  rules.adjourned_points = r.AdjournedPoints();
  common::SectionRepair repair = Repair(r);
  common::CorrectPastResult(repair, rules, [&r] { return ConfirmCode(r); });
  return Next::kMenu1;
}

Next CorrectNameCategory(Rounds& r) {
  common::SectionRepair repair = Repair(r);
  common::CorrectNameCategory(repair, {true, {}});
  return Next::kMenu1;
}

Next ManageWithdrawals(Rounds& r) {
  for (;;) {
    SetStep(4700);
    sup::ClearScreen();
    std::string line = "Gi\x85 ritirati: ";
    if (r.withdrawn.empty()) line += "nessuno";
    for (size_t i = 1; i <= r.withdrawn.size(); ++i)
      line += Printed(PlayerAt(r.withdrawn, static_cast<int>(i)));
    sup::WriteItem(line, true);
    sup::ConsoleWrite("", true);
    const std::optional<int> player = common::AskPlayer(r.in, r.section, {true, {}});
    if (!player) return Next::kMenu2;
    if (*player == 0) continue;
    size_t at = r.withdrawn.find(PlayerChar(*player));
    if (at != std::string::npos) {
      r.withdrawn.erase(at, 1);
    } else {
      r.withdrawn.insert(r.withdrawn.begin(), PlayerChar(*player));
    }
    r.withdrawn_count = static_cast<int>(r.withdrawn.size());
    SaveSection(r);
  }
}

}  // namespace rounds
