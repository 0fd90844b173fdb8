// The withdrawals and returns typed in ROUNDS' menu 2: held in CODE.SRT from the moment they
// are typed until their round is paired or a round cancelled, and the records' list wherever
// that file is not this section's round's; the filler paired around them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "fixtures.h"
#include "harness/program_run.h"
#include "rounds/rounds.h"

namespace {

using harness::ProgramRun;
using rounds_test::ScreenHas;
using rounds_test::SectionFile;
using sup::KeyScript;

constexpr char kHeld[] = "T1.ART";

void Lay(ProgramRun& run, const SectionFile& section) {
  rounds_test::Tournament(run);
  rounds_test::WriteSection(run, 'A', section);
  run.WriteFile("T1.ATP", rounds_test::kRound2List);
}

// Menu 2 of the section, then `change` typed in its key 3, which ends on an empty answer.
KeyScript Typed(const std::string& change) {
  return KeyScript().Key('A').Key('4').Key('3').Type(change).Enter();
}

// Menu 2's key 4, then the pairing seen and confirmed; an impossible one shows its warning
// after one key more.
KeyScript PairAndConfirm() { return KeyScript().Key('4').Key(' ').Key(' ').Key(' ').Key('1'); }

// Section A at round 1 with the most players a section holds, every game drawn: player
// numbers of three digits, and above 127 (a signed byte's top).
SectionFile FullRound1() {
  SectionFile s;
  s.round = 1;
  for (int p = 1; p <= 254; ++p) {
    s.pairing.push_back(p);
    std::string opponent = std::to_string(p % 2 ? p + 1 : p - 1);
    opponent.insert(0, 3 - opponent.size(), '0');
    s.records.push_back(rounds_test::Head("GIOCATORE " + std::to_string(p)) + opponent +
                        (p % 2 ? "B1" : "N1"));
  }
  return s;
}

std::string Withdrawn(int count) {
  return " 3 = GESTIONE DEI RITIRATI ( " + std::to_string(count) + " )";
}

TEST(HeldWithdrawals, TheFileHoldsTheListWhileItDiffersFromTheRecords) {
  struct Case {
    const char* what;
    SectionFile section;
    std::string change;               // player numbers, each ended by Enter
    std::optional<std::string> held;  // CODE.SRT afterwards; none: no file
    const char* listed;               // the withdrawals screen at a new start
  };
  const Case cases[] = {
      {"a withdrawal", rounds_test::ItaloRound3Complete(), "3\r", "3\r\n3\r\n",
       "Gi\x85 ritirati:  3"},
      {"two withdrawals, the latest first", rounds_test::ItaloRound3Complete(), "3\r4\r",
       "3\r\n4\r\n3\r\n", "Gi\x85 ritirati:  4  3"},
      {"a withdrawal taken back", rounds_test::ItaloRound3Complete(), "3\r3\r", std::nullopt,
       "Gi\x85 ritirati: nessuno"},
      {"a return", rounds_test::ItaloRound3TwoWithdrawn(), "5\r", "3\r\n6\r\n",
       "Gi\x85 ritirati:  6"},
      {"both return", rounds_test::ItaloRound3TwoWithdrawn(), "5\r6\r", "3\r\n",
       "Gi\x85 ritirati: nessuno"},
      // The order is the pairing's.
      {"a return withdrawn again, now first", rounds_test::ItaloRound3TwoWithdrawn(), "6\r6\r",
       "3\r\n6\r\n5\r\n", "Gi\x85 ritirati:  6  5"},
      {"a return withdrawn again, in the records' order", rounds_test::ItaloRound3TwoWithdrawn(),
       "5\r5\r", std::nullopt, "Gi\x85 ritirati:  5  6"},
      {"player 100 of 254", FullRound1(), "100\r", "1\r\n100\r\n", "Gi\x85 ritirati:  100"},
      {"player 200 of 254", FullRound1(), "200\r", "1\r\n200\r\n", "Gi\x85 ritirati:  200"},
      {"player 254 of 254", FullRound1(), "254\r", "1\r\n254\r\n", "Gi\x85 ritirati:  254"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    Lay(run, c.section);
    const auto before = run.Contents();
    run.Run(rounds::RoundsMain, Typed(c.change), "ROUNDS");
    ASSERT_TRUE(ScreenHas(run, "MENU  2"));
    auto after = run.Contents();
    const auto held = after.extract(kHeld);
    EXPECT_EQ(held ? std::optional(held.mapped()) : std::nullopt, c.held);
    EXPECT_EQ(after, before);
    run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('4').Key('3'), "ROUNDS");
    EXPECT_EQ(run.RowTrimmed(1), c.listed);
  }
}

TEST(HeldWithdrawals, EachEndOfTheirRoundTakesTheFileAway) {
  struct Case {
    const char* what;
    SectionFile section;
    std::string change;
    const char* held;  // CODE.SRT once the change is typed
    KeyScript end;     // typed after a new start, from menu 2
    // The section once the end is typed.
    std::function<void(ProgramRun&)> check;
  };
  auto paired_with = [](const SectionFile& section, const std::string& change) {
    // The same keys in one run, the list never left memory.
    ProgramRun reference;
    Lay(reference, section);
    reference.Run(rounds::RoundsMain, Typed(change).Append(PairAndConfirm()), "ROUNDS");
    return [expected = reference.ReadFile("T1.A")](ProgramRun& run) {
      EXPECT_EQ(run.ReadFile("T1.A").substr(0, 14), "\"OPEN\",8,4,6\r\n");
      EXPECT_EQ(run.ReadFile("T1.A"), expected);
    };
  };
  // Menu 2 shows the list the records give, at once and after a new start.
  auto records_list = [](int count) {
    return [count](ProgramRun& run) {
      EXPECT_TRUE(ScreenHas(run, Withdrawn(count))) << harness::ScreenText(run);
      run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('4'), "ROUNDS");
      EXPECT_TRUE(ScreenHas(run, Withdrawn(count))) << harness::ScreenText(run);
    };
  };
  SectionFile round1 = rounds_test::ItaloRound1();
  for (int p = 1; p <= 6; ++p) round1.records[p - 1] += "201120"[p - 1];
  const Case cases[] = {
      {"the next round confirmed, a withdrawal", rounds_test::ItaloRound3Complete(), "2\r",
       "3\r\n2\r\n", PairAndConfirm(), paired_with(rounds_test::ItaloRound3Complete(), "2\r")},
      {"the next round confirmed, a return", rounds_test::ItaloRound3TwoWithdrawn(), "5\r",
       "3\r\n6\r\n", PairAndConfirm(), paired_with(rounds_test::ItaloRound3TwoWithdrawn(), "5\r")},
      {"the next round computed and cancelled", rounds_test::ItaloRound3TwoWithdrawn(), "5\r",
       "3\r\n6\r\n", KeyScript().Key('4').Key(' ').Key(' ').Key('2').Type("~~~").Key(' '),
       records_list(2)},
      // Round 2 had nobody withdrawn.
      {"the round in play cancelled", rounds_test::ItaloRound3Complete(), "3\r", "3\r\n3\r\n",
       KeyScript().Key('6').Key('/').Key('1').Type("~~~").Key(' '), records_list(0)},
      {"every round cancelled", rounds_test::ItaloRound3Complete(), "3\r", "3\r\n3\r\n",
       KeyScript().Key('6').Key('/').Key('2').Type("~~~"),
       [](ProgramRun& run) {
         EXPECT_EQ(run.ReadFile("T1.A").substr(0, 14), "\"OPEN\",8,0,6\r\n");
       }},
      // Two withdrawn: no bye to ask; the boards kept as they stand.
      {"the first round made again", round1, "5\r6\r", "1\r\n6\r\n5\r\n",
       KeyScript().Key('6').Key('/').Key('4').Type("~~~").Key('C').Key(' ').Key(' ').Key('1'),
       [](ProgramRun& run) {
         const std::string section = run.ReadFile("T1.A");
         EXPECT_EQ(rounds_test::FileLine(section, 12).substr(30), "006R0");
         EXPECT_EQ(rounds_test::FileLine(section, 13).substr(30), "005R0");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    Lay(run, c.section);
    run.Run(rounds::RoundsMain, Typed(c.change), "ROUNDS");
    ASSERT_EQ(run.HasFile(kHeld) ? run.ReadFile(kHeld) : "<none>", c.held);
    run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('4').Append(c.end), "ROUNDS");
    EXPECT_FALSE(run.HasFile(kHeld));
    c.check(run);
  }
}

// A file of another round is passed over; one that is not this section's is said so in one
// line under menu 1; the records' list stands for the pairing, and either file goes with the
// next save.
TEST(HeldWithdrawals, AFileNotThisSectionsRoundGivesTheRecordsList) {
  const std::string line =
      "Elenco dei ritirati in T1.ART non valido: si usano i ritirati del turno.";
  struct Case {
    const char* what;
    std::string bytes;
    bool said;
  };
  const Case cases[] = {
      {"another round's", "2\r\n5\r\n", false},
      {"a later round's", "4\r\n5\r\n", false},
      {"a player past the count", "3\r\n7\r\n", true},
      {"a number past any int", "3\r\n99999999999\r\n", true},
      {"a round past any int", "99999999999\r\n5\r\n", true},
      {"player 0", "3\r\n0\r\n", true},
      {"a player twice", "3\r\n2\r\n2\r\n", true},
      {"a round that is no number", "TRE\r\n2\r\n", true},
      {"a player that is no number", "3\r\n2a\r\n", true},
      {"an empty line", "3\r\n\r\n5\r\n", true},
      {"a last line cut short", "3\r\n2", true},
      {"nothing in it", "", true},
  };
  ProgramRun reference;
  Lay(reference, rounds_test::ItaloRound3TwoWithdrawn());
  const KeyScript pairing = KeyScript().Key('4').Append(PairAndConfirm());
  reference.Run(rounds::RoundsMain, KeyScript().Key('A').Append(pairing), "ROUNDS");
  ASSERT_EQ(reference.ReadFile("T1.A").substr(0, 14), "\"OPEN\",8,4,6\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    Lay(run, rounds_test::ItaloRound3TwoWithdrawn());
    run.WriteFile(kHeld, c.bytes);
    run.Run(rounds::RoundsMain, KeyScript().Key('A'), "ROUNDS");
    EXPECT_TRUE(ScreenHas(run, "MENU  1 -"));
    EXPECT_EQ(run.RowTrimmed(24), c.said ? line : "");
    EXPECT_TRUE(ScreenHas(run, "( 6 partecipanti - 2 ritirati)"));
    // A load alone leaves the file; a save that confirms no round takes it away (menu 1's
    // key 1 finds the round complete and saves).
    auto laid = run.Contents();
    ASSERT_EQ(laid.count(kHeld), 1u);
    EXPECT_EQ(laid.extract(kHeld).mapped(), c.bytes);
    run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('1'), "ROUNDS");
    ASSERT_TRUE(ScreenHas(run, "MENU  2"));
    auto saved = run.Contents();
    EXPECT_EQ(saved.erase(kHeld), 0u) << "the file outlived the save";
    EXPECT_EQ(saved, laid);
    run.Run(rounds::RoundsMain, KeyScript().Key('A').Append(pairing), "ROUNDS");
    EXPECT_EQ(run.ReadFile("T1.A"), reference.ReadFile("T1.A"));
    EXPECT_FALSE(run.HasFile(kHeld));
  }
}

