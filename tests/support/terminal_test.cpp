// The terminal backend: its key decoder and painter on their own, then whole programs run on
// a pseudo-terminal, watched from the master side.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "../../support/backend/terminal/terminal_backend.h"
#include "harness/pty_child.h"
#include "harness/signals.h"
#include "support/support.h"

namespace {

using sup::term::Frame;
using sup::term::KeyDecoder;
using sup::term::Painter;

const std::string kEsc = "\x1b";

std::string Ext(int scan) { return sup::ExtendedKey(scan); }
std::string Key(int byte) { return std::string(1, static_cast<char>(byte)); }

// --- Keys ---------------------------------------------------------------------------------

struct KeyCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> keys;
};

const std::vector<KeyCase>& KeyCases() {
  static const std::vector<KeyCase> cases = {
      {"ASCII as is", "aZ 9~", {"a", "Z", " ", "9", "~"}},
      {"CR and LF are Enter", "\r\n", {Key(13), Key(13)}},
      {"DEL and BS are Backspace", "\x7f\b", {Key(8), Key(8)}},
      {"Tab, Ctrl+C, Ctrl+Z", "\t\x03\x1a", {Key(9), Key(3), Key(26)}},
      {"no key for 0 and 28-31", std::string("\0\x1c\x1f", 3) + "x", {"x"}},
      {"UTF-8 to code page 437", "\xc3\xa8\xe2\x95\x94\xc3\x87", {Key(138), Key(201), Key(128)}},
      {"unmappable character dropped",
       "\xe2\x82\xac"
       "a",
       {"a"}},
      {"glyph of a control byte dropped",
       "\xe2\x98\xba"
       "a",
       {"a"}},
      {"broken UTF-8 dropped",
       "\xc3"
       "a\xa8\xc0\xafz\xed\xa0\x80",
       {"a", "z"}},
      {"a lead byte cuts a character short: the next one begins there", "\xc3\xc3\xa9", {Key(130)}},
      {"cursor keys",
       kEsc + "[A" + kEsc + "[B" + kEsc + "[C" + kEsc + "[D",
       {Ext(sup::kUp), Ext(sup::kDown), Ext(sup::kRight), Ext(sup::kLeft)}},
      {"cursor keys, application mode",
       kEsc + "OA" + kEsc + "OB" + kEsc + "OC" + kEsc + "OD",
       {Ext(sup::kUp), Ext(sup::kDown), Ext(sup::kRight), Ext(sup::kLeft)}},
      {"Home and End, every form",
       kEsc + "[H" + kEsc + "[F" + kEsc + "OH" + kEsc + "OF" + kEsc + "[1~" + kEsc + "[4~" + kEsc +
           "[7~" + kEsc + "[8~",
       {Ext(sup::kHome), Ext(sup::kEnd), Ext(sup::kHome), Ext(sup::kEnd), Ext(sup::kHome),
        Ext(sup::kEnd), Ext(sup::kHome), Ext(sup::kEnd)}},
      {"editing keys",
       kEsc + "[2~" + kEsc + "[3~" + kEsc + "[5~" + kEsc + "[6~",
       {Ext(sup::kInsert), Ext(sup::kDelete), Ext(sup::kPageUp), Ext(sup::kPageDown)}},
      {"F1-F4 as ESC O",
       kEsc + "OP" + kEsc + "OQ" + kEsc + "OR" + kEsc + "OS",
       {Ext(sup::kF1), Ext(sup::kF2), Ext(sup::kF3), Ext(sup::kF4)}},
      {"F1-F4 as ESC [ n ~",
       kEsc + "[11~" + kEsc + "[12~" + kEsc + "[13~" + kEsc + "[14~",
       {Ext(sup::kF1), Ext(sup::kF2), Ext(sup::kF3), Ext(sup::kF4)}},
      {"F1-F5 of the Linux console",
       kEsc + "[[A" + kEsc + "[[B" + kEsc + "[[C" + kEsc + "[[D" + kEsc + "[[E",
       {Ext(sup::kF1), Ext(sup::kF2), Ext(sup::kF3), Ext(sup::kF4), Ext(sup::kF5)}},
      {"F5-F12",
       kEsc + "[15~" + kEsc + "[17~" + kEsc + "[18~" + kEsc + "[19~" + kEsc + "[20~" + kEsc +
           "[21~" + kEsc + "[23~" + kEsc + "[24~",
       {Ext(sup::kF5), Ext(sup::kF6), Ext(sup::kF7), Ext(sup::kF8), Ext(sup::kF9), Ext(sup::kF10),
        Ext(sup::kF11), Ext(sup::kF12)}},
      {"modifiers give the plain key",
       kEsc + "[1;5A" + kEsc + "[3;2~" + kEsc + "[1;2P",
       {Ext(sup::kUp), Ext(sup::kDelete), Ext(sup::kF1)}},
      {"unknown sequences dropped whole",
       kEsc + "[99~" + kEsc + "[Z" + kEsc + "Ox" + kEsc + "[<0;10;5M" + kEsc + "[?1;2c" + kEsc +
           "[1;2;3;4;5;6;7;8;9;10;11;12~" + "k",
       {"k"}},
      {"pasted text between its brackets", kEsc + "[200~ab" + kEsc + "[201~", {"a", "b"}},
      {"a key right after a sequence", kEsc + "[Ab", {Ext(sup::kUp), "b"}},
      {"a sequence cut by a control byte", kEsc + "[1\r", {Key(13)}},
      {"lone ESC at the end", kEsc, {Key(27)}},
      {"ESC ESC is two Escapes, then a sequence",
       kEsc + kEsc + kEsc + "[D",
       {Key(27), Key(27), Ext(sup::kLeft)}},
      {"ESC then a letter", kEsc + "x", {Key(27), "x"}},
      {"ESC and [ typed alone", kEsc + "[", {Key(27), "["}},
      {"an unfinished sequence is no key", kEsc + "[1;", {}},
  };
  return cases;
}

