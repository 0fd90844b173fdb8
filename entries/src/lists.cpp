// The player lists.
#include "state.h"

namespace entries {

Next AllSectionsList(Entries&, bool) { return Next::kProgramMenu; }

}  // namespace entries
