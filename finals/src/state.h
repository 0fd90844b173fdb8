// The state of FINALS: one instance per run, created inside FinalsMain.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/files/section.h"
#include "common/files/tournament.h"
#include "common/print/print_destination.h"
#include "common/rating/standings.h"
#include "common/screens/context.h"
#include "common/screens/program_state.h"
#include "common/screens/screen_routines.h"

namespace finals {

// Where the program goes next: every screen returns the next one (step labels in the
// comments), so long sessions never grow the stack.
enum class Next {
  kProgramMenu,      // 5470: the section letter reset to "="
  kProgramMenuKeep,  // 5475: the loaded section kept
  kSectionMenu,      // 3700: menu 2 when the section was complete at its load, else menu 1
  kSectionMenuOne,
  kSectionMenuTwo,
  kStandingsReport,  // menu 2 key "1"
  kVariantMenu,      // menu 2 key "7"
};

// The standings variants of the variant menu; the start-up one orders as the first.
enum class Variant { kStartUp, kItalianComparison, kItalianPerformance, kFide };
const char* VariantText(Variant variant);

inline constexpr int kMaxPlayers = common::kMaxRecords;

// The frame's config: section names, planned rounds, printer-codes flag (read, unused). Its
// section: letter ('=' when none), index, title, planned rounds (the configuration's), current
// round, count N, records, pairing list, national ratings and K.
struct Finals : common::StandingsFrame {
  Finals() : StandingsFrame(common::PrintDestination::FileClosing::kAtEveryChange) {}

  // --- Screen, input and report routines -------------------------------------------------
  std::string frame_status;  // the status row of the section menus
  int header_column = 15;    // the frame title's column

  // --- The loaded section ----------------------------------------------------------------
  std::string pairing_text;  // the pairing list, one byte per entry whose code is the player
  std::array<int, kMaxPlayers + 1> adjustments{};  // unplayed games as draws (FIDE variant)
  int withdrawn_count = 0;                         // W: records whose latest kind letter is "R"
  int board_players = 0;                           // N - W, made even
  // The performances the rating cards computed for this section's players, 0 until then.
  std::array<float, kMaxPlayers + 1> performances{};

  // --- Standings ---------------------------------------------------------------------------
  Variant variant = Variant::kStartUp;
  bool pre_standings = false;  // the report shows the standings before the last round
  std::string title_prefix;    // " Pre-" for them, else empty
};

// The line editor's rules: fields whose text is never stored take "+", "," and ":".
inline const common::EditRules kFreeField{.accept_separators = true};
inline const common::EditRules kStoredField{};
// The player question: a miss beeps.
inline const common::FindRules kFindRules{.beep_when_not_found = true, .edit = kFreeField};
// A report line to the destination; on the screen the page is full after row 23.
void Output(Finals& finals, std::string_view line);
void ShowWait();

// --- Section (section_menus.cpp) ---------------------------------------------------------------
// Loads the section of `letter` with its ratings; false when it is refused (not at its last
// round). Errors reach the caller with their step label.
bool LoadSection(Finals& finals, char letter);
void SaveSection(Finals& finals);
Next ShowSectionMenu(Finals& finals);
Next SectionMenuOne(Finals& finals);
Next SectionMenuTwo(Finals& finals);

// --- Standings (standings_report.cpp) ----------------------------------------------------------
void ComputeStandings(Finals& finals);
Next FinalStandingsReport(Finals& finals);
Next ChooseStandingsVariant(Finals& finals);
std::string FinalPositionFileName(std::string_view code, char letter);
void WriteFinalPositions(Finals& finals);

// --- Program menu (finals.cpp) -------------------------------------------------------------------
Next ProgramMenu(Finals& finals, bool keep_section);

}  // namespace finals
