// The Lim Swiss frame: score groups, the unpaired player, expected colours, the order in
// which the groups are paired; the pair test, the colour allocation and the way back to the
// Italo-Swiss system.
#include <algorithm>
#include <cmath>

#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "pairing_state.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

char KindOf(const Rounds& rounds, int player, int round) {
  return common::GroupOf(rounds.section.records[player], round).kind;
}

bool OverTheBoard(char kind) { return kind == 'B' || kind == 'N'; }

// Colour or rating first: asked at every pairing, since the arbiter may change his mind.
void AskColourPriority(Rounds& rounds, LimState& lim) {
  sup::MoveCursor(12, 12);
  sup::ConsoleWrite("Priorita' al colore     sempre :     C", false);
  sup::MoveCursor(14, 12);
  sup::ConsoleWrite("Priorita' al rating     sempre :     R", false);
  for (;;) {
    const std::string key = common::GetMenuKey(rounds.in);
    if (key == "R" || key == "C") {
      lim.priority = key == "R" ? 1 : 0;
      return;
    }
  }
}

// What the two halves of the score groups are paired by, shown before the pairing.
void ShowExplanation(Rounds& rounds, const LimState& lim) {
  sup::ClearScreen();
  sup::MoveCursor(5, 1);
  sup::ConsoleWrite("Sistema adottato: SVIZZERO alto-basso per la meta' alta delle fasce punti;",
                    true);
  sup::ConsoleWrite(
      "basso-alto per la meta' bassa delle fasce punti; se il numero delle fasce punti", true);
  sup::ConsoleWrite("e' dispari, la fascia centrale e' fatta per ultima sistema alto-basso. ",
                    true);
  sup::ConsoleWrite(common::kRule78, true);
  if (lim.priority == 1) {
    sup::ConsoleWrite("Quando all'interno di una fascia punti i colori attesi sono sbilanciati, il",
                      true);
    sup::ConsoleWrite("rating prevale sul colore nel criterio di abbinamento.", true);
  }
  common::WaitAnyKey(rounds.in);
}

std::string LastTwo(int number) { return sup::RightPart(sup::NumberText(number), 2); }

// The groups side by side, highest level first.
void ShowGroupTable(Rounds& rounds, const LimState& lim) {
  const int top = static_cast<int>(lim.groups.size()) - 1;
  const int round = rounds.section.current_round;
  auto group = [&](int level) -> const PlayerString& { return lim.groups[level]; };
  for (int i = 1; i <= rounds.section.count / 2; ++i) {
    bool any = false;
    std::string line;
    for (int level = top; level >= 0; --level) {
      if (!group(level).empty()) {
        const int k = PlayerAt(group(level), i);
        if (k != 0) {
          any = true;
          line += std::string(1, lim.expected[k]) + "-" + LastTwo(k) + "  ";
        } else {
          line += std::string(6, ' ');
        }
      }
      if (level == round + 1) line += ": ";
    }
    sup::ConsoleWrite(line, true);
    if (!any) break;
  }
  sup::ConsoleWrite(common::kRule78, true);
  std::string header, sizes;
  for (int level = top; level >= 0; --level) {
    if (!group(level).empty()) {
      header += sup::RightPart("    " + sup::NumberText(static_cast<float>(level) / 2), 4) + "  ";
      if (level == round) sizes += ": ";
      sizes += sup::RightPart("    " + std::to_string(group(level).size()), 4) + "  ";
    }
    if (level == round + 1) header += ": ";
  }
  sup::ConsoleWrite(header, true);
  sup::ConsoleWrite(common::kRule78, true);
  sup::ConsoleWrite(sizes, true);
  sup::ConsoleWrite(common::kRule78, true);
  common::WaitAnyKey(rounds.in);
}

}  // namespace

bool LimPairAllowed(const Rounds& rounds, int p1, int p2) {
  if (p1 < 1 || p1 > rounds.section.count || p2 < 1 || p2 > rounds.section.count)
    sup::Fail(sup::kSubscriptOutOfRange);
  const std::string& a = rounds.section.records[p1];
  const std::string& b = rounds.section.records[p2];
  const int played = common::RoundsOfLength(rounds.record_length);
  for (int round = 1; round <= played; ++round) {
    const common::RoundGroup g = common::GroupOf(b, round);
    if (g.opponent == p1 && OverTheBoard(g.kind) && OverTheBoard(KindOf(rounds, p1, round)))
      return false;
  }
  if (played >= 2) {
    auto kind = [](const std::string& record, int round) {
      return common::RecordView(record).Stored(round).Kind(' ');
    };
    const std::string colours{kind(a, played - 1), kind(b, played - 1), kind(a, played),
                              kind(b, played)};
    if (colours == "BBBB" || colours == "NNNN") return false;
  }
  return true;
}

