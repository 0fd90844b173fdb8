#include "finals/finals.h"

namespace finals {
int FinalsMain() { return 0; }
}  // namespace finals
