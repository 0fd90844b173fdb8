// The window backend on SDL's dummy video driver: the font file, the cells drawn, blinking,
// the keys typed ahead and the full key buffer, closing the window, and SDL let go at Stop.
#include <SDL/SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "../../support/backend/sdl/sdl_backend.h"
#include "harness/file_bytes.h"
#include "harness/scratch_folder.h"
#include "support/backend.h"
#include "support/screen.h"

namespace {

namespace fs = std::filesystem;
using sup::GlyphRows;

constexpr uint32_t kVga[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
// The letter A of the console font.
constexpr GlyphRows kLetterA = {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE,
                                0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00};

bool HaveConsoleFont() { return std::ifstream(sup::kConsoleFont).good(); }

std::string Ext(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
 public:
  void Set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvGuard() {
    for (auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// --- The font file ---------------------------------------------------------------------

class SdlFontTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(scratch_.dir().empty()); }

  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes, bool gzip) {
    std::string path = (scratch_.dir() / name).string();
    if (gzip) {
      gzFile file = gzopen(path.c_str(), "wb");
      gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
      gzclose(file);
    } else {
      harness::PutBytes(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    }
    return path;
  }

  harness::ScratchFolder scratch_{"sdl_font"};
};

// A font of `count` glyphs of 16 rows, glyph g filled with byte g % 256, then `table`.
std::vector<uint8_t> FontBytes(int mode, int count, const std::vector<uint16_t>& table) {
  std::vector<uint8_t> bytes = {0x36, 0x04, static_cast<uint8_t>(mode), 16};
  for (int g = 0; g < count; ++g) bytes.insert(bytes.end(), 16, static_cast<uint8_t>(g));
  for (uint16_t v : table) {
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  }
  return bytes;
}

// A table where glyph g names the characters of entries[g], the other glyphs none.
std::vector<uint16_t> Table(int count, const std::map<int, std::vector<uint16_t>>& entries) {
  std::vector<uint16_t> table;
  for (int g = 0; g < count; ++g) {
    if (auto it = entries.find(g); it != entries.end())
      table.insert(table.end(), it->second.begin(), it->second.end());
    table.push_back(0xFFFF);
  }
  return table;
}

TEST_F(SdlFontTest, ReadsGlyphsAndUnicodeTable) {
  const auto table = Table(512, {
                                    {65, {0x41, 0xC0}},
                                    {66, {0x42, 0xFFFE, 0x43, 0x301}},  // a sequence after
                                    {67, {0x41, 0x44}},  // A again: the first glyph keeps it
                                    {300, {0x2550}},
                                });
  for (bool gzip : {true, false}) {
    SCOPED_TRACE(gzip ? "compressed" : "plain");
    std::string error;
    auto font = sup::LoadPsfFont(Write("f.psf", FontBytes(0x03, 512, table), gzip), error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->height, 16);
    EXPECT_EQ(font->glyph_count, 512);
    EXPECT_EQ(font->Find(0x41), 65);
    EXPECT_EQ(font->Find(0xC0), 65);
    EXPECT_EQ(font->Find(0x42), 66);
    EXPECT_EQ(font->Find(0x43), -1);  // only inside a sequence
    EXPECT_EQ(font->Find(0x301), -1);
    EXPECT_EQ(font->Find(0x44), 67);
    EXPECT_EQ(font->Find(0x2550), 300);
    EXPECT_EQ(font->Find(0x263A), -1);
    EXPECT_EQ(font->Glyph(300)[0], 300 % 256);
    EXPECT_EQ(font->Glyph(300)[15], 300 % 256);
    EXPECT_EQ(font->Glyph(511)[15], 511 % 256);
  }
}

TEST_F(SdlFontTest, RejectsWhatIsNotAFont) {
  const auto table256 = Table(256, {{65, {0x41}}});
  auto truncated_table = FontBytes(0x02, 256, table256);
  truncated_table.resize(truncated_table.size() - 3);
  auto bad_magic = FontBytes(0x02, 256, table256);
  bad_magic[1] = 0x05;
  auto short_bitmaps = FontBytes(0x01, 256, {});  // mode says 512 glyphs, 256 there
  struct Case {
    const char* name;
    std::optional<std::vector<uint8_t>> bytes;  // none: no file at all
  };
  for (const Case& c : {Case{"missing", std::nullopt}, Case{"empty", std::vector<uint8_t>{}},
                        Case{"bad magic", bad_magic}, Case{"short bitmaps", short_bitmaps},
                        Case{"truncated table", truncated_table}}) {
    SCOPED_TRACE(c.name);
    std::string path =
        c.bytes ? Write("bad.psf.gz", *c.bytes, true) : (scratch_.dir() / "none").string();
    std::string error;
    EXPECT_FALSE(sup::LoadPsfFont(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
}

TEST(SdlFactory, NoWindowWithoutDisplayOrFont) {
  EnvGuard env;
  env.Set("DISPLAY", nullptr);
  env.Set("WAYLAND_DISPLAY", nullptr);
  env.Set("SDL_VIDEODRIVER", nullptr);
  EXPECT_EQ(sup::MakeSdlBackend(), nullptr);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);

  env.Set("SDL_VIDEODRIVER", "dummy");
  const std::string missing =
      (fs::temp_directory_path() / ("no_font_" + std::to_string(getpid()))).string();
  testing::internal::CaptureStderr();
  EXPECT_EQ(sup::SdlBackend::Create(missing), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find(missing), std::string::npos);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);

  if (!HaveConsoleFont()) GTEST_SKIP() << "no console font";
  auto backend = sup::MakeSdlBackend();
  ASSERT_NE(backend, nullptr);
  backend->Stop();
}

// A display variable left over from an SSH session names no display that answers: no
// window then, and no text-art stand-in for one.
TEST(SdlFactory, NoWindowWhenTheDisplayDoesNotAnswer) {
  if (!HaveConsoleFont()) GTEST_SKIP() << "no console font";
  EnvGuard env;
  env.Set("DISPLAY", ":9999");
  env.Set("WAYLAND_DISPLAY", nullptr);
  env.Set("SDL_VIDEODRIVER", nullptr);
  EXPECT_EQ(sup::MakeSdlBackend(), nullptr);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
  EXPECT_EQ(std::getenv("SDL_VIDEODRIVER"), nullptr);
}

// With neither a window nor a terminal the program says so, and below it why the window did
// not open, in SDL's own words; without a display there is no window to explain.
TEST(SdlFactory, NoWindowAndNoTerminalTellsWhy) {
  if (!HaveConsoleFont()) GTEST_SKIP() << "no console font";
  std::string sdl_reason;
  {
    EnvGuard env;
    env.Set("DISPLAY", ":9999");
    env.Set("SDL_VIDEODRIVER", "x11");
    ASSERT_NE(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE), 0);
    sdl_reason = SDL_GetError();
    SDL_Quit();
  }
  ASSERT_FALSE(sdl_reason.empty());
  const std::string sentence =
      "This program needs a window (a graphical display) or a terminal of at least 80 x 25.\n";
  struct Case {
    const char* what;
    const char* display;
    std::string message;
  };
  const Case cases[] = {
      {"a display that does not answer", ":9999", sentence + "No window: " + sdl_reason + "\n"},
      {"no display", nullptr, sentence},
  };
  for (const Case& c : cases) {
    int error[2];
    ASSERT_EQ(pipe(error), 0);
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(error[1], 2);
      if (c.display) {
        setenv("DISPLAY", c.display, 1);
      } else {
        unsetenv("DISPLAY");
      }
      unsetenv("WAYLAND_DISPLAY");
      unsetenv("SDL_VIDEODRIVER");
      _exit(sup::MakeRealBackend() ? 1 : 0);
    }
    close(error[1]);
    std::string message;
    char buffer[512];
    ssize_t n;
    while ((n = read(error[0], buffer, sizeof buffer)) > 0)
      message.append(buffer, static_cast<size_t>(n));
    close(error[0]);
    int status = -1;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what;
    EXPECT_EQ(message, c.message) << c.what;
  }
}

// --- The window ------------------------------------------------------------------------

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveConsoleFont()) GTEST_SKIP() << "no console font";
    env_.Set("SDL_VIDEODRIVER", "dummy");
    env_.Set("SDL_AUDIODRIVER", "dummy");
    backend_ = sup::SdlBackend::Create();
    ASSERT_NE(backend_, nullptr);
    backend_->SetClock([this] { return now_ += step_; });
    ASSERT_EQ(backend_->surface()->format->BytesPerPixel, 4);
  }
  void TearDown() override {
    if (!backend_) return;
    backend_->Stop();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    backend_.reset();
  }

  uint32_t Rgb(int x, int y) const {
    SDL_Surface* s = backend_->surface();
    const auto* line = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    Uint8 r, g, b;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(line)[x], s->format, &r, &g, &b);
    return uint32_t{r} << 16 | uint32_t{g} << 8 | b;
  }

  // The cell as a picture: '#' foreground, '.' background, '?' any other colour.
  std::string Picture(int row, int column, uint32_t fg, uint32_t bg) const {
    std::string picture;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        uint32_t c = Rgb((column - 1) * 8 + x, (row - 1) * 16 + y);
        picture += c == fg ? '#' : c == bg ? '.' : '?';
      }
      picture += '\n';
    }
    return picture;
  }
  static std::string Picture(const GlyphRows& rows) {
    std::string picture;
    for (uint8_t bits : rows) {
      for (int x = 0; x < 8; ++x) picture += (bits & (0x80 >> x)) ? '#' : '.';
      picture += '\n';
    }
    return picture;
  }

  static void Put(sup::Screen& screen, int row, int column, uint8_t ch, uint8_t attr) {
    screen.Move(row, column);
    screen.SetAttribute(attr);
    screen.Write(std::string(1, static_cast<char>(ch)), false);
  }

  static void PushKey(SDLKey sym, int mod, uint16_t unicode, Uint8 type = SDL_KEYDOWN) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = static_cast<SDLMod>(mod);
    event.key.keysym.unicode = unicode;
    ASSERT_EQ(SDL_PushEvent(&event), 0);
  }

  EnvGuard env_;
  std::unique_ptr<sup::SdlBackend> backend_;
  uint32_t now_ = 0;
  uint32_t step_ = 0;  // how far the clock moves at each reading
};

