// ROUNDS' corrections, withdrawals and cancellations, and its printed documents: the cross
// table, the player card, the two pairing lists and the score slips.
#include <gtest/gtest.h>
#include <signal.h>

#include "common/files/player_record.h"
#include "common/files/section.h"
#include "common/files/section_file.h"
#include "common/files/tournament.h"
#include "fixtures.h"
#include "harness/config_file.h"
#include "harness/texts.h"
#include "harness/tournament_files.h"
#include "rounds/rounds.h"
#include "support/support.h"

namespace {

using harness::ProgramRun;
using rounds_test::FileLine;
using rounds_test::Head;
using rounds_test::kNames;
using rounds_test::ScreenHas;
using rounds_test::SectionFile;
using sup::KeyScript;

// The Italo-Swiss section A at round 3, with the pairing list of round 2 kept.
struct Round3 {
  ProgramRun run;
  SectionFile section = rounds_test::ItaloRound3();
  explicit Round3(bool previous_pairing = true) {
    rounds_test::Tournament(run);
    rounds_test::WriteSection(run, 'A', section);
    if (previous_pairing) run.WriteFile("T1.ATP", rounds_test::kRound2List);
  }
  std::string Record(int p) { return FileLine(run.ReadFile("T1.A"), 7 + p); }
  // The lines of the print file.
  std::vector<std::string> Printed() { return harness::CrlfLinesAndTail(run.ReadFile("T1.TXT")); }
};

// Round 3 with every result in: 1-3 1-0, 5-2 draw, 4-6 0-1.
SectionFile Round3Complete() {
  SectionFile s = rounds_test::ItaloRound3();
  const char* results = "201120";
  for (int p = 1; p <= 6; ++p) s.records[p - 1] += results[p - 1];
  return s;
}

using harness::Fit;

KeyScript Erase(int count) {
  KeyScript keys;
  for (int i = 0; i < count; ++i) keys.Key(sup::kBackspace);
  return keys;
}

KeyScript ToFile() { return KeyScript().Key('8').Key('8'); }

TEST(RoundsCorrections, PastResultCalledThroughTheBlackPlayer) {
  Round3 t;
  t.run.Run(rounds::RoundsMain,
            KeyScript()
                .Key('A')
                .Key('/')
                .Key('3')
                .Type("~~~")
                .Line("2")
                .Line("5")  // round 2, player 5 (Black of 4-5)
                .Key('S')
                .Key('S')
                .Key('X')  // the adjourned key is refused here
                .Key('S')
                .Key('F')
                .Key('0')  // corrected again, from the first correction
                .Key('N')
                .Enter(),
            "ROUNDS");
  EXPECT_EQ(t.Record(4), Head(kNames[3]) + "003N1005F0006B");
  EXPECT_EQ(t.Record(5), Head(kNames[4]) + "006B0004G2002B");
  EXPECT_TRUE(ScreenHas(t.run, "MENU  1 -"));

  const KeyScript corrected =
      KeyScript().Key('A').Key('/').Key('3').Type("~~~").Line("2").Line("5").Key('S').Key('X');
  Round3 once;
  once.run.Run(rounds::RoundsMain, corrected, "ROUNDS");
  EXPECT_EQ(once.Record(4), Head(kNames[3]) + "003N1005B1006B");
  EXPECT_EQ(once.Record(5), Head(kNames[4]) + "006B0004N1002B");
  EXPECT_EQ(once.run.RowTrimmed(22), " 4   NERI PAOLO    5    GIALLI SARA     1-0");
  EXPECT_EQ(once.run.RowTrimmed(24), "Vuoi cambiare ? (S-N)");
  EXPECT_EQ(once.run.RowTrimmed(21), std::string(43, ' ') + "X");
  EXPECT_EQ(once.run.RowTrimmed(25),
            "CORREZIONE EFFETTUATA  : num. 4 punti 1  - num. 5 punti .5 -");
  // "N" leaves the corrected game for another round.
  Round3 next;
  next.run.Run(rounds::RoundsMain, KeyScript().Append(corrected).Key('N'), "ROUNDS");
  EXPECT_EQ(next.run.RowTrimmed(10),
            std::string(19, ' ') + "Correz. risultato errato  TURNO num.__");
  EXPECT_EQ(next.Record(4), once.Record(4));

  // A forfeit ("F" for 4, "G" for 5) called through its Black player, 5: still 4-5 as a game.
  ProgramRun forfeit;
  rounds_test::Tournament(forfeit);
  SectionFile s = rounds_test::ItaloRound3();
  s.records[3] = Head(kNames[3]) + "003N1005F2006B";
  s.records[4] = Head(kNames[4]) + "006B0004G0002B";
  rounds_test::WriteSection(forfeit, 'A', s);
  forfeit.Run(
      rounds::RoundsMain,
      KeyScript().Key('A').Key('/').Key('3').Type("~~~").Line("2").Line("5").Key('S').Key('X'),
      "ROUNDS");
  const std::string file = forfeit.ReadFile("T1.A");
  EXPECT_EQ(FileLine(file, 7 + 4), Head(kNames[3]) + "003N1005B1006B");
  EXPECT_EQ(FileLine(file, 7 + 5), Head(kNames[4]) + "006B0004N1002B");
  EXPECT_EQ(forfeit.RowTrimmed(22), " 4   NERI PAOLO    5    GIALLI SARA     1-0F");
}

// A round that was no game is never corrected into one: a bye ("A") against a withdrawn
// player, two withdrawn players, an absence against its dummy, an opponent outside the
// section. The message and a key, nothing written. A board against the filler is a game.
TEST(RoundsCorrections, APastRoundWithoutAGameIsRefused) {
  // Section A at round 3 with round 2 (columns 36 to 40) rewritten for the case.
  auto italo = [](std::vector<std::pair<int, const char*>> groups) {
    SectionFile s = rounds_test::ItaloRound3();
    for (const auto& [p, group] : groups) s.records[p - 1].replace(35, 5, group);
    return s;
  };
  // Player 6 as the filler, which drew with 1 in round 2.
  SectionFile filler = rounds_test::ItaloRound3();
  filler.records[5].replace(0, 30, common::kFillerDummy);
  // Section B at round 2: round 1 as paired by ENTRIES (4 absent against dummy 11, 10 with the
  // bye against dummy 12), its results in.
  SectionFile swiss = rounds_test::SwissRound1();
  swiss.round = 2;
  swiss.pairing = {1, 7, 3, 9, 10, 4, 2, 6, 8, 5, 11, 12};
  const char* round1[] = {"2", "0", "2", "", "0", "0", "2", "0", "2", "", "", ""};
  const char* round2[] = {"007B", "006B", "009B", "010N", "008N",  "002N",
                          "001N", "005B", "003N", "004B", "012R0", "011R0"};
  for (int p = 1; p <= 12; ++p) swiss.records[p - 1] += std::string(round1[p - 1]) + round2[p - 1];
  struct Case {
    const char* what;
    SectionFile section;
    char letter;
    const char* round;
    const char* player;
    bool refused;
  };
  const Case cases[] = {
      {"the bye, called through its player", italo({{1, "006A2"}, {6, "001R0"}}), 'A', "2", "1",
       true},
      {"the bye, called through the withdrawn player", italo({{1, "006A2"}, {6, "001R0"}}), 'A',
       "2", "6", true},
      {"two withdrawn players", italo({{2, "003R0"}, {3, "002R0"}}), 'A', "2", "2", true},
      {"an opponent just past the count", italo({{4, "007B2"}}), 'A', "2", "4", true},
      {"no opponent", italo({{4, "000B2"}}), 'A', "2", "4", true},
      {"a game of the round with the bye", italo({{1, "006A2"}, {6, "001R0"}}), 'A', "2", "4",
       false},
      {"a game against the last player", italo({}), 'A', "2", "1", false},
      {"a board against the filler, through its player", filler, 'A', "2", "1", false},
      {"a board against the filler, through the filler", filler, 'A', "2", "6", false},
      {"the bye against its dummy", swiss, 'B', "1", "10", true},
      {"the dummy itself", swiss, 'B', "1", "12", true},
      {"an absence against its dummy", swiss, 'B', "1", "4", true},
      {"a game of round 1 with dummies", swiss, 'B', "1", "9", false},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    rounds_test::Tournament(run);
    rounds_test::WriteSection(run, c.letter, c.section);
    const auto before = run.StoredContents();
    const KeyScript keys =
        KeyScript().Key(c.letter).Key('/').Key('3').Type("~~~").Line(c.round).Line(c.player);
    run.Run(rounds::RoundsMain, keys, "ROUNDS");
    EXPECT_EQ(run.RowTrimmed(25),
              c.refused ? "TURNO SENZA PARTITA (BYE, RITIRO O ASSENZA): NON SI CORREGGE  batti un "
                          "tasto"
                        : "")
        << c.what;
    EXPECT_EQ(run.Beeps(), c.refused ? 1 : 0) << c.what;
    EXPECT_EQ(ScreenHas(run, "Vuoi cambiare ? (S-N)"), !c.refused) << c.what;
    if (!c.refused) continue;
    // "S" and a result, should they reach anything, would write the round as a game.
    run.Run(rounds::RoundsMain, KeyScript().Append(keys).Key('S').Key('X'), "ROUNDS");
    EXPECT_EQ(run.RowTrimmed(10), std::string(19, ' ') + "Correz. risultato errato  TURNO num.X_")
        << c.what;
    EXPECT_EQ(run.StoredContents(), before) << c.what;
  }
}

TEST(RoundsCorrections, WrongCodeOrRoundChangesNothing) {
  const KeyScript cases[] = {
      KeyScript().Key('/').Key('1').Type("~~x"),            // cancel the round
      KeyScript().Key('/').Key('2').Type("abc"),            // cancel all rounds
      KeyScript().Key('/').Key('3').Type("~~!"),            // correct a past result
      KeyScript().Key('/').Key('3').Type("~~~").Line("3"),  // not an earlier round
      KeyScript().Key('/').Key('4'),  // the first round is long gone: no code asked
  };
  for (const KeyScript& keys : cases) {
    Round3 t;
    const std::string before = t.run.ReadFile("T1.A");
    t.run.Run(rounds::RoundsMain, KeyScript().Key('A').Append(keys), "ROUNDS");
    EXPECT_TRUE(ScreenHas(t.run, "MENU  1 -"));
    EXPECT_EQ(t.run.ReadFile("T1.A"), before);
    EXPECT_TRUE(t.run.HasFile("T1.ATP"));
  }
}

// The cross table's page waits on the printer while a past result is being corrected; when it
// goes out, neither the printer nor its spool takes it, nor can the print file be opened in its
// place: the error line names the step of the correction's question.
TEST(RoundsCorrections, APrinterFaultDuringTheCorrectionShowsItsStep) {
  struct Case {
    const char* what;
    KeyScript keys;  // up to the question where the page goes out
  };
  const Case cases[] = {
      {"the round asked", KeyScript()},
      {"the player asked", KeyScript().Line("2")},
  };
  for (const Case& c : cases) {
    Round3 t;
    t.run.NoPrinter();
    t.run.LinkOutOfFolder("STAMPA.SPL");
    t.run.LinkOutOfFolder("T1.TXT");
    t.run.Run(rounds::RoundsMain,
              KeyScript()
                  .Key('A')
                  .Key('8')
                  .Key('5')  // the cross table to the printer
                  .Key('/')
                  .Key('3')
                  .Type("~~~")
                  .Append(c.keys)
                  .Pause(11)
                  .Key(' '),  // the page shown
              "ROUNDS");
    EXPECT_EQ(t.run.RowTrimmed(1), "ERRORE MOTORE N' 70 IN LINEA N' 4810 XX= 0   YY= 0")
        << c.what << "\n"
        << harness::ScreenText(t.run);
    EXPECT_EQ(t.run.RowTrimmed(2), "STAMPA.SPL punta fuori dalla cartella") << c.what;
    EXPECT_EQ(t.run.RowTrimmed(3), "Press any key to continue") << c.what;
  }
}

TEST(RoundsCorrections, NameAndCategory) {
  struct Case {
    const char* what;
    KeyScript keys;
    std::string head;
    int beeps;
  };
  const KeyScript erase_category = KeyScript().Key(sup::kBackspace).Key(sup::kBackspace);
  KeyScript erase_name;
  for (int i = 0; i < 28; ++i) erase_name.Key(sup::kBackspace);
  const Case cases[] = {
      {"category M", KeyScript().Enter().Append(erase_category).Line("M"), Head(kNames[2], " M"),
       0},
      {"category empty", KeyScript().Enter().Append(erase_category).Enter(), Head(kNames[2], "  "),
       0},
      {"name", KeyScript().Append(erase_name).Line("VERDI ANNA MARIA").Enter(),
       "VERDI ANNA MARIA" + std::string(12, ' ') + "CM", 0},
      {"no dummy name", KeyScript().Append(erase_name).Line("ZZ TOP"), Head(kNames[2]), 1},
  };
  for (const Case& c : cases) {
    Round3 t;
    t.run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('9').Line("3").Append(c.keys).Enter(),
              "ROUNDS");
    EXPECT_EQ(t.Record(3), c.head + "004B1002N2001N") << c.what;
    EXPECT_EQ(t.run.Beeps(), c.beeps) << c.what;
    EXPECT_TRUE(ScreenHas(t.run, "MENU  1 -")) << c.what;
  }
}