bool CheckLimPair(Rounds& rounds, int p1, int p2) {
  const bool allowed = LimPairAllowed(rounds, p1, p2);
  sup::WriteItem(sup::NumberText(p1) + " " + sup::NumberText(p2) + " " +
                 (allowed ? "si -" : "no -"));
  return allowed;
}

bool AllocateLimColours(const Rounds& rounds, const LimState& lim, int first, int second,
                        int position) {
  const char ew = lim.expected[first], eb = lim.expected[second];
  if (ew == 'B' && eb != 'B') return false;
  if (ew == 'N' && eb != 'N') return true;
  if (eb == 'N' && ew != 'N') return false;
  if (eb == 'B' && ew != 'B') return true;
  const int round = rounds.section.current_round;  // the round being made
  if (round > 2) {
    const std::string lw{KindOf(rounds, first, round - 2), KindOf(rounds, first, round - 1)};
    const std::string lb{KindOf(rounds, second, round - 2), KindOf(rounds, second, round - 1)};
    if (lb == "NN" || lw == "BB") return true;
    if (lb == "BB" || lw == "NN") return false;
    int wb = 0, wn = 0, bb = 0, bn = 0;
    float sw = 0, sb = 0;
    for (int k = 1; k <= round - 1; ++k) {
      const char kw = KindOf(rounds, first, k), kb = KindOf(rounds, second, k);
      wb += kw == 'B';
      wn += kw == 'N';
      bb += kb == 'B';
      bn += kb == 'N';
      if (kw == 'B') sw += std::ldexp(1.0f, k - 1);
      if (kb == 'B') sb += std::ldexp(1.0f, k - 1);
    }
    if (wn > bn) return false;
    if (bn > wn) return true;
    if (bb > wb) return false;
    if (wb > bb) return true;
    if (sb > sw) return false;
    if (sw > sb) return true;
  }
  const bool upper = position <= lim.upper_length + lim.middle_length;
  if (upper) {
    if (first > second && ew == 'N') return false;
    if (second > first && ew == 'B') return false;
    return true;
  }
  if (second > first && ew == 'N') return false;
  if (first > second && ew == 'B') return false;
  return true;
}

// --- The frame ----------------------------------------------------------------------------------

void BuildScoreGroups(Rounds& rounds, LimState& lim, bool list) {
  SetStep(10100);
  const common::Section& s = rounds.section;
  const int round = s.current_round;
  rounds.invalid_round = false;
  lim.low = lim.high = round;
  for (int k = 1; k <= s.count; ++k) {
    lim.low = std::min(lim.low, rounds.scores[k]);
    lim.high = std::max(lim.high, rounds.scores[k]);
  }
  // Sized from the real highest score: no level can fall outside the table.
  lim.groups.assign(std::max(lim.high, 2 * round) + 1, PlayerString());
  for (char c : rounds.withdrawn_players) MarkExcluded(rounds, static_cast<unsigned char>(c));
  if (list) {
    sup::ClearScreen();
    rounds.destination.OutputLine(rounds.config.names[s.index]);
    rounds.destination.OutputLine(" - CLASSIFICA dopo TURNO num." + sup::NumberText(round) + " - " +
                                  s.title);
    rounds.destination.OutputLine(common::kRule78);
  }
  for (int level = lim.high; level >= lim.low; --level) {
    int counter = 0;
    for (int k = 1; k <= s.count; ++k) {
      if (rounds.scores[k] != level) continue;
      if (list) {
        if (counter == 0) {
          rounds.destination.OutputLine("");
          rounds.destination.OutputLine("--- Punti " +
                                        sup::NumberText(static_cast<float>(level) / 2) + " ");
          counter = 1;
        }
        rounds.destination.OutputPart(
            sup::FormatPicture("### \\           \\  ", {k, s.records[k]}));
        if (++counter == 5) {
          counter = 1;
          rounds.destination.OutputBlankLine(rounds.in);
        }
      }
      if (!rounds.excluded[k]) lim.groups[level] += PlayerChar(k);
    }
    if (list && counter > 1) rounds.destination.OutputBlankLine(rounds.in);
  }
  if (list && rounds.destination.number() == 1)
    sup::PrinterWrite(std::string("\r") + common::kRule78, true);
}

