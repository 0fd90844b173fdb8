// The plain player sheets (to the print destination) and the framed player card (screen).
#include "cards_state.h"
#include "common/print/player_sheet.h"
#include "common/screens/board_routines.h"
#include "common/screens/screen_routines.h"
#include "support/support.h"

namespace finals {

namespace {

// Writes a heading, one line per round and a closing title for a player, either for both players
// of a board or for the whole section. PlainPairSheets asks for the player and calls PlainSheet
// for each sheet, while PlayerCard hands the framed card to the common routine. Both layouts take
// their options from Rules, so a change there alters sheet and card alike.
common::SheetRules Rules() {
  common::SheetRules rules;
  rules.short_opponent = true;
  rules.adjourned_points = -1;
  rules.title_characters = 27;
  rules.find = kFindRules;
  return rules;
}

void TwoBlankLines(Finals& finals) {
  finals.destination.OutputBlankLine(finals.in);
  finals.destination.OutputBlankLine(finals.in);
}

}  // namespace

void PlainSheet(Finals& finals, int x) {
  const common::Section& s = finals.section;
  const common::PrintDestination& out = finals.destination;
  const common::RecordView record(s.records[x]);
  Output(finals, "        n'" + sup::NumberText(x) + " - " + std::string(record.NameProvince()) +
                     " - " + std::string(record.Category()));
  const bool file = out.number() == 2;
  if (file) out.OutputLine(std::string(62, '-'));
  Output(finals, "turno - col -        avversario           -   risultato");
  // One total is passed by address to every round line, so the rounds must run in ascending order
  // from zero.
  int total = 0;
  const common::SheetRules rules = Rules();
  for (int round = 1; round <= s.current_round; ++round) {
    // Round 1 lands on row 7, round 2 on row 8: the rows are fixed, whatever was on the screen
    // before.
    sup::MoveCursor(round + 6, 8);
    out.OutputLine(common::SheetRoundLine(s, finals.scores, x, round, rules, &total));
  }
  if (file) out.OutputLine(std::string(62, '-'));
  Output(finals,
         " - " + s.title + "- " + finals.date_text + "  - cat." + finals.config.names[s.index]);
}

Next PlainPairSheets(Finals& finals) {
  for (;;) {
    const std::optional<int> answer = AskPlayerOrAll(
        finals, 10, "Se scrivi 999 stampa tutte le schede e calcola le performances");
    if (!answer) return Next::kSectionMenu;
    if (*answer == kEveryRecord) {
      // The full run does not pause between sheets, then goes back to the question.
      for (int i = 1; i <= finals.section.count; ++i) {
        PlainSheet(finals, i);
        TwoBlankLines(finals);
      }
      continue;
    }
    const bool screen = finals.destination.number() == 0;
    if (screen) sup::ClearScreen();
    int white = 0, black = 0;
    common::BoardPlayers(finals.section, BoardOf(finals, *answer), &white, &black);
    // Both numbers start at 0, and only 1 to count may index the records; a side outside that
    // range prints nothing.
    if (white >= 1 && white <= finals.section.count) {
      PlainSheet(finals, white);
      TwoBlankLines(finals);
      // The pause lets White's sheet be read; the clearing must follow it because Black's rounds
      // use the same fixed rows.
      if (screen) {
        common::WaitAnyKey(finals.in);
        sup::ClearScreen();
      }
    }
    if (black >= 1 && black <= finals.section.count) {
      PlainSheet(finals, black);
      TwoBlankLines(finals);
      if (screen) common::WaitAnyKey(finals.in);
    }
    return Next::kSectionMenu;
  }
}

Next PlayerCard(Finals& finals) {
  // The common:: prefix is needed: unqualified, the name would find this function's own scope
  // first.
  common::PlayerCard(finals.in, finals.section, finals.scores, " " + finals.section.title + " ",
                     Rules());
  return Next::kSectionMenu;
}

}  // namespace finals
