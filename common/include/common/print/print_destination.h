// Where report lines go: the screen ("VIDEO"), the printer ("CARTA") or the tournament's print
// file ("FILE "), appended to under file number 2.
#pragma once
#include <string>
#include <string_view>

#include "common/screens/context.h"

namespace common {

class PrintDestination {
 public:
  // ENTRIES keeps the print file open after leaving "FILE " until it is chosen again;
  // ROUNDS closes it at every change.
  enum class FileClosing { kWhenChosenAgain, kAtEveryChange };
  static constexpr int kPrintFileNumber = 2;

  explicit PrintDestination(FileClosing closing = FileClosing::kWhenChosenAgain)
      : closing_(closing) {}

  int number() const { return number_; }
  const std::string& name() const { return name_; }

  // The next destination of the cycle screen, printer, print file, screen ...
  void Select(std::string_view tournament_code);
  // The same for a program whose own step the failure of the choice shows.
  void Select(std::string_view tournament_code, int step);
  void Reset();
  // The printer, chosen by name: for the programs whose report entries each name the screen
  // (Reset) or the printer.
  void ChoosePrinter();

  void OutputLine(std::string_view line) const;
  // The form of the programs whose reports page the screen themselves (FINALS): on "VIDEO",
  // once the line has left the cursor below row 23, a key (left in `in`) and a cleared screen.
  void OutputLine(std::string_view line, InputState& in) const;
  // A line of the program's own text, not of a file: on the screen a carriage return in it
  // takes the cursor back to column 1, showing nothing; elsewhere as OutputLine.
  void OutputOwnLine(std::string_view line) const;
  void OutputPart(std::string_view line) const;
  void OutputBlankLine(InputState& in) const;

 private:
  FileClosing closing_;
  int number_ = 0;
  std::string name_ = "VIDEO";
  std::string file_name_;
};

// On the screen, whatever the destination: a line end while the cursor is above row 24, else a
// wait for a key and a cleared screen.
void PageIfFull(InputState& in);

}  // namespace common
