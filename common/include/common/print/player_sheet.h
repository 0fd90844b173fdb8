// One player's rounds as a table: the round lines of the player sheets and the framed player
// card, as ROUNDS and FINALS show them.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/files/section.h"
#include "common/screens/context.h"
#include "common/screens/screen_routines.h"

namespace common {

struct SheetRules {
  // ROUNDS gives the opponent 17 characters at columns 19-35; FINALS 15 at columns 20-34.
  bool short_opponent = false;
  // Half points an adjourned game ("S") adds to the running total while its points stay
  // blank (ROUNDS); below 0 "S" is a result of 0.0 like any other (FINALS).
  int adjourned_points = -1;
  // Record characters in the card's title: ROUNDS 30, FINALS 27.
  int title_characters = kHeadLength;
  FindRules find;
};

// Round `round` of `player`: the 45 columns of round, colour, opponent number, name and score,
// then " #.#  #.#" (points of the round, running total) or 9 blanks while the round has no
// result. `total` (half points) is carried from one round to the next.
std::string SheetRoundLine(const Section& section, const std::array<int, kMaxRecords + 1>& scores,
                           int player, int round, const SheetRules& rules, int* total);

// The player card on the screen, player after player, until an empty answer: the standard
// frame with `status`, the rounds at rows 7 on, the column rules.
void PlayerCard(InputState& in, const Section& section,
                const std::array<int, kMaxRecords + 1>& scores, std::string_view status,
                const SheetRules& rules);

}  // namespace common
