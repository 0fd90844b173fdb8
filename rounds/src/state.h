// The state of ROUNDS: the open section and the values its steps share. One instance per
// run, created inside RoundsMain and reset at every start.
//
// The pairing of a new round (Italo-Swiss and Lim Swiss, and its boards) runs on a context of
// its own (pairing.h), which ROUNDS fills from this state and reads back into it
// (new_round.h); the entry points the menus call are declared at the end of this header.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/files/section.h"
#include "common/files/section_file.h"
#include "common/files/tournament.h"
#include "common/print/print_destination.h"
#include "common/screens/context.h"
#include "common/screens/program_state.h"
#include "common/screens/screen_routines.h"
#include "section_state.h"

namespace rounds {

// Where the program goes next: every screen returns the next one (the program's step labels
// in the comments), so long sessions never grow the stack.
enum class Next {
  kProgramMenu,      // 5470: the program menu, the section letter reset to "="
  kProgramMenuKeep,  // 5475: the program menu, the section letter kept
  kSectionMenu,      // 3700: menu 1, the round in play
  kNextRoundMenu,    // 4645: menu 2, the round's results in, the next round to pair
  kMaintenance,      // 3900
  kPairNextRound,    // 2200: the automatic pairing of the next round
};

// Typed without echo before the delicate actions; the prompts show it. A guard against
// slips, not a password.
inline constexpr std::string_view kConfirmationCode = common::kConfirmationCode;

inline constexpr const char* kReleaseText = "Rel.    2011 ";
using common::SystemName;
// Written after some printed lists; the text itself is empty.
inline constexpr const char* kCreditLine = "";

// The frame's config: section names and configured rounds (0 when not read). Its section:
// letter ('=' when none), index, title (Swiss marker included), planned_rounds (always the
// configured value), current_round (raised by one while a new round is paired), count N,
// records[1..N], pairing[1..N] (the pairing list), international[1..N]. The section's state
// (the pairing system, the scores, the withdrawn, ...) and what the last pairing left are the
// parts it shares with the pairing's context (section_state.h).
struct Rounds : common::SectionFrame, SectionState, PairingEnd {
  Rounds() : SectionFrame(common::PrintDestination::FileClosing::kAtEveryChange) {}

  // --- Section state ---------------------------------------------------------------------
  std::string system_name;  // SystemName(pairing_system)
  // CODE.SRT, the withdrawn list of the next pairing while it differs from the records', may be
  // there and no longer in force (another round's, not this section's, or one whose pairing is
  // confirmed or cancelled): it goes with the next save.
  bool withdrawals_file_stale = false;
  bool withdrawals_refused = false;  // the load found it not this section's: menu 1 says so

  int adjourned_count = 0;  // adjourned games ("S") in the records
  std::array<std::string, common::kMaxRecords + 1> list_ratings;  // "1850", "2105f", "f"

  // --- The new round ---------------------------------------------------------------------
  // The pairing list as it stood when the computation of the new round began: the
  // previous-pairing file, written with the section when the round is confirmed.
  std::array<int, common::kMaxRecords + 1> previous_pairing{};
  bool previous_pairing_taken = false;

  // --- Screen, input and report routines -------------------------------------------------
  int title_column = 13;  // the frame title's column in menus 1 and 2

  // --- Derived from the section state ----------------------------------------------------
  int ActiveCount() const { return rounds::ActiveCount(section, *this); }
  int PairedCount() const { return rounds::PairedCount(section, *this); }
  PlayerString PairingString() const { return rounds::PairingString(section); }
};

// --- Section store (section_store.cpp) -------------------------------------------------------
// Opens and reads the section of `letter`; false when it is refused (no records, no round
// made, or the last round already paired): then nothing of the state is meaningful and the
// caller goes back to the program menu. Errors reach the caller with their step label.
bool LoadSection(Rounds& rounds, char letter);
// International and list ratings, from both rating files.
void ReadListRatings(Rounds& rounds);
// The state derived from the records and the pairing list in memory (DeriveFromRecords), with
// the adjourned-game count, then the ratings reread.
void RebuildSectionState(Rounds& rounds);

enum class SaveForm {
  kFull,       // header, N pairing-list lines, N records
  kRoundZero,  // header, the record heads only (the caller has set the current round to 0)
};
// Takes away, in the same change, a withdrawals file no longer in force.
void SaveSection(Rounds& rounds, SaveForm form = SaveForm::kFull);
// The section with the withdrawn list in force: CODE.SRT holds it while it differs from the
// records' and goes when it is the same, in one change with the section file.
void SaveWithdrawals(Rounds& rounds);
// The withdrawn list in force is the records' from now on (its pairing confirmed, a round
// cancelled): the withdrawals file goes with the next save.
inline void ReleaseWithdrawals(Rounds& rounds) { rounds.withdrawals_file_stale = true; }

// The previous-pairing file CODE.STP, line k = pairing-list entry k. The list is kept in memory
// when the computation of a new round has begun, before its boards change the pairing list
// (TakePreviousPairing: nothing is written then); written (replaced) together with the section
// when the round is confirmed (SaveConfirmedRound), so that the file and the section always
// agree.
void TakePreviousPairing(Rounds& rounds);
void SaveConfirmedRound(Rounds& rounds);
// The list taken, written alone: the cancellation of a round computed but not confirmed
// takes the section back through the file.
void WriteTakenPairing(Rounds& rounds);

// --- Keys the screens share (shared_routines.cpp) --------------------------------------------
// Keys until one is "1" to "7"; returns it (also left in the key text).
char GetChoiceKey(Rounds& rounds);
// The confirmation code: true when it was typed right (the screen is then cleared); false
// when the caller must give up and show menu 1.
bool ConfirmCode(Rounds& rounds);

// --- Steps of other files that the pairing calls ---------------------------------------------
// The cancellation of the current round (from the confirmation of a computed pairing too).
Next CancelRound(Rounds& rounds);
// The pairing list of the current round in the first (1) or second (2) layout, to the print
// destination.
void PrintPairings(Rounds& rounds, int layout);

// --- The pairing's entry points ------------------------------------------------------------
// Menu 2 key "4": pairs the next round (Italo-Swiss or Lim Swiss by the pairing system),
// applies it and asks for confirmation; returns where to go next (the program menu at 5475
// after a confirmed round, menu 2 after a cancellation).
Next PairNextRound(Rounds& rounds);
// Menu 2 key "5": leaving the Swiss system (in an Italo-Swiss section: menu 2 again).
Next LeaveSwissSystem(Rounds& rounds);
// Maintenance key "4" in round 1, after the confirmation code: the manual modification of
// the first round (record length already set to 30).
Next ModifyFirstRound(Rounds& rounds);

}  // namespace rounds
