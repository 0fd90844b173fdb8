// The backend of the tests: keys from a script, a fixed clock, pages and programs recorded.
#pragma once
#include <ctime>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/backend.h"
#include "support/errors.h"

namespace sup {

// One step of a key script: a key, keys arriving together, an empty poll, time passing, or a
// signal arriving.
struct ScriptItem {
  enum Kind { kKey, kBurst, kIdle, kPause, kSignal } kind;
  std::string key;     // kKey: one byte, or byte 0 and a scan code; kBurst: one byte per key
  double seconds = 0;  // kPause; kSignal: the signal number
};

class KeyScript {
 public:
  KeyScript& Type(std::string_view text);  // one key per byte
  KeyScript& Key(int byte);
  KeyScript& Ext(int scan);  // an extended key: byte 0 and the scan code
  KeyScript& Enter() { return Key(kEnter); }
  KeyScript& Esc() { return Key(kEscape); }
  KeyScript& Line(std::string_view text) { return Type(text).Enter(); }
  // Keys that arrive in one go, as a paste does: one poll puts them all in the key buffer.
  KeyScript& Burst(std::string_view text);
  KeyScript& Idle(int polls = 1);    // polls of ReadKey that find no key
  KeyScript& Pause(double seconds);  // the clocks move on; counts as one empty poll
  KeyScript& Append(const KeyScript& more);
  // The terminal hangs up (or another ending signal arrives) at this point of the script.
  KeyScript& Signal(int number);
  std::deque<ScriptItem> items;
};

// Each poll of the keyboard takes the next script item while the key buffer is empty. A wait
// for a key with the script used up ends the run (RunEnd::kScriptDone). A burst that does not
// fit in the buffer loses the rest and beeps once, as the real keyboard does.
class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(KeyScript script = {});
  void SetScript(KeyScript script) { script_ = std::move(script.items); }
  std::deque<ScriptItem>& script() { return script_; }
  // The clock: 2026-12-15 10:30:00 unless set; it moves on only with Pause items.
  void SetClock(int year, int month, int day, int hour, int minute, int second);
  // Programs that RunProgram may start (default: the eleven of the suite).
  void SetPrograms(std::set<std::string> names) { programs_ = std::move(names); }
  // The program that started the next run (StartedBy), as a hand-over tells it: none unless
  // set; each run takes it.
  void SetStartedBy(std::string name) { started_by_ = std::move(name); }
  std::string TakeStartedBy() { return std::exchange(started_by_, {}); }
  // No default printer: every page goes to the spool file of the working directory, as the
  // real printer sends a page that `lp` refuses.
  void SetNoPrinter(bool none = true) { no_printer_ = none; }
  // Called each time the program waits for the next script item with no key in the buffer:
  // the screen is then what the user sees before typing.
  void SetOnKeyWait(std::function<void()> watch) { on_key_wait_ = std::move(watch); }

  const std::vector<std::vector<std::string>>& pages() const { return pages_; }
  int beeps() const { return beeps_; }
  const std::string& started() const { return started_; }
  // What the last program started was told of the one that started it: that one's name, or
  // none after a hand-back that names none.
  const std::string& started_as() const { return started_as_; }

  void Present(Screen& screen) override { screen.dirty = false; }
  void Poll(KeyQueue& keys) override;
  void Idle(KeyQueue& keys, int milliseconds) override;
  void Beep() override { ++beeps_; }
  void SendPage(const std::vector<std::string>& lines) override;
  std::tm LocalTime() override;
  double Seconds() override { return elapsed_; }
  bool StartProgram(const std::string& name, const std::string& starter) override;
  [[noreturn]] void End(int exit_code) override;

 private:
  std::deque<ScriptItem> script_;
  std::time_t base_time_;
  double elapsed_ = 0;
  std::set<std::string> programs_;
  std::vector<std::vector<std::string>> pages_;
  int beeps_ = 0;
  std::string started_;
  std::string started_as_;
  std::string started_by_;
  bool no_printer_ = false;
  std::function<void()> on_key_wait_;
};

// Runs `body` as a program named `name` on a fresh support layer over `backend`, in the
// current working directory; returns how it ended. The screen stays readable afterwards
// (TheScreen()) until the next run.
// A body that stands for a program of the suite says how it uses the folder; one that does not
// (a test of the support layer) uses none of it. The folder's lock is kept after a run that
// starts another program, for the next run to take over as the program started would, and let
// go after any other end.
RunEnd RunHeadless(HeadlessBackend& backend, const std::function<int()>& body,
                   std::string_view name = "TEST", FolderUse use = FolderUse::kReadsOnly);

}  // namespace sup
