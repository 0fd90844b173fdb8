// The score slips of the boards of the round being played.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/files/section.h"
#include "common/print/print_destination.h"
#include "common/screens/context.h"
#include "common/screens/screen_routines.h"

namespace common {

struct SlipRules {
  // The board number's field, and how a typed number is taken: by its whole part, or rounded.
  EditRules board_field{};
  bool board_whole_part = false;
  // The wait shown while the slips are written.
  int wait_row = 12;
  std::string_view wait_text = "Aspetta. ";
  // One empty line before the first slip.
  bool empty_line_first = false;
  // The lines of the slips page the screen.
  bool lines_page = false;
  // A rule opens each slip.
  bool rule_first = false;
  // An empty line between the title line and the "Torneo" line.
  bool empty_line_after_title = false;
  // What stands between the round number and the board number of the "Torneo" line.
  std::string_view board_label = "       -   tavolo: ";
  // An empty line after the "Torneo" line.
  bool empty_line_after_heading = false;
  // Blanks between "BIANCO" and "NERO".
  int heading_gap = 30;
  enum class Players {
    // The two records side by side with "-" between them, a line of colours and a line of
    // games (opponent number and result sign) round by round, the list rating texts in 6
    // columns, one empty line.
    kRecordsWithGames,
    // The two names under their headings, a line of colours, the ratings as numbers, two empty
    // lines.
    kNamesWithColours,
    // The names (15 characters) with both numbers between them; the colours, the games and
    // the points of each player, White's side at most 40 columns, Black's the last 38 of its
    // text behind 35 blanks, neither padded; one empty line. No ratings.
    kNamesWithHistories,
  } players = Players::kRecordsWithGames;
  // Empty lines before the closing rules, and (when `empty_lines_after_rule`) after them.
  int closing_empty_lines = 1;
  bool empty_lines_after_rule = true;
  // The closing rules, one after the other, and their width (also of the opening rule).
  int closing_rules = 1;
  int rule_width = 78;
};

struct SlipSource {
  std::string_view section_name;
  std::string_view date_text;
  const std::array<int, kMaxRecords + 1>* scores = nullptr;  // half points
  int active_count = 0;  // pairing-list entries before the withdrawn players
  const std::array<std::string, kMaxRecords + 1>* rating_texts = nullptr;  // kRecordsWithGames
  const std::array<int, kMaxRecords + 1>* ratings = nullptr;               // kNamesWithColours
  // The round of the slips, the games before it making the histories; 0: the current round.
  int round = 0;
  // The boards of that round (entries 2b-1, 2b); null: the section's pairing list.
  const std::array<int, kMaxRecords + 1>* pairing = nullptr;
};

// Asks for a board ("Tavolo N'"); a number from 1 to half the record count prints that board's
// slip, any other answer the slips of every board (the last one pairs the unpaired player with
// the first withdrawn one when they are odd).
void ScoreSlips(const PrintDestination& destination, InputState& in, const Section& section,
                const SlipSource& source, const SlipRules& rules);
// The slip of board `board` alone, without question or wait.
void PrintSlip(const PrintDestination& destination, InputState& in, const Section& section,
               const SlipSource& source, const SlipRules& rules, int board);

}  // namespace common
