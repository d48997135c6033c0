// Low-level DOS handles: binary host files numbered from 5, the lowest free number first.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace ny92::platform {
namespace {

constexpr int kFirstHandle = 5;

// One open handle: its host descriptor (-1 marks a free slot) and its content id.
struct Slot {
  int fd = -1;
  uint64_t id = 0;
};

std::vector<Slot>& table() {
  static std::vector<Slot> slots;
  return slots;
}

uint64_t next_id() {
  static uint64_t last = 0;
  return ++last;
}

Slot* slot_of(int handle) {
  auto& t = table();
  if (handle < kFirstHandle || handle - kFirstHandle >= static_cast<int>(t.size())) return nullptr;
  Slot& s = t[handle - kFirstHandle];
  return s.fd < 0 ? nullptr : &s;
}

int host_fd(int handle) {
  Slot* s = slot_of(handle);
  return s ? s->fd : -1;
}

int add_handle(int fd) {
  auto& t = table();
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i].fd < 0) {
      t[i] = Slot{fd, next_id()};
      return kFirstHandle + static_cast<int>(i);
    }
  t.push_back(Slot{fd, next_id()});
  return kFirstHandle + static_cast<int>(t.size()) - 1;
}

// Reads up to count bytes (from offset, or from the position when offset < 0) until the end
// of the file: the bytes read, or -1.
int read_from(int fd, void* buf, unsigned count, off_t offset) {
  auto* p = static_cast<char*>(buf);
  unsigned got = 0;
  while (got < count) {
    ssize_t n = offset < 0 ? ::read(fd, p + got, count - got) : ::pread(fd, p + got, count - got, offset + got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<unsigned>(n);
  }
  return static_cast<int>(got);
}

// One write under the injected faults (at offset, or at the position when offset < 0): the
// bytes written, short when the disk filled up, or -1 when none were.
int write_to(int fd, const void* buf, unsigned count, off_t offset) {
  if (count == 0) return 0;
  if (!detail::dos_write_permitted()) return -1;
  auto* p = static_cast<const char*>(buf);
  unsigned put = 0;
  while (put < count) {
    ssize_t n = offset < 0 ? ::write(fd, p + put, count - put) : ::pwrite(fd, p + put, count - put, offset + put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    put += static_cast<unsigned>(n);
  }
  if (put == 0) return -1;
  detail::dos_write_done();
  return static_cast<int>(put);
}

// Opens a resolved path inside its drive (or a program file of the layer under C:);
// directories are refused.
int open_host(std::string_view dos_path, int flags) {
  auto r = detail::dos_resolve(dos_path);
  if (!r) return -1;
  int fd = detail::dos_open_file(*r, flags);
  return fd < 0 ? -1 : add_handle(fd);
}

}  // namespace

int dos_creat(std::string_view dos_path) { return open_host(dos_path, O_RDWR | O_CREAT | O_TRUNC); }

int dos_open(std::string_view dos_path, bool write) {
  return open_host(dos_path, write ? O_RDWR : O_RDONLY);
}

int dos_open_locked(std::string_view dos_path) {
  // A holder may remove the file between our open and our lock: then the lock is on a file
  // nobody else can reach, and the name is opened again.
  for (int attempt = 0; attempt < 8; ++attempt) {
    auto r = detail::dos_resolve(dos_path);
    if (!r) return -1;
    int fd = detail::dos_open_inside(*r, O_RDWR | O_CREAT);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int err = errno;
      ::close(fd);
      return err == EWOULDBLOCK ? kDosLocked : -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_nlink > 0) return add_handle(fd);
    ::close(fd);
  }
  return -1;
}

long dos_lseek(int handle, long offset, int whence) {
  int fd = host_fd(handle);
  if (fd < 0) return -1;
  off_t pos = ::lseek(fd, offset, whence);
  return pos < 0 ? -1 : static_cast<long>(pos);
}

int dos_read(int handle, void* buf, unsigned count) {
  int fd = host_fd(handle);
  return fd < 0 ? -1 : read_from(fd, buf, count, -1);
}

int dos_write(int handle, const void* buf, unsigned count) {
  int fd = host_fd(handle);
  if (fd < 0) return -1;
  slot_of(handle)->id = next_id();
  return write_to(fd, buf, count, -1);
}

int dos_pread(int handle, void* buf, unsigned count, long offset) {
  int fd = host_fd(handle);
  return fd < 0 || offset < 0 ? -1 : read_from(fd, buf, count, offset);
}

int dos_pwrite_accounted(int handle, const void* buf, unsigned count, long offset) {
  int fd = host_fd(handle);
  return fd < 0 || offset < 0 ? -1 : write_to(fd, buf, count, offset);
}

int dos_pwrite(int handle, const void* buf, unsigned count, long offset) {
  if (Slot* s = slot_of(handle)) s->id = next_id();
  return dos_pwrite_accounted(handle, buf, count, offset);
}

int dos_truncate(int handle) {
  Slot* s = slot_of(handle);
  if (!s || ::ftruncate(s->fd, 0) != 0) return -1;
  s->id = next_id();
  return 0;
}

uint64_t dos_handle_id(int handle) {
  Slot* s = slot_of(handle);
  return s ? s->id : 0;
}

int dos_close(int handle) {
  Slot* s = slot_of(handle);
  if (!s) return -1;
  int fd = s->fd;
  *s = Slot{};
  return ::close(fd) == 0 ? 0 : -1;
}

}  // namespace ny92::platform
