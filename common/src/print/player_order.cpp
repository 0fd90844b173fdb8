/*
 * Builds the orders in which players are listed, as vectors of player numbers starting from 1; the
 * section itself is not rearranged.
 */
#include "common/print/player_order.h"

#include <algorithm>

#include "support/support.h"

namespace common {

std::vector<int> DrawOrder(const Section& section) {
  std::vector<int> order;
  for (int p = 1; p <= section.count; ++p) order.push_back(p);
  return order;
}

std::vector<int> NameOrder(const Section& section, int key_length) {
  std::vector<int> order = DrawOrder(section);
  auto key = [&](int p) { return sup::LeftPart(section.records[p], key_length); };
  // The sort is stable, so players whose first key_length characters compare equal stay in draw
  // order.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return sup::CompareText(key(a), key(b)) < 0; });
  return order;
}

}  // namespace common
