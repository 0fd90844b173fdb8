#include "common/files/section.h"

#include "common/files/rating_files.h"
#include "common/files/section_file.h"
#include "support/support.h"

namespace common {

namespace {

bool HasInternationalFile(char letter) { return letter >= 'A' && letter <= 'D'; }

void SaveRatings(std::string_view code, const Section& section) {
  WriteNationalRatings(code, section, 3320, 3335);
  if (HasInternationalFile(section.letter)) WriteInternationalRatings(code, section, 4000, 4010);
}

}  // namespace

bool IsSectionFileMissing(const sup::Error& error) {
  return dynamic_cast<const SectionFileMissing*>(&error) != nullptr;
}

void LoadRatings(std::string_view code, Section& section) {
  const int n = section.count;
  // A section without rating files is unrated, whatever section was in memory before.
  for (int i = 1; i <= n; ++i) {
    section.national[i] = section.k_factor[i] = 0;
    section.international[i].clear();
  }
  if (!ReadNationalRatings(code, section,
                           {.open_step = 3430, .read_step = 3435, .close_step = 3440}))
    sup::SetStep(3440);
  if (n == 0) {
    // nothing to average: the previous value stays
  } else if (section.letter >= 'A' && section.letter <= 'C') {
    long sum = 0;
    for (int i = 1; i <= n; ++i) sum += section.national[i];
    float average = static_cast<float>(sum) / static_cast<float>(n);
    section.average = static_cast<float>(static_cast<long>(average));
  } else {
    section.average = 0;
  }
  if (!HasInternationalFile(section.letter)) return;
  // A short file: the players not read keep no international rating.
  constexpr RatingFileRules kInternational{
      .open_step = 3500, .read_step = 3510, .close_step = 3520, .short_ends = true};
  if (!ReadInternationalRatings(code, section, kInternational)) {
    WriteInternationalRatings(code, section, 4000, 4010);
    return;
  }
  for (int i = 1; i <= n; ++i)
    if (RatingTextAbove(section.international[i], 1399))
      section.national[i] = section.k_factor[i] = 0;
}

void SaveSection(std::string_view code, const Section& section) {
  // The records and their ratings go in place together: a stop halfway never leaves ratings
  // beside the wrong players.
  sup::FileSet files;
  sup::SetStep(3300);
  WriteSectionFile(code, section, SectionFileForm::kFull);
  if (section.count != 0) SaveRatings(code, section);
  files.Commit();
}

}  // namespace common
