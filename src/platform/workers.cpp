// Worker processes, pipes, waits on many descriptors, stop signals and the host facts a long
// run needs (see workers.h).
#include "platform/workers.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/cleanup.h"

namespace ny92::platform {
namespace {

// The pipes carry whole chunks of returns: a larger buffer means fewer wake-ups.
constexpr int kPipeBytes = 1 << 20;
// A child runs this much nicer than its parent: with a worker on every core, the parent's
// threads (reading the results, writing the output) still get a core when they wake, and the
// workers never wait for lines on a parent that waits for a core.
constexpr int kChildNiceStep = 10;

// The first stop signal received, 0 while there is none. The handler writes it, hence the volatile
// sig_atomic_t.
volatile sig_atomic_t stop_caught = 0;
int wake_pipe[2] = {-1, -1};
struct sigaction former_int, former_term;
bool signals_live = false, took_int = false, took_term = false;

void on_stop(int sig) {
  if (!stop_caught) stop_caught = sig;
  // The byte makes a poll on the read end return even if the signal came just before the poll
  // began. errno is restored because the interrupted code may be about to test it.
  if (wake_pipe[1] >= 0) {
    int saved = errno;
    (void)!::write(wake_pipe[1], "", 1);
    errno = saved;
  }
}

void set_flags(int fd, bool nonblock) {
  if (nonblock) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

}  // namespace

int usable_cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The affinity mask can allow fewer cores than are online, so it is asked first.
  if (::sched_getaffinity(0, sizeof set, &set) == 0) {
    int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
  long n = ::sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? static_cast<int>(n) : 1;
}

bool stderr_is_terminal() { return ::isatty(2) == 1; }

double monotonic_seconds() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// ---- children --------------------------------------------------------------------------------

bool spawn_child(const std::function<int(int, int)>& body, const std::vector<int>& close_in_child, Child& out) {
  int down[2], up[2];
  if (::pipe(down) != 0) return false;
  if (::pipe(up) != 0) {
    ::close(down[0]);
    ::close(down[1]);
    return false;
  }
  ::fcntl(down[1], F_SETPIPE_SZ, kPipeBytes);
  ::fcntl(up[1], F_SETPIPE_SZ, kPipeBytes);
  // Text still buffered at the fork would be copied into the child and could be written twice.
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) {
    for (int fd : {down[0], down[1], up[0], up[1]}) ::close(fd);
    return false;
  }
  if (pid == 0) {
    // fork copies every descriptor, and close-on-exec does nothing without an exec. A write end
    // left open here would keep its reader from seeing the end of the data.
    for (int fd : close_in_child) ::close(fd);
    ::close(down[1]);
    ::close(up[0]);
    if (wake_pipe[0] >= 0) ::close(wake_pipe[0]);
    if (wake_pipe[1] >= 0) ::close(wake_pipe[1]);
    wake_pipe[0] = wake_pipe[1] = -1;
    // The parent's pending stop is not inherited. SIGINT is then ignored, since a terminal sends
    // it to the whole foreground group; SIGTERM still ends the child.
    stop_caught = 0;
    ::signal(SIGINT, SIG_IGN);
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGPIPE, SIG_DFL);
    ::setpriority(PRIO_PROCESS, 0, ::getpriority(PRIO_PROCESS, 0) + kChildNiceStep);
    // The child keeps blocking ends. It leaves by _exit, so exit handlers don't run and stdio
    // isn't flushed: body must flush what it prints.
    int status = body(down[0], up[1]);
    ::_exit(status);
  }
  ::close(down[0]);
  ::close(up[1]);
  set_flags(down[1], true);
  set_flags(up[0], true);
  out = Child{pid, down[1], up[0]};
  return true;
}

// kill would take 0 or a negative pid as a process group or as many processes.
void signal_child(int pid, int sig) {
  if (pid > 0) ::kill(pid, sig);
}

std::string reap_child(int pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return "lost";
  if (WIFSIGNALED(status)) {
    const char* name = ::sigabbrev_np(WTERMSIG(status));
    return "killed by signal " + std::to_string(WTERMSIG(status)) + (name ? std::string(" (SIG") + name + ")" : "");
  }
  return "exit status " + std::to_string(WEXITSTATUS(status));
}

