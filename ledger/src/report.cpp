/*
 * Turns fee texts and chess data into the lines of the federation report and adds up the fees.
 * Player lines and totals both read a fee through AmountValue, so a text counts in the totals for
 * the value its line is given.
 */
#include "report.h"

#include <algorithm>

#include "common/rating/rating.h"
#include "support/support.h"

namespace ledger {

float AmountValue(std::string_view text) {
  // The limits are applied in double precision, before the conversion: a double beyond the range
  // of float has no defined result there.
  return static_cast<float>(std::clamp(sup::TextNumber(text), -1e30, 1e30));
}

void FeeTotals::Add(std::string_view card_fee, std::string_view federation_fee,
                    std::string_view promotion_fee) {
  card += AmountValue(card_fee);
  federation += AmountValue(federation_fee);
  promotion += AmountValue(promotion_fee);
}

std::string FederationLine(const FederationEntry& e) {
  // The values must keep the order of the template's fields; 7 half points are passed as 3.5.
  return sup::FormatPicture(
      kFederationLineTemplate,
      {e.player, sup::LeftPart(e.name_province, 27), e.category, e.card, AmountValue(e.card_fee),
       AmountValue(e.federation_fee), static_cast<float>(e.score_half_points) / 2, e.rating_before,
       e.rating_after, AmountValue(e.promotion_fee)});
}

std::string FederationTotalsLine(int participants, const FeeTotals& totals) {
  return sup::NumberText(participants) + " " + "partecipanti" + " " + " " + "TOT." + "  E." +
         sup::FormatPicture(kFederationTotalsTemplate,
                            {totals.card, totals.federation, totals.promotion});
}

int RatingAfter(const common::Section& section, int player, int score_half_points) {
  return common::RatingChange(section, player, score_half_points).new_rating;
}

}  // namespace ledger
