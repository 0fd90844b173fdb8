// The folder's lock: the programs of the suite never work on one folder two at a time. A
// program that changes the folder holds an advisory lock on the folder itself, through a
// descriptor of it opened for reading, for its run; the descriptor goes along, across exec, to
// the programs it hands over to, and the kernel drops the lock when the last of them ends,
// however it ends. No other child ever gets it. The lock needs no file: a full disk cannot
// keep it from being taken, a link cannot point it elsewhere, and nothing is left behind.
#include <dirent.h>
#include <fcntl.h>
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

bool SameFolder(int fd, const struct stat& folder) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == folder.st_dev &&
         st.st_ino == folder.st_ino;
}

// The working folder as it is now; false when it cannot be looked at.
bool WorkingFolder(struct stat* folder) {
  return stat(".", folder) == 0 && S_ISDIR(folder->st_mode);
}

void SetCloseOnExec(int fd, bool close_on_exec) {
  const int flags = fcntl(fd, F_GETFD);
  if (flags < 0) return;
  fcntl(fd, F_SETFD, close_on_exec ? flags | FD_CLOEXEC : flags & ~FD_CLOEXEC);
}

// A descriptor of the working folder that came through exec from the program that handed
// over: only one without close-on-exec can have come that way. -1 when there is none.
int InheritedDescriptor(const struct stat& folder) {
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
    if (flags < 0 || (flags & FD_CLOEXEC) != 0 || !SameFolder(fd, folder)) continue;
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
  struct stat folder;
  if (WorkingFolder(&folder) && SameFolder(held_fd, folder) && LockAtOnce(held_fd)) return true;
  ReleaseFolderLock();
  return false;
}

// Whether nothing can be written in the working folder, so that no program can change it.
bool FolderReadOnly() {
  if (access(".", W_OK) == 0) return false;
  return errno == EACCES || errno == EPERM || errno == EROFS;
}

}  // namespace

void AdoptInheritedFolderLock() {
  if (held_fd >= 0) return;
  struct stat folder;
  if (!WorkingFolder(&folder)) return;
  const int fd = InheritedDescriptor(folder);
  if (fd < 0) return;
  if (LockAtOnce(fd))
    Holds(fd);
  else
    close(fd);
}

FolderLock TakeFolderLock(FolderUse use, bool inherited) {
  if (inherited) AdoptInheritedFolderLock();
  // A program that only reads lets go of the lock it was handed: the next program that
  // changes the folder may start beside it.
  if (use == FolderUse::kReadsOnly) {
    ReleaseFolderLock();
    return {FolderLock::kBeside};
  }
  if (KeepHandedOver()) return {FolderLock::kHeld};
  // A folder where nothing can be written can hold no change either: the program runs, and
  // meets the folder's refusal where it would write.
  if (FolderReadOnly()) return {FolderLock::kNone};
  int fd = -1;
  do fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return {FolderLock::kFault, errno};
  if (LockAtOnce(fd)) {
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
