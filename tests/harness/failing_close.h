// The system's own close failing, as a network file system's does for a write it could not
// make: a filter of the process's calls answers the close of one descriptor with an error, below
// any fault a test stands in with. For a child process of its own only: the filter stays for
// the process's life (its children's too), and the descriptor so refused stays open.
#pragma once
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace harness {

// Makes every close of descriptor `fd` from now on answer `err`, the descriptor kept. False
// where the system takes no such filter.
inline bool FailCloseOfDescriptor(int fd, int err = EIO) {
#if defined(__x86_64__)
  constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
  constexpr unsigned kArch = 0;
#endif
  if (kArch == 0) return false;
  sock_filter steps[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 0, 5),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_close, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(fd), 0, 1),
      BPF_STMT(BPF_RET | BPF_K,
               SECCOMP_RET_ERRNO | (static_cast<unsigned>(err) & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{sizeof steps / sizeof steps[0], steps};
  // Without the superuser's right to filter, a process may filter itself once it gives up
  // gaining rights.
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Whether this process can have its closes failed: a filter for a descriptor that is never open.
inline bool CloseCanBeFailed() { return FailCloseOfDescriptor(INT_MAX); }

// Makes the close of the descriptor open on the file whose name begins with `prefix` (in any
// folder) answer `err` from now on. False where none such is open, or where it cannot be done.
inline bool FailCloseOf(std::string_view prefix, int err = EIO) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    const std::filesystem::path file = std::filesystem::read_symlink(entry.path(), error);
    if (error || file.filename().string().rfind(prefix, 0) != 0) continue;
    return FailCloseOfDescriptor(std::stoi(entry.path().filename().string()), err);
  }
  return false;
}

}  // namespace harness
