// The Italo-Swiss pairing of the next round: the pair test and the colours, the score-group
// listing with the unpaired player, and the greedy pass by score level with its bounded
// repair, run as the states of one loop.
#include <algorithm>
#include <cmath>

#include "common/menus.h"
#include "common/screen_routines.h"
#include "pairing_state.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

constexpr const char* kScoreGroupEntry = "### \\           \\  ";
constexpr const char* kPairEntry = "  \\             \\  ##.#             ";

int Count(const Rounds& r) { return r.section.count; }

// A player number taken from a record or a string: error 9 outside the section.
void CheckPlayer(const Rounds& r, int player) {
  if (player < 1 || player > Count(r)) sup::Fail(sup::kSubscriptOutOfRange);
}

int Score(const Rounds& r, int player) {
  CheckPlayer(r, player);
  return r.scores[player];
}

bool IsWithdrawn(const Rounds& r, int player) {
  return r.withdrawn.find(PlayerChar(player)) != std::string::npos;
}

// Rounds whose groups every complete record holds: the last played round.
int PlayedRounds(const Rounds& r) { return (r.record_length - common::kHeadLength) / 5; }

void ShowPairEntry(const Rounds& r, int player, bool end_line) {
  sup::ConsoleWriteGlyphs(PairEntry(r, player), end_line);
}

}  // namespace

std::string PairEntry(const Rounds& r, int player) {
  return sup::FormatPicture(kPairEntry,
                            {r.section.records[player], static_cast<float>(Score(r, player)) / 2});
}

// --- Pair legality and colours --------------------------------------------------------------

int CheckPair(Rounds& r, int i, int j) {
  SetStep(3050);
  if (r.pairing_system == 1) {
    r.met_flag = CheckLimPair(r, j, i) ? 0 : 1;
    return r.met_flag;
  }
  CheckPlayer(r, j);
  r.met_flag = 0;
  const int played = r.section.current_round - 1;
  for (int round = 1; round <= played; ++round) {
    if (common::GroupOf(r.section.records[j], round).opponent == i) {
      r.met_flag = 1;
      break;
    }
  }
  return r.met_flag;
}

bool AllocateItaloColours(Rounds& r, int i, int j) {
  SetStep(4100);
  CheckPlayer(r, i);
  CheckPlayer(r, j);
  int cw1 = 0, cw2 = 0;
  float sw1 = 0, sw2 = 0;
  const int rounds = PlayedRounds(r);
  // A white-side round: a kind letter up to "F" ("A", "B", "F").
  auto white_side = [](char kind) { return kind >= 'A' && kind <= 'F'; };
  for (int round = 1; round <= rounds; ++round) {
    const float weight = std::ldexp(1.0f, round + 2);
    if (white_side(common::GroupOf(r.section.records[i], round).kind)) {
      ++cw1;
      sw1 += weight;
    }
    if (white_side(common::GroupOf(r.section.records[j], round).kind)) {
      ++cw2;
      sw2 += weight;
    }
  }
  r.colour_weight_1 = sw1;
  r.colour_weight_2 = sw2;
  bool j_white;
  if (cw1 != cw2) {
    j_white = cw1 > cw2;
  } else if (sw1 != sw2) {
    j_white = sw1 > sw2;  // the more recent white-side rounds lose White
  } else if (Score(r, i) != Score(r, j)) {
    j_white = Score(r, i) > Score(r, j);  // fewer points get White
  } else {
    const char last = common::GroupOf(r.section.records[i], rounds).kind;
    const bool higher_white = last > 'F';
    j_white = higher_white ? j > i : j < i;
  }
  r.swap_flag() = j_white ? 1 : 0;
  return j_white;
}

int ByeCount(const Rounds& r, int player, int rounds) {
  CheckPlayer(r, player);
  int count = 0;
  for (int round = 1; round <= rounds; ++round) {
    const int opponent = common::GroupOf(r.section.records[player], round).opponent;
    if (opponent == 0) continue;
    CheckPlayer(r, opponent);
    if (common::GroupOf(r.section.records[opponent], round).kind == 'R') ++count;
  }
  return count;
}

// --- Score groups and the unpaired player ---------------------------------------------------

