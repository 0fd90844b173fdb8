// Whole tournaments of 254 players: every round paired, applied and played (random results,
// fixed seed) the way ROUNDS goes from one round to the next; the standings of the last round;
// the load and the save of the full section; the save that follows each item an entry takes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "bench_section.h"
#include "common/files/player_record.h"
#include "common/files/section.h"
#include "common/files/section_file.h"
#include "common/rating/standings.h"
#include "on_screen.h"
#include "pairing.h"
#include "state.h"
#include "support/headless.h"
#include "support/support.h"

namespace {

using bench::Head;
using bench::PlayResults;

using rounds::PairingContext;
using rounds::PlayerChar;

constexpr const char* kCode = "B";
constexpr int kPlayers = 254;
constexpr int kRounds = 11;
constexpr unsigned kSeed = 16;

// Round 1 as ENTRIES makes it (the upper half against the lower, colours alternating),
// played. With `withdrawn`, the last player withdraws before round 2, so that every later
// round has an unpaired player.
PairingContext FirstRoundPlayed(bool swiss, bool withdrawn, std::mt19937& rng) {
  PairingContext r;
  r.section.letter = 'A';
  r.section.index = 1;
  r.section.title = swiss ? "OPEN BENCH-SV" : "OPEN BENCH";
  r.pairing_system = swiss ? rounds::PairingSystem::kLimSwiss : rounds::PairingSystem::kItaloSwiss;
  r.section.planned_rounds = kRounds;
  r.section.count = kPlayers;
  for (int k = 1; k <= kPlayers; ++k) {
    r.section.records[k] = Head(k);
    r.section.national[k] = 2400 - 3 * k;
    r.section.k_factor[k] = 30;
  }
  bench::MakeFirstRound(r);
  PlayResults(r, rng);
  if (withdrawn) {
    r.withdrawn_players = std::string(1, PlayerChar(kPlayers));
    r.withdrawn_count = 1;
  }
  return r;
}

// The next round paired through the program's entry points, its boards written and confirmed.
// Returns whether the round came out invalid (impossible, or a rematch left by the repair).
bool PairAndApply(PairingContext& r, int priority) {
  rounds::PairingView view(priority);
  rounds::PlayerString seq;
  if (r.pairing_system == rounds::PairingSystem::kLimSwiss) {
    seq = rounds::ComputeLimPairing(r, view);
  } else {
    const rounds::PassOutcome outcome = rounds::ComputeItaloPairing(r, view);
    seq = rounds::PairingToApply(r.pass, outcome);
  }
  const bool invalid = r.invalid_round;
  rounds::BuildBoards(r, seq);
  rounds::CompleteRound(r);
  r.invalid_round = false;
  return invalid;
}

// Rounds 2 to 11 after round 1; the count of invalid rounds.
int PlayTournament(PairingContext& r, std::mt19937& rng, int priority) {
  int invalid = 0;
  for (int round = 2; round <= kRounds; ++round) {
    invalid += PairAndApply(r, priority) ? 1 : 0;
    PlayResults(r, rng);
  }
  return invalid;
}

// What a finished tournament must hold: 11 rounds, records of full length, every player once
// in the pairing list, opponents that name each other with opposite colours, no game played
// twice. A message when it does not, else empty.
std::string Broken(const PairingContext& r, int invalid) {
  const common::Section& s = r.section;
  if (s.current_round != kRounds) return "round " + std::to_string(s.current_round);
  std::array<int, kPlayers + 1> seen{};
  for (int k = 1; k <= s.count; ++k) {
    const int p = s.pairing[k];
    if (p < 1 || p > kPlayers || seen[p]++) return "pairing list entry " + std::to_string(k);
    if (static_cast<int>(s.records[k].size()) != common::RecordLength(kRounds))
      return "record " + std::to_string(k) + " of length " + std::to_string(s.records[k].size());
  }
  const auto group = [&](int player, int round) {
    return std::string_view(s.records[player]).substr(common::RecordLength(round - 1), 5);
  };
  for (int p = 1; p <= s.count; ++p) {
    std::array<int, kPlayers + 1> met{};
    for (int round = 1; round <= kRounds; ++round) {
      const std::string_view g = group(p, round);
      const int o = std::stoi(std::string(g.substr(0, 3)));
      if (o < 1 || o > kPlayers) return "opponent of " + std::to_string(p);
      const char back = group(o, round)[3];
      const bool board = g[3] == 'B' || g[3] == 'N';
      if (std::stoi(std::string(group(o, round).substr(0, 3))) != p ||
          (board && back != (g[3] == 'B' ? 'N' : 'B')))
        return "round " + std::to_string(round) + " of " + std::to_string(p);
      if (board && met[o]++ && invalid == 0)
        return std::to_string(p) + " met " + std::to_string(o) + " twice";
    }
  }
  return {};
}

template <typename Body>
void OnScreen(Body body) {
  bench::OnScreen("tournament", body);
}

// One iteration: a whole tournament, rounds 2 to 11 paired and played; "per_round" is the
// time of one of those ten rounds.
void MeasureTournament(benchmark::State& state, bool swiss, int priority) {
  sup::InstallHandler();  // an error of the pairing raised as the program's handler raises it
  const bool withdrawn = state.range(0) != 0;
  std::mt19937 rng(kSeed);
  const PairingContext first = FirstRoundPlayed(swiss, withdrawn, rng);
  const std::mt19937 after_first = rng;
  int invalid = 0;
  std::string broken;
  for (auto _ : state) {
    state.PauseTiming();
    auto r = std::make_unique<PairingContext>(first);
    rng = after_first;
    state.ResumeTiming();
    invalid = PlayTournament(*r, rng, priority);
    state.PauseTiming();
    if (broken.empty()) broken = Broken(*r, invalid);
    state.ResumeTiming();
  }
  if (!broken.empty()) state.SkipWithError(("tournament broken: " + broken).c_str());
  state.counters["invalid_rounds"] = invalid;
  state.counters["per_round"] = benchmark::Counter(
      kRounds - 1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ItaloTournament(benchmark::State& state) { MeasureTournament(state, false, 0); }
BENCHMARK(ItaloTournament)->ArgName("withdrawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void LimTournament(benchmark::State& state) {
  MeasureTournament(state, true, static_cast<int>(state.range(1)));
}
BENCHMARK(LimTournament)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"withdrawn", "rating"})
    ->Unit(benchmark::kMillisecond);

// The Italo-Swiss tournament of 254 players (one withdrawn) after its 11 rounds.
PairingContext FinishedTournament() {
  std::mt19937 rng(kSeed);
  PairingContext r = FirstRoundPlayed(false, true, rng);
  PlayTournament(r, rng, 0);
  return r;
}

// The final standings of the 254 players: scores, Buchholz cut 1 and the tie-break stages,
// under either ordering of the stages.
void Standings254(benchmark::State& state) {
  const auto order = state.range(0) == 0 ? common::StandingsOrder::kScoreFirst
                                         : common::StandingsOrder::kSingleKey;
  OnScreen([&] {
    const PairingContext r = FinishedTournament();
    std::array<int, common::kMaxRecords + 1> scores{}, adjustments{};
    for (int k = 1; k <= r.section.count; ++k) {
      scores[k] = common::RecordScore(r.section.records[k], kRounds);
      adjustments[k] = common::UnplayedAdjustment(r.section.records[k], kRounds);
    }
    common::StandingsInput in;
    in.count = r.section.count;
    in.planned_rounds = r.section.planned_rounds;
    in.rounds = kRounds;
    in.records = r.section.records;
    in.scores = scores;
    in.adjustments = adjustments;
    common::StandingsRules rules;
    rules.order = order;
    auto out = std::make_unique<common::Standings>();
    for (auto _ : state) {
      common::ComputeStandings(in, rules, *out);
      benchmark::DoNotOptimize(out->player.data());
    }
    if (out->count != r.section.count) state.SkipWithError("standings of the wrong length");
    state.counters["stages_run"] = out->stages_run;
  });
}
BENCHMARK(Standings254)->ArgName("single_key")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void LoadFullSection(benchmark::State& state) {
  OnScreen([&] {
    const PairingContext r = FinishedTournament();
    common::SaveSection(kCode, r.section);  // with its two rating files
    common::Config config;
    config.names[1] = "OPEN";
    config.rounds[1] = kRounds;
    // As registration loads it, whatever its round, the pairing list kept.
    common::SectionLoadRules rules = common::kRegistrationLoad;
    rules.round = common::SectionLoadRules::Round::kAny;
    rules.round_in_table = true;
    rules.pairing = common::PairingList::kChecked;
    auto section = std::make_unique<common::Section>();
    for (auto _ : state) {
      common::LoadSectionFile(kCode, config, 'A', *section, rules);
      benchmark::DoNotOptimize(section->records.data());
    }
    if (section->count != kPlayers || section->records[kPlayers] != r.section.records[kPlayers])
      state.SkipWithError("the section read back differs");
  });
}
BENCHMARK(LoadFullSection)->Unit(benchmark::kMicrosecond);

void SaveFullSection(benchmark::State& state) {
  OnScreen([&] {
    const PairingContext r = FinishedTournament();
    for (auto _ : state) common::SaveSection(kCode, r.section);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(
                                                     common::SectionFileName(kCode, 'A'))));
  });
}
BENCHMARK(SaveFullSection)->Unit(benchmark::kMicrosecond);

