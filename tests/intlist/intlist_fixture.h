// What the INTLIST tests share: the federation's raw lines, the records of the suite's list
// and a look at the screen.
#pragma once
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "harness/file_bytes.h"
#include "harness/international_list_lines.h"
#include "harness/program_run.h"
#include "support/files.h"
#include "support/test_hooks.h"

namespace intlist_fixture {

using harness::FoaHeader;
using harness::Placed;
using harness::PlainHeader;
using harness::RawLine;

// One 66-byte record of the suite's list.
inline std::string Record(const std::string& text64) { return text64 + "\r\n"; }

// Whether the sorted copy is being written: its temporary is in the folder. The list has been
// read whole by then.
inline bool Sorting() {
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (e.path().filename().string().rfind(".SORTFIDE.", 0) == 0) return true;
  return false;
}

// While it lives, `check` comes before every change of a file the program makes: the base of
// the set-ups below, each a check of its own.
class ChangeHook {
 public:
  explicit ChangeHook(void (*check)()) { sup::detail::SetFileChangeHook(check); }
  ~ChangeHook() { sup::detail::SetFileChangeHook(nullptr); }
  ChangeHook(const ChangeHook&) = delete;
  ChangeHook& operator=(const ChangeHook&) = delete;
};

// While it lives, the disk is full whenever the sorted copy is being written over a list of
// `list_bytes` bytes: a file size limit makes those writes fail as a full disk would, and every
// other write goes through.
class FullWhileSorting : ChangeHook {
 public:
  explicit FullWhileSorting(long long list_bytes) : ChangeHook(Check) {
    list_bytes_ = list_bytes;
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_signal_ = signal(SIGXFSZ, SIG_IGN);
  }
  ~FullWhileSorting() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_signal_);
  }

 private:
  static void Check() {
    struct stat list;
    const bool full = Sorting() && stat("WRLST3.TXT", &list) == 0 && list.st_size == list_bytes_;
    rlimit limit = saved_;
    if (full) limit.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  static inline long long list_bytes_ = 0;
  static inline rlimit saved_{};
  sighandler_t previous_signal_;
};

// While it lives, the working folder's path that "ECHO %CD% > CARTELLA" writes is `path`, a
// folder whose name the test chooses (the run's own is as long as the temporary folder makes
// it): the rewrite of CARTELLA is given those bytes just before it is renamed over the old one.
class EchoedFolder : ChangeHook {
 public:
  explicit EchoedFolder(std::string path) : ChangeHook(Check) { bytes_ = std::move(path) + "\r\n"; }

 private:
  // Each change of a file comes here first; the rewrite is complete (not empty) only when its
  // rename is the change that comes.
  static void Check() {
    for (const auto& e : std::filesystem::directory_iterator(".")) {
      const std::string name = e.path().filename().string();
      if (name.rfind(".CARTELLA.", 0) != 0 || !e.is_regular_file() || e.file_size() == 0) continue;
      if (harness::FileBytes(e.path()) != bytes_) harness::PutBytes(e.path(), bytes_);
    }
  }
  static inline std::string bytes_;
};

// While it lives, the list becomes a folder once a sort has read it: whatever comes after the
// sort meets a list that is there but can no longer be read.
class ListUnreadableOnceSorted : ChangeHook {
 public:
  ListUnreadableOnceSorted() : ChangeHook(Check) {}

 private:
  static void Check() {
    if (!Sorting() || std::filesystem::is_directory("WRLST3.TXT")) return;
    std::filesystem::remove("WRLST3.TXT");
    std::filesystem::create_directory("WRLST3.TXT");
  }
};

// While it lives, the list a copy has just written gives way to a FIFO as it is put in place:
// the copy's rename puts the FIFO there, and whatever reads the list next finds one.
class ListAFifoOnceCopied : ChangeHook {
 public:
  ListAFifoOnceCopied() : ChangeHook(Check) {}

 private:
  // The copy is written in one piece: a temporary of the list that holds bytes is complete,
  // and its rename is the change that comes.
  static void Check() {
    std::filesystem::path copy;
    for (const auto& e : std::filesystem::directory_iterator("."))
      if (e.path().filename().string().rfind(".WRLST3.TXT.", 0) == 0 && e.is_regular_file() &&
          e.file_size() > 0)
        copy = e.path();
    if (copy.empty()) return;
    std::filesystem::remove(copy);
    mkfifo(copy.c_str(), 0600);
  }
};

using harness::ScreenHas;

}  // namespace intlist_fixture