void ChooseLimUnpaired(Rounds& rounds, LimState& lim) {
  SetStep(10200);
  rounds.unpaired_candidates.clear();
  if (rounds.withdrawn_count % 2 == 0) return;
  const int round = rounds.section.current_round;
  PlayerString candidates;
  int last_level = -1;
  for (int level = 0; level <= std::min(2 * round, static_cast<int>(lim.groups.size()) - 1);
       ++level) {
    if (candidates.size() < 8) {
      candidates.insert(0, lim.groups[level]);
      last_level = level;
    }
  }
  int chosen = 0;
  for (int at = static_cast<int>(candidates.size()); at >= 1 && chosen == 0; --at)
    if (ByeCount(rounds, PlayerAt(candidates, at), round) == 0) chosen = PlayerAt(candidates, at);
  // Every candidate has stood against a withdrawn player: the one who did so least often, in
  // the same order, all the same, so that an odd count always leaves exactly one aside.
  if (chosen == 0) {
    int fewest = 0;
    for (int at = static_cast<int>(candidates.size()); at >= 1; --at) {
      const int byes = ByeCount(rounds, PlayerAt(candidates, at), round);
      if (chosen == 0 || byes < fewest) {
        chosen = PlayerAt(candidates, at);
        fewest = byes;
      }
    }
  }
  if (chosen == 0) return;
  MarkExcluded(rounds, chosen);
  for (int level = 0; level <= last_level; ++level) {
    const size_t at = lim.groups[level].find(PlayerChar(chosen));
    if (at != std::string::npos) lim.groups[level].erase(at, 1);
  }
  rounds.unpaired_candidates = PlayerString(1, PlayerChar(chosen));
}

void ComputeExpectedColours(Rounds& rounds, LimState& lim) {
  SetStep(10300);
  rounds.invalid_round = false;
  const int round = rounds.section.current_round;
  sup::ConsoleWrite("CALCOLO del TURNO" + sup::NumberText(round + 1) + " ", true);
  const int per_row = round <= 3 ? 4 : round <= 5 ? 3 : 2;
  for (int j = 1; j <= rounds.section.count; ++j) {
    int whites = 0, blacks = 0;
    std::string letters, opponents;
    char last = ' ';
    for (int f = 1; f <= round; ++f) {
      const common::RoundGroup g = common::GroupOf(rounds.section.records[j], f);
      last = g.kind;
      whites += g.kind == 'B';
      blacks += g.kind == 'N';
      letters += g.kind;
      opponents += sup::RightPart("   " + std::to_string(g.opponent), 3);
    }
    sup::ConsoleWrite("*" + LastTwo(j) + " ", false);
    sup::ConsoleWriteGlyphs(letters + opponents, j % per_row == 0);
    if (j % per_row != 0) sup::ConsoleWrite("   ", false);
    // The colour played less; with even colours the other of the last one, else white once a
    // colour was played.
    char expected = 'X';
    if (whites != blacks)
      expected = whites > blacks ? 'N' : 'B';
    else if (last == 'B' || last == 'N')
      expected = last == 'B' ? 'N' : 'B';
    else if (whites > 0)
      expected = 'B';
    lim.expected[j] = expected;
  }
  sup::ConsoleWrite("", true);
  sup::ConsoleWrite(common::kRule78, true);
}

PlayerString ComputeLimPairing(Rounds& rounds, PairingWork& work, int priority) {
  TakePreviousPairing(rounds);
  work.lim.priority = priority;
  BuildScoreGroups(rounds, work.lim, false);
  ChooseLimUnpaired(rounds, work.lim);
  ComputeExpectedColours(rounds, work.lim);
  return PairLimGroups(rounds, work);
}

Next PairLimRound(Rounds& rounds) {
  SetStep(10000);
  PairingWork work;
  LimState& lim = work.lim;
  TakePreviousPairing(rounds);
  AskColourPriority(rounds, lim);
  BuildScoreGroups(rounds, lim, true);
  ChooseLimUnpaired(rounds, lim);
  ShowExplanation(rounds, lim);
  ComputeExpectedColours(rounds, lim);
  ShowGroupTable(rounds, lim);
  const PlayerString seq = PairLimGroups(rounds, work);
  return ApplyPairing(rounds, work, seq);
}

Next LeaveSwissSystem(Rounds& rounds) {
  SetStep(11300);
  if (rounds.pairing_system != PairingSystem::kLimSwiss) return Next::kNextRoundMenu;
  sup::ClearScreen();
  sup::MoveCursor(10, 20);
  sup::ConsoleWrite("A T T E N Z I O N E    ! ! !\r\r", true);
  sup::ConsoleWrite("Con questa scelta si rinuncia a proseguire il torneo con il Sistema Svizzero",
                    true);
  sup::ConsoleWrite("e d'ora in poi gli abbinamenti saranno regolati dal Sistema Italosvizzero.",
                    true);
  sup::MoveCursor(20, 20);
  sup::ConsoleWrite("Digitare la chiave segreta (" + std::string(kConfirmationCode) + ")", true);
  if (sup::WaitKeys(3) != kConfirmationCode) return Next::kNextRoundMenu;
  std::string& title = rounds.section.title;
  title.resize(title.size() - 3);
  SaveSection(rounds);
  sup::RestartProgram();
  return Next::kProgramMenu;
}

}  // namespace rounds