GlyphRows FontGlyph(char32_t ch) {
  std::string error;
  auto font = sup::LoadPsfFont(sup::kConsoleFont, error);
  GlyphRows rows{};
  int index = font ? font->Find(ch) : -1;
  if (index >= 0) std::copy_n(font->Glyph(index), 16, rows.begin());
  return rows;
}

TEST_F(SdlWindowTest, WindowOfEightyByTwentyFiveCells) {
  EXPECT_EQ(backend_->surface()->w, 640);
  EXPECT_EQ(backend_->surface()->h, 400);
  char* caption = nullptr;
  SDL_WM_GetCaption(&caption, nullptr);
  EXPECT_STREQ(caption, "FESTIVAL");
}

TEST_F(SdlWindowTest, DrawsGlyphsInTheirColours) {
  struct Case {
    int row, column;
    uint8_t ch, attr;
    GlyphRows rows;
  };
  const Case cases[] = {
      {1, 1, 'A', 0x07, kLetterA},
      {2, 3, 'A', 0x1E, kLetterA},           // yellow on blue
      {3, 5, 205, 0x07, FontGlyph(0x2550)},  // box line
      {4, 10, ' ', 0x70, {}},                // reverse video
      {5, 1, 0, 0x07, {}},                   // byte 0 is blank
      {6, 7, 0x8A, 0x4F, FontGlyph(0xE8)},   // è, white on red
      {25, 80, 'A', 0x70, kLetterA},         // the last cell
  };
  sup::Screen screen;
  for (const Case& c : cases) Put(screen, c.row, c.column, c.ch, c.attr);
  backend_->Present(screen);
  EXPECT_FALSE(screen.dirty);
  for (const Case& c : cases) {
    SCOPED_TRACE("cell " + std::to_string(c.row) + "," + std::to_string(c.column));
    EXPECT_EQ(Picture(c.row, c.column, kVga[c.attr & 15], kVga[c.attr >> 4]), Picture(c.rows));
  }
  EXPECT_EQ(Picture(12, 40, kVga[7], kVga[0]), Picture(GlyphRows{}));  // untouched
}

