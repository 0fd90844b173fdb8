/*
 * Pages a list on the screen: the heading starts each page, and the prompt at the bottom either
 * opens the next page or ends the listing.
 */
#include "common/print/list_pages.h"

#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "support/support.h"

namespace common {

void ShowListHeading(std::string_view heading) {
  sup::ClearScreen();
  sup::MoveCursor(1, 20);
  sup::ConsoleWrite(heading, true);
  sup::ConsoleWrite(kRule78, true);
}

bool ListPagePrompt(InputState& in, std::string_view heading, int text_file) {
  sup::MoveCursor(23, 1);
  sup::ConsoleWrite(kRule78, true);
  sup::MoveCursor(24, 1);
  sup::ConsoleWrite("    A = AVANTI              ESC = ESCI", false);
  for (;;) {
    const char key = GetMenuKey(in)[0];
    if (key == 'A') {
      ShowListHeading(heading);
      return true;
    }
    if (key == sup::kEscape) {
      // Leaving closes the list's file here, so after false the caller must not read from it;
      // after true it is still open.
      sup::CloseFile(text_file);
      return false;
    }
  }
}

}  // namespace common
