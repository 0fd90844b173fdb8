// The standings after the round under review: every record by score, in two columns.
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace review {

namespace {

const std::string kBlanks(35, ' ');

// Position in 3 columns, the name, category and rating, the score in points in 4 columns.
std::string Row(const Review& review, int position, int player) {
  const float points = static_cast<float>(review.model.scores[player]) / 2.0f;
  return sup::RightPart(kBlanks + sup::NumberText(position), 3) + " " +
         sup::LeftPart(review.section.records[player], 23) + review.info[player] +
         sup::RightPart(kBlanks + sup::NumberText(points), 4);
}

}  // namespace

Next RoundStandings(Review& review) {
  sup::SetStep(9000);
  sup::ClearScreen();
  const common::Section& s = review.section;
  const int r = review.model.round;
  const common::PrintDestination& out = review.destination;
  out.OutputLine("TORNEO " + review.config.names[s.index]);
  out.OutputLine(" - CLASSIFICA dopo TURNO num." + sup::NumberText(r) + " - ");
  // A section without a round has no rows: its records were never read.
  const int n = review.no_round ? 0 : s.count;
  std::vector<std::string> rows(1);
  for (int i : ScoreOrder(s.records, review.model.scores, n, r))
    rows.push_back(Row(review, static_cast<int>(rows.size()), i));
  sup::SetStep(3485);
  out.OutputLine(kRule80);
  const int half = n / 2;
  for (int line = 1; line <= half; ++line) {
    out.OutputPart(rows[line]);
    if (line + half <= n) {
      out.OutputPart("  ");
      out.OutputPart(rows[line + half]);
    }
    out.OutputBlankLine(review.in);
  }
  out.OutputLine(kRule80);
  out.OutputOwnLine(review.model.adjourned ? kAdjournedNote : kCreditLine);
  if (out.number() == 0) common::WaitAnyKey(review.in);
  return Next::kSectionMenu;
}

}  // namespace review
