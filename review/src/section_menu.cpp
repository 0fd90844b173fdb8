// The section menu: the round under review, its reports, the moves between rounds and the
// print destination.
#include "common/screens/board_routines.h"
#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace review {

namespace {

using common::MenuRow;

// A number as a printed item: its number text and one blank.
std::string Item(int value) { return sup::NumberText(value) + " "; }

// Rows 16 to 21: they change with the destination.
void ShowDestinationRows(const Review& review) {
  // Taken from the model at each call, so the round texts match the round under review, such as 3
  // for row 17 and 4 for row 18 when round 4 is reviewed.
  const int r = review.model.round;
  common::DrawMenu({
      {16, 14, "  8 = SELEZIONE STAMPA   :   ", '8'},
      {.row = 16, .column = 59, .text = review.destination.name(), .look = MenuRow::Look::kReverse},
  });
  common::EndLine();
  common::DrawMenu({
      {17, 14, "  9 = VISUALIZZA TURNO PRECEDENTE " + Item(r - 1), '9', true},
      {18, 14, "  . = RISCRIVE I CARTELLINI DEL TURNO " + Item(r), '.', true},
      {20, 14, "  0 = CAMBIA SERIE (o programma)", '0', true},
      {21, 60, "data: " + review.date_text, 0, true},
  });
}

}  // namespace

// Draws the whole menu once, then waits for a key; a key that opens a screen or moves the round
// ends the call, and the returned value names the next screen.
Next SectionMenu(Review& review) {
  sup::SetStep(3700);
  const common::Section& s = review.section;
  // Copied once, so the rows drawn below go stale as soon as MoveRound changes the model.
  const int r = review.model.round;
  common::DrawFrame(kStatusText, kTitleText + review.system_name, kTitleColumn);
  std::string title = s.title;
  // Pads or cuts a copy of the title to 25 characters: starting at column 11, the text after it
  // begins at column 36 whatever the title's length.
  title.resize(25, ' ');
  sup::MoveCursor(4, 11);
  common::WriteTextItem(title + "  -  TURNO" + Item(s.current_round) + "SERIE  " +
                            std::string(1, s.letter) + " (" + review.config.names[s.index] + ")",
                        true);
  common::DrawMenu({
      {6, 63, "REVIEW5", 0, true},
      {9, 14, "  1 = SCRITTURA DEL  TURNO " + Item(r), '1', true},
      {10, 14, "  2 = CLASSIFICA DOPO TURNO " + Item(r), '2', true},
      {11, 14, "  3 = ", '3', true},
      {12, 14, "  4 = VERIFICA ABBINAMENTI IRREGOLARI", '4', true},
      {13, 14, "  5 = STAMPA TABELLONE", '5', true},
      {14, 14, "  6 = CONTINUA PER IL TURNO " + Item(r + 1), '6', true},
      {15, 14,
       "  7 = SCHEDE (" + Item(s.count) + "partecipanti -" +
           Item(static_cast<int>(review.model.withdrawn.size())) + "ritirati)",
       '7', true},
  });
  // Kept apart from the rows above because key 8 draws these again on their own.
  ShowDestinationRows(review);
  sup::SetStep(3733);
  for (;;) {
    const char key = common::PollForKey(review.in, "./0123456789");
    switch (key) {
      case '0': return Next::kProgramMenu;
      case '1': return Next::kRoundResults;
      case '2': return Next::kStandings;
      case '4': return Next::kIrregularPairings;
      case '5': return Next::kCrossTable;
      // Returning kSectionMenu instead of looping has the menu drawn afresh with the new round in
      // its texts. MoveRound keeps the round between 1 and the current one, so at either end the
      // same round comes back.
      case '6': MoveRound(review, 1); return Next::kSectionMenu;
      case '9': MoveRound(review, -1); return Next::kSectionMenu;
      case '7': return Next::kPlayerSheets;
      case '.': return Next::kResultCards;
      case '8':
        sup::SetStep(3760);
        review.destination.Select(review.code);
        // The break after this redraw leaves only the switch, so the loop goes on waiting with the
        // new destination shown.
        ShowDestinationRows(review);
        break;
      default: break;  // "3", "/" and the views not offered here leave the menu waiting
    }
  }
}

}  // namespace review