TEST(TerminalKeys, DecodesWholeAndByteByByte) {
  for (const KeyCase& c : KeyCases()) {
    SCOPED_TRACE(c.what);
    KeyDecoder whole;
    std::vector<std::string> keys;
    whole.Feed(c.bytes, 5.0, keys);
    whole.Expire(6.0, keys);
    EXPECT_EQ(keys, c.keys);
    EXPECT_FALSE(whole.Waiting());

    // The same bytes in as many reads: a partial sequence waits for the next one.
    KeyDecoder split;
    keys.clear();
    for (char b : c.bytes) split.Feed(std::string(1, b), 5.0, keys);
    split.Expire(6.0, keys);
    EXPECT_EQ(keys, c.keys);
  }
}

TEST(TerminalKeys, LoneEscapeWaitsForTheRestOfASequence) {
  KeyDecoder d;
  std::vector<std::string> keys;
  d.Feed(kEsc, 10.0, keys);
  EXPECT_TRUE(d.Waiting());
  EXPECT_DOUBLE_EQ(d.Deadline(), 10.0 + KeyDecoder::kEscapeDelay);
  d.Expire(10.01, keys);
  d.Feed("[", 10.01, keys);
  d.Expire(10.02, keys);
  EXPECT_TRUE(keys.empty());
  d.Feed("A", 10.025, keys);  // the rest came in time
  EXPECT_EQ(keys, std::vector<std::string>{Ext(sup::kUp)});

  keys.clear();
  d.Feed(kEsc, 20.0, keys);
  d.Expire(20.0 + KeyDecoder::kEscapeDelay * 0.9, keys);
  EXPECT_TRUE(keys.empty());
  d.Expire(20.0 + KeyDecoder::kEscapeDelay, keys);
  EXPECT_EQ(keys, std::vector<std::string>{Key(27)});
  EXPECT_FALSE(d.Waiting());

  // UTF-8 split over reads needs no deadline.
  keys.clear();
  d.Feed("\xc3", 30.0, keys);
  EXPECT_FALSE(d.Waiting());
  d.Expire(40.0, keys);
  d.Feed("\xa8", 40.0, keys);
  EXPECT_EQ(keys, std::vector<std::string>{Key(138)});
}

// --- Drawing ------------------------------------------------------------------------------

TEST(TerminalPaint, AttributeColours) {
  struct {
    uint8_t attr;
    const char* sgr;
  } cases[] = {
      {0x07, "\x1b[0;37;40m"},   {0x70, "\x1b[0;30;47m"},   {0x1E, "\x1b[0;93;44m"},
      {0x4F, "\x1b[0;97;41m"},   {0x61, "\x1b[0;34;43m"},   {0x32, "\x1b[0;32;46m"},
      {0x5B, "\x1b[0;96;45m"},   {0x08, "\x1b[0;90;40m"},   {0x2D, "\x1b[0;95;42m"},
      {0x8C, "\x1b[0;91;40;5m"}, {0xF9, "\x1b[0;94;47;5m"}, {0x06, "\x1b[0;33;40m"},
  };
  for (const auto& c : cases) EXPECT_EQ(sup::term::AttributeSgr(c.attr), c.sgr) << int(c.attr);
}

// A terminal that knows only what the painter may send, and fails on anything else: a raw
// control byte, an unknown sequence, a glyph that would wrap past column 80 (and scroll at
// the last cell).
class VirtualTerminal {
 public:
  struct Glyph {
    std::string text = "?";
    std::string sgr = "?";
  };

  void Feed(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
      const unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        ASSERT_LT(i + 1, bytes.size());
        ASSERT_EQ(bytes[i + 1], '[');
        size_t j = i + 2;
        while (j < bytes.size() && (bytes[j] < 0x40 || bytes[j] > 0x7e)) ++j;
        ASSERT_LT(j, bytes.size()) << "unfinished sequence";
        Sequence(bytes.substr(i + 2, j - i - 2), bytes[j]);
        i = j + 1;
        continue;
      }
      ASSERT_TRUE(b >= 0x20 && b != 0x7f) << "raw control byte " << int(b);
      const size_t length = b < 0x80 ? 1 : b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : 2;
      ASSERT_LE(column, 80) << "a glyph past column 80 on row " << row;
      cells[row - 1][column - 1] = {bytes.substr(i, length), sgr};
      ++column;
      i += length;
    }
  }

  Glyph cells[25][80];
  int row = 1, column = 1;
  bool cursor_visible = true;
  std::string sgr = "0";

 private:
  void Sequence(const std::string& params, char final_byte) {
    if (final_byte == 'H') {
      ASSERT_EQ(sscanf(params.c_str(), "%d;%d", &row, &column), 2) << params;
      ASSERT_TRUE(row >= 1 && row <= 25 && column >= 1 && column <= 80) << params;
    } else if (final_byte == 'm') {
      sgr = params;
    } else if (final_byte == 'J' && params == "2") {
      for (auto& r : cells)
        for (Glyph& g : r) g = {" ", sgr};
    } else if (params == "?25" && (final_byte == 'h' || final_byte == 'l')) {
      cursor_visible = final_byte == 'h';
    } else {
      ADD_FAILURE() << "unexpected sequence [" << params << final_byte;
    }
  }
};

