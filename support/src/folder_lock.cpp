// The folder's lock: the programs of the suite never work on one folder two at a time. A
// program that changes the folder holds an advisory lock on the folder itself, through a
// descriptor of it opened for reading, and on the lock file ".FESTIVAL.LCK" in it, for its run;
// the descriptors go along, across exec, to the programs it hands over to, and the kernel drops
// the locks when the last of them ends, however it ends. No other child ever gets them.
//
// The lock file is where every way of locking meets: a program for which the folder cannot
// carry the lock (no read permission on it; a network file system that locks only what is open
// for writing) locks the file alone, and meets there the lock of one that holds the folder too.
// So the file is made wherever it is missing, open from its first instant to exactly the users
// who may write in the folder, never through a link, and never removed: removed, it would let two
// programs lock two files of one name. The folder's lock needs no file and no write permission:
// where no file can be made (a full disk, a folder that may not be written in) it holds alone,
// and where its file was removed meanwhile it holds without it; so a program that holds the
// file but not the folder also looks for a lock on the folder in the system's table of locks.
#include <acl/libacl.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "files_impl.h"
#include "runtime.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/test_hooks.h"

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
// (its open fails), EBADF (a lock fails through any descriptor not open for writing) or ENOLCK
// (every lock fails: a file system that keeps none).
int folder_fault = 0;
// A test's stand-ins for the system's tables of locks and of mounts (SetLockTables).
std::string locks_table = "/proc/locks";
std::string mount_table = "/proc/self/mountinfo";
// A test's stand-in for a working folder that cannot be looked at (SetWorkingFolderFault): 0
// or the errno its look fails with.
int working_folder_fault = 0;
// A test's hook between the lock file's looks (SetLockFileLookHook): nullptr for none.
void (*between_the_looks)() = nullptr;
// A test's look at the instant the lock file is made (SetLockFileMadeHook).
void (*made_hook)() = nullptr;
// A test's hook before the own lock file is opened up (SetLockFileOpenUpHook).
void (*open_up_hook)() = nullptr;
// A test's hook once the lock file found there has its rights (SetLockFileRightsHook).
void (*rights_hook)() = nullptr;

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
  if (working_folder_fault != 0) {
    errno = working_folder_fault;
    return false;
  }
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

// Whether `err`, from a lock, says that the file system keeps no locks.
bool NoLocksThere(int err) {
  return err == ENOLCK || err == EOPNOTSUPP || err == ENOSYS || err == EINVAL;
}

// Whether `err`, from the folder's open or lock, says only that the folder cannot carry the
// lock: it may not be read, or its file system locks only what is open for writing, or none.
bool FolderCannotCarry(int err) {
  return err == EACCES || err == EPERM || err == EBADF || NoLocksThere(err);
}

// Whether `err`, from an open for writing, says that it may not be written there: no
// permission, or a read-only file system.
bool MayNotWrite(int err) { return err == EACCES || err == EPERM || err == EROFS; }

// Whether `err`, from the making of the lock file, says that none may be made there: no room,
// or nothing may be written there.
bool NoneMayBeMade(int err) { return err == ENOSPC || err == EDQUOT || MayNotWrite(err); }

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

// The folder opened and locked as `held_folder`. 0, EWOULDBLOCK (another holds it) or why it
// cannot be had.
int LockTheFolder() {
  if (folder_fault == EACCES) return EACCES;
  int fd = -1;
  do fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno;
  return LockAndHold(&held_folder, fd);
}

// An entry of an ACL: its tag, the user or group it names (0 for the others), and its
// permissions as the mode writes them.
struct AclEntry {
  acl_tag_t tag;
  id_t id;
  unsigned perms;
  auto operator<=>(const AclEntry&) const = default;
};
using Acl = std::vector<AclEntry>;

constexpr unsigned kRead = 4;
constexpr unsigned kWrite = 2;
constexpr unsigned kSearch = 1;

