// The international ranking made at every section load: score, Buchholz value, then the four
// tie-break stages on one single-precision key, as the federation's report expects the places.
#include <algorithm>

#include "common/rating/standings.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace intrate {

namespace {

// The score groups of the ranking end at 30 half points.
constexpr int kHighestScore = 30;
// Up to this many records the Buchholz value is the plain sum in half points.
constexpr int kPlainBuchholzRecords = 12;

common::StandingsRules RankingRules(int planned_rounds) {
  common::StandingsRules rules;
  rules.order = common::StandingsOrder::kSingleKey;
  rules.ties_among_tied = true;
  rules.round_robin_form = false;
  rules.buchholz_cut_above = kPlainBuchholzRecords;
  // Forfeit wins and points without a game count as wins.
  rules.wins_over_the_board_only = false;
  // At least one tied player is compared.
  rules.comparison_cap = std::max(1, 2 * planned_rounds);
  rules.comparison_counts_no_opponent = true;
  rules.comparison_name = "Cfr.";
  rules.on_stage = common::ShowStandingsStage;
  return rules;
}

}  // namespace

void RankSection(Intrate& intrate) {
  const common::Section& s = intrate.section;
  for (int i = 1; i <= s.count; ++i)
    if (intrate.table.scores[i] > kHighestScore) sup::Fail(sup::kSubscriptOutOfRange);
  common::Standings standings;
  common::ComputeStandings(common::SectionStandings(s, intrate.table.scores),
                           RankingRules(s.planned_rounds), standings);
  intrate.table.places.fill(0);
  for (int k = 1; k <= s.count; ++k) intrate.table.places[standings.player[k]] = k;
}

}  // namespace intrate
