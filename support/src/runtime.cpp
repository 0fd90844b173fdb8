#include "runtime.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "files_impl.h"
#include "statement.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/headless.h"
#include "support/screen.h"
#include "support/system.h"
#include "support/text.h"

namespace sup {

namespace {

Runtime& Instance() {
  static Runtime runtime;
  return runtime;
}

// Operations used outside any run (a unit test calling a routine directly) see a headless
// backend with no keys.
HeadlessBackend& Fallback() {
  static HeadlessBackend backend;
  return backend;
}

constexpr double kPresentInterval = 0.03;

volatile sig_atomic_t end_request = 0;
volatile sig_atomic_t hung_up = 0;  // the terminal went away: nobody is left to interrupt
// The operator interrupted again while a page was in lp's hands: lp is ended at once.
volatile sig_atomic_t end_insisted = 0;
volatile sig_atomic_t page_with_lp = 0;
bool ending = false;
std::vector<const std::function<void()>*> leave_actions;

// Thrown into a leave action that waits for a key: nobody is there to press it.
struct LeaveCut {};

constexpr int kEndSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};

// A signal that ends the program as the operator leaving would.
void OnEndSignal(int signal_number) {
  if (detail::EndAtOnce(signal_number)) _exit(128 + signal_number);
  detail::RequestEnd(signal_number);
}
constexpr double kPrinterIdleSeconds = 10;

// An interrupt again from a terminal still there: the operator wants out at once.
bool Insists(int signal_number) {
  return end_request != 0 && hung_up == 0 && (signal_number == SIGINT || signal_number == SIGQUIT);
}

}  // namespace

Runtime& RT() {
  Runtime& rt = Instance();
  if (rt.backend == nullptr) rt.backend = &Fallback();
  return rt;
}

Backend& CurrentBackend() { return *RT().backend; }

