#include "rounds/rounds.h"

namespace rounds {
int RoundsMain() { return 0; }
}  // namespace rounds
