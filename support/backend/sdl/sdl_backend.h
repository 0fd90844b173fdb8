// The window backend: the 80 x 25 cells in a 640 x 400 SDL window drawn with the console
// font, the keys of its keyboard, the beep through SDL_mixer.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "../real.h"
#include "support/screen.h"

// SDL stays out of this header: the programs and the tests that include it need no SDL flags.
struct SDL_Surface;
struct Mix_Chunk;

namespace sup {

// The IBM VGA font of Debian's console-data package: 256 glyphs of 8 x 16 in code-page-437
// order, so every byte, the double box lines, shades and half blocks included, is its own glyph.
inline constexpr char kConsoleFont[] = "/usr/share/consolefonts/default8x16.psf.gz";

// A PSF version 1 font: 256 or 512 glyphs of `height` rows of 8 pixels (bit 7 leftmost).
struct PsfFont {
  int height = 0;
  int glyph_count = 0;
  bool has_table = false;
  std::vector<uint8_t> bitmaps;                  // glyph_count * height bytes
  std::unordered_map<char32_t, int> by_unicode;  // the first glyph that names a character

  const uint8_t* Glyph(int index) const {
    return bitmaps.data() + static_cast<std::ptrdiff_t>(index) * height;
  }
  // The glyph of a character, -1 when the font has none.
  int Find(char32_t ch) const;
};

// Reads a PSF 1 font, gzip-compressed or plain; std::nullopt with `error` set when the file
// is missing or is not such a font.
std::optional<PsfFont> LoadPsfFont(const std::string& path, std::string& error);

using GlyphRows = std::array<uint8_t, 16>;

class SdlBackend : public RealBackend {
 public:
  static constexpr int kCellWidth = 8, kCellHeight = 16;
  static constexpr int kWidth = kColumns * kCellWidth, kHeight = kRows * kCellHeight;
  static constexpr uint32_t kBlinkMilliseconds = 270;

  // The window opened with the font of `font_path`; nullptr when the font cannot be read (with
  // a message on standard error) or SDL cannot open the window (SDL's reason in `why`).
  static std::unique_ptr<SdlBackend> Create(const std::string& font_path = kConsoleFont,
                                            std::string* why = nullptr);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void Start() override;
  void Stop() override;
  void Present(Screen& screen) override;
  void Poll(KeyQueue& keys) override;
  void Idle(KeyQueue& keys, int milliseconds) override;
  void Beep() override;

  // What the tests look at.
  SDL_Surface* surface() const { return surface_; }
  bool open() const { return open_; }
  const GlyphRows& GlyphOf(uint8_t byte) const { return glyphs_[byte]; }
  int cells_drawn() const { return cells_drawn_; }  // by the last redraw
  int beeps() const { return beeps_; }              // asked for, heard or not
  // The millisecond clock of blinking and of Idle (a steady clock from creation unless
  // replaced).
  void SetClock(std::function<uint32_t()> milliseconds);

 private:
  // What a cell of the window shows now.
  struct Drawn {
    Cell cell;
    bool glyph = false;   // false while a blinking cell hides its foreground
    bool cursor = false;  // the underline
    bool valid = false;   // false: unknown, draw it
    bool operator==(const Drawn&) const = default;
  };

  explicit SdlBackend(const PsfFont& font);
  bool Open(std::string* why = nullptr);
  void Redraw();  // draws the cells whose look differs from what the window shows
  void DrawCell(int row, int column, const Drawn& look);
  bool BlinkHidden() const { return (clock_() / kBlinkMilliseconds) % 2 == 1; }
  int Pump(KeyQueue& keys);  // the events that wait; returns how many keys came
  bool OpenAudio();
  void CloseAudio();
  void PlayQueuedBeep();

  std::array<GlyphRows, 256> glyphs_{};
  std::array<uint32_t, 16> palette_{};
  std::function<uint32_t()> clock_;

  bool open_ = false;
  bool reopen_failed_ = false;
  SDL_Surface* surface_ = nullptr;

  // The cells last presented, and what the window shows of them.
  std::array<std::array<Cell, kColumns>, kRows> model_{};
  int cursor_row_ = 1, cursor_column_ = 1;
  bool cursor_visible_ = false;
  int blinking_cells_ = 0;
  std::array<std::array<Drawn, kColumns>, kRows> drawn_{};
  bool drawn_hidden_ = false;  // the blink phase of the last redraw
  int cells_drawn_ = 0;

  bool audio_open_ = false;
  bool audio_failed_ = false;  // no sound here: never tried again
  Mix_Chunk* beep_chunk_ = nullptr;
  std::vector<uint8_t> beep_samples_;
  int queued_beeps_ = 0;
  int beeps_ = 0;
};

}  // namespace sup
