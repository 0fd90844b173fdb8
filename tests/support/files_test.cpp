#include "support/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "harness/children.h"
#include "harness/error_of.h"
#include "harness/file_bytes.h"
#include "support/commands.h"
#include "support/errors.h"
#include "support/headless.h"
#include "support/test_hooks.h"
#include "temp_dir_test_base.h"

namespace {

namespace fs = std::filesystem;
using harness::ErrorOf;
using harness::FileBytes;
using harness::PutBytes;
using sup::FileMode;

class FilesTest : public InTempDir {};

struct ReadCase {
  std::string bytes;
  std::vector<std::string> items;
};

// Reads with `read` until the end of the file.
std::vector<std::string> ReadAll(const std::string& bytes,
                                 const std::function<std::string()>& read) {
  PutBytes("IN.TXT", bytes);
  sup::OpenFile("IN.TXT", FileMode::kInput, 1);
  std::vector<std::string> items;
  while (!sup::AtEndOfFile(1) && items.size() < 20) items.push_back(read());
  sup::CloseFile(1);
  return items;
}

TEST_F(FilesTest, ReadFieldSplitsItems) {
  const std::vector<ReadCase> cases = {
      {"\"ROSSI, MARIO\",1850,  20  \r\n", {"ROSSI, MARIO", "1850", "20"}},
      {"\"AB\" rest skipped,next\r\n", {"AB", "next"}},
      {"\"no closing, quote\r\nX\r\n", {"no closing, quote", "X"}},
      {"a,,b\r\n", {"a", "", "b"}},
      {"a,\r\n", {"a", ""}},
      {"\r\nx\r\n", {"", "x"}},
      {"\t x y ,z\n", {"x y", "z"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a,b", {"a", "b"}},
      {"a\r\n\032b\r\n", {"a"}},
      {"\032a", {}},
      {"", {}},
  };
  for (const ReadCase& c : cases)
    EXPECT_EQ(ReadAll(c.bytes, [] { return sup::ReadField(1); }), c.items) << c.bytes;
}

TEST_F(FilesTest, ReadNumberAndReadLine) {
  auto number = [] { return std::to_string(sup::ReadNumber(1)); };
  auto n = [](double v) { return std::to_string(v); };
  const std::vector<ReadCase> numbers = {
      {"  12 , -3.5", {n(12), n(-3.5)}},
      {"1\r\n2\n\n  3\r\n", {n(1), n(2), n(3)}},
      {"12abc,abc", {n(12), n(0)}},
      {"5,,6", {n(5), n(0), n(6)}},
      {"7\r\n\0328", {n(7)}},
  };
  for (const ReadCase& c : numbers) EXPECT_EQ(ReadAll(c.bytes, number), c.items) << c.bytes;

  const std::vector<ReadCase> lines = {
      {"one\r\ntwo\nthree\rfour", {"one", "two", "three", "four"}},
      {"a\r\n\r\n  b, \"c\"\r\n", {"a", "", "  b, \"c\""}},
      {"x\x1aignored\r\n", {"x"}},
  };
  for (const ReadCase& c : lines)
    EXPECT_EQ(ReadAll(c.bytes, [] { return sup::ReadLine(1); }), c.items) << c.bytes;
}

TEST_F(FilesTest, ReadingPastTheEndIsError62) {
  const std::vector<std::function<void()>> readers = {
      [] { sup::ReadField(1); }, [] { sup::ReadNumber(1); }, [] { sup::ReadLine(1); }};
  for (const auto& read : readers) {
    PutBytes("IN.TXT", "1\r\n");
    sup::OpenFile("IN.TXT", FileMode::kInput, 1);
    EXPECT_FALSE(sup::AtEndOfFile(1));
    EXPECT_EQ(ErrorOf(read), 0);
    EXPECT_TRUE(sup::AtEndOfFile(1));
    EXPECT_EQ(ErrorOf(read), sup::kInputPastEnd);
    sup::CloseFile(1);
  }
  // ReadNumber skips line ends before it finds there is nothing left.
  PutBytes("IN.TXT", "1\r\n\r\n");
  sup::OpenFile("IN.TXT", FileMode::kInput, 1);
  EXPECT_EQ(sup::ReadNumber(1), 1);
  EXPECT_EQ(ErrorOf([] { sup::ReadNumber(1); }), sup::kInputPastEnd);
}

// A file that ends inside its last line was cut short: the line's end, or the closing quote
// of a quoted item, is missing. A line end of any kind, or byte 26 after it, makes it whole.
TEST_F(FilesTest, ALastLineCutShortIsToldAndRefused) {
  enum Reader { kField, kNumber, kLine };
  struct Case {
    const char* what;
    std::string bytes;
    Reader reader;
    bool cut;  // after reading the file to its end
  };
  const Case cases[] = {
      {"a record whole", "\"ROSSI\"\r\n\"BIANCHI\"\r\n", kField, false},
      {"a record without its quote and line end", "\"ROSSI\"\r\n\"BIANC", kField, true},
      {"a record without its line end", "\"ROSSI\"\r\n\"BIANCHI\"", kField, true},
      {"a record without its quote", "\"ROSSI\"\r\n\"BIANCHI\r\n", kField, true},
      {"a record whose CR alone is left", "\"ROSSI\"\r\n\"BIANCHI\"\r", kField, false},
      {"a record ended by LF", "\"ROSSI\"\n\"BIANCHI\"\n", kField, false},
      {"a record then byte 26", "\"ROSSI\"\r\n\032\"BI", kField, false},
      {"a record cut before byte 26", "\"ROSSI\"\r\n\"BI\032\r\n", kField, true},
      {"blanks after the quote", "\"ROSSI\"  ", kField, true},
      {"a number whole", "1850,30\r\n1700,20\r\n", kNumber, false},
      {"a number cut", "1850,30\r\n1700,2", kNumber, true},
      {"a line whole", "uno\r\ndue\r\n", kLine, false},
      {"a line cut", "uno\r\ndu", kLine, true},
  };
  for (const Case& c : cases) {
    PutBytes("IN.TXT", c.bytes);
    sup::File file("IN.TXT", FileMode::kInput, 1);
    while (!file.AtEnd()) {
      EXPECT_FALSE(file.EndedInsideLine()) << c.what;  // only the last line can be cut
      if (c.reader == kField) file.ReadField();
      if (c.reader == kNumber) file.ReadNumber();
      if (c.reader == kLine) file.ReadLine();
    }
    EXPECT_EQ(file.EndedInsideLine(), c.cut) << c.what;
    EXPECT_EQ(ErrorOf([&] { file.RequireWholeLine(); }), c.cut ? sup::kInputPastEnd : 0) << c.what;
  }
  // Items of one line: only the file's end inside the line counts.
  PutBytes("IN.TXT", "\"A\",1 2\r\n");
  sup::File file("IN.TXT", FileMode::kInput, 1);
  file.ReadField();
  EXPECT_FALSE(file.EndedInsideLine());
  file.ReadNumber();
  EXPECT_FALSE(file.EndedInsideLine());
}

TEST_F(FilesTest, WritesExactBytes) {
  struct Case {
    std::vector<sup::PictureValue> items;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {{"ROSSI", 1850, 20}, "\"ROSSI\",1850,20\r\n"},
      {{5, -1, 0.5f, 0}, "5,-1,.5,0\r\n"},
      {{"a,b", ""}, "\"a,b\",\"\"\r\n"},
      {{}, "\r\n"},
  };
  for (const Case& c : cases) {
    sup::OpenFile("OUT.TXT", FileMode::kOutput, 2);
    sup::WriteFields(2, c.items);
    sup::CloseFile(2);
    EXPECT_EQ(FileBytes("OUT.TXT"), c.bytes);
  }
  sup::OpenFile("OUT.TXT", FileMode::kOutput, 2);
  sup::WriteText(2, "ab", false);
  sup::WriteText(2, std::string("c\0\x1a", 3), true);
  EXPECT_EQ(sup::FileLength(2), 7);
  sup::CloseFile(2);
  EXPECT_EQ(FileBytes("OUT.TXT"), std::string("abc\0\x1a\r\n", 7));

  // Append adds at the end of an existing file, and creates a missing one.
  sup::OpenFile("OUT.TXT", FileMode::kAppend, 3);
  EXPECT_EQ(sup::FileLength(3), 7);
  sup::WriteFields(3, {"x"});
  EXPECT_EQ(sup::FileLength(3), 12);
  sup::CloseAllFiles();
  EXPECT_EQ(FileBytes("OUT.TXT"), std::string("abc\0\x1a\r\n\"x\"\r\n", 12));
  sup::OpenFile("NEW.TXT", FileMode::kAppend, 3);
  sup::WriteText(3, "n", true);
  sup::CloseAllFiles();
  EXPECT_EQ(FileBytes("NEW.TXT"), "n\r\n");
}

TEST_F(FilesTest, ErrorCodes) {
  PutBytes("IN.TXT", "x\r\n");
  fs::create_directory("SUB");
  using Mode = FileMode;
  struct Case {
    const char* what;
    const char* first;  // opened as number 1 (record length 10) before the action, if given
    FileMode first_mode;
    std::function<void()> action;
    int code;
  };
  auto open = [](std::string name, FileMode mode, int number, int length = 128) {
    return [=] { sup::OpenFile(name, mode, number, length); };
  };
  auto bind = [] { sup::BindFields(1, {4, 6}); };
  const std::vector<Case> cases = {
      {"number 0", nullptr, Mode::kInput, open("IN.TXT", Mode::kInput, 0), 52},
      {"number 256", nullptr, Mode::kInput, open("IN.TXT", Mode::kInput, 256), 52},
      {"read not open", nullptr, Mode::kInput, [] { sup::ReadLine(3); }, 52},
      {"close number 0", nullptr, Mode::kInput, [] { sup::CloseFile(0); }, 52},
      {"close not open", nullptr, Mode::kInput, [] { sup::CloseFile(3); }, 0},
      {"missing input", nullptr, Mode::kInput, open("NONE.TXT", Mode::kInput, 2), 53},
      {"directory input", nullptr, Mode::kInput, open("SUB", Mode::kInput, 2), 75},
      {"directory output", nullptr, Mode::kInput, open("SUB", Mode::kOutput, 2), 75},
      {"write to input", "IN.TXT", Mode::kInput, [] { sup::WriteText(1, "a", true); }, 54},
      {"fields to random", "R", Mode::kRandom, [] { sup::WriteFields(1, {1}); }, 54},
      {"read from output", "O", Mode::kOutput, [] { sup::ReadField(1); }, 54},
      {"read from random", "R", Mode::kRandom, [] { sup::ReadLine(1); }, 54},
      {"end of append", "O", Mode::kAppend, [] { sup::AtEndOfFile(1); }, 54},
      {"record of input", "IN.TXT", Mode::kInput, [] { sup::ReadRecord(1, 1); }, 54},
      {"fields of output", "O", Mode::kOutput, [] { sup::BindFields(1, {1}); }, 54},
      {"number open", "IN.TXT", Mode::kInput, open("O", Mode::kOutput, 1), 55},
      {"output of a file read", "IN.TXT", Mode::kInput, open("in.txt", Mode::kOutput, 2), 55},
      {"input of a file written", "IN.TXT", Mode::kAppend, open("IN.TXT", Mode::kInput, 2), 55},
      {"two random", "R", Mode::kRandom, open("r", Mode::kRandom, 2), 55},
      {"two readers", "IN.TXT", Mode::kInput, open("IN.TXT", Mode::kInput, 2), 0},
      {"record 0", "R", Mode::kRandom, [] { sup::ReadRecord(1, 0); }, 63},
      {"record 2^31", "R", Mode::kRandom, [] { sup::ReadRecord(1, 1LL << 31); }, 0},
      {"record 2^31+1", "R", Mode::kRandom, [] { sup::WriteRecord(1, (1LL << 31) + 1); }, 63},
      {"empty name", nullptr, Mode::kInput, open("", Mode::kOutput, 2), 64},
      {"slash", nullptr, Mode::kInput, open("SUB/X", Mode::kOutput, 2), 64},
      {"backslash", nullptr, Mode::kInput, open("SUB\\X", Mode::kOutput, 2), 64},
      {"dot", nullptr, Mode::kInput, open(".", Mode::kInput, 2), 64},
      {"dot dot", nullptr, Mode::kInput, open("..", Mode::kInput, 2), 64},
      {"nul", nullptr, Mode::kInput, open(std::string("A\0B", 3), Mode::kOutput, 2), 64},
      {"record length 0", nullptr, Mode::kInput, open("R", Mode::kRandom, 2, 0), 5},
      {"record length 32768", nullptr, Mode::kInput, open("R", Mode::kRandom, 2, 32768), 5},
      {"record length 32767", nullptr, Mode::kInput, open("R", Mode::kRandom, 2, 32767), 0},
      {"field overflow", "R", Mode::kRandom,
       [] {
         sup::BindFields(1, {4, 7});
       },
       50},
      {"field 0", "R", Mode::kRandom,
       [&] {
         bind();
         sup::PutField(1, 0, "a");
       },
       9},
      {"field 3", "R", Mode::kRandom,
       [&] {
         bind();
         sup::FieldText(1, 3);
       },
       9},
      {"right field 3", "R", Mode::kRandom,
       [&] {
         bind();
         sup::PutFieldRight(1, 3, "a");
       },
       9},
  };
  for (const Case& c : cases) {
    if (c.first != nullptr) sup::OpenFile(c.first, c.first_mode, 1, 10);
    EXPECT_EQ(ErrorOf(c.action), c.code) << c.what;
    sup::detail::ResetFiles();
  }
  EXPECT_EQ(FileBytes("IN.TXT"), "x\r\n");
}

TEST_F(FilesTest, NamesMatchInAnyCase) {
  PutBytes("dudavara.txt", "lower\r\n");
  PutBytes("ab", "lower");
  PutBytes("AB", "upper");
  struct Case {
    const char* name;
    const char* resolved;
    bool exists;
  };
  const std::vector<Case> cases = {
      {"DUDAVARA.TXT", "dudavara.txt", true},
      {"DudaVara.Txt", "dudavara.txt", true},
      {"ab", "ab", true},
      {"Ab", "AB", true},  // byte order: "AB" first
      {"NONE", "NONE", false},
      {"a/b", "a/b", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sup::ResolveName(c.name), c.resolved) << c.name;
    EXPECT_EQ(sup::FileExists(c.name), c.exists) << c.name;
  }

  sup::OpenFile("DUDAVARA.TXT", FileMode::kInput, 1);
  EXPECT_EQ(sup::ReadLine(1), "lower");
  sup::CloseFile(1);

  // A rewrite spelt otherwise replaces the existing file rather than adding a second one.
  PutBytes("x1.a", "old");
  sup::OpenFile("X1.A", FileMode::kOutput, 1);
  sup::WriteText(1, "new", false);
  sup::CloseFile(1);
  EXPECT_EQ(FileBytes("x1.a"), "new");
  EXPECT_FALSE(fs::exists("X1.A"));

  // A file not yet on disk but open for output is the same file in any spelling.
  sup::OpenFile("Fresh", FileMode::kOutput, 1);
  EXPECT_EQ(ErrorOf([] { sup::OpenFile("FRESH", FileMode::kOutput, 2); }), 55);
}

TEST_F(FilesTest, RandomRecords) {
  sup::OpenFile("R.DAT", FileMode::kRandom, 1, 10);
  EXPECT_FALSE(sup::AtEndOfFile(1));
  sup::BindFields(1, {4, 6});
  struct Put {
    std::string left, right, record;
  };
  const std::vector<Put> puts = {
      {"AB", "123", "AB     123"},
      {"ABCDEFG", "1234567", "ABCD123456"},  // both cut keeping the left part
      {"", "", "          "},
      {"WXYZ", "QRSTUV", "WXYZQRSTUV"},
  };
  for (size_t i = 0; i < puts.size(); ++i) {
    sup::PutField(1, 1, puts[i].left);
    sup::PutFieldRight(1, 2, puts[i].right);
    EXPECT_EQ(sup::RecordText(1), puts[i].record);
    sup::WriteRecord(1, static_cast<long long>(i) + 1);
  }
  EXPECT_EQ(sup::FileLength(1), 40);

  sup::ReadRecord(1, 2);
  EXPECT_EQ(sup::FieldText(1, 1), "ABCD");
  EXPECT_EQ(sup::FieldText(1, 2), "123456");
  EXPECT_FALSE(sup::AtEndOfFile(1));
  // Record 3 rewritten after the read fetched it along with record 2.
  sup::PutField(1, 1, "NEW");
  sup::WriteRecord(1, 3);
  sup::ReadRecord(1, 3);
  EXPECT_EQ(sup::RecordText(1), "NEW 123456");
  sup::ReadRecord(1, 5);
  EXPECT_EQ(sup::RecordText(1), std::string(10, '\0'));
  EXPECT_TRUE(sup::AtEndOfFile(1));
  sup::ReadRecord(1, 4);
  EXPECT_FALSE(sup::AtEndOfFile(1));
  // Writing past the end grows the file; the gap reads as zero bytes.
  sup::WriteRecord(1, 7);
  EXPECT_EQ(sup::FileLength(1), 70);
  sup::ReadRecord(1, 6);
  EXPECT_EQ(sup::RecordText(1), std::string(10, '\0'));
  sup::CloseFile(1);
  EXPECT_EQ(FileBytes("R.DAT").substr(0, 30), "AB     123ABCD123456NEW 123456");

  // A file ending inside a record: the bytes there, then zero bytes, and the end state.
  PutBytes("P.DAT", "0123456789abcde");
  sup::OpenFile("p.dat", FileMode::kRandom, 2, 10);
  sup::ReadRecord(2, 2);
  EXPECT_EQ(sup::RecordText(2), std::string("abcde\0\0\0\0\0", 10));
  EXPECT_TRUE(sup::AtEndOfFile(2));
}

TEST_F(FilesTest, RandomReadsStayCoherentOverManyRecords) {
  // 100-byte records do not divide the read-ahead, so records straddle its edges.
  const int count = 3000;
  auto text = [](int i, char tag) { return std::string(1, tag) + std::to_string(i); };
  sup::OpenFile("BIG.DAT", FileMode::kRandom, 1, 100);
  sup::BindFields(1, {50, 50});
  for (int i = 1; i <= count; ++i) {
    sup::PutField(1, 1, text(i, 'a'));
    sup::WriteRecord(1, i);
  }
  auto padded = [](std::string s) {
    s.resize(50, ' ');
    return s;
  };
  for (int i = 1; i <= count; ++i) {
    sup::ReadRecord(1, i);
    // Every record but the first was rewritten just before its read.
    ASSERT_EQ(sup::FieldText(1, 1), padded(text(i, i == 1 ? 'a' : 'b'))) << i;
    sup::PutField(1, 1, text(i + 1, 'b'));
    if (i < count) sup::WriteRecord(1, i + 1);
  }
  sup::ReadRecord(1, count + 1);
  EXPECT_TRUE(sup::AtEndOfFile(1));
}

TEST_F(FilesTest, RewriteGoesThroughATemporary) {
  PutBytes("LIST.A", "old bytes");
  sup::OpenFile("LIST.A", FileMode::kOutput, 1);
  sup::WriteText(1, "new", true);
  sup::WriteText(1, std::string(100000, 'x'), false);  // more than the write buffer
  EXPECT_EQ(FileBytes("LIST.A"), "old bytes");
  // A hidden temporary of its own name: ".LIST.A." six characters ".tmp".
  auto temporaries = [] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) {
      const std::string name = e.path().filename();
      if (name != ".LIST.A.tmp" && name.rfind(".LIST.A.", 0) == 0) names.push_back(name);
    }
    return names;
  };
  ASSERT_EQ(temporaries().size(), 1u);
  EXPECT_EQ(temporaries()[0].size(), std::string(".LIST.A.123456.tmp").size());
  sup::CloseFile(1);
  EXPECT_EQ(FileBytes("LIST.A").substr(0, 5), "new\r\n");
  EXPECT_EQ(fs::file_size("LIST.A"), 100005u);
  EXPECT_TRUE(temporaries().empty());

  // A file already at a temporary's place is never written into.
  PutBytes(".LIST.A.tmp", "stale stale stale");
  sup::OpenFile("LIST.A", FileMode::kOutput, 1);
  sup::WriteText(1, "fresh", false);
  sup::CloseAllFiles();
  EXPECT_EQ(FileBytes("LIST.A"), "fresh");
  EXPECT_EQ(FileBytes(".LIST.A.tmp"), "stale stale stale");
}

TEST_F(FilesTest, RewriteKilledHalfWayLeavesOldFile) {
  PutBytes("LIST.A", "old bytes");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sup::OpenFile("LIST.A", FileMode::kOutput, 1);
    for (int i = 0; i < 5000; ++i) sup::WriteText(1, "half written line", true);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(FileBytes("LIST.A"), "old bytes");
}

TEST_F(FilesTest, FailedWriteNeverReplacesOldFile) {
  PutBytes("LIST.A", "old bytes");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A file size limit makes the writes fail as a full disk would.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    int code = ErrorOf([] {
      sup::OpenFile("LIST.A", FileMode::kOutput, 1);
      for (int i = 0; i < 10000; ++i) sup::WriteText(1, "line that will not fit", true);
    });
    int at_close = ErrorOf([] { sup::CloseFile(1); });
    _exit(code == 0 || at_close != 0 ? 100 + at_close : code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), sup::kPathFileAccess);  // EFBIG is no code of its own
  EXPECT_EQ(FileBytes("LIST.A"), "old bytes");
  EXPECT_FALSE(fs::exists(".LIST.A.tmp"));
}

