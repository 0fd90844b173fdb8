// A tournament "T1" for the ENTRIES tests: its configuration, five sections and their players.
#pragma once
#include <string>
#include <vector>

#include "harness/program_run.h"

namespace entries_fixture {

struct Player {
  std::string name;
  std::string province;
  std::string category;  // as it stands in columns 29-30
  int national = 0;
  int k = 0;
  std::string international;
};

// Columns 1-30 of a player's record.
inline std::string Head(const Player& p) {
  std::string name = p.name, province = p.province;
  name.resize(25, ' ');
  province.resize(3, ' ');
  return name + province + p.category;
}

// "SIGLA.5" naming T1, its configuration (section A of 9 rounds, the others of 8) and five
// empty sections titled "OPEN".
inline void Tournament(harness::ProgramRun& run) { run.Fixture("new-tournament"); }

// Section `letter` of T1 at round 0 with its two rating files.
inline void Section(harness::ProgramRun& run, char letter, const std::vector<Player>& players) {
  const std::string stem = std::string("T1.") + letter;
  std::string records = "\"OPEN\",8,0," + std::to_string(players.size()) + "\r\n";
  std::string national, international;
  for (const Player& p : players) {
    records += "\"" + Head(p) + "\"\r\n";
    national += std::to_string(p.national) + "," + std::to_string(p.k) + "\r\n";
    international += "\"" + p.international + "\"\r\n";
  }
  run.WriteFile(stem, records)
      .WriteFile(stem + "EL", national)
      .WriteFile(stem + "FI", international);
}

}  // namespace entries_fixture
