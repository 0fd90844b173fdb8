// The section and its international rating file: the load at a section choice and the save.
#include "common/files/rating_files.h"
#include "common/files/section_file.h"
#include "common/screens/board_routines.h"
#include "state.h"
#include "support/support.h"

namespace intrate {

// The section with its scores, and how many dummies it holds (steps 3400 to 3444).
void LoadSection(Intrate& intrate, char letter) {
  common::Section& s = intrate.section;
  common::LoadRatedSection(intrate.code, intrate.config, letter, s, intrate.table.scores);
  intrate.dummy_count = 0;
  for (int i = 1; i <= s.count; ++i)
    if (common::IsDummy(s.records[i])) ++intrate.dummy_count;
}

// The international ratings of the section's players (steps 3500 to 3520).
void LoadRatings(Intrate& intrate) {
  common::Section& s = intrate.section;
  s.international.fill("");
  // A missing file is written at once with every player unrated; a short one leaves the
  // players past its end unrated.
  constexpr common::RatingFileRules kRules{
      .open_step = 3500, .read_step = 3510, .close_step = 3520, .short_ends = true};
  if (!common::ReadInternationalRatings(intrate.code, s, kRules)) SaveRatings(intrate);
}

// Writes the international ratings back, unless the rating report was written (steps 4000 to 4010).
bool SaveRatings(Intrate& intrate) {
  if (intrate.report_flag == kReportWritten) return false;
  common::WriteInternationalRatings(intrate.code, intrate.section, 4000, 4010);
  return true;
}

}  // namespace intrate
