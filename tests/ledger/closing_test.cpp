// The federation report, the account summary with the payment statement, the promotions and
// their forecast, driven through LEDGER's menus on small tournaments.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "harness/config_file.h"
#include "harness/program_run.h"
#include "harness/texts.h"
#include "harness/tournament_files.h"
#include "ledger/ledger.h"
#include "ledger_fixture.h"

namespace {

using harness::Crlf;

using harness::Fit;
using harness::ProgramRun;
using sup::KeyScript;

// One administration record as the data entry leaves it: 82 bytes.
std::string AdminRecord(const std::string& head30, const std::string& address,
                        const std::string& postcode, const std::string& card,
                        const std::string& card_fee, const std::string& federation_fee,
                        const std::string& promotion_fee) {
  return Fit(head30, 30) + Fit(address, 22) + Fit(postcode, 5) + Fit(card, 7) + Fit(card_fee, 6) +
         Fit(federation_fee, 5) + Fit(promotion_fee, 5) + "\r ";
}

// The six players after their four rounds, with fees typed for the first two; the others'
// records are new and get the fee of 5.00.
void SixPlayersWithFees(ProgramRun& run) {
  run.Fixture("six-players-finished");
  run.WriteFile("T1.ADC", AdminRecord("ROSSI MARIO              TO 1N", "VIA PO 1", "10100",
                                      "1234567", "10", "5.00", "0") +
                              AdminRecord("BIANCHI LUCA             MI 2N", "VIA ROMA 2", "20100",
                                          "12.3.85", "10.50", "5.00", "2"));
}

const std::string kRule(78, '-');
// Five sections of four rounds, and nothing after them.
const std::string kFourRounds = harness::ConfigFile({.rounds = {4, 4, 4, 4, 4}, .texts = false});

// Ratings after, from the expected-score table (difference -> hundredths): player 3's
// international 2105 stands for his rating, with K 0; player 5 is unrated.
//  1 (1850, K 30): 6 at 400 -> 92, 2 at 150 -> 70, 3 at -255 -> 19, 4 at 250 -> 81: 2.62,
//    2.6 tenths; 1850 + 30 (2.5 - 2.6) = 1847.
//  2 (1700, K 30): 5 unrated -> 50, 1 at -150 -> 30, 6 at 300 -> 85, 3 at -400 -> 8: 1.73,
//    1.7; 1700 + 30 (3 - 1.7) = 1739.
//  4 (1600, K 15): 3 at -400 -> 8, 6 at 200 -> 76, 5 -> 50, 1 at -250 -> 19: 1.53, 1.5;
//    1600 + 15 (2 - 1.5) = 1607.5, half up 1608.
//  6 (1400, K 30): 8, 24, 15, 50: 0.97, 1.0; 1400 + 30 (0 - 1) = 1370.
const std::vector<std::string> kPlayerLines = {
    "  1 ROSSI MARIO              TO 1N 1234567  10.00  5.00  2.5 1850 1847  0.00",
    "  2 BIANCHI LUCA             MI 2N 12.3.85  10.50  5.00  3.0 1700 1739  2.00",
    "  3 VERDI ANNA               RM CM 0         0.00  5.00  2.0 2105 2105  0.00",
    "  4 NERI PAOLO               TO 1N 0         0.00  5.00  2.0 1600 1608  0.00",
    "  5 GIALLI SARA              NA 3N 0         0.00  5.00  2.5    0    0  0.00",
    "  6 BLU GINO                 GE -- 0         0.00  5.00  0.0 1400 1370  0.00",
};
const std::string kTotals =
    " 6 partecipanti  TOT.  E.    20.50     30.00" + std::string(24, ' ') + "    2.00";
const std::string kColumns =
    "num.   nome         prov. ctg.  Tess.FSI s.posto dir.FSI pun EloIn.EloFin q.prom.";

// The report down to its last player: the heading, then each line with its empty line.
std::vector<std::string> HeadingAndPlayerLines() {
  std::vector<std::string> lines = {"OPEN TORINO",
                                    "",
                                    std::string(15, ' ') + "TORNEO DI CATEGORIA        MAGISTRALE",
                                    "",
                                    kColumns.substr(0, 80),
                                    ".",
                                    kRule};
  for (const std::string& line : kPlayerLines) lines.insert(lines.end(), {line, ""});
  return lines;
}

TEST(LedgerFederationReport, OnTheScreen) {
  ProgramRun run;
  SixPlayersWithFees(run);
  run.Run(ledger::LedgerMain, KeyScript().Key('1').Key('3'), "LEDGER");
  std::vector<std::string> expected = HeadingAndPlayerLines();
  expected.insert(expected.end(), {kRule, kTotals, kRule, ""});
  for (size_t r = 0; r < expected.size(); ++r)
    EXPECT_EQ(run.RowTrimmed(static_cast<int>(r) + 1), expected[r]) << "row " << r + 1;
  // The second empty line finds the cursor on row 24: a key clears the screen, and the
  // report ends with its prompt.
  run.Run(ledger::LedgerMain, KeyScript().Key('1').Key('3').Key(' '), "LEDGER");
  EXPECT_EQ(run.RowTrimmed(1), "batti un tasto");
  // Run twice, the report starts its totals from zero again.
  run.Run(ledger::LedgerMain, KeyScript().Key('1').Key('3').Key(' ').Key(' ').Key('3'), "LEDGER");
  EXPECT_EQ(run.RowTrimmed(21), kTotals);
}

TEST(LedgerFederationReport, OnThePrinter) {
  ProgramRun run;
  SixPlayersWithFees(run);
  run.Run(ledger::LedgerMain, KeyScript().Key('1').Key('4'), "LEDGER");
  std::vector<std::string> expected = HeadingAndPlayerLines();
  expected.insert(expected.end(), {kRule, kTotals + " ", kRule, "", ""});
  ASSERT_EQ(run.Pages().size(), 1u);
  EXPECT_EQ(run.Pages()[0], expected);
  std::vector<std::string> screen(25, "");
  screen[0] = "batti un tasto";
  EXPECT_EQ(run.Screen(), screen);
}

// No printer, and a spool file that cannot keep the page: ten seconds after the report, LEDGER
// idle at its program menu shows the page on the screen, below what went wrong, and goes on.
TEST(LedgerFederationReport, APageNeitherPrinterNorSpoolTakesIsShownOnTheScreen) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    bool directory;  // else a link out of the folder
    const char* text;
  };
  const Case cases[] = {
      {"spool a folder", true, "Errore di accesso al file o alla cartella"},
      {"spool linked out of the folder", false, "STAMPA.SPL punta fuori dalla cartella"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    SixPlayersWithFees(run);
    run.NoPrinter();
    const std::string outside = "../" + fs::path(run.dir()).filename().string() + "-out";
    if (c.directory)
      fs::create_directory(run.dir() + "/STAMPA.SPL");
    else
      fs::create_symlink(outside, run.dir() + "/STAMPA.SPL");
    const KeyScript report = KeyScript().Key('1').Key('4').Key(' ').Key('0').Pause(11);
    run.Run(ledger::LedgerMain, report, "LEDGER");
    EXPECT_EQ(run.RowTrimmed(1), "STAMPA NON RIUSCITA: LA PAGINA SEGUE A VIDEO") << c.what;
    EXPECT_EQ(run.RowTrimmed(2), c.text) << c.what;
    std::vector<std::string> page = HeadingAndPlayerLines();
    page.insert(page.end(), {kRule, kTotals, kRule, ""});
    for (int r = 4; r <= 23; ++r) EXPECT_EQ(run.RowTrimmed(r), page[r - 4]) << c.what << r;
    EXPECT_EQ(run.RowTrimmed(24), "batti un tasto") << c.what;
    // The rest of the page on a screen of its own, then the program menu again.
    run.Run(ledger::LedgerMain, KeyScript(report).Key(' '), "LEDGER");
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(run.RowTrimmed(r), page[r + 19]) << c.what << r;
    run.Run(ledger::LedgerMain, KeyScript(report).Key(' ').Key(' '), "LEDGER");
    EXPECT_EQ(run.Text(7, 22, 34), "CHIUSURA AMMINISTRATIVA DEL TORNEO") << c.what;
    EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone) << c.what;
    EXPECT_FALSE(fs::exists(run.dir() + "/" + outside)) << c.what;
  }
}

