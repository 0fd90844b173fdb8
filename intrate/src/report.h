// The tranche of a player: his games against internationally rated opponents and the
// performance over them, as the rating report writes them and the rating card shows the
// performance reached.
#pragma once
#include "state.h"

namespace intrate {

struct Tranche {
  int games = 0;        // rounds against internationally rated opponents
  long rating_sum = 0;  // those opponents' international ratings
  int half_points = 0;  // the player's results in those rounds
  int average = 0;      // rating_sum / games, rounded down; 0 without a game
  int performance = 0;  // average +/- dp of the percentage; 0 without a game
};

// Whether the player's international rating text starts with a number above 0.
bool InternationallyRated(const Intrate& n, int player);

// Rounds 1 to the current round against an internationally rated opponent; a round in which
// either side's kind letter is "F", "G" or "R" is no game and is left out. "S", "Z" and a
// missing result count 0. An opponent number outside the section is error 9.
Tranche ComputeTranche(const Intrate& n, int player);

// Stores the tranche performance of every internationally unrated player of the loaded
// section (dummies left out) in the tranche performance table; other entries keep theirs.
void StoreTranchePerformances(Intrate& n);

}  // namespace intrate
