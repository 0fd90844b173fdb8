// Taking back the current round, or every round of the section.
#include "common/corrections.h"
#include "common/program_frame.h"
#include "common/screen_routines.h"
#include "common/section_file.h"
#include "screens.h"
#include "state.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

// Step 4330: nothing was cancelled.
Next NotCancelled(Rounds& r) {
  common::ShowRoundNotCancelled(r.in);
  return Next::kMenu1;
}

}  // namespace

Next CancelRound(Rounds& r) {
  SetStep(3780);
  sup::ClearScreen();
  common::WriteAt(10, 24, "ANNULLA IL TURNO IN CORSO", true);
  if (!ConfirmCode(r)) return Next::kMenu1;
  sup::ClearScreen();
  sup::WriteItem(common::RoundCancelledText(r.section.current_round), true);
  SetStep(4315);
  if (!common::TakeBackRound(r.code, r.section)) return NotCancelled(r);
  SetStep(4325);
  r.record_length = common::RecordLength(r.section.current_round);
  {
    // The file held the list of the round now current: used once, it goes with the save, so
    // that a second cancellation cannot put it in place of the round before.
    sup::FileSet files;
    SaveSection(r);
    common::RemovePreviousPairing(r.code, r.section.letter);
    files.Commit();
  }
  RebuildSectionState(r);
  SetStep(4345);
  common::WaitAnyKey(r.in);
  return Next::kMenu2;
}

Next CancelAllRounds(Rounds& r) {
  SetStep(3600);
  sup::ClearScreen();
  sup::MoveCursor(7, 27);
  sup::SetColour(31, 0);
  sup::WriteItem("ATTENZIONE !  PERICOLO !", true);
  sup::SetColour(7, 0);
  common::WriteAt(10, 21, "ANNULLA TUTTI I TURNI E RIPARTE DALL'INIZIO", true);
  if (!ConfirmCode(r)) return Next::kMenu1;
  SetStep(3610);
  r.section.current_round = 0;
  {
    sup::FileSet files;
    SaveSection(r, SaveForm::kRoundZero);
    common::RemovePreviousPairing(r.code, r.section.letter);
    files.Commit();
  }
  SetStep(3620);
  common::HandOver("ENTRIES");
}

}  // namespace rounds