TEST(LedgerFederationReport, AddressNeverWrittenIsRepaired) {
  ProgramRun run;
  run.Fixture("six-players-finished");
  // A record whose address holds zero bytes, its fees written.
  run.WriteFile("T1.ADC", Fit("ROSSI MARIO              TO 1N", 30) + std::string(22, '\0') +
                              "10100" + "1234567" + Fit("10", 6) + "5.00 " + "0    " + "\r ");
  run.Run(ledger::LedgerMain, KeyScript().Key('1').Key('4'), "LEDGER");
  ASSERT_EQ(run.Pages().size(), 1u);
  ASSERT_GE(run.Pages()[0].size(), 8u);
  EXPECT_EQ(run.Pages()[0][7],
            "  1 ROSSI MARIO              TO 1N       0  10.00  5.00  2.5 1850 1847  0.00");
  const std::string file = run.ReadFile("T1.ADC");
  ASSERT_GE(file.size(), 82u);
  EXPECT_EQ(file.substr(30, 34), std::string(21, ' ') + "0" + "    0" + "      0");
  EXPECT_EQ(file.substr(64, 16), Fit("10", 6) + "5.00 " + "0    ");
}

TEST(LedgerFederationReport, PagesOnTheScreenBeforeAnyRound) {
  // Ten players before round 1: no round counts, each rating after is the rating before.
  std::vector<std::string> records;
  std::vector<std::string> ratings;
  for (int i = 1; i <= 10; ++i) {
    records.push_back(Fit("GIOCATORE " + std::to_string(i), 25) + "TO NC");
    ratings.push_back("1500,20");
  }
  auto line = [](const std::string& number, int i) {
    return number + " " + Fit("GIOCATORE " + std::to_string(i), 25) +
           "TO NC 0         0.00  5.00  0.0 1500 1500  0.00";
  };
  ProgramRun run;
  harness::TournamentInPlay(run, kFourRounds)
      .WriteFile("T1.A", harness::SectionFile("PRIMA", 4, 0, records))
      .WriteFile("T1.AEL", Crlf(ratings));
  // Players 1 to 8 on rows 8 to 22, player 9 on row 24: the empty line after it waits.
  run.Run(ledger::LedgerMain, KeyScript().Key('1').Key('3'), "LEDGER");
  EXPECT_EQ(run.RowTrimmed(8), line("  1", 1));
  EXPECT_EQ(run.RowTrimmed(22), line("  8", 8));
  EXPECT_EQ(run.RowTrimmed(23), "");
  EXPECT_EQ(run.RowTrimmed(24), line("  9", 9));
  // A key: the next player at the top of the cleared screen.
  run.Run(ledger::LedgerMain, KeyScript().Key('1').Key('3').Key(' '), "LEDGER");
  EXPECT_EQ(run.RowTrimmed(1), line(" 10", 10));
  EXPECT_EQ(run.RowTrimmed(2), "");
  EXPECT_EQ(run.RowTrimmed(3), kRule);
  EXPECT_EQ(run.RowTrimmed(4),
            " 10 partecipanti  TOT.  E.     0.00     50.00" + std::string(24, ' ') + "    0.00");
}

