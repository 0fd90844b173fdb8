// The terminal backend: the 80 x 25 cells on any UTF-8 terminal of at least that size (a
// console, or a terminal over SSH), the keys read from it.
#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "../real.h"
#include "support/screen.h"

namespace sup::term {

// Turns the bytes typed on a terminal into the key codes of the window backend: one byte,
// or byte 0 and a scan code. A partial sequence waits for more bytes across calls.
class KeyDecoder {
 public:
  // How long a lone ESC waits for the rest of a sequence before it is the Escape key.
  static constexpr double kEscapeDelay = 0.03;

  // Decodes `bytes`, read at `now` (seconds); the keys they complete go to `keys`.
  void Feed(std::string_view bytes, double now, std::vector<std::string>& keys);
  // Decides an escape sequence that has waited kEscapeDelay without its rest.
  void Expire(double now, std::vector<std::string>& keys);
  // True while an escape sequence waits; Deadline() is when Expire decides it.
  bool Waiting() const;
  double Deadline() const { return since_ + kEscapeDelay; }

 private:
  enum class State { kGround, kEscape, kCsi, kLinuxFunction, kSs3, kSkip, kUtf8 };
  void Byte(unsigned char b, double now, std::vector<std::string>& keys);
  void Plain(unsigned char b, std::vector<std::string>& keys);
  void FinishCsi(unsigned char final_byte, std::vector<std::string>& keys);
  void FinishSs3(unsigned char final_byte, std::vector<std::string>& keys);

  State state_ = State::kGround;
  std::string params_;  // parameter bytes of the sequence being read
  double since_ = 0;    // when its ESC arrived
  char32_t code_ = 0;   // the UTF-8 character being read
  int need_ = 0, length_ = 0;
};

// The cells, cursor place and cursor visibility of one screenful.
struct Frame {
  std::array<std::array<Cell, kColumns>, kRows> cells{};
  int row = 1, column = 1;
  bool cursor_visible = false;
};

Frame FrameOf(const Screen& screen);

// Keeps what the terminal shows and writes the sequences that bring it to a new frame: only
// the cells that changed, each run placed with ESC [ r ; c H so the cell of row 25, column 80
// never makes the terminal scroll.
class Painter {
 public:
  Painter();
  // The terminal content is unknown (start, resize, the size message): the next Paint clears
  // and draws every cell.
  void Invalidate() { valid_ = false; }
  bool valid() const { return valid_; }
  // Appends to `out` what turns the terminal into `next`.
  void Paint(const Frame& next, std::string& out);
  // Takes `next` as the frame to draw later, without drawing it (the terminal is too small).
  void Remember(const Frame& next) { shown_ = next; }
  // The whole frame drawn again.
  void Repaint(std::string& out);

 private:
  std::array<std::string, 256> glyphs_;  // UTF-8 of each code-page-437 byte
  Frame shown_;
  bool valid_ = false;
  int attr_ = -1;  // the attribute the terminal writes with, -1 unknown
};

// SGR of a cell attribute (blink << 7 | background << 4 | foreground) in the 16 ANSI colours.
std::string AttributeSgr(uint8_t attr);
// What a terminal smaller than 80 x 25 shows instead of the cells, in one line.
std::string SizeMessage(int columns, int rows);
// That message laid out on such a terminal: broken between words into lines of at most
// `columns`, never inside a size, and cut after `rows` lines.
std::vector<std::string> SizeMessageLines(int columns, int rows);
// Whether a terminal of `columns` x `rows` is too small for the screen; one that tells no size
// (0 x 0) is taken as large enough.
bool TooSmall(int columns, int rows);
// The xterm request that a terminal of `columns` x `rows` grow to at least 80 x 25 (never
// shrink), or nothing when it is large enough.
std::string SizeRequest(int columns, int rows);

}  // namespace sup::term

namespace sup {

class TerminalBackend : public RealBackend {
 public:
  // Standard input and output, both a terminal.
  TerminalBackend(int in_fd, int out_fd);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void Start() override;
  void Stop() override;
  void Present(Screen& screen) override;
  void Poll(KeyQueue& keys) override;
  void Idle(KeyQueue& keys, int milliseconds) override;
  void Beep() override;

 private:
  // A spell of keys typed apart from each other by less than this beeps once when the screen
  // cannot be shown.
  static constexpr double kDroppedBurstGap = 1.0;
  static constexpr double kNeverDropped = -std::numeric_limits<double>::infinity();

  // At start and after a resize: the size message, or (with `repaint`) the last frame drawn
  // whole. `ask`: a terminal too small is asked to grow.
  void CheckSize(bool repaint, bool ask = false);
  // After a resize: what was typed before it is taken as the old size takes it, then the new
  // size is shown.
  void Resized(bool repaint);
  // Reads and decodes what has been typed: the keys wait in decoded_ for Poll while the screen
  // is shown, and are dropped, with a beep for each burst, while it cannot be.
  void TakeTyped();
  void Send(std::string_view bytes);
  void TerminalGone();  // ends the program, once

  int in_, out_;
  bool started_ = false;
  bool small_ = false;
  bool gone_ = false;
  term::KeyDecoder decoder_;
  term::Painter painter_;
  std::string output_;
  std::vector<std::string> decoded_;     // keys typed while the screen was shown, not yet pushed
  double last_dropped_ = kNeverDropped;  // when a key was last dropped in this spell of a small
                                         // terminal
  unsigned long long arrived_ = 0;       // keys decoded so far: Idle returns when it grows
};

}  // namespace sup
