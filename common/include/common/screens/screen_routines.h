// The screen and input routines every program repeats: the line editor, menu keys, pauses,
// the standard frame and the player lookup.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/files/section.h"
#include "common/rating/standings.h"
#include "common/screens/context.h"

namespace common {

struct EditRules {
  // FINALS takes "+", "," and ":" in the fields whose text is never stored (a player's name
  // or number to look for, a board or round number); stored texts always refuse them.
  bool accept_separators = false;
  // The rating-list browsers take the letters typed for a surname in capitals.
  bool upper_case = false;
  // Every byte is taken, control bytes and bytes above "z" too, and a 7-character field has
  // no rule of its own; "+", ",", ":" and the double quote are still refused.
  bool any_byte = false;
  // ESC ends the edit at once with an empty text and the cancel flag set.
  bool escape_cancels = false;
  // Only digits: a field whose text becomes part of a file name.
  bool digits_only = false;
  // A 7-character field takes the point (a birth date written with dots); the blank is still
  // refused there.
  bool seven_takes_point = false;
};

// Shows `start` and underscores up to `length` at the cursor, edits it and returns the text:
// Enter (13 or 141) ends; Backspace or any extended key deletes the last character; "+", ",",
// ":" and the double quote, control keys and bytes above "z" are ignored; no leading blank; a
// 7-character field refuses the blank and the point. ESC (only with `escape_cancels`) ends it
// at once with an empty text.
std::string EditLine(InputState& in, int length, std::string_view start = {},
                     const EditRules& rules = {});
// The same, but an edit that ESC ended gives no text at all.
std::optional<std::string> EditOrEscape(InputState& in, int length, std::string_view start,
                                        const EditRules& rules);
// The same until `accepts` takes the text typed: a refused text beeps and the field starts again
// from `start` at the same place.
std::string EditUntilAccepted(InputState& in, int length, std::string_view start,
                              const EditRules& rules,
                              const std::function<bool(std::string_view)>& accepts);
// The length of the text up to its first blank.
int FirstWordLength(std::string_view text);
// The value of a number typed in a field. A typed exponent ("2E3", "1D1") is refused as a
// number too large for any field: the value is then 1E300, outside every field's range.
double TypedValue(std::string_view text);
inline constexpr double kRefusedValue = 1e300;
// Whether a typed text is taken where any text the field holds may stand: all but a number
// written with an exponent ("1E9", "2D3").
inline bool WithoutExponent(std::string_view typed) { return TypedValue(typed) != kRefusedValue; }

// One key, a to z folded to upper case.
std::string GetMenuKey(InputState& in);
// "batti un tasto" at the cursor, then any key.
void PauseForKey(InputState& in);
// The first key available, nothing shown.
void WaitAnyKey(InputState& in);
// Polls the keyboard until one of `keys` comes (any other key is ignored), running
// `each_poll` (a clock, say) before every poll; the key is kept in the key text.
char PollForKey(InputState& in, std::string_view keys, void (*each_poll)() = nullptr);
// Text at a row and column, with or without a line end.
void WriteAt(int row, int column, std::string_view text, bool end_line = false);
void EndLine();
// The screen cleared and the wait notice at `row`, column 35, with a line end (FINALS: row 10,
// "Aspetta." without the blank).
void ShowWait(int row = 12, std::string_view text = "Aspetta. ");
// A standings stage as it starts: its beep, if it has one, then its name at the cursor with a
// line end.
void ShowStandingsStage(const StandingsStageStart& start);
void ShowClock();

// The screen cleared, `title` at row 5 and `column`, an empty row, the 78-dash rule on row 7
// and an empty row; the cursor on row 9.
void ShowTitleAndRule(int column, std::string_view title);

inline constexpr const char* kCredit = "M.Daziv - Dedad - tel.0000.00000";
// Clears the screen, the status text in reverse on row 25, the double box over rows 1-23,
// the single inner box over rows 5-22, the title in reverse on row 2 from `title_column`,
// the credit at row 25, column 47. Ends with the cursor hidden and the colour 7 on 0.
void DrawFrame(std::string_view status, std::string_view title, int title_column = 10);

struct FindRules {
  bool beep_when_not_found = false;  // ROUNDS
  EditRules edit{};
  // A typed number's fraction is cut off, not rounded to the nearest whole number.
  bool truncate_number = false;
  // A miss empties the answer and asks again right behind the text typed, until a player is
  // found or the answer is empty: a miss is then never the answer.
  bool ask_again = false;
  // When above 0: on success this many characters of the player's record are written from
  // column 15 of the answer's row, over the typed text.
  int echo_characters = 0;
  // The echo ends its line, so the caller's next text starts on the row below.
  bool echo_line_end = false;
  // The question starts at column 1 of the cursor row, so a question asked again after a
  // miss takes the same place.
  bool ask_at_column_one = false;
};
// "Nome (o num.) " and a 12-character field: a number selects that player, other text the
// first record that begins with it. Returns the player, 0 when the answer names nobody (never
// with `ask_again`), or none for an empty answer.
std::optional<int> AskPlayer(InputState& in, const Section& section, const FindRules& rules = {});

}  // namespace common
