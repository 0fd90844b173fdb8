/*
 * Gives numbered access to files of the working directory for input, output, append and random
 * use, and reports failures through Raise with codes mapped from errno. OpenFile fills a slot of
 * `table`, later calls find it by number and mode, and CloseFile takes it out and commits it.
 * Output goes to a temporary that replaces the old file by a rename, so a failed write leaves the
 * old file alone. Under a FileSet, renames and removals wait in `pending_set`, and an intent file
 * lets FinishFileSets complete an interrupted change. The shared state has no locks, so these
 * calls belong on one thread.
 */
#include "support/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

#include "files_impl.h"
#include "support/errors.h"

namespace sup {

namespace {

constexpr int kMaxFileNumber = 255;
// Serves three purposes: the size of one input read, the amount of output held back before a
// write, and the least a random read fetches into its cache.
constexpr size_t kBufferSize = 64 * 1024;
constexpr unsigned char kEndByte = 26;  // nothing after it is part of a text file
constexpr int kMaxRecordLength = 32767;
// With the longest record of 32767 bytes the largest offset is about 7.0e13, so (record - 1) *
// length cannot overflow a long long.
constexpr long long kMaxRecordNumber = 1LL << 31;

// Only ENOENT depends on `input`: an open for reading reports the missing file itself, other work
// reports a path error. Pass errno before any further system call can change it.
int ErrnoCode(int err, bool input) {
  switch (err) {
    case ENOENT: return input ? kFileNotFound : kPathFileAccess;
    case EACCES:
    case EPERM:
    case EROFS: return kPermissionDenied;
    case EISDIR: return kPathFileAccess;
    case ENOTDIR: return kPathNotFound;
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case EMFILE:
    case ENFILE: return kTooManyFiles;
    default: return kPathFileAccess;
  }
}

void (*change_hook)() = nullptr;

// Every call that changes a file goes through here first, so a test can stop the program
// at each of them.
void Changing() {
  if (change_hook != nullptr) change_hook();
}

// Folds ASCII a to z only and ignores the locale, so bytes above 127 have to match exactly when
// names are compared.
unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(unsigned char c) { return c == '\r' || c == '\n'; }

std::string WorkingDirectory() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) return {};
  return buffer;
}

// The entry of the working directory that `name` stands for: the exact spelling, else the
// first case variant in byte order. False when there is none.
bool FindOnDisk(std::string_view name, std::string* found) {
  std::string exact(name);
  struct stat st;
  // lstat looks at the entry itself, so a link whose target is missing still counts as found.
  if (lstat(exact.c_str(), &st) == 0) {
    *found = exact;
    return true;
  }
  DIR* dir = opendir(".");
  if (dir == nullptr) return false;
  bool any = false;
  while (dirent* e = readdir(dir)) {
    std::string_view candidate = e->d_name;
    if (!detail::EqualIgnoringCase(candidate, name)) continue;
    // Taking the smallest makes the answer independent of the order readdir gives. For "data.txt"
    // with "Data.txt" and "DATA.TXT" on disk, 'A' (65) sorts before 'a' (97) and "DATA.TXT" is
    // chosen. The name is copied because the next readdir may overwrite the entry.
    if (!any || candidate < std::string_view(*found)) *found = std::string(candidate);
    any = true;
  }
  closedir(dir);
  return any;
}

// Repeats write until every byte is out, since one call may take only part of them. On false,
// errno holds the reason and some of the bytes may already be in the file.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    Changing();
    ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      // A write that takes nothing sets no errno, so one is supplied here; without the return the
      // loop would spin forever.
      errno = ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Same loop as WriteAll, but at a given offset: pwrite does not move the descriptor's position, so
// random records can be written in any order.
bool WriteAllAt(int fd, const char* data, size_t size, off_t offset) {
  while (size > 0) {
    Changing();
    ssize_t n = pwrite(fd, data, size, offset);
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
    offset += n;
  }
  return true;
}