// The save ROUNDS' results entry makes after each result: round 11 paired, board 1's result
// typed, the section file written as the entry's end writes it.
void SaveAfterOneResult(benchmark::State& state) {
  OnScreen([&] {
    std::mt19937 rng(kSeed);
    auto played = std::make_unique<PairingContext>(FirstRoundPlayed(false, true, rng));
    for (int round = 2; round < kRounds; ++round) {
      PairAndApply(*played, 0);
      PlayResults(*played, rng);
    }
    PairAndApply(*played, 0);
    // ROUNDS' own save, on the program's state.
    auto r = std::make_unique<rounds::Rounds>();
    r->code = kCode;
    r->section = played->section;
    common::Section& s = r->section;
    common::RecordWriter(s.records[s.pairing[1]]).SetResult(kRounds, '2');
    common::RecordWriter(s.records[s.pairing[2]]).SetResult(kRounds, '0');
    for (auto _ : state) rounds::SaveSection(*r);
    if (s.current_round != kRounds) state.SkipWithError("not at the last round");
  });
}
BENCHMARK(SaveAfterOneResult)->Unit(benchmark::kMillisecond);

// The save ENTRIES makes after each player registered by hand, here the 254th: the section
// file with its national and international rating files, together.
void SaveAfterOneRegistration(benchmark::State& state) {
  OnScreen([&] {
    auto s = std::make_unique<common::Section>();
    s->letter = 'A';
    s->title = "OPEN BENCH";
    s->planned_rounds = kRounds;
    s->count = kPlayers;
    for (int k = 1; k <= kPlayers; ++k) {
      s->records[k] = Head(k);
      s->national[k] = 2400 - 3 * k;
      s->k_factor[k] = 30;
      s->international[k] = k % 3 == 0 ? std::to_string(2000 - k) : "";
    }
    for (auto _ : state) common::SaveSection("B", *s);
  });
}
BENCHMARK(SaveAfterOneRegistration)->Unit(benchmark::kMillisecond);

}  // namespace
