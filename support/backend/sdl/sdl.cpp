/*
 * Shows the text screen in an SDL window, turns its key presses into key codes and plays the beep
 * through SDL_mixer. Present copies the screen into model_, and Redraw compares that with drawn_
 * and paints only the cells that differ. Poll and Idle both go through Pump, which empties SDL's
 * event queue and also moves the blinking and the queued beeps on, so these advance only while the
 * program polls or idles. Stop shuts the sound before SDL itself but keeps model_, from which a
 * later Start fills the new window.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "sdl_backend.h"
#include "support/text.h"

namespace sup {

// --- The font ------------------------------------------------------------------------

int PsfFont::Find(char32_t ch) const {
  auto it = by_unicode.find(ch);
  return it == by_unicode.end() ? -1 : it->second;
}

std::optional<PsfFont> LoadPsfFont(const std::string& path, std::string& error) {
  // zlib hands the bytes of an uncompressed file through unchanged, so one read path serves both
  // kinds of font.
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot open the font " + path;
    return std::nullopt;
  }
  std::vector<uint8_t> data;
  uint8_t buffer[8192];
  int n;
  while ((n = gzread(file, buffer, sizeof buffer)) > 0) data.insert(data.end(), buffer, buffer + n);
  gzclose(file);
  // n still holds the last result of gzread: 0 at the end of the file, negative on an error.
  // Testing it after the loop keeps a half-read file from passing as a font.
  if (n < 0) {
    error = "cannot read the font " + path;
    return std::nullopt;
  }
  if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) {
    error = "the font " + path + " is not a PSF version 1 font";
    return std::nullopt;
  }
  PsfFont font;
  const int mode = data[2];
  font.height = data[3];
  font.glyph_count = (mode & 0x01) ? 512 : 256;
  font.has_table = (mode & 0x06) != 0;  // a table, with or without sequences
  // A font of 256 glyphs, 16 rows high, takes 4096 bytes after the 4-byte header, so its file must
  // hold at least 4100.
  const size_t bitmap_bytes = static_cast<size_t>(font.glyph_count) * font.height;
  if (font.height == 0 || data.size() < 4 + bitmap_bytes) {
    error = "the font " + path + " is truncated";
    return std::nullopt;
  }
  font.bitmaps.assign(data.begin() + 4, data.begin() + 4 + static_cast<long>(bitmap_bytes));
  if (!font.has_table) return font;

  // The table holds one list of 16-bit values per glyph, in glyph order, each ended by 0xFFFF.
  // After 0xFFFE the values belong to sequences and are passed over until that end mark.
  size_t at = 4 + bitmap_bytes;
  for (int glyph = 0; glyph < font.glyph_count; ++glyph) {
    bool in_sequence = false;  // a combining sequence names no single character
    for (;;) {
      if (at + 2 > data.size()) {
        error = "the Unicode table of the font " + path + " is truncated";
        return std::nullopt;
      }
      // Low byte first: 0x41 0x00 is U+0041.
      const unsigned value = data[at] | data[at + 1] << 8;
      at += 2;
      if (value == 0xFFFF) break;
      if (value == 0xFFFE) {
        in_sequence = true;
      } else if (!in_sequence) {
        // emplace leaves an existing entry alone, so a character named by two glyphs keeps the
        // lower one.
        font.by_unicode.emplace(value, glyph);
      }
    }
  }
  return font;
}

namespace {

constexpr int kDefaultRepeatDelay = SDL_DEFAULT_REPEAT_DELAY;
constexpr int kDefaultRepeatInterval = SDL_DEFAULT_REPEAT_INTERVAL;
// The longest sleep between two looks at the events in Idle, and so about the longest a key waits
// there.
constexpr int kIdleStepMilliseconds = 4;
// With the one that is sounding, a burst gives at most five tones; further beeps are dropped.
constexpr int kMaxQueuedBeeps = 4;
constexpr int kAudioRate = 22050;
constexpr double kBeepHertz = 783.99;
constexpr int kToneMilliseconds = 200, kSilenceMilliseconds = 250, kFadeMilliseconds = 5;

// Written as 0xRRGGBB and indexed by the colour bits of an attribute. Open turns them into pixels
// of the surface's own format.
constexpr uint32_t kVgaColours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The font is in code-page order: byte b is glyph b, whatever its Unicode table says.
std::array<GlyphRows, 256> Cp437Glyphs(const PsfFont& font) {
  std::array<GlyphRows, 256> glyphs{};
  // Needs a font exactly 16 rows high, which Create checks first. LoadPsfFont yields no fewer than
  // 256 glyphs; the upper half of a 512-glyph font is not used.
  for (int byte = 0; byte < 256; ++byte) std::copy_n(font.Glyph(byte), 16, glyphs[byte].begin());
  return glyphs;
}

void PutPixel(uint8_t* at, int bytes_per_pixel, uint32_t colour) {
  switch (bytes_per_pixel) {
    case 1: *at = static_cast<uint8_t>(colour); break;
    case 2: *reinterpret_cast<uint16_t*>(at) = static_cast<uint16_t>(colour); break;
    // There is no 3-byte integer to store, so the bytes go one by one in the machine's order:
    // 0xAA5500 becomes 00 55 AA on a little-endian one.
    case 3:
      if (SDL_BYTEORDER == SDL_BIG_ENDIAN) {
        at[0] = static_cast<uint8_t>(colour >> 16);
        at[1] = static_cast<uint8_t>(colour >> 8);
        at[2] = static_cast<uint8_t>(colour);
      } else {
        at[0] = static_cast<uint8_t>(colour);
        at[1] = static_cast<uint8_t>(colour >> 8);
        at[2] = static_cast<uint8_t>(colour >> 16);
      }
      break;
    default: *reinterpret_cast<uint32_t*>(at) = colour; break;
  }
}

// The key code of a key press: one byte, byte 0 and a scan code, or "" for none.
std::string KeyOf(const SDL_keysym& key) {
  auto byte = [](int b) { return std::string(1, static_cast<char>(b)); };
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return byte(kEnter);
    case SDLK_BACKSPACE: return byte(kBackspace);
    case SDLK_TAB: return byte(kTab);
    case SDLK_ESCAPE: return byte(kEscape);
    case SDLK_UP: return ExtendedKey(kUp);
    case SDLK_DOWN: return ExtendedKey(kDown);
    case SDLK_LEFT: return ExtendedKey(kLeft);
    case SDLK_RIGHT: return ExtendedKey(kRight);
    case SDLK_HOME: return ExtendedKey(kHome);
    case SDLK_END: return ExtendedKey(kEnd);
    case SDLK_PAGEUP: return ExtendedKey(kPageUp);
    case SDLK_PAGEDOWN: return ExtendedKey(kPageDown);
    case SDLK_INSERT: return ExtendedKey(kInsert);
    case SDLK_DELETE: return ExtendedKey(kDelete);
    case SDLK_F11: return ExtendedKey(kF11);
    case SDLK_F12: return ExtendedKey(kF12);
    default: break;
  }
  // Counted from F1: F3 gives kF1 + 2.
  if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10) return ExtendedKey(kF1 + (key.sym - SDLK_F1));
  // Without Num Lock the keypad gives no character: its keys move, as the grey ones do.
  if (key.unicode == 0) {
    switch (key.sym) {
      case SDLK_KP0: return ExtendedKey(kInsert);
      case SDLK_KP1: return ExtendedKey(kEnd);
      case SDLK_KP2: return ExtendedKey(kDown);
      case SDLK_KP3: return ExtendedKey(kPageDown);
      case SDLK_KP4: return ExtendedKey(kLeft);
      case SDLK_KP6: return ExtendedKey(kRight);
      case SDLK_KP7: return ExtendedKey(kHome);
      case SDLK_KP8: return ExtendedKey(kUp);
      case SDLK_KP9: return ExtendedKey(kPageUp);
      case SDLK_KP_PERIOD: return ExtendedKey(kDelete);
      default: break;
    }
  }
  // Ctrl+letter by the key itself: some keyboard layouts give no control character.
  if ((key.mod & KMOD_CTRL) && !(key.mod & KMOD_ALT) && key.sym >= SDLK_a && key.sym <= SDLK_z)
    return byte(key.sym - SDLK_a + 1);
  // Shift pressed alone ends here, as does the 5 of the keypad without Num Lock, which has no case
  // above.
  if (key.unicode == 0) return "";
  if (key.unicode < 32 || key.unicode == 127) return byte(key.unicode);
  const int cp437 = UnicodeToCp437(key.unicode);
  // A result of 0 means no such character in the code page. It cannot be passed on as a byte,
  // since byte 0 begins an extended key.
  return cp437 == 0 ? "" : byte(cp437);
}

}  // namespace

// --- The window ----------------------------------------------------------------------

std::unique_ptr<SdlBackend> SdlBackend::Create(const std::string& font_path, std::string* why) {
  std::string error;
  std::optional<PsfFont> font = LoadPsfFont(font_path, error);
  // GlyphRows has room for 16 rows, and Cp437Glyphs copies that many whatever the font's height.
  if (font && font->height != kCellHeight) {
    error = "the font " + font_path + " is not 16 pixels high";
    font.reset();
  }
  if (!font) {
    std::fprintf(stderr, "No window: %s (the font comes with Debian's console-data package).\n",
                 error.c_str());
    return nullptr;
  }
  std::unique_ptr<SdlBackend> backend(new SdlBackend(*font));
  // The destructor that runs on this return finds open_ false and leaves SDL alone; Open has
  // already undone its own steps.
  if (!backend->Open(why)) return nullptr;
  return backend;
}

SdlBackend::SdlBackend(const PsfFont& font) : glyphs_(Cp437Glyphs(font)) {
  auto start = std::chrono::steady_clock::now();
  clock_ = [start] {
    using namespace std::chrono;
    // The 32-bit count wraps after about 49.7 days; Idle subtracts in the same width and so is not
    // misled.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
  };
  for (auto& row : model_) row.fill(Cell{});
}

SdlBackend::~SdlBackend() { Stop(); }

void SdlBackend::SetClock(std::function<uint32_t()> milliseconds) {
  clock_ = std::move(milliseconds);
}

bool SdlBackend::Open(std::string* why) {
  if (open_) return true;
  // Without the parachute, SDL installs no handlers of its own for crash signals.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0) {
    if (why) *why = SDL_GetError();
    return false;
  }
  SDL_WM_SetCaption("FESTIVAL", "FESTIVAL");
  // The surface belongs to SDL and goes with SDL_Quit; it is never freed here.
  surface_ = SDL_SetVideoMode(kWidth, kHeight, 32, SDL_SWSURFACE);
  if (surface_ == nullptr) {
    if (why) *why = SDL_GetError();
    SDL_Quit();
    return false;
  }
  // Without this call key.unicode stays 0, and KeyOf could return no ordinary typed character.
  SDL_EnableUNICODE(1);
  SDL_EnableKeyRepeat(kDefaultRepeatDelay, kDefaultRepeatInterval);
  // SDL's own queue holds 128 events and drops the rest: releases and the mouse, which no
  // program reads, would take the room of the keys typed ahead.
  for (Uint8 type : {SDL_KEYUP, SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
    SDL_EventState(type, SDL_IGNORE);
  for (int i = 0; i < 16; ++i) {
    const uint32_t rgb = kVgaColours[i];
    palette_[i] = SDL_MapRGB(surface_->format, static_cast<Uint8>(rgb >> 16),
                             static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
  }
  // A new window shows nothing yet. Cells marked as not valid differ from any look, so the Redraw
  // below paints all of them.
  for (auto& row : drawn_) row.fill(Drawn{});
  // Has to come before Redraw, which draws nothing while open_ is false.
  open_ = true;
  Redraw();  // a window opened again shows at once what was presented before
  return true;
}

// A failed reopening is remembered, so later calls do not try again. Presenting and idling go on
// without a window.
void SdlBackend::Start() {
  if (open_ || reopen_failed_) return;
  if (!Open()) reopen_failed_ = true;
}

// The sound goes first, because CloseAudio still needs SDL running. It also resets audio_open_, so
// a beep after a new Start can open the device again.
void SdlBackend::Stop() {
  CloseAudio();
  if (!open_) return;
  SDL_Quit();
  open_ = false;
  surface_ = nullptr;
}

void SdlBackend::Present(Screen& screen) {
  blinking_cells_ = 0;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      // Screen counts rows and columns from 1, the arrays here from 0.
      model_[r][c] = screen.At(r + 1, c + 1);
      if (model_[r][c].attr & 0x80) ++blinking_cells_;
    }
  }
  cursor_row_ = std::clamp(screen.row(), 1, kRows);
  cursor_column_ = std::clamp(screen.column(), 1, kColumns);
  cursor_visible_ = screen.cursor_visible();
  Redraw();
  // Cleared even without a window: model_ holds the cells until Open redraws them.
  screen.dirty = false;
}

void SdlBackend::Redraw() {
  cells_drawn_ = 0;
  if (!open_) return;
  // Read once, so that all the cells and the cursor share one phase even if the clock moves on
  // while they are drawn.
  const bool hidden = BlinkHidden();
  drawn_hidden_ = hidden;
  // If the lock fails, drawn_ stays as it was, and the next redraw still finds the same
  // differences.
  if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return;
  // One rectangle per row, from its first to its last changed cell.
  std::vector<SDL_Rect> rects;
  for (int r = 0; r < kRows; ++r) {
    int first = -1, last = -1;
    for (int c = 0; c < kColumns; ++c) {
      Drawn look;
      look.cell = model_[r][c];
      // In the hidden phase a blinking cell keeps its background and loses only its glyph.
      look.glyph = !(hidden && (look.cell.attr & 0x80));
      look.cursor = cursor_visible_ && !hidden && r + 1 == cursor_row_ && c + 1 == cursor_column_;
      look.valid = true;
      if (look == drawn_[r][c]) continue;
      DrawCell(r, c, look);
      drawn_[r][c] = look;
      ++cells_drawn_;
      if (first < 0) first = c;
      last = c;
    }
    if (first >= 0) {
      // Changes in columns 3 to 10 of row 2 give x 24, y 32, width 64 and height 16. Unchanged
      // cells in between are merely shown again.
      rects.push_back(SDL_Rect{
          static_cast<Sint16>(first * kCellWidth), static_cast<Sint16>(r * kCellHeight),
          static_cast<Uint16>((last - first + 1) * kCellWidth), static_cast<Uint16>(kCellHeight)});
    }
  }
  // Unlocked before the update, since SDL does not allow SDL_UpdateRects on a locked surface.
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  if (!rects.empty()) SDL_UpdateRects(surface_, static_cast<int>(rects.size()), rects.data());
}

// Writes straight into the pixels, so the surface must be locked where it needs that; Redraw sees
// to it.
void SdlBackend::DrawCell(int row, int column, const Drawn& look) {
  const GlyphRows& glyph = glyphs_[look.cell.ch];
  // Attribute 0x9E gives foreground 14 and background 1; its top bit is the blinking, which Redraw
  // has already put into look.glyph.
  const uint32_t foreground = palette_[look.cell.attr & 0x0F];
  const uint32_t background = palette_[(look.cell.attr >> 4) & 0x07];
  const int bpp = surface_->format->BytesPerPixel;
  uint8_t* pixels = static_cast<uint8_t*>(surface_->pixels);
  for (int y = 0; y < kCellHeight; ++y) {
    uint8_t bits = look.glyph ? glyph[y] : 0;
    // The cursor fills the two lowest rows with the foreground colour, over whatever the glyph has
    // there.
    if (look.cursor && y >= kCellHeight - 2) bits = 0xFF;
    // Rows are pitch bytes apart, which can be more than the width times bpp.
    uint8_t* line = pixels + static_cast<std::ptrdiff_t>(row * kCellHeight + y) * surface_->pitch +
                    static_cast<std::ptrdiff_t>(column) * kCellWidth * bpp;
    for (int x = 0; x < kCellWidth; ++x)
      PutPixel(line + static_cast<std::ptrdiff_t>(x) * bpp, bpp,
               (bits & (0x80 >> x)) ? foreground : background);
  }
}

// --- Keys ----------------------------------------------------------------------------

int SdlBackend::Pump(KeyQueue& keys) {
  if (!open_) return 0;
  int arrived = 0;
  SDL_Event event;
  while (SDL_PollEvent(&event) > 0) {
    switch (event.type) {
      case SDL_KEYDOWN: {
        std::string key = KeyOf(event.key.keysym);
        if (key.empty()) break;
        ++arrived;
        // A key the queue refuses has still been counted, so Idle returns for it too.
        if (!keys.Push(std::move(key))) Beep();
        break;
      }
      case SDL_QUIT:
        // The window closed (or the program was told to end): as when the operator leaves.
        detail::RequestEnd(detail::kWindowClosed);
        break;
      // Four zeros mean the whole window. The surface still holds the picture, so no cell is drawn
      // again.
      case SDL_VIDEOEXPOSE: SDL_UpdateRect(surface_, 0, 0, 0, 0); break;
      default: break;
    }
  }
  // Redraws only when the phase has turned. With 270 ms a phase, 300 ms falls in the hidden one
  // (300 / 270 = 1) and 600 ms in the next visible one.
  if ((blinking_cells_ > 0 || cursor_visible_) && BlinkHidden() != drawn_hidden_) Redraw();
  PlayQueuedBeep();
  return arrived;
}

void SdlBackend::Poll(KeyQueue& keys) { Pump(keys); }

// Returns as soon as a key arrives, or when the time is up. Events are handled at least once, even
// for 0 milliseconds. A clock given to SetClock must advance, or only a key ends the wait.
void SdlBackend::Idle(KeyQueue& keys, int milliseconds) {
  const uint32_t start = clock_();
  for (;;) {
    if (Pump(keys) > 0) return;
    // The unsigned difference holds across a wrap: from 4294967290 to 10 is 16. The 64-bit result
    // can go below zero when a sleep overran.
    const int64_t left = int64_t{milliseconds} - (clock_() - start);
    if (left <= 0) return;
    // The last sleep is cut to what is left, 2 ms instead of 4 for example.
    SDL_Delay(static_cast<Uint32>(std::min<int64_t>(kIdleStepMilliseconds, left)));
  }
}

// --- Sound ---------------------------------------------------------------------------

bool SdlBackend::OpenAudio() {
  if (audio_open_) return true;
  if (audio_failed_ || !open_) return false;
  audio_failed_ = true;  // until everything below has worked
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kAudioRate, AUDIO_S16SYS, 1, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The chunk is built in the format the device really took.
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  // At 22050 Hz this makes 4410 samples of tone, 5512 of silence and 110 for each fade.
  const int tone = rate * kToneMilliseconds / 1000;
  const int silence = rate * kSilenceMilliseconds / 1000;
  // At least 1, since the envelope divides by it.
  const int fade = std::max(1, rate * kFadeMilliseconds / 1000);
  // The silence is part of the chunk, so Mix_Playing stays true through it and a queued beep keeps
  // its distance.
  std::vector<int16_t> samples(static_cast<size_t>(tone + silence), 0);
  for (int i = 0; i < tone; ++i) {
    // A sine with a short fade at both ends, so the tone starts and stops without a click.
    const double envelope = std::min({1.0, double(i) / fade, double(tone - 1 - i) / fade});
    const double phase = 2 * std::numbers::pi * kBeepHertz * i / rate;
    // The peak is 0.3 of the 16-bit range, about 9830.
    samples[i] = static_cast<int16_t>(std::lround(0.3 * 32767 * envelope * std::sin(phase)));
  }
  SDL_AudioCVT cvt;
  // Negative when the conversion is impossible, 0 when none is needed, 1 when the samples must be
  // converted.
  const int conversion =
      SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate, format, static_cast<Uint8>(channels), rate);
  if (conversion < 0) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  const size_t bytes = samples.size() * sizeof(int16_t);
  // SDL converts in place, and the data may grow on the way: the buffer needs len_mult times the
  // original size.
  beep_samples_.assign(conversion == 1 ? bytes * cvt.len_mult : bytes, 0);
  std::memcpy(beep_samples_.data(), samples.data(), bytes);
  size_t length = bytes;
  if (conversion == 1) {
    cvt.buf = beep_samples_.data();
    cvt.len = static_cast<int>(bytes);
    SDL_ConvertAudio(&cvt);
    length = static_cast<size_t>(cvt.len_cvt);
  }
  // The chunk points into beep_samples_ without copying it, so that vector must not be resized or
  // freed while the chunk is in use.
  beep_chunk_ = Mix_QuickLoad_RAW(beep_samples_.data(), static_cast<Uint32>(length));
  if (beep_chunk_ == nullptr) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  audio_failed_ = false;
  audio_open_ = true;
  return true;
}

void SdlBackend::CloseAudio() {
  if (!audio_open_) return;
  // The tone of a beep just before the program ends is heard whole.
  for (int waited = 0; Mix_Playing(0) && waited < kToneMilliseconds + kSilenceMilliseconds;
       waited += 10)
    SDL_Delay(10);
  // Playback halts before the chunk is freed, and the chunk goes before the mixer closes. Beeps
  // still queued are dropped; only the one sounding was waited for, at most 450 ms.
  Mix_HaltChannel(-1);
  Mix_FreeChunk(beep_chunk_);
  beep_chunk_ = nullptr;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio_open_ = false;
  queued_beeps_ = 0;
}

// The device is opened by the first beep, not with the window. beeps_ counts before that, so a
// beep without sound is counted too.
void SdlBackend::Beep() {
  ++beeps_;
  if (!OpenAudio()) return;
  // Beeps follow one another, each with its silence, as the tones of a sequence.
  if (Mix_Playing(0)) {
    queued_beeps_ = std::min(queued_beeps_ + 1, kMaxQueuedBeeps);
    return;
  }
  Mix_PlayChannel(0, beep_chunk_, 0);
}

// Called from each Pump: starts one waiting beep once the chunk before it, silence included, has
// ended.
void SdlBackend::PlayQueuedBeep() {
  if (queued_beeps_ == 0 || !audio_open_ || Mix_Playing(0)) return;
  --queued_beeps_;
  Mix_PlayChannel(0, beep_chunk_, 0);
}

// --- The factory ---------------------------------------------------------------------

std::unique_ptr<Backend> MakeSdlBackend(std::string* why) {
  // A variable set to an empty string counts as not set.
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  // A driver the operator chose is taken as it is.
  if (set("SDL_VIDEODRIVER")) return SdlBackend::Create(kConsoleFont, why);
  // `why` stays untouched here, since SDL was not tried.
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) return nullptr;
  // Only a real window counts: without a reachable display SDL would fall back to drawing
  // text art in the terminal, unreadable there and invisible without one. The terminal
  // backend does better.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  std::unique_ptr<SdlBackend> backend = SdlBackend::Create(kConsoleFont, why);
  // Reached only when the variable was unset or empty before. Left in place, it would pass to
  // programs started from here, which would take it for the operator's choice.
  unsetenv("SDL_VIDEODRIVER");
  return backend;
}

}  // namespace sup
