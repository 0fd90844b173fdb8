/*
 * Prints a section as boxed tables, a fixed number of players side by side in each strip, and
 * works out what one round cell has to show. PrintBoxTables hands its arguments to a Printer,
 * which cuts the player list into strips and draws each from top border to bottom border. The cell
 * texts come from the callbacks in the table, while the rules decide on paging, repeated headings
 * and separators. SplitPlayerName and RoundCell don't print: they turn stored records into the
 * pieces such callbacks can use.
 */
#include "common/print/box_tables.h"

#include <algorithm>

#include "common/files/tournament.h"
#include "common/screens/screen_routines.h"
#include "support/support.h"

namespace common {

namespace {

// Each border character is one byte, so the length of a string is also its width in columns.
constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
constexpr char kLine = '\xCD', kTopJoint = '\xCB', kBottomJoint = '\xCA';
constexpr char kRuleLeft = '\xCC', kRuleRight = '\xB9', kCross = '\xCE';
constexpr char kThinBar = '|', kThinLine = '\xC4', kThinCross = '\xC5';

std::string Run(char c, int count) { return std::string(count, c); }

// A border or rule: 6 blanks, its first character and three fill characters, then one piece
// per cell (each beginning with the joint under the bar before it) and the closing character.
std::string RuleLine(char left, char fill, const std::string& piece, char right) {
  std::string line = std::string(6, ' ') + left + Run(fill, 3);
  for (int i = 0; i < kBoxStripCells; ++i) line += piece;
  return line + right;
}

// The sub-column marks stand above and below the thin bars of the round cells.
std::string RoundsRule(char mark) {
  // The piece is a joint and then 4 + 1 + 4 + 1 + 2 = 12 characters, the same 12 as the blank cell
  // in Content. Borders, rules and cells have to change width together or the bars no longer meet.
  return RuleLine(kRuleLeft, kLine,
                  kCross + Run(kLine, 4) + mark + Run(kLine, 4) + mark + Run(kLine, 2), kRuleRight);
}

// The label must be three characters wide to match the three fill characters of RuleLine.
std::string RowHead(const std::string& label) {
  return std::string(6, ' ') + kBoxSide + label + kBoxSide;
}

// The first character of the number text, the place of the sign, is dropped and the rest is
// right-aligned in two columns: round 5 gives " 5 ", round 12 gives "12 ". The min keeps the blank
// count from wrapping below zero for longer numbers.
std::string RoundLabel(int round) {
  std::string number = sup::NumberText(round).substr(1);
  return std::string(2 - std::min<size_t>(2, number.size()), ' ') + number + " ";
}

// The opponent's columns as a number: 0 unless every column there is a digit, so that a group
// cut within the number still shows what it holds.
int OpponentOf(const StoredGroup& group) {
  for (char c : group.opponent)
    if (c < '0' || c > '9') return 0;
  return group.opponent.empty() ? 0 : std::stoi(std::string(group.opponent));
}

// Stores references only, so the destination, input state, rules and table must outlive it;
// PrintBoxTables uses it as a temporary within a single call.
class Printer {
 public:
  Printer(const PrintDestination& out, InputState& in, const BoxTableRules& rules,
          const BoxTable& table)
      : out_(out), in_(in), rules_(rules), table_(table) {}

  void Print() {
    Heading();
    int strips_since_heading = 0;
    // The end is tested inside the loop: an empty table still starts one strip, and a player count
    // that exactly fills the last strip brings no blank one after it.
    for (size_t start = 0;; start += kBoxStripCells) {
      // With 2 strips per heading, the heading stands before strips 1, 3 and 5. Zero leaves just
      // the one printed at the start.
      if (rules_.strips_per_heading > 0 && strips_since_heading == rules_.strips_per_heading) {
        strips_since_heading = 0;
        Heading();
      }
      ++strips_since_heading;
      if (rules_.blank_line_before_strip) out_.OutputBlankLine(in_);
      if (rules_.strip_from_top_on_screen && out_.number() == 0) sup::MoveCursor(1, 1);
      // Places past the last player are filled with 0, which Content draws as blank cells, so the
      // last strip is as wide as the others.
      std::vector<int> players;
      for (size_t i = start; i < start + kBoxStripCells; ++i)
        players.push_back(i < table_.players.size() ? table_.players[i] : 0);
      // A strip that stopped early ends the loop but not the method, so the closing text for the
      // file is still written.
      if (!Strip(players)) break;
      if (out_.number() == 0) {
        WaitAnyKey(in_);
        if (in_.key == std::string(1, sup::kEscape)) return;
      }
      if (start + kBoxStripCells >= table_.players.size()) break;
    }
    if (!rules_.closing_text_on_file.empty() && out_.number() == 2)
      out_.OutputLine(rules_.closing_text_on_file);
  }

 private:
  void Line(const std::string& text) {
    if (rules_.lines_page_the_screen) {
      out_.OutputLine(text, in_);
    } else {
      out_.OutputLine(text);
    }
  }

  void Heading() {
    for (const std::string& line : table_.heading) Line(line);
  }

