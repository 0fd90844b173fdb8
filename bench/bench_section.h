// What the ROUNDS benchmarks share: a player's head, the results of a round and round 1.
#pragma once
#include <random>
#include <string>

#include "common/files/tournament.h"
#include "pairing.h"

namespace bench {

using rounds::PairingContext;
using rounds::PlayerChar;

inline std::string Head(int k) {
  std::string name = "GIOCATORE " + std::to_string(k);
  name.resize(25, ' ');
  return name + "MI 1N";
}

// The boards of the current round played: White wins 4 games in 10, draws 3, loses 3.
inline void PlayResults(PairingContext& r, std::mt19937& rng) {
  for (int k = 1; k + 1 <= r.PairedCount(); k += 2) {
    const int roll = static_cast<int>(rng() % 10);
    const char w = roll < 4 ? '2' : roll < 7 ? '1' : '0';
    r.section.records[r.section.pairing[k]] += w;
    r.section.records[r.section.pairing[k + 1]] += static_cast<char>('0' + '2' - w);
  }
  rounds::DeriveFromRecords(r.section, r);
}

// Round 1 as ENTRIES makes it: the upper half against the lower, colours alternating.
inline void MakeFirstRound(PairingContext& r) {
  const int n = r.section.count, half = n / 2;
  for (int k = 1; k <= half; ++k) {
    const int white = k % 2 ? k : k + half, black = k % 2 ? k + half : k;
    r.section.records[white] += common::OpponentText(black) + "B";
    r.section.records[black] += common::OpponentText(white) + "N";
    r.section.pairing[2 * k - 1] = white;
    r.section.pairing[2 * k] = black;
  }
  r.section.current_round = 1;
}

}  // namespace bench
