#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "support/text.h"
#include "terminal_backend.h"

namespace sup {

namespace term {

namespace {

constexpr size_t kMaxParams = 16;  // longer sequences are no key: skipped to their end

void AppendNumber(std::string& out, int n) {
  char digits[12];
  int k = 0;
  do {
    digits[k++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (k > 0) out += digits[--k];
}

void AppendMove(std::string& out, int row, int column) {
  out += "\x1b[";
  AppendNumber(out, row);
  out += ';';
  AppendNumber(out, column);
  out += 'H';
}

// The key of ESC [ n ~.
int TildeKey(int n) {
  switch (n) {
    case 1:
    case 7: return kHome;
    case 4:
    case 8: return kEnd;
    case 2: return kInsert;
    case 3: return kDelete;
    case 5: return kPageUp;
    case 6: return kPageDown;
    case 11: return kF1;
    case 12: return kF2;
    case 13: return kF3;
    case 14: return kF4;
    case 15: return kF5;
    case 17: return kF6;
    case 18: return kF7;
    case 19: return kF8;
    case 20: return kF9;
    case 21: return kF10;
    case 23: return kF11;
    case 24: return kF12;
    default: return 0;
  }
}

// The key of the final letter shared by ESC [ and ESC O.
int LetterKey(unsigned char final_byte) {
  switch (final_byte) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'P': return kF1;
    case 'Q': return kF2;
    case 'R': return kF3;
    case 'S': return kF4;
    default: return 0;
  }
}

}  // namespace

// --- Keys -------------------------------------------------------------------------------

void KeyDecoder::Feed(std::string_view bytes, double now, std::vector<std::string>& keys) {
  for (char c : bytes) Byte(static_cast<unsigned char>(c), now, keys);
}

bool KeyDecoder::Waiting() const { return state_ != State::kGround && state_ != State::kUtf8; }

void KeyDecoder::Expire(double now, std::vector<std::string>& keys) {
  if (!Waiting() || now < Deadline()) return;
  // ESC, or ESC and one letter, with nothing after it was typed by hand; a longer partial
  // sequence is no key at all.
  if (state_ == State::kEscape) {
    keys.push_back("\x1b");
  } else if ((state_ == State::kCsi || state_ == State::kSs3) && params_.empty()) {
    keys.push_back("\x1b");
    keys.push_back(state_ == State::kCsi ? "[" : "O");
  }
  state_ = State::kGround;
}

void KeyDecoder::Plain(unsigned char b, std::vector<std::string>& keys) {
  int key;
  if (b == 13 || b == 10) {
    key = kEnter;
  } else if (b == 127 || b == 8) {
    key = kBackspace;
  } else if ((b >= 1 && b <= 26) || (b >= 32 && b < 127)) {
    key = b;
  } else {
    return;  // 0 and 28-31 are no key of the window backend
  }
  keys.push_back(std::string(1, static_cast<char>(key)));
}

void KeyDecoder::Byte(unsigned char b, double now, std::vector<std::string>& keys) {
  switch (state_) {
    case State::kGround:
      if (b == 0x1B) {
        state_ = State::kEscape;
        since_ = now;
        return;
      }
      if (b < 0x80) {
        Plain(b, keys);
        return;
      }
      length_ = Utf8Length(b);
      if (length_ == 0) return;  // a stray byte of no character
      need_ = length_ - 1;
      code_ = b & (0x7F >> length_);
      state_ = State::kUtf8;
      return;
    case State::kUtf8: {
      if ((b & 0xC0) != 0x80) {  // cut short: the character is dropped
        state_ = State::kGround;
        Byte(b, now, keys);
        return;
      }
      code_ = code_ << 6 | (b & 0x3F);
      if (--need_ > 0) return;
      state_ = State::kGround;
      if (!Utf8CharacterValid(code_, length_)) return;
      // A glyph of bytes 1-31 would read as a control key.
      int byte = UnicodeToCp437(code_);
      if (byte >= 32) keys.push_back(std::string(1, static_cast<char>(byte)));
      return;
    }
    case State::kEscape:
      if (b == '[' || b == 'O') {
        state_ = b == '[' ? State::kCsi : State::kSs3;
        params_.clear();
        return;
      }
      // Nothing of a sequence follows: Escape, then the byte on its own.
      keys.push_back("\x1b");
      state_ = State::kGround;
      Byte(b, now, keys);
      return;
    case State::kCsi:
    case State::kSs3:
      if (state_ == State::kCsi && b == '[' && params_.empty()) {
        state_ = State::kLinuxFunction;
      } else if (b >= 0x20 && b <= 0x3F && (state_ == State::kCsi || b >= 0x30)) {
        if (params_.size() >= kMaxParams) {
          state_ = State::kSkip;
        } else {
          params_ += static_cast<char>(b);
        }
      } else if (b >= 0x40 && b <= 0x7E) {
        State was = state_;
        state_ = State::kGround;
        if (was == State::kCsi) {
          FinishCsi(b, keys);
        } else {
          FinishSs3(b, keys);
        }
      } else {  // a control byte or text inside: the broken sequence is dropped
        state_ = State::kGround;
        Byte(b, now, keys);
      }
      return;
    case State::kLinuxFunction:
      state_ = State::kGround;
      if (b >= 'A' && b <= 'E') {
        keys.push_back(ExtendedKey(kF1 + (b - 'A')));
      } else if (b < 0x40 || b > 0x7E) {
        Byte(b, now, keys);
      }
      return;
    case State::kSkip:
      if (b >= 0x20 && b <= 0x3F) return;
      state_ = State::kGround;
      if (b < 0x40 || b > 0x7E) Byte(b, now, keys);
      return;
  }
}

void KeyDecoder::FinishCsi(unsigned char final_byte, std::vector<std::string>& keys) {
  // Private sequences (mouse and focus reports, ...) and intermediate bytes are no key.
  if (!params_.empty() && params_[0] >= '<') return;
  for (char c : params_)
    if (c < '0') return;
  int first = 0;
  for (char c : params_) {
    if (c < '0' || c > '9') break;
    first = std::min(first * 10 + (c - '0'), 1000);
  }
  // Modifiers (ESC [ 1 ; 5 A) give the plain key.
  int scan = final_byte == '~' ? TildeKey(first) : LetterKey(final_byte);
  if (scan != 0) keys.push_back(ExtendedKey(scan));
}

void KeyDecoder::FinishSs3(unsigned char final_byte, std::vector<std::string>& keys) {
  int scan = LetterKey(final_byte);
  if (scan != 0) keys.push_back(ExtendedKey(scan));
}

// --- Drawing ----------------------------------------------------------------------------

Frame FrameOf(const Screen& screen) {
  Frame f;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) f.cells[r][c] = screen.At(r + 1, c + 1);
  f.row = std::clamp(screen.row(), 1, kRows);
  f.column = std::clamp(screen.column(), 1, kColumns);
  f.cursor_visible = screen.cursor_visible();
  return f;
}

std::string AttributeSgr(uint8_t attr) {
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  const int foreground = attr & 0x0F, background = (attr >> 4) & 0x07;
  std::string out = "\x1b[0;";
  AppendNumber(out, (foreground >= 8 ? 90 : 30) + kAnsi[foreground & 7]);
  out += ';';
  AppendNumber(out, 40 + kAnsi[background]);
  if (attr & 0x80) out += ";5";
  out += 'm';
  return out;
}

namespace {

// The size message, with '~' for a space that a line is broken at only where it must be: the
// sizes are read whole.
std::string MarkedSizeMessage(int columns, int rows) {
  return "Make the window at least 80~x~25 (now~" + std::to_string(columns) + "~x~" +
         std::to_string(rows) + "): the program goes on once it is.";
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

}  // namespace

std::string SizeMessage(int columns, int rows) {
  std::string text = MarkedSizeMessage(columns, rows);
  std::replace(text.begin(), text.end(), '~', ' ');
  return text;
}

std::vector<std::string> SizeMessageLines(int columns, int rows) {
  const size_t width = static_cast<size_t>(std::max(columns, 1));
  // A piece wider than a line goes word by word, and a word wider than a line is cut.
  std::vector<std::string> words;
  for (std::string piece : Split(MarkedSizeMessage(columns, rows), ' ')) {
    if (piece.size() <= width) {
      std::replace(piece.begin(), piece.end(), '~', ' ');
      words.push_back(piece);
      continue;
    }
    for (const std::string& word : Split(piece, '~'))
      for (size_t at = 0; at < word.size(); at += width) words.push_back(word.substr(at, width));
  }
  std::vector<std::string> lines;
  for (const std::string& word : words) {
    if (!lines.empty() && lines.back().size() + 1 + word.size() <= width) {
      lines.back() += ' ' + word;
    } else {
      lines.push_back(word);
    }
  }
  lines.resize(std::min(lines.size(), static_cast<size_t>(std::max(rows, 1))));
  return lines;
}

bool TooSmall(int columns, int rows) {
  return columns > 0 && rows > 0 && (columns < kColumns || rows < kRows);
}

std::string SizeRequest(int columns, int rows) {
  if (!TooSmall(columns, rows)) return "";
  std::string out = "\x1b[8;";
  AppendNumber(out, std::max(rows, kRows));
  out += ';';
  AppendNumber(out, std::max(columns, kColumns));
  out += 't';
  return out;
}

Painter::Painter() {
  for (int b = 0; b < 256; ++b) {
    char32_t c = b == 0 ? U' ' : Cp437ToUnicode(static_cast<unsigned char>(b));
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) c = U' ';  // never a control byte on the wire
    AppendUtf8(glyphs_[b], c);
  }
}

void Painter::Paint(const Frame& next, std::string& out) {
  // Unchanged cells shorter than this between two changes are written again: cheaper than
  // placing the cursor anew.
  constexpr int kGap = 4;
  const bool full = !valid_;
  const size_t start = out.size();
  if (full) {
    out += "\x1b[0m\x1b[2J";
    attr_ = -1;
  }
  bool wrote = false;
  for (int r = 0; r < kRows; ++r) {
    const auto& want = next.cells[r];
    const auto& have = shown_.cells[r];
    int c = 0;
    while (c < kColumns) {
      if (!full && want[c] == have[c]) {
        ++c;
        continue;
      }
      int last = c;
      for (int k = c + 1; k < kColumns && k - last <= kGap; ++k)
        if (full || want[k] != have[k]) last = k;
      AppendMove(out, r + 1, c + 1);
      for (int k = c; k <= last; ++k) {
        if (want[k].attr != attr_) {
          out += AttributeSgr(want[k].attr);
          attr_ = want[k].attr;
        }
        out += glyphs_[want[k].ch];
      }
      wrote = true;
      c = last + 1;
    }
  }
  // The cursor hides while the cells change under it, so it does not flicker across them.
  bool visible = !full && shown_.cursor_visible;
  if (wrote && visible) {
    out.insert(start, "\x1b[?25l");
    visible = false;
  }
  if (full || wrote || next.row != shown_.row || next.column != shown_.column)
    AppendMove(out, next.row, next.column);
  if (full || visible != next.cursor_visible)
    out += next.cursor_visible ? "\x1b[?25h" : "\x1b[?25l";
  shown_ = next;
  valid_ = true;
}

void Painter::Repaint(std::string& out) {
  Frame again = shown_;
  valid_ = false;
  Paint(again, out);
}

}  // namespace term

// --- The backend ------------------------------------------------------------------------

namespace {

constexpr char kEnterScreen[] = "\x1b[?1049h\x1b[?25l\x1b[0m\x1b[2J";
constexpr char kLeaveScreen[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kCrashSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// What the signal handlers need, outside any object: one terminal per process.
volatile sig_atomic_t g_active = 0;
volatile sig_atomic_t g_resized = 0;
int g_in = 0, g_out = 1;
struct termios g_saved;
int g_wake[2] = {-1, -1};  // written by SIGWINCH, watched by Idle
struct sigaction g_previous[NSIG];
TerminalBackend* g_current = nullptr;
bool g_atexit_done = false;

// Async-signal-safe: write() and tcsetattr() only.
void RestoreFromSignal() {
  if (!g_active) return;
  g_active = 0;
  ssize_t ignored = write(g_out, kLeaveScreen, sizeof kLeaveScreen - 1);
  (void)ignored;
  tcsetattr(g_in, TCSANOW, &g_saved);
}

// The first signal asks the program to leave as the operator would (it saves what was
// typed); those that follow let it finish, but a second interrupt from a terminal still there
// gives the terminal back and ends at once.
void OnEndSignal(int signal_number) {
  if (detail::EndAtOnce(signal_number)) {
    RestoreFromSignal();
    _exit(128 + signal_number);
  }
  int saved_errno = errno;
  detail::RequestEnd(signal_number);
  if (g_wake[1] >= 0) {
    char b = 1;
    ssize_t ignored = write(g_wake[1], &b, 1);
    (void)ignored;
  }
  errno = saved_errno;
}

// The handler is already reset to the default: raised again, the crash takes its usual course
// (a core dump) on a terminal given back.
void OnCrashSignal(int signal_number) {
  RestoreFromSignal();
  raise(signal_number);
}

void OnResize(int) {
  int saved_errno = errno;
  g_resized = 1;
  if (g_wake[1] >= 0) {
    char b = 1;
    ssize_t ignored = write(g_wake[1], &b, 1);
    (void)ignored;
  }
  errno = saved_errno;
}

void RestoreAtExit() {
  if (g_current != nullptr) g_current->Stop();
}

void Install(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal_number, &action, &g_previous[signal_number]);
}

}  // namespace

TerminalBackend::TerminalBackend(int in_fd, int out_fd) : in_(in_fd), out_(out_fd) {}

TerminalBackend::~TerminalBackend() {
  Stop();
  if (g_current == this) g_current = nullptr;
}

void TerminalBackend::Start() {
  if (started_) return;
  struct termios saved;
  if (tcgetattr(in_, &saved) != 0) return;
  if (g_wake[0] < 0 && pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) != 0) g_wake[0] = g_wake[1] = -1;
  g_in = in_;
  g_out = out_;
  g_saved = saved;
  g_current = this;
  if (!g_atexit_done) {
    g_atexit_done = true;
    std::atexit(RestoreAtExit);
  }
  for (int s : kEndSignals) Install(s, OnEndSignal, 0);
  for (int s : kCrashSignals) Install(s, OnCrashSignal, SA_RESETHAND | SA_NODEFER);
  Install(SIGWINCH, OnResize, SA_RESTART);
  g_active = 1;