// The entries of `acl`, which is freed, in the order of their tags and ids.
Acl EntriesOf(acl_t acl) {
  Acl entries;
  acl_entry_t e = nullptr;
  for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &e) == 1; which = ACL_NEXT_ENTRY) {
    AclEntry entry{ACL_UNDEFINED_TAG, 0, 0};
    acl_permset_t perms = nullptr;
    if (acl_get_tag_type(e, &entry.tag) != 0 || acl_get_permset(e, &perms) != 0) continue;
    if (entry.tag == ACL_USER || entry.tag == ACL_GROUP) {
      void* id = acl_get_qualifier(e);
      if (id == nullptr) continue;
      entry.id = *static_cast<id_t*>(id);
      acl_free(id);
    }
    for (const auto& [perm, bit] : {std::pair(ACL_READ, kRead), std::pair(ACL_WRITE, kWrite),
                                    std::pair(ACL_EXECUTE, kSearch)})
      if (acl_get_perm(perms, perm) == 1) entry.perms |= bit;
    entries.push_back(entry);
  }
  acl_free(acl);
  std::sort(entries.begin(), entries.end());
  return entries;
}

// `entries` as an ACL to be given to a file; nullptr where it cannot be made.
acl_t AclOf(const Acl& entries) {
  acl_t acl = acl_init(static_cast<int>(entries.size()));
  for (const AclEntry& entry : entries) {
    acl_entry_t e = nullptr;
    acl_permset_t perms = nullptr;
    bool made = acl != nullptr && acl_create_entry(&acl, &e) == 0 &&
                acl_set_tag_type(e, entry.tag) == 0 && acl_get_permset(e, &perms) == 0 &&
                acl_clear_perms(perms) == 0;
    if (made && (entry.tag == ACL_USER || entry.tag == ACL_GROUP))
      made = acl_set_qualifier(e, &entry.id) == 0;
    for (const auto& [perm, bit] : {std::pair(ACL_READ, kRead), std::pair(ACL_WRITE, kWrite),
                                    std::pair(ACL_EXECUTE, kSearch)})
      if (made && (entry.perms & bit) != 0) made = acl_add_perm(perms, perm) == 0;
    if (!made || acl_set_permset(e, perms) != 0) {
      if (acl != nullptr) acl_free(acl);
      return nullptr;
    }
  }
  return acl;
}

// The folder's access ACL: its mode's where its file system keeps none.
Acl FolderAcl(const struct stat& folder) {
  acl_t acl = acl_get_file(".", ACL_TYPE_ACCESS);
  if (acl == nullptr) acl = acl_from_mode(folder.st_mode);
  return acl == nullptr ? Acl{} : EntriesOf(acl);
}

// The right on the lock file that the right `perms` on the folder gives: read and write where
// it lets write in the folder and search it, else none.
unsigned LockRight(unsigned perms) {
  return (perms & (kWrite | kSearch)) == (kWrite | kSearch) ? kRead | kWrite : 0;
}

// The ACL of a lock file of `owner` and `group`, whole: it may be opened by exactly the users
// the kernel lets write in the folder and search it. The kernel judges the folder's owner by
// his own entry, a user named by his, a user of its groups by any group entry of his that lets
// him (none, where one of his is there but none lets him), and the others by theirs, the mask
// bounding all but the owner's and the others'. Where the mask is closed (the mode's group bits
// 000), it reads no entry and judges by the mode alone: a user or a group named is one of the
// others there, or of the folder's group. So each entry of the folder's becomes the same entry of
// the file's with the right it gives, the file's mask letting all through; the folder's owner and
// group, where they are not the file's, become a user and a group named. The file's owner has read
// and write: whoever owns a file may give himself any right on it. Where the file's group is not
// the folder's (a maker outside it), the file's group entry gives that group what the folder gives
// it by name, else the others' right: a member of it whom a group entry of the folder keeps out
// while the others may write there is let in.
Acl LockFileAcl(const Acl& folder_acl, const struct stat& folder, uid_t owner, gid_t group) {
  unsigned owner_right = 0, group_right = 0, others_right = 0, mask = kRead | kWrite | kSearch;
  std::map<id_t, unsigned> users, groups;
  for (const AclEntry& e : folder_acl) {
    if (e.tag == ACL_USER_OBJ) owner_right = e.perms;
    if (e.tag == ACL_USER) users[e.id] = e.perms;
    if (e.tag == ACL_GROUP_OBJ) group_right = e.perms;
    if (e.tag == ACL_GROUP) groups[e.id] = e.perms;
    if (e.tag == ACL_MASK) mask = e.perms;
    if (e.tag == ACL_OTHER) others_right = e.perms;
  }
  if (mask == 0) {
    users.clear();
    groups.clear();
  }
  for (auto* named : {&users, &groups})
    for (auto& [id, perms] : *named) perms = LockRight(perms & mask);
  owner_right = LockRight(owner_right);
  group_right = LockRight(group_right & mask);
  others_right = LockRight(others_right);
  users.erase(folder.st_uid);
  if (owner != folder.st_uid) users[folder.st_uid] = owner_right;
  users.erase(owner);
  unsigned owning = group_right;
  if (group != folder.st_gid) {
    groups[folder.st_gid] |= group_right;
    const auto named = groups.find(group);
    owning = named != groups.end() ? named->second : others_right;
  }
  Acl file{{ACL_USER_OBJ, 0, kRead | kWrite}, {ACL_GROUP_OBJ, 0, owning}};
  for (const auto& [id, perms] : users) file.push_back({ACL_USER, id, perms});
  for (const auto& [id, perms] : groups) file.push_back({ACL_GROUP, id, perms});
  if (!users.empty() || !groups.empty()) file.push_back({ACL_MASK, 0, kRead | kWrite});
  file.push_back({ACL_OTHER, 0, others_right});
  std::sort(file.begin(), file.end());
  return file;
}

