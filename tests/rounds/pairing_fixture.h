// Sections in memory for the pairing tests: rounds written board by board into a pairing
// context, then the state a load derives from them, and section files written from the same
// records.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/config_file.h"
#include "harness/program_run.h"
#include "harness/tournament_files.h"
#include "pairing.h"
#include "pairing_screens.h"
#include "support/support.h"

namespace pairing_test {

using rounds::PlayerString;

inline std::string Name(int k) {
  std::string name = "GIOCATORE " + std::string(k < 10 ? "0" : "") + std::to_string(k);
  name.resize(25, ' ');
  return name + "MI 1N";
}

// White, Black and White's half points: 2 win, 1 draw, 0 loss.
struct Board {
  int white, black, points;
};

struct SectionBuilder {
  rounds::PairingContext r;
  std::vector<int> order;  // the pairing list of the last round written

  explicit SectionBuilder(int n, std::string title = "OPEN PROVA") {
    r.section.letter = 'A';
    r.section.index = 1;
    r.section.title = std::move(title);
    r.pairing_system = r.section.title.ends_with("-SV") ? rounds::PairingSystem::kLimSwiss
                                                        : rounds::PairingSystem::kItaloSwiss;
    r.section.planned_rounds = 9;
    r.section.count = n;
    for (int k = 1; k <= n; ++k) r.section.records[k] = Name(k);
  }

  static std::string Group(int opponent, char kind, char result) {
    return common::GroupText(opponent, kind, result);
  }

  // One round: the boards, then the unpaired player against the first withdrawn (`bye`), then
  // pairs of withdrawn players.
  SectionBuilder& Round(const std::vector<Board>& boards, std::vector<int> bye = {},
                        std::vector<std::pair<int, int>> withdrawn = {}) {
    order.clear();
    auto& rec = r.section.records;
    for (const Board& b : boards) {
      rec[b.white] += Group(b.black, 'B', static_cast<char>('0' + b.points));
      rec[b.black] += Group(b.white, 'N', static_cast<char>('0' + 2 - b.points));
      order.push_back(b.white);
      order.push_back(b.black);
    }
    if (bye.size() == 2) {
      rec[bye[0]] += Group(bye[1], 'A', '2');
      rec[bye[1]] += Group(bye[0], 'R', '0');
      order.push_back(bye[0]);
      order.push_back(bye[1]);
    }
    for (auto [a, b] : withdrawn) {
      rec[a] += Group(b, 'R', '0');
      rec[b] += Group(a, 'R', '0');
      order.push_back(a);
      order.push_back(b);
    }
    r.section.current_round += 1;
    return *this;
  }

  // What a load derives: scores, withdrawn list and count, start player.
  rounds::PairingContext& Done(std::vector<int> newly_withdrawn = {}) {
    for (int k = 1; k <= r.section.count; ++k)
      r.section.pairing[k] = order.empty() ? k : order[k - 1];
    Derive(r, newly_withdrawn);
    return r;
  }

  // The program's derivation; `newly_withdrawn` then stand in front of the withdrawn list, as
  // withdrawals typed since the last round do (the start player stays the records').
  static void Derive(rounds::PairingContext& r, std::vector<int> newly_withdrawn = {}) {
    rounds::DeriveFromRecords(r.section, r);
    for (int p : newly_withdrawn) r.withdrawn_players.insert(0, 1, rounds::PlayerChar(p));
    r.withdrawn_count = static_cast<int>(r.withdrawn_players.size());
  }
};

// What the pairing shows while it computes, as the program shows it; colour priority "C".
inline rounds::PairingTrace trace;

inline PlayerString Players(const std::vector<int>& numbers) {
  PlayerString s;
  for (int p : numbers) s += rounds::PlayerChar(p);
  return s;
}

inline std::vector<int> Numbers(const PlayerString& s) {
  std::vector<int> v;
  for (char c : s) v.push_back(static_cast<unsigned char>(c));
  return v;
}

// Runs `body` on the headless screen with the error handler installed.
inline void OnScreen(harness::ProgramRun& run, const std::function<void()>& body,
                     const sup::KeyScript& script = {}) {
  run.Run(
      [&] {
        sup::InstallHandler();
        body();
        return 0;
      },
      script, "ROUNDS");
}

// The section file of the records as ROUNDS writes it.
inline std::string SectionFile(const rounds::PairingContext& r) {
  const common::Section& s = r.section;
  return harness::SectionFile(s.title, s.planned_rounds, s.current_round,
                              {s.records.begin() + 1, s.records.begin() + 1 + s.count},
                              {s.pairing.begin() + 1, s.pairing.begin() + 1 + s.count});
}

// The files a running tournament "T" needs besides its section file.
inline void WriteTournament(harness::ProgramRun& run, const rounds::PairingContext& r) {
  harness::TournamentInPlay(
      run,
      harness::ConfigFile({.names = {"SERIE 1", "SERIE 2", "SERIE 3", "SERIE 4", "SERIE 5"},
                           .rounds = {9, 9, 9, 9, 9},
                           .texts = false}),
      "T");
  std::string sel;
  for (int k = 1; k <= r.section.count; ++k) sel += "1500,30\r\n";
  run.WriteFile("T.AEL", sel);
  run.WriteFile("T.A", SectionFile(r));
}

}  // namespace pairing_test
