// The second layout of the pairing list of a round ("MODO 2"): the boards with both players'
// names and ratings, in the two forms the programs print.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/files/section.h"
#include "common/print/print_destination.h"
#include "common/screens/context.h"

namespace common {

struct RatedPairingsSource {
  std::string_view section_name;
  int active_count = 0;      // players in play: the pairing-list entries before the withdrawn
  int adjourned_points = 2;  // half points of an adjourned game in a board's result
  std::string_view credit;   // the last line
  const std::array<std::string, kMaxRecords + 1>* rating_texts = nullptr;
  const std::array<int, kMaxRecords + 1>* ratings = nullptr;
};

// Every pair of the pairing list as a board: a "TORNEO" heading and the round, the board
// number in three digits, names of 28 columns each followed by the player's rating text in 5,
// the board's result once it is in (an adjourned game counting `adjourned_points`), then the
// credit line. On the screen the list ends with a wait for any key.
void PrintPairingsWithResults(const PrintDestination& destination, InputState& in,
                              const Section& section, const RatedPairingsSource& source);

// The boards of the players in play (entries 1 to `active_count`): the section name and the
// round, the board number in two digits, names of 28 columns each followed by the player's
// rating as a number in 4 (blank in sections C to E). Its heading and rules page the screen;
// on the screen the list ends with a wait for any key.
void PrintPairingsInPlay(const PrintDestination& destination, InputState& in,
                         const Section& section, const RatedPairingsSource& source);

}  // namespace common
