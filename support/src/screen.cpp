/*
 * Keeps an in-memory grid of character cells with a cursor and a scroll region, and feeds keyboard
 * input to the programs from a bounded queue. Text passes through the free functions into the one
 * Screen held by the runtime, which changes cells and marks itself dirty; the console writes and
 * ClearScreen then offer it to the backend through MaybePresent. Keys travel the other way: the
 * backend fills the runtime's queue during a poll or an idle wait, and ReadKey and WaitKeys take
 * them out.
 */
#include "support/screen.h"

#include "runtime.h"
#include "statement.h"
#include "support/errors.h"

namespace sup {

// --- The cell model ---------------------------------------------------------------------

void Screen::Reset() {
  for (auto& row : cells_) row.fill(Cell{});
  row_ = column_ = 1;
  wrap_pending_ = false;
  cursor_visible_ = false;
  attr_ = 0x07;
  top_ = 1;
  bottom_ = kRows;
  dirty = true;
}

std::string Screen::RowText(int row) const {
  std::string text(kColumns, ' ');
  for (int c = 0; c < kColumns; ++c) text[c] = static_cast<char>(cells_[row - 1][c].ch);
  return text;
}

// Rows count from 1 and cells_ from 0, so with a region of 5 to 10 the first copy is cells_[4] =
// cells_[5]. Rows outside the region stay put, and the freed row takes the current attribute.
void Screen::ScrollUp() {
  for (int r = top_; r < bottom_; ++r) cells_[r - 1] = cells_[r];
  cells_[bottom_ - 1].fill(Cell{' ', attr_});
  dirty = true;
}

// Clearing wrap_pending_ first makes a full row and the line end after it count as one line end.
void Screen::LineEnd() {
  wrap_pending_ = false;
  column_ = 1;
  if (row_ == bottom_) {
    ScrollUp();
  } else if (row_ < kRows) {
    ++row_;
  } else {
    // Below the scroll region on the last row: the region scrolls and the cursor joins it.
    ScrollUp();
    row_ = bottom_;
  }
  dirty = true;
}

void Screen::Put(uint8_t ch) {
  if (wrap_pending_) LineEnd();
  cells_[row_ - 1][column_ - 1] = Cell{ch, attr_};
  if (column_ == kColumns) {
    wrap_pending_ = true;  // an 80-character line and its line end take one row
  } else {
    ++column_;
  }
  dirty = true;
}

int Screen::Write(std::string_view text, bool controls) {
  int beeps = 0;
  for (unsigned char ch : text) {
    if (!controls) {
      Put(ch);
      continue;
    }
    switch (ch) {
      case 7: ++beeps; break;
      case 9: {
        // Tab stops lie 8 apart: from column 1 or 8 the target is 9, from 9 it is 17. From 73 it
        // would be 81, past the row, so the line ends instead.
        int target = ((EffectiveColumn() - 1) / 8 + 1) * 8 + 1;
        if (target > kColumns) {
          LineEnd();
        } else {
          while (column_ < target && !wrap_pending_) Put(' ');
        }
        break;
      }
      case 10:
      case 13: LineEnd(); break;
      case 11: Move(top_, 1); break;
      case 12: Clear(); break;
      case 28:
        wrap_pending_ = false;
        if (column_ < kColumns) ++column_;
        break;
      case 29:
        wrap_pending_ = false;
        if (column_ > 1) --column_;
        break;
      case 30:
        wrap_pending_ = false;
        if (row_ > 1) --row_;
        break;
      case 31:
        wrap_pending_ = false;
        if (row_ < kRows) ++row_;
        break;
      default: Put(ch);
    }
  }
  dirty = true;
  return beeps;
}

// At column 71 a text of 10 still fits (70 + 10 = 80), while one of 11 starts a new row. At column
// 1 nothing moves, however long the text: a new row would give it no more room.
void Screen::Fit(size_t length) {
  int column = EffectiveColumn();
  if (column > 1 && column - 1 + static_cast<long>(length) > kColumns) LineEnd();
}

// A cursor already on a zone's first column goes to the next one: 15 leads to 29. From 57 on,
// blanks fill the row and leave the wrap pending, so the next character opens a new row.
void Screen::NextZone() {
  int column = EffectiveColumn();
  for (int zone : {15, 29, 43, 57}) {
    if (column < zone) {
      while (column_ < zone) Put(' ');
      return;
    }
  }
  if (column > kColumns) {
    LineEnd();
    return;
  }
  while (!wrap_pending_) Put(' ');
}

void Screen::TabTo(int column) {
  if (column < 1) column = 1;
  // Columns past the edge wrap round: 85 becomes 5.
  if (column > kColumns) column = (column - 1) % kColumns + 1;
  if (EffectiveColumn() > column) LineEnd();
  while (column_ < column) Put(' ');
}

// Takes the position unchecked; callers must pass one inside the grid, since Put indexes cells_
// with it.
void Screen::Move(int row, int column) {
  row_ = row;
  column_ = column;
  wrap_pending_ = false;
  dirty = true;
}

// Rows outside the scroll region keep their text.
void Screen::Clear() {
  for (int r = top_; r <= bottom_; ++r) cells_[r - 1].fill(Cell{' ', attr_});
  Move(top_, 1);
}

void Screen::SetRegion(int top, int bottom) {
  top_ = top;
  bottom_ = bottom;
  Move(top, 1);
}

// --- Screen operations --------------------------------------------------------------------

namespace {

Screen& S() { return RT().screen; }

// Screen::Write just counts the bells; they sound here, once the text is in the cells.
void Written(int beeps) {
  for (int i = 0; i < beeps; ++i) Beep();
  detail::MaybePresent();
}

}  // namespace

void ConsoleWrite(std::string_view text, bool end_line) {
  int beeps = S().Write(text, true);
  if (end_line) S().LineEnd();
  Written(beeps);
}

void ConsoleWriteGlyphs(std::string_view text, bool end_line) {
  S().Write(text, false);
  if (end_line) S().LineEnd();
  Written(0);
}

void FitItem(size_t length) { S().Fit(length); }

void WriteItem(std::string_view text, bool end_line) {
  S().Fit(text.size());
  ConsoleWrite(text, end_line);
}

void NextZone() { S().NextZone(); }
void TabTo(int column) { S().TabTo(column); }

int CursorRow() { return S().row(); }
int CursorColumn() { return S().column(); }

void MoveCursor(int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns)
    return detail::Refuse(kIllegalFunctionCall);
  S().Move(row, column);
}

