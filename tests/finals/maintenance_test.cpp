// FINALS' delicate maintenance: cancelling the last round behind the confirmation code,
// correcting a past result, a name and a category.
#include <gtest/gtest.h>
#include <signal.h>

#include <string_view>

#include "common/files/player_record.h"
#include "results_fixture.h"
#include "support/support.h"

namespace {

using finals_test::ScreenHas;
using finals_test::SixPlayers;
using finals_test::SixRecord;
using harness::ProgramRun;
using sup::KeyScript;

// The pairing list of round 3 (2-6, 3-1, 4-5), as ROUNDS kept it.
constexpr const char* kRound3List = "2\r\n6\r\n3\r\n1\r\n4\r\n5\r\n";

struct Section {
  ProgramRun run;
  std::string file;
  explicit Section(const std::string& last, const char* previous = kRound3List)
      : file(SixPlayers(last)) {
    finals_test::TournamentT1(run);
    run.WriteFile("T1.A", file);
    if (previous) run.WriteFile("T1.ATP", previous);
  }
};

KeyScript Cancel(const char* code = "~~~") {
  return KeyScript().Key('A').Key('/').Key('1').Type(code);
}

TEST(FinalsMaintenance, CancellingTheLastRoundStartsRounds) {
  Section t("   ");
  t.run.Run(finals::FinalsMain, Cancel(), "FINALS");
  EXPECT_EQ(t.run.LastEnd().kind, sup::RunEnd::kStarted);
  EXPECT_EQ(t.run.LastEnd().program, "ROUNDS");
  EXPECT_EQ(t.run.RowTrimmed(1), "Il TURNO 4 \x8A ANNULLATO.");
  std::vector<std::vector<finals_test::Game>> three(finals_test::kSixRounds.begin(),
                                                    finals_test::kSixRounds.end() - 1);
  EXPECT_EQ(
      t.run.ReadFile("T1.A"),
      finals_test::SectionFile("OPEN TORINO", 4, 3,
                               finals_test::Records(finals_test::kSixHeads, three), three.back()));
  EXPECT_FALSE(t.run.HasFile("T1.ATP"));  // used once
}

TEST(FinalsMaintenance, CancellationRefusedLeavesTheSection) {
  struct Case {
    const char* what;
    const char* last;
    const char* previous;
    const char* code;
    bool message;  // ROUNDS' message that nothing was cancelled
  };
  const Case cases[] = {
      {"no previous pairing file", "   ", nullptr, "~~~", true},
      {"short file", "   ", "2\r\n6\r\n3\r\n", "~~~", true},
      {"a first number too large", "   ", "1E999\r\n6\r\n3\r\n1\r\n4\r\n5\r\n", "~~~", true},
      {"not a number", "   ", "2\r\nsei\r\n3\r\n1\r\n4\r\n5\r\n", "~~~", true},
      {"an entry past the count", "   ", "2\r\n6\r\n3\r\n1\r\n4\r\n7\r\n", "~~~", true},
      {"a player twice", "   ", "2\r\n6\r\n3\r\n1\r\n4\r\n4\r\n", "~~~", true},
      {"list of the last round", "   ", "6\r\n5\r\n1\r\n4\r\n2\r\n3\r\n", "~~~", true},
      {"a result of the round in", "1  ", kRound3List, "~~~", false},
      {"wrong code", "   ", kRound3List, "x~~", false},
  };
  for (const Case& c : cases) {
    Section t(c.last, c.previous);
    const auto before = t.run.StoredContents();
    t.run.Run(finals::FinalsMain, Cancel(c.code), "FINALS");
    EXPECT_NE(t.run.LastEnd().kind, sup::RunEnd::kStarted) << c.what;
    EXPECT_EQ(t.run.ReadFile("T1.A"), t.file) << c.what;
    EXPECT_EQ(t.run.StoredContents(), before) << c.what;
    EXPECT_FALSE(ScreenHas(t.run, "ANNULLATO.")) << c.what;
    EXPECT_EQ(
        ScreenHas(t.run, "IL TURNO NON E' STATO ANNULLATO, PERCHE' NON TROVATO FILE TURNO PREC."),
        c.message)
        << c.what;
    if (c.message) {
      // The key that the message waits for leads back to the menu, still with nothing written.
      t.run.Run(finals::FinalsMain, Cancel(c.code).Key(' '), "FINALS");
      EXPECT_EQ(t.run.StoredContents(), before) << c.what;
    }
    EXPECT_TRUE(ScreenHas(t.run, "MENU 1")) << c.what;
  }
}

TEST(FinalsMaintenance, PastResultRewritesBothGroups) {
  // Round 2, board 1-2, won by Black; called through Black.
  struct Case {
    const char* keys;
    const char* white;  // group of round 2 in player 1's record
    const char* black;
    const char* scores;
  };
  const Case cases[] = {
      {"1", "002B2", "001N0", "num. 1 punti 3.5  - num. 2 punti 2 -"},
      {"F0", "002F0", "001G2", "num. 1 punti 2.5  - num. 2 punti 3 -"},
      {"Z", "002BZ", "001NZ", "num. 1 punti 2.5  - num. 2 punti 2 -"},
  };
  for (const Case& c : cases) {
    Section t("0XX");
    t.run.Run(finals::FinalsMain,
              KeyScript()
                  .Key('A')
                  .Key('6')
                  .Key('/')
                  .Key('3')
                  .Type("~~~")
                  .Line("2")
                  .Line("2")
                  .Key('S')
                  .Type(c.keys),
              "FINALS");
    EXPECT_TRUE(ScreenHas(t.run, "0-1")) << c.keys;  // the old result, White first
    EXPECT_TRUE(ScreenHas(t.run, std::string("CORREZIONE EFFETTUATA  : ") + c.scores)) << c.keys;
    EXPECT_TRUE(ScreenHas(t.run, "Vuoi cambiare ? (S-N)")) << c.keys;  // for the same game
    const std::string file = t.run.ReadFile("T1.A");
    EXPECT_EQ(SixRecord(file, 1).substr(35, 5), c.white) << c.keys;
    EXPECT_EQ(SixRecord(file, 2).substr(35, 5), c.black) << c.keys;
  }
}

KeyScript CorrectRound2Of(const char* player) {
  return KeyScript().Key('A').Key('6').Key('/').Key('3').Type("~~~").Line("2").Line(player);
}

// "S" after a correction corrects the same game again, from the first correction's scores;
// "N" goes on to another round.
TEST(FinalsMaintenance, PastResultAgainThenAnotherRound) {
  const KeyScript twice = CorrectRound2Of("2").Key('S').Key('1').Key('S').Key('X');
  Section t("0XX");
  t.run.Run(finals::FinalsMain, twice, "FINALS");
  EXPECT_TRUE(ScreenHas(t.run, "CORREZIONE EFFETTUATA  : num. 1 punti 3  - num. 2 punti 2.5 -"));
  const std::string file = t.run.ReadFile("T1.A");
  EXPECT_EQ(SixRecord(file, 1).substr(35, 5), "002B1");
  EXPECT_EQ(SixRecord(file, 2).substr(35, 5), "001N1");

  Section next("0XX");
  next.run.Run(finals::FinalsMain, KeyScript().Append(twice).Key('N'), "FINALS");
  EXPECT_EQ(next.run.RowTrimmed(10),
            std::string(19, ' ') + "Correz. risultato errato  TURNO num.__");
}

// A bye ("A") against a withdrawn player ("R"), or an opponent outside the section, is no game
// to correct: the message and a key, the section as it was. A board against the filler is one.
TEST(FinalsMaintenance, PastRoundWithoutAGameIsRefused) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> groups;  // round 2's (or a head), replaced
    const char* player;
    bool refused;
  };
  const std::pair<const char*, const char*> bye[] = {{"004B0", "004A2"}, {"006N2", "006R0"}};
  const Case cases[] = {
      {"the bye, called through its player", {bye[0], bye[1]}, "6", true},
      {"the bye, called through the withdrawn player", {bye[0], bye[1]}, "4", true},
      {"an opponent just past the count", {{"002B0", "007B0"}}, "1", true},
      {"a game of the round with the bye", {bye[0], bye[1]}, "5", false},
      {"a game against the last player", {}, "4", false},
      // Player 6 as the filler, which lost to 4 in round 2.
      {"a board against the filler",
       {{finals_test::kSixHeads[5].c_str(), common::kFillerDummy}},
       "6",
       false},
  };
  for (const Case& c : cases) {
    Section t("0XX");
    for (const auto& [from, to] : c.groups)
      t.file.replace(t.file.find(from), std::string_view(from).size(), to);
    t.run.WriteFile("T1.A", t.file);
    const auto before = t.run.StoredContents();
    t.run.Run(finals::FinalsMain, CorrectRound2Of(c.player), "FINALS");
    EXPECT_EQ(t.run.RowTrimmed(25),
              c.refused ? "TURNO SENZA PARTITA (BYE, RITIRO O ASSENZA): NON SI CORREGGE  batti un "
                          "tasto"
                        : "")
        << c.what;
    EXPECT_EQ(ScreenHas(t.run, "Vuoi cambiare ? (S-N)"), !c.refused) << c.what;
    if (!c.refused) continue;
    t.run.Run(finals::FinalsMain, CorrectRound2Of(c.player).Key('S').Key('X'), "FINALS");
    EXPECT_EQ(t.run.RowTrimmed(10), std::string(19, ' ') + "Correz. risultato errato  TURNO num.X_")
        << c.what;
    EXPECT_EQ(t.run.StoredContents(), before) << c.what;
  }
}

