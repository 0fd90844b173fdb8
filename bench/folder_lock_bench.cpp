// A start that holds the lock file but not the folder reads the system's table of locks: here
// with 95,000 flocks of other processes held on the machine, as a busy server may hold them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "flock_holders.h"
#include "support/files.h"
#include "support/headless.h"
#include "support/test_hooks.h"

namespace {

// One start of a program that changes the folder, where the folder itself cannot carry the
// lock (it may not be read): it locks the lock file and reads the table of locks.
void StartThatReadsTheTable(benchmark::State& state) {
  namespace fs = std::filesystem;
  const int locks = static_cast<int>(state.range(0));
  const std::vector<pid_t> holders = bench_locks::HoldFlocks(locks);
  if (locks > 0 && holders.empty()) {
    state.SkipWithError("the flocks could not be held");
    return;
  }
  const fs::path dir =
      fs::temp_directory_path() / ("festival-lock-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  sup::detail::SetFolderLockFault(EACCES);
  for (auto _ : state) {
    sup::HeadlessBackend backend;
    const sup::RunEnd end = sup::RunHeadless(
        backend, [] { return 0; }, "BENCH", sup::FolderUse::kChanges);
    benchmark::DoNotOptimize(end.kind);
  }
  sup::detail::SetFolderLockFault(0);
  fs::current_path(previous);
  fs::remove_all(dir);
  bench_locks::LetThemGo(holders);
}
BENCHMARK(StartThatReadsTheTable)->Arg(0)->Arg(95000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
