// What lets a test stop a program at a change of a file, see its syncs, or give it the faults
// of a failing disk, a network file system or a folder that cannot be locked. Only tests
// include this header (and the support files that define it); the programs never set any of it.
#pragma once
#include <string_view>

namespace sup::detail {

// Called before every call that changes a file (creation, write, rename, removal): lets a
// test stop the program at each of them. nullptr: none.
void SetFileChangeHook(void (*hook)());
// Called before each sync of a file's data (`folder` false) or of the working folder's names
// (true) to the disk: lets a test see that a save is durable before it counts as done.
void SetSyncHook(void (*hook)(bool folder));
// Makes every sync of a file's data answer with the system's error `err` in place of the
// sync, as a failing disk's would (EIO), or a file system's that takes no sync (EINVAL). 0: as
// it is.
void SetSyncFault(int err);
// Makes the close of a command's output (a copy, a sort, a listing, the archive) as its
// temporary takes its name, and of the spool after a page, answer with the system's error
// `err` once the descriptor is closed, as a network file system's does for a write it could
// not make (EIO). 0: as it is.
void SetCloseFault(int err);
// Makes the folder itself refuse its lock, as a folder that may not be read does (EACCES, at
// its open), or every lock through a descriptor not open for writing fail, the folder's among
// them, as on a network file system (EBADF): the lock file then carries it; or every lock
// fail, as on a file system that keeps none (ENOLCK). 0: as it is.
void SetFolderLockFault(int err);
// Lets a test give the system's table of locks and its table of mounts (the process's
// mountinfo) from files of its own, as the folder's lock reads them where the folder itself
// cannot be locked. Empty: the system's.
void SetLockTables(std::string_view locks, std::string_view mounts);
// Makes the folder's lock find the working folder one that cannot be looked at, its look
// failing with the system's error `err`. 0: as it is.
void SetWorkingFolderFault(int err);
// Called where the lock file's making has found one there, before it is opened: lets a test
// take it away at that moment. nullptr: none.
void SetLockFileLookHook(void (*hook)());
// Called at the instant a program has made the lock file at its name, before it locks it: lets
// a test start another program there. nullptr: none.
void SetLockFileMadeHook(void (*hook)());
// Called where the program's own lock file, which it may not open, is about to be opened up
// through a descriptor of it: lets a test put something else at its name at that moment.
// nullptr: none.
void SetLockFileOpenUpHook(void (*hook)());
// Called once the lock file found at its name has been looked at and given its rights, before
// it is locked: lets a test write into it at that moment. nullptr: none.
void SetLockFileRightsHook(void (*hook)());
// Lets a test make every read of the text file `name`, as an open finds it on disk, fail with
// the system's error `err` (not EINTR), as a faulty disk's would once the file is open. An
// empty name: none.
void SetReadFault(std::string_view name, int err);

}  // namespace sup::detail
