// National list records for the NATLIST tests, each field at its columns.
#pragma once
#include <string>
#include <vector>

#include "harness/program_run.h"
#include "harness/texts.h"
#include "natlist/natlist.h"
#include "support/backend.h"
#include "support/headless.h"

namespace natlist_fixture {

struct Player {
  std::string name;  // surname first, 25 at most
  std::string birth = "010180";
  std::string sex = "M";
  std::string place = "MI ";
  std::string category = "2N";
  std::string rating = "1650";
  std::string k = "20";
  std::string international = "1700";
  std::string last = "050611";
  std::string code = "1234567";
};

using harness::Fit;

// 71 characters: the record without its line end.
inline std::string Record71(const Player& p) {
  std::string r = Fit(p.name, 25) + Fit(p.place, 3) + "  " + Fit(p.category, 2) + " " +
                  Fit(p.rating, 4) + " " + Fit(p.k, 2) + " " + Fit(p.international, 4) + "   " +
                  Fit(p.birth, 6) + " " + Fit(p.sex, 1) + " " + Fit(p.last, 6) + " " +
                  Fit(p.code, 7);
  return r;
}

inline std::string List(const std::vector<Player>& players, bool last_without_line_end = false) {
  std::string bytes;
  for (size_t i = 0; i < players.size(); ++i) {
    bytes += Record71(players[i]);
    if (!(last_without_line_end && i + 1 == players.size())) bytes += "\r\n";
  }
  return bytes;
}

// About forty players: two that "BR ASK" finds and two it must not, nine VERDI, the under
// and over years around their bounds in 2011, and a last record without its line end.
inline std::vector<Player> Players() {
  std::vector<Player> p;
  p.push_back({"BRASKI ANNA", "010195", "F"});
  p.push_back({"BRUNO MARIO", "150394"});
  p.push_back({"Braski anna", "010195", "F"});
  p.push_back(
      {"BROWN ASIA", "311294", "F", "TO ", "CM", "1900", "15", "1950", "120510", "7654321"});
  p.push_back({"BARBIERI ASKO"});
  for (int i = 1; i <= 9; ++i)
    p.push_back({"VERDI GINO " + std::to_string(i), "0101" + std::to_string(60 + i)});
  p.push_back({"GIOVANE ELIO", "010111"});     // 2011: under 0 and under 16
  p.push_back({"ANZIANO PIO", "010112"});      // 1912
  p.push_back({"SENZA DATA", "      ", "F"});  // in no under or over list
  p.push_back({"CONFINE OVER", "311251"});     // 1951: over 60
  p.push_back({"OLTRE OVER", "010152"});       // 1952
  for (int i = 1; i <= 20; ++i)
    p.push_back({"ROSSI N" + std::to_string(i), "010170", i % 5 == 0 ? "F" : "M"});
  p.push_back({"ZETA CODA", "010199", "F"});  // the record without its line end
  return p;
}

using harness::ScreenHas;

// NATLIST run as its executable runs it: it only reads, so it takes no lock of the folder.
inline sup::RunEnd RunNatlist(harness::ProgramRun& run, const sup::KeyScript& keys = {}) {
  return run.Run(natlist::NatlistMain, keys, "NATLIST", sup::FolderUse::kReadsOnly);
}

}  // namespace natlist_fixture
