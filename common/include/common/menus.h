// The program menu frame and the confirmation step that several programs repeat.
#pragma once
#include <string>
#include <vector>

#include "common/context.h"
#include "common/tournament.h"

namespace common {

inline constexpr const char* kRule78 =
    "------------------------------------------------------------------------------";

// From row 5, column 1: one line per section (letter, "  =  TORNEO ", name, the next print
// zone, "  turni" and the planned rounds as a number item), an empty line, the program's key
// lines, the rule and "      Battere il tasto corrispondente alla scelta voluta".
void ProgramMenuBody(const Config& config, const std::vector<std::string>& key_lines);

// "R = Ricontrolla", "C = Conferma" at row 23 and a key: returns 'C' or 'R' (for 'R' the
// editing hint is shown on row 22 first).
char ConfirmOrRecheck(InputState& in);

}  // namespace common
