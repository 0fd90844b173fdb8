// The journal of file sets: the files of one change are put in place together, after the
// change is recorded in ".FESTIVAL.SET", so that the next start finishes or drops a change a
// stop cut in half.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "files_impl.h"
#include "statement.h"
#include "support/errors.h"
#include "support/files.h"

namespace sup {

namespace {

// The change of several files under way (see FileSet): the temporaries written and the
// names they replace, the files that go, and whether any part of it failed.
struct PendingSet {
  int depth = 0;
  std::vector<std::pair<std::string, std::string>> renames;  // temporary, name
  std::vector<std::string> removals;
  bool failed = false;
};
PendingSet pending_set;
// Raised each time the change under way is dropped whole: a set object of an earlier one
// then has nothing left to commit or drop.
unsigned long long set_generation = 0;

constexpr const char* kIntentFile = ".FESTIVAL.SET";
constexpr std::string_view kIntentHead = "FILE SET 1";
constexpr std::string_view kIntentEnd = "END";

// The intent of `set`: every rename and removal it makes, between a head and an end.
std::string IntentOf(const PendingSet& set) {
  std::string intent(kIntentHead);
  intent += '\0';
  for (const auto& [temporary, name] : set.renames) {
    intent += "R";
    intent += '\0';
    intent += temporary;
    intent += '\0';
    intent += name;
    intent += '\0';
  }
  for (const std::string& name : set.removals) {
    intent += "D";
    intent += '\0' + name + '\0';
  }
  intent += kIntentEnd;
  intent += '\0';
  return intent;
}

// Puts the intent of `set` in place; on failure its temporaries go and the error is raised.
void RecordIntent(const PendingSet& set) {
  const std::string intent = IntentOf(set);
  std::string temporary;
  int fd = detail::CreateTemporary(kIntentFile, &temporary);
  bool ok = fd >= 0 && detail::WriteAll(fd, intent.data(), intent.size()) && detail::SyncFile(fd);
  int err = errno;
  if (fd >= 0) ok = close(fd) == 0 && ok;
  if (ok) detail::SyncFolder();
  if (!ok || !detail::Rename(temporary, kIntentFile)) {
    err = errno ? errno : err;
    if (fd >= 0) detail::Unlink(temporary);
    for (const auto& r : set.renames) detail::Unlink(r.first);
    Raise(detail::ErrnoCode(err, false));
  }
  detail::SyncFolder();
}

// Finishes (`whole`) or drops the change an intent file records.
void CarryOutIntent(const std::string& intent) {
  std::vector<std::string> parts;
  for (size_t at = 0; at < intent.size();) {
    size_t end = intent.find('\0', at);
    if (end == std::string::npos) break;
    parts.push_back(intent.substr(at, end - at));
    at = end + 1;
  }
  const bool whole =
      parts.size() >= 2 && parts.front() == kIntentHead && parts.back() == kIntentEnd;
  struct stat st;
  for (size_t i = 1; i + 1 < parts.size();) {
    if (parts[i] == "R" && i + 2 < parts.size()) {
      const std::string& temporary = parts[i + 1];
      const std::string& name = parts[i + 2];
      // Only names of this folder: the intent is a file of it, like any other.
      if (detail::ValidFileName(temporary) && detail::ValidFileName(name) &&
          detail::IsTemporaryName(temporary) && lstat(temporary.c_str(), &st) == 0) {
        if (whole)
          detail::Rename(temporary, name);
        else
          detail::Unlink(temporary);
      }
      i += 3;
    } else if (parts[i] == "D" && i + 1 < parts.size()) {
      if (whole && detail::ValidFileName(parts[i + 1])) detail::Unlink(parts[i + 1]);
      i += 2;
    } else {
      break;
    }
  }
}

}  // namespace

namespace detail {

bool InFileSet() { return pending_set.depth > 0; }

void KeepInFileSet(const std::string& temporary, const std::string& name) {
  // A second rewrite of the same file in one set replaces the first.
  for (auto& [kept, kept_name] : pending_set.renames) {
    if (kept_name == name) {
      Unlink(kept);
      kept.clear();
    }
  }
  std::erase_if(pending_set.renames, [](const auto& r) { return r.first.empty(); });
  pending_set.renames.emplace_back(temporary, name);
}

void FailFileSet() { pending_set.failed = true; }

void DropPendingSet() {
  for (const auto& [temporary, name] : pending_set.renames) Unlink(temporary);
  if (pending_set.depth > 0) ++set_generation;
  pending_set = PendingSet{};
}

}  // namespace detail

FileSet::FileSet() : generation_(set_generation) { ++pending_set.depth; }

FileSet::~FileSet() {
  if (done_ || generation_ != set_generation) return;
  // Left without a commit (an error on the way): the new files go, the old ones stay.
  if (--pending_set.depth == 0)
    detail::DropPendingSet();
  else
    pending_set.failed = true;
}

void FileSet::Commit() {
  if (done_ || generation_ != set_generation) return;
  done_ = true;
  if (--pending_set.depth > 0) return;  // the outer set commits everything
  if (pending_set.failed) {
    detail::DropPendingSet();  // the failure was reported when it happened
    return;
  }
  PendingSet set = std::move(pending_set);
  pending_set = PendingSet{};
  if (set.renames.empty() && set.removals.empty()) return;
  detail::Statement([&] {
    // The intent names every step; once it is in place, the change is made whatever stops
    // the program: the next start finishes it.
    const bool recorded = set.renames.size() + set.removals.size() > 1;
    if (recorded) RecordIntent(set);
    int code = 0;
    for (const auto& [temporary, name] : set.renames)
      if (!detail::Rename(temporary, name) && code == 0) code = detail::ErrnoCode(errno, false);
    for (const std::string& name : set.removals) detail::Unlink(name);
    // Only its own record: one this change did not write is another's, still at work.
    if (code == 0) detail::SyncFolder();
    if (code == 0 && recorded) detail::Unlink(kIntentFile);
    if (code != 0) Raise(code);
  });
}

void RemoveFile(std::string_view name) {
  if (!detail::ValidFileName(name)) return;
  std::string found;
  struct stat st;
  if (!detail::FindOnDisk(name, &found) || lstat(found.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return;
  if (pending_set.depth > 0)
    pending_set.removals.push_back(found);
  else
    detail::Unlink(found);
}

int FinishFileSets() {
  std::string intent;
  struct stat st;
  if (lstat(kIntentFile, &st) == 0) {
    // A record that is there but cannot be read keeps what it names, for a start that can
    // read it: nothing is touched meanwhile. It is only ever a plain file; a link in its place
    // is not followed.
    if (!S_ISREG(st.st_mode)) return kPathFileAccess;
    int error = 0;
    if (!detail::ReadWholeFile(kIntentFile, &intent, &error)) return error;
    CarryOutIntent(intent);
    detail::SyncFolder();
    detail::Unlink(kIntentFile);
  }
  // What a stopped program left half-written never becomes one of the files; a program that
  // only reads may be writing one of its own beside the holder of the folder meanwhile.
  std::vector<std::string> strays;
  for (const std::string& name : detail::FolderEntries())
    if (detail::IsTemporaryName(name) && lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        !detail::TemporaryInUse(name))
      strays.push_back(name);
  for (const std::string& name : strays) detail::Unlink(name);
  return 0;
}

}  // namespace sup