TEST_F(FilesTest, AbandonDropsOnlyPendingOutput) {
  PutBytes("LIST.A", "old bytes");
  PutBytes("IN.TXT", "one\r\ntwo\r\n");
  sup::OpenFile("LIST.A", FileMode::kOutput, 1);
  sup::WriteText(1, "never", true);
  sup::OpenFile("IN.TXT", FileMode::kInput, 2);
  EXPECT_EQ(sup::ReadLine(2), "one");
  sup::OpenFile("APP.TXT", FileMode::kAppend, 3);
  sup::WriteText(3, "kept", true);

  sup::detail::AbandonPendingOutput();
  EXPECT_EQ(FileBytes("LIST.A"), "old bytes");
  EXPECT_FALSE(fs::exists(".LIST.A.tmp"));
  EXPECT_EQ(ErrorOf([] { sup::WriteText(1, "x", true); }), sup::kBadFileNumber);
  EXPECT_EQ(sup::ReadLine(2), "two");
  sup::CloseAllFiles();
  EXPECT_EQ(FileBytes("APP.TXT"), "kept\r\n");

  sup::OpenFile("LIST.A", FileMode::kOutput, 1);
  sup::WriteText(1, "never", true);
  sup::detail::ResetFiles();
  EXPECT_EQ(FileBytes("LIST.A"), "old bytes");
  EXPECT_FALSE(fs::exists(".LIST.A.tmp"));
}

