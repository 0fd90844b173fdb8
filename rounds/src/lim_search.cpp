// The Lim Swiss pairing of the score groups: the candidates inside a group, the search on
// the tail of a group, the floaters from the neighbouring groups, and the rescue that hands
// what is left to the Italo-Swiss repair.
#include <algorithm>
#include <cmath>

#include "pairing.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

bool Marked(const PairingContext& ctx, int player) { return ctx.excluded[player]; }

PlayerString Reversed(const PlayerString& s) { return PlayerString(s.rbegin(), s.rend()); }

PlayerString Unmarked(const PairingContext& ctx, const PlayerString& s, size_t from = 0) {
  PlayerString result;
  for (size_t i = from; i < s.size(); ++i)
    if (!Marked(ctx, static_cast<unsigned char>(s[i]))) result += s[i];
  return result;
}

void MarkAll(PairingContext& ctx, const PlayerString& s) {
  for (char c : s) MarkExcluded(ctx, static_cast<unsigned char>(c));
}

// The players whose expected colour differs from the first player's, then the others, each
// run in its order.
PlayerString ColourOrder(const LimState& lim, int first, const PlayerString& s) {
  PlayerString differ, same;
  for (char c : s)
    (lim.expected[static_cast<unsigned char>(c)] != lim.expected[first] ? differ : same) += c;
  return differ + same;
}

// `OrderByColour` of the floaters: marked players dropped, unless the string is left as it is.
PlayerString OrderByColour(const PairingContext& ctx, const LimState& lim, int first,
                           const PlayerString& s) {
  if (s.size() <= 1 || lim.priority == 1) return s;
  return ColourOrder(lim, first, Unmarked(ctx, s));
}

// The first candidate the Lim test accepts becomes the partner.
bool TryCandidates(PairingContext& ctx, int first, const PlayerString& candidates,
                   PlayerString& pairs, PairingView& view) {
  for (char c : candidates) {
    const int candidate = static_cast<unsigned char>(c);
    if (Marked(ctx, candidate)) continue;
    if (!LimMayMeet(ctx, first, candidate, view)) continue;
    pairs += PlayerChar(first);
    pairs += PlayerChar(candidate);
    MarkExcluded(ctx, first);
    MarkExcluded(ctx, candidate);
    return true;
  }
  return false;
}

// A combination of the search: the anchor's new partner after him, the rest released behind.
void Recombine(PairingContext& ctx, PlayerString& list, int candidate) {
  const int length = static_cast<int>(list.size());
  PlayerString rest;
  for (int at = length - 4; at <= length; ++at) {
    const int p = PlayerAt(list, at);
    if (p == candidate) continue;
    ctx.excluded[p] = false;
    rest += PlayerChar(p);
  }
  list = list.substr(0, length - 5) + PlayerChar(candidate) + rest;
}

// The boards the Lim test refuses, or a player twice, make the round not valid.
void CheckLimBoards(PairingContext& ctx, const PlayerString& seq) {
  const int np = ctx.PairedCount();
  for (int k = 1; k + 1 <= np; k += 2) {
    const int a = PlayerAt(seq, k), b = PlayerAt(seq, k + 1);
    if (a == 0 || b == 0 || !LimMayMeet(ctx, a, b)) ctx.invalid_round = true;
  }
  if (!IsPairingPermutation(ctx, seq, np)) ctx.invalid_round = true;
}

// After a rescue (step 11100): the upper groups as they were paired, then the rest, last
// player first.
PlayerString FinishLimRescue(PairingContext& ctx, LimState& lim, const PlayerString& seq) {
  SetStep(11100);
  PlayerString upper;
  const int top = std::min(2 * ctx.section.current_round, static_cast<int>(lim.groups.size()) - 1);
  for (int level = top; level > lim.middle; --level) upper += lim.groups[level];
  lim.upper_length = static_cast<int>(upper.size());
  lim.middle_length = static_cast<int>(lim.groups[lim.middle].size());
  return upper + Reversed(seq);
}

