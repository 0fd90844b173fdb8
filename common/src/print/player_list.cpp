/*
 * Prints a list of players between heading and closing lines, in the order given. The callback
 * supplies each player's text, or nothing to leave the player out without a gap.
 */
#include "common/print/player_list.h"

#include "common/screens/screen_routines.h"
#include "support/support.h"

namespace common {

void PrintPlayerList(const PrintDestination& destination, InputState& in,
                     const PlayerListFrame& frame, const std::vector<int>& order,
                     const std::function<std::optional<std::string>(int)>& line) {
  for (const std::string& text : frame.heading) {
    if (text.empty())
      destination.OutputBlankLine(in);
    else
      destination.OutputLine(text);
  }
  // Set after the heading is written, so on the screen the rows from 7 down scroll beneath it.
  if (destination.number() == 0) sup::SetScrollRegion(7, 25);
  for (const int p : order) {
    const std::optional<std::string> text = line(p);
    if (!text) continue;
    destination.OutputPart(*text);
    destination.OutputBlankLine(in);
  }
  destination.OutputBlankLine(in);
  for (const std::string& text : frame.closing) destination.OutputLine(text);
  PauseForKey(in);
}

}  // namespace common