// A record cut short in the file (here only a name) is corrected, not a crash that loses the
// session: the missing columns read as empty.
TEST(RoundsCorrections, NameOfAShortRecord) {
  Round3 t;
  t.section.records[2] = "CORTO";
  rounds_test::WriteSection(t.run, 'A', t.section);
  t.run.Run(
      rounds::RoundsMain,
      KeyScript().Key('A').Key('9').Line("3").Append(Erase(5)).Line("LUNGO").Line("M").Enter(),
      "ROUNDS");
  EXPECT_EQ(t.Record(3), Fit("LUNGO", 28) + " M");
  EXPECT_TRUE(ScreenHas(t.run, "MENU  1 -"));
}

TEST(RoundsCorrections, WithdrawalsAreHeldForTheNextPairing) {
  ProgramRun run;
  rounds_test::Tournament(run);
  rounds_test::WriteSection(run, 'A', Round3Complete());
  const std::string before = run.ReadFile("T1.A");
  run.Run(rounds::RoundsMain,
          KeyScript()
              .Key('A')
              .Key('4')  // every result is in: menu 2
              .Key('3')
              .Line("2")
              .Line("5")
              .Line("2"),
          "ROUNDS");
  EXPECT_EQ(run.RowTrimmed(1), "Gi\x85 ritirati:  5");

  ProgramRun kept;
  rounds_test::Tournament(kept);
  rounds_test::WriteSection(kept, 'A', Round3Complete());
  kept.Run(rounds::RoundsMain,
           KeyScript().Key('A').Key('4').Key('3').Line("2").Enter().Key('6').Key(
               '4'),  // menu 1 and back: the withdrawal stays
           "ROUNDS");
  EXPECT_EQ(kept.Text(11, 15, 32), " 3 = GESTIONE DEI RITIRATI ( 1 )");
  // The records do not change: only the next pairing writes the withdrawal.
  EXPECT_EQ(kept.ReadFile("T1.A"), before);
}