// Reads up to `size` bytes at `offset`; fewer only at the end of the file. -1 on error.
ssize_t ReadAllAt(int fd, char* data, size_t size, off_t offset) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = pread(fd, data + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

// A slice of the random record, in bytes from its start. BindFields keeps offset + width within
// the record length, and PutJustified and FieldText rely on that.
struct Field {
  int offset;
  int width;
};

// One open file; which members count depends on `mode`. Destroying an entry does not close `fd`,
// so whoever drops one must first go through Commit or Abandon, or close the descriptor by hand.
struct OpenEntry {
  FileMode mode = FileMode::kInput;
  std::string directory;  // where it was opened: with `name`, what makes it the same file
  std::string name;
  std::string temporary;  // output: written here until the close renames it over `name`
  int fd = -1;

  // Input: the read buffer; `ended` once the file gave no more bytes or byte 26 was met.
  std::unique_ptr<char[]> buffer;
  // The unread bytes are buffer[pos] up to, but not including, buffer[len]; equal values mean that
  // Fill has to read again.
  size_t pos = 0, len = 0;
  bool ended = false;

  // Output and append: bytes not yet written, and how long the file is without them.
  std::string pending;
  long long written = 0;
  bool failed = false;  // output: a write failed, so the old file must stay as it was

  // Random.
  int record_length = 128;
  std::string record;
  // Empty until BindFields is called, so until then FieldOf refuses every field number.
  std::vector<Field> fields;
  // Set by each ReadRecord: true when the record was not wholly inside the file.
  bool past_end = false;
  long long size = 0;
  std::string cache;  // the bytes of the file from `cache_start`, kept equal to the disk
  long long cache_start = 0;
};

// A null slot is a free number. Slot 0 exists only so that the file number can be the index; Entry
// and OpenFile both refuse it.
std::array<std::unique_ptr<OpenEntry>, kMaxFileNumber + 1> table;

// The open entry of `number`, or nullptr after error 52.
OpenEntry* Entry(int number) {
  if (number < 1 || number > kMaxFileNumber || !table[number]) {
    Raise(kBadFileNumber);
    return nullptr;
  }
  return table[number].get();
}

// Adds a mode check to Entry, so a number that is not open and a file open in the wrong mode give
// different errors. The caller gets nullptr in both cases and must stop there.
OpenEntry* EntryIn(int number, std::initializer_list<FileMode> modes) {
  OpenEntry* f = Entry(number);
  if (f == nullptr) return nullptr;
  if (std::find(modes.begin(), modes.end(), f->mode) == modes.end()) {
    Raise(kBadFileMode);
    return nullptr;
  }
  return f;
}

// --- Input -----------------------------------------------------------------------------

bool Fill(OpenEntry& f) {
  // `ended` is tested before the buffer because byte 26 can end the file while bytes are still
  // unread; those must stay out of reach.
  if (f.ended) return false;
  if (f.pos < f.len) return true;
  ssize_t n;
  do {
    n = read(f.fd, f.buffer.get(), kBufferSize);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    // Set before the error is raised, so a failed read also ends the input and later calls do not
    // try the descriptor again.
    f.ended = true;
    if (n < 0) Raise(ErrnoCode(errno, false));
    return false;
  }
  f.pos = 0;
  f.len = static_cast<size_t>(n);
  return true;
}

// The next byte without taking it; -1 at the end of the file.
int Peek(OpenEntry& f) {
  if (!Fill(f)) return -1;
  // The cast keeps results in 0 to 255. With a signed char, byte 255 would come back as -1 and
  // look like the end of the file.
  unsigned char c = static_cast<unsigned char>(f.buffer[f.pos]);
  if (c == kEndByte) {
    f.ended = true;
    return -1;
  }
  return c;
}

// Only valid straight after a Peek that returned a byte: it moves on without checking that the
// buffer holds anything.
void Take(OpenEntry& f) { ++f.pos; }

// Takes bytes up to the first one for which `stop` holds (or the end), appending them to
// `out` when given. Scans the buffer in place: the lists are large.
template <typename Stop>
void TakeUntil(OpenEntry& f, std::string* out, Stop stop) {
  // An item may run across several buffers. Each round appends the part found in the current one,
  // and Fill reads the next only when this one is used up. The stopping byte itself is left for
  // the caller.
  while (Fill(f)) {
    const char* begin = f.buffer.get() + f.pos;
    const char* end = f.buffer.get() + f.len;
    const char* p = begin;
    while (p < end && !stop(static_cast<unsigned char>(*p)) &&
           static_cast<unsigned char>(*p) != kEndByte)
      ++p;
    if (out != nullptr) out->append(begin, p);
    f.pos += static_cast<size_t>(p - begin);
    if (p < end) {
      if (static_cast<unsigned char>(*p) == kEndByte) f.ended = true;
      return;
    }
  }
}

void TakeLineEnd(OpenEntry& f) {
  int c = Peek(f);
  if (c == '\n') {
    Take(f);
  } else if (c == '\r') {
    Take(f);
    // Peeks again instead of looking at the next buffer position, because the '\n' of a "\r\n"
    // pair may be the first byte of the next read. A '\r' or '\n' alone also counts as one line
    // end.
    if (Peek(f) == '\n') Take(f);
  }
}

void TakeSeparator(OpenEntry& f) {
  // Takes at most one separator. If the next byte is neither a comma nor a line end, nothing is
  // taken and the following read starts right there.
  if (Peek(f) == ',')
    Take(f);
  else
    TakeLineEnd(f);
}

void SkipBlanks(OpenEntry& f) {
  TakeUntil(f, nullptr, [](unsigned char c) { return !IsBlank(c); });
}

// --- Output and append -----------------------------------------------------------------

// Writes the pending bytes; false (errno set) when the write failed.
bool Flush(OpenEntry& f) {
  if (f.pending.empty()) return true;
  bool ok = WriteAll(f.fd, f.pending.data(), f.pending.size());
  if (ok) f.written += static_cast<long long>(f.pending.size());
  // Cleared after a failure too: part of the bytes may have reached the file, and a second attempt
  // would write that part twice.
  f.pending.clear();
  return ok;
}

void Append(OpenEntry& f, std::string_view bytes) {
  if (f.failed) return;  // the rewrite is lost already, and was reported
  f.pending.append(bytes);
  // A report appended is on disk once written, whatever happens to the program next.
  if (f.pending.size() < kBufferSize && f.mode != FileMode::kAppend) return;
  if (!Flush(f)) {
    // The code is worked out and `failed` set before Raise, so the entry is already marked if
    // Raise leaves by an exception. Append files are not marked, so later writes to them are still
    // tried.
    int code = ErrnoCode(errno, false);
    if (f.mode == FileMode::kOutput) f.failed = true;
    Raise(code);
  }
}

// --- Opening and closing ---------------------------------------------------------------

// The name an open of `name` uses: the entry on disk, else a case variant already open for
// output (not on disk until its close), else the name as spelt.
std::string NameForOpen(std::string_view name, const std::string& directory) {
  std::string found;
  if (FindOnDisk(name, &found)) return found;
  // An output file has only its temporary on disk, so FindOnDisk cannot see a new one. Finding it
  // here gives a second open under another case the same name, which lets OpenFile notice the
  // clash.
  for (const auto& e : table)
    if (e && e->directory == directory && detail::EqualIgnoringCase(e->name, name)) return e->name;
  return std::string(name);
}

// The change of several files under way (see FileSet): the temporaries written and the
// names they replace, the files that go, and whether any part of it failed.
struct PendingSet {
  // The number of FileSet objects open inside each other; only the outermost one commits. At 0,
  // output files are renamed as soon as they close.
  int depth = 0;
  std::vector<std::pair<std::string, std::string>> renames;  // temporary, name
  std::vector<std::string> removals;
  bool failed = false;
};
PendingSet pending_set;
// Raised each time the change under way is dropped whole: a set object of an earlier one
// then has nothing left to commit or drop.
unsigned long long set_generation = 0;

// The leading dot keeps it out of RegularFileNames.
constexpr const char* kIntentFile = ".FESTIVAL.SET";
constexpr std::string_view kIntentHead = "FILE SET 1";
constexpr std::string_view kIntentEnd = "END";

void Unlink(const std::string& name) {
  Changing();
  unlink(name.c_str());
}

bool Rename(const std::string& from, const std::string& to) {
  Changing();
  return rename(from.c_str(), to.c_str()) == 0;
}

// Makes the renames of the folder durable before the next step relies on them.
void SyncFolder() {
  // Works on a best-effort basis: if the folder cannot be opened or synced, the change goes on and
  // no error is raised.
  int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

void DropPendingSet() {
  for (const auto& [temporary, name] : pending_set.renames) Unlink(temporary);
  // With sets still open, their objects would later count down a depth that has just gone back to
  // 0. The new generation makes their Commit and destructor return at once. When the last set
  // drops itself, depth is already 0 and no step is needed.
  if (pending_set.depth > 0) ++set_generation;
  pending_set = PendingSet{};
}

// Closes the file; output is renamed over the old file when every write succeeded (inside a
// file set, it waits for the set's commit). Returns the error code to report, or 0.
int Commit(OpenEntry& f) {
  // The order matters: flush, sync when in a set, close, and only then rename, because each
  // earlier step can still show that the new content is incomplete. A write failure that Append
  // already reported gives 0 here, but the temporary is still removed.
  int code = 0;
  if (f.mode == FileMode::kOutput || f.mode == FileMode::kAppend) {
    if (!f.failed && !Flush(f)) {
      code = ErrnoCode(errno, false);
      if (f.mode == FileMode::kOutput) f.failed = true;
    }
  }
  const bool in_set = f.mode == FileMode::kOutput && pending_set.depth > 0;
  // The set's intent may outlive a crash, so the content it points to must be on disk first.
  // EINVAL means that the descriptor does not support syncing and is not taken as a failure.
  if (in_set && !f.failed && fsync(f.fd) != 0 && errno != EINVAL) {
    code = ErrnoCode(errno, false);
    f.failed = true;
  }
  // close can deliver a late write error, so it counts for files that were written. For input
  // there is nothing to lose and its result is ignored.
  if (close(f.fd) != 0 && code == 0 && f.mode != FileMode::kInput) {
    code = ErrnoCode(errno, false);
    if (f.mode == FileMode::kOutput) f.failed = true;
  }
  f.fd = -1;
  if (f.mode == FileMode::kOutput) {
    if (f.failed) {
      Unlink(f.temporary);
      // One lost file spoils the whole set: FileSet::Commit then drops the other temporaries
      // instead of making half the change.
      if (in_set) pending_set.failed = true;
    } else if (in_set) {
      // A second rewrite of the same file in one set replaces the first.
      for (auto& [temporary, name] : pending_set.renames) {
        if (name == f.name) {
          Unlink(temporary);
          // An empty name marks the pair for the erase below; erasing inside the loop would
          // invalidate its iterator.
          temporary.clear();
        }
      }
      std::erase_if(pending_set.renames, [](const auto& r) { return r.first.empty(); });
      pending_set.renames.emplace_back(f.temporary, f.name);
    } else if (!Rename(f.temporary, f.name)) {
      code = ErrnoCode(errno, false);
      Unlink(f.temporary);
    }
  }
  return code;
}

// Closes without flushing, so pending bytes are lost. For output the old file stays as it was,
// since only the temporary is removed.
void Abandon(OpenEntry& f) {
  if (f.fd >= 0) close(f.fd);
  f.fd = -1;
  if (f.mode == FileMode::kOutput) Unlink(f.temporary);
}

// A name of the form the temporaries have: "." NAME "." six characters ".tmp".
bool IsTemporaryName(std::string_view name) {
  constexpr std::string_view kTail = ".tmp";
  // The shortest match has 13 characters, as in ".A.abcdef.tmp". Testing the length first keeps
  // the subtractions below from wrapping round.
  if (name.size() < 1 + 1 + 1 + 6 + kTail.size() || name[0] != '.') return false;
  if (name.substr(name.size() - kTail.size()) != kTail) return false;
  // Skips back over the tail (4), the six characters and the dot before them: for the 13
  // characters of ".A.abcdef.tmp" that is index 2, the second dot. The six characters themselves
  // are not checked.
  return name[name.size() - kTail.size() - 7] == '.';
}

// Resolves files as well as folders, following every link. The result is empty when any part of
// the path does not exist, which is how LeadsOutsideFolder recognises a link to a missing file.
std::string ResolvedFolder(const std::string& path) {
  char buffer[PATH_MAX];
  if (realpath(path.c_str(), buffer) == nullptr) return {};
  return buffer;
}

}  // namespace

// --- Names -----------------------------------------------------------------------------

namespace detail {

bool ValidFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // With separators refused, a valid name always means an entry of the working directory. The
  // length 3 is given because the list contains a NUL, where a plain literal would end. The intent
  // file relies on names having no NUL, as it separates its parts with that byte.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// Creates the temporary beside its target, so the later rename stays within one folder. Returns
// the descriptor, or -1 with errno set.
int CreateTemporary(std::string_view name, std::string* temporary) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned long long state = 0;
  // Seeded once per process from the clock and the process number. The letters need not be unique:
  // O_EXCL refuses a name already in use, and the loop tries another.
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
    // Never an existing file, never through a link planted at the name.
    int fd = open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Only a name already taken is worth another attempt; a full disk or a missing permission
    // would fail the same way each time.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// True only for a link. A link that cannot be resolved far enough to decide counts as leading
// outside.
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
    // A target with no slash lies in this folder, and one directly under the root has "/" as
    // parent. "sub/new.txt" gives "sub", which resolves from the working directory, where the link
    // itself is.
    std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : to.substr(0, slash);
    std::string resolved = ResolvedFolder(parent);
    if (resolved.empty()) return true;
    return resolved != folder && resolved.rfind(folder + "/", 0) != 0;
  }
  // The added slash makes the match stop at a whole folder name: for "/data", the target
  // "/data2/x" begins with "/data" but not with "/data/".
  return target.rfind(folder + "/", 0) != 0;
}

