// The standings page: the heading, then a row per player in place order with the score, the
// tie-break value, the stages' marks, the last stage's value, the rating and the performance.
#pragma once
#include <functional>
#include <span>
#include <string>

#include "common/screens/program_state.h"

namespace common {

// What one standings page says that another does not.
struct StandingsPage {
  std::string caption;  // the second heading line, after "CLASSIFICA"
  // The tie-break column's picture: "##.#", or "###.#" one wider.
  const char* tie_break_picture = "##.#";
  // The last column's performances, by player; empty: 0 for every player.
  std::span<const float> performances{};
  int heading_step = 0;  // in force from the cleared screen
  int columns_step = 0;  // the columns' heading; 0 leaves the step before, as below
  int rule_step = 0;
  int rows_step = 0;
  int end_step = 0;  // the blank line or the wait that ends the page
  // Told of each place and its player as its row starts, a dummy's too; may be empty.
  std::function<void(int place, int player)> on_row{};
  // Done once the rows are out, before the page ends; may be empty.
  std::function<void()> after_rows{};
};

// The frame's standings to its destination, on a cleared screen: a dummy keeps its place and
// prints no row. The page ends with a blank line, or on the screen with a wait for any key.
void PrintStandings(StandingsFrame& frame, const StandingsPage& page);

}  // namespace common
