// Round 1 by the Italo-Swiss rule (section menu "7") and by the Swiss rule ("8"): the records,
// dummies and pairing list saved for ROUNDS, the printed pairing list, cancellation and the
// refusals; and the pairing-list layout ROUNDS shares.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/print/print_pairings.h"
#include "entries/entries.h"
#include "entries_fixture.h"
#include "harness/program_run.h"
#include "harness/texts.h"
#include "harness/tournament_files.h"

namespace {

using entries_fixture::Player;
using harness::ProgramRun;
using sup::KeyScript;

const std::string kRule(78, '-');

using harness::Fit;

// Players already in rank order: distinct national ratings, highest first.
std::vector<Player> Players(int n) {
  std::vector<Player> players;
  for (int i = 1; i <= n; ++i) {
    std::string name = "GIOCATORE " + std::string(i < 10 ? "0" : "") + std::to_string(i);
    players.push_back({name, "TO", "1N", 2600 - 5 * i, 30, ""});
  }
  return players;
}

std::string Head(int i) { return entries_fixture::Head(Players(i).back()); }

ProgramRun& Section(ProgramRun& run, int n, const std::string& title = "OPEN") {
  entries_fixture::Tournament(run);
  entries_fixture::Section(run, 'A', Players(n));
  if (title != "OPEN") {
    std::string file = run.ReadFile("T1.A");
    run.WriteFile("T1.A", "\"" + title + file.substr(5));
  }
  return run;
}

// The section file after round 1: header, pairing list, then the records.
std::string RoundOneFile(const std::string& title, const std::vector<int>& pairing,
                         const std::vector<std::string>& records) {
  return harness::SectionFile(title, 9, 1, records, pairing);
}

// "7" or "8" in section A, then the keys of the round, then acceptance. On the screen the
// pairing list waits for a key.
KeyScript Accept(char rule, const KeyScript& round) {
  return KeyScript().Key('A').Key(rule).Append(round).Key(' ').Key('1').Key('1');
}

using harness::ScreenHas;

TEST(ItaloFirstRound, BoardsInSectionOrderAndTheFiller) {
  {
    ProgramRun run;
    Section(run, 6, "OPEN-SV");
    run.Run(entries::EntriesMain, Accept('7', {}), "ENTRIES");
    // The Swiss marker is removed; board b is 2b-1 (White) against 2b.
    EXPECT_EQ(run.ReadFile("T1.A"),
              RoundOneFile("OPEN", {1, 2, 3, 4, 5, 6},
                           {Head(1) + "002B", Head(2) + "001N", Head(3) + "004B", Head(4) + "003N",
                            Head(5) + "006B", Head(6) + "005N"}));
    EXPECT_TRUE(ScreenHas(run, "PROGRAMMA  ISCRIZIONI"));
  }
  ProgramRun run;
  Section(run, 5);
  run.Run(entries::EntriesMain, Accept('7', {}), "ENTRIES");
  EXPECT_EQ(run.ReadFile("T1.A"),
            RoundOneFile("OPEN", {1, 2, 3, 4, 5, 6},
                         {Head(1) + "002B", Head(2) + "001N", Head(3) + "004B", Head(4) + "003N",
                          Head(5) + "006B", "ZZ.ASSENTE--------------------005N"}));
  EXPECT_EQ(run.ReadFile("T1.AEL"),
            "2595,30\r\n2590,30\r\n2585,30\r\n2580,30\r\n2575,30\r\n0,0\r\n");
  EXPECT_EQ(run.ReadFile("T1.AFI"), "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n");
}

TEST(ItaloFirstRound, PairingListOnThePrintFileAndReprint) {
  ProgramRun run;
  Section(run, 3);
  // "5" twice: the print file. "1", then "2" prints the round again, "1" saves it.
  run.Run(entries::EntriesMain,
          KeyScript().Key('A').Key('5').Key('5').Key('7').Key('1').Key('2').Key(' ').Key('1'),
          "ENTRIES");
  const std::string list =
      "      MAGISTRALE          TURNO 1\r\n"
      "                  OPEN, 15-12-26\r\n" +
      kRule + "\r\n" + " 1' " + Fit("GIOCATORE 01", 25) + " " + Fit("GIOCATORE 02", 25) +
      "  1-  2\r\n" + kRule + "\r\n" + " 2' " + Fit("GIOCATORE 03", 25) + " " +
      Fit("ZZ.ASSENTE----------------", 25) + "  3-  4\r\n" + kRule + "\r\n\r\n";
  EXPECT_EQ(run.ReadFile("T1.TXT"), list + list);
  EXPECT_EQ(run.ReadFile("T1.A").substr(0, 13), "\"OPEN\",9,1,4\r");
}

TEST(SwissFirstRound, TenPlayersOneAbsent) {
  // Player 4 absent with half a point ("X"); eleven records need the bye, which player 10 gets.
  const KeyScript round = KeyScript().Key(' ').Key('B').Line("4").Key('X').Enter();
  {
    // Before the empty answer: the count and the set-aside list, dummies included.
    ProgramRun before;
    Section(before, 10);
    before.Run(entries::EntriesMain,
               KeyScript().Key('A').Key('8').Key(' ').Key('B').Line("4").Key('X'), "ENTRIES");
    EXPECT_EQ(before.RowTrimmed(1), " 11 iscritti. Gi\x85 ritirati:  4  11");
  }
  ProgramRun run;
  Section(run, 10);
  run.Run(entries::EntriesMain, Accept('8', round), "ENTRIES");
  EXPECT_EQ(run.ReadFile("T1.A"),
            RoundOneFile("OPEN-SV", {1, 6, 7, 2, 3, 8, 9, 5, 4, 11, 10, 12},
                         {Head(1) + "006B", Head(2) + "007N", Head(3) + "008B", Head(4) + "011R1",
                          Head(5) + "009N", Head(6) + "001N", Head(7) + "002B", Head(8) + "003N",
                          Head(9) + "005B", Head(10) + "012F2", Fit("ZX.ASSENTE 4", 30) + "004R0",
                          Fit("ZZ.ASSENTE 10", 30) + "010R0"}));
  const std::string ratings = run.ReadFile("T1.AEL");
  EXPECT_EQ(ratings.substr(ratings.size() - 10), "0,0\r\n0,0\r\n");

  // The round printed again before it is kept: the title still carries one marker.
  ProgramRun twice;
  Section(twice, 10);
  twice.Run(
      entries::EntriesMain,
      KeyScript().Key('A').Key('8').Append(round).Key(' ').Key('1').Key('2').Key(' ').Key(' ').Key(
          '1'),
      "ENTRIES");
  EXPECT_EQ(twice.ReadFile("T1.A").substr(0, 18), "\"OPEN-SV\",9,1,12\r\n");
}

TEST(SwissFirstRound, ColourOfNumberOne) {
  struct Case {
    int players;
    KeyScript colour;
    std::vector<int> pairing;
  };
  // Any other key than "B" or "N" draws until a key comes: the colour depends on the polls.
  const Case cases[] = {
      {8, KeyScript().Key('B'), {1, 5, 6, 2, 3, 7, 8, 4}},
      {8, KeyScript().Key('n'), {5, 1, 2, 6, 7, 3, 4, 8}},
      {8, KeyScript().Key('X').Key(' '), {5, 1, 2, 6, 7, 3, 4, 8}},
      {8, KeyScript().Key('X').Idle(3).Key(' '), {1, 5, 6, 2, 3, 7, 8, 4}},
      // An odd number of boards: the last pass has no second board.
      {10, KeyScript().Key('B'), {1, 6, 7, 2, 3, 8, 9, 4, 5, 10}},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Section(run, c.players);
    run.Run(entries::EntriesMain, Accept('8', KeyScript().Key(' ').Append(c.colour).Enter()),
            "ENTRIES");
    std::string file = run.ReadFile("T1.A");
    std::string pairing;
    for (int entry : c.pairing) pairing += std::to_string(entry) + "\r\n";
    EXPECT_EQ(file.substr(file.find("\r\n") + 2, pairing.size() + 1), pairing + "\"");
  }
}

TEST(SwissFirstRound, TheByeGoesToTheLowestPlayerLeft) {
  struct Case {
    int players;
    KeyScript absent;
    std::vector<std::string> tail;  // the last records
    std::vector<int> pairing_tail;
  };
  const Case cases[] = {
      {9, KeyScript(), {Head(9) + "010F2", Fit("ZZ.ASSENTE 9", 30) + "009R0"}, {9, 10}},
      // 10 and then 11 absent: the bye goes to 9, never to an absent player.
      {11,
       KeyScript().Line("10").Key('0').Line("11").Key('1'),
       {Head(9) + "014F2", Head(10) + "012R0", Head(11) + "013R2",
        Fit("ZX.ASSENTE 10", 30) + "010R0", Fit("ZX.ASSENTE 11", 30) + "011R0",
        Fit("ZZ.ASSENTE 9", 30) + "009R0"},
       {10, 12, 11, 13, 9, 14}},
      // 2 and 3 absent: 1, left alone, has the bye, and the count becomes even.
      {3,
       KeyScript().Line("2").Key('0').Line("3").Key('1'),
       {Head(1) + "006F2", Head(2) + "004R0", Head(3) + "005R2", Fit("ZX.ASSENTE 2", 30) + "002R0",
        Fit("ZX.ASSENTE 3", 30) + "003R0", Fit("ZZ.ASSENTE 1", 30) + "001R0"},
       {2, 4, 3, 5, 1, 6}},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Section(run, c.players);
    run.Run(entries::EntriesMain,
            Accept('8', KeyScript().Key(' ').Key('B').Append(c.absent).Enter()), "ENTRIES");
    std::string file = run.ReadFile("T1.A");
    std::string tail, pairing;
    for (const std::string& record : c.tail) tail += "\"" + record + "\"\r\n";
    for (int entry : c.pairing_tail) pairing += std::to_string(entry) + "\r\n";
    EXPECT_EQ(file.substr(file.size() - tail.size()), tail) << c.players;
    EXPECT_NE(file.find(pairing + "\""), std::string::npos) << c.players;
  }
}

TEST(SwissFirstRound, CancelRestoresRoundZero) {
  ProgramRun run;
  Section(run, 10);
  // "2" at "1=continua   2=annulla": dummies gone, records cut back, no marker.
  run.Run(
      entries::EntriesMain,
      KeyScript().Key('A').Key('8').Key(' ').Key('B').Line("4").Key('1').Enter().Key(' ').Key('2'),
      "ENTRIES");
  std::string expected = "\"OPEN\",9,0,10\r\n";
  for (int i = 1; i <= 10; ++i) expected += "\"" + Head(i) + "\"\r\n";
  EXPECT_EQ(run.ReadFile("T1.A"), expected);
  EXPECT_EQ(run.ReadFile("T1.AEL").size(), 10 * std::string("2595,30\r\n").size());
  EXPECT_TRUE(ScreenHas(run, "FORMAZIONE 1' TURNO"));  // back in the section menu
}

TEST(FirstRound, TwoPlayersAreEnoughForEitherRule) {
  // Fewer than two players: neither rule makes a round, and the section is left as it was.
  struct Case {
    const char* what;
    int players;
    KeyScript keys;
    std::string file;
  };
  const std::string one = "\"OPEN\",9,0,1\r\n\"" + Head(1) + "\"\r\n";
  const std::vector<std::string> two = {Head(1) + "002B", Head(2) + "001N"};
  const Case cases[] = {
      {"one player, Italo-Swiss", 1, KeyScript().Key('A').Key('7'), one},
      {"one player, Swiss", 1, KeyScript().Key('A').Key('8'), one},
      {"two players, Italo-Swiss", 2, Accept('7', {}), RoundOneFile("OPEN", {1, 2}, two)},
      {"two players, Swiss", 2, Accept('8', KeyScript().Key(' ').Key('B').Enter()),
       RoundOneFile("OPEN-SV", {1, 2}, two)},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Section(run, c.players);
    run.Run(entries::EntriesMain, c.keys, "ENTRIES");
    EXPECT_EQ(ScreenHas(run, "Servono almeno 2 iscritti"), c.players < 2) << c.what;
    EXPECT_EQ(run.ReadFile("T1.A"), c.file) << c.what;
  }
}

TEST(FirstRound, RefusalsLeaveTheSectionAsItWas) {
  {
    // Section E has no Swiss round: key "8" leaves the section menu on the screen.
    ProgramRun run;
    entries_fixture::Tournament(run);
    entries_fixture::Section(run, 'E', Players(4));
    run.Run(entries::EntriesMain, KeyScript().Key('E').Key('8'), "ENTRIES");
    EXPECT_TRUE(ScreenHas(run, "FORMAZIONE 1' TURNO"));
    EXPECT_EQ(run.ReadFile("T1.E").substr(0, 15), "\"OPEN\",8,0,4\r\n\"");
  }
  {
    // A player set aside twice, or a dummy, is refused.
    ProgramRun run;
    Section(run, 4);
    run.Run(entries::EntriesMain,
            Accept('8', KeyScript()
                            .Key(' ')
                            .Key('B')
                            .Line("2")
                            .Key('X')
                            .Line("2")
                            .Key(' ')
                            .Line("5")
                            .Key(' ')
                            .Enter()),
            "ENTRIES");
    EXPECT_EQ(run.Beeps(), 2);
    EXPECT_EQ(
        run.ReadFile("T1.A"),
        RoundOneFile("OPEN-SV", {1, 3, 2, 5, 4, 6},
                     {Head(1) + "003B", Head(2) + "005R1", Head(3) + "001N", Head(4) + "006F2",
                      Fit("ZX.ASSENTE 2", 30) + "002R0", Fit("ZZ.ASSENTE 4", 30) + "004R0"}));
  }
  {
    // A dummy the file already holds before round 1 (rated 0, so ranked last) is not taken
    // for an absent player: it gets no dummy of its own and stays on its board.
    ProgramRun run;
    entries_fixture::Tournament(run);
    std::vector<Player> players = Players(3);
    players.push_back({"ZX.ASSENTE 9", "", "", 0, 0, ""});
    entries_fixture::Section(run, 'A', players);
    run.Run(entries::EntriesMain,
            Accept('8', KeyScript().Key(' ').Key('B').Line("4").Key(' ').Enter()), "ENTRIES");
    EXPECT_EQ(run.Beeps(), 1);
    EXPECT_EQ(run.ReadFile("T1.A"),
              RoundOneFile("OPEN-SV", {1, 3, 4, 2},
                           {Head(1) + "003B", Head(2) + "004N", Head(3) + "001N",
                            Fit("ZX.ASSENTE 9", 30) + "002B"}));
  }
  // A full section takes no absent player: his dummy would be record 255.
  ProgramRun run;
  Section(run, 254);
  run.Run(entries::EntriesMain, KeyScript().Key('A').Key('8').Key(' ').Key('B').Line("5"),
          "ENTRIES");
  EXPECT_TRUE(ScreenHas(run, "Raggiunto il limite di 254 record"));
  EXPECT_EQ(run.Beeps(), 1);
}

// ROUNDS' boards: list ratings, an absence dummy's board left out, and with an odd number of
// withdrawn players the pairs after the boards; the credit line closes the print file's copy.
TEST(PairingList, RoundsBoardsLayout) {
  ProgramRun run;
  run.Run([] {
    sup::InstallHandler(true);
    common::Section s;
    s.title = "OPEN";
    s.current_round = 3;
    s.count = 8;
    const char* names[] = {"",        "ALFA", "BETA", "ZX.ASSENTE 9", "DELTA",
                           "EPSILON", "ZETA", "ETA",  "TETA"};
    std::array<std::string, common::kMaxRecords + 1> ratings;
    for (int i = 1; i <= 8; ++i) {
      s.records[i] = names[i];
      s.pairing[i] = i;
      ratings[i] = std::to_string(1800 + i);
    }
    ratings[2] = "2105f";
    common::PrintDestination destination;
    destination.Select("T1");
    destination.Select("T1");
    common::InputState in;
    common::PairingsSource source;
    source.section_name = "MAGISTRALE";
    source.date_text = "15-12-26";
    source.active_count = 5;
    source.withdrawn_count = 3;
    source.list_ratings = &ratings;
    common::PrintPairings(destination, in, s, source,
                          {.name_columns = 23,
                           .ratings = true,
                           .blank_after_round = true,
                           .skip_absent_boards = true,
                           .boards_page = true,
                           .withdrawn = common::PairingsRules::Withdrawn::kPairs,
                           .credit_in_print_file = true});
    return 0;
  });
  EXPECT_EQ(run.ReadFile("T1.TXT"),
            "      MAGISTRALE          TURNO 3 \r\n"
            "                  OPEN, 15-12-26\r\n" +
                kRule + "\r\n" + " 1' " + Fit("ALFA", 23) + " 1801  " + Fit("BETA", 23) +
                " 2105f    1-  2\r\n" + kRule + "\r\n" + kRule + "\r\n" + " 3' " +
                Fit("EPSILON", 20) + " " + Fit("ZETA", 20) + "  5-  6\r\n" + " 4' " +
                Fit("ETA", 20) + " " + Fit("TETA", 20) + "  7-  8\r\n" + kRule + "\r\n\r\n");
}

}  // namespace
