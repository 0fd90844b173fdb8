// The built programs on a pseudo-terminal, as an arbiter starts them: LAUNCHER in a fresh
// folder hands over to ENTRIES; ENTRIES makes a tournament and hands over to ROUNDS, which hands
// back to ENTRIES, each program replacing the process before it.
#include <fcntl.h>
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
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One executable in a child on a new pseudo-terminal of 80 x 25, in a fresh folder. Every wait
// has a deadline; the child is always killed (if still there) and reaped, the folder removed.
class PtyExecutable {
 public:
  explicit PtyExecutable(const std::string& program) {
    char pattern[] = "e2e-terminal-XXXXXX";
    const fs::path base = fs::temp_directory_path();
    std::string templ = (base / pattern).string();
    if (mkdtemp(templ.data()) == nullptr) {
      ADD_FAILURE() << "no temporary folder";
      return;
    }
    dir_ = templ;
    const std::string path = std::string(FESTIVAL_BIN_DIR) + "/" + program;
    struct winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
      ADD_FAILURE() << "no pseudo-terminal";
      return;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    pid_ = fork();
    if (pid_ == 0) {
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
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }

  // Waits for `text` in what the programs wrote from `from` on; the place just after it.
  size_t WaitOutput(const std::string& text, size_t from, double seconds = 10.0) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      size_t at = output_.find(text, from);
      if (at != std::string::npos) return at + text.size();
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      if (left <= 0 || master_ < 0) return std::string::npos;
      struct pollfd fd{master_, POLLIN, 0};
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

  // The name of the executable the child process runs now.
  std::string Running() const {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/" + std::to_string(pid_) + "/exe", error);
    return error ? "" : exe.filename().string();
  }

  bool Alive() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

  // Ends the child by `signal_number`; its wait status.
  int Stop(int signal_number) {
    kill(pid_, signal_number);
    int status = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        status = -1;
        break;
      }
      WaitOutput("\x01never", output_.size(), 0.02);  // drains what it writes on its way out
    }
    pid_ = -1;
    return status;
  }

  // A file the programs write: its bytes once `done` holds for them, or at the deadline, what
  // the file held last. The programs' output is drained meanwhile, so they never block on it.
  template <typename Done>
  std::string WaitFile(const fs::path& path, Done done, double seconds = 10.0) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      std::string bytes = ReadAll(path);
      if (done(bytes) || std::chrono::steady_clock::now() > deadline) return bytes;
      WaitOutput("\x01never", output_.size(), 0.02);
    }
  }
  std::string WaitFileHolding(const fs::path& path, const std::string& expected) {
    return WaitFile(path, [&](const std::string& bytes) { return bytes == expected; });
  }

  const std::string& output() const { return output_; }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
  int master_ = -1;
  pid_t pid_ = -1;
  std::string output_;
};

constexpr char kEnterScreen[] = "\x1b[?1049h";
constexpr size_t kNone = std::string::npos;

