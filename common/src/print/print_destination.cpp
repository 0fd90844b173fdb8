/*
 * Sends report text to the screen, the printer or the print file, numbered 0, 1 and 2. The
 * selection methods change the number and its displayed name and look after the file; the output
 * methods then branch on that number, so reports need not know where they go. Screen output can
 * pause when the page is full, which is why several methods take the input state.
 */
#include "common/print/print_destination.h"

#include "common/files/tournament.h"
#include "common/screens/board_routines.h"
#include "common/screens/screen_routines.h"
#include "support/support.h"

namespace common {

void PrintDestination::Select(std::string_view tournament_code) {
  // Steps through the destinations in a circle: 0, 1, 2 and back to 0.
  number_ = number_ >= 2 ? 0 : number_ + 1;
  if (number_ == 1) name_ = "CARTA";
  if (number_ == 2) {
    file_name_ = PrintFileName(tournament_code);
    name_ = "FILE ";
  }
  if (number_ == 0) name_ = "VIDEO";
  // The number tested is the new one. Going from the file to the screen therefore closes the file
  // only under kAtEveryChange; otherwise it stays open until the file is selected again or
  // ChoosePrinter is called from it. Closing before the open below frees the file number.
  if (closing_ == FileClosing::kAtEveryChange || number_ == 2) sup::CloseFile(kPrintFileNumber);
  if (number_ == 2) {
    sup::SetStep(3775);
    sup::OpenFile(file_name_, sup::FileMode::kAppend, kPrintFileNumber);
  }
}

void PrintDestination::Select(std::string_view tournament_code, int step) {
  try {
    Select(tournament_code);
  } catch (const sup::Error& error) {
    // Passes the error on marked with the caller's step in place of the one set inside Select.
    throw error.AtStep(step);
  }
}

void PrintDestination::Reset() {
  number_ = 0;
  name_ = "VIDEO";
  if (closing_ == FileClosing::kAtEveryChange) sup::CloseFile(kPrintFileNumber);
}

void PrintDestination::ChoosePrinter() {
  // Has to be tested before number_ is overwritten, since it asks whether the file was the
  // destination until now.
  if (number_ == 2 || closing_ == FileClosing::kAtEveryChange) sup::CloseFile(kPrintFileNumber);
  number_ = 1;
  name_ = "CARTA";
}

// Report lines carry names and titles read from files: on the screen a control byte among them
// shows as its glyph, never clearing the screen or moving the cursor.
void PrintDestination::OutputLine(std::string_view line) const {
  switch (number_) {
    case 0: WriteTextItem(line, true); break;
    case 1: sup::PrinterWrite(line, true); break;
    default: sup::WriteText(kPrintFileNumber, line, true);
  }
}

void PrintDestination::OutputLine(std::string_view line, InputState& in) const {
  OutputLine(line);
  // The pause comes after the line is written, once the cursor has passed row 23, so the line just
  // printed can still be read before the screen is cleared.
  if (number_ != 0 || sup::CursorRow() <= 23) return;
  WaitAnyKey(in);
  sup::ClearScreen();
}

void PrintDestination::OutputOwnLine(std::string_view line) const {
  if (number_ != 0) {
    OutputLine(line);
    return;
  }
  sup::FitItem(line.size());
  size_t start = 0;
  // A carriage return goes back to column 1 of the same row, and what follows overwrites what is
  // there: "AB\rC" shows as CB.
  for (size_t cr; (cr = line.find('\r', start)) != std::string_view::npos; start = cr + 1) {
    sup::ConsoleWriteGlyphs(line.substr(start, cr - start), false);
    sup::MoveCursor(sup::CursorRow(), 1);
  }
  sup::ConsoleWriteGlyphs(line.substr(start), true);
}

void PrintDestination::OutputPart(std::string_view line) const {
  switch (number_) {
    case 0: WriteTextItem(line, false); break;
    case 1: sup::PrinterWrite(line, false); break;
    default: sup::WriteText(kPrintFileNumber, line, false);
  }
}

// Also ends a line begun with OutputPart, which is how rows built from parts are closed. On a full
// screen the pause and clearing take the place of the line end.
void PrintDestination::OutputBlankLine(InputState& in) const {
  switch (number_) {
    case 0: PageIfFull(in); break;
    case 1: sup::PrinterWrite("", true); break;
    default: sup::WriteText(kPrintFileNumber, "", true);
  }
}

void PageIfFull(InputState& in) {
  if (sup::CursorRow() < 24) {
    sup::ConsoleWrite("", true);
    return;
  }
  WaitAnyKey(in);
  sup::ClearScreen();
}

}  // namespace common
