// The Lim Swiss frame: score groups, the unpaired player, expected colours, the order in
// which the groups are paired.
#include <algorithm>

#include "common/files/player_record.h"
#include "pairing.h"
#include "support/support.h"

namespace rounds {

namespace {
using sup::SetStep;
}  // namespace

void BuildScoreGroups(PairingContext& ctx) {
  LimState& lim = ctx.lim;
  SetStep(10100);
  const common::Section& s = ctx.section;
  const int round = s.current_round;
  ctx.invalid_round = false;
  lim.low = lim.high = round;
  for (int k = 1; k <= s.count; ++k) {
    lim.low = std::min(lim.low, ctx.scores[k]);
    lim.high = std::max(lim.high, ctx.scores[k]);
  }
  // Sized from the real highest score: no level can fall outside the table.
  lim.groups.assign(std::max(lim.high, 2 * round) + 1, PlayerString());
  for (char c : ctx.withdrawn_players) MarkExcluded(ctx, static_cast<unsigned char>(c));
  for (int level = lim.high; level >= lim.low; --level)
    for (int k = 1; k <= s.count; ++k)
      if (ctx.scores[k] == level && !ctx.excluded[k]) lim.groups[level] += PlayerChar(k);
}

void ChooseLimUnpaired(PairingContext& ctx) {
  LimState& lim = ctx.lim;
  SetStep(10200);
  ctx.unpaired_candidates.clear();
  if (ctx.withdrawn_count % 2 == 0) return;
  const int round = ctx.section.current_round;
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
    if (ByeCount(ctx, PlayerAt(candidates, at), round) == 0) chosen = PlayerAt(candidates, at);
  // Every candidate has stood against a withdrawn player: the one who did so least often, in
  // the same order, all the same, so that an odd count always leaves exactly one aside.
  if (chosen == 0) {
    int fewest = 0;
    for (int at = static_cast<int>(candidates.size()); at >= 1; --at) {
      const int byes = ByeCount(ctx, PlayerAt(candidates, at), round);
      if (chosen == 0 || byes < fewest) {
        chosen = PlayerAt(candidates, at);
        fewest = byes;
      }
    }
  }
  if (chosen == 0) return;
  MarkExcluded(ctx, chosen);
  for (int level = 0; level <= last_level; ++level) {
    const size_t at = lim.groups[level].find(PlayerChar(chosen));
    if (at != std::string::npos) lim.groups[level].erase(at, 1);
  }
  ctx.unpaired_candidates = PlayerString(1, PlayerChar(chosen));
}

void ComputeExpectedColours(PairingContext& ctx) {
  LimState& lim = ctx.lim;
  SetStep(10300);
  ctx.invalid_round = false;
  const int round = ctx.section.current_round;
  for (int j = 1; j <= ctx.section.count; ++j) {
    int whites = 0, blacks = 0;
    char last = ' ';
    for (int f = 1; f <= round; ++f) {
      const common::RoundGroup g = common::GroupOf(ctx.section.records[j], f);
      last = g.kind;
      whites += g.kind == 'B';
      blacks += g.kind == 'N';
    }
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
}

PlayerString ComputeLimPairing(PairingContext& ctx, PairingView& view) {
  ctx.pass = PassState{};
  ctx.lim = LimState{};
  ctx.excluded.fill(false);
  ctx.lim.priority = view.ColourPriority();
  BuildScoreGroups(ctx);
  view.LimGroupsBuilt(ctx);
  ChooseLimUnpaired(ctx);
  view.LimUnpairedChosen(ctx);
  ComputeExpectedColours(ctx);
  view.ExpectedColoursComputed(ctx);
  return PairLimGroups(ctx, view);
}

}  // namespace rounds
