// The save after each player the rating programs' entries take, with a section of 254 players:
// a rating at the start with its K, a member code typed by hand, an international code and birth
// year accepted. Each rewrites its whole file through a temporary renamed over it. Beside them
// LEDGER's form of a player, whose record is written in place and synced.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "common/files/member_codes.h"
#include "intrate/src/state.h"
#include "ledger/src/state.h"
#include "natrate/src/state.h"
#include "on_screen.h"
#include "support/headless.h"
#include "support/support.h"

namespace {

constexpr int kPlayers = 254;

// 254 players after 9 rounds, rated, one in four of them internationally.
void FillSection(common::Section& s) {
  s.letter = 'A';
  s.index = 1;
  s.title = "OPEN DI PROVA";
  s.current_round = 9;
  s.count = kPlayers;
  for (int k = 1; k <= kPlayers; ++k) {
    std::string name = "GIOCATORE " + std::to_string(k);
    name.resize(25, ' ');
    s.records[k] = name + "MI 1N" + std::string(9 * 5, '1');
    s.national[k] = 1400 + k;
    s.k_factor[k] = 30;
    s.international[k] = k % 4 == 0 ? std::to_string(2000 + k) : "";
  }
}

void NatrateRatingAtStart(benchmark::State& state) {
  bench::OnScreen("rating-items", [&] {
    auto natrate = std::make_unique<natrate::Natrate>();
    natrate->code = "BENCH";
    FillSection(natrate->section);
    int player = 1;
    for (auto _ : state) {
      natrate->section.national[player] = 1500 + player;
      natrate->section.k_factor[player] = 25;
      natrate::SaveRatings(*natrate);
      player = player % kPlayers + 1;
    }
  });
}
BENCHMARK(NatrateRatingAtStart)->Unit(benchmark::kMillisecond);

void NatrateMemberCode(benchmark::State& state) {
  bench::OnScreen("rating-items", [&] {
    auto natrate = std::make_unique<natrate::Natrate>();
    natrate->code = "BENCH";
    FillSection(natrate->section);
    for (int k = 1; k <= kPlayers; ++k)
      natrate->table.member_codes[k] = std::to_string(1000000 + k);
    int player = 1;
    for (auto _ : state) {
      natrate->table.member_codes[player] = "123";  // short, as typed
      // As the entry writes it: filled on a copy.
      common::MemberCodes filled = natrate->table.member_codes;
      common::WriteMemberCodes(natrate->code, natrate->section, filled, /*number=*/3);
      player = player % kPlayers + 1;
    }
  });
}
BENCHMARK(NatrateMemberCode)->Unit(benchmark::kMillisecond);

void LedgerAdminRecord(benchmark::State& state) {
  bench::OnScreen("rating-items", [&] {
    auto ledger = std::make_unique<ledger::Ledger>();
    ledger->code = "BENCH";
    FillSection(ledger->last_read.section);
    ledger::OpenAdminFile(*ledger);
    ledger::RefreshAdminRecords(*ledger);
    int player = 1;
    for (auto _ : state) {
      // As the form's end: the record written and synced, the file opened anew.
      ledger::ReadAdminRecord(player);
      ledger::PutAdminField(ledger::kAddress, "VIA ROMA " + std::to_string(player));
      ledger::SaveAdminRecord(player);
      ledger::OpenAdminFile(*ledger);
      player = player % kPlayers + 1;
    }
  });
}
BENCHMARK(LedgerAdminRecord)->Unit(benchmark::kMillisecond);

void IntrateCodeAndBirthYear(benchmark::State& state) {
  bench::OnScreen("rating-items", [&] {
    auto intrate = std::make_unique<intrate::Intrate>();
    intrate->code = "BENCH";
    FillSection(intrate->section);
    for (int k = 1; k <= kPlayers; ++k)
      intrate->table.codes[k] = intrate->table.birth_dates[k] = intrate::kUnknown;
    int player = 1;
    for (auto _ : state) {
      intrate->table.codes[player] = std::to_string(10000000 + player);
      intrate->table.birth_dates[player] = "1985";
      if (!intrate::SaveInternationalData(*intrate)) state.SkipWithError("nothing written");
      player = player % kPlayers + 1;
    }
  });
}
BENCHMARK(IntrateCodeAndBirthYear)->Unit(benchmark::kMillisecond);

}  // namespace
