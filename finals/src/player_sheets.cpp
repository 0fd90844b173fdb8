// The plain player sheets (to the print destination) and the framed player card (screen).
#include "cards_state.h"
#include "common/board_routines.h"
#include "common/player_sheet.h"
#include "common/screen_routines.h"
#include "support/support.h"

namespace finals {

namespace {

common::SheetRules Rules() {
  common::SheetRules rules;
  rules.short_opponent = true;
  rules.adjourned_points = -1;
  rules.title_characters = 27;
  rules.find = kFindRules;
  return rules;
}

void TwoBlankLines(Finals& f) {
  f.destination.OutputBlankLine(f.in);
  f.destination.OutputBlankLine(f.in);
}

}  // namespace

void PlainSheet(Finals& f, int x) {
  const common::Section& s = f.section;
  const common::PrintDestination& out = f.destination;
  const common::RecordView record(s.records[x]);
  Output(f, "        n'" + sup::NumberText(x) + " - " + std::string(record.NameProvince()) + " - " +
                std::string(record.Category()));
  const bool file = out.number() == 2;
  if (file) out.OutputLine(std::string(62, '-'));
  Output(f, "turno - col -        avversario           -   risultato");
  int total = 0;
  const common::SheetRules rules = Rules();
  for (int round = 1; round <= s.current_round; ++round) {
    sup::MoveCursor(round + 6, 8);
    out.OutputLine(common::SheetRoundLine(s, f.scores, x, round, rules, &total));
  }
  if (file) out.OutputLine(std::string(62, '-'));
  Output(f, " - " + s.title + "- " + f.date_text + "  - cat." + f.config.names[s.index]);
}

Next PlainPairSheets(Finals& f) {
  for (;;) {
    const std::optional<int> answer =
        AskPlayerOrAll(f, 10, "Se scrivi 999 stampa tutte le schede e calcola le performances");
    if (!answer) return Next::kSectionMenu;
    if (*answer == kEveryRecord) {
      for (int i = 1; i <= f.section.count; ++i) {
        PlainSheet(f, i);
        TwoBlankLines(f);
      }
      continue;
    }
    const bool screen = f.destination.number() == 0;
    if (screen) sup::ClearScreen();
    int white = 0, black = 0;
    common::BoardPlayers(f.section, BoardOf(f, *answer), &white, &black);
    if (white >= 1 && white <= f.section.count) {
      PlainSheet(f, white);
      TwoBlankLines(f);
      if (screen) {
        common::WaitAnyKey(f.in);
        sup::ClearScreen();
      }
    }
    if (black >= 1 && black <= f.section.count) {
      PlainSheet(f, black);
      TwoBlankLines(f);
      if (screen) common::WaitAnyKey(f.in);
    }
    return Next::kSectionMenu;
  }
}

Next PlayerCard(Finals& f) {
  common::PlayerCard(f.in, f.section, f.scores, " " + f.section.title + " ", Rules());
  return Next::kSectionMenu;
}

}  // namespace finals
