/*
 * Prints score slips, the cards for a board on which the players write the result. ScoreSlips asks
 * for a board number and prints that slip, or all of them when the answer names no board;
 * PrintSlip prints one without asking. Both gather their arguments in a Slip, whose Print method
 * takes the pairing entry of Black, twice the board number. The rules choose between three layouts
 * of the player lines and set spacing, separators and paging.
 */
#include "common/print/score_slips.h"

#include <cmath>

#include "common/screens/board_routines.h"
#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "support/support.h"

namespace common {

namespace {

// Right-aligned in `width`; a longer text keeps its last characters.
std::string RightAligned(const std::string& text, size_t width) {
  if (text.size() >= width) return text.substr(text.size() - width);
  return std::string(width - text.size(), ' ') + text;
}

// Bundles references to the caller's arguments for the length of one call. The lookups accept
// numbers out of range and answer with 0, an empty text or record 0, so a board without a valid
// pairing still prints.
struct Slip {
  const PrintDestination& out;
  InputState& in;
  const Section& s;
  const SlipSource& source;
  const SlipRules& rules;

  void Line(std::string_view text) const {
    if (rules.lines_page) {
      out.OutputLine(text, in);
    } else {
      out.OutputLine(text);
    }
  }
  int Entry(int k) const {
    if (k < 1 || k > s.count) return 0;
    // A pairing given by the source takes precedence over the section's own and must be indexed
    // the same way.
    return source.pairing ? (*source.pairing)[k] : s.pairing[k];
  }
  std::string Rule() const { return std::string(rules.rule_width, '-'); }
  const std::string& Record(int p) const {
    return p >= 1 && p <= s.count ? s.records[p] : s.records[0];
  }
  // The scores are half points, so 5 prints as 2.5. Unlike the ratings they are not optional:
  // source.scores must be set.
  float Score(int p) const { return p >= 1 && p <= s.count ? (*source.scores)[p] / 2.0f : 0.0f; }
  std::string RatingText(int p) const {
    return p >= 1 && p <= s.count && source.rating_texts ? (*source.rating_texts)[p] : "";
  }
  int Rating(int p) const {
    return p >= 1 && p <= s.count && source.ratings ? (*source.ratings)[p] : 0;
  }

