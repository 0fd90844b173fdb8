// What the lists screens of ENTRIES keep between their steps.
#pragma once
#include <array>
#include <string>

namespace entries {

struct ListsState {
  // The record count of each section (1 to 5) as the all-sections list loaded it.
  std::array<int, 6> counts{};
  bool summary_only = false;  // the list was asked with "R"
  // Hours and minutes taken when a section is loaded for a list; empty for a refused one.
  std::string time_text;
};

}  // namespace entries
