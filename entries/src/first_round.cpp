// Round 1.
#include "state.h"

namespace entries {

Next ItaloFirstRound(Entries&) { return Next::kSectionMenu; }
Next SwissFirstRound(Entries&) { return Next::kSectionMenu; }

}  // namespace entries
