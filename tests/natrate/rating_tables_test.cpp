// The national rating tables: box characters, cells, strips and the change row.
#include <gtest/gtest.h>

#include "harness/program_run.h"
#include "harness/texts.h"
#include "natrate_fixture.h"

namespace {

using harness::ProgramRun;
using harness::Times;
using natrate_test::Crlf;
using natrate_test::Quoted;
using natrate_test::Record;
using natrate_test::RunNatrate;
using natrate_test::SectionFile;
using natrate_test::TournamentT1;
using sup::KeyScript;

// Code-page-437 bytes.
const std::string H = "\xCD", V = "\xBA", T = "\xB3", Half = "\xAB";
const std::string kSix(6, ' ');
const std::string kEmpty = std::string(12, ' ') + V;

std::string Top() { return kSix + "\xC9" + Times(H, 3) + Times("\xCB" + Times(H, 12), 5) + "\xBB"; }
std::string Rule(const std::string& mark) {
  return kSix + "\xCC" + Times(H, 3) +
         Times("\xCE" + Times(H, 4) + mark + Times(H, 4) + mark + Times(H, 2), 5) + "\xB9";
}
std::string Bottom() {
  return kSix + "\xC8" + Times(H, 3) +
         Times("\xCA" + Times(H, 2) + "\xCF" + Times(H, 4) + "\xCF" + Times(H, 4), 5) + "\xBC";
}
std::string Content(const std::string& left, const std::vector<std::string>& cells) {
  std::string line = kSix + V + left + V;
  for (size_t i = 0; i < 5; ++i) line += i < cells.size() ? cells[i] + V : kEmpty;
  return line;
}

// Round 2. DE LUCA (1850, K 30): a draw against ROSSI, then a forfeit won. ROSSI (unrated,
// K 20): a draw against DE LUCA, a loss to VERDI, rated internationally 2105 (no column).
// The dummy gets no column either.
void Section(ProgramRun& run) {
  TournamentT1(run);
  run.WriteFile("T1.A", SectionFile("OPEN TORINO", 9, 2,
                                    {Record("DE LUCA MARIO", "MI", "1N", {"002B1", "004F2"}),
                                     Record("ROSSI ANNA", "TO", "CM", {"001N1", "003B0"}),
                                     Record("VERDI LUIGI", "RM", "FM", {"004B2", "002N2"}),
                                     "ZZ.ASSENTE--------------------003N0001G0"}))
      .WriteFile("T1.AEL", Crlf({"1850,30", "0,20", "1980,0", "0,0"}))
      .WriteFile("T1.AFI", Quoted({"", "", "2105", ""}))
      .WriteFile("T1.AID", Quoted({"1234567DE LUCA MARIO  ", "0000042ROSSI ANNA     ",
                                   "0000000VERDI LUIGI    ", "0000000ZZ.ASSENTE-----"}));
}

TEST(NatrateTables, OneStripToThePrintFile) {
  ProgramRun run;
  Section(run);
  RunNatrate(run, KeyScript().Key('a').Type("88").Key('7').Key(' '));
  // ROSSI, 0 against 1850 and 2105 (both 400 and more above): 8 + 8 hundredths, expected
  // 0.2; half a point: 20 x 0.3 = +6. Two games against rated players, half a point in them.
  // DE LUCA's forfeit is left out; the draw against the unrated ROSSI counts 50 hundredths:
  // 30 x (0.5 - 0.5) = 0, and it is no game against a rated player.
  const std::string expected = Crlf(
      {"Nome del Torneo : OPEN TORINO          - Citta' : TORINO              ",
       "Inizio il : 1 MAGGIO             - Arbitro Capo : BIANCHI", std::string(77, '.'), "", Top(),
       Content("   ", {"DE          ", "ROSSI       "}),
       Content("   ", {"LUCA M      ", "ANNA        "}),
       Content("   ", {"   1 MI  1N ", "   2 TO  CM "}),
       Content("   ", {"   1850  1.5", "    0    0.5"}), Rule("\xD1"),
       Content(" 1 ", {"  2 " + T + " 0  " + T + " " + Half, "  1 " + T + "1850" + T + " " + Half}),
       Content(" 2 ", {"  0 " + T + " 0  " + T + " +", "  3 " + T + "2105" + T + " 0"}),
       Rule("\xCF"), Content("Vz ", {" 0 +  0  0.0", " 2 +  6  0.5"}),
       Content(" K ", {" 30 1234567 ", " 20 0000042 "}), Bottom()});
  EXPECT_EQ(run.ReadFile("T1.TXT"), expected);
  EXPECT_EQ(run.Text(10, 18, 31), "  1 = IMMISSIONE  ELO INIZIALE ");
}

// An international rating text that is no rating leaves VERDI nationally rated, 1980: he gets
// his column, and ROSSI's loss to him shows that rating.
TEST(NatrateTables, ATextThatIsNoRatingKeepsTheNationalOne) {
  ProgramRun run;
  Section(run);
  run.WriteFile("T1.AFI", Quoted({"", "", "7.8e56", ""}));
  RunNatrate(run, KeyScript().Key('a').Type("88").Key('7').Key(' '));
  const std::string file = run.ReadFile("T1.TXT");
  EXPECT_NE(file.find(Content("   ", {"DE          ", "ROSSI       ", "VERDI       "})),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("  3 " + T + "1980" + T + " 0" + V), std::string::npos) << file;
}

TEST(NatrateTables, PrinterPromptAndEscapeAfterAStripOnTheScreen) {
  ProgramRun run;
  Section(run);
  RunNatrate(run, KeyScript().Key('a').Key('7'));
  EXPECT_EQ(run.Text(5, 5, 50), "Resettare la stampante e allineare la carta  . . .");
  EXPECT_EQ(run.Text(7, 1, 14), "batti un tasto");

  RunNatrate(run, KeyScript().Key('a').Key('7').Key(' '));
  EXPECT_EQ(run.Row(5), Top() + "    ");
  EXPECT_EQ(run.Row(16), Bottom() + "    ");
  EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone);

