// The state of REVIEW: one instance per run, created inside ReviewMain.
#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/section.h"
#include "common/files/tournament.h"
#include "common/print/print_destination.h"
#include "common/screens/context.h"
#include "common/screens/program_state.h"
#include "common/screens/screen_routines.h"
#include "review/review.h"

namespace review {

// Where the program goes next (step labels in the comments); each screen returns the next.
enum class Next {
  kProgramMenu,        // 5470: the section letter "=", no round under review
  kSectionMenu,        // 3700
  kStandings,          // 9000: the standings after the round under review
  kRoundResults,       // 4500: the round under review board by board
  kIrregularPairings,  // 4600: the pairings that crossed score groups
  kCrossTable,         // 5600: the board of the section up to the round under review
  kPlayerSheets,       // 6480: the sheet of any player, on the screen
  kResultCards,        // 8400: the result cards of a past round
};

inline constexpr const char* kStatusText = "Zidazora Sistemi Rel.  2011 WIN 7";
inline constexpr const char* kTitleText = " TORNEO DI SCACCHI (FESTIVAL) - Sist.";
inline constexpr int kTitleColumn = 13;
inline constexpr const char* kCreditLine = "Elaboraz. M.Daziv - Dedad\r";
inline constexpr const char* kAdjournedNote = "  * Partita sospesa";
inline const std::string kRule80(80, '-');
// The player search: a miss beeps, a typed number is rounded to the nearest record number.
inline const common::FindRules kFindRules{.beep_when_not_found = true};

struct Review : common::SectionFrame {
  Review() : SectionFrame(common::PrintDestination::FileClosing::kAtEveryChange) {}

  // --- The loaded section ----------------------------------------------------------------
  std::string system_name = "Italosvizz. FSI";
  // The section has no record or no round: nothing to rebuild, no rows to show.
  bool no_round = false;

  // --- The round under review ------------------------------------------------------------
  RoundModel model;
  std::array<std::string, kTableSize> info;  // " ", category, " ", national rating text
};

// Reads the section file of `letter` into `s` as the section load does (step 100 when the file
// cannot be opened).
void ReadSection(const Review& review, char letter, common::Section& s);
// Records 1 to n from the highest score down, in record order inside a score, each dummy record
// after the real players of its score; the range of scores always holds `round` half points.
std::vector<int> ScoreOrder(std::span<const std::string> records,
                            const std::array<int, kTableSize>& scores, int n, int round);
// The records of the section as the round model reads them (entry 0 unused).
std::vector<std::string> Records(const Review& review);
// Moves the round under review by `step` (kept between 1 and the current round), rebuilds it
// and reads the ratings shown with it.
void MoveRound(Review& review, int step);
Next SectionMenu(Review& review);
Next RoundStandings(Review& review);
Next RoundResults(Review& review);
Next CheckIrregularPairings(Review& review);
Next CrossTable(Review& review);
Next PlayerSheets(Review& review);
Next ResultCards(Review& review);

}  // namespace review
