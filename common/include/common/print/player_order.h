// The order in which a report lists a section's players.
#pragma once
#include <vector>

#include "common/files/section.h"

namespace common {

// Player numbers 1 to the record count, dummy records included.
std::vector<int> DrawOrder(const Section& section);
// The same by the first `key_length` characters of the records, in byte order (upper and
// lower case apart); players with equal keys keep their draw order.
std::vector<int> NameOrder(const Section& section, int key_length = 20);

}  // namespace common
