// The 80 x 25 text screen of code-page-437 cells, and the keyboard.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sup {

constexpr int kRows = 25;
constexpr int kColumns = 80;

// One cell: a code-page-437 byte and its attribute (blink << 7 | background << 4 | foreground).
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// The cell model every backend shows. Rows and columns count from 1.
class Screen {
 public:
  Screen() { Reset(); }
  void Reset();

  const Cell& At(int row, int column) const { return cells_[row - 1][column - 1]; }
  std::string RowText(int row) const;  // the 80 bytes of a row
  int row() const { return row_; }
  int column() const { return column_; }
  bool wrap_pending() const { return wrap_pending_; }
  bool cursor_visible() const { return cursor_visible_; }
  uint8_t attribute() const { return attr_; }
  int region_top() const { return top_; }
  // Raised by every change; a backend clears it when it has shown the screen.
  bool dirty = true;

  // Writes bytes at the cursor. With `controls`, bytes 7, 9, 10, 13, 11, 12 and 28-31 act;
  // otherwise every byte is shown as its glyph. Returns how many beeps (byte 7) it met.
  int Write(std::string_view text, bool controls);
  void LineEnd();
  void Fit(size_t length);  // an item that would end beyond column 80 starts a new line
  void NextZone();
  void TabTo(int column);
  void Move(int row, int column);
  void SetCursorVisible(bool visible) {
    cursor_visible_ = visible;
    dirty = true;
  }
  void SetAttribute(uint8_t attr) { attr_ = attr; }
  void Clear();  // the scroll region in force, cursor to its top
  void SetRegion(int top, int bottom);

 private:
  void Put(uint8_t ch);
  void ScrollUp();
  int EffectiveColumn() const { return wrap_pending_ ? kColumns + 1 : column_; }

  std::array<std::array<Cell, kColumns>, kRows> cells_;
  int row_ = 1, column_ = 1;
  bool wrap_pending_ = false;
  bool cursor_visible_ = false;
  uint8_t attr_ = 0x07;
  int top_ = 1, bottom_ = kRows;
};

// --- Screen operations of the programs -------------------------------------------------
void ConsoleWrite(std::string_view text, bool end_line);
// Shows every byte as its glyph (text read from files), with or without a line end.
void ConsoleWriteGlyphs(std::string_view text, bool end_line);
void FitItem(size_t length);
// FitItem, then ConsoleWrite: one item of screen output.
void WriteItem(std::string_view text, bool end_line = false);
void NextZone();  // blanks up to column 15, 29, 43 or 57, else to column 80
void TabTo(int column);
int CursorRow();
int CursorColumn();
void MoveCursor(int row, int column);
void MoveCursor(int row, int column, bool cursor_visible);
void ShowCursor(bool visible);
// Foreground 0-15, 16-31 blinking; background 0-7. Error 5 outside.
void SetColour(int foreground, int background);
void ClearScreen();
void SetScrollRegion(int top, int bottom);  // cursor to (top, 1)
void ResetScrollRegion();                   // the whole screen
void Beep();
const Screen& TheScreen();

// --- Keyboard -------------------------------------------------------------------------
// Keys that wait to be read: room for a paste, or for whatever was typed ahead over a slow
// link while a program was busy.
constexpr int kKeyBuffer = 4096;
constexpr int kEnter = 13, kEscape = 27, kBackspace = 8, kTab = 9;
// Scan codes of extended keys, which come as byte 0 then the scan code.
constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
              kF9 = 67, kF10 = 68, kF11 = 133, kF12 = 134;
constexpr int kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
              kPageDown = 81, kInsert = 82, kDelete = 83;
std::string ExtendedKey(int scan);

// Returns at once: "" when no key waits, one byte, or byte 0 and the scan code.
std::string ReadKey();
// Waits for `count` keys, no echo, one byte per key (an extended key gives byte 0).
std::string WaitKeys(int count);
// The pause of a loop that polls only to wait for a key: a few milliseconds, less when a
// key arrives. Never spin without it.
void IdleWait();

}  // namespace sup
