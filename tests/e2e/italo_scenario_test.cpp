// An Italo-Swiss section played from the first registration to the final standings through
// ENTRIES, ROUNDS and FINALS, the files checked after every round.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "harness/national_list_line.h"
#include "harness/program_run.h"
#include "invariants.h"

namespace {

using sup::KeyScript;

constexpr int kPlayers = 40;
constexpr int kRounds = 7;

std::string PlayerName(int i) {
  static const char* const kSurnames[] = {"VERDI", "NERI",  "GIALLI", "BRUNI", "ROSA",
                                          "CONTI", "FERRI", "MORO",   "GALLI", "COSTA"};
  return std::string(kSurnames[i % 10]) + " " + static_cast<char>('A' + i / 10) +
         static_cast<char>('A' + i % 7) + ".";
}

// One record of the national list: 71 characters and CR LF.
std::string National(const std::string& name, const std::string& place, const std::string& category,
                     const std::string& rating) {
  return harness::NationalListLine(
      {.name = name, .place = place, .category = category, .rating = rating});
}
// One record of the international list: 64 characters and CR LF.
std::string International(const std::string& name, const std::string& title,
                          const std::string& rating) {
  std::string text = name;
  text.resize(32, ' ');
  return "12345678" + text + title + "ITA" + rating + " 12    1980  20\r\n";
}
const std::string kNationalList =
    National("ROSSI LUCA", "TO", "1N", "2250") + National("ROSSI MARIO", "RM", "CM", "2050");
const std::string kInternationalList =
    International("Bianchi, Anna", "wf", "2210") + International("Rossini, Marco", "  ", "1980");

// The result typed for a board: mostly the higher rated (lower number) wins, some draws.
char ResultKey(int round, int white, int black) {
  int mix = (white * 7 + black * 3 + round) % 6;
  if (mix == 0) return 'X';
  if (mix == 1) return white > black ? '1' : '0';  // an upset
  return white < black ? '1' : '0';
}

using e2e::Board;
using e2e::Boards;

class ItaloScenario : public ::testing::Test {
 protected:
  harness::ProgramRun run;

  e2e::SectionData Section() { return e2e::ParseSection(run.ReadFile("T1.A")); }

  // Each run ends waiting for a key with its script used up: no key left over, nothing
  // handed to a program the scenario did not expect.
  void Chain(const std::string& first, const KeyScript& keys,
             const std::vector<std::string>& expected) {
    std::vector<std::string> programs = run.Chain(first, keys);
    EXPECT_EQ(programs, expected);
    EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone);
  }

  // Types the results of `boards` by their White players; a script in `special` replaces the
  // result key of the board its White plays.
  static void TypeResults(KeyScript& keys, int round, const std::vector<Board>& boards,
                          const std::map<int, KeyScript>& special) {
    for (const Board& b : boards) {
      keys.Line(std::to_string(b.white));
      auto it = special.find(b.white);
      if (it != special.end())
        keys.Append(it->second);
      else
        keys.Key(ResultKey(round, b.white, b.black));
    }
  }
};

