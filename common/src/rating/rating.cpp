/*
 * Works out a player's new rating and performance from the rounds of a section, in integer
 * arithmetic throughout. RatingChange walks the list built by RatedRounds, takes the points of
 * uncounted rounds off the score and sums the expected scores of the rest. Units change along the
 * way: results are half points, a single expected score is in hundredths, and their total is in
 * tenths.
 */
#include "common/rating/rating.h"

#include <cstdlib>

#include "support/support.h"

namespace common {

// Exclusive upper bounds of the rating difference, ascending: the index of the first entry above
// the difference is the distance from 50 hundredths.
const std::array<int, 52> kExpectedScoreTable = {
    4,   11,  18,  26,  33,  40,  47,  54,  62,  69,  77,  84,  92,  99,  107, 114, 122, 130,
    138, 146, 154, 163, 171, 180, 189, 198, 207, 216, 226, 236, 246, 257, 268, 279, 291, 303,
    316, 329, 345, 358, 375, 392, 412, 433, 457, 485, 518, 560, 620, 736, 800, 0};

// Rating difference by distance from a 50 percent score: 75 percent reads entry 25, which is 193.
const std::array<int, 52> kDpTable = {
    0,   7,   14,  21,  29,  36,  43,  50,  57,  65,  72,  80,  87,  95,  102, 110, 117, 125,
    133, 141, 149, 158, 166, 175, 184, 193, 202, 211, 220, 230, 240, 251, 262, 273, 284, 296,
    309, 322, 336, 351, 366, 383, 401, 422, 444, 470, 501, 538, 589, 677, 800, 0};

// For 1900 against 1800 the difference is 100, the first larger entry is 107 at index 14, and the
// result is 64; the weaker side gets 36. An unrated opponent gives 50 and leaves *difference
// untouched.
int ExpectedScore(int own_rating, int opponent_rating, int* difference) {
  if (opponent_rating == 0) return 50;
  int d = std::abs(own_rating - opponent_rating);
  // The cap stops the search at index 42 at the latest, so results stay within 8 and 92.
  if (d > 400) d = 400;
  if (difference) *difference = d;
  int k = 50;
  for (int i = 0; i < 50; ++i) {
    if (d < kExpectedScoreTable[i]) {
      k = i;
      break;
    }
  }
  return own_rating - opponent_rating < 0 ? 50 - k : 50 + k;
}

bool WithDummy(const Section& section, int player, int opponent) {
  if (IsDummy(section.records[player])) return true;
  return opponent > 0 && opponent <= section.count && IsDummy(section.records[opponent]);
}

std::vector<RatedRound> RatedRounds(const Section& section, int player, const RatingRules& rules) {
  std::vector<RatedRound> rounds;
  const std::string& record = section.records[player];
  int last = section.current_round;
  // A current round still without a result for this player is left out, unless the rules ask for
  // it.
  if (!rules.through_current_round && !RecordView(record).HasResult(last)) --last;
  for (int r = 1; r <= last; ++r) {
    RoundGroup own = GroupOf(record, r);
    RatedRound round;
    round.round = r;
    round.opponent = own.opponent;
    round.result = own.result;
    if (own.opponent < 0 || own.opponent > section.count) {
      sup::Fail(sup::kSubscriptOutOfRange);
      return rounds;
    }
    // Opponent 0 has no record to read, so the kind is blank.
    char theirs = own.opponent == 0 ? ' ' : GroupOf(section.records[own.opponent], r).kind;
    round.kind = own.kind;
    round.opponent_kind = theirs;
    round.with_dummy = WithDummy(section, player, own.opponent);
    round.counted = CountsForRating(rules, own.kind, theirs, round.with_dummy);
    if (rules.internationally_rated_opponents &&
        RatingOfText(section.international[own.opponent]) == 0)
      round.counted = false;
    rounds.push_back(round);
  }
  return rounds;
}

// An exact half goes down: 365 gives 36, 366 gives 37.
int ExpectedTotalTenths(int hundredths) { return (hundredths + 4) / 10; }

// Rating 1800, K 20, 7 half points and 30 tenths expected: 18000 + 20 x 5 + 5 = 18105, so 1810.
int NewRating(int rating, int k, int rated_half_points, int expected_tenths) {
  // rating + K (P/2 - t/10) + 1/2, floored, in tenths so that nothing is rounded on the way.
  long tenths =
      10L * rating + static_cast<long>(k) * (5L * rated_half_points - expected_tenths) + 5;
  long quotient = tenths / 10;
  // Division truncates toward zero, so a negative value with a remainder needs one step down to be
  // floored.
  if (tenths % 10 != 0 && tenths < 0) --quotient;
  return static_cast<int>(quotient);
}

// Six half points in 4 rounds against an average of 1800: 50 x 2 / 4 = 25, entry 25 is 193, so
// 1993.
int Performance(long opponents_rating_sum, int counted_rounds, int rated_half_points) {
  if (counted_rounds == 0) return 0;
  const long n = counted_rounds;
  const long average = opponents_rating_sum / n;
  // Q - 50 = 50 (P - n) / n; its distance from 50, rounded half to even.
  const long numerator = 50L * std::labs(rated_half_points - n);
  long m = numerator / n;
  const long remainder = numerator % n;
  if (2 * remainder > n || (2 * remainder == n && m % 2 == 1)) ++m;
  if (m > 50) m = 50;
  if (rated_half_points == n) return static_cast<int>(average);
  return static_cast<int>(rated_half_points > n ? average + kDpTable[m] : average - kDpTable[m]);
}

RatingOutcome RatingChange(const Section& section, int player, int score_half_points,
                           const RatingRules& rules) {
  RatingOutcome out;
  int hundredths = 0;
  // Starts as the whole score and loses the points of uncounted rounds, so the score passed in
  // must cover the same rounds as RatedRounds.
  out.rated_half_points = score_half_points;
  const int own = section.national[player];
  int against_unrated = 0;  // half points scored against unrated opponents
  for (const RatedRound& round : RatedRounds(section, player, rules)) {
    if (!round.counted) {
      out.rated_half_points -= ResultHalfPoints(round.result);
      continue;
    }
    // An unrated opponent still counts toward the expected score, at 50, but both the round and
    // its points are kept out of the performance.
    const int theirs = section.national[round.opponent];
    hundredths += ExpectedScore(own, theirs);
    out.opponents_rating_sum += theirs;
    ++out.counted_rounds;
    if (theirs == 0)
      against_unrated += ResultHalfPoints(round.result);
    else
      ++out.performance_rounds;
  }
  out.expected_tenths = ExpectedTotalTenths(hundredths);
  out.new_rating =
      NewRating(own, section.k_factor[player], out.rated_half_points, out.expected_tenths);
  out.performance = Performance(out.opponents_rating_sum, out.performance_rounds,
                                out.rated_half_points - against_unrated);
  return out;
}

}  // namespace common