namespace detail {

FolderLock ResetRuntime(Backend* backend, std::string_view program, FolderUse use, bool inherited,
                        std::string_view started_by) {
  ResetFiles();
  // Before anything of the folder is touched: a program that may not hold the folder must not
  // finish or drop the change another one is making.
  FolderLock lock = TakeFolderLock(use, inherited);
  if (lock.state == FolderLock::kHeld || lock.state == FolderLock::kNone) {
    if (const int record_error = FinishFileSets(); record_error != 0)
      lock = {FolderLock::kRecordUnreadable, record_error};
  }
  end_request = 0;
  hung_up = 0;
  end_insisted = 0;
  ending = false;
  leave_actions.clear();
  Runtime& rt = Instance();
  rt = Runtime{};
  rt.backend = backend;
  rt.program = std::string(program);
  if (IsSuiteProgram(started_by)) rt.started_by = std::string(started_by);
  return lock;
}

bool MayRun(const FolderLock& lock) {
  return lock.state == FolderLock::kHeld || lock.state == FolderLock::kBeside ||
         lock.state == FolderLock::kNone;
}

int RefuseFolder(const FolderLock& lock) {
  std::vector<std::string> lines;
  if (lock.state == FolderLock::kInUse) {
    lines = {"IL TORNEO E' IN USO", "",
             "Un altro programma del FESTIVAL sta lavorando sui tornei di questa cartella.",
             "Questo programma si chiude senza aver cambiato nulla: va avviato di nuovo",
             "quando l'altro programma sara' terminato."};
  } else if (lock.state == FolderLock::kRecordUnreadable) {
    lines = {"IL TORNEO NON SI PUO' APRIRE",
             "",
             "Un salvataggio rimasto a meta' ha lasciato il suo registro (.FESTIVAL.SET),",
             "che non si puo' leggere: " + ErrorText(lock.error) + ".",
             "Questo programma si chiude senza aver cambiato nulla: va avviato di nuovo",
             "quando il registro si potra' leggere."};
  } else if (lock.state == FolderLock::kLockFileFault) {
    std::string reason = ErrorText(ErrnoCode(lock.error, false));
    if (lock.error == EMLINK) reason = "e' un collegamento o un altro nome di un file";
    if (lock.error == ENOTEMPTY) reason = "non e' vuoto";
    lines = {"IL TORNEO NON SI PUO' RISERVARE", "",
             "Il file .FESTIVAL.LCK, che riserva la cartella a un programma del FESTIVAL",
             "alla volta, non si puo' usare: " + reason + ".",
             "Questo programma si chiude senza aver cambiato nulla."};
    // Bytes there keep every program out until the arbiter takes them away, as a user who may
    // write in that file.
    if (lock.error == ENOTEMPTY) {
      lines.back() = "Questo programma si chiude senza aver cambiato nulla: va avviato di nuovo";
      lines.insert(lines.end(),
                   {"dopo aver svuotato il file, quando nessun programma del FESTIVAL",
                    "sta lavorando sui tornei di questa cartella.",
                    "Lo puo' svuotare chi puo' scriverci, e sempre il suo proprietario",
                    "(ls -l .FESTIVAL.LCK lo mostra) o il superutente (root)."});
    }
  } else {
    lines = {"IL TORNEO NON SI PUO' RISERVARE", "",
             "La cartella, che si riserva a un programma del FESTIVAL alla volta, non si",
             "puo' aprire: " + ErrorText(lock.error) + ".",
             "Questo programma si chiude senza aver cambiato nulla."};
  }
  lines.insert(lines.end(), {"", "batti un tasto"});
  ClearScreen();
  for (size_t i = 0; i < lines.size(); ++i) {
    SetColour(i == 0 ? 15 : 7, 0);
    MoveCursor(10 + static_cast<int>(i), 3);
    ConsoleWrite(lines[i], false);
  }
  WaitKeys(1);
  return 1;
}

void PresentNow() {
  Runtime& rt = RT();
  if (!rt.screen.dirty) return;
  rt.backend->Present(rt.screen);
  rt.last_present = rt.backend->Seconds();
}

void MaybePresent() {
  Runtime& rt = RT();
  if (!rt.screen.dirty) return;
  if (rt.last_present >= 0 && rt.backend->Seconds() - rt.last_present < kPresentInterval) return;
  PresentNow();
}

void RequestEnd(int signal_number) {
  if (Insists(signal_number)) end_insisted = 1;
  if (signal_number == SIGHUP) hung_up = 1;
  if (end_request == 0) end_request = signal_number;
}

bool EndRequested() { return end_request != 0; }

bool EndInsisted() { return end_insisted != 0; }

// One end at a time: the signals that follow the first (the hang-up's own SIGHUP and SIGCONT,
// a SIGTERM, the terminal seen gone) leave it to write what was accepted. Only an operator at
// a terminal still there who interrupts again wants out at once, but not out of the wait for
// lp: that would leave lp running with the page neither printed nor kept.
bool EndAtOnce(int signal_number) { return Insists(signal_number) && page_with_lp == 0; }

PageWithLp::PageWithLp() { page_with_lp = 1; }
PageWithLp::~PageWithLp() { page_with_lp = 0; }

void CheckEndRequest() {
  if (end_request == 0) return;
  if (ending) throw LeaveCut{};
  ending = true;
  const int signal_number = end_request;
  AbandonPendingOutput();
  const std::vector<const std::function<void()>*> actions(leave_actions.rbegin(),
                                                          leave_actions.rend());
  for (const std::function<void()>* action : actions) {
    try {
      (*action)();
    } catch (...) {
      // Whatever stopped this save, the others are still made.
    }
  }
  leave_actions.clear();
  try {
    CloseDown();
  } catch (...) {
  }
  ending = false;
  end_request = 0;
  end_insisted = 0;
  Runtime& rt = RT();
  rt.backend->Stop();
  rt.backend->End(signal_number > 0 ? 128 + signal_number : 0);
  std::abort();  // End never returns
}

void CheckPrinterIdle() {
  Runtime& rt = RT();
  if (rt.page_touched && rt.backend->Seconds() - rt.last_printer_output >= kPrinterIdleSeconds)
    PrintPage();
}

bool UnhandledErrorBox(int code, int line, const std::string& message) {
  Runtime& rt = RT();
  Screen saved = rt.screen;
  Screen& s = rt.screen;
  const int top = 9, left = 19, width = 42, height = 7;
  s.SetAttribute(0x70);
  for (int r = 0; r < height; ++r) {
    s.Move(top + r, left);
    std::string row(width, ' ');
    if (r == 0 || r == height - 1) {
      row.assign(width, static_cast<char>(205));
      row.front() = static_cast<char>(r == 0 ? 201 : 200);
      row.back() = static_cast<char>(r == 0 ? 187 : 188);
    } else {
      row.front() = row.back() = static_cast<char>(186);
    }
    s.Write(row, false);
  }
  auto text = [&](int r, const std::string& t) {
    s.Move(top + r, left + 2);
    s.Write(LeftPart(t, width - 4), false);
  };
  text(1, "Unhandled Error #" + std::to_string(code));
  text(2, "Line: " + std::to_string(line));
  text(3, message);
  text(5, "Continue? (Y/N)");
  bool yes = false;
  for (;;) {
    std::string key = WaitKeys(1);
    char k = key.empty() ? '\0' : key[0];
    if (k == 'Y' || k == 'y') {
      yes = true;
      break;
    }
    if (k == 'N' || k == 'n') break;
  }
  rt.screen = saved;
  rt.screen.dirty = true;
  return yes;
}

void CloseDown() {
  CloseAllFiles();
  PrintPage();
  PresentNow();
}

}  // namespace detail

