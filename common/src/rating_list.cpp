/*
 * Opens a rating list as a random-access file with the record length and field widths of its kind,
 * and tidies text for use.
 */
#include "common/rating_list.h"

#include "support/support.h"

namespace common {

int ListRecordLength(RatingList list) {
  return list == RatingList::kNational ? kNationalRecordLength : kInternationalRecordLength;
}

bool OpenRatingList(RatingList list, std::string_view file_name, int number) {
  sup::CloseFile(number);
  // A random-mode open would create the file: a missing list must stay missing.
  if (!sup::FileExists(file_name)) return false;
  sup::OpenFile(file_name, sup::FileMode::kRandom, number, ListRecordLength(list));
  if (list == RatingList::kNational) {
    // Widths follow the record layout and add up to 73; changing one shifts each field after it.
    sup::BindFields(number, {25, 3, 2, 2, 1, 4, 1, 2, 1, 4, 3, 6, 1, 1, 1, 6, 1, 7, 2});
  } else {
    sup::BindFields(number, {8, 32, 2, 3, 4, 3, 8, 2, 2, 2});
  }
  return true;
}

std::string CleanListText(std::string_view raw) {
  std::string text(raw);
  for (char& c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte == '"') c = '\'';
    // Replaced one for one, so the text keeps its length.
    if (byte < 32 || byte == 127) c = ' ';
  }
  return text;
}

}  // namespace common
