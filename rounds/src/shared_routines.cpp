// The small routines the screens of ROUNDS share: the choice key, the confirmation code, a
// printed number and a player's record.
#include "common/screens/corrections.h"
#include "common/screens/screen_routines.h"
#include "screens.h"
#include "state.h"
#include "support/support.h"

namespace rounds {

std::string Printed(long long value) { return sup::NumberText(value) + " "; }
std::string Printed(float value) { return sup::NumberText(value) + " "; }

const std::string& RecordOf(const Rounds& rounds, int p) {
  static const std::string kNone;
  return p >= 1 && p <= rounds.section.count ? rounds.section.records[p] : kNone;
}

// A key from "1" to "7", for menu 2 and the confirmation of a pairing (steps 150 to 155).
char GetChoiceKey(Rounds& rounds) {
  sup::SetStep(150);
  return common::PollForKey(rounds.in, "1234567");
}

// True when the operator types the confirmation code (steps 3785 to 3788).
bool ConfirmCode(Rounds& rounds) {
  sup::SetStep(3785);
  return common::CheckConfirmationCode(
      rounds.in,
      "Per confermare battere il codice " + std::string(common::kConfirmationCode) + " (tre tasti)",
      false);
}

}  // namespace rounds