// The permissions of the mode that `acl` gives: with `acl_kept`, as a file system that keeps
// it shows them (the group's bits are the mask's, where there is one); without, its owner's,
// group's and others' entries alone.
mode_t ModeOf(const Acl& acl, bool acl_kept) {
  const bool masked = acl_kept && std::any_of(acl.begin(), acl.end(),
                                              [](const AclEntry& e) { return e.tag == ACL_MASK; });
  mode_t mode = 0;
  for (const AclEntry& e : acl) {
    if (e.tag == ACL_USER_OBJ) mode |= e.perms << 6;
    if (e.tag == (masked ? ACL_MASK : ACL_GROUP_OBJ)) mode |= e.perms << 3;
    if (e.tag == ACL_OTHER) mode |= e.perms;
  }
  return mode;
}

// The lock file `fd` given its rights whole (LockFileAcl), where it does not have them: its
// ACL replaced, never merged with what it inherited from the folder's default ACL or holds
// from an earlier run. Where its file system keeps no ACL, its mode alone: the folder's owner
// and group, where they are not the file's, then have no entry of their own, and get the
// file's group's or the others' right. Through the descriptor: no name a link could redirect.
void GiveRights(int fd, const struct stat& folder) {
  struct stat st;
  if (fstat(fd, &st) != 0) return;
  const Acl wanted = LockFileAcl(FolderAcl(folder), folder, st.st_uid, st.st_gid);
  // The set-id and sticky bits, which no ACL shows.
  const mode_t special = st.st_mode & 07000;
  if (acl_t held = acl_get_fd(fd)) {
    if (EntriesOf(held) == wanted && special == 0) return;
    acl_t acl = AclOf(wanted);
    const bool given = acl != nullptr && acl_set_fd(fd, acl) == 0;
    const int err = errno;
    if (acl != nullptr) acl_free(acl);
    if (given && special != 0) fchmod(fd, ModeOf(wanted, true));
    if (given || err != EOPNOTSUPP) return;
  } else if (errno != EOPNOTSUPP) {
    return;
  }
  const mode_t mode = ModeOf(wanted, false);
  if ((st.st_mode & 07777) != mode) fchmod(fd, mode);
}

// A lock file this program made given the folder's owner and group, where its maker's are
// others: the superuser's start in a user's folder leaves the file that user's. Where the
// maker may not give it away, it keeps its owner, and takes the folder's group where the maker
// is in it.
void GiveToTheFolder(int fd, const struct stat& folder) {
  struct stat st;
  if (fstat(fd, &st) != 0 || (st.st_uid == folder.st_uid && st.st_gid == folder.st_gid)) return;
  if (fchown(fd, folder.st_uid, folder.st_gid) != 0)
    fchown(fd, static_cast<uid_t>(-1), folder.st_gid);
}

