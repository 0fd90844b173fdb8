// The screens of ROUNDS behind its menus (the pairing has its own header).
#pragma once
#include "state.h"

namespace rounds {

// menus.cpp
Next ProgramMenu(Rounds& r);
Next Menu1(Rounds& r);
Next Menu2(Rounds& r);
Next MaintenanceMenu(Rounds& r);
// A printed number: the number text and one blank.
std::string Printed(long long value);
inline std::string Printed(int value) { return Printed(static_cast<long long>(value)); }
std::string Printed(float value);
// The record of player p, or an empty text for a number outside the section.
const std::string& RecordOf(const Rounds& r, int p);

// results.cpp
Next ShowResultHelp(Rounds& r);
Next RecordResults(Rounds& r);
Next ConfirmAdjournedResults(Rounds& r);
Next ListMissingResults(Rounds& r);
Next ListResults(Rounds& r);
// The boards of the current round: the pairs before the unpaired and the withdrawn players.
int RoundBoards(const Rounds& r);

// corrections.cpp
Next CorrectPastResult(Rounds& r);
Next CorrectNameCategory(Rounds& r);
Next ManageWithdrawals(Rounds& r);

// cancellation.cpp (CancelRound is in state.h)
Next CancelAllRounds(Rounds& r);

// cross_table.cpp
Next CrossTable(Rounds& r);
Next PlayerSheet(Rounds& r);

// pairing_lists.cpp (PrintPairings is in state.h)
Next ChoosePairingLayout(Rounds& r);
Next ScoreSlips(Rounds& r);

}  // namespace rounds