TEST(TerminalRun, EntriesAndRoundsHandOverInOneProcess) {
  PtyExecutable p("ENTRIES");
  ASSERT_FALSE(p.dir().empty());

  // An empty folder: the chooser, then a new tournament T1 with the title OPEN.
  size_t at = p.WaitOutput("nuovo Torneo", 0);
  ASSERT_NE(at, kNone) << p.output();
  p.Type("1\r");
  p.Type("T1\r");
  p.Type("OPEN\r");
  at = p.WaitOutput("ISCRIZIONI", at);
  ASSERT_NE(at, kNone) << p.output();
  EXPECT_EQ(p.Running(), "ENTRIES");
  // A screen can be out before the file it follows is: each file is waited for.
  EXPECT_EQ(p.WaitFileHolding(p.dir() / "SIGLA.5", "\"T1\"\r\n"), "\"T1\"\r\n");
  for (const char* s : {"A", "B", "C", "D", "E"})
    EXPECT_EQ(p.WaitFileHolding(p.dir() / (std::string("T1.") + s), "\"OPEN\",11,0,0\r\n"),
              "\"OPEN\",11,0,0\r\n")
        << s;

  // "F": ROUNDS takes the same process and draws its own menu on a screen it sets up anew.
  p.Type("F");
  at = p.WaitOutput(kEnterScreen, at);
  ASSERT_NE(at, kNone) << p.output().substr(at);
  at = p.WaitOutput("T U R N I", at);
  ASSERT_NE(at, kNone) << p.output();
  EXPECT_NE(p.WaitOutput("Sigla del Festival in linea:  T1", at), kNone);
  EXPECT_EQ(p.Running(), "ROUNDS");
  EXPECT_TRUE(p.Alive());

  // "0" goes back to ENTRIES, which on its second start writes the configuration and the
  // list of section files.
  p.Type("0");
  at = p.WaitOutput(kEnterScreen, at);
  ASSERT_NE(at, kNone);
  at = p.WaitOutput("ISCRIZIONI", at);
  ASSERT_NE(at, kNone) << p.output();
  EXPECT_NE(p.WaitOutput("Programma TURNI", at), kNone);
  EXPECT_EQ(p.Running(), "ENTRIES");
  EXPECT_EQ(p.WaitFileHolding(p.dir() / "LISTA", "T1.A\r\n"), "T1.A\r\n");
  const std::string config = p.WaitFile(
      p.dir() / "T1.CFG", [](const std::string& bytes) { return bytes.find(" 0 \r\n") != kNone; });
  EXPECT_EQ(config.substr(0, 16), "\"MAGISTRALE\",8\r\n");
  EXPECT_EQ(p.WaitFileHolding(p.dir() / "T1.A", "\"OPEN\",11,0,0\r\n"), "\"OPEN\",11,0,0\r\n");

  // Sent away while it waits for a key, the program still gives the terminal back.
  const size_t before_end = p.output().size();
  const int status = p.Stop(SIGTERM);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  // What it wrote on its way out can still be in the terminal after the exit: read on until
  // the closing sequence itself comes, or the terminal closes.
  EXPECT_NE(p.WaitOutput("\x1b[?1049l", before_end), kNone);
}

TEST(TerminalRun, LauncherStartsEntries) {
  // As run.sh starts the suite: LAUNCHER, in a folder without tournaments.
  PtyExecutable p("LAUNCHER");
  ASSERT_FALSE(p.dir().empty());
  size_t at = p.WaitOutput("MENU INIZIALE - SOFTWARE DAZIV", 0);
  ASSERT_NE(at, kNone) << p.output();
  at = p.WaitOutput("FINE LAVORO", at);
  ASSERT_NE(at, kNone) << p.output();
  EXPECT_EQ(p.Running(), "LAUNCHER");

  // "1": the chooser, empty; Enter starts ENTRIES, which finds no tournament in use.
  p.Type("1");
  at = p.WaitOutput("ELENCO TORNEI (FESTIVAL) PRESENTI IN ARCHIVIO", at);
  ASSERT_NE(at, kNone) << p.output();
  at = p.WaitOutput("batti Return", at);
  ASSERT_NE(at, kNone) << p.output();
  p.Type("\r");
  at = p.WaitOutput(kEnterScreen, at);
  ASSERT_NE(at, kNone) << p.output().substr(at);
  at = p.WaitOutput("Se vuoi iniziare un nuovo Torneo scrivi il numero", at);
  ASSERT_NE(at, kNone) << p.output();
  EXPECT_EQ(p.Running(), "ENTRIES");
  EXPECT_FALSE(fs::exists(p.dir() / "SIGLA.5"));
  // ENTRIES listed the folder anew: the listing is there, and empty.
  const fs::path listing = p.dir() / "LISTA";
  EXPECT_EQ(p.WaitFile(listing, [&](const std::string&) { return fs::exists(listing); }), "");
  EXPECT_TRUE(fs::exists(listing));
  p.Stop(SIGTERM);
}

}  // namespace
