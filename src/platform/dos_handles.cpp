// Low-level DOS handles: binary host files numbered from 5, the lowest free number first.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace ny92::platform {
namespace {

constexpr int kFirstHandle = 5;

// Host descriptors by handle - kFirstHandle; -1 marks a free slot.
std::vector<int>& table() {
  static std::vector<int> fds;
  return fds;
}

int host_fd(int handle) {
  auto& t = table();
  if (handle < kFirstHandle || handle - kFirstHandle >= static_cast<int>(t.size())) return -1;
  return t[handle - kFirstHandle];
}

int add_handle(int fd) {
  auto& t = table();
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] < 0) {
      t[i] = fd;
      return kFirstHandle + static_cast<int>(i);
    }
  t.push_back(fd);
  return kFirstHandle + static_cast<int>(t.size()) - 1;
}

// Opens a resolved path; directories are refused.
int open_host(std::string_view dos_path, int flags) {
  auto r = detail::dos_resolve(dos_path);
  if (!r) return -1;
  int fd = ::open(r->host.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return add_handle(fd);
}

}  // namespace

int dos_creat(std::string_view dos_path) { return open_host(dos_path, O_RDWR | O_CREAT | O_TRUNC); }

int dos_open(std::string_view dos_path, bool write) {
  return open_host(dos_path, write ? O_RDWR : O_RDONLY);
}

long dos_lseek(int handle, long offset, int whence) {
  int fd = host_fd(handle);
  if (fd < 0) return -1;
  off_t pos = ::lseek(fd, offset, whence);
  return pos < 0 ? -1 : static_cast<long>(pos);
}

int dos_read(int handle, void* buf, unsigned count) {
  int fd = host_fd(handle);
  if (fd < 0) return -1;
  auto* p = static_cast<char*>(buf);
  unsigned got = 0;
  while (got < count) {
    ssize_t n = ::read(fd, p + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<unsigned>(n);
  }
  return static_cast<int>(got);
}

int dos_write(int handle, const void* buf, unsigned count) {
  int fd = host_fd(handle);
  if (fd < 0) return -1;
  if (count == 0) return 0;
  if (!detail::dos_write_permitted()) return -1;
  auto* p = static_cast<const char*>(buf);
  unsigned put = 0;
  while (put < count) {
    ssize_t n = ::write(fd, p + put, count - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    put += static_cast<unsigned>(n);
  }
  if (put == 0) return -1;
  detail::dos_write_done();
  return static_cast<int>(put);  // short when the disk filled up
}

int dos_close(int handle) {
  int fd = host_fd(handle);
  if (fd < 0) return -1;
  table()[handle - kFirstHandle] = -1;
  return ::close(fd) == 0 ? 0 : -1;
}

}  // namespace ny92::platform
