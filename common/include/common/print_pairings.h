// The list of the boards of a round, sent to the print destination.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/print_destination.h"
#include "common/section.h"

namespace common {

enum class PairingsLayout {
  // ENTRIES' round 1: every pair of the pairing list as a board, names in 25 columns; a rule
  // and an empty line close the list.
  kEntriesRound1,
  // ROUNDS' boards (MODO 1): the boards of the active players, names in 23 columns followed by
  // the list ratings, boards of an absence dummy left out, each board line paged on the screen;
  // with an odd number of withdrawn players the pairs after the boards follow; the credit line
  // closes the print file's copy.
  kRoundsBoards,
  // FINALS' boards (MODO 1): the boards of the active players, names in 18 columns; with an
  // odd number of withdrawn players the player left over is shown winning by forfeit against
  // the first withdrawn one; the heading and rule lines page the screen.
  kFinalsBoards,
};

struct PairingsSource {
  std::string_view section_name;
  std::string_view date_text;
  // ROUNDS' and FINALS' boards only.
  int active_count = 0;     // players in the pairing: entries 1 to P
  int withdrawn_count = 0;  // players after them
  const std::array<std::string, kMaxRecords + 1>* list_ratings = nullptr;
  std::string_view credit;
};

// Two heading lines (the section name and the round; the title and the date), then one line
// per board between rules: board number, White's and Black's names, their numbers. On the
// screen the list ends with a wait for any key. A pairing-list entry outside the section's
// records is error 9. `section` gives the records, the pairing list, the record count, the
// current round and the title.
void PrintPairings(const PrintDestination& destination, InputState& in, const Section& section,
                   const PairingsSource& source, PairingsLayout layout);

}  // namespace common