// The lock file made at its name with its rights: its owner, group and ACL are given while it
// has no name yet, so that nobody ever finds it open to another set of users than the one it
// keeps. The descriptor, open for reading and writing, or -1 with errno (EEXIST: something
// stands at the name).
int MakeLockFile(const struct stat& folder) {
  int fd = open(".", O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd >= 0) {
    GiveToTheFolder(fd, folder);
    GiveRights(fd, folder);
    // A link at the name is never followed: it stands there, and the file is not made.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, kLockFile, AT_SYMLINK_FOLLOW) == 0) return fd;
    const int err = errno;
    close(fd);
    errno = err;
    if (err != ENOENT) return -1;  // without /proc, it is made by its name
  } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    // No room, or nothing may be written here: one there already is opened all the same.
    const int err = errno;
    struct stat st;
    errno = lstat(kLockFile, &st) == 0 ? EEXIST : err;
    return -1;
  }
  // A file system that makes no file without a name: it is made with the mode its rights give
  // where its owner and group are the folder's, the umask set aside for that one open (no other
  // thread runs at a program's start); its owner and whole rights follow.
  const mode_t mode =
      ModeOf(LockFileAcl(FolderAcl(folder), folder, folder.st_uid, folder.st_gid), false);
  const mode_t mask = umask(0);
  fd = open(kLockFile, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  const int err = errno;
  umask(mask);
  if (fd >= 0) {
    GiveToTheFolder(fd, folder);
    GiveRights(fd, folder);
  }
  errno = err;
  return fd;
}

// Why the file `fd` at the lock file's name is no lock file, 0 where it is one: a link, or a
// second name of another file (EMLINK), a folder (EISDIR), a FIFO or a device (ENXIO), a file
// that holds bytes (ENOTEMPTY), which no lock file ever does: a file of another's renamed to
// its name is never opened up to the folder's users. Looked at through the descriptor, before
// anything of the file is changed.
int Refusal(int fd, const struct stat& folder) {
  struct stat st;
  if (fstat(fd, &st) != 0) return errno;
  if (S_ISLNK(st.st_mode)) return EMLINK;
  if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
  if (!IsLockFile(fd, folder)) return EMLINK;
  return st.st_size > 0 ? ENOTEMPTY : 0;
}

