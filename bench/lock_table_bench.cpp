// The reading of the system's table of locks by a start that cannot lock the folder itself,
// beside an owner that holds the folder alone (no lock file, as through a read-only view), while
// another process takes and drops many flocks: how often the start misses the owner's lock
// (deep in the table and near its head), for one reading, two, and readings until two agree;
// and what each costs beside the flocks that other programs hold on the machine, with the table
// read whole (no owner), with and without the churn. Then the table read through buffers of
// several sizes: the time, the number of reads and the most bytes one read gave, and its misses
// beside the owner.
//
//   lock_table_bench [readings] [readings beside the held flocks] [held flocks] [churned flocks]
//                    (default: 1000 50 95000 150)
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "flock_holders.h"
#include "runtime.h"
#include "support/files.h"
#include "support/test_hooks.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// A process that holds the folder (the working folder) through a descriptor of it, as the
// programs do, and no lock file, until it is ended.
pid_t HoldTheFolder() {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int fd = open(".", O_RDONLY | O_DIRECTORY);
    if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) _exit(1);
    const char done = 'H';
    if (write(ready[1], &done, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char done = 0;
  const bool held = read(ready[0], &done, 1) == 1;
  close(ready[0]);
  if (held) return child;
  waitpid(child, nullptr, 0);
  return -1;
}

// A process that takes `count` flocks, each on a file of its own, and drops them, over and
// over, until it is ended.
pid_t Churn(int count) {
  const pid_t child = fork();
  if (child == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::vector<int> fds;
    for (int i = 0; i < count; ++i) fds.push_back(memfd_create("churn", 0));
    for (;;) {
      for (const int fd : fds) flock(fd, LOCK_EX | LOCK_NB);
      for (const int fd : fds) flock(fd, LOCK_UN);
    }
  }
  return child;
}

void End(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// One reading through the start's own routine: whether it found the folder locked.
bool StartReading() {
  const sup::detail::FolderLock lock = sup::detail::TakeFolderLock(sup::FolderUse::kChanges, false);
  sup::detail::ReleaseFolderLock();
  return lock.state == sup::detail::FolderLock::kInUse;
}

// The readings of a way to read, and what they found.
struct Verdict {
  bool found = false;
  int readings = 0;
};

// Read twice where the first reading finds nothing: a lock found in either counts.
Verdict Twice() {
  if (StartReading()) return {true, 1};
  return {StartReading(), 2};
}

// Read until two readings in a row agree.
Verdict UntilTwoAgree() {
  Verdict v{StartReading(), 1};
  for (;;) {
    const bool next = StartReading();
    ++v.readings;
    if (next == v.found) return v;
    v.found = next;
  }
}

// The whole table read through a buffer of `buffer` bytes, looking for a line of `key`.
struct RawReading {
  bool found = false;
  long reads = 0;
  long most = 0;  // the most bytes one read gave
};

RawReading ReadWhole(size_t buffer, const std::string& key) {
  RawReading r;
  const int fd = open("/proc/locks", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return r;
  std::string text;
  std::vector<char> piece(buffer);
  for (;;) {
    const ssize_t n = read(fd, piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    ++r.reads;
    r.most = std::max<long>(r.most, n);
    text.append(piece.data(), static_cast<size_t>(n));
    // Only the tail a line of `key` may still straddle is kept.
    if (text.find(key) != std::string::npos) r.found = true;
    if (text.size() > key.size()) text.erase(0, text.size() - key.size());
  }
  close(fd);
  return r;
}

struct Times {
  std::vector<double> seconds;
  void Add(double s) { seconds.push_back(s); }
  void Print(const char* what) {
    std::sort(seconds.begin(), seconds.end());
    if (seconds.empty()) return;
    std::printf("  %-44s %8.4f s  (least %.4f, most %.4f, of %zu)\n", what,
                seconds[seconds.size() / 2], seconds.front(), seconds.back(), seconds.size());
  }
};

// The times of `reading` done `times` times, the median, least and most.
void Time(const char* what, int times, const std::function<void()>& reading) {
  Times t;
  for (int i = 0; i < times; ++i) {
    const Clock::time_point start = Clock::now();
    reading();
    t.Add(Seconds(start));
  }
  t.Print(what);
}

// The buffers the whole table is read through: a page, the start's own, and far beyond a page.
constexpr size_t kBuffers[] = {size_t{4} << 10, size_t{64} << 10, size_t{1} << 20,
                               size_t{16} << 20};

// The costs of the ways to read, none holding the folder: every reading is whole.
void Costs(int times) {
  Time("one reading", times, [] { StartReading(); });
  Time("two readings", times, [] { Twice(); });
  int readings = 0;
  int most = 0;
  Time("until two agree", times, [&] {
    const int n = UntilTwoAgree().readings;
    readings += n;
    most = std::max(most, n);
  });
  std::printf("  %-44s %8.2f  (most %d)\n", "  readings until two agree", 1.0 * readings / times,
              most);
  for (const size_t buffer : kBuffers) {
    long reads = 0, bytes = 0;
    const std::string what = "whole table, buffer of " + std::to_string(buffer >> 10) + " KiB";
    Time(what.c_str(), times, [&] {
      const RawReading r = ReadWhole(buffer, "\n");
      reads = std::max(reads, r.reads);
      bytes = std::max(bytes, r.most);
    });
    std::printf("  %-44s at most %ld reads, of at most %ld bytes\n", "", reads, bytes);
  }
}

// How often each way misses the owner's lock, over `times` tries of each, and the smallest and
// largest buffer over `raw` tries.
void Misses(int times, int raw, const std::string& key) {
  int single = 0, twice = 0, agree = 0, agree_readings = 0, agree_most = 0;
  Times t1, t2, ta;
  for (int i = 0; i < times; ++i) {
    Clock::time_point start = Clock::now();
    if (!StartReading()) ++single;
    t1.Add(Seconds(start));
    start = Clock::now();
    if (!Twice().found) ++twice;
    t2.Add(Seconds(start));
    start = Clock::now();
    const Verdict v = UntilTwoAgree();
    ta.Add(Seconds(start));
    if (!v.found) ++agree;
    agree_readings += v.readings;
    agree_most = std::max(agree_most, v.readings);
  }
  std::printf("  misses: one reading %d, two readings %d, until two agree %d, of %d each\n", single,
              twice, agree, times);
  std::printf("  readings until two agree: %.2f on average, at most %d\n",
              1.0 * agree_readings / times, agree_most);
  t1.Print("one reading, the owner there");
  t2.Print("two readings, the owner there");
  ta.Print("until two agree, the owner there");
  for (const size_t buffer : {kBuffers[0], kBuffers[3]}) {
    int missed = 0;
    for (int i = 0; i < raw; ++i)
      if (!ReadWhole(buffer, key).found) ++missed;
    std::printf("  misses: whole table, buffer of %zu KiB: %d of %d\n", buffer >> 10, missed, raw);
  }
}

// How many times each is done.
struct Tries {
  int misses;  // of the start's readings, the owner there
  int raw;     // of the whole table through a buffer, the owner there
  int costs;   // of each way, nobody holding the folder
};

void Run(const Tries& tries, int held, int churned) {
  struct stat folder;
  stat(".", &folder);
  char key[64];
  std::snprintf(key, sizeof key, " %02x:%02x:%llu ", major(folder.st_dev), minor(folder.st_dev),
                static_cast<unsigned long long>(folder.st_ino));
  // The owner's lock deep in the table (taken before the held ones) and near its head.
  for (const bool owner_first : held > 0 ? std::vector{true, false} : std::vector{true}) {
    std::printf("\n%d flocks held by other processes%s, %d churned\n", held,
                held == 0     ? ""
                : owner_first ? ", the owner's lock taken before them"
                              : ", the owner's lock taken after them",
                churned);
    pid_t owner = owner_first ? HoldTheFolder() : -1;
    const std::vector<pid_t> holders = bench_locks::HoldFlocks(held);
    if (held > 0 && holders.empty()) {
      std::printf("  the flocks could not be held\n");
      End(owner);
      return;
    }
    if (!owner_first) owner = HoldTheFolder();
    if (owner < 0) {
      std::printf("  the folder could not be held\n");
      bench_locks::LetThemGo(holders);
      return;
    }
    pid_t churner = Churn(churned);
    std::printf(" the owner there, the churn on:\n");
    Misses(tries.misses, tries.raw, key);
    End(owner);
    End(churner);
    if (owner_first) {
      std::printf(" nobody holding the folder, no churn:\n");
      Costs(tries.costs);
      churner = Churn(churned);
      std::printf(" nobody holding the folder, the churn on:\n");
      Costs(tries.costs);
      End(churner);
    }
    bench_locks::LetThemGo(holders);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int times = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int times_beside = argc > 2 ? std::atoi(argv[2]) : 50;
  const int held = argc > 3 ? std::atoi(argv[3]) : 95000;
  const int churned = argc > 4 ? std::atoi(argv[4]) : 150;
  std::string pattern = (fs::temp_directory_path() / "lock-table-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path dir = pattern;
  fs::current_path(dir);
  // As a folder that may not be read: the start locks the lock file and reads the table.
  sup::detail::SetFolderLockFault(EACCES);
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  if (times > 0) Run({times, times, 20}, 0, churned);
  if (held > 0 && times_beside > 0)
    Run({times_beside, std::max(1, times_beside / 5), 5}, held, churned);
  sup::detail::SetFolderLockFault(0);
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
  return 0;
}
