// The board after the last round: every record with its rounds and its score.
#include "common/screens/board_routines.h"
#include "common/screens/screen_routines.h"
#include "results_state.h"
#include "support/support.h"

namespace finals {

Next CrossTable(Finals& finals) {
  sup::SetStep(5300);
  sup::ClearScreen();
  const common::Section& s = finals.section;
  const int n = s.count, rounds = s.current_round;
  // Without computed standings the rows follow the records; the flag stays as it is, so the
  // next standings report computes them.
  if (!finals.standings_computed) {
    finals.standings.count = n;
    for (int p = 1; p <= n; ++p) finals.standings.player[p] = p;
  }
  Output(finals, finals.config.names[s.index] + " - TABELLONE dopo TURNO" +
                     sup::NumberText(rounds) + " - " + s.title);
  for (int place = 1; place <= n; ++place) {
    const int x = finals.standings.player[place];
    const std::string& record = s.records[x];
    finals.destination.OutputPart(
        sup::FormatPicture("### \\            \\ \\\\",
                           {x, record, common::RecordView(record).Category()}) +
        common::CrossTableCells(record, rounds));
    Output(finals, sup::NumberText(static_cast<float>(finals.scores[x]) / 2));
  }
  finals.destination.OutputBlankLine(finals.in);
  if (finals.destination.number() == 0) common::WaitAnyKey(finals.in);
  return Next::kSectionMenu;
}

}  // namespace finals
