// The board after the last round: every record with its rounds and its score.
#include "common/board_routines.h"
#include "common/screen_routines.h"
#include "results_state.h"
#include "support/support.h"

namespace finals {

Next CrossTable(Finals& f) {
  sup::SetStep(5300);
  sup::ClearScreen();
  const common::Section& s = f.section;
  const int n = s.count, rounds = s.current_round;
  // Without computed standings the rows follow the records; the flag stays as it is, so the
  // next standings report computes them.
  if (!f.standings_computed) {
    f.standings.count = n;
    for (int p = 1; p <= n; ++p) f.standings.player[p] = p;
  }
  Output(f, f.config.names[s.index] + " - TABELLONE dopo TURNO" + sup::NumberText(rounds) + " - " +
                s.title);
  for (int place = 1; place <= n; ++place) {
    const int x = f.standings.player[place];
    const std::string& record = s.records[x];
    f.destination.OutputPart(
        sup::FormatPicture("### \\            \\ \\\\",
                           {x, record, common::RecordView(record).Category()}) +
        common::CrossTableCells(record, rounds));
    Output(f, sup::NumberText(static_cast<float>(f.scores[x]) / 2));
  }
  f.destination.OutputBlankLine(f.in);
  if (f.destination.number() == 0) common::WaitAnyKey(f.in);
  return Next::kSectionMenu;
}

}  // namespace finals