TEST_F(FilesTest, WholeFileHelpers) {
  PutBytes("Data.Txt", "old");
  EXPECT_TRUE(sup::detail::WriteWholeFile("DATA.TXT", std::string("a\0b", 3)));
  EXPECT_FALSE(fs::exists("DATA.TXT"));
  std::string bytes;
  EXPECT_TRUE(sup::detail::ReadWholeFile("data.txt", &bytes));
  EXPECT_EQ(bytes, std::string("a\0b", 3));
  EXPECT_FALSE(sup::detail::ReadWholeFile("MISSING", &bytes));
  EXPECT_EQ(bytes, "") << "a failed read leaves no bytes of an earlier one";
  EXPECT_FALSE(sup::detail::WriteWholeFile("A/B", "x"));
}

// The hidden files of the folder: a temporary left behind would be one.
std::vector<std::string> HiddenFiles() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator("."))
    if (e.path().filename().string()[0] == '.') names.push_back(e.path().filename().string());
  return names;
}

// A program kept open for a whole tournament saves and drops rewrites by the thousand: none of
// them may keep a descriptor (the lock of its temporary) once its file is renamed or removed.
// A child does each a few hundred times with only a few descriptors to spare, then opens
// files as a program does.
TEST_F(FilesTest, RewritesSavedOrDroppedKeepNoDescriptor) {
  struct Case {
    const char* what;
    std::function<bool()> rewrite;  // false: it did not go as it should
    const char* after;              // LIST.A afterwards
  };
  const Case cases[] = {
      {"a numbered file saved",
       [] {
         sup::OpenFile("LIST.A", FileMode::kOutput, 1);
         sup::WriteText(1, "saved", true);
         sup::CloseFile(1);
         return true;
       },
       "saved\r\n"},
      {"a numbered file dropped by the error trap",
       [] {
         sup::OpenFile("LIST.A", FileMode::kOutput, 1);
         sup::WriteText(1, "dropped", true);
         sup::detail::AbandonPendingOutput();
         return true;
       },
       "old\r\n"},
      {"a file handle left by an error",
       [] {
         try {
           sup::File file("LIST.A", FileMode::kOutput, 1);
           file.WriteText("dropped", true);
           sup::Raise(sup::kDiskFull);
         } catch (const sup::Error& e) {
           return e.code() == sup::kDiskFull;
         }
         return false;
       },
       "old\r\n"},
      {"a whole file written", [] { return sup::detail::WriteWholeFile("LIST.A", "whole"); },
       "whole"},
  };
  for (const Case& c : cases) {
    PutBytes("LIST.A", "old\r\n");
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // What is open now, and a margin for the sanitizers' own needs.
      const int lowest_free = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      close(lowest_free);
      rlimit limit{};
      getrlimit(RLIMIT_NOFILE, &limit);
      limit.rlim_cur = static_cast<rlim_t>(lowest_free + 16);
      setrlimit(RLIMIT_NOFILE, &limit);
      for (int i = 1; i <= 300; ++i) {
        bool done = false;
        const int code = ErrorOf([&] { done = c.rewrite(); });
        if (code != 0 || !done) {
          std::fprintf(stderr, "%s: error %d at rewrite %d\n", c.what, code, i);
          _exit(1);
        }
      }
      // Then as many files open at once as a program keeps: a descriptor kept by each
      // rewrite would have left too few for them.
      for (int number = 1; number <= 8; ++number) {
        if (const int code =
                ErrorOf([number] { sup::OpenFile("LIST.A", FileMode::kInput, number); })) {
          std::fprintf(stderr, "%s: error %d at open %d\n", c.what, code, number);
          _exit(1);
        }
      }
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what;
    EXPECT_EQ(FileBytes("LIST.A"), c.after) << c.what;
    EXPECT_TRUE(HiddenFiles().empty()) << c.what;
  }
}