TEST(FinalsMaintenance, PastResultShowsADrawOnlyForHalfAPointEach) {
  Section t("0XX");
  // Round 2 of board 1-2 stored as a half point to White only.
  std::string file = t.file;
  file.replace(file.find("002B0"), 5, "002B1");
  file.replace(file.find("001N2"), 5, "001N0");
  t.run.WriteFile("T1.A", file);
  t.run.Run(finals::FinalsMain,
            KeyScript().Key('A').Key('6').Key('/').Key('3').Type("~~~").Line("2").Line("1"),
            "FINALS");
  EXPECT_TRUE(ScreenHas(t.run, "BIANCHI LUCA.5-0"));
  // The last round is not corrected here: round 4 leaves to the section menu.
  t.run.Run(finals::FinalsMain,
            KeyScript().Key('A').Key('6').Key('/').Key('3').Type("~~~").Line("4").Idle(), "FINALS");
  EXPECT_TRUE(ScreenHas(t.run, "MENU 2"));
  EXPECT_EQ(t.run.ReadFile("T1.A"), file);
}

TEST(FinalsMaintenance, NameAndCategory) {
  const KeyScript erase_name = KeyScript().Type(std::string(28, '\b'));
  struct Case {
    const char* what;
    KeyScript keys;  // after the player is found
    std::string head;
  };
  const Case cases[] = {
      {"both kept", KeyScript().Enter().Enter(), common::RecordHead("VERDI ANNA", "RM", "CM")},
      {"empty name", KeyScript().Append(erase_name).Enter(),
       common::RecordHead("VERDI ANNA", "RM", "CM")},
      {"both typed", KeyScript().Append(erase_name).Line("VERDI ANNA MARIA").Type("\b\b").Line("M"),
       "VERDI ANNA MARIA" + std::string(12, ' ') + " M"},
      {"a hang-up saves the name and drops the category being typed",
       KeyScript().Append(erase_name).Line("VERDI ANNA MARIA").Type("\bM").Signal(SIGHUP),
       "VERDI ANNA MARIA" + std::string(12, ' ') + "CM"},
  };
  for (const Case& c : cases) {
    Section t("0XX");
    t.run.Run(finals::FinalsMain,
              KeyScript().Key('A').Key('6').Key('9').Line("3").Append(c.keys).Enter().Idle(),
              "FINALS");
    const std::string record = SixRecord(t.run.ReadFile("T1.A"), 3);
    EXPECT_EQ(record.substr(0, 30), c.head) << c.what;
    EXPECT_EQ(record.substr(30), SixRecord(t.file, 3).substr(30)) << c.what;
  }
}

}  // namespace
