// The repairs the programs holding a running section share: the confirmation code before the
// delicate ones, a result of a past round, a name and category, and taking back the latest
// round from the previous-pairing file.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "common/files/section.h"
#include "common/screens/board_routines.h"
#include "common/screens/context.h"
#include "common/screens/screen_routines.h"

namespace common {

// At row 12, column 18 `prompt`; three keys read without echo and compared with the
// confirmation code. With `reject_at_first_key` a wrong first key ends the check at once.
// True when the code was typed (the screen is then cleared); the last key read stays in `in`.
bool CheckConfirmationCode(InputState& in, std::string_view prompt, bool reject_at_first_key);

struct PastResultRules {
  int step = 4800;
  // Row 25 after the player was found: this many blanks and a line end.
  int clear_blanks = 70;
  std::string_view prompt = "SCRIVI IL RISULTATO CORRETTO: 1 X 0 Z S F";
  int prompt_blanks = 35;
  ResultKeyRules keys{.double_zero = '0', .adjourned_key = false, .forfeit_key = true};
  // Half points of an adjourned result; below 0 it counts nothing and can be corrected like
  // any other, else an adjourned game is left to its own dialogue.
  int adjourned_points = -1;
  FindRules find{.beep_when_not_found = true};
  int board_line_blanks = 4;
};

// What a correction works on and calls back.
struct SectionRepair {
  InputState& in;
  Section& section;
  std::array<int, kMaxRecords + 1>& scores;  // half points
  std::function<void()> save;                // after each change
};

// The title and `confirm`, then a round before the current one and a player of it, the game
// shown White first and, after "S", its new result in both records and scores; again for the
// same game, or another round, until the operator leaves (a round outside 1 to the current
// one less 1, an empty answer, a wrong code). A round that was no game (a bye, a withdrawal,
// an absence, an opponent outside the section) is refused with a message and a key, both
// records left as they were.
void CorrectPastResult(SectionRepair& repair, const PastResultRules& rules,
                       const std::function<bool()>& confirm);

// A player's name and province (28 characters, an empty answer leaves the record as it was)
// and category (starting from the present code, right-aligned with blanks); the round groups
// stay. Again for another player until an empty answer.
void CorrectNameCategory(SectionRepair& repair, const FindRules& find);

// "Il TURNO n è ANNULLATO."
std::string RoundCancelledText(int round);
// The current round taken back: the previous-pairing file read and checked (the count's
// entries, every player once, the pairs of the round before as the records hold them); only
// then the round lowered, the list put in place and the records cut to the lowered round.
// False, with nothing changed, when the file is missing, short, damaged or of another round,
// or the round is the first. A file that is there but cannot be opened or read raises its
// error at the step in force, nothing changed.
bool TakeBackRound(std::string_view code, Section& section);
// The previous-pairing file goes once used, so a second cancellation cannot restore it.
void RemovePreviousPairing(std::string_view code, char letter);
// The message that nothing was cancelled, then a key.
void ShowRoundNotCancelled(InputState& in);

}  // namespace common
