// The round under review board by board, and the board of the section up to it.
#include "common/screens/board_routines.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace review {

namespace {

using sup::SetStep;

// Number, name in 25 columns, five blanks, number, name in 25 columns: 63 characters.
const std::string kBoardLine =
    "### \\" + std::string(23, ' ') + "\\     ### \\" + std::string(23, ' ') + "\\";
// Number and the first 30 characters of the record: 34 characters.
const std::string kCrossHead = "### \\" + std::string(28, ' ') + "\\";

// The records of a section without a round were never read: nothing to list.
int ListedRecords(const Review& review) { return review.no_round ? 0 : review.section.count; }

const std::string& RecordOf(const Review& review, int player) {
  static const std::string kEmpty;
  return player >= 1 && player <= review.section.count ? review.section.records[player] : kEmpty;
}

// Step 220: the first part of a board line, to whatever the destination is.
void PrintBoardLine(const Review& review, int white, int black) {
  review.destination.OutputPart(sup::FormatPicture(
      kBoardLine, {white, RecordOf(review, white), black, RecordOf(review, black)}));
}

// Steps 200 to 210: the result characters of the round under review; an adjourned game reads
// " S " and a forfeit shows its points with no mark.
std::string BoardResultText(const Review& review, int white, int black) {
  common::BoardResultRules rules;
  rules.adjourned_points = 0;
  rules.forfeit = common::BoardResultRules::ForfeitMark::kNever;
  return common::BoardResultText(RecordOf(review, white), RecordOf(review, black),
                                 review.model.round, rules)
      .text;
}

}  // namespace

// The results of the round under review, board by board (steps 4500 to 4542).
Next RoundResults(Review& review) {
  SetStep(4500);
  sup::ClearScreen();
  const common::Section& s = review.section;
  const common::PrintDestination& out = review.destination;
  const int r = review.model.round;
  out.OutputLine("    RISULTATI TURNO" + sup::NumberText(r) + "SERIE " + std::string(1, s.letter) +
                 " (" + review.config.names[s.index] + ")");
  SetStep(4510);
  const int boards = static_cast<int>(sup::RoundToInteger(ListedRecords(review) / 2.0));
  for (int board = 1; board <= boards; ++board) {
    int white = 0, black = 0;
    common::BoardPlayers(review.model.pairing, s.count, board, &white, &black);
    PrintBoardLine(review, white, black);
    out.OutputLine("   " + BoardResultText(review, white, black));
  }
  SetStep(4540);
  out.OutputBlankLine(review.in);
  if (out.number() == 0) common::WaitAnyKey(review.in);
  return Next::kSectionMenu;
}

// Steps 5600 to 5645: every record in record order, its rounds 1 to the round under review
// and its score after it.
Next CrossTable(Review& review) {
  SetStep(5600);
  sup::ClearScreen();
  const common::Section& s = review.section;
  const common::PrintDestination& out = review.destination;
  const int r = review.model.round;
  out.OutputLine(std::string(30, ' ') + review.date_text + " - ore " +
                 sup::LeftPart(sup::CurrentTime(), 5));
  out.OutputLine(review.config.names[s.index] + " - TABELLONE fino al TURNO" + sup::NumberText(r) +
                 " - " + s.title);
  SetStep(5610);
  for (int i = 1; i <= ListedRecords(review); ++i) {
    const std::string& record = s.records[i];
    out.OutputPart(sup::FormatPicture(kCrossHead, {i, record}));
    out.OutputPart(common::CrossTableCells(record, r));
    out.OutputLine(" - " + sup::NumberText(static_cast<float>(review.model.scores[i]) / 2.0f));
  }
  SetStep(5640);
  out.OutputOwnLine(kCreditLine);
  if (out.number() == 0) common::WaitAnyKey(review.in);
  return Next::kSectionMenu;
}

}  // namespace review
