// Whole-file rewrites: a file written anew goes to a hidden temporary beside it, renamed over
// the old one only once it is complete, so that a stop or a full disk never leaves it
// half-written; and the whole-file reads and appends of the commands and the spool.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <map>
#include <memory>

#include "files_impl.h"
#include "statement.h"
#include "support/errors.h"
#include "support/files.h"

namespace sup::detail {

bool WriteAll(int fd, const char* data, size_t size, long long offset) {
  while (size > 0) {
    Changing();
    ssize_t n = offset < 0 ? write(fd, data, size) : pwrite(fd, data, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
    if (offset >= 0) offset += n;
  }
  return true;
}

namespace {

// The temporaries this program is writing, each with a descriptor of its own that holds its
// lock from its creation until its rename or removal: the writer's own descriptor is closed
// first, to hear what the close reports.
std::map<std::string, int> temporary_locks;

void KeepLocked(int fd, const std::string& temporary) {
  // A file system without locks keeps none: a stray there is told by nothing else.
  if (!LockAtOnce(fd)) return;
  const int keeper = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (keeper < 0) return;
  LetTemporaryGo(temporary);
  temporary_locks[temporary] = keeper;
}

}  // namespace

bool LockAtOnce(int fd) {
  // A test's file system that keeps no locks.
  if (FolderLockFault() == ENOLCK) {
    errno = ENOLCK;
    return false;
  }
  // A test's network file system, which locks only what is open for writing.
  if (FolderLockFault() == EBADF && (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
    errno = EBADF;
    return false;
  }
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EINTR) return false;
  }
}

int CreateTemporary(std::string_view name, std::string* temporary) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned long long state = 0;
  if (state == 0) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    state = static_cast<unsigned long long>(now.tv_nsec) ^
            (static_cast<unsigned long long>(getpid()) << 32) ^ 0x9E3779B97F4A7C15ULL;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix;
    for (int i = 0; i < 6; ++i) {
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      suffix += kLetters[(state >> 33) % (sizeof kLetters - 1)];
    }
    *temporary = "." + std::string(name) + "." + suffix + ".tmp";
    Changing();
    // Never an existing file, never through a link planted at the name. Readable too: the sort
    // reads back the parts it has written.
    int fd = open(temporary->c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd >= 0) KeepLocked(fd, *temporary);
    return fd;
  }
  errno = EEXIST;
  return -1;
}

void LetTemporaryGo(const std::string& temporary) {
  const auto it = temporary_locks.find(temporary);
  if (it == temporary_locks.end()) return;
  close(it->second);
  temporary_locks.erase(it);
}

bool TemporaryInUse(const std::string& name) {
  // Read-only first; a network file system locks only what is open for writing.
  for (const int mode : {O_RDONLY, O_RDWR}) {
    const int fd = open(name.c_str(), mode | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool locked = LockAtOnce(fd);
    const int err = errno;
    close(fd);
    if (locked || err != EBADF) return !locked && err == EWOULDBLOCK;
  }
  return false;
}

bool IsTemporaryName(std::string_view name) {
  constexpr std::string_view kTail = ".tmp";
  if (name.size() < 1 + 1 + 1 + 6 + kTail.size() || name[0] != '.') return false;
  if (name.substr(name.size() - kTail.size()) != kTail) return false;
  return name[name.size() - kTail.size() - 7] == '.';
}

bool CommitTemporary(int fd, const std::string& temporary, const std::string& name) {
  // On the disk before it takes the old file's name: a power cut leaves the old file or the
  // new one, never an empty one.
  const bool synced = SyncFile(fd);
  const bool closed = CloseWritten(fd);
  if (synced && closed && Rename(temporary, name)) {
    SyncFolder();  // the new name itself survives a power cut
    return true;
  }
  Unlink(temporary);
  return false;
}

void AppendToFile(const std::string& name, std::string_view bytes) {
  Statement([&] {
    struct stat st;
    const bool made = stat(name.c_str(), &st) != 0 && errno == ENOENT;
    const int fd = OpenWritable(name, O_WRONLY | O_CREAT | O_APPEND);
    // On the disk before the program goes on: the bytes may have no other copy.
    const bool kept = WriteAll(fd, bytes.data(), bytes.size()) && SyncFile(fd);
    const int err = errno;
    const bool closed = CloseWritten(fd);
    if (!kept) Raise(ErrnoCode(err, false));
    if (!closed) Raise(ErrnoCode(errno, false));
    if (made) SyncFolder();  // the new file's name survives a power cut too
  });
}

FileRewrite::FileRewrite(std::string_view name) {
  if (!ValidFileName(name)) return;
  target_ = ResolveName(name);
  fd_ = CreateTemporary(target_, &temporary_);
}

FileRewrite::~FileRewrite() {
  if (fd_ < 0) return;
  close(fd_);
  Unlink(temporary_);
}

void FileRewrite::Write(std::string_view bytes) {
  if (ok() && !WriteAll(fd_, bytes.data(), bytes.size())) failed_ = true;
}

bool FileRewrite::Commit() {
  if (fd_ < 0) return false;
  const int fd = fd_;
  fd_ = -1;
  if (failed_) {
    close(fd);
    Unlink(temporary_);
    return false;
  }
  return CommitTemporary(fd, temporary_, target_);
}

bool WriteWholeFile(std::string_view name, std::string_view bytes) {
  FileRewrite rewrite(name);
  rewrite.Write(bytes);
  return rewrite.Commit();
}

bool ReadWholeFile(std::string_view name, std::string* bytes, int* error) {
  bytes->clear();
  const auto fail = [error](int code) {
    if (error != nullptr) *error = code;
    return false;
  };
  if (!ValidFileName(name)) return fail(kBadFileName);
  int fd = OpenReadable(ResolveName(name));
  if (fd < 0) return fail(ErrnoCode(errno, true));
  struct stat st;
  if (fstat(fd, &st) == 0 && st.st_size > 0) bytes->reserve(static_cast<size_t>(st.st_size));
  std::unique_ptr<char[]> chunk(new char[kBufferSize]);
  for (;;) {
    ssize_t n = read(fd, chunk.get(), kBufferSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int code = ErrnoCode(errno, false);
      close(fd);
      bytes->clear();
      return fail(code);
    }
    if (n == 0) break;
    bytes->append(chunk.get(), static_cast<size_t>(n));
  }
  close(fd);
  return true;
}

}  // namespace sup::detail
