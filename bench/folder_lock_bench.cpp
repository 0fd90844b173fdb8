// A start that holds the lock file but not the folder reads the system's table of locks: here
// with 95,000 flocks of other processes held on the machine, as a busy server may hold them.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "support/files.h"
#include "support/headless.h"

namespace {

// Processes that hold `count` flocks between them, each on a file of its own, until they are
// ended; empty where they could not all be had.
std::vector<pid_t> HoldFlocks(int count) {
  std::vector<pid_t> holders;
  int ready[2];
  if (pipe(ready) != 0) return holders;
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  const int each = static_cast<int>(std::min<rlim_t>(files.rlim_max, 1 << 20)) - 100;
  for (int held = 0; held < count; held += each) {
    const pid_t child = fork();
    if (child == 0) {
      files.rlim_cur = files.rlim_max;
      setrlimit(RLIMIT_NOFILE, &files);
      for (int i = 0; i < std::min(each, count - held); ++i) {
        const int fd = memfd_create("flock", 0);
        if (fd < 0 || flock(fd, LOCK_SH | LOCK_NB) != 0) _exit(1);
      }
      const char done = 'H';
      if (write(ready[1], &done, 1) != 1) _exit(1);
      pause();
      _exit(0);
    }
    holders.push_back(child);
  }
  close(ready[1]);
  for (size_t i = 0; i < holders.size(); ++i) {
    char done = 0;
    if (read(ready[0], &done, 1) != 1) holders.clear();
  }
  close(ready[0]);
  return holders;
}

void LetThemGo(const std::vector<pid_t>& holders) {
  for (const pid_t holder : holders) {
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
  }
}

// One start of a program that changes the folder, where the folder itself cannot carry the
// lock (it may not be read): it locks the lock file and reads the table of locks.
void StartThatReadsTheTable(benchmark::State& state) {
  namespace fs = std::filesystem;
  const int locks = static_cast<int>(state.range(0));
  const std::vector<pid_t> holders = HoldFlocks(locks);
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
  LetThemGo(holders);
}
BENCHMARK(StartThatReadsTheTable)->Arg(0)->Arg(95000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
