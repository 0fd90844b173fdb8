// The lines of the federation report, the account summary and the payment statement, worked
// out by hand from their templates.
#include <gtest/gtest.h>

#include <string>

#include "harness/texts.h"
#include "report.h"
#include "statement.h"

namespace {

using harness::Fit;

// Templates are column-bound, so whole lines are compared: one blank too many shows up as a
// difference even when every value is right.
TEST(LedgerReportLines, PlayerLine) {
  ledger::FederationEntry e;
  e.player = 3;
  // Name and province share one 28-character field whose closing blank separates it from the
  // category.
  e.name_province = "ROSSI MARIO              MI ";
  e.category = "NC";
  e.card = "1234567";
  e.card_fee = "10";
  e.federation_fee = "5.00";
  e.promotion_fee = "     ";  // an empty answer: counts 0
  // Scores are counted in half points, so 9 prints as 4.5.
  e.score_half_points = 9;
  e.rating_before = 1600;
  e.rating_after = 1612;
  EXPECT_EQ(ledger::FederationLine(e),
            "  3 ROSSI MARIO              MI NC 1234567  10.00  5.00  4.5 1600 1612  0.00");
  // A fee that is no number prints 0.00; one too wide for its picture is written whole.
  e.card_fee = "gratis";
  // The federation fee has room for five characters: 100.00 needs six, gets a % in front and
  // pushes the later columns two places right.
  e.federation_fee = "100";
  e.score_half_points = 0;
  EXPECT_EQ(ledger::FederationLine(e),
            "  3 ROSSI MARIO              MI NC 1234567   0.00 %100.00  0.0 1600 1612  0.00");
}

TEST(LedgerReportLines, TotalsLine) {
  ledger::FeeTotals t;
  t.Add("10", "5.00", "0");
  t.Add("10.50", "5.00", "2");
  // Blanks, an empty text and a text that is no number all add 0, so the sums stay those of the
  // first two calls.
  t.Add("     ", "", "x");
  // Exact comparison of floats holds here because 20.5, 10 and 2 have exact binary forms.
  EXPECT_EQ(t.card, 20.5f);
  EXPECT_EQ(t.federation, 10.0f);
  EXPECT_EQ(t.promotion, 2.0f);
  // The number of players is an argument of its own, not the number of Add calls: three were made,
  // 2 is printed.
  EXPECT_EQ(ledger::FederationTotalsLine(2, t),
            " 2 partecipanti  TOT.  E.    20.50     10.00" + std::string(24, ' ') + "    2.00 ");
  t.card = 1234.5f;
  // The count takes only the width it needs, so 12 makes the line one character longer; 1,234.50
  // still fits its column.
  EXPECT_EQ(ledger::FederationTotalsLine(12, t),
            " 12 partecipanti  TOT.  E. 1,234.50     10.00" + std::string(24, ' ') + "    2.00 ");
}

TEST(LedgerSummaryLines, HeadingAndSectionLines) {
  const std::string rule(78, '-');
  EXPECT_EQ(ledger::SummaryHeading("FESTIVAL 2026"),
            (std::vector<std::string>{
                "TORNEO: FESTIVAL 2026", std::string(30, ' ') + "RIEPILOGO CONTABILE", rule,
                "   torneo                 tess.posto   dir.FSI    promoz.     totale", rule}));
  ledger::FeeTotals sums;
  sums.Add("10", "5.00", "0");
  sums.Add("10.50", "5.00", "2");
  float grand = 0;
  const std::string amounts = "    20.50     10.00      2.00        32.50 ";
  // With a single section, its line and the grand total carry the same amounts: 20.50 + 10.00 +
  // 2.00 = 32.50.
  EXPECT_EQ(ledger::SummaryBody("MAGISTRALE", sums, &grand),
            (std::vector<std::string>{Fit("MAGISTRALE", 26) + amounts, rule,
                                      Fit("TOTALE GENERALE", 26) + amounts, rule}));
  EXPECT_EQ(grand, 32.5f);
  // No records: a line of zeros; a name of more than 26 characters is cut.
  EXPECT_EQ(ledger::SectionLine("UNA CATEGORIA DAL NOME LUNGHISSIMO", {}),
            "UNA CATEGORIA DAL NOME LUN     0.00      0.00      0.00         0.00 ");
}

// The amount of a statement line: columns 65-73 and a blank.
std::string AmountLine(const std::string& text, const std::string& amount) {
  // Fit brings the text to exactly 64 characters, so the amount starts at offset 64, where
  // AmountsAsTyped cuts the line.
  return Fit(text, 64) + amount + " ";
}

TEST(LedgerStatement, LinesForTypedAmounts) {
  // Homologation 20, deposit 50, travel 10, arbiter 50, postage 3, free entries 5, after a
  // grand total of 30.50: 30.50 + 20 - 5 = 45.50 due, less the deposit -4.50; 10 + 50 + 3 =
  // 63.00 more.
  const std::string total = std::string(50, ' ') + "Totale";
  const std::string dashes = std::string(58, ' ') + std::string(20, '-');
  const std::string equals = std::string(58, ' ') + std::string(20, '=');
  // Positions matter as well as texts: AmountsAsTyped picks lines by index, such as 1 for
  // homologation, 4 and 7 for the two totals and 15 for travel.
  const std::vector<std::string> expected = {
      AmountLine("Riporto Totale precedente . . . .", "    30.50"),
      AmountLine("Quota omologazione Torneo . . . .", "    20.00"),
      AmountLine("Detrazione iscrizioni gratuite. . . .", "     5.00"),
      dashes,
      AmountLine(total, "    45.50"),
      AmountLine("Detrazione Cauzione gia' versata ", "    50.00"),
      dashes,
      AmountLine(total, "    -4.50"),
      equals,
      "",
      ledger::kPayeeLine,
      "oppure all'Arbitro direttore del Torneo che provvedera' in merito.",
      "",
      "Eventuali ulteriori importi da versare per:",
      AmountLine("- Compenso Arbitro FSI per direzione torneo", "    50.00"),
      AmountLine("- Rimborso spese viaggio          ", "    10.00"),
      AmountLine("- spese postali per omologazione Torneo ", "     3.00"),
      dashes,
      AmountLine(total, "    63.00"),
      equals,
      "",
  };
  // The amounts go in as typed, travel before arbiter, while the statement prints the arbiter
  // first.
  EXPECT_EQ(ledger::StatementLines(30.5f, {"20", "50", "10", "50", "3", "5"}), expected);
  EXPECT_LE(std::string(ledger::kPayeeLine).size(), 74u);
}

TEST(LedgerStatement, AmountsAsTyped) {
  struct Case {
    const char* what;
    float grand_total;
    // Entries left out of the braces are empty strings and count 0, so {"1234.56"} sets the
    // homologation fee alone.
    std::array<std::string, 6> typed;
    // Counted from 0 among the 21 lines of the statement.
    size_t line;
    std::string amount;
  } cases[] = {
      {"nothing typed", 0, {}, 7, "     0.00"},
      {"the longest amount", 0, {"1234.56"}, 1, " 1,234.56"},
      {"a text that is no number", 12, {"dieci", "", "", "", "", ""}, 4, "    12.00"},
      {"a leading number", 0, {"", "", "7.5euro", "", "", ""}, 15, "     7.50"},
      {"too wide", 99999, {"1", "", "", "", "", ""}, 4, "%100,000.00"},
      // Beyond single precision: the largest value kept, 1e30 as a single, not infinity.
      {"beyond single precision", 0, {"1e39"}, 1, "%1,000,000,015,047,466,219,876,688,855,040.00"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = ledger::StatementLines(c.grand_total, c.typed);
    // ASSERT ends the test here on a wrong count, before the index below could run past the end of
    // the vector.
    ASSERT_EQ(lines.size(), 21u) << c.what;
    EXPECT_EQ(lines[c.line].substr(64), c.amount + " ") << c.what;
  }
}

// The two empty lines at the head set the block off from the statement printed above it.
TEST(LedgerStatement, SignatureBlock) {
  EXPECT_EQ(ledger::SignatureBlock(),
            (std::vector<std::string>{"", "", std::string(55, ' ') + "L'ARBITRO",
                                      std::string(50, ' ') + "DIRETTORE DEL TORNEO", "",
                                      "Data, _______________"}));
}

}  // namespace
