// Numbered files in the working directory, with the field syntax of the tournament files.
#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/text.h"

namespace sup {

class Error;

enum class FileMode { kInput, kOutput, kAppend, kRandom };

// File numbers 1 to 255. Errors: 52 bad number or not open, 53 missing file (input), 54 wrong
// mode for the operation, 55 number or file already open, 62 input past end, 63 bad record
// number, 64 bad name, 70 permission, 75 path/file access, 76 path not found, 61 disk full.
// A name opened that does not exist as spelt is looked up case-insensitively in the working
// directory. Output files are written to a temporary file beside the old one (a new hidden
// file of a unique name, never one already there) and renamed over it at close, so the old
// file stays whole until the new one is complete. Append and random files are never written
// through a symbolic link that leads outside the working directory, and no file is read
// through one: error 70, its message naming the file. Only a regular file is read, appended to
// or written in place: a folder, a FIFO, a device or a socket at the name is error 75, and no
// open waits on one. Appended text is on disk when the call returns. Random files are created
// when missing; their record length defaults to 128.
void OpenFile(std::string_view name, FileMode mode, int number, int record_length = 128);
void CloseFile(int number);  // no error when the number is not open
void CloseAllFiles();

// A numbered file that one routine opens, uses and closes: it is closed when the routine
// leaves it, whichever way. Close() closes it on the way and raises what the close meets; an
// output left without Close() (an error on the way) is dropped and the old file stays, as the
// frame drops every unfinished rewrite. A file that stays open under its number from one
// routine to the next (the print file, a rating list) is opened with OpenFile instead.
class File {
 public:
  File(std::string_view name, FileMode mode, int number, int record_length = 128);
  // The file opened for reading, or none when it is not there (error 53, left as the latest
  // error): the caller's own answer to a missing file. A file that is there but cannot be
  // opened (no permission, a folder, a FIFO or a device in its place, a link out of the working
  // directory) is no missing file: its error is raised at the step in force, as every other
  // open's.
  static std::optional<File> TryInput(std::string_view name, int number);
  File(File&& other) noexcept;
  File& operator=(File&&) = delete;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  int number() const { return number_; }
  void Close();

  // The operations below on this file's number.
  std::string ReadField();
  double ReadNumber();
  std::string ReadLine();
  bool EndedInsideLine();
  void RequireWholeLine();
  bool AtEnd();
  void WriteText(std::string_view text, bool end_line);
  void WriteFields(std::initializer_list<PictureValue> items);

