// The folder's lock: the programs of the suite never work on one folder two at a time. A
// program that changes the folder holds an advisory lock on the folder itself, through a
// descriptor of it opened for reading, for its run; the descriptor goes along, across exec, to
// the programs it hands over to, and the kernel drops the lock when the last of them ends,
// however it ends. No other child ever gets it. The folder's lock needs no file and no write
// permission: a full disk cannot keep it from being taken, a link cannot point it elsewhere.
//
// Where the folder cannot carry it (no read permission on it; a network file system that
// locks only what is open for writing), the lock file ".FESTIVAL.LCK" carries it, opened for
// writing and never through a link. The two ways meet: a program that locks the folder also
// locks the lock file where there is one, and one that locks the lock file looks for a lock on
// the folder in the system's table of locks, so that two programs exclude each other whichever
// way each took the lock.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include "files_impl.h"
#include "runtime.h"
#include "support/errors.h"
#include "support/files.h"

namespace sup::detail {

namespace {

constexpr const char* kLockFile = ".FESTIVAL.LCK";
// The mark of a hand-over in the environment of the program started: "PID FOLDER FILE", the
// process (the same across exec) and the two descriptors, -1 for one not held.
constexpr const char* kHandOverMark = "FESTIVAL_FOLDER_LOCK";

// The descriptors that hold the lock, or -1: the folder's and the lock file's.
int held_folder = -1;
int held_file = -1;

// A test's stand-in for a folder that cannot carry the lock (SetFolderLockFault): 0, EACCES
// (its open fails) or EBADF (a lock fails through any descriptor not open for writing).
int folder_fault = 0;

bool SameFolder(int fd, const struct stat& folder) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == folder.st_dev &&
         st.st_ino == folder.st_ino;
}

// Whether `fd` is the folder's lock file: a plain file of the folder with no other name, which
// is still the one at the lock file's name.
bool IsLockFile(int fd, const struct stat& folder) {
  struct stat st, named;
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
         st.st_dev == folder.st_dev && lstat(kLockFile, &named) == 0 && named.st_dev == st.st_dev &&
         named.st_ino == st.st_ino;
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

void Close(int* fd) {
  if (*fd >= 0) close(*fd);
  *fd = -1;
}

// Holds `fd` as `*held`: closed on any exec but a hand-over.
void Hold(int* held, int fd) {
  *held = fd;
  SetCloseOnExec(fd, true);
}

// Whether `err`, from a lock or the open for it, says only that no lock can be had that way:
// nothing may be written there, there is no room, or the file system keeps no locks.
bool NoLockThatWay(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOSPC:
    case EDQUOT:
    case ENOLCK:
    case EOPNOTSUPP:
    case ENOSYS:
    case EINVAL:
    case EBADF: return true;
    default: return false;
  }
}

// `fd` locked and held as `*held`: 0, or the lock's errno (EWOULDBLOCK: another holds it),
// `fd` closed.
int LockAndHold(int* held, int fd) {
  if (!LockAtOnce(fd)) {
    const int err = errno;
    close(fd);
    return err;
  }
  Hold(held, fd);
  return 0;
}

// The folder opened and locked as `held_folder`. 0, EWOULDBLOCK (another holds it) or why the
// folder cannot carry the lock.
int LockTheFolder() {
  if (folder_fault == EACCES) return EACCES;
  int fd = -1;
  do fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno;
  return LockAndHold(&held_folder, fd);
}

// The lock file opened (made when `make`) and locked as `held_file`. 0, ENOENT (there is none
// and none was to be made), EWOULDBLOCK (another holds it) or why it cannot be had.
int LockTheFile(const struct stat& folder, bool make) {
  // For writing, as a network file system wants it for an exclusive lock; only for reading
  // where it may not be written, which a local file system locks all the same.
  int fd = OpenRegular(kLockFile, O_RDWR | O_NOFOLLOW | (make ? O_CREAT : 0));
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    const int write_error = errno;
    fd = OpenRegular(kLockFile, O_RDONLY | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT) errno = write_error;  // none, and none may be made
  }
  if (fd < 0) return errno == ELOOP ? EMLINK : errno;
  // Never another file through a second name of it: the lock is only ever a lock.
  if (!IsLockFile(fd, folder)) {
    close(fd);
    return EMLINK;
  }
  return LockAndHold(&held_file, fd);
}

// The device of the file system the folder is on as the system's table of mounts gives it,
// which is the one its table of locks shows (a file system of several volumes gives its files
// a device of their own); the folder's own device where the table says nothing of it.
dev_t MountDevice(const struct stat& folder) {
  struct statx sx {};
  if (statx(AT_FDCWD, ".", 0, STATX_MNT_ID, &sx) != 0 || (sx.stx_mask & STATX_MNT_ID) == 0)
    return folder.st_dev;
  std::ifstream mounts("/proc/self/mountinfo");
  std::string line;
  while (std::getline(mounts, line)) {
    std::istringstream fields(line);
    unsigned long long id = 0, parent = 0;
    std::string device;
    if (!(fields >> id >> parent >> device) || id != sx.stx_mnt_id) continue;
    unsigned major_number = 0, minor_number = 0;
    if (std::sscanf(device.c_str(), "%u:%u", &major_number, &minor_number) == 2)
      return makedev(major_number, minor_number);
  }
  return folder.st_dev;
}