TEST_F(ItaloScenario, FortyPlayersFromRegistrationToFinalStandings) {
  // A new tournament; the configuration gives section A six rounds. The first two players
  // come from the rating lists (the national one, then the international one), the others
  // are registered by hand.
  run.WriteFile("DUDAVARA.TXT", kNationalList).WriteFile("WRLST3.TXT", kInternationalList);
  KeyScript keys = KeyScript().Line("1").Line("T1").Line("OPEN").Key('Z').Key('R');
  for (int i = 1; i <= 5; ++i)
    keys.Enter()
        .Key(sup::kBackspace)
        .Key(sup::kBackspace)
        .Line(i == 1 ? std::to_string(kRounds) : "8");
  keys.Line("TORINO").Line("BIANCHI").Line("1 MAGGIO").Key('C');
  keys.Key('I').Key('A').Line("ROSSI L").Key('*').Key('1').Enter().Enter().Enter();
  keys.Key('I').Key('A').Line("BIANCHI").Key('1').Enter().Enter().Enter();
  keys.Key('A').Key('1');
  for (int i = 3; i <= kPlayers; ++i)
    keys.Line(PlayerName(i))
        .Line("TO")
        .Enter()
        .Line(std::to_string(2400 - 25 * i))
        .Enter()
        .Line("");
  keys.Enter();
  Chain("ENTRIES", keys, {"ENTRIES"});
  e2e::SectionData s = Section();
  e2e::CheckSection(s, true);
  ASSERT_EQ(s.count, kPlayers);
  EXPECT_EQ(s.Record(1), "ROSSI LUCA               TO 1N");
  EXPECT_EQ(s.Record(2), "Bianchi, Anna            ITAFM");
  EXPECT_EQ(s.Record(kPlayers),
            PlayerName(kPlayers) + std::string(25 - PlayerName(kPlayers).size(), ' ') + "TO CM");
  EXPECT_EQ(e2e::FileLines(run.ReadFile("T1.AEL")).at(0), "2250,30");

  // The draw of the entry order (its list to the print file); the empty registration run
  // saves the drawn order; the destination back to the screen.
  const std::vector<std::string> registered = s.records;
  Chain("ENTRIES",
        KeyScript()
            .Key('A')
            .Key('5')
            .Key('5')
            .Key('6')
            .Idle(3)
            .Key(' ')
            .Key(' ')
            .Key('1')
            .Enter()
            .Key('5'),
        {"ENTRIES"});
  s = Section();
  e2e::CheckSection(s, true);
  EXPECT_NE(s.records, registered);
  EXPECT_TRUE(std::is_permutation(s.records.begin(), s.records.end(), registered.begin(),
                                  registered.end()));
  // The ratings follow their players.
  const std::vector<std::string> ratings = e2e::FileLines(run.ReadFile("T1.AEL"));
  ASSERT_EQ(static_cast<int>(ratings.size()), kPlayers);
  for (int p = 1; p <= kPlayers; ++p) {
    auto at = std::find(registered.begin(), registered.end(), s.Record(p));
    const int i = static_cast<int>(at - registered.begin()) + 1;
    if (i >= 3) {
      EXPECT_EQ(ratings[p - 1], std::to_string(2400 - 25 * i) + ",30") << s.Record(p);
    }
  }

  // Round 1 by the Italo-Swiss rule, then on to ROUNDS.
  Chain("ENTRIES", KeyScript().Key('A').Key('7').Key(' ').Key('1').Key('1').Key('F'),
        {"ENTRIES", "ROUNDS"});
  s = Section();
  ASSERT_EQ(s.round, 1);
  EXPECT_EQ(s.planned, kRounds);
  e2e::CheckSection(s, false);

  constexpr int kAdjournedRound = 2, kWithdrawn = 6, kWithdrawnRound = 4;
  int adjourned_white = 0, adjourned_black = 0;
  for (int round = 1; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // The results board by board: a forfeit in round 1, an adjourned game in round 2 that
    // is settled (White wins) before the results of round 3.
    KeyScript results = KeyScript().Key('A');
    std::map<int, KeyScript> special;
    std::vector<Board> boards = Boards(s);
    ASSERT_EQ(static_cast<int>(boards.size()), kPlayers / 2 - (round == kWithdrawnRound));
    if (round == 1) special[boards.back().white] = KeyScript().Key('F').Key('1');
    if (round == kAdjournedRound) {
      adjourned_white = boards.front().white;
      adjourned_black = boards.front().black;
      special[adjourned_white] = KeyScript().Key('S');
    }
    if (round == kAdjournedRound + 1) results.Key('2').Key('1').Key('S');
    results.Key('1');
    TypeResults(results, round, boards, special);
    Chain("ROUNDS", results, {"ROUNDS"});
    s = Section();
    e2e::CheckSection(s, true);
    if (round == 1) {
      EXPECT_EQ(e2e::GroupAt(s.Record(boards.back().white), 1).kind, 'F');
      EXPECT_EQ(e2e::GroupAt(s.Record(boards.back().black), 1).result, '0');
    }
    if (round == kAdjournedRound) {
      EXPECT_EQ(e2e::GroupAt(s.Record(adjourned_white), round).result, 'S');
      EXPECT_EQ(e2e::GroupAt(s.Record(adjourned_black), round).result, 'S');
    }
    if (round == kAdjournedRound + 1) {
      EXPECT_EQ(e2e::GroupAt(s.Record(adjourned_white), kAdjournedRound).result, '2');
      EXPECT_EQ(e2e::GroupAt(s.Record(adjourned_black), kAdjournedRound).result, '0');
    }

    // Menu 1 finds no result missing and opens menu 2; a withdrawal before round 4, the
    // readmission before round 5; the next round computed and confirmed (the keys after the
    // pauses of the lists are ignored by the choice).
    KeyScript pairing = KeyScript().Key('A').Key('4');
    if (round == kWithdrawnRound - 1 || round == kWithdrawnRound)
      pairing.Key('3').Line(std::to_string(kWithdrawn)).Enter();
    pairing.Key('4');
    for (int i = 0; i < 60; ++i) pairing.Key('9');
    pairing.Key('1');
    Chain("ROUNDS", pairing, {"ROUNDS"});
    s = Section();
    ASSERT_EQ(s.round, round + 1);
    e2e::CheckSection(s, false);
    EXPECT_TRUE(e2e::Rematches(s, s.round).empty());
    EXPECT_EQ(e2e::GroupAt(s.Record(kWithdrawn), s.round).kind == 'R', s.round == kWithdrawnRound);
  }

  // ROUNDS leaves a section whose last round is paired to FINALS.
  const std::string paired = run.ReadFile("T1.A");
  Chain("ROUNDS", KeyScript().Key('A'), {"ROUNDS"});
  EXPECT_EQ(run.RowTrimmed(3).substr(24), "PROGRAMMA    T U R N I");
  EXPECT_EQ(run.ReadFile("T1.A"), paired);

  // The last round in FINALS, then the final standings to "FILE ".
  KeyScript last = KeyScript().Key('F').Key('A').Key('1');
  TypeResults(last, kRounds, Boards(s), {});
  last.Key('8').Key('8').Key('1');
  Chain("ROUNDS", last, {"ROUNDS", "FINALS"});
  s = Section();
  e2e::CheckSection(s, true);
  EXPECT_TRUE(e2e::Rematches(s, s.round).empty());
  const std::string printed = run.ReadFile("T1.TXT");
  EXPECT_NE(printed.find("CLASSIFICA FINALE"), std::string::npos);
  std::vector<e2e::StandingsLine> lines = e2e::ParseStandings(printed);
  e2e::CheckStandings(s, lines, [&](int p) { return e2e::BuchholzCut1(s, p); });
  // Equal score and Buchholz: the higher discarded score first.
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].score == lines[i - 1].score && lines[i].tie_break == lines[i - 1].tie_break) {
      EXPECT_LE(lines[i].discarded, lines[i - 1].discarded) << "place " << i + 1;
    }
  }
  e2e::CheckPositions(run.ReadFile("T1.ACL"), lines);
}

}  // namespace
