// ROUNDS from its start: the section state after a load, the menus and the hand-over keys,
// the error trap, and the results of a round typed board by board.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "harness/config_file.h"
#include "rounds/rounds.h"
#include "state.h"

namespace {

using harness::ProgramRun;
using rounds_test::FileLine;
using rounds_test::ScreenHas;
using rounds_test::SectionFile;
using sup::KeyScript;

// Record p of a section file of n records.
std::string RecordLine(const std::string& file, int n, int p) { return FileLine(file, 1 + n + p); }

std::string Group(const std::string& record, int round) { return record.substr(5 * round + 25, 5); }

TEST(RoundsLoad, SwissSectionState) {
  ProgramRun run;
  rounds_test::Tournament(run);
  SectionFile s = rounds_test::SwissRound1();
  s.national.assign(12, "1500,30");
  s.national[0] = "1850,30";
  s.national[1] = "0,0";
  s.national[2] = "0,0";
  s.international.assign(12, "");
  s.international[1] = "2105";
  rounds_test::WriteSection(run, 'B', s);
  run.Run([] {
    auto r = std::make_unique<rounds::Rounds>();
    r->code = "T1";
    common::LoadSectionConfig("T1", r->config);
    EXPECT_TRUE(rounds::LoadSection(*r, 'B'));
    EXPECT_EQ(r->pairing_system, rounds::PairingSystem::kLimSwiss);
    EXPECT_EQ(r->system_name, "Svizzero (LIM)");
    EXPECT_EQ(r->scores[4], 1);
    EXPECT_EQ(r->scores[10], 2);
    EXPECT_EQ(r->scores[1], 0);
    EXPECT_EQ(r->withdrawn_players, std::string("\x04\x0B\x0C"));
    EXPECT_EQ(r->withdrawn_count, 3);
    EXPECT_EQ(r->ActiveCount(), 9);
    EXPECT_EQ(r->PairedCount(), 8);
    EXPECT_EQ(r->start_player, 4);  // entry 9 of the pairing list
    EXPECT_EQ(r->PairingString().size(), 12u);
    EXPECT_EQ(rounds::PlayerAt(r->PairingString(), 2), 6);
    EXPECT_EQ(r->list_ratings[1], "1850");
    EXPECT_EQ(r->list_ratings[2], "2105f");
    EXPECT_EQ(r->list_ratings[3], "f");
    EXPECT_EQ(r->adjourned_count, 0);
    return 0;
  });
}

TEST(RoundsLoad, AdjournedGamesCountBySystemAndTheSaveGivesTheFileBack) {
  for (const char* title : {"OPEN", "OPEN-SV"}) {
    ProgramRun run;
    rounds_test::Tournament(run);
    SectionFile s = rounds_test::ItaloRound1();
    s.title = title;
    s.records[0] += "S";
    s.records[1] += "S";
    s.records[2] += "Z";  // no result of FINALS counts here
    s.records[3] += "2";
    rounds_test::WriteSection(run, 'A', s);
    run.Run([&] {
      auto r = std::make_unique<rounds::Rounds>();
      r->code = "T1";
      common::LoadSectionConfig("T1", r->config);
      EXPECT_TRUE(rounds::LoadSection(*r, 'A'));
      const int adjourned = std::string(title) == "OPEN" ? 2 : 1;
      EXPECT_EQ(r->scores[1], adjourned) << title;
      EXPECT_EQ(r->scores[2], adjourned) << title;
      EXPECT_EQ(r->scores[3], 0) << title;
      EXPECT_EQ(r->scores[4], 2) << title;
      EXPECT_EQ(r->scores[5], 0) << title;  // no result yet
      EXPECT_EQ(r->adjourned_count, 1) << title;
      EXPECT_EQ(r->start_player, 5) << title;  // White of the last board
      rounds::SaveSection(*r);
      return 0;
    });
    EXPECT_EQ(run.ReadFile("T1.A"), rounds_test::Text(s)) << title;
  }
}

TEST(RoundsStart, RefusedSectionsKeepTheProgramMenu) {
  struct Case {
    int round;
    bool records;
    bool config;
    bool opens;
  };
  const Case cases[] = {
      {0, true, true, false},   // ENTRIES has not made round 1
      {8, true, true, false},   // the last round is paired: FINALS' turn
      {1, false, true, false},  // no records
      {8, true, false, false},  // without a configuration the header's 8 rounds stand
      {3, true, true, true},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.WriteFile("SIGLA.5", "\"T1\"\r\n");
    if (c.config) run.WriteFile("T1.CFG", rounds_test::kConfig);
    SectionFile s = rounds_test::ItaloRound1();
    s.round = c.round;
    if (!c.records) s.records.clear();
    rounds_test::WriteSection(run, 'A', s);
    run.Run(rounds::RoundsMain, KeyScript().Key('A'), "ROUNDS");
    EXPECT_EQ(ScreenHas(run, "MENU  1 -"), c.opens) << c.round;
    EXPECT_EQ(ScreenHas(run, "PROGRAMMA    T U R N I"), !c.opens) << c.round;
  }
}

TEST(RoundsStart, ProgramMenuAndItsProgramKeys) {
  struct Case {
    KeyScript keys;
    const char* started;
  };
  const Case cases[] = {{KeyScript().Key('H').Key('1').Enter().Key('0'), "ENTRIES"},
                        {KeyScript().Key('l'), "NATRATE"},
                        {KeyScript().Key('V'), "REVIEW"},
                        {KeyScript().Key('F'), "FINALS"},
                        {KeyScript().Key('g'), "INTERIM"}};
  for (const Case& c : cases) {
    ProgramRun run;
    rounds_test::Tournament(run);
    sup::RunEnd end = run.Run(rounds::RoundsMain, c.keys, "ROUNDS");
    EXPECT_EQ(end.kind, sup::RunEnd::kStarted) << c.started;
    EXPECT_EQ(end.program, c.started);
  }
  ProgramRun run;
  rounds_test::Tournament(run);
  run.Run(rounds::RoundsMain, KeyScript(), "ROUNDS");
  EXPECT_EQ(run.RowTrimmed(3), std::string(24, ' ') + "PROGRAMMA    T U R N I");
  EXPECT_EQ(run.Attr(3, 25), 0x0F);
  EXPECT_EQ(run.RowTrimmed(5), "A  =  TORNEO MAGISTRALE" + std::string(5, ' ') + "  turni 8");
  EXPECT_EQ(run.RowTrimmed(11), "F  =  Programma Ultimo Turno (Classifiche, Fide, ecc.)");
  EXPECT_EQ(run.RowTrimmed(20), std::string(17, ' ') + "Sigla del Festival in linea:  T1");
}

TEST(RoundsStart, ErrorTrapEndsWithItsMessage) {
  ProgramRun run;
  rounds_test::Tournament(run);
  // No section file C.
  sup::RunEnd end = run.Run(rounds::RoundsMain, KeyScript().Key('C'), "ROUNDS");
  EXPECT_EQ(end.kind, sup::RunEnd::kScriptDone);
  EXPECT_EQ(run.RowTrimmed(1), "ERRORE MOTORE N' 53 IN LINEA N' 100 XX= 0   YY= 0");
  EXPECT_EQ(run.RowTrimmed(2), "File non trovato");
  EXPECT_EQ(run.RowTrimmed(3), "Press any key to continue");

  ProgramRun missing;  // no "SIGLA.5"
  missing.Run(rounds::RoundsMain, KeyScript(), "ROUNDS");
  EXPECT_EQ(missing.RowTrimmed(1), "ERRORE MOTORE N' 53 IN LINEA N' 57 XX= 0   YY= 0");
}

TEST(RoundsMenus, Menu1ShowsTheSection) {
  ProgramRun run;
  rounds_test::Tournament(run);
  rounds_test::WriteSection(run, 'B', rounds_test::SwissRound1());
  run.Run(rounds::RoundsMain, KeyScript().Key('B').Idle(3).Key('8'), "ROUNDS");
  EXPECT_EQ(run.Text(2, 13, 51), " TORNEO DI SCACCHI (FESTIVAL) - Sist.Svizzero (LIM)");
  const std::string heading =
      "OPEN-SV" + std::string(20, ' ') + "-  TURNO 1 SERIE  B (1'NAZIONALE)";
  EXPECT_EQ(run.Text(4, 11, static_cast<int>(heading.size())), heading);
  const std::string adjourned = "  2 =    ...      ...     ...  partite sospese( 0 )";
  EXPECT_EQ(run.Text(10, 14, static_cast<int>(adjourned.size())), adjourned);
  const std::string cards = "  7 = SCHEDE ( 12 partecipanti - 3 ritirati)";
  EXPECT_EQ(run.Text(15, 14, static_cast<int>(cards.size())), cards);
  EXPECT_EQ(run.Text(16, 59, 5), "CARTA");  // after key 8
  EXPECT_EQ(run.Attr(16, 59), 0x70);
  EXPECT_EQ(run.Text(21, 50, 27), "data: 15-12-26  ore:  10:30");
}

TEST(RoundsMenus, AllPlayersWithdrawnStillOpens) {
  ProgramRun run;
  rounds_test::Tournament(run);
  SectionFile s;
  s.pairing = {1, 2};
  s.records = {rounds_test::Head("ROSSI MARIO") + "002R0",
               rounds_test::Head("NERI PAOLO") + "001R0"};
  rounds_test::WriteSection(run, 'A', s);
  run.Run(rounds::RoundsMain, KeyScript().Key('A'), "ROUNDS");
  EXPECT_TRUE(ScreenHas(run, "  7 = SCHEDE ( 2 partecipanti - 2 ritirati)"));
}

// Results typed board by board on the Italo-Swiss section A of round 1.
struct ResultRun {
  ProgramRun run;
  explicit ResultRun(const SectionFile& s) {
    rounds_test::Tournament(run);
    rounds_test::WriteSection(run, 'A', s);
  }
  std::string Record(int p) { return RecordLine(run.ReadFile("T1.A"), 6, p); }
};

TEST(RoundsMenus, NoRoundPastTheEleventhEvenWhenMorePlanned) {
  // A configuration (written before its screen refused it) plans 12 rounds; round 11 is
  // complete: menu 2 offers round 12, and its key says why nothing happens.
  ProgramRun run;
  harness::TournamentInPlay(run, harness::ConfigFile({.rounds = {12, 8, 8, 8, 8}}));
  SectionFile s;
  s.round = 11;
  s.planned = 12;
  s.pairing = {1, 2};
  s.records = {rounds_test::Head("ROSSI MARIO"), rounds_test::Head("BIANCHI LUCA")};
  for (int round = 1; round <= 11; ++round) {
    s.records[0] += "002B1";
    s.records[1] += "001N1";
  }
  rounds_test::WriteSection(run, 'A', s);
  run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('4').Key('4'), "ROUNDS");
  EXPECT_EQ(run.Text(12, 15, 33), " 4 = CALCOLO AUTOMATICO TURNO 12 ");
  EXPECT_EQ(run.Text(20, 9, 51), "MASSIMO 11 TURNI: IL TURNO 12 NON SI PUO' CALCOLARE");
  EXPECT_EQ(run.Beeps(), 1);
  EXPECT_EQ(run.ReadFile("T1.A"), rounds_test::Text(s));  // nothing paired
}