namespace {

// Steps 2400 to 2476: who may stay without a board, from the pool in its order.
PlayerString ChooseUnpairedCandidates(const Rounds& r, const PlayerString& pool, int played) {
  SetStep(2400);
  PlayerString candidates;
  int last_score = 0;
  const int size = static_cast<int>(pool.size());
  for (int m = 1; m <= size; ++m) {
    const int member = PlayerAt(pool, m);
    const int score = Score(r, member);
    if (!candidates.empty() && score > last_score) break;
    const int byes = ByeCount(r, member, played);
    bool accept = false;
    if (byes == 0 || byes >= 3) {
      accept = true;
    } else if (byes == 1) {
      for (int later = m + 1; later <= size; ++later) {
        const int other = Score(r, PlayerAt(pool, later));
        if (other == score || other == score + 1) break;  // rejects him
        if (other > score + 1 && candidates.empty()) {
          accept = true;
          break;
        }
      }
    }
    if (accept) {
      candidates += PlayerChar(member);
      last_score = score;
    }
  }
  // Nobody qualifies: the one with the fewest byes is set aside all the same, the lowest-ranked
  // first, so that an odd count never leaves a player without board and without bye.
  if (candidates.empty() && !pool.empty()) {
    int best = 0, best_byes = 0;
    for (int m = 1; m <= size; ++m) {
      const int byes = ByeCount(r, PlayerAt(pool, m), played);
      if (best == 0 || byes < best_byes) {
        best = PlayerAt(pool, m);
        best_byes = byes;
      }
    }
    candidates += PlayerChar(best);
  }
  return candidates;
}

}  // namespace

void PrepareItaloPairing(Rounds& r, PassState& w) {
  SetStep(2200);
  const int n = Count(r);
  const int played = r.section.current_round;
  w.low = w.high = played;
  for (int k = 1; k <= n; ++k) {
    w.low = std::min(w.low, r.scores[k]);
    w.high = std::max(w.high, r.scores[k]);
  }
  w.pool.clear();
  for (int level = w.high; level >= w.low; --level)
    for (int k = 1; k <= n; ++k)
      if (r.scores[k] == level && !IsWithdrawn(r, k)) w.pool.insert(w.pool.begin(), PlayerChar(k));
  if (w.pool.size() > 8) w.pool.resize(8);
  r.unpaired_candidates.clear();
  if (r.withdrawn_count % 2 == 1)
    r.unpaired_candidates = ChooseUnpairedCandidates(r, w.pool, played);
}

void ListScoreGroups(Rounds& r, const PassState& w) {
  SetStep(2202);
  const common::Section& s = r.section;
  r.destination.OutputLine(r.config.names[s.index]);
  r.destination.OutputLine(" - CLASSIFICA dopo TURNO num." + sup::NumberText(s.current_round) +
                           " - " + s.title);
  r.destination.OutputLine(common::kRule78);
  for (int level = w.high; level >= w.low; --level) {
    int entries = 0;
    for (int k = 1; k <= s.count; ++k) {
      if (r.scores[k] != level) continue;
      if (entries == 0) {
        r.destination.OutputBlankLine(r.in);
        r.destination.OutputLine("--- Punti " + sup::NumberText(static_cast<float>(level) / 2));
      }
      r.destination.OutputPart(sup::FormatPicture(kScoreGroupEntry, {k, s.records[k]}));
      if (++entries % 4 == 0) r.destination.OutputBlankLine(r.in);
    }
    if (entries % 4 != 0) r.destination.OutputBlankLine(r.in);
  }
}

// --- The pass --------------------------------------------------------------------------------

namespace {

void ResetRepair(PassState& w) {
  w.repair = RepairState{};
  w.failpos = 0;
}

// Step 1815.
void ShowProgress(const RepairState& rep) {
  sup::MoveCursor(24, 1);
  sup::ConsoleWrite(sup::NumberText(rep.c3 * 91 + rep.c2 * 13 + rep.c1 * 3) + " " +
                        "' combinaz. " + sup::NumberText(rep.c3) + " " +
                        sup::NumberText(rep.c2) + " " + sup::NumberText(rep.c1) + " " + "- -" +
                        std::string(35, ' '),
                    true);
}

PlayerString Snapshot(const PassState& w, int depth) {
  const RepairState& rep = w.repair;
  if (depth == 6) return rep.active8 ? rep.snap8 : rep.snap1;
  if (depth == 4) return rep.active6 ? rep.snap6 : rep.active8 ? rep.snap8 : rep.snap1;
  return rep.snap1;
}

float& Counter(RepairState& rep, int depth) {
  return depth == 4 ? rep.c1 : depth == 6 ? rep.c2 : rep.c3;
}

int Unmarked(const Rounds& r) {
  int count = 0;
  for (int k = 1; k <= Count(r); ++k) count += r.excluded[k] == 0;
  return count;
}

}  // namespace

