// The pairing of a new round in ROUNDS: the pairing's context filled from the program's state
// and read back into it; the pairing computed with its screens and its boards built
// (pairing_screens.cpp); then shown, and confirmed, cancelled or modified by hand
// (apply_pairing.cpp).
#pragma once
#include "pairing.h"
#include "state.h"

namespace rounds {

// --- The context (pairing_context.cpp) --------------------------------------------------------
// The pairing's context as the state holds it: the section, its state, what the last pairing
// left.
PairingContext ContextOf(const Rounds& rounds);
// What the pairing leaves, back into the state: the section, its state, the pairing's end.
void ReadBack(Rounds& rounds, const PairingContext& ctx);
// `body` on a context filled from the state, which gets back what the body leaves however it
// ends: a printer fault in a listing goes back to menu 1, and any error's line shows the colour
// weights, with the state as the pairing had left it by then.
template <typename Body>
void OnContext(Rounds& rounds, Body body) {
  PairingContext ctx = ContextOf(rounds);
  try {
    body(ctx);
  } catch (...) {
    ReadBack(rounds, ctx);
    throw;
  }
  ReadBack(rounds, ctx);
}

// --- The pairing shown and chosen (apply_pairing.cpp) -----------------------------------------
// Steps 4090 to 4096, the boards of a computed pairing built: shows it, then confirmation,
// cancellation or modification by the operator's key.
Next ApplyPairing(Rounds& rounds);

}  // namespace rounds