TEST_F(FilesTest, AFileHandleClosesItsFileWhicheverWayTheRoutineEnds) {
  struct Case {
    const char* what;
    FileMode mode;
    bool closed;  // the routine calls Close()
    bool error;   // then an error leaves the routine
    const char* after;
  };
  const std::vector<Case> cases = {
      {"input closed", FileMode::kInput, true, false, "old\r\n"},
      {"input left by an error", FileMode::kInput, false, true, "old\r\n"},
      {"output closed", FileMode::kOutput, true, false, "new\r\n"},
      {"output closed, then an error", FileMode::kOutput, true, true, "new\r\n"},
      {"output left by an error", FileMode::kOutput, false, true, "old\r\n"},
      {"output left without its close", FileMode::kOutput, false, false, "old\r\n"},
      {"append left by an error", FileMode::kAppend, false, true, "old\r\nnew\r\n"},
  };
  for (const Case& c : cases) {
    PutBytes("F.TXT", "old\r\n");
    try {
      sup::File file("F.TXT", c.mode, 1);
      if (c.mode == FileMode::kInput)
        EXPECT_EQ(file.ReadLine(), "old") << c.what;
      else
        file.WriteText("new", true);
      if (c.closed) file.Close();
      if (c.error) sup::Raise(sup::kDiskFull);
    } catch (const sup::Error&) {
    }
    EXPECT_EQ(FileBytes("F.TXT"), c.after) << c.what;
    EXPECT_EQ(ErrorOf([] { sup::ReadLine(1); }), sup::kBadFileNumber) << c.what;
    EXPECT_TRUE(HiddenFiles().empty()) << c.what;
  }
}

