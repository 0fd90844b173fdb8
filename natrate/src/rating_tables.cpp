// The national rating tables: a box-drawn column per player, five to a strip.
#include <algorithm>
#include <functional>
#include <vector>

#include "common/rating.h"
#include "common/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace natrate {

namespace {

using sup::SetStep;

// Code-page-437 box characters.
constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
constexpr char kLine = '\xCD', kSide = '\xBA', kTopJoint = '\xCB', kBottomJoint = '\xCA';
constexpr char kRuleLeft = '\xCC', kRuleRight = '\xB9', kCross = '\xCE';
constexpr char kMarkDown = '\xD1', kMarkUp = '\xCF', kThin = '\xB3', kHalf = '\xAB';
constexpr int kStripCells = 5;

const std::string kSideText(1, kSide);
const std::string kThinText(1, kThin);
const std::string kBlankCell = std::string(12, ' ') + kSide;

std::string Run(char c, int count) { return std::string(count, c); }

// A border or rule: the left part, then one piece per cell and the closing character.
std::string RuleLine(char left, const std::string& piece, char right) {
  std::string line = std::string(6, ' ') + left + Run(kLine, 3);
  for (int i = 0; i < kStripCells; ++i) line += piece;
  return line + right;
}

std::string InnerRule(char mark) {
  return RuleLine(kRuleLeft,
                  kCross + Run(kLine, 4) + mark + Run(kLine, 4) + mark + Run(kLine, 2),
                  kRuleRight);
}

std::string LeftPart(const std::string& middle) {
  return std::string(6, ' ') + kSide + middle + kSide;
}

int RecordValue(const std::string& record, int column, int length) {
  const std::string digits = sup::MidPart(record, column, length);
  for (char c : digits)
    if (c < '0' || c > '9') return 0;
  return digits.empty() ? 0 : std::stoi(digits);
}

char RecordChar(const std::string& record, int column) {
  return static_cast<int>(record.size()) >= column ? record[column - 1] : '\0';
}

class Tables {
 public:
  explicit Tables(Natrate& n) : n_(n), s_(n.section) {}

  // The last 4 characters of the rating's number text, left-aligned in 4.
  std::string RatingText(int p) const {
    std::string text = sup::RightPart(sup::NumberText(s_.national[p]), 4);
    text.resize(4, ' ');
    return text;
  }

  int Opponent(int p, int r) const {
    const int o = RecordValue(s_.records[p], 5 * r + 26, 3);
    if (o > s_.count) sup::Fail(sup::kSubscriptOutOfRange);
    return o;
  }

  void SplitName(int p, std::string* surname, std::string* given) const {
    const std::string& record = s_.records[p];
    long long first = sup::FindText(record, " ");
    long long second = sup::FindText(record, " ", first + 1);
    if (first == 0 || first > 13) first = 13;
    if (second < first || second == 0) second = first + 13;
    *surname = sup::FormatPicture("\\          \\", {sup::LeftPart(record, first - 1)});
    *given = sup::FormatPicture("\\          \\",
                                {sup::MidPart(record, first + 1, second - first + 1)});
  }

  std::string RoundCell(int p, int r) const {
    const std::string& record = s_.records[p];
    int o = Opponent(p, r);
    const char result = RecordChar(record, 5 * r + 30);
    const char own = RecordChar(record, 5 * r + 29);
    const char theirs = o == 0 ? '\0' : RecordChar(s_.records[o], 5 * r + 29);
    std::string symbol = result == '\0' ? "" : std::string(1, result);
    if (result == '2') {
      const bool won_over_the_board = theirs != 'R' && own != 'F' && own != 'G';
      symbol = won_over_the_board ? "1" : "+";
      if (!won_over_the_board) o = 0;
    } else if (result == '1') {
      symbol = std::string(1, kHalf);
    } else if (result == '0' && (own == 'R' || own == 'F' || own == 'G')) {
      symbol = "-";
      o = 0;
    }
    return sup::FormatPicture("### !\\  \\! !!",
                              {o, kThinText, RatingText(o), kThinText, symbol, kSideText});
  }

  // Games against nationally rated opponents and the points scored in them.
  std::string ChangeCell(int p) const {
    const std::string& record = s_.records[p];
    int games = 0, points = 0;
    for (int r = 1; r <= s_.current_round; ++r) {
      const int o = Opponent(p, r);
      const char own = RecordChar(record, 5 * r + 29);
      const char theirs = o == 0 ? '\0' : RecordChar(s_.records[o], 5 * r + 29);
      if (s_.national[o] == 0 || own == 'R' || theirs == 'R' || own == 'F' || own == 'G')
        continue;
      ++games;
      points += common::ResultHalfPoints(RecordChar(record, 5 * r + 30));
    }
    const common::RatingOutcome outcome =
        common::RatingChange(s_, p, n_.table.scores[p], common::kNationalRatingRules);
    const int change = outcome.new_rating - s_.national[p];
    return sup::FormatPicture("## +### ##.#!", {games, change, points / 2.0f, kSideText});
  }