// The terminal hangs up after two of the three results: both are in the file, as when the
// operator leaves the entry.
TEST(RoundsResults, AHangUpKeepsTheResultsTyped) {
  Round3 t;
  const SectionFile before = t.section;
  const sup::RunEnd end = t.run.Run(
      rounds::RoundsMain,
      KeyScript().Key('A').Key('1').Line("1").Key('1').Line("5").Key('X').Type("4").Signal(SIGHUP),
      "ROUNDS");
  EXPECT_EQ(end.kind, sup::RunEnd::kEnded);
  EXPECT_EQ(end.exit_code, 128 + SIGHUP);
  const char* added[] = {"2", "1", "0", "", "1", ""};
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(t.Record(p), before.records[p - 1] + added[p - 1]) << p;
}

TEST(RoundsCancellation, CurrentRoundOnceOnly) {
  Round3 t;
  t.run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('/').Key('1').Type("~~~").Key(' '),
            "ROUNDS");
  SectionFile round2 = t.section;
  round2.round = 2;
  round2.pairing = {6, 1, 4, 5, 2, 3};
  for (std::string& record : round2.records) record.resize(40);
  EXPECT_EQ(t.run.ReadFile("T1.A"), rounds_test::Text(round2));
  EXPECT_FALSE(t.run.HasFile("T1.ATP"));
  EXPECT_EQ(t.run.Text(4, 11, 27), "OPEN - Fine TURNO 2 SERIE A");

  // A second cancellation finds no pairing list of round 1.
  t.run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('/').Key('1').Type("~~~"), "ROUNDS");
  EXPECT_EQ(t.run.RowTrimmed(1), "Il TURNO");
  EXPECT_EQ(t.run.RowTrimmed(2),
            "IL TURNO NON E' STATO ANNULLATO, PERCHE' NON TROVATO FILE TURNO PREC.");
  EXPECT_EQ(t.run.RowTrimmed(4),
            "Se si tratta del 1' turno, usare l'opzione annulla tutti i turni.");
  EXPECT_EQ(t.run.ReadFile("T1.A"), rounds_test::Text(round2));
}

