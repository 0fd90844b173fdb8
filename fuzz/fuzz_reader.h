// What every reader's fuzz target shares: a folder of its own, the input written as a file of
// the tournament, and the reader run as a program would run it (errors trapped, a program end
// taken as the end of the input).
#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

#include "support/headless.h"
#include "support/support.h"

namespace fuzz {

// The folder goes when the fuzzer ends normally; after a crash it stays, to be looked at.
inline void EnterFolder() {
  static char folder[] = "/tmp/festival-fuzz-XXXXXX";
  static bool entered = false;
  if (entered) return;
  entered = true;
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
}

inline void Write(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The bytes of a file; none for a file that is not there.
inline std::string Read(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void Remove(const std::string& name) { unlink(name.c_str()); }

// The parts of an input split at byte 0: one input can stand for several files.
inline std::string_view Part(std::string_view data, int index) {
  for (int i = 0; i < index; ++i) {
    size_t at = data.find('\0');
    if (at == std::string_view::npos) return {};
    data.remove_prefix(at + 1);
  }
  return data.substr(0, data.find('\0'));
}

// Runs `reader` with the error handler installed. Only the suite's own errors and the
// program's end may come out of it: anything else is a fault the fuzzer reports.
inline void Run(const std::function<void()>& reader) {
  sup::HeadlessBackend backend;
  sup::RunHeadless(backend, [&] {
    sup::InstallHandler();
    try {
      reader();
    } catch (const sup::Error&) {
    }
    return 0;
  });
}

}  // namespace fuzz
