// The rules of a pair: whether two players may meet, who of them gets White, and how often a
// player stood against a withdrawn one. The Italo-Swiss and the Lim Swiss pairing and the
// boards of a new round all ask them.
#include <cmath>

#include "common/files/player_record.h"
#include "pairing.h"
#include "support/support.h"

namespace rounds {

// Decides who may meet whom, who gets White and how many byes a player has had, from the round
// groups stored in the player records. Both systems enter through MayMeet, which passes a Lim
// Swiss pair on to the Lim test, while each system has its own colour function. Both colour
// functions answer true when the second player gets White. A player number outside the section
// raises the subscript error where it is checked, before it indexes a record or a score. Only
// AllocateItaloColours writes to the context, where it leaves its two weights.
void CheckPlayer(const PairingContext& ctx, int player) {
  if (!InSection(ctx, player)) sup::Fail(sup::kSubscriptOutOfRange);
}

int Score(const PairingContext& ctx, int player) {
  CheckPlayer(ctx, player);
  return ctx.scores[player];
}

namespace {

using sup::SetStep;

// Rounds whose groups every complete record holds: the last played round.
int PlayedRounds(const PairingContext& ctx) { return common::RoundsOfLength(ctx.record_length); }

char KindOf(const PairingContext& ctx, int player, int round) {
  return common::GroupOf(ctx.section.records[player], round).kind;
}

// Only these two letters count as a game played. 'A' and 'F', which AllocateItaloColours takes as
// white-side rounds, do not.
bool OverTheBoard(char kind) { return kind == 'B' || kind == 'N'; }

}  // namespace

// --- The Italo-Swiss rules -----------------------------------------------------------------------

bool MayMeet(const PairingContext& ctx, int i, int j, PairingView& view) {
  SetStep(3050);
  if (ctx.pairing_system == PairingSystem::kLimSwiss) return LimMayMeet(ctx, j, i, view);
  CheckPlayer(ctx, j);
  // The round in play has already been raised to the one being made, so with round 5 in the making
  // the groups of rounds 1 to 4 are searched.
  const int played = ctx.section.current_round - 1;
  for (int round = 1; round <= played; ++round)
    if (common::GroupOf(ctx.section.records[j], round).opponent == i) return false;
  return true;
}

bool AllocateItaloColours(PairingContext& ctx, int i, int j) {
  SetStep(4100);
  CheckPlayer(ctx, i);
  CheckPlayer(ctx, j);
  int cw1 = 0, cw2 = 0;
  float sw1 = 0, sw2 = 0;
  const int played = PlayedRounds(ctx);
  // A white-side round: a kind letter up to "F" ("A", "B", "F").
  auto white_side = [](char kind) { return kind >= 'A' && kind <= 'F'; };
  for (int round = 1; round <= played; ++round) {
    // Round 1 weighs 8, round 2 16, round 3 32: each round outweighs all earlier ones together, so
    // comparing the sums compares the most recent difference.
    const float weight = std::ldexp(1.0f, round + 2);
    if (white_side(common::GroupOf(ctx.section.records[i], round).kind)) {
      ++cw1;
      sw1 += weight;
    }
    if (white_side(common::GroupOf(ctx.section.records[j], round).kind)) {
      ++cw2;
      sw2 += weight;
    }
  }
  ctx.colour_weight_1 = sw1;
  ctx.colour_weight_2 = sw2;
  bool j_white;
  // Fewer white-side rounds get White. On equal counts recency decides: rounds 1 and 2 for i give
  // 24, rounds 1 and 3 for j give 40, so i gets White.
  if (cw1 != cw2) {
    j_white = cw1 > cw2;
  } else if (sw1 != sw2) {
    j_white = sw1 > sw2;  // the more recent white-side rounds lose White
  } else if (Score(ctx, i) != Score(ctx, j)) {
    j_white = Score(ctx, i) > Score(ctx, j);  // fewer points get White
  } else {
    // Equal sums mean the same white-side rounds for both, so i's last letter can speak for the
    // pair. With i = 3 and j = 7, a last 'N' gives White to 7 and a last 'B' gives it to 3.
    const char last = common::GroupOf(ctx.section.records[i], played).kind;
    const bool higher_white = last > 'F';
    j_white = higher_white ? j > i : j < i;
  }
  return j_white;
}

int ByeCount(const PairingContext& ctx, int player, int played) {
  CheckPlayer(ctx, player);
  int count = 0;
  for (int round = 1; round <= played; ++round) {
    const int opponent = common::GroupOf(ctx.section.records[player], round).opponent;
    // Zero means no opponent in that round; it has to be skipped before CheckPlayer, which would
    // raise the error for it.
    if (opponent == 0) continue;
    CheckPlayer(ctx, opponent);
    if (common::GroupOf(ctx.section.records[opponent], round).kind == 'R') ++count;
  }
  return count;
}

// --- The Lim Swiss rules -------------------------------------------------------------------------

bool LimMayMeet(const PairingContext& ctx, int p1, int p2) {
  if (p1 < 1 || p1 > ctx.section.count || p2 < 1 || p2 > ctx.section.count)
    sup::Fail(sup::kSubscriptOutOfRange);
  const std::string& a = ctx.section.records[p1];
  const std::string& b = ctx.section.records[p2];
  const int played = common::RoundsOfLength(ctx.record_length);
  for (int round = 1; round <= played; ++round) {
    const common::RoundGroup g = common::GroupOf(b, round);
    // Both records must show a game over the board. If either side holds another letter, the round
    // does not count as a meeting and the two may be paired again.
    if (g.opponent == p1 && OverTheBoard(g.kind) && OverTheBoard(KindOf(ctx, p1, round)))
      return false;
  }
  if (played >= 2) {
    auto kind = [](const std::string& record, int round) {
      return common::RecordView(record).Stored(round).Kind(' ');
    };
    // The order is a and b in the round before last, then a and b in the last. "BBBB" is White
    // twice for both and is refused; "BNBN" is opposite colours and passes.
    const std::string colours{kind(a, played - 1), kind(b, played - 1), kind(a, played),
                              kind(b, played)};
    if (colours == "BBBB" || colours == "NNNN") return false;
  }
  return true;
}

bool LimMayMeet(const PairingContext& ctx, int p1, int p2, PairingView& view) {
  const bool allowed = LimMayMeet(ctx, p1, p2);
  view.LimPairTested(p1, p2, allowed);
  return allowed;
}

bool AllocateLimColours(const PairingContext& ctx, int first, int second, int position) {
  const LimState& lim = ctx.lim;
  const char ew = lim.expected[first], eb = lim.expected[second];
  // These four tests settle every pair in which just one player expects 'B' or 'N', or the two
  // expect opposite colours. Beyond them both expect the same colour, or neither expects one.
  if (ew == 'B' && eb != 'B') return false;
  if (ew == 'N' && eb != 'N') return true;
  if (eb == 'N' && ew != 'N') return false;
  if (eb == 'B' && ew != 'B') return true;
  const int round = ctx.section.current_round;  // the round being made
  if (round > 2) {
    const std::string lw{KindOf(ctx, first, round - 2), KindOf(ctx, first, round - 1)};
    const std::string lb{KindOf(ctx, second, round - 2), KindOf(ctx, second, round - 1)};
    // The order matters when both had the same colour twice: with "NN" for both, this line answers
    // first and the second player gets White.
    if (lb == "NN" || lw == "BB") return true;
    if (lb == "BB" || lw == "NN") return false;
    int wb = 0, wn = 0, bb = 0, bn = 0;
    float sw = 0, sb = 0;
    for (int k = 1; k <= round - 1; ++k) {
      const char kw = KindOf(ctx, first, k), kb = KindOf(ctx, second, k);
      wb += kw == 'B';
      wn += kw == 'N';
      bb += kb == 'B';
      bn += kb == 'N';
      // The weights 1, 2, 4, 8 let a later White outweigh all earlier ones. Whites in rounds 1 and
      // 4 give 9, in rounds 2 and 3 give 6, so the first player then gets Black.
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
  // Up to this position the lower number gets the colour both expect; after it, the higher number
  // does. If 3 and 8 both expect 'N', 3 has Black in the upper part and 8 in the lower. When
  // neither expects a colour, the second player gets White.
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

}  // namespace rounds
