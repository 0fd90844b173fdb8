// The tranche: games against internationally rated opponents and the performance over them.
#include <algorithm>

#include "common/rating.h"
#include "common/tournament.h"
#include "report.h"
#include "support/support.h"

namespace intrate {

namespace {

// Forfeits of either side and withdrawals are no game against the opponent.
constexpr common::RatingRules kTrancheRules{"FGR", false, true};

// The whole part of the number a player's rating text starts with; a number beyond any rating
// (an exponent form) is held at a bound so that sums stay exact.
long RatingValue(const Intrate& n, int player) {
  const double value = InternationalValue(n, player);
  if (!(value > 0)) return 0;
  return static_cast<long>(std::min(value, 1e9));
}

}  // namespace

bool InternationallyRated(const Intrate& n, int player) {
  return InternationalValue(n, player) > 0;
}

Tranche ComputeTranche(const Intrate& n, int player) {
  Tranche t;
  for (const common::RatedRound& round : common::RatedRounds(n.section, player, kTrancheRules)) {
    if (!round.counted) continue;
    ++t.games;
    t.rating_sum += RatingValue(n, round.opponent);
    t.half_points += common::ResultHalfPoints(round.result);
  }
  if (t.games > 0) {
    t.average = static_cast<int>(t.rating_sum / t.games);
    t.performance = common::Performance(t.rating_sum, t.games, t.half_points);
  }
  return t;
}

void StoreTranchePerformances(Intrate& n) {
  for (int p = 1; p <= n.section.count; ++p) {
    if (common::IsDummy(n.section.records[p]) || InternationallyRated(n, p)) continue;
    n.table.tranche_performances[p] = ComputeTranche(n, p).performance;
  }
}

}  // namespace intrate
