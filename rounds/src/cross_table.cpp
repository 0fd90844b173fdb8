// The cross table of the section and the player card.
#include "common/print/player_sheet.h"
#include "common/screens/board_routines.h"
#include "common/screens/screen_routines.h"
#include "screens.h"
#include "state.h"
#include "support/support.h"

namespace rounds {

using sup::SetStep;

Next CrossTable(Rounds& rounds) {
  SetStep(5000);
  // Read once, so that the heading, the row layout and the cells all stop at the same round.
  const int round = rounds.section.current_round;
  const std::string time = sup::CurrentTime().substr(0, 5);
  sup::ClearScreen();
  sup::MoveCursor(1, 30);
  sup::WriteItem(rounds.date_text + " - ore " + time + "\r", true);
  rounds.destination.OutputLine(std::string(30, ' ') + rounds.date_text + " - ore " + time);
  rounds.destination.OutputLine(rounds.config.names[rounds.section.index] +
                                " - TABELLONE fino al TURNO" + sup::NumberText(round) + " - " +
                                rounds.section.title);
  // From round 8 on the name field is narrower, which leaves more of the row to the round cells.
  const char* head = round <= 7 ? "### \\                     \\ \\\\" : "### \\        \\ \\\\";
  // Players are numbered from 1, and the same number indexes both the record and the score.
  for (int j = 1; j <= rounds.section.count; ++j) {
    const std::string& record = rounds.section.records[j];
    rounds.destination.OutputPart(
        sup::FormatPicture(head, {j, record, common::RecordView(record).Category()}));
    rounds.destination.OutputPart(common::CrossTableCells(record, round));
    // Scores are held in half points: a stored 5 prints as 2.5. The float divisor keeps the half
    // that an integer division would drop.
    rounds.destination.OutputPart(" =" + Printed(rounds.scores[j] / 2.0f));
    rounds.destination.OutputBlankLine(rounds.in);
  }
  if (rounds.destination.number() == 2) rounds.destination.OutputLine(kCreditLine);
  // Only destination 0 waits for a key, which holds the table until the user has read it; the
  // others go straight back to the menu.
  if (rounds.destination.number() == 0) common::WaitAnyKey(rounds.in);
  return Next::kSectionMenu;
}

Next PlayerSheet(Rounds& rounds) {
  SetStep(5100);
  common::SheetRules rules;
  // The card gets the same adjourned points as the correction of past results, so both screens
  // work from one value.
  rules.adjourned_points = rounds.AdjournedPoints();
  rules.find = {.beep_when_not_found = true};
  common::PlayerCard(
      rounds.in, rounds.section, rounds.scores,
      " " + rounds.section.title + " - " + rounds.config.names[rounds.section.index] + " ", rules);
  return Next::kSectionMenu;
}

}  // namespace rounds
