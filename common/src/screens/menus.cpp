/*
 * Draws menus and form fields from tables of rows and reads the keys that answer them. DrawMenu
 * and MenuKeys work from the same rows, so a choice's text and its key stay together in one entry.
 * The asking functions loop on GetMenuKey and ignore keys that are not on offer, so their callers
 * receive valid answers only.
 */
#include "common/screens/menus.h"

#include "common/files/section_file.h"
#include "common/screens/board_routines.h"
#include "common/screens/screen_routines.h"
#include "support/support.h"

namespace common {

void DrawMenu(std::span<const MenuRow> rows) {
  for (const MenuRow& row : rows) {
    sup::MoveCursor(row.row, row.column);
    if (row.look == MenuRow::Look::kReverse) sup::SetColour(0, 7);
    if (row.look == MenuRow::Look::kBright) sup::SetColour(15, 0);
    sup::WriteItem(row.text, row.line_end);
    // Normal colours return after each highlighted row, so its look does not spread to the next
    // one.
    if (row.look != MenuRow::Look::kPlain) sup::SetColour(7, 0);
  }
}

std::string MenuKeys(std::span<const MenuRow> rows) {
  std::string keys;
  for (const MenuRow& row : rows)
    if (row.key != 0) keys += row.key;
  return keys;
}

void ProgramMenuBody(std::string_view code, const Config& config,
                     const std::vector<std::string>& key_lines) {
  sup::MoveCursor(5, 1);
  for (int i = 1; i <= kSections; ++i) {
    // Sections are numbered from 1 and 64 is the code before 'A', so section 1 shows as A and
    // section 2 as B.
    sup::WriteItem(std::string(1, static_cast<char>(64 + i)));
    sup::WriteItem("  =  TORNEO ");
    WriteTextItem(config.names[i]);
    sup::NextZone();
    sup::WriteItem("  turni");
    const char letter = static_cast<char>(64 + i);
    sup::WriteItem(sup::NumberText(SectionPlannedRounds(code, config, letter)) + " ", true);
  }
  sup::ConsoleWrite("", true);
  for (const std::string& line : key_lines) sup::WriteItem(line, true);
  sup::WriteItem(kRule78, true);
  sup::WriteItem("      Battere il tasto corrispondente alla scelta voluta", true);
}

void ShowCodeInPlay(int row, std::string_view code, bool end_line) {
  WriteAt(row, 18, "Sigla del Festival in linea:  " + sup::ScreenName(code), end_line);
}

void ShowLabel(const FormField& field, int form_row) {
  // The field's own row wins over the form's. A 0 means not given: row 0 with form_row 12 goes to
  // row 12, and a column of 0 keeps the cursor's column.
  const int row = field.row != 0 ? field.row : form_row;
  // A label that follows the text before it is written where the cursor stands.
  if (row != 0 || field.column != 0)
    sup::MoveCursor(row != 0 ? row : sup::CursorRow(),
                    field.column != 0 ? field.column : sup::CursorColumn());
  sup::WriteItem(field.label);
}

std::string AskField(InputState& in, const FormField& field, std::string_view start, int form_row) {
  // The label comes first because EditLine is given no position and edits where the label ends.
  ShowLabel(field, form_row);
  return EditLine(in, field.width, start, field.rules);
}

char AskSectionLetter(InputState& in, const Config& config, std::string_view title, int offered) {
  sup::ClearScreen();
  WriteAt(5, 20, title);
  for (int i = 1; i <= offered; ++i) {
    sup::MoveCursor(2 * i + 6, 25);
    WriteTextItem(std::string(1, static_cast<char>('A' + i - 1)) + " = " + config.names[i], true);
  }
  char letter = 0;
  // With 3 sections offered, A to C are accepted. At least one must be offered, or no key could
  // end the loop.
  do {
    letter = GetMenuKey(in)[0];
  } while (letter < 'A' || letter >= 'A' + offered);
  return letter;
}

char ConfirmOrRecheck(InputState& in) {
  sup::MoveCursor(23, 1);
  sup::WriteItem("     R = Ricontrolla         C = Conferma          ", true);
  for (;;) {
    std::string key = GetMenuKey(in);
    if (key == "C") return 'C';
    if (key == "R") {
      // Only the prompt is written here; the caller has to run the fields again when it gets 'R'.
      sup::MoveCursor(22, 1);
      sup::WriteItem("Confermare con INVIO oppure cancellare e riscrivere");
      return 'R';
    }
  }
}

}  // namespace common
