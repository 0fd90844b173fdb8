// What a shell command of the test itself (a tool such as 7z) writes on its output.
#pragma once
#include <cstdio>
#include <string>

namespace harness {

// Runs `command` in the shell and returns what it wrote; nothing when it cannot start.
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

}  // namespace harness
