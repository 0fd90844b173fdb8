// The box-drawn rating tables of the rating programs: one column per player, five to a strip,
// the player's head rows, one line per round and the summary rows, in code-page-437 boxes.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/section.h"
#include "common/print/print_destination.h"
#include "common/rating/rating.h"
#include "common/screens/context.h"

namespace common {

// Code-page-437 characters of the boxes.
inline constexpr char kBoxSide = '\xBA';      // double vertical bar, the end of every cell
inline constexpr char kBoxThin = '\xB3';      // single vertical bar inside a round cell
inline constexpr char kBoxHalf = '\xAB';      // a drawn game
inline constexpr char kBoxMarkDown = '\xD1';  // sub-column mark of a rule, down
inline constexpr char kBoxMarkUp = '\xCF';    // sub-column mark of a rule, up
inline constexpr int kBoxStripCells = 5;

// How the tables of one program are laid out and paced.
struct BoxTableRules {
  // Sub-column marks of the rule above the round lines, of the rule below them and of the
  // bottom border.
  char mark_over_rounds = kBoxMarkDown;
  char mark_under_rounds = kBoxMarkUp;
  char mark_bottom = kBoxMarkUp;
  // A thin rule between two round lines.
  bool rule_between_rounds = false;
  // An empty line before every strip.
  bool blank_line_before_strip = true;
  // On the screen every strip is drawn from row 1, over what the screen shows.
  bool strip_from_top_on_screen = false;
  // The heading comes again before every strip after this many strips; 0: once.
  int strips_per_heading = 0;
  // On the screen, with more than 6 round lines, a wait for any key after the round lines.
  bool wait_after_long_rounds = false;
  // On the screen, a heading or rule line that leaves the cursor below row 23 waits for a key
  // and clears the screen.
  bool lines_page_the_screen = false;
  // A table without any player ends after the row head of its first row.
  bool stop_when_empty = false;
  // Written to the print file, with a line end, after the last strip.
  std::string closing_text_on_file;
};

// A row of the tables: its 3-character label and the cell of a player (12 characters and
// the bar).
struct BoxRow {
  std::string label;
  std::function<std::string(int player)> cell;
};

struct BoxTable {
  std::vector<std::string> heading;  // lines
  std::vector<int> players;          // the columns, in order
  std::vector<BoxRow> head_rows;     // above the round lines
  int rounds = 0;
  std::function<std::string(int player, int round)> round_cell;
  std::vector<BoxRow> foot_rows;  // below the round lines
};

// Prints the heading and the strips to `out`; on the screen each strip ends with a wait for
// a key, where Escape ends the tables.
void PrintBoxTables(const PrintDestination& out, InputState& in, const BoxTableRules& rules,
                    const BoxTable& table);

// The name fields of a record as the tables show them: the surname up to the first blank
// among the first 13 characters (else the first 12), the given names from the character after
// it up to one character past the next blank; both padded or cut to 12. Province (record
// columns 26-28) and category (29-30) as stored.
struct NameFields {
  std::string surname, given, province, category;
};
NameFields SplitPlayerName(std::string_view record);

// What a player's cell of one round shows. A win without a game over the board (a forfeit, an
// opponent marked withdrawn, a round with a dummy on either side) shows "+", a loss without one
// "-", both with opponent 0; a draw the one-half glyph; any other result character ("S", "Z")
// as stored; a missing one is empty.
struct BoxRound {
  int opponent = 0;       // as read, or 0 when the game was not played over the board
  int read_opponent = 0;  // as read
  std::string symbol;
  int value = 0;     // half points of the stored result ("S" and "Z" 0)
  char kind = '\0';  // the player's kind letter of the round; 0 when missing
  char opponent_kind = '\0';
  bool with_dummy = false;  // the player or the opponent is a dummy record
  // What the tables' rating summaries count as a game: a rated game as the national rating
  // change counts it.
  bool CountsAsGame() const {
    return CountsForRating(kNationalRatingRules, kind, opponent_kind, with_dummy);
  }
};
// An opponent number outside the section is error 9.
BoxRound RoundCell(const Section& section, int player, int round);

}  // namespace common
