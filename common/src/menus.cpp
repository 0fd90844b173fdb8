/*
 * Draws the menu of sections, one lettered line each with name and number of rounds, and runs the
 * question that either confirms what was entered or sends the user back to it.
 */
#include "common/menus.h"

#include "common/board_routines.h"
#include "common/screen_routines.h"
#include "support/support.h"

namespace common {

void ProgramMenuBody(const Config& config, const std::vector<std::string>& key_lines) {
  sup::MoveCursor(5, 1);
  for (int i = 1; i <= kSections; ++i) {
    // Character 64 + i gives section 1 the letter A, section 2 the letter B and so on.
    sup::WriteItem(std::string(1, static_cast<char>(64 + i)));
    sup::WriteItem("  =  TORNEO ");
    WriteTextItem(config.names[i]);
    sup::NextZone();
    sup::WriteItem("  turni");
    sup::WriteItem(sup::NumberText(config.rounds[i]) + " ", true);
  }
  sup::ConsoleWrite("", true);
  for (const std::string& line : key_lines) sup::WriteItem(line, true);
  sup::WriteItem(kRule78, true);
  sup::WriteItem("      Battere il tasto corrispondente alla scelta voluta", true);
}

char ConfirmOrRecheck(InputState& in) {
  sup::MoveCursor(23, 1);
  sup::WriteItem("     R = Ricontrolla         C = Conferma          ", true);
  // Other keys are ignored, so the caller gets C or R and nothing else. With R, the instruction is
  // already on row 22.
  for (;;) {
    std::string key = GetMenuKey(in);
    if (key == "C") return 'C';
    if (key == "R") {
      sup::MoveCursor(22, 1);
      sup::WriteItem("Confermare con INVIO oppure cancellare e riscrivere");
      return 'R';
    }
  }
}

}  // namespace common
