// What a backend (window, terminal or the headless one of the tests) gives the support layer.
#pragma once
#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "support/screen.h"

namespace sup {

// The key buffer (kKeyBuffer keys): a key that arrives when it is full is lost.
class KeyQueue {
 public:
  bool Push(std::string key);  // false when full
  bool Empty() const { return keys_.empty(); }
  size_t Size() const { return keys_.size(); }
  std::string Pop();
  void Clear() { keys_.clear(); }

 private:
  std::deque<std::string> keys_;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Takes the screen (at program start) and gives it back (before another program starts or
  // the program ends).
  virtual void Start() {}
  virtual void Stop() {}
  // Shows the cells; called when the program waits and now and then while it writes.
  virtual void Present(Screen& screen) = 0;
  // Moves the keys that arrived into the buffer, without waiting.
  virtual void Poll(KeyQueue& keys) = 0;
  // Seconds between two polls of a loop that reads keys without waiting (0: every call).
  virtual double PollInterval() { return 0; }
  // Waits up to `milliseconds` for a key (and moves it into the buffer).
  virtual void Idle(KeyQueue& keys, int milliseconds) = 0;
  virtual void Beep() = 0;
  // One printed page of up to 60 lines of code-page-437 bytes.
  virtual void SendPage(const std::vector<std::string>& lines) = 0;
  virtual std::tm LocalTime() = 0;
  virtual double Seconds() = 0;  // a monotonic clock
  // Replaces the process with the named program, telling it of `starter` (sup::StartedBy; empty:
  // none); returns false when it cannot be started.
  virtual bool StartProgram(const std::string& name, const std::string& starter) = 0;
  [[noreturn]] virtual void End(int exit_code) = 0;
};

// How a program uses the tournament files of its working folder. One that changes them holds
// the folder's lock (an advisory lock on the folder itself) for its run and the programs it
// hands over to; started while another program holds it, it says so and ends, having changed
// nothing. One that only reads runs beside the holder, and lets go of a lock handed to it.
enum class FolderUse { kChanges, kReadsOnly };

// Runs a program's entry function on a backend: the support layer is reset, the program runs,
// then everything is closed and the printer page sent. Returns the exit code.
int RunMain(Backend& backend, int (*entry)(), std::string_view program_name, FolderUse use);
Backend& CurrentBackend();

// The real backend for this machine: the window when a display is there and SDL starts, else
// the terminal when standard input is one; nullptr (with a message on standard error) else.
std::unique_ptr<Backend> MakeRealBackend();

namespace detail {
// Asks the program to end as the operator leaving would (a hang-up, a termination, an
// interrupt, the terminal or the window gone): at the next look at the keyboard the leave
// actions run, then the program ends with 128 + `signal_number` (0 for kWindowClosed).
// Async-signal-safe.
constexpr int kWindowClosed = -1;
void RequestEnd(int signal_number);
bool EndRequested();
// Whether `signal_number`, arriving now, ends the program at once rather than join the end
// under way: a second interrupt (SIGINT, SIGQUIT) while the terminal is still there, but for
// one while a page is in lp's hands, which ends lp at once instead and lets the end finish.
// Every other signal that follows the first lets the end finish. Async-signal-safe.
bool EndAtOnce(int signal_number);
// The end asked for, when it was: called wherever the keyboard is read.
void CheckEndRequest();
}  // namespace detail

}  // namespace sup
