// ENTRIES: creates a tournament, configures its sections, registers the players and makes
// round 1.
#pragma once

namespace entries {
int EntriesMain();
}