// Three players and the record that completes the section: the dummy is no player.
void ThreePlayersAndADummy(ProgramRun& run) {
  harness::TournamentInPlay(run, kFourRounds)
      .WriteFile("T1.A", harness::SectionFile("PROVA", 4, 1,
                                              {"UNO                      TO NC002B2",
                                               "DUE                      TO NC001N0",
                                               "TRE                      TO NC004F2",
                                               "ZZ.ASSENTE--------------------003G0"}))
      .WriteFile("T1.AEL", Crlf({"1500,20", "1500,20", "1500,20", "0,0"}));
}

TEST(LedgerFederationReport, DummiesAreNoPlayers) {
  ProgramRun run;
  ThreePlayersAndADummy(run);
  run.Run(ledger::LedgerMain, KeyScript().Key('1').Key('4'), "LEDGER");
  ASSERT_EQ(run.Pages().size(), 1u);
  const std::vector<std::string>& page = run.Pages()[0];
  // Equal ratings expect 50 hundredths: 1500 + 20 x (1 - .5) = 1510 and 1490; the forfeit
  // win of player 3 is no game and leaves his rating.
  const std::vector<std::string> lines = {
      "  1 UNO                      TO NC 0         0.00  5.00  1.0 1500 1510  0.00",
      "  2 DUE                      TO NC 0         0.00  5.00  0.0 1500 1490  0.00",
      "  3 TRE                      TO NC 0         0.00  5.00  1.0 1500 1500  0.00",
  };
  ASSERT_GE(page.size(), 17u);
  EXPECT_EQ(page[7], lines[0]);
  EXPECT_EQ(page[9], lines[1]);
  EXPECT_EQ(page[11], lines[2]);
  EXPECT_EQ(page[13], kRule);
  EXPECT_EQ(page[14],
            " 3 partecipanti  TOT.  E.     0.00     15.00" + std::string(24, ' ') + "    0.00 ");
}

// The amounts of the statement: homologation 20, deposit 50, travel 10, arbiter 50,
// postage 3, free entries 5.
KeyScript TypedAmounts() {
  return KeyScript().Line("20").Line("50").Line("10").Line("50").Line("3").Line("5");
}

std::vector<std::string> SummaryLines(const std::string& amounts) {
  return {"TORNEO: OPEN TORINO",
          std::string(30, ' ') + "RIEPILOGO CONTABILE",
          kRule,
          "   torneo                 tess.posto   dir.FSI    promoz.     totale",
          kRule,
          Fit("MAGISTRALE", 26) + amounts,
          kRule,
          Fit("TOTALE GENERALE", 26) + amounts,
          kRule};
}

// Grand total 20.50 + 30.00 + 2.00 = 52.50; due 52.50 + 20 - 5 = 67.50, less the deposit
// 17.50; further amounts 10 + 50 + 3 = 63.00.
std::vector<std::string> StatementLines() {
  auto amount = [](const std::string& text, const std::string& value) {
    return Fit(text, 64) + value + " ";
  };
  const std::string total = std::string(50, ' ') + "Totale";
  const std::string dashes = std::string(58, ' ') + std::string(20, '-');
  const std::string equals = std::string(58, ' ') + std::string(20, '=');
  return {amount("Riporto Totale precedente . . . .", "    52.50"),
          amount("Quota omologazione Torneo . . . .", "    20.00"),
          amount("Detrazione iscrizioni gratuite. . . .", "     5.00"),
          dashes,
          amount(total, "    67.50"),
          amount("Detrazione Cauzione gia' versata ", "    50.00"),
          dashes,
          amount(total, "    17.50"),
          equals,
          "",
          "Versare alla FSI, via _______________ CAP _____ ___________ c.c.p. _______",
          "oppure all'Arbitro direttore del Torneo che provvedera' in merito.",
          "",
          "Eventuali ulteriori importi da versare per:",
          amount("- Compenso Arbitro FSI per direzione torneo", "    50.00"),
          amount("- Rimborso spese viaggio          ", "    10.00"),
          amount("- spese postali per omologazione Torneo ", "     3.00"),
          dashes,
          amount(total, "    63.00"),
          equals,
          ""};
}

