// The list of the boards of a round, sent to the print destination.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/files/section.h"
#include "common/print/print_destination.h"
#include "common/screens/context.h"

namespace common {

struct PairingsRules {
  // Characters of each name on a board line.
  int name_columns = 25;
  // Each name followed by the player's list rating text in 5 columns.
  bool ratings = false;
  // A blank after the round number of the heading.
  bool blank_after_round = false;
  // The board of an absence dummy is not played: only its rule shows.
  bool skip_absent_boards = false;
  // What pages the screen: each board line, or the headings and the rules.
  bool boards_page = false;
  bool headings_page = false;
  // After the boards, with an odd number of withdrawn players.
  enum class Withdrawn {
    kNotShown,
    // The player left over against the first withdrawn one, then the other withdrawn pairs,
    // names in `pair_name_columns`, and a rule.
    kPairs,
    // The player left over winning by forfeit against the first withdrawn one, and a rule.
    kForfeitWin,
  } withdrawn = Withdrawn::kNotShown;
  int pair_name_columns = 20;
  // An empty line after the last rule.
  bool closing_empty_line = false;
  // The credit line closes the print file's copy.
  bool credit_in_print_file = false;
};

struct PairingsSource {
  std::string_view section_name;
  std::string_view date_text;
  int active_count = 0;     // players in the pairing: entries 1 to P make the boards
  int withdrawn_count = 0;  // players after them
  const std::array<std::string, kMaxRecords + 1>* list_ratings = nullptr;  // with `ratings`
  std::string_view credit;
};

// Two heading lines (the section name and the round; the title and the date), then one line
// per board between rules: board number, White's and Black's names, their numbers. On the
// screen the list ends with a wait for any key. A pairing-list entry outside the section's
// records is error 9. `section` gives the records, the pairing list, the record count, the
// current round and the title.
void PrintPairings(const PrintDestination& destination, InputState& in, const Section& section,
                   const PairingsSource& source, const PairingsRules& rules);

}  // namespace common
