// The state of NATRATE: one instance per run, created inside NatrateMain.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/files/member_codes.h"
#include "common/files/section.h"
#include "common/files/tournament.h"
#include "common/print/print_destination.h"
#include "common/screens/context.h"
#include "common/screens/program_state.h"
#include "common/screens/screen_routines.h"

namespace natrate {

// Where the program goes next: every screen returns the next one (step labels in the
// comments), so long sessions never grow the stack.
enum class Next {
  kChooseSection,          // the section choice (start-up and menu key "9")
  kRatingMenu,             // 130: the program menu, drawn anew
  kInitialRatings,         // 1000: menu key "1"
  kCorrectRatings,         // 2000: menu key "2"
  kRatingChangeMenu,       // menu key "3"
  kRatingChanges,          // 3000: the national change listing
  kMasterNorms,            // 3050: after every change listing
  kMemberCodesMenu,        // menu key "4"
  kEnterMemberCodes,       // 6000: menu key "/", member-code menu key "2"
  kAcquireMemberCodes,     // member-code menu key "1"
  kInternationalChanges,   // change submenu key "2": the international change after a round
  kForecastMenu,           // menu key "6"
  kNationalForecast,       // 7000
  kInternationalForecast,  // 7500
  kCompetitorList,         // menu key "5"
  kRatingTables,           // 9000: menu key "7"
};

inline constexpr const char* kStatusText = " - NATRATE5 -  Rel.  2011 ";
inline constexpr const char* kTitleText = " TORNEO DI SCACCHI (FESTIVAL)  -  TORNEO  ";
inline constexpr const char* kRoundWord = "TURNO";
inline constexpr const char* kTournamentWord = "TORNEO";
inline constexpr int kTitleColumn = 15;
inline constexpr int kMaxPlayers = common::kMaxRecords;

// The line of a player in the listings: number, name and province, category, national
// rating, K, international rating, member code.
inline const std::string kLineTemplate =
    std::string("###  \\") + std::string(26, ' ') + "\\  \\\\    ####   ##     \\  \\ \\     \\";

// The player table beside the section's records, national ratings, K and international rating
// texts: indexed by player number, slot 0 empty (an unrated opponent).
struct PlayerTable {
  std::array<int, kMaxPlayers + 1> scores{};  // half points; "S" counts 2
  common::MemberCodes member_codes;
};

// The frame's config: section names, planned rounds, city, arbiter, start date. Its section:
// letter ('=' before the first choice), index, title, planned rounds (the configuration's),
// current round, count N, records, national ratings, K, international rating texts.
struct Natrate : common::SectionFrame {
  // The print file stays open after leaving "FILE " until "FILE " is chosen again.
  Natrate() : SectionFrame(common::PrintDestination::FileClosing::kWhenChosenAgain) {}

  // --- Screen, input and report routines -------------------------------------------------
  // A notice the menu shows once (the print file was closed by an error).
  std::string menu_notice;

  // --- The loaded section ----------------------------------------------------------------
  PlayerTable table;
  int completed_round = 0;  // the current round, or one less while a record lacks its result
};

// "Nome (o num.) " until a player or an empty answer; a miss beeps, a typed number's fraction is
// cut off, and the player's first 26 characters replace the answer on the screen. Its field,
// as every field of the program, refuses "+", "," and ":".
inline const common::FindRules kFindRules{
    .beep_when_not_found = true, .truncate_number = true, .ask_again = true, .echo_characters = 26};
// The first 55 columns of a player's line, up to the K: what every listing starts with.
std::string PlayerLinePrefix(const Natrate& natrate, int player);

// --- Section and rating data (section_data.cpp) -------------------------------------------------
void LoadSection(Natrate& natrate, char letter);
void SaveRatings(Natrate& natrate);
Next EnterInitialRatings(Natrate& natrate);
Next CorrectRatings(Natrate& natrate);

// --- National rating change and the norm check (rating_change.cpp) ---------------------------
Next ListRatingChanges(Natrate& natrate);
Next CheckMasterNorms(Natrate& natrate);

// --- Member codes (member_codes.cpp) ------------------------------------------------------------
Next MemberCodesMenu(Natrate& natrate);
Next EnterMemberCodes(Natrate& natrate);
Next AcquireMemberCodes(Natrate& natrate);

// --- Forecasts, international change, competitor list (forecasts.cpp) --------------------------
Next RatingChangeMenu(Natrate& natrate);
Next ForecastMenu(Natrate& natrate);
Next ForecastNationalChanges(Natrate& natrate);
// Forecast mode: loss, draw and win of the round being played; else the change after it.
Next ListInternationalChanges(Natrate& natrate, bool forecast);
Next CompetitorList(Natrate& natrate);

// --- National rating tables (rating_tables.cpp) --------------------------------------------------
Next PrintRatingTables(Natrate& natrate);

}  // namespace natrate