  struct termios raw = saved;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  raw.c_oflag &= ~OPOST;
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  // read() returns at once with what has arrived: no O_NONBLOCK on a descriptor that the
  // shell shares.
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(in_, TCSADRAIN, &raw);
  started_ = true;
  gone_ = false;
  decoder_ = term::KeyDecoder();
  Send(kEnterScreen);
  // The last frame at once: after a program that could not be started, the screen is back
  // even when the model does not change. Many terminals grow as asked.
  CheckSize(true, true);
}

void TerminalBackend::Stop() {
  if (!started_) return;
  started_ = false;
  Send(kLeaveScreen);
  tcsetattr(in_, TCSADRAIN, &g_saved);
  g_active = 0;  // only now: a signal before this point still finds the terminal to restore
  for (int s : kEndSignals) sigaction(s, &g_previous[s], nullptr);
  for (int s : kCrashSignals) sigaction(s, &g_previous[s], nullptr);
  sigaction(SIGWINCH, &g_previous[SIGWINCH], nullptr);
}

void TerminalBackend::Send(std::string_view bytes) {
  if (gone_) return;
  while (!bytes.empty()) {
    ssize_t n = write(out_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      struct pollfd p {
        out_, POLLOUT, 0
      };
      poll(&p, 1, 100);
    } else {
      return;  // the terminal went away: Idle finds out and ends the program
    }
  }
}

