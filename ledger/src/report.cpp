#include "report.h"

#include "common/rating.h"
#include "support/support.h"

namespace ledger {

void FeeTotals::Add(std::string_view card_fee, std::string_view federation_fee,
                    std::string_view promotion_fee) {
  card += static_cast<float>(sup::TextNumber(card_fee));
  federation += static_cast<float>(sup::TextNumber(federation_fee));
  promotion += static_cast<float>(sup::TextNumber(promotion_fee));
}

std::string FederationLine(const FederationEntry& e) {
  return sup::FormatPicture(kFederationLineTemplate,
                            {e.player, sup::LeftPart(e.name_province, 27), e.category, e.card,
                             static_cast<float>(sup::TextNumber(e.card_fee)),
                             static_cast<float>(sup::TextNumber(e.federation_fee)),
                             static_cast<float>(e.score_half_points) / 2, e.rating_before,
                             e.rating_after, static_cast<float>(sup::TextNumber(e.promotion_fee))});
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
