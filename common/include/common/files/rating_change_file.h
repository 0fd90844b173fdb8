// The rating-change file CODE.SIV: the national changes of the last change listing, one line
// of 8 characters a player whose change was computed, in the listing's order.
#pragma once
#include <string>
#include <string_view>

namespace common {

std::string RatingChangeFileName(std::string_view code, char letter);  // CODE.AIV
// The player number's number text left-aligned in columns 1-4, the sign ("+" for 0 too) in
// column 5, the absolute change right-aligned in columns 6-8.
std::string RatingChangeLine(int player, int change);

}  // namespace common
