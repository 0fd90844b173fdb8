// REVIEW: the program and section menus with their counts, the round model stepped with "6"
// and "9", and the standings after a round.
#include "review/review.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/tournament.h"
#include "harness/program_run.h"
#include "review_fixture.h"

namespace {

using harness::ProgramRun;
using review_fixture::Crlf;
using review_fixture::kRecords;
using review_fixture::RunReview;
using review_fixture::Tournament;
using sup::KeyScript;

// Checks REVIEW at two levels. The first tests call RebuildRound and OrderAfterRound directly on
// kRecords and compare boards, order, scores and withdrawals; the later ones write the
// tournament's files into a ProgramRun, play a key script and read the screen or the T1.TXT that
// the run leaves behind. Points are held doubled, a win 2 and a draw 1, and shown halved. The
// boards of a round follow the order after the round before, so a change in the ordering moves
// pairings as well as standings. Files must be written, altered or removed before RunReview,
// because the program loads them while the script plays.
TEST(ReviewRounds, BoardsOfEveryRoundComeInTheOrderAfterTheRoundBefore) {
  struct Case {
    const char* what;
    int round;
    std::vector<int> pairing;
    std::vector<int> withdrawn;
  };
  // For round 3 the order after round 2 is 7 (4 points), 3 (3), then 1, 4, 6, 8 and 9 (2 each, in
  // record order), 2 (1), and 5 and 10 (0). Boards are taken from the top, passing over players
  // already seated: 7-3, then 8-1, where 1 is met first but holds Black, then 5-4, 6-9 and 2-10.
  const Case cases[] = {
      {"record order; the bye led by the filler", 1, {1, 2, 3, 4, 5, 6, 7, 8, 10, 9}, {}},
      {"forfeit led by the side met second", 2, {1, 6, 9, 7, 3, 5, 4, 2, 8, 10}, {}},
      {"withdrawn pair and Black met first", 3, {7, 3, 8, 1, 5, 4, 6, 9, 2, 10}, {4, 5}},
      {"no game against a withdrawn player", 4, {1, 7, 3, 9, 8, 2, 6, 10, 5, 4}, {4, 5, 8}},
  };
  for (const Case& c : cases) {
    review::RoundModel model;
    review::RebuildRound(kRecords, c.round, model);
    // Entry 0 is unused here as in the records, so ten players fill entries 1 to 10.
    std::vector<int> pairing(model.pairing.begin() + 1, model.pairing.begin() + 11);
    EXPECT_EQ(pairing, c.pairing) << c.what;
    EXPECT_EQ(model.withdrawn, c.withdrawn) << c.what;
  }
  // Reached from a later round the boards of a round keep their numbers.
  review::RoundModel forward, backward;
  // One model climbs round by round while the other is filled for round 4 before each step back;
  // equal results show that nothing of the later round stays in a reused model.
  for (int r = 1; r <= 3; ++r) {
    review::RebuildRound(kRecords, r, forward);
    review::RebuildRound(kRecords, 4, backward);
    review::RebuildRound(kRecords, r, backward);
    EXPECT_EQ(forward.pairing, backward.pairing) << "round " << r;
    EXPECT_EQ(forward.order, backward.order) << "round " << r;
  }
}

TEST(ReviewRounds, OrderAfterARoundPutsItsWithdrawnPlayersLast) {
  review::RoundModel model;
  review::OrderAfterRound(kRecords, 3, model);
  std::vector<int> order(model.order.begin() + 1, model.order.begin() + 11);
  // The scores are 5 for record 7, 4 for 1, 3 and 9, 3 for 2, 2 for 6 and 8, and 0 for 10. Record
  // 4 has 2 points yet stands behind 10, because withdrawal weighs more than score in this order.
  EXPECT_EQ(order, (std::vector<int>{7, 1, 3, 9, 2, 6, 8, 10, 4, 5}));
  // The adjourned game belongs to round 2, so the flag covers earlier rounds too; the call for
  // round 1 below must clear it in the same model.
  EXPECT_TRUE(model.adjourned);
  EXPECT_EQ(model.scores[1], 4);  // the adjourned game counts nothing
  review::OrderAfterRound(kRecords, 1, model);
  EXPECT_FALSE(model.adjourned);
  EXPECT_EQ(model.scores[9], 2);  // the bye
}

TEST(ReviewFrame, ProgramMenuAndSectionMenuWithItsCounts) {
  ProgramRun run;
  Tournament(run);
  // Neither key is among the choices the menu offers, so the program menu is still on screen when
  // the script ends.
  RunReview(run, KeyScript().Type("1F"));
  EXPECT_EQ(run.Text(5, 20, 34), "PROGRAMMA  VISUALIZZAZIONE  TORNEO");
  EXPECT_EQ(run.Text(8, 30, 15), "QUI SERIE - = -");
  EXPECT_EQ(run.Text(12, 22, 24), "(A B C D E) chiama SERIE");
  EXPECT_EQ(run.Text(18, 6, 61), "Sigla TORNEO:  T1 - Per uscire dal Programma   batti 0 (ZERO)");
  EXPECT_EQ(run.Row(6), std::string(80, '-'));

  RunReview(run, KeyScript().Key('a'));
  const std::string title = " TORNEO DI SCACCHI (FESTIVAL) - Sist.Italosvizz. FSI";
  EXPECT_EQ(run.Text(2, 13, static_cast<int>(title.size())), title);
  EXPECT_EQ(run.Text(25, 2, 33), "Zidazora Sistemi Rel.  2011 WIN 7");
  // The heading gives the section's current round, 4, while the menu lines below follow the round
  // being looked at, which starts at 1.
  EXPECT_EQ(run.Text(4, 11, 59), "OPEN TORINO                -  TURNO 4 SERIE  A (MAGISTRALE)");
  EXPECT_EQ(run.Text(6, 63, 7), "REVIEW5");
  EXPECT_EQ(run.Text(9, 14, 30), "  1 = SCRITTURA DEL  TURNO  1 ");
  EXPECT_EQ(run.Text(10, 14, 31), "  2 = CLASSIFICA DOPO TURNO  1 ");
  EXPECT_EQ(run.Text(14, 14, 31), "  6 = CONTINUA PER IL TURNO  2 ");
  EXPECT_EQ(run.Text(15, 14, 44), "  7 = SCHEDE ( 10 partecipanti - 0 ritirati)");
  EXPECT_EQ(run.Text(16, 14, 29), "  8 = SELEZIONE STAMPA   :   ");
  EXPECT_EQ(run.Text(16, 59, 5), "VIDEO");
  EXPECT_EQ(run.Attr(16, 59), 0x70);
  EXPECT_EQ(run.Text(17, 14, 37), "  9 = VISUALIZZA TURNO PRECEDENTE  0 ");
  // The date changes with the day of the run, so it is read back from the screen and just the
  // label before it is really compared.
  EXPECT_EQ(run.Text(21, 60, 14), "data: " + run.Text(21, 66, 8));

  struct Case {
    const char* what;
    const char* keys;
    const char* round;  // line 1
    const char* next;   // line 6
    const char* counts;
  };
  // A section opens at round 1, so "a66" reaches 3 and "a6669" climbs to 4 and returns to 3. The
  // withdrawn count is that of the round shown, 0 up to round 2, 2 at round 3 and 3 at round 4,
  // while the participants stay 10 with the filler included.
  const Case cases[] = {
      {"round 3: two withdrawn", "a66", " 3 ", " 4 ", "( 10 partecipanti - 2 ritirati)"},
      {"the current round", "a666", " 4 ", " 5 ", "( 10 partecipanti - 3 ritirati)"},
      {"kept at the current round", "a6666", " 4 ", " 5 ", "( 10 partecipanti - 3 ritirati)"},
      {"back to round 2", "a6669", " 3 ", " 4 ", "( 10 partecipanti - 2 ritirati)"},
      {"kept at round 1", "a69999", " 1 ", " 2 ", "( 10 partecipanti - 0 ritirati)"},
      {"3, / and letters do nothing", "a63/xZ", " 2 ", " 3 ", "( 10 partecipanti - 0 ritirati)"},
  };
  for (const Case& c : cases) {
    RunReview(run, KeyScript().Type(c.keys));
    EXPECT_EQ(run.Text(9, 41, 3), c.round) << c.what;
    EXPECT_EQ(run.Text(14, 42, 3), c.next) << c.what;
    EXPECT_EQ(run.Text(15, 27, 31), c.counts) << c.what;
  }
}

TEST(ReviewFrame, DestinationCyclesAndZeroZeroStartsRounds) {
  ProgramRun run;
  Tournament(run);
  // Two presses of 8 lead from VIDEO to FILE and a third closes the cycle. T1.TXT exists as soon
  // as FILE is chosen, before anything is printed to it.
  RunReview(run, KeyScript().Type("a88"));
  EXPECT_EQ(run.Text(16, 59, 5), "FILE ");
  EXPECT_TRUE(run.HasFile("T1.TXT"));
  RunReview(run, KeyScript().Type("a888"));
  EXPECT_EQ(run.Text(16, 59, 5), "VIDEO");
  // The first 0 leaves the section for the program menu, and the second ends REVIEW and names the
  // program to go on to.
  RunReview(run, KeyScript().Type("a00"));
  EXPECT_EQ(run.LastEnd().program, "ROUNDS");
}

TEST(ReviewFrame, MissingFilesEndWithCodeAndStep) {
  struct Case {
    const char* what;
    const char* remove;
    const char* keys;
    const char* message;
  };
  // The step number tells which file was wanted: SIGLA.5 is needed before any key is read, the
  // other two once a section is chosen.
  const Case cases[] = {
      {"no current tournament", "SIGLA.5", "", "ERRORE MOTORE N' 53 IN LINEA N' 57"},
      {"no section file", "T1.A", "a", "ERRORE MOTORE N' 53 IN LINEA N' 100"},
      {"no rating file", "T1.AEL", "a", "ERRORE MOTORE N' 53 IN LINEA N' 3470"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Tournament(run);
    std::remove((run.dir() + "/" + c.remove).c_str());
    RunReview(run, KeyScript().Type(c.keys));
    EXPECT_EQ(run.RowTrimmed(1), c.message) << c.what;
    EXPECT_EQ(run.RowTrimmed(2), "File non trovato") << c.what;
    EXPECT_EQ(run.RowTrimmed(3), "Press any key to continue") << c.what;
  }
  ProgramRun short_ratings;
  Tournament(short_ratings);
  // With one rating for ten records the file opens, so step 3470 passes and the failure comes at
  // the reading step, 3475, with another code.
  short_ratings.WriteFile("T1.AEL", Crlf({"1850,30"}));
  RunReview(short_ratings, KeyScript().Key('a'));
  EXPECT_EQ(short_ratings.RowTrimmed(1), "ERRORE MOTORE N' 62 IN LINEA N' 3475");
  EXPECT_EQ(short_ratings.RowTrimmed(2), "Lettura oltre la fine del file");
}

// The section file of ten players cut short, or with a count beyond the tables: the load
// stops at the step of the part it was reading.
TEST(ReviewFrame, DamagedSectionFileEndsAtTheStepOfItsPart) {
  ProgramRun whole;
  Tournament(whole);
  std::vector<std::string> lines;  // header, ten pairing entries, ten records
  const std::string file = whole.ReadFile("T1.A");
  // Each pass takes the text up to the next CRLF and skips its two characters; text after the last
  // CRLF would be left out.
  for (size_t at = 0, end; (end = file.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(file.substr(at, end - at));
  // The cuts below count on this layout, and begin() + 20 would run past the end of a shorter
  // list, so the test stops here if it differs.
  ASSERT_EQ(lines.size(), 21u);
  std::vector<std::string> beyond = lines;
  // The number after the last comma of the header is the record count, 10 in the whole file.
  beyond[0].replace(beyond[0].rfind(',') + 1, std::string::npos, "255");
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    const char* message;
    const char* text;
  };
  // Six lines are the header and five pairing entries; twenty are the header, ten entries and nine
  // records. With a count of 255 the table limit must be reported before the file runs out, so
  // code 9 is expected and not 62.
  const Case cases[] = {
      {"pairing list of five",
       {lines.begin(), lines.begin() + 6},
       "ERRORE MOTORE N' 62 IN LINEA N' 3425",
       "Lettura oltre la fine del file"},
      {"nine records",
       {lines.begin(), lines.begin() + 20},
       "ERRORE MOTORE N' 62 IN LINEA N' 3430",
       "Lettura oltre la fine del file"},
      {"a count of 255", beyond, "ERRORE MOTORE N' 9 IN LINEA N' 3425",
       "Indice fuori dai limiti della tabella"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Tournament(run);
    run.WriteFile("T1.A", Crlf(c.lines));
    RunReview(run, KeyScript().Key('a'));
    EXPECT_EQ(run.RowTrimmed(1), c.message) << c.what;
    EXPECT_EQ(run.RowTrimmed(2), c.text) << c.what;
  }
}

// Builds one standings entry: position right-aligned in 3, a space, the name in 23, the info, and
// the points right-aligned in 4. With an info such as " 1N 1850" that makes 39 characters, so two
// entries and the gap of two fill the 80 of the rule.
std::string Row(int position, const std::string& name, const std::string& info,
                const std::string& points) {
  std::string pos = std::to_string(position);
  std::string padded = name;
  padded.resize(23, ' ');
  // The subtractions are unsigned: a position of more than 3 digits or points of more than 4
  // characters would wrap to a huge length and make the string constructor throw.
  return std::string(3 - pos.size(), ' ') + pos + " " + padded + info +
         std::string(4 - points.size(), ' ') + points;
}

TEST(ReviewStandings, AfterRoundsOneAndThreeInTwoColumnsToTheFile) {
  ProgramRun run;
  Tournament(run);
  // Chooses FILE, prints after round 1, steps to round 3 and prints again, then returns to the
  // program menu and prints section C. The destination outlasts the change of section, so the
  // three sheets land in one file.
  RunReview(run, KeyScript().Type("a8826620c2"));
  const std::string rule(80, '-');
  const std::string filler = "ZZ.ASSENTE-------------";
  // Positions run down the left column, then the right. Unlike the model's order after round 3,
  // the sheet keeps withdrawn players at their score: NERI, with 2 held points shown as 1, is
  // sixth, and GIALLI stands before the filler. Headings use the configured section names, not the
  // titles in the section files, and the adjourned note takes the place of the closing credit.
  const std::string expected = Crlf({
      "TORNEO MAGISTRALE",
      " - CLASSIFICA dopo TURNO num. 1 - ",
      rule,
      Row(1, "ROSSI MARIO", " 1N 1850", "1") + "  " + Row(6, "NERI PAOLO", " NC 1440", ".5"),
      Row(2, "BRUNO ELIO", " 1N 1900", "1") + "  " + Row(7, "BIANCHI LUCA", " CM 2001", "0"),
      Row(3, "FERRI LINO", " CM 2205", "1") + "  " + Row(8, "GIALLI SARA", " 3N 1500", "0"),
      Row(4, "RIVA UGO", " 1N 1810", "1") + "  " + Row(9, "COSTA IDA", " 2N 1650", "0"),
      Row(5, "VERDI ANNA", " 2N 1720", ".5") + "  " + Row(10, filler, " -- 0", "0"),
      rule,
      "Elaboraz. M.Daziv - Dedad\r",
      "TORNEO MAGISTRALE",
      " - CLASSIFICA dopo TURNO num. 3 - ",
      rule,
      Row(1, "FERRI LINO", " CM 2205", "2.5") + "  " + Row(6, "NERI PAOLO", " NC 1440", "1"),
      Row(2, "ROSSI MARIO", " 1N 1850", "2") + "  " + Row(7, "BRUNO ELIO", " 1N 1900", "1"),
      Row(3, "VERDI ANNA", " 2N 1720", "2") + "  " + Row(8, "COSTA IDA", " 2N 1650", "1"),
      Row(4, "RIVA UGO", " 1N 1810", "2") + "  " + Row(9, "GIALLI SARA", " 3N 1500", "0"),
      Row(5, "BIANCHI LUCA", " CM 2001", "1.5") + "  " + Row(10, filler, " -- 0", "0"),
      rule,
      "  * Partita sospesa",
      "TORNEO OPEN C",
      " - CLASSIFICA dopo TURNO num. 0 - ",
      rule,
      rule,
      "Elaboraz. M.Daziv - Dedad\r",
  });
  EXPECT_EQ(run.ReadFile("T1.TXT"), expected);
  EXPECT_EQ(run.Text(9, 41, 3), " 0 ");  // a section without rounds stays at round 0
  EXPECT_EQ(run.Text(15, 27, 30), "( 0 partecipanti - 0 ritirati)");
}

TEST(ReviewStandings, ADummyStandsAfterTheRealPlayersOfItsScore) {
  // The filler stands before VERDI in the file; both lose round 1, and the filler by forfeit.
  const std::vector<std::string> records = {"",
                                            review_fixture::Record("ROSSI MARIO", "1N", {"003B2"}),
                                            std::string(common::kFillerDummy) + "004G0",
                                            review_fixture::Record("VERDI ANNA", "2N", {"001N0"}),
                                            review_fixture::Record("NERI PAOLO", "NC", {"002F2"})};
  review::RoundModel model;
  review::OrderAfterRound(records, 1, model);
  // ROSSI and NERI have 2 points, VERDI and the filler 0; record order alone would give 1, 4, 2,
  // 3.
  EXPECT_EQ(std::vector<int>(model.order.begin() + 1, model.order.begin() + 5),
            (std::vector<int>{1, 4, 3, 2}));
  review::OrderAfterRound(records, 0, model);  // nothing played: record order
  EXPECT_EQ(std::vector<int>(model.order.begin() + 1, model.order.begin() + 5),
            (std::vector<int>{1, 2, 3, 4}));

  ProgramRun run;
  Tournament(run);
  // Both files are replaced together, because the ratings are matched to the records by position:
  // the second line, "0,0", belongs to the filler.
  run.WriteFile("T1.A", review_fixture::SectionFile("OPEN TORINO", 1, records))
      .WriteFile("T1.AEL", Crlf({"1850,30", "0,0", "1720,30", "1440,15"}));
  RunReview(run, KeyScript().Type("a882"));
  const std::string rule(80, '-');
  EXPECT_EQ(
      run.ReadFile("T1.TXT"),
      Crlf({"TORNEO MAGISTRALE", " - CLASSIFICA dopo TURNO num. 1 - ", rule,
            Row(1, "ROSSI MARIO", " 1N 1850", "1") + "  " + Row(3, "VERDI ANNA", " 2N 1720", "0"),
            Row(2, "NERI PAOLO", " NC 1440", "1") + "  " +
                Row(4, "ZZ.ASSENTE-------------", " -- 0", "0"),
            rule, "Elaboraz. M.Daziv - Dedad\r"}));
}

}  // namespace
