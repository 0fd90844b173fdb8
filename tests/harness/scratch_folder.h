// A folder of a test's own in the temporary directory, removed with everything in it when the
// test leaves it, whichever way: the one way the tests make a temporary folder.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace harness {

class ScratchFolder {
 public:
  // `prefix` begins the folder's name; the path is empty when no folder could be made.
  explicit ScratchFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!dir_.empty() && !kept_) std::filesystem::remove_all(dir_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& dir() const { return dir_; }
  // Left in place when the test leaves it, for a look at what it holds.
  void Keep() { kept_ = true; }

 private:
  std::filesystem::path dir_;
  bool kept_ = false;
};

}  // namespace harness
