// What the first round screens of ENTRIES keep between their steps.
#pragma once
#include <vector>

namespace entries {

struct FirstRoundState {
  // The round in memory was made by the Swiss rule: its acceptance adds the Swiss marker.
  bool swiss = false;
  // The colour of number 1: 'B' White, 'N' Black.
  char colour_of_one = 'B';
  // Who gets the bye when the count (dummies included) is odd.
  int bye_candidate = 0;
  // Player numbers still to be paired, and those placed already (absent players with their
  // dummies, the bye player with his), in the order they were placed.
  std::vector<int> present;
  std::vector<int> set_aside;
  int boards = 0;  // boards written so far
};

}  // namespace entries
