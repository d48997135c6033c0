// What a signal must not leave behind: host paths (the work directory of a headless command,
// the temporary file of an output being written) removed when a terminating signal ends the
// program, and the list of those signals shared with the terminal backend.
#pragma once
#include <signal.h>

#include <string>
#include <vector>

namespace ny92::platform {

// Registers a host path to remove if a signal ends the program (tree: a directory with what
// it holds, at most a few levels deep; else a file). Returns its slot, or -1 when the table
// is full or the path too long (the path is then not removed on a signal).
int cleanup_add(const std::string& path, bool tree);
// Forgets a slot (-1 is ignored); the path itself is left alone.
void cleanup_forget(int slot);

// The signals whose default action ends the process and that a handler can catch: SIGHUP,
// SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, ..., the real-time signals, and the
// faults (SIGSEGV, SIGBUS, ...). SIGPIPE and SIGXFSZ are not in it: write_error_signals.
std::vector<int> terminating_signals();

// The one rule for every handler the program installs: sa becomes sig's action (former, when
// given, receives the one replaced) unless sig was ignored when the program started (nohup's
// SIGHUP, a background job's SIGINT), which then stays ignored; false when left alone. (The
// program itself never sets SIG_IGN on a signal it may catch, so "ignored now" means that.)
bool take_signal(int sig, const struct sigaction& sa, struct sigaction* former = nullptr);

// Makes SIGPIPE and SIGXFSZ harmless: caught and ignored, so the write that raised them fails
// (EPIPE, EFBIG) and its caller reports it instead of the program being killed. A handler
// (not SIG_IGN) so programs started later get the default again.
void catch_write_error_signals();

// The headless commands' handlers: catch_write_error_signals, and every terminating signal
// removes the registered paths, writes "ny92: stopped by signal NAME" on standard error and
// ends the process by that signal (so its status says so). A signal ignored when the
// program started (nohup) stays ignored.
void install_cleanup_signals();

}  // namespace ny92::platform
