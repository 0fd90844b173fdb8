// The player sheets: one player at a time, chosen by name or number, on the screen only.
#include "common/files/tournament.h"
#include "common/print/player_sheet.h"
#include "state.h"
#include "support/support.h"

namespace review {

// Steps 6480 to 6550. The scores shown are those after the round under review; the rows and
// the running total go on to the current round, an adjourned game adding its points there.
Next PlayerSheets(Review& review) {
  sup::SetStep(6480);
  const common::Section& s = review.section;
  common::SheetRules rules;
  rules.adjourned_points = common::SystemOf(s.title) == common::PairingSystem::kLimSwiss ? 1 : 2;
  rules.find = kFindRules;
  common::PlayerCard(review.in, s, review.model.scores,
                     " " + s.title + " - " + review.config.names[s.index] + " ", rules);
  return Next::kSectionMenu;
}

}  // namespace review
