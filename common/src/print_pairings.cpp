/*
 * Sends a section's pairing table to a print destination: two heading lines, a ruled row for each
 * board, then whatever the layout adds for withdrawn players. Boards come from consecutive entries
 * of the pairing list, which holds player numbers, so PlayerAt checks each number before it
 * indexes the records. The layouts share one loop and differ in picture string, in where the loop
 * stops and in the closing part. A bad entry ends the printing at once.
 */
#include "common/print_pairings.h"

#include "common/menus.h"
#include "common/screen_routines.h"
#include "support/support.h"

namespace common {

namespace {

// Arguments fill the fields of a picture from left to right, so each argument list below must keep
// this order: board number, apostrophe, first player, second player, then the two player numbers
// around a dash.
constexpr const char* kEntriesBoard = "##! \\                       \\ \\                       \\###!###";
constexpr const char* kRoundsBoard =
    "##! \\                     \\ \\   \\ \\                     \\ \\   \\  ###!###";
constexpr const char* kRoundsPair = "##! \\                  \\ \\                  \\###!###";
constexpr const char* kFinalsBoard = "##! \\                \\ \\                \\###!###";

// The player number at pairing-list entry `entry`; 0 (after error 9) when the list names no
// record of the section.
int PlayerAt(const Section& s, int entry) {
  // An entry outside the list becomes 0 and so falls into the same error path as a bad player
  // number.
  int player = entry >= 1 && entry <= kMaxRecords ? s.pairing[entry] : 0;
  if (player < 1 || player > s.count) {
    sup::Fail(sup::kSubscriptOutOfRange);
    return 0;
  }
  return player;
}

}  // namespace

void PrintPairings(const PrintDestination& destination, InputState& in, const Section& s,
                   const PairingsSource& source, PairingsLayout layout) {
  const bool rounds = layout == PairingsLayout::kRoundsBoards;
  const bool finals = layout == PairingsLayout::kFinalsBoards;
  auto line = [&](std::string_view text) {
    if (finals) {
      destination.OutputLine(text, in);
    } else {
      destination.OutputLine(text);
    }
  };
  std::string round_text = sup::NumberText(s.current_round);
  if (rounds) round_text += " ";
  line(std::string(6, ' ') + std::string(source.section_name) + std::string(10, ' ') + "TURNO" +
       round_text);
  line(std::string(18, ' ') + s.title + ", " + std::string(source.date_text));

  // Without a rating list the text is empty, so one picture serves both cases.
  auto rating = [&](int player) {
    return source.list_ratings ? (*source.list_ratings)[player] : std::string();
  };
  // Rounds and finals stop at the active players; the withdrawn ones stand after them in the list
  // and are dealt with below the loop.
  const int last_board_entry = rounds || finals ? source.active_count : s.count;
  // i is the second entry of a board: entries 3 and 4 make board 2. With 7 entries the loop ends
  // after i = 6 and entry 7 stays unpaired.
  for (int i = 2; i <= last_board_entry; i += 2) {
    line(kRule78);
    const int white = PlayerAt(s, i - 1), black = PlayerAt(s, i);
    if (white == 0 || black == 0) return;
    if (finals) {
      destination.OutputLine(sup::FormatPicture(
          kFinalsBoard, {i / 2, "'", s.records[white], s.records[black], white, "-", black}));
      continue;
    }
    if (!rounds) {
      destination.OutputLine(sup::FormatPicture(
          kEntriesBoard, {i / 2, "'", s.records[white], s.records[black], white, "-", black}));
      continue;
    }
    // An absent player's board is not played: only its rule shows.
    if (s.records[white].substr(0, 2) == "ZX") continue;
    destination.OutputPart(sup::FormatPicture(
        kRoundsBoard, {i / 2, "'", s.records[white], rating(white), s.records[black],
                       rating(black), white, "-", black}));
    destination.OutputBlankLine(in);
  }
  line(kRule78);

  if (finals) {
    if (source.withdrawn_count % 2 == 1) {
      // With 7 active players i is 8, so board 4 sets the last active player against the first
      // withdrawn one, and the result is printed as already decided.
      const int i = source.active_count + 1;
      const int first = PlayerAt(s, i - 1), second = PlayerAt(s, i);
      if (first == 0 || second == 0) return;
      destination.OutputLine(sup::FormatPicture(
          std::string(kFinalsBoard) + "     1 - 0  F.",
          {i / 2, "'", s.records[first], s.records[second], first, "-", second}));
      line(kRule78);
    }
  } else if (!rounds) {
    destination.OutputLine("");
  } else if (source.withdrawn_count % 2 == 1) {
    // The unpaired player against the first withdrawn one, then the other withdrawn pairs.
    for (int i = source.active_count + 1; i <= s.count; i += 2) {
      // With 7 active players in a section of 10, i takes 8 and 10: board 4 joins entries 7 and 8,
      // board 5 entries 9 and 10.
      const int first = PlayerAt(s, i - 1), second = PlayerAt(s, i);
      if (first == 0 || second == 0) return;
      destination.OutputLine(sup::FormatPicture(
          kRoundsPair, {i / 2, "'", s.records[first], s.records[second], first, "-", second}));
    }
    destination.OutputLine(kRule78);
  }
  if (rounds && destination.number() == 2) destination.OutputLine(source.credit);
  if (destination.number() == 0) WaitAnyKey(in);
}

}  // namespace common
