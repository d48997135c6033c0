// Named inputs read under a limit and outputs written whole (a temporary file renamed into
// place) or as a stream, with plain POSIX calls: no stdio buffer hides a failed write.
#include "platform/hostio.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/cleanup.h"
#include "platform/workers.h"

namespace ny92::platform {
namespace {

namespace fs = std::filesystem;

// The stack buffer fill() reads into; read_all() can overshoot its limit by at most this much
// before it notices.
constexpr size_t kChunk = 64 * 1024;

bool is_stdio(const char* name) { return !name || !std::strcmp(name, "-"); }

// The file a name finally stands for, following symlinks (at most 40); st set when it
// exists (exists false: a name to create).
struct Target {
  std::string path;
  bool exists = false;
  struct stat st {};
};
// Only a link in the last name is followed by hand; the system resolves those in the directories.
// A relative link is joined to the link's own directory: a/out pointing to ../b/x becomes
// a/../b/x. A dangling link ends as success with exists false, so the file it points to is the one
// created.
bool resolve(const std::string& name, Target& t, int& err) {
  fs::path p = name;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) {
      if (errno != ENOENT) {
        err = errno;
        return false;
      }
      t.path = p.string();
      t.exists = false;
      return true;
    }
    if (!S_ISLNK(st.st_mode)) {
      t.path = p.string();
      t.exists = true;
      t.st = st;
      return true;
    }
    std::error_code ec;
    fs::path to = fs::read_symlink(p, ec);
    if (ec) {
      err = ec.value();
      return false;
    }
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  err = ELOOP;
  return false;
}

// The mask can only be read by setting it, so it is set to 0 and put back at once. A mask of 022
// gives 0644.
mode_t new_file_mode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A new temporary file beside path (same directory, so a rename is one step): its fd, or -1.
int make_temp_beside(const std::string& path, std::string& temp, mode_t mode) {
  fs::path p = path;
  fs::path dir = p.parent_path();
  // The cut leaves room for the additions: 1 + 200 + 12 = 213 bytes, under the usual limit of 255
  // for a name. reports/a.txt gives reports/.a.txt.ny92-XXXXXX.
  std::string base = p.filename().string().substr(0, 200);
  temp = (dir / ("." + base + ".ny92-XXXXXX")).string();
  // mkostemp writes the final name into temp and creates the file with mode 0600, hence the
  // fchmod, which the umask does not touch.
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  ::fchmod(fd, mode);
  return fd;
}

// Makes a rename itself last through a crash, since the new name is data of the directory. A bare
// file name has an empty parent and means "."; EINVAL counts as success because some file systems
// cannot sync a directory.
bool sync_dir_of(const std::string& path) {
  fs::path dir = fs::path(path).parent_path();
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return ok;
}

}  // namespace

// ---- writes -------------------------------------------------------------------------------

bool write_all(int fd, const char* p, size_t n) {
  while (n > 0) {
    size_t take = n;
    // Asked again on each round, so a signal that interrupts a write or a wait leads back here
    // before anything more is written.
    if (stop_asked()) {
      // After a stop nothing waits: only what the stream takes now (a pipe that shows room
      // takes PIPE_BUF bytes without blocking).
      pollfd f{fd, POLLOUT, 0};
      if (::poll(&f, 1, 0) != 1 || !(f.revents & POLLOUT)) {
        errno = EINTR;
        return false;
      }
      take = n < PIPE_BUF ? n : PIPE_BUF;
    }
    ssize_t w = ::write(fd, p, take);
    if (w < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        // The wait is cut to one second so that the stop check above is reached even when the
        // stream stays full.
        pollfd f{fd, POLLOUT, 0};
        ::poll(&f, 1, 1000);
        continue;
      }
      return false;
    }
    // No progress without an error would loop for ever, so it is turned into EIO.
    if (w == 0) {
      errno = EIO;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// ---- inputs -------------------------------------------------------------------------------

InputStream::~InputStream() {
  if (owned_ && fd_ >= 0) ::close(fd_);
}

InputStatus InputStream::open(const char* name) {
  if (is_stdio(name)) {
    fd_ = STDIN_FILENO;
    owned_ = false;
  } else {
    do fd_ = ::open(name, O_RDONLY | O_NOCTTY | O_CLOEXEC);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
      errno_ = errno;
      return InputStatus::cannot_open;
    }
    owned_ = true;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    errno_ = errno;
    return InputStatus::cannot_open;
  }
  // Opening a directory for reading succeeds, so it has to be caught here rather than at the first
  // read.
  if (S_ISDIR(st.st_mode)) {
    errno_ = EISDIR;
    return InputStatus::not_a_stream;
  }
  if (S_ISREG(st.st_mode)) size_ = static_cast<long long>(st.st_size);
  return InputStatus::ok;
}

// Reads straight from the descriptor and passes over buf_, so bytes that read_line() has read
// ahead would be missed.
long InputStream::read_some(char* buf, size_t n) {
  ssize_t got = ::read(fd_, buf, n);
  if (got >= 0) return static_cast<long>(got);
  if (errno == EINTR || errno == EAGAIN) return -2;
  errno_ = errno;
  return -1;
}

int InputStream::fill() {
  char chunk[kChunk];
  for (;;) {
    ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      errno_ = errno;
      return -1;
    }
    buf_.append(chunk, static_cast<size_t>(n));
    return static_cast<int>(n);
  }
}

