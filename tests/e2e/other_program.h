// Another program of the suite as the folder's lock sees it: a holder of the lock through an
// open of the folder of its own, which flock sets against any other open, in this process or
// another.
#pragma once
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

namespace e2e {

// How the other program took the lock: on the folder alone (where no lock file can be made), on
// the lock file where the folder cannot carry it, or on both, as a program that can lock the
// folder does.
enum class Carrier { kFolder, kLockFile, kBoth };

class OtherProgram {
 public:
  explicit OtherProgram(const std::filesystem::path& folder, int how = LOCK_EX,
                        Carrier carrier = Carrier::kFolder) {
    held_ = true;
    if (carrier != Carrier::kLockFile)
      held_ = Lock(&folder_fd_, open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), how);
    if (carrier != Carrier::kFolder)
      held_ = held_ && Lock(&file_fd_,
                            open((folder / ".FESTIVAL.LCK").c_str(),
                                 O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666),
                            how);
  }
  ~OtherProgram() {
    if (folder_fd_ >= 0) close(folder_fd_);
    if (file_fd_ >= 0) close(file_fd_);
  }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;
  bool held() const { return held_; }

 private:
  static bool Lock(int* kept, int fd, int how) {
    *kept = fd;
    return fd >= 0 && flock(fd, how | LOCK_NB) == 0;
  }
  int folder_fd_ = -1;
  int file_fd_ = -1;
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
