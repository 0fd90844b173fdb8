// One executable of the suite in a child process on a pseudo-terminal of 80 x 25, as an arbiter
// starts it, in a fresh folder: what it writes is read back, keys are typed, files waited for.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "harness/file_bytes.h"
#include "harness/scratch_folder.h"
#include "harness/signals.h"

namespace e2e {

namespace fs = std::filesystem;

using harness::FileBytes;

// How long a wait lasts before it fails: only a failing test waits that long, and a loaded
// machine (two cores, the sanitizer build) can take many seconds to pair a round.
constexpr double kPatience = 60.0;

// Where the printed pages go: the machine's default printer, or an `lp` that refuses every
// page, so that each one waits in the spool file as the programs keep it.
enum class Printer { kSystem, kRefusing };

// How a child is started: where its pages go, what is set in its environment, the folder it
// starts in (another one's, which keeps it) rather than a fresh one, whether a script is given
// that folder as its argument, and the terminal's size.
struct PtyOptions {
  Printer printer = Printer::kSystem;
  std::map<std::string, std::string> environment;
  fs::path folder;
  bool folder_argument = true;
  int columns = 80, rows = 25;

  PtyOptions& PagesTo(Printer to) {
    printer = to;
    return *this;
  }
  PtyOptions& Environment(const std::map<std::string, std::string>& set) {
    environment = set;
    return *this;
  }
  PtyOptions& In(const fs::path& other) {
    folder = other;
    return *this;
  }
  PtyOptions& NoFolderArgument() {
    folder_argument = false;
    return *this;
  }
  PtyOptions& Size(int terminal_columns, int terminal_rows) {
    columns = terminal_columns;
    rows = terminal_rows;
    return *this;
  }
};

// One executable in a child on a new pseudo-terminal (80 x 25 unless told otherwise), in a fresh
// folder. Every wait has a deadline; the child is always killed (if still there) and reaped, the
// folder removed.
class PtyExecutable {
 public:
  // `program` is a built program's name, or the path of a script started with the folder as
  // its argument (unless the options say none); `files` are written into the folder before it
  // starts.
  explicit PtyExecutable(const std::string& program,
                         const std::map<std::string, std::string>& files = {},
                         const PtyOptions& options = {}) {
    const Printer printer = options.printer;
    const fs::path& folder = options.folder;
    if (folder.empty()) {
      own_folder_.emplace("e2e-terminal");
      if (own_folder_->dir().empty()) {
        ADD_FAILURE() << "no temporary folder";
        return;
      }
      dir_ = own_folder_->dir();
    } else {
      dir_ = folder;
    }
    for (const auto& [name, bytes] : files) harness::PutBytes(dir_ / name, bytes);
    const fs::path printer_dir = dir_ / "printer";
    if (printer == Printer::kRefusing) {
      fs::create_directory(printer_dir);
      harness::PutScript(printer_dir / "lp", "exit 1");
    }
    const bool script = program.find('/') != std::string::npos;
    const std::string path = script ? program : std::string(FESTIVAL_BIN_DIR) + "/" + program;
    struct winsize size {};
    size.ws_col = static_cast<unsigned short>(options.columns);
    size.ws_row = static_cast<unsigned short>(options.rows);
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
      ADD_FAILURE() << "no pseudo-terminal";
      return;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    pid_ = fork();
    if (pid_ == 0) {
      harness::ResetEndSignals();
      close(master_);
      setsid();
      ioctl(slave, TIOCSCTTY, 0);
      dup2(slave, 0);
      dup2(slave, 1);
      int null = open("/dev/null", O_WRONLY);
      if (null >= 0) dup2(null, 2);
      close(slave);
      if (chdir(dir_.c_str()) != 0) _exit(91);
      // The terminal, never a window, whatever display the tests run under.
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      setenv("TERM", "xterm", 1);
      if (printer == Printer::kRefusing) {
        const char* path = std::getenv("PATH");
        setenv("PATH", (printer_dir.string() + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
      }
      for (const auto& [name, value] : options.environment) setenv(name.c_str(), value.c_str(), 1);
      if (script && options.folder_argument)
        execl(path.c_str(), path.c_str(), ".", static_cast<char*>(nullptr));
      else
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
      _exit(92);
    }
    close(slave);
  }

  ~PtyExecutable() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  // Waits for `text` in what the programs wrote from `from` on; the place just after it.
  size_t WaitOutput(const std::string& text, size_t from, double seconds = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      size_t at = output_.find(text, from);
      if (at != std::string::npos) return at + text.size();
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      if (left <= 0 || master_ < 0) return std::string::npos;
      struct pollfd fd {
        master_, POLLIN, 0
      };
      if (poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
      char buffer[4096];
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0) {
        output_.append(buffer, static_cast<size_t>(n));
      } else {
        close(master_);  // every side of the terminal closed: the programs are gone
        master_ = -1;
      }
    }
  }

  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // The window is made `columns` x `rows`: the kernel sends the program SIGWINCH, as a
  // terminal's does.
  void Resize(int columns, int rows) {
    struct winsize size {};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
  }

  // Keys that arrive in one go, as a paste does: the program is held while they are typed, so
  // that its next read finds every one of them waiting.
  void TypeAllAtOnce(const std::string& bytes) {
    ASSERT_EQ(kill(pid_, SIGSTOP), 0);
    Type(bytes);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatience);
    while (Unread() < static_cast<int>(bytes.size()) && std::chrono::steady_clock::now() < deadline)
      WaitOutput("\x01never", output_.size(), 0.005);
    EXPECT_EQ(Unread(), static_cast<int>(bytes.size()));
    kill(pid_, SIGCONT);
  }

