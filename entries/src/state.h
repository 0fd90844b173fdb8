// The state of ENTRIES: one instance per run, reset at every start.
#pragma once
#include <string>
#include <vector>

#include "common/files/section.h"
#include "common/files/section_file.h"
#include "common/files/tournament.h"
#include "common/print/print_destination.h"
#include "common/screens/chooser.h"
#include "common/screens/context.h"
#include "common/screens/program_state.h"
#include "common/screens/screen_routines.h"
#include "first_round_state.h"
#include "lists_state.h"
#include "rating_lists_state.h"

namespace entries {

// Where the program goes next: each screen returns the next one, so that thousands of menu
// round trips never grow the stack.
enum class Next {
  kProgramMenu,          // step 5470
  kChooser,              // step 5300: from the program menu, or "SIGLA.5" missing
  kChooserAfterMissing,  // step 1900: a section file is missing
  kConfigAnew,           // step 120: the configuration file is missing
  kSectionMenu,          // step 5600
};

// The frame's code is the tournament in use; its section the one section in memory.
struct Entries : common::SectionFrame {
  Entries() : SectionFrame(common::PrintDestination::FileClosing::kWhenChosenAgain) {}

  common::TournamentList tournaments;  // the chooser's list
  ListsState lists;                    // registrations, lists, rank order and draw
  RatingListsState rating_lists;       // registration from the rating lists
  FirstRoundState first_round;         // round 1
};

// Section `letter` into memory with its rating files, as registration takes it: a section
// named "--" or paired is refused (a paired one read all the same), a last "ZZ" filler
// dropped.
common::SectionLoad LoadSection(Entries& entries, char letter);  // program_menu.cpp

// The screens, each in its own file.
Next ProgramMenu(Entries& entries);        // program_menu.cpp
Next EditConfiguration(Entries& entries);  // program_menu.cpp
// Whether a section's header plans no rounds of its own: 0, or the program's 11 that a new
// tournament writes, while the section holds no player.
bool HeaderPlansNoRounds(int rounds, int count);  // program_menu.cpp
// "NUMERO TURNI" asked of the section in memory while it has no records and plans no rounds
// (neither the configuration nor the header), the answer saved in its header at once; whether
// it was asked.
bool AskPlannedRoundsWhileUnset(Entries& entries);          // program_menu.cpp
Next SectionMenu(Entries& entries);                         // section_menu.cpp
Next AllSectionsList(Entries& entries, bool summary_only);  // lists.cpp
Next SectionList(Entries& entries);                         // lists.cpp
Next DrawOrder(Entries& entries);                           // rank_draw.cpp
void SortByRecord(common::Section& section);                // rank_draw.cpp
void SortRecordsOnly(common::Section& section);             // rank_draw.cpp
Next RegisterFromLists(Entries& entries);                   // rating_lists.cpp
Next ItaloFirstRound(Entries& entries);                     // first_round.cpp
Next SwissFirstRound(Entries& entries);                     // first_round.cpp
// The rank order of the section in memory: by rating, then category, then record text.
void RankOrder(common::Section& section);  // rank_draw.cpp

// The start-up and the chooser (startup.cpp).
void ListTournaments(Entries& entries);
Next ChooserFromMenu(Entries& entries);
Next ChooserAfterMissing(Entries& entries);

}  // namespace entries
