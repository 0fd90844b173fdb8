// One executable of the suite in a child process on a pseudo-terminal of 80 x 25, as an arbiter
// starts it, in a fresh folder: what it writes is read back, keys are typed, files waited for.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "harness/file_bytes.h"
#include "harness/pty_child.h"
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
class PtyExecutable : public harness::PtyChild {
 public:
  // `program` is a built program's name, or the path of a script started with the folder as
  // its argument (unless the options say none); `files` are written into the folder before it
  // starts.
  explicit PtyExecutable(const std::string& program,
                         const std::map<std::string, std::string>& files = {},
                         const PtyOptions& options = {})
      : PtyChild(options.columns, options.rows) {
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
    Start(
        [&] {
          int null = open("/dev/null", O_WRONLY);
          if (null >= 0) dup2(null, 2);
          if (chdir(dir_.c_str()) != 0) _exit(91);
          // The terminal, never a window, whatever display the tests run under.
          unsetenv("DISPLAY");
          unsetenv("WAYLAND_DISPLAY");
          setenv("TERM", "xterm", 1);
          if (printer == Printer::kRefusing) {
            const char* search = std::getenv("PATH");
            setenv("PATH",
                   (printer_dir.string() + ":" + (search ? search : "/usr/bin:/bin")).c_str(), 1);
          }
          for (const auto& [name, value] : options.environment)
            setenv(name.c_str(), value.c_str(), 1);
          if (script && options.folder_argument)
            execl(path.c_str(), path.c_str(), ".", static_cast<char*>(nullptr));
          else
            execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
          _exit(92);
        },
        {});
  }

  // Waits for `text` in what the programs wrote from `from` on; the place just after it.
  size_t WaitOutput(const std::string& text, size_t from, double seconds = kPatience) {
    return PtyChild::WaitOutput(text, from, seconds);
  }

  // Keys that arrive in one go, as a paste does: the program is held while they are typed, so
  // that its next read finds every one of them waiting.
  void TypeAllAtOnce(const std::string& bytes) {
    // A child gone would make the signal go to every process.
    ASSERT_GT(pid(), 0);
    ASSERT_EQ(kill(pid(), SIGSTOP), 0);
    Type(bytes);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatience);
    while (Unread() < static_cast<int>(bytes.size()) && std::chrono::steady_clock::now() < deadline)
      Drain(0.005);
    EXPECT_EQ(Unread(), static_cast<int>(bytes.size()));
    kill(pid(), SIGCONT);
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
      Drain(0.005);
      quiet = Unread() == 0 && Sleeping() ? quiet + 1 : 0;
    }
  }

  // The name of the executable the child process runs now.
  std::string Running() const {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/" + std::to_string(pid()) + "/exe", error);
    return error ? "" : exe.filename().string();
  }

  // Ends the child by `signal_number`; its wait status (-1 when it had to be killed).
  int Stop(int signal_number) {
    Signal(signal_number);
    return WaitEnd(10);
  }

  // The terminal goes away as a closed window or a dropped line takes it: its master closes,
  // which hangs up the line (the kernel sends the program, its session's leader, SIGHUP and
  // SIGCONT), and once that SIGHUP is taken in, the terminal's owner sends the program's
  // process group one more.
  void HangUp() {
    // With the child reaped, -pid() would be every process.
    ASSERT_GT(pid(), 0);
    CloseMaster();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (harness::SignalPending(pid(), SIGHUP) && !Ended() &&
           std::chrono::steady_clock::now() < deadline)
      poll(nullptr, 0, 1);
    kill(-pid(), SIGHUP);
  }

  // The child's wait status once it has ended of itself, or -1 when it had to be killed.
  int WaitEnd(double seconds = kPatience) { return PtyChild::WaitEnd(seconds); }

  // Until `ready` holds, or the deadline; the programs' output is drained meanwhile, so they
  // never block on it.
  template <typename Ready>
  void WaitUntil(Ready ready, double seconds = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!ready() && std::chrono::steady_clock::now() <= deadline) Drain(0.02);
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

  const fs::path& dir() const { return dir_; }

 private:
  std::optional<harness::ScratchFolder> own_folder_;  // none when the test gave the folder
  fs::path dir_;
};

}  // namespace e2e
