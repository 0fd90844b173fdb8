#include "common/files/rating_files.h"

#include <optional>

#include "support/support.h"

namespace common {

namespace {

// The file opened for reading, or none when it is missing and may be; one that is there but
// cannot be opened raises at the open step.
std::optional<sup::File> Open(const std::string& name, const RatingFileRules& rules) {
  sup::SetStep(rules.open_step);
  if (rules.must_exist) return sup::File(name, sup::FileMode::kInput, 1);
  return sup::File::TryInput(name, 1);
}

// Calls read(i) for each player while the file has lines for him, then closes it. A last line
// cut short is error 62: its rating is not the one written, and would be saved as it was read.
template <typename Read>
void ReadLines(sup::File& file, int count, const RatingFileRules& rules, Read read) {
  if (rules.read_step != 0) sup::SetStep(rules.read_step);
  for (int i = 1; i <= count; ++i) {
    if (rules.short_ends && file.AtEnd()) break;
    read(i);
    file.RequireWholeLine();
  }
  if (rules.close_step != 0) sup::SetStep(rules.close_step);
  file.Close();
}

}  // namespace

bool ReadNationalRatings(std::string_view code, Section& section, const RatingFileRules& rules) {
  std::optional<sup::File> file = Open(NationalRatingFileName(code, section.letter), rules);
  if (!file) return false;
  ReadLines(*file, section.count, rules, [&](int i) {
    section.national[i] = sup::RoundToShort(file->ReadNumber());
    section.k_factor[i] = sup::RoundToShort(file->ReadNumber());
  });
  return true;
}

bool ReadNationalTexts(std::string_view code, const Section& section, const RatingFileRules& rules,
                       std::array<std::string, kMaxRecords + 1>& texts) {
  std::optional<sup::File> file = Open(NationalRatingFileName(code, section.letter), rules);
  if (!file) return false;
  ReadLines(*file, section.count, rules, [&](int i) {
    texts[i] = file->ReadField();
    file->ReadNumber();
  });
  return true;
}

bool ReadInternationalRatings(std::string_view code, Section& section,
                              const RatingFileRules& rules) {
  std::optional<sup::File> file = Open(InternationalRatingFileName(code, section.letter), rules);
  if (!file) return false;
  ReadLines(*file, section.count, rules,
            [&](int i) { section.international[i] = file->ReadField(); });
  return true;
}

void WriteNationalRatings(std::string_view code, const Section& section, int open_step,
                          int close_step) {
  sup::SetStep(open_step);
  sup::File file(NationalRatingFileName(code, section.letter), sup::FileMode::kOutput, 1);
  for (int i = 1; i <= section.count; ++i)
    file.WriteFields({section.national[i], section.k_factor[i]});
  sup::SetStep(close_step);
  file.Close();
}

void WriteInternationalRatings(std::string_view code, const Section& section, int open_step,
                               int close_step) {
  sup::SetStep(open_step);
  sup::File file(InternationalRatingFileName(code, section.letter), sup::FileMode::kOutput, 1);
  for (int i = 1; i <= section.count; ++i) file.WriteFields({section.international[i]});
  sup::SetStep(close_step);
  file.Close();
}

}  // namespace common
