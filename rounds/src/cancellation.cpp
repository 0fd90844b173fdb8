// Taking back the current round, or every round of the section.
#include "common/files/section_file.h"
#include "common/screens/corrections.h"
#include "common/screens/program_frame.h"
#include "common/screens/screen_routines.h"
#include "screens.h"
#include "state.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

// Step 4330: nothing was cancelled.
Next NotCancelled(Rounds& rounds) {
  common::ShowRoundNotCancelled(rounds.in);
  return Next::kSectionMenu;
}

}  // namespace

Next CancelRound(Rounds& rounds) {
  SetStep(3780);
  sup::ClearScreen();
  common::WriteAt(10, 24, "ANNULLA IL TURNO IN CORSO", true);
  if (!ConfirmCode(rounds)) return Next::kSectionMenu;
  sup::ClearScreen();
  sup::WriteItem(common::RoundCancelledText(rounds.section.current_round), true);
  SetStep(4315);
  if (!common::TakeBackRound(rounds.code, rounds.section)) return NotCancelled(rounds);
  SetStep(4325);
  rounds.record_length = common::RecordLength(rounds.section.current_round);
  {
    // The file held the list of the round now current: used once, it goes with the save, so
    // that a second cancellation cannot put it in place of the round before. The withdrawals
    // typed for the round taken back go too: the records' stand again.
    sup::FileSet files;
    ReleaseWithdrawals(rounds);
    SaveSection(rounds);
    common::RemovePreviousPairing(rounds.code, rounds.section.letter);
    files.Commit();
  }
  RebuildSectionState(rounds);
  SetStep(4345);
  common::WaitAnyKey(rounds.in);
  return Next::kNextRoundMenu;
}

Next CancelAllRounds(Rounds& rounds) {
  SetStep(3600);
  sup::ClearScreen();
  sup::MoveCursor(7, 27);
  sup::SetColour(31, 0);
  sup::WriteItem("ATTENZIONE !  PERICOLO !", true);
  sup::SetColour(7, 0);
  common::WriteAt(10, 21, "ANNULLA TUTTI I TURNI E RIPARTE DALL'INIZIO", true);
  if (!ConfirmCode(rounds)) return Next::kSectionMenu;
  SetStep(3610);
  rounds.section.current_round = 0;
  {
    sup::FileSet files;
    ReleaseWithdrawals(rounds);
    SaveSection(rounds, SaveForm::kRoundZero);
    common::RemovePreviousPairing(rounds.code, rounds.section.letter);
    files.Commit();
  }
  SetStep(3620);
  common::HandOver("ENTRIES");
}

}  // namespace rounds