void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// ---- transfers -------------------------------------------------------------------------------

bool poll_all(std::vector<PollItem>& items, int timeout_ms) {
  std::vector<pollfd> fds(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    fds[i].fd = items[i].fd;
    fds[i].events = static_cast<short>((items[i].want_read ? POLLIN : 0) | (items[i].want_write ? POLLOUT : 0));
  }
  int n = ::poll(fds.data(), fds.size(), timeout_ms);
  for (size_t i = 0; i < items.size(); ++i) {
    // After a timeout or a failed poll, all three flags become false.
    short r = n > 0 ? fds[i].revents : 0;
    items[i].readable = r & POLLIN;
    items[i].writable = r & POLLOUT;
    // Can be set along with readable: bytes sent before the other end closed are still there to
    // read.
    items[i].hangup = r & (POLLHUP | POLLERR | POLLNVAL);
  }
  // A signal counts as a wake-up with nothing ready, not as a failure.
  return n >= 0 || errno == EINTR;
}

// Returns the bytes read, 0 to try again later, or -1 at the end or on an error, which read_end
// tells apart. n must be above 0, or an empty read would look like the end.
long read_some(int fd, char* buf, size_t n, bool& read_end) {
  read_end = false;
  ssize_t got = ::read(fd, buf, n);
  if (got > 0) return static_cast<long>(got);
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
  read_end = got == 0;
  return -1;
}

long write_some(int fd, const char* buf, size_t n) {
  ssize_t put = ::write(fd, buf, n);
  if (put >= 0) return static_cast<long>(put);
  return errno == EAGAIN || errno == EINTR ? 0 : -1;
}

bool read_exact(int fd, char* buf, size_t n, bool& end_at_start) {
  end_at_start = false;
  size_t done = 0;
  while (done < n) {
    ssize_t got = ::read(fd, buf + done, n - done);
    if (got > 0) {
      done += static_cast<size_t>(got);
    } else if (got == 0) {
      // Tells an end between two blocks from one that cuts a block short: with n = 8, an end after
      // 3 bytes leaves it false.
      end_at_start = done == 0;
      return false;
    } else if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

// ---- stop signals ----------------------------------------------------------------------------

StopSignals::StopSignals() {
  // The flag and the pipe are ready before a handler can use them.
  stop_caught = 0;
  if (::pipe(wake_pipe) == 0) {
    set_flags(wake_pipe[0], true);
    set_flags(wake_pipe[1], true);
  } else {
    wake_pipe[0] = wake_pipe[1] = -1;
  }
  struct sigaction sa {};
  sa.sa_handler = on_stop;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocking read or write ends with EINTR
  took_int = take_signal(SIGINT, sa, &former_int);
  took_term = take_signal(SIGTERM, sa, &former_term);
  catch_write_error_signals();
  signals_live = true;
}

StopSignals::~StopSignals() {
  if (!signals_live) return;
  // The former handlers return before the pipe closes, so on_stop does not write to a closed
  // descriptor.
  if (took_int) ::sigaction(SIGINT, &former_int, nullptr);
  if (took_term) ::sigaction(SIGTERM, &former_term, nullptr);
  close_fd(wake_pipe[0]);
  close_fd(wake_pipe[1]);
  signals_live = false;
}

int StopSignals::caught() const { return stop_caught; }
int StopSignals::wake_fd() const { return wake_pipe[0]; }

// Dies by the signal itself, so that the waiting process sees a signal death and not an exit
// status. The signal is unblocked first, or raise would leave it pending; the last resort is
// status 128 + sig, 130 for SIGINT.
void die_of(int sig) {
  std::fflush(nullptr);
  ::signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(sig);
  ::_exit(128 + sig);
}

void kill_this_process() {
  ::raise(SIGKILL);
  ::_exit(128 + SIGKILL);
}

bool stop_asked() { return stop_caught != 0; }

// Sends the caught signal again, to this one thread, so that its blocking read or write ends with
// EINTR.
void interrupt_thread(std::thread& t) {
  if (stop_caught && t.joinable()) ::pthread_kill(t.native_handle(), stop_caught);
}

}  // namespace ny92::platform
