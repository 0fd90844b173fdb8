// The screens of ROUNDS behind its menus (the pairing has its own header).
#pragma once
#include "state.h"

namespace rounds {

// menus.cpp
Next ProgramMenu(Rounds& rounds);
Next SectionMenuFrame(Rounds& rounds);
Next NextRoundMenu(Rounds& rounds);
Next MaintenanceMenu(Rounds& rounds);

// shared_routines.cpp
// A printed number: the number text and one blank.
std::string Printed(long long value);
inline std::string Printed(int value) { return Printed(static_cast<long long>(value)); }
std::string Printed(float value);
// The record of player p, or an empty text for a number outside the section.
const std::string& RecordOf(const Rounds& rounds, int p);

// results.cpp
Next ShowResultHelp(Rounds& rounds);
Next RecordResults(Rounds& rounds);
Next ConfirmAdjournedResults(Rounds& rounds);
Next ListMissingResults(Rounds& rounds);
Next ListResults(Rounds& rounds);
// The boards of the current round: the pairs before the unpaired and the withdrawn players.
int RoundBoards(const Rounds& rounds);

// corrections.cpp
Next CorrectPastResult(Rounds& rounds);
Next CorrectNameCategory(Rounds& rounds);
Next ManageWithdrawals(Rounds& rounds);

// cancellation.cpp (CancelRound is in state.h)
Next CancelAllRounds(Rounds& rounds);

// cross_table.cpp
Next CrossTable(Rounds& rounds);
Next PlayerSheet(Rounds& rounds);

// pairing_lists.cpp (PrintPairings is in state.h)
Next ChoosePairingLayout(Rounds& rounds);
Next ScoreSlips(Rounds& rounds);

}  // namespace rounds
