// The cross table of the section and the player card.
#include "common/board_routines.h"
#include "common/player_sheet.h"
#include "common/screen_routines.h"
#include "screens.h"
#include "state.h"
#include "support/support.h"

namespace rounds {

using sup::SetStep;

Next CrossTable(Rounds& r) {
  SetStep(5000);
  const int round = r.section.current_round;
  const std::string time = sup::CurrentTime().substr(0, 5);
  sup::ClearScreen();
  sup::MoveCursor(1, 30);
  sup::WriteItem(r.date_text + " - ore " + time + "\r", true);
  r.destination.OutputLine(std::string(30, ' ') + r.date_text + " - ore " + time);
  r.destination.OutputLine(r.config.names[r.section.index] + " - TABELLONE fino al TURNO" +
                           sup::NumberText(round) + " - " + r.section.title);
  const char* head = round <= 7 ? "### \\                     \\ \\\\" : "### \\        \\ \\\\";
  for (int j = 1; j <= r.section.count; ++j) {
    const std::string& record = r.section.records[j];
    r.destination.OutputPart(
        sup::FormatPicture(head, {j, record, common::RecordView(record).Category()}));
    r.destination.OutputPart(common::CrossTableCells(record, round));
    r.destination.OutputPart(" =" + Printed(r.scores[j] / 2.0f));
    r.destination.OutputBlankLine(r.in);
  }
  if (r.destination.number() == 2) r.destination.OutputLine(kCreditLine);
  if (r.destination.number() == 0) common::WaitAnyKey(r.in);
  return Next::kMenu1;
}

Next PlayerSheet(Rounds& r) {
  SetStep(5100);
  common::SheetRules rules;
  rules.adjourned_points = r.AdjournedPoints();
  rules.find = {true, {}};
  common::PlayerCard(r.in, r.section, r.scores,
                     " " + r.section.title + " - " + r.config.names[r.section.index] + " ", rules);
  return Next::kMenu1;
}

}  // namespace rounds