// The program's own lock file that it may not open for writing (made closed to all, even
// him): looked at through a descriptor of that very file, taken without following a link,
// then opened up and opened again through it, never through its name, and given its rights.
// -1 with errno EACCES where it is another's, or why it is no lock file (Refusal): nothing of
// it is changed then.
int OpenOwnLockFile(const struct stat& folder) {
  if (open_up_hook != nullptr) open_up_hook();
  const int path = open(kLockFile, O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (path < 0) return -1;
  int err = Refusal(path, folder);
  struct stat st;
  if (err == 0 && (fstat(path, &st) != 0 || st.st_uid != geteuid())) err = EACCES;
  int fd = -1;
  if (err == 0) {
    // Opened up to him first, the rest as it was (through /proc: fchmod refuses a descriptor
    // of O_PATH).
    const std::string self = "/proc/self/fd/" + std::to_string(path);
    if (chmod(self.c_str(), (st.st_mode & 0777) | S_IRUSR | S_IWUSR) == 0)
      fd = OpenRegular(self, O_RDWR);
    if (fd >= 0) GiveRights(fd, folder);
    err = EACCES;
  }
  close(path);
  if (fd < 0) errno = err;
  return fd;
}

// What became of the lock file.
struct FileLock {
  enum Outcome {
    kHeld,   // locked, as `held_file`
    kInUse,  // another program holds it
    kNone,   // there is none and none may be made, or its file system keeps no locks
    kFault,  // it is there but cannot be opened or locked: `error`
  } outcome;
  // With kFault, the errno (EMLINK: a link, or a second name of another file; ENOTEMPTY: a
  // file that holds bytes; EISDIR, ENXIO: a folder, a FIFO or a device in its place).
  int error = 0;
};

// The lock file opened and locked as `held_file`, made where it is missing. For writing, as a
// network file system wants it for a lock; only for reading where it may not be written, which
// a local file system locks all the same.
FileLock LockTheFile(const struct stat& folder) {
  int fd = -1;
  bool made = false;
  bool opened_up = false;  // the own file opened up: looked at, and given its rights
  int write_error = 0;     // why it could not be opened for writing
  // The file may go between the looks (a folder cleaned meanwhile): it is looked for again.
  for (int attempt = 0; fd < 0 && attempt < 3; ++attempt) {
    // Never through a link: one there, dangling or not, makes the open fail, and no file is
    // made where it points.
    fd = MakeLockFile(folder);
    if (fd >= 0) {
      made = true;
      if (made_hook != nullptr) made_hook();
      break;
    }
    if (errno != EEXIST) {
      if (NoneMayBeMade(errno)) return {FileLock::kNone};
      return {FileLock::kFault, errno};
    }
    if (between_the_looks != nullptr) between_the_looks();
    fd = OpenRegular(kLockFile, O_RDWR | O_NOFOLLOW);
    if (fd < 0 && errno == EACCES) {
      fd = OpenOwnLockFile(folder);
      opened_up = fd >= 0;
    }
    if (fd < 0 && MayNotWrite(errno)) {
      write_error = errno;
      fd = OpenRegular(kLockFile, O_RDONLY | O_NOFOLLOW);
    }
    if (fd < 0 && errno != ENOENT) return {FileLock::kFault, errno == ELOOP ? EMLINK : errno};
  }
  if (fd < 0) return {FileLock::kFault, errno};
  // Never another file through a second name of it, nor one that holds bytes: the lock is only
  // ever a lock. Looked at before its rights are given: a file refused is left as it was.
  if (const int refusal = opened_up ? 0 : Refusal(fd, folder); refusal != 0) {
    close(fd);
    return {FileLock::kFault, refusal};
  }
  // Its owner's start gives it its rights whole, which also sets right one an earlier run left
  // open to more or fewer users; one it made or opened up has them already.
  struct stat st {};
  if (!made && !opened_up && fstat(fd, &st) == 0 && st.st_uid == geteuid()) GiveRights(fd, folder);
  if (!made && rights_hook != nullptr) rights_hook();
  const int err = LockAndHold(&held_file, fd);
  if (err == 0) return {FileLock::kHeld};
  if (err == EWOULDBLOCK) return {FileLock::kInUse};
  if (NoLocksThere(err)) return {FileLock::kNone};
  // Opened only for reading where the file system locks only what is open for writing: the
  // permission is the cause.
  return {FileLock::kFault, write_error != 0 && err == EBADF ? write_error : err};
}

// Each whole line of a table of the system's given to `line` as it is read, until `line`
// returns false. The kernel makes the table of locks a page at a time, walking it from its head
// again for each page, so that the whole of a long one takes long: it is left as soon as the
// answer is in.
template <typename Line>
void EachTableLine(const std::string& path, Line line) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  std::string text;
  std::string piece(size_t{1} << 16, '\0');
  bool more = true;
  while (more) {
    const ssize_t n = read(fd, piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(piece.data(), static_cast<size_t>(n));
    size_t start = 0;
    for (size_t end = 0; more && (end = text.find('\n', start)) != std::string::npos;
         start = end + 1)
      more = line(std::string_view(text).substr(start, end - start));
    text.erase(0, start);
  }
  if (more && !text.empty()) line(std::string_view(text));
  close(fd);
}

// The fields of `line` split at blanks.
template <typename Field>
void EachField(std::string_view line, Field field) {
  for (size_t at = 0; at < line.size();) {
    const size_t start = line.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(line.find(' ', start), line.size());
    if (!field(line.substr(start, end - start))) break;
    at = end;
  }
}

// "MAJOR:MINOR" (`hex` as the table of locks writes it) read into `*device`, with
// ":INODE" after it into `*inode` when `inode` is given.
bool ReadDevice(std::string_view field, bool hex, dev_t* device, unsigned long long* inode) {
  const std::string text(field);
  unsigned major_number = 0, minor_number = 0;
  int used = 0;
  const char* format = hex ? "%x:%x%n" : "%u:%u%n";
  if (std::sscanf(text.c_str(), format, &major_number, &minor_number, &used) != 2) return false;
  *device = makedev(major_number, minor_number);
  if (inode == nullptr) return static_cast<size_t>(used) == text.size();
  char tail = 0;
  return std::sscanf(text.c_str() + used, ":%llu%c", inode, &tail) == 1;
}

// The device of the file system the folder is on as the table of mounts gives it, which is the
// one the table of locks shows: a file system of several volumes (subvolumes, snapshots) gives
// the files of each a device of their own. The folder's own device where the table says nothing
// of it.
dev_t MountDevice(const struct stat& folder) {
  struct statx sx {};
  if (statx(AT_FDCWD, ".", 0, STATX_MNT_ID, &sx) != 0 || (sx.stx_mask & STATX_MNT_ID) == 0)
    return folder.st_dev;
  dev_t found = folder.st_dev;
  const std::string mount_id = std::to_string(sx.stx_mnt_id);
  EachTableLine(mount_table, [&](std::string_view line) {
    int field = 0;
    bool mine = false;
    EachField(line, [&](std::string_view text) {
      if (field == 0 && text != mount_id) return false;
      mine = true;
      if (field == 2) ReadDevice(text, false, &found, nullptr);
      return ++field < 3;
    });
    return !mine;
  });
  return found;
}

// Whether the process `pid` holds a lock through a descriptor of the folder itself, as far as
// this program may look at its descriptors.
bool HoldsTheFolder(const std::string& pid, const struct stat& folder) {
  const std::string descriptors = "/proc/" + pid + "/fd";
  DIR* dir = opendir(descriptors.c_str());
  if (dir == nullptr) return false;
  bool holds = false;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    struct stat st;
    if (stat((descriptors + "/" + entry->d_name).c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_dev != folder.st_dev || st.st_ino != folder.st_ino)
      continue;
    EachTableLine("/proc/" + pid + "/fdinfo/" + entry->d_name, [&](std::string_view line) {
      holds = line.starts_with("lock:") && line.find("FLOCK") != line.npos;
      return !holds;
    });
    if (holds) break;
  }
  closedir(dir);
  return holds;
}

// Whether the system's table of locks shows a lock on the folder itself: another program that
// holds the folder where this one cannot lock it. A lock is the folder's when it is on the
// folder's file system and inode. Where that file system gives the files of each of its volumes
// a device of their own, the table, which shows the file system's one device, cannot tell the
// folder from one of its inode number in another volume: there the holder must be seen holding
// this very folder. Read once: while other programs take and drop many locks between its pages
// a lock may be skipped, which a second reading only makes rarer, at the price of a second whole
// reading wherever nobody holds the folder; two, beside many locks, take over a second.
bool FolderLockedElsewhere(const struct stat& folder) {
  const dev_t device = MountDevice(folder);
  const bool volumes = device != folder.st_dev;
  bool locked = false;
  // Only a line that names the folder's inode is read into its fields.
  const std::string inode = ":" + std::to_string(folder.st_ino) + " ";
  EachTableLine(locks_table, [&](std::string_view line) {
    // "1: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF"; a waiter's line holds "->".
    if (line.find(inode) == line.npos || line.find("->") != line.npos ||
        line.find(" FLOCK ") == line.npos)
      return true;
    std::string_view pid;
    EachField(line, [&](std::string_view field) {
      dev_t shown = 0;
      unsigned long long number = 0;
      if (!ReadDevice(field, true, &shown, &number)) {
        pid = field;
        return true;
      }
      locked = shown == device && number == folder.st_ino &&
               (!volumes || HoldsTheFolder(std::string(pid), folder));
      return false;
    });
    return !locked;
  });
  return locked;
}

// Whether a descriptor handed over is still this folder's own (`file` false) or its lock
// file's.
bool StillOfTheFolder(int fd, bool file, const struct stat& folder) {
  return file ? IsLockFile(fd, folder) : SameFolder(fd, folder);
}

// A descriptor number of the hand-over mark, -1 for none.
int MarkedDescriptor(const char* text, char** end) {
  const long number = std::strtol(text, end, 10);
  return *end != text && number >= 0 && number < 1 << 20 ? static_cast<int>(number) : -1;
}

// What a start comes to where it holds no lock: whatever it held let go.
FolderLock LetGo(FolderLock::State state, int error = 0) {
  ReleaseFolderLock();
  return {state, error};
}

}  // namespace