TEST_F(SdlWindowTest, SixteenColours) {
  sup::Screen screen;
  for (int i = 0; i < 16; ++i) Put(screen, 1, i + 1, 219, static_cast<uint8_t>(i));  // block
  for (int i = 0; i < 8; ++i) Put(screen, 2, i + 1, ' ', static_cast<uint8_t>(i << 4));
  backend_->Present(screen);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Rgb(i * 8 + 3, 8), kVga[i]) << "foreground " << i;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Rgb(i * 8 + 3, 16 + 8), kVga[i]) << "background " << i;
}

TEST_F(SdlWindowTest, DoubleLinesShadesAndHalfBlocksAreTheirOwnGlyphs) {
  // The frames of every screen are drawn with double lines: the double corner must not come
  // out as the single one, nor the double line as the single line.
  sup::Screen screen;
  const uint8_t bytes[] = {201, 218, 205, 196, 186, 179, 176, 177, 178, 219, 220, 223};
  for (int k = 0; k < 12; ++k) Put(screen, 1, k + 1, bytes[k], 0x07);
  backend_->Present(screen);
  auto cell = [&](int k) { return Picture(1, k + 1, kVga[7], kVga[0]); };
  EXPECT_EQ(cell(0),
            "........\n........\n........\n........\n........\n..######\n..##....\n"
            "..##.###\n..##.##.\n..##.##.\n..##.##.\n..##.##.\n..##.##.\n..##.##.\n"
            "..##.##.\n..##.##.\n");
  EXPECT_EQ(cell(1),
            "........\n........\n........\n........\n........\n........\n........\n"
            "...#####\n...##...\n...##...\n...##...\n...##...\n...##...\n...##...\n"
            "...##...\n...##...\n");
  EXPECT_NE(cell(2), cell(3));  // double and single horizontal line
  EXPECT_NE(cell(4), cell(5));  // double and single vertical line
  // Three shades, the full block and the two half blocks: six shapes, none of them blank.
  std::set<std::string> shapes;
  for (int k = 6; k < 12; ++k) {
    EXPECT_NE(cell(k), Picture(GlyphRows{})) << int{bytes[k]};
    shapes.insert(cell(k));
  }
  EXPECT_EQ(shapes.size(), 6u);
}

