/*
 * Builds the text of the account summary: heading, fee sums, statement of what is to be paid and
 * signature block. SummaryBody comes before StatementLines, because it yields the grand total from
 * which the statement starts. The functions return lines and write nothing to a destination
 * themselves.
 */
#include "statement.h"

#include "common/screens/menus.h"
#include "support/support.h"

namespace ledger {

namespace {

// The label is 56 characters long and so fits the 64-character text field of the statement line.
const std::string kTotalLabel = std::string(50, ' ') + "Totale";
const std::string kDashesUnderAmounts = std::string(58, ' ') + std::string(20, '-');
const std::string kEqualsUnderAmounts = std::string(58, ' ') + std::string(20, '=');

std::string AmountLine(std::string_view text, float amount) {
  return sup::FormatPicture(kStatementLineTemplate, {std::string(text), amount});
}

// The three sums added in single precision, cards and fees first, as the line shows them.
float SumOfFees(const FeeTotals& sums) {
  // Single precision rounds after each addition, so another order could change the last digit.
  const float cards_and_fees = sums.card + sums.federation;
  return cards_and_fees + sums.promotion;
}

// A typed text without a leading number, an empty one included, counts as 0.
float Amount(const std::string& typed) { return AmountValue(typed); }

}  // namespace

// The entries stand in the same order as the typed amounts kept in the ledger, from the
// homologation fee to the free-entry deduction.
const std::array<AmountPrompt, kTypedAmounts> kAmountPrompts = {{
    {18, "Quota omologazione Torneo: "},
    {19, "Cauzione gia' versata    : "},
    {20, "Rimborso  spese  viaggio : "},
    {21, "Compenso Arbitro FSI per direzione Torneo  : "},
    {22, "Spese postali per omologazione Torneo:"},
    {23, "Detrazione iscriz.gratuite:"},
}};

std::vector<std::string> SummaryHeading(std::string_view section_title) {
  return {"TORNEO: " + std::string(section_title), std::string(30, ' ') + "RIEPILOGO CONTABILE",
          common::kRule78, kSummaryColumns, common::kRule78};
}

std::string SectionLine(std::string_view name, const FeeTotals& sums) {
  return sup::FormatPicture(kSectionLineTemplate, {std::string(name), sums.card, sums.federation,
                                                   sums.promotion, SumOfFees(sums)});
}

// The section line and the general total show the same sums, as one section is summed up. The
// total is stored through `grand_total` without a test, so the pointer must not be null.
std::vector<std::string> SummaryBody(std::string_view section_name, const FeeTotals& sums,
                                     float* grand_total) {
  *grand_total = SumOfFees(sums);
  return {SectionLine(section_name, sums), common::kRule78, SectionLine("TOTALE GENERALE", sums),
          common::kRule78};
}

std::vector<std::string> StatementLines(float grand_total,
                                        const std::array<std::string, kTypedAmounts>& typed) {
  // The amounts are widened to double so that the sums below are carried out in double precision
  // and not rounded at each step.
  const double homologation = Amount(typed[kHomologationFee]);
  const double deduction = Amount(typed[kFreeEntryDeduction]);
  const double deposit = Amount(typed[kDepositPaid]);
  const double travel = Amount(typed[kTravelRefund]);
  const double arbiter = Amount(typed[kArbiterFee]);
  const double postage = Amount(typed[kPostage]);
  // Each total is worked out whole and rounded once, so that the lines add up as printed.
  const float due = static_cast<float>(grand_total + homologation - deduction);
  // Starts again from the grand total and not from `due`, which is already rounded. With a grand
  // total of 500, homologation 50, deduction 20 and deposit 100, `due` is 530 and this is 430.
  const float to_pay = static_cast<float>(grand_total + homologation - deduction - deposit);
  // These three amounts form a total of their own and do not enter the sum to pay.
  const float further = static_cast<float>(travel + arbiter + postage);
  return {
      AmountLine("Riporto Totale precedente . . . .", grand_total),
      AmountLine("Quota omologazione Torneo . . . .", static_cast<float>(homologation)),
      AmountLine("Detrazione iscrizioni gratuite. . . .", static_cast<float>(deduction)),
      kDashesUnderAmounts,
      AmountLine(kTotalLabel, due),
      AmountLine("Detrazione Cauzione gia' versata ", static_cast<float>(deposit)),
      kDashesUnderAmounts,
      AmountLine(kTotalLabel, to_pay),
      kEqualsUnderAmounts,
      "",
      kPayeeLine,
      "oppure all'Arbitro direttore del Torneo che provvedera' in merito.",
      "",
      "Eventuali ulteriori importi da versare per:",
      AmountLine("- Compenso Arbitro FSI per direzione torneo", static_cast<float>(arbiter)),
      AmountLine("- Rimborso spese viaggio          ", static_cast<float>(travel)),
      AmountLine("- spese postali per omologazione Torneo ", static_cast<float>(postage)),
      kDashesUnderAmounts,
      AmountLine(kTotalLabel, further),
      kEqualsUnderAmounts,
      "",
  };
}

std::vector<std::string> SignatureBlock() {
  return {"",
          "",
          std::string(55, ' ') + "L'ARBITRO",
          std::string(50, ' ') + "DIRETTORE DEL TORNEO",
          "",
          "Data, _______________"};
}

}  // namespace ledger