  // Types a long script as a typist would: a few keys at a time, each group once the program
  // has taken in the one before and waits again. Keys a program has read but not used when it
  // hands over to the next one go with its process, and an ESC that comes together with the
  // key after it can read as the start of a cursor key's sequence.
  void TypeInTurn(const std::string& keys, size_t group = 8) {
    for (size_t at = 0; at < keys.size(); at += group) {
      Type(keys.substr(at, group));
      WaitTakenIn();
    }
  }

  // Until nothing typed is left unread on the terminal and the program's main thread sleeps
  // (waiting for a key), seen twice in a row; the output drained meanwhile.
  void WaitTakenIn(double seconds = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int quiet = 0;
    while (quiet < 2 && std::chrono::steady_clock::now() < deadline && !Ended()) {
      WaitOutput("\x01never", output_.size(), 0.005);
      quiet = Unread() == 0 && Sleeping() ? quiet + 1 : 0;
    }
  }

  // The name of the executable the child process runs now.
  std::string Running() const {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/" + std::to_string(pid_) + "/exe", error);
    return error ? "" : exe.filename().string();
  }

  // Bytes typed that the program has not read yet.
  int Unread() const {
    if (master_ < 0) return 0;
    int slave = open(ptsname(master_), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (slave < 0) return 0;
    int unread = 0;
    if (ioctl(slave, FIONREAD, &unread) != 0) unread = 0;
    close(slave);
    return unread;
  }
  bool Sleeping() const { return State() == 'S'; }
  // The program has ended (a zombie not yet reaped, or gone): it takes in nothing more.
  bool Ended() const {
    const char state = State();
    return state == 'Z' || state == 'X' || state == '\0';
  }
  // The state letter of /proc/PID/stat, or 0 when there is none.
  char State() const {
    std::string stat = FileBytes("/proc/" + std::to_string(pid_) + "/stat");
    const size_t close_paren = stat.rfind(')');
    return close_paren != std::string::npos && close_paren + 2 < stat.size() ? stat[close_paren + 2]
                                                                             : '\0';
  }

  bool Alive() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

  // Ends the child by `signal_number`; its wait status (-1 when it had to be killed).
  int Stop(int signal_number) {
    kill(pid_, signal_number);
    return WaitEnd(10);
  }

  // The terminal goes away as a closed window or a dropped line takes it: its master closes,
  // which hangs up the line (the kernel sends the program, its session's leader, SIGHUP and
  // SIGCONT), and once that SIGHUP is taken in, the terminal's owner sends the program's
  // process group one more.
  void HangUp() {
    close(master_);
    master_ = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (harness::SignalPending(pid_, SIGHUP) && !Ended() &&
           std::chrono::steady_clock::now() < deadline)
      poll(nullptr, 0, 1);
    kill(-pid_, SIGHUP);
  }

  // The child's wait status once it has ended of itself, or -1 when it had to be killed.
  int WaitEnd(double seconds = kPatience) {
    int status = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        status = -1;
        break;
      }
      if (master_ >= 0)
        WaitOutput("\x01never", output_.size(), 0.005);
      else
        poll(nullptr, 0, 5);
    }
    pid_ = -1;
    return status;
  }

  // Until `ready` holds, or the deadline; the programs' output is drained meanwhile, so they
  // never block on it.
  template <typename Ready>
  void WaitUntil(Ready ready, double seconds = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!ready() && std::chrono::steady_clock::now() <= deadline)
      WaitOutput("\x01never", output_.size(), 0.02);
  }
  // A file the programs write: its bytes once `done` holds for them, or at the deadline, what
  // the file held last.
  template <typename Done>
  std::string WaitFile(const fs::path& path, Done done, double seconds = kPatience) {
    std::string bytes;
    WaitUntil([&] { return done(bytes = FileBytes(path)); }, seconds);
    return bytes;
  }
  // A file put in place whole (renamed there): its bytes once it is there. Its being there is
  // looked at before the bytes are read, never after, or the bytes could be those of no file.
  std::string WaitFileMade(const fs::path& path, double seconds = kPatience) {
    WaitUntil([&] { return fs::exists(path); }, seconds);
    return FileBytes(path);
  }
  std::string WaitFileHolding(const fs::path& path, const std::string& expected) {
    return WaitFile(path, [&](const std::string& bytes) { return bytes == expected; });
  }

  const std::string& output() const { return output_; }
  const fs::path& dir() const { return dir_; }
  pid_t pid() const { return pid_; }

 private:
  std::optional<harness::ScratchFolder> own_folder_;  // none when the test gave the folder
  fs::path dir_;
  int master_ = -1;
  pid_t pid_ = -1;
  std::string output_;
};

}  // namespace e2e