// A list of another round, or one the file does not hold whole and good, is nothing to take
// back: the message, then menu 1, nothing written.
TEST(RoundsCancellation, APairingListOfAnotherRoundIsNeverRestored) {
  struct Case {
    const char* what;
    SectionFile section;
    const char* previous;  // nullptr: no file
  };
  const Case cases[] = {
      {"round 1, stale file", rounds_test::ItaloRound1(), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n"},
      {"round 3, list of round 3", rounds_test::ItaloRound3(), "1\r\n3\r\n5\r\n2\r\n4\r\n6\r\n"},
      {"round 3, no file", rounds_test::ItaloRound3(), nullptr},
      {"round 3, a first number too large", rounds_test::ItaloRound3(),
       "1E999\r\n1\r\n4\r\n5\r\n2\r\n3\r\n"},
      {"round 3, a number too large further on", rounds_test::ItaloRound3(),
       "6\r\n1\r\n4\r\n5\r\n-9D99999\r\n3\r\n"},
      {"round 3, not a number", rounds_test::ItaloRound3(), "6\r\n1\r\nsei\r\n5\r\n2\r\n3\r\n"},
      {"round 3, an entry past the count", rounds_test::ItaloRound3(),
       "6\r\n1\r\n4\r\n7\r\n2\r\n3\r\n"},
      {"round 3, a short file", rounds_test::ItaloRound3(), "6\r\n1\r\n4\r\n"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    rounds_test::Tournament(run);
    rounds_test::WriteSection(run, 'A', c.section);
    if (c.previous) run.WriteFile("T1.ATP", c.previous);
    const auto before = run.StoredContents();
    run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('/').Key('1').Type("~~~"), "ROUNDS");
    EXPECT_EQ(run.RowTrimmed(2),
              "IL TURNO NON E' STATO ANNULLATO, PERCHE' NON TROVATO FILE TURNO PREC.")
        << c.what;
    run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('/').Key('1').Type("~~~").Key(' '),
            "ROUNDS");
    EXPECT_EQ(run.ReadFile("T1.A"), rounds_test::Text(c.section)) << c.what;
    EXPECT_EQ(run.StoredContents(), before) << c.what;
    EXPECT_TRUE(ScreenHas(run, "MENU  1 -")) << c.what;
  }
}

