// The SORT command lines against a plain stable sort of the same lines, on generated lists:
// many equal keys, keys of every byte value, lines short of the key column or running past the
// record, every line end the command reads; the same lists sorted in parts of the output, read in
// pieces of every size.
#include "line_sort.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "harness/children.h"
#include "harness/error_of.h"
#include "harness/file_bytes.h"
#include "support/commands.h"
#include "support/files.h"
#include "support/test_hooks.h"
#include "temp_dir_test_base.h"

namespace {

namespace fs = std::filesystem;

using harness::FileBytes;
using harness::PutBytes;

// The lines as the command reads them: ended by CR LF, LF or a lone CR, the text ended by
// byte 26, a last line without line end taken as it is.
std::vector<std::string> LinesRead(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') {
      line += bytes[i];
      continue;
    }
    lines.push_back(line);
    line.clear();
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// What the sort must write: std::stable_sort on the keys from `column`, compared as unsigned
// bytes, each line then ended by CR LF.
std::string Expected(std::string_view bytes, size_t column, bool descending) {
  std::vector<std::string> lines = LinesRead(bytes);
  auto key = [&](const std::string& line) {
    return std::string_view(line).substr(std::min(line.size(), column - 1));
  };
  auto less = [](std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
  };
  std::stable_sort(lines.begin(), lines.end(), [&](const std::string& a, const std::string& b) {
    return descending ? less(key(b), key(a)) : less(key(a), key(b));
  });
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A list of records of 64 characters whose keys (columns 46-64) come from a pool of `keys`,
// among lines cut short before or inside the key, lines running past it, empty lines, and
// line ends of every kind.
struct Shape {
  int lines;
  int keys;
  bool any_byte;  // key bytes of every value but the line ends and byte 26; else a list's own
  bool records = false;  // records alone, each ended by CR LF but perhaps the last
};

class ListMaker {
 public:
  explicit ListMaker(unsigned seed) : random_(seed) {}

  std::string List(const Shape& shape) {
    // Keys that share their first bytes in groups, so that keys agree far into the record.
    std::vector<std::string> heads, pool;
    for (int i = 0; i < 4; ++i) heads.push_back(Text(8, shape.any_byte));
    for (int i = 0; i < shape.keys; ++i)
      pool.push_back(heads[Below(4)].substr(0, Below(9)) + Text(19, shape.any_byte));
    for (std::string& key : pool) key.resize(19, ' ');
    std::string text;
    for (int i = 0; i < shape.lines; ++i) {
      const std::string record = Text(45, false) + pool[Below(shape.keys)];
      if (shape.records) {
        text += record + "\r\n";
        continue;
      }
      const int kind = Below(100);
      if (kind < 70)
        text += record;
      else if (kind < 78)
        text += record.substr(0, Below(46));  // no key at all
      else if (kind < 88)
        text += record.substr(0, 45 + Below(20));  // part of the key
      else if (kind < 96)
        text += record + pool[Below(3)].substr(0, Below(20));  // a key past the record
      // else an empty line
      const int end = Below(100);
      text += end < 85 ? "\r\n" : end < 93 ? "\n" : "\r";
    }
    if (Below(2) == 0 && !text.empty()) {  // the last line end cut, or halved
      text.pop_back();
      if (shape.records) text.pop_back();
    }
    return text;
  }

 private:
  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  // `length` bytes: any but CR, LF and 26, or those of a rating list's fields.
  std::string Text(size_t length, bool any_byte) {
    static const std::string kListBytes = "0123456789 wWiIgmfc=";
    std::string text;
    while (text.size() < length) {
      const char c = any_byte ? static_cast<char>(Below(256)) : kListBytes[Below(20)];
      if (c != '\r' && c != '\n' && c != '\x1a') text += c;
    }
    return text;
  }
  std::mt19937 random_;
};

class LineSortTest : public InTempDir {
 protected:
  // Sorts `bytes` through the command line and compares with the stable sort.
  void ExpectSorted(const std::string& bytes, const std::string& what) {
    PutBytes("WRLST3.TXT", bytes);
    ASSERT_TRUE(sup::RunCommand("SORT  /R /+46 WRLST3.TXT /O SORTFIDE")) << what;
    EXPECT_TRUE(FileBytes("SORTFIDE") == Expected(bytes, 46, true)) << what;
    ASSERT_TRUE(sup::RunCommand("SORT WRLST3.TXT > SORTED")) << what;
    EXPECT_TRUE(FileBytes("SORTED") == Expected(bytes, 1, false)) << what;
  }
  // The same, sorted in parts of the output as `sizes` make them.
  void ExpectSortedInParts(const std::string& bytes, const sup::detail::SortSizes& sizes,
                           const std::string& what) {
    PutBytes("WRLST3.TXT", bytes);
    ASSERT_TRUE(sup::detail::SortLines("WRLST3.TXT", "SORTFIDE", true, 46, sizes)) << what;
    EXPECT_TRUE(FileBytes("SORTFIDE") == Expected(bytes, 46, true)) << what;
    ASSERT_TRUE(sup::detail::SortLines("WRLST3.TXT", "SORTED", false, 1, sizes)) << what;
    EXPECT_TRUE(FileBytes("SORTED") == Expected(bytes, 1, false)) << what;
  }
};

TEST_F(LineSortTest, GeneratedListsAsAStableSort) {
  const std::vector<Shape> shapes = {{3000, 40, false},       {3000, 3, false},
                                     {3000, 500, true},       {5000, 12, true},
                                     {3000, 40, false, true}, {3000, 60, true, true}};
  for (unsigned seed = 1; seed <= 4; ++seed) {
    ListMaker maker(seed);
    for (const Shape& shape : shapes)
      ExpectSorted(maker.List(shape),
                   "seed " + std::to_string(seed) + ", " + std::to_string(shape.keys) + " keys" +
                       (shape.any_byte ? ", any byte" : "") + (shape.records ? ", records" : ""));
  }
}

// Small files of every shape the command reads, each with what it shows.
std::vector<std::pair<std::string, std::string>> OddFiles() {
  std::string all_bytes;  // every byte value once in a key, 128 and above included
  for (int b = 0; b < 256; ++b)
    if (b != '\r' && b != '\n' && b != 26)
      all_bytes += std::string(45, 'x') + static_cast<char>(b) + std::to_string(b) + "\r\n";
  auto record = [](char key) { return std::string(45, 'r') + std::string(19, key); };
  return {
      {"empty", ""},
      {"one line without its end", std::string(45, 'a') + "1234"},
      {"one line", std::string(45, 'a') + "1234\r\n"},
      {"line ends only", "\r\n\n\r\r\n"},
      {"byte 26 ends the text", std::string(45, 'a') + "1\r\n" + std::string(45, 'b') + "2\x1a" +
                                    std::string(45, 'c') + "3\r\n"},
      // Byte 26 just after a line end ends the text there: no empty line after the last one.
      {"byte 26 right after the last line end", "A\r\nB\r\n\x1a"},
      {"byte 26 after the last line end, more after it",
       "B\r\nA\n\x1a"
       "C\r\n"},
      {"records, byte 26 right after the last line end",
       record('2') + "\r\n" + record('1') + "\r\n\x1a"},
      {"records, byte 26 after the last line end, more after it",
       record('1') + "\r\n" + record('2') + "\r\n\x1a" + record('0') + "\r\n"},
      {"every byte value", all_bytes},
      {"a line longer than the pieces written", record('2') + "\r\n" + std::string(45, 'l') +
                                                    std::string(3 << 20, '3') + "\r\n" +
                                                    record('1')},
      {"records ended by LF", record('1') + "\n" + record('3') + "\n" + record('2') + "\n"},
      {"records, one ended by a lone CR",
       record('1') + "\r\n" + record('3') + "\r" + record('2') + "\r\n" + record('4') + "\r\n"},
      {"lone CRs beside CR LF and LF", "B\r\r\nA\n\rC\r\n\r\rD\r"},
      {"byte 26 early, many lines after it", "B\r\nA\r\n\x1a" + all_bytes},
  };
}

TEST_F(LineSortTest, SmallAndOddFiles) {
  for (const auto& [what, bytes] : OddFiles()) ExpectSorted(bytes, what);
}

// Lists written in several pieces.
TEST_F(LineSortTest, LargeListsAsAStableSort) {
  ListMaker maker(99);
  ExpectSorted(maker.List({40000, 2000, false}), "list keys");
  ExpectSorted(maker.List({40000, 300, true}), "any byte");
  ExpectSorted(maker.List({40000, 2000, false, true}), "records");
}

// Every list sorted in parts, read in pieces that end anywhere in a line or a line end, the
// lines of a part written one by one or many at a time.
TEST_F(LineSortTest, ListsSortedInPartsAsAStableSort) {
  struct Case {
    std::string what;
    sup::detail::SortSizes sizes;  // from, read piece, least part, parts at most, gathered
  };
  const std::vector<Case> cases = {
      {"a byte read at a time, a part a cell, each line written alone", {0, 1, 0, 1 << 20, 2}},
      {"pieces shorter than a line, parts of a few lines", {0, 7, 300, 1 << 20, 40}},
      {"pieces of many lines, parts of many cells", {0, 4096, 20000, 1 << 20, 1024}},
      {"no more parts than allowed", {0, 100, 0, 3, 256}},
  };
  ListMaker maker(5);
  std::vector<std::pair<std::string, std::string>> lists = OddFiles();
  lists.emplace_back("list keys", maker.List({3000, 40, false}));
  lists.emplace_back("any byte", maker.List({3000, 500, true}));
  lists.emplace_back("records", maker.List({3000, 60, false, true}));
  for (const Case& c : cases)
    for (const auto& [what, bytes] : lists)
      ExpectSortedInParts(bytes, c.sizes, c.what + ": " + what);
}

std::string list_after_change;
bool list_changed = false;
// The list rewritten in place at the first file change of the sort: the creation of its
// output, after the list's first reading.
void ChangeList() {
  if (list_changed) return;
  list_changed = true;
  PutBytes("WRLST3.TXT", list_after_change);
}

// A list changed between the readings of a sort in parts: the sorted copy is the sort of the
// list before or after the change, never a mix of them.
TEST_F(LineSortTest, AListChangedWhileSortedInPartsIsSortedAsOneList) {
  ListMaker maker(11);
  const std::string list = maker.List({3000, 40, false, true});
  const std::string last = list.substr(list.rfind("\r\n", list.size() - 3) + 2);
  struct Change {
    std::string what;
    std::string to;
  };
  const std::vector<Change> changes = {
      {"a line more", list + "\r\n" + std::string(45, 'n') + "9999"},
      {"the lines cut to half", list.substr(0, list.size() / 132 * 66)},
      {"other keys in lines of the same lengths", maker.List({3000, 40, false, true})},
      {"the last line put first", last + "\r\n" + list.substr(0, list.size() - last.size())},
  };
  const sup::detail::SortSizes in_parts{0, 4096, 2000, 1 << 20, 512};
  for (const Change& change : changes) {
    PutBytes("WRLST3.TXT", list);
    list_after_change = change.to;
    list_changed = false;
    sup::detail::SetFileChangeHook(ChangeList);
    const bool sorted = sup::detail::SortLines("WRLST3.TXT", "SORTFIDE", true, 46, in_parts);
    sup::detail::SetFileChangeHook(nullptr);
    ASSERT_TRUE(sorted) << change.what;
    EXPECT_TRUE(list_changed) << change.what;
    const std::string copy = FileBytes("SORTFIDE");
    EXPECT_TRUE(copy == Expected(change.to, 46, true) || copy == Expected(list, 46, true))
        << change.what;
  }
}

// What befalls the sorted copy of a sort in parts once every line is in it, just before its
// parts are read back and sorted in place: it is cut to nothing (no part can be read back
// whole), or the disk is full (no part can be written). Taken once.
enum class PartFault { kCut, kFull };
PartFault part_fault = PartFault::kCut;
size_t copy_bytes = 0;  // the sorted copy's length
bool part_fault_taken = false;
std::mutex part_fault_lock;
// At each change of a file. While the lines are gathered, the bytes the next write brings are
// still missing from the copy (a hole of zeros, or past its end), and the list has no byte 0:
// a copy of its whole length without one is the parts' turn.
void FailTheParts() {
  // A write that comes after the first waits for the fault: every part read back after it
  // meets it.
  const std::lock_guard<std::mutex> hold(part_fault_lock);
  if (part_fault_taken) return;
  for (const auto& e : fs::directory_iterator(".")) {
    if (e.path().filename().string().rfind(".SORTFIDE.", 0) != 0) continue;
    const std::string copy = FileBytes(e.path());
    if (copy.size() != copy_bytes || copy.find('\0') != std::string::npos) continue;
    part_fault_taken = true;
    if (part_fault == PartFault::kCut) {
      fs::resize_file(e.path(), 0);
    } else {
      rlimit none{};
      getrlimit(RLIMIT_FSIZE, &none);
      none.rlim_cur = 0;
      setrlimit(RLIMIT_FSIZE, &none);
    }
  }
}

// A part that cannot be read back or written in place: the sort fails as it fails for a file
// it cannot read or write, with no error raised, and the old copy stays, no temporary left.
TEST_F(LineSortTest, APartThatCannotBeReadBackOrWrittenKeepsTheOldCopy) {
  struct Case {
    std::string what;
    PartFault fault;
  };
  const std::vector<Case> cases = {{"a part cannot be read back", PartFault::kCut},
                                   {"a part cannot be written in place", PartFault::kFull}};
  ListMaker maker(13);
  const std::string list = maker.List({3000, 40, false, true});
  copy_bytes = Expected(list, 46, true).size();
  // Parts of a cell each, more of them than threads: some part is read after another is written.
  const sup::detail::SortSizes in_parts{0, 4096, 2000, 1 << 20, 4096};
  for (const Case& c : cases) {
    PutBytes("WRLST3.TXT", list);
    PutBytes("SORTFIDE", "old");
    part_fault = c.fault;
    part_fault_taken = false;
    enum { kFailed, kSorted, kRaised, kNoFault };
    const int outcome = harness::ExitsInChildren({[&] {
      signal(SIGXFSZ, SIG_IGN);
      sup::detail::SetFileChangeHook(FailTheParts);
      bool sorted = false;
      if (harness::ErrorOf([&] {
            sorted = sup::detail::SortLines("WRLST3.TXT", "SORTFIDE", true, 46, in_parts);
          }) != 0)
        return int{kRaised};
      if (!part_fault_taken) return int{kNoFault};
      return sorted ? int{kSorted} : int{kFailed};
    }})[0];
    EXPECT_EQ(outcome, kFailed) << c.what;
    EXPECT_TRUE(FileBytes("SORTFIDE") == "old") << c.what;
    EXPECT_TRUE(FileBytes("WRLST3.TXT") == list) << c.what;
    EXPECT_EQ(harness::FileNames("."), (std::vector<std::string>{"SORTFIDE", "WRLST3.TXT"}))
        << c.what;
  }
}

// How much the resident memory of a child process grows while it runs `body`, in kB: -1 when
// `body` fails, -2 when the system does not tell.
long MemoryGrowthKb(const std::function<bool()>& body) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return -2;
  fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    auto status_kb = [](const char* field) {
      std::FILE* f = std::fopen("/proc/self/status", "r");
      char line[256];
      long kb = -1;
      while (f != nullptr && std::fgets(line, sizeof line, f) != nullptr)
        if (std::string_view(line).rfind(field, 0) == 0) kb = std::atol(line + strlen(field));
      if (f != nullptr) std::fclose(f);
      return kb;
    };
    long growth = -2;
    std::FILE* peak = std::fopen("/proc/self/clear_refs", "w");  // the peak starts anew
    if (peak != nullptr && std::fputs("5", peak) >= 0 && std::fclose(peak) == 0) {
      const long before = status_kb("VmRSS:");
      growth = body() ? status_kb("VmHWM:") - before : -1;
    }
    _exit(write(pipe_fds[1], &growth, sizeof growth) == sizeof growth ? 0 : 1);
  }
  close(pipe_fds[1]);
  long growth = -2;
  if (read(pipe_fds[0], &growth, sizeof growth) != sizeof growth) growth = -2;
  close(pipe_fds[0]);
  waitpid(child, nullptr, 0);
  return growth;
}

