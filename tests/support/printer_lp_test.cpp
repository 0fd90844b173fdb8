// Pages go to the printer through lp as UTF-8; a page lp refuses waits in the spool file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>

#include "harness/children.h"
#include "harness/file_bytes.h"
#include "harness/program_run.h"
#include "harness/signals.h"
#include "real.h"
#include "support/support.h"

namespace {

// The real printer path with nothing to show.
class PrinterOnly : public sup::RealBackend {
 public:
  void Present(sup::Screen& screen) override { screen.dirty = false; }
  void Poll(sup::KeyQueue&) override {}
  void Idle(sup::KeyQueue&, int) override {}
  void Beep() override {}
};

// Puts a fake `lp` first on the path for the life of the object.
class FakeLp {
 public:
  FakeLp(const std::string& dir, const std::string& body) : old_path_(std::getenv("PATH")) {
    harness::PutScript(dir + "/lp", body);
    setenv("PATH", (dir + ":" + old_path_).c_str(), 1);
  }
  ~FakeLp() { setenv("PATH", old_path_.c_str(), 1); }

 private:
  std::string old_path_;
};

using harness::FileBytes;

TEST(PrinterLp, PageGoesToLpAsUtf8) {
  harness::ProgramRun run;
  FakeLp lp(run.dir(), "cat > \"$(dirname \"$0\")/printed\"");
  PrinterOnly printer;
  printer.SendPage({"\xC9\xCD\xBB caff\x8A", "riga 2"});
  EXPECT_EQ(FileBytes(run.dir() + "/printed"), "\u2554\u2550\u2557 caff\u00e8\nriga 2\n");
  EXPECT_FALSE(run.HasFile(sup::kSpoolFile));
}

TEST(PrinterLp, RefusedPageIsKeptInTheSpoolFile) {
  harness::ProgramRun run;
  FakeLp lp(run.dir(), "cat > /dev/null; exit 1");
  PrinterOnly printer;
  printer.SendPage({"prima pagina"});
  printer.SendPage({"seconda"});
  EXPECT_EQ(run.ReadFile(sup::kSpoolFile), "prima pagina\n\f\nseconda\n\f\n");
}

TEST(PrinterLp, ByteThirteenIsACarriageReturnOnPaper) {
  // A report's credit ends in byte 13, a rule may begin with it; other control bytes stay
  // characters.
  const std::vector<std::string> page = {"Elaboraz. M.Daziv - Dedad\r", "\r----", "\x0E\x07"};
  const std::string printed = "Elaboraz. M.Daziv - Dedad\r\n\r----\n\u266B\u2022\n";
  {
    harness::ProgramRun run;
    FakeLp lp(run.dir(), "cat > \"$(dirname \"$0\")/printed\"");
    PrinterOnly printer;
    printer.SendPage(page);
    EXPECT_EQ(FileBytes(run.dir() + "/printed"), printed);
  }
  harness::ProgramRun run;
  FakeLp lp(run.dir(), "cat > /dev/null; exit 1");
  PrinterOnly printer;
  printer.SendPage(page);
  EXPECT_EQ(run.ReadFile(sup::kSpoolFile), printed + "\f\n");
}

// A page of more than a pipe holds: the program waits for lp to take it.
std::vector<std::string> LargerThanAPipe() {
  return std::vector<std::string>(60, std::string(2000, 'x'));
}

// What lp is given of a page.
std::string PrintedText(const std::vector<std::string>& page) {
  std::string text;
  for (const std::string& line : page) text += line + "\n";
  return text;
}

// A page lp does not print is kept: an lp that quits without reading it (no printer) does not
// end the program, and one that did not take the page whole keeps none of it, however it ends.
TEST(PrinterLp, NoPageIsLostOrKeptTwice) {
  const std::vector<std::string> page = LargerThanAPipe();
  const std::string text = PrintedText(page);
  const struct Case {
    const char* what;
    const char* lp;
  } cases[] = {
      {"lp reads none of it and fails", "exit 1"},
      {"lp reads none of it and ends well", "exit 0"},
      {"lp reads part of it, closes its input, lingers and ends well",
       "head -c 1000 > /dev/null; exec 0<&-; sleep 0.1; exit 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    harness::ProgramRun run;
    FakeLp lp(run.dir(), c.lp);
    EXPECT_EXIT(
        {
          harness::ResetEndSignals();  // SIGPIPE too: ignored, it would hide the fault
          PrinterOnly printer;
          printer.SendPage(page);
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    const std::string spooled = FileBytes(run.dir() + "/" + sup::kSpoolFile);
    EXPECT_TRUE(spooled == text + "\f\n") << spooled.size() << " bytes kept";
  }
}

// The printer path, as a program waiting for a key sleeps meanwhile.
class PrinterAndKeyboard : public PrinterOnly {
 public:
  void Idle(sup::KeyQueue&, int milliseconds) override { poll(nullptr, 0, milliseconds); }
};

// A program that prints one page, then waits for keys.
int PrintsAPage() {
  sup::PrinterWrite("prima riga", true);
  sup::PrinterWrite("seconda riga", true);
  sup::PrintPage();
  for (;;) sup::WaitKeys(1);
}

// Starts `entry` as a program in a child, the job a shell starts on a terminal: a process
// group of its own. Its pid.
pid_t StartJob(int (*entry)()) {
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t program = fork();
  if (program == 0) {
    setpgid(0, 0);
    harness::ResetEndSignals();
    PrinterAndKeyboard backend;
    _exit(sup::RunMain(backend, entry, "TEST", sup::FolderUse::kReadsOnly));
  }
  if (program > 0) setpgid(program, program);
  return program;
}

// The job's wait status once it has ended, or -1 (the job killed) when `waiting` says the
// time is up first.
int EndOfJob(pid_t program, const std::function<bool()>& waiting) {
  int status = -1;
  while (waitpid(program, &status, WNOHANG) == 0) {
    if (!waiting()) {
      kill(program, SIGKILL);
      waitpid(program, &status, 0);
      return -1;
    }
    poll(nullptr, 0, 1);
  }
  return status;
}

// A hang-up ends the terminal's job, not the printing system's: an lp that has taken the page
// and has yet to end when the program's process group is hung up still ends as it would, and
// the page is printed once, not also kept in the spool to be printed again.
TEST(PrinterLp, AHangUpWhileLpEndsPrintsThePageOnce) {
  harness::ProgramRun run;
  const std::string printed = run.dir() + "/printed";
  const std::string go = run.dir() + "/go";
  ASSERT_EQ(mkfifo(go.c_str(), 0600), 0);
  // Open both ways, the fifo waits for no reader; the go-ahead written later stays in it until
  // lp comes to read it, however late.
  const int go_fd = open(go.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(go_fd, 0);
  FakeLp lp(run.dir(), "cat > \"$(dirname \"$0\")/printed\"; read go < \"$(dirname \"$0\")/go\"");
  const pid_t program = StartJob(PrintsAPage);
  ASSERT_GE(program, 0);
  const std::string text = "prima riga\nseconda riga\n";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  auto waiting = [&] { return std::chrono::steady_clock::now() < deadline; };
  while (FileBytes(printed) != text && waiting()) poll(nullptr, 0, 1);
  EXPECT_EQ(FileBytes(printed), text) << "lp never had the page";
  kill(-program, SIGHUP);
  while (harness::SignalPending(program, SIGHUP) && waiting()) poll(nullptr, 0, 1);
  EXPECT_EQ(write(go_fd, "\n", 1), 1);
  const int status = EndOfJob(program, waiting);
  close(go_fd);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGHUP) << status;
  EXPECT_EQ(FileBytes(printed), text);
  EXPECT_FALSE(run.HasFile(sup::kSpoolFile)) << run.ReadFile(sup::kSpoolFile);
}

// What /proc tells of thread `tid`, of this process or another.
std::string TaskFile(pid_t tid, const std::string& name) {
  return FileBytes("/proc/" + std::to_string(tid) + "/" + name);
}
// Whether it waits in the system call `call`.
bool WaitsIn(pid_t tid, long call) {
  const std::string state = TaskFile(tid, "syscall");
  return !state.empty() && state != "running\n" && std::atol(state.c_str()) == call;
}
// Whether it sleeps, waiting for something.
bool Sleeps(pid_t tid) {
  const std::string stat = TaskFile(tid, "stat");
  const size_t close_paren = stat.rfind(')');
  return close_paren != std::string::npos && close_paren + 2 < stat.size() &&
         stat[close_paren + 2] == 'S';
}

int g_closing_pages = 0;  // the pages the end's own saves print, set before the program's fork

// PrintsAPage, whose end prints pages of its own as it saves.
int PrintsAPageAndMoreAtItsEnd() {
  sup::OnLeave closing([] {
    for (int i = 0; i < g_closing_pages; ++i) {
      sup::PrinterWrite("chiusura", true);
      sup::PrintPage();
    }
  });
  return PrintsAPage();
}

// A program that sends a page larger than a pipe holds, as any page is where the system gives
// small pipes, then waits for keys.
int SendsAPageLargerThanAPipe() {
  sup::CurrentBackend().SendPage(LargerThanAPipe());
  for (;;) sup::WaitKeys(1);
}

// An lp that has the page and then hangs, deaf to the signals that end a program, never keeps
// the program alive and holding the folder: whatever ends the program while it waits for lp
// ends lp's session, and anything lp started, after a short grace, and the page waits in the
// spool as one lp did not take. The grace is the end's, not each page's: an end whose saves
// print more pages to a hanging lp ends as soon. An interrupt again from a terminal still there
// spends the grace at once, and ends the program no sooner than its page is kept; the signals
// that follow a hang-up leave lp the whole grace. The program ends as the first end has it.
TEST(PrinterLp, AnEndWhileLpHangsEndsLpAndSpoolsThePage) {
  enum Lp {
    kHangs,        // each lp takes the page, then hangs
    kFirstPrints,  // the first lp prints its page and ends, those of the end's saves hang
    kNeverReads,   // lp hangs without reading a page larger than a pipe
  };
  const struct Case {
    const char* what;
    Lp lp;
    int signal;
    int again;  // a second end once the first is taken in, lp still hanging; 0 for none
    bool cut;   // whether that ends lp at once, not when the grace runs out
    int closing_pages;
  } cases[] = {
      {"a hang-up", kHangs, SIGHUP, 0, false, 0},
      {"a termination", kHangs, SIGTERM, 0, false, 0},
      {"an interrupt", kHangs, SIGINT, 0, false, 0},
      {"a hang-up, the end's saves printing eight pages more", kHangs, SIGHUP, 0, false, 8},
      {"an interrupt, then another", kHangs, SIGINT, SIGINT, true, 0},
      {"an interrupt, then a quit, the end's saves printing eight pages more", kHangs, SIGINT,
       SIGQUIT, true, 8},
      {"an interrupt, then another while the first of the end's eight pages is with lp",
       kFirstPrints, SIGINT, SIGINT, true, 8},
      {"an interrupt, then another while the page waits for room in lp's pipe", kNeverReads, SIGINT,
       SIGINT, true, 0},
      {"a hang-up, then a termination", kHangs, SIGHUP, SIGTERM, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    harness::ProgramRun run;
    const std::string printed = run.dir() + "/printed";
    const std::string started = run.dir() + "/started";
    // Each lp that hangs notes itself and the child it starts, and waits for that child.
    std::string body = "trap '' HUP INT QUIT TERM; d=$(dirname \"$0\"); ";
    if (c.lp == kFirstPrints)
      body += "if [ ! -e \"$d/printed\" ]; then cat > \"$d/printed\"; exit; fi; ";
    body += "sleep 1000 & echo $$ $! >> \"$d/started\"; ";
    if (c.lp != kNeverReads) body += "cat > \"$d/printed\"; ";
    FakeLp lp(run.dir(), body + "wait");
    g_closing_pages = c.closing_pages;
    const pid_t program =
        StartJob(c.lp == kNeverReads ? SendsAPageLargerThanAPipe : PrintsAPageAndMoreAtItsEnd);
    ASSERT_GE(program, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto waiting = [&] { return std::chrono::steady_clock::now() < deadline; };
    // Where the program waits for lp: lp has the page, or the page waits for room.
    auto at_lp = [&](const std::string& page) {
      if (c.lp != kNeverReads) return FileBytes(printed) == page;
      return !FileBytes(started).empty() && WaitsIn(program, SYS_write);
    };
    const std::string text = "prima riga\nseconda riga\n";
    while (!at_lp(text) && waiting()) poll(nullptr, 0, 1);
    EXPECT_TRUE(at_lp(text)) << "the program never waited for lp";
    const auto first_sent = std::chrono::steady_clock::now();
    kill(-program, c.signal);
    if (c.lp == kFirstPrints) {
      while (!(at_lp("chiusura\n") && !FileBytes(started).empty()) && waiting())
        poll(nullptr, 0, 1);
      EXPECT_EQ(FileBytes(printed), "chiusura\n") << "the end's lp never had its page";
    } else {
      while ((harness::SignalPending(program, c.signal) || !at_lp(text)) && waiting())
        poll(nullptr, 0, 1);
    }
    const auto again_sent = std::chrono::steady_clock::now();
    if (c.again != 0) kill(-program, c.again);
    const int status = EndOfJob(program, waiting);
    const auto ended = std::chrono::steady_clock::now();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + c.signal) << status;
    if (c.cut)
      EXPECT_LT(ended - again_sent, std::chrono::milliseconds(2500)) << "lp had the grace";
    else
      EXPECT_GE(ended - first_sent, std::chrono::milliseconds(4500)) << "lp's grace was cut";
    std::string spooled;
    if (c.lp == kHangs) spooled = text + "\f\n";
    if (c.lp == kNeverReads) spooled = PrintedText(LargerThanAPipe()) + "\f\n";
    for (int i = 0; i < c.closing_pages; ++i) spooled += "chiusura\n\f\n";
    const std::string kept = run.ReadFile(sup::kSpoolFile);
    EXPECT_TRUE(kept == spooled) << kept.size() << " bytes kept, not " << spooled.size() << ":\n"
                                 << kept.substr(0, 200);
    std::istringstream noted(FileBytes(started));
    int lps = 0;
    for (pid_t lp_pid, child; noted >> lp_pid >> child; ++lps) {
      for (pid_t pid : {lp_pid, child}) {
        while (!harness::Gone(pid) && waiting()) poll(nullptr, 0, 1);
        EXPECT_TRUE(harness::Gone(pid)) << pid;
      }
      // What a failed case left: the session lp leads is still there, under the same number.
      if (!harness::Gone(lp_pid) || !harness::Gone(child)) kill(-lp_pid, SIGKILL);
    }
    EXPECT_GE(lps, 1);
  }
}

std::atomic<int> g_taken{0};  // the signals the test's handler has run for

// Signals on a page's way to lp (the hang-up's, under its handler), each once the program waits
// where it is to come and the one before has been taken in, lp going on only after the last:
// none cuts the page short or makes a printed page a refused one. lp gets all of it, and the
// spool keeps nothing.
TEST(PrinterLp, SignalsOnAPagesWayCutNothing) {
  const std::vector<std::string> page = LargerThanAPipe();
  const std::string text = PrintedText(page);
  const pid_t program = gettid();
  const pthread_t program_thread = pthread_self();
  std::string printed;  // where lp prints, in the folder of the case
  const struct Case {
    const char* what;
    const char* lp;  // waits for the go-ahead in the folder's "go"
    int signals;
    std::function<bool()> waits;  // whether the program waits where the next signal is to come
  } cases[] = {
      {"while the page waits for room in the pipe, part of it written, then none of the rest",
       "read go < \"$(dirname \"$0\")/go\"; cat > \"$(dirname \"$0\")/printed\"", 2,
       [&] { return WaitsIn(program, SYS_write); }},
      // Once lp has the whole page, the program waits only for lp's end.
      {"while lp prints", "cat > \"$(dirname \"$0\")/printed\"; read go < \"$(dirname \"$0\")/go\"",
       1, [&] { return FileBytes(printed) == text && Sleeps(program); }},
  };
  struct sigaction noted {};
  struct sigaction previous {};
  noted.sa_handler = [](int) { ++g_taken; };  // no SA_RESTART, as the end signals' handlers
  sigaction(SIGUSR1, &noted, &previous);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    harness::ProgramRun run;
    printed = run.dir() + "/printed";
    const std::string go = run.dir() + "/go";
    ASSERT_EQ(mkfifo(go.c_str(), 0600), 0);
    FakeLp lp(run.dir(), c.lp);
    g_taken = 0;
    bool all_sent = true;
    std::thread signals([&] {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      for (int sent = 0; sent < c.signals && all_sent;) {
        if (std::chrono::steady_clock::now() > deadline) {
          all_sent = false;
        } else if (g_taken == sent && c.waits()) {
          pthread_kill(program_thread, SIGUSR1);
          ++sent;
        } else {
          poll(nullptr, 0, 1);
        }
      }
      while (all_sent && g_taken < c.signals) poll(nullptr, 0, 1);
      const int fd = open(go.c_str(), O_WRONLY | O_CLOEXEC);
      ssize_t n = write(fd, "\n", 1);
      (void)n;
      close(fd);
    });
    PrinterOnly printer;
    printer.SendPage(page);
    signals.join();
    EXPECT_TRUE(all_sent) << "the program never waited there";
    EXPECT_TRUE(FileBytes(printed) == text) << FileBytes(printed).size() << " bytes printed";
    EXPECT_FALSE(run.HasFile(sup::kSpoolFile));
  }
  sigaction(SIGUSR1, &previous, nullptr);
}

// The spool is written as the suite's append files are: through a link inside the folder,
// never through one that leads out of it, and a refusal says so.
TEST(PrinterLp, SpoolNeverWritesThroughALinkOutOfTheFolder) {
  namespace fs = std::filesystem;
  harness::ProgramRun run;
  FakeLp lp(run.dir(), "cat > /dev/null; exit 1");
  const fs::path outside = fs::path(run.scratch()) / "outside";
  harness::PutBytes(outside, "outside");
  harness::PutBytes(run.dir() + "/INSIDE", "inside\n");
  struct Case {
    const char* what;
    fs::path target;
    bool refused;
  };
  const Case cases[] = {
      {"a file outside", outside, true},
      {"a missing file outside", fs::path(run.scratch()) / "none-such-spool", true},
      {"a file of the folder", fs::path(run.dir()) / "INSIDE", false},
  };
  PrinterOnly printer;
  sup::InstallHandler(true);
  for (const Case& c : cases) {
    fs::remove(run.dir() + "/" + sup::kSpoolFile);
    fs::create_symlink(c.target, run.dir() + "/" + sup::kSpoolFile);
    std::string message;
    try {
      printer.SendPage({"pagina"});
    } catch (const sup::Error& e) {
      EXPECT_EQ(e.code(), sup::kPermissionDenied) << c.what;
      message = e.message();
    }
    EXPECT_EQ(message, c.refused ? "STAMPA.SPL links out of the folder" : "") << c.what;
  }
  sup::InstallHandler(false);
  EXPECT_EQ(FileBytes(outside.string()), "outside");
  EXPECT_FALSE(fs::exists(fs::path(run.scratch()) / "none-such-spool"));
  EXPECT_EQ(FileBytes(run.dir() + "/INSIDE"), "inside\npagina\n\f\n");
  fs::remove(outside);
}

}  // namespace
