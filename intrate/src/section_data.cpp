// The section and its international rating file: the load at a section choice and the save.
#include "common/board_routines.h"
#include "common/rating_files.h"
#include "common/section_file.h"
#include "state.h"
#include "support/support.h"

namespace intrate {

// Steps 3400 to 3444.
void LoadSection(Intrate& n, char letter) {
  common::Section& s = n.section;
  common::LoadRatedSection(n.code, n.config, letter, s, n.table.scores);
  n.dummy_count = 0;
  for (int i = 1; i <= s.count; ++i)
    if (common::IsDummy(s.records[i])) ++n.dummy_count;
}

// Steps 3500 to 3520.
void LoadRatings(Intrate& n) {
  common::Section& s = n.section;
  s.international.fill("");
  // A missing file is written at once with every player unrated; a short one leaves the
  // players past its end unrated.
  constexpr common::RatingFileRules kRules{
      .open_step = 3500, .read_step = 3510, .close_step = 3520, .short_ends = true};
  if (!common::ReadInternationalRatings(n.code, s, kRules)) SaveRatings(n);
}

// Steps 4000 to 4010.
bool SaveRatings(Intrate& n) {
  if (n.report_flag == kReportWritten) return false;
  common::WriteInternationalRatings(n.code, n.section, 4000, 4010);
  return true;
}

}  // namespace intrate