OnLeave::OnLeave(std::function<void()> action) : action_(std::move(action)) {
  leave_actions.push_back(&action_);
}

OnLeave::~OnLeave() { std::erase(leave_actions, &action_); }

int RunMain(Backend& backend, int (*entry)(), std::string_view program_name, FolderUse use) {
  const detail::FolderLock lock =
      detail::ResetRuntime(&backend, program_name, use, true, detail::AdoptedStarter());
  backend.Start();
  // The signals that end a program let it leave as the operator would; a backend that
  // handles them itself (the terminal) is left to do so.
  for (int s : kEndSignals) {
    struct sigaction current {};
    sigaction(s, nullptr, &current);
    if (current.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigfillset(&action.sa_mask);
    sigaction(s, &action, nullptr);
  }
  int exit_code = 1;
  try {
    exit_code = detail::MayRun(lock) ? entry() : detail::RefuseFolder(lock);
    EndProgram(exit_code);  // what the end closes can fail too, and is shown as well
  } catch (const std::exception& fault) {
    // Nothing ends a program without showing why.
    Error error = ErrorOf(fault);
    detail::AbandonPendingOutput();
    detail::UnhandledErrorBox(error.code(), error.line(), error.message());
  } catch (const detail::GoOn&) {
    // The program's own raise, before its handler, that the operator went on past: there is
    // no operation to go on after, so the program ends.
  }
  EndProgram(exit_code);
}

RunEnd RunHeadless(HeadlessBackend& backend, const std::function<int()>& body,
                   std::string_view name, FolderUse use) {
  const detail::FolderLock lock =
      detail::ResetRuntime(&backend, name, use, false, backend.TakeStartedBy());
  backend.Start();
  try {
    int exit_code = 1;
    try {
      exit_code = detail::MayRun(lock) ? body() : detail::RefuseFolder(lock);
    } catch (const detail::GoOn&) {
      // as in RunMain: nothing to go on after, the run ends
    }
    EndProgram(exit_code);
  } catch (RunEnd& end) {
    if (end.kind == RunEnd::kScriptDone) {
      // The operator walked away: what was being rewritten stays as it was on disk.
      detail::AbandonPendingOutput();
      detail::CloseDown();
    }
    // The program started takes the lock over, as across exec; any other end lets it go.
    if (end.kind != RunEnd::kStarted) detail::ReleaseFolderLock();
    return end;
  }
}

}  // namespace sup
