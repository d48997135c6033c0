// Worker processes for work shared across the machine's cores: forking a child with a pipe
// each way, waiting on many descriptors at once, the stop signals (SIGINT, SIGTERM) turned
// into a flag, and the facts a long run asks of the host (cores,
// whether standard error is a terminal, a monotonic clock).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace ny92::platform {

// The number of cores this process may run on (at least 1).
int usable_cores();
// True when standard error is a terminal.
bool stderr_is_terminal();
// Seconds on a clock that never goes back.
double monotonic_seconds();

// A child process started by fork with a pipe to it and one from it.
struct Child {
  int pid = -1;
  int to = -1;    // the parent's end of the pipe to the child (write)
  int from = -1;  // the parent's end of the pipe from the child (read)
};

// Forks a child that runs body(in_fd, out_fd) and ends with _exit of its result (no atexit
// handlers, no stream buffers of the parent flushed twice). In the child the descriptors of
// close_in_child are closed first, SIGINT is ignored (the parent decides when to stop),
// SIGTERM and SIGPIPE have their default actions, and it runs some nice steps below the
// parent. The parent's ends are non-blocking and close on exec. false when the pipes or the
// process cannot be made.
bool spawn_child(const std::function<int(int in_fd, int out_fd)>& body, const std::vector<int>& close_in_child,
                 Child& out);
// Sends sig to the child (nothing when pid is not positive).
void signal_child(int pid, int sig);
// Waits for the child to end; "exit status N", "killed by signal N (NAME)".
std::string reap_child(int pid);
// Closes a descriptor when it is open and sets it to -1.
void close_fd(int& fd);

// One descriptor of a wait: what is asked and, after poll_all, what is ready.
struct PollItem {
  int fd = -1;
  bool want_read = false, want_write = false;
  bool readable = false, writable = false, hangup = false;
};
// Waits until one item is ready or timeout_ms passes (-1: no limit); a signal ends the wait
// early. Returns false only on an error other than a signal.
bool poll_all(std::vector<PollItem>& items, int timeout_ms);

// Non-blocking transfers: the count moved, 0 when nothing could be moved now, -1 on an error
// (for a read, also the end of the stream: see read_end).
long read_some(int fd, char* buf, size_t n, bool& read_end);
long write_some(int fd, const char* buf, size_t n);
// Blocking transfers of exactly n bytes, going on after signals; false on an error or, for a
// read, an end before n bytes (with end_at_start true when it came before any byte).
// (The blocking write of n bytes is write_all, hostio.h.)
bool read_exact(int fd, char* buf, size_t n, bool& end_at_start);

// SIGINT and SIGTERM caught for the life of the object, by the rules of take_signal
// (cleanup.h: one ignored at start stays ignored): the first one is remembered and wakes
// poll_all. SIGPIPE and SIGXFSZ are made harmless as for every headless command
// (catch_write_error_signals), so a write to a closed pipe is an error, not a death. The
// former actions of SIGINT and SIGTERM come back with the destructor. One at a time.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  // The signal caught (0: none yet).
  int caught() const;
  // A descriptor that becomes readable when a signal is caught, for poll_all.
  int wake_fd() const;
};
// Ends the process as the signal would have, after the clean-up was done.
[[noreturn]] void die_of(int sig);
// Ends this process at once by SIGKILL, as a worker killed from outside would end.
[[noreturn]] void kill_this_process();

// True once StopSignals caught a stop (async-signal-safe; a forked child starts without one).
bool stop_asked();
// Makes a blocking call of thread t (a write to a stuck output) end with EINTR, by sending it
// the stop signal that was caught; nothing before a stop. A call entered just after the signal
// still blocks: a thread waiting for t sends it again after a while.
void interrupt_thread(std::thread& t);

}  // namespace ny92::platform