// Whether the system's table of locks shows a lock on the folder itself: another program
// that could lock the folder where this one could only lock the lock file.
bool FolderLockedElsewhere(const struct stat& folder) {
  std::ifstream locks("/proc/locks");
  const dev_t mount_device = MountDevice(folder);
  std::string line;
  while (std::getline(locks, line)) {
    // "1: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF"; a waiter's line holds "->".
    if (line.find("->") != std::string::npos || line.find("FLOCK") == std::string::npos) continue;
    std::istringstream fields(line);
    std::string field;
    while (fields >> field) {
      unsigned major_number = 0, minor_number = 0;
      unsigned long long inode = 0;
      char tail = 0;
      if (std::sscanf(field.c_str(), "%x:%x:%llu%c", &major_number, &minor_number, &inode, &tail) !=
          3)
        continue;
      const dev_t device = makedev(major_number, minor_number);
      if (inode == folder.st_ino && (device == folder.st_dev || device == mount_device))
        return true;
    }
  }
  return false;
}

// Whether a descriptor handed over still locks this folder: the folder's own (`file` false) or
// its lock file's, locked again through it.
bool StillLocks(int fd, bool file, const struct stat& folder) {
  return (file ? IsLockFile(fd, folder) : SameFolder(fd, folder)) && LockAtOnce(fd);
}

// The lock kept from the program that handed over, when it is this folder's.
bool KeepHandedOver() {
  if (held_folder < 0 && held_file < 0) return false;
  struct stat folder;
  if (WorkingFolder(&folder) && (held_folder < 0 || StillLocks(held_folder, false, folder)) &&
      (held_file < 0 || StillLocks(held_file, true, folder)))
    return true;
  ReleaseFolderLock();
  return false;
}

// A descriptor number of the hand-over mark, -1 for none.
int MarkedDescriptor(const char* text, char** end) {
  const long number = std::strtol(text, end, 10);
  return *end != text && number >= 0 && number < 1 << 20 ? static_cast<int>(number) : -1;
}

}  // namespace

void SetFolderLockFault(int err) { folder_fault = err; }
int FolderLockFault() { return folder_fault; }

void AdoptInheritedFolderLock() {
  const char* mark = std::getenv(kHandOverMark);
  if (mark == nullptr) return;
  // Parsed before the mark goes: it is for this program alone, never for a child of it.
  char* end = nullptr;
  const long pid = std::strtol(mark, &end, 10);
  const int folder_fd = MarkedDescriptor(end, &end);
  const int file_fd = MarkedDescriptor(end, &end);
  unsetenv(kHandOverMark);
  // Only the process that handed over, which exec keeps: a mark a parent left in the
  // environment is never taken for one, nor any descriptor merely inherited.
  if (pid != getpid()) return;
  struct stat folder;
  const bool here = WorkingFolder(&folder);
  for (const auto& [fd, held, file] :
       {std::tuple(folder_fd, &held_folder, false), std::tuple(file_fd, &held_file, true)}) {
    if (fd < 0) continue;
    if (here && StillLocks(fd, file, folder))
      Hold(held, fd);
    else
      SetCloseOnExec(fd, true);  // ours, but no lock of this folder: no child gets it
  }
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
  struct stat folder;
  if (!WorkingFolder(&folder)) return {FolderLock::kFault, ErrnoCode(errno, false)};
  const int folder_error = LockTheFolder();
  if (folder_error == EWOULDBLOCK) return {FolderLock::kInUse};
  // The lock file where there is one, or where the folder cannot carry the lock.
  const int file_error = LockTheFile(folder, held_folder < 0);
  if (file_error == EWOULDBLOCK ||
      (held_file >= 0 && held_folder < 0 && FolderLockedElsewhere(folder))) {
    ReleaseFolderLock();
    return {FolderLock::kInUse};
  }
  if (held_folder >= 0 || held_file >= 0) return {FolderLock::kHeld};
  // No lock to be had at all: where the folder could not carry it and the lock file can be
  // neither made nor locked (no room, nothing may be written there, no locks on this file
  // system), the programs run as they would without one.
  if (NoLockThatWay(folder_error) && NoLockThatWay(file_error)) return {FolderLock::kNone};
  return {FolderLock::kFault,
          ErrnoCode(NoLockThatWay(folder_error) ? file_error : folder_error, false)};
}

void ReleaseFolderLock() {
  Close(&held_folder);
  Close(&held_file);
}

std::string PassFolderLockOn(bool pass) {
  if (held_folder >= 0) SetCloseOnExec(held_folder, !pass);
  if (held_file >= 0) SetCloseOnExec(held_file, !pass);
  if (!pass || (held_folder < 0 && held_file < 0)) return {};
  return std::string(kHandOverMark) + "=" + std::to_string(getpid()) + " " +
         std::to_string(held_folder) + " " + std::to_string(held_file);
}

}  // namespace sup::detail
