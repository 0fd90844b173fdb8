// The account summary of a section and the payment statement that follows it.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "report.h"

namespace ledger {

inline constexpr const char* kSummaryColumns =
    "   torneo                 tess.posto   dir.FSI    promoz.     totale";

// Who receives the amount due, with the address and the postal account to pay into: the
// organiser fills in the federation's current details here.
inline constexpr const char* kPayeeLine =
    "Versare alla FSI, via _______________ CAP _____ ___________ c.c.p. _______";

// The six amounts typed under the summary, in the order they are asked.
enum TypedAmount {
  kHomologationFee,
  kDepositPaid,
  kTravelRefund,
  kArbiterFee,
  kPostage,
  kFreeEntryDeduction,
  kTypedAmounts
};
struct AmountPrompt {
  int row;
  const char* prompt;
};
extern const std::array<AmountPrompt, kTypedAmounts> kAmountPrompts;

// "TORNEO: " and the title, "RIEPILOGO CONTABILE", the column line between separators.
std::vector<std::string> SummaryHeading(std::string_view section_title);
// A section's line, or the grand total's: a name, three sums and their total.
std::string SectionLine(std::string_view name, const FeeTotals& sums);
// The section line, the separator, "TOTALE GENERALE" and the separator; `grand_total`
// receives the sum of the three totals.
std::vector<std::string> SummaryBody(std::string_view section_name, const FeeTotals& sums,
                                     float* grand_total);

// The statement from the grand total and the six typed texts; an empty string stands for an
// empty line.
std::vector<std::string> StatementLines(float grand_total,
                                        const std::array<std::string, kTypedAmounts>& typed);
// What closes the statement on paper; an empty string stands for an empty line.
std::vector<std::string> SignatureBlock();

}  // namespace ledger