namespace {

void RaiseLinkOutside(std::string_view name) {
  Raise(kPermissionDenied, std::string(name) + " links out of the folder",
        std::string(name) + " punta fuori dalla cartella");
}

}  // namespace

int OpenWritable(const std::string& name, int flags, bool read_only_too) {
  struct stat st;
  const bool link = lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  if (link && LeadsOutsideFolder(name)) {
    RaiseLinkOutside(name);
    return -1;
  }
  // A link planted after the look above is not followed.
  if (!link) flags |= O_NOFOLLOW;
  Changing();
  // With O_NOFOLLOW, a link that appeared at the name since the lstat makes open fail with ELOOP,
  // which is reported below like any link out of the folder.
  int fd = open(name.c_str(), flags | O_CLOEXEC, 0666);
  // A list that may only be read is still read; writing to it then fails.
  if (fd < 0 && read_only_too && (errno == EACCES || errno == EROFS))
    fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | (link ? 0 : O_NOFOLLOW));
  if (fd < 0 && errno == ELOOP)
    RaiseLinkOutside(name);
  else if (fd < 0)
    Raise(ErrnoCode(errno, false));
  return fd;
}

void AppendToFile(const std::string& name, std::string_view bytes) {
  int fd = OpenWritable(name, O_WRONLY | O_CREAT | O_APPEND);
  if (fd < 0) return;
  const bool written = WriteAll(fd, bytes.data(), bytes.size());
  // Saved because close may change errno, and the reason for the failed write is the one to
  // report.
  const int err = errno;
  if (close(fd) != 0 && written) Raise(ErrnoCode(errno, false));
  if (!written) Raise(ErrnoCode(err, false));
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
  // Names that differ only in case are still ordered by their bytes, "ABC" before "abc", so only
  // identical names compare as equal and a sort gives one fixed order.
  return a < b;
}