// A handle closes its own opening only: the number closed and opened again by another
// routine stays open, and a handle whose open failed closes nothing.
TEST_F(FilesTest, AFileHandleLeavesOtherOpeningsOfItsNumberAlone) {
  PutBytes("A.TXT", "a\r\n");
  PutBytes("B.TXT", "b\r\n");
  for (const bool close : {true, false}) {
    {
      sup::File a("A.TXT", FileMode::kInput, 1);
      sup::CloseFile(1);
      sup::OpenFile("B.TXT", FileMode::kInput, 1);
      if (close) a.Close();  // else left at the end of the block
    }
    EXPECT_EQ(ErrorOf([] { sup::File again("A.TXT", FileMode::kInput, 1); }), sup::kFileAlreadyOpen)
        << close;
    EXPECT_EQ(sup::ReadLine(1), "b") << close;
    sup::CloseFile(1);
  }

  EXPECT_FALSE(sup::File::TryInput("NONE.TXT", 2));
  EXPECT_EQ(sup::ErrorCode(), sup::kFileNotFound);
  EXPECT_EQ(ErrorOf([] { sup::ReadLine(2); }), sup::kBadFileNumber);
  std::optional<sup::File> b = sup::File::TryInput("b.txt", 2);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->ReadField(), "b");
  EXPECT_TRUE(b->AtEnd());
}

