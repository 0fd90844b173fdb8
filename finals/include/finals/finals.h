// FINALS: the last round's results, the final standings and the rating cards.
#pragma once

namespace finals {
int FinalsMain();
}
