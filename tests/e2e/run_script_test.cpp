// run.sh as the arbiter starts it, on a pseudo-terminal: it says what it does from its first
// moment, and a start after one that went through asks the package database nothing and leaves
// the build's configuration as it is; it says which folder it works in, by default tornei/ in
// the home folder (a scratch one here), and refuses a home folder that is not one; an option
// is help, or refused, and never a folder; files left in the checkout's old tornei/ are told of;
// the build runs the jobs JOBS gives.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

// A checkout of run.sh's own, in a scratch folder with a home folder beside it: the script as
// it is, and stand-ins for the packages' check, the build and LAUNCHER, which build nothing;
// LAUNCHER's says where it was started.
struct ScratchCheckout {
  harness::ScratchFolder scratch{"run-script-checkout"};
  fs::path top = scratch.dir() / "checkout";
  fs::path home = scratch.dir() / "home";
  fs::path old = top / "tornei";

  ScratchCheckout() {
    fs::create_directories(top / "scripts");
    fs::create_directories(top / "build" / "bin");
    fs::create_directories(home);
    fs::copy_file(FESTIVAL_RUN_SCRIPT, top / "run.sh");
    harness::PutScript(top / "scripts" / "setup.sh", "exit 0");
    harness::PutScript(top / "scripts" / "build.sh", "exit 0");
    harness::PutScript(top / "build" / "bin" / "LAUNCHER", "echo \"LAUNCHER in $PWD\"");
  }
};

// What a start of the checkout's run.sh with `arguments` (words of the shell) from the scratch
// folder wrote on the terminal (its line ends as "\n") and on its error output, and its exit
// status; the line that follows its end on the terminal says all of it is there.
struct Ran {
  std::string output, errors;
  int status = -1;
};
Ran RunIn(const ScratchCheckout& checkout, const std::string& arguments,
          std::map<std::string, std::string> environment = {}) {
  const fs::path errors = checkout.scratch.dir() / "errors";
  const fs::path start = checkout.scratch.dir() / "start";
  harness::PutScript(start, "'" + (checkout.top / "run.sh").string() + "' " + arguments + " 2>'" +
                                errors.string() + "'\necho \"ended $?\"");
  environment["HOME"] = checkout.home.string();
  PtyExecutable p(
      start.string(), {},
      e2e::PtyOptions().Environment(environment).In(checkout.scratch.dir()).NoFolderArgument());
  Ran ran;
  const size_t ended = p.WaitOutput("ended ", 0);
  const size_t line_end = ended == kNone ? kNone : p.WaitOutput("\r\n", ended);
  EXPECT_NE(line_end, kNone) << p.output();
  if (line_end == kNone) return ran;
  ran.status = std::stoi(p.output().substr(ended));
  for (const char c : p.output().substr(0, ended - std::string("ended ").size()))
    if (c != '\r') ran.output += c;
  ran.errors = harness::FileBytes(errors);
  return ran;
}