// After round 10 of 12 planned, round 11 is paired: the last one the records can hold.
TEST(RoundsMenus, TheEleventhRoundIsPaired) {
  ProgramRun run;
  harness::TournamentInPlay(run, harness::ConfigFile({.rounds = {12, 8, 8, 8, 8}}));
  SectionFile s;
  s.round = 10;
  s.planned = 12;
  s.pairing = {1, 2};
  s.records = {rounds_test::Head("ROSSI MARIO"), rounds_test::Head("BIANCHI LUCA")};
  for (int round = 1; round <= 10; ++round) {
    s.records[0] += round % 2 == 1 ? "002B1" : "002N1";
    s.records[1] += round % 2 == 1 ? "001N1" : "001B1";
  }
  rounds_test::WriteSection(run, 'A', s);
  run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('4').Key('4'), "ROUNDS");
  EXPECT_FALSE(ScreenHas(run, "MASSIMO 11 TURNI"));
  // The pairing has begun: the standings it pairs from, and the first pass.
  EXPECT_TRUE(ScreenHas(run, " - CLASSIFICA dopo TURNO num. 10 - OPEN"));
  EXPECT_TRUE(ScreenHas(run, "abbin.dal 1"));
}

TEST(RoundsResults, ACompleteRoundIsSavedAndOpensMenu2) {
  ResultRun t(rounds_test::ItaloRound1());
  t.run.Run(rounds::RoundsMain,
            KeyScript()
                .Key('A')
                .Key('1')
                .Line("1")
                .Key('1')  // board 1 called by White
                .Line("4")
                .Key('F')
                .Key('1')  // board 2 called by Black: a forfeit
                .Line("GIALLI")
                .Key('s')   // board 3 by name: adjourned
                .Key('6'),  // menu 2, then menu 1
            "ROUNDS");
  const char* expected[] = {"002B2", "001N0", "004F2", "003G0", "006BS", "005NS"};
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(Group(t.Record(p), 1), expected[p - 1]) << p;
  EXPECT_TRUE(ScreenHas(t.run, "partite sospese( 1 )"));
  EXPECT_TRUE(ScreenHas(t.run, "MENU  1 -"));
}