TEST_F(SdlWindowTest, EveryByteButTheBlanksHasAGlyph) {
  // Every byte is the font's glyph of the same number; only 0, the blank and 255 are empty.
  for (int b = 0; b < 256; ++b) {
    const GlyphRows& rows = backend_->GlyphOf(static_cast<uint8_t>(b));
    const bool blank = rows == GlyphRows{};
    const bool should_be_blank = b == 0 || b == ' ' || b == 255;  // 255: no-break space
    EXPECT_EQ(blank, should_be_blank) << "byte " << b;
  }
  EXPECT_EQ(backend_->GlyphOf('A'), kLetterA);
  EXPECT_NE(backend_->GlyphOf(1), backend_->GlyphOf(8));
}

TEST_F(SdlWindowTest, RedrawsOnlyWhatChanged) {
  sup::Screen screen;
  backend_->Present(screen);  // the same as the window opened with
  EXPECT_EQ(backend_->cells_drawn(), 0);
  Put(screen, 3, 3, 'x', 0x07);
  backend_->Present(screen);
  EXPECT_EQ(backend_->cells_drawn(), 1);
  backend_->Present(screen);
  EXPECT_EQ(backend_->cells_drawn(), 0);
  screen.Clear();
  backend_->Present(screen);
  EXPECT_EQ(backend_->cells_drawn(), 1);
}

