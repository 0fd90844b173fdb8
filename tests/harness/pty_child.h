// A child process on a pseudo-terminal of its own, watched from the master side: what it writes
// is read back, keys are typed, the window resized, the child waited for and ended. What the
// child runs is its maker's to say.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "harness/children.h"
#include "harness/file_bytes.h"
#include "harness/signals.h"

namespace harness {

class PtyChild {
 public:
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;

  // A child still there is killed and reaped.
  ~PtyChild() {
    Kill();
    for (int fd : {master_, slave_, side_})
      if (fd >= 0) close(fd);
  }

  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // The window is made `columns` x `rows`: the kernel sends the child SIGWINCH, as a terminal's
  // does.
  void Resize(int columns, int rows) {
    struct winsize size {};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
  }

  void Signal(int signal_number) {
    if (pid_ > 0) kill(pid_, signal_number);
  }

  // The terminal goes away: its master closes, which hangs up the line.
  void CloseMaster() {
    if (master_ >= 0) close(master_);
    master_ = -1;  // no longer read from now on
  }

  // Bytes typed that the child has not read yet.
  int Unread() const {
    int slave = slave_;
    if (slave < 0) {
      if (master_ < 0) return 0;
      slave = open(ptsname(master_), O_RDONLY | O_NOCTTY | O_NONBLOCK);
      if (slave < 0) return 0;
    }
    int unread = 0;
    if (ioctl(slave, FIONREAD, &unread) != 0) unread = 0;
    if (slave != slave_) close(slave);
    return unread;
  }

  // Waits for `text` in what the child wrote from `from` on; the place just after it, or npos.
  size_t WaitOutput(const std::string& text, size_t from, double seconds) {
    size_t at = std::string::npos;
    const bool found = Pump(
        [&] {
          at = output_.find(text, from);
          return at != std::string::npos;
        },
        seconds);
    return found ? at + text.size() : std::string::npos;
  }
  // What the child writes for `seconds`, read, so that it never blocks on it.
  void Drain(double seconds) {
    Pump([] { return false; }, seconds);
  }

  bool Sleeping() const { return ProcessState(pid_) == 'S'; }
  // The child has ended (a zombie not yet reaped, or gone): it takes in nothing more.
  bool Ended() const { return Gone(pid_); }
  bool Alive() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

  // The child's wait status once it has ended of itself within `seconds`, or -1 when it had to
  // be killed; what it writes meanwhile is read.
  int WaitEnd(double seconds) {
    if (pid_ <= 0) return -1;
    int status = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        status = -1;
        break;
      }
      if (master_ >= 0 || side_ >= 0)
        Drain(0.005);
      else
        poll(nullptr, 0, 5);
    }
    pid_ = -1;
    return status;
  }

  const std::string& output() const { return output_; }
  pid_t pid() const { return pid_; }

 protected:
  // A new pseudo-terminal of `columns` x `rows`.
  PtyChild(int columns, int rows) {
    struct winsize size {};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
      ADD_FAILURE() << "no pseudo-terminal";
      master_ = slave_ = -1;
    }
  }

  struct StartOptions {
    // The terminal is the child's controlling terminal, else only the one it reads and writes,
    // and the kernel sends it no SIGHUP when the master closes.
    bool controlling = true;
    // The test keeps the slave side open too, to look at its modes; the master then never sees
    // the child's side close.
    bool keep_slave = false;
  };

  // Forks the child: the end signals as a program started from a terminal finds them, a
  // session of its own, the terminal's slave side as its input and output; then `body`, which
  // ends the child itself (by exec or _exit).
  template <typename Body>
  void Start(Body body, StartOptions options) {
    if (master_ < 0) return;
    std::fflush(stdout);
    std::fflush(stderr);
    pid_ = fork();
    if (pid_ == 0) {
      ResetEndSignals();
      close(master_);
      setsid();
      if (options.controlling) ioctl(slave_, TIOCSCTTY, 0);
      dup2(slave_, 0);
      dup2(slave_, 1);
      close(slave_);
      body();
      _exit(93);
    }
    if (!options.keep_slave) {
      close(slave_);
      slave_ = -1;
    }
  }

  // Kills the child if still there, and reaps it.
  void Kill() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }

  // Reads what the child writes on the terminal and on its side pipe, if any, until `done`
  // holds or `seconds` have passed and nothing more waits to be read; whether `done` holds. A
  // side that has closed is read no more: the terminal's once every side of it has closed (the
  // child gone), a pipe at its end.
  template <typename Done>
  bool Pump(Done done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      if (done()) return true;
      if (master_ < 0 && side_ < 0) return false;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      struct pollfd fds[2] = {{master_, POLLIN, 0}, {side_, POLLIN, 0}};
      const int ready = poll(fds, 2, left > 0 ? static_cast<int>(left) : 0);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return done();
      ReadInto(fds[0], master_, output_);
      ReadInto(fds[1], side_, side_text_);
    }
  }

  int slave() const { return slave_; }

  // A pipe the child reports on besides the terminal, read along with it; taken over.
  void SetSide(int fd) { side_ = fd; }
  bool SideOpen() const { return side_ >= 0; }
  const std::string& side_text() const { return side_text_; }

 private:
  static void ReadInto(const pollfd& polled, int& fd, std::string& into) {
    if (fd < 0 || (polled.revents & (POLLIN | POLLHUP | POLLERR)) == 0) return;
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<size_t>(n));
    } else {
      close(fd);
      fd = -1;
    }
  }

  int master_ = -1, slave_ = -1, side_ = -1;
  pid_t pid_ = -1;
  std::string output_, side_text_;
};

}  // namespace harness