void SetFolderLockFault(int err) { folder_fault = err; }
int FolderLockFault() { return folder_fault; }

void SetLockTables(std::string_view locks, std::string_view mounts) {
  locks_table = locks.empty() ? "/proc/locks" : std::string(locks);
  mount_table = mounts.empty() ? "/proc/self/mountinfo" : std::string(mounts);
}

void SetWorkingFolderFault(int err) { working_folder_fault = err; }

void SetLockFileLookHook(void (*hook)()) { between_the_looks = hook; }

void SetLockFileMadeHook(void (*hook)()) { made_hook = hook; }

void SetLockFileOpenUpHook(void (*hook)()) { open_up_hook = hook; }

void SetLockFileRightsHook(void (*hook)()) { rights_hook = hook; }

void AdoptInheritedFolderLock() {
  // Only the process that handed over, which exec keeps: a mark a parent left in the
  // environment is never taken for one, nor any descriptor merely inherited.
  const std::optional<std::string> mark = TakeProcessMark(kHandOverMark);
  if (!mark) return;
  char* end = nullptr;
  const int folder_fd = MarkedDescriptor(mark->c_str(), &end);
  const int file_fd = MarkedDescriptor(end, &end);
  struct stat folder;
  const bool here = WorkingFolder(&folder);
  for (const auto& [fd, held, file] :
       {std::tuple(folder_fd, &held_folder, false), std::tuple(file_fd, &held_file, true)}) {
    if (fd < 0) continue;
    // Whether it still locks is the start's to find (TakeFolderLock).
    if (here && StillOfTheFolder(fd, file, folder))
      Hold(held, fd);
    else
      SetCloseOnExec(fd, true);  // ours, but nothing of this folder: no child gets it
  }
}

