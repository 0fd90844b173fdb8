// A Lim Swiss section of thirty players over six rounds, from registration to the last
// result: players 4 and 9 absent in round 1 (half a point and none), 4 back for round 2 and 9
// for round 3, rounds 2, 3 and 6 paired with colour priority, 4 and 5 with rating priority,
// round 3 cancelled and paired again, the last round's results in FINALS. The section file is
// checked after every step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "harness/program_run.h"
#include "invariants.h"

namespace {

using harness::ProgramRun;
using harness::ScreenText;
using sup::KeyScript;

constexpr int kPlayers = 30;
constexpr int kRounds = 6;

std::string Name(int i) {
  return "GIOCATORE " + std::string(i < 10 ? "0" : "") + std::to_string(i);
}

// An opponent's number as a record holds it: three digits.
std::string Number3(int n) {
  std::string text = std::to_string(n);
  return std::string(3 - text.size(), '0') + text;
}

e2e::SectionData Section(const ProgramRun& run) { return e2e::ParseSection(run.ReadFile("T1.A")); }

// The result of a game by one rule: the lower number wins, neighbours in number draw.
char ResultKey(int white, int black) {
  return std::abs(white - black) == 1 ? 'X' : white < black ? '1' : '0';
}
char WhiteResult(int white, int black) {
  return std::abs(white - black) == 1 ? '1' : white < black ? '2' : '0';
}

// Menu 1 of section A: every game of the current round over the board, typed by White's
// number.
KeyScript Results(const e2e::SectionData& s) {
  KeyScript keys;
  keys.Key('A').Key('1');
  for (size_t i = 0; i + 1 < s.pairing.size(); i += 2) {
    const int w = s.pairing[i], b = s.pairing[i + 1];
    const e2e::Group g = e2e::GroupAt(s.Record(w), s.round);
    if (g.kind == 'B' && g.opponent == b) keys.Line(std::to_string(w)).Key(ResultKey(w, b));
  }
  return keys;
}

// Menu 2: the players toggled back in, the pairing under `priority`, seen and confirmed.
KeyScript Pairing(char priority, const std::vector<int>& readmitted) {
  KeyScript keys;
  if (!readmitted.empty()) {
    keys.Key('3');
    for (int p : readmitted) keys.Line(std::to_string(p));
    keys.Enter();
  }
  keys.Key('4').Key(priority);
  for (int i = 0; i < 24; ++i) keys.Key('9');  // the pauses of the screens and lists
  return keys.Key('1');
}

// Every game of the round has the rule's result on both sides.
void ExpectResults(const e2e::SectionData& s) {
  for (int p = 1; p <= s.count; ++p) {
    const e2e::Group g = e2e::GroupAt(s.Record(p), s.round);
    if (g.kind == 'B') {
      EXPECT_EQ(g.result, WhiteResult(p, g.opponent)) << "player " << p << " round " << s.round;
    }
  }
}

void ExpectNoRematch(const e2e::SectionData& s) {
  EXPECT_TRUE(e2e::Rematches(s, s.round).empty()) << "a rematch in round " << s.round;
}

// The group of `player` in the latest round.
e2e::Group Latest(const e2e::SectionData& s, int player) {
  return e2e::GroupAt(s.Record(player), s.round);
}

TEST(LimScenario, ThirtyPlayersSixRounds) {
  ProgramRun run;

  // ENTRIES in an empty folder: tournament T1, six rounds in section A, thirty players by
  // hand (category and K as offered), then the Swiss round 1 with White for number 1.
  KeyScript entries;
  entries.Line("1").Line("T1").Line("OPEN");
  // The configuration: six rounds for section A, the rest as offered.
  entries.Key('Z').Key('R').Enter().Key(sup::kBackspace).Key(sup::kBackspace);
  entries.Line(std::to_string(kRounds));
  for (int i = 0; i < 4 * 2 + 3; ++i) entries.Enter();
  entries.Key('C').Key('A').Key('1');
  for (int i = 1; i <= kPlayers; ++i)
    entries.Line(Name(i)).Line("TO").Enter().Line(std::to_string(2200 - 10 * i)).Enter().Enter();
  entries.Enter();
  entries.Key('8').Key(' ').Key('B').Line("4").Key('X').Line("9").Key('0').Enter();
  entries.Key(' ').Key('1').Key('1');
  EXPECT_EQ(run.Chain("ENTRIES", KeyScript(entries).Key('F')),
            (std::vector<std::string>{"ENTRIES", "ROUNDS"}));

  e2e::SectionData s = Section(run);
  ASSERT_EQ(s.title, "OPEN-SV");
  ASSERT_EQ(s.round, 1);
  EXPECT_EQ(s.planned, kRounds);
  ASSERT_EQ(s.count, kPlayers + 2) << "one dummy for each absent player";
  e2e::CheckSection(s, false);
  for (int p = 1; p <= kPlayers; ++p) EXPECT_EQ(s.Record(p).substr(0, 12), Name(p));
  // Each absent player against his dummy, after the players.
  EXPECT_EQ(s.Record(4).substr(30), Number3(kPlayers + 1) + "R1");
  EXPECT_EQ(s.Record(9).substr(30), Number3(kPlayers + 2) + "R0");
  EXPECT_EQ(s.Record(kPlayers + 1), "ZX.ASSENTE 4                  004R0");
  EXPECT_EQ(s.Record(kPlayers + 2), "ZX.ASSENTE 9                  009R0");
  EXPECT_EQ(s.pairing[0], 1) << "number 1 has White on board 1";

  // Each round: the results, the check, then the pairing of the next round.
  struct Step {
    char priority;
    std::vector<int> readmitted;
  };
  const Step steps[] = {{'C', {4}}, {'C', {9}}, {'R', {}}, {'R', {}}, {'C', {}}};
  std::string round2_complete, round3_first;
  for (const Step& step : steps) {
    const int next = s.round + 1;
    SCOPED_TRACE("pairing round " + std::to_string(next));
    run.Chain("ROUNDS", Results(s));
    e2e::SectionData done = Section(run);
    ASSERT_EQ(done.round, s.round);
    e2e::CheckSection(done, true);
    ExpectResults(done);
    if (next == 3) round2_complete = run.ReadFile("T1.A");

    // Every result in: menu 1 goes on to menu 2.
    const KeyScript pairing =
        KeyScript().Key('A').Key('4').Append(Pairing(step.priority, step.readmitted));
    run.Chain("ROUNDS", pairing);
    ASSERT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone);
    s = Section(run);
    ASSERT_EQ(s.round, next) << ScreenText(run);
    e2e::CheckSection(s, false);
    ExpectNoRematch(s);
    for (int p : step.readmitted) {
      const e2e::Group g = Latest(s, p);
      EXPECT_TRUE(g.kind == 'B' || g.kind == 'N' || g.kind == 'F') << "player " << p << " back";
    }

    if (next == 2) {
      // Three withdrawn in round 2 (the two dummies and 9): the bye's point stands against
      // the first of them, the dummy named after player 4.
      int byes = 0;
      for (int p = 1; p <= kPlayers; ++p) {
        const e2e::Group g = Latest(s, p);
        if (g.kind != 'A') continue;
        ++byes;
        EXPECT_EQ(g.opponent, kPlayers + 1) << "player " << p;
        EXPECT_EQ(Latest(s, kPlayers + 1).opponent, p);
      }
      EXPECT_EQ(byes, 1);
    }
    if (next == 3) {
      // Player 9 is still out in round 2, back in round 3.
      EXPECT_EQ(e2e::GroupAt(s.Record(9), 2).kind, 'R');
      round3_first = run.ReadFile("T1.A");
      // Cancelled: round 2 complete again. Paired again the same way: the same round.
      run.Chain("ROUNDS", KeyScript().Key('A').Key('/').Key('1').Type("~~~").Key(' '));
      EXPECT_EQ(run.ReadFile("T1.A"), round2_complete);
      const KeyScript pairing =
          KeyScript().Key('A').Key('4').Append(Pairing(step.priority, step.readmitted));
      run.Chain("ROUNDS", pairing);
      EXPECT_EQ(run.ReadFile("T1.A"), round3_first);
      s = Section(run);
    }
  }