TEST(RoundsResults, ScreenOfTheEntryAndMenu2) {
  ResultRun t(rounds_test::ItaloRound1());
  t.run.Run(
      rounds::RoundsMain,
      KeyScript().Key('A').Key('1').Line("2").Key('1').Line("3").Key('F').Key('X').Line("6").Key(
          'S'),
      "ROUNDS");
  EXPECT_EQ(t.run.Text(6, 63, 7), "MENU  2");
  EXPECT_EQ(t.run.Text(12, 15, 32), " 4 = CALCOLO AUTOMATICO TURNO 2 ");
  EXPECT_EQ(t.run.Text(13, 15, 20), " 5 =" + std::string(16, ' '));  // nothing after it

  ResultRun lines(rounds_test::ItaloRound1());
  lines.run.Run(rounds::RoundsMain,
                KeyScript().Key('A').Key('1').Line("2").Key('1').Line("3").Key('F'), "ROUNDS");
  std::vector<std::string> rows = lines.run.Screen();
  // The board lines scroll up above the prompt of row 25.
  EXPECT_EQ(rows[22], " 1   ROSSI MARIO   2    BIANCHI LUCA    1-0");
  EXPECT_EQ(rows[24], " 3   VERDI ANNA    4    NERI PAOLO      -FORF.");
}

