/*
 * Decides which players earn the third or the second national category. The two Compute functions
 * walk the players in order, skip those IsCandidate refuses and hand the others, with a score in
 * half points, to TryPlayer. There the opponents' average gives a rating band, the band gives the
 * percentage required, and the percentage scored is held against it. The section is only read; its
 * records, its ratings and the scores are indexed by player number from 1.
 */
#include "promotions.h"

#include "common/files/tournament.h"
#include "support/support.h"

namespace ledger {

namespace {

bool RankedCategory(std::string_view category) {
  return category == "2N" || category == "1N" || category == "CM" || category == "-M" ||
         category == "IM";
}

// A category that either promotion would lower: above 2N, or a woman's title (WGM, WIM) that
// the category table ranks 0, as it ranks NC.
bool TitleHeld(std::string_view category) {
  return common::CategoryRank(category) > common::CategoryRank("2N") || category == "WG" ||
         category == "WM";
}

// Value 2 for a 2N, 1 for a 3N, 0 for any other category.
int CategoryValue(std::string_view category) {
  if (category == "2N") return 2;
  if (category == "3N") return 1;
  return 0;
}

std::string CategoryOf(const std::string& record) {
  return std::string(common::RecordView(record).Category());
}

// What an opponent adds to the sum of the average.
int OpponentValue(const common::Section& section, int opponent, const AverageRules& rules) {
  std::string category;
  int rating = 0;
  // Opponent number 0 has no record to read: the category stays empty and the rating 0, so the
  // round enters the sum at 1300.
  if (opponent > 0) {
    category = CategoryOf(section.records[opponent]);
    rating = section.national[opponent];
  }
  if (rules.ranked_opponents_as_rated && RankedCategory(category)) return rating;
  if (rating > 0) return rating;
  if (category == "3N") return 1500;
  if (category == "1S") return 1400;
  return 1300;
}

}  // namespace

// Bands run from 1 to 17, so the third national reads entries 6 to 22 and the second, tried from
// band 3, entries 4 to 18.
const std::array<int, 26> kRequiredPercentages = {0,  82, 82, 79, 76, 73, 70, 67, 64,
                                                  60, 56, 53, 50, 50, 50, 50, 50, 50,
                                                  50, 50, 50, 50, 50, 50, 50, 50};

// Band 1 asks 70 percent (entry 6), band 5 asks 56, band 7 and above 50.
int RequiredForThird(int band) { return band + 5 == 10 ? 56 : kRequiredPercentages[band + 5]; }
// Band 3 asks 76 percent (entry 4), band 9 asks 57, band 11 and above 50.
int RequiredForSecond(int band) { return band + 1 == 10 ? 57 : kRequiredPercentages[band + 1]; }

float OpponentsAverage(const common::Section& section, int player, const AverageRules& rules) {
  if (rules.own_rating_limit && section.national[player] > 1399) return 0;
  const std::string& record = section.records[player];
  long sum = 0;
  int rounds = 0;
  for (int r = 1; r <= section.current_round; ++r) {
    const int opponent = common::GroupOf(record, r).opponent;
    // The number is checked before it is used as an index into the records and ratings.
    if (opponent < 0 || opponent > section.count) sup::Fail(sup::kSubscriptOutOfRange);
    if (opponent > 0 && common::IsDummy(section.records[opponent])) continue;
    sum += OpponentValue(section, opponent, rules);
    ++rounds;
  }
  if (rounds == 0) return 0;
  if (rules.whole_average) {
    // The division is done on integers: a sum of 4000 over 3 rounds gives 1333, where the other
    // rule gives 1333.33.
    const long whole = sum / rounds;  // the average cut to a whole number
    return static_cast<float>(whole);
  }
  return static_cast<float>(sum) / static_cast<float>(rounds);
}

int RatingBand(float average) {
  // Upper limits belong to the band: 1325 is band 2, 1325.5 is band 3, and anything above 1675
  // falls through to 17. An average of 0 is band 1.
  for (int k = 0; k <= 15; ++k)
    if (average <= static_cast<float>(1300 + 25 * k)) return k + 1;
  return 17;
}

int Percentage(int half_points, int rounds) {
  if (rounds <= 0) return 0;
  // points x 100 / rounds with points in halves; both are positive here.
  return half_points * 50 / rounds;
}

PromotionTrial TryPlayer(const common::Section& section, int player, int half_points,
                         const AverageRules& rules) {
  PromotionTrial t;
  t.player = player;
  t.half_points = half_points;
  t.points = static_cast<float>(half_points) / 2;
  t.average = OpponentsAverage(section, player, rules);
  t.band = RatingBand(t.average);
  t.percentage = Percentage(half_points, section.current_round);
  // Half points below the number of rounds mean less than 50 percent. The average, band and
  // percentage are filled in before this test, so a refused player still has them to show.
  if (half_points < section.current_round) return t;
  const std::string category = CategoryOf(section.records[player]);
  // A 1N or better, a WGM or a WIM, already holds more than either promotion gives; an
  // international rating leaves K 0 and no average, where 70% would pass the third national.
  if (TitleHeld(category)) return t;
  const int value = CategoryValue(category);
  if (value == 2 && section.national[player] >= 1500) return t;
  // Only a player without a national category gets here with value 0, since held titles have
  // returned above. Both flags can be set: 76 percent in band 3 passes 64 for the third and 76 for
  // the second.
  if (value == 0) t.third = t.percentage >= RequiredForThird(t.band);
  if (t.band >= 3) t.second = t.percentage >= RequiredForSecond(t.band);
  return t;
}

bool IsCandidate(const common::Section& section, int player) {
  return section.k_factor[player] <= 0 && !common::IsDummy(section.records[player]);
}

std::vector<Promotion> ComputePromotions(const common::Section& section,
                                         std::span<const int> scores,
                                         const std::function<void(const PromotionTrial&)>& shown) {
  std::vector<Promotion> list;
  for (int i = 1; i <= section.count; ++i) {
    if (!IsCandidate(section, i)) continue;
    const PromotionTrial t = TryPlayer(section, i, scores[i], kPromotionRules);
    if (shown) shown(t);
    const std::string head(common::RecordView(section.records[i]).Head());
    if (t.third) list.push_back({head, t.average, t.points, t.percentage, kThirdNational});
    if (t.second) list.push_back({head, t.average, t.points, t.percentage, kSecondNational});
  }
  return list;
}

std::vector<Forecast> ComputeForecast(const common::Section& section, std::span<const int> scores,
                                      const std::function<void(const PromotionTrial&)>& shown) {
  // One entry per player number, entry 0 unused, so the three passes can fill the same line.
  std::vector<Forecast> all(section.count + 1);
  for (int outcome = 0; outcome <= 2; ++outcome) {
    for (int i = 1; i <= section.count; ++i) {
      if (!IsCandidate(section, i)) continue;
      const PromotionTrial t = TryPlayer(section, i, scores[i] + outcome, kForecastRules);
      if (shown) shown(t);
      // The average does not depend on the score, so the three passes store the same value.
      all[i].average = static_cast<int>(t.average);
      // Each outcome has one word, so the second national hides a third earned with it.
      if (t.second)
        all[i].words[outcome] = kSecondNational;
      else if (t.third)
        all[i].words[outcome] = kThirdNational;
    }
  }
  std::vector<Forecast> list;
  for (int i = 1; i <= section.count; ++i) {
    Forecast& f = all[i];
    if (f.words[0].empty() && f.words[1].empty() && f.words[2].empty()) continue;
    f.head = common::RecordView(section.records[i]).Head();
    list.push_back(f);
  }
  return list;
}

}  // namespace ledger