using harness::Trimmed;

TEST(LedgerAccountSummary, OnTheScreen) {
  ProgramRun run;
  SixPlayersWithFees(run);
  // Section 1 opened, back to the program menu, the summary; the script ends at the
  // confirmation.
  const KeyScript to_confirmation = KeyScript().Key('1').Key('0').Key('6').Append(TypedAmounts());
  run.Run(ledger::LedgerMain, to_confirmation, "LEDGER");
  const std::vector<std::string> summary =
      SummaryLines("    20.50     30.00      2.00        52.50 ");
  for (size_t i = 0; i < summary.size(); ++i)
    EXPECT_EQ(run.RowTrimmed(static_cast<int>(i) + 4), Trimmed(summary[i])) << i;
  EXPECT_EQ(run.RowTrimmed(18), "Quota omologazione Torneo: 20_____");
  EXPECT_EQ(run.RowTrimmed(21), "Compenso Arbitro FSI per direzione Torneo  : 50_____");
  EXPECT_EQ(run.RowTrimmed(22), "Spese postali per omologazione Torneo:3______");
  EXPECT_EQ(run.RowTrimmed(23), "Detrazione iscriz.gratuite:5______");
  EXPECT_EQ(run.RowTrimmed(24), " R = Ricontrolla         C = Conferma");

  // Confirmed, the empty line after the summary waits on row 24; then the statement.
  KeyScript confirmed = to_confirmation;
  confirmed.Key('C').Key(' ');
  run.Run(ledger::LedgerMain, confirmed, "LEDGER");
  const std::vector<std::string> statement = StatementLines();
  for (size_t i = 0; i < statement.size(); ++i)
    EXPECT_EQ(run.RowTrimmed(static_cast<int>(i) + 1), Trimmed(statement[i])) << i;
  EXPECT_EQ(run.RowTrimmed(22), "");
  EXPECT_TRUE(run.Pages().empty());
}

TEST(LedgerAccountSummary, CheckedAgainAndOfferedAgain) {
  ProgramRun run;
  SixPlayersWithFees(run);
  // Other keys do nothing at the confirmation; "r" walks the six fields again, Enter keeps
  // each; "c" confirms. Then the summary once more: the amounts typed are offered again.
  KeyScript keys = KeyScript().Key('1').Key('0').Key('6').Append(TypedAmounts());
  keys.Key('x').Ext(sup::kF1).Key('r');
  for (int i = 0; i < 6; ++i) keys.Enter();
  keys.Key('c').Key(' ');
  run.Run(ledger::LedgerMain, keys, "LEDGER");
  const std::vector<std::string> statement = StatementLines();
  for (size_t i = 0; i < statement.size(); ++i)
    EXPECT_EQ(run.RowTrimmed(static_cast<int>(i) + 1), Trimmed(statement[i])) << i;

  keys.Key(' ').Key('6');
  run.Run(ledger::LedgerMain, keys, "LEDGER");
  EXPECT_EQ(run.RowTrimmed(18), "Quota omologazione Torneo: 20_____");
}

TEST(LedgerAccountSummary, OnThePrinterWithTheSignatures) {
  ProgramRun run;
  SixPlayersWithFees(run);
  KeyScript keys = KeyScript().Key('1').Key('0').Key('7').Append(TypedAmounts());
  keys.Key('C');
  run.Run(ledger::LedgerMain, keys, "LEDGER");
  std::vector<std::string> expected = SummaryLines("    20.50     30.00      2.00        52.50 ");
  expected.push_back("");
  for (const std::string& line : StatementLines()) expected.push_back(line);
  expected.insert(expected.end(),
                  {"", "", std::string(55, ' ') + "L'ARBITRO",
                   std::string(50, ' ') + "DIRETTORE DEL TORNEO", "", "Data, _______________"});
  ASSERT_EQ(run.Pages().size(), 1u);
  EXPECT_EQ(run.Pages()[0], expected);
  // Then the summary on the screen: nothing more goes to the printer.
  keys.Key('6');
  for (int i = 0; i < 6; ++i) keys.Enter();
  run.Run(ledger::LedgerMain, keys, "LEDGER");
  EXPECT_EQ(run.RowTrimmed(4), "TORNEO: OPEN TORINO");
  ASSERT_EQ(run.Pages().size(), 2u);  // the pages of both runs
  EXPECT_EQ(run.Pages()[1], expected);
}