// The terminal shows `f`: every glyph in its colours, the cursor in its place.
void ExpectShows(const VirtualTerminal& vt, const Frame& f) {
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) {
      const sup::Cell& cell = f.cells[r][c];
      std::string sgr = sup::term::AttributeSgr(cell.attr);
      sgr = sgr.substr(2, sgr.size() - 3);
      const std::string glyph = sup::Cp437ToUtf8(std::string(1, static_cast<char>(cell.ch)));
      if (vt.cells[r][c].text != glyph || vt.cells[r][c].sgr != sgr) {
        ADD_FAILURE() << "cell " << r + 1 << "," << c + 1 << ": '" << vt.cells[r][c].text << "' in "
                      << vt.cells[r][c].sgr << ", not '" << glyph << "' in " << sgr;
        return;
      }
    }
  }
  EXPECT_EQ(vt.row, f.row);
  EXPECT_EQ(vt.column, f.column);
  EXPECT_EQ(vt.cursor_visible, f.cursor_visible);
}

TEST(TerminalPaint, TerminalFollowsEveryFrame) {
  Painter painter;
  VirtualTerminal vt;
  Frame f;
  std::string out;
  vt.Feed("\x1b[3;7Hold");  // whatever was there before the program
  painter.Paint(f, out);
  vt.Feed(out);
  ExpectShows(vt, f);
  // Drawn whole again after a clear: the colours too, though they did not change.
  painter.Invalidate();
  out.clear();
  painter.Paint(f, out);
  vt.Feed(out);
  ExpectShows(vt, f);

  uint32_t seed = 2024;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % range;
  };
  for (int step = 0; step < 300; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const int changes = static_cast<int>(next(12));
    for (int k = 0; k < changes; ++k) {
      // Clusters of changes, often at the edges of a row and at the last cell.
      int r = static_cast<int>(next(25)), c = static_cast<int>(next(80));
      if (next(4) == 0) c = next(2) ? 79 : 0;
      if (next(8) == 0) r = 24, c = 79;
      const int length = 1 + static_cast<int>(next(7));
      for (int i = 0; i < length && c + i < 80; ++i)
        f.cells[r][c + i] = {static_cast<uint8_t>(next(256)), static_cast<uint8_t>(next(256))};
    }
    if (next(3) == 0) f.row = 1 + next(25), f.column = 1 + next(80);
    if (next(5) == 0) f.cursor_visible = !f.cursor_visible;
    if (step % 60 == 59) {
      painter.Invalidate();  // as after a resize: the terminal holds anything
      vt.Feed("\x1b[0;31;42m\x1b[2J\x1b[9;9Hgarbage");
    }
    out.clear();
    painter.Paint(f, out);
    vt.Feed(out);
    ExpectShows(vt, f);
    if (HasFatalFailure() || HasFailure()) return;
  }
  out.clear();
  painter.Paint(f, out);
  EXPECT_EQ(out, "") << "an unchanged frame sends nothing";
}

TEST(TerminalPaint, SendsOnlyWhatChanged) {
  Painter painter;
  Frame f;
  f.cursor_visible = true;
  std::string out;
  painter.Paint(f, out);
  EXPECT_GT(out.size(), 2000u) << "the first frame is drawn whole";

  f.cells[24][79] = {'X', 0x1E};
  out.clear();
  painter.Paint(f, out);
  EXPECT_EQ(out, "\x1b[?25l\x1b[25;80H\x1b[0;93;44mX\x1b[1;1H\x1b[?25h");

  f.row = 12, f.column = 40;
  out.clear();
  painter.Paint(f, out);
  EXPECT_EQ(out, "\x1b[12;40H") << "a cursor move alone";

  // Nearby changes share one run; far ones get their own place.
  f.cells[4][10].ch = 'a';
  f.cells[4][12].ch = 'b';
  f.cells[4][70].ch = 'c';
  out.clear();
  painter.Paint(f, out);
  EXPECT_NE(out.find("\x1b[5;11H\x1b[0;37;40ma b"), std::string::npos) << out;
  EXPECT_NE(out.find("\x1b[5;71Hc"), std::string::npos) << out;
}