TEST(RoundsCancellation, AllRoundsBackToRegistrations) {
  ProgramRun run;
  rounds_test::Tournament(run);
  rounds_test::WriteSection(run, 'B', rounds_test::SwissRound1());
  run.WriteFile("T1.BTP", "1\r\n");
  sup::RunEnd end =
      run.Run(rounds::RoundsMain, KeyScript().Key('B').Key('/').Key('2').Type("~~~"), "ROUNDS");
  EXPECT_EQ(end.kind, sup::RunEnd::kStarted);
  EXPECT_EQ(end.program, "ENTRIES");
  // No dummy stays a record: the absence and the bye dummies are gone.
  std::string expected = "\"OPEN-SV\",8,0,10\r\n";
  for (int p = 1; p <= 10; ++p) expected += "\"" + Head(kNames[p - 1]) + "\"\r\n";
  EXPECT_EQ(run.ReadFile("T1.B"), expected);
  EXPECT_FALSE(run.HasFile("T1.BTP"));
  // ENTRIES takes the section again.
  run.Run([] {
    common::Config config;
    common::LoadSectionConfig("T1", config);
    auto section = std::make_unique<common::Section>();
    EXPECT_EQ(common::LoadSectionFile("T1", config, 'B', *section, common::kRegistrationLoad),
              common::SectionLoad::kLoaded);
    EXPECT_EQ(section->count, 10);
    return 0;
  });
}

