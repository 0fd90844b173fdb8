// The tournament chooser that ENTRIES and LAUNCHER show: the listing of the tournaments in the
// working folder and their numbered table, four to a row.
#pragma once
#include <string>
#include <vector>

namespace common {

constexpr int kMaxTournaments = 100;

struct TournamentList {
  std::vector<std::string> codes;  // at most 100, in the listing's order
  bool more = false;               // the listing held more codes than the table takes
};

// Steps 2000-2010: "LISTA" made anew from the section files A present and opened as file 1;
// the open raises its error (step 2010) when the listing cannot be read.
void OpenTournamentListing();
// Steps 2020-2040: the codes of the open listing (each name without its ".A"), refused codes
// skipped, at most 100; file 1 closed.
void ReadTournamentListing(TournamentList& list);

struct ChooserLayout {
  // ENTRIES: a rule under the title and another after the list; else an empty row under the
  // title, and a line end and an empty row after the list.
  bool rules = true;
  // The 100th entry numbered "100", as it is typed, rather than by the last two digits.
  bool full_hundred = false;
};

// Step 2080: clears the screen and writes the title at row 2, column 12 (the cursor shown),
// then the entries from row 4, 19 columns each; when the listing held more than 100 codes, a
// notice on row 25. The cursor stays after the list.
void ShowTournamentList(const TournamentList& list, const ChooserLayout& layout);

}  // namespace common
