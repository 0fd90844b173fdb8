// Another program of the suite as the folder's lock sees it: a holder of the lock through an
// open of the folder of its own, which flock sets against any other open, in this process or
// another.
#pragma once
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

namespace e2e {

// How the other program took the lock: on the folder, or on the lock file where the folder
// cannot carry it.
enum class Carrier { kFolder, kLockFile };

class OtherProgram {
 public:
  explicit OtherProgram(const std::filesystem::path& folder, int how = LOCK_EX,
                        Carrier carrier = Carrier::kFolder)
      : fd_(carrier == Carrier::kFolder ? open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                        : open((folder / ".FESTIVAL.LCK").c_str(),
                                               O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666)) {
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
// Whether another program could take the lock file now; true where there is none.
inline bool LockFileFree(const std::filesystem::path& folder) {
  return !std::filesystem::exists(folder / ".FESTIVAL.LCK") ||
         OtherProgram(folder, LOCK_EX, Carrier::kLockFile).held();
}
// Whether anyone could so much as share the folder's lock now: no holder keeps it only shared.
inline bool Shareable(const std::filesystem::path& folder) {
  return OtherProgram(folder, LOCK_SH).held();
}

}  // namespace e2e