void TerminalBackend::CheckSize(bool repaint, bool ask) {
  g_resized = 0;
  if (g_wake[0] >= 0) {
    char drain[64];
    while (read(g_wake[0], drain, sizeof drain) > 0) {
    }
  }
  struct winsize size {};
  if (ioctl(out_, TIOCGWINSZ, &size) != 0 && ioctl(in_, TIOCGWINSZ, &size) != 0) size = {};
  const int columns = size.ws_col, rows = size.ws_row;
  const bool was_small = small_;
  small_ = term::TooSmall(columns, rows);
  if (small_ != was_small) {
    last_dropped_ = kNeverDropped;
    // Half a key typed while the screen could not be shown is no start of one.
    if (!small_) decoder_ = term::KeyDecoder();
  }
  painter_.Invalidate();
  if (small_) {
    std::string out = ask ? term::SizeRequest(columns, rows) : "";
    out += "\x1b[0m\x1b[2J\x1b[?25l";
    const std::vector<std::string> lines = term::SizeMessageLines(columns, rows);
    for (size_t i = 0; i < lines.size(); ++i) {
      term::AppendMove(out, static_cast<int>(i) + 1, 1);
      out += lines[i];
    }
    Send(out);
  } else if (repaint) {
    output_.clear();
    painter_.Repaint(output_);
    Send(output_);
  }
}