// Only a file that is not there is missing: TryInput gives none for it alone, and the look-up
// of the folder says the same. A folder in the file's place (in any case of its name), or a
// link out of the folder, is raised at the step in force, with nothing left open.
TEST_F(FilesTest, TryInputGivesNoneOnlyForAFileThatIsNotThere) {
  PutBytes("HERE.TXT", "x\r\n");
  fs::create_directory("T1.AEL");
  fs::create_directory("t2.ael");
  fs::create_symlink("NOWHERE.TXT", "LINK.TXT");  // in the folder, to no file
  fs::create_symlink(scratch_ / "outside", "OUT.TXT");
  struct Case {
    const char* what;
    const char* name;
    bool opened;
    int raised;  // 0: none
  };
  const Case cases[] = {
      {"a file", "HERE.TXT", true, 0},
      {"no file", "NONE.TXT", false, 0},
      {"a link in the folder to no file", "LINK.TXT", false, 0},
      {"a folder in its place", "T1.AEL", false, sup::kPathFileAccess},
      {"a folder of the name in another case", "T2.AEL", false, sup::kPathFileAccess},
      {"a link out of the folder", "OUT.TXT", false, sup::kPermissionDenied},
  };
  for (const Case& c : cases) {
    sup::SetStep(3500);
    bool opened = false;
    int raised = 0;
    try {
      opened = sup::File::TryInput(c.name, 1).has_value();
    } catch (const sup::Error& e) {
      raised = e.code();
      EXPECT_EQ(e.line(), 3500) << c.what;
    }
    EXPECT_EQ(opened, c.opened) << c.what;
    EXPECT_EQ(raised, c.raised) << c.what;
    EXPECT_EQ(sup::FileMissing(c.name), !c.opened && c.raised == 0) << c.what;
    EXPECT_EQ(ErrorOf([] { sup::ReadLine(1); }), sup::kBadFileNumber) << c.what;
  }
  // The pager's whole-file read tells the two apart as well.
  std::string bytes;
  int error = 0;
  EXPECT_FALSE(sup::detail::ReadWholeFile("NONE.TXT", &bytes, &error));
  EXPECT_EQ(error, sup::kFileNotFound);
  EXPECT_FALSE(sup::detail::ReadWholeFile("T1.AEL", &bytes, &error));
  EXPECT_EQ(error, sup::kPathFileAccess);
}

// A FIFO is there, and is no file to read or write: every open of it is error 75 at once,
// never a wait for a program at its other end, and the FIFO stays as it was. Each case runs in
// a child of its own, so that an open that waits fails it in bounded time.
TEST_F(FilesTest, AFifoAtTheNameIsError75AndNoOpenWaitsOnIt) {
  constexpr int kNotDone = 255;  // a command that did not come out
  auto code_of = [](FileMode mode, const char* name) {
    return [=] { return ErrorOf([=] { sup::OpenFile(name, mode, 1, 10); }); };
  };
  struct Case {
    const char* what;
    const char* fifo;             // the name it has in the folder
    const char* name;             // as the routine spells it
    std::function<int()> action;  // the error code it meets
    int code;
  };
  const Case cases[] = {
      {"an input", "IN.TXT", "IN.TXT", code_of(FileMode::kInput, "IN.TXT"), 75},
      {"an input found in another case", "dudavara.txt", "DUDAVARA.TXT",
       code_of(FileMode::kInput, "DUDAVARA.TXT"), 75},
      {"an append", "LOG.TXT", "LOG.TXT", code_of(FileMode::kAppend, "LOG.TXT"), 75},
      {"a file written in place", "LIST.A", "LIST.A", code_of(FileMode::kRandom, "LIST.A"), 75},
      // Never none, as for a file that is not there.
      {"an input that may be missing", "T1.AEL", "T1.AEL",
       [] { return ErrorOf([] { sup::File::TryInput("T1.AEL", 1); }); }, 75},
      {"a whole-file read", "README7.txt", "README7.txt",
       [] {
         std::string bytes;
         int error = 0;
         return sup::detail::ReadWholeFile("README7.txt", &bytes, &error) ? 0 : error;
       },
       75},
      {"a copy of it", "SRC", "SRC", [] { return sup::RunCommand("COPY SRC DST") ? 0 : kNotDone; },
       kNotDone},
      {"a sort of it onto itself", "WRLST3.TXT", "WRLST3.TXT",
       [] { return sup::RunCommand("SORT /R /+46 WRLST3.TXT /O WRLST3.TXT") ? 0 : kNotDone; },
       kNotDone},
      // A regular file as the folder is listed, a FIFO by the time it is packed.
      {"a file of an archive", "PACK.A", "PACK.A",
       [] {
         fs::rename("PACK.A", "PACK.FIFO");
         PutBytes("PACK.A", "x");
         sup::detail::SetFileChangeHook([] {
           if (fs::exists("PACK.FIFO")) fs::rename("PACK.FIFO", "PACK.A");
         });
         return sup::RunCommand("7z a PACK PACK.*") ? 0 : kNotDone;
       },
       kNotDone},
  };
  std::vector<std::function<int()>> actions;
  for (const Case& c : cases) {
    ASSERT_EQ(mkfifo(c.fifo, 0600), 0) << c.what;
    actions.push_back([&c] {
      const int code = c.action();
      // Nothing is left open under the number.
      return ErrorOf([] { sup::ReadLine(1); }) == sup::kBadFileNumber ? code : 0;
    });
  }
  const std::vector<int> codes = harness::ExitsInChildren(actions);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(codes[i], c.code) << c.what << (codes[i] == -1 ? ": it waited, or crashed" : "");
    EXPECT_FALSE(sup::FileMissing(c.name)) << c.what;
    EXPECT_TRUE(fs::is_fifo(c.fifo)) << c.what;
  }
  EXPECT_EQ(harness::FileNames("."),
            (std::vector<std::string>{"IN.TXT", "LIST.A", "LOG.TXT", "PACK.A", "README7.txt", "SRC",
                                      "T1.AEL", "WRLST3.TXT", "dudavara.txt"}));
}