TEST(RunScript, ShowsHowItIsUsedOnHelpRefusesAnyOtherOptionWithItAndMakesNoFolder) {
  ScratchCheckout checkout;
  ASSERT_FALSE(checkout.scratch.dir().empty());
  const Ran help = RunIn(checkout, "--help");
  EXPECT_EQ(help.status, 0);
  for (const std::string form : {"./run.sh  ", "./run.sh <folder>", "~/tornei"})
    EXPECT_NE(help.output.find(form), kNone) << form << "\n" << help.output;
  const std::vector<std::string> before = harness::FileNames(checkout.scratch.dir());

  const struct {
    const char* what;
    std::string argument;
    int status;
  } cases[] = {
      {"help, long", "--help", 0},    {"help, short", "-h", 0},
      {"an unknown option", "-x", 2}, {"an unknown long one", "--tornei", 2},
      {"a dash alone", "-", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Ran ran = RunIn(checkout, c.argument);
    EXPECT_EQ(ran.status, c.status);
    EXPECT_EQ(c.status == 0 ? ran.output : ran.errors, help.output);
    EXPECT_EQ(c.status == 0 ? ran.errors : ran.output, "");
    EXPECT_EQ(harness::FileNames(checkout.scratch.dir()), before);
    EXPECT_FALSE(fs::exists(checkout.home / "tornei"));
    EXPECT_FALSE(fs::exists(checkout.old));
  }
}

TEST(RunScript, TellsOfFilesLeftInTheOldFolderButNotOfItsEmptyLockFileNorWhenWorkingThere) {
  const struct {
    const char* what;
    std::map<std::string, std::string> left;
    bool work_in_old;
    bool told;
  } cases[] = {
      {"only the programs' empty lock file, as `mv tornei/*` leaves it",
       {{".FESTIVAL.LCK", ""}},
       false,
       false},
      {"a lock file with bytes, which no program made", {{".FESTIVAL.LCK", "x"}}, false, true},
      {"the journal of a save cut short",
       {{".FESTIVAL.LCK", ""}, {".FESTIVAL.SET", ""}},
       false,
       true},
      {"a tournament's file", {{".FESTIVAL.LCK", ""}, {"T1.ART", "x"}}, false, true},
      {"a tournament's file, in the old folder worked in", {{"T1.ART", "x"}}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchCheckout checkout;
    ASSERT_FALSE(checkout.scratch.dir().empty());
    fs::create_directories(checkout.old);
    for (const auto& [name, bytes] : c.left) harness::PutBytes(checkout.old / name, bytes);
    const fs::path work = c.work_in_old ? checkout.old : checkout.home / "tornei";
    const Ran ran = RunIn(checkout, c.work_in_old ? "'" + checkout.old.string() + "'" : "");
    EXPECT_EQ(ran.status, 0);
    EXPECT_NE(ran.output.find("LAUNCHER in " + work.string() + "\n"), kNone) << ran.output;
    EXPECT_EQ(ran.output.find("still holds files") != kNone, c.told) << ran.output;
    if (c.told) {
      EXPECT_NE(ran.output.find("\n  start ./run.sh " + checkout.old.string() + "\n"), kNone)
          << ran.output;
    }
    for (const auto& [name, bytes] : c.left)
      EXPECT_EQ(harness::FileBytes(checkout.old / name), bytes);
  }
}

// The build runs as many jobs at once as JOBS says, one per core where it is not set: the
// checkout's own build script, with a stand-in for cmake that notes how it is called.
TEST(RunScript, BuildsWithTheJobsTheEnvironmentGivesOrOnePerCore) {
  std::string cores;
  if (FILE* nproc = popen("nproc", "r")) {
    char line[32] = {};
    if (fgets(line, sizeof line, nproc) != nullptr) cores = std::to_string(std::atoi(line));
    pclose(nproc);
  }
  ASSERT_NE(cores, "0");
  const struct {
    const char* what;
    std::string jobs;
    std::string expected;
  } cases[] = {
      {"JOBS set", "3", "3"},
      {"JOBS empty, as unset", "", cores},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchCheckout checkout;
    ASSERT_FALSE(checkout.scratch.dir().empty());
    fs::copy_file(fs::path(FESTIVAL_RUN_SCRIPT).parent_path() / "scripts" / "build.sh",
                  checkout.top / "scripts" / "build.sh", fs::copy_options::overwrite_existing);
    const fs::path shims = checkout.scratch.dir() / "bin";
    const fs::path calls = checkout.scratch.dir() / "calls";
    fs::create_directories(shims);
    harness::PutScript(shims / "cmake", "echo \"cmake $*\" >>'" + calls.string() + "'");
    const Ran ran = RunIn(checkout, "",
                          {{"JOBS", c.jobs}, {"PATH", shims.string() + ":" + std::getenv("PATH")}});
    EXPECT_EQ(ran.status, 0) << ran.output << ran.errors;
    const std::string logged = harness::FileBytes(calls);
    EXPECT_NE(logged.find("cmake --build " + (checkout.top / "build").string() + " -j " +
                          c.expected + " --target programs\n"),
              kNone)
        << logged;
  }
}

}  // namespace