void TerminalBackend::Resized(bool repaint) {
  g_resized = 0;
  TakeTyped();
  if (!gone_) CheckSize(repaint);
}

void TerminalBackend::TakeTyped() {
  std::vector<std::string> fresh;  // the keys of this read
  bool arrived = false;
  char buffer[256];
  for (;;) {
    ssize_t n = read(in_, buffer, sizeof buffer);
    if (n > 0) {
      decoder_.Feed(std::string_view(buffer, static_cast<size_t>(n)), Seconds(), fresh);
      arrived = true;
      if (static_cast<size_t>(n) == sizeof buffer) continue;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EIO) {
      TerminalGone();
      return;
    }
    break;
  }
  if (arrived || decoder_.Waiting()) decoder_.Expire(Seconds(), fresh);
  if (fresh.empty()) return;
  if (!small_) {
    for (std::string& key : fresh) decoded_.push_back(std::move(key));
    return;
  }
  // Dropped. The arbiter hears that his keys went nowhere: once for a burst of them (a word, a
  // paste, a key held down), again for the next one.
  const double now = Seconds();
  if (now - last_dropped_ >= kDroppedBurstGap) Beep();
  last_dropped_ = now;
}

void TerminalBackend::Present(Screen& screen) {
  if (!started_ || gone_) return;
  if (g_resized) Resized(false);  // the paint below is a whole one
  if (gone_ || (!screen.dirty && painter_.valid())) return;
  term::Frame frame = term::FrameOf(screen);
  if (small_) {
    painter_.Remember(frame);
  } else {
    output_.clear();
    painter_.Paint(frame, output_);
    if (!output_.empty()) Send(output_);  // one write for the whole screen
  }
  screen.dirty = false;
}

