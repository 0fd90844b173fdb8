/*
 * Turns pairing lists and stored round records into the text of a board, and typed keys back into
 * result characters. Results are counted in half points, '2' for a win, '1' for a half point and
 * '0' for nothing, and the display text halves them. BoardResultText reads two records through the
 * small helpers, where a round of 0 or less means the latest one, and hands the points to
 * ResultTextFromPoints. PrintBoardLine leaves the cursor after the names, so a result or the
 * forfeit mark can follow on the same line.
 */
#include "common/screens/board_routines.h"

#include <algorithm>

#include "common/files/tournament.h"
#include "common/screens/screen_routines.h"
#include "support/support.h"

namespace common {

namespace {

std::string PointsText(int half_points) {
  // The number text of the points without its sign blank: "1", ".5", "0".
  return sup::NumberText(static_cast<float>(half_points) / 2.0f).substr(1);
}

char ResultCharacter(RecordView record, int round) {
  return round <= 0 ? record.LatestResult() : record.Stored(round).Result(' ');
}

char KindLetter(RecordView record, int round) {
  return round <= 0 ? record.LatestKind() : record.Stored(round).Kind(' ');
}

}  // namespace

void SectionHeaderLine(const Section& s, const Config& config, bool end_line) {
  sup::MoveCursor(4, 11);
  // Cut or padded to exactly 25 characters, so the round and section that follow start in the same
  // column whatever the title's length.
  std::string title = s.title.substr(0, 25);
  title.resize(25, ' ');
  WriteTextItem(title);
  for (const std::string& item :
       {std::string("  -  "), std::string("TURNO"), sup::NumberText(s.current_round) + " ",
        std::string(" - "), std::string("SERIE"), std::string("  "), std::string(1, s.letter),
        std::string(" (")})
    sup::WriteItem(item);
  WriteTextItem(config.names[s.index]);
  sup::WriteItem(")", end_line);
}

void WriteTextItem(std::string_view text, bool end_line) {
  sup::FitItem(text.size());
  sup::ConsoleWriteGlyphs(text, end_line);
}

void BoardPlayers(const Section& section, int board, int* white, int* black) {
  BoardPlayers(section.pairing, section.count, board, white, black);
}

void BoardPlayers(const std::array<int, kMaxRecords + 1>& pairing, int count, int board, int* white,
                  int* black) {
  // Board b takes entries 2b-1 and 2b of the list. An entry past count reads as 0, meaning no
  // player: with 7 records, board 4 gives pairing[7] as white and 0 as black.
  auto entry = [&](int k) { return k >= 1 && k <= count ? pairing[k] : 0; };
  *white = entry(2 * board - 1);
  *black = entry(2 * board);
}

std::string ResultTextFromPoints(int white_points, int black_points, bool forfeit) {
  // Points are half points: 2 and 0 give "1-0", 1 and 0 give ".5-0", and 1 and 1 give " X "
  // instead of ".5-.5".
  std::string text = white_points == 1 && black_points == 1
                         ? " X "
                         : PointsText(white_points) + "-" + PointsText(black_points);
  if (forfeit) text += "F";
  return text;
}

int ResultValue(char result, int adjourned_points) {
  // A negative adjourned_points means that adjourned games are not in use; it counts as 0 here so
  // that it never lowers a score.
  return ResultHalfPoints(result, adjourned_points < 0 ? 0 : adjourned_points);
}

BoardResult BoardResultText(std::string_view white_record, std::string_view black_record, int round,
                            const BoardResultRules& rules) {
  BoardResult result;
  char white = ResultCharacter(RecordView(white_record), round);
  char black = ResultCharacter(RecordView(black_record), round);
  // White's character alone decides that a game is adjourned, and both sides then get the same
  // points. This must come before the digit conversion below, which expects a number.
  if (white == 'S' && rules.adjourned_points >= 0) {
    result.white_points = result.black_points = rules.adjourned_points;
    result.text = " S ";
    return result;
  }
  auto value = [](char c) {
    return static_cast<int>(sup::RoundToInteger(sup::TextNumber(std::string(1, c))));
  };
  result.white_points = value(white);
  result.black_points = value(black);
  // The kind is read from white's record only. A forfeit is stored as 'F' for white and 'G' for
  // black, so the test for 'F' below is enough.
  char kind = KindLetter(RecordView(white_record), round);
  bool forfeit = false;
  switch (rules.forfeit) {
    case BoardResultRules::ForfeitMark::kNotOverTheBoard:
      // A blank kind also counts as not played over the board and gets the mark.
      forfeit = kind != 'B' && kind != 'N';
      break;
    case BoardResultRules::ForfeitMark::kForfeitLetter: forfeit = kind == 'F'; break;
    case BoardResultRules::ForfeitMark::kNever: break;
  }
  result.text = ResultTextFromPoints(result.white_points, result.black_points, forfeit);
  return result;
}

void PrintBoardLine(int white, std::string_view white_record, int black,
                    std::string_view black_record, int trailing_blanks) {
  sup::WriteItem(sup::NumberText(white) + " ");
  // From column 1, white's name fills columns 6 to 18, which leaves 19 to 24 for black's number
  // before the name at 25.
  sup::TabTo(6);
  WriteTextItem(sup::LeftPart(white_record, 13));
  sup::WriteItem(sup::NumberText(black) + " ");
  sup::TabTo(25);
  WriteTextItem(sup::LeftPart(black_record, 12));
  if (trailing_blanks > 0) sup::WriteItem(std::string(trailing_blanks, ' '));
}

// Reads keys until one decides. "F" only sets a flag and keeps reading, so "F" then "1" returns
// white '2', black '0' and forfeit true. Unknown or disabled keys are ignored, and Enter drops a
// pending forfeit.
ResultKey DecodeResultKey(InputState& in, const ResultKeyRules& rules) {
  ResultKey result;
  for (;;) {
    std::string key = GetMenuKey(in);
    char c = key[0];
    if (c == sup::kEnter) {
      result.kind = ResultKey::kExit;
      result.forfeit = false;
      return result;
    }
    auto decided = [&](char white, char black) {
      result.kind = ResultKey::kResult;
      result.white = white;
      result.black = black;
      return result;
    };
    switch (c) {
      case '1': return decided('2', '0');
      case '0': return decided('0', '2');
      case 'X': return decided('1', '1');
      case 'Z': return decided(rules.double_zero, rules.double_zero);
      // The two half-point keys: one side gets a half point and the other nothing, so the points
      // do not add up to a full game.
      case '!': return decided('1', '0');
      case '?': return decided('0', '1');
      case 'S':
        // A forfeit is never adjourned: after "F" only a result decides.
        if (!rules.adjourned_key || result.forfeit) break;
        result.kind = ResultKey::kAdjourned;
        return result;
      case 'F':
        if (!rules.forfeit_key) break;
        sup::WriteItem("-FORF.");
        result.forfeit = true;
        break;
      default: break;
    }
  }
}

char ResultSign(char result) {
  switch (result) {
    case '2': return '+';
    case '1': return '=';
    case '0': return '-';
    default: return result;
  }
}

int OpponentValue(std::string_view record, int round) {
  // Clamped before the cast, because converting a double outside the range of int is undefined; a
  // damaged 1E30 becomes 999.
  const double value = sup::TextNumber(RecordView(record).Stored(round).opponent);
  return static_cast<int>(std::clamp(value, -999.0, 999.0));
}

std::string CrossTableCells(std::string_view record, int rounds) {
  std::string cells;
  for (int i = 1; i <= rounds; ++i) {
    const StoredGroup group = RecordView(record).Stored(i);
    // The result may be empty, so it is tested before its first character is read.
    std::string sign = group.result.empty() ? "" : std::string(1, ResultSign(group.result[0]));
    // One cell is six characters wide: opponent 12, kind B and result '2' give " 12B+ ".
    cells += sup::FormatPicture("###!! ", {OpponentValue(record, i), group.kind, sign});
  }
  return cells;
}

void DrawColumnFrame() {
  const int columns[] = {14, 20, 50};
  for (int row = 6; row <= 21; ++row)
    for (int column : columns) {
      sup::MoveCursor(row, column);
      sup::ConsoleWrite("\xB3", false);
    }
  for (int column : columns) {
    sup::MoveCursor(5, column);
    sup::ConsoleWrite("\xC2", column == 50);
  }
  for (int column : columns) {
    sup::MoveCursor(22, column);
    sup::ConsoleWrite("\xC1", column == 50);
  }
  sup::MoveCursor(2, 70);
  sup::ConsoleWrite("\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xBF", false);
  sup::MoveCursor(3, 70);
  sup::ConsoleWrite("\xB3", false);
  sup::MoveCursor(3, 77);
  sup::ConsoleWrite("\xB3", false);
  sup::MoveCursor(4, 70);
  sup::ConsoleWrite("\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xD9", false);
  // The cursor is left inside the last column, just right of the bar at 50, for whatever is
  // written next.
  sup::MoveCursor(21, 52);
}

}  // namespace common
