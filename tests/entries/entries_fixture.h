// A tournament "T1" for the ENTRIES tests: its configuration, five sections and their players.
#pragma once
#include <string>
#include <vector>

#include "harness/program_run.h"
#include "harness/tournament_files.h"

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
  std::vector<std::string> records, national, international;
  for (const Player& p : players) {
    records.push_back(Head(p));
    national.push_back(std::to_string(p.national) + "," + std::to_string(p.k));
    international.push_back(p.international);
  }
  run.WriteFile(stem, harness::SectionFile("OPEN", 8, 0, records))
      .WriteFile(stem + "EL", harness::Crlf(national))
      .WriteFile(stem + "FI", harness::Quoted(international));
}

// From the program menu, section A's first registration: ROSSI MARIO of TO, the category and
// the K offered, a national rating of 1650, no international rating.
inline sup::KeyScript RossiRegisteredInA() {
  return sup::KeyScript()
      .Key('A')
      .Key('1')
      .Line("ROSSI MARIO")
      .Line("TO")
      .Enter()
      .Line("1650")
      .Enter()
      .Enter();
}

}  // namespace entries_fixture
