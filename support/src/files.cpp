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
constexpr size_t kBufferSize = 64 * 1024;
constexpr unsigned char kEndByte = 26;  // nothing after it is part of a text file
constexpr int kMaxRecordLength = 32767;
constexpr long long kMaxRecordNumber = 1LL << 31;

int ErrnoCode(int err, bool input) {
  switch (err) {
    case ENOENT:
      return input ? kFileNotFound : kPathFileAccess;
    case EACCES:
    case EPERM:
    case EROFS:
      return kPermissionDenied;
    case EISDIR:
      return kPathFileAccess;
    case ENOTDIR:
      return kPathNotFound;
    case ENOSPC:
    case EDQUOT:
      return kDiskFull;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    default:
      return kPathFileAccess;
  }
}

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
    if (!any || candidate < std::string_view(*found)) *found = std::string(candidate);
    any = true;
  }
  closedir(dir);
  return any;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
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
  }
  return true;
}

bool WriteAllAt(int fd, const char* data, size_t size, off_t offset) {
  while (size > 0) {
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

struct Field {
  int offset;
  int width;
};

struct OpenEntry {
  FileMode mode = FileMode::kInput;
  std::string directory;  // where it was opened: with `name`, what makes it the same file
  std::string name;
  std::string temporary;  // output: written here until the close renames it over `name`
  int fd = -1;

  // Input: the read buffer; `ended` once the file gave no more bytes or byte 26 was met.
  std::unique_ptr<char[]> buffer;
  size_t pos = 0, len = 0;
  bool ended = false;

  // Output and append: bytes not yet written, and how long the file is without them.
  std::string pending;
  long long written = 0;
  bool failed = false;  // output: a write failed, so the old file must stay as it was

  // Random.
  int record_length = 128;
  std::string record;
  std::vector<Field> fields;
  bool past_end = false;
  long long size = 0;
  std::string cache;  // the bytes of the file from `cache_start`, kept equal to the disk
  long long cache_start = 0;
};

std::array<std::unique_ptr<OpenEntry>, kMaxFileNumber + 1> table;

// The open entry of `number`, or nullptr after error 52.
OpenEntry* Entry(int number) {
  if (number < 1 || number > kMaxFileNumber || !table[number]) {
    Raise(kBadFileNumber);
    return nullptr;
  }
  return table[number].get();
}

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
  if (f.ended) return false;
  if (f.pos < f.len) return true;
  ssize_t n;
  do {
    n = read(f.fd, f.buffer.get(), kBufferSize);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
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
  unsigned char c = static_cast<unsigned char>(f.buffer[f.pos]);
  if (c == kEndByte) {
    f.ended = true;
    return -1;
  }
  return c;
}

void Take(OpenEntry& f) { ++f.pos; }

// Takes bytes up to the first one for which `stop` holds (or the end), appending them to
// `out` when given. Scans the buffer in place: the lists are large.
template <typename Stop>
void TakeUntil(OpenEntry& f, std::string* out, Stop stop) {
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
    if (Peek(f) == '\n') Take(f);
  }
}

void TakeSeparator(OpenEntry& f) {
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
  f.pending.clear();
  return ok;
}

void Append(OpenEntry& f, std::string_view bytes) {
  if (f.failed) return;  // the rewrite is lost already, and was reported
  f.pending.append(bytes);
  if (f.pending.size() < kBufferSize) return;
  if (!Flush(f)) {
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
  for (const auto& e : table)
    if (e && e->directory == directory && detail::EqualIgnoringCase(e->name, name)) return e->name;
  return std::string(name);
}

// Closes the file; output is renamed over the old file when every write succeeded. Returns
// the error code to report, or 0.
int Commit(OpenEntry& f) {
  int code = 0;
  if (f.mode == FileMode::kOutput || f.mode == FileMode::kAppend) {
    if (!f.failed && !Flush(f)) {
      code = ErrnoCode(errno, false);
      if (f.mode == FileMode::kOutput) f.failed = true;
    }
  }
  if (close(f.fd) != 0 && code == 0 && f.mode != FileMode::kInput) {
    code = ErrnoCode(errno, false);
    if (f.mode == FileMode::kOutput) f.failed = true;
  }
  f.fd = -1;
  if (f.mode == FileMode::kOutput) {
    if (f.failed) {
      unlink(f.temporary.c_str());
    } else if (rename(f.temporary.c_str(), f.name.c_str()) != 0) {
      code = ErrnoCode(errno, false);
      unlink(f.temporary.c_str());
    }
  }
  return code;
}

void Abandon(OpenEntry& f) {
  if (f.fd >= 0) close(f.fd);
  f.fd = -1;
  if (f.mode == FileMode::kOutput) unlink(f.temporary.c_str());
}

}  // namespace

// --- Names -----------------------------------------------------------------------------

namespace detail {

bool ValidFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string TemporaryName(std::string_view name) { return "." + std::string(name) + ".tmp"; }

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

std::vector<std::string> RegularFileNames() {
  std::vector<std::string> names;
  DIR* dir = opendir(".");
  if (dir == nullptr) return names;
  while (dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    struct stat st;
    if (stat(e->d_name, &st) == 0 && S_ISREG(st.st_mode)) names.emplace_back(e->d_name);
  }
  closedir(dir);
  return names;
}

bool CommitTemporary(const std::string& temporary, const std::string& name) {
  if (rename(temporary.c_str(), name.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

FileRewrite::FileRewrite(std::string_view name) {
  if (!ValidFileName(name)) return;
  target_ = ResolveName(name);
  temporary_ = TemporaryName(target_);
  fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

FileRewrite::~FileRewrite() {
  if (fd_ < 0) return;
  close(fd_);
  unlink(temporary_.c_str());
}

void FileRewrite::Write(std::string_view bytes) {
  if (ok() && !WriteAll(fd_, bytes.data(), bytes.size())) failed_ = true;
}

bool FileRewrite::Commit() {
  if (fd_ < 0) return false;
  const bool written = (close(fd_) == 0) && !failed_;
  fd_ = -1;
  if (!written) {
    unlink(temporary_.c_str());
    return false;
  }
  return CommitTemporary(temporary_, target_);
}

bool WriteWholeFile(std::string_view name, std::string_view bytes) {
  if (!ValidFileName(name)) return false;
  std::string target = ResolveName(name);
  std::string temporary = TemporaryName(target);
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  ok = (close(fd) == 0) && ok;
  if (!ok) {
    unlink(temporary.c_str());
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
}

void AbandonPendingOutput() {
  for (auto& e : table) {
    if (e && e->mode == FileMode::kOutput) {
      Abandon(*e);
      e.reset();
    }
  }
}

}  // namespace detail

bool FileExists(std::string_view name) {
  if (!detail::ValidFileName(name)) return false;
  std::string found;
  if (!FindOnDisk(name, &found)) return false;
  struct stat st;
  return stat(found.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ResolveName(std::string_view name) {
  std::string found;
  if (detail::ValidFileName(name) && FindOnDisk(name, &found)) return found;
  return std::string(name);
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
      f->temporary = detail::TemporaryName(f->name);
      f->fd = open(f->temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      if (f->fd < 0) return Raise(ErrnoCode(errno, false));
      if (exists) fchmod(f->fd, st.st_mode & 07777);
      break;
    }
    case FileMode::kAppend: {
      f->fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
      if (f->fd < 0) return Raise(ErrnoCode(errno, false));
      if (fstat(f->fd, &st) != 0) {
        close(f->fd);
        return Raise(kPathFileAccess);
      }
      f->written = st.st_size;
      break;
    }
    case FileMode::kRandom: {
      f->fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
      // A list that may only be read is still read; writing to it then fails.
      if (f->fd < 0 && (errno == EACCES || errno == EROFS))
        f->fd = open(path, O_RDONLY | O_CLOEXEC);
      if (f->fd < 0) return Raise(ErrnoCode(errno, false));
      if (fstat(f->fd, &st) != 0) {
        close(f->fd);
        return Raise(kPathFileAccess);
      }
      f->size = st.st_size;
      f->record_length = record_length;
      f->record.assign(static_cast<size_t>(record_length), '\0');
      break;
    }
  }
  table[number] = std::move(f);
}

void CloseFile(int number) {
  if (number < 1 || number > kMaxFileNumber) return Raise(kBadFileNumber);
  if (!table[number]) return;
  std::unique_ptr<OpenEntry> f = std::move(table[number]);
  if (int code = Commit(*f)) Raise(code);
}

void CloseAllFiles() {
  int first = 0;
  for (auto& e : table) {
    if (!e) continue;
    std::unique_ptr<OpenEntry> f = std::move(e);
    int code = Commit(*f);
    if (first == 0) first = code;
  }
  if (first != 0) Raise(first);
}

// --- Writing ---------------------------------------------------------------------------

void WriteText(int number, std::string_view text, bool end_line) {
  OpenEntry* f = EntryIn(number, {FileMode::kOutput, FileMode::kAppend});
  if (f == nullptr) return;
  if (end_line) {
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
  if (Peek(*f) < 0) {
    Raise(kInputPastEnd);
    return {};
  }
  SkipBlanks(*f);
  std::string item;
  if (Peek(*f) == '"') {
    Take(*f);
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
  TakeUntil(*f, nullptr, [](unsigned char c) { return !IsBlank(c) && !IsLineEnd(c); });
  if (Peek(*f) < 0) {
    Raise(kInputPastEnd);
    return 0;
  }
  std::string token;
  TakeUntil(*f, &token, [](unsigned char c) { return IsBlank(c) || c == ',' || IsLineEnd(c); });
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
  TakeUntil(*f, &line, IsLineEnd);
  TakeLineEnd(*f);
  return line;
}

bool AtEndOfFile(int number) {
  OpenEntry* f = EntryIn(number, {FileMode::kInput, FileMode::kRandom});
  if (f == nullptr) return false;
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
    case FileMode::kAppend:
      return f->written + static_cast<long long>(f->pending.size());
    case FileMode::kRandom:
      return f->size;
  }
  return 0;
}

// --- Random files ----------------------------------------------------------------------

void BindFields(int number, const std::vector<int>& widths) {
  OpenEntry* f = EntryIn(number, {FileMode::kRandom});
  if (f == nullptr) return;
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

void ReadRecord(int number, long long record) {
  OpenEntry* f = EntryIn(number, {FileMode::kRandom});
  if (f == nullptr) return;
  if (record < 1 || record > kMaxRecordNumber) return Raise(kBadRecordNumber);
  const long long length = f->record_length;
  const long long offset = (record - 1) * length;
  const long long cache_end = f->cache_start + static_cast<long long>(f->cache.size());
  if (offset < f->cache_start || offset + length > cache_end) {
    // Sequential reading of a large list: fetch the records that follow at once.
    f->cache.resize(std::max<size_t>(kBufferSize, static_cast<size_t>(length)));
    ssize_t n = ReadAllAt(f->fd, f->cache.data(), f->cache.size(), offset);
    f->cache.resize(n < 0 ? 0 : static_cast<size_t>(n));
    f->cache_start = offset;
    if (n < 0) Raise(ErrnoCode(errno, false));
  }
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
  f->size = std::max(f->size, offset + length);
  // Keep the read cache equal to the disk where the record overlaps it.
  const long long cache_end = f->cache_start + static_cast<long long>(f->cache.size());
  const long long from = std::max(offset, f->cache_start);
  const long long to = std::min(offset + length, cache_end);
  if (from < to)
    std::memcpy(f->cache.data() + (from - f->cache_start), f->record.data() + (from - offset),
                static_cast<size_t>(to - from));
}

}  // namespace sup