// A list sorted in parts is never held whole: the sort takes well less memory than the list.
TEST_F(LineSortTest, AListSortedInPartsIsNeverHeldWhole) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's own memory grows with the bytes read";
#endif
  std::mt19937 random(3);
  std::string list;
  for (int i = 0; i < 360000; ++i) {
    list += std::string(45, 'r');
    for (int j = 0; j < 19; ++j) list += static_cast<char>('0' + random() % 10);
    list += "\r\n";
  }
  PutBytes("WRLST3.TXT", list);
  const std::string expected = Expected(list, 46, true);
  const size_t list_bytes = list.size(), list_kb = list_bytes / 1024;
  list = std::string();
  // Sorted in parts from exactly its own size on.
  const sup::detail::SortSizes in_parts{list_bytes, 64 << 10, 256 << 10, 1 << 20, 4 << 10};
  const long growth = MemoryGrowthKb(
      [&] { return sup::detail::SortLines("WRLST3.TXT", "SORTFIDE", true, 46, in_parts); });
  if (growth == -2) GTEST_SKIP() << "no peak of resident memory to be read";
  ASSERT_GE(growth, 0);
  EXPECT_LT(static_cast<size_t>(growth), list_kb * 2 / 3) << "a list of " << list_kb << " kB";
  EXPECT_TRUE(FileBytes("SORTFIDE") == expected);
}

// A sorted copy the disk has no room for: the command fails, the old copy stays, and no
// temporary is left.
TEST_F(LineSortTest, AnOutputThatCannotBeWrittenKeepsTheOldOne) {
  ListMaker maker(7);
  PutBytes("WRLST3.TXT", maker.List({40000, 2000, false}));
  PutBytes("SORTFIDE", "old");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1 << 20, 1 << 20};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(sup::RunCommand("SORT  /R /+46 WRLST3.TXT /O SORTFIDE") ? 1 : 0);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(FileBytes("SORTFIDE"), "old");
  for (const auto& e : fs::directory_iterator("."))
    EXPECT_EQ(e.path().filename().string().rfind(".SORTFIDE.", 0), std::string::npos);
}

}  // namespace
