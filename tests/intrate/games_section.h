// A loaded INTRATE section made from its games, each record agreeing with its opponents', for
// the tests of the ranking, the tranche and the rating report.
#pragma once
#include <string>
#include <vector>

#include "common/files/tournament.h"
#include "state.h"

namespace intrate_test {

struct Game {
  int round;
  int white;
  int black;          // 0: a round without opponent for white
  char white_result;  // "2", "1", "0", "Z", "S", or ' ' while missing; black gets the other side
  char white_kind = 'B';
  char black_kind = 'N';
};

inline char OtherSide(char result) {
  switch (result) {
    case '2': return '0';
    case '0': return '2';
    default: return result;  // a draw, a double zero, an adjourned or a missing game
  }
}

// `count` players named "P1".. with the given international ratings (missing ones unrated);
// a round in which a player has no game is "000R0". Scores as the load counts them.
inline void BuildSection(intrate::Intrate& n, int count, int rounds, const std::vector<Game>& games,
                         const std::vector<std::string>& ratings = {}, int planned_rounds = 9) {
  common::Section& s = n.section;
  s.letter = 'A';
  s.index = 1;
  s.title = "OPEN TEST";
  s.count = count;
  s.current_round = rounds;
  s.planned_rounds = planned_rounds;
  std::vector<std::vector<std::string>> groups(count + 1,
                                               std::vector<std::string>(rounds + 1, "000R0"));
  for (const Game& g : games) {
    std::string white = common::GroupText(g.black, g.white_kind, g.white_result);
    groups[g.white][g.round] = white;
    if (g.black != 0) {
      std::string black = common::GroupText(g.white, g.black_kind, OtherSide(g.white_result));
      groups[g.black][g.round] = black;
    }
  }
  for (int p = 1; p <= count; ++p) {
    std::string record = common::RecordHead("P" + std::to_string(p), "TO", "NC");
    for (int r = 1; r <= rounds; ++r) record += groups[p][r];
    s.records[p] = record;
    n.table.scores[p] = common::RecordScore(record, rounds, 2);
    s.international[p] = p - 1 < static_cast<int>(ratings.size()) ? ratings[p - 1] : "";
  }
  s.records[0].clear();
  s.international[0].clear();
  n.table.scores[0] = 0;
}

}  // namespace intrate_test
