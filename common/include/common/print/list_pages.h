// The pages of the rating-list browsers' ranked lists: the heading over each page and the
// prompt under a full one.
#pragma once
#include <string_view>

#include "common/screens/context.h"

namespace common {

// Clears the screen and writes `heading` at row 1 from column 20 and the rule under it, each
// with a line end: the rows of the list then start at row 3, column 1.
void ShowListHeading(std::string_view heading);

// The row at which a page is full: rows 3 to 19 hold the list.
inline constexpr int kListPageEndRow = 20;

// The rule at row 23 and "A = AVANTI ... ESC = ESCI" at row 24, then keys until one of the two.
// "A" shows the heading again and gives true; ESC closes the text file under `text_file` (when
// it is open) and gives false: the list is abandoned.
bool ListPagePrompt(InputState& in, std::string_view heading, int text_file);

}  // namespace common
