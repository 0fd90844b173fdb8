/*
 * Prints the pairings of the current round, a board for every two entries of the pairing list,
 * White first. The boards of the active players come first; then, if the rules ask for it and the
 * number withdrawn is odd, the pairs that involve withdrawn players. An entry that names no player
 * ends the printing. The rules pick the columns and which lines page the screen.
 */
#include "common/print/print_pairings.h"

#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "support/support.h"

namespace common {

namespace {

// A text field of `columns` characters in the picture language.
std::string TextField(int columns) { return "\\" + std::string(columns - 2, ' ') + "\\"; }

// Board number, White's and Black's names (with their ratings), their numbers.
std::string BoardPicture(int name_columns, bool ratings) {
  // The widths must be at least 2, because TextField places a backslash at each end and fills the
  // rest with blanks: 6 columns are two backslashes around 4 blanks.
  const std::string name = TextField(name_columns);
  if (!ratings) return "##! " + name + " " + name + "###!###";
  const std::string rating = TextField(5);
  return "##! " + name + " " + rating + " " + name + " " + rating + "  ###!###";
}

// The player number at pairing-list entry `entry`; 0 (after error 9) when the list names no
// record of the section.
int PlayerAt(const Section& s, int entry) {
  // The entry is checked before the list is indexed, and the number found there is checked
  // separately, because either can be out of range.
  int player = entry >= 1 && entry <= kMaxRecords ? s.pairing[entry] : 0;
  if (player < 1 || player > s.count) {
    sup::Fail(sup::kSubscriptOutOfRange);
    return 0;
  }
  return player;
}

}  // namespace

void PrintPairings(const PrintDestination& destination, InputState& in, const Section& s,
                   const PairingsSource& source, const PairingsRules& rules) {
  using Withdrawn = PairingsRules::Withdrawn;
  auto heading = [&](std::string_view text) {
    if (rules.headings_page) {
      destination.OutputLine(text, in);
    } else {
      destination.OutputLine(text);
    }
  };
  std::string round_text = sup::NumberText(s.current_round);
  if (rules.blank_after_round) round_text += " ";
  heading(std::string(6, ' ') + std::string(source.section_name) + std::string(10, ' ') + "TURNO" +
          round_text);
  heading(std::string(18, ' ') + s.title + ", " + std::string(source.date_text));

  // Without a list of ratings each rating is an empty text, so the picture still gets a value for
  // its field.
  auto rating = [&](int player) {
    return source.list_ratings ? (*source.list_ratings)[player] : std::string();
  };
  const std::string board_picture = BoardPicture(rules.name_columns, rules.ratings);
  // i is Black's entry and i - 1 White's, so i / 2 is the board number. With an odd active count
  // the last entry is not reached here.
  for (int i = 2; i <= source.active_count; i += 2) {
    heading(kRule78);
    const int white = PlayerAt(s, i - 1), black = PlayerAt(s, i);
    if (white == 0 || black == 0) return;
    // The separator above is already printed at this point, and the board number is taken from i,
    // so the boards after a skipped one keep their numbers.
    if (rules.skip_absent_boards && s.records[white].substr(0, 2) == "ZX") continue;
    const std::string line =
        rules.ratings ? sup::FormatPicture(board_picture,
                                           {i / 2, "'", s.records[white], rating(white),
                                            s.records[black], rating(black), white, "-", black})
                      : sup::FormatPicture(board_picture, {i / 2, "'", s.records[white],
                                                           s.records[black], white, "-", black});
    // Both ways print one full line; the version in two steps can pause on a full screen.
    if (rules.boards_page) {
      destination.OutputPart(line);
      destination.OutputBlankLine(in);
    } else {
      destination.OutputLine(line);
    }
  }
  heading(kRule78);

  if (rules.withdrawn != Withdrawn::kNotShown && source.withdrawn_count % 2 == 1) {
    // The unpaired player against the first withdrawn one, then the other withdrawn pairs.
    const bool forfeit = rules.withdrawn == Withdrawn::kForfeitWin;
    const std::string pair_picture =
        forfeit ? board_picture + "     1 - 0  F." : BoardPicture(rules.pair_name_columns, false);
    // With 9 active and 3 withdrawn players out of 12, i takes the values 10 and 12: entries 9 and
    // 10 make board 5, entries 11 and 12 make board 6. For a forfeit win the loop ends after board
    // 5.
    const int last = forfeit ? source.active_count + 1 : s.count;
    for (int i = source.active_count + 1; i <= last; i += 2) {
      const int first = PlayerAt(s, i - 1), second = PlayerAt(s, i);
      if (first == 0 || second == 0) return;
      destination.OutputLine(sup::FormatPicture(
          pair_picture, {i / 2, "'", s.records[first], s.records[second], first, "-", second}));
    }
    heading(kRule78);
  }
  if (rules.closing_empty_line) destination.OutputLine("");
  if (rules.credit_in_print_file && destination.number() == 2)
    destination.OutputLine(source.credit);
  if (destination.number() == 0) WaitAnyKey(in);
}

}  // namespace common
