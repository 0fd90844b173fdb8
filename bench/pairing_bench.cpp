// The pairing of a new round: every round of a 254-player tournament, and the sections that
// drive the repair to its bounds. Each iteration is one pairing, on a context of its own,
// through the view that shows nothing: no screen, no folder, no program state.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "bench_section.h"
#include "pairing.h"
#include "support/support.h"

namespace {

using bench::Head;
using bench::PlayResults;

using rounds::PairingContext;
using rounds::PlayerChar;

constexpr int kPlayers = 254;

PairingContext NewSection(int n, const std::string& title) {
  PairingContext r;
  r.section.letter = 'A';
  r.section.index = 1;
  r.section.title = title;
  r.pairing_system = title.ends_with("-SV") ? rounds::PairingSystem::kLimSwiss
                                            : rounds::PairingSystem::kItaloSwiss;
  r.section.count = n;
  r.section.planned_rounds = 11;
  for (int k = 1; k <= n; ++k) r.section.records[k] = Head(k);
  return r;
}

// The pairing of the next round, applied and confirmed (the way the program goes on).
void PairAndApply(PairingContext& r) {
  rounds::PairingView view;
  const rounds::PassOutcome outcome = rounds::ComputeItaloPairing(r, view);
  rounds::BuildBoards(r, rounds::PairingToApply(r.pass, outcome));
  rounds::CompleteRound(r);
  r.invalid_round = false;
}

// A 254-player tournament whose round `round` is about to be paired; one player withdrawn,
// so that an unpaired player is chosen every round.
PairingContext TournamentBefore(int round) {
  std::mt19937 rng(254);
  PairingContext r = NewSection(kPlayers, "OPEN BENCH");
  for (int k = 1; k < kPlayers; k += 2) {
    r.section.records[k] += common::OpponentText(k + 1) + "B";
    r.section.records[k + 1] += common::OpponentText(k) + "N";
    r.section.pairing[k] = k;
    r.section.pairing[k + 1] = k + 1;
  }
  r.section.current_round = 1;
  PlayResults(r, rng);
  r.withdrawn_players = std::string(1, PlayerChar(kPlayers));
  r.withdrawn_count = 1;
  for (int next = 2; next < round; ++next) {
    PairAndApply(r);
    PlayResults(r, rng);
  }
  return r;
}

// An error of the pairing reaches the measurement as the program's handler raises it.
void RaiseErrors() { sup::InstallHandler(); }

// Each iteration pairs a copy of `before` (made off the clock) with `pair`.
template <typename Pair>
void TimePairings(benchmark::State& state, const PairingContext& before, Pair pair) {
  for (auto _ : state) {
    state.PauseTiming();
    auto r = std::make_unique<PairingContext>(before);
    state.ResumeTiming();
    benchmark::DoNotOptimize(pair(*r));
  }
}

rounds::PassOutcome PairItalo(PairingContext& r) {
  rounds::PairingView view;
  return rounds::ComputeItaloPairing(r, view);
}

void ItaloRound(benchmark::State& state) {
  RaiseErrors();
  const int round = static_cast<int>(state.range(0));
  const PairingContext before = TournamentBefore(round);
  TimePairings(state, before, PairItalo);
}
BENCHMARK(ItaloRound)->DenseRange(2, 11)->Unit(benchmark::kMillisecond);

// 248 players who have met only their neighbours in number, then six players on no points who
// have all met one another: the pass fails on the last boards, and every re-pairing of the
// tail leaves two of the six together, so the search runs through all its depths.
void ItaloWorstRepair(benchmark::State& state) {
  RaiseErrors();
  PairingContext base = NewSection(kPlayers, "OPEN BENCH");
  const int played = 9, top = kPlayers - 6;
  for (int k = 1; k <= top; ++k)
    for (int f = 1; f <= played; ++f) {
      const int opponent = (k + f - 1) % top + 1;
      base.section.records[k] += common::OpponentText(opponent) + (f % 2 ? "B" : "N") +
                                 std::string(1, static_cast<char>('1' + (k * f) % 2));
    }
  for (int k = top + 1; k <= kPlayers; ++k)
    for (int f = 1; f <= played; ++f) {
      const int other = top + 1 + ((k - top - 1) + (f - 1) % 5 + 1) % 6;
      base.section.records[k] += common::OpponentText(other) + (f % 2 ? "B" : "N") + "0";
    }
  for (int k = 1; k <= kPlayers; ++k) base.section.pairing[k] = k;
  base.section.current_round = played;
  rounds::DeriveFromRecords(base.section, base);
  TimePairings(state, base, PairItalo);
}
BENCHMARK(ItaloWorstRepair)->Unit(benchmark::kMillisecond);

// --- Lim Swiss ------------------------------------------------------------------------------

// White's result on a board: every game drawn, or the lower number wins.
using Rule = char (*)(int white, int black);
char AllDrawn(int, int) { return '1'; }
char LowerWins(int white, int black) { return white < black ? '2' : '0'; }

void PlayBy(PairingContext& r, Rule rule) {
  for (int k = 1; k + 1 <= r.PairedCount(); k += 2) {
    const int w = r.section.pairing[k], b = r.section.pairing[k + 1];
    const char result = rule(w, b);
    r.section.records[w] += result;
    r.section.records[b] += static_cast<char>('0' + '2' - result);
  }
  rounds::DeriveFromRecords(r.section, r);
}

// A Swiss section of 254 players (round 1 as ENTRIES makes it) whose round `round` is about
// to be paired, the earlier rounds paired under colour priority `priority`.
PairingContext SwissBefore(int round, Rule rule, int priority) {
  PairingContext r = NewSection(kPlayers, "OPEN BENCH-SV");
  bench::MakeFirstRound(r);
  PlayBy(r, rule);
  for (int next = 2; next < round; ++next) {
    rounds::PairingView view(priority);
    const rounds::PlayerString seq = rounds::ComputeLimPairing(r, view);
    rounds::BuildBoards(r, seq);
    rounds::CompleteRound(r);
    r.invalid_round = false;
    PlayBy(r, rule);
  }
  return r;
}

void MeasureLim(benchmark::State& state, Rule rule) {
  RaiseErrors();
  const int round = static_cast<int>(state.range(0));
  const int priority = static_cast<int>(state.range(1));
  const PairingContext before = SwissBefore(round, rule, priority);
  TimePairings(state, before, [priority](PairingContext& r) {
    rounds::PairingView view(priority);
    return rounds::ComputeLimPairing(r, view);
  });
}

// Every game drawn: all 254 players stand in the middle group, paired last and whole.
void LimOneScoreGroup(benchmark::State& state) { MeasureLim(state, AllDrawn); }
BENCHMARK(LimOneScoreGroup)
    ->ArgsProduct({{2, 6, 10}, {0, 1}})
    ->ArgNames({"round", "rating"})
    ->Unit(benchmark::kMillisecond);

// The lower number always wins: the field spreads over many small groups, and most of their
// players float into the next one.
void LimFloaters(benchmark::State& state) { MeasureLim(state, LowerWins); }
BENCHMARK(LimFloaters)
    ->ArgsProduct({{4, 8, 11}, {0, 1}})
    ->ArgNames({"round", "rating"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
