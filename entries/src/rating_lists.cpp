// Registration from the national and international rating lists.
#include "state.h"

namespace entries {

Next RegisterFromLists(Entries&) { return Next::kProgramMenu; }

}  // namespace entries