TEST_F(SdlWindowTest, BlinkingCellsAndCursorAlternate) {
  sup::Screen screen;
  Put(screen, 1, 1, 'A', 0x8F);  // blinking white on black
  Put(screen, 1, 2, 'A', 0x9E);  // blinking yellow on blue
  Put(screen, 1, 3, 'A', 0x0F);  // steady
  screen.Move(2, 1);
  screen.SetCursorVisible(true);
  GlyphRows underline{};
  underline[14] = underline[15] = 0xFF;
  auto expect = [&](bool shown) {
    const GlyphRows a = shown ? kLetterA : GlyphRows{};
    EXPECT_EQ(Picture(1, 1, kVga[15], kVga[0]), Picture(a));
    EXPECT_EQ(Picture(1, 2, kVga[14], kVga[1]), Picture(a));  // the background stays
    EXPECT_EQ(Picture(1, 3, kVga[15], kVga[0]), Picture(kLetterA));
    EXPECT_EQ(Picture(2, 1, kVga[7], kVga[0]), Picture(shown ? underline : GlyphRows{}));
  };
  backend_->Present(screen);
  expect(true);
  sup::KeyQueue keys;
  struct Phase {
    uint32_t ms;
    bool shown;
  };
  for (Phase p : {Phase{269, true}, Phase{300, false}, Phase{539, false}, Phase{560, true}}) {
    SCOPED_TRACE("at " + std::to_string(p.ms) + " ms");
    now_ = p.ms;
    backend_->Poll(keys);
    expect(p.shown);
  }
  now_ = 820;
  backend_->Poll(keys);
  EXPECT_EQ(backend_->cells_drawn(), 3);  // only the cells that blink and the cursor's
}

TEST_F(SdlWindowTest, KeysOfTheKeyboard) {
  struct Case {
    SDLKey sym;
    int mod;
    uint16_t unicode;
    std::string key;  // "": none
  };
  const Case cases[] = {
      {SDLK_UP, 0, 0, Ext(72)},
      {SDLK_DOWN, 0, 0, Ext(80)},
      {SDLK_LEFT, 0, 0, Ext(75)},
      {SDLK_RIGHT, 0, 0, Ext(77)},
      {SDLK_HOME, 0, 0, Ext(71)},
      {SDLK_END, 0, 0, Ext(79)},
      {SDLK_PAGEUP, 0, 0, Ext(73)},
      {SDLK_PAGEDOWN, 0, 0, Ext(81)},
      {SDLK_INSERT, 0, 0, Ext(82)},
      {SDLK_DELETE, 0, 127, Ext(83)},
      {SDLK_F1, 0, 0, Ext(59)},
      {SDLK_F10, 0, 0, Ext(68)},
      {SDLK_F11, 0, 0, Ext(133)},
      {SDLK_F12, 0, 0, Ext(134)},
      {SDLK_a, 0, 'a', "a"},
      {SDLK_a, KMOD_LSHIFT, 'A', "A"},
      {SDLK_SPACE, 0, ' ', " "},
      {SDLK_WORLD_72, 0, 0xE8, "\x8a"},         // è
      {SDLK_QUOTE, KMOD_LSHIFT, 0xB0, "\xf8"},  // °
      {SDLK_e, KMOD_MODE, 0x20AC, ""},          // € has no byte
      {SDLK_RETURN, 0, 13, "\r"},
      {SDLK_KP_ENTER, 0, 13, "\r"},
      {SDLK_BACKSPACE, 0, 8, "\b"},
      {SDLK_TAB, 0, 9, "\t"},
      {SDLK_ESCAPE, 0, 27, "\x1b"},
      {SDLK_c, KMOD_LCTRL, 3, "\x03"},
      {SDLK_z, KMOD_RCTRL, 0, "\x1a"},
      {SDLK_KP8, 0, 0, Ext(72)},
      {SDLK_KP8, KMOD_NUM, '8', "8"},
      {SDLK_KP_PERIOD, 0, 0, Ext(83)},
      {SDLK_LSHIFT, KMOD_LSHIFT, 0, ""},
  };
  sup::KeyQueue keys;
  for (const Case& c : cases) {
    SCOPED_TRACE("key " + std::to_string(c.sym) + " unicode " + std::to_string(c.unicode));
    PushKey(c.sym, c.mod, c.unicode);
    PushKey(c.sym, c.mod, 0, SDL_KEYUP);  // releases give nothing
    backend_->Poll(keys);
    EXPECT_EQ(keys.Size(), c.key.empty() ? 0u : 1u);
    EXPECT_EQ(keys.Pop(), c.key);
  }
  EXPECT_EQ(backend_->beeps(), 0);
}

