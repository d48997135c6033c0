// Printer ports on host targets: files opened for appending, or commands fed through a pipe.
//
// A file target is opened at the first byte and closed by printer_close. A pipe target starts
// its command (through /bin/sh, in the program's home) at the first byte; the command's own
// output is discarded so that it cannot disturb the screen. Bytes for a pipe are sent in
// blocks; printer_close sends the rest, closes the pipe and waits for the command. Ports still
// open at exit are closed then.
#include "platform/printer.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace ny92::platform {
namespace fs = std::filesystem;

namespace {

constexpr int kPorts = 4;
constexpr uint8_t kReady = 0x90;            // selected, not busy
constexpr uint8_t kCannotWrite = 0x08 | 0x01;  // I/O error, time-out
constexpr uint8_t kCommandGone = kCannotWrite | 0x20;
constexpr size_t kPipeBlock = 512;

struct Port {
  enum Kind { kNone, kFile, kPipe } kind = kNone;
  fs::path path;        // file target
  std::string command;  // pipe target
  FILE* file = nullptr;
  int pipe_fd = -1;
  pid_t pid = -1;
  bool gone = false;    // the command ended or stopped reading
  std::string pending;  // bytes not yet sent to the pipe
};

struct Printers {
  fs::path home;
  Port ports[kPorts];
};

Printers& printers() {
  static Printers p;
  return p;
}

Port* port_at(int port) { return port >= 0 && port < kPorts ? &printers().ports[port] : nullptr; }

void close_all() {
  for (int i = 0; i < kPorts; ++i) printer_close(i);
}

bool start_command(Port& p) {
  static bool registered = false;
  if (!registered) registered = std::atexit(close_all) == 0;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  std::string home = printers().home.string();
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (pid == 0) {
    ::dup2(fds[0], 0);
    int null_fd = ::open("/dev/null", O_WRONLY);
    if (null_fd >= 0) {
      ::dup2(null_fd, 1);
      ::dup2(null_fd, 2);
    }
    if (!home.empty() && ::chdir(home.c_str()) != 0) _exit(127);
    ::execl("/bin/sh", "sh", "-c", p.command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(fds[0]);
  p.pipe_fd = fds[1];
  p.pid = pid;
  return true;
}

// Sends the pending bytes; a command that stopped reading marks the port gone. SIGPIPE is held
// back around the write and a SIGPIPE it raised is taken, so the program is never killed.
bool flush_pipe(Port& p) {
  if (p.pipe_fd < 0 || p.gone) return false;
  sigset_t pipe_set, old;
  sigemptyset(&pipe_set);
  sigaddset(&pipe_set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_set, &old);
  size_t sent = 0;
  while (sent < p.pending.size()) {
    ssize_t n = ::write(p.pipe_fd, p.pending.data() + sent, p.pending.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (errno == EPIPE) {
        struct timespec zero {};
        sigtimedwait(&pipe_set, nullptr, &zero);
      }
      p.gone = true;
      break;
    }
    sent += static_cast<size_t>(n);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  p.pending.clear();
  return !p.gone;
}

// True while the command of a started pipe is still running.
bool command_running(Port& p) {
  if (p.pid < 0 || p.gone) return !p.gone;
  int status = 0;
  if (::waitpid(p.pid, &status, WNOHANG) == p.pid) {
    p.pid = -1;
    p.gone = true;
  }
  return !p.gone;
}

bool file_writable(const fs::path& path) {
  std::error_code ec;
  if (fs::exists(path, ec)) return ::access(path.c_str(), W_OK) == 0;
  fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

void printer_init(const fs::path& home) {
  printers().home = home;
  const char* lpt1 = std::getenv("NY92_LPT1");
  const char* prn = std::getenv("NY92_PRN");
  printer_set_target(0, lpt1 ? lpt1 : prn ? prn : "file:LPT1.PRN");
  for (int i = 1; i < kPorts; ++i) {
    std::string name = "NY92_LPT" + std::to_string(i + 1);
    const char* v = std::getenv(name.c_str());
    printer_set_target(i, v ? v : "");
  }
}

void printer_set_target(int port, const std::string& target) {
  Port* p = port_at(port);
  if (!p) return;
  printer_close(port);
  *p = Port{};
  if (target.starts_with("file:") && target.size() > 5) {
    p->kind = Port::kFile;
    p->path = printers().home / fs::path(target.substr(5));
  } else if (target.starts_with("pipe:") && target.size() > 5) {
    p->kind = Port::kPipe;
    p->command = target.substr(5);
  }
}

uint8_t printer_status(int port) {
  Port* p = port_at(port);
  if (!p) return kCannotWrite;
  switch (p->kind) {
    case Port::kFile:
      if (p->file) return std::ferror(p->file) ? kCannotWrite : kReady;
      return file_writable(p->path) ? kReady : kCannotWrite;
    case Port::kPipe:
      return command_running(*p) ? kReady : kCommandGone;
    case Port::kNone:
      break;
  }
  return kCannotWrite;
}

uint8_t printer_write(int port, uint8_t byte) {
  Port* p = port_at(port);
  if (!p) return kCannotWrite;
  switch (p->kind) {
    case Port::kFile:
      if (!p->file) p->file = std::fopen(p->path.c_str(), "abe");
      if (!p->file || std::fputc(byte, p->file) == EOF) return kCannotWrite;
      return kReady;
    case Port::kPipe:
      if (p->gone) return kCommandGone;
      if (p->pid < 0 && !start_command(*p)) return kCannotWrite;
      p->pending += static_cast<char>(byte);
      if (p->pending.size() >= kPipeBlock && !flush_pipe(*p)) return kCommandGone;
      return kReady;
    case Port::kNone:
      break;
  }
  return kCannotWrite;
}

void printer_close(int port) {
  Port* p = port_at(port);
  if (!p) return;
  if (p->file) {
    std::fclose(p->file);
    p->file = nullptr;
  }
  if (p->pipe_fd >= 0) {
    if (!p->pending.empty()) flush_pipe(*p);
    ::close(p->pipe_fd);
    p->pipe_fd = -1;
  }
  if (p->pid > 0) {
    int status = 0;
    while (::waitpid(p->pid, &status, 0) < 0 && errno == EINTR) {
    }
    p->pid = -1;
  }
  p->gone = false;
  p->pending.clear();
}

int printer_port_of(std::string_view device) {
  if (!device.empty() && device.back() == ':') device.remove_suffix(1);
  std::string d(device);
  for (char& c : d) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (d == "PRN") return 0;
  if (d.size() == 4 && d.starts_with("LPT") && d[3] >= '1' && d[3] <= '4') return d[3] - '1';
  return -1;
}

}  // namespace ny92::platform
