// Name rules of the working directory, shared by the numbered files and the commands.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sup::detail {

// A plain name of the working directory: not empty, no "/", "\" or NUL, not "." or "..".
bool ValidFileName(std::string_view name);
// Creates the hidden temporary a rewrite of `name` goes through before it is renamed over
// it: a new file of a unique name, never through a link. The descriptor, or -1 (errno set).
int CreateTemporary(std::string_view name, std::string* temporary);
// Whether `name` is a symbolic link whose target is not inside the working directory (a
// dangling one: where its folder would be).
bool LeadsOutsideFolder(const std::string& name);
// Opens `name` for writing with the open flags `flags`, never through a symbolic link that
// leads outside the working directory (error 70, the message naming the file); other failures are
// raised as their file errors. With `read_only_too`, a file that may only be read is opened
// for reading instead. Returns the descriptor.
int OpenWritable(const std::string& name, int flags, bool read_only_too = false);
// Appends `bytes` to `name`, created when missing, as an append file is written; the bytes are
// on disk, or an error is raised, when it returns.
void AppendToFile(const std::string& name, std::string_view bytes);
// ASCII case folding: the names come from machines that spell them either way.
bool EqualIgnoringCase(std::string_view a, std::string_view b);
// Case-insensitive order (folded to upper case), ties in byte order.
bool LessIgnoringCase(std::string_view a, std::string_view b);
// The regular files of the working directory whose names do not begin with ".", in no
// particular order.
std::vector<std::string> RegularFileNames();
// Renames the temporary over `name`; false (temporary removed) when that fails.
bool CommitTemporary(const std::string& temporary, const std::string& name);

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

}  // namespace sup::detail