// Step 11000: everything not yet paired goes to the Italo-Swiss steps, which finish the round.
PlayerString RescueGroupPairing(PairingContext& ctx, int level, const PlayerString& group,
                                int position, const PlayerString& pairs, PairingView& view) {
  SetStep(11000);
  LimState& lim = ctx.lim;
  PassState& w = ctx.pass;
  const int middle = lim.middle;
  const PlayerString entry = pairs + Unmarked(ctx, group, position - 1);
  lim.groups[level] = entry;
  PassStep step = PassStep::kEndOfPass;
  w = PassState{};
  w.low = lim.low;
  w.high = lim.high;
  w.level = level;
  if (level <= middle) {
    PlayerString list;
    for (int l = 0; l <= level; ++l) list += lim.groups[l];
    if (level < middle) {
      PlayerString above;
      for (int l = level + 1; l <= middle; ++l) {
        above += lim.groups[l];
        lim.groups[l].clear();
      }
      list += Unmarked(ctx, above);
    }
    int failpos = 0;
    while (failpos < static_cast<int>(list.size()) &&
           Marked(ctx, static_cast<unsigned char>(list[failpos])))
      ++failpos;
    w.failpos = failpos;
    MarkAll(ctx, list);
    w.seq = list;
    w.np = static_cast<int>(list.size());
    w.failed = true;  // the players after the pairs already made stand untested: repaired
  } else {
    // A group of the upper half: its pairs stand, and the pass places the players still
    // unpaired in this group and every group below, each of them once, with its tests.
    PlayerString rest;
    for (int l = level; l >= 0; --l) {
      rest += Unmarked(ctx, lim.groups[l]);
      lim.groups[l].clear();
    }
    w.seq = pairs;
    w.np = static_cast<int>(pairs.size() + rest.size());
    step = w.np == static_cast<int>(w.seq.size()) ? PassStep::kEndOfPass : PassStep::kAdvance;
  }
  ctx.section.current_round += 1;
  view.LineEnded();
  if (RunPass(ctx, step, view) == PassOutcome::kImpossible) view.Impossible();
  PlayerString seq = FinishLimRescue(ctx, lim, w.seq);
  CheckLimBoards(ctx, seq);
  return seq;
}

enum class GroupOutcome { kDone, kRescued };

// Step 10510: one score group. Leaves the group's pairs in `pairs`, or, after a rescue, the
// whole round's pairing string.
GroupOutcome PairScoreGroup(PairingContext& ctx, int level, PlayerString& pairs,
                            PairingView& view) {
  SetStep(10510);
  LimState& lim = ctx.lim;
  view.GroupStarted(level);
  const PlayerString group = Unmarked(ctx, lim.groups[level]);
  lim.groups[level] = group;
  pairs.clear();
  const int size = static_cast<int>(group.size());
  int failures = 0;
  for (int position = 1; position <= size; ++position) {
    const int first = PlayerAt(group, position);
    if (Marked(ctx, first)) continue;
    if (TryCandidates(ctx, first, GroupCandidates(ctx, first, group), pairs, view)) continue;
    SetStep(10635);
    ++failures;
    if (failures == 2 || failures == 3) {
      view.Floats(failures);
    } else if (size % 2 == 0 && size >= 4) {
      // The search keeps every player of the working list in one place; it runs only when
      // the players still unplaced can pair among themselves.
      const int failpos = static_cast<int>(pairs.size());
      PlayerString list = pairs + Unmarked(ctx, group);
      if ((list.size() - failpos) % 2 == 0) {
        view.LineEnded();
        if (SearchGroupTail(ctx, list, failpos, view)) {
          MarkAll(ctx, list);
          pairs = list;
          return GroupOutcome::kDone;
        }
        MarkAll(ctx, pairs);
      }
    }
    SetStep(10637);
    const PlayerString floaters = FloaterCandidates(ctx, level, first);
    if (!floaters.empty() && TryCandidates(ctx, first, floaters, pairs, view)) continue;
    pairs = RescueGroupPairing(ctx, level, group, position, pairs, view);
    return GroupOutcome::kRescued;
  }
  return GroupOutcome::kDone;
}

}  // namespace

// The players of the other score groups that may float into this one, nearest group first
// (step 10637).
PlayerString FloaterCandidates(const PairingContext& ctx, int level, int first) {
  const LimState& lim = ctx.lim;
  PlayerString list;
  const int middle = lim.middle;
  const int top = static_cast<int>(lim.groups.size()) - 1;
  const int step = level >= middle ? -1 : 1;
  const int end = level >= middle ? 0 : std::min(middle, top);
  for (int other = level + step; step < 0 ? other >= end : other <= end; other += step) {
    if (lim.groups[other].empty()) continue;
    list += OrderByColour(ctx, lim, first, lim.groups[other]);
    if (list.size() > 20) break;
  }
  return list;
}