// The filler is paired like a player: a withdrawal that leaves an even number of players gives
// one of them a point against the withdrawn player and another a board against the filler,
// unless the filler is withdrawn too, or is itself the one left without a board; with an odd
// number again it takes a board once back.
TEST(Withdrawals, TheFillerIsPairedLikeAPlayer) {
  // Round 2 with 3 and the filler withdrawn, every result in: 1-5 1-0, 2-4 draw.
  SectionFile both_out = rounds_test::ItaloFillerRound1();
  both_out.round = 2;
  both_out.pairing = {1, 5, 2, 4, 6, 3};
  const char* round2[] = {"005B2", "004B1", "006R0", "002N1", "001N0", "003R0"};
  for (int p = 1; p <= 6; ++p) both_out.records[p - 1] += round2[p - 1];
  // Round 1 with 1-2 drawn too: the filler alone has the lowest score.
  SectionFile filler_lowest = rounds_test::ItaloFillerRound1();
  filler_lowest.records[0].replace(30, 5, "002B1");
  filler_lowest.records[1].replace(30, 5, "001N1");
  struct Case {
    const char* what;
    SectionFile section;
    std::string change;
    const char* groups;  // the new round's, players 1 to 6 (the filler)
  };
  const Case cases[] = {
      {"nobody withdrawn", rounds_test::ItaloFillerRound1(), "", "005B 004B 006N 002N 001N 003B"},
      {"a withdrawal: a point against him, a board against the filler",
       rounds_test::ItaloFillerRound1(), "3\r", "005B 003A2 002R0 006N 001N 004B"},
      {"the filler withdrawn too", rounds_test::ItaloFillerRound1(), "3\r6\r",
       "005B 004B 006R0 002N 001N 003R0"},
      {"the player back, the filler still withdrawn", both_out, "3\r",
       "004N 006A2 005B 001B 003N 002R0"},
      {"the player and the filler back", both_out, "3\r6\r", "004N 006N 005B 001B 003N 002B"},
      {"the filler left without a board: the point against him is its own", filler_lowest, "3\r",
       "005B 004N 006R0 002B 001N 003A2"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Lay(run, c.section);
    run.Run(rounds::RoundsMain, Typed(c.change).Key('4').Type(std::string(60, '9')).Key('1'),
            "ROUNDS");
    const std::string file = run.ReadFile("T1.A");
    const int round = c.section.round + 1;
    std::string groups;
    for (int p = 1; p <= 6; ++p) {
      const std::string record = rounds_test::FileLine(file, 7 + p);
      groups += (p > 1 ? " " : "") + record.substr(30 + 5 * (round - 1));
    }
    EXPECT_EQ(groups, c.groups) << c.what;
  }
}

}  // namespace
