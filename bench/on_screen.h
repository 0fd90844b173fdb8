// The benchmarks' stage: the headless screen, in a folder of its own that goes at the end.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/headless.h"
#include "support/support.h"

namespace bench {

// Runs `body` on the headless screen in a new folder named for `name` and the process.
template <typename Body>
void OnScreen(const std::string& name, Body body) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("festival-" + name + "-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::current_path(dir);
  sup::KeyScript keys;
  sup::HeadlessBackend backend(keys);
  sup::RunHeadless(backend, [&] {
    sup::InstallHandler();
    body();
    return 0;
  });
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
}

}  // namespace bench
