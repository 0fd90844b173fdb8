// The section and its international rating file: the load at a section choice and the save.
#include "common/board_routines.h"
#include "common/section_file.h"
#include "state.h"
#include "support/support.h"

namespace intrate {

namespace {

using sup::SetStep;

constexpr int kFile = 1;

}  // namespace

// Steps 3400 to 3444.
void LoadSection(Intrate& n, char letter) {
  common::Section& s = n.section;
  common::ReadRatedSection(n.code, n.config, letter, s);
  n.full_length = common::RecordLength(s.current_round);
  n.dummy_count = 0;
  n.table.scores.fill(0);
  for (int i = 1; i <= s.count; ++i) {
    if (common::IsDummy(s.records[i])) ++n.dummy_count;
    n.table.scores[i] = common::RecordScore(s.records[i], s.current_round, 2);
  }
  for (int i = s.count + 1; i <= kMaxPlayers; ++i) s.records[i].clear();
  s.records[0].clear();
}

// Steps 3500 to 3520.
void LoadRatings(Intrate& n) {
  common::Section& s = n.section;
  s.international.fill("");
  SetStep(3500);
  if (!sup::TryOpenInput(common::InternationalRatingFileName(n.code, s.letter), kFile)) {
    SaveRatings(n);
    return;
  }
  SetStep(3510);
  for (int i = 1; i <= s.count && !sup::AtEndOfFile(kFile); ++i)
    s.international[i] = sup::ReadField(kFile);
  SetStep(3520);
  sup::CloseFile(kFile);
}

// Steps 4000 to 4010.
bool SaveRatings(Intrate& n) {
  if (n.report_flag == kReportWritten) return false;
  const common::Section& s = n.section;
  SetStep(4000);
  sup::OpenFile(common::InternationalRatingFileName(n.code, s.letter), sup::FileMode::kOutput,
                kFile);
  for (int i = 1; i <= s.count; ++i) sup::WriteText(kFile, "\"" + s.international[i] + "\"", true);
  SetStep(4010);
  sup::CloseFile(kFile);
  return true;
}

}  // namespace intrate
