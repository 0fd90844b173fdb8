// FINALS' last round: results by name, number and automatic run, changes, the withdrawn
// players' pairs, the two lists with the pre-standings, and the board.
#include <gtest/gtest.h>
#include <signal.h>

#include "results_fixture.h"
#include "support/support.h"

namespace {

using finals_test::LastGroup;
using finals_test::ScreenHas;
using finals_test::SixPlayers;
using finals_test::SixRecord;
using harness::CrlfLinesAndTail;
using harness::ProgramRun;
using sup::KeyScript;

// Last round: board 1 6-5, board 2 1-4, board 3 2-3.
struct LastRound {
  ProgramRun run;
  explicit LastRound(const std::string& last = "   ") {
    finals_test::TournamentT1(run);
    run.WriteFile("T1.A", SixPlayers(last));
  }
  std::string Group(int p) { return LastGroup(SixRecord(run.ReadFile("T1.A"), p)); }
};

TEST(FinalsResults, ResultKeysWriteBothGroups) {
  struct Case {
    const char* keys;
    const char* white;
    const char* black;
    const char* shown;  // after Black's name on the board line
  };
  const Case cases[] = {
      {"1", "004B2", "001N0", "NERI PAOLO  1-0"},
      {"0", "004B0", "001N2", "NERI PAOLO  0-1"},
      {"X", "004B1", "001N1", "NERI PAOLO   X"},
      {"Z", "004BZ", "001NZ", "NERI PAOLO  0-0"},
      {"!", "004B1", "001N0", "NERI PAOLO  .5-0"},
      {"?", "004B0", "001N1", "NERI PAOLO  0-.5"},
      {"F0", "004F0", "001G2", "NERI PAOLO  -FORF.0-1F"},
      // "S" is no key of the last round, Enter after "F" leaves the board as it was.
      {"S1", "004B2", "001N0", "NERI PAOLO  1-0"},
      {"F\r", "004B", "001N", "NERI PAOLO  -FORF."},
  };
  for (const Case& c : cases) {
    LastRound t;
    t.run.Run(finals::FinalsMain, KeyScript().Key('A').Key('1').Line("1").Type(c.keys), "FINALS");
    EXPECT_TRUE(ScreenHas(t.run, c.shown)) << c.keys;
    // Player 1 by number, the key, then an empty answer: the entry saves and leaves. From the
    // file as it was, since the result above is saved as it is taken.
    LastRound left;
    left.run.Run(finals::FinalsMain,
                 KeyScript().Key('A').Key('1').Line("1").Type(c.keys).Idle().Enter().Idle(),
                 "FINALS");
    EXPECT_TRUE(ScreenHas(left.run, "MENU 1")) << c.keys;
    EXPECT_EQ(left.Group(1), c.white) << c.keys;
    EXPECT_EQ(left.Group(4), c.black) << c.keys;
  }
}

TEST(FinalsResults, LastResultSavesAndShowsMenu2) {
  struct Case {
    const char* what;
    KeyScript keys;
  };
  const Case cases[] = {
      {"by number and name",
       KeyScript().Line("6").Key('0').Line("ROSSI").Key('X').Line("3").Key('X')},
      // A name that matches nobody offers the boards without a result in board order.
      {"automatic run", KeyScript().Line("QQQ").Key('0').Key('X').Key('X')},
  };
  for (const Case& c : cases) {
    LastRound t;
    t.run.Run(finals::FinalsMain, KeyScript().Key('A').Key('1').Append(c.keys).Idle(), "FINALS");
    EXPECT_TRUE(ScreenHas(t.run, "MENU 2")) << c.what;
    EXPECT_FALSE(ScreenHas(t.run, "IMMISSIONE RISULTATO")) << c.what;
    EXPECT_EQ(t.run.ReadFile("T1.A"), SixPlayers("0XX")) << c.what;
    // The menu follows the results in memory: the same section shows menu 2 again.
    t.run.Run(finals::FinalsMain, KeyScript().Key('A').Key('0').Key('A').Idle(), "FINALS");
    EXPECT_TRUE(ScreenHas(t.run, "MENU 2")) << c.what;
  }
}

TEST(FinalsResults, AutomaticRunSavesWhatItTookIn) {
  LastRound t;
  // Board 1 skipped with Enter, board 2 won by White, board 3 skipped: the run ends at the
  // section menu, and the result is in the file.
  t.run.Run(finals::FinalsMain,
            KeyScript().Key('A').Key('1').Line("QQQ").Enter().Key('1').Enter().Idle(), "FINALS");
  EXPECT_TRUE(ScreenHas(t.run, "MENU 1"));
  EXPECT_EQ(t.run.ReadFile("T1.A"), SixPlayers(" 1 "));
}

TEST(FinalsResults, AHangUpSavesTheResultsTyped) {
  LastRound t;
  const sup::RunEnd end = t.run.Run(
      finals::FinalsMain, KeyScript().Key('A').Key('1').Line("1").Key('1').Type("6").Signal(SIGHUP),
      "FINALS");
  EXPECT_EQ(end.exit_code, 128 + SIGHUP);
  EXPECT_EQ(t.run.ReadFile("T1.A"), SixPlayers(" 1 "));
}

TEST(FinalsResults, StoredResultChangedAfterTheQuestion) {
  LastRound t("1  ");
  t.run.Run(finals::FinalsMain, KeyScript().Key('A').Key('1').Line("5"), "FINALS");
  EXPECT_EQ(t.run.Beeps(), 1);
  EXPECT_TRUE(ScreenHas(t.run, "GIALLI SARA 1-0"));
  EXPECT_TRUE(ScreenHas(t.run, "Vuoi cambiare ? (S-N)"));
  t.run.Run(
      finals::FinalsMain,
      KeyScript().Key('A').Key('1').Line("5").Key('N').Line("5").Key('S').Key('F').Key('0').Enter(),
      "FINALS");
  EXPECT_EQ(t.run.Beeps(), 3);  // two more: each call of a board whose result is in
  EXPECT_EQ(t.Group(6), "005F0");
  EXPECT_EQ(t.Group(5), "006G2");
  // "S" then Enter takes the result out: the round is incomplete again.
  LastRound u("1XX");
  u.run.Run(finals::FinalsMain, KeyScript().Key('A').Key('3').Line("6").Key('S').Enter().Enter(),
            "FINALS");
  EXPECT_EQ(u.Group(6), "005B");
  EXPECT_EQ(u.Group(5), "006N");
  EXPECT_TRUE(ScreenHas(u.run, "MENU 1"));
}

TEST(FinalsResults, WithdrawnPlayersPairIsNeverAGame) {
  // Player 6 withdrew in round 4: 5 has the point without a game against him.
  std::vector<std::vector<finals_test::Game>> rounds(finals_test::kSixRounds.begin(),
                                                     finals_test::kSixRounds.end() - 1);
  rounds.push_back({{1, 4, ' '}, {2, 3, ' '}});
  std::vector<std::string> records = finals_test::Records(finals_test::kSixHeads, rounds);
  records[4] += "006A2";
  records[5] += "005R0";
  const std::string file =
      finals_test::SectionFile("OPEN TORINO", 4, 4, records, rounds.back(), {5, 6});
  ProgramRun run;
  finals_test::TournamentT1(run);
  run.WriteFile("T1.A", file);
  run.Run(finals::FinalsMain, KeyScript().Key('A').Key('1').Line("6").Line("5").Enter(), "FINALS");
  EXPECT_EQ(run.Beeps(), 2);
  EXPECT_FALSE(ScreenHas(run, "Vuoi cambiare"));  // neither pair is offered for a change
  EXPECT_EQ(run.ReadFile("T1.A"), file);
  // The list of results leaves the pair out; with no board in, the standings before the
  // last round follow.
  run.Run(finals::FinalsMain, KeyScript().Key('A').Key('2'), "FINALS");
  EXPECT_EQ(run.RowTrimmed(2), "      CLASSIFICA Pre- FINALE  -  MAGISTRALE : ITAL-cfrclass");
}

TEST(FinalsResults, ListsOfTheRound) {
  LastRound t("1  ");
  t.run.Run(finals::FinalsMain, KeyScript().Key('A').Key('2'), "FINALS");
  EXPECT_EQ(t.run.RowTrimmed(3), std::string(19, ' ') + "RISULTATI TURNO 4 SERIE A");
  EXPECT_EQ(t.run.Row(4).substr(0, 48), " 6   BLU GINO      5    GIALLI SARA    1-0      ");
  t.run.Run(finals::FinalsMain, KeyScript().Key('A').Key('3'), "FINALS");
  EXPECT_EQ(t.run.RowTrimmed(1), "Risultati mancanti TURNO 4 SERIE A");
  EXPECT_EQ(t.run.RowTrimmed(2), " 1   ROSSI MARIO   4    NERI PAOLO");
  EXPECT_EQ(t.run.RowTrimmed(3), " 2   BIANCHI LUCA  3    VERDI ANNA");
  // With every result in, key "3" shows menu 2 at once.
  LastRound complete("1XX");
  complete.run.Run(finals::FinalsMain, KeyScript().Key('A').Key('6').Key('3').Idle(), "FINALS");
  EXPECT_EQ(complete.run.Text(7, 55, 6), "MENU 2");
}

TEST(FinalsBoard, RecordOrderThenStandingsOrder) {
  ProgramRun run;
  finals_test::TournamentT1(run);
  run.WriteFile("T1.A", finals_test::SixPlayerSection());
  // To the print file: the board, the final standings, the board again.
  run.Run(finals::FinalsMain,
          KeyScript().Key('A').Key('8').Key('8').Key('5').Key('1').Key('5').Idle(), "FINALS");
  std::vector<std::string> lines = CrlfLinesAndTail(run.ReadFile("T1.TXT"));
  std::vector<size_t> titles;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == "MAGISTRALE - TABELLONE dopo TURNO 4 - OPEN TORINO") titles.push_back(i);
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(lines[titles[0] + 1], "  1 ROSSI MARIO    1N  6B+   2B-   3N+   4B=  2.5");
  EXPECT_EQ(lines[titles[0] + 6], "  6 BLU GINO       --  1N-   4B-   2N-   5B-  0");
  EXPECT_EQ(lines[titles[0] + 7], "");
  EXPECT_EQ(lines[titles[1] + 1].substr(0, 16), "  2 BIANCHI LUCA");  // the winner first
  EXPECT_EQ(lines[titles[1] + 6].substr(0, 12), "  6 BLU GINO");
}

}  // namespace