TEST(RoundsDocuments, CrossTableToThePrintFile) {
  Round3 t;
  t.run.Run(rounds::RoundsMain, KeyScript().Key('A').Append(ToFile()).Key('5'), "ROUNDS");
  const char* cells[] = {"  2B+   6N=   3B  ", "  1N-   3B-   5N  ", "  4B=   2N+   1N  ",
                         "  3N=   5B+   6B  ", "  6B-   4N-   2B  ", "  5N+   1B=   4N  "};
  const char* scores[] = {"1.5", "0", "1.5", "1.5", "0", "1.5"};
  std::vector<std::string> expected = {std::string(30, ' ') + "15-12-26 - ore 10:30",
                                       "MAGISTRALE - TABELLONE fino al TURNO 3 - OPEN"};
  for (int p = 1; p <= 6; ++p)
    expected.push_back("  " + std::to_string(p) + " " + Fit(kNames[p - 1], 23) + " CM" +
                       cells[p - 1] + " = " + scores[p - 1] + " ");
  expected.push_back("");  // the credit line
  EXPECT_EQ(t.Printed(), expected);
  EXPECT_TRUE(ScreenHas(t.run, "MENU  1 -"));
}

// Up to round 7 a row holds 23 characters of the name; from round 8 on, 10.
TEST(RoundsDocuments, CrossTableFromRound8CutsTheNames) {
  const struct {
    const char* what;
    int round;
    const char* rossi;  // his groups: the rounds before played, the round in paired
    const char* bianchi;
    std::string row;
  } cases[] = {
      {"round 7", 7, "002B2002N0002B1002N2002B0002N1002B", "001N0001B2001N1001B0001N2001B1001N",
       "  1 " + Fit("ROSSI MARIO", 23) + " CM  2B+   2N-   2B=   2N+   2B-   2N=   2B   = 3 "},
      {"round 8", 8, "002B2002N0002B1002N2002B0002N1002B2002N",
       "001N0001B2001N1001B0001N2001B1001N0001B",
       "  1 ROSSI MARI CM  2B+   2N-   2B=   2N+   2B-   2N=   2B+   2N   = 4 "},
  };
  for (const auto& c : cases) {
    ProgramRun run;
    rounds_test::Tournament(run);
    run.WriteFile("T1.CFG", harness::ConfigFile({.names = {"MAGISTRALE", "B", "C", "D", "E"},
                                                 .rounds = {9, 8, 8, 8, 8},
                                                 .texts = false}));
    SectionFile s;
    s.planned = 9;
    s.round = c.round;
    s.pairing = {1, 2};
    s.records = {Head("ROSSI MARIO") + c.rossi, Head("BIANCHI LUCA") + c.bianchi};
    rounds_test::WriteSection(run, 'A', s);
    run.Run(rounds::RoundsMain, KeyScript().Key('A').Append(ToFile()).Key('5'), "ROUNDS");
    const std::string text = run.ReadFile("T1.TXT");
    EXPECT_NE(text.find("\r\n" + c.row + "\r\n"), std::string::npos) << c.what << "\n" << text;
  }
}

