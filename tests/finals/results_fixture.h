// Sections at their last round for the tests of the results, the board and the maintenance.
#pragma once
#include <string>
#include <vector>

#include "finals/finals.h"
#include "finals_fixture.h"

namespace finals_test {

// The six players with the last round paired and `last` as its results (' ' none yet).
inline std::vector<std::vector<Game>> SixRoundsWithLast(const std::string& last) {
  std::vector<std::vector<Game>> rounds = kSixRounds;
  for (size_t b = 0; b < rounds.back().size(); ++b) rounds.back()[b].result = last[b];
  return rounds;
}

inline std::string SixPlayers(const std::string& last) {
  auto rounds = SixRoundsWithLast(last);
  return SectionFile("OPEN TORINO", 4, 4, Records(kSixHeads, rounds), rounds.back());
}

// Line `n` (from 1) of a CR LF text.
inline std::string LineOf(const std::string& text, int n) {
  size_t at = 0;
  for (int i = 1; i < n; ++i) at = text.find("\r\n", at) + 2;
  return text.substr(at, text.find("\r\n", at) - at);
}

// The record of player p in a section file of six players with its pairing list.
inline std::string SixRecord(const std::string& file, int p) {
  std::string line = LineOf(file, 7 + p);
  return line.size() >= 2 ? line.substr(1, line.size() - 2) : line;  // without its quotes
}

// The group of round 4, as far as it is written.
inline std::string LastGroup(const std::string& record) {
  return record.size() > 45 ? record.substr(45) : "";
}

using harness::ScreenHas;

}  // namespace finals_test
