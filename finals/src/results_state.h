// The last round's results, the board and the delicate maintenance of FINALS: the screens
// the section menus reach.
#pragma once
#include "state.h"

namespace finals {

// --- Last-round results (last_round_results.cpp) ---------------------------------------------
// Menu 1 key "1": the entry screen; the section saved when it ends, menu 2 once complete.
Next ResultsEntryScreen(Finals& finals);
// Menu 2 key "3": a last-round result changed once the round is complete.
Next CorrectLastRoundResult(Finals& finals);
// Menu 1 and menu 2 key "2": the results in, or the standings before the last round while
// none is in.
Next ListRoundResults(Finals& finals);
// Menu 1 key "3": the boards still without a result, or menu 2 when none is missing.
Next ListMissingResults(Finals& finals);
// Every record holds the last round's result.
bool RoundComplete(const Finals& finals);

// --- Board (board.cpp) -----------------------------------------------------------------------
// Key "5" of either menu: in standings order while the standings are computed, else in record
// order.
Next CrossTable(Finals& finals);

// --- Delicate maintenance (maintenance.cpp) ----------------------------------------------------
// Menu 1 key "/": cancelling the last round, correcting a past result.
Next MaintenanceMenu(Finals& finals);
// Menu 1 key "9".
Next CorrectNameCategory(Finals& finals);

}  // namespace finals
