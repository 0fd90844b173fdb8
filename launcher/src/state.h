// The state of LAUNCHER: one instance per run; the program keeps nothing between runs.
#pragma once
#include <string>

#include "common/screens/chooser.h"
#include "common/screens/context.h"
#include "common/screens/program_state.h"

namespace launcher {

// Where the program goes next: every function ends at the start menu or ends the program.
enum class Next {
  kStartMenu,      // step 5000
  kChooser,        // step 2000, then ENTRIES
  kArchive,        // step 6000
  kReadMe,         // step 7000
  kDocumentation,  // step 9000
};

struct Launcher : common::ProgramFrame {
  std::string code;                    // the tournament in use; empty when none
  common::TournamentList tournaments;  // the chooser's table
};

inline constexpr const char* kReadMeFile = "README7.txt";

// One key, nothing shown; true when it was ESC, after which the caller goes back to the start
// menu.
bool WaitKeyOrMenu(Launcher& launcher);

Next ShowDocumentation(Launcher& launcher);  // documentation.cpp

}  // namespace launcher
