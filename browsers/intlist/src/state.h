// The state of INTLIST: one instance per run, reset at every start; nothing is kept between
// runs.
#pragma once
#include <array>
#include <string>

#include "common/context.h"

namespace intlist {

// Where the program goes next: each screen returns the next one, so that the menu round
// trips never grow the stack.
enum class Next {
  kMenu,        // step 5400
  kConversion,  // step 6000
  kSearch,      // step 9300
  kRankings,    // step 30000
};

inline constexpr const char* kRawListing = "LISTAFID";
inline constexpr const char* kConvertedList = "WRLST.TXT";
inline constexpr const char* kFolderFile = "CARTELLA";
// One key chooses a raw list, so at most nine are offered.
constexpr int kMaxRawLists = 9;

struct Intlist {
  common::InputState in;
  std::string folder;     // the working folder, as the title shows it
  std::string year_text;  // "20" and the last two digits of today's year
  int all_federations = 0;  // the rankings' toggle: 0 Italy only, 1 every federation
  std::array<std::string, kMaxRawLists + 1> raw_lists;  // entries 1 to 9 of the latest listing
};

// The screens, each in its own file.
Next Menu(Intlist& s);        // intlist.cpp
Next Conversion(Intlist& s);  // conversion.cpp

// Sorts the list into its copy by rating, highest first (step 950).
void SortInternationalList();

}  // namespace intlist
