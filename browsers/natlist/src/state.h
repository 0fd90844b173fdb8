// The state of NATLIST: one instance per run, reset at every start; nothing is kept between
// runs.
#pragma once
#include <string>

#include "common/files/rating_list.h"
#include "common/screens/context.h"
#include "common/screens/program_state.h"

namespace natlist {

// Where the program goes next: each screen returns the next one, so that the round trips
// between the menus and the lists never grow the stack.
enum class Next {
  kProgramMenu,  // step 5400
  kSearch,       // step 9300
  kListEntry,    // step 29800: the year texts taken, then the list menu
  kListMenu,     // step 30000
  kComplete,     // step 30100
  kWomen,        // step 30200
  kUnder,        // step 30290
  kOver,         // step 30390
};

// The list file is read under this number; the text files of the lists are written under 3.
constexpr int kListFile = 4;
constexpr int kTextFile = 3;

struct SearchState {
  common::SurnameSearch search;
  common::CandidatePage page;
};

struct ListsState {
  std::string under_limit;  // the limit last typed for each list, offered again
  std::string over_limit;
  std::string year2;  // the last two digits of today's year, taken at "L"
  std::string year4;
  long long record = 0;  // the record the lists read last; the trap shows it
};

struct Natlist : common::ProgramFrame {
  bool present = false;  // the list file is there and open
  long long count = 0;   // its records, the last one possibly without its line end
  SearchState search;
  ListsState lists;
};

// Closes and opens the list again and counts its records (step 9010). A missing list stays
// missing: the count is 0 and nothing is open.
void OpenNationalList(Natlist& natlist);

// One record of the list as a row of 75 characters; `birth` stands at columns 32-38.
std::string ListRow(const std::string& birth);

// The screens, each in its own file.
Next ProgramMenu(Natlist& natlist);  // natlist.cpp
Next Search(Natlist& natlist);       // search.cpp
Next ListEntry(Natlist& natlist);    // lists.cpp
Next ListMenu(Natlist& natlist);
Next RunList(Natlist& natlist, Next list);

}  // namespace natlist
