/*
 * Shows one player's results round by round. PlayerCard asks for a player, draws the card and asks
 * again with the card still on the screen, until no player is chosen. SheetRoundLine builds each
 * line and carries the running total from one round to the next.
 */
#include "common/print/player_sheet.h"

#include "common/screens/board_routines.h"
#include "support/support.h"

namespace common {

// Adds the round's half points to *total, so the caller must start from 0 and go through the
// rounds in ascending order. With 1 already in the total, a result worth 2 brings it to 3 and
// prints 1.0 and 1.5.
std::string SheetRoundLine(const Section& s, const std::array<int, kMaxRecords + 1>& scores,
                           int player, int round, const SheetRules& rules, int* total) {
  const std::string& record = s.records[player];
  const int q = OpponentValue(record, round);
  const StoredGroup group = RecordView(record).Stored(round);
  const std::string_view kind = group.kind, result = group.result;
  // An opponent number outside the section shows the empty record 0.
  const bool known = q >= 1 && q <= s.count;
  const std::string& name = known ? s.records[q] : s.records[0];
  const float score = known ? scores[q] / 2.0f : 0.0f;
  const char* picture = rules.short_opponent ? "  ##     \\\\    ### \\             \\  ##.#     "
                                             : "  ##     \\\\   ### \\               \\ ##.#     ";
  std::string line =
      sup::FormatPicture(picture, {round, kind == "N" ? " N" : kind, q, name, score});
  const bool adjourned = result == "S" && rules.adjourned_points >= 0;
  const int value = ResultValue(group.Result(' '), rules.adjourned_points);
  *total += value;
  // Nine blanks take the place of the two point columns. The value was added above in either case,
  // so an adjourned game counts in the totals of later rounds even though its own line shows none.
  if (result.empty() || adjourned) return line + std::string(9, ' ');
  return line + sup::FormatPicture(" #.#  #.#", {value / 2.0f, *total / 2.0f});
}

void PlayerCard(InputState& in, const Section& s, const std::array<int, kMaxRecords + 1>& scores,
                std::string_view status, const SheetRules& rules) {
  // False after a card is drawn, which keeps it visible during the next question; true again after
  // the answer 0, so that the question returns on an empty screen.
  bool clear = true;
  for (;;) {
    if (clear) sup::ClearScreen();
    const std::optional<int> player = AskPlayer(in, s, rules.find);
    if (!player) return;
    if (*player == 0) {
      clear = true;
      continue;
    }
    const int p = *player;
    DrawFrame(status,
              " Nome concorr.: " + s.records[p].substr(0, rules.title_characters) + " - punti " +
                  sup::NumberText(scores[p] / 2.0f) + " ",
              11);
    sup::MoveCursor(3, 72);
    sup::WriteItem(sup::NumberText(p) + " ");
    sup::MoveCursor(4, 8);
    sup::WriteItem("turno - col -        avversario           -   risultato", true);
    // Restarts for each card. The points in the title come from scores, not from this sum.
    int total = 0;
    for (int round = 1; round <= s.current_round; ++round) {
      sup::MoveCursor(round + 6, 8);
      sup::WriteItem(SheetRoundLine(s, scores, p, round, rules, &total));
    }
    DrawColumnFrame();
    clear = false;
  }
}

}  // namespace common
