// The boards of a new round: a pairing string made a permutation of the players to pair, the
// colours of each board, the boards written into the records and the pairing list, the players
// without a board after them; and the round completed when it is confirmed.
#include <algorithm>

#include "common/files/player_record.h"
#include "pairing_state.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

int Count(const Rounds& rounds) { return rounds.section.count; }

bool IsWithdrawn(const Rounds& rounds, int player) {
  return rounds.withdrawn_players.find(PlayerChar(player)) != std::string::npos;
}

bool InSection(const Rounds& rounds, int player) { return player >= 1 && player <= Count(rounds); }

// The unpaired player when the active count is odd; 0 when there is none.
int UnpairedPlayer(const Rounds& rounds) {
  if (rounds.ActiveCount() % 2 == 0 || rounds.unpaired_candidates.empty()) return 0;
  return PlayerAt(rounds.unpaired_candidates, 1);
}

// Who must stand on a board: the active players but the unpaired one.
std::array<bool, common::kMaxRecords + 1> PlayersToPair(const Rounds& rounds) {
  std::array<bool, common::kMaxRecords + 1> wanted{};
  const int unpaired = UnpairedPlayer(rounds);
  for (int k = 1; k <= Count(rounds); ++k) wanted[k] = !IsWithdrawn(rounds, k) && k != unpaired;
  return wanted;
}

// A string that is not a permutation of the players to pair becomes one: first places kept,
// repeats and strangers dropped, the missing players appended in number order.
PlayerString AsPermutation(const Rounds& rounds, const PlayerString& seq, int np) {
  const auto wanted = PlayersToPair(rounds);
  std::array<bool, common::kMaxRecords + 1> placed{};
  PlayerString result;
  for (char c : seq) {
    const int p = static_cast<unsigned char>(c);
    if (!InSection(rounds, p) || !wanted[p] || placed[p]) continue;
    placed[p] = true;
    result += c;
  }
  for (int k = 1; k <= Count(rounds); ++k)
    if (wanted[k] && !placed[k]) result += PlayerChar(k);
  result.resize(std::min<size_t>(result.size(), np));
  return result;
}

// An odd active count needs exactly one unpaired player; when a pairing string comes without
// one, the last active player left off the boards stands aside.
void EnsureUnpaired(Rounds& rounds, const PlayerString& seq, int np) {
  if (rounds.ActiveCount() % 2 == 0) {
    rounds.unpaired_candidates.clear();
    return;
  }
  if (rounds.unpaired_candidates.size() == 1 && !IsWithdrawn(rounds, UnpairedPlayer(rounds)) &&
      InSection(rounds, UnpairedPlayer(rounds)))
    return;
  int chosen = 0;
  for (int k = Count(rounds); k >= 1 && chosen == 0; --k)
    if (!IsWithdrawn(rounds, k) && seq.substr(0, np).find(PlayerChar(k)) == std::string::npos)
      chosen = k;
  for (int k = Count(rounds); k >= 1 && chosen == 0; --k)
    if (!IsWithdrawn(rounds, k)) chosen = k;
  rounds.unpaired_candidates = PlayerString(1, PlayerChar(chosen));
  rounds.invalid_round = true;
}

}  // namespace

bool IsPairingPermutation(const Rounds& rounds, const PlayerString& seq, int np) {
  if (static_cast<int>(seq.size()) < np) return false;
  const auto wanted = PlayersToPair(rounds);
  int wanted_count = 0;
  for (int k = 1; k <= Count(rounds); ++k) wanted_count += wanted[k];
  if (wanted_count != np) return false;
  std::array<bool, common::kMaxRecords + 1> seen{};
  for (int k = 1; k <= np; ++k) {
    const int p = PlayerAt(seq, k);
    if (!InSection(rounds, p) || !wanted[p] || seen[p]) return false;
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

void BuildBoards(Rounds& rounds, PairingWork& work, const PlayerString& seq_in) {
  SetStep(4000);
  const int np = rounds.PairedCount();
  PlayerString seq = seq_in.substr(0, np);
  EnsureUnpaired(rounds, seq, np);
  if (!IsPairingPermutation(rounds, seq, np)) {
    seq = AsPermutation(rounds, seq, np);
    rounds.invalid_round = true;
  }
  for (int k = 1; k + 1 <= np; k += 2) {
    const int first = PlayerAt(seq, k), second = PlayerAt(seq, k + 1);
    const bool swap = rounds.pairing_system == PairingSystem::kLimSwiss
                          ? AllocateLimColours(rounds, work.lim, first, second, k)
                          : AllocateItaloColours(rounds, first, second);
    if (swap)
      WriteBoard(rounds.section, k, second, first);
    else
      WriteBoard(rounds.section, k, first, second);
  }
  AppendWithoutBoards(rounds.section, np,
                      rounds.withdrawn_count != 0
                          ? rounds.unpaired_candidates + rounds.withdrawn_players
                          : PlayerString());
}

void CompleteRound(Rounds& rounds) {
  const int w = rounds.withdrawn_count;
  if (w == 0) return;
  std::string* records = rounds.section.records.data();
  int from = 1;
  if (w % 2 == 1) {
    const int u = UnpairedPlayer(rounds), v = PlayerAt(rounds.withdrawn_players, 1);
    if (!InSection(rounds, u) || !InSection(rounds, v)) sup::Fail(sup::kSubscriptOutOfRange);
    common::RecordWriter(records[u]).AppendGroup(v, 'A', '2');
    rounds.scores[u] += 2;
    common::RecordWriter(records[v]).AppendGroup(u, 'R', '0');
    from = 2;
  }
  for (int k = from; k + 1 <= w; k += 2) {
    const int a = PlayerAt(rounds.withdrawn_players, k),
              b = PlayerAt(rounds.withdrawn_players, k + 1);
    common::RecordWriter(records[a]).AppendGroup(b, 'R', '0');
    common::RecordWriter(records[b]).AppendGroup(a, 'R', '0');
  }
}

}  // namespace rounds
