// The folder's lock where users and permissions differ: on a folder shared by a group, the
// owner's programs lock the folder and the lock file, a member's (who may write in the folder
// and search it, not list it) the lock file alone, and they meet there whatever umask made it;
// a lock file that a program can neither open nor lock refuses it with its reason; where
// neither the folder nor a lock file can be locked, the system's table of locks alone is read,
// and only a lock on this very folder counts there. Two users are two numeric ids, taken in
// children of the test: as an ordinary user, who may not take them, the rows of two users are
// skipped, and the rows of one user run as that user.
#include <acl/libacl.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "finals/finals.h"
#include "harness/children.h"
#include "harness/file_bytes.h"
#include "harness/program_run.h"
#include "other_program.h"
#include "own_mounts.h"
#include "rounds/rounds.h"
#include "support/files.h"
#include "support/test_hooks.h"

namespace {

namespace fs = std::filesystem;
using harness::ProgramRun;
using harness::ScreenHas;
using sup::KeyScript;
using sup::RunEnd;

constexpr uid_t kOwner = 61000;
constexpr uid_t kMember = 61001;
constexpr gid_t kGroup = 61100;
// A user and a group a folder's ACL may name.
constexpr uid_t kNamed = 61002;
constexpr gid_t kNamedGroup = 61102;

bool Superuser() { return geteuid() == 0; }

// A user a body runs as: the folder's owner, whose own group is the folder's, or a member of
// the folder's group, whose own group is another.
struct User {
  uid_t uid;
  gid_t gid;
  std::vector<gid_t> groups;
  mode_t umask;
};
User Owner(mode_t umask = 022) {
  return Superuser() ? User{kOwner, kGroup, {}, umask} : User{getuid(), getgid(), {}, umask};
}
User Member(mode_t umask = 022) { return {kMember, kMember, {kGroup}, umask}; }

// `body` as `user`, for harness::ExitsInChildren; as an ordinary user, as that user with the
// umask given.
std::function<int()> As(const User& user, std::function<int()> body) {
  if (!Superuser())
    return [user, body] {
      umask(user.umask);
      return body();
    };
  return harness::AsUser(user.uid, user.gid, user.groups, user.umask, body);
}

// What a start came to, as its screen shows it.
enum Outcome { kRan = 10, kInUse, kRefusedForTheFile, kNeither };
int Shown(const ProgramRun& run) {
  if (ScreenHas(run, "Sigla del Festival in linea:  T1")) return kRan;
  if (ScreenHas(run, "IL TORNEO E' IN USO")) return kInUse;
  if (run.RowTrimmed(12).starts_with("  Il file .FESTIVAL.LCK")) return kRefusedForTheFile;
  std::fprintf(stderr, "%s", harness::ScreenText(run).c_str());
  return kNeither;
}

// ROUNDS started, waiting at its menu or with its refusal: what it came to.
int StartRounds(ProgramRun& run, int folder_fault = 0) {
  sup::detail::SetFolderLockFault(folder_fault);
  run.Run(rounds::RoundsMain, KeyScript(), "ROUNDS");
  sup::detail::SetFolderLockFault(0);
  return Shown(run);
}

// ROUNDS started as `user` in a child of its own: what it came to, where a refusal for the
// lock file counts only with the reason that `reason_shown` looks for on its screen.
int StartAs(const User& user, ProgramRun& run,
            const std::function<bool(const ProgramRun&)>& reason_shown, int folder_fault = 0) {
  return harness::ExitsInChildren({As(user, [&] {
    const int outcome = StartRounds(run, folder_fault);
    return outcome != kRefusedForTheFile || reason_shown(run) ? outcome : kNeither;
  })})[0];
}
// The reason on the refusal's second line.
std::function<bool(const ProgramRun&)> Reason(std::string line) {
  return [line](const ProgramRun& run) { return run.RowTrimmed(13) == line; };
}

// A byte from `fd`, waited for a while; 0 when none comes.
char ByteFrom(int fd) {
  struct pollfd in {
    fd, POLLIN, 0
  };
  char byte = 0;
  if (poll(&in, 1, 60000) == 1 && read(fd, &byte, 1) != 1) byte = 0;
  return byte;
}

// `tester`'s start of ROUNDS while `holder`'s ROUNDS, handed over to FINALS, holds the folder:
// what it came to, or kNeither where the holder could not take the folder. The holder works
// through `holder_folder` where one is given; `meanwhile` is done as the tester before it starts.
int BesideAHolder(ProgramRun& run, const User& holder, const User& tester, int folder_fault = 0,
                  const std::string& holder_folder = "",
                  const std::function<void()>& meanwhile = {}) {
  int ready[2], done[2];
  if (pipe(ready) != 0 || pipe(done) != 0) return -1;
  const std::vector<int> exits = harness::ExitsInChildren({
      As(holder,
         [&] {
           if (!holder_folder.empty() && chdir(holder_folder.c_str()) != 0) return 1;
           sup::detail::SetFolderLockFault(folder_fault);
           const RunEnd end = run.Run(rounds::RoundsMain, KeyScript().Key('F'), "ROUNDS");
           sup::detail::SetFolderLockFault(0);
           const char held = end.kind == RunEnd::kStarted ? 'H' : 'N';
           if (held != 'H') std::fprintf(stderr, "%s", harness::ScreenText(run).c_str());
           if (write(ready[1], &held, 1) != 1) return 1;
           ByteFrom(done[0]);
           return 0;
         }),
      As(tester,
         [&] {
           const bool held = ByteFrom(ready[0]) == 'H';
           if (held && meanwhile) meanwhile();
           const int outcome = held ? StartRounds(run, folder_fault) : kNeither;
           const char go = 'G';
           return write(done[1], &go, 1) == 1 ? outcome : -1;
         }),
  });
  for (const int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
  return exits[0] == 0 ? exits[1] : -1;
}

// The run's folder made the tournament of a group: the owner's, open to the group but for
// listing it (mode 0730), its files the owner's and the group's.
void GroupFolder(const ProgramRun& run, mode_t mode = 0730) {
  chmod(run.scratch().c_str(), 0711);
  if (!harness::GiveTo(run.dir(), kOwner, kGroup)) ADD_FAILURE() << run.dir();
  for (const fs::directory_entry& file : fs::directory_iterator(run.dir()))
    if (chmod(file.path().c_str(), 0664) != 0) ADD_FAILURE() << file.path();
  if (chmod(run.dir().c_str(), mode) != 0) ADD_FAILURE() << run.dir();
}

struct stat LockFileStat(const ProgramRun& run) {
  struct stat st {};
  if (lstat((run.dir() + "/.FESTIVAL.LCK").c_str(), &st) != 0) st.st_mode = 0;
  return st;
}

// Two users of a group's folder, each starting while the other works: the second is refused,
// whoever made the lock file with whatever umask; the lock file is the group's, open to it and
// to nobody else who may not write in the folder (a user outside the group, who may search it,
// is refused for the file); once the first has ended, the second runs.
TEST(FolderLockOfAGroup, TheOwnerAndAMemberMeetOnTheLockFileWhateverTheUmask) {
  if (!Superuser()) GTEST_SKIP() << "two users need the superuser's ids";
  struct Case {
    const char* what;
    mode_t folder_mode;
    User holder;
    User tester;
    uid_t lock_file_owner;
    mode_t lock_file_mode;
  };
  // Of neither the owner's group nor the owner.
  const User stranger{61002, 61002, {}, 077};
  // The folder's owner, whose own group is another: a member of the folder's group all the same.
  const User owner_of_another_group{kOwner, 61101, {kGroup}, 077};
  const Case cases[] = {
      {"a member with umask 077 holds it, the owner starts", 0730, Member(077), Owner(), kMember,
       0660},
      {"the owner with umask 077 holds it, a member starts", 0730, Owner(077), Member(), kOwner,
       0660},
      {"the owner with umask 022 holds it in a folder others may search, a member starts", 0731,
       Owner(022), Member(), kOwner, 0660},
      {"the owner with umask 000 holds it in a folder others may search, a member starts", 0731,
       Owner(0), Member(), kOwner, 0660},
      {"the owner, whose own group is another, holds it, a member starts", 0730,
       owner_of_another_group, Member(), kOwner, 0660},
      {"a member holds it, another start of a member's", 0730, Member(077), Member(), kMember,
       0660},
      // The file is given to the folder's owner.
      {"the superuser with umask 077 holds it, the owner starts", 0730, User{0, 0, {}, 077},
       Owner(), kOwner, 0660},
      {"a folder others may write in: one of them with umask 077 holds it, the owner starts", 0733,
       stranger, Owner(), stranger.uid, 0666},
      // The folder's owner is given an entry of his own in the file's ACL.
      {"a member with umask 077 holds it, an owner outside his folder's group starts", 0730,
       Member(077), User{kOwner, kOwner, {}, 022}, kMember, 0660},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.Fixture("six-players-finished");
    GroupFolder(run, c.folder_mode);
    const auto before = run.Contents();
    EXPECT_EQ(BesideAHolder(run, c.holder, c.tester), kInUse) << c.what;
    const struct stat st = LockFileStat(run);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << c.what;
    EXPECT_EQ(st.st_mode & 07777, c.lock_file_mode) << c.what;
    // The folder's group, but where its maker is not in it.
    EXPECT_EQ(st.st_gid, c.holder.uid == stranger.uid ? stranger.gid : kGroup) << c.what;
    EXPECT_EQ(st.st_uid, c.lock_file_owner) << c.what;
    EXPECT_EQ(harness::ExitsInChildren({As(c.tester, [&] { return StartRounds(run); })})[0], kRan)
        << c.what;
    if ((c.folder_mode & (S_IXOTH | S_IWOTH)) == S_IXOTH) {
      EXPECT_EQ(harness::ExitsInChildren({As(stranger, [&] { return StartRounds(run); })})[0],
                kRefusedForTheFile)
          << c.what;
    }
    EXPECT_EQ(run.Contents(), before) << c.what;
  }
}

// A lock file there that a program may open neither for writing nor for reading refuses it,
// with the reason: it never runs without a lock where a lock file stands. One that it may only
// read is locked so, where the file system locks what is open for reading; on one that locks
// only what is open for writing, the permission is the reason again. The owner's own lock file,
// made by a program that opened it to nobody, even to him, is opened to the group at his next
// start, and one open to more than the group is closed to the rest; another's is left as it is.
TEST(FolderLockOfAGroup, ALockFileThatMayNotBeOpenedRefusesWithItsReason) {
  constexpr char kNoPermission[] = "  alla volta, non si puo' usare: Accesso negato.";
  if (!Superuser()) GTEST_SKIP() << "two users need the superuser's ids";
  struct Case {
    const char* what;
    mode_t lock_file_mode;  // the owner's
    User tester;
    int folder_fault;
    int outcome;
    mode_t mode_after;
  };
  const Case cases[] = {
      {"the owner's, for him alone: a member starts", 0600, Member(), 0, kRefusedForTheFile, 0600},
      {"the owner's, for him alone: he starts", 0600, Owner(), 0, kRan, 0660},
      {"the owner's, closed even to him (0000): he starts", 0000, Owner(), 0, kRan, 0660},
      // Others, who may not write in the folder, may no longer read it.
      {"the owner's, read by all: he starts", 0664, Owner(), 0, kRan, 0660},
      {"the owner's, to be read by all: a member starts", 0644, Member(), 0, kRan, 0644},
      {"the owner's, to be read by all, on a network folder: a member starts", 0644, Member(),
       EBADF, kRefusedForTheFile, 0644},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.Fixture("six-players-finished").WriteFile(".FESTIVAL.LCK", "");
    GroupFolder(run);
    chmod((run.dir() + "/.FESTIVAL.LCK").c_str(), c.lock_file_mode);
    const auto before = run.Contents();
    EXPECT_EQ(StartAs(c.tester, run, Reason(kNoPermission), c.folder_fault), c.outcome) << c.what;
    EXPECT_EQ(LockFileStat(run).st_mode & 07777, c.mode_after) << c.what;
    EXPECT_EQ(run.Contents(), before) << c.what;
  }
}

// A file's ACL as text, "" where it has none beyond its mode.
std::string AclText(const std::string& path) {
  acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  if (acl == nullptr) return "";
  std::string text;
  if (acl_equiv_mode(acl, nullptr) != 0)
    if (char* words = acl_to_any_text(acl, nullptr, ',', 0)) {
      text = words;
      acl_free(words);
    }
  acl_free(acl);
  return text;
}

// Whether the refusal of a lock file that holds bytes shows, saying what to do and who may.
bool NotEmptyShown(const ProgramRun& run) {
  const char* const lines[] = {
      "  alla volta, non si puo' usare: non e' vuoto.",
      "  Questo programma si chiude senza aver cambiato nulla: va avviato di nuovo",
      "  dopo aver svuotato il file, quando nessun programma del FESTIVAL",
      "  sta lavorando sui tornei di questa cartella.",
      "  Lo puo' svuotare chi puo' scriverci, e sempre il suo proprietario",
      "  (ls -l .FESTIVAL.LCK lo mostra) o il superutente (root).",
  };
  for (int row = 13; row < 19; ++row)
    if (run.RowTrimmed(row) != lines[row - 13]) return false;
  return true;
}

// A file at the lock file's name that holds bytes is no lock file, whoever's it is and however
// it came there (here a file the superuser left in a user's folder, which that user renamed):
// whoever starts is refused, saying so and what to do, and the file is neither opened up to the
// folder's users nor changed in any way, not even the owner's own file closed to him.
TEST(FolderLockOfAGroup, AFileThatHoldsBytesAtTheLockFilesNameIsRefusedAndLeftAsItIs) {
  if (!Superuser()) GTEST_SKIP() << "two users need the superuser's ids";
  struct Case {
    const char* what;
    uid_t file_owner;
    mode_t file_mode;
    User tester;
    const char* bytes;  // what the file holds
  };
  const User superuser{0, 0, {}, 022};
  const Case cases[] = {
      {"the superuser's, renamed to it by the folder's owner: the superuser starts", 0, 0644,
       superuser, "\"SCALA\",1,2,3\r\n"},
      // One byte is enough.
      {"the owner's, closed even to him (0000): he starts", kOwner, 0000, Owner(), "\n"},
      {"the owner's, open to the group: a member starts", kOwner, 0664, Member(), "\n"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.Fixture("six-players-finished").WriteFile("T1.SCL", c.bytes);
    GroupFolder(run, 0750);
    const std::string left = run.dir() + "/T1.SCL";
    const std::string lock_file = run.dir() + "/.FESTIVAL.LCK";
    ASSERT_EQ(chown(left.c_str(), c.file_owner, c.file_owner == 0 ? 0 : kGroup), 0) << c.what;
    ASSERT_EQ(chmod(left.c_str(), c.file_mode), 0) << c.what;
    // The folder's owner may rename in his folder whatever is there.
    ASSERT_EQ(
        harness::ExitsInChildren(
            {As(Owner(), [&] { return rename(left.c_str(), lock_file.c_str()) == 0 ? 0 : 1; })})[0],
        0)
        << c.what;
    const auto before = run.Contents();
    const struct stat was = LockFileStat(run);
    EXPECT_EQ(StartAs(c.tester, run, NotEmptyShown), kRefusedForTheFile) << c.what;
    const struct stat is = LockFileStat(run);
    EXPECT_EQ(is.st_uid, was.st_uid) << c.what;
    EXPECT_EQ(is.st_gid, was.st_gid) << c.what;
    EXPECT_EQ(is.st_mode, was.st_mode) << c.what;
    EXPECT_EQ(AclText(lock_file), "") << c.what;
    EXPECT_EQ(run.Contents(), before) << c.what;
  }
}

// On a full disk no lock file can be made: the owner's program holds the folder alone, and a
// member's, which can lock neither, meets that lock in the table of locks; alone, it runs
// without a lock.
TEST(FolderLockOfAGroup, OnAFullDiskAMemberMeetsTheOwnersLockInTheTableOfLocks) {
  if (!Superuser()) GTEST_SKIP() << "two users need the superuser's ids";
  ProgramRun run;
  run.Fixture("six-players-finished");
  const auto files = run.Contents();
  const int status = e2e::InChild(
      true,
      [&] {
        if (!e2e::FullDiskOver(run.dir(), files)) return false;
        GroupFolder(run);
        return true;
      },
      [&] {
        const int beside = BesideAHolder(run, Owner(), Member());
        const int alone =
            harness::ExitsInChildren({As(Member(), [&] { return StartRounds(run); })})[0];
        if (beside != kInUse || alone != kRan) {
          std::fprintf(stderr, "beside the owner %d, alone %d\n", beside, alone);
          return 1;
        }
        return LockFileStat(run).st_mode == 0 ? 0 : 2;
      });
  if (status == e2e::kCannotSetUp) GTEST_SKIP() << "no file system of its own to fill";
  EXPECT_EQ(status, 0);
}

// A member's program, which can lock only the lock file, meets the owner's that holds the folder
// without the lock file at its name: its file removed while it runs, none made on a full disk at
// its start where room was made since, none to be made through the read-only view of the
// folder it works through. The member finds its lock in the table of locks.
TEST(FolderLockOfAGroup, AMemberMeetsAnOwnerWhoHoldsTheFolderWithoutTheLockFile) {
  if (!Superuser()) GTEST_SKIP() << "two users need the superuser's ids";
  using Files = std::map<std::string, std::string>;
  struct Case {
    const char* what;
    // In a child of its own mounts: the folder laid out; the folder the owner works through,
    // where it is another view of it.
    std::function<bool(ProgramRun& run, const Files& files, std::string* holder_folder)> set_up;
    std::function<void(ProgramRun& run)> meanwhile;  // done as the member before it starts
  };
  const Case cases[] = {
      {"its lock file removed while it runs",
       [](ProgramRun& run, const Files&, std::string*) {
         GroupFolder(run);
         return true;
       },
       [](ProgramRun& run) { unlink((run.dir() + "/.FESTIVAL.LCK").c_str()); }},
      {"on a full disk at its start, room made since",
       [](ProgramRun& run, const Files& files, std::string*) {
         if (!e2e::FullDiskOver(run.dir(), files)) return false;
         GroupFolder(run);
         return true;
       },
       [](ProgramRun& run) {
         // By their names: a member may not list the folder.
         for (int i = 0; i < 64; ++i) unlink((run.dir() + "/FILL" + std::to_string(i)).c_str());
       }},
      {"through a read-only view of the folder",
       [](ProgramRun& run, const Files&, std::string* holder_folder) {
         GroupFolder(run);
         *holder_folder = run.scratch() + "/view";
         const char* view = holder_folder->c_str();
         return mkdir(view, 0755) == 0 &&
                mount(run.dir().c_str(), view, nullptr, MS_BIND, nullptr) == 0 &&
                mount(nullptr, view, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
       },
       [](ProgramRun&) {}},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.Fixture("six-players-finished");
    const Files files = run.Contents();
    std::string holder_folder;
    const int status = e2e::InChild(
        true, [&] { return c.set_up(run, files, &holder_folder); },
        [&] {
          const int beside =
              BesideAHolder(run, Owner(), Member(), 0, holder_folder, [&] { c.meanwhile(run); });
          if (beside == kInUse) return 0;
          std::fprintf(stderr, "beside the owner: %d\n", beside);
          return 1;
        });
    if (status == e2e::kCannotSetUp) GTEST_SKIP() << c.what << ": no mounts of its own";
    EXPECT_EQ(status, 0) << c.what;
  }
}

// The pipes between a program at the instant it has made the lock file and a test's start there.
int made_signal[2] = {-1, -1};
int go_signal[2] = {-1, -1};
void AtTheMaking() {
  const char made = 'M';
  if (write(made_signal[1], &made, 1) == 1) ByteFrom(go_signal[0]);
}

// A program started in the instant another has made the lock file, before that one has locked
// it, finds the file open to it already whatever its maker's umask and group: it meets the maker
// (or goes first), never the file's refusal.
TEST(FolderLockOfAGroup, AStartInTheInstantTheLockFileIsMadeFindsItOpen) {
  if (!Superuser()) GTEST_SKIP() << "two users need the superuser's ids";
  struct Case {
    const char* what;
    User maker;
    User tester;
    int outcome;
  };
  const Case cases[] = {
      {"the owner with umask 077 makes it, a member starts", Owner(077), Member(), kInUse},
      {"the superuser with umask 077 makes it, a member starts", User{0, 0, {}, 077}, Member(),
       kInUse},
      // The owner takes the folder and the file before the member has locked it.
      {"a member with umask 077 makes it, the owner starts", Member(077), Owner(), kRan},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.Fixture("six-players-finished");
    GroupFolder(run);
    ASSERT_EQ(pipe(made_signal), 0);
    ASSERT_EQ(pipe(go_signal), 0);
    const std::vector<int> exits = harness::ExitsInChildren({
        As(c.maker,
           [&] {
             sup::detail::SetLockFileMadeHook(AtTheMaking);
             const RunEnd end = run.Run(rounds::RoundsMain, KeyScript().Key('F'), "ROUNDS");
             sup::detail::SetLockFileMadeHook(nullptr);
             // It runs once the other has ended.
             return end.kind == RunEnd::kStarted ? 0 : Shown(run);
           }),
        As(c.tester,
           [&] {
             const int outcome = ByteFrom(made_signal[0]) == 'M' ? StartRounds(run) : kNeither;
             const char go = 'G';
             return write(go_signal[1], &go, 1) == 1 ? outcome : -1;
           }),
    });
    for (int* fds : {made_signal, go_signal})
      for (int i : {0, 1}) close(fds[i]);
    EXPECT_EQ(exits[0], 0) << c.what;
    EXPECT_EQ(exits[1], c.outcome) << c.what;
  }
}

// A folder shared through its ACL with users and groups beside its own: the lock file is open
// to each of them that may write in the folder, whoever made it with whatever umask, or left it
// closed to them in an earlier run. Each meets the owner's program there, and runs alone. It is
// open to nobody else: a user named or the folder's group whom the ACL's mask keeps from
// writing, or the folder's group where its own entry lets it only search (the mode's group bits
// then show the mask), cannot open it, and is refused for it, never holding it to keep the
// others out.
TEST(FolderLockOfAGroup, AFolderSharedThroughItsAclSharesItsLockFile) {
  if (!Superuser()) GTEST_SKIP() << "two users need the superuser's ids";
  struct Case {
    const char* what;
    std::string acl;  // the folder's
    User tester;
    bool left_closed;  // the owner's lock file is there, mode 0600, with no ACL
    int beside;        // the tester's start while the owner's program holds the folder
    int alone;
  };
  const User named{61002, 61002, {}, 022};
  const std::string shared = "u::rwx,g::r-x,o::---,m::rwx,";
  const std::string group_searches = "u::rwx,g::--x,o::---,m::rwx,u:61002:rwx";
  const Case cases[] = {
      {"a user named, who may list it", shared + "u:61002:rwx", named, false, kInUse, kRan},
      {"a user named, who may write in it and search it only", shared + "u:61002:-wx", named, false,
       kInUse, kRan},
      {"a group named", shared + "g:61102:rwx", User{61002, 61002, {kNamedGroup}, 022}, false,
       kInUse, kRan},
      {"a user named, the owner's lock file left closed to him", shared + "u:61002:rwx", named,
       true, kInUse, kRan},
      // He may list it: he meets the owner's lock on the folder itself.
      {"a user named whom the mask keeps from writing", "u::rwx,g::r-x,o::---,m::r-x,u:61002:rwx",
       named, false, kInUse, kRefusedForTheFile},
      {"a user named, the folder's group searching it only", group_searches, named, false, kInUse,
       kRan},
      {"a member of the folder's group, which may only search it", group_searches, Member(), false,
       kRefusedForTheFile, kRefusedForTheFile},
      // He may list it: he meets the owner's lock on the folder itself.
      {"a member of the folder's group, whom the mask keeps from writing",
       "u::rwx,g::rwx,o::---,m::r-x,u:61002:rwx", Member(), false, kInUse, kRefusedForTheFile},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.Fixture("six-players-finished");
    if (c.left_closed) run.WriteFile(".FESTIVAL.LCK", "");
    GroupFolder(run, 0750);
    if (c.left_closed) chmod((run.dir() + "/.FESTIVAL.LCK").c_str(), 0600);
    acl_t acl = acl_from_text(c.acl.c_str());
    ASSERT_NE(acl, nullptr) << c.what;
    ASSERT_EQ(acl_set_file(run.dir().c_str(), ACL_TYPE_ACCESS, acl), 0) << c.what;
    acl_free(acl);
    const auto before = run.Contents();
    const auto alone = [&](const User& user) {
      return harness::ExitsInChildren({As(user, [&] { return StartRounds(run); })})[0];
    };
    EXPECT_EQ(alone(Owner(077)), kRan) << c.what;
    EXPECT_EQ(BesideAHolder(run, Owner(077), c.tester), c.beside) << c.what;
    EXPECT_EQ(alone(c.tester), c.alone) << c.what;
    EXPECT_EQ(run.Contents(), before) << c.what;
  }
}

// An ACL given as `text` to `path`, as the mode where it holds only the mode's three entries;
// false where it cannot be (a file system without ACLs).
bool SetAcl(const std::string& path, acl_type_t type, const std::string& text) {
  acl_t acl = acl_from_text(text.c_str());
  if (acl == nullptr) return false;
  mode_t mode = 0;
  const bool set = type == ACL_TYPE_ACCESS && acl_equiv_mode(acl, &mode) == 0
                       ? chmod(path.c_str(), mode) == 0
                       : acl_set_file(path.c_str(), type, acl) == 0;
  acl_free(acl);
  return set;
}

// Who may open the lock file is the kernel's answer alone. In each set-up of the folder, once
// its maker's program has made the file (or, where an earlier build left one, its owner's
// program has started there), each user may open it, for reading and writing or for reading,
// exactly where the kernel lets him write in the folder and search it, and his program runs
// there exactly then, refused otherwise: whatever the mode, the ACL and its mask, the default
// ACL the file inherits, and whoever made it. On the tests' file system, there too without /proc
// (the file is made by its name then), on tmpfs, and, for the set-ups of a mode alone, on one
// mounted without ACLs.
TEST(FolderLockOfAGroup, TheLockFileOpensToExactlyTheUsersTheKernelLetsWriteInTheFolder) {
  if (!Superuser()) GTEST_SKIP() << "the users need the superuser's ids";
  const User named{kNamed, kNamed, {}, 022};
  struct Tester {
    const char* who;
    User user;
  };
  const Tester testers[] = {
      {"the owner", Owner()},
      {"a member", Member()},
      {"the user named", named},
      {"a member of the group named", User{61003, 61003, {kNamedGroup}, 022}},
      // Of the named user's own group, which no folder names.
      {"a stranger", User{61004, kNamed, {}, 022}},
      {"the superuser", User{0, 0, {}, 022}},
  };
  struct Row {
    const char* what;
    mode_t mode;
    std::string acl;          // the folder's access ACL, "" for its mode alone
    std::string default_acl;  // the folder's, "" for none
    User maker;
    std::string left;  // the ACL of the owner's lock file an earlier build left, "" for none
  };
  const std::string shared_with_the_user = "u::rwx,u:61002:rwx,g::r-x,m::rwx,o::---";
  const std::string made_by_others = "u::rwx,u:61002:rwx,g::rwx,m::rwx,o::--x";
  const Row rows[] = {
      {"the mode alone, the group writing and searching (0730)", 0730, "", "", Owner(077), ""},
      {"the mode alone, others listing (0775)", 0775, "", "", Owner(077), ""},
      {"the mode alone, others writing (0733)", 0733, "", "", Owner(077), ""},
      {"a user and a group named, the mask as wide as they", 0750,
       "u::rwx,u:61002:rwx,g::r-x,g:61102:rwx,m::rwx,o::--x", "", Owner(077), ""},
      {"a mask narrower than the group entries", 0750,
       "u::rwx,u:61002:rwx,g::rwx,g:61102:r-x,m::-wx,o::--x", "", Owner(077), ""},
      {"a mask narrower than the group entry, the same default ACL", 0750,
       "u::rwx,u:61002:-wx,g::r-x,m::-wx,o::---", "u::rwx,u:61002:-wx,g::r-x,m::-wx,o::---",
       Owner(077), ""},
      {"a mask wider than the group entry", 0750, "u::rwx,u:61002:rwx,g::--x,m::rwx,o::--x", "",
       Owner(077), ""},
      {"shared with a user through a default ACL too", 0750, shared_with_the_user,
       shared_with_the_user, Owner(077), ""},
      {"shared with a group through a default ACL too, the folder's group searching only", 0710,
       "u::rwx,g::--x,g:61102:rwx,m::rwx,o::---", "u::rwx,g::--x,g:61102:rwx,m::rwx,o::---",
       Owner(077), ""},
      {"the group writing and searching, its default entry too (d:g::-wx)", 0730,
       "u::rwx,g::-wx,o::---", "u::rwx,g::-wx,o::---", Owner(077), ""},
      {"a user named below the others' right", 0777, "u::rwx,u:61002:--x,g::rwx,m::rwx,o::rwx", "",
       Owner(077), ""},
      {"a default entry for a user the folder does not name", 0755, "",
       "u::rwx,u:61002:rwx,g::r-x,m::rwx,o::r-x", Owner(077), ""},
      // The mask bounds no others' right.
      {"the others writing beyond the mask (0770, m::r-x)", 0770,
       "u::rwx,u:61002:rwx,g::rwx,m::r-x,o::rwx", "", Owner(077), ""},
      // A closed mask (the mode's group bits 000): no entry is read, the mode alone judges.
      {"a closed mask, a group named kept out by its entry, others writing (0707)", 0707,
       "u::rwx,g::rwx,g:61102:---,m::---,o::rwx", "", Owner(077), ""},
      {"a closed mask over a user and a group named, others writing and searching (3777)", 03777,
       "u::rwx,u:61002:rwx,g::rwx,g:61102:rwx,m::---,o::-wx", "", Owner(077), ""},
      {"a closed mask over a user named, others searching only (0701)", 0701,
       "u::rwx,u:61002:rwx,g::rwx,m::---,o::--x", "", Owner(077), ""},
      // A mask that only lets search is no closed one: the entries are read, and bounded.
      {"a mask of search alone over a user named, others writing (0717)", 0717,
       "u::rwx,u:61002:rwx,g::rwx,m::--x,o::rwx", "", Owner(077), ""},
      {"made by the superuser", 0770, made_by_others, "", User{0, 0, {}, 077}, ""},
      {"made by a member", 0770, made_by_others, "", Member(077), ""},
      // The file keeps his group, the stranger's.
      {"made by the user named, of another group", 0770, made_by_others, "",
       User{kNamed, kNamed, {}, 077}, ""},
      {"made by the user named, of another group, others writing", 0777,
       "u::rwx,u:61002:rwx,g::rwx,m::rwx,o::rwx", "", User{kNamed, kNamed, {}, 077}, ""},
      {"left by an earlier build, the user named masked off", 0750, shared_with_the_user,
       shared_with_the_user, Owner(077), "u::rw-,u:61002:rw-,g::---,m::---,o::---"},
      {"left by an earlier build, open to all", 0731, "", "", Owner(077), "u::rw-,g::rw-,o::rw-"},
      {"left by an earlier build, naming a user the folder keeps out, masked off", 0731, "", "",
       Owner(077), "u::rw-,u:61002:rw-,g::rw-,m::---,o::---"},
  };
  enum FileSystem { kTheTests, kWithoutProc, kTmpfs, kWithoutAcls };
  const char* const file_systems[] = {"the tests' file system", "the tests' without /proc", "tmpfs",
                                      "btrfs without ACLs"};
  for (const FileSystem file_system : {kTheTests, kWithoutProc, kTmpfs, kWithoutAcls}) {
    if (file_system == kWithoutAcls && !e2e::BtrfsTools()) {
      std::fprintf(stderr, "no btrfs tools (btrfs-progs): no file system without ACLs\n");
      continue;
    }
    for (const Row& row : rows) {
      const bool mode_alone =
          row.acl.empty() && row.default_acl.empty() && row.left.find(':') == row.left.rfind(':');
      if (file_system == kWithoutAcls && !mode_alone) continue;
      const std::string what = std::string(file_systems[file_system]) + ": " + row.what;
      ProgramRun run;
      run.Fixture("six-players-finished");
      const auto files = run.Contents();
      const std::string lock_file = run.dir() + "/.FESTIVAL.LCK";
      const int status = e2e::InChild(
          file_system != kTheTests,
          [&] {
            if (file_system == kWithoutProc &&
                mount("festival", "/proc", "tmpfs", 0, "size=4k") != 0)
              return false;
            if (file_system == kTmpfs &&
                mount("festival", run.dir().c_str(), "tmpfs", 0, "size=1m") != 0)
              return false;
            if (file_system == kWithoutAcls &&
                !e2e::BtrfsAt(run.scratch() + "/noacl.img", run.dir(), "noacl"))
              return false;
            if (chdir(run.dir().c_str()) != 0) return false;
            for (const auto& [name, bytes] : files) run.WriteFile(name, bytes);
            GroupFolder(run, row.mode);
            if (!row.acl.empty() && !SetAcl(run.dir(), ACL_TYPE_ACCESS, row.acl)) return false;
            if (!row.default_acl.empty() && !SetAcl(run.dir(), ACL_TYPE_DEFAULT, row.default_acl))
              return false;
            if (row.left.empty()) return true;
            run.WriteFile(".FESTIVAL.LCK", "");
            return chown(lock_file.c_str(), kOwner, kGroup) == 0 &&
                   SetAcl(lock_file, ACL_TYPE_ACCESS, row.left);
          },
          [&] {
            // Whether his program runs. No program holds the folder here: the stand-in for the
            // table of locks shows none.
            const auto start = [&] {
              sup::detail::SetLockTables("/dev/null", "");
              run.Run(rounds::RoundsMain, KeyScript(), "ROUNDS");
              return ScreenHas(run, "Sigla del Festival in linea:  T1") ? kRan : kNeither;
            };
            const int made = harness::ExitsInChildren({As(row.maker, start)})[0];
            if (made != kRan) {
              std::fprintf(stderr, "%s: the maker's start: %d\n", what.c_str(), made);
              return 1;
            }
            int failures = 0;
            // Every user's opens first, the file as its maker's start left it; then every
            // user's start (his own start gives his own file its rights anew).
            for (const bool starts : {false, true}) {
              for (const Tester& tester : testers) {
                // 1: the kernel lets him write in the folder and search it; 2, 4, 8: his open
                // for reading and writing, his open for reading, his program's start did
                // otherwise.
                const int answer = harness::ExitsInChildren({As(tester.user, [&] {
                  const bool may =
                      faccessat(AT_FDCWD, run.dir().c_str(), W_OK | X_OK, AT_EACCESS) == 0;
                  int got = may ? 1 : 0;
                  if (starts) return (start() == kRan) != may ? got | 8 : got;
                  for (const auto& [flags, bit] : {std::pair(O_RDWR, 2), std::pair(O_RDONLY, 4)}) {
                    const int fd = open(lock_file.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
                    if ((fd >= 0) != may) got |= bit;
                    if (fd >= 0) close(fd);
                  }
                  return got;
                })})[0];
                if (answer != 0 && answer != 1) {
                  std::fprintf(stderr, "%s: %s (the kernel: %s): %d\n", what.c_str(), tester.who,
                               (answer & 1) != 0 ? "he may" : "he may not", answer);
                  ++failures;
                }
              }
            }
            if (file_system == kTmpfs || file_system == kWithoutAcls)
              umount2(run.dir().c_str(), MNT_DETACH);
            return failures;
          });
      if (status == e2e::kCannotSetUp) {
        std::fprintf(stderr, "%s: cannot be set up here\n", what.c_str());
        continue;
      }
      EXPECT_EQ(status, 0) << what;
    }
  }
}

// A file at the lock file's name that the program refuses is refused before anything of it
// changes: the owner's start, which opens up his own lock file and gives it its rights, looks at
// its bytes, its names, its kind and its owner first, and leaves a file that fails any of them
// as it was, byte for byte, mode, owner and ACL.
TEST(FolderLockOfAGroup, AFileRefusedIsLeftAsItWasWhateverRefusesIt) {
  if (!Superuser()) GTEST_SKIP() << "two users need the superuser's ids";
  constexpr char kLink[] = "e' un collegamento o un altro nome di un file";
  const std::string masked_off = "u::rw-,u:61002:rw-,g::---,m::---,o::---";
  struct Case {
    const char* what;
    bool fifo;           // a FIFO in its place, else a file
    const char* bytes;   // the file's
    uid_t owner;         // its owner's
    std::string acl;     // its ACL
    bool second_name;    // it is a second name of a file of another folder
    const char* reason;  // the refusal's
  };
  const Case cases[] = {
      {"the owner's, closed even to him, that holds bytes", false, "\n", kOwner,
       "u::---,g::---,o::---", false, "non e' vuoto"},
      {"the owner's, open to him and to a user the mask keeps out, that holds bytes", false, "\n",
       kOwner, masked_off, false, "non e' vuoto"},
      {"the owner's empty file of another folder, closed even to him, a second name of it", false,
       "", kOwner, "u::---,g::---,o::---", true, kLink},
      {"the owner's empty file of another folder, open to him and to a user the mask keeps out, a "
       "second name of it",
       false, "", kOwner, masked_off, true, kLink},
      {"a FIFO of the owner's, closed even to him", true, "", kOwner, "u::---,g::---,o::---", false,
       "Errore di accesso al file o alla cartella"},
      {"a member's empty file, closed even to him", false, "", kMember, "u::---,g::---,o::---",
       false, "Accesso negato"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.Fixture("six-players-finished");
    GroupFolder(run);
    const std::string lock_file = run.dir() + "/.FESTIVAL.LCK";
    const std::string planted = c.second_name ? run.scratch() + "/other" : lock_file;
    if (c.fifo) {
      ASSERT_EQ(mkfifo(planted.c_str(), 0600), 0) << c.what;
    } else {
      harness::PutBytes(planted, c.bytes);
    }
    ASSERT_EQ(chown(planted.c_str(), c.owner, kGroup), 0) << c.what;
    ASSERT_TRUE(SetAcl(planted, ACL_TYPE_ACCESS, c.acl)) << c.what;
    if (c.second_name) {
      ASSERT_EQ(link(planted.c_str(), lock_file.c_str()), 0) << c.what;
    }
    const std::string acl = AclText(planted);
    const struct stat was = LockFileStat(run);
    const auto before = run.Contents();
    const std::string expected = "  alla volta, non si puo' usare: " + std::string(c.reason) + ".";
    EXPECT_EQ(StartAs(Owner(), run, Reason(expected)), kRefusedForTheFile) << c.what;
    const struct stat is = LockFileStat(run);
    EXPECT_EQ(is.st_mode, was.st_mode) << c.what;
    EXPECT_EQ(is.st_uid, was.st_uid) << c.what;
    EXPECT_EQ(is.st_gid, was.st_gid) << c.what;
    EXPECT_EQ(is.st_nlink, was.st_nlink) << c.what;
    EXPECT_EQ(AclText(planted), acl) << c.what;
    if (!c.fifo) {
      EXPECT_EQ(harness::FileBytes(planted), c.bytes) << c.what;
    }
    EXPECT_EQ(run.Contents(), before) << c.what;
  }
}

// A member writes into the owner's lock file in the instant his start has given it its rights:
// the file was empty when it was looked at, and the program runs with it; the next start finds
// its bytes before it changes anything, and is refused.
void WriteIntoTheLockFile() {
  const int fd = open(".FESTIVAL.LCK", O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0 || write(fd, "x", 1) != 1) std::perror("the lock file");
  if (fd >= 0) close(fd);
}

TEST(FolderLockOfAGroup, BytesWrittenOnceTheLockFileWasLookedAtRefuseOnlyTheNextStart) {
  for (const mode_t mode : {0000, 0600}) {
    ProgramRun run;
    run.Fixture("six-players-finished").WriteFile(".FESTIVAL.LCK", "");
    if (Superuser()) GroupFolder(run);
    ASSERT_EQ(chmod((run.dir() + "/.FESTIVAL.LCK").c_str(), mode), 0);
    const int first = harness::ExitsInChildren({As(Owner(), [&] {
      sup::detail::SetLockFileRightsHook(WriteIntoTheLockFile);
      const int outcome = StartRounds(run);
      sup::detail::SetLockFileRightsHook(nullptr);
      return outcome;
    })})[0];
    EXPECT_EQ(first, kRan) << mode;
    EXPECT_EQ(harness::FileBytes(run.dir() + "/.FESTIVAL.LCK"), "x") << mode;
    const struct stat was = LockFileStat(run);
    EXPECT_EQ(StartAs(Owner(), run, NotEmptyShown), kRefusedForTheFile) << mode;
    EXPECT_EQ(LockFileStat(run).st_mode, was.st_mode) << mode;
  }
}

// A folder that its user may not list: one he may write in is locked through the lock file, and
// another program that holds it is met there; one he may only search (no lock file can be
// made there, and none is there) runs without a lock.
TEST(FolderLockOfOneUser, AFolderThatMayNotBeListedIsLockedThroughTheLockFileWhereThereCanBeOne) {
  struct Case {
    const char* what;
    mode_t folder_mode;
    std::optional<e2e::Carrier> other;
    int outcome;
    bool lock_file_after;
  };
  const Case cases[] = {
      {"write and search (0300)", 0300, std::nullopt, kRan, true},
      {"write and search (0300), beside a holder of the lock file", 0300, e2e::Carrier::kLockFile,
       kInUse, true},
      {"search only (0100)", 0100, std::nullopt, kRan, false},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.Fixture("six-players-finished");
    if (Superuser()) GroupFolder(run, 0755);
    std::optional<e2e::OtherProgram> other;
    if (c.other) other.emplace(run.dir(), LOCK_EX, *c.other);
    chmod(run.dir().c_str(), c.folder_mode);
    const int status = harness::ExitsInChildren({As(Owner(), [&] {
      const RunEnd end = run.Run(rounds::RoundsMain, KeyScript().Key('F'), "ROUNDS");
      const int outcome = end.kind == RunEnd::kStarted ? kRan : Shown(run);
      // Held along the hand-over where it ran with the lock file.
      if (outcome == kRan && c.lock_file_after && e2e::LockFileFree(run.dir())) return 1;
      return outcome;
    })})[0];
    chmod(run.dir().c_str(), 0755);
    EXPECT_EQ(status, c.outcome) << c.what;
    EXPECT_EQ(S_ISREG(LockFileStat(run).st_mode), c.lock_file_after) << c.what;
  }
}

// Someone who may write in the folder puts a link at the lock file's name in the instant the
// owner's program opens up his own lock file, closed to him: the file the link leads to, of the
// owner's too and closed to him, is left as it is, and the program is refused for the link.
void PutALinkAtTheLockFilesName() {
  unlink(".FESTIVAL.LCK");
  if (symlink("../private", ".FESTIVAL.LCK") != 0) std::perror("symlink");
}

TEST(FolderLockOfOneUser, TheOwnersClosedLockFileIsOpenedUpNeverThroughALinkPutThere) {
  ProgramRun run;
  run.Fixture("six-players-finished").WriteFile(".FESTIVAL.LCK", "");
  const std::string target = run.scratch() + "/private";
  harness::PutBytes(target, "");
  if (Superuser()) {
    GroupFolder(run);
    ASSERT_EQ(chown(target.c_str(), kOwner, kGroup), 0);
  }
  ASSERT_EQ(chmod((run.dir() + "/.FESTIVAL.LCK").c_str(), 0), 0);
  ASSERT_EQ(chmod(target.c_str(), 0), 0);
  const int outcome = harness::ExitsInChildren({As(Owner(), [&] {
    sup::detail::SetLockFileOpenUpHook(PutALinkAtTheLockFilesName);
    const int shown = StartRounds(run);
    sup::detail::SetLockFileOpenUpHook(nullptr);
    return shown != kRefusedForTheFile ||
                   run.RowTrimmed(13) ==
                       "  alla volta, non si puo' usare: e' un collegamento o un altro nome di un "
                       "file."
               ? shown
               : kNeither;
  })})[0];
  EXPECT_EQ(outcome, kRefusedForTheFile);
  struct stat st {};
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0);
}

// Where the folder itself cannot be locked (a folder its user may only search, or write in and
// search), the table of locks is read, the lock file locked or not: a lock there is this
// folder's when it is a flock, as the programs take it (never another tool's lock of a range),
// on the folder's file system, as the table of mounts gives its device, and on its inode. Where
// that file system gives the files of each of its volumes a device of their own (subvolumes and
// snapshots), an inode number repeats in every volume: there the lock counts only when its
// holder is seen holding this very folder. Where the folder can be locked, the table is never
// read.
TEST(FolderLockOfOneUser, TheTableOfLocksCountsOnlyALockOnThisVeryFolder) {
  enum Holds { kNothing, kThisFolder, kAnotherFolder };
  struct Case {
    const char* what;
    mode_t folder_mode;
    bool volumes;  // the table of mounts gives the folder's file system a device of its own
    // The table's line, from its holder's process, the device shown and the folder's inode.
    std::function<std::string(pid_t, dev_t, ino_t)> line;
    Holds holds;  // what the holder holds a lock on
    int outcome;
  };
  // The kind of lock as the table shows it, padded: "FLOCK ", "POSIX ", "OFDLCK".
  const auto table_line = [](const char* lead, const char* kind, pid_t pid, dev_t device,
                             ino_t inode) {
    char text[160];
    std::snprintf(text, sizeof text, "1: %s%s ADVISORY  WRITE %d %02x:%02x:%llu 0 EOF\n", lead,
                  kind, static_cast<int>(pid), major(device), minor(device),
                  static_cast<unsigned long long>(inode));
    return std::string(text);
  };
  const auto flock_line = [&](const char* lead, pid_t pid, dev_t device, ino_t inode) {
    return table_line(lead, "FLOCK ", pid, device, inode);
  };
  const auto lock = [&](pid_t pid, dev_t device, ino_t inode) {
    return flock_line("", pid, device, inode);
  };
  const auto gone = [&](pid_t, dev_t device, ino_t inode) {
    return flock_line("", 999999999, device, inode);
  };
  const dev_t kVolumes = makedev(0, 0xfff);
  const Case cases[] = {
      {"no lock", 0100, false, [](pid_t, dev_t, ino_t) { return std::string(); }, kNothing, kRan},
      {"a lock on the folder", 0100, false, gone, kNothing, kInUse},
      {"a waiter for the folder's lock", 0100, false,
       [&](pid_t, dev_t device, ino_t inode) {
         return flock_line("-> ", 999999999, device, inode);
       },
       kNothing, kRan},
      // Another tool's lock of a range, which no program of the suite takes.
      {"a POSIX lock on the folder", 0100, false,
       [&](pid_t, dev_t device, ino_t inode) {
         return table_line("", "POSIX ", 999999999, device, inode);
       },
       kNothing, kRan},
      {"an OFD lock on the folder", 0100, false,
       [&](pid_t, dev_t device, ino_t inode) {
         return table_line("", "OFDLCK", -1, device, inode);
       },
       kNothing, kRan},
      {"a lock on the folder's inode number on another file system", 0100, false,
       [&](pid_t pid, dev_t device, ino_t inode) {
         return lock(pid, makedev(major(device), minor(device) + 1), inode);
       },
       kNothing, kRan},
      {"a lock on the folder, then one on its inode number on another file system", 0100, false,
       [&](pid_t pid, dev_t device, ino_t inode) {
         return gone(pid, device, inode) +
                lock(pid, makedev(major(device), minor(device) + 1), inode);
       },
       kNothing, kInUse},
      {"volumes: a lock on the folder, by its holder", 0100, true,
       [&](pid_t pid, dev_t, ino_t inode) { return lock(pid, kVolumes, inode); }, kThisFolder,
       kInUse},
      {"volumes: a lock on a folder of its inode number in another volume", 0100, true,
       [&](pid_t pid, dev_t, ino_t inode) { return lock(pid, kVolumes, inode); }, kAnotherFolder,
       kRan},
      {"volumes: a lock at the device the folder's files show", 0100, true, lock, kThisFolder,
       kRan},
      {"a folder whose lock file it locks, not the folder itself", 0300, false, gone, kNothing,
       kInUse},
      {"a folder it locks itself", 0700, false, gone, kNothing, kRan},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.Fixture("six-players-finished");
    const std::string tables = run.scratch() + "/tables";
    fs::create_directory(tables);
    if (Superuser()) {
      GroupFolder(run, 0755);
      chown(tables.c_str(), kOwner, kGroup);
    }
    struct stat folder {};
    ASSERT_EQ(stat(run.dir().c_str(), &folder), 0);
    const int status = harness::ExitsInChildren({As(Owner(), [&] {
      // The holder is this process, through a descriptor of its own.
      const std::string held = c.holds == kThisFolder ? run.dir() : tables;
      const int fd = open(held.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (c.holds != kNothing && (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0)) return 1;
      harness::PutBytes(tables + "/locks", c.line(getpid(), folder.st_dev, folder.st_ino));
      struct statx sx {};
      if (statx(AT_FDCWD, ".", 0, STATX_MNT_ID, &sx) != 0) return 2;
      harness::PutBytes(tables + "/mounts",
                        std::to_string(sx.stx_mnt_id) + " 1 0:4095 / / rw - festival none rw\n");
      if (chmod(run.dir().c_str(), c.folder_mode) != 0) return 3;
      sup::detail::SetLockTables(tables + "/locks", c.volumes ? tables + "/mounts" : "");
      const RunEnd end = run.Run(rounds::RoundsMain, KeyScript().Key('F'), "ROUNDS");
      sup::detail::SetLockTables("", "");
      chmod(run.dir().c_str(), 0755);
      return end.kind == RunEnd::kStarted ? kRan : Shown(run);
    })})[0];
    EXPECT_EQ(status, c.outcome) << c.what;
  }
}

// The same on a real file system of volumes, where it can be had (the superuser, a loop device,
// the btrfs tools): subvolumes' roots share one inode number, and the table of locks one device.
// An unrelated lock on another subvolume never refuses a program on this one; a lock on this one,
// by a holder the program may look at, does.
TEST(FolderLockOfOneUser, OnSubvolumesALockOnAnotherVolumeNeverRefuses) {
  if (!Superuser()) GTEST_SKIP() << "a loop device needs the superuser";
  if (!e2e::BtrfsTools()) GTEST_SKIP() << "no btrfs tools (btrfs-progs)";
  ProgramRun run;
  run.Fixture("six-players-finished");
  const auto files = run.Contents();
  const std::string image = run.scratch() + "/volumes.img";
  const std::string top = run.scratch() + "/volumes";
  fs::create_directory(top);
  const std::string quiet = " >/dev/null 2>&1";
  const int status = e2e::InChild(
      true,
      [&] {
        if (!e2e::BtrfsAt(image, top)) return false;
        for (const char* volume : {"/this", "/other"})
          if (std::system(("btrfs -q subvolume create " + top + volume + quiet).c_str()) != 0)
            return false;
        for (const auto& [name, bytes] : files) harness::PutBytes(top + "/this/" + name, bytes);
        // The program's user may only search its folder: it can lock neither the folder nor a
        // lock file there.
        return chown((top + "/this").c_str(), Owner().uid, Owner().gid) == 0 &&
               chmod((top + "/this").c_str(), 0100) == 0 && chdir((top + "/this").c_str()) == 0;
      },
      [&] {
        int failures = 0;
        for (const bool this_one : {false, true}) {
          // The holder: the superuser's unrelated flock of the other volume, or the program's
          // own process, through a descriptor of this folder its user could not have opened.
          const int fd = open((top + (this_one ? "/this" : "/other")).c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
          if (fd < 0 || (!this_one && flock(fd, LOCK_EX | LOCK_NB) != 0)) return 10;
          const int outcome = harness::ExitsInChildren({As(Owner(), [&] {
            if (this_one && flock(fd, LOCK_EX | LOCK_NB) != 0) return 11;
            if (!this_one) close(fd);
            return StartRounds(run);
          })})[0];
          close(fd);
          if (outcome != (this_one ? kInUse : kRan)) {
            std::fprintf(stderr, "%s: %d\n", this_one ? "this volume" : "another", outcome);
            ++failures;
          }
        }
        umount2(top.c_str(), MNT_DETACH);
        return failures;
      });
  if (status == e2e::kCannotSetUp) GTEST_SKIP() << "no file system of volumes to be had here";
  EXPECT_EQ(status, 0);
}

}  // namespace
