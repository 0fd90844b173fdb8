// A check run in a child process of its own, where it may mount file systems of its own over
// a test's folders (a small one to fill, a read-only view, a disk that refuses its writes)
// without touching anyone else's.
#pragma once
#include <fcntl.h>
#include <linux/loop.h>
#include <sched.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "harness/children.h"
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
    _exit(harness::ChildExit([&] { return set_up() ? body() : kCannotSetUp; }));
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// In such a child: a small file system mounted over `dir`, entered again, with `files` in it.
// False where it cannot be had.
inline bool SmallDiskOver(const std::string& dir, const std::map<std::string, std::string>& files) {
  if (mount("festival", dir.c_str(), "tmpfs", 0, "size=64k,nr_inodes=32") != 0 ||
      chdir(dir.c_str()) != 0)
    return false;
  for (const auto& [name, bytes] : files) harness::PutBytes(dir + "/" + name, bytes);
  return true;
}

// That small file system filled, every inode, then every block: no room is left for a byte nor
// for a file. With `inodes` false, its blocks only: a file may still be made there, but no byte
// written to it. False where it cannot be filled so.
inline bool FillDisk(const std::string& dir, bool inodes = true) {
  for (int i = 0; inodes || i == 0; ++i) {
    const int fd = open((dir + "/FILL" + std::to_string(i)).c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) break;
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    close(fd);
  }
  const std::string probe = dir + "/.FULL";
  const int fd = open(probe.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (inodes) {
    if (fd >= 0) close(fd);
    return fd < 0 && errno == ENOSPC;
  }
  const bool full = fd >= 0 && write(fd, "x", 1) < 0 && errno == ENOSPC;
  if (fd >= 0) close(fd);
  return unlink(probe.c_str()) == 0 && full;
}

// Both: a small file system over `dir` with `files`, filled.
inline bool FullDiskOver(const std::string& dir, const std::map<std::string, std::string>& files,
                         bool inodes = true) {
  return SmallDiskOver(dir, files) && FillDisk(dir, inodes);
}

// In such a child, as the superuser: a disk of its own mounted over `dir`, entered again, with
// `files` on it; then the device under it refuses every write (its own store, a sparse image on
// a small file system of memory, is filled): what is written from then on stays in the system's
// memory, and the system's sync of it fails. False where it cannot be had (not the superuser,
// no loop device, no mke2fs).
inline bool FailingDiskOver(const std::string& dir,
                            const std::map<std::string, std::string>& files) {
  if (mount("festival-store", dir.c_str(), "tmpfs", 0, "size=1m") != 0) return false;
  const int store = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const std::string image = dir + "/disk.img";
  const int image_fd = open(image.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (store < 0 || image_fd < 0 || ftruncate(image_fd, 8 << 20) != 0) return false;
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  std::string arguments[] = {"mke2fs", "-q", "-F", "-t", "ext2", image};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t maker = 0;
  int status = -1;
  const bool spawned = posix_spawnp(&maker, "mke2fs", &quiet, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&quiet);
  if (!spawned || waitpid(maker, &status, 0) != maker || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return false;
  // A free loop device over the image, let go by the system once the disk is unmounted.
  const int control = open("/dev/loop-control", O_RDWR | O_CLOEXEC);
  if (control < 0) return false;
  int device = -1;
  std::string device_name;
  for (int attempt = 0; attempt < 10 && device < 0; ++attempt) {
    const int number = ioctl(control, LOOP_CTL_GET_FREE);
    if (number < 0) break;
    device_name = "/dev/loop" + std::to_string(number);
    const int fd = open(device_name.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) break;
    if (ioctl(fd, LOOP_SET_FD, image_fd) != 0) {
      close(fd);
      if (errno == EBUSY) continue;  // taken meanwhile by someone else
      break;
    }
    loop_info64 info{};
    info.lo_flags = LO_FLAGS_AUTOCLEAR;
    if (ioctl(fd, LOOP_SET_STATUS64, &info) != 0) {
      ioctl(fd, LOOP_CLR_FD, 0);
      close(fd);
      break;
    }
    device = fd;
  }
  close(control);
  if (device < 0) return false;
  const bool mounted = mount(device_name.c_str(), dir.c_str(), "ext2", 0, nullptr) == 0;
  close(device);
  close(image_fd);
  if (!mounted || chdir(dir.c_str()) != 0) return false;
  for (const auto& [name, bytes] : files) harness::PutBytes(dir + "/" + name, bytes);
  sync();
  const int fill = openat(store, "FILL", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fill < 0) return false;
  const std::string block(4096, 'x');
  while (write(fill, block.data(), block.size()) > 0) {
  }
  const bool full = errno == ENOSPC;
  close(fill);
  close(store);
  return full;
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