// Keys typed ahead while the program was busy arrive whole; releases and the mouse take no
// room in SDL's own queue of 128 events; a key past the buffer's room is lost with a beep.
TEST_F(SdlWindowTest, KeysTypedAheadArriveWholeAndAFullBufferLosesTheRest) {
  sup::KeyQueue keys;
  auto letter = [](int i) { return static_cast<char>('a' + i % 26); };
  for (int i = 0; i < 100; ++i)
    PushKey(static_cast<SDLKey>(SDLK_a + i % 26), 0, static_cast<uint16_t>(letter(i)));
  backend_->Poll(keys);
  ASSERT_EQ(keys.Size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(keys.Pop(), std::string(1, letter(i))) << i;
  for (Uint8 type : {SDL_KEYUP, SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
    EXPECT_EQ(SDL_EventState(type, SDL_QUERY), SDL_IGNORE) << int{type};
  EXPECT_EQ(SDL_EventState(SDL_KEYDOWN, SDL_QUERY), SDL_ENABLE);
  EXPECT_EQ(backend_->beeps(), 0);

  for (int i = 0; i < 4094; ++i) keys.Push("k");
  for (int i = 0; i < 4; ++i) PushKey(SDLK_x, 0, 'x');
  backend_->Poll(keys);
  EXPECT_EQ(keys.Size(), 4096u);
  EXPECT_EQ(backend_->beeps(), 2);
}

TEST_F(SdlWindowTest, IdleWaitsUntilAKeyArrives) {
  step_ = 1;  // every look at the clock finds it a millisecond later
  sup::KeyQueue keys;
  backend_->Idle(keys, 20);
  EXPECT_TRUE(keys.Empty());
  EXPECT_GE(now_, 20u);
  PushKey(SDLK_b, 0, 'b');
  const uint32_t before = now_;
  backend_->Idle(keys, 1000);
  EXPECT_EQ(keys.Pop(), "b");
  EXPECT_LT(now_ - before, 10u);  // back as soon as the key came
}

TEST_F(SdlWindowTest, IdleOnTheWindowsOwnClockWaitsItsMilliseconds) {
  // A window as the programs have it, its clock the system's.
  backend_->Stop();
  backend_ = sup::SdlBackend::Create();
  ASSERT_NE(backend_, nullptr);
  sup::KeyQueue keys;
  const auto start = std::chrono::steady_clock::now();
  backend_->Idle(keys, 30);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(25));  // whole milliseconds, as the clock reads them
  EXPECT_LT(waited, std::chrono::milliseconds(900));
}

TEST_F(SdlWindowTest, StopLetsSdlGoAndStartTakesTheWindowBack) {
  sup::Screen screen;
  Put(screen, 1, 1, 'A', 0x07);
  backend_->Present(screen);
  backend_->Beep();
  backend_->Stop();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
  EXPECT_FALSE(backend_->open());
  backend_->Stop();
  backend_->Start();
  ASSERT_TRUE(backend_->open());
  EXPECT_EQ(Picture(1, 1, kVga[7], kVga[0]), Picture(kLetterA));  // shown again at once
}

using SdlWindowDeathTest = SdlWindowTest;

TEST_F(SdlWindowDeathTest, ClosingTheWindowEndsTheProgram) {
  static sup::SdlBackend* backend;
  backend = backend_.get();
  EXPECT_EXIT(
      {
        sup::RunMain(
            *backend,
            [] {
              SDL_Event quit{};
              quit.type = SDL_QUIT;
              SDL_PushEvent(&quit);
              sup::ReadKey();
              return 3;  // not reached
            },
            "TEST", sup::FolderUse::kReadsOnly);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
