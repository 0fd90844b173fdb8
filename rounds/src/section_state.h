// What ROUNDS and the pairing of a new round both hold: the player strings, the state of the
// section in play besides its records, and what a pairing leaves behind. The state of ROUNDS
// (state.h) is built on the two parts, and so is the pairing's own context (pairing.h), which
// ROUNDS fills from them and reads back into them.
#pragma once
#include <array>
#include <string>

#include "common/files/section.h"
#include "common/files/tournament.h"

namespace rounds {

// Player strings: one byte per player, the byte's code is the player number (1 to 254).
using PlayerString = std::string;
inline char PlayerChar(int player) { return static_cast<char>(static_cast<unsigned char>(player)); }
// Player at position `position` (from 1) of a player string; 0 outside it.
inline int PlayerAt(const PlayerString& s, int position) {
  if (position < 1 || position > static_cast<int>(s.size())) return 0;
  return static_cast<unsigned char>(s[position - 1]);
}

// How a section pairs its rounds: a title ending in "-SV" marks the Lim Swiss system.
using common::PairingSystem;

// The section in play beyond its records: derived from them at every load, then kept by the
// steps that change it (a result, a withdrawal, a round confirmed or cancelled).
struct SectionState {
  PairingSystem pairing_system = PairingSystem::kItaloSwiss;
  int record_length = common::kHeadLength;            // 5 x round + 30, as last set
  std::array<int, common::kMaxRecords + 1> scores{};  // half points, recomputed at every load
  PlayerString withdrawn_players;  // in pairing-list order; one withdrawn since the load in front
  int withdrawn_count = 0;         // W
  int start_player = 0;            // where the next Italo-Swiss pass starts; 0 when none (P = 0)

  // Half points of an adjourned game in the score: a Lim Swiss section counts it as a draw.
  int AdjournedPoints() const { return pairing_system == PairingSystem::kLimSwiss ? 1 : 2; }
};

// P = N - W: the players of `section` who take part in the round.
inline int ActiveCount(const common::Section& section, const SectionState& state) {
  return section.count - state.withdrawn_count;
}
// P made even: the players who get a board; the unpaired player and the withdrawn players
// follow the boards in the pairing list.
inline int PairedCount(const common::Section& section, const SectionState& state) {
  const int active = ActiveCount(section, state);
  return active - active % 2;
}
// Whether `player` stands in the withdrawn list.
inline bool IsWithdrawn(const SectionState& state, int player) {
  return state.withdrawn_players.find(PlayerChar(player)) != std::string::npos;
}

// The pairing list of `section` as a player string.
inline PlayerString PairingString(const common::Section& section) {
  PlayerString text;
  for (int k = 1; k <= section.count; ++k) text += PlayerChar(section.pairing[k]);
  return text;
}

// What a pairing leaves behind and the next one reads again: the marks of the round being
// made (menu 2's warning, the player without a board), the white-side weights of the last
// Italo-Swiss colour allocation (the error trap shows them) and LAST of the Italo-Swiss pass,
// kept from one pairing to the next of a run.
struct PairingEnd {
  bool invalid_round = false;        // the pairing was impossible; ApplyPairing warns and clears it
  PlayerString unpaired_candidates;  // one player when the active count is odd
  float colour_weight_1 = 0;         // "XX="
  float colour_weight_2 = 0;         // "  YY="
  int pass_last = 0;
};

// The questions ROUNDS' state and the pairing's context answer alike, each holding a section
// with its state (SectionState) and what the last pairing left (PairingEnd).
// Whether `player` names a record of the section.
template <typename State>
bool InSection(const State& state, int player) {
  return player >= 1 && player <= state.section.count;
}
// The unpaired player when the active count is odd; 0 when there is none.
template <typename State>
int UnpairedPlayer(const State& state) {
  if (state.ActiveCount() % 2 == 0 || state.unpaired_candidates.empty()) return 0;
  return PlayerAt(state.unpaired_candidates, 1);
}

// Steps 3437 to 3460: the record length, the scores, the withdrawn list and count and the start
// player from the records and the pairing list of `section`, under the pairing system `state`
// holds; reads no file (the checks and the measurements derive with it). Returns the adjourned
// games.
int DeriveFromRecords(const common::Section& section, SectionState& state);
// The withdrawn players as the records give them: those whose latest kind letter is "R", in
// pairing-list order.
PlayerString RecordedWithdrawals(const common::Section& section);

}  // namespace rounds
