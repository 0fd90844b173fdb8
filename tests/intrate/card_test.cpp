// The single international rating card: the games against rated opponents with the score over
// the expected one, the totals and the change for K 25, 15 and 10.
#include <gtest/gtest.h>

#include "intrate_fixture.h"

namespace {

using harness::ProgramRun;
using intrate_test::Crlf;
using intrate_test::Quoted;
using intrate_test::Record;
using intrate_test::RunIntrate;
using intrate_test::SectionFile;
using intrate_test::Tournament;
using sup::KeyScript;

// Round 5. ROSSI (2200) beats BIANCHI, draws VERDI and loses to NERI, all 2300; wins round 4
// by forfeit and draws the unrated GIALLI in round 5.
void Section(ProgramRun& run) {
  Tournament(run);
  run.WriteFile("T1.A",
                SectionFile("OPEN TORINO", 9, 5,
                            {Record("ROSSI MARIO", "MI", "FM", {"002B2003N1004B0000F2005N1"}),
                             Record("BIANCHI LUCA", "TO", "CM", {"001N0"}),
                             Record("VERDI ANNA", "RM", "2N", {"000F0001B1"}),
                             Record("NERI PAOLO", "GE", "NC", {"000F0000F0001N2"}),
                             Record("GIALLI SARA", "NA", "3N", {"000F0000F0000F0000F0001B1"})}))
      .WriteFile("T1.AFI", Quoted({"2200", "2300", "2300", "2300", ""}))
      .WriteFile("T1.ACO", Crlf(std::vector<std::string>(5, "\"-\",\"-\"")));
}

const std::string kRule(53, '-');
const std::string kColumns = "tur -    avversario         stato  -  elo - ris - chg";

std::string Head(const std::string& name, const std::string& province,
                 const std::string& category) {
  return common::RecordHead(name, province, category);
}

TEST(IntrateCard, RatedPlayerToThePrintFile) {
  ProgramRun run;
  Section(run);
  RunIntrate(run, KeyScript().Key('a').Type("44").Key('6').Line("1").Enter());
  // 2200 against 2300: difference 100, the first table entry above it is 107 (index 14),
  // expected 0.36. The sum 0.64 + 0.14 - 0.36 = 0.42.
  EXPECT_EQ(
      run.ReadFile("T1.TXT"),
      Crlf({"12-15-2026 - OPEN TORINO-     cl. 1",
            "n' 1- ROSSI        MARIO        FM - ITA - 2200", kRule, kColumns,
            "  1  " + Head("BIANCHI LUCA", "TO", "CM") + "  2300     1  0.64",
            "  2  " + Head("VERDI ANNA", "RM", "2N") + "  2300     \xAB  0.14",
            "  3  " + Head("NERI PAOLO", "GE", "NC") + "  2300     0 -0.36",
            "  4  " + std::string(30, ' ') + "  " + std::string(6, ' ') + "   +",
            "  5  " + Head("GIALLI SARA", "NA", "3N") + "  " + std::string(6, ' ') + "   \xAB",
            kRule, "partite 3 - media avversari 2300  - punti 1.5",
            "Variazione elo Fide:   10.50    6.30    4.20",
            "  0.42 change.     con K=25    K=15    K=10"}));
  // The next card is asked for; an empty answer went back to the menu.
  EXPECT_EQ(run.Text(15, 18, 29), "  6 = CARTELLINO FIDE SINGOLO");
}

TEST(IntrateCard, UnratedPlayerWithoutATrancheHasNoClosingLine) {
  ProgramRun run;
  Section(run);
  RunIntrate(run, KeyScript().Key('a').Type("44").Key('6').Line("GIALLI").Enter());
  // Own rating 0 against 2200: the difference counts 400, expected 0.08.
  const std::string text = run.ReadFile("T1.TXT");
  const std::string tail =
      Crlf({"  5  " + Head("ROSSI MARIO", "MI", "FM") + "  2200     \xAB  0.42", kRule,
            "partite 1 - media avversari 2200  - punti .5"});
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_NE(text.find("n' 5- GIALLI       SARA         3N - ITA - \r\n"), std::string::npos);
}

TEST(IntrateCard, OnThePrinterAfterTheNotice) {
  ProgramRun run;
  Section(run);
  RunIntrate(run, KeyScript().Key('a').Key('4').Key('6').Line("1"));
  EXPECT_EQ(run.Text(5, 10, 22), "STAMPA CARTELLINO FIDE");
  EXPECT_EQ(run.RowTrimmed(10), "Nome (o num.) " + Head("ROSSI MARIO", "MI", "FM"));
  EXPECT_EQ(run.RowTrimmed(11), "Stampa in corso . . .");
  EXPECT_EQ(run.Text(12, 1, 14), "batti un tasto");

  RunIntrate(run, KeyScript().Key('a').Key('4').Key('6').Line("1").Key(' ').Enter());
  ASSERT_EQ(run.Pages().size(), 1u);
  const std::vector<std::string>& page = run.Pages()[0];
  ASSERT_GE(page.size(), 13u);
  EXPECT_EQ(page[0], "12-15-2026 - OPEN TORINO-     cl. 1");
  EXPECT_EQ(page[12], "  0.42 change.     con K=25    K=15    K=10");
}

}  // namespace
