// The second layout of the pairing list of a round ("MODO 2"): the boards with both players'
// names and ratings, as ROUNDS and FINALS print them.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/print_destination.h"
#include "common/section.h"

namespace common {

enum class RatedPairingsLayout {
  // ROUNDS: "TORNEO" heading, every pair of the list as a board of three digits, the list
  // rating texts in 5 columns, the board's result when it is in, the credit line at the end.
  kRounds,
  // FINALS: the section name and the round, the boards of the players still in play with two
  // digits, names of 28 and ratings of 4 columns (blank in sections C to E); its heading and
  // rules page the screen.
  kFinals,
};

struct RatedPairingsSource {
  std::string_view section_name;
  int active_count = 0;       // kFinals: pairing-list entries before the withdrawn players
  int adjourned_points = 2;   // kRounds: half points of an adjourned game in the result
  std::string_view credit;    // kRounds
  const std::array<std::string, kMaxRecords + 1>* rating_texts = nullptr;  // kRounds
  const std::array<int, kMaxRecords + 1>* ratings = nullptr;               // kFinals
};

// On the screen the list ends with a wait for any key.
void PrintRatedPairings(const PrintDestination& destination, InputState& in, const Section& section,
                        const RatedPairingsSource& source, RatedPairingsLayout layout);

}  // namespace common
