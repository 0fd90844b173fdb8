// Run-time errors of the suite: numbered codes, the current step label, the one handler.
#pragma once
#include <exception>
#include <string>

namespace sup {

// Error codes the programs meet.
enum ErrorCodes : int {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kSubscriptOutOfRange = 9,
  kTypeMismatch = 13,
  kDeviceTimeout = 24,
  kDeviceFault = 25,
  kOutOfPaper = 27,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kFileAlreadyOpen = 55,
  kDeviceIOError = 57,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadRecordNumber = 63,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kPermissionDenied = 70,
  kPathFileAccess = 75,
  kPathNotFound = 76,
};

// An error raised while a handler is installed. `line` is the step label in force when it arose.
// `message` (English, for the support layer's own box) and `text` (Italian, for the programs'
// error screens) say what went wrong where the code alone would not (which file, and why);
// without them they are the code's own.
class Error : public std::exception {
 public:
  Error(int code, int line, std::string message = {}, std::string text = {});
  int code() const { return code_; }
  int line() const { return line_; }
  const std::string& message() const { return message_; }
  const std::string& text() const { return text_; }
  // Raised while a page went to the printer or to its spool: a printer fault, whatever its
  // code says of the file.
  bool printing() const { return printing_; }
  const char* what() const noexcept override { return what_.c_str(); }

  // The same error, shown at another step label (a step that reads through a shared routine).
  Error AtStep(int line) const;
  // The same error, met while a page was being printed.
  Error WhilePrinting() const;

 private:
  int code_;
  int line_;
  std::string message_;
  std::string text_;
  bool printing_ = false;
  std::string what_;
};

// The English message of an error code ("File not found"), or "Unprintable error".
std::string ErrorMessage(int code);
// The Italian text of an error code for the programs' screens ("File non trovato"); empty for
// a code the support layer does not name.
std::string ErrorText(int code);

// The step label of the statement now running; an error reports it as its line.
void SetStep(int label);
int CurrentStep();

// Installs (or removes) the program's one handler. With a handler, Raise throws Error;
// without one it shows the "Unhandled Error #" box: No ends the program, Yes goes on after
// the support operation that failed, which then does nothing and returns its neutral value.
// Raise never returns to the code that called it.
void InstallHandler(bool installed = true);
bool HandlerInstalled();
[[noreturn]] void Raise(int code);
// The same with a message (and its Italian text) of its own, shown in place of the code's.
[[noreturn]] void Raise(int code, std::string message, std::string text = {});
// The same for an error after which the program cannot go on (an index outside its table):
// when the operator chooses to go on in the box, the program ends all the same.
[[noreturn]] void Fail(int code);

// A fault of the program itself (an index past a table, memory exhausted) as the error the
// trap shows: code 9 for an index, 7 for memory, 5 else, at the step in force. It becomes
// the latest error raised.
Error ErrorOf(const std::exception& fault);

// Code, line and message of the latest error raised, and that error whole.
int ErrorCode();
int ErrorLine();
std::string LatestErrorMessage();
Error LatestError();

// How a run ended, for the test harness: thrown by the headless backend only. Program code
// never catches it (it catches sup::Error alone).
struct RunEnd {
  enum Kind { kEnded, kStarted, kScriptDone } kind;
  std::string program;  // kStarted: the program named to RunProgram
  int exit_code = 0;
};

}  // namespace sup