TEST(RoundsDocuments, PlayerCard) {
  SectionFile s = rounds_test::ItaloRound3();
  s.records[3] = Head(kNames[3]) + "003N1005BS006B";  // player 4: round 2 adjourned
  s.records[4] = Head(kNames[4]) + "006B0004NS002B";
  ProgramRun run;
  rounds_test::Tournament(run);
  rounds_test::WriteSection(run, 'A', s);
  run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('7').Line("4"), "ROUNDS");
  // The box of the column frame covers the title's last blank.
  EXPECT_EQ(run.Text(2, 11, 60), " Nome concorr.: " + Head(kNames[3]) + " - punti  1.5\xDA");
  EXPECT_EQ(run.Text(3, 72, 3), " 4 ");
  // Round, colour, opponent with his score now, points of the round and the running total;
  // the adjourned round shows no points but counts in the total.
  // The column rules stand at columns 14, 20 and 50.
  auto line = [](int round, const char* colour, int opponent, const std::string& name,
                 const char* score, const std::string& points) {
    return "   " + std::to_string(round) + "  \xB3  " + colour + " \xB3   " +
           std::to_string(opponent) + " " + Fit(name, 17) + " " + score + "  \xB3  " + points;
  };
  EXPECT_EQ(run.Text(7, 8, 54), line(1, " N", 3, kNames[2], " 1.5", " 0.5  0.5"));
  EXPECT_EQ(run.Text(8, 8, 54), line(2, "B ", 5, kNames[4], " 1.0", std::string(9, ' ')));
  EXPECT_EQ(run.Text(9, 8, 54), line(3, "B ", 6, kNames[5], " 1.5", std::string(9, ' ')));
  EXPECT_EQ(run.Text(21, 52, 14), "Nome (o num.) ");
}

TEST(RoundsDocuments, PairingListsToThePrintFile) {
  SectionFile s = rounds_test::ItaloRound3();
  s.records[0] += "2";
  s.records[2] += "0";
  s.national = {"1850,30", "0,0", "1700,20", "1600,20", "0,0", "1500,30"};
  s.international = {"", "2105", "", "", "", ""};
  ProgramRun run;
  rounds_test::Tournament(run);
  rounds_test::WriteSection(run, 'A', s);
  run.Run(rounds::RoundsMain,
          KeyScript().Key('A').Append(ToFile()).Key('6').Key('Q').Key('1').Key('6').Key('2'),
          "ROUNDS");
  const std::string rule(78, '-');
  // Names cut to 23 characters and list ratings to 5 ("f": no national rating), numbers
  // right-aligned; then the second layout, names cut to 28.
  std::vector<std::string> expected = {
      std::string(6, ' ') + "MAGISTRALE" + std::string(10, ' ') + "TURNO 3 ",
      std::string(18, ' ') + "OPEN, 15-12-26",
      rule,
      " 1' ROSSI MARIO             1850  VERDI ANNA              1700     1-  3",
      rule,
      " 2' GIALLI SARA             f     BIANCHI LUCA            2105f    5-  2",
      rule,
      " 3' NERI PAOLO              1600  BRUNI ENZO              1500     4-  6",
  };
  expected.push_back(rule);
  expected.push_back("");  // the credit line
  expected.push_back("  TORNEO MAGISTRALE");
  expected.push_back(std::string(16, ' ') + " - TURNO 3-");
  expected.push_back(rule);
  expected.push_back(
      "  1' ROSSI MARIO              TO  1850  - VERDI ANNA               TO  1700  1-0");
  expected.push_back(
      "  2' GIALLI SARA              TO  f     - BIANCHI LUCA             TO  2105f");
  expected.push_back(
      "  3' NERI PAOLO               TO  1600  - BRUNI ENZO               TO  1500 ");
  expected.push_back(rule);
  expected.push_back("");
  EXPECT_EQ(run.ReadFile("T1.TXT"), [&] {
    std::string text;
    for (const std::string& line : expected) text += line + "\r\n";
    return text;
  }());
}