TEST(TerminalPaint, DrawsEveryByteAsItsGlyph) {
  Frame f;
  for (int b = 0; b < 256; ++b) f.cells[b / 64][b % 64].ch = static_cast<uint8_t>(b);
  Painter painter;
  VirtualTerminal vt;
  std::string out;
  painter.Paint(f, out);
  vt.Feed(out);  // fails on any raw control byte
  struct {
    int byte;
    const char* glyph;
  } cases[] = {{0, " "},        {1, "\u263a"},   {13, "\u266a"},  {27, "\u2190"},
               {65, "A"},       {127, "\u2302"}, {138, "\u00e8"}, {201, "\u2554"},
               {205, "\u2550"}, {219, "\u2588"}, {255, "\u00a0"}};
  for (const auto& c : cases) EXPECT_EQ(vt.cells[c.byte / 64][c.byte % 64].text, c.glyph) << c.byte;
}

// --- A terminal too small -----------------------------------------------------------------

TEST(TerminalSize, MessageFitsTheTerminalItIsShownIn) {
  const struct {
    const char* what;
    int columns, rows;
    std::vector<std::string> lines;
  } cases[] = {
      {"one row short",
       80,
       24,
       {"Make the window at least 80 x 25 (now 80 x 24): the program goes on once it is."}},
      {"wide but short",
       100,
       20,
       {"Make the window at least 80 x 25 (now 100 x 20): the program goes on once it is."}},
      {"narrower",
       60,
       20,
       {"Make the window at least 80 x 25 (now 60 x 20): the program", "goes on once it is."}},
      {"40 columns: broken between words, never inside a size",
       40,
       24,
       {"Make the window at least 80 x 25", "(now 40 x 24): the program goes on once", "it is."}},
      {"a size wider than the line goes word by word",
       12,
       24,
       {"Make the", "window at", "least", "80 x 25 (now", "12 x 24):", "the program",
        "goes on once", "it is."}},
      {"a word wider than the line is cut", 5, 4, {"Make", "the", "windo", "w at"}},
      {"cut after the last row", 8, 3, {"Make the", "window", "at least"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sup::term::SizeMessageLines(c.columns, c.rows), c.lines);
  }
  EXPECT_EQ(sup::term::SizeMessage(60, 20),
            "Make the window at least 80 x 25 (now 60 x 20): the program goes on once it is.");

  // On any terminal too small: no line wider than it, no more lines than its rows; where the
  // message has room, it is all there.
  for (int columns = 1; columns < 80; ++columns) {
    for (int rows = 1; rows <= 30; ++rows) {
      SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
      const std::vector<std::string> lines = sup::term::SizeMessageLines(columns, rows);
      ASSERT_FALSE(lines.empty());
      ASSERT_LE(lines.size(), static_cast<size_t>(rows));
      std::string joined;
      for (const std::string& line : lines) {
        ASSERT_FALSE(line.empty());
        ASSERT_LE(line.size(), static_cast<size_t>(columns)) << line;
        joined += (joined.empty() ? "" : " ") + line;
      }
      if (columns >= 20 && rows >= 6) {
        ASSERT_EQ(joined, sup::term::SizeMessage(columns, rows));
      }
    }
  }
}

TEST(TerminalSize, RequestGrowsWhatIsTooSmallAndNeverShrinks) {
  const struct {
    const char* what;
    int columns, rows;
    const char* request;
  } cases[] = {
      {"one row short", 80, 24, "\x1b[8;25;80t"},
      {"one column short", 79, 25, "\x1b[8;25;80t"},
      {"both too small", 60, 20, "\x1b[8;25;80t"},
      {"wider than 80: the width kept", 132, 24, "\x1b[8;25;132t"},
      {"taller than 25: the height kept", 40, 50, "\x1b[8;50;80t"},
      {"80 x 25", 80, 25, ""},
      {"larger", 132, 50, ""},
      {"no size told", 0, 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sup::term::SizeRequest(c.columns, c.rows), c.request) << c.what;
}

// --- Programs on a pseudo-terminal ----------------------------------------------------------

int g_report = -1;  // the child's reports to the test
int g_go = -1;      // the test's go-ahead to the child

void Report(const std::string& text) {
  ssize_t n = write(g_report, text.data(), text.size());
  (void)n;
}

void ReportKey(const std::string& key) {
  std::string code;
  for (unsigned char c : key) code += (code.empty() ? "" : "+") + std::to_string(c);
  Report(code + " ");
}

// A box line, a reverse-video word and an accented letter; then every key is reported, up to
// "q".
int DrawAndEcho() {
  sup::ConsoleWriteGlyphs("\xC9\xCD\xBB", true);
  sup::SetColour(0, 7);
  sup::ConsoleWrite("INVERSO", true);
  sup::SetColour(7, 0);
  sup::ConsoleWriteGlyphs("\x8A", true);
  sup::IdleWait();
  Report("ready ");
  for (;;) {
    std::string key;
    while ((key = sup::ReadKey()).empty()) sup::IdleWait();
    ReportKey(key);
    if (key == "q") return 0;
  }
}

int ExitAtOnce() {
  sup::ConsoleWrite("FINE", true);
  sup::IdleWait();
  std::exit(7);
}

int RaiseError() {
  sup::IdleWait();
  Report("ready ");
  sup::Raise(5);  // no handler: the error box asks, "n" ends the program
  return 0;
}

// Waits for keys under a leave action that takes as long as the test wishes: it reports
// "saving", waits for the go-ahead, reports "saved".
int SlowLeave() {
  sup::OnLeave leave([] {
    Report("saving ");
    char go;
    ssize_t n;
    do n = read(g_go, &go, 1);
    while (n < 0 && errno == EINTR);
    Report("saved ");
  });
  sup::IdleWait();
  Report("ready ");
  for (;;) sup::WaitKeys(1);
}

size_t g_hold = 0;  // the keys HoldKeysThenRead waits for

// Reads nothing until the test says so, then takes the g_hold keys that came in the meantime.
int HoldKeysThenRead() {
  sup::ConsoleWrite("PRONTO", true);
  sup::IdleWait();
  Report("ready ");
  char go;
  if (read(g_go, &go, 1) != 1) return 3;
  std::string kept;
  while (kept.size() < g_hold) {
    std::string key = sup::ReadKey();
    if (key.empty()) sup::IdleWait();
    kept += key;
  }
  Report(kept + " ");
  ReportKey(sup::WaitKeys(1));
  return 0;
}

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// No screen and no keys, and no signal handlers of its own.
class SignalsLeftToSupport : public sup::RealBackend {
 public:
  void Present(sup::Screen& screen) override { screen.dirty = false; }
  void Poll(sup::KeyQueue&) override {}
  void Idle(sup::KeyQueue&, int milliseconds) override { poll(nullptr, 0, milliseconds); }
  void Beep() override {}
};

// One program in a child process on a new pseudo-terminal, run by the support layer in the
// forked test itself, reporting on a pipe and waiting on another for the test's go-ahead. Every
// wait has a deadline; a child still there at the end is killed and reaped.
class PtyProgram : public harness::PtyChild {
 public:
  // `terminal`: on the terminal backend, else on one that, as the window does, leaves the end
  // signals to the support layer. `controlling`: the pseudo-terminal is the child's controlling
  // terminal, else only the one it reads and writes, and the kernel sends it no SIGHUP when the
  // master closes.
  PtyProgram(int (*entry)(), int columns, int rows, bool terminal = true, bool controlling = true)
      : PtyChild(columns, rows) {
    int report[2], go[2];
    if (pipe(report) != 0 || pipe(go) != 0) {
      ADD_FAILURE() << "no pipe";
      return;
    }
    tcgetattr(slave(), &before_);
    Start(
        [&] {
          close(report[0]);
          close(go[1]);
          g_report = report[1];
          g_go = go[0];
          if (!terminal) {
            SignalsLeftToSupport backend;
            _exit(sup::RunMain(backend, entry, "TEST", sup::FolderUse::kReadsOnly));
          }
          auto backend = sup::MakeTerminalBackend();
          if (!backend) _exit(90);
          _exit(sup::RunMain(*backend, entry, "TEST", sup::FolderUse::kReadsOnly));
        },
        {.controlling = controlling, .keep_slave = true});
    close(report[1]);
    close(go[0]);
    SetSide(report[0]);
    go_ = go[1];
  }

  ~PtyProgram() {
    Kill();
    if (go_ >= 0) close(go_);
  }

  bool WaitOutput(const std::string& text, size_t from = 0) {
    return PtyChild::WaitOutput(text, from, 3.0) != std::string::npos;
  }
  bool WaitReport(const std::string& text) {
    return Pump([&] { return side_text().find(text) != std::string::npos; }, 3.0);
  }
  void Go() {
    // A child that has ended takes no go-ahead: the write fails, it does not end the test.
    void (*previous)(int) = signal(SIGPIPE, SIG_IGN);
    ssize_t n = write(go_, "g", 1);
    (void)n;
    signal(SIGPIPE, previous);
  }
  // Until the child has read every byte typed.
  bool WaitRead() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Unread() > 0) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Drain(0.005);
    }
    return true;
  }
  // Until the child has run its handler for `signal_number`, or has ended; what it writes
  // meanwhile is read.
  bool WaitTakenIn(int signal_number) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (;;) {
      if (!SideOpen() || !harness::SignalPending(pid(), signal_number)) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      Drain(0.005);
    }
  }

  // The child's wait status once it has ended, or -1 when it had to be killed; all it wrote
  // read.
  int Finish() {
    const int status = WaitEnd(3.0);
    Drain(0);
    return status;
  }

  bool Restored() {
    termios after{};
    tcgetattr(slave(), &after);
    return SameModes(before_, after);
  }
  const std::string& report() const { return side_text(); }

 private:
  int go_ = -1;
  termios before_{};
};