TEST(RoundsResults, LeavingTheWalkAndThePromptSaves) {
  struct Case {
    const char* what;
    KeyScript keys;
    std::vector<std::string> groups;
    int beeps;
  };
  const Case cases[] = {
      {"empty answer",
       KeyScript().Line("1").Key('X').Enter(),
       {"002B1", "001N1", "004B", "003N", "006B", "005N"},
       0},
      // A number too large for any player, like a name that begins no record, walks the
      // boards without a result; Enter skips one.
      {"walk",
       KeyScript().Line("1").Key('1').Line("9E9").Enter().Key('0'),
       {"002B2", "001N0", "004B", "003N", "006B0", "005N2"},
       1},
      {"no board",
       KeyScript().Line("QQ").Enter().Enter().Enter(),
       {"002B", "001N", "004B", "003N", "006B", "005N"},
       1},
  };
  for (const Case& c : cases) {
    ResultRun t(rounds_test::ItaloRound1());
    t.run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('1').Append(c.keys), "ROUNDS");
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(Group(t.Record(p), 1), c.groups[p - 1]) << c.what;
    EXPECT_EQ(t.run.Beeps(), c.beeps) << c.what;
    EXPECT_TRUE(ScreenHas(t.run, "MENU  1 -")) << c.what;
  }
}