void TerminalBackend::Poll(KeyQueue& keys) {
  if (!started_ || gone_) return;
  // What was typed before a resize is taken as the size it was typed at.
  if (g_resized) Resized(true);
  if (!gone_) TakeTyped();
  if (gone_ || decoded_.empty()) return;
  bool lost = false;
  for (std::string& key : decoded_) {
    ++arrived_;
    if (!keys.Push(std::move(key))) lost = true;
  }
  decoded_.clear();
  if (lost) Beep();  // once, however many keys a paste lost
}

void TerminalBackend::Idle(KeyQueue& keys, int milliseconds) {
  if (!started_ || gone_) {
    if (milliseconds > 0) poll(nullptr, 0, milliseconds);
    return;
  }
  const unsigned long long before = arrived_;
  const double end = Seconds() + milliseconds / 1000.0;
  for (;;) {
    Poll(keys);
    if (arrived_ != before || gone_) return;
    const double now = Seconds();
    if (now >= end) return;
    double wake = end;
    if (decoder_.Waiting()) wake = std::min(wake, decoder_.Deadline());
    const int timeout = std::max(1, static_cast<int>((wake - now) * 1000.0 + 0.999));
    struct pollfd fds[2] = {{in_, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
    const int count = g_wake[0] >= 0 ? 2 : 1;
    if (poll(fds, count, timeout) > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
      TerminalGone();
      return;
    }
  }
}

void TerminalBackend::Beep() {
  if (started_) Send("\a");
}

void TerminalBackend::TerminalGone() {
  if (gone_) return;
  gone_ = true;
  // As a hang-up: what was typed is saved, then the program ends.
  detail::RequestEnd(SIGHUP);
}

std::unique_ptr<Backend> MakeTerminalBackend() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
  return std::make_unique<TerminalBackend>(STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace sup
