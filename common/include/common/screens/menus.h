// The program menu frame, menus and forms described by tables, and the confirmation step that
// several programs repeat.
#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/tournament.h"
#include "common/screens/context.h"
#include "common/screens/screen_routines.h"

namespace common {

inline constexpr const char* kRule78 =
    "------------------------------------------------------------------------------";

// One row of a menu: its text at a row and column, and the key that chooses it (0 for a title,
// a note or a value shown beside a choice).
struct MenuRow {
  enum class Look {
    kPlain,
    kReverse,  // black on white: the print destination
    kBright,   // white on black: a title
  };
  int row = 0;
  int column = 0;
  std::string text;
  char key = 0;
  bool line_end = false;  // the text ends its line, so the cursor waits at the next row
  Look look = Look::kPlain;
};
// Each row's text at its place, in order, as one item; a row of another look in its colours,
// then the plain colours again.
void DrawMenu(std::span<const MenuRow> rows);
inline void DrawMenu(std::initializer_list<MenuRow> rows) { DrawMenu({rows.begin(), rows.size()}); }
// The keys of the rows that have one, in their order.
std::string MenuKeys(std::span<const MenuRow> rows);

// One field of a form: its label at a row and column, and the field of `width` characters
// that follows the label, edited with its rules. A row of 0 is the form's row (the cursor's,
// unless the caller names it); a column of 0 is the cursor's.
struct FormField {
  int row = 0;
  int column = 0;
  std::string_view label;
  int width = 0;
  EditRules rules{};
};
// The label at its place, as one item; the cursor stays after it, where the field starts.
void ShowLabel(const FormField& field, int form_row = 0);
// The label, then the field edited from `start`: the text typed.
std::string AskField(InputState& in, const FormField& field, std::string_view start = {},
                     int form_row = 0);

// From row 5, column 1: one line per section (letter, "  =  TORNEO ", name, the next print
// zone, "  turni" and the rounds it plans as a number item), an empty line, the program's key
// lines, the rule and "      Battere il tasto corrispondente alla scelta voluta".
void ProgramMenuBody(std::string_view code, const Config& config,
                     const std::vector<std::string>& key_lines);
// "Sigla del Festival in linea:  " and the tournament's code as the screen shows its name, as
// one item at `row`, column 18; a line end after it with `end_line`.
void ShowCodeInPlay(int row, std::string_view code, bool end_line);

// The screen cleared, `title` at row 5, column 20, and on every other row from row 8 one line
// per section offered, "A = " and its name from column 25; returns the letter of the first key
// that names one of the `offered` sections from "A" on.
char AskSectionLetter(InputState& in, const Config& config, std::string_view title, int offered);

// "R = Ricontrolla", "C = Conferma" at row 23 and a key: returns 'C' or 'R' (for 'R' the
// editing hint is shown on row 22 first).
char ConfirmOrRecheck(InputState& in);

}  // namespace common
