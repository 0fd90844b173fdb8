// The tranche: games against internationally rated opponents and the performance over them.
#include "common/files/tournament.h"
#include "common/rating/rating.h"
#include "report.h"
#include "support/support.h"

namespace intrate {

namespace {

// Forfeits of either side and withdrawals are no game against the opponent.
constexpr common::RatingRules kTrancheRules{.excluded_kinds = "FGR",
                                            .internationally_rated_opponents = true};

}  // namespace

bool InternationallyRated(const Intrate& intrate, int player) {
  return InternationalValue(intrate, player) > 0;
}

Tranche ComputeTranche(const Intrate& intrate, int player) {
  Tranche t;
  for (const common::RatedRound& round :
       common::RatedRounds(intrate.section, player, kTrancheRules)) {
    if (!round.counted) continue;
    ++t.games;
    t.rating_sum += InternationalValue(intrate, round.opponent);
    t.half_points += common::ResultHalfPoints(round.result);
  }
  if (t.games > 0) {
    t.average = static_cast<int>(t.rating_sum / t.games);
    t.performance = common::Performance(t.rating_sum, t.games, t.half_points);
  }
  return t;
}

void StoreTranchePerformances(Intrate& intrate) {
  for (int p = 1; p <= intrate.section.count; ++p) {
    if (common::IsDummy(intrate.section.records[p]) || InternationallyRated(intrate, p)) continue;
    intrate.table.tranche_performances[p] = ComputeTranche(intrate, p).performance;
  }
}

}  // namespace intrate