// The requests for a window size in what a backend wrote.
long SizeRequests(const std::string& out) {
  static const std::regex request("\x1b\\[8;[0-9]+;[0-9]+t");
  return std::distance(std::sregex_iterator(out.begin(), out.end(), request),
                       std::sregex_iterator());
}

int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

TEST(TerminalProgram, DrawsTextAndReadsKeys) {
  PtyProgram p(DrawAndEcho, 80, 25);
  ASSERT_TRUE(p.WaitReport("ready ")) << p.output();
  ASSERT_TRUE(p.WaitOutput("\xc3\xa8")) << p.output();
  p.Type(kEsc + "[A" + kEsc + "OP" + kEsc + "[3~\x03" + kEsc);
  // The ESC alone is Escape only once nothing has followed it for a while.
  EXPECT_TRUE(p.WaitReport("ready 0+72 0+59 0+83 3 27 ")) << p.report();
  p.Type("\xc3\xa8\rq");
  EXPECT_TRUE(p.WaitReport("ready 0+72 0+59 0+83 3 27 138 13 113 ")) << p.report();
  EXPECT_EQ(ExitCode(p.Finish()), 0);

  const std::string& out = p.output();
  const size_t enter = out.find("\x1b[?1049h");
  ASSERT_NE(enter, std::string::npos);
  EXPECT_NE(out.find("\x1b[?25l", enter), std::string::npos) << "cursor hidden";
  EXPECT_NE(out.find("\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97"), std::string::npos) << "box line";
  EXPECT_NE(out.find("\x1b[0;30;47mINVERSO"), std::string::npos) << "reverse video";
  EXPECT_NE(out.find("\x1b[?1049l", enter), std::string::npos) << "alternate screen left";
  EXPECT_NE(out.find("\x1b[?25h", out.rfind("\x1b[?1049h")), std::string::npos);
  EXPECT_EQ(SizeRequests(out), 0) << "a terminal large enough is left as it is";
  EXPECT_TRUE(p.Restored());
}

