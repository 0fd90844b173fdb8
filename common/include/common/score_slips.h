// The score slips of the boards of the round being played, as ROUNDS and FINALS print them.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/print_destination.h"
#include "common/section.h"

namespace common {

enum class SlipLayout {
  // ROUNDS: a rule opens each slip, the list rating texts in 6 columns, two history lines
  // (colours; opponents with result marks); a typed board number is rounded.
  kRounds,
  // FINALS: one empty line before the first slip, the players' names, one history line of
  // colours, the ratings as numbers; two empty lines and a rule close each slip; a typed board
  // number is taken by its whole part; its report lines page the screen.
  kFinals,
};

struct SlipSource {
  std::string_view section_name;
  std::string_view date_text;
  const std::array<int, kMaxRecords + 1>* scores = nullptr;  // half points
  int active_count = 0;  // pairing-list entries before the withdrawn players
  const std::array<std::string, kMaxRecords + 1>* rating_texts = nullptr;  // kRounds
  const std::array<int, kMaxRecords + 1>* ratings = nullptr;               // kFinals
};

// Asks for a board ("Tavolo N'"); a number from 1 to half the record count prints that board's
// slip, any other answer the slips of every board (the last one pairs the unpaired player with
// the first withdrawn one when they are odd).
void ScoreSlips(const PrintDestination& destination, InputState& in, const Section& section,
               const SlipSource& source, SlipLayout layout);

}  // namespace common