 private:
  int number_ = 0;
  unsigned long long serial_ = 0;  // which opening of the number is this file's; 0: none
};

// Output and append files.
void WriteText(int number, std::string_view text, bool end_line);  // CR LF as line end
// Items separated by ",", texts quoted, numbers as their number text without the leading
// blank, then CR LF.
void WriteFields(int number, const std::vector<PictureValue>& items);
inline void WriteFields(int number, std::initializer_list<PictureValue> items) {
  WriteFields(number, std::vector<PictureValue>(items));
}

// Input files. Leading blanks skipped; a quoted item ends at its closing quote; an unquoted
// item ends at "," or at the line end, trailing blanks removed; CR LF, LF or CR end a line;
// byte 26 ends the file.
std::string ReadField(int number);
double ReadNumber(int number);
std::string ReadLine(int number);
// Whether the file ended inside the line of the last item or line read from it: no line end
// after it, or a last line whose quoted item has no closing quote. Such a line was cut short
// (a copy or a disk that stopped), and what it gives is not what was written.
bool EndedInsideLine(int number);
// Error 62 when it did: a reader that keeps what it read never takes a cut line for a whole
// one.
void RequireWholeLine(int number);
bool AtEndOfFile(int number);
long long FileLength(int number);

inline std::string File::ReadField() { return sup::ReadField(number_); }
inline double File::ReadNumber() { return sup::ReadNumber(number_); }
inline std::string File::ReadLine() { return sup::ReadLine(number_); }
inline bool File::AtEnd() { return AtEndOfFile(number_); }
inline bool File::EndedInsideLine() { return sup::EndedInsideLine(number_); }
inline void File::RequireWholeLine() { sup::RequireWholeLine(number_); }
inline void File::WriteText(std::string_view text, bool end_line) {
  sup::WriteText(number_, text, end_line);
}
inline void File::WriteFields(std::initializer_list<PictureValue> items) {
  sup::WriteFields(number_, items);
}

// Random files: field widths over the record buffer (fields numbered from 1), records
// numbered from 1; reading past the end gives zero bytes and the end-of-file state.
void BindFields(int number, const std::vector<int>& widths);
inline void BindFields(int number, std::initializer_list<int> widths) {
  BindFields(number, std::vector<int>(widths));
}
void PutField(int number, int field, std::string_view text);       // left, blank padded, cut
void PutFieldRight(int number, int field, std::string_view text);  // right-justified
std::string FieldText(int number, int field);
std::string RecordText(int number);  // the whole record buffer
// The record buffer itself, without a copy, for loops over a whole list; valid until the next
// ReadRecord, PutField or close of the file.
std::string_view RecordView(int number);
void ReadRecord(int number, long long record);
// Writes the record buffer in place; the record is on the disk only after SyncRecords.
void WriteRecord(int number, long long record);
// Puts every record written to the random file `number` on the disk: an error of the disk is
// raised. A program calls it where what it has taken must survive a power cut.
void SyncRecords(int number);

// One change of several files: a later start finds either all the new files or all the old
// ones. While a set is open, output files closed are kept aside (written and flushed) and
// files removed with RemoveFile are only marked; Commit puts them all in place. A set left
// without Commit (an error on the way) drops the new files and keeps the old. Sets nest: the
// outermost commit makes the change.
class FileSet {
 public:
  FileSet();
  ~FileSet();
  FileSet(const FileSet&) = delete;
  FileSet& operator=(const FileSet&) = delete;
  void Commit();  // an error of the disk is raised; what was recorded is finished at start

 private:
  bool done_ = false;
  unsigned long long generation_;
};
// A change recorded by a set that did not finish is finished, and what a stopped program
// left half-written is dropped. Every program start that holds the folder's lock does this
// first. 0, or the error's code when the record is there but cannot be read: then nothing is
// touched, neither the record nor any temporary.
int FinishFileSets();
// Deletes a regular file (any case of the name); inside a file set, at its commit. No error
// when there is none.
void RemoveFile(std::string_view name);

// Whether a regular file of that name (in any case) is in the working directory.
bool FileExists(std::string_view name);
// Whether nothing of that name (in any case) is in the working directory, the one case an open
// for reading meets as a missing file (error 53): a folder, a FIFO or a device in its place, a
// file that may not be read or a link out of the folder is there, and its open raises its own
// error.
bool FileMissing(std::string_view name);
// Whether `error` is that of a file that is not there (53): the only failure a reader takes
// for a missing file.
bool IsMissingFile(const Error& error);
// The name as it stands in the working directory (case-insensitive match), or `name` itself.
std::string ResolveName(std::string_view name);
// Whether the file of that name (in any case, as an open finds it) is a symbolic link that
// leads out of the working directory, to a file there or to none.
bool LinksOutOfFolder(std::string_view name);

namespace detail {
void ResetFiles();            // at program start: nothing open
void AbandonPendingOutput();  // an error left the program: unfinished rewrites are dropped
// Whole files for the commands. The write goes through a temporary renamed over the old file
// (an existing case variant of the name is reused); false on failure. The read finds the name
// in any case; false when it is missing or cannot be read, with the error code in `*error`
// when it is given (53 only for a missing file); error 70 is raised when it is a link out of
// the working directory.
bool WriteWholeFile(std::string_view name, std::string_view bytes);
bool ReadWholeFile(std::string_view name, std::string* bytes, int* error = nullptr);
}  // namespace detail

}  // namespace sup
