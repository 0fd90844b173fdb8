// The state of INTRATE: one instance per run, created inside IntrateMain.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/files/section.h"
#include "common/files/tournament.h"
#include "common/print/print_destination.h"
#include "common/screens/context.h"
#include "common/screens/program_state.h"
#include "common/screens/screen_routines.h"

namespace intrate {

// Where the program goes next; every screen returns the next one, so the stack never grows.
enum class Next {
  kChooseSection,               // 450: start-up and menu key "9"
  kProgramMenu,                 // 130: the title and program menu, drawn anew
  kEnterInternationalData,      // menu key "7"
  kAcquireInternationalData,    // menu key "8"
  kWriteRatingReport,           // menu key "1"
  kCorrectInternationalRating,  // menu key "2"
  kCompetitorList,              // menu key "5"
  kInternationalTables,         // menu key "3"
  kRatingCard,                  // menu key "6"
};

inline constexpr const char* kStatusText = " Rel.  2013  ";
inline constexpr const char* kTitleText = " TORNEO DI SCACCHI (FESTIVAL)  - TORNEO ";
inline constexpr const char* kRoundWord = "TURNO";
inline constexpr int kTitleColumn = 10;
inline constexpr int kOfferedSections = 4;  // A to D: the international sections
inline constexpr int kMaxPlayers = common::kMaxRecords;
inline constexpr const char* kUnknown = "-";  // a code or birth date not known yet

// The report flag: once the rating report is written, the ratings and the international data
// stay in memory only, so the report and the files it was made from agree.
inline constexpr const char* kReportWritten = "SI";
inline constexpr const char* kReportNotWritten = "NO";

// Per player number, beside the section's records and international rating texts; row 0 empty.
struct PlayerTable {
  std::array<int, kMaxPlayers + 1> scores{};             // half points; "S" counts 2
  std::array<std::string, kMaxPlayers + 1> codes;        // international code, "-" unknown
  std::array<std::string, kMaxPlayers + 1> birth_dates;  // "AAAAmmGG" or a year, "-" unknown
  // The place in the international ranking made at the load (ranking.cpp).
  std::array<int, kMaxPlayers + 1> places{};
  // The tranche performance of an internationally unrated player, set by the last rating
  // report of whatever section (report.h); a load does not clear it.
  std::array<int, kMaxPlayers + 1> tranche_performances{};
};

// The frame's config: section names, planned rounds, city, arbiter, start date; its date text
// is not shown by this program; its section's letter is '=' before the first choice.
struct Intrate : common::SectionFrame {
  // Every file is closed at each change of destination.
  Intrate() : SectionFrame(common::PrintDestination::FileClosing::kAtEveryChange) {}

  // --- Screen, input and report routines -------------------------------------------------
  // The destination text stays empty until a load finds the international data file or the
  // operator chooses a destination.
  bool destination_shown = false;
  // A notice the menu shows once.
  std::string menu_notice;

  // --- The loaded section ----------------------------------------------------------------
  PlayerTable table;
  int dummy_count = 0;
  std::string report_flag = kReportNotWritten;
};

// "Nome (o num.) " at column 1 until a player or an empty answer; a miss beeps, a typed number's
// fraction is cut off, and the player's first 30 characters then follow at column 15 with a
// line end.
inline const common::FindRules kFindRules{.beep_when_not_found = true,
                                          .truncate_number = true,
                                          .ask_again = true,
                                          .echo_characters = 30,
                                          .echo_line_end = true,
                                          .ask_at_column_one = true};

// --- Section and rating data (section_data.cpp) -------------------------------------------------
void LoadSection(Intrate& intrate, char letter);
// CODE.SFI; a missing file is written at once with every player unrated, a short one leaves
// the players after its end unrated.
void LoadRatings(Intrate& intrate);
// False when nothing was written because the report was already made.
bool SaveRatings(Intrate& intrate);

// --- International ranking (ranking.cpp) ----------------------------------------------------
// Ranks every record of the loaded section, dummies included, into the place table; shows the names
// of the tie-break stages it runs.
void RankSection(Intrate& intrate);

// --- Competitor list and rating corrections (competitors.cpp) -------------------------------
Next CompetitorList(Intrate& intrate);
Next CorrectInternationalRating(Intrate& intrate);

// --- International data (international_data.cpp) ------------------------------------------------
// Reads CODE.SCO into the tables; true when it held a line for every player.
bool LoadInternationalData(Intrate& intrate);
bool SaveInternationalData(Intrate& intrate);
std::string InternationalDataFileName(std::string_view code, char letter);
Next EnterInternationalData(Intrate& intrate);

// --- Codes and birth years from the international list (acquire.cpp) -----------------------------
// The first 8 characters of the surname in mixed case, a comma and the rest of the name, as the
// list writes "Surname, Given name"; the surname ends at the first blank from the fifth
// character on, so that a short particle stays with it.
std::string InternationalSearchKey(std::string_view record);
Next AcquireInternationalData(Intrate& intrate);
// The notice of a change that stays in memory because the report was already written.
inline constexpr const char* kNotSavedNotice =
    "File .ELO gia' generato: modifiche non salvate su file";

// --- International tables and the rating card (tables.cpp, card.cpp) ---------------------------
// The rating a player's international rating text stands for; 0 for an internationally unrated
// player (a text that is no rating included).
int InternationalValue(const Intrate& intrate, int player);
// The name fields of the international prints: a federation with a blank (an Italian province)
// is "ITA"; the national categories show as a blank title.
struct InternationalName {
  std::string surname, given, federation, title;
};
InternationalName InternationalNameOf(const Intrate& intrate, int player);
// The games against internationally rated opponents: not a withdrawal of either side, not a
// forfeit of the player's, the opponent's rating not marked "t". For a rated player an opponent
// more than 400 away counts at the 400 limit.
struct RatedAverage {
  int games = 0;
  int points = 0;    // half points
  std::string text;  // the average in 4 characters, blanks without games
};
RatedAverage RatedOpponentsAverage(const Intrate& intrate, int player);
Next PrintInternationalTables(Intrate& intrate);
Next PrintRatingCard(Intrate& intrate);

}  // namespace intrate
