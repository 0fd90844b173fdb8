// The pairings that crossed score groups: for every record and round, whether the opponent had
// more, fewer or the same points before the round.
#include "common/files/tournament.h"
#include "common/screens/board_routines.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace review {

namespace {

using sup::SetStep;

// Number and the first 27 characters of the record: 31 characters.
const std::string kRecordPicture = "### \\" + std::string(25, ' ') + "\\";

// The sign of record `player` in round `round` ("=" in round 1: nobody has points yet). An
// opponent number that names no record stands for an empty record with no points.
char Sign(const common::Section& s, int player, int round) {
  if (round < 2) return '=';
  const int opponent = common::GroupOf(s.records[player], round).opponent;
  const int own = common::RecordScore(s.records[player], round - 1);
  const int theirs = opponent >= 1 && opponent <= s.count
                         ? common::RecordScore(s.records[opponent], round - 1)
                         : 0;
  if (own < theirs) return '+';
  if (own > theirs) return '-';
  return '=';
}

}  // namespace

// Steps 4600 to 4670. The section file is read afresh for the check alone: the round under
// review, its boards and its scores stay as they were.
Next CheckIrregularPairings(Review& review) {
  SetStep(4600);
  sup::ClearScreen();
  // The title and the legend are for the operator: on the screen whatever the destination.
  common::WriteTextItem("VERIFICA ABBINAMENTI IRREGOLARI SERIE " +
                            std::string(1, review.section.letter) + " (" +
                            review.config.names[review.section.index] + ")",
                        true);
  common::EndLine();
  sup::WriteItem("Il segno piu' significa che il giocatore e' stato pescato,", true);
  sup::WriteItem("Il segno meno significa che il giocatore ha pescato (in diversa fscia punti)",
                 true);
  common::EndLine();
  common::Section s;
  ReadSection(review, review.section.letter, s);
  if (s.count == 0 || s.current_round == 0) return Next::kSectionMenu;
  SetStep(4640);
  const common::PrintDestination& out = review.destination;
  for (int i = 1; i <= s.count; ++i) {
    out.OutputPart(sup::FormatPicture(kRecordPicture, {i, s.records[i]}));
    for (int j = 1; j <= s.current_round; ++j)
      out.OutputPart(sup::FormatPicture(" ! ", {std::string(1, Sign(s, i, j))}));
    out.OutputBlankLine(review.in);
  }
  SetStep(4660);
  if (out.number() == 0) common::WaitAnyKey(review.in);
  return Next::kSectionMenu;
}

}  // namespace review