std::vector<std::string> RegularFileNames() {
  std::vector<std::string> names;
  DIR* dir = opendir(".");
  if (dir == nullptr) return names;
  while (dirent* e = readdir(dir)) {
    // Hides the temporaries and the intent file along with other dot names. The result is in
    // readdir order, not sorted.
    if (e->d_name[0] == '.') continue;
    struct stat st;
    if (stat(e->d_name, &st) == 0 && S_ISREG(st.st_mode)) names.emplace_back(e->d_name);
  }
  closedir(dir);
  return names;
}

bool CommitTemporary(const std::string& temporary, const std::string& name) {
  if (Rename(temporary, name)) return true;
  Unlink(temporary);
  return false;
}

FileRewrite::FileRewrite(std::string_view name) {
  if (!ValidFileName(name)) return;
  target_ = ResolveName(name);
  fd_ = CreateTemporary(target_, &temporary_);
}

// Acts only when Commit was not called: Commit sets `fd_` to -1, and after that the temporary is
// no longer this object's to remove.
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
  // close stands first so that it runs even after a failed write; the other way round, the
  // descriptor would leak.
  const bool written = (close(fd_) == 0) && !failed_;
  fd_ = -1;
  if (!written) {
    Unlink(temporary_);
    return false;
  }
  return CommitTemporary(temporary_, target_);
}

bool WriteWholeFile(std::string_view name, std::string_view bytes) {
  if (!ValidFileName(name)) return false;
  std::string target = ResolveName(name);
  std::string temporary;
  int fd = CreateTemporary(target, &temporary);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  ok = (close(fd) == 0) && ok;
  if (!ok) {
    Unlink(temporary);
    return false;
  }
  return CommitTemporary(temporary, target);
}

