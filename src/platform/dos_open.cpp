// Opening a file of a drive on the host without leaving the drive: the directory that holds
// the file is opened first and checked to lie inside the drive's root, then the file is opened
// relative to it with O_NOFOLLOW, so a symbolic link can carry no read or write outside.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/dos_internal.h"

namespace ny92::platform::detail {
namespace fs = std::filesystem;

namespace {

// Whether `inner` is `outer` or lies below it (both canonical).
bool within(const fs::path& outer, const fs::path& inner) {
  return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

// The host path an open directory descriptor names now, or empty.
fs::path path_of(int fd) {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
  return ec ? fs::path() : p;
}

// fd, unless it is -1 or a directory (then closed): -1.
int no_directory(int fd) {
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

int dos_open_inside(const DosResolved& r, int flags) {
  if (r.parts.empty()) return -1;  // the drive's root is no file
  // The drive's root: the host path without the components resolved below it.
  fs::path root = r.host;
  for (size_t i = 0; i < r.parts.size(); ++i) root = root.parent_path();
  std::error_code ec;
  fs::path real_root = fs::canonical(root, ec);
  if (ec) return -1;
  int dir = ::open(r.host.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return -1;
  fs::path real_dir = path_of(dir);
  if (real_dir.empty() || !within(real_root, real_dir)) {
    ::close(dir);
    return -1;
  }
  int fd = ::openat(dir, r.host.filename().c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0666);
  ::close(dir);
  return no_directory(fd);
}

int dos_open_file(const DosResolved& r, int flags) {
  const bool reading = (flags & O_ACCMODE) == O_RDONLY && !(flags & (O_CREAT | O_TRUNC));
  auto layered = reading ? dos_layer_file(r) : std::nullopt;
  if (!layered) return dos_open_inside(r, flags);
  return no_directory(::open(layered->c_str(), flags | O_CLOEXEC));
}

}  // namespace ny92::platform::detail