  // The row is put together from parts on one open line; the final OutputBlankLine ends that line,
  // and on a full screen waits for a key. A cell callback must return 12 columns and its closing
  // bar, as the blank cell does.
  void Content(const std::string& label, const std::vector<int>& players,
               const std::function<std::string(int)>& cell) {
    out_.OutputPart(RowHead(label));
    for (int p : players) out_.OutputPart(p == 0 ? std::string(12, ' ') + kBoxSide : cell(p));
    out_.OutputBlankLine(in_);
  }

  // False when the table ended inside the strip.
  bool Strip(const std::vector<int>& players) {
    Line(RuleLine(kTopLeft, kLine, kTopJoint + Run(kLine, 12), kTopRight));
    for (const BoxRow& row : table_.head_rows) {
      // For an empty table under this rule, the output stops after the top border and the label of
      // the first head row, with the line left open. The test sits inside the loop, so a table
      // without head rows is not stopped by it.
      if (rules_.stop_when_empty && table_.players.empty()) {
        out_.OutputPart(RowHead(row.label));
        return false;
      }
      Content(row.label, players, row.cell);
    }
    Line(RoundsRule(rules_.mark_over_rounds));
    for (int r = 1; r <= table_.rounds; ++r) {
      Content(RoundLabel(r), players, [&](int p) { return table_.round_cell(p, r); });
      if (rules_.rule_between_rounds && r < table_.rounds) {
        Line(RuleLine(kThinBar, kThinLine,
                      kThinBar + Run(kThinLine, 4) + kThinCross + Run(kThinLine, 4) + kThinCross +
                          Run(kThinLine, 2),
                      kThinBar));
      }
    }
    Line(RoundsRule(rules_.mark_under_rounds));
    if (rules_.wait_after_long_rounds && out_.number() == 0 && table_.rounds > 6) WaitAnyKey(in_);
    for (const BoxRow& row : table_.foot_rows) Content(row.label, players, row.cell);
    const char mark = rules_.mark_bottom;
    Line(RuleLine(kBottomLeft, kLine,
                  kBottomJoint + Run(kLine, 2) + mark + Run(kLine, 4) + mark + Run(kLine, 4),
                  kBottomRight));
    return true;
  }

  const PrintDestination& out_;
  InputState& in_;
  const BoxTableRules& rules_;
  const BoxTable& table_;
};

}  // namespace

void PrintBoxTables(const PrintDestination& out, InputState& in, const BoxTableRules& rules,
                    const BoxTable& table) {
  Printer(out, in, rules, table).Print();
}

// Positions count from 1 and 0 means no blank was found. For "ROSSI MARIO" followed by blanks,
// first is 6 and second is 12: the surname is the 5 characters before the first blank, and the
// given name is read from position 7.
NameFields SplitPlayerName(std::string_view record) {
  long long first = sup::FindText(record, " ");
  const long long second = sup::FindText(record, " ", first + 1);
  // A first word without a blank in the leading 13 characters is cut to 12, the width of the
  // surname field. The second blank was looked up before this change, so it may lie before the new
  // position; then the given name is bounded by a fixed length.
  if (first == 0 || first > 13) first = 13;
  const long long end = second < first || second == 0 ? first + 13 : second;
  NameFields fields;
  fields.surname = sup::FormatPicture("\\          \\", {sup::LeftPart(record, first - 1)});
  fields.given =
      sup::FormatPicture("\\          \\", {sup::MidPart(record, first + 1, end - first + 1)});
  fields.province = RecordView(record).Province();
  fields.category = RecordView(record).Category();
  return fields;
}

// Turns one stored round into what a table shows. The half points come from the stored result
// alone, so a game won or lost without play keeps its value even though its symbol changes and its
// opponent is dropped. The number as stored stays available in read_opponent.
BoxRound RoundCell(const Section& section, int player, int round) {
  const StoredGroup group = RecordView(section.records[player]).Stored(round);
  BoxRound cell;
  cell.read_opponent = cell.opponent = OpponentOf(group);
  // Must come before the opponent's record is indexed below.
  if (cell.opponent > section.count) sup::Fail(sup::kSubscriptOutOfRange);
  const char result = group.Result('\0');
  cell.kind = group.Kind('\0');
  cell.opponent_kind = cell.opponent == 0
                           ? '\0'
                           : RecordView(section.records[cell.opponent]).Stored(round).Kind('\0');
  cell.with_dummy = WithDummy(section, player, cell.opponent);
  cell.value = ResultHalfPoints(result);
  cell.symbol = result == '\0' ? "" : std::string(1, result);
  const char own = cell.kind;
  if (result == '2') {
    // A win counts as played only if the opponent's kind is not R, the player's own is neither F
    // nor G, and no dummy is involved. Otherwise it shows "+" and opponent 0: a stored 2 against
    // opponent 7 whose kind is R gives "+", opponent 0 and read_opponent 7.
    const bool over_the_board =
        cell.opponent_kind != 'R' && own != 'F' && own != 'G' && !cell.with_dummy;
    cell.symbol = over_the_board ? "1" : "+";
    if (!over_the_board) cell.opponent = 0;
  } else if (result == '1') {
    cell.symbol = std::string(1, kBoxHalf);
  } else if (result == '0' && (own == 'R' || own == 'F' || own == 'G' || cell.with_dummy)) {
    // The counterpart for a zero, where R is looked for on the player's own side. A zero from a
    // played game keeps its "0" and its opponent.
    cell.symbol = "-";
    cell.opponent = 0;
  }
  return cell;
}

}  // namespace common
