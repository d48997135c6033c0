// Printer ports on host targets: files opened for appending, commands fed through a pipe, or
// the virtual printer, which collects a print run and renders it as a PDF file.
//
// A file target is opened at the first byte and closed by printer_close. A pipe target starts
// its command (through /bin/sh, in the program's home) at the first byte; the command's own
// output is discarded so that it cannot disturb the screen. Bytes for a pipe are sent in
// blocks; printer_close sends the rest, closes the pipe and waits for the command. A pdf target
// keeps the bytes of the run until printer_end_job names it. Ports still open at exit are
// closed then.
#include "platform/printer.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>

#include "platform/vprinter.h"

namespace ny92::platform {
namespace fs = std::filesystem;

namespace {

constexpr int kPorts = 4;
constexpr uint8_t kReady = 0x90;            // selected, not busy
constexpr uint8_t kCannotWrite = 0x08 | 0x01;  // I/O error, time-out
constexpr uint8_t kCommandGone = kCannotWrite | 0x20;
constexpr size_t kPipeBlock = 512;
constexpr size_t kJobLimit = size_t{64} << 20;  // bytes a pdf port holds for one run

struct Port {
  enum Kind { kNone, kFile, kPipe, kPdf } kind = kNone;
  fs::path path;        // file target; pdf target: the directory
  std::string command;  // pipe target
  FILE* file = nullptr;
  int pipe_fd = -1;
  pid_t pid = -1;
  bool gone = false;    // the command ended or stopped reading
  std::string pending;  // bytes not yet sent to the pipe; pdf target: the run so far
  char family = '1';    // pdf target: the printer type of the last run
  bool refused = false; // pdf target: a byte of this run could not be taken
  fs::path last_pdf;    // pdf target: the file the last ended run went to (empty: none)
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

void close_at_exit() {
  static bool registered = false;
  if (!registered) registered = std::atexit(close_all) == 0;
}

bool start_command(Port& p) {
  close_at_exit();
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

// True when dir exists as a writable directory or can be made (its nearest existing ancestor
// is one).
bool dir_creatable(fs::path dir) {
  std::error_code ec;
  while (!dir.empty() && !fs::exists(dir, ec) && dir.has_relative_path()) dir = dir.parent_path();
  if (dir.empty()) dir = ".";
  return fs::is_directory(dir, ec) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

// The file name stem of a run: name without blanks, upper case, characters other than
// letters, digits, "-" and "_" as "_"; "PRINT" when nothing is left.
std::string job_stem(const char* name) {
  std::string stem;
  for (const char* c = name ? name : ""; *c; ++c) {
    unsigned char u = static_cast<unsigned char>(*c);
    if (u == ' ') continue;
    stem += std::isalnum(u) ? static_cast<char>(std::toupper(u)) : u == '-' ? '-' : '_';
  }
  return stem.empty() ? "PRINT" : stem;
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Writes bytes to dir/STEM.PDF, or STEM-2.PDF ... when a file of that name (in any letter
// case) is there; never replaces a file. False when no file could be written.
bool write_new_pdf(const fs::path& dir, const std::string& stem, const std::string& bytes,
                   fs::path& written) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::set<std::string> taken;
  fs::directory_iterator it(dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) taken.insert(upper(it->path().filename().string()));
  if (ec) return false;
  for (int n = 1; n < 10000; ++n) {
    std::string file = stem;
    if (n > 1) file.append(1, '-').append(std::to_string(n));
    file += ".PDF";
    if (taken.count(file)) continue;
    fs::path path = dir / file;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return false;
    size_t sent = 0;
    while (sent < bytes.size()) {
      ssize_t k = ::write(fd, bytes.data() + sent, bytes.size() - sent);
      if (k < 0 && errno == EINTR) continue;
      if (k <= 0) break;
      sent += static_cast<size_t>(k);
    }
    bool ok = ::close(fd) == 0 && sent == bytes.size();
    if (!ok) ::unlink(path.c_str());
    if (ok) written = path;
    return ok;
  }
  return false;
}

// Renders the run a pdf port holds and forgets it; true when it was written or printed
// nothing, false when it could not be written or lost bytes.
bool render_job(Port& p, const char* name) {
  p.last_pdf.clear();
  bool whole = !p.refused;
  p.refused = false;
  if (p.pending.empty()) return whole;
  vprinter::Pages pages = vprinter::parse(p.pending, vprinter::family_of(p.family));
  p.pending.clear();
  p.pending.shrink_to_fit();
  if (pages.empty()) return whole;
  std::string bytes = vprinter::pdf_bytes(pages);
  return !bytes.empty() && write_new_pdf(p.path, job_stem(name), bytes, p.last_pdf) && whole;
}

}  // namespace

void printer_init(const fs::path& home) {
  printers().home = home;
  const char* lpt1 = std::getenv("NY92_LPT1");
  const char* prn = std::getenv("NY92_PRN");
  printer_set_target(0, lpt1 ? lpt1 : prn ? prn : "pdf:PRINTS");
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
  } else if (target.starts_with("pdf:") && target.size() > 4) {
    p->kind = Port::kPdf;
    p->path = printers().home / fs::path(target.substr(4));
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
    case Port::kPdf:
      return p->pending.size() < kJobLimit && dir_creatable(p->path) ? kReady : kCannotWrite;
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
    case Port::kPdf:
      if (p->pending.size() >= kJobLimit || (p->pending.empty() && !dir_creatable(p->path))) {
        p->refused = true;
        return kCannotWrite;
      }
      close_at_exit();
      p->pending += static_cast<char>(byte);
      return kReady;
    case Port::kNone:
      break;
  }
  return kCannotWrite;
}

void printer_close(int port) {
  Port* p = port_at(port);
  if (!p) return;
  if (p->kind == Port::kPdf) {
    render_job(*p, "PRINT");
    return;
  }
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

bool printer_end_job(int port, const char* name, char family) {
  Port* p = port_at(port);
  if (!p) return false;
  switch (p->kind) {
    case Port::kPdf:
      p->family = family;
      return render_job(*p, name);
    case Port::kFile:
      return !p->file || (std::fflush(p->file) == 0 && !std::ferror(p->file));
    case Port::kPipe:
      if (p->pipe_fd >= 0 && !p->pending.empty()) flush_pipe(*p);
      return !p->gone;
    case Port::kNone:
      break;
  }
  return false;
}

std::string printer_job_file(int port) {
  Port* p = port_at(port);
  if (!p) return "";
  const fs::path& file = p->kind == Port::kPdf ? p->last_pdf : p->kind == Port::kFile ? p->path : fs::path();
  if (file.empty()) return "";
  std::error_code ec;
  fs::path inside = fs::relative(file, printers().home, ec);
  if (ec || inside.empty() || *inside.begin() == "..") return file.string();
  std::string shown = inside.string();
  std::replace(shown.begin(), shown.end(), '/', '\\');
  return shown;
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
