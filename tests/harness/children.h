// Bodies run each in a child process of its own, all at once: a check of a call that might
// wait for ever (an open that blocks) fails in bounded time and never hangs the suite.
#pragma once
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "harness/file_bytes.h"

namespace harness {

// The exit code of a child whose body threw: any but a body's own, and not the "cannot set up"
// that a test takes for a skip.
constexpr int kBodyThrew = 125;

// For a body run in a child of the test: 0 when none of the assertions `checks` makes fails
// there, else 1. The child reports its failures on its own output; the test sees the code.
inline int ChecksHeld(const std::function<void()>& checks) {
  const testing::TestResult& result =
      *testing::UnitTest::GetInstance()->current_test_info()->result();
  const int failures_before = result.total_part_count();
  checks();
  return result.total_part_count() == failures_before ? 0 : 1;
}

// `body`'s value, run in a child: an exception that escaped it would otherwise unwind into the
// child's copy of the test runner, which would go on to run the rest of the suite.
inline int ChildExit(const std::function<int()>& body) noexcept {
  try {
    return body();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "a child's body threw: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "a child's body threw\n");
  }
  return kBodyThrew;
}

// The exit status of each body's child, the body's value; -1 for a child that could not be
// started, that did not exit, or that had not ended when `limit` passed (it is then killed).
// The limit is a watchdog only, generous for a loaded machine: a body that ends is never cut.
inline std::vector<int> ExitsInChildren(const std::vector<std::function<int()>>& bodies,
                                        std::chrono::seconds limit = std::chrono::seconds(120)) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::vector<pid_t> children;
  for (const auto& body : bodies) {
    const pid_t child = fork();
    if (child == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // none outlives a test stopped from outside
      const int status = ChildExit(body);
      std::fflush(stdout);
      std::fflush(stderr);
      _exit(status);
    }
    children.push_back(child);
  }
  std::vector<int> exits(bodies.size(), -1);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (size_t i = 0; i < children.size(); ++i) {
    if (children[i] < 0) continue;
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(children[i], &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
      poll(nullptr, 0, 5);
    if (ended == 0) {
      kill(children[i], SIGKILL);
      waitpid(children[i], &status, 0);
      continue;
    }
    if (ended == children[i] && WIFEXITED(status)) exits[i] = WEXITSTATUS(status);
  }
  return exits;
}

// The state letter of process `pid` in /proc/PID/stat ("S" asleep, "Z" a zombie ...), or 0
// when there is none.
inline char ProcessState(pid_t pid) {
  const std::string stat = FileBytes("/proc/" + std::to_string(pid) + "/stat");
  const size_t close_paren = stat.rfind(')');
  return close_paren != std::string::npos && close_paren + 2 < stat.size() ? stat[close_paren + 2]
                                                                           : '\0';
}

// Whether process `pid` is gone: none such, or one that only waits to be reaped.
inline bool Gone(pid_t pid) {
  const char state = ProcessState(pid);
  return state == 'Z' || state == 'X' || state == '\0';
}

// A body for ExitsInChildren that runs `body` as another user: the numeric ids `uid` and `gid`
// (no account needs them), the supplementary groups `groups` alone, and the file mode mask
// `mask`; the child exits with kIdsRefused when it cannot take them (only the superuser can).
// A check of what a permission refuses, or of files of two users, so holds when the tests run
// as the superuser, who is refused nothing. As a program started as that user, the child may
// be looked at by the user's other processes (its descriptors in /proc).
constexpr int kIdsRefused = 125;
inline std::function<int()> AsUser(uid_t uid, gid_t gid, std::vector<gid_t> groups, mode_t mask,
                                   std::function<int()> body) {
  return [=, groups = std::move(groups), body = std::move(body)] {
    umask(mask);
    if (setgroups(groups.size(), groups.data()) != 0 || setresgid(gid, gid, gid) != 0 ||
        setresuid(uid, uid, uid) != 0)
      return kIdsRefused;
    // A change of ids clears both.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    prctl(PR_SET_DUMPABLE, 1);
    return body();
  };
}

// `folder` and everything in it given to the numeric ids `uid` and `gid`, for a body run as that
// user (AsUser); false where one cannot be.
inline bool GiveTo(const std::filesystem::path& folder, uid_t uid, gid_t gid) {
  for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(folder))
    if (lchown(file.path().c_str(), uid, gid) != 0) return false;
  return chown(folder.c_str(), uid, gid) == 0;
}

}  // namespace harness
