// Removal of registered host paths when a signal ends the program. The handler uses only
// async-signal-safe calls (getdents64, unlinkat, write) on a fixed table filled beforehand.
#include "platform/cleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

namespace ny92::platform {
namespace {

// Capacity of the table: with eight paths registered, cleanup_add returns -1 for a ninth until
// cleanup_forget frees a slot.
constexpr int kSlots = 8;
struct Slot {
  std::atomic<int> used{0};  // set after the path is complete, cleared before it changes
  bool tree = false;
  char path[PATH_MAX] = {};
};
Slot slots[kSlots];

// Mirrors the record layout the kernel writes for getdents64. The raw call is used because opendir
// and readdir may allocate memory, which a signal handler must not do.
struct Dirent64 {
  ino64_t d_ino;
  off64_t d_off;
  unsigned short d_reclen;
  unsigned char d_type;
  char d_name[];
};

bool dot_or_dots(const char* n) { return n[0] == '.' && (!n[1] || (n[1] == '.' && !n[2])); }

// Empties the directory open as fd (depth levels of directories below it at most).
void empty_dir(int fd, int depth) {
  // Aligned to 8 because the records are read in place through Dirent64, whose first fields are 64
  // bits wide.
  alignas(8) char buf[4096];
  // Deleting entries while listing them can make the listing skip some, so the directory is reread
  // from its start until a pass removes nothing. The cap of 64 passes ends the loop even if
  // entries keep appearing.
  for (int round = 0; round < 64; ++round) {
    bool removed = false;
    ::lseek(fd, 0, SEEK_SET);
    for (;;) {
      long n = ::syscall(SYS_getdents64, fd, buf, sizeof buf);
      if (n <= 0) break;
      for (long at = 0; at < n;) {
        auto* d = reinterpret_cast<Dirent64*>(buf + at);
        at += d->d_reclen;
        if (dot_or_dots(d->d_name)) continue;
        if (::unlinkat(fd, d->d_name, 0) == 0) {
          removed = true;
          continue;
        }
        // EISDIR is how Linux refuses a plain unlink of a directory; other failures leave the
        // entry. Starting from depth 4, directories four levels below the root are still emptied,
        // but one at the fifth level stays, and so do its parents.
        if (errno != EISDIR || depth <= 0) continue;
        int sub = ::openat(fd, d->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0) continue;
        empty_dir(sub, depth - 1);
        ::close(sub);
        if (::unlinkat(fd, d->d_name, AT_REMOVEDIR) == 0) removed = true;
      }
    }
    if (!removed) return;
  }
}

void remove_slots() {
  for (Slot& s : slots) {
    if (!s.used.load()) continue;
    if (!s.tree) {
      ::unlink(s.path);
      continue;
    }
    int fd = ::open(s.path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    empty_dir(fd, 4);
    ::close(fd);
    ::rmdir(s.path);
  }
}

void put(const char* s) {
  ssize_t r = ::write(STDERR_FILENO, s, std::strlen(s));
  (void)r;
}

const char* signal_name(int sig) {
  switch (sig) {
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
    case SIGQUIT: return "SIGQUIT";
    case SIGTERM: return "SIGTERM";
    case SIGUSR1: return "SIGUSR1";
    case SIGUSR2: return "SIGUSR2";
    case SIGALRM: return "SIGALRM";
    case SIGABRT: return "SIGABRT";
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGXCPU: return "SIGXCPU";
    default: return nullptr;
  }
}

void on_terminate(int sig) {
  int saved = errno;
  remove_slots();
  const char* name = signal_name(sig);
  char number[12];
  // The digits are built by hand from the end of the buffer, since snprintf is not
  // async-signal-safe: 34 stores '4', then '3' before it, and name points at "34".
  if (!name) {
    char* p = number + sizeof number;
    *--p = '\0';
    int v = sig;
    do *--p = static_cast<char>('0' + v % 10);
    while ((v /= 10) && p > number);
    name = p;
  }
  put("ny92: stopped by signal ");
  put(name);
  put("\n");
  errno = saved;
  ::raise(sig);  // the handler was reset: the default action now ends the process
}

void on_write_error_signal(int) {}

}  // namespace

int cleanup_add(const std::string& path, bool tree) {
  // A path of exactly PATH_MAX characters is refused too, because the copy below includes the
  // terminating zero.
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    Slot& s = slots[i];
    if (s.used.load()) continue;
    s.tree = tree;
    std::memcpy(s.path, path.c_str(), path.size() + 1);
    s.used.store(1);
    return i;
  }
  return -1;
}

void cleanup_forget(int slot) {
  if (slot >= 0 && slot < kSlots) slots[slot].used.store(0);
}

bool take_signal(int sig, const struct sigaction& sa, struct sigaction* former) {
  struct sigaction was {};
  if (sigaction(sig, nullptr, &was) != 0 || was.sa_handler == SIG_IGN) return false;
  if (sigaction(sig, &sa, nullptr) != 0) return false;
  if (former) *former = was;
  return true;
}

std::vector<int> terminating_signals() {
  std::vector<int> list = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,    SIGTRAP, SIGABRT,   SIGBUS, SIGFPE,
                           SIGUSR1, SIGSEGV, SIGUSR2, SIGALRM,   SIGTERM, SIGSTKFLT, SIGXCPU,
                           SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSYS};
  // Appended at run time because SIGRTMIN and SIGRTMAX are not compile-time constants in glibc.
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) list.push_back(sig);
  return list;
}

void catch_write_error_signals() {
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = on_write_error_signal;
  // SA_RESTART lets restartable system calls resume after this handler instead of failing with
  // EINTR.
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGPIPE, SIGXFSZ}) sigaction(sig, &sa, nullptr);
}

void install_cleanup_signals() {
  catch_write_error_signals();
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = on_terminate;
  // SA_RESETHAND restores the default action on entry to on_terminate, and SA_NODEFER keeps the
  // signal unblocked, so the closing raise ends the process at once. A repeat of the same signal
  // during the removal also ends it, leaving the remaining paths.
  sa.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int sig : terminating_signals()) take_signal(sig, sa);
}

}  // namespace ny92::platform
