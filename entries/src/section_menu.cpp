// The section menu and the registration screens.
#include "state.h"

namespace entries {

Next SectionMenu(Entries&) { return Next::kProgramMenu; }

}  // namespace entries