PassStep StartItaloPass(Rounds& r, PassState& w) {
  SetStep(900);
  WritePreviousPairing(r);
  w.level = w.high;
  r.section.current_round += 1;
  for (char c : r.withdrawn) MarkExcluded(r, static_cast<unsigned char>(c));
  r.active_count = Count(r) - r.withdrawn_count;
  w.np = r.active_count;
  if (r.unpaired_candidates.size() == 1) {
    w.np = r.active_count - 1;
    MarkExcluded(r, PlayerAt(r.unpaired_candidates, 1));
  }
  r.paired_count = w.np;
  SetStep(920);
  w.i = r.start_player;
  sup::ConsoleWrite("abbin.dal" + sup::NumberText(w.i) + " ", true);
  w.seq.clear();
  w.steps = 0;
  if (w.np <= 0) return PassStep::kEndOfPass;
  // A start player outside the section (none when all are withdrawn) is passed over.
  return w.i >= 1 && w.i <= Count(r) ? PassStep::kExamine : PassStep::kAdvance;
}

PassOutcome RunPass(Rounds& r, PassState& w, PassStep step) {
  const int n = Count(r);
  int& last = r.pass_last;
  int& fail = r.met_flag;  // the failure flag is the met flag
  RepairState& rep = w.repair;
  for (;;) {
    const int length = static_cast<int>(w.seq.size());
    switch (step) {
      case PassStep::kLevelCheck:
        SetStep(1003);
        if (w.level < w.low) {
          // Only a waiting player can run out of opponents: more players to place than
          // unmarked players left would never end.
          if (fail == 1 || length % 2 == 0 || Unmarked(r) < w.np - length)
            sup::Raise(sup::kIllegalFunctionCall);
          fail = 1;
          w.failpos = length;
          sup::ConsoleWrite(" : ", false);
          w.j = PlayerAt(w.seq, length);
          w.level = Score(r, w.j);
        }
        w.i = last;
        step = PassStep::kAdvance;
        break;

      case PassStep::kExamine:
        SetStep(1010);
        if (r.excluded[w.i]) {
          step = PassStep::kAdvance;
        } else if (r.scores[w.i] == w.level) {
          last = w.i;
          step = PassStep::kConsider;
        } else {
          step = PassStep::kAdvance;
        }
        break;

      case PassStep::kAdvance:
        SetStep(1050);
        w.i += 1;
        if (w.i > n || w.i < 1) w.i = 1;
        w.steps += 1;
        if (w.steps > n) {
          w.steps = 0;
          w.level -= 1;
          step = PassStep::kLevelCheck;
        } else {
          step = PassStep::kExamine;
        }
        break;

      case PassStep::kConsider:
        SetStep(1100);
        if (length % 2 == 0 || fail == 1) {
          step = PassStep::kPlace;
          break;
        }
        w.j = PlayerAt(w.seq, length);
        if (CheckPair(r, w.i, w.j)) {
          r.met_flag = 0;
          step = PassStep::kAdvance;
          break;
        }
        last = w.i;
        w.level = std::max(w.level, Score(r, w.j));
        step = PassStep::kPlace;
        break;

      case PassStep::kPlace: {
        SetStep(1155);
        MarkExcluded(r, w.i);
        if (fail == 0) ShowPairEntry(r, w.i, length % 2 == 1);
        w.steps = 0;
        w.seq += PlayerChar(w.i);
        const int placed = length + 1;
        if (placed == w.np) {
          step = PassStep::kEndOfPass;
          break;
        }
        step = PassStep::kLevelCheck;
        PlayerString& candidates = r.unpaired_candidates;
        if (candidates.size() <= 1) break;
        const size_t at = candidates.find(PlayerChar(w.i));
        if (at != std::string::npos) candidates.erase(at, 1);
        if (candidates.size() == 1) {
          w.np = r.active_count - 1;
          r.paired_count = w.np;
          MarkExcluded(r, PlayerAt(candidates, 1));
          if (placed >= w.np) step = PassStep::kEndOfPass;
        }
        break;
      }

      case PassStep::kEndOfPass:
        SetStep(1170);
        if (fail == 1) {
          fail = 0;
          step = PassStep::kRepair;
        } else {
          step = PassStep::kAccepted;
        }
        break;

      case PassStep::kAccepted:
        SetStep(1200);
        ResetRepair(w);
        if (r.pairing_system == 0) {
          // The repair tests only the boards it forms: a rematch left between the failure and
          // those boards must not stand as a valid round.
          for (int k = 1; k + 1 <= w.np; k += 2)
            if (CheckPair(r, PlayerAt(w.seq, k), PlayerAt(w.seq, k + 1))) r.invalid_round = 1;
          r.met_flag = 0;
        }
        return PassOutcome::kAccepted;

      case PassStep::kRepair:
        SetStep(1400);
        if (!rep.taken1) {
          rep.snap1 = w.seq;
          rep.taken1 = 1;
        }
        if (!rep.due6) {
          rep.snap6 = w.seq;
          rep.due6 = 1;
        }
        if (!rep.due8) {
          rep.snap8 = w.seq;
          rep.due8 = 1;
        }
        step = PassStep::kExchange;
        if (!rep.chosen) {
          rep.chosen = 1;
          const int np = w.np;
          if (w.failpos < np - 7) {
            rep.depth = 8;
            step = PassStep::kSearch;
          } else if (w.failpos < np - 5) {
            rep.depth = 6;
            step = PassStep::kSearch;
          } else if (w.failpos < np - 3) {
            rep.depth = 4;
            step = PassStep::kSearch;
          }
        }
        break;

      case PassStep::kExchange: {
        SetStep(1430);
        const int np = w.np;
        rep.depth = 4;
        step = PassStep::kSearch;
        if (np < 4) break;
        const int a = PlayerAt(w.seq, np - 3), b = PlayerAt(w.seq, np - 2);
        const int c = PlayerAt(w.seq, np - 1), d = PlayerAt(w.seq, np);
        const PlayerString head = w.seq.substr(0, np - 4);
        if (!CheckPair(r, a, c) && !CheckPair(r, b, d)) {
          w.seq = head + PlayerChar(a) + PlayerChar(c) + PlayerChar(b) + PlayerChar(d);
          step = PassStep::kAccepted;
        } else if (!CheckPair(r, a, d) && !CheckPair(r, b, c)) {
          w.seq = head + PlayerChar(a) + PlayerChar(d) + PlayerChar(b) + PlayerChar(c);
          step = PassStep::kAccepted;
        }
        break;
      }

      case PassStep::kSearch: {
        SetStep(1600);
        const int depth = rep.depth;
        const int np = w.np;
        if (np < depth + 2) {
          step = PassStep::kImpossible;
          break;
        }
        const PlayerString base = Snapshot(w, depth);
        w.seq = base;
        const int anchor = PlayerAt(base, np - depth - 1);
        float& counter = Counter(rep, depth);
        int candidate = 0;
        for (;;) {
          counter += 1;
          if (counter > depth) break;
          candidate = PlayerAt(base, np - depth + static_cast<int>(counter));
          if (!CheckPair(r, anchor, candidate)) break;
          r.met_flag = 0;
        }
        if (counter > depth) {
          counter = 0;
          if (depth == 6) rep.active6 = 0;
          if (depth == 8) rep.active8 = 0;
          if (depth == 8) {
            step = PassStep::kImpossible;
          } else {
            rep.depth = depth + 2;
          }
          break;
        }
        // Step 1815: a combination.
        ShowProgress(rep);
        for (int position = np - depth; position <= np; ++position) {
          const int p = PlayerAt(base, position);
          if (p == candidate) continue;
          r.excluded[p] = 0;
          w.level = std::max(w.level, Score(r, p));
        }
        w.seq = base.substr(0, np - depth - 1) + PlayerChar(candidate);
        last = anchor;
        ShowPairEntry(r, anchor, false);
        ShowPairEntry(r, candidate, true);
        if (depth == 6) {
          rep.due6 = 0;
          rep.active6 = 1;
        }
        if (depth == 8) {
          rep.due8 = 0;
          rep.active8 = 1;
        }
        step = PassStep::kAdvance;
        break;
      }

      case PassStep::kImpossible:
        SetStep(1750);
        r.invalid_round = 1;
        return PassOutcome::kImpossible;
    }
  }
}