  void ContentLine(const std::string& left, const std::vector<int>& players,
                   const std::function<std::string(int)>& cell) {
    const common::PrintDestination& out = n_.destination;
    out.OutputPart(LeftPart(left));
    for (int p : players) out.OutputPart(p == 0 ? kBlankCell : cell(p));
    out.OutputBlankLine(n_.in);
  }

  void Strip(const std::vector<int>& players) {
    const common::PrintDestination& out = n_.destination;
    out.OutputLine(RuleLine(kTopLeft, kTopJoint + Run(kLine, 12), kTopRight));
    ContentLine("   ", players, [&](int p) {
      std::string surname, given;
      SplitName(p, &surname, &given);
      return surname + kSide;
    });
    ContentLine("   ", players, [&](int p) {
      std::string surname, given;
      SplitName(p, &surname, &given);
      return given + kSide;
    });
    ContentLine("   ", players, [&](int p) {
      const std::string& record = s_.records[p];
      return sup::FormatPicture(" ### \\ \\ \\ \\!", {p, sup::MidPart(record, 26, 3),
                                                     sup::MidPart(record, 29, 2), kSideText});
    });
    ContentLine("   ", players, [&](int p) {
      return sup::FormatPicture("\\\\ \\  \\ ##.#!",
                                {"", RatingText(p), n_.table.scores[p] / 2.0f, kSideText});
    });
    out.OutputLine(InnerRule(kMarkDown));
    for (int r = 1; r <= s_.current_round; ++r) {
      std::string number = sup::NumberText(r).substr(1);
      number = std::string(2 - std::min<size_t>(2, number.size()), ' ') + number + " ";
      ContentLine(number, players, [&](int p) { return RoundCell(p, r); });
    }
    out.OutputLine(InnerRule(kMarkUp));
    ContentLine("Vz ", players, [&](int p) { return ChangeCell(p); });
    ContentLine(" K ", players, [&](int p) {
      return sup::FormatPicture(" ## \\     \\ !",
                                {s_.k_factor[p], n_.table.member_codes[p], kSideText});
    });
    out.OutputLine(RuleLine(kBottomLeft,
                            kBottomJoint + Run(kLine, 2) + kMarkUp + Run(kLine, 4) + kMarkUp +
                                Run(kLine, 4),
                            kBottomRight));
  }

 private:
  Natrate& n_;
  common::Section& s_;
};

std::string Fitted(const std::string& text, size_t width) {
  std::string fitted = text.substr(0, std::min(text.size(), width));
  fitted.resize(width, ' ');
  return fitted;
}

}  // namespace

// Menu key "7".
Next PrintRatingTables(Natrate& n) {
  common::Section& s = n.section;
  const common::PrintDestination& out = n.destination;
  SetStep(9000);
  sup::ClearScreen();
  common::WriteAt(5, 5, "Resettare la stampante e allineare la carta  . . .", true);
  common::EndLine();
  common::PauseForKey(n.in);
  sup::ClearScreen();
  out.OutputLine("Nome del Torneo : " + Fitted(s.title, 20) + " - Citta' : " +
                 Fitted(n.config.city, 20));
  out.OutputLine("Inizio il : " + Fitted(n.config.start_date, 20) + " - Arbitro Capo : " +
                 n.config.arbiter);
  out.OutputLine(std::string(77, '.'));
  // Internationally rated players get no column; as opponents they count with that rating.
  std::vector<int> list;
  for (int p = 1; p <= s.count; ++p) {
    if (common::IsDummy(s.records[p])) continue;
    const double international = sup::TextNumber(s.international[p]);
    if (international > 0) {
      s.national[p] = static_cast<int>(sup::RoundToInteger(std::min(international, 9999.0)));
      continue;
    }
    list.push_back(p);
  }
  Tables tables(n);
  SetStep(9010);
  for (size_t start = 0;; start += kStripCells) {
    out.OutputBlankLine(n.in);
    std::vector<int> players;
    for (size_t i = start; i < start + kStripCells; ++i)
      players.push_back(i < list.size() ? list[i] : 0);
    tables.Strip(players);
    if (out.number() == 0) {
      common::WaitAnyKey(n.in);
      if (n.in.key == std::string(1, sup::kEscape)) return Next::kMenu;
    }
    if (start + kStripCells >= list.size()) return Next::kMenu;
  }
}

}  // namespace natrate
