/*
 * Reads and writes a section's rating files, which hold one entry per player in player number
 * order. The readers share Open and ReadLines, and their RatingFileRules decide the step numbers
 * and whether a missing or short file is tolerated. Everything goes through one file number, so a
 * file must be closed before the next is opened.
 */
#include "common/rating_files.h"

#include "support/support.h"

namespace common {

namespace {

constexpr int kFile = 1;

// With must_exist a missing file is left to OpenFile to report; otherwise the caller gets false
// and its data stays as it was.
bool Open(const std::string& name, const RatingFileRules& rules) {
  sup::SetStep(rules.open_step);
  if (rules.must_exist) {
    sup::OpenFile(name, sup::FileMode::kInput, kFile);
    return true;
  }
  return sup::TryOpenInput(name, kFile);
}

// Calls read(i) for each player while the file has lines for him, then closes it.
template <typename Read>
void ReadLines(int count, const RatingFileRules& rules, Read read) {
  if (rules.read_step != 0) sup::SetStep(rules.read_step);
  for (int i = 1; i <= count; ++i) {
    // When short files are allowed, players beyond the end keep the values they had before the
    // call.
    if (rules.short_ends && sup::AtEndOfFile(kFile)) break;
    read(i);
  }
  if (rules.close_step != 0) sup::SetStep(rules.close_step);
  sup::CloseFile(kFile);
}

}  // namespace

bool ReadNationalRatings(std::string_view code, Section& section, const RatingFileRules& rules) {
  if (!Open(NationalRatingFileName(code, section.letter), rules)) return false;
  ReadLines(section.count, rules, [&section](int i) {
    // Rating first, then K factor: the same order in which WriteNationalRatings puts them.
    section.national[i] = sup::RoundToShort(sup::ReadNumber(kFile));
    section.k_factor[i] = sup::RoundToShort(sup::ReadNumber(kFile));
  });
  return true;
}

bool ReadNationalTexts(std::string_view code, const Section& section, const RatingFileRules& rules,
                       std::array<std::string, kMaxRecords + 1>& texts) {
  if (!Open(NationalRatingFileName(code, section.letter), rules)) return false;
  ReadLines(section.count, rules, [&texts](int i) {
    texts[i] = sup::ReadField(kFile);
    // The K factor is read and dropped so that the next ReadField starts at the next player's
    // rating.
    sup::ReadNumber(kFile);
  });
  return true;
}

bool ReadInternationalRatings(std::string_view code, Section& section,
                              const RatingFileRules& rules) {
  if (!Open(InternationalRatingFileName(code, section.letter), rules)) return false;
  ReadLines(section.count, rules,
            [&section](int i) { section.international[i] = sup::ReadField(kFile); });
  return true;
}

void WriteNationalRatings(std::string_view code, const Section& section, int open_step,
                          int close_step) {
  sup::SetStep(open_step);
  sup::OpenFile(NationalRatingFileName(code, section.letter), sup::FileMode::kOutput, kFile);
  for (int i = 1; i <= section.count; ++i)
    sup::WriteFields(kFile, {section.national[i], section.k_factor[i]});
  sup::SetStep(close_step);
  sup::CloseFile(kFile);
}

void WriteInternationalRatings(std::string_view code, const Section& section, int open_step,
                               int close_step) {
  sup::SetStep(open_step);
  sup::OpenFile(InternationalRatingFileName(code, section.letter), sup::FileMode::kOutput, kFile);
  for (int i = 1; i <= section.count; ++i) sup::WriteFields(kFile, {section.international[i]});
  sup::SetStep(close_step);
  sup::CloseFile(kFile);
}

}  // namespace common
