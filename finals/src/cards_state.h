// The rating cards, the player sheets and card, the score slips and the pairing lists of the
// last round: the screens the section menus reach with keys "4", "6", "7" and ".".
#pragma once
#include <optional>

#include "state.h"

namespace finals {

// --- Rating cards (rating_cards.cpp) -------------------------------------------------------------
// Key "4" of either menu: the cards with the rating change, or the plain sheets.
Next PairSheetMenu(Finals& finals);
// The cards of a player's board, or of every record with 999; each stores the performance.
Next PairRatingCards(Finals& finals);
void RatingCard(Finals& finals, int player);

// --- Player sheets (player_sheets.cpp) -----------------------------------------------------------
Next PlainPairSheets(Finals& finals);
void PlainSheet(Finals& finals, int player);
// Menu 1 key "7": the framed card on the screen, player after player.
Next PlayerCard(Finals& finals);

// --- Slips and pairing lists (slips_and_pairings.cpp) --------------------------------------------
// Menu 1 key ".".
Next ScoreSlips(Finals& finals);
// Menu 1 key "6": the layout chosen with "1" or "2".
Next PairingLists(Finals& finals);

// The question of the cards and the sheets: a player (his board's two), kEveryRecord for 999,
// or none for an empty answer (back to the menu). A name or number that names nobody is asked
// again.
inline constexpr int kEveryRecord = 0;
std::optional<int> AskPlayerOrAll(Finals& finals, int column, const char* hint);

// The board of the player in the last round: his place in the pairing list, in pairs.
int BoardOf(const Finals& finals, int player);

}  // namespace finals