TEST(RoundsResults, ChangingAResult) {
  struct Case {
    const char* what;
    const char* white;
    const char* black;
    KeyScript keys;
    const char* new_white;
    const char* new_black;
    int adjourned;
  };
  const Case cases[] = {
      {"to a forfeit", "002B2", "001N0", KeyScript().Key('S').Key('F').Key('0'), "002F0", "001G2",
       0},
      // No game is stored as an adjourned forfeit: after "F" the adjourned key is ignored.
      {"a forfeit never adjourned", "002B2", "001N0",
       KeyScript().Key('S').Key('F').Key('S').Key('1'), "002F2", "001G0", 0},
      {"a forfeit back to a game", "002F2", "001G0", KeyScript().Key('S').Key('1'), "002B2",
       "001N0", 0},
      {"adjourned, then left empty", "002BS", "001NS", KeyScript().Key('S').Enter(), "002B", "001N",
       0},
      {"kept", "002BS", "001NS", KeyScript().Key('Q').Key('N'), "002BS", "001NS", 1},
  };
  for (const Case& c : cases) {
    SectionFile s = rounds_test::ItaloRound1();
    s.records[0] = rounds_test::Head("ROSSI MARIO") + c.white;
    s.records[1] = rounds_test::Head("BIANCHI LUCA") + c.black;
    ResultRun t(s);
    t.run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('1').Line("2").Append(c.keys).Enter(),
              "ROUNDS");
    EXPECT_EQ(Group(t.Record(1), 1), c.new_white) << c.what;
    EXPECT_EQ(Group(t.Record(2), 1), c.new_black) << c.what;
    EXPECT_TRUE(ScreenHas(t.run, "partite sospese(" + sup::NumberText(c.adjourned) + " )"))
        << c.what;
  }
}

TEST(RoundsResults, DefinitiveResultOfAnAdjournedGame) {
  struct Case {
    const char* title;
    const char* white_points;  // in the card titles afterwards
    const char* black_points;
  };
  // Italo-Swiss: 1 point each provisionally; Lim Swiss: half a point each.
  const Case cases[] = {{"OPEN", " - punti  1 ", " - punti  0 "},
                        {"OPEN-SV", " - punti  1 ", " - punti  0 "}};
  for (const Case& c : cases) {
    SectionFile s = rounds_test::ItaloRound1();
    s.title = c.title;
    s.records[0] += "S";
    s.records[1] += "S";
    ResultRun t(s);
    t.run.Run(rounds::RoundsMain,
              KeyScript()
                  .Key('A')
                  .Key('2')
                  .Key('F')
                  .Key('1')  // "F" is no forfeit here
                  .Key('S')
                  .Key('1')
                  .Line("3")
                  .Key('1')
                  .Enter()  // the next board, no forfeit left
                  .Key('7')
                  .Line("1"),
              "ROUNDS");
    EXPECT_EQ(Group(t.Record(1), 1), "002B2") << c.title;
    EXPECT_EQ(Group(t.Record(2), 1), "001N0") << c.title;
    EXPECT_EQ(Group(t.Record(3), 1), "004B2") << c.title;
    EXPECT_EQ(Group(t.Record(4), 1), "003N0") << c.title;
    EXPECT_NE(t.run.Row(2).find(c.white_points), std::string::npos) << c.title;

    ResultRun black(s);
    black.run.Run(rounds::RoundsMain,
                  KeyScript().Key('A').Key('2').Key('1').Key('S').Key('7').Line("2"), "ROUNDS");
    EXPECT_NE(black.run.Row(2).find(c.black_points), std::string::npos) << c.title;
  }
}

// An "S" typed at the results counts at once as the load counts it: a point each in an
// Italo-Swiss section, half a point each in a Lim Swiss one.
TEST(RoundsResults, AnAdjournedGameTypedCountsItsSystemsPointsAtOnce) {
  struct Case {
    const char* title;
    const char* points;  // in the card titles of both players
  };
  const Case cases[] = {{"OPEN", " - punti  1 "}, {"OPEN-SV", " - punti  .5 "}};
  for (const Case& c : cases) {
    for (const char* player : {"1", "2"}) {
      SectionFile s = rounds_test::ItaloRound1();
      s.title = c.title;
      ResultRun t(s);
      t.run.Run(rounds::RoundsMain,
                KeyScript().Key('A').Key('1').Line("1").Key('S').Enter().Key('7').Line(player),
                "ROUNDS");
      EXPECT_EQ(Group(t.Record(1), 1), "002BS") << c.title;
      EXPECT_NE(t.run.Row(2).find(c.points), std::string::npos)
          << c.title << " player " << player << "\n"
          << harness::ScreenText(t.run);
    }
  }
}

