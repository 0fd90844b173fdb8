// The rank order and the draw.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace entries {

namespace {

// Puts the records in the order `order` gives (order[k] = the old position of the record that
// goes to position k + 1); the rating items follow their record unless `records_only`.
void Reorder(common::Section& s, const std::vector<int>& order, bool records_only) {
  const common::Section old = s;
  for (size_t k = 0; k < order.size(); ++k) {
    const int to = static_cast<int>(k) + 1, from = order[k];
    s.records[to] = old.records[from];
    if (records_only) continue;
    s.national[to] = old.national[from];
    s.k_factor[to] = old.k_factor[from];
    s.international[to] = old.international[from];
  }
}

// A stable sort of records 1 to N: a record moves before another only when its key comes
// strictly before, so equal keys keep their order (and the three sorts of the rank order
// compose).
template <typename Before>
void StableSort(common::Section& s, Before before, bool records_only = false) {
  std::vector<int> order(s.count);
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(), before);
  Reorder(s, order, records_only);
}

void SortByCategory(common::Section& s) {
  std::vector<int> rank(s.count + 1);
  for (int i = 1; i <= s.count; ++i)
    rank[i] = common::CategoryRank(common::RecordView(s.records[i]).Category());
  StableSort(s, [&](int a, int b) { return rank[a] > rank[b]; });
}

void SortByRating(common::Section& s) {
  // The international rating when it is not 0, else the national one.
  std::vector<float> rating(s.count + 1);
  for (int i = 1; i <= s.count; ++i) {
    float international = static_cast<float>(sup::TextNumber(s.international[i]));
    rating[i] = international != 0 ? international : static_cast<float>(s.national[i]);
  }
  StableSort(s, [&](int a, int b) { return rating[a] > rating[b]; });
}

bool RecordBefore(const common::Section& s, int a, int b) {
  return sup::CompareText(s.records[a], s.records[b]) < 0;
}

// floor(NextRandom x range) + 1, in single precision as the draw has always been made.
int DrawNumber(int range) {
  float value = sup::NextRandom() * static_cast<float>(range);
  int drawn = static_cast<int>(std::floor(value)) + 1;
  return std::min(drawn, range);
}

}  // namespace

void SortByRecord(common::Section& s) {
  StableSort(s, [&](int a, int b) { return RecordBefore(s, a, b); });
}

void SortRecordsOnly(common::Section& s) {
  StableSort(
      s, [&](int a, int b) { return RecordBefore(s, a, b); }, true);
}

void RankOrder(common::Section& section) {
  SortByRecord(section);
  SortByCategory(section);
  SortByRating(section);
}

Next DrawOrder(Entries& entries) {
  common::Section& s = entries.section;
  const int n = s.count;
  sup::ClearScreen();
  sup::MoveCursor(5, 27);
  sup::WriteItem("SORTEGGIO 1' ");
  sup::WriteItem("TURNO", true);
  sup::ConsoleWrite("", true);
  sup::WriteItem(common::kRule78, true);
  sup::ConsoleWrite("", true);
  sup::WriteItem("batti un tasto");
  sup::MoveCursor(12, 8);
  sup::WriteItem("dopo aver lasciato per un po' (1 minuto) scorrere numeri random");
  // Every pass uses one value of the generator, so the shuffle depends on how long the
  // operator lets the numbers run.
  for (;;) {
    std::string key = sup::ReadKey();
    int shown = DrawNumber(n + 1);
    sup::MoveCursor(20, 60);
    sup::WriteItem(sup::NumberText(shown) + " ");
    if (!key.empty()) {
      entries.in.key = key;
      break;
    }
    sup::IdleWait();
  }
  sup::ClearScreen();
  // The shuffle from the end: exactly N values. Swapping whole positions keeps every
  // player's ratings with his record.
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 1);
  for (int j = 1; j <= n; ++j) {
    int p = n - j + 1;
    int c = DrawNumber(p);
    std::swap(order[p - 1], order[c - 1]);
  }
  Reorder(s, order, false);

  sup::ClearScreen();
  const common::PrintDestination& out = entries.destination;
  out.OutputLine(std::string(15, ' ') + "ELENCO  CONCORRENTI - " + entries.config.names[s.index]);
  out.OutputBlankLine(entries.in);
  for (int j = 1; j <= n; ++j) {
    out.OutputPart(sup::FormatPicture("###  \\                            \\",
                                      {j, common::RecordView(s.records[j]).Head()}));
    out.OutputBlankLine(entries.in);
  }
  common::WaitAnyKey(entries.in);
  return Next::kSectionMenu;
}

}  // namespace entries
