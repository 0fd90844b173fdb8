// Signals as a test sees them arrive at a child process, and as a child it starts finds them.
#pragma once
#include <signal.h>
#include <sys/types.h>

#include <sstream>
#include <string>

#include "harness/file_bytes.h"

namespace harness {

// Whether `signal_number` was sent to process `pid` and waits for it to be taken in (its
// handler not yet run).
inline bool SignalPending(pid_t pid, int signal_number) {
  std::istringstream status(FileBytes("/proc/" + std::to_string(pid) + "/status"));
  const unsigned long long bit = 1ULL << (signal_number - 1);
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0)
      if (std::stoull(line.substr(7), nullptr, 16) & bit) return true;
  }
  return false;
}

// In a child that the test then signals (or whose program it hangs up), right after fork:
// the signals that end a program, and SIGPIPE, at their default and unblocked, as a program
// started from a terminal finds them, whatever the suite itself was started under (nohup
// ignores SIGHUP, a shell's background job SIGINT and SIGQUIT). The support layer puts its
// handler only over a default one, and ignored signals stay ignored across exec. Only calls
// that are safe after a fork of a process with threads.
inline void ResetEndSignals() {
  static constexpr int kSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE};
  sigset_t set;
  sigemptyset(&set);
  for (int s : kSignals) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(s, &action, nullptr);
    sigaddset(&set, s);
  }
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace harness
