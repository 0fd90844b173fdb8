// A section at its last round through FINALS' menus: the load and its refusals, the two
// section menus, the final standings report, the variants and the final-position files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "finals/finals.h"
#include "finals_fixture.h"
#include "harness/program_run.h"
#include "state.h"

namespace {

using finals_test::Config;
using finals_test::Crlf;
using finals_test::Game;
using finals_test::kSixHeads;
using finals_test::kSixRounds;
using finals_test::Records;
using finals_test::SectionFile;
using finals_test::SixPlayerSection;
using finals_test::TournamentT1;
using harness::CrlfLinesAllEnded;
using harness::ProgramRun;
using sup::KeyScript;

const std::string kSixRatings = Crlf({"1850,30", "1700,30", "0,0", "1600,15", "0,0", "1400,30"});

// T1 as the tournament folder holds it once section A's six players have played their four
// rounds (the games of kSixRounds), with both rating files: the national ratings above, and
// 2105 the international rating of player 3 alone.
void SixPlayers(ProgramRun& run) { run.Fixture("six-players-finished"); }

using harness::ScreenHas;

// Section A's final standings printed to the print file, the keys that follow.
KeyScript StandingsToFile(const KeyScript& more = {}) {
  return KeyScript().Key('a').Key('8').Key('8').Key('1').Append(more);
}

TEST(FinalsSection, MenusOfTheLastRound) {
  ProgramRun run;
  TournamentT1(run);
  // The last board has no result yet: menu 1.
  std::vector<std::vector<Game>> rounds = kSixRounds;
  rounds.back().back().result = ' ';
  run.WriteFile("T1.A",
                SectionFile("OPEN TORINO-SV", 4, 4, Records(kSixHeads, rounds), rounds.back()));
  run.Run(finals::FinalsMain, KeyScript().Key('A'), "FINALS");
  EXPECT_EQ(run.Text(2, 15, 52), " TORNEO DI SCACCHI (FESTIVAL) - Sist. Svizzero (LIM)");
  EXPECT_EQ(run.Attr(2, 15), 0x70);
  EXPECT_EQ(run.Text(1, 1, 2), "\xC9\xCD");
  EXPECT_EQ(run.Text(4, 11, 62),
            "OPEN TORINO-SV" + std::string(11, ' ') + "  -  TURNO 4  - SERIE  A (MAGISTRALE)");
  EXPECT_EQ(run.Text(7, 28, 13), "ULTIMO  TURNO");
  EXPECT_EQ(run.Text(7, 55, 6), "MENU 1");
  EXPECT_EQ(run.Text(15, 14, 43), "  7 = SCHEDE ( 6 partecipanti - 0 ritirati)");
  EXPECT_EQ(run.Text(16, 14, 25), "  8 = SELEZIONE STAMPA  :");
  EXPECT_EQ(run.Text(16, 59, 5), "VIDEO");
  EXPECT_EQ(run.Attr(16, 59), 0x70);
  EXPECT_EQ(run.Text(18, 10, 20), "/ = MANUTENZIONI DEL");
  EXPECT_EQ(run.Text(20, 65, 8), "10:30:00");
  EXPECT_EQ(run.Text(21, 60, 14), "data: 15-12-26");
  EXPECT_EQ(run.Text(25, 1, 16), "   Rel.  2011   ");  // a blank, then the status text
  EXPECT_EQ(run.Text(25, 47, 32), "M.Daziv - Dedad - tel.0000.00000");

  // Key "8" changes only the destination; "0" saves the section and shows the program menu.
  std::vector<std::string> before = run.Screen();
  run.Run(finals::FinalsMain, KeyScript().Key('A').Type("8").Idle(), "FINALS");
  EXPECT_EQ(run.Text(16, 59, 5), "CARTA");
  for (int row = 1; row <= 15; ++row) EXPECT_EQ(run.Screen()[row - 1], before[row - 1]);
  run.Run(finals::FinalsMain, KeyScript().Key('A').Key('0'), "FINALS");
  EXPECT_EQ(run.RowTrimmed(3), std::string(20, ' ') + "ULTIMO TURNO E CLASSIFICA FINALE");

  // A name of 20 characters would pass column 80: it starts row 5.
  ProgramRun long_name;
  TournamentT1(long_name, Config({{"ABCDEFGHIJKLMNOPQRST", 4}}));
  long_name.WriteFile("T1.A", SixPlayerSection());
  long_name.Run(finals::FinalsMain, KeyScript().Key('A'), "FINALS");
  EXPECT_EQ(long_name.Text(4, 56, 6), "E  A (");
  EXPECT_EQ(long_name.Text(5, 1, 21), "ABCDEFGHIJKLMNOPQRST)");
}

TEST(FinalsSection, MenuTwoForACompleteSection) {
  ProgramRun run;
  SixPlayers(run);
  run.Run(finals::FinalsMain, KeyScript().Key('a').Type("9/."), "FINALS");  // not menu 2's keys
  EXPECT_EQ(run.Text(2, 15, 53), " TORNEO DI SCACCHI (FESTIVAL) - Sist. Italosvizz. FSI");
  EXPECT_EQ(run.Text(7, 30, 13), "ULTIMO  TURNO");
  EXPECT_EQ(run.Text(7, 55, 7), "MENU 2 ");
  EXPECT_EQ(run.Text(9, 14, 24), "  1 = CLASSIFICA FINALE ");
  EXPECT_EQ(run.Text(15, 14, 43), "  7 = CONFIGURA BUCHOLZ var. ITAL-cfrclass ");
  EXPECT_EQ(run.Text(16, 61, 5), "VIDEO");
  EXPECT_EQ(run.Text(17, 14, 32), "  0 = CAMBIA SERIE (o programma)");
  EXPECT_EQ(run.Text(25, 1, 17), "   Rel.   2011   ");
  // "6" shows menu 1 under menu 2's status row.
  run.Run(finals::FinalsMain, KeyScript().Key('a').Key('6'), "FINALS");
  EXPECT_EQ(run.Text(7, 55, 6), "MENU 1");
  EXPECT_EQ(run.Text(25, 1, 17), "   Rel.   2011   ");
}

TEST(FinalsSection, OnlyASectionAtItsLastRoundIsTaken) {
  struct Case {
    std::string header;  // the section's first line
    int configured;      // section A's planned rounds
    bool taken;
  };
  const std::string body = SixPlayerSection().substr(SixPlayerSection().find("\r\n") + 2);
  const Case cases[] = {
      {"\"OPEN\",4,4,0", 4, false},  // no records
      {"\"OPEN\",4,0,6", 4, false},  // no round made
      {"\"OPEN\",4,3,6", 4, false},  // not the last round
      {"\"OPEN\",4,4,6", 0, true},   // none configured: the header's rounds count
      {"\"OPEN\",5,4,6", 0, false},  // none configured, not the header's last round
      {"\"OPEN\",9,4,6", 4, true},   // the configuration's rounds count
  };
  for (const Case& c : cases) {
    ProgramRun run;
    TournamentT1(run, Config({{"MAGISTRALE", c.configured}}));
    run.WriteFile("T1.A", c.header + "\r\n" + body);
    run.Run(finals::FinalsMain, KeyScript().Key('a'), "FINALS");
    EXPECT_EQ(ScreenHas(run, "ULTIMO TURNO E CLASSIFICA FINALE"), !c.taken) << c.header;
    EXPECT_EQ(ScreenHas(run, "MENU 2"), c.taken) << c.header;
  }
  // The section file written next carries the configuration's rounds, records as read.
  ProgramRun run;
  TournamentT1(run);
  run.WriteFile("T1.A", "\"OPEN\",9,4,6\r\n" + body);
  run.Run(finals::FinalsMain, KeyScript().Key('a').Key('6').Key('0'), "FINALS");
  EXPECT_EQ(run.ReadFile("T1.A"), "\"OPEN\",4,4,6\r\n" + body);

  // More rounds than the tables hold: refused with a message.
  ProgramRun twelve;
  TournamentT1(twelve, Config({{"MAGISTRALE", 12}}));
  twelve.WriteFile("T1.A", "\"OPEN\",12,12,6\r\n" + body);
  twelve.Run(finals::FinalsMain, KeyScript().Key('a'), "FINALS");
  EXPECT_TRUE(ScreenHas(twelve, "SERIE CON PIU' DI 11 TURNI"));
  twelve.Run(finals::FinalsMain, KeyScript().Key('a').Key(' '), "FINALS");
  EXPECT_TRUE(ScreenHas(twelve, "ULTIMO TURNO E CLASSIFICA FINALE"));
  // So is a header of 12 where the configuration plans none.
  ProgramRun header;
  TournamentT1(header, Config({{"MAGISTRALE", 0}}));
  header.WriteFile("T1.A", "\"OPEN\",12,11,6\r\n" + body);
  header.Run(finals::FinalsMain, KeyScript().Key('a'), "FINALS");
  EXPECT_TRUE(ScreenHas(header, "SERIE CON PIU' DI 11 TURNI")) << ScreenText(header);
}

// The score and place tables hold 11 rounds: a section of 11 is taken, one of 12 refused.
TEST(FinalsSection, ElevenRoundsAtTheMost) {
  struct Case {
    const char* what;
    int rounds;
    bool taken;
  };
  const Case cases[] = {
      {"as many rounds as the tables hold", 11, true},
      {"one round more", 12, false},
  };
  const std::vector<std::string> heads = {common::RecordHead("ROSSI MARIO", "TO", "1N"),
                                          common::RecordHead("BIANCHI LUCA", "MI", "2N")};
  for (const Case& c : cases) {
    std::vector<std::vector<Game>> rounds;
    for (int round = 1; round <= c.rounds; ++round)
      rounds.push_back({round % 2 == 1 ? Game{1, 2, 'X'} : Game{2, 1, 'X'}});
    ProgramRun run;
    TournamentT1(run, Config({{"MAGISTRALE", c.rounds}}));
    run.WriteFile("T1.A",
                  SectionFile("OPEN", c.rounds, c.rounds, Records(heads, rounds), rounds.back()));
    run.Run(finals::FinalsMain, KeyScript().Key('a'), "FINALS");
    EXPECT_EQ(ScreenHas(run, "MENU 2"), c.taken) << c.what;
    EXPECT_EQ(ScreenHas(run, "SERIE CON PIU' DI 11 TURNI"), !c.taken) << c.what;
  }
}

TEST(FinalsSection, ScoresWithdrawalsAndCompleteness) {
  // Players 7 and 8: adjourned and double-zero games count nothing; 7 withdrew in round 4.
  std::vector<std::string> records = Records(kSixHeads, kSixRounds);
  records.push_back(common::RecordHead("ORO LINO", "TO", "") + "008BS008NZ008B2008R0");
  records.push_back(common::RecordHead("ARGENTO PIA", "TO", "") + "007NS007BZ007N0007A2");
  struct Case {
    bool short_dummy;
    const char* menu;
  };
  for (const Case& c : {Case{false, "MENU 2"}, Case{true, "MENU 1"}}) {
    std::vector<std::string> section = records;
    if (c.short_dummy) section.push_back(std::string(common::kFillerDummy) + "001B2001B2001B2001B");
    ProgramRun run;
    TournamentT1(run);
    run.WriteFile("T1.A",
                  SectionFile("OPEN", 4, 4, section, kSixRounds.back(),
                              c.short_dummy ? std::vector<int>{8, 9, 7} : std::vector<int>{8, 7}));
    // From menu 2, "6" leads to menu 1; menu 1 is shown at once for the incomplete case.
    KeyScript keys = KeyScript().Key('a');
    if (!c.short_dummy) keys.Key('6');
    run.Run(finals::FinalsMain, keys, "FINALS");
    EXPECT_EQ(run.Text(15, 14, 43), c.short_dummy ? "  7 = SCHEDE ( 9 partecipanti - 1 ritirati)"
                                                  : "  7 = SCHEDE ( 8 partecipanti - 1 ritirati)");
    run.Run(finals::FinalsMain, KeyScript().Key('a'), "FINALS");
    EXPECT_TRUE(ScreenHas(run, c.menu));
  }
  ProgramRun run;
  TournamentT1(run);
  run.WriteFile("T1.A", SectionFile("OPEN", 4, 4, records, kSixRounds.back(), {8, 7}));
  std::array<int, 9> scores{};
  int withdrawn = -1, board_players = -1;
  run.Run(
      [&] {
        sup::InstallHandler(true);
        finals::Finals f;
        f.code = "T1";
        common::LoadSectionConfig("T1", f.config);
        finals::LoadSection(f, 'A');
        for (int i = 1; i <= 8; ++i) scores[i] = f.scores[i];
        withdrawn = f.withdrawn_count;
        board_players = f.board_players;
        return 0;
      },
      KeyScript(), "FINALS");
  EXPECT_EQ(scores, (std::array<int, 9>{0, 5, 6, 4, 4, 5, 0, 2, 2}));
  EXPECT_EQ(withdrawn, 1);
  EXPECT_EQ(board_players, 6);
}

TEST(FinalsSection, RatingsFromBothFiles) {
  struct Case {
    const char* national;       // nullptr: no national rating file
    const char* international;  // nullptr: no international rating file
    std::vector<int> ratings, ks;
  };
  const std::string sel = Crlf({"0,0", "1650,30", "0,0", "0,25"});
  const std::string sfi = Crlf({"\"2105\"", "\"2300\"", "\"\"", "\"1900\""});
  // Texts that are no rating leave the player unrated.
  const std::string unrated = Crlf({"0,0", "0,0", "0,0", "0,0"});
  const std::string absurd = Crlf({"\"7.8e56\"", "\"1850.5\"", "\"10000\"", "\"9999\""});
  const Case cases[] = {
      {sel.c_str(), sfi.c_str(), {2105, 1650, 0, 1900}, {0, 30, 0, 0}},
      {unrated.c_str(), absurd.c_str(), {0, 0, 0, 9999}, {0, 0, 0, 0}},
      {sel.c_str(), nullptr, {0, 1650, 0, 0}, {0, 30, 0, 0}},
      {nullptr, sfi.c_str(), {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  std::vector<Game> last = {{1, 2, '1'}, {3, 4, '1'}};
  std::vector<std::string> heads = {kSixHeads.begin(), kSixHeads.begin() + 4};
  for (const Case& c : cases) {
    ProgramRun run;
    TournamentT1(run, Config({{"A", 4}, {"B", 4}, {"C", 4}, {"D", 4}, {"E", 1}}));
    run.WriteFile("T1.E", SectionFile("OPEN", 1, 1, Records(heads, {last}), last));
    if (c.national) run.WriteFile("T1.EEL", c.national);
    if (c.international) run.WriteFile("T1.EFI", c.international);
    std::vector<int> ratings, ks;
    run.Run(
        [&] {
          sup::InstallHandler(true);
          finals::Finals f;
          f.code = "T1";
          common::LoadSectionConfig("T1", f.config);
          EXPECT_TRUE(finals::LoadSection(f, 'E'));
          for (int i = 1; i <= 4; ++i) {
            ratings.push_back(f.section.national[i]);
            ks.push_back(f.section.k_factor[i]);
          }
          return 0;
        },
        KeyScript(), "FINALS");
    EXPECT_EQ(ratings, c.ratings);
    EXPECT_EQ(ks, c.ks);
  }
}

TEST(FinalsStandings, ReportToTheFileLineForLine) {
  ProgramRun run;
  SixPlayers(run);
  run.Run(finals::FinalsMain, StandingsToFile(), "FINALS");
  const std::string note = "Per avere in classifica";
  EXPECT_FALSE(ScreenHas(run, note));  // the screen is cleared for the report
  EXPECT_TRUE(ScreenHas(run, "MENU 2"));
  const std::vector<std::string> golden = {
      "OPEN TORINO         15-12-26  - TURNI 4",
      "      CLASSIFICA FINALE  -  MAGISTRALE : ITAL-cfrclass",
      "            nome                  ctg.  punti buh.  ps  id  nv  cc   elo perf",
      std::string(78, '-'),
      "  1'   2-BIANCHI LUCA             MI 2N  3.0    7.0  0.0    0       1700 0",
      "  2'   1-ROSSI MARIO              TO 1N  2.5    7.0  0.0    2       1850 0",
      "  3'   5-GIALLI SARA              NA 3N  2.5    7.0  0.0    1       0 0",
      "  4'   3-VERDI ANNA               RM CM  2.0    8.0  0.0    0       2105 0",
      "  5'   4-NERI PAOLO               TO 1N  2.0    7.0  0.0    0       1600 0",
      "  6'   6-BLU GINO                 GE --  0.0    8.0  0.0    0       1400 0",
      "",
  };
  EXPECT_EQ(CrlfLinesAllEnded(run.ReadFile("T1.TXT")), golden);
  EXPECT_EQ(run.Beeps(), 2);  // "Punti scartati" and "Inc. diretti" parted nobody
  EXPECT_EQ(run.ReadFile("CLK"),
            Crlf({"   2    1", "   1    2", "   5    3", "   3    4", "   4    5", "   6    6"}));
  EXPECT_EQ(run.ReadFile("T1.ACL"),
            Crlf({"   1    2", "   2    1", "   3    4", "   4    5", "   5    3", "   6    6"}));

  // Asked for again, after leaving the section and coming back: printed again, not computed
  // again (no stage sounds); then the print file is closed before NATRATE starts.
  ProgramRun again;
  SixPlayers(again);
  again.Run(finals::FinalsMain,
            StandingsToFile(KeyScript().Key('0').Key('a').Key('1').Key('0').Key('l')), "FINALS");
  EXPECT_EQ(again.LastEnd().program, "NATRATE");
  EXPECT_EQ(again.Beeps(), 2);
  std::vector<std::string> twice = golden;
  twice.insert(twice.end(), golden.begin(), golden.end());
  EXPECT_EQ(CrlfLinesAllEnded(again.ReadFile("T1.TXT")), twice);
}

TEST(FinalsStandings, ReportOnTheScreen) {
  ProgramRun run;
  SixPlayers(run);
  run.Run(finals::FinalsMain, KeyScript().Key('a').Key('1'), "FINALS");
  EXPECT_EQ(run.RowTrimmed(1), "OPEN TORINO         15-12-26  - TURNI 4");
  EXPECT_EQ(run.RowTrimmed(5),
            "  1'   2-BIANCHI LUCA             MI 2N  3.0    7.0  0.0    0       1700 0");
  EXPECT_EQ(run.RowTrimmed(11), "");
  EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone);  // a key before menu 2
  run.Run(finals::FinalsMain, KeyScript().Key('a').Key('1').Key(' '), "FINALS");
  EXPECT_TRUE(ScreenHas(run, "MENU 2"));
}

TEST(FinalsStandings, VariantsChangeTitleAndBuchholz) {
  // Player 1 won round 1 by forfeit: the FIDE variant counts it as a draw for the opponents.
  std::vector<std::vector<Game>> rounds = kSixRounds;
  rounds[0][0].result = 'F';
  struct Case {
    KeyScript variant;
    const char* text;
    const char* first_line;
  };
  const Case cases[] = {
      {KeyScript(), "ITAL-cfrclass",
       "  1'   2-BIANCHI LUCA             MI 2N  3.0    7.0  0.0    0       1700 0"},
      {KeyScript().Key('7').Key('1'), "ITAL-cfrclas",
       "  1'   2-BIANCHI LUCA             MI 2N  3.0    7.0  0.0    0       1700 0"},
      {KeyScript().Key('7').Key('2').Key('7').Key('1'), "ITAL-cfrclas",
       "  1'   2-BIANCHI LUCA             MI 2N  3.0    7.0  0.0    0       1700 0"},
      {KeyScript().Key('7').Key('2'), "ITAL-perform",
       "  1'   2-BIANCHI LUCA             MI 2N  3.0    7.0  0.0    0       1700 0"},
      {KeyScript().Key('7').Key('3'), "FIDE-patta se forf.",
       "  1'   2-BIANCHI LUCA             MI 2N  3.0    6.5  0.0    0       1700 0"},
      {KeyScript().Key('7').Key('x'), "FIDE-patta se forf.",
       "  1'   2-BIANCHI LUCA             MI 2N  3.0    6.5  0.0    0       1700 0"},
      {KeyScript().Key('7').Enter(), "FIDE-patta se forf.",
       "  1'   2-BIANCHI LUCA             MI 2N  3.0    6.5  0.0    0       1700 0"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    TournamentT1(run);
    run.WriteFile("T1.A", SectionFile("OPEN", 4, 4, Records(kSixHeads, rounds), rounds.back()))
        .WriteFile("T1.AEL", kSixRatings);
    run.Run(finals::FinalsMain, KeyScript().Key('a').Append(c.variant).Key('8').Key('8').Key('1'),
            "FINALS");
    EXPECT_EQ(run.Text(15, 14, 29 + static_cast<int>(std::string(c.text).size())),
              std::string("  7 = CONFIGURA BUCHOLZ var. ") + c.text);
    std::vector<std::string> lines = CrlfLinesAllEnded(run.ReadFile("T1.TXT"));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], std::string("      CLASSIFICA FINALE  -  MAGISTRALE : ") + c.text);
    EXPECT_EQ(lines[4], c.first_line) << c.text;
  }
  ProgramRun menu;
  SixPlayers(menu);
  menu.Run(finals::FinalsMain, KeyScript().Key('a').Key('7'), "FINALS");
  EXPECT_EQ(menu.RowTrimmed(3), "    CONFIGURA SPAREGGIO BUCHOLZ");
  EXPECT_EQ(menu.RowTrimmed(10), "         VARIANTE ITALIANA  . . . 1   (cut 1  ps id nv cfrclas)");
  EXPECT_EQ(menu.RowTrimmed(14), "         VARIANTE FIDE      . . . 3 (vale patta quando forfait)");
}

// Eight players, four rounds, every game over the board. Players 1 and 6 end on 2 points with
// the Buchholz (16 - 3) / 2 = 6.5, a weakest opponent of 3 half points, no game between them
// and one win each: their tie reaches the last stage. Places 1-3 go to 3, 7 and 2 (5 half
// points; 7.0, 6.5, 6.0), places 6-8 to 5, 8 and 4 (3 half points).
const std::vector<std::string> kEightHeads = {
    common::RecordHead("ROSSI MARIO", "TO", "1N"), common::RecordHead("BIANCHI LUCA", "MI", "2N"),
    common::RecordHead("VERDI ANNA", "RM", "CM"),  common::RecordHead("NERI PAOLO", "TO", "1N"),
    common::RecordHead("GIALLI SARA", "NA", "3N"), common::RecordHead("BLU GINO", "GE", "2N"),
    common::RecordHead("ORO LINO", "TO", "CM"),    common::RecordHead("ROSA IVO", "AT", "3N")};
const std::vector<std::vector<Game>> kEightRounds = {
    {{7, 1, 'X'}, {2, 3, '0'}, {5, 4, 'X'}, {6, 8, 'X'}},
    {{1, 2, '0'}, {3, 5, 'X'}, {4, 8, 'X'}, {7, 6, '1'}},
    {{8, 1, 'X'}, {4, 2, 'X'}, {3, 6, 'X'}, {5, 7, 'X'}},
    {{1, 5, '1'}, {2, 8, '1'}, {7, 3, 'X'}, {6, 4, '1'}}};

TEST(FinalsStandings, LastStageOfTheVariantsOnATieThatReachesIt) {
  // Player 1 scored against place 2 (7) at best, player 6 against place 1 (3): the comparison
  // puts 6 first. Both scored half their points over four counted games, so their performance
  // is their opponents' average: 1 met 2000, 1900, 1500 and 1700 (1775), 6 met 1500, 2000, 1800
  // and 1600 (1725), and the performance puts 1 first. Both show their discarded 3 half points.
  const std::string one = "-" + kEightHeads[0] + "  2.0    6.5  1.5    1 ";
  const std::string six = "-" + kEightHeads[5] + "  2.0    6.5  1.5    1 ";
  const std::string ratings = Crlf(
      {"1750,30", "1900,30", "1800,30", "1600,30", "1700,30", "1650,30", "2000,30", "1500,30"});
  // Player 2 unrated: 1 lost to him, and is left with 1.5 points from 2000, 1500 and 1700
  // (1733, Q 66.7, dp 125); counted with 0, his 1300 would put 6 first.
  std::string two_unrated = ratings;
  two_unrated.replace(two_unrated.find("1900,30"), 7, "0,0");
  const KeyScript every_card = KeyScript().Key('4').Key('1').Line("999").Line("");
  struct Case {
    const char* what;
    KeyScript keys;  // after the section's choice
    const char* variant;
    std::string fourth, fifth;
    std::string ratings;
  };
  const Case cases[] = {
      {"the comparison place", KeyScript().Key('7').Key('3'), "FIDE-patta se forf.",
       "  4'   6" + six + "   1' 1650 0", "  5'   1" + one + "   2' 1750 0", ratings},
      {"the performance of every card", KeyScript(every_card).Key('7').Key('2'), "ITAL-perform",
       "  4'   1" + one + "1775' 1750 1775", "  5'   6" + six + "1725' 1650 1725", ratings},
      {"no card, no performance: the tie stays in number order", KeyScript().Key('7').Key('2'),
       "ITAL-perform", "  4'   1" + one + "      1750 0", "  5'   6" + six + "      1650 0",
       ratings},
      {"a performance over the rated opponents alone", KeyScript(every_card).Key('7').Key('2'),
       "ITAL-perform", "  4'   1" + one + "1858' 1750 1858", "  5'   6" + six + "1725' 1650 1725",
       two_unrated},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    TournamentT1(run);
    run.WriteFile("T1.A", SectionFile("OPEN", 4, 4, Records(kEightHeads, kEightRounds),
                                      kEightRounds.back()))
        .WriteFile("T1.AEL", c.ratings);
    run.Run(finals::FinalsMain, KeyScript().Key('a').Key('8').Key('8').Append(c.keys).Key('1'),
            "FINALS");
    std::vector<std::string> lines = CrlfLinesAllEnded(run.ReadFile("T1.TXT"));
    const auto title =
        std::find(lines.begin(), lines.end(),
                  std::string("      CLASSIFICA FINALE  -  MAGISTRALE : ") + c.variant);
    ASSERT_GE(lines.end() - title, 9) << c.what;
    EXPECT_EQ(title[3].substr(0, 9), "  1'   3-") << c.what;
    EXPECT_EQ(title[6], c.fourth) << c.what;
    EXPECT_EQ(title[7], c.fifth) << c.what;
    EXPECT_EQ(title[8].substr(0, 9), "  6'   5-") << c.what;
  }
}

// --- An independent check: sections played by a round-robin schedule, their standings
// recomputed here from the cross table by the plain definitions.

std::vector<std::vector<Game>> Schedule(int players, int rounds) {
  std::vector<std::vector<Game>> schedule;
  const int circle = players - 1;
  for (int r = 0; r < rounds; ++r) {
    std::vector<Game> games;
    auto result = [&](int a, int b) { return "10X1X0"[(a * 7 + b * 3 + r) % 6]; };
    int fixed = players, other = r % circle + 1;
    if (r % 2) std::swap(fixed, other);
    games.push_back({fixed, other, result(fixed, other)});
    for (int k = 1; k < players / 2; ++k) {
      int a = (r + k) % circle + 1, b = (r - k + circle) % circle + 1;
      if (k % 2) std::swap(a, b);
      games.push_back({a, b, result(a, b)});
    }
    schedule.push_back(games);
  }
  return schedule;
}

struct Expected {
  int score = 0;  // half points
  double tie_break = 0;
};

std::vector<Expected> PlainDefinitions(int players, const std::vector<std::vector<Game>>& rounds,
                                       bool buchholz) {
  std::vector<Expected> e(players + 1);
  std::vector<std::vector<std::pair<int, int>>> met(players + 1);  // opponent, own half points
  for (const auto& games : rounds)
    for (const Game& g : games) {
      int w = g.result == '1' ? 2 : g.result == 'X' ? 1 : 0;
      met[g.white].push_back({g.black, w});
      met[g.black].push_back({g.white, 2 - w});
      e[g.white].score += w;
      e[g.black].score += 2 - w;
    }
  for (int p = 1; p <= players; ++p) {
    int sum = 0, lowest = 1000;
    double sb = 0;
    for (auto [o, points] : met[p]) {
      sum += e[o].score;
      lowest = std::min(lowest, e[o].score);
      if (points == 2) sb += e[o].score / 2.0;  // beaten opponents' scores, in points
      if (points == 1) sb += e[o].score / 4.0;  // half of the drawn ones'
    }
    e[p].tie_break = buchholz ? (sum - lowest) / 2.0 : sb;
  }
  return e;
}

TEST(FinalsStandings, AgreeWithThePlainDefinitions) {
  struct Case {
    int players, rounds;
    bool buchholz;
  };
  for (const Case& c : {Case{10, 5, true}, Case{12, 7, true}, Case{6, 5, false}}) {
    std::vector<std::string> heads;
    for (int p = 1; p <= c.players; ++p)
      heads.push_back(common::RecordHead("GIOCATORE " + std::to_string(p), "TO", "1N"));
    std::vector<std::vector<Game>> rounds = Schedule(c.players, c.rounds);
    ProgramRun run;
    TournamentT1(run, Config({{"MAGISTRALE", c.rounds}}));
    run.WriteFile("T1.A",
                  SectionFile("OPEN", c.rounds, c.rounds, Records(heads, rounds), rounds.back()));
    run.Run(finals::FinalsMain, StandingsToFile(), "FINALS");
    std::vector<Expected> expected = PlainDefinitions(c.players, rounds, c.buchholz);
    std::vector<std::string> lines = CrlfLinesAllEnded(run.ReadFile("T1.TXT"));
    ASSERT_EQ(lines.size(), 4u + c.players + 1);
    EXPECT_NE(lines[2].find(c.buchholz ? "punti buh." : "punti sonn"), std::string::npos);
    int previous_score = 1000;
    double previous_tie_break = 1000;
    for (int p = 1; p <= c.players; ++p) {
      const std::string& line = lines[3 + p];
      int player = std::stoi(line.substr(5, 3));
      char points[8], tie_break[8];
      std::snprintf(points, sizeof points, "%4.1f", expected[player].score / 2.0);
      // A value that rounds to zero is printed with no minus.
      const double printed = expected[player].tie_break - 0.04;
      std::snprintf(tie_break, sizeof tie_break, "%4.1f",
                    std::round(printed * 10) == 0 ? 0.0 : printed);
      EXPECT_EQ(line.substr(40, 4), points) << line;
      EXPECT_EQ(line.substr(47, 4), tie_break) << line;
      // Score first, then the tie-break value.
      EXPECT_LE(expected[player].score, previous_score) << line;
      if (expected[player].score == previous_score) {
        EXPECT_LE(expected[player].tie_break, previous_tie_break) << line;
      }
      previous_score = expected[player].score;
      previous_tie_break = expected[player].tie_break;
      // The round robin runs no stage: 0.0, no mark, no wins, no stage value.
      if (!c.buchholz) {
        EXPECT_EQ(line.substr(51, 16), "  0.0    0      ") << line;
      }
    }
  }
}

// Four players, three rounds: a round robin, Sonneborn-Berger. Player 3 beat only the
// scoreless player 4, so both have a value of 0, printed from -0.04: "0.0", with no minus.
TEST(FinalsStandings, ASonnebornBergerOfZeroPrintsWithoutASign) {
  const std::vector<std::string> heads = {
      common::RecordHead("UNO", "TO", "1N"), common::RecordHead("DUE", "TO", "1N"),
      common::RecordHead("TRE", "TO", "1N"), common::RecordHead("QUATTRO", "TO", "1N")};
  const std::vector<std::vector<Game>> rounds = {
      {{1, 4, '1'}, {2, 3, '1'}}, {{4, 3, '0'}, {1, 2, '1'}}, {{2, 4, '1'}, {3, 1, '0'}}};
  ProgramRun run;
  TournamentT1(run, Config({{"MAGISTRALE", 3}}));
  run.WriteFile("T1.A", SectionFile("GIRONE", 3, 3, Records(heads, rounds), rounds.back()));
  run.Run(finals::FinalsMain, StandingsToFile(), "FINALS");
  auto line = [&](const char* place, int player, const char* points, const char* value) {
    return std::string(place) + "   " + std::to_string(player) + "-" + heads[player - 1] + " " +
           points + "   " + value + "  0.0    0       0 0";
  };
  // 1 beat 2 (2 points), 3 (1 point) and 4: 3.0; 2 beat 3 and 4: 1.0.
  EXPECT_EQ(
      CrlfLinesAllEnded(run.ReadFile("T1.TXT")),
      (std::vector<std::string>{
          "GIRONE         15-12-26  - TURNI 3",
          "      CLASSIFICA FINALE  -  MAGISTRALE : ITAL-cfrclass",
          "            nome                  ctg.  punti sonn  ps  id  nv  cc   elo perf",
          std::string(78, '-'), line("  1'", 1, " 3.0", " 3.0"), line("  2'", 2, " 2.0", " 1.0"),
          line("  3'", 3, " 1.0", " 0.0"), line("  4'", 4, " 0.0", " 0.0"), ""}));
  EXPECT_EQ(run.Beeps(), 0);
}

TEST(FinalsStandings, DummyRecordsKeepTheirPlaceButAreNotPrinted) {
  std::vector<std::string> heads = kSixHeads;
  heads.push_back(common::kFillerDummy);
  heads.push_back(common::RecordHead("ORO LINO", "TO", ""));
  // The dummy stood in for a bye: 7 plays 8 every round and loses.
  std::vector<std::vector<Game>> rounds = kSixRounds;
  for (auto& games : rounds) games.push_back({8, 7, 'F'});
  ProgramRun run;
  TournamentT1(run);
  run.WriteFile("T1.A", SectionFile("OPEN", 4, 4, Records(heads, rounds), rounds.back()));
  run.Run(finals::FinalsMain, StandingsToFile(), "FINALS");
  std::vector<std::string> lines = CrlfLinesAllEnded(run.ReadFile("T1.TXT"));
  ASSERT_EQ(lines.size(), 4u + 7 + 1);
  std::vector<std::string> places;
  for (int i = 4; i < 11; ++i) {
    places.push_back(lines[i].substr(0, 4));
    EXPECT_EQ(lines[i].find("ZZ.ASSENTE"), std::string::npos);
  }
  // Player 8 (8 half points) leads. The dummy and player 6 have no point; the dummy's Buchholz
  // is the better, (32 - 8) / 2 = 12.0 against (20 - 4) / 2 = 8.0, yet player 6 takes place 7
  // and the dummy place 8, which no line shows.
  EXPECT_EQ(lines[4].substr(0, 9), "  1'   8-");
  EXPECT_EQ(places[5], "  6'");
  EXPECT_EQ(lines[10].substr(0, 9), "  7'   6-");
  EXPECT_EQ(CrlfLinesAllEnded(run.ReadFile("CLK"))[6], "   6    7");
  EXPECT_EQ(CrlfLinesAllEnded(run.ReadFile("CLK"))[7], "   7    8");
  EXPECT_EQ(CrlfLinesAllEnded(run.ReadFile("T1.ACL")).size(), 8u);
  EXPECT_EQ(CrlfLinesAllEnded(run.ReadFile("T1.ACL"))[6], "   7    8");
}

TEST(FinalsStandings, TwoDummiesOfOneScoreKeepTheirOrderInTheFinalPositions) {
  // An absence dummy and the filler, withdrawn against each other every round: no point and
  // no Buchholz each, below player 6 (no point, Buchholz 8.0), in record order.
  std::vector<std::string> heads = kSixHeads;
  heads.push_back(common::NumberedDummy("ZX.ASSENTE", 3));
  heads.push_back(common::NumberedDummy("ZZ.ASSENTE", 6));
  std::vector<std::string> records = Records(heads, kSixRounds);
  for (int round = 1; round <= 4; ++round) {
    records[6] += common::OpponentText(8) + "R0";
    records[7] += common::OpponentText(7) + "R0";
  }
  ProgramRun run;
  TournamentT1(run);
  run.WriteFile("T1.A", SectionFile("OPEN", 4, 4, records, kSixRounds.back(), {7, 8}));
  run.Run(finals::FinalsMain, StandingsToFile(), "FINALS");
  ASSERT_EQ(CrlfLinesAllEnded(run.ReadFile("T1.TXT")).size(), 4u + 6 + 1);
  const std::vector<std::string> places = CrlfLinesAllEnded(run.ReadFile("T1.ACL"));
  ASSERT_EQ(places.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(places.begin() + 5, places.end()),
            (std::vector<std::string>{"   6    6", "   7    7", "   8    8"}));
  const std::vector<std::string> order = CrlfLinesAllEnded(run.ReadFile("CLK"));
  ASSERT_EQ(order.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(order.begin() + 5, order.end()),
            (std::vector<std::string>{"   6    6", "   7    7", "   8    8"}));
}

TEST(FinalsStandings, FinalPositionFailureReachesTheTrap) {
  ProgramRun run;
  SixPlayers(run);
  run.WriteFile("T1.ACL", "vecchio\r\n");
  // A directory in the way of "CLK": nothing is written, the old file stays whole.
  std::filesystem::create_directory(std::filesystem::path(run.dir()) / "CLK");
  run.Run(finals::FinalsMain, StandingsToFile(), "FINALS");
  EXPECT_TRUE(ScreenHas(run, "Press any key to continue"));
  EXPECT_EQ(run.ReadFile("T1.ACL"), "vecchio\r\n");
}

}  // namespace
