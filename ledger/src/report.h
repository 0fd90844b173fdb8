// The report for the national federation: one line per player with fees, points and the
// national rating before and after the tournament, then the totals of the fees.
#pragma once
#include <string>
#include <string_view>

#include "common/files/section.h"
#include "state.h"

namespace ledger {

inline constexpr const char* kFederationColumns =
    "num.   nome         prov. ctg.  Tess.FSI s.posto dir.FSI pun EloIn.EloFin q.prom.";

// The value of a fee or a typed amount: its leading number, 0 when it has none. A value no
// amount can reach is kept within single precision rather than overflowing it.
float AmountValue(std::string_view text);

// The three fees the report and the account summary add up, in single precision as they are
// kept; a fee is free text, read by its leading number.
struct FeeTotals {
  float card = 0;        // membership cards paid on site
  float federation = 0;  // federation fees
  float promotion = 0;   // promotion fees
  void Add(std::string_view card_fee, std::string_view federation_fee,
           std::string_view promotion_fee);
};

// What one player's line shows: the administration record's fields as stored and the chess
// data of the section.
struct FederationEntry {
  int player = 0;
  std::string name_province;  // 28 characters: the first 27 are printed
  std::string category;
  std::string card;  // card number or birth date
  std::string card_fee, federation_fee, promotion_fee;
  int score_half_points = 0;
  int rating_before = 0;
  int rating_after = 0;
};

std::string FederationLine(const FederationEntry& entry);
// " N partecipanti  TOT.  E." and the three totals.
std::string FederationTotalsLine(int participants, const FeeTotals& totals);

// The national rating after the tournament, computed as the final rating cards compute it:
// forfeits and withdrawals left out, the current round left out while its result is missing.
int RatingAfter(const common::Section& section, int player, int score_half_points);

}  // namespace ledger
