// Another program of the suite as the folder's lock sees it: a holder of the lock through an
// open of its own, which flock sets against any other open, in this process or another.
#pragma once
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "support/files.h"

namespace e2e {

class OtherProgram {
 public:
  explicit OtherProgram(const std::filesystem::path& folder)
      : fd_(open((folder / sup::kFolderLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    held_ = fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  ~OtherProgram() {
    if (fd_ >= 0) close(fd_);
  }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;
  bool held() const { return held_; }

 private:
  int fd_;
  bool held_;
};

// Whether another program could take the folder now.
inline bool Free(const std::filesystem::path& folder) { return OtherProgram(folder).held(); }

}  // namespace e2e
