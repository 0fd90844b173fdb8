// Tournament files for FINALS' tests: a tournament T1 and sections written from games, as
// ROUNDS leaves them once the last round is paired.
#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "common/files/tournament.h"
#include "harness/config_file.h"
#include "harness/program_run.h"
#include "harness/tournament_files.h"

namespace finals_test {

using harness::Crlf;

// Sections of 4, 4, 5, 8 and 8 rounds unless told otherwise; the three texts and the flag follow.
inline std::string Config(const std::vector<std::pair<std::string, int>>& sections = {}) {
  harness::ConfigFields fields{.rounds = {4, 4, 5, 8, 8}};
  for (size_t i = 0; i < sections.size(); ++i)
    std::tie(fields.names[i], fields.rounds[i]) = sections[i];
  return harness::ConfigFile(fields);
}

inline void TournamentT1(harness::ProgramRun& run, const std::string& config = Config()) {
  harness::TournamentInPlay(run, config);
}

// One game of a round, White first: '1' White wins, '0' Black wins, 'X' draw, 'F' White wins
// by forfeit, 'f' Black wins by forfeit, 'Z' a double zero, ' ' no result yet.
struct Game {
  int white, black;
  char result;
};

// The players' records after the rounds of `rounds` (heads of 30 characters).
inline std::vector<std::string> Records(const std::vector<std::string>& heads,
                                        const std::vector<std::vector<Game>>& rounds) {
  std::vector<std::string> records = heads;
  for (const auto& games : rounds)
    for (const Game& g : games) {
      std::string w = "B", b = "N";
      switch (g.result) {
        case '1':
          w += '2';
          b += '0';
          break;
        case '0':
          w += '0';
          b += '2';
          break;
        case 'X':
          w += '1';
          b += '1';
          break;
        case 'F':
          w = "F2";
          b = "G0";
          break;
        case 'f':
          w = "F0";
          b = "G2";
          break;
        case 'Z':
          w += 'Z';
          b += 'Z';
          break;
        default: break;
      }
      records[g.white - 1] += common::OpponentText(g.black) + w;
      records[g.black - 1] += common::OpponentText(g.white) + b;
    }
  return records;
}

// A section file whose pairing list is that of the last round: its boards in order, then
// `unpaired`.
inline std::string SectionFile(const std::string& title, int planned, int current,
                               const std::vector<std::string>& records,
                               const std::vector<Game>& last_round,
                               const std::vector<int>& unpaired = {}) {
  std::vector<int> pairing;
  for (const Game& g : last_round) pairing.insert(pairing.end(), {g.white, g.black});
  pairing.insert(pairing.end(), unpaired.begin(), unpaired.end());
  return harness::SectionFile(title, planned, current, records, pairing);
}

// Six players, four rounds, every result in: 2 first; 1 and 5 tied on score and Buchholz,
// parted by their wins; 3 above 4 by Buchholz.
inline const std::vector<std::string> kSixHeads = {
    common::RecordHead("ROSSI MARIO", "TO", "1N"), common::RecordHead("BIANCHI LUCA", "MI", "2N"),
    common::RecordHead("VERDI ANNA", "RM", "CM"),  common::RecordHead("NERI PAOLO", "TO", "1N"),
    common::RecordHead("GIALLI SARA", "NA", "3N"), common::RecordHead("BLU GINO", "GE", "")};
inline const std::vector<std::vector<Game>> kSixRounds = {{{1, 6, '1'}, {2, 5, 'X'}, {3, 4, '1'}},
                                                          {{6, 4, '0'}, {5, 3, 'X'}, {1, 2, '0'}},
                                                          {{2, 6, '1'}, {3, 1, '0'}, {4, 5, 'X'}},
                                                          {{6, 5, '0'}, {1, 4, 'X'}, {2, 3, 'X'}}};

inline std::string SixPlayerSection(const std::string& title = "OPEN TORINO", int planned = 4) {
  return SectionFile(title, planned, 4, Records(kSixHeads, kSixRounds), kSixRounds.back());
}

}  // namespace finals_test
