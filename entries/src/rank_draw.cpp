// The rank order and the draw.
#include "state.h"

namespace entries {

void RankOrder(common::Section&) {}

}  // namespace entries