void ReportImpossible(Rounds& r) {
  SetStep(1750);
  sup::ConsoleWrite("IMPOSSIB.ABBINAMENTI", true);
  sup::ConsoleWrite("rifare abbinamenti manualmente con la funzione MODIFICA.", true);
  SetStep(1755);
  common::GetMenuKey(r.in);
  r.invalid_round = 1;
}

PassOutcome ComputeItaloPairing(Rounds& r, PassState& w) {
  PrepareItaloPairing(r, w);
  r.met_flag = 0;
  const PassStep entry = StartItaloPass(r, w);
  return RunPass(r, w, entry);
}

Next PairItaloRound(Rounds& r) {
  SetStep(2200);
  if (r.pairing_system == 1) return PairLimRound(r);
  PairingWork work;
  PassState& w = work.pass;
  sup::ClearScreen();
  PrepareItaloPairing(r, w);
  ListScoreGroups(r, w);
  sup::ConsoleWrite("\r\r", true);
  r.met_flag = 0;
  const PassStep entry = StartItaloPass(r, w);
  PlayerString seq;
  if (RunPass(r, w, entry) == PassOutcome::kImpossible) {
    ReportImpossible(r);
    // Step 11100 of an Italo-Swiss section: the best attempt, last player first.
    seq.assign(w.seq.rbegin(), w.seq.rend());
  } else {
    seq = w.seq;
  }
  r.active_count = Count(r) - r.withdrawn_count;
  r.paired_count = r.active_count - r.active_count % 2;
  return ApplyPairing(r, work, seq);
}

}  // namespace rounds