bool ReadWholeFile(std::string_view name, std::string* bytes) {
  bytes->clear();
  if (!ValidFileName(name)) return false;
  std::string path = ResolveName(name);
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return false;
  }
  // The size only saves reallocations. The loop below reads until read returns 0, so a file that
  // grows or shrinks meanwhile is still taken as found.
  if (st.st_size > 0) bytes->reserve(static_cast<size_t>(st.st_size));
  std::unique_ptr<char[]> chunk(new char[kBufferSize]);
  for (;;) {
    ssize_t n = read(fd, chunk.get(), kBufferSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      bytes->clear();
      return false;
    }
    if (n == 0) break;
    bytes->append(chunk.get(), static_cast<size_t>(n));
  }
  close(fd);
  return true;
}

void ResetFiles() {
  for (auto& e : table) {
    if (e) Abandon(*e);
    e.reset();
  }
  DropPendingSet();
}

// Leaves input, append and random files open; only output not yet renamed is given up, including
// what waits in a file set.
void AbandonPendingOutput() {
  for (auto& e : table) {
    if (e && e->mode == FileMode::kOutput) {
      Abandon(*e);
      e.reset();
    }
  }
  DropPendingSet();
}

void SetFileChangeHook(void (*hook)()) { change_hook = hook; }

}  // namespace detail

