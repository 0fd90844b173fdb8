// run.sh as the arbiter starts it, on a pseudo-terminal: it says what it does from its first
// moment, and a start after one that went through asks the package database nothing and leaves
// the build's configuration as it is; it says which folder it works in, by default tornei/ in
// the home folder (a scratch one here), and refuses a home folder that is not one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "harness/file_bytes.h"
#include "harness/scratch_folder.h"
#include "pty_program.h"

namespace {

namespace fs = std::filesystem;
using e2e::PtyExecutable;

constexpr char kEnterScreen[] = "\x1b[?1049h";
constexpr char kFirstLine[] = "FESTIVAL: checking the packages and the programs\r\n";
constexpr size_t kNone = std::string::npos;

// The tool `name` as the PATH finds it; "" when it finds none.
std::string OnPath(const std::string& name) {
  std::stringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
  for (std::string folder; std::getline(path, folder, ':');) {
    const fs::path tool = fs::path(folder.empty() ? "." : folder) / name;
    if (access(tool.c_str(), X_OK) == 0) return tool.string();
  }
  return "";
}

// What a start wrote, and the folder LAUNCHER worked in.
struct Started {
  std::string output;
  fs::path folder;
};

// Starts run.sh and waits for LAUNCHER's menu; the whole output, once it is there.
Started StartAndLeave(const e2e::PtyOptions& options = {}) {
  PtyExecutable p(FESTIVAL_RUN_SCRIPT, {}, options);
  // A first start may have programs to build.
  const size_t at = p.WaitOutput("FINE LAVORO", 0, 120.0);
  EXPECT_NE(at, kNone) << p.output();
  EXPECT_EQ(p.Running(), "LAUNCHER");
  std::error_code error;
  const fs::path folder = fs::read_symlink("/proc/" + std::to_string(p.pid()) + "/cwd", error);
  p.Stop(SIGTERM);
  return {p.output(), folder};
}

// The line that names the folder, as run.sh writes it before anything is built.
std::string FolderLine(const fs::path& folder) {
  return "FESTIVAL: the tournaments are in " + folder.string() + "\r\n";
}

TEST(RunScript, SaysWhatItDoesAtOnceAndASecondStartSkipsWhatCannotHaveChanged) {
  // Whatever the build folder holds, this start leaves it as the next one finds it.
  const std::string first = StartAndLeave().output;
  EXPECT_EQ(first.find(kFirstLine), 0u) << first.substr(0, 200);
  EXPECT_LT(first.find(kFirstLine), first.find(kEnterScreen));

  // The second start, with the package query and cmake logged on their way.
  harness::ScratchFolder scratch("run-script");
  ASSERT_FALSE(scratch.dir().empty());
  const fs::path shims = scratch.dir() / "bin";
  const fs::path calls = scratch.dir() / "calls";
  fs::create_directories(shims);
  for (const std::string tool : {"dpkg-query", "cmake"}) {
    const std::string real = OnPath(tool);
    ASSERT_FALSE(real.empty()) << tool;
    const fs::path shim = shims / tool;
    harness::PutScript(
        shim, "echo \"" + tool + " $*\" >>'" + calls.string() + "'\nexec '" + real + "' \"$@\"");
  }
  const std::string second =
      StartAndLeave(
          e2e::PtyOptions().Environment({{"PATH", shims.string() + ":" + std::getenv("PATH")}}))
          .output;
  EXPECT_EQ(second.find(kFirstLine), 0u) << second.substr(0, 200);
  const std::string logged = harness::FileBytes(calls);
  EXPECT_EQ(logged.find("dpkg-query"), kNone) << logged;
  EXPECT_EQ(logged.find("cmake -S"), kNone) << logged;
}

TEST(RunScript, WorksInTorneiOfTheHomeFolderUnlessAFolderIsNamed) {
  harness::ScratchFolder home("run-script-home");
  ASSERT_FALSE(home.dir().empty());
  const fs::path tornei = fs::canonical(home.dir()) / "tornei";
  const std::map<std::string, std::string> environment = {{"HOME", home.dir().string()}};

  // Without an argument: tornei/ in the home folder, made there, and named on the line after
  // the first, before anything is built.
  const Started by_default =
      StartAndLeave(e2e::PtyOptions().Environment(environment).NoFolderArgument());
  EXPECT_TRUE(fs::is_directory(tornei));
  EXPECT_EQ(by_default.folder, tornei);
  EXPECT_EQ(by_default.output.find(FolderLine(tornei)), std::string(kFirstLine).size())
      << by_default.output.substr(0, 400);

  // The folder named as the argument wins, and nothing is made in the home folder.
  fs::remove_all(tornei);
  harness::ScratchFolder named("run-script-named");
  ASSERT_FALSE(named.dir().empty());
  const Started in_named =
      StartAndLeave(e2e::PtyOptions().Environment(environment).In(named.dir()));
  EXPECT_EQ(in_named.folder, fs::canonical(named.dir()));
  EXPECT_NE(in_named.output.find(FolderLine(fs::canonical(named.dir()))), kNone)
      << in_named.output.substr(0, 400);
  EXPECT_FALSE(fs::exists(tornei));
}

TEST(RunScript, WithoutAnArgumentAHomeThatNamesNoFolderIsRefused) {
  harness::ScratchFolder scratch("run-script-home");
  ASSERT_FALSE(scratch.dir().empty());
  harness::PutBytes(scratch.dir() / "file", "");
  const struct {
    const char* what;
    std::string home;
  } cases[] = {
      {"empty, as unset", ""},
      {"missing", (scratch.dir() / "missing").string()},
      {"a file", (scratch.dir() / "file").string()},
      {"relative, though a folder from where run.sh starts", "."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PtyExecutable p(FESTIVAL_RUN_SCRIPT, {},
                    e2e::PtyOptions().Environment({{"HOME", c.home}}).NoFolderArgument());
    ASSERT_FALSE(p.dir().empty());
    EXPECT_NE(p.WaitOutput("names no folder", 0), kNone) << p.output();
    EXPECT_NE(p.output().find("./run.sh <folder>"), kNone) << p.output();
    const int status = p.WaitEnd();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << status;
    EXPECT_EQ(p.output().find(kEnterScreen), kNone) << p.output();
    EXPECT_FALSE(fs::exists(p.dir() / "tornei"));
  }
  EXPECT_FALSE(fs::exists(scratch.dir() / "missing"));
  EXPECT_TRUE(fs::is_regular_file(scratch.dir() / "file"));
}

}  // namespace
