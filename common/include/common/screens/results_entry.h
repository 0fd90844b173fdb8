// The results of the round being played, as the programs that take them share the entry:
// a player called by name or number, his board offered or, when its result is in, changed
// after a question; a name that matches nobody walks the boards still without a result.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "common/files/section.h"
#include "common/screens/board_routines.h"
#include "common/screens/context.h"
#include "common/screens/screen_routines.h"

namespace common {

struct ResultsEntryRules {
  ResultKeyRules keys;
  // Also gives the half points of an adjourned result ("S"); below 0 it counts nothing.
  BoardResultRules board;
  FindRules find{.beep_when_not_found = true};
  int board_line_blanks = 4;  // blanks after a board line
  // The prompt row is cleared with a line end before the prompt is written.
  bool prompt_clear_line_end = false;
  // A board whose result is in: a beep before it is shown, and a line end after the question
  // (else the cursor goes back to column 1 of its row).
  bool beep_stored = false;
  bool question_line_end = false;
  // Step labels: prompt, board walk, one result, change, completion.
  int step_prompt = 2000, step_walk = 1995, step_offer = 2020, step_change = 2150,
      step_complete = 2100;
};

// The section the entry works on and what it calls back.
struct ResultsEntry {
  InputState& in;
  Section& section;
  std::array<int, kMaxRecords + 1>& scores;  // half points, kept in step with the records
  const std::string& pairing_text;           // one byte per pairing-list entry: the player
  int boards = 0;  // the boards; the tail pairs after them (withdrawn players) take no result
  std::function<void()> save;           // after each result taken, and when the entry is left
  std::function<void()> board_offered;  // each board offered for a result
  std::function<void(int)> adjourned = [](int) {};  // +1 an adjourned result stored, -1 removed
};

// True when every record holds the current round's result; the section is then saved.
bool RoundCompleteSaved(ResultsEntry& e, const ResultsEntryRules& rules);

enum class EntryEnd {
  kLeft,      // an empty answer, or the walk passed the last board: the section saved
  kComplete,  // the last result came in: the section saved
};
// From the prompt on, until the operator leaves or the round is complete.
EntryEnd EnterResults(ResultsEntry& e, const ResultsEntryRules& rules);

}  // namespace common