TEST(RoundsDocuments, PairingListWithAnOddNumberWithdrawn) {
  ProgramRun run;
  rounds_test::Tournament(run);
  rounds_test::WriteSection(run, 'B', rounds_test::SwissRound1());
  run.Run(rounds::RoundsMain, KeyScript().Key('B').Append(ToFile()).Key('6').Key('1'), "ROUNDS");
  std::string text = run.ReadFile("T1.TXT");
  const std::string rule(78, '-');
  // The extra pairs after the boards: the unpaired player with the first withdrawn, then the
  // withdrawn two by two, names cut to 20.
  std::string tail = rule + "\r\n" + " 5' NERI PAOLO           ZX.ASSENTE 4          4- 11\r\n" +
                     " 6' MORO ELIO            ZZ.ASSENTE 10        10- 12\r\n" + rule + "\r\n\r\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(RoundsDocuments, ScoreSlips) {
  // Every answer that names no board prints all of them.
  struct Case {
    const char* answer;
    std::vector<int> boards;
  };
  const Case cases[] = {{"2", {2}},       {"", {1, 2, 3}},  {"0", {1, 2, 3}},
                        {"x", {1, 2, 3}}, {"4", {1, 2, 3}}, {"9E9", {1, 2, 3}}};
  for (const Case& c : cases) {
    Round3 t;
    t.run.Run(rounds::RoundsMain, KeyScript().Key('A').Append(ToFile()).Key('.').Line(c.answer),
              "ROUNDS");
    std::vector<std::string> lines = t.Printed();
    ASSERT_EQ(lines.size(), 15 * c.boards.size()) << c.answer;
    for (size_t i = 0; i < c.boards.size(); ++i)
      EXPECT_EQ(lines[15 * i + 2],
                "Torneo : MAGISTRALE - TURNO 3       -   tavolo:  " + std::to_string(c.boards[i]))
          << c.answer;
    EXPECT_TRUE(ScreenHas(t.run, "MENU  1 -")) << c.answer;
  }

  Round3 t;
  t.run.Run(rounds::RoundsMain, KeyScript().Key('A').Append(ToFile()).Key('.').Line("2"), "ROUNDS");
  const std::string rule(78, '-');
  const std::vector<std::string> expected = {
      rule,
      std::string(25, ' ') + "OPEN, 15-12-26",
      "Torneo : MAGISTRALE - TURNO 3       -   tavolo:  2",
      std::string(15, ' ') + "BIANCO" + std::string(30, ' ') + "NERO",
      "        GIALLI SARA              TO  -      BIANCHI LUCA             TO ",  // board 2
      "BN" + std::string(31 + 5 + 36, ' ') + "NB",
      "006-004-" + std::string(32 + 30, ' ') + "001-003-",
      "Punti  0.0     Elo  1500         5  -   2             Elo  1500     Punti  0.0",
      "",
      std::string(33, ' ') + "RISULTATO",
      std::string(5, ' ') + "Firma" + std::string(23, ' ') + "........." + std::string(23, ' ') +
          "Firma",
      "..............." + std::string(45, ' ') + "...............",
      "",
      rule,
      "",
  };
  EXPECT_EQ(t.Printed(), expected);
}

}  // namespace

namespace {

// Round 1 played, a player withdrawn in menu 2, round 2 paired and confirmed, then taken back.
TEST(RoundsEndToEnd, WithdrawalTakesEffectAtTheNextPairingAndTheRoundIsCancelled) {
  ProgramRun run;
  rounds_test::Tournament(run);
  rounds_test::WriteSection(run, 'A', rounds_test::ItaloRound1());
  const KeyScript results =
      KeyScript().Key('A').Key('1').Line("1").Key('1').Line("3").Key('X').Line("5").Key('0');
  run.Run(rounds::RoundsMain, results, "ROUNDS");
  const std::string round1 = run.ReadFile("T1.A");  // saved when the round became complete

  run.Run(rounds::RoundsMain,
          KeyScript()
              .Append(results)
              .Key('3')
              .Line("6")
              .Enter()  // menu 2: player 6 withdraws
              .Key('4')
              .Key(' ')
              .Key(' ')
              .Key('1'),  // pair round 2, see it, confirm it
          "ROUNDS");
  const std::string round2 = run.ReadFile("T1.A");
  EXPECT_EQ(round2.substr(0, round2.find("\r\n")), "\"OPEN\",8,2,6");
  EXPECT_EQ(FileLine(round2, 7), "6");  // the withdrawn player follows the boards
  const int unpaired = std::stoi(FileLine(round2, 6));
  EXPECT_EQ(FileLine(round2, 13).substr(35), common::OpponentText(unpaired) + "R0");
  EXPECT_EQ(FileLine(round2, 7 + unpaired).substr(35), "006A2");
  EXPECT_EQ(run.ReadFile("T1.ATP"), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");

  run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('/').Key('1').Type("~~~").Key(' '),
          "ROUNDS");
  EXPECT_EQ(run.ReadFile("T1.A"), round1);
  EXPECT_TRUE(ScreenHas(run, "MENU  2"));
}

}  // namespace