// The dialogue names the game by its own round and the section, then its board: Black's
// name in 12 columns and 4 blanks before " sosp.".
TEST(RoundsResults, TheDefinitiveResultDialogueNamesTheRoundAndTheSection) {
  SectionFile round1 = rounds_test::ItaloRound1();
  round1.records[0] += "S";
  round1.records[1] += "S";
  // Round 3 of section B: the game 4-5 of round 2 is still adjourned.
  SectionFile round3 = rounds_test::ItaloRound3();
  round3.records[3].replace(35, 5, "005BS");
  round3.records[4].replace(35, 5, "004NS");
  struct Case {
    const char* what;
    SectionFile section;
    char letter;
    const char* heading;
    const char* board;
  } cases[] = {
      {"round 1 of A", round1, 'A', "TURNO 1 SERIE A",
       " 1   ROSSI MARIO   2    BIANCHI LUCA     sosp."},
      {"round 2 of B in round 3", round3, 'B', "TURNO 2 SERIE B",
       " 4   NERI PAOLO    5    GIALLI SARA      sosp."},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    rounds_test::Tournament(run);
    rounds_test::WriteSection(run, c.letter, c.section);
    run.Run(rounds::RoundsMain, KeyScript().Key(c.letter).Key('2'), "ROUNDS");
    const std::vector<std::string> expected = {"Immiss.risult.definit. su part.sosp.",
                                               "",
                                               c.heading,
                                               "",
                                               c.board,
                                               "",
                                               "Risult.definit.(1 X 0 Z)"};
    for (int row = 1; row <= 7; ++row)
      EXPECT_EQ(run.RowTrimmed(row), expected[row - 1]) << c.what << ", row " << row;
  }
}

// Round 2 of six: 6 withdrew and 5 has his point without a game against him, after the
// boards 1-3 and 4-2, which wait for their results.
SectionFile UnpairedRound2() {
  SectionFile s;
  s.round = 2;
  s.pairing = {1, 3, 4, 2, 5, 6};
  const char* groups[] = {"006B2003B", "005B1004N",  "004B1001N",
                          "003N1002B", "002N1006A2", "001N0005R0"};
  for (int p = 1; p <= 6; ++p)
    s.records.push_back(rounds_test::Head(rounds_test::kNames[p - 1]) + groups[p - 1]);
  return s;
}

TEST(RoundsResults, OnlyThePlayersOfTheBoardsOpenABoard) {
  // The filler's board is a board, the point against the withdrawn player none.
  const SectionFile filler = rounds_test::ItaloFillerRound2();
  const char* filler_board = " 6   ZZ.ASSENTE--- 4    NERI PAOLO";
  struct Case {
    const char* what;
    SectionFile section;
    const char* typed;
    const char* board;  // the board opened; none: a beep and the prompt again
  };
  const Case cases[] = {
      {"Black of the last board", UnpairedRound2(), "2", " 4   NERI PAOLO    2    BIANCHI LUCA"},
      {"the unpaired player", UnpairedRound2(), "5", nullptr},
      {"the withdrawn player against him", UnpairedRound2(), "6", nullptr},
      {"the filler", filler, "6", filler_board},
      {"the filler by name", filler, "ZZ", filler_board},
      {"the player against the filler", filler, "4", filler_board},
      {"the unpaired player beside the filler", filler, "2", nullptr},
  };
  for (const Case& c : cases) {
    ResultRun t(c.section);
    t.run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('1').Line(c.typed), "ROUNDS");
    EXPECT_EQ(t.run.Beeps(), c.board ? 0 : 1) << c.what;
    EXPECT_FALSE(ScreenHas(t.run, "Vuoi cambiare")) << c.what;
    if (c.board)
      EXPECT_EQ(t.run.RowTrimmed(25), c.board) << c.what;
    else
      EXPECT_EQ(t.run.Text(25, 1, 22), "IMMISSIONE RISULTATO :") << c.what;
  }
  // The keys of a change ("S", then a result) reach only the prompt: the groups of the point
  // without a game stay as the round made them.
  ResultRun t(UnpairedRound2());
  t.run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('1').Line("5").Type("S0").Enter().Enter(),
            "ROUNDS");
  EXPECT_EQ(Group(t.Record(5), 2), "006A2");
  EXPECT_EQ(Group(t.Record(6), 2), "005R0");
}

