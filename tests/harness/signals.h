// Signals as a test sees them arrive at a child process.
#pragma once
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

}  // namespace harness