  // The last round is for FINALS: ROUNDS hands over, the results go in there.
  ASSERT_EQ(s.round, kRounds);
  // Then the final standings to "FILE " (the destination twice, then the standings).
  EXPECT_EQ(run.Chain("ROUNDS", KeyScript().Key('F').Append(Results(s)).Key('8').Key('8').Key('1')),
            (std::vector<std::string>{"ROUNDS", "FINALS"}));
  s = Section(run);
  ASSERT_EQ(s.round, kRounds);
  e2e::CheckSection(s, true);
  ExpectResults(s);
  ExpectNoRematch(s);

  // The absent players' round 1 points count; the dummies stay out of every round.
  EXPECT_EQ(e2e::GroupAt(s.Record(4), 1).result, '1');
  EXPECT_EQ(e2e::GroupAt(s.Record(9), 1).result, '0');
  for (int d : {kPlayers + 1, kPlayers + 2})
    for (int r = 1; r <= kRounds; ++r) EXPECT_EQ(e2e::GroupAt(s.Record(d), r).kind, 'R') << d;
  // Half points over the section: one point per board, half a point for 4's absence.
  int total = 0;
  for (int p = 1; p <= kPlayers; ++p) total += e2e::ScoreOf(s.Record(p), kRounds);
  int boards = 0;
  for (int r = 1; r <= kRounds; ++r)
    for (int p = 1; p <= kPlayers; ++p) {
      const e2e::Group g = e2e::GroupAt(s.Record(p), r);
      if ((g.kind == 'B' || g.kind == 'F') && g.opponent <= kPlayers) ++boards;
    }
  int byes = 0;
  for (int r = 1; r <= kRounds; ++r)
    for (int p = 1; p <= kPlayers; ++p) {
      const e2e::Group g = e2e::GroupAt(s.Record(p), r);
      if (g.kind == 'A' || ((g.kind == 'F' || g.kind == 'G') && g.opponent > kPlayers))
        byes += e2e::HalfPoints(g.result, 0);
    }
  EXPECT_EQ(total, 2 * boards + 1 + byes);

  // The printed standings against scores and Buchholz cut 1 worked out here.
  const std::string printed = run.ReadFile("T1.TXT");
  EXPECT_NE(printed.find("CLASSIFICA FINALE"), std::string::npos);
  std::vector<e2e::StandingsLine> lines = e2e::ParseStandings(printed);
  EXPECT_EQ(lines.size(), static_cast<size_t>(kPlayers));
  e2e::CheckStandings(s, lines, [&](int p) { return e2e::BuchholzCut1(s, p); });
}

}  // namespace