// Starts with what read_line() left in buf_. The size is checked before each read, so an input of
// exactly limit bytes passes: with a limit of 100000, reads of 65536 and 34464 bytes are followed
// by one that returns 0.
InputStatus InputStream::read_all(std::string& out, size_t limit) {
  out.append(buf_, pos_, std::string::npos);
  buf_.clear();
  pos_ = 0;
  for (;;) {
    if (out.size() > limit) return InputStatus::too_large;
    int n = fill();
    if (n < 0) return errno_ == EISDIR ? InputStatus::not_a_stream : InputStatus::read_error;
    if (n == 0) return InputStatus::ok;
    out += buf_;
    buf_.clear();
  }
}

InputStream::Line InputStream::read_line(std::string& line, size_t limit) {
  line.clear();
  bool too_long = false;
  for (;;) {
    size_t end = buf_.find('\n', pos_);
    size_t take = (end == std::string::npos ? buf_.size() : end) - pos_;
    // A line may span several chunks, so the length is tested before each piece is added. Once it
    // is too long the pieces are only skipped, up to the line feed. With limit 3, "abcd" gives
    // too_long and "abc" gives ok.
    if (!too_long && line.size() + take > limit) {
      too_long = true;
      line.clear();
    }
    if (!too_long) line.append(buf_, pos_, take);
    pos_ += take;
    if (end != std::string::npos) {
      ++pos_;
      return too_long ? Line::too_long : Line::ok;
    }
    // All of buf_ is used up here, and pos_ must go back to 0 with it, as it may never lie past
    // the end of buf_.
    buf_.clear();
    pos_ = 0;
    int n = fill();
    if (n < 0) return Line::read_error;
    if (n == 0) {
      if (too_long) return Line::too_long;
      // A last line without a line feed still counts as a line; the next call then reports the
      // end.
      return line.empty() ? Line::end : Line::ok;
    }
  }
}

InputStatus read_input_file(const char* name, size_t limit, std::string& out, int& error_number) {
  InputStream in;
  InputStatus s = in.open(name);
  if (s == InputStatus::ok) s = in.read_all(out, limit);
  error_number = in.error_number();
  return s;
}

// ---- outputs ------------------------------------------------------------------------------

OutputFile::~OutputFile() { discard(); }

bool OutputFile::open(const char* name) {
  if (is_stdio(name)) {
    // Later bytes go directly to the descriptor, so text still held by stdio must go out first to
    // keep the order.
    std::fflush(stdout);
    fd_ = STDOUT_FILENO;
    owned_ = false;
    return true;
  }
  Target t;
  if (!resolve(name, t, errno_)) return false;
  if (t.exists && S_ISDIR(t.st.st_mode)) {
    errno_ = EISDIR;
    return false;
  }
  if (t.exists && !S_ISREG(t.st.st_mode)) {
    // A FIFO or a device: written in place as a stream, never created, truncated or replaced.
    int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
    do fd_ = ::open(t.path.c_str(), flags);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
      // On Linux, opening a socket by its name fails with ENXIO.
      errno_ = errno == ENXIO ? EPIPE : errno;
      return false;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) {
      errno_ = EEXIST;  // changed under us into a file: not written as a stream
      ::close(fd_);
      fd_ = -1;
      return false;
    }
    owned_ = true;
    return true;
  }
  // A replaced file keeps its permission bits, because the rename puts a new file in its place.
  mode_t mode = t.exists ? (t.st.st_mode & 07777) : new_file_mode();
  fd_ = make_temp_beside(t.path, temp_, mode);
  if (fd_ < 0) {
    errno_ = errno;
    // The name was filled in before the creation failed; left there, discard() would try to unlink
    // it.
    temp_.clear();
    return false;
  }
  owned_ = true;
  target_ = t.path;
  cleanup_slot_ = cleanup_add(temp_, false);
  return true;
}

