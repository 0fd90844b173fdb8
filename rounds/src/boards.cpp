// The boards of a new round: a pairing string made a permutation of the players to pair, the
// colours of each board, the boards written into the records and the pairing list, the players
// without a board after them; and the round completed when it is confirmed.
#include <algorithm>

#include "common/files/player_record.h"
#include "pairing.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

int Count(const PairingContext& ctx) { return ctx.section.count; }

// Who must stand on a board: the active players but the unpaired one.
std::array<bool, common::kMaxRecords + 1> PlayersToPair(const PairingContext& ctx) {
  std::array<bool, common::kMaxRecords + 1> wanted{};
  const int unpaired = UnpairedPlayer(ctx);
  for (int k = 1; k <= Count(ctx); ++k) wanted[k] = !IsWithdrawn(ctx, k) && k != unpaired;
  return wanted;
}

// A string that is not a permutation of the players to pair becomes one: first places kept,
// repeats and strangers dropped, the missing players appended in number order.
PlayerString AsPermutation(const PairingContext& ctx, const PlayerString& seq, int np) {
  const auto wanted = PlayersToPair(ctx);
  std::array<bool, common::kMaxRecords + 1> placed{};
  PlayerString result;
  for (char c : seq) {
    const int p = static_cast<unsigned char>(c);
    if (!InSection(ctx, p) || !wanted[p] || placed[p]) continue;
    placed[p] = true;
    result += c;
  }
  for (int k = 1; k <= Count(ctx); ++k)
    if (wanted[k] && !placed[k]) result += PlayerChar(k);
  result.resize(std::min<size_t>(result.size(), np));
  return result;
}

// An odd active count needs exactly one unpaired player; when a pairing string comes without
// one, the last active player left off the boards stands aside.
void EnsureUnpaired(PairingContext& ctx, const PlayerString& seq, int np) {
  if (ctx.ActiveCount() % 2 == 0) {
    ctx.unpaired_candidates.clear();
    return;
  }
  if (ctx.unpaired_candidates.size() == 1 && !IsWithdrawn(ctx, UnpairedPlayer(ctx)) &&
      InSection(ctx, UnpairedPlayer(ctx)))
    return;
  int chosen = 0;
  for (int k = Count(ctx); k >= 1 && chosen == 0; --k)
    if (!IsWithdrawn(ctx, k) && seq.substr(0, np).find(PlayerChar(k)) == std::string::npos)
      chosen = k;
  for (int k = Count(ctx); k >= 1 && chosen == 0; --k)
    if (!IsWithdrawn(ctx, k)) chosen = k;
  ctx.unpaired_candidates = PlayerString(1, PlayerChar(chosen));
  ctx.invalid_round = true;
}

}  // namespace

bool IsPairingPermutation(const PairingContext& ctx, const PlayerString& seq, int np) {
  if (static_cast<int>(seq.size()) < np) return false;
  const auto wanted = PlayersToPair(ctx);
  int wanted_count = 0;
  for (int k = 1; k <= Count(ctx); ++k) wanted_count += wanted[k];
  if (wanted_count != np) return false;
  std::array<bool, common::kMaxRecords + 1> seen{};
  for (int k = 1; k <= np; ++k) {
    const int p = PlayerAt(seq, k);
    if (!InSection(ctx, p) || !wanted[p] || seen[p]) return false;
    seen[p] = true;
  }
  return true;
}

void WriteBoard(common::Section& section, int k, int white, int black) {
  SetStep(500);
  if (white < 1 || white > section.count || black < 1 || black > section.count)
    sup::Fail(sup::kSubscriptOutOfRange);
  common::RecordWriter(section.records[white]).AppendGroup(black, 'B');
  common::RecordWriter(section.records[black]).AppendGroup(white, 'N');
  section.pairing[k] = white;
  section.pairing[k + 1] = black;
}

void AppendWithoutBoards(common::Section& section, int np, const PlayerString& without_board) {
  SetStep(4087);
  if (without_board.empty()) return;
  for (int k = np + 1; k <= section.count; ++k)
    section.pairing[k] = PlayerAt(without_board, k - np);
}

void BuildBoards(PairingContext& ctx, const PlayerString& seq_in) {
  SetStep(4000);
  const int np = ctx.PairedCount();
  PlayerString seq = seq_in.substr(0, np);
  EnsureUnpaired(ctx, seq, np);
  if (!IsPairingPermutation(ctx, seq, np)) {
    seq = AsPermutation(ctx, seq, np);
    ctx.invalid_round = true;
  }
  for (int k = 1; k + 1 <= np; k += 2) {
    const int first = PlayerAt(seq, k), second = PlayerAt(seq, k + 1);
    const bool swap = ctx.pairing_system == PairingSystem::kLimSwiss
                          ? AllocateLimColours(ctx, first, second, k)
                          : AllocateItaloColours(ctx, first, second);
    if (swap)
      WriteBoard(ctx.section, k, second, first);
    else
      WriteBoard(ctx.section, k, first, second);
  }
  AppendWithoutBoards(
      ctx.section, np,
      ctx.withdrawn_count != 0 ? ctx.unpaired_candidates + ctx.withdrawn_players : PlayerString());
}

void CompleteRound(PairingContext& ctx) {
  const int w = ctx.withdrawn_count;
  if (w == 0) return;
  std::string* records = ctx.section.records.data();
  int from = 1;
  if (w % 2 == 1) {
    const int u = UnpairedPlayer(ctx), v = PlayerAt(ctx.withdrawn_players, 1);
    if (!InSection(ctx, u) || !InSection(ctx, v)) sup::Fail(sup::kSubscriptOutOfRange);
    common::RecordWriter(records[u]).AppendGroup(v, 'A', '2');
    ctx.scores[u] += 2;
    common::RecordWriter(records[v]).AppendGroup(u, 'R', '0');
    from = 2;
  }
  for (int k = from; k + 1 <= w; k += 2) {
    const int a = PlayerAt(ctx.withdrawn_players, k), b = PlayerAt(ctx.withdrawn_players, k + 1);
    common::RecordWriter(records[a]).AppendGroup(b, 'R', '0');
    common::RecordWriter(records[b]).AppendGroup(a, 'R', '0');
  }
}

}  // namespace rounds