  RunNatrate(run, KeyScript().Key('a').Key('7').Key(' ').Esc());
  EXPECT_EQ(run.Text(16, 18, 31), "  7 = STAMPA TABELLE ELO ITALIA");
}

TEST(NatrateTables, SixPlayersMakeTwoStripsAndTheSecondHasFourEmptyCells) {
  ProgramRun run;
  TournamentT1(run);
  std::vector<std::string> records;
  for (int i = 1; i <= 6; ++i)
    records.push_back(Record("GIOCATORE" + std::to_string(i), "MI", "NC", {}));
  run.WriteFile("T1.B", SectionFile("OPEN B", 9, 0, records))
      .WriteFile("T1.BEL", Crlf(std::vector<std::string>(6, "0,0")));
  RunNatrate(run, KeyScript().Key('b').Type("88").Key('7').Key(' '));
  const std::string text = run.ReadFile("T1.TXT");
  // Before round 1 a strip has no round lines; the change prints as a plus and 0.
  const std::string second =
      Crlf({"", Top(), Content("   ", {"GIOCATORE6  "}), Content("   ", {"            "}),
            Content("   ", {"   6 MI  NC "}), Content("   ", {"    0    0.0"}), Rule("\xD1"),
            Rule("\xCF"), Content("Vz ", {" 0 +  0  0.0"}),
            Content(" K ", {"  0" + std::string(9, ' ')}), Bottom()});
  ASSERT_GE(text.size(), second.size());
  EXPECT_EQ(text.substr(text.size() - second.size()), second);
  int strips = 0;
  for (size_t at = text.find(Top()); at != std::string::npos; at = text.find(Top(), at + 1))
    ++strips;
  EXPECT_EQ(strips, 2);
}

}  // namespace