TEST(LedgerAccountSummary, WhatAnAmountTakes) {
  struct Case {
    const char* what;
    const char* typed;
    const char* shown;
  } cases[] = {
      {"seven characters at most", "1234.567", "1234.56"},
      {"no decimal comma", "12,50", "1250___"},
      {"no blank", "1 5", "15_____"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    SixPlayersWithFees(run);
    run.Run(ledger::LedgerMain, KeyScript().Key('1').Key('0').Key('6').Type(c.typed), "LEDGER");
    EXPECT_EQ(run.RowTrimmed(18), std::string("Quota omologazione Torneo: ") + c.shown) << c.what;
  }
}

TEST(LedgerTypedAmounts, RefusedAlikeAsAFeeAndInTheStatement) {
  // Typed as player 1's on-site card fee (6 characters, "10" stored) and as the homologation
  // fee (7); a refused text beeps, the field is asked again and Enter keeps what was there.
  // Only an exponent is refused: whatever the fields hold without one stays far inside single
  // precision, and a value wider than the statement's "##,###.##" is printed whole after "%".
  struct Case {
    const char* what;
    const char* typed;
    const char* fee;        // stored, padded to 6; nullptr: refused
    const char* statement;  // from column 65 of statement line 2; nullptr: refused
  } cases[] = {
      {"an exponent", "1E9", nullptr, nullptr},
      {"an exponent beyond any precision", "9E99", nullptr, nullptr},
      {"the other exponent letter", "1d3", nullptr, nullptr},
      {"the longest amount", "1234.56", "1234.5", " 1,234.56"},
      {"negative", "-5", "-5    ", "    -5.00"},
      {"empty", "", "10    ", "     0.00"},
      {"the largest the statement's field holds", "99999.9", "99999.", "99,999.90"},
      {"one above it, whole after %", "100000", "100000", "%100,000.00"},
      {"six digits", "123456", "123456", "%123,456.00"},
      {"the largest fee", "999999", "999999", "%999,999.00"},
      {"the largest amount", "9999999", "999999", "%9,999,999.00"},
      {"the lowest the statement's field holds", "-9999.9", "-9999.", "-9,999.90"},
      {"one below it, whole after %", "-10000", "-10000", "%-10,000.00"},
      {"the lowest amount", "-999999", "-99999", "%-999,999.00"},
  };
  for (const Case& c : cases) {
    ProgramRun entry;
    SixPlayersWithFees(entry);
    KeyScript keys = KeyScript().Key('1').Key('1').Line("1").Enter().Enter().Enter().Line(c.typed);
    entry.Run(ledger::LedgerMain, keys.Enter().Enter().Enter(), "LEDGER");
    EXPECT_EQ(entry.Beeps(), c.fee ? 0 : 1) << c.what;
    const std::string file = entry.ReadFile("T1.ADC");
    ASSERT_GE(file.size(), 82u) << c.what;
    EXPECT_EQ(file.substr(64, 6), c.fee ? c.fee : "10    ") << c.what;

    ProgramRun summary;
    SixPlayersWithFees(summary);
    keys = KeyScript().Key('1').Key('0').Key('6').Line(c.typed);
    for (int i = 0; i < 6; ++i) keys.Enter();
    summary.Run(ledger::LedgerMain, keys.Key('C').Key(' '), "LEDGER");
    EXPECT_EQ(summary.Beeps(), c.statement ? 0 : 1) << c.what;
    EXPECT_EQ(summary.RowTrimmed(2).substr(64), c.statement ? c.statement : "     0.00") << c.what;
    EXPECT_EQ(summary.Text(2, 1, 33), "Quota omologazione Torneo . . . .") << c.what;
  }
}

TEST(LedgerAccountSummary, DummiesPayNothing) {
  ProgramRun run;
  ThreePlayersAndADummy(run);
  run.Run(ledger::LedgerMain, KeyScript().Key('1').Key('0').Key('6'), "LEDGER");
  EXPECT_EQ(run.RowTrimmed(9),
            Fit("MAGISTRALE", 26) + "     0.00     15.00      0.00        15.00");
}

// The summary is the section chosen last: B's fees alone after A and B were opened.
TEST(LedgerAccountSummary, TheSectionChosenLast) {
  ProgramRun run;
  SixPlayersWithFees(run);
  run.WriteFile("T1.B", harness::SectionFile("OPEN B", 4, 0,
                                             {harness::Record("GIALLI SARA", "NA", "3N", {})}))
      .WriteFile("T1.BDC", AdminRecord("GIALLI SARA              NA 3N", "VIA PO 3", "80100",
                                       "7654321", "7", "3.00", "1"));
  run.Run(ledger::LedgerMain, KeyScript().Key('1').Key('0').Key('2').Key('0').Key('6'), "LEDGER");
  const std::string sums = "     7.00      3.00      1.00        11.00";
  EXPECT_EQ(run.RowTrimmed(4), "TORNEO: OPEN B");
  EXPECT_EQ(run.RowTrimmed(9), Fit("1'NAZIONALE", 26) + sums);
  EXPECT_EQ(run.RowTrimmed(11), Fit("TOTALE GENERALE", 26) + sums);
}

// The six amounts stay for the run: offered as typed at the next section's summary, asked
// afresh when LEDGER starts again.
TEST(LedgerAccountSummary, AmountsOfferedForTheNextSectionAndAskedInEachRun) {
  ProgramRun run;
  SixPlayersWithFees(run);
  run.WriteFile("T1.B", harness::SectionFile("OPEN B", 4, 0,
                                             {harness::Record("GIALLI SARA", "NA", "3N", {})}));
  KeyScript keys = KeyScript().Key('1').Key('0').Key('6').Append(TypedAmounts());
  keys.Key('C').Key(' ').Key(' ').Key('2').Key('0').Key('6');
  for (int i = 0; i < 5; ++i) keys.Enter();
  run.Run(ledger::LedgerMain, keys, "LEDGER");
  EXPECT_EQ(run.RowTrimmed(4), "TORNEO: OPEN B");
  EXPECT_EQ(run.RowTrimmed(18), "Quota omologazione Torneo: 20_____");
  EXPECT_EQ(run.RowTrimmed(23), "Detrazione iscriz.gratuite:5______");

  run.Run(ledger::LedgerMain, KeyScript().Key('2').Key('0').Key('6'), "LEDGER");
  EXPECT_EQ(run.RowTrimmed(4), "TORNEO: OPEN B");
  EXPECT_EQ(run.RowTrimmed(18), "Quota omologazione Torneo: _______");
}

TEST(LedgerAccountSummary, NoSectionChosenYet) {
  ProgramRun run;
  SixPlayersWithFees(run);
  const sup::RunEnd end = run.Run(ledger::LedgerMain, KeyScript().Key('6'), "LEDGER");
  EXPECT_EQ(end.kind, sup::RunEnd::kScriptDone);
  EXPECT_EQ(run.RowTrimmed(24), "Scegliere prima la categoria (tasti da 1 a 5)  batti un tasto");
  run.Run(ledger::LedgerMain, KeyScript().Key('7').Key(' '), "LEDGER");
  EXPECT_EQ(run.RowTrimmed(7).find("CHIUSURA AMMINISTRATIVA DEL TORNEO") != std::string::npos,
            true);
  EXPECT_TRUE(run.Pages().empty());
}

// Section A for the promotions: candidates 1 to 4 (K 0) against opponents 5 to 8 (K 20,
// rated 1400, 1420, 1450 and 1380: an average of 1412.5, band 6, where the third national
// needs 53% and the second 67%), one game each over four rounds.
const std::vector<std::string> kCandidates = {
    "RAPIDI ALDO              MI NC005B2006N2007B1008N1",  // 6 of 8: 75%
    "BRUNO CARLA              MI 3N006B2007N1008B2005N1",  // 6: 75%
    "CONTI DARIO              MI NC007B1008N2005B0006N2",  // 5: 62%
    "DORIA ELENA              MI NC008B2005N2006B2007N2",  // 8: 100%, but rated 1400
};
const std::vector<std::string> kOpponents = {
    "ESPOSITO FABIO           MI NC001N0004B0003N2002B1",
    "FERRI GINO               MI NC002N0001B0004N0003B0",
    "GALLI IVO                MI NC003N1002B1001N1004B0",
    "LONGO MARA               MI NC004N0003B0002N0001B1",
};

const std::string kPromotionRatings =
    Crlf({"0,0", "1350,0", "0,0", "1400,0", "1400,20", "1420,20", "1450,20", "1380,20"});

// `unplayed`: the last round paired and none of its results in (the records one character
// short).
void PromotionSection(ProgramRun& run, int current_round, bool unplayed = false,
                      const std::string& ratings = kPromotionRatings,
                      const std::vector<std::string>& candidates = kCandidates) {
  std::vector<int> pairing;
  if (current_round > 0) pairing = {8, 1, 5, 2, 6, 3, 7, 4};
  std::vector<std::string> records = candidates;
  records.insert(records.end(), kOpponents.begin(), kOpponents.end());
  for (std::string& r : records) {
    r = r.substr(0, 30 + 5 * current_round);
    if (unplayed) r.pop_back();
  }
  harness::TournamentInPlay(run, kFourRounds)
      .WriteFile("T1.A", harness::SectionFile("TORNEO PROVA", 4, current_round, records, pairing))
      .WriteFile("T1.AEL", ratings);
}

TEST(LedgerPromotions, PromotedListWrittenShownAndPrinted) {
  ProgramRun run;
  PromotionSection(run, 4);
  // Compute, a key after it, then show the list.
  run.Run(ledger::LedgerMain, KeyScript().Key('8').Key('1').Key(' ').Key('2'), "LEDGER");
  // Player 1 passes both tests, the third national first; player 2, a 3N, the second; player
  // 3 the third only; player 4, rated above 1399, has no average: band 1 needs 70%.
  EXPECT_EQ(run.ReadFile("T1.APR"),
            "\"RAPIDI ALDO              MI NC\",1412.5,3,75,\"3'N\"\r\n"
            "\"RAPIDI ALDO              MI NC\",1412.5,3,75,\"2'N\"\r\n"
            "\"BRUNO CARLA              MI 3N\",1412.5,3,75,\"2'N\"\r\n"
            "\"CONTI DARIO              MI NC\",1412.5,2.5,62,\"3'N\"\r\n"
            "\"DORIA ELENA              MI NC\",0,4,100,\"3'N\"\r\n");
  const std::vector<std::string> shown = {
      "           nome                 media   pun  perc  prom.",
      "RAPIDI ALDO              MI  NC   1413   3.0   75   3'N",
      "RAPIDI ALDO              MI  NC   1413   3.0   75   2'N",
      "BRUNO CARLA              MI  3N   1413   3.0   75   2'N",
      "CONTI DARIO              MI  NC   1413   2.5   62   3'N",
      "DORIA ELENA              MI  NC      0   4.0   %100   3'N",
  };
  for (size_t i = 0; i < shown.size(); ++i)
    EXPECT_EQ(run.RowTrimmed(static_cast<int>(i) + 1), shown[i]) << i;

  run.Run(ledger::LedgerMain, KeyScript().Key('8').Key('3'), "LEDGER");
  ASSERT_EQ(run.Pages().size(), 1u);
  EXPECT_EQ(run.Pages()[0], shown);
}

// Section A of T1 after three rounds: player 3 and the dummy, record 5, have K 0. The last
// record tried stays on the screen: player 3, as the dummy is nobody to try.
TEST(LedgerPromotions, TheComputationTriesNoDummy) {
  ProgramRun run;
  ledger_test::TournamentT1(run);
  run.Run(ledger::LedgerMain, KeyScript().Key('8').Key('1'), "LEDGER");
  EXPECT_EQ(run.Text(3, 68, 6), " 3  1 ");
  EXPECT_EQ(run.ReadFile("T1.APR"), "");
}

TEST(LedgerForecast, ForecastListWrittenAndShown) {
  ProgramRun run;
  PromotionSection(run, 4, true);
  // The computation returns to the forecast menu at once.
  run.Run(ledger::LedgerMain, KeyScript().Key('9').Key('1').Key('2'), "LEDGER");
  // Three rounds scored (5, 5, 3 and 6 half points), the fourth's opponents in the average
  // (1412, cut); the forecast has no rule on the player's own rating.
  EXPECT_EQ(run.ReadFile("T1.PRV"),
            "\"RAPIDI ALDO              MI NC\",1412,\"3'N\",\"2'N\",\"2'N\"\r\n"
            "\"BRUNO CARLA              MI 3N\",1412,\"\",\"2'N\",\"2'N\"\r\n"
            "\"CONTI DARIO              MI NC\",1412,\"\",\"\",\"3'N\"\r\n"
            "\"DORIA ELENA              MI NC\",1412,\"2'N\",\"2'N\",\"2'N\"\r\n");
  const std::vector<std::string> shown = {
      "           nome                 media   se 0   se X   se 1",
      "RAPIDI ALDO              MI  NC   1412  3'N    2'N    2'N",
      "BRUNO CARLA              MI  3N   1412         2'N    2'N",
      "CONTI DARIO              MI  NC   1412                3'N",
      "DORIA ELENA              MI  NC   1412  2'N    2'N    2'N",
  };
  for (size_t i = 0; i < shown.size(); ++i)
    EXPECT_EQ(run.RowTrimmed(static_cast<int>(i) + 1), shown[i]) << i;
}

// Candidates 1 and 4 titled players rated from the international list (a CM and an FM; a WGM
// and a WIM, whose categories rank 0 as NC does): K 0, and no average with a rating above
// 1399, so that 75% and 100% would pass the third national's 70%. Neither is promoted, nor
// forecast, to a category below her or his own.
TEST(LedgerPromotions, NoPromotionToACategoryHeld) {
  const std::pair<const char*, const char*> titles[] = {{"CM", "FM"}, {"WG", "WM"}};
  for (const auto& [first, fourth] : titles) {
    SCOPED_TRACE(std::string(first) + " " + fourth);
    std::vector<std::string> candidates = kCandidates;
    candidates[0].replace(28, 2, first);
    candidates[3].replace(28, 2, fourth);
    const std::string international = harness::Quoted({"2105", "", "", "2210", "", "", "", ""});
    // The promotions of section A (key 8) or their forecast (key 9), after round 4.
    auto promotions = [&](ProgramRun& run, bool forecast) {
      PromotionSection(run, 4, forecast, kPromotionRatings, candidates);
      run.WriteFile("T1.AFI", international);
      run.Run(ledger::LedgerMain, KeyScript().Key(forecast ? '9' : '8').Key('1'), "LEDGER");
    };
    ProgramRun run;
    promotions(run, false);
    EXPECT_EQ(run.ReadFile("T1.APR"),
              "\"BRUNO CARLA              MI 3N\",1412.5,3,75,\"2'N\"\r\n"
              "\"CONTI DARIO              MI NC\",1412.5,2.5,62,\"3'N\"\r\n");
    // The fourth tried last: her or his figures, and the last promotions of the others.
    EXPECT_EQ(run.Text(3, 68, 6), " 4  4 ");
    EXPECT_EQ(run.RowTrimmed(7), "Promosso 3'Naz. CONTI DARIO              MI NC");
    EXPECT_EQ(run.RowTrimmed(9), "Promosso 2'Naz. BRUNO CARLA              MI 3N");

    ProgramRun forecast;
    promotions(forecast, true);
    EXPECT_EQ(forecast.ReadFile("T1.PRV"),
              "\"BRUNO CARLA              MI 3N\",1412,\"\",\"2'N\",\"2'N\"\r\n"
              "\"CONTI DARIO              MI NC\",1412,\"\",\"\",\"3'N\"\r\n");
  }
}

TEST(LedgerPromotions, NobodyQualifiesGivesEmptyLists) {
  ProgramRun run;
  PromotionSection(
      run, 4, false,
      Crlf({"0,20", "1350,20", "0,20", "1400,20", "1400,20", "1420,20", "1450,20", "1380,20"}));
  run.Run(ledger::LedgerMain,
          KeyScript().Key('8').Key('1').Key(' ').Key('0').Key('9').Key('1').Key('0'), "LEDGER");
  ASSERT_TRUE(run.HasFile("T1.APR"));
  ASSERT_TRUE(run.HasFile("T1.PRV"));
  EXPECT_EQ(run.ReadFile("T1.APR"), "");
  EXPECT_EQ(run.ReadFile("T1.PRV"), "");
}

TEST(LedgerPromotions, RefusedWithAMessage) {
  struct Case {
    const char* what;
    int current_round;
    KeyScript keys;
    const char* message;
  } cases[] = {
      {"promoted list never computed", 4, KeyScript().Key('8').Key('2'),
       "Elenco non ancora calcolato: calcolarlo prima con il tasto 1  batti un tasto"},
      {"forecast never computed", 4, KeyScript().Key('9').Key('3'),
       "Elenco non ancora calcolato: calcolarlo prima con il tasto 1  batti un tasto"},
      {"promotions before the first round", 0, KeyScript().Key('8').Key('1'),
       "Nessun turno effettuato: le promozioni non si possono calcolare  batti un tasto"},
      {"forecast before the first round", 0, KeyScript().Key('9').Key('1'),
       "Nessun turno effettuato: le promozioni non si possono calcolare  batti un tasto"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    PromotionSection(run, c.current_round);
    const sup::RunEnd end = run.Run(ledger::LedgerMain, c.keys, "LEDGER");
    EXPECT_EQ(end.kind, sup::RunEnd::kScriptDone) << c.what;
    EXPECT_EQ(run.RowTrimmed(24), c.message) << c.what;
    EXPECT_FALSE(run.HasFile("T1.APR")) << c.what;
    EXPECT_FALSE(run.HasFile("T1.PRV")) << c.what;
    EXPECT_TRUE(run.Pages().empty()) << c.what;
  }
}

// A list that is there but cannot be read was computed: its error at the list's open, never
// the notice that it was not, and the list stays as it is.
TEST(LedgerPromotions, AListThatCannotBeReadIsItsError) {
  struct Case {
    const char* what;
    const char* list;
    bool folder;  // else a link out of the folder
    KeyScript keys;
    const char* error_line;
    const char* words;
  } cases[] = {
      {"promoted list a folder", "T1.APR", true, KeyScript().Key('8').Key('2'),
       " 75            16430", "Errore di accesso al file o alla cartella"},
      {"forecast a folder", "T1.PRV", true, KeyScript().Key('9').Key('2'), " 75            17430",
       "Errore di accesso al file o alla cartella"},
      {"promoted list linked out of the folder, printed", "T1.APR", false,
       KeyScript().Key('8').Key('3'), " 70            16430", "T1.APR punta fuori dalla cartella"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    PromotionSection(run, 4);
    if (c.folder)
      std::filesystem::create_directory(run.dir() + "/" + c.list);
    else
      run.LinkOutOfFolder(c.list);
    const auto before = run.Contents();
    run.Run(ledger::LedgerMain, c.keys, "LEDGER");
    EXPECT_TRUE(harness::ScreenHas(run, c.error_line)) << c.what << "\n"
                                                       << harness::ScreenText(run);
    EXPECT_TRUE(harness::ScreenHas(run, c.words)) << c.what;
    EXPECT_FALSE(harness::ScreenHas(run, "Elenco non ancora calcolato")) << c.what;
    auto after = run.Contents();
    after.erase("T1.ADC");  // the administration file, which LEDGER's start makes
    EXPECT_EQ(after, before) << c.what;
  }
}

}  // namespace
