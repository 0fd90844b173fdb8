// The rating arithmetic of the suite: expected scores, the national rating change and the
// performance, in exact whole units (hundredths, tenths, half points).
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "common/files/section.h"

namespace common {

// The international federation's tables: rating difference bands (entries 0 to 50; 51 is 0)
// and the dp of a fractional score (entries 1 to 50; 0 and 51 are 0).
extern const std::array<int, 52> kExpectedScoreTable;
extern const std::array<int, 52> kDpTable;

// Expected score of one game in hundredths (8 to 92): 50 against an unrated opponent; the
// difference is capped at 400. `difference` receives the capped difference when the
// opponent is rated.
int ExpectedScore(int own_rating, int opponent_rating, int* difference = nullptr);

// Which rounds a rating computation counts.
struct RatingRules {
  // A round in which either side's kind letter is one of these is left out, its result taken
  // off the score.
  std::string_view excluded_kinds = "FR";
  // Rounds 1 to the current one are read even while the record lacks the current round's
  // result (a forecast of the round being played).
  bool through_current_round = false;
  // Only games against an opponent whose international rating text has a value above 0 count.
  bool internationally_rated_opponents = false;

  // A blank or missing kind letter is never an excluded one.
  bool Excludes(char kind) const {
    return kind != ' ' && kind != '\0' && excluded_kinds.find(kind) != std::string_view::npos;
  }
};
// National ratings: forfeits of either side ("F", "G") and withdrawals left out.
inline constexpr RatingRules kNationalRatingRules{.excluded_kinds = "FRG"};

// Whether a dummy record stands on either side of a player's round against `opponent` (0 for
// none, or a number outside the section).
bool WithDummy(const Section& section, int player, int opponent);
// Whether a round is a rated game: neither side's kind letter is an excluded one and no dummy
// stands on either side. A round against a dummy is never a game, whatever result was typed
// for it: a bye entered as a won game counts no more than one entered as a forfeit.
inline bool CountsForRating(const RatingRules& rules, char kind, char opponent_kind,
                            bool with_dummy) {
  return !with_dummy && !rules.Excludes(kind) && !rules.Excludes(opponent_kind);
}

// One round of a player's record as the rating computations see it.
struct RatedRound {
  int round = 0;
  int opponent = 0;
  bool counted = false;  // a rated game, by CountsForRating (and the rated opponents rule)
  char result = ' ';
  char kind = ' ';           // the player's kind letter of the round
  char opponent_kind = ' ';  // the opponent's of the same round (blank for no opponent)
  bool with_dummy = false;   // the player or the opponent is a dummy record
};
// The rounds read for a player: 1 to the current round when the record holds the current
// round's result (or the rules read through it), else 1 to the round before. Opponent numbers
// outside the section are error 9.
std::vector<RatedRound> RatedRounds(const Section& section, int player,
                                    const RatingRules& rules = {});

// The expected total in tenths from hundredths: an exact five hundredths rounds down.
int ExpectedTotalTenths(int hundredths);
// rating + K x (score - expected), an exact half upward.
int NewRating(int rating, int k, int rated_half_points, int expected_tenths);
// The average opponents' rating plus or minus the dp of the percentage; 0 without a round.
int Performance(long opponents_rating_sum, int counted_rounds, int rated_half_points);

struct RatingOutcome {
  int new_rating = 0;
  int rated_half_points = 0;
  int expected_tenths = 0;
  int counted_rounds = 0;
  long opponents_rating_sum = 0;  // an unrated opponent adds 0
  // The counted rounds against rated opponents, over which alone the performance is worked
  // out: an unrated opponent's 0 would drag the average below any rating.
  int performance_rounds = 0;
  int performance = 0;  // 0 without a rated opponent
};
// A player's national rating change over the section, from the score in half points. An
// unrated opponent counts in the change (0.50 expected) but not in the performance.
RatingOutcome RatingChange(const Section& section, int player, int score_half_points,
                           const RatingRules& rules = {});

}  // namespace common
