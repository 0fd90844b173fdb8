// The state of the support layer for the program that runs: one per process, reset at start.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/backend.h"
#include "support/screen.h"

namespace sup {

struct Runtime {
  Backend* backend = nullptr;
  std::string program;
  std::string started_by;  // StartedBy()
  Screen screen;
  KeyQueue keys;
  int step = 0;
  bool handler_installed = false;
  int error_code = 0;
  int error_line = 0;
  std::string error_message;  // empty: the code's own
  std::string error_text;     // the same in Italian
  uint32_t random_state = 327680;
  // Printer page.
  std::vector<std::string> page;  // lines written so far; the last one is the current line
  bool page_touched = false;
  std::vector<std::string> refused_page;  // neither the printer nor the spool took it
  double last_printer_output = 0;
  // Pacing of the backend.
  double last_present = -1;
  double last_poll = -1;
};

Runtime& RT();

namespace detail {
// What a program's start found of the folder's lock (see folder_lock.cpp).
struct FolderLock {
  enum State {
    kHeld,    // this program holds it: taken, or kept from the program that handed over
    kBeside,  // a program that only reads, run beside whoever holds it
    kNone,    // no lock can be had there (no locks; no room and no lock on the folder): as without
    kInUse,   // another program holds it: this one does not run
    kFault,   // the lock cannot be taken: this one does not run
    kLockFileFault,     // the lock file is there but this program can neither open nor lock it
                        // (nor take it for one: a link, a second name, a file that holds
                        // bytes): this one does not run
    kRecordUnreadable,  // a change cut short is recorded where it cannot be read: this one does
                        // not run, and nothing of it is touched
  } state;
  // Why: with kFault and kRecordUnreadable the error's code, with kLockFileFault the system's
  // errno (EMLINK: a link or a second name; ENOTEMPTY: a file that holds bytes).
  int error = 0;
};
// At a program's start: the lock kept from the program that handed over, when it is this
// folder's (with `inherited`, one that came through exec too); else, for a program that
// changes the folder, taken anew.
FolderLock TakeFolderLock(FolderUse use, bool inherited);
// A lock that came through exec from the program that handed over, marked as such in the
// environment, when it is this folder's: kept as this program's own and closed on any exec
// but the next hand-over. A descriptor merely inherited is never taken for one.
void AdoptInheritedFolderLock();
// The lock let go (a headless run that ends without handing over).
void ReleaseFolderLock();
// The descriptors kept (`pass`) or closed across the exec of the program handed over to; with
// `pass`, the entry of the environment that marks them for that program alone (empty when no
// lock is held).
std::string PassFolderLockOn(bool pass);

// An entry of the environment for the program an exec starts, which keeps this process:
// "NAME=PID VALUE", this process's pid first.
std::string ProcessMark(const char* name, std::string_view value);
// The value of the mark `name` handed to this process (its pid this process's), or none: no
// mark, or one that a parent left in the environment. The mark goes from the environment
// either way: it is for this program alone, never for a child of it.
std::optional<std::string> TakeProcessMark(const char* name);
// Whether `name` is one of kSuitePrograms.
bool IsSuiteProgram(std::string_view name);
// The entry of the environment that tells a program started by exec which program started it
// (a ProcessMark of the name); empty where it is told none.
std::string StarterMark(const std::string& starter);
// The starter the environment marks for this process: taken at the first call and removed
// from the environment, for this program alone, never for a child of it. Only the process
// that handed over counts (a mark a parent left in the environment is none); ResetRuntime
// takes only a name of the suite.
const std::string& AdoptedStarter();

// The support layer reset for a program started by `started_by` (none unless a program of the
// suite): the folder's lock taken or kept first, then the change a stop cut in half finished,
// unless another program may be at work on the folder. What the lock came to.
FolderLock ResetRuntime(Backend* backend, std::string_view program, FolderUse use, bool inherited,
                        std::string_view started_by);
// Whether the program may run on what its start found of the lock.
bool MayRun(const FolderLock& lock);
// A program that may not run on the folder says why, on its screen, and waits for a key
// before it ends. The exit code.
int RefuseFolder(const FolderLock& lock);
// Shows the screen now, or when it was last shown long enough ago.
void PresentNow();
void MaybePresent();
// Sends the printer page once it has been idle for 10 seconds.
void CheckPrinterIdle();
// A page as the printer takes it: each line in UTF-8, ended by a line feed.
std::string PageText(const std::vector<std::string>& lines);
// For its life a page is in lp's hands, from lp's start until the page is printed or kept: a
// second interrupt meanwhile does not end the program at once (EndAtOnce) but insists on the
// end, and the wait for lp ends lp at once.
class PageWithLp {
 public:
  PageWithLp();
  ~PageWithLp();
  PageWithLp(const PageWithLp&) = delete;
  PageWithLp& operator=(const PageWithLp&) = delete;
};
// Whether the end was insisted on so. Async-signal-safe.
bool EndInsisted();
// Keeps a page the printer refused in the spool file, a form feed after it: never through a
// link that leads out of the folder, and on the disk when it returns, for it is the page's
// only copy. A page the spool cannot keep, or cannot put on the disk, raises the file's error.
void SpoolPage(const std::string& page_text);
// The box of an error without a handler; true when the operator goes on.
bool UnhandledErrorBox(int code, int line, const std::string& message);
// Everything closed and the page sent: the common end of every way out.
void CloseDown();
}  // namespace detail

}  // namespace sup
