// run.sh as the arbiter starts it, on a pseudo-terminal: it says what it does from its first
// moment, and a start after one that went through asks the package database nothing and leaves
// the build's configuration as it is.
#include <gtest/gtest.h>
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

// Starts run.sh and waits for LAUNCHER's menu; the whole output, once it is there.
std::string StartAndLeave(const std::map<std::string, std::string>& environment = {}) {
  PtyExecutable p(FESTIVAL_RUN_SCRIPT, {}, e2e::PtyOptions().Environment(environment));
  // A first start may have programs to build.
  const size_t at = p.WaitOutput("FINE LAVORO", 0, 120.0);
  EXPECT_NE(at, kNone) << p.output();
  EXPECT_EQ(p.Running(), "LAUNCHER");
  p.Stop(SIGTERM);
  return p.output();
}

TEST(RunScript, SaysWhatItDoesAtOnceAndASecondStartSkipsWhatCannotHaveChanged) {
  // Whatever the build folder holds, this start leaves it as the next one finds it.
  const std::string first = StartAndLeave();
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
    harness::PutBytes(shim, "#!/bin/sh\necho \"" + tool + " $*\" >>'" + calls.string() +
                                "'\nexec '" + real + "' \"$@\"\n");
    fs::permissions(shim, fs::perms::owner_all);
  }
  const std::string second = StartAndLeave({{"PATH", shims.string() + ":" + std::getenv("PATH")}});
  EXPECT_EQ(second.find(kFirstLine), 0u) << second.substr(0, 200);
  const std::string logged = harness::FileBytes(calls);
  EXPECT_EQ(logged.find("dpkg-query"), kNone) << logged;
  EXPECT_EQ(logged.find("cmake -S"), kNone) << logged;
}

}  // namespace
