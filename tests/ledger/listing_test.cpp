// The listing of the administrative data: the fixed heading, one line per player with the
// amounts in their columns, 18 players a page.
#include <gtest/gtest.h>

#include "harness/program_run.h"
#include "harness/texts.h"
#include "ledger_fixture.h"

namespace {

using harness::ProgramRun;
using ledger_test::AdminRecord;
using ledger_test::Record;
using ledger_test::RunLedger;
using ledger_test::SectionFile;
using ledger_test::TournamentT1;
using sup::KeyScript;

const std::string kColumnLine =
    "num.  indirizzo         cap  n.tessera  s.posto  dir.FSI   quota promoz.";
const std::string kRule(78, '-');

using harness::Fit;

// A listed line laid out by its columns: the amounts as they must appear.
std::string Listed(const std::string& number, const std::string& address,
                   const std::string& postcode, const std::string& card,
                   const std::string& card_fee, const std::string& federation_fee,
                   const std::string& promotion_fee) {
  return number + " " + Fit(address, 22) + " " + Fit(postcode, 5) + " " + Fit(card, 7) + "  " +
         card_fee + "    " + federation_fee + "   " + promotion_fee;
}

TEST(LedgerListing, HeadingAndLinesWithTheAmountsInTheirColumns) {
  ProgramRun run;
  TournamentT1(run);
  const std::string head = "GIOCATORE                TO NC";
  run.WriteFile("T1.ADC",
                AdminRecord({head, "", "CORSO FRANCIA 22", "10138", "0", "0", "", "0"}) +
                    AdminRecord({head, "", "0", "0", "7654321", "1000", "5.00", "12.5"}) +
                    AdminRecord({head, "", "VIA ROMA 1", "00100", "1234567", "10", "5.00", "abc"}) +
                    AdminRecord({head, "", "0", "0", "0", "-2", "5.00", "1000"}));
  RunLedger(run, KeyScript().Key('1').Key('2'));
  EXPECT_EQ(run.RowTrimmed(1), "OPEN TORINO");
  EXPECT_EQ(run.RowTrimmed(2), "               VISUALIZZAZIONE DATI IMMESSI TORNEO MAGISTRALE");
  EXPECT_EQ(run.RowTrimmed(3), "");
  EXPECT_EQ(run.RowTrimmed(4), kColumnLine);
  EXPECT_EQ(run.RowTrimmed(5), "");
  EXPECT_EQ(run.RowTrimmed(6), "");
  // Columns 1-3 number, 5-26 address, 28-32 postcode, 34-40 card or birth date, 43-48, 53-58
  // and 62-67 the amounts. Record 1 and 4 held "0" as card: the member codes come in at the
  // opening. The dummy (record 5) has its line like a player, with the values of a new record.
  EXPECT_EQ(run.RowTrimmed(7),
            Listed("  1", "CORSO FRANCIA 22", "10138", "1234567", "  0.00", "  0.00", "  0.00"));
  EXPECT_EQ(run.RowTrimmed(8), Listed("  2", "0", "0", "7654321", "%1000.00", "  5.00", " 12.50"));
  EXPECT_EQ(run.RowTrimmed(9),
            Listed("  3", "VIA ROMA 1", "00100", "1234567", " 10.00", "  5.00", "  0.00"));
  EXPECT_EQ(run.RowTrimmed(10), Listed("  4", "0", "0", "2222222", " -2.00", "  5.00", "%1000.00"));
  EXPECT_EQ(run.RowTrimmed(11), Listed("  5", "0", "0", "0", "  0.00", "  5.00", "  0.00"));
  EXPECT_EQ(run.RowTrimmed(12), "");
  EXPECT_EQ(run.RowTrimmed(13), kRule);
  EXPECT_EQ(run.RowTrimmed(14), "batti un tasto");

  // A key ends the listing: the section menu on the whole screen again.
  RunLedger(run, KeyScript().Key('1').Key('2').Key(' '));
  EXPECT_EQ(run.Text(8, 18, 28), "1 = IMMISSIONE DATI MANCANTI");
  EXPECT_EQ(sup::TheScreen().region_top(), 1);
}

// Section E of `count` players, listed; the keys after the listing's start.
ProgramRun& ListSectionE(ProgramRun& run, int count, const KeyScript& after) {
  TournamentT1(run);
  std::vector<std::string> records;
  for (int i = 1; i <= count; ++i)
    records.push_back(Record("GIOCATORE " + std::to_string(i), "TO", "NC", {}));
  run.WriteFile("T1.E", SectionFile("OPEN E", 3, 0, records));
  RunLedger(run, KeyScript().Key('5').Key('2').Append(after));
  return run;
}

std::string Line(int j) {
  std::string number = std::to_string(j);
  return Listed(std::string(3 - number.size(), ' ') + number, "0", "0", "0", "  0.00", "  5.00",
                "  0.00");
}

TEST(LedgerListing, PagesOfEighteenUnderTheFixedHeading) {
  struct Case {
    const char* what;
    int count;
    int keys;                                       // keys given for the silent page waits
    std::vector<std::pair<int, std::string>> rows;  // after the script
  };
  const Case cases[] = {
      {"a full page waits silently after its last line",
       18,
       0,
       {{7, Line(1)}, {24, Line(18)}, {25, ""}}},
      {"the next page at the top of the cleared region",
       19,
       1,
       {{4, kColumnLine}, {7, Line(19)}, {8, ""}, {9, kRule}, {10, "batti un tasto"}}},
      {"a last line on row 24: the closing empty row is row 7",
       18,
       1,
       {{7, ""}, {8, kRule}, {9, "batti un tasto"}}},
      {"a last line on row 23: one more silent wait", 17, 0, {{23, Line(17)}, {24, ""}}},
      {"after it the rule on row 7", 17, 1, {{7, kRule}, {8, "batti un tasto"}, {9, ""}}},
      {"no player", 0, 0, {{7, ""}, {8, kRule}, {9, "batti un tasto"}}},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    KeyScript after;
    for (int i = 0; i < c.keys; ++i) after.Key(' ');
    ListSectionE(run, c.count, after);
    EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone) << c.what;
    EXPECT_EQ(run.RowTrimmed(1), "OPEN E") << c.what;
    for (const auto& [row, text] : c.rows) EXPECT_EQ(run.RowTrimmed(row), text) << c.what << row;
  }
}

}  // namespace
