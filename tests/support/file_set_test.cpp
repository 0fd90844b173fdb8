// Files changed together, temporaries that nothing planted can redirect, links out of the
// folder refused, and appended text on disk at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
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
#include "support/files.h"
#include "temp_dir_test_base.h"

namespace {

namespace fs = std::filesystem;
using harness::ErrorOf;
using harness::FileBytes;
using harness::PutBytes;
using sup::FileMode;

void Rewrite(const std::string& name, const std::string& text) {
  sup::OpenFile(name, FileMode::kOutput, 1);
  sup::WriteText(1, text, false);
  sup::CloseFile(1);
}

class FileSetTest : public InTempDir {};

TEST_F(FileSetTest, NothingChangesBeforeTheCommitAndEverythingAtIt) {
  PutBytes("T1.A", "old A");
  PutBytes("T1.AEL", "old EL");
  PutBytes("T1.ATP", "old TP");
  {
    sup::FileSet files;
    Rewrite("T1.A", "new A");
    Rewrite("T1.AEL", "first EL");
    Rewrite("T1.AEL", "new EL");  // the second rewrite in one change stands
    sup::RemoveFile("t1.atp");
    EXPECT_EQ(FileBytes("T1.A"), "old A");
    EXPECT_EQ(FileBytes("T1.AEL"), "old EL");
    EXPECT_TRUE(fs::exists("T1.ATP"));
    files.Commit();
  }
  EXPECT_EQ(FileBytes("T1.A"), "new A");
  EXPECT_EQ(FileBytes("T1.AEL"), "new EL");
  EXPECT_EQ(harness::FileNames("."), (std::vector<std::string>{"T1.A", "T1.AEL"}));
}

TEST_F(FileSetTest, AChangeLeftUnfinishedKeepsTheOldFiles) {
  PutBytes("T1.A", "old A");
  PutBytes("T1.AEL", "old EL");
  // An error halfway: the set is left without its commit.
  EXPECT_EQ(ErrorOf([] {
              sup::FileSet files;
              Rewrite("T1.A", "new A");
              sup::RemoveFile("T1.AEL");
              sup::OpenFile("NO/SUCH", FileMode::kOutput, 2);
              files.Commit();
            }),
            sup::kBadFileName);
  EXPECT_EQ(FileBytes("T1.A"), "old A");
  EXPECT_EQ(FileBytes("T1.AEL"), "old EL");
  EXPECT_EQ(harness::FileNames("."), (std::vector<std::string>{"T1.A", "T1.AEL"}));
  // An inner set without its commit spoils the outer one.
  {
    sup::FileSet outer;
    Rewrite("T1.A", "new A");
    { sup::FileSet inner; }
    outer.Commit();
  }
  EXPECT_EQ(FileBytes("T1.A"), "old A");
}

// What a program stopped in the middle of a commit left behind: the next start finishes a
// recorded change and drops what no record names.
TEST_F(FileSetTest, TheNextStartFinishesARecordedChange) {
  PutBytes("T1.A", "old A");
  PutBytes("T1.AEL", "new EL");  // renamed already
  PutBytes(".T1.A.Ab3dE9.tmp", "new A");
  PutBytes("T1.ATP", "old TP");
  PutBytes(".T1.B.xxxxxx.tmp", "half written");
  using namespace std::string_literals;
  PutBytes(
      ".FESTIVAL.SET",
      "FILE SET 1\0R\0.T1.A.Ab3dE9.tmp\0T1.A\0R\0.T1.AEL.Zz9Zz9.tmp\0T1.AEL\0D\0T1.ATP\0END\0"s);
  sup::FinishFileSets();
  EXPECT_EQ(FileBytes("T1.A"), "new A");
  EXPECT_EQ(FileBytes("T1.AEL"), "new EL");
  EXPECT_EQ(harness::FileNames("."), (std::vector<std::string>{"T1.A", "T1.AEL"}));
}

// A record that is there but cannot be read is no missing one: the start says why, and the
// record and the temporaries it may name stay for a start that can read it.
TEST_F(FileSetTest, ARecordThatCannotBeReadKeepsWhatItNames) {
  using namespace std::string_literals;
  const std::string record = "FILE SET 1\0R\0.T1.A.Ab3dE9.tmp\0T1.A\0END\0"s;
  struct Case {
    std::string what;
    std::function<bool(const fs::path&)> plant;  // false: it cannot be planted here
    int error;
    bool needs_a_user = false;  // the superuser may read any file: another user then starts
  };
  std::vector<Case> cases;
  for (const harness::NotAFile& place : harness::kNotFiles)
    cases.push_back({std::string(place.what) + " in its place", place.make, sup::kPathFileAccess});
  cases.push_back({"a record that may not be read",
                   [&](const fs::path& path) {
                     PutBytes(path, record);
                     fs::permissions(path, fs::perms::none);
                     return true;
                   },
                   sup::kPermissionDenied, true});
  // The start as a user of the folder who is no superuser, by numeric ids: the folder is that
  // user's, so that a start which did not stop at the record could change it.
  constexpr uid_t kUser = 65534;
  const auto finish = [&](const Case& c) {
    if (!c.needs_a_user || geteuid() != 0) return sup::FinishFileSets();
    if (chown(".", kUser, kUser) != 0) return -1;
    return harness::ExitsInChildren(
        {harness::AsUser(kUser, kUser, {}, 022, [] { return sup::FinishFileSets(); })})[0];
  };
  for (const Case& c : cases) {
    for (const std::string& name : harness::FileNames(".")) fs::remove_all(name);
    PutBytes("T1.A", "old A");
    PutBytes(".T1.A.Ab3dE9.tmp", "new A");
    if (!c.plant(".FESTIVAL.SET")) continue;
    EXPECT_EQ(finish(c), c.error) << c.what;
    EXPECT_EQ(harness::FileNames("."),
              (std::vector<std::string>{".FESTIVAL.SET", ".T1.A.Ab3dE9.tmp", "T1.A"}))
        << c.what;
    EXPECT_EQ(FileBytes("T1.A"), "old A") << c.what;
  }
  // Once it can be read, the change is finished.
  fs::permissions(".FESTIVAL.SET", fs::perms::owner_all);
  EXPECT_EQ(sup::FinishFileSets(), 0);
  EXPECT_EQ(FileBytes("T1.A"), "new A");
}

// A change of one file needs no record, and removes none: a record in the folder is another
// change's, at work beside it (the national list writes its lists beside a holder of the
// folder) or waiting for a start that can finish it.
TEST_F(FileSetTest, AChangeRemovesNoRecordButItsOwn) {
  using namespace std::string_literals;
  const std::string record = "FILE SET 1\0R\0.T1.A.Ab3dE9.tmp\0T1.A\0END\0"s;
  PutBytes(".FESTIVAL.SET", record);
  {
    sup::FileSet files;
    Rewrite("FSIFEM.TXT", "list");
    files.Commit();
  }
  Rewrite("FSIU16.TXT", "list");
  EXPECT_EQ(FileBytes(".FESTIVAL.SET"), record);
  EXPECT_EQ(FileBytes("FSIFEM.TXT"), "list");
}

// A record cut before its end (a damaged disk) is no record of a whole change: it is dropped,
// the temporaries it names go and the files it would change or delete stay as they are.
TEST_F(FileSetTest, ARecordWithoutItsEndIsDropped) {
  PutBytes("T1.A", "old A");
  PutBytes(".T1.A.Ab3dE9.tmp", "new A");
  PutBytes("T1.ATP", "old TP");
  using namespace std::string_literals;
  PutBytes(".FESTIVAL.SET", "FILE SET 1\0R\0.T1.A.Ab3dE9.tmp\0T1.A\0D\0T1.ATP\0"s);
  sup::FinishFileSets();
  EXPECT_EQ(FileBytes("T1.A"), "old A");
  EXPECT_EQ(FileBytes("T1.ATP"), "old TP");
  EXPECT_EQ(harness::FileNames("."), (std::vector<std::string>{"T1.A", "T1.ATP"}));
}

TEST_F(FileSetTest, ARecordThatNamesOtherFoldersIsNotFollowed) {
  fs::create_directory("sub");
  PutBytes("sub/KEEP", "kept");
  PutBytes(".X.aaaaaa.tmp", "x");
  using namespace std::string_literals;
  PutBytes(".FESTIVAL.SET", "FILE SET 1\0D\0sub/KEEP\0R\0.X.aaaaaa.tmp\0../OUT\0END\0"s);
  sup::FinishFileSets();
  EXPECT_EQ(FileBytes("sub/KEEP"), "kept");
  EXPECT_FALSE(fs::exists("../OUT"));
  EXPECT_EQ(harness::FileNames("."), (std::vector<std::string>{"sub"}));
}

// A link planted where an old temporary name was, or anywhere, never receives a rewrite.
TEST_F(FileSetTest, TemporariesAreNewFilesNeverLinks) {
  const fs::path outside = scratch_ / "outside";
  PutBytes(outside.string(), "outside");
  fs::create_symlink(outside, ".T1.A.tmp");
  PutBytes("T1.A", "old");
  Rewrite("T1.A", "new");
  EXPECT_EQ(FileBytes(outside.string()), "outside");
  EXPECT_EQ(FileBytes("T1.A"), "new");
  EXPECT_FALSE(fs::is_symlink("T1.A"));
  fs::remove(outside);
}

TEST_F(FileSetTest, NoAppendOrRecordWriteThroughALinkOutOfTheFolder) {
  const fs::path outside = scratch_ / "outside";
  PutBytes(outside.string(), "outside");
  PutBytes("INSIDE", "");
  fs::create_directory("sub");
  struct Case {
    const char* what;
    fs::path target;
    int code;
  };
  const Case cases[] = {
      {"a file outside", outside, sup::kPermissionDenied},
      {"a missing file outside", scratch_ / "none-such-file", sup::kPermissionDenied},
      {"a file of the folder", dir_ / "INSIDE", 0},
      {"a new file in a folder inside", "sub/NEW", 0},
  };
  for (const Case& c : cases) {
    fs::remove("T1.TXT");
    fs::create_symlink(c.target, "T1.TXT");
    EXPECT_EQ(ErrorOf([] {
                sup::OpenFile("T1.TXT", FileMode::kAppend, 1);
                sup::WriteText(1, "riga", true);
                sup::CloseFile(1);
              }),
              c.code)
        << c.what;
    EXPECT_EQ(ErrorOf([] {
                sup::OpenFile("T1.TXT", FileMode::kRandom, 1, 4);
                sup::CloseFile(1);
              }),
              c.code)
        << c.what;
  }
  EXPECT_EQ(FileBytes(outside.string()), "outside");
  EXPECT_EQ(FileBytes("INSIDE"), "riga\r\n");
  fs::remove(outside);
}

// Nothing is read through a link out of the folder, whichever reader opens it and whatever
// case the program spells it in: error 70, naming the link as it is in the folder. A link that
// stays in the folder reads as its file.
TEST_F(FileSetTest, NoReadThroughALinkOutOfTheFolder) {
  const fs::path outside = scratch_ / "outside";
  PutBytes(outside.string(), "outside\r\n");
  PutBytes("INSIDE", "inside\r\n");
  // Each reader gives the first line it read, or what it returned instead.
  struct Reader {
    const char* what;
    std::function<std::string()> read;
  };
  auto first_line = [](const std::string& name) {
    const std::string bytes = FileBytes(name);
    return bytes.substr(0, bytes.find('\r'));
  };
  const Reader readers[] = {
      {"a numbered input", [] { return sup::File("T1.TXT", FileMode::kInput, 1).ReadLine(); }},
      {"an input that may be missing",
       [] {
         std::optional<sup::File> file = sup::File::TryInput("T1.TXT", 1);
         return file ? file->ReadLine() : std::string("missing");
       }},
      {"COPY",
       [&] {
         return sup::RunCommand("COPY T1.TXT C.TXT") ? first_line("C.TXT")
                                                     : std::string("not copied");
       }},
      {"SORT",
       [&] {
         return sup::RunCommand("SORT T1.TXT > S.TXT") ? first_line("S.TXT")
                                                       : std::string("not sorted");
       }},
  };
  struct Target {
    const char* what;
    fs::path target;
    bool refused;
  };
  const Target targets[] = {
      {"a file outside", outside, true},
      {"a missing file outside", scratch_ / "none-such-file", true},
      {"a file of the folder", dir_ / "INSIDE", false},
  };
  for (const Target& t : targets) {
    fs::remove("t1.txt");
    fs::create_symlink(t.target, "t1.txt");
    for (const Reader& r : readers) {
      std::string read, message;
      try {
        read = r.read();
      } catch (const sup::Error& e) {
        EXPECT_EQ(e.code(), sup::kPermissionDenied) << t.what << ", " << r.what;
        message = e.message();
      }
      sup::CloseAllFiles();
      EXPECT_EQ(message, t.refused ? "t1.txt links out of the folder" : "")
          << t.what << ", " << r.what;
      EXPECT_EQ(read, t.refused ? "" : "inside") << t.what << ", " << r.what;
    }
  }
  EXPECT_FALSE(fs::exists(scratch_ / "none-such-file"));
}

// A working folder whose path is longer than a path may be cannot be resolved, so where a link
// in it leads cannot be told: none is followed, and its plain files are read as anywhere.
TEST_F(FileSetTest, NoLinkIsFollowedFromAFolderThatCannotBeResolved) {
  const fs::path outside = scratch_ / "outside";
  PutBytes(outside.string(), "outside\r\n");
  // Walked down by relative names, and back up the same way when the test ends, whatever way.
  const std::string level(200, 'd');
  struct Descent {
    const std::string& level;
    int depth = 0;
    ~Descent() {
      std::error_code ec;
      for (const char* name : {"T1.TXT", "PLAIN.TXT"}) fs::remove(name, ec);
      for (; depth > 0; --depth) {
        fs::current_path("..", ec);
        fs::remove(level, ec);
      }
    }
  } descent{level};
  for (size_t length = dir_.native().size(); length <= PATH_MAX; length += level.size() + 1) {
    fs::create_directory(level);
    fs::current_path(level);
    ++descent.depth;
  }
  PutBytes("PLAIN.TXT", "plain\r\n");
  fs::create_symlink(outside, "T1.TXT");
  EXPECT_EQ(ErrorOf([] {
              sup::OpenFile("T1.TXT", FileMode::kAppend, 1);
              sup::WriteText(1, "riga", true);
              sup::CloseFile(1);
            }),
            sup::kPermissionDenied);
  EXPECT_EQ(ErrorOf([] { sup::File("T1.TXT", FileMode::kRandom, 1, 4).Close(); }),
            sup::kPermissionDenied);
  EXPECT_EQ(ErrorOf([] { sup::File("T1.TXT", FileMode::kInput, 1).ReadLine(); }),
            sup::kPermissionDenied);
  sup::CloseAllFiles();
  EXPECT_EQ(FileBytes(outside.string()), "outside\r\n");
  EXPECT_EQ(sup::File("PLAIN.TXT", FileMode::kInput, 1).ReadLine(), "plain");
}

TEST_F(FileSetTest, ALinkRefusedSaysWhichFileAndWhy) {
  fs::create_symlink(scratch_ / "none-such-file", "T1.TXT");
  for (FileMode mode : {FileMode::kAppend, FileMode::kRandom}) {
    std::string message;
    try {
      sup::OpenFile("t1.txt", mode, 1);
      sup::CloseFile(1);
    } catch (const sup::Error& e) {
      EXPECT_EQ(e.code(), sup::kPermissionDenied);
      message = e.message();
    }
    // The name as it is on disk, whatever spelling the program used.
    EXPECT_EQ(message, "T1.TXT links out of the folder");
  }
  EXPECT_FALSE(fs::exists(scratch_ / "none-such-file"));
}

TEST_F(FileSetTest, AppendedTextIsOnDiskOnceWritten) {
  sup::OpenFile("T1.TXT", FileMode::kAppend, 1);
  sup::WriteText(1, "CLASSIFICA", true);
  EXPECT_EQ(FileBytes("T1.TXT"), "CLASSIFICA\r\n");
  sup::WriteText(1, "1 ROSSI", false);
  EXPECT_EQ(FileBytes("T1.TXT"), "CLASSIFICA\r\n1 ROSSI");
  sup::CloseFile(1);
}

}  // namespace
