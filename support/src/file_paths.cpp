// Paths and links: the names of the working directory in any case, the calls that change a
// file, and the links that must not lead a read or a write out of the folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "files_impl.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/test_hooks.h"
#include "support/text.h"

namespace sup {

namespace {

void (*change_hook)() = nullptr;
void (*sync_hook)(bool folder) = nullptr;
int sync_fault = 0;
int close_fault = 0;

unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

std::string ResolvedFolder(const std::string& path) {
  char buffer[PATH_MAX];
  if (realpath(path.c_str(), buffer) == nullptr) return {};
  return buffer;
}

// Both texts reach a screen: the name as it shows there.
void RaiseLinkOutside(std::string_view name) {
  const std::string shown = ScreenName(name);
  Raise(kPermissionDenied, shown + " links out of the folder",
        shown + " punta fuori dalla cartella");
}

// Whether `name` is a link; error 70 when it leads out of the folder.
bool RefuseLinkOutside(const std::string& name) {
  struct stat st;
  const bool link = lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  if (link && detail::LeadsOutsideFolder(name)) RaiseLinkOutside(name);
  return link;
}

}  // namespace

namespace detail {

int ErrnoCode(int err, bool input) {
  switch (err) {
    case ENOENT: return input ? kFileNotFound : kPathFileAccess;
    case EACCES:
    case EPERM:
    case EROFS: return kPermissionDenied;
    case EISDIR:
    case ENXIO: return kPathFileAccess;
    case ENOTDIR: return kPathNotFound;
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case EMFILE:
    case ENFILE: return kTooManyFiles;
    default: return kPathFileAccess;
  }
}

void SetFileChangeHook(void (*hook)()) { change_hook = hook; }

void SetSyncHook(void (*hook)(bool folder)) { sync_hook = hook; }

void SetSyncFault(int err) { sync_fault = err; }

void SetCloseFault(int err) { close_fault = err; }

void Changing() {
  if (change_hook != nullptr) change_hook();
}

void Unlink(const std::string& name) {
  Changing();
  unlink(name.c_str());
  LetTemporaryGo(name);
}

bool Rename(const std::string& from, const std::string& to) {
  Changing();
  if (rename(from.c_str(), to.c_str()) != 0) return false;
  LetTemporaryGo(from);
  return true;
}

bool SyncFile(int fd) {
  if (sync_hook != nullptr) sync_hook(false);
  // A test's fault stands in for the system's answer.
  int result = -1;
  if (sync_fault != 0)
    errno = sync_fault;
  else
    result = fsync(fd);
  // A file that takes no sync (EINVAL) has nothing held back to put on the disk.
  return result == 0 || errno == EINVAL;
}

bool CloseWritten(int fd) {
  // The descriptor goes whatever the answer; a test's fault then stands in for it.
  const bool closed = close(fd) == 0;
  if (close_fault == 0) return closed;
  errno = close_fault;
  return false;
}

// A failure is not reported: the rename it follows is made already, and a folder that may not
// be read (which a program may work in) cannot be opened to be synced.
void SyncFolder() {
  if (sync_hook != nullptr) sync_hook(true);
  int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

std::string WorkingDirectory() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) return {};
  return buffer;
}

bool ValidFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(static_cast<unsigned char>(a[i])) != Upper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = Upper(static_cast<unsigned char>(a[i]));
    unsigned char y = Upper(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

bool FindOnDisk(std::string_view name, std::string* found) {
  std::string exact(name);
  struct stat st;
  if (lstat(exact.c_str(), &st) == 0) {
    *found = exact;
    return true;
  }
  bool any = false;
  for (const std::string& candidate : FolderEntries()) {
    if (!EqualIgnoringCase(candidate, name)) continue;
    if (!any || candidate < *found) *found = candidate;
    any = true;
  }
  return any;
}

bool LeadsOutsideFolder(const std::string& name) {
  struct stat st;
  if (lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
  const std::string folder = ResolvedFolder(".");
  if (folder.empty()) return true;
  std::string target = ResolvedFolder(name);
  if (target.empty()) {
    // A link to a file not there yet: where its folder is decides.
    char link[PATH_MAX];
    ssize_t n = readlink(name.c_str(), link, sizeof link - 1);
    if (n <= 0) return true;
    std::string to(link, static_cast<size_t>(n));
    size_t slash = to.rfind('/');
    std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : to.substr(0, slash);
    std::string resolved = ResolvedFolder(parent);
    if (resolved.empty()) return true;
    return resolved != folder && resolved.rfind(folder + "/", 0) != 0;
  }
  return target.rfind(folder + "/", 0) != 0;
}

int OpenRegular(const std::string& name, int flags) {
  // Without O_NONBLOCK, the open of a FIFO would wait for a program at its other end.
  const int fd = open(name.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat st;
  int err = fstat(fd, &st) != 0 ? errno : 0;
  if (err == 0 && !S_ISREG(st.st_mode)) err = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
  if (err == 0) {
    const int status = fcntl(fd, F_GETFL);
    if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) err = errno;
  }
  if (err == 0) return fd;
  close(fd);
  errno = err;
  return -1;
}

int OpenReadable(const std::string& name) {
  const bool link = RefuseLinkOutside(name);
  // A link planted after the look above is not followed.
  const int fd = OpenRegular(name, O_RDONLY | (link ? 0 : O_NOFOLLOW));
  if (fd < 0 && errno == ELOOP) RaiseLinkOutside(name);
  return fd;
}

int OpenWritable(const std::string& name, int flags, bool read_only_too) {
  const bool link = RefuseLinkOutside(name);
  // A link planted after the look above is not followed.
  if (!link) flags |= O_NOFOLLOW;
  Changing();
  int fd = OpenRegular(name, flags);
  // A list that may only be read is still read; writing to it then fails.
  if (fd < 0 && read_only_too && (errno == EACCES || errno == EROFS))
    fd = OpenRegular(name, O_RDONLY | (link ? 0 : O_NOFOLLOW));
  if (fd < 0 && errno == ELOOP) RaiseLinkOutside(name);
  if (fd < 0) Raise(ErrnoCode(errno, false));
  return fd;
}

}  // namespace detail

bool FileExists(std::string_view name) {
  if (!detail::ValidFileName(name)) return false;
  std::string found;
  if (!detail::FindOnDisk(name, &found)) return false;
  struct stat st;
  return stat(found.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileMissing(std::string_view name) {
  if (!detail::ValidFileName(name)) return false;  // its open is refused (64), never missing
  std::string found;
  if (!detail::FindOnDisk(name, &found)) return true;
  struct stat st;
  if (stat(found.c_str(), &st) == 0) return false;
  // A link in the folder to a file not there yet leads nowhere; one out of the folder is
  // refused.
  return errno == ENOENT && !detail::LeadsOutsideFolder(found);
}

bool IsMissingFile(const Error& error) { return error.code() == kFileNotFound; }

std::string ResolveName(std::string_view name) {
  std::string found;
  if (detail::ValidFileName(name) && detail::FindOnDisk(name, &found)) return found;
  return std::string(name);
}

bool LinksOutOfFolder(std::string_view name) {
  return detail::ValidFileName(name) && detail::LeadsOutsideFolder(ResolveName(name));
}

}  // namespace sup