PlayerString GroupCandidates(const PairingContext& ctx, int first, const PlayerString& group) {
  const LimState& lim = ctx.lim;
  PlayerString list;
  for (char c : group) {
    const int p = static_cast<unsigned char>(c);
    if (p != first && !Marked(ctx, p)) list += c;
  }
  if (list.size() <= 1) return list;
  const float half = static_cast<float>(list.size()) / 2 + 0.5f;
  const int h = static_cast<int>(std::floor(half)) - 1;
  PlayerString upper = list.substr(0, h), lower = list.substr(h);
  if (upper.size() >= 2) upper = Reversed(upper);
  PlayerString result = ColourOrder(lim, first, lower);
  if (!upper.empty()) result += ColourOrder(lim, first, upper);
  if (lim.priority == 0) result = ColourOrder(lim, first, result);
  return result;
}

bool SearchGroupTail(PairingContext& ctx, PlayerString& list, int failpos, PairingView& view) {
  SetStep(11200);
  RepairState rep;
  const int length = static_cast<int>(list.size());
  if (length < 4) return false;
  enum class Step { kEntry, kExchange, kSearch } step = Step::kEntry;
  for (;;) {
    switch (step) {
      case Step::kEntry:
        if (!rep.failure_kept) {
          rep.first_failure = list;
          rep.failure_kept = true;
        }
        step = Step::kExchange;
        if (!rep.chosen) {
          rep.chosen = true;
          const int remainder = length - failpos;
          if (remainder >= 6) return false;
          if (remainder >= 4) step = Step::kSearch;
        }
        break;

      case Step::kExchange: {
        const int a = PlayerAt(list, length - 3), b = PlayerAt(list, length - 2);
        const int c = PlayerAt(list, length - 1), d = PlayerAt(list, length);
        const PlayerString head = list.substr(0, length - 3);
        if (LimMayMeet(ctx, a, c, view) && LimMayMeet(ctx, b, d, view)) {
          list = head + PlayerChar(c) + PlayerChar(b) + PlayerChar(d);
          return true;
        }
        if (LimMayMeet(ctx, a, d, view) && LimMayMeet(ctx, b, c, view)) {
          list = head + PlayerChar(d) + PlayerChar(b) + PlayerChar(c);
          return true;
        }
        step = Step::kSearch;
        break;
      }

      case Step::kSearch: {
        if (length <= 4) return false;
        list = rep.first_failure;
        const int anchor = PlayerAt(list, length - 5);
        float& counter = rep.At(4).combinations;
        int candidate = 0;
        for (;;) {
          counter += 1;
          if (counter > 4) return false;
          candidate = PlayerAt(list, length - 4 + static_cast<int>(counter));
          if (LimMayMeet(ctx, anchor, candidate, view)) break;
        }
        view.GroupTailProgress(rep);
        Recombine(ctx, list, candidate);
        view.GroupTailPair(ctx, anchor, candidate);
        step = Step::kEntry;
        break;
      }
    }
  }
}

PlayerString PairLimGroups(PairingContext& ctx, PairingView& view) {
  SetStep(10350);
  LimState& lim = ctx.lim;
  const int middle = ctx.section.current_round;
  const int top = static_cast<int>(lim.groups.size()) - 1;
  lim.middle = middle;
  lim.middle_flag = lim.groups[middle].empty() ? -1 : middle;
  for (int level = 0; level < middle; ++level)
    if (lim.groups[level].size() >= 2) lim.groups[level] = Reversed(lim.groups[level]);
  PlayerString pairs;
  auto pair_group = [&](int level) {
    if (PairScoreGroup(ctx, level, pairs, view) == GroupOutcome::kRescued) return false;
    lim.groups[level] = pairs;  // step 10350: the group filed as its pairs
    return true;
  };
  for (int level = top; level > middle; --level)
    if (!lim.groups[level].empty() && !pair_group(level)) return pairs;
  lim.groups[middle] = Reversed(lim.groups[middle]);
  for (int level = 0; level < middle; ++level)
    if (!lim.groups[level].empty() && !pair_group(level)) return pairs;
  if (lim.middle_flag == middle) lim.groups[middle] = Reversed(lim.groups[middle]);
  if (!pair_group(middle)) return pairs;
  if (lim.middle_flag == middle) lim.groups[middle] = Reversed(lim.groups[middle]);
  PlayerString upper, lower;
  for (int level = top; level > middle; --level) upper += lim.groups[level];
  for (int level = 0; level <= middle; ++level) lower += lim.groups[level];
  lim.upper_length = static_cast<int>(upper.size());
  lim.middle_length = static_cast<int>(lim.groups[middle].size());
  ctx.section.current_round += 1;
  PlayerString seq = upper + Reversed(lower);
  CheckLimBoards(ctx, seq);
  return seq;
}

}  // namespace rounds