void MoveCursor(int row, int column, bool cursor_visible) {
  MoveCursor(row, column);
  S().SetCursorVisible(cursor_visible);
}

void ShowCursor(bool visible) { S().SetCursorVisible(visible); }

void SetColour(int foreground, int background) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 7)
    return detail::Refuse(kIllegalFunctionCall);
  int blink = foreground >= 16 ? 0x80 : 0;
  // Blink is bit 7, the background bits 4-6, the foreground bits 0-3: foreground 20 on background
  // 1 gives 0x80 | 0x10 | 4 = 0x94.
  S().SetAttribute(static_cast<uint8_t>(blink | background << 4 | (foreground & 15)));
}

void ClearScreen() {
  S().Clear();
  detail::MaybePresent();
}

void SetScrollRegion(int top, int bottom) {
  if (top < 1 || bottom > kRows || top > bottom) return detail::Refuse(kIllegalFunctionCall);
  S().SetRegion(top, bottom);
}

void ResetScrollRegion() { S().SetRegion(1, kRows); }

void Beep() {
  Runtime& rt = RT();
  if (rt.backend) rt.backend->Beep();
}

const Screen& TheScreen() { return S(); }

// --- Keyboard ---------------------------------------------------------------------------

bool KeyQueue::Push(std::string key) {
  // A full queue drops the new key and keeps the older ones.
  if (keys_.size() >= static_cast<size_t>(kKeyBuffer)) return false;
  keys_.push_back(std::move(key));
  return true;
}

std::string KeyQueue::Pop() {
  if (keys_.empty()) return "";
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

std::string ExtendedKey(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

namespace {

constexpr int kIdleMilliseconds = 10;

// Loops that poll once per record of a long list must not pay a system call every time.
void PollBackend(bool force) {
  Runtime& rt = RT();
  detail::CheckEndRequest();
  // Keys already queued are served before the backend is asked for more.
  if (!force && !rt.keys.Empty()) return;
  double interval = rt.backend->PollInterval();
  if (!force && interval > 0) {
    double now = rt.backend->Seconds();
    // A negative last_poll means no timed poll has happened yet, so the first one is not held
    // back.
    if (rt.last_poll >= 0 && now - rt.last_poll < interval) return;
    rt.last_poll = now;
  }
  rt.backend->Poll(rt.keys);
  detail::CheckEndRequest();
}

}  // namespace

// Does not wait: an empty text means that no key is queued.
std::string ReadKey() {
  Runtime& rt = RT();
  detail::MaybePresent();
  PollBackend(false);
  detail::CheckPrinterIdle();
  return rt.keys.Pop();
}

void IdleWait() {
  Runtime& rt = RT();
  // Shown without regard to pacing, so the operator sees the latest screen while the program
  // waits.
  detail::PresentNow();
  detail::CheckPrinterIdle();
  if (rt.keys.Empty()) rt.backend->Idle(rt.keys, kIdleMilliseconds);
  detail::CheckEndRequest();
}

std::string WaitKeys(int count) {
  Runtime& rt = RT();
  std::string keys;
  while (static_cast<int>(keys.size()) < count) {
    // Forced, as a paced poll could skip the backend and leave a typed key unnoticed until the
    // idle wait.
    PollBackend(true);
    if (!rt.keys.Empty()) {
      keys += rt.keys.Pop()[0];  // one byte per key: an extended key gives its byte 0
      continue;
    }
    IdleWait();
  }
  return keys;
}

}  // namespace sup
