/*
 * Runs command lines in the style of DOS (DIR, SORT, COPY, DEL, ECHO, 7z, MORE) through
 * sup::RunCommand in a temporary folder, then checks the files or the screen they leave. A command
 * has three outcomes here: true when it did its work, false when what it needs is missing or
 * nothing matches, and a raised error when the line itself is not accepted. ErrorOf tells the last
 * two apart, giving the code and passing the returned value out. The pager tests feed scripted
 * keys to a headless backend and read the rows of the shared screen once the run is over.
 */
#include "support/commands.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "harness/command_output.h"
#include "harness/error_of.h"
#include "harness/file_bytes.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/headless.h"
#include "support/screen.h"
#include "temp_dir_test_base.h"

namespace {

namespace fs = std::filesystem;

using harness::FileBytes;
using harness::PutBytes;

// The error code the command raised, or 0; `result` gets what it returned.
int ErrorOf(std::string_view line, bool* result = nullptr) {
  // The assignment comes after RunCommand, so a raised error leaves the caller's value as it was.
  // Callers that expect false therefore set theirs to true first.
  return harness::ErrorOf([&] {
    bool r = sup::RunCommand(line);
    if (result != nullptr) *result = r;
  });
}

class CommandsTest : public InTempDir {};

TEST_F(CommandsTest, MatchPattern) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // The dot is an ordinary character: X1.* takes X1.A but not X1Z.7z, and *.* refuses a name with
  // no dot. A star may stand for nothing, so *FRL*.TXT takes FRL.TXT, while ? needs exactly one
  // character. Letter case is ignored, and a byte above 127 matches itself.
  const std::vector<Case> cases = {
      {"X1.*", "X1.A", true},
      {"X1.*", "x1.cfg", true},
      {"X1.*", "X1Z.7z", false},
      {"X1.*", "X10.A", false},
      {"X1.*", "AX1.A", false},
      {"*FRL*.TXT", "stanfrl12.txt", true},
      {"*FRL*.TXT", "FRL.TXT", true},
      {"*FRL*.TXT", "stanfrl.txt.bak", false},
      {"?.A", "B.a", true},
      {"?.A", "AB.A", false},
      {"*", "", true},
      {"a*b*c", "aXbXXbc", true},
      {"a*b*c", "aXbXXbd", false},
      {"*.*", "NODOT", false},
      {"LISTA", "lista", true},
      {"\x82*", "\x82X", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sup::MatchPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(CommandsTest, DirListsMatchingRegularFiles) {
  // A name holding a control byte cannot stand alone on a line of the listing.
  for (const char* name : {"b.a", "A.A", "a.a", "c.A", "x.txt", ".hidden.a", "stanFRL1.txt",
                           "OLD\nc.A", "OLD\rc.A", "d\x01.a", "d\x7f.a", "e\tFRL.TXT",
                           // each side of the control bytes: 31 and 32, 126 and 127
                           "t\x1f.b", "t .b", "u~.b", "u\x7f.b"})
    PutBytes(name, "x");
  // This name fits both *.A and ?.a, so only its being a directory keeps it out of the listings.
  fs::create_directory("d.a");
  struct Case {
    const char* line;
    const char* file;
    const char* listing;
  };
  // Names come out sorted, not in order of creation: b.a is made first and listed third. A pattern
  // that matches nothing still succeeds and leaves an empty file, unlike DEL and 7z, which return
  // false.
  const std::vector<Case> cases = {
      {"DIR /B *.A > LISTA", "LISTA", "A.A\r\na.a\r\nb.a\r\nc.A\r\n"},
      {"  dir   /b  ?.a  >  L2 ", "L2", "A.A\r\na.a\r\nb.a\r\nc.A\r\n"},
      {"DIR /B *FRL*.TXT > LISTAFID", "LISTAFID", "stanFRL1.txt\r\n"},
      {"DIR /B *.ZZZ > EMPTY", "EMPTY", ""},
      {"DIR /B *.B > LISTB", "LISTB", "t .b\r\nu~.b\r\n"},
  };
  for (const Case& c : cases) {
    bool result = false;
    EXPECT_EQ(ErrorOf(c.line, &result), 0) << c.line;
    EXPECT_TRUE(result) << c.line;
    EXPECT_EQ(FileBytes(c.file), c.listing) << c.line;
  }
  EXPECT_FALSE(fs::exists(".LISTA.tmp"));
}

TEST_F(CommandsTest, SortAscendingAndDescendingFromColumn) {
  // Lines may end in CR LF, LF or a lone CR, and 0x1A ends the text, so zzz is dropped. The order
  // is by byte value, which puts B (66) before a (97), and each line is written back with CR LF.
  PutBytes("IN", "b\r\na\nB\rz\xe9\r\nc\x1azzz\r\n");
  EXPECT_TRUE(sup::RunCommand("sort IN > OUT"));
  EXPECT_EQ(FileBytes("OUT"), "B\r\na\r\nb\r\nc\r\nz\xe9\r\n");

  // Keys from column 3; the short line has an empty key; equal keys keep their order.
  PutBytes("W.TXT", "xxB1\r\nyyA2\r\nzzB3\r\na\r\nwwB1\r\nvvA2");
  EXPECT_TRUE(sup::RunCommand("SORT  /R /+3 W.TXT /O SORTED"));
  EXPECT_EQ(FileBytes("SORTED"), "zzB3\r\nxxB1\r\nwwB1\r\nyyA2\r\nvvA2\r\na\r\n");
  // From column 1 the whole line is the key, so lines that tied on B1 and A2 are now ordered by
  // their first letters. The lower-case w.txt finds W.TXT.
  EXPECT_TRUE(sup::RunCommand("sort /r /+1 w.txt /o SORTED"));
  EXPECT_EQ(FileBytes("SORTED"), "zzB3\r\nyyA2\r\nxxB1\r\nwwB1\r\nvvA2\r\na\r\n");

  // Stability over more lines than a small sort handles by insertion.
  std::string many, expected;
  for (char key : {'C', 'B', 'A'})
    for (int i = 0; i < 300; ++i)
      if ((i * 7 + 3) % 3 == 'C' - key) expected += std::to_string(1000 + i) + key + "\r\n";
  for (int i = 0; i < 300; ++i) many += std::to_string(1000 + i) + "CBA"[(i * 7 + 3) % 3] + "\n";
  PutBytes("MANY", many);
  EXPECT_TRUE(sup::RunCommand("SORT /R /+5 MANY /O SORTED"));
  EXPECT_EQ(FileBytes("SORTED"), expected);

  PutBytes("EMPTY", "");
  EXPECT_TRUE(sup::RunCommand("SORT EMPTY > OUT"));
  EXPECT_EQ(FileBytes("OUT"), "");

  // A missing input is reported by false and not by an error, and the output file is not created.
  bool result = true;
  EXPECT_EQ(ErrorOf("SORT MISSING > NEVER", &result), 0);
  EXPECT_FALSE(result);
  EXPECT_FALSE(fs::exists("NEVER"));
}

TEST_F(CommandsTest, CopyDelAndEcho) {
  // The length is given because the text holds a zero byte, where a plain conversion would stop.
  // COPY must carry all seven bytes, also those after the 0x1A that ends a text for SORT.
  const std::string bytes("a\r\n\x1a\0b\r", 7);
  PutBytes("SRC", bytes);
  PutBytes("dst", "old");
  EXPECT_TRUE(sup::RunCommand("copy SRC DST"));
  EXPECT_EQ(FileBytes("dst"), bytes);  // the existing case variant is rewritten
  EXPECT_FALSE(fs::exists("DST"));
  bool result = true;
  EXPECT_EQ(ErrorOf("COPY MISSING X", &result), 0);
  EXPECT_FALSE(result);
  EXPECT_FALSE(fs::exists("X"));

  for (const char* name : {"stanFRL1.txt", "STAN2FRL.TXT", "stan.txt", ".stanfrl.txt"})
    PutBytes(name, "x");
  fs::create_directory("stanfrldir.txt");
  EXPECT_TRUE(sup::RunCommand("del stan*frl*.txt "));
  std::set<std::string> left;
  // The whole folder is compared, so a file left behind by the commands above would show as well
  // as one deleted wrongly.
  for (const auto& e : fs::directory_iterator(".")) left.insert(e.path().filename().string());
  EXPECT_EQ(left,
            (std::set<std::string>{"SRC", "dst", "stan.txt", ".stanfrl.txt", "stanfrldir.txt"}));
  // Only the directory still fits the pattern, and it does not count as a match, so the result is
  // false.
  EXPECT_EQ(ErrorOf("DEL stan*frl*.txt", &result), 0);
  EXPECT_FALSE(result);
  EXPECT_TRUE(sup::RunCommand("DEL src"));
  EXPECT_FALSE(fs::exists("SRC"));
  // A plain name is the one file an open of it reads: its other case variants stay.
  for (const char* name : {"FRL2026.TXT", "frl2026.txt", "Frl2026.txt"}) PutBytes(name, "x");
  EXPECT_TRUE(sup::RunCommand("DEL frl2026.txt"));
  // The exact spelling went with the line before and this one is not on disk, so another variant
  // is taken: FRL2026.TXT goes and Frl2026.txt stays, one file for each command.
  EXPECT_TRUE(sup::RunCommand("DEL FRL2026.txt"));
  std::set<std::string> variants;
  for (const auto& e : fs::directory_iterator("."))
    if (e.path().filename().string().find("2026") != std::string::npos)
      variants.insert(e.path().filename().string());
  EXPECT_EQ(variants, (std::set<std::string>{"Frl2026.txt"}));

  EXPECT_TRUE(sup::RunCommand("echo %cd% > CD.TXT"));
  EXPECT_EQ(FileBytes("CD.TXT"), fs::current_path().string() + "\r\n");
}

// A name with a blank stays one name between quotes: the command never splits it into two.
TEST_F(CommandsTest, QuotedNamesKeepTheirBlanks) {
  PutBytes("A B.ATP", "x");
  PutBytes("A", "kept");
  PutBytes("B.ATP", "kept");
  EXPECT_TRUE(sup::RunCommand("DEL \"A B.ATP\""));
  EXPECT_FALSE(fs::exists("A B.ATP"));
  // This copy also proves that the DEL above left A alone; had it split the quoted name, there
  // would be no source here.
  EXPECT_TRUE(sup::RunCommand("COPY \"A\" \"C D\""));
  EXPECT_EQ(FileBytes("C D"), "kept");
  EXPECT_EQ(FileBytes("B.ATP"), "kept");
}

TEST_F(CommandsTest, AnythingElseIsError5) {
  PutBytes("A", "x");
  // Each line breaks the accepted forms in one way: a missing or extra word, an unknown switch, a
  // column below 1 or not a number, a name that leads to another folder, an unknown command, or a
  // second command joined with &. These raise an error, where a well-formed line naming a missing
  // file returns false.
  for (const char* line : {"",
                           "   ",
                           "DIR *.A > L",
                           "DIR /B *.A L",
                           "DIR /B *.A > ../L",
                           "DIR /W *.A > L",
                           "SORT A B",
                           "SORT A > sub/B",
                           "SORT /R /+0 A /O B",
                           "SORT /R /+x A /O B",
                           "SORT /R A /O B",
                           "COPY A",
                           "COPY A ..\\B",
                           "COPY A B C",
                           "DEL",
                           "DEL ../A",
                           "DEL ..",
                           "ECHO hello > F",
                           "ECHO %CD%",
                           "7z x X A",
                           "7z a X",
                           "MORE",
                           "MORE A B",
                           "FORMAT C:",
                           "A",
                           "COPY A B & DEL A"}) {
    bool result = true;
    EXPECT_EQ(ErrorOf(line, &result), sup::kIllegalFunctionCall) << "[" << line << "]";
  }
  // A is the source or the target of many of the lines above, so its bytes and the absence of B
  // show that a refused line does no part of its work.
  EXPECT_EQ(FileBytes("A"), "x");
  EXPECT_FALSE(fs::exists("B"));
}

TEST_F(CommandsTest, SevenZipArchivesMatchingFiles) {
  if (std::system("command -v 7z >/dev/null 2>&1") != 0) GTEST_SKIP() << "no 7z tool";
  std::string big;
  for (int i = 0; i < 20000; ++i) big += "ROSSI MARIO " + std::to_string(i) + "\r\n";
  // The zero byte needs the explicit length of 6. The empty file X1. checks that the star in X1.*
  // may match nothing and that an archive keeps a file without contents.
  const std::vector<std::pair<std::string, std::string>> kept = {
      {"X1.A", big}, {"x1.cfg", std::string("cfg\0\x1a\xff", 6)}, {"X1.", ""}};
  for (const auto& [name, bytes] : kept) PutBytes(name, bytes);
  for (const char* name : {"X10.A", "AX1.A", ".X1.B"}) PutBytes(name, "no");
  // The target exists but is no archive, so the command cannot succeed by adding to it: it has to
  // put a new one in its place.
  PutBytes("X1Z.7z", "not an archive");

  ASSERT_TRUE(sup::RunCommand("7z a X1Z X1.*"));
  EXPECT_FALSE(fs::exists(".X1Z.7z.tmp"));
  std::set<std::string> listed;
  std::string listing = harness::CommandOutput("7z l -slt X1Z.7z 2>&1");
  for (size_t at = listing.find("\nPath = "); at != std::string::npos;
       at = listing.find("\nPath = ", at + 1)) {
    // The searched text is 8 characters long with its newline, so the name starts at at + 8 and
    // runs to the next newline. Searching from at + 1 skips the newline just matched.
    size_t end = listing.find('\n', at + 1);
    listed.insert(listing.substr(at + 8, end - at - 8));
  }
  listed.erase("X1Z.7z");  // the archive's own line
  EXPECT_EQ(listed, (std::set<std::string>{"X1.A", "x1.cfg", "X1."})) << listing;

  fs::create_directory("out");
  ASSERT_EQ(std::system("7z x -oout X1Z.7z >/dev/null 2>&1"), 0);
  for (const auto& [name, bytes] : kept) EXPECT_EQ(FileBytes("out/" + name), bytes) << name;

  // A failed write (a file size limit stands for a full disk) leaves the archive there whole,
  // and no temporary beside it.
  const std::string archive = FileBytes("X1Z.7z");
  // The size limit is set in a child because it would otherwise hold for the rest of the test
  // program.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The default action of SIGXFSZ would kill the process; once ignored, the write fails with an
    // error the command can handle. Both this and the limit pass on to programs the child starts.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{16, 16};
    setrlimit(RLIMIT_FSIZE, &limit);
    // The status is turned round: 0 means that the command failed, as it should. _exit leaves
    // without the cleanup of the test program, which belongs to the parent.
    _exit(sup::RunCommand("7z a x1z X1.*") ? 1 : 0);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(FileBytes("X1Z.7z"), archive);
  // The beginning of the name is compared, not a full name, so a temporary is found whatever
  // follows it.
  for (const auto& e : fs::directory_iterator("."))
    EXPECT_NE(e.path().filename().string().substr(0, 5), ".X1Z.");
  EXPECT_FALSE(sup::RunCommand("7z a NONE NOTHING*"));
  EXPECT_FALSE(fs::exists("NONE.7z"));
}

class CommandsPagerTest : public CommandsTest {
 protected:
  // Runs MORE over the file with the keys given; `ended` tells whether it came back by
  // itself (not stuck waiting for a key the script does not have).
  bool More(const char* line, sup::KeyScript keys, bool* ended) {
    sup::HeadlessBackend backend(std::move(keys));
    bool result = false;
    // When the script runs out of keys the run stops before RunCommand returns, and result keeps
    // its false. The returned value therefore says something about the command only when ended is
    // true.
    sup::RunEnd end = sup::RunHeadless(backend, [&] {
      result = sup::RunCommand(line);
      return 0;
    });
    *ended = end.kind == sup::RunEnd::kEnded;
    return result;
  }
  static std::string Row(int row) {
    std::string text = sup::TheScreen().RowText(row);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the row reads as an
    // empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

TEST_F(CommandsPagerTest, MoreShowsPages) {
  std::string file;
  for (int i = 1; i <= 30; ++i) {
    std::string line = "LINE" + std::to_string(i);
    // 105 characters: 80 fill row 2 and 25 go on in row 3, so from here on each line stands one
    // row lower than its number and the first page ends with LINE23.
    if (i == 2) line += std::string(100, '-');  // goes on in the next row
    if (i == 3) line += "\x07\x09\x0d.";        // the tab moves; the others show as glyphs
    file += line + (i % 2 ? "\r\n" : "\n");
  }
  PutBytes("LONG.TXT", file);

  bool ended = false;
  More("MORE long.txt", {}, &ended);
  EXPECT_FALSE(ended);  // waiting for a key on its prompt
  EXPECT_EQ(Row(1), "LINE1");
  EXPECT_EQ(Row(2), "LINE2" + std::string(75, '-'));
  EXPECT_EQ(Row(3), std::string(25, '-'));
  EXPECT_EQ(Row(4), "LINE3\x07  \x0d.");
  EXPECT_EQ(Row(24), "LINE23");
  EXPECT_EQ(Row(25), "-- More --");
  // ESC stops it there: the page stays, the prompt goes.
  EXPECT_TRUE(More("MORE long.txt", sup::KeyScript().Esc(), &ended));
  EXPECT_TRUE(ended);
  EXPECT_EQ(Row(24), "LINE23");
  EXPECT_EQ(Row(25), "");

  EXPECT_TRUE(More("MORE LONG.TXT", sup::KeyScript().Type(" "), &ended));
  EXPECT_TRUE(ended);  // no key asked after the last page
  // The first page took 23 lines, so the second holds LINE24 to LINE30 in rows 1 to 7. The rows
  // below must be blank, with nothing left of the first page.
  for (int row = 1; row <= 7; ++row) EXPECT_EQ(Row(row), "LINE" + std::to_string(row + 23));
  for (int row = 8; row <= 25; ++row) EXPECT_EQ(Row(row), "") << row;

  EXPECT_FALSE(More("MORE NONE.TXT", {}, &ended));
  EXPECT_EQ(Row(1), "File non trovato");
}

TEST_F(CommandsPagerTest, LongLinesGoOnAndTabsMoveToTheNextMultipleOfEight) {
  const std::string x79(79, 'x'), x80(80, 'x');
  struct Case {
    const char* what;
    std::string line;
    std::vector<std::string> rows;  // the rows it takes, then "END" on the next
  } cases[] = {
      {"exactly 80 characters: one row", x80, {x80}},
      {"81: the last one on the next row", x80 + "y", {x80, "y"}},
      {"160: two full rows", x80 + x80, {x80, x80}},
      {"an empty line keeps its row", "", {""}},
      {"a tab at the start", "\tA", {"        A"}},
      {"a tab after three characters", "ABC\tD", {"ABC     D"}},
      {"a tab after seven: one blank", "1234567\tX", {"1234567 X"}},
      {"a tab after eight: eight blanks", "12345678\tX", {"12345678        X"}},
      {"two tabs", "\t\tX", {std::string(16, ' ') + "X"}},
      {"a tab in column 80 fills the row", x79 + "\tZ", {x79, "Z"}},
      {"a tab at the start of a row that goes on", x80 + "\tZ", {x80, "        Z"}},
  };
  for (const Case& c : cases) {
    PutBytes("R.TXT", c.line + "\r\nEND\r\n");
    // No keys are given: each case fits on one page, so MORE has to end without asking for one.
    bool ended = false;
    EXPECT_TRUE(More("MORE R.TXT", {}, &ended)) << c.what;
    const int count = static_cast<int>(c.rows.size());
    for (int i = 0; i < count; ++i) EXPECT_EQ(Row(i + 1), c.rows[i]) << c.what;
    // END directly below shows that a line which fills its row exactly, by its 80th character or
    // by a tab, does not add an empty row.
    EXPECT_EQ(Row(count + 1), "END") << c.what;
  }

  // The page holds 24 rows, not 24 lines: a line that goes on crosses to the next page.
  std::string file;
  // 23 short lines leave only row 24 for the long one, so its first 80 characters close this page
  // and TAIL opens the next.
  for (int i = 1; i <= 23; ++i) file += "L" + std::to_string(i) + "\r\n";
  PutBytes("P.TXT", file + x80 + "TAIL\r\nLAST\r\n");
  bool ended = false;
  More("MORE P.TXT", {}, &ended);
  EXPECT_FALSE(ended);
  EXPECT_EQ(Row(23), "L23");
  EXPECT_EQ(Row(24), x80);
  EXPECT_EQ(Row(25), "-- More --");
  EXPECT_TRUE(More("MORE P.TXT", sup::KeyScript().Type(" "), &ended));
  EXPECT_EQ(Row(1), "TAIL");
  EXPECT_EQ(Row(2), "LAST");
}

}  // namespace
