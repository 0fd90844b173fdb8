// The standings after the round under review: every record by score, in two columns.
#include "common/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace review {

namespace {

const std::string kBlanks(35, ' ');

// Position in 3 columns, the name, category and rating, the score in points in 4 columns.
std::string Row(const Review& v, int position, int player) {
  const float points = static_cast<float>(v.model.scores[player]) / 2.0f;
  return sup::RightPart(kBlanks + sup::NumberText(position), 3) + " " +
         sup::LeftPart(v.section.records[player], 23) + v.info[player] +
         sup::RightPart(kBlanks + sup::NumberText(points), 4);
}

}  // namespace

Next RoundStandings(Review& v) {
  sup::SetStep(9000);
  sup::ClearScreen();
  const common::Section& s = v.section;
  const int r = v.model.round;
  const common::PrintDestination& out = v.destination;
  out.OutputLine("TORNEO " + v.config.names[s.index]);
  out.OutputLine(" - CLASSIFICA dopo TURNO num." + sup::NumberText(r) + " - ");
  // A section without a round has no rows: its records were never read.
  const int n = v.no_round ? 0 : s.count;
  std::vector<std::string> rows(1);
  for (int i : ScoreOrder(s.records, v.model.scores, n, r))
    rows.push_back(Row(v, static_cast<int>(rows.size()), i));
  sup::SetStep(3485);
  out.OutputLine(kRule80);
  const int half = n / 2;
  for (int line = 1; line <= half; ++line) {
    out.OutputPart(rows[line]);
    if (line + half <= n) {
      out.OutputPart("  ");
      out.OutputPart(rows[line + half]);
    }
    out.OutputBlankLine(v.in);
  }
  out.OutputLine(kRule80);
  out.OutputOwnLine(v.model.adjourned ? kAdjournedNote : kCreditLine);
  if (out.number() == 0) common::WaitAnyKey(v.in);
  return Next::kSectionMenu;
}

}  // namespace review
