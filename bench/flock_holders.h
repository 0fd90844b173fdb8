// Flocks of other processes held on the machine, as a busy server may hold them, for the
// benchmarks of the folder's lock that read the system's table of locks.
#pragma once
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace bench_locks {

// Processes that hold `count` flocks between them, each on a file of its own, until they are
// ended; empty where they could not all be had.
inline std::vector<pid_t> HoldFlocks(int count) {
  std::vector<pid_t> holders;
  int ready[2];
  if (pipe(ready) != 0) return holders;
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  const int each = static_cast<int>(std::min<rlim_t>(files.rlim_max, 1 << 20)) - 100;
  for (int held = 0; held < count; held += each) {
    const pid_t child = fork();
    if (child == 0) {
      // Gone with the benchmark, however it ends.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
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

inline void LetThemGo(const std::vector<pid_t>& holders) {
  for (const pid_t holder : holders) {
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
  }
}

}  // namespace bench_locks