// A terminal too small is asked at the start to grow, and shows what to do until it is large
// enough; keys typed meanwhile never reach the program, and their burst beeps once.
TEST(TerminalProgram, SmallTerminalShowsMessageUntilItGrows) {
  const struct {
    const char* what;
    int columns, rows;
    const char* request;
    std::string message;  // as the terminal is told to place it
  } cases[] = {
      {"one row short", 80, 24, "\x1b[8;25;80t",
       "\x1b[1;1HMake the window at least 80 x 25 (now 80 x 24): the program goes on once it "
       "is."},
      {"40 columns", 40, 20, "\x1b[8;25;80t",
       "\x1b[1;1HMake the window at least 80 x 25\x1b[2;1H(now 40 x 20): the program goes on "
       "once\x1b[3;1Hit is."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PtyProgram p(DrawAndEcho, c.columns, c.rows);
    ASSERT_TRUE(p.WaitReport("ready "));
    ASSERT_TRUE(p.WaitOutput(c.message)) << p.output();
    const size_t request = p.output().find(c.request);
    EXPECT_NE(request, std::string::npos) << p.output();
    EXPECT_LT(request, p.output().find(c.message));
    const size_t typed = p.output().size();
    p.Type("x" + kEsc + "[Ay");
    EXPECT_TRUE(p.WaitOutput("\a", typed)) << "a beep for keys that went nowhere";
    EXPECT_EQ(p.output().find("INVERSO"), std::string::npos) << "no cells on a small terminal";

    const size_t grown = p.output().size();
    p.Resize(70, 30);  // still too narrow: the message tells the new size
    EXPECT_TRUE(p.WaitOutput("(now 70 x 30):", grown)) << p.output().substr(grown);
    EXPECT_EQ(std::count(p.output().begin() + typed, p.output().begin() + grown, '\a'), 1)
        << "one beep for the burst";
    p.Type("z");
    EXPECT_TRUE(p.WaitRead());
    const size_t large = p.output().size();
    p.Resize(80, 25);
    EXPECT_TRUE(p.WaitOutput("\x1b[0;30;47mINVERSO", large)) << p.output().substr(large);
    EXPECT_TRUE(p.WaitOutput("\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97", large));
    p.Type("q");
    EXPECT_EQ(ExitCode(p.Finish()), 0);
    EXPECT_EQ(p.report(), "ready 113 ") << "only the key typed on a screen shown";
    EXPECT_EQ(SizeRequests(p.output()), 1) << "asked once, at the start";
    EXPECT_TRUE(p.Restored());
  }
}

// A paste waits whole while the program is busy: every key is there when it reads again, in
// order, with no beep.
TEST(TerminalProgram, APasteWaitsWholeWhileTheProgramIsBusy) {
  std::string typed;
  for (int i = 0; i < 3000; ++i) typed += static_cast<char>('a' + i % 26);
  g_hold = typed.size();
  PtyProgram p(HoldKeysThenRead, 80, 25);
  ASSERT_TRUE(p.WaitReport("ready "));
  p.Type(typed);
  // Every byte must be on the child's side before it reads, so one read finds them all.
  for (int i = 0; i < 400 && p.Unread() < static_cast<int>(typed.size()); ++i) usleep(5000);
  ASSERT_EQ(p.Unread(), static_cast<int>(typed.size()));
  p.Go();
  EXPECT_TRUE(p.WaitReport("ready " + typed + " ")) << p.report().substr(0, 80);
  p.Type("q");
  EXPECT_TRUE(p.WaitReport("ready " + typed + " 113 ")) << p.report().substr(0, 80);
  EXPECT_EQ(ExitCode(p.Finish()), 0);
  EXPECT_EQ(p.output().find('\a'), std::string::npos) << "no beep";
}

// What a backend on `master`'s other side has written so far.
std::string Drain(int master) {
  std::string got;
  char buffer[4096];
  struct pollfd fd {
    master, POLLIN, 0
  };
  while (poll(&fd, 1, 0) > 0) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<size_t>(n));
  }
  return got;
}