FolderLock TakeFolderLock(FolderUse use, bool inherited) {
  if (inherited) AdoptInheritedFolderLock();
  // A program that only reads lets go of the lock it was handed: the next program that
  // changes the folder may start beside it.
  if (use == FolderUse::kReadsOnly) return LetGo(FolderLock::kBeside);
  struct stat folder;
  if (!WorkingFolder(&folder)) return LetGo(FolderLock::kFault, ErrnoCode(errno, false));
  // What was handed over is kept where it is still of this folder and locks it, locked again
  // through it; the rest is taken anew.
  for (const auto& [held, file] : {std::pair(&held_folder, false), std::pair(&held_file, true)})
    if (*held >= 0 && !(StillOfTheFolder(*held, file, folder) && LockAtOnce(*held))) Close(held);
  const int folder_error = held_folder >= 0 ? 0 : LockTheFolder();
  if (folder_error == EWOULDBLOCK) return LetGo(FolderLock::kInUse);
  if (folder_error != 0 && !FolderCannotCarry(folder_error))
    return LetGo(FolderLock::kFault, ErrnoCode(folder_error, false));
  if (held_file < 0) {
    const FileLock file = LockTheFile(folder);
    if (file.outcome == FileLock::kInUse) return LetGo(FolderLock::kInUse);
    // A lock file there that this program cannot lock: another may be holding it.
    if (file.outcome == FileLock::kFault) return LetGo(FolderLock::kLockFileFault, file.error);
  }
  // Without the folder, only the system's table of locks can tell whether another program
  // holds the folder without the lock file: one whose file was removed meanwhile, or that could
  // make none (a full disk, a view of the folder that may not be written in). Read once the
  // lock file is held, so that a program that takes the folder later meets it there.
  if (held_folder < 0 && FolderLockedElsewhere(folder)) return LetGo(FolderLock::kInUse);
  if (held_folder >= 0 || held_file >= 0) return {FolderLock::kHeld};
  // Neither: no lock can be had at all, and the programs run as they would without one.
  return {FolderLock::kNone};
}

void ReleaseFolderLock() {
  Close(&held_folder);
  Close(&held_file);
}

std::string PassFolderLockOn(bool pass) {
  if (held_folder >= 0) SetCloseOnExec(held_folder, !pass);
  if (held_file >= 0) SetCloseOnExec(held_file, !pass);
  if (!pass || (held_folder < 0 && held_file < 0)) return {};
  return ProcessMark(kHandOverMark, std::to_string(held_folder) + " " + std::to_string(held_file));
}

}  // namespace sup::detail
