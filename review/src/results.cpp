// The round under review board by board, and the board of the section up to it.
#include "common/board_routines.h"
#include "common/screen_routines.h"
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
int ListedRecords(const Review& v) { return v.no_round ? 0 : v.section.count; }

const std::string& RecordOf(const Review& v, int player) {
  static const std::string kEmpty;
  return player >= 1 && player <= v.section.count ? v.section.records[player] : kEmpty;
}

// Step 220: the first part of a board line, to whatever the destination is.
void PrintBoardLine(const Review& v, int white, int black) {
  v.destination.OutputPart(
      sup::FormatPicture(kBoardLine, {white, RecordOf(v, white), black, RecordOf(v, black)}));
}

// Steps 200 to 210: the result characters of the round under review; an adjourned game reads
// " S " and a forfeit shows its points with no mark.
std::string BoardResultText(const Review& v, int white, int black) {
  common::BoardResultRules rules;
  rules.adjourned_points = 0;
  rules.forfeit = common::BoardResultRules::ForfeitMark::kNever;
  return common::BoardResultText(RecordOf(v, white), RecordOf(v, black), v.model.round, rules).text;
}

}  // namespace

// Steps 4500 to 4542.
Next RoundResults(Review& v) {
  SetStep(4500);
  sup::ClearScreen();
  const common::Section& s = v.section;
  const common::PrintDestination& out = v.destination;
  const int r = v.model.round;
  out.OutputLine("    RISULTATI TURNO" + sup::NumberText(r) + "SERIE " + std::string(1, s.letter) +
                 " (" + v.config.names[s.index] + ")");
  SetStep(4510);
  const int boards = static_cast<int>(sup::RoundToInteger(ListedRecords(v) / 2.0));
  for (int board = 1; board <= boards; ++board) {
    int white = 0, black = 0;
    common::BoardPlayers(v.model.pairing, s.count, board, &white, &black);
    PrintBoardLine(v, white, black);
    out.OutputLine("   " + BoardResultText(v, white, black));
  }
  SetStep(4540);
  out.OutputBlankLine(v.in);
  if (out.number() == 0) common::WaitAnyKey(v.in);
  return Next::kSectionMenu;
}

// Steps 5600 to 5645: every record in record order, its rounds 1 to the round under review
// and its score after it.
Next CrossTable(Review& v) {
  SetStep(5600);
  sup::ClearScreen();
  const common::Section& s = v.section;
  const common::PrintDestination& out = v.destination;
  const int r = v.model.round;
  out.OutputLine(std::string(30, ' ') + v.date_text + " - ore " +
                 sup::LeftPart(sup::CurrentTime(), 5));
  out.OutputLine(v.config.names[s.index] + " - TABELLONE fino al TURNO" + sup::NumberText(r) +
                 " - " + s.title);
  SetStep(5610);
  for (int i = 1; i <= ListedRecords(v); ++i) {
    const std::string& record = s.records[i];
    out.OutputPart(sup::FormatPicture(kCrossHead, {i, record}));
    out.OutputPart(common::CrossTableCells(record, r));
    out.OutputLine(" - " + sup::NumberText(static_cast<float>(v.model.scores[i]) / 2.0f));
  }
  SetStep(5640);
  out.OutputOwnLine(kCreditLine);
  if (out.number() == 0) common::WaitAnyKey(v.in);
  return Next::kSectionMenu;
}

}  // namespace review
