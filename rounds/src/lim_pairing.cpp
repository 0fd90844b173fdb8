// The Lim Swiss frame: score groups, the unpaired player, expected colours, the order in
// which the groups are paired; the pair test, the colour allocation and the way back to the
// Italo-Swiss system.
#include <algorithm>
#include <cmath>

#include "common/menus.h"
#include "common/screen_routines.h"
#include "pairing_state.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

char KindOf(const Rounds& r, int player, int round) {
  return common::GroupOf(r.section.records[player], round).kind;
}

bool OverTheBoard(char kind) { return kind == 'B' || kind == 'N'; }

// Colour or rating first: asked at every pairing, since the arbiter may change his mind.
void AskColourPriority(Rounds& r, LimState& lim) {
  sup::MoveCursor(12, 12);
  sup::ConsoleWrite("Priorita' al colore     sempre :     C", false);
  sup::MoveCursor(14, 12);
  sup::ConsoleWrite("Priorita' al rating     sempre :     R", false);
  for (;;) {
    const std::string key = common::GetMenuKey(r.in);
    if (key == "R" || key == "C") {
      lim.priority = key == "R" ? 1 : 0;
      return;
    }
  }
}

// What the two halves of the score groups are paired by, shown before the pairing.
void ShowExplanation(Rounds& r, const LimState& lim) {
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
  common::WaitAnyKey(r.in);
}

std::string LastTwo(int number) { return sup::RightPart(sup::NumberText(number), 2); }

// The groups side by side, highest level first.
void ShowGroupTable(Rounds& r, const LimState& lim) {
  const int top = static_cast<int>(lim.groups.size()) - 1;
  const int round = r.section.current_round;
  auto group = [&](int level) -> const PlayerString& { return lim.groups[level]; };
  for (int i = 1; i <= r.section.count / 2; ++i) {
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
  common::WaitAnyKey(r.in);
}

}  // namespace

