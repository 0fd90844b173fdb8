// The pairing's context filled from the state of ROUNDS, and read back into it.
#include "new_round.h"

namespace rounds {

PairingContext ContextOf(const Rounds& rounds) {
  PairingContext ctx;
  ctx.section = rounds.section;
  static_cast<SectionState&>(ctx) = rounds;
  static_cast<PairingEnd&>(ctx) = rounds;
  return ctx;
}

void ReadBack(Rounds& rounds, const PairingContext& ctx) {
  rounds.section = ctx.section;
  static_cast<SectionState&>(rounds) = ctx;
  static_cast<PairingEnd&>(rounds) = ctx;
}

}  // namespace rounds
