// The folder's lock: the programs of the suite never work on one folder two at a time. A
// program that changes the folder holds an advisory lock on a hidden file of it for its run;
// the descriptor goes along, across exec, to the programs it hands over to, and the kernel
// drops the lock when the last of them ends, however it ends. No other child ever gets it.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "files_impl.h"
#include "runtime.h"
#include "support/errors.h"
#include "support/files.h"

namespace sup::detail {

namespace {

// The descriptor that holds the lock, or -1.
int held_fd = -1;

bool SameFile(int fd, const struct stat& file) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == file.st_dev &&
         st.st_ino == file.st_ino;
}

// The lock taken through `fd`, or kept where that open holds it already. False with errno set
// (EWOULDBLOCK: another open holds it).
bool LockThrough(int fd) {
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EINTR) return false;
  }
}

void SetCloseOnExec(int fd, bool close_on_exec) {
  const int flags = fcntl(fd, F_GETFD);
  if (flags < 0) return;
  fcntl(fd, F_SETFD, close_on_exec ? flags | FD_CLOEXEC : flags & ~FD_CLOEXEC);
}

// A descriptor of the lock file that came through exec from the program that handed over:
// only one without close-on-exec can have come that way. -1 when there is none.
int InheritedDescriptor(const struct stat& file) {
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return -1;
  const int own = dirfd(dir);
  int found = -1;
  while (const dirent* entry = readdir(dir)) {
    char* end = nullptr;
    const long number = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0' || number < 0 || number == own) continue;
    const int fd = static_cast<int>(number);
    const int flags = fcntl(fd, F_GETFD);
    if (flags < 0 || (flags & FD_CLOEXEC) != 0 || !SameFile(fd, file)) continue;
    found = fd;
    break;
  }
  closedir(dir);
  return found;
}

void Holds(int fd) {
  held_fd = fd;
  SetCloseOnExec(fd, true);
}

// The lock kept from the program that handed over, when it is this folder's.
bool KeepHandedOver() {
  if (held_fd < 0) return false;
  struct stat file;
  if (stat(kFolderLockFile, &file) == 0 && S_ISREG(file.st_mode) && SameFile(held_fd, file) &&
      LockThrough(held_fd))
    return true;
  close(held_fd);
  held_fd = -1;
  return false;
}

}  // namespace

void AdoptInheritedFolderLock() {
  if (held_fd >= 0) return;
  struct stat file;
  if (stat(kFolderLockFile, &file) != 0 || !S_ISREG(file.st_mode)) return;
  const int fd = InheritedDescriptor(file);
  if (fd < 0) return;
  if (LockThrough(fd))
    Holds(fd);
  else
    close(fd);
}

FolderLock TakeFolderLock(FolderUse use, bool inherited) {
  if (inherited) AdoptInheritedFolderLock();
  if (KeepHandedOver()) return {FolderLock::kHeld};
  if (use == FolderUse::kReadsOnly) return {FolderLock::kBeside};
  struct stat st;
  const bool link = lstat(kFolderLockFile, &st) == 0 && S_ISLNK(st.st_mode);
  if (link && LeadsOutsideFolder(kFolderLockFile)) return {FolderLock::kFault, ELOOP};
  // A link planted after the look above is not followed.
  const int no_follow = link ? 0 : O_NOFOLLOW;
  int fd = open(kFolderLockFile, O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | no_follow, 0666);
  // A lock file that may only be read locks all the same.
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
    fd = open(kFolderLockFile, O_RDONLY | O_CLOEXEC | O_NONBLOCK | no_follow);
  if (fd < 0) {
    // A folder where no file can be made (read-only) can hold no change either: the program
    // runs, and meets the folder's refusal where it would write.
    if (errno == ENOENT) return {FolderLock::kNone};
    return {FolderLock::kFault, errno};
  }
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return {FolderLock::kFault, EISDIR};
  }
  if (LockThrough(fd)) {
    Holds(fd);
    return {FolderLock::kHeld};
  }
  const int err = errno;
  close(fd);
  if (err == EWOULDBLOCK) return {FolderLock::kInUse};
  // A file system that keeps no locks: the programs run as they would without one.
  return {FolderLock::kNone};
}

void ReleaseFolderLock() {
  if (held_fd < 0) return;
  close(held_fd);
  held_fd = -1;
}

void PassFolderLockOn(bool pass) {
  if (held_fd >= 0) SetCloseOnExec(held_fd, !pass);
}

}  // namespace sup::detail
