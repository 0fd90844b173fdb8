// The state of INTERIM: one instance per run, created inside InterimMain.
#pragma once
#include "common/files/section.h"
#include "common/files/tournament.h"
#include "common/print/print_destination.h"
#include "common/rating/standings.h"
#include "common/screens/context.h"
#include "common/screens/program_state.h"

namespace interim {

// Where the program goes next: every screen returns the next one (step labels in the
// comments), so long sessions never grow the stack.
enum class Next {
  kProgramMenu,      // 5475
  kSectionMenu,      // 3700 / 3701: the whole menu drawn
  kStandingsReport,  // 6000: computed once per load, then printed
};

// The frame's config: section names and planned rounds; the rest is read and not kept. Its
// standings are computed once per load.
struct Interim : common::StandingsFrame {
  // The print file stays open after "FILE " is left, until it is chosen again.
  Interim() : StandingsFrame(common::PrintDestination::FileClosing::kWhenChosenAgain) {}

  // The report's place and its player, shown by the error trap.
  int report_place = 0;
  int report_player = 0;
  bool in_report = false;
};

// The section of `letter` with its national ratings; false when it is refused (no record or
// no round made). Errors reach the trap with their step label.
bool LoadSection(Interim& interim, char letter);
Next SectionMenu(Interim& interim);
Next StandingsRequest(Interim& interim);
// One key per player, the stages run on every tied player together, and after the
// comparison a further one on the second-best opponent's place.
common::StandingsRules Rules(int planned_rounds);
void ShowWait();

}  // namespace interim
