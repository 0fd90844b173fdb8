// REVIEW: any round of a section from the first to the current one, looked back at without
// changing a file of the tournament.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace review {

int ReviewMain();

inline constexpr int kTableSize = 255;  // entries 0 to 254

// A round rebuilt from the round groups of the records alone.
struct RoundModel {
  int round = 0;
  std::array<int, kTableSize> pairing{};  // entries 2b-1, 2b: White and Black of board b
  std::array<int, kTableSize> scores{};   // half points over rounds 1 to `round`
  std::array<int, kTableSize> order{};    // the player order after `round`
  std::vector<int> withdrawn;             // records withdrawn in `round`, ascending
  bool adjourned = false;                 // an adjourned game lies in rounds 1 to `round`
};

// The order after round r: records not withdrawn in r by score (highest first, ascending
// record number inside a score, a dummy record after the real players of its score), then the
// records withdrawn in r. Round 0 is record order.
void OrderAfterRound(const std::vector<std::string>& records, int round, RoundModel& model);
// The boards of round r, each led by the record that played White over the board, numbered by
// the order after round r-1 (record order for round 1), whichever way the round was reached.
// A record number outside 0 to 254 stops with error 9 (5 beyond 255).
void RebuildRound(const std::vector<std::string>& records, int round, RoundModel& model);

}  // namespace review