bool OutputFile::write(std::string_view bytes) {
  if (failed_ || fd_ < 0) return false;
  if (!write_all(fd_, bytes.data(), bytes.size())) {
    // Part of the bytes may already be out, so the failure sticks: later writes would leave a gap,
    // and commit() refuses.
    failed_ = true;
    errno_ = errno;
    return false;
  }
  return true;
}

bool OutputFile::commit() {
  if (fd_ < 0 || failed_) {
    discard();
    return false;
  }
  if (is_stream()) {
    bool ok = true;
    if (owned_ && ::close(fd_) != 0) {
      errno_ = errno;
      ok = false;
    }
    fd_ = -1;
    return ok;
  }
  // The data must be on the disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  bool ok = ::fsync(fd_) == 0;
  if (!ok) errno_ = errno;
  // An fsync error comes first and is kept; a close error is recorded only when there was none.
  if (::close(fd_) != 0 && ok) {
    errno_ = errno;
    ok = false;
  }
  fd_ = -1;
  if (ok && ::rename(temp_.c_str(), target_.c_str()) != 0) {
    errno_ = errno;
    ok = false;
  }
  if (!ok) {
    discard();
    return false;
  }
  cleanup_forget(cleanup_slot_);
  cleanup_slot_ = -1;
  temp_.clear();
  sync_dir_of(target_);
  return true;
}

// May be called repeatedly, and the destructor does so after a commit too: fd_ is then -1 and
// temp_ empty, so neither close nor unlink runs. cleanup_forget() still gets a slot of -1 and has
// to accept it. The unlink comes first, so the name stays registered until the file is gone.
void OutputFile::discard() {
  if (fd_ >= 0 && owned_) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  cleanup_forget(cleanup_slot_);
  cleanup_slot_ = -1;
  temp_.clear();
}

bool write_output_file(const char* name, std::string_view bytes, int& error_number) {
  OutputFile out;
  bool ok = out.open(name) && out.write(bytes) && out.commit();
  error_number = out.error_number();
  return ok;
}

// Takes path literally, unlike OutputFile: "-" is an ordinary name, and a symlink there, even a
// dangling one, counts as an existing file.
bool write_new_file(const std::string& path, std::string_view bytes, int& error_number) {
  std::string temp;
  int fd = make_temp_beside(path, temp, new_file_mode());
  if (fd < 0) {
    error_number = errno;
    return false;
  }
  int slot = cleanup_add(temp, false);
  bool ok = write_all(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  // Saved before close, which could overwrite errno.
  error_number = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    error_number = errno;
    ok = false;
  }
  // Never replaces: EEXIST when a file of that name is there.
  if (ok && ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
    error_number = errno;
    ok = false;
  }
  if (!ok) ::unlink(temp.c_str());
  cleanup_forget(slot);
  if (ok) sync_dir_of(path);
  return ok;
}

// Has to run before the program opens other files, while a closed standard number is still free.
void guard_standard_fds() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lower numbers are open, so the pipe's read end takes this one: reads give the end of
    // the stream (its write end is closed), writes fail with EBADF.
    int p[2];
    // A pipe takes the two lowest free numbers. With 0 and 2 closed, the first pipe gets 0 and 2;
    // its write end 2 is closed again, and the round for 2 gives it a read end of its own.
    if (::pipe(p) != 0) return;
    if (p[0] != fd) {
      ::dup2(p[0], fd);
      ::close(p[0]);
    }
    ::close(p[1]);
  }
}

}  // namespace ny92::platform
