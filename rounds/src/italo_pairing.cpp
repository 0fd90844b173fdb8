// The Italo-Swiss pairing of the next round: the score groups with the unpaired player, and the
// greedy pass by score level with its bounded repair, run as the states of one loop.
#include <algorithm>

#include "common/files/player_record.h"
#include "pairing.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

constexpr const char* kPairEntry = "  \\             \\  ##.#             ";

int Count(const PairingContext& ctx) { return ctx.section.count; }

}  // namespace

std::string PairEntry(const PairingContext& ctx, int player) {
  return sup::FormatPicture(
      kPairEntry, {ctx.section.records[player], static_cast<float>(Score(ctx, player)) / 2});
}

// --- Score groups and the unpaired player ---------------------------------------------------

namespace {

// Steps 2400 to 2476: who may stay without a board, from the pool in its order.
PlayerString ChooseUnpairedCandidates(const PairingContext& ctx, const PlayerString& pool,
                                      int played) {
  SetStep(2400);
  PlayerString candidates;
  int last_score = 0;
  const int size = static_cast<int>(pool.size());
  for (int m = 1; m <= size; ++m) {
    const int member = PlayerAt(pool, m);
    const int score = Score(ctx, member);
    if (!candidates.empty() && score > last_score) break;
    const int byes = ByeCount(ctx, member, played);
    bool accept = false;
    if (byes == 0 || byes >= 3) {
      accept = true;
    } else if (byes == 1) {
      for (int later = m + 1; later <= size; ++later) {
        const int other = Score(ctx, PlayerAt(pool, later));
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
      const int byes = ByeCount(ctx, PlayerAt(pool, m), played);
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

void PrepareItaloPairing(PairingContext& ctx) {
  SetStep(2200);
  PassState& w = ctx.pass;
  const int n = Count(ctx);
  const int played = ctx.section.current_round;
  w.low = w.high = played;
  for (int k = 1; k <= n; ++k) {
    w.low = std::min(w.low, ctx.scores[k]);
    w.high = std::max(w.high, ctx.scores[k]);
  }
  w.pool.clear();
  for (int level = w.high; level >= w.low; --level)
    for (int k = 1; k <= n; ++k)
      if (ctx.scores[k] == level && !IsWithdrawn(ctx, k))
        w.pool.insert(w.pool.begin(), PlayerChar(k));
  if (w.pool.size() > 8) w.pool.resize(8);
  ctx.unpaired_candidates.clear();
  if (ctx.withdrawn_count % 2 == 1)
    ctx.unpaired_candidates = ChooseUnpairedCandidates(ctx, w.pool, played);
}

// --- The pass --------------------------------------------------------------------------------

namespace {

// What a depth re-pairs: the string kept by the nearest deeper depth still in use, so that a
// shallower search never undoes the boards a deeper one made; else the first failure.
PlayerString SearchBase(const RepairState& rep, int depth) {
  for (int deeper = depth + 2; deeper <= kDeepestSearch; deeper += 2)
    if (rep.At(deeper).active) return rep.At(deeper).snapshot;
  return rep.first_failure;
}

int Unmarked(const PairingContext& ctx) {
  int count = 0;
  for (int k = 1; k <= Count(ctx); ++k) count += !ctx.excluded[k];
  return count;
}

// One run of the pass: each step is a routine that returns the step after it.
class Pass {
 public:
  Pass(PairingContext& ctx, PairingView& view)
      : ctx_(ctx), w_(ctx.pass), rep_(ctx.pass.repair), last_(ctx.pass_last), view_(view) {}

  PassOutcome Run(PassStep step) {
    for (;;) {
      switch (step) {
        case PassStep::kLevelCheck: step = LevelCheck(); break;
        case PassStep::kExamine: step = Examine(); break;
        case PassStep::kAdvance: step = Advance(); break;
        case PassStep::kConsider: step = Consider(); break;
        case PassStep::kPlace: step = Place(); break;
        case PassStep::kEndOfPass: step = EndOfPass(); break;
        case PassStep::kRepair: step = Repair(); break;
        case PassStep::kExchange: step = Exchange(); break;
        case PassStep::kSearch: step = Search(); break;
        case PassStep::kAccepted: Accept(); return PassOutcome::kAccepted;
        case PassStep::kImpossible:
          SetStep(1750);
          ctx_.invalid_round = true;
          return PassOutcome::kImpossible;
      }
    }
  }

 private:
  int Length() const { return static_cast<int>(w_.seq.size()); }

  // Step 1003: a score level used up. Below the lowest level the waiting player has no
  // opponent left: the pass fails there and places the rest untested, for the repair.
  PassStep LevelCheck() {
    SetStep(1003);
    const int length = Length();
    if (w_.level < w_.low) {
      // Only a waiting player can run out of opponents: more players to place than
      // unmarked players left would never end.
      if (w_.failed || length % 2 == 0 || Unmarked(ctx_) < w_.np - length)
        sup::Raise(sup::kIllegalFunctionCall);
      w_.failed = true;
      w_.failpos = length;
      view_.PassFailed();
      w_.j = PlayerAt(w_.seq, length);
      w_.level = Score(ctx_, w_.j);
    }
    w_.i = last_;
    return PassStep::kAdvance;
  }

  // Step 1010: a player not yet placed on the level being paired is considered.
  PassStep Examine() {
    SetStep(1010);
    if (ctx_.excluded[w_.i] || ctx_.scores[w_.i] != w_.level) return PassStep::kAdvance;
    last_ = w_.i;
    return PassStep::kConsider;
  }

  // Step 1050: the next player in the circle; a whole turn without a placement takes the
  // level below.
  PassStep Advance() {
    SetStep(1050);
    const int n = Count(ctx_);
    w_.i += 1;
    if (w_.i > n || w_.i < 1) w_.i = 1;
    w_.steps += 1;
    if (w_.steps <= n) return PassStep::kExamine;
    w_.steps = 0;
    w_.level -= 1;
    return PassStep::kLevelCheck;
  }

  // Step 1100: a player opening a board is placed; one closing it must not have met the
  // waiting player (after a failure nobody is tested).
  PassStep Consider() {
    SetStep(1100);
    const int length = Length();
    if (length % 2 == 0 || w_.failed) return PassStep::kPlace;
    w_.j = PlayerAt(w_.seq, length);
    if (!MayMeet(ctx_, w_.i, w_.j, view_)) return PassStep::kAdvance;
    last_ = w_.i;
    w_.level = std::max(w_.level, Score(ctx_, w_.j));
    return PassStep::kPlace;
  }

  // Step 1155: the player joins the string. Placing one of several unpaired candidates
  // leaves the others; when one is left he stands aside and the target shrinks.
  PassStep Place() {
    SetStep(1155);
    const int length = Length();
    MarkExcluded(ctx_, w_.i);
    if (!w_.failed) view_.PlayerPlaced(ctx_, w_.i, length % 2 == 1);
    w_.steps = 0;
    w_.seq += PlayerChar(w_.i);
    const int placed = length + 1;
    if (placed == w_.np) return PassStep::kEndOfPass;
    PlayerString& candidates = ctx_.unpaired_candidates;
    if (candidates.size() <= 1) return PassStep::kLevelCheck;
    const size_t at = candidates.find(PlayerChar(w_.i));
    if (at != std::string::npos) candidates.erase(at, 1);
    if (candidates.size() == 1) {
      w_.np = ctx_.ActiveCount() - 1;
      MarkExcluded(ctx_, PlayerAt(candidates, 1));
      if (placed >= w_.np) return PassStep::kEndOfPass;
    }
    return PassStep::kLevelCheck;
  }

  // The pass is through: accepted, or repaired after a failure (step 1170).
  PassStep EndOfPass() {
    SetStep(1170);
    if (!w_.failed) return PassStep::kAccepted;
    w_.failed = false;
    return PassStep::kRepair;
  }

  // The string accepted as the round; a rematch left in it marks the round invalid (step 1200).
  void Accept() {
    SetStep(1200);
    w_.repair = RepairState{};
    w_.failpos = 0;
    if (ctx_.pairing_system == PairingSystem::kItaloSwiss) {
      // The repair tests only the boards it forms: a rematch left between the failure and
      // those boards must not stand as a valid round.
      for (int k = 1; k + 1 <= w_.np; k += 2)
        if (!MayMeet(ctx_, PlayerAt(w_.seq, k), PlayerAt(w_.seq, k + 1), view_))
          ctx_.invalid_round = true;
    }
  }

  // Step 1400: the failed string is kept where a search will start from it; the first
  // failure chooses the first depth, deep enough to reach back to where the pass failed.
  PassStep Repair() {
    SetStep(1400);
    if (!rep_.failure_kept) {
      rep_.first_failure = w_.seq;
      rep_.failure_kept = true;
    }
    for (RepairState::Depth& depth : rep_.depths) {
      if (depth.due) continue;
      depth.snapshot = w_.seq;
      depth.due = true;
    }
    if (rep_.chosen) return PassStep::kExchange;
    rep_.chosen = true;
    for (int depth = kDeepestSearch; depth >= 4; depth -= 2) {
      if (w_.failpos < w_.np - (depth - 1)) {
        rep_.depth = depth;
        return PassStep::kSearch;
      }
    }
    return PassStep::kExchange;
  }

  // Step 1430: the last two boards exchange partners.
  PassStep Exchange() {
    SetStep(1430);
    const int np = w_.np;
    rep_.depth = 4;
    if (np < 4) return PassStep::kSearch;
    const int a = PlayerAt(w_.seq, np - 3), b = PlayerAt(w_.seq, np - 2);
    const int c = PlayerAt(w_.seq, np - 1), d = PlayerAt(w_.seq, np);
    const PlayerString head = w_.seq.substr(0, np - 4);
    if (MayMeet(ctx_, a, c, view_) && MayMeet(ctx_, b, d, view_)) {
      w_.seq = head + PlayerChar(a) + PlayerChar(c) + PlayerChar(b) + PlayerChar(d);
      return PassStep::kAccepted;
    }
    if (MayMeet(ctx_, a, d, view_) && MayMeet(ctx_, b, c, view_)) {
      w_.seq = head + PlayerChar(a) + PlayerChar(d) + PlayerChar(b) + PlayerChar(c);
      return PassStep::kAccepted;
    }
    return PassStep::kSearch;
  }

  // Step 1600: the anchor before the last `depth` players takes the next partner among
  // them that he has not met; the others are placed again by the pass. A depth whose
  // partners are used up hands over to the next deeper one.
  PassStep Search() {
    SetStep(1600);
    const int depth = rep_.depth;
    const int np = w_.np;
    if (np < depth + 2) return PassStep::kImpossible;
    const PlayerString base = SearchBase(rep_, depth);
    w_.seq = base;
    const int anchor = PlayerAt(base, np - depth - 1);
    RepairState::Depth& state = rep_.At(depth);
    float& counter = state.combinations;
    int candidate = 0;
    for (;;) {
      counter += 1;
      if (counter > depth) break;
      candidate = PlayerAt(base, np - depth + static_cast<int>(counter));
      if (MayMeet(ctx_, anchor, candidate, view_)) break;
    }
    if (counter > depth) {
      counter = 0;
      state.active = false;
      if (depth == kDeepestSearch) return PassStep::kImpossible;
      rep_.depth = depth + 2;
      return PassStep::kSearch;
    }
    // Step 1815: a combination.
    view_.RepairProgress(rep_);
    for (int position = np - depth; position <= np; ++position) {
      const int p = PlayerAt(base, position);
      if (p == candidate) continue;
      ctx_.excluded[p] = false;
      w_.level = std::max(w_.level, Score(ctx_, p));
    }
    w_.seq = base.substr(0, np - depth - 1) + PlayerChar(candidate);
    last_ = anchor;
    view_.PlayerPlaced(ctx_, anchor, false);
    view_.PlayerPlaced(ctx_, candidate, true);
    state.due = false;
    state.active = true;
    return PassStep::kAdvance;
  }

  PairingContext& ctx_;
  PassState& w_;
  RepairState& rep_;
  int& last_;  // LAST: where the scan goes on after a level is used up
  PairingView& view_;
};

}  // namespace

PassStep StartItaloPass(PairingContext& ctx, PairingView& view) {
  SetStep(900);
  PassState& w = ctx.pass;
  w.level = w.high;
  w.failed = false;
  ctx.section.current_round += 1;
  for (char c : ctx.withdrawn_players) MarkExcluded(ctx, static_cast<unsigned char>(c));
  w.np = ctx.ActiveCount();
  if (ctx.unpaired_candidates.size() == 1) {
    w.np = ctx.ActiveCount() - 1;
    MarkExcluded(ctx, PlayerAt(ctx.unpaired_candidates, 1));
  }
  SetStep(920);
  w.i = ctx.start_player;
  view.PassStarted(w.i);
  w.seq.clear();
  w.steps = 0;
  if (w.np <= 0) return PassStep::kEndOfPass;
  // A start player outside the section (none when all are withdrawn) is passed over.
  return w.i >= 1 && w.i <= Count(ctx) ? PassStep::kExamine : PassStep::kAdvance;
}

PassOutcome RunPass(PairingContext& ctx, PassStep entry, PairingView& view) {
  return Pass(ctx, view).Run(entry);
}

PassOutcome ComputeItaloPairing(PairingContext& ctx, PairingView& view) {
  ctx.pass = PassState{};
  ctx.excluded.fill(false);
  PrepareItaloPairing(ctx);
  view.ScoreGroupsPrepared(ctx);
  const PassStep entry = StartItaloPass(ctx, view);
  return RunPass(ctx, entry, view);
}

PlayerString PairingToApply(const PassState& w, PassOutcome outcome) {
  if (outcome == PassOutcome::kImpossible) return PlayerString(w.seq.rbegin(), w.seq.rend());
  return w.seq;
}

}  // namespace rounds
