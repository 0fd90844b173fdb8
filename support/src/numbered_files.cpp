// The numbered files: opening a name under a number, closing it (an output renamed over the
// old file, or kept for its file set), and the handle that closes a file for its routine.
#include "numbered_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "files_impl.h"
#include "statement.h"
#include "support/errors.h"

namespace sup {

namespace {

using detail::OpenEntry;

constexpr int kMaxFileNumber = 255;
constexpr int kMaxRecordLength = 32767;

std::array<std::unique_ptr<OpenEntry>, kMaxFileNumber + 1> table;
unsigned long long last_serial = 0;

// The name an open of `name` uses: the entry on disk, else a case variant already open for
// output (not on disk until its close), else the name as spelt.
std::string NameForOpen(std::string_view name, const std::string& directory) {
  std::string found;
  if (detail::FindOnDisk(name, &found)) return found;
  for (const auto& e : table)
    if (e && e->directory == directory && detail::EqualIgnoringCase(e->name, name)) return e->name;
  return std::string(name);
}

// Opens `name` under `number`; the serial of the opening.
unsigned long long OpenNumbered(std::string_view name, FileMode mode, int number,
                                int record_length) {
  if (number < 1 || number > kMaxFileNumber) Raise(kBadFileNumber);
  if (table[number]) Raise(kFileAlreadyOpen);
  if (!detail::ValidFileName(name)) Raise(kBadFileName);
  if (mode == FileMode::kRandom && (record_length < 1 || record_length > kMaxRecordLength))
    Raise(kIllegalFunctionCall);

  auto f = std::make_unique<OpenEntry>();
  f->mode = mode;
  f->directory = detail::WorkingDirectory();
  f->name = NameForOpen(name, f->directory);
  for (const auto& e : table) {
    if (e && e->directory == f->directory && e->name == f->name &&
        !(mode == FileMode::kInput && e->mode == FileMode::kInput))
      Raise(kFileAlreadyOpen);
  }

  const char* path = f->name.c_str();
  struct stat st;
  switch (mode) {
    case FileMode::kInput: {
      f->fd = detail::OpenReadable(f->name);
      if (f->fd < 0) Raise(detail::ErrnoCode(errno, true));
      f->buffer.reset(new char[detail::kBufferSize]);
      break;
    }
    case FileMode::kOutput: {
      bool exists = stat(path, &st) == 0;
      if (exists && S_ISDIR(st.st_mode)) Raise(kPathFileAccess);
      // The rename would replace a file the operator made read-only: refuse as a write would.
      if (exists && faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0)
        Raise(detail::ErrnoCode(errno, false));
      f->fd = detail::CreateTemporary(f->name, &f->temporary);
      if (f->fd < 0) Raise(detail::ErrnoCode(errno, false));
      if (exists) fchmod(f->fd, st.st_mode & 07777);
      break;
    }
    case FileMode::kAppend: {
      f->fd = detail::OpenWritable(f->name, O_WRONLY | O_CREAT | O_APPEND);
      if (fstat(f->fd, &st) != 0) {
        close(f->fd);
        Raise(kPathFileAccess);
      }
      f->written = st.st_size;
      break;
    }
    case FileMode::kRandom: {
      f->fd = detail::OpenWritable(f->name, O_RDWR | O_CREAT, /*read_only_too=*/true);
      if (fstat(f->fd, &st) != 0) {
        close(f->fd);
        Raise(kPathFileAccess);
      }
      f->size = st.st_size;
      f->record_length = record_length;
      f->record.assign(static_cast<size_t>(record_length), '\0');
      break;
    }
  }
  f->serial = ++last_serial;
  table[number] = std::move(f);
  return last_serial;
}

// Closes the file; output is renamed over the old file when every write succeeded (inside a
// file set, it waits for the set's commit). Returns the error code to report, or 0.
int CloseEntry(OpenEntry& f) {
  int code = 0;
  if (f.mode == FileMode::kOutput || f.mode == FileMode::kAppend) {
    if (!f.failed && !detail::Flush(f)) {
      code = detail::ErrnoCode(errno, false);
      if (f.mode == FileMode::kOutput) f.failed = true;
    }
  }
  const bool in_set = f.mode == FileMode::kOutput && detail::InFileSet();
  // On the disk before it takes the old file's name: a power cut leaves the old file or the
  // new one, never an empty one.
  if (f.mode == FileMode::kOutput && !f.failed && !detail::SyncFile(f.fd)) {
    code = detail::ErrnoCode(errno, false);
    f.failed = true;
  }
  if (close(f.fd) != 0 && code == 0 && f.mode != FileMode::kInput) {
    code = detail::ErrnoCode(errno, false);
    if (f.mode == FileMode::kOutput) f.failed = true;
  }
  f.fd = -1;
  if (f.mode == FileMode::kOutput) {
    if (f.failed) {
      detail::Unlink(f.temporary);
      if (in_set) detail::FailFileSet();
    } else if (in_set) {
      detail::KeepInFileSet(f.temporary, f.name);
    } else if (detail::Rename(f.temporary, f.name)) {
      detail::SyncFolder();  // the new name itself survives a power cut
    } else {
      code = detail::ErrnoCode(errno, false);
      detail::Unlink(f.temporary);
    }
  }
  return code;
}

void Abandon(OpenEntry& f) {
  if (f.fd >= 0) close(f.fd);
  f.fd = -1;
  if (f.mode == FileMode::kOutput) detail::Unlink(f.temporary);
}

// The entry `serial` opened under `number`, when it is still open there.
bool IsOpenAs(int number, unsigned long long serial) {
  return serial != 0 && number >= 1 && number <= kMaxFileNumber && table[number] &&
         table[number]->serial == serial;
}

}  // namespace

namespace detail {

OpenEntry& Entry(int number) {
  if (number < 1 || number > kMaxFileNumber || !table[number]) Raise(kBadFileNumber);
  return *table[number];
}

OpenEntry& EntryIn(int number, std::initializer_list<FileMode> modes) {
  OpenEntry& f = Entry(number);
  if (std::find(modes.begin(), modes.end(), f.mode) == modes.end()) Raise(kBadFileMode);
  return f;
}

bool Flush(OpenEntry& f) {
  if (f.pending.empty()) return true;
  bool ok = WriteAll(f.fd, f.pending.data(), f.pending.size());
  if (ok) f.written += static_cast<long long>(f.pending.size());
  f.pending.clear();
  return ok;
}

void ResetFiles() {
  for (auto& e : table) {
    if (e) Abandon(*e);
    e.reset();
  }
  DropPendingSet();
}

void AbandonPendingOutput() {
  for (auto& e : table) {
    if (e && e->mode == FileMode::kOutput) {
      Abandon(*e);
      e.reset();
    }
  }
  DropPendingSet();
}

}  // namespace detail

void OpenFile(std::string_view name, FileMode mode, int number, int record_length) {
  detail::Statement([&] { OpenNumbered(name, mode, number, record_length); });
}

void CloseFile(int number) {
  if (number < 1 || number > kMaxFileNumber) return detail::Refuse(kBadFileNumber);
  if (!table[number]) return;
  std::unique_ptr<OpenEntry> f = std::move(table[number]);
  if (int code = CloseEntry(*f)) detail::Refuse(code);
}

void CloseAllFiles() {
  int first = 0;
  for (auto& e : table) {
    if (!e) continue;
    std::unique_ptr<OpenEntry> f = std::move(e);
    int code = CloseEntry(*f);
    if (first == 0) first = code;
  }
  if (first != 0) detail::Refuse(first);
}

long long FileLength(int number) {
  return detail::Statement([&]() -> long long {
    const OpenEntry& f = detail::Entry(number);
    switch (f.mode) {
      case FileMode::kInput: {
        struct stat st;
        return fstat(f.fd, &st) == 0 ? st.st_size : 0;
      }
      case FileMode::kOutput:
      case FileMode::kAppend: return f.written + static_cast<long long>(f.pending.size());
      case FileMode::kRandom: return f.size;
    }
    return 0;
  });
}

// --- The handle of a routine's file ----------------------------------------------------

File::File(std::string_view name, FileMode mode, int number, int record_length) : number_(number) {
  serial_ = detail::Statement([&] { return OpenNumbered(name, mode, number, record_length); });
}

std::optional<File> File::TryInput(std::string_view name, int number) {
  try {
    return std::optional<File>(std::in_place, name, FileMode::kInput, number);
  } catch (const Error& error) {
    // Only a file that is not there is missing: one the caller would write anew, or read as
    // empty, is never one that could not be read.
    if (!IsMissingFile(error)) throw;
    return std::nullopt;
  }
}

File::File(File&& other) noexcept : number_(other.number_), serial_(other.serial_) {
  other.serial_ = 0;
}

File::~File() {
  if (!IsOpenAs(number_, serial_)) return;
  std::unique_ptr<OpenEntry> f = std::move(table[number_]);
  // Left by an error: an output is dropped, as the frame drops every unfinished rewrite.
  if (f->mode == FileMode::kOutput)
    Abandon(*f);
  else
    CloseEntry(*f);
}

void File::Close() {
  if (IsOpenAs(number_, serial_)) CloseFile(number_);
  serial_ = 0;
}

}  // namespace sup