// Without a handler, the operator who goes on past an error goes on after the file operation
// that raised it, which did nothing.
TEST_F(FilesTest, GoingOnPastAnUnhandledErrorSkipsTheOperation) {
  PutBytes("IN.TXT", "x\r\n");
  sup::HeadlessBackend backend(sup::KeyScript().Key('y').Key('y').Key('y'));
  std::vector<int> codes;
  std::string read = "?", kept;
  sup::RunHeadless(backend, [&] {
    sup::OpenFile("NONE.TXT", FileMode::kInput, 1);
    codes.push_back(sup::ErrorCode());
    read = sup::ReadField(1);
    codes.push_back(sup::ErrorCode());
    sup::OpenFile("IN.TXT", FileMode::kInput, 1);
    { sup::File again("IN.TXT", FileMode::kInput, 1); }
    codes.push_back(sup::ErrorCode());
    kept = sup::ReadLine(1);
    return 0;
  });
  EXPECT_EQ(codes,
            (std::vector<int>{sup::kFileNotFound, sup::kBadFileNumber, sup::kFileAlreadyOpen}));
  EXPECT_EQ(read, "");
  EXPECT_EQ(kept, "x");
  EXPECT_TRUE(backend.script().empty());
}

// What a save did, in turn: "change" for each call that changes a file, "data" and "names" for
// each sync of a file's data and of the folder's names.
std::vector<std::string> save_steps;
void NoteChange() { save_steps.push_back("change"); }
void NoteSync(bool folder) { save_steps.push_back(folder ? "names" : "data"); }

// The steps of every save made while it is there, from none.
struct WatchingSaves {
  WatchingSaves() {
    save_steps.clear();
    sup::detail::SetFileChangeHook(NoteChange);
    sup::detail::SetSyncHook(NoteSync);
  }
  ~WatchingSaves() {
    sup::detail::SetFileChangeHook(nullptr);
    sup::detail::SetSyncHook(nullptr);
  }
};

// Every sync of a file's data answers `err` while it is there: a failing disk's (EIO), or a file
// system's that takes no sync (EINVAL).
struct FailingSyncs {
  explicit FailingSyncs(int err) { sup::detail::SetSyncFault(err); }
  ~FailingSyncs() { sup::detail::SetSyncFault(0); }
};

// A file rewritten whole survives a power cut once its save has returned: its data is on the
// disk before it takes the old file's name, and that name is on the disk before the save ends.
// A file system that takes no sync saves all the same.
TEST_F(FilesTest, ARewriteIsOnTheDiskBeforeItsSaveEnds) {
  struct Case {
    const char* what;
    const char* file;    // the file saved
    std::string begins;  // what it begins with afterwards
    std::function<void()> save;
  };
  const Case cases[] = {
      {"a numbered file", "LIST.A", "new\r\n",
       [] {
         sup::OpenFile("LIST.A", FileMode::kOutput, 1);
         sup::WriteText(1, "new", true);
         sup::CloseFile(1);
       }},
      {"a whole file in one write", "LIST.A", "new\r\n",
       [] { ASSERT_TRUE(sup::detail::WriteWholeFile("LIST.A", "new\r\n")); }},
      {"a set of one file", "LIST.A", "new\r\n",
       [] {
         sup::FileSet files;
         sup::OpenFile("LIST.A", FileMode::kOutput, 1);
         sup::WriteText(1, "new", true);
         sup::CloseFile(1);
         files.Commit();
       }},
      // The copy to rely on after a failure.
      {"the archive", "LISTZ.7z", "7z\xBC\xAF\x27\x1C",
       [] { ASSERT_TRUE(sup::RunCommand("7z a LISTZ LIST.*")); }},
  };
  for (const int sync_answer : {0, EINVAL}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (sync_answer ? ", no sync taken" : ""));
      PutBytes("LIST.A", "old bytes");
      PutBytes("LISTZ.7z", "old bytes");
      {
        WatchingSaves watch;
        FailingSyncs answering(sync_answer);
        EXPECT_EQ(ErrorOf(c.save), 0);
      }
      EXPECT_EQ(FileBytes(c.file).substr(0, c.begins.size()), c.begins);
      // The data synced, the rename, the folder synced: nothing after.
      ASSERT_GE(save_steps.size(), 3u);
      EXPECT_EQ(std::vector<std::string>(save_steps.end() - 3, save_steps.end()),
                (std::vector<std::string>{"data", "change", "names"}));
    }
  }
}

