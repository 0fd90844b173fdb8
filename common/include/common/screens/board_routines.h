// The boards of a round and their results, as the programs that take and show results share
// them: the players of a board, the result as a short text, one board line, the result keys
// and the column rules of tabular pages.
#pragma once
#include <string>
#include <string_view>

#include "common/files/section.h"
#include "common/screens/context.h"

namespace common {

// Writes text read from a file as one screen item: every byte shown as its glyph.
void WriteTextItem(std::string_view text, bool end_line = false);

// From row 4, column 11, item by item, "<title>  -  TURNO n  - SERIE  L (<name>)": an item that
// would pass column 80 starts row 5.
void SectionHeaderLine(const Section& section, const Config& config, bool end_line);

// White and Black of board b: pairing-list entries 2b-1 and 2b (0 outside the list).
void BoardPlayers(const Section& section, int board, int* white, int* black);
// The same from a pairing list of `count` entries other than the section's.
void BoardPlayers(const std::array<int, kMaxRecords + 1>& pairing, int count, int board, int* white,
                  int* black);

struct BoardResult {
  int white_points = 0;  // half points
  int black_points = 0;
  std::string text;  // "1-0", "0-1", " X ", "0-0", ".5-0", "0-.5", " S ", maybe with "F"
};

struct BoardResultRules {
  // Half points each player counts for an adjourned game ("S"), shown " S "; below 0 the
  // program has no adjourned results and "S" counts nothing.
  int adjourned_points = 2;
  enum class ForfeitMark {
    kNotOverTheBoard,  // "F" when White's kind letter is neither "B" nor "N"
    kForfeitLetter,    // "F" only when White's kind letter is "F"
    kNever,
  } forfeit = ForfeitMark::kNotOverTheBoard;
};
// Half points of a result character under a program's adjourned value: below 0 "S" counts
// nothing.
int ResultValue(char result, int adjourned_points);

// Points joined by "-" (" X " for one half point each), "F" appended when `forfeit`.
std::string ResultTextFromPoints(int white_points, int black_points, bool forfeit);
// The result of a board from the two records: of `round`, or with round 0 the records' last
// characters (the round being played).
BoardResult BoardResultText(std::string_view white_record, std::string_view black_record, int round,
                            const BoardResultRules& rules = {});

// On the screen whatever the print destination: White's number as a printed number, column 6,
// 13 characters of White's record, Black's number, column 25, 12 characters of Black's record,
// then `trailing_blanks` blanks; no line end.
void PrintBoardLine(int white, std::string_view white_record, int black,
                    std::string_view black_record, int trailing_blanks = 4);

struct ResultKeyRules {
  char double_zero = '0';     // the result character both players get for "Z"
  bool adjourned_key = true;  // "S" reports an adjourned game
  bool forfeit_key = true;    // "F" marks a forfeit and waits for the result
};
struct ResultKey {
  enum Kind { kResult, kAdjourned, kExit } kind = kExit;
  char white = ' ', black = ' ';  // for kResult
  // "F" came before the result key. Every call starts without it, so no forfeit ever
  // outlives the entry it was typed for.
  bool forfeit = false;
};
// Keys ("1", "0", "X", "Z", "!", "?", "S", "F" and Enter; letters in either case) until one
// decides; "F" shows "-FORF." at the cursor. Other keys are ignored.
ResultKey DecodeResultKey(InputState& in, const ResultKeyRules& rules = {});

// The sign of a result character in cross tables and score slips: "2" "+", "1" "=", "0" "-",
// any other character unchanged, a missing result a blank.
char ResultSign(char result);
// The number value of round r's opponent columns, as the sheets and the cross table show it; an
// exponent form such as "9E9" is held at 999, the most three columns hold.
int OpponentValue(std::string_view record, int round);
// The cells of rounds 1 to `rounds` of a record in a cross table: for each round "###!! " with
// the opponent number, the kind letter and the result sign.
std::string CrossTableCells(std::string_view record, int rounds);

// Column rules at columns 14, 20 and 50 over the standard frame and a small box at columns
// 70-77, rows 2-4; leaves the cursor at row 21, column 52.
void DrawColumnFrame();

}  // namespace common
