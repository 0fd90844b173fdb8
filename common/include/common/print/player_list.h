// The frame of the reports that list a section's players one line each: the heading, on the
// screen a scroll region under it, the player lines, the closing lines and a pause.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/print/print_destination.h"
#include "common/screens/context.h"

namespace common {

struct PlayerListFrame {
  std::vector<std::string> heading;  // an empty text is an empty line
  std::vector<std::string> closing;  // after the empty line that follows the last player
};

// The heading to the destination; on the screen rows 7 to 25 become the scroll region, so the
// heading stays on rows 1 to 5 while the lines page under it. Then, in `order`, each player's
// line (none where `line` gives none), each ended by the destination's empty line, which
// pages the screen; an empty line, the closing lines, and "batti un tasto" with a key.
void PrintPlayerList(const PrintDestination& destination, InputState& in,
                     const PlayerListFrame& frame, const std::vector<int>& order,
                     const std::function<std::optional<std::string>(int)>& line);

}  // namespace common
