// Another program of the suite as the folder's lock sees it: a holder of the lock through an
// open of the folder of its own, which flock sets against any other open, in this process or
// another.
#pragma once
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

namespace e2e {

class OtherProgram {
 public:
  explicit OtherProgram(const std::filesystem::path& folder, int how = LOCK_EX)
      : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    held_ = fd_ >= 0 && flock(fd_, how | LOCK_NB) == 0;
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
// Whether anyone could so much as share the folder's lock now: no holder keeps it only shared.
inline bool Shareable(const std::filesystem::path& folder) {
  return OtherProgram(folder, LOCK_SH).held();
}

}  // namespace e2e