// Types `bytes` on `master`, then waits until every byte typed is there to be read on `slave`.
void TypeOn(int master, int slave, const std::string& bytes) {
  ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  int unread = 0;
  ioctl(slave, FIONREAD, &unread);
  for (int i = 0; i < 2000 && unread < static_cast<int>(bytes.size()); ++i) {
    usleep(5000);
    ioctl(slave, FIONREAD, &unread);
  }
  ASSERT_EQ(unread, static_cast<int>(bytes.size()));
}

// Keys that come when the buffer is full are lost, with one beep however many they are.
TEST(TerminalBackend, FullBufferLosesKeysWithOneBeep) {
  int master, slave;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  {
    sup::TerminalBackend backend(slave, slave);
    backend.Start();
    sup::KeyQueue keys;
    for (int i = 0; i < sup::kKeyBuffer - 2; ++i) keys.Push("k");
    TypeOn(master, slave, "abcde");
    backend.Poll(keys);
    ASSERT_EQ(keys.Size(), static_cast<size_t>(sup::kKeyBuffer));
    for (int i = 0; i < sup::kKeyBuffer - 2; ++i) keys.Pop();
    const std::string first = keys.Pop();
    EXPECT_EQ(first + keys.Pop(), "ab");
    backend.Stop();
  }
  const std::string out = Drain(master);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 1) << "one beep";
  close(master);
  close(slave);
}

// The terminal backend with a clock the test sets.
class ClockedTerminal : public sup::TerminalBackend {
 public:
  using TerminalBackend::TerminalBackend;
  double Seconds() override { return now; }
  double now = 100;
};

// Keys typed while the terminal is too small are dropped and those typed while the screen was
// shown are kept, whenever the program reads them; a burst of keys dropped beeps once.
TEST(TerminalBackend, KeysTypedWhileTooSmallAreDroppedWithABeepForEachBurst) {
  int master, slave;
  struct winsize size {};
  size.ws_col = 80;
  size.ws_row = 24;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  std::string out;
  {
    ClockedTerminal backend(slave, slave);
    sup::KeyQueue keys;
    // The keys the program gets from a poll `later` seconds on.
    auto polled = [&](double later) {
      backend.now += later;
      backend.Poll(keys);
      std::string got;
      while (keys.Size() > 0) got += keys.Pop();
      return got;
    };
    auto beeps = [&] {
      out += Drain(master);
      return std::count(out.begin(), out.end(), '\a');
    };
    // The pseudo-terminal is no controlling terminal here: the signal is the test's to give.
    auto resize = [&](int rows) {
      size.ws_row = static_cast<unsigned short>(rows);
      ASSERT_EQ(ioctl(master, TIOCSWINSZ, &size), 0);
      raise(SIGWINCH);
    };
    backend.Start();
    out = Drain(master);
    EXPECT_NE(out.find("\x1b[8;25;80t"), std::string::npos) << out;

    TypeOn(master, slave, "ab");
    EXPECT_EQ(polled(0), "");
    EXPECT_EQ(beeps(), 1);
    for (const char* held : {"c", "d"}) {  // a key held down, just inside the burst's gap
      TypeOn(master, slave, held);
      EXPECT_EQ(polled(0.75), "") << held;
    }
    EXPECT_EQ(beeps(), 1) << "one burst";
    TypeOn(master, slave, "e");
    EXPECT_EQ(polled(1.0), "");  // exactly the gap: a new burst
    EXPECT_EQ(beeps(), 2) << "the next burst";

    // Typed before the window grew, read after: dropped, half an escape sequence too.
    TypeOn(master, slave, "f" + kEsc);
    resize(25);
    EXPECT_EQ(polled(0), "");
    const size_t grown = out.size();
    EXPECT_EQ(beeps(), 2);
    EXPECT_NE(out.find("\x1b[2J", grown), std::string::npos) << "the screen drawn again";
    TypeOn(master, slave, "g");
    EXPECT_EQ(polled(0.1), "g");

    // Typed while the screen was shown, read after it shrank: kept. A new spell beeps anew.
    TypeOn(master, slave, "h");
    resize(24);
    EXPECT_EQ(polled(0), "h");
    TypeOn(master, slave, "i");
    EXPECT_EQ(polled(0), "");
    EXPECT_EQ(beeps(), 3);
    EXPECT_EQ(SizeRequests(out), 1) << "asked once, at the start";
    backend.Stop();
  }
  close(master);
  close(slave);
}

