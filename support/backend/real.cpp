#include "real.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files_impl.h"
#include "runtime.h"
#include "support/text.h"

extern char** environ;

namespace sup {

std::tm RealBackend::LocalTime() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return t;
}

namespace {

double MonotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

double RealBackend::Seconds() { return MonotonicSeconds(); }

std::string ExecutableFolder() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string p(path, static_cast<size_t>(n));
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? "." : p.substr(0, slash);
}

bool RealBackend::StartProgram(const std::string& name, const std::string& starter) {
  std::string path = ExecutableFolder() + "/" + name;
  if (access(path.c_str(), X_OK) != 0) return false;
  Stop();
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  // The folder's lock goes on to the program started, and to nothing else: its descriptors
  // stay open across the exec, and the environment marks them as handed over. A second mark
  // names the program that starts it. The marks this program was started with left the
  // environment at its start (MakeRealBackend), so neither stands twice.
  std::string marks[] = {detail::PassFolderLockOn(true), detail::StarterMark(starter)};
  std::vector<char*> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.push_back(*entry);
  for (std::string& mark : marks)
    if (!mark.empty()) environment.push_back(mark.data());
  environment.push_back(nullptr);
  execve(path.c_str(), argv, environment.data());
  detail::PassFolderLockOn(false);
  Start();  // the program could not replace us: take the screen back
  return false;
}

void RealBackend::End(int exit_code) {
  Stop();
  std::exit(exit_code);
}

namespace {

// The time an end of the program leaves lp to finish with a page: one budget for every page
// the end sends (its own saves may print several), so that an lp hanging on each holds the end
// up for no more than this in all. An end insisted on spends it at once.
constexpr double kEndGraceSeconds = 5;
double end_grace_left = kEndGraceSeconds;  // full again whenever no end is asked for
// How often the wait for lp looks whether an end was asked for: a signal taken just before the
// wait began, or by another thread, interrupts no wait.
constexpr int kEndLookMilliseconds = 100;

// Waits for lp's end; true when lp took the page. A signal meanwhile does not make a page lp is
// printing a refused one, however long lp takes; but once an end is asked for, an lp still at
// work when the grace runs out, or at once when the end is insisted on, has its session ended
// (lp leads it, so its process group goes, with whatever lp started): a hanging lp never keeps
// the program alive, holding the folder.
bool LpTookThePage(pid_t pid) {
  int exited_fd = -1;  // readable once lp has ended; without it, the wait looks at each tick
#ifdef SYS_pidfd_open
  exited_fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#endif
  bool took = false;
  double end_seen = -1;  // when the wait last saw the end asked for
  for (;;) {
    int status = 0;
    const pid_t waited = waitpid(pid, &status, WNOHANG);
    if (waited == pid) {
      took = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      break;
    }
    if (waited < 0 && errno != EINTR) break;
    if (!detail::EndRequested()) {
      end_grace_left = kEndGraceSeconds;
      end_seen = -1;
    } else {
      const double now = MonotonicSeconds();
      if (end_seen >= 0) end_grace_left -= now - end_seen;
      end_seen = now;
      if (detail::EndInsisted()) end_grace_left = 0;
      if (end_grace_left <= 0) {
        kill(-pid, SIGKILL);
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        break;
      }
    }
    int timeout = kEndLookMilliseconds;
    if (end_seen >= 0) timeout = std::min(timeout, static_cast<int>(end_grace_left * 1000) + 1);
    struct pollfd exited {
      exited_fd, POLLIN, 0
    };
    poll(&exited, exited_fd >= 0 ? 1 : 0, timeout);
  }
  if (exited_fd >= 0) close(exited_fd);
  return took;
}

// Hands a page to `lp` on its standard input; true when lp took it.
bool SpoolThroughLp(const std::string& text) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], 0);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char arg0[] = "lp";
  char arg1[] = "-s";
  char* argv[] = {arg0, arg1, nullptr};
  // lp in a session of its own: it is no part of the terminal's job, and the hang-up that ends
  // the program must not end an lp that has the page, or the page would be printed and spooled.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "lp", &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_fds[0]);
  if (rc != 0) {
    close(pipe_fds[1]);
    return false;
  }
  // An lp that quits before it has read the page (no printer) fails the write with EPIPE
  // rather than end the program by SIGPIPE.
  sigset_t pipe_signal, previous;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
  const char* data = text.data();
  size_t left = text.size();
  bool written = true;
  while (left > 0) {
    ssize_t n = write(pipe_fds[1], data, left);
    // A signal while the page waits for room, but for an end insisted on: lp may never read.
    if (n < 0 && errno == EINTR && !detail::EndInsisted()) continue;
    if (n <= 0) {
      written = false;
      break;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  if (!written && errno == EPIPE) {
    const timespec now{};
    sigtimedwait(&pipe_signal, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  close(pipe_fds[1]);
  return LpTookThePage(pid) && written;
}

}  // namespace

void RealBackend::SendPage(const std::vector<std::string>& lines) {
  const std::string text = detail::PageText(lines);
  const detail::PageWithLp with_lp;
  if (SpoolThroughLp(text)) return;
  // No report is lost: what the printer did not take waits in the spool file.
  detail::SpoolPage(text);
}

std::unique_ptr<Backend> MakeRealBackend() {
  // Before a library of the window or the sound starts processes of its own, which would
  // inherit the lock and the name of the program that handed over.
  detail::AdoptInheritedFolderLock();
  detail::AdoptedStarter();
  bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  std::string why;  // SDL's own reason when it could not open the window
  if (display) {
    if (auto sdl = MakeSdlBackend(&why)) return sdl;
  }
  if (auto terminal = MakeTerminalBackend()) return terminal;
  std::fprintf(stderr,
               "This program needs a window (a graphical display) or a terminal of at least "
               "80 x 25.\n");
  if (!why.empty()) std::fprintf(stderr, "No window: %s\n", why.c_str());
  return nullptr;
}

}  // namespace sup
