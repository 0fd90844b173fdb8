// The result cards of a past round: one card for every board of the round under review, in
// the board order of its rebuilt pairing list.
#include "common/files/tournament.h"
#include "common/print/score_slips.h"
#include "common/screens/board_routines.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace review {

namespace {

// Title, empty line, the round and board, empty line, the headings; the players with their
// numbers, colours, games and points; the result and the signatures; two rules of 80.
constexpr common::SlipRules kCards{
    .empty_line_after_title = true,
    .board_label = " -   scacchiera: ",
    .empty_line_after_heading = true,
    .heading_gap = 35,
    .players = common::SlipRules::Players::kNamesWithHistories,
    .closing_empty_lines = 2,
    .empty_lines_after_rule = false,
    .closing_rules = 2,
    .rule_width = 80,
};

bool WithdrawnIn(const std::string& record, int round) {
  return common::RecordView(record).Stored(round).kind == "R";
}

// The current round's cards belong to the program that pairs it.
void Refuse(Review& review) {
  sup::ClearScreen();
  common::WriteAt(10, 5, "Usare questa funzione solo per i turni passati.", true);
  common::WriteAt(11, 1, "     Per il turno corrente usare quella del menu' principale.", true);
  common::WriteAt(14, 50, "batti un tasto");
  common::WaitAnyKey(review.in);
}

}  // namespace

// Steps 8400 to 8480. A board of two players withdrawn in the round gets no card; every other
// board does, wherever the rebuilt list puts it.
Next ResultCards(Review& review) {
  sup::SetStep(8400);
  const common::Section& s = review.section;
  const int r = review.model.round;
  if (r >= s.current_round) {
    Refuse(review);
    return Next::kSectionMenu;
  }
  common::SlipSource source;
  source.section_name = review.config.names[s.index];
  source.date_text = review.date_text;
  source.scores = &review.model.scores;
  source.round = r;
  source.pairing = &review.model.pairing;
  sup::SetStep(8410);
  review.destination.OutputBlankLine(review.in);
  for (int board = 1; 2 * board - 1 <= s.count; ++board) {
    int white = 0, black = 0;
    common::BoardPlayers(review.model.pairing, s.count, board, &white, &black);
    if (WithdrawnIn(s.records[white], r) && WithdrawnIn(s.records[black], r)) continue;
    sup::SetStep(8420);
    common::PrintSlip(review.destination, review.in, s, source, kCards, board);
  }
  return Next::kSectionMenu;
}

}  // namespace review