TEST(TerminalProgram, EveryWayOutRestoresTheTerminal) {
  struct WayOut {
    const char* what;
    int (*entry)();
    const char* keys;
    int signal_number;
    int exit_code;
  } cases[] = {
      {"the program ends", DrawAndEcho, "q", 0, 0},
      {"std::exit", ExitAtOnce, "", 0, 7},
      {"an error ends it", RaiseError, "n", 0, 1},
      {"SIGTERM", DrawAndEcho, "", SIGTERM, 128 + SIGTERM},
      {"SIGHUP", DrawAndEcho, "", SIGHUP, 128 + SIGHUP},
      {"SIGINT", DrawAndEcho, "", SIGINT, 128 + SIGINT},
      {"SIGQUIT", DrawAndEcho, "", SIGQUIT, 128 + SIGQUIT},
  };
  for (const WayOut& c : cases) {
    SCOPED_TRACE(c.what);
    PtyProgram p(c.entry, 80, 25);
    if (c.entry != ExitAtOnce) {
      ASSERT_TRUE(p.WaitReport("ready "));
    }
    if (c.keys[0] != '\0') p.Type(c.keys);
    if (c.signal_number != 0) p.Signal(c.signal_number);
    EXPECT_EQ(ExitCode(p.Finish()), c.exit_code);
    EXPECT_TRUE(p.Restored());
    const std::string& out = p.output();
    const size_t enter = out.find("\x1b[?1049h");
    ASSERT_NE(enter, std::string::npos);
    EXPECT_NE(out.find("\x1b[?1049l", enter), std::string::npos) << out;
    EXPECT_NE(out.find("\x1b[?25h", enter), std::string::npos);
  }
}

// In place of the first signal: the terminal backend sees the terminal gone, with no SIGHUP
// from the kernel (it is not the program's controlling terminal), and takes it as a hang-up.
constexpr int kTerminalGone = 0;

// A signal that comes while the end of another is under way lets that end finish its saves;
// only a second interrupt on a terminal that has not hung up ends the program at once.
TEST(TerminalProgram, SignalsThatFollowLetTheEndFinish) {
  struct Case {
    const char* what;
    int first, second;
    bool at_once;
  } cases[] = {
      {"a hang-up, then another", SIGHUP, SIGHUP, false},
      {"a hang-up, then a termination", SIGHUP, SIGTERM, false},
      {"a hang-up, then an interrupt: nobody is there to give it", SIGHUP, SIGINT, false},
      {"the terminal seen gone, then an interrupt", kTerminalGone, SIGINT, false},
      {"a termination, then another", SIGTERM, SIGTERM, false},
      {"a termination, then a hang-up", SIGTERM, SIGHUP, false},
      {"an interrupt, then another", SIGINT, SIGINT, true},
      {"a termination, then a quit", SIGTERM, SIGQUIT, true},
  };
  for (bool terminal : {true, false}) {
    for (const Case& c : cases) {
      const bool gone = c.first == kTerminalGone;
      if (gone && !terminal) continue;  // only the terminal backend watches the terminal
      SCOPED_TRACE(std::string(c.what) + (terminal ? "" : ", the support layer's handler"));
      PtyProgram p(SlowLeave, 80, 25, terminal, !gone);
      ASSERT_TRUE(p.WaitReport("ready "));
      if (gone)
        p.CloseMaster();
      else
        p.Signal(c.first);
      ASSERT_TRUE(p.WaitReport("ready saving "));
      p.Signal(c.second);
      ASSERT_TRUE(p.WaitTakenIn(c.second));
      p.Go();
      const int first = gone ? SIGHUP : c.first;
      EXPECT_EQ(ExitCode(p.Finish()), 128 + (c.at_once ? c.second : first));
      EXPECT_EQ(p.report(), c.at_once ? "ready saving " : "ready saving saved ");
      if (gone) continue;  // a terminal hung up keeps no modes to give back
      EXPECT_TRUE(p.Restored());
      if (terminal) {
        EXPECT_NE(p.output().find("\x1b[?1049l"), std::string::npos);
      }
    }
  }
}

// Stop gives the terminal back once, and only what Start took.
TEST(TerminalBackend, StopIsIdempotent) {
  int master, slave;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios before{};
  tcgetattr(slave, &before);
  {
    sup::TerminalBackend backend(slave, slave);
    backend.Stop();
    EXPECT_EQ(Drain(master), "") << "never started";
    backend.Start();
    termios raw{};
    tcgetattr(slave, &raw);
    EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG), 0u);
    EXPECT_EQ(raw.c_iflag & (ICRNL | IXON), 0u);
    EXPECT_EQ(raw.c_oflag & OPOST, 0u);
    backend.Stop();
    backend.Stop();
  }  // and the destructor
  const std::string out = Drain(master);
  termios after{};
  tcgetattr(slave, &after);
  EXPECT_TRUE(SameModes(before, after));
  EXPECT_EQ(out.find("\x1b[?1049h"), 0u) << out;
  const size_t leave = out.find("\x1b[?1049l");
  ASSERT_NE(leave, std::string::npos);
  EXPECT_EQ(out.find("\x1b[?1049l", leave + 1), std::string::npos) << "left once";
  close(master);
  close(slave);
}

TEST(TerminalBackend, NeedsATerminalOnBothSides) {
  struct {
    bool input_terminal, output_terminal, made;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const auto& c : cases) {
    int master, slave, fds[2];
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(pipe(fds), 0);
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
      dup2(c.input_terminal ? slave : fds[0], 0);
      dup2(c.output_terminal ? slave : fds[1], 1);
      _exit(sup::MakeTerminalBackend() ? 1 : 2);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(ExitCode(status), c.made ? 1 : 2) << c.input_terminal << c.output_terminal;
    for (int fd : {master, slave, fds[0], fds[1]}) close(fd);
  }
}

}  // namespace