bool FileExists(std::string_view name) {
  if (!detail::ValidFileName(name)) return false;
  std::string found;
  if (!FindOnDisk(name, &found)) return false;
  struct stat st;
  // stat follows links, so a link to a missing file is found above but does not count as an
  // existing file here.
  return stat(found.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ResolveName(std::string_view name) {
  std::string found;
  if (detail::ValidFileName(name) && FindOnDisk(name, &found)) return found;
  return std::string(name);
}

// Any Error gives false, not only a missing file: a number already in use or a bad name does too.
// On false the slot `number` is as it was before.
bool TryOpenInput(std::string_view name, int number) {
  try {
    OpenFile(name, FileMode::kInput, number);
    return true;
  } catch (const Error&) {
    return false;
  }
}

void OpenFile(std::string_view name, FileMode mode, int number, int record_length) {
  if (number < 1 || number > kMaxFileNumber) return Raise(kBadFileNumber);
  if (table[number]) return Raise(kFileAlreadyOpen);
  if (!detail::ValidFileName(name)) return Raise(kBadFileName);
  if (mode == FileMode::kRandom && (record_length < 1 || record_length > kMaxRecordLength))
    return Raise(kIllegalFunctionCall);

  auto f = std::make_unique<OpenEntry>();
  f->mode = mode;
  f->directory = WorkingDirectory();
  f->name = NameForOpen(name, f->directory);
  for (const auto& e : table) {
    // Several input opens may share a file; any other pairing is refused, since an output's rename
    // or a random write would change the file under its other user.
    if (e && e->directory == f->directory && e->name == f->name &&
        !(mode == FileMode::kInput && e->mode == FileMode::kInput))
      return Raise(kFileAlreadyOpen);
  }

  const char* path = f->name.c_str();
  struct stat st;
  switch (mode) {
    case FileMode::kInput: {
      f->fd = open(path, O_RDONLY | O_CLOEXEC);
      if (f->fd < 0) return Raise(ErrnoCode(errno, true));
      if (fstat(f->fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        // Closed by hand because the entry is not in `table` yet and destroying it leaves the
        // descriptor open.
        close(f->fd);
        return Raise(kPathFileAccess);
      }
      f->buffer.reset(new char[kBufferSize]);
      break;
    }
    case FileMode::kOutput: {
      bool exists = stat(path, &st) == 0;
      if (exists && S_ISDIR(st.st_mode)) return Raise(kPathFileAccess);
      // The rename would replace a file the operator made read-only: refuse as a write would.
      if (exists && faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0)
        return Raise(ErrnoCode(errno, false));
      f->fd = detail::CreateTemporary(f->name, &f->temporary);
      if (f->fd < 0) return Raise(ErrnoCode(errno, false));
      // The rename puts a new file in place of the old one, so the old permission bits are copied
      // now or they would be lost.
      if (exists) fchmod(f->fd, st.st_mode & 07777);
      break;
    }
    case FileMode::kAppend: {
      f->fd = detail::OpenWritable(f->name, O_WRONLY | O_CREAT | O_APPEND);
      if (f->fd < 0) return;
      if (fstat(f->fd, &st) != 0) {
        close(f->fd);
        return Raise(kPathFileAccess);
      }
      f->written = st.st_size;
      break;
    }
    case FileMode::kRandom: {
      f->fd = detail::OpenWritable(f->name, O_RDWR | O_CREAT, /*read_only_too=*/true);
      if (f->fd < 0) return;
      if (fstat(f->fd, &st) != 0) {
        close(f->fd);
        return Raise(kPathFileAccess);
      }
      f->size = st.st_size;
      f->record_length = record_length;
      // The record keeps this length for as long as the file is open; field and record transfers
      // all count on it.
      f->record.assign(static_cast<size_t>(record_length), '\0');
      break;
    }
  }
  // Filled in only after everything succeeded, so a failed open leaves the number free.
  table[number] = std::move(f);
}

void CloseFile(int number) {
  if (number < 1 || number > kMaxFileNumber) return Raise(kBadFileNumber);
  if (!table[number]) return;
  // Taken out of the table before the commit, so the number is free again even if the close
  // reports an error. Closing a number that is not open does nothing.
  std::unique_ptr<OpenEntry> f = std::move(table[number]);
  if (int code = Commit(*f)) Raise(code);
}

void CloseAllFiles() {
  int first = 0;
  for (auto& e : table) {
    if (!e) continue;
    std::unique_ptr<OpenEntry> f = std::move(e);
    int code = Commit(*f);
    // Keeps the first error and goes on, so one failing file does not leave the others open.
    if (first == 0) first = code;
  }
  if (first != 0) Raise(first);
}

// --- Writing ---------------------------------------------------------------------------

void WriteText(int number, std::string_view text, bool end_line) {
  OpenEntry* f = EntryIn(number, {FileMode::kOutput, FileMode::kAppend});
  if (f == nullptr) return;
  if (end_line) {
    // Text and line end go out in one Append. An append file is written at each call, so two calls
    // could leave a line on disk without its end.
    std::string line(text);
    line += "\r\n";
    Append(*f, line);
  } else {
    Append(*f, text);
  }
}

void WriteFields(int number, const std::vector<PictureValue>& items) {
  OpenEntry* f = EntryIn(number, {FileMode::kOutput, FileMode::kAppend});
  if (f == nullptr) return;
  std::string line;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) line += ',';
    const PictureValue& item = items[i];
    if (item.is_text()) {
      line += '"';
      line += item.text();
      line += '"';
    } else {
      std::string text = item.Text();
      // Drops one leading space from a number: the text AB followed by a number whose text is " 5"
      // gives the line "AB",5.
      if (!text.empty() && text[0] == ' ') text.erase(0, 1);
      line += text;
    }
  }
  line += "\r\n";
  Append(*f, line);
}

// --- Reading ---------------------------------------------------------------------------

std::string ReadField(int number) {
  OpenEntry* f = EntryIn(number, {FileMode::kInput});
  if (f == nullptr) return {};
  // Tested before blanks are skipped, so a file with only blanks left gives one empty item and not
  // an error.
  if (Peek(*f) < 0) {
    Raise(kInputPastEnd);
    return {};
  }
  SkipBlanks(*f);
  std::string item;
  if (Peek(*f) == '"') {
    Take(*f);
    // Commas count as text inside quotes. For "A,B" x,7 the item is A,B, the rest up to the comma
    // is skipped below, and the next read starts at 7. A quote left open ends at the line end.
    TakeUntil(*f, &item, [](unsigned char c) { return c == '"' || IsLineEnd(c); });
    if (Peek(*f) == '"') {
      Take(*f);
      TakeUntil(*f, nullptr, [](unsigned char c) { return c == ',' || IsLineEnd(c); });
    }
  } else {
    TakeUntil(*f, &item, [](unsigned char c) { return c == ',' || IsLineEnd(c); });
    while (!item.empty() && IsBlank(static_cast<unsigned char>(item.back()))) item.pop_back();
  }
  TakeSeparator(*f);
  return item;
}

double ReadNumber(int number) {
  OpenEntry* f = EntryIn(number, {FileMode::kInput});
  if (f == nullptr) return 0;
  // Unlike ReadField, this also skips line ends, so empty lines before a number are passed over.
  TakeUntil(*f, nullptr, [](unsigned char c) { return !IsBlank(c) && !IsLineEnd(c); });
  if (Peek(*f) < 0) {
    Raise(kInputPastEnd);
    return 0;
  }
  std::string token;
  TakeUntil(*f, &token, [](unsigned char c) { return IsBlank(c) || c == ',' || IsLineEnd(c); });
  // Blanks may stand before the separator: in "12 ,34" the comma belongs to the 12 and the next
  // read gives 34. In "1 2" no separator follows, and the next read starts at the 2.
  SkipBlanks(*f);
  TakeSeparator(*f);
  return TextNumber(token);
}

std::string ReadLine(int number) {
  OpenEntry* f = EntryIn(number, {FileMode::kInput});
  if (f == nullptr) return {};
  if (Peek(*f) < 0) {
    Raise(kInputPastEnd);
    return {};
  }
  std::string line;
  // An empty line gives an empty string, and a last line without a line end is still returned;
  // only a read after that raises the error.
  TakeUntil(*f, &line, IsLineEnd);
  TakeLineEnd(*f);
  return line;
}

bool AtEndOfFile(int number) {
  OpenEntry* f = EntryIn(number, {FileMode::kInput, FileMode::kRandom});
  if (f == nullptr) return false;
  // For random files this tells how the last ReadRecord went; it does not look ahead as the input
  // case does.
  if (f->mode == FileMode::kRandom) return f->past_end;
  return Peek(*f) < 0;
}

long long FileLength(int number) {
  OpenEntry* f = Entry(number);
  if (f == nullptr) return 0;
  switch (f->mode) {
    case FileMode::kInput: {
      struct stat st;
      return fstat(f->fd, &st) == 0 ? st.st_size : 0;
    }
    case FileMode::kOutput:
    // Counts bytes still waiting in memory, so the length grows with each write and not only when
    // a buffer goes out.
    case FileMode::kAppend: return f->written + static_cast<long long>(f->pending.size());
    case FileMode::kRandom: return f->size;
  }
  return 0;
}

// --- Random files ----------------------------------------------------------------------

void BindFields(int number, const std::vector<int>& widths) {
  OpenEntry* f = EntryIn(number, {FileMode::kRandom});
  if (f == nullptr) return;
  // Built aside and moved in at the end, so a refused list leaves the earlier layout in force.
  // Widths 20 and 30 get offsets 0 and 20; they may add up to less than the record length.
  std::vector<Field> fields;
  long long offset = 0;
  for (int width : widths) {
    if (width < 0) return Raise(kIllegalFunctionCall);
    if (offset + width > f->record_length) return Raise(50);  // FIELD overflow
    fields.push_back({static_cast<int>(offset), width});
    offset += width;
  }
  f->fields = std::move(fields);
}

namespace {

// The field `field` of a random file, or nullptr after the error.
const Field* FieldOf(OpenEntry** file, int number, int field) {
  OpenEntry* f = EntryIn(number, {FileMode::kRandom});
  if (f == nullptr) return nullptr;
  if (field < 1 || field > static_cast<int>(f->fields.size())) {
    Raise(kSubscriptOutOfRange);
    return nullptr;
  }
  *file = f;
  return &f->fields[static_cast<size_t>(field - 1)];
}

void PutJustified(int number, int field, std::string_view text, bool right) {
  OpenEntry* f = nullptr;
  const Field* slot = FieldOf(&f, number, field);
  if (slot == nullptr) return;
  size_t width = static_cast<size_t>(slot->width);
  // Text that is too long loses its end whichever way it is justified. For width 5, "AB" becomes
  // "AB   " or, to the right, "   AB", and "ABCDEFG" becomes "ABCDE". Only the record in memory
  // changes; WriteRecord puts it on disk.
  std::string_view cut = text.substr(0, std::min(text.size(), width));
  std::string value(width, ' ');
  value.replace(right ? width - cut.size() : 0, cut.size(), cut);
  f->record.replace(static_cast<size_t>(slot->offset), width, value);
}

}  // namespace

void PutField(int number, int field, std::string_view text) {
  PutJustified(number, field, text, false);
}

void PutFieldRight(int number, int field, std::string_view text) {
  PutJustified(number, field, text, true);
}

std::string FieldText(int number, int field) {
  OpenEntry* f = nullptr;
  const Field* slot = FieldOf(&f, number, field);
  if (slot == nullptr) return {};
  return f->record.substr(static_cast<size_t>(slot->offset), static_cast<size_t>(slot->width));
}

std::string RecordText(int number) {
  OpenEntry* f = EntryIn(number, {FileMode::kRandom});
  return f == nullptr ? std::string() : f->record;
}

// The view shows the live record: a later PutField or ReadRecord changes what it sees, and it must
// not be used after the file is closed. RecordText gives a copy instead.
std::string_view RecordView(int number) {
  OpenEntry* f = EntryIn(number, {FileMode::kRandom});
  return f == nullptr ? std::string_view() : std::string_view(f->record);
}

void ReadRecord(int number, long long record) {
  OpenEntry* f = EntryIn(number, {FileMode::kRandom});
  if (f == nullptr) return;
  if (record < 1 || record > kMaxRecordNumber) return Raise(kBadRecordNumber);
  const long long length = f->record_length;
  const long long offset = (record - 1) * length;
  const long long cache_end = f->cache_start + static_cast<long long>(f->cache.size());
  // The whole record must lie in the cache. With 128-byte records one fetch of 65536 bytes covers
  // 512 of them, so a pass through the file reads the disk once per 512 records.
  if (offset < f->cache_start || offset + length > cache_end) {
    // Sequential reading of a large list: fetch the records that follow at once.
    f->cache.resize(std::max<size_t>(kBufferSize, static_cast<size_t>(length)));
    ssize_t n = ReadAllAt(f->fd, f->cache.data(), f->cache.size(), offset);
    // Cut to what was really read, so the cache never claims bytes beyond the file. After an error
    // it is empty and the next read fetches again.
    f->cache.resize(n < 0 ? 0 : static_cast<size_t>(n));
    f->cache_start = offset;
    if (n < 0) Raise(ErrnoCode(errno, false));
  }
  // In a 300-byte file with 128-byte records, record 3 starts at 256 and has 44 bytes available;
  // the rest stays NUL and `past_end` is set. Record 4 has none at all.
  const long long available = std::clamp<long long>(
      f->cache_start + static_cast<long long>(f->cache.size()) - offset, 0, length);
  std::fill(f->record.begin(), f->record.end(), '\0');
  std::memcpy(f->record.data(), f->cache.data() + (offset - f->cache_start),
              static_cast<size_t>(available));
  f->past_end = available < length;
}

void WriteRecord(int number, long long record) {
  OpenEntry* f = EntryIn(number, {FileMode::kRandom});
  if (f == nullptr) return;
  if (record < 1 || record > kMaxRecordNumber) return Raise(kBadRecordNumber);
  const long long length = f->record_length;
  const long long offset = (record - 1) * length;
  if (!WriteAllAt(f->fd, f->record.data(), f->record.size(), offset))
    return Raise(ErrnoCode(errno, false));
  // Writing inside the file leaves its size alone; writing past the end extends it to the end of
  // this record.
  f->size = std::max(f->size, offset + length);
  // Keep the read cache equal to the disk where the record overlaps it.
  const long long cache_end = f->cache_start + static_cast<long long>(f->cache.size());
  const long long from = std::max(offset, f->cache_start);
  const long long to = std::min(offset + length, cache_end);
  // Only the overlap is copied, the cache never grows here. With bytes 0 to 300 cached, writing
  // 128 bytes at 256 updates 44 of them; reading that record again misses the cache and goes to
  // the disk.
  if (from < to)
    std::memcpy(f->cache.data() + (from - f->cache_start), f->record.data() + (from - offset),
                static_cast<size_t>(to - from));
}

// --- Changes of several files ----------------------------------------------------------

FileSet::FileSet() : generation_(set_generation) { ++pending_set.depth; }

FileSet::~FileSet() {
  if (done_ || generation_ != set_generation) return;
  // Left without a commit (an error on the way): the new files go, the old ones stay.
  if (--pending_set.depth == 0)
    DropPendingSet();
  else
    pending_set.failed = true;
}

void FileSet::Commit() {
  if (done_ || generation_ != set_generation) return;
  done_ = true;
  if (--pending_set.depth > 0) return;  // the outer set commits everything
  if (pending_set.failed) {
    DropPendingSet();  // the failure was reported when it happened
    return;
  }
  // Moved to a local and the shared state reset before any disk work, so an error raised below
  // leaves no old steps behind for the next set.
  PendingSet set = std::move(pending_set);
  pending_set = PendingSet{};
  if (set.renames.empty() && set.removals.empty()) return;
  // A single rename or removal either happens or does not, so it needs no intent; two or more
  // could be cut off between them.
  if (set.renames.size() + set.removals.size() > 1) {
    // The intent names every step; once it is in place, the change is made whatever stops
    // the program: the next start finishes it.
    std::string intent(kIntentHead);
    intent += '\0';
    for (const auto& [temporary, name] : set.renames) {
      intent += "R";
      intent += '\0' + temporary + '\0' + name + '\0';
    }
    for (const std::string& name : set.removals) {
      intent += "D";
      intent += '\0' + name + '\0';
    }
    intent += kIntentEnd;
    intent += '\0';
    std::string temporary;
    int fd = detail::CreateTemporary(kIntentFile, &temporary);
    // The content is synced before the rename gives it the intent's name, so that name should
    // never stand for a half-written list.
    bool ok = fd >= 0 && WriteAll(fd, intent.data(), intent.size()) && fsync(fd) == 0;
    int err = errno;
    if (fd >= 0) ok = close(fd) == 0 && ok;
    if (ok) SyncFolder();
    if (!ok || !Rename(temporary, kIntentFile)) {
      err = errno ? errno : err;
      if (fd >= 0) Unlink(temporary);
      // The intent is not in place, so no file has been touched yet: dropping the new versions
      // leaves all the old ones.
      for (const auto& r : set.renames) Unlink(r.first);
      return Raise(ErrnoCode(err, false));
    }
    SyncFolder();
  }
  int code = 0;
  // Past this point there is no way back, so a failed rename does not stop the others; only the
  // first error is kept.
  for (const auto& [temporary, name] : set.renames)
    if (!Rename(temporary, name) && code == 0) code = ErrnoCode(errno, false);
  for (const std::string& name : set.removals) Unlink(name);
  if (code == 0) {
    // The renames are made durable before the intent goes; in the other order a crash could keep
    // its removal and lose some of them. After an error the intent stays for FinishFileSets.
    SyncFolder();
    Unlink(kIntentFile);
  }
  if (code != 0) Raise(code);
}

void RemoveFile(std::string_view name) {
  if (!detail::ValidFileName(name)) return;
  std::string found;
  struct stat st;
  // Missing names, folders and links are passed over without an error.
  if (!FindOnDisk(name, &found) || lstat(found.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  if (pending_set.depth > 0)
    pending_set.removals.push_back(found);
  else
    Unlink(found);
}

// Run this before any output or file set is started in the folder: the sweep at the end removes
// every temporary, including those of files still open.
void FinishFileSets() {
  std::string intent;
  struct stat st;
  if (lstat(kIntentFile, &st) == 0 && S_ISREG(st.st_mode) &&
      detail::ReadWholeFile(kIntentFile, &intent)) {
    std::vector<std::string> parts;
    for (size_t at = 0; at < intent.size();) {
      size_t end = intent.find('\0', at);
      // A last piece without its NUL is dropped, so an intent that was cut short lacks its end
      // mark and is not taken as whole.
      if (end == std::string::npos) break;
      parts.push_back(intent.substr(at, end - at));
      at = end + 1;
    }
    const bool whole =
        parts.size() >= 2 && parts.front() == kIntentHead && parts.back() == kIntentEnd;
    // Walks the steps between head and end mark: R takes three parts, D two. With one R and one D
    // there are 7 parts, `i` goes 1, 4, 6, and the loop stops at the end mark.
    for (size_t i = 1; i + 1 < parts.size();) {
      if (parts[i] == "R" && i + 2 < parts.size()) {
        const std::string& temporary = parts[i + 1];
        const std::string& name = parts[i + 2];
        // Only names of this folder: the intent is a file of it, like any other.
        if (detail::ValidFileName(temporary) && detail::ValidFileName(name) &&
            IsTemporaryName(temporary) && lstat(temporary.c_str(), &st) == 0) {
          if (whole)
            Rename(temporary, name);
          else
            Unlink(temporary);
        }
        i += 3;
      } else if (parts[i] == "D" && i + 1 < parts.size()) {
        if (whole && detail::ValidFileName(parts[i + 1])) Unlink(parts[i + 1]);
        i += 2;
      } else {
        break;
      }
    }
    SyncFolder();
    Unlink(kIntentFile);
  }
  // What a stopped program left half-written never becomes one of the files.
  DIR* dir = opendir(".");
  if (dir == nullptr) return;
  // Names are collected first and removed after closedir, because deleting entries during the
  // listing may disturb it. The sweep comes after the replay, which still needs the temporaries.
  std::vector<std::string> strays;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (IsTemporaryName(name) && lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode))
      strays.push_back(name);
  }
  closedir(dir);
  for (const std::string& name : strays) Unlink(name);
}

}  // namespace sup