// A set of several files is made whole by its record of intent: each file's data is on the
// disk, then the record's data, then the names of the temporaries it names, before the record
// takes its name; that name on the disk before any file takes its own; the files' names on the
// disk before the record goes.
TEST_F(FilesTest, ASetOfFilesIsRecordedOnTheDiskBeforeItsFilesTakeTheirNames) {
  PutBytes("LIST.A", "old A");
  PutBytes("LIST.B", "old B");
  {
    WatchingSaves watch;
    sup::FileSet files;
    for (const auto& [name, bytes] : {std::pair{"LIST.A", "new A"}, std::pair{"LIST.B", "new B"}}) {
      sup::OpenFile(name, FileMode::kOutput, 1);
      sup::WriteText(1, bytes, false);
      sup::CloseFile(1);
    }
    files.Commit();
  }
  EXPECT_EQ(FileBytes("LIST.A"), "new A");
  EXPECT_EQ(FileBytes("LIST.B"), "new B");
  EXPECT_FALSE(fs::exists(".FESTIVAL.SET"));
  EXPECT_EQ(save_steps,
            (std::vector<std::string>{
                "change", "change", "data",           // LIST.A made, written, synced
                "change", "change", "data",           // LIST.B the same
                "change", "change", "data", "names",  // the record made, written, synced
                "change", "names",                    // the record takes its name
                "change", "change", "names",          // the files take theirs
                "change",                             // the record goes
            }));
}

// Every close of a file written whole as its temporary takes its name answers `err` while it
// is there, as a network file system's close does for a write it could not make (EIO).
struct FailingCloses {
  explicit FailingCloses(int err) { sup::detail::SetCloseFault(err); }
  ~FailingCloses() { sup::detail::SetCloseFault(0); }
};

// A sync of a file's data that fails, or the close of its temporary, is a save that did not
// come out: the old file stays whole and nothing of the new one is left.
TEST_F(FilesTest, ASyncOrACloseThatFailsRefusesTheSave) {
  struct Case {
    const char* what;
    int code;                    // the error the save raises; 0: it says so by returning false
    std::function<bool()> save;  // true: it says it saved
    bool at_close = false;       // the close fails, not the sync
  };
  const Case cases[] = {
      {"a numbered file", sup::kPathFileAccess,
       [] {
         sup::OpenFile("LIST.A", FileMode::kOutput, 1);
         sup::WriteText(1, "new", true);
         sup::CloseFile(1);
         return true;
       }},
      {"a whole file in one write", 0, [] { return sup::detail::WriteWholeFile("LIST.A", "new"); }},
      {"a set of one file", sup::kPathFileAccess,
       [] {
         sup::FileSet files;
         sup::OpenFile("LIST.A", FileMode::kOutput, 1);
         sup::WriteText(1, "new", true);
         sup::CloseFile(1);
         files.Commit();
         return true;
       }},
      {"a set of two files, at the sync of its record", sup::kPathFileAccess,
       [] {
         sup::FileSet files;
         sup::detail::SetSyncFault(0);
         for (const char* name : {"LIST.A", "LIST.B"}) {
           sup::OpenFile(name, FileMode::kOutput, 1);
           sup::WriteText(1, "new", true);
           sup::CloseFile(1);
         }
         sup::detail::SetSyncFault(EIO);
         files.Commit();
         return true;
       }},
      {"the archive", 0, [] { return sup::RunCommand("7z a LISTZ LIST.*"); }},
      {"a whole file in one write, at its close", 0,
       [] { return sup::detail::WriteWholeFile("LIST.A", "new"); }, true},
      {"the archive, at its close", 0, [] { return sup::RunCommand("7z a LISTZ LIST.*"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"LIST.A", "LIST.B", "LISTZ.7z"}) PutBytes(name, "old bytes");
    bool saved = false;
    {
      FailingSyncs failing(c.at_close ? 0 : EIO);
      FailingCloses closing(c.at_close ? EIO : 0);
      EXPECT_EQ(ErrorOf([&] { saved = c.save(); }), c.code);
    }
    EXPECT_FALSE(saved);
    for (const char* name : {"LIST.A", "LIST.B", "LISTZ.7z"})
      EXPECT_EQ(FileBytes(name), "old bytes") << name;
    EXPECT_EQ(HiddenFiles(), std::vector<std::string>{});
  }
}

// Records written in place go to the disk when the program asks, not at every write: the
// rating-list tools write a million of them. A sync that fails is the disk's error; a file
// system that takes no sync is none.
TEST_F(FilesTest, RecordsWrittenInPlaceAreOnTheDiskWhenTheProgramAsks) {
  sup::OpenFile("ADMIN.DC", FileMode::kRandom, 4, 10);
  sup::BindFields(4, {10});
  sup::PutField(4, 1, "taken");
  {
    WatchingSaves watch;
    sup::WriteRecord(4, 1);
    EXPECT_EQ(save_steps, std::vector<std::string>{"change"});
    sup::SyncRecords(4);
    EXPECT_EQ(save_steps, (std::vector<std::string>{"change", "data"}));
  }
  // The error of each system answer; 0: none.
  const std::pair<int, int> answers[] = {
      {EIO, sup::kPathFileAccess}, {ENOSPC, sup::kDiskFull}, {EINVAL, 0}};
  for (const auto& [err, code] : answers) {
    FailingSyncs failing(err);
    EXPECT_EQ(ErrorOf([] { sup::SyncRecords(4); }), code) << err;
  }
  sup::CloseFile(4);
  EXPECT_EQ(FileBytes("ADMIN.DC"), "taken     ");
}

}  // namespace