bool LimPairAllowed(const Rounds& r, int p1, int p2) {
  if (p1 < 1 || p1 > r.section.count || p2 < 1 || p2 > r.section.count)
    sup::Fail(sup::kSubscriptOutOfRange);
  const std::string& a = r.section.records[p1];
  const std::string& b = r.section.records[p2];
  const int played = common::RoundsOfLength(r.record_length);
  for (int round = 1; round <= played; ++round) {
    const common::RoundGroup g = common::GroupOf(b, round);
    if (g.opponent == p1 && OverTheBoard(g.kind) && OverTheBoard(KindOf(r, p1, round)))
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

bool CheckLimPair(Rounds& r, int p1, int p2) {
  const bool allowed = LimPairAllowed(r, p1, p2);
  sup::WriteItem(sup::NumberText(p1) + " " + sup::NumberText(p2) + " " +
                 (allowed ? "si -" : "no -"));
  return allowed;
}

bool AllocateLimColours(const Rounds& r, const LimState& lim, int first, int second, int position) {
  const char ew = lim.expected[first], eb = lim.expected[second];
  if (ew == 'B' && eb != 'B') return false;
  if (ew == 'N' && eb != 'N') return true;
  if (eb == 'N' && ew != 'N') return false;
  if (eb == 'B' && ew != 'B') return true;
  const int round = r.section.current_round;  // the round being made
  if (round > 2) {
    const std::string lw{KindOf(r, first, round - 2), KindOf(r, first, round - 1)};
    const std::string lb{KindOf(r, second, round - 2), KindOf(r, second, round - 1)};
    if (lb == "NN" || lw == "BB") return true;
    if (lb == "BB" || lw == "NN") return false;
    int wb = 0, wn = 0, bb = 0, bn = 0;
    float sw = 0, sb = 0;
    for (int k = 1; k <= round - 1; ++k) {
      const char kw = KindOf(r, first, k), kb = KindOf(r, second, k);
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

void BuildScoreGroups(Rounds& r, LimState& lim, bool list) {
  SetStep(10100);
  const common::Section& s = r.section;
  const int round = s.current_round;
  r.invalid_round = 0;
  lim.low = lim.high = round;
  for (int k = 1; k <= s.count; ++k) {
    lim.low = std::min(lim.low, r.scores[k]);
    lim.high = std::max(lim.high, r.scores[k]);
  }
  // Sized from the real highest score: no level can fall outside the table.
  lim.groups.assign(std::max(lim.high, 2 * round) + 1, PlayerString());
  for (char c : r.withdrawn) MarkExcluded(r, static_cast<unsigned char>(c));
  if (list) {
    sup::ClearScreen();
    r.destination.OutputLine(r.config.names[s.index]);
    r.destination.OutputLine(" - CLASSIFICA dopo TURNO num." + sup::NumberText(round) + " - " +
                             s.title);
    r.destination.OutputLine(common::kRule78);
  }
  for (int level = lim.high; level >= lim.low; --level) {
    int counter = 0;
    for (int k = 1; k <= s.count; ++k) {
      if (r.scores[k] != level) continue;
      if (list) {
        if (counter == 0) {
          r.destination.OutputLine("");
          r.destination.OutputLine("--- Punti " + sup::NumberText(static_cast<float>(level) / 2) +
                                   " ");
          counter = 1;
        }
        r.destination.OutputPart(sup::FormatPicture("### \\           \\  ", {k, s.records[k]}));
        if (++counter == 5) {
          counter = 1;
          r.destination.OutputBlankLine(r.in);
        }
      }
      if (!r.excluded[k]) lim.groups[level] += PlayerChar(k);
    }
    if (list && counter > 1) r.destination.OutputBlankLine(r.in);
  }
  if (list && r.destination.number() == 1)
    sup::PrinterWrite(std::string("\r") + common::kRule78, true);
}

void ChooseLimUnpaired(Rounds& r, LimState& lim) {
  SetStep(10200);
  r.unpaired_candidates.clear();
  if (r.withdrawn_count % 2 == 0) return;
  const int round = r.section.current_round;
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
    if (ByeCount(r, PlayerAt(candidates, at), round) == 0) chosen = PlayerAt(candidates, at);
  // Every candidate has stood against a withdrawn player: the one who did so least often, in
  // the same order, all the same, so that an odd count always leaves exactly one aside.
  if (chosen == 0) {
    int fewest = 0;
    for (int at = static_cast<int>(candidates.size()); at >= 1; --at) {
      const int byes = ByeCount(r, PlayerAt(candidates, at), round);
      if (chosen == 0 || byes < fewest) {
        chosen = PlayerAt(candidates, at);
        fewest = byes;
      }
    }
  }
  if (chosen == 0) return;
  MarkExcluded(r, chosen);
  for (int level = 0; level <= last_level; ++level) {
    const size_t at = lim.groups[level].find(PlayerChar(chosen));
    if (at != std::string::npos) lim.groups[level].erase(at, 1);
  }
  r.unpaired_candidates = PlayerString(1, PlayerChar(chosen));
}

void ComputeExpectedColours(Rounds& r, LimState& lim) {
  SetStep(10300);
  r.invalid_round = 0;
  const int round = r.section.current_round;
  sup::ConsoleWrite("CALCOLO del TURNO" + sup::NumberText(round + 1) + " ", true);
  const int per_row = round <= 3 ? 4 : round <= 5 ? 3 : 2;
  for (int j = 1; j <= r.section.count; ++j) {
    int whites = 0, blacks = 0;
    std::string letters, opponents;
    char last = ' ';
    for (int f = 1; f <= round; ++f) {
      const common::RoundGroup g = common::GroupOf(r.section.records[j], f);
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

PlayerString ComputeLimPairing(Rounds& r, PairingWork& work, int priority) {
  WritePreviousPairing(r);
  work.lim.priority = priority;
  BuildScoreGroups(r, work.lim, false);
  ChooseLimUnpaired(r, work.lim);
  ComputeExpectedColours(r, work.lim);
  return PairLimGroups(r, work);
}

Next PairLimRound(Rounds& r) {
  SetStep(10000);
  PairingWork work;
  LimState& lim = work.lim;
  WritePreviousPairing(r);
  AskColourPriority(r, lim);
  BuildScoreGroups(r, lim, true);
  ChooseLimUnpaired(r, lim);
  ShowExplanation(r, lim);
  ComputeExpectedColours(r, lim);
  ShowGroupTable(r, lim);
  const PlayerString seq = PairLimGroups(r, work);
  return ApplyPairing(r, work, seq);
}

Next LeaveSwissSystem(Rounds& r) {
  SetStep(11300);
  if (r.pairing_system != PairingSystem::kLimSwiss) return Next::kMenu2;
  sup::ClearScreen();
  sup::MoveCursor(10, 20);
  sup::ConsoleWrite("A T T E N Z I O N E    ! ! !\r\r", true);
  sup::ConsoleWrite("Con questa scelta si rinuncia a proseguire il torneo con il Sistema Svizzero",
                    true);
  sup::ConsoleWrite("e d'ora in poi gli abbinamenti saranno regolati dal Sistema Italosvizzero.",
                    true);
  sup::MoveCursor(20, 20);
  sup::ConsoleWrite("Digitare la chiave segreta (" + std::string(kConfirmationCode) + ")", true);
  if (sup::WaitKeys(3) != kConfirmationCode) return Next::kMenu2;
  std::string& title = r.section.title;
  title.resize(title.size() - 3);
  SaveSection(r);
  sup::RestartProgram();
  return Next::kProgramMenu;
}

}  // namespace rounds
