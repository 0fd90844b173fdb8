// The file layer's own parts, shared by its files and by the commands: the names of the working
// directory, whole-file rewrites through a temporary, the folder's listing, and what a numbered
// file closed inside a file set leaves to the set.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sup::detail {

// Reads and writes of the file layer go by blocks of this size.
constexpr size_t kBufferSize = size_t{64} * 1024;

// --- Paths and links (file_paths.cpp) ---------------------------------------------------

// The error code of a failed system call on a file; `input`: it was opened for reading.
int ErrnoCode(int err, bool input);
// Called before every call that changes a file, so that a test can stop the program at each
// of them (see SetFileChangeHook).
void Changing();
void Unlink(const std::string& name);
bool Rename(const std::string& from, const std::string& to);
// Puts the data of a file written on the disk; false with errno where it cannot (a failing
// disk, or the test's fault of SetSyncFault). A file system that takes no sync is no failure.
bool SyncFile(int fd);
// Closes the descriptor a file was written through; false with errno where the close reports
// a write the system could not make (a network file system's EIO), or the test's fault of
// SetCloseFault.
bool CloseWritten(int fd);
// Makes the renames of the folder durable before the next step relies on them.
void SyncFolder();
std::string WorkingDirectory();
// A plain name of the working directory: not empty, no "/", "\" or NUL, not "." or "..".
bool ValidFileName(std::string_view name);
// ASCII case folding: the names come from machines that spell them either way.
bool EqualIgnoringCase(std::string_view a, std::string_view b);
// Case-insensitive order (folded to upper case), ties in byte order.
bool LessIgnoringCase(std::string_view a, std::string_view b);
// The entry of the working directory that `name` stands for: the exact spelling, else the
// first case variant in byte order. False when there is none.
bool FindOnDisk(std::string_view name, std::string* found);
// Whether `name` is a symbolic link whose target is not inside the working directory (a
// dangling one: where its folder would be).
bool LeadsOutsideFolder(const std::string& name);
// Opens `name` with the open flags `flags` (the file is created, where they say so, with mode
// 0666 less the umask) when it is a regular file, without ever waiting on what is at the name:
// a folder is refused with errno EISDIR, a FIFO, a device or a socket with ENXIO, both taken
// by ErrnoCode for error 75. The descriptor, or -1 (errno set).
int OpenRegular(const std::string& name, int flags);
// Opens `name` (as it stands in the working directory) for reading, never through a symbolic
// link that leads outside the working directory (error 70, the message naming the file). The
// descriptor, or -1 (errno set, as OpenRegular sets it) for any other failure.
int OpenReadable(const std::string& name);
// Opens `name` for writing with the open flags `flags`, never through a symbolic link that
// leads outside the working directory (error 70, the message naming the file), and never
// anything but a regular file (error 75); other failures are raised as their file errors.
// With `read_only_too`, a file that may only be read is opened for reading instead. Returns
// the descriptor.
int OpenWritable(const std::string& name, int flags, bool read_only_too = false);

// --- Whole-file rewrites (file_rewrites.cpp) --------------------------------------------

// Writes every byte, at `offset` in the file when it is given; false (errno set) when a write
// fails.
bool WriteAll(int fd, const char* data, size_t size, long long offset = -1);
// Creates the hidden temporary a rewrite of `name` goes through before it is renamed over
// it: a new file of a unique name, never through a link. The descriptor, open for reading and
// writing, or -1 (errno set).
// The temporary is locked until it is renamed or removed (Rename, Unlink), its descriptor
// closed or not, so that no program starting meanwhile takes it for a stray.
int CreateTemporary(std::string_view name, std::string* temporary);
// An exclusive advisory lock taken through `fd` now, or kept where that open holds it already;
// a signal that cuts the call short does not stop it. False with errno set (EWOULDBLOCK:
// another open holds it) when it cannot be had.
bool LockAtOnce(int fd);
// The test's stand-in for a folder that cannot carry the lock (SetFolderLockFault), 0 for none.
int FolderLockFault();
// The lock of a temporary let go: it has been renamed or removed.
void LetTemporaryGo(const std::string& temporary);
// Whether a writer still at work holds the temporary `name` (one that no stop left behind).
bool TemporaryInUse(const std::string& name);
// A name of the form the temporaries have: "." NAME "." six characters ".tmp".
bool IsTemporaryName(std::string_view name);
// Puts the temporary written through `fd` in place of `name`: its data on the disk, `fd`
// closed, the rename, then the new name on the disk. False when any of the first three fails:
// the temporary is removed and the old file stays.
bool CommitTemporary(int fd, const std::string& temporary, const std::string& name);
// Appends `bytes` to `name`, created when missing, never through a link out of the folder.
// When it returns the bytes are on the disk, synced, and so is the folder's name of a file it
// made; else the error is raised: what it keeps may have no other copy (a page the printer
// refused).
void AppendToFile(const std::string& name, std::string_view bytes);

// A whole file written piece by piece, through the same temporary and rename as
// WriteWholeFile, for outputs too large to be built in memory first. The old file stays as it
// was unless Commit succeeds; a rewrite never committed leaves no temporary behind.
class FileRewrite {
 public:
  explicit FileRewrite(std::string_view name);
  ~FileRewrite();
  FileRewrite(const FileRewrite&) = delete;
  FileRewrite& operator=(const FileRewrite&) = delete;
  bool ok() const { return fd_ >= 0 && !failed_; }
  int fd() const { return fd_; }
  void Write(std::string_view bytes);
  // A write that failed outside Write (one made on fd()).
  void Fail() { failed_ = true; }
  bool Commit();

 private:
  std::string target_, temporary_;
  int fd_ = -1;
  bool failed_ = false;
};

// --- Directory listing (file_listing.cpp) -----------------------------------------------

// Every entry of the working directory but "." and "..", in no particular order.
std::vector<std::string> FolderEntries();
// The regular files of the working directory whose names do not begin with ".", in no
// particular order.
std::vector<std::string> RegularFileNames();

// --- File sets (file_sets.cpp) ----------------------------------------------------------

// Whether a file set is open: an output closed now waits for its commit.
bool InFileSet();
// An output closed inside the set: its temporary is renamed over `name` at the commit (a
// second rewrite of the same name replaces the first).
void KeepInFileSet(const std::string& temporary, const std::string& name);
// An output of the set failed: the commit drops the whole change.
void FailFileSet();
// The change under way is dropped: its temporaries removed, its removals forgotten.
void DropPendingSet();

}  // namespace sup::detail
