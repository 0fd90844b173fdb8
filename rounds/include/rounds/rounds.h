// ROUNDS: the hub of a running tournament: results, corrections, pairings, cancellations,
// boards, cards, slips and pairing lists.
#pragma once

namespace rounds {
int RoundsMain();
}
