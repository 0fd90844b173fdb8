// The state of INTLIST: one instance per run, reset at every start; nothing is kept between
// runs.
#pragma once
#include <array>
#include <string>

#include "common/screens/context.h"
#include "common/screens/program_state.h"
#include "common/screens/screen_routines.h"

namespace intlist {

// Where the program goes next: each screen returns the next one, so that the menu round
// trips never grow the stack.
enum class Next {
  kProgramMenu,  // step 5400
  kConversion,   // step 6000
  kSearch,       // step 9300
  kRankings,     // step 30000
};

inline constexpr const char* kRawListing = "LISTAFID";
inline constexpr const char* kConvertedList = "WRLST.TXT";
inline constexpr const char* kFolderFile = "CARTELLA";
// One key chooses a raw list, so at most nine are offered.
constexpr int kMaxRawLists = 9;

// What the rankings keep between one ranking and the next, for the whole run.
struct RankingsState {
  bool all_federations = false;  // the toggle: Italy only, or every federation
  std::string under_limit;       // the limits last typed; the editor starts with them
  std::string over_limit;
};

struct Intlist : common::ProgramFrame {
  std::string folder;     // the working folder, as "CARTELLA" holds it
  std::string year_text;  // "20" and the last two digits of today's year
  std::array<std::string, kMaxRawLists + 1> raw_lists;  // entries 1 to 9 of the latest listing
  RankingsState rankings;
  // The sorted copy is the sort of the list on disk: the last sort of this run succeeded.
  bool sorted = false;
};

// The row of a list record on the screen and in the ranking files: nine text fields of 8, 31,
// 2, 3, 4, 3, 8, 2 and 2 characters.
inline constexpr const char* kRowTemplate =
    "\\      \\ \\                             \\ \\\\   \\ \\  \\  \\  \\ \\  "
    "\\      \\ \\\\ \\\\";
inline constexpr int kListFile = 4;
// INTLIST's line editor: ESC cancels, every byte is taken.
inline const common::EditRules kEdit{.any_byte = true, .escape_cancels = true};

// The screens, each in its own file.
Next ProgramMenu(Intlist& intlist);  // intlist.cpp
Next Conversion(Intlist& intlist);   // conversion.cpp
Next Search(Intlist& intlist);       // search.cpp
Next Rankings(Intlist& intlist);     // rankings.cpp

// Sorts the list into its copy by rating, highest first (step 950). When the list is there but
// its copy could not be made anew, the words of why: the list could not be read, or the copy
// could not be written; else nullptr.
const char* SortInternationalList(Intlist& intlist);
inline constexpr const char* kListUnreadable = "Impossibile leggere WRLST3.TXT";
inline constexpr const char* kSortFailed = "Impossibile scrivere SORTFIDE";

}  // namespace intlist
