/*
 * Names the rating change file and formats its lines: player number in four columns, then the
 * signed change.
 */
#include "common/files/rating_change_file.h"

#include "support/support.h"

namespace common {

std::string RatingChangeFileName(std::string_view code, char letter) {
  return std::string(code) + "." + letter + "IV";
}

std::string RatingChangeLine(int player, int change) {
  return sup::FormatPicture("\\  \\+###", {sup::NumberText(player), change});
}

}  // namespace common