TEST(RoundsResults, DefinitiveResultsLeaveNoAdjournedGameOnMenu1) {
  SectionFile s = rounds_test::ItaloRound1();
  s.records[0] += "S";
  s.records[1] += "S";
  ResultRun before(s);
  before.run.Run(rounds::RoundsMain, KeyScript().Key('A'), "ROUNDS");
  EXPECT_TRUE(ScreenHas(before.run, "partite sospese( 1 )"));
  // Menu 1 follows the confirmation with the section still loaded: no adjourned game left.
  ResultRun t(s);
  t.run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('2').Key('1').Key('S'), "ROUNDS");
  EXPECT_TRUE(ScreenHas(t.run, "MENU  1 -"));
  EXPECT_TRUE(ScreenHas(t.run, "partite sospese( 0 )"));
  EXPECT_EQ(Group(t.Record(1), 1), "002B2");
  EXPECT_EQ(Group(t.Record(2), 1), "001N0");
}

TEST(RoundsResults, ListsOfResults) {
  SectionFile s = rounds_test::ItaloRound1();
  s.records[0] += "1";
  s.records[1] += "0";
  ResultRun t(s);
  t.run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('3'), "ROUNDS");
  EXPECT_EQ(t.run.RowTrimmed(1), "    RISULTATI TURNO 1 SERIE A (MAGISTRALE)");
  EXPECT_EQ(t.run.RowTrimmed(3), " 1   ROSSI MARIO   2    BIANCHI LUCA     .5-0");
  EXPECT_EQ(t.run.RowTrimmed(4), "");

  ResultRun missing(s);
  missing.run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('4'), "ROUNDS");
  EXPECT_EQ(missing.run.RowTrimmed(1), "   RISULTATI NON ANCORA PERVENUTI TURNO 1 SERIE A");
  EXPECT_EQ(missing.run.RowTrimmed(3), " 3   VERDI ANNA    4    NERI PAOLO");
  EXPECT_EQ(missing.run.RowTrimmed(4), " 5   GIALLI SARA   6    BRUNI ENZO");

  // Menu 2's "1" lists the round complete; its key leads to menu 1, not back to menu 2.
  ResultRun complete(rounds_test::ItaloRound3Complete());
  const KeyScript list = KeyScript().Key('A').Key('4').Key('1');
  complete.run.Run(rounds::RoundsMain, list, "ROUNDS");
  EXPECT_EQ(complete.run.RowTrimmed(1), "    RISULTATI TURNO 3 SERIE A (MAGISTRALE)");
  complete.run.Run(rounds::RoundsMain, KeyScript().Append(list).Key(' '), "ROUNDS");
  EXPECT_TRUE(ScreenHas(complete.run, "MENU  1 -"));
}

// A page that neither the printer nor its spool takes is shown; when the print file cannot be
// opened either, the error is named on the program's own error line.
TEST(RoundsResults, APrinterFaultWithNoPrintFileEndsOnTheErrorLine) {
  SectionFile s = rounds_test::ItaloRound1();
  s.records[0] += "1";
  s.records[1] += "0";
  ResultRun t(s);
  t.run.NoPrinter();
  t.run.LinkOutOfFolder("STAMPA.SPL");
  t.run.LinkOutOfFolder("T1.TXT");
  t.run.Run(rounds::RoundsMain,
            KeyScript().Key('A').Key('8').Key('5').Pause(11).Key(' ').Key(' ').Key(' '), "ROUNDS");
  EXPECT_EQ(t.run.RowTrimmed(1).substr(0, 32), "ERRORE MOTORE N' 70 IN LINEA N' ");
  EXPECT_EQ(t.run.RowTrimmed(2), "STAMPA.SPL punta fuori dalla cartella");
  EXPECT_EQ(t.run.RowTrimmed(3), "Press any key to continue");
}

}  // namespace