  void Print(int i) const {
    // A round of 0 in the source means the current one.
    const int round = source.round > 0 ? source.round : s.current_round;
    const int w = Entry(i - 1), k = Entry(i);
    const std::string& white = Record(w);
    const std::string& black = Record(k);
    if (rules.rule_first) Line(Rule());
    Line(std::string(25, ' ') + s.title + ", " + std::string(source.date_text));
    if (rules.empty_line_after_title) out.OutputBlankLine(in);
    Line("Torneo : " + std::string(source.section_name) + " - TURNO" + sup::NumberText(round) +
         std::string(rules.board_label) + sup::NumberText(i / 2));
    if (rules.empty_line_after_heading) out.OutputBlankLine(in);
    Line(std::string(15, ' ') + "BIANCO" + std::string(rules.heading_gap, ' ') + "NERO");
    std::string cw, ck, hw, hk;
    // Stops before the printed round, so the slip shows only what came earlier; in round 1 the
    // histories are empty. Each round adds four characters to the games text, three for the
    // opponent and one for the result.
    for (int r = 1; r < round; ++r) {
      auto history = [r](const std::string& record, std::string& colours, std::string& games) {
        const StoredGroup group = RecordView(record).Stored(r);
        colours += group.kind;
        games += Fitted(group.opponent, 3);
        games += group.result.empty() ? ' ' : ResultSign(group.result[0]);
      };
      history(white, cw, hw);
      history(black, ck, hk);
    }
    if (rules.players == SlipRules::Players::kNamesWithHistories) {
      const std::string blanks(35, ' ');
      auto sides = [&](const std::string& white_text, const std::string& black_text) {
        // White's text keeps its start and Black's its end. Eleven earlier rounds make 44
        // characters of games: White loses the last round, Black the first 6 characters.
        return sup::LeftPart(white_text + blanks, 40) + sup::RightPart(blanks + black_text, 38);
      };
      Line(sup::FormatPicture("\\             \\    ### !###   \\             \\",
                              {white, w, "-", k, black}));
      Line(sides(cw, ck));
      Line(sides(hw, hk));
      Line(sides("Punti " + sup::NumberText(Score(w)), "Punti " + sup::NumberText(Score(k))));
      out.OutputBlankLine(in);
    } else if (rules.players == SlipRules::Players::kNamesWithColours) {
      // The two names under their headings.
      out.OutputLine(std::string(8, ' ') + Fitted(RecordView(white).Name(), 25) +
                     std::string(13, ' ') + std::string(RecordView(black).Name()));
      Line(Fitted(cw, 39) + RightAligned(ck, 39));
      // This part, the 13 blanks and the part after them form a single line, which the OutputLine
      // below ends.
      out.OutputPart(sup::FormatPicture("\\   \\ ##.#     \\  \\ ####       ###  ! ###",
                                        {"Punti", Score(w), "Elo", Rating(w), w, "-", k}));
      out.OutputPart(std::string(13, ' '));
      out.OutputLine(sup::FormatPicture("\\  \\ ####     \\   \\ ##.#",
                                        {"Elo", Rating(k), "Punti", Score(k)}));
      out.OutputBlankLine(in);
      out.OutputBlankLine(in);
    } else {
      Line(sup::FormatPicture(
          "        \\                          \\ !      \\                          \\",
          {white, "-", black}));
      Line(Fitted(cw, 33) + std::string(5, ' ') + RightAligned(ck, 38));
      Line(Fitted(hw, 40) + RightAligned(hk, 38));
      // Here the rating comes as ready text, where the layout above formats it as a number.
      out.OutputPart(sup::FormatPicture("\\   \\ ##.#     \\  \\ \\    \\     ###  ! ###",
                                        {"Punti", Score(w), "Elo", RatingText(w), w, "-", k}));
      Line(sup::FormatPicture("             \\  \\ \\    \\   \\   \\ ##.#",
                              {"Elo", RatingText(k), "Punti", Score(k)}));
      out.OutputBlankLine(in);
    }
    Line(std::string(33, ' ') + "RISULTATO");
    Line(std::string(5, ' ') + "Firma" + std::string(23, ' ') + "........." + std::string(23, ' ') +
         "Firma");
    Line("..............." + std::string(45, ' ') + "...............");
    for (int k = 0; k < rules.closing_empty_lines; ++k) out.OutputBlankLine(in);
    for (int k = 0; k < rules.closing_rules; ++k) Line(Rule());
    // The same number of empty lines is printed a second time, now below the closing rules.
    if (rules.empty_lines_after_rule)
      for (int k = 0; k < rules.closing_empty_lines; ++k) out.OutputBlankLine(in);
  }
};

}  // namespace

void ScoreSlips(const PrintDestination& destination, InputState& in, const Section& s,
                const SlipSource& source, const SlipRules& rules) {
  sup::ClearScreen();
  sup::MoveCursor(1, 20);
  sup::WriteItem("SCRITTURA CARTELLINI per i TAVOLI\r", true);
  sup::WriteItem("Scrivere il numero del tavolo se si vuole un singolo cartellino.", true);
  sup::WriteItem("Se non si mette niente li stampa tutti.", true);
  sup::MoveCursor(10, 10);
  sup::WriteItem("Tavolo N'   ");
  // Compared as a real first: a typed exponent is just a number above the last board.
  const double value = TypedValue(EditLine(in, 3, {}, rules.board_field));
  const int boards = s.count / 2;
  int board = 0;
  // Testing the range while the value is still real keeps the conversion to int within bounds.
  // Since both limits are whole, rounding cannot leave the range either: 2.6 becomes 2 with
  // board_whole_part and 3 without. Any answer outside it leaves board at 0, which prints all
  // slips.
  if (value >= 1 && value <= boards)
    board =
        static_cast<int>(rules.board_whole_part ? std::trunc(value) : sup::RoundToInteger(value));
  ShowWait(rules.wait_row, rules.wait_text);
  const Slip slip{destination, in, s, source, rules};
  if (rules.empty_line_first) destination.OutputBlankLine(in);
  if (board > 0) {
    slip.Print(2 * board);
  } else {
    // The + 1 takes in the board of an odd last player: 9 active players give i up to 10, so board
    // 5 is printed too, while 8 stop at board 4. The second limit keeps i inside the section.
    for (int i = 2; i <= source.active_count + 1 && i <= s.count; i += 2) slip.Print(i);
  }
}

void PrintSlip(const PrintDestination& destination, InputState& in, const Section& s,
               const SlipSource& source, const SlipRules& rules, int board) {
  const Slip slip{destination, in, s, source, rules};
  // The board is not checked here; for a number outside the section the lookups in Slip supply
  // empty players.
  slip.Print(2 * board);
}

}  // namespace common
