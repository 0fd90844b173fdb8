// Files read and written whole, byte for byte, and the names a folder holds.
#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace harness {

// The bytes of the file at `path`; none for a file that is not there.
inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file at `path` made anew with `bytes`.
inline void PutBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A shell script at `path` with the lines `body`, that may be run.
inline void PutScript(const std::filesystem::path& path, std::string_view body) {
  PutBytes(path, "#!/bin/sh\n" + std::string(body) + "\n");
  chmod(path.c_str(), 0755);
}

// The name of the folder's lock file, which every program that holds the folder makes, empty,
// and leaves there.
constexpr char kLockFileName[] = ".FESTIVAL.LCK";

// Whether `path` is the lock file as the programs make it: what a folder's snapshot leaves
// out, so that a test sees what a program changed of the tournament. The lock's tests look at
// it by name; anything else at its name (a link, a folder, bytes) stays in the snapshot.
inline bool IsPlainLockFile(const std::filesystem::path& path) {
  struct stat st;
  return path.filename() == kLockFileName && lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         st.st_size == 0;
}

// The names in `folder`, sorted, but the lock file as the programs make it.
inline std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (!IsPlainLockFile(entry.path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Every file of `folder`, hidden ones included (but the lock file), with its bytes; a folder in it
// stands as the names it holds, so that a file put in it shows too, and a FIFO, a device or a
// socket as its kind, never opened.
inline std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> files;
  for (const std::string& name : FileNames(folder)) {
    const fs::path path = folder / name;
    const fs::file_status status = fs::status(path);
    const bool device = fs::is_character_file(status) || fs::is_block_file(status);
    if (fs::is_fifo(status) || fs::is_socket(status) || device) {
      files[name] = fs::is_fifo(status) ? "(FIFO)" : device ? "(device)" : "(socket)";
      continue;
    }
    if (!fs::is_directory(status)) {
      files[name] = FileBytes(path);
      continue;
    }
    std::string names = "(folder)";
    for (const std::string& inside : FileNames(path)) names += " " + inside;
    files[name] = names;
  }
  return files;
}

// What a test puts in a file's place that is there but is no file to read; `make` is false
// where it cannot be made here.
struct NotAFile {
  const char* what;
  bool (*make)(const std::filesystem::path& path);
};
inline const NotAFile kNotFiles[] = {
    {"a folder",
     [](const std::filesystem::path& path) { return std::filesystem::create_directory(path); }},
    {"a FIFO", [](const std::filesystem::path& path) { return mkfifo(path.c_str(), 0600) == 0; }},
    // The null device: where device nodes may be made and opened.
    {"a device",
     [](const std::filesystem::path& path) {
       if (mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) return false;
       const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
       if (fd < 0) {
         std::filesystem::remove(path);
         return false;
       }
       close(fd);
       return true;
     }},
};

// What a stopped or refused program may have left in `folder`: its hidden files (temporaries,
// the journal of a change). Sorted.
inline std::vector<std::string> LeftBehind(const std::filesystem::path& folder) {
  std::vector<std::string> names = FileNames(folder);
  std::erase_if(names, [](const std::string& name) { return name.empty() || name[0] != '.'; });
  return names;
}

}  // namespace harness
