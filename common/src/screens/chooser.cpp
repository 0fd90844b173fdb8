/*
 * Builds the list of stored tournaments from a directory listing and shows it as a numbered table.
 * OpenTournamentListing must run first, because ReadTournamentListing reads from file number 1 and
 * then closes it. ShowTournamentList needs only the filled list, so it can redraw without touching
 * the disk.
 */
#include "common/screens/chooser.h"

#include "common/files/tournament.h"
#include "common/screens/menus.h"
#include "support/support.h"

namespace common {

void OpenTournamentListing() {
  sup::SetStep(2000);
  sup::RunCommand("DIR /B *.A > LISTA");
  sup::SetStep(2010);
  sup::OpenFile(kTournamentListing, sup::FileMode::kInput, 1);
}

void ReadTournamentListing(TournamentList& list) {
  sup::SetStep(2020);
  list.codes.clear();
  list.more = false;
  for (std::string& code : ReadTournamentCodes(1)) {
    if (static_cast<int>(list.codes.size()) < kMaxTournaments) {
      list.codes.push_back(code);
    } else {
      // Codes beyond the limit are dropped and only noted, so the screen can say that there are
      // more.
      list.more = true;
    }
  }
  sup::SetStep(2040);
  sup::CloseFile(1);
}

void ShowTournamentList(const TournamentList& list, const ChooserLayout& layout) {
  sup::SetStep(2080);
  const int count = static_cast<int>(list.codes.size());
  sup::ClearScreen();
  sup::MoveCursor(2, 12, true);
  sup::SetColour(0, 7);
  sup::WriteItem(" ELENCO TORNEI (FESTIVAL) PRESENTI IN ARCHIVIO ");
  sup::SetColour(7, 0);
  sup::ConsoleWrite("", true);
  if (layout.rules) {
    sup::WriteItem(kRule78, true);
  } else {
    sup::ConsoleWrite("", true);
  }
  for (int i = 1; i <= count; ++i) {
    // The code as a file name is shown, padded or cut by the characters it shows.
    std::string code = sup::ScreenName(list.codes[i - 1]).substr(0, 10);
    code.resize(10, ' ');
    const std::string number = sup::NumberText(i);
    std::string item =  // the number, then the code
        layout.full_hundred && i >= 100 ? number.substr(1) : sup::RightPart(number, 2);
    item += " - ";
    item += code;
    item += " \xBA  ";
    sup::WriteItem(item);
    // An item with a two-character number is 19 wide, so four take 76 columns.
    if (i % 4 == 0) sup::ConsoleWrite("", true);
  }
  if (layout.rules) {
    sup::ConsoleWrite("\r", false);
    sup::WriteItem(kRule78, true);
  } else {
    sup::ConsoleWrite("", true);
    sup::ConsoleWrite("", true);
  }
  if (list.more) {
    // The notice goes to row 25, so the cursor is put back for what follows the list.
    const int row = sup::CursorRow(), column = sup::CursorColumn();
    sup::MoveCursor(25, 1);
    sup::WriteItem("Altri tornei presenti: se ne elencano 100");
    sup::MoveCursor(row, column);
  }
}

}  // namespace common
