// A check run in a child process of its own, where it may mount file systems of its own over
// a test's folders (a small one to fill, a read-only view) without touching anyone else's.
#pragma once
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "harness/file_bytes.h"

namespace e2e {

// An ordinary user's way to a mount of its own: new user and mount namespaces, where it
// stands as the superuser for its own files.
inline bool OwnNamespaces() {
  const uid_t uid = getuid();
  const gid_t gid = getgid();
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  auto put = [](const char* file, const std::string& text) {
    const int fd = open(file, O_WRONLY | O_CLOEXEC);
    const bool written =
        fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0) close(fd);
    return written;
  };
  return put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
         put("/proc/self/setgroups", "deny") &&
         put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

constexpr int kCannotSetUp = 77;

// Runs `body` in a child, after `set_up` there: with `own_mounts`, in a mount namespace of its
// own (as an ordinary user, in a user namespace too, where it may no longer be refused any
// file of its user). The child's exit code (`body`'s), or kCannotSetUp where no such child can
// be had or set up.
inline int InChild(bool own_mounts, const std::function<bool()>& set_up,
                   const std::function<int()>& body) {
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (own_mounts) {
      if (unshare(CLONE_NEWNS) != 0 && !OwnNamespaces()) _exit(kCannotSetUp);
      if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(kCannotSetUp);
    }
    if (!set_up()) _exit(kCannotSetUp);
    _exit(body());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// In such a child: a small file system mounted over `dir`, entered again, with `files` in it,
// then filled, every inode, then every block: no room is left for a byte nor for a file. False
// where it cannot be had.
inline bool FullDiskOver(const std::string& dir, const std::map<std::string, std::string>& files) {
  if (mount("festival", dir.c_str(), "tmpfs", 0, "size=64k,nr_inodes=32") != 0 ||
      chdir(dir.c_str()) != 0)
    return false;
  for (const auto& [name, bytes] : files) harness::PutBytes(dir + "/" + name, bytes);
  for (int i = 0;; ++i) {
    const int fd = open((dir + "/FILL" + std::to_string(i)).c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) break;
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    close(fd);
  }
  const int fd = open((dir + "/.FULL").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd >= 0) close(fd);
  return fd < 0 && errno == ENOSPC;
}

// Whether the tools that make a btrfs file system are there (btrfs-progs).
inline bool BtrfsTools() {
  return std::system("command -v mkfs.btrfs >/dev/null 2>&1 && command -v btrfs >/dev/null 2>&1") ==
         0;
}

// In such a child, as the superuser: a btrfs file system of its own, made anew in the image
// file `image` and mounted at `top` through a loop device, with the mount options `options`
// ("" for its defaults). False where it cannot be had.
inline bool BtrfsAt(const std::string& image, const std::string& top,
                    const std::string& options = "") {
  const std::string quiet = " >/dev/null 2>&1";
  return std::system(("truncate -s 128M " + image + " && mkfs.btrfs -q " + image + quiet +
                      " && mount -o loop" + (options.empty() ? "" : "," + options) + " " + image +
                      " " + top + quiet)
                         .c_str()) == 0;
}

}  // namespace e2e
