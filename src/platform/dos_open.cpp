// Reaching a file of a drive on the host without leaving the drive: the directory that holds
// the file is opened first and checked to lie inside the drive's root, then the file is opened,
// deleted, renamed or made relative to it (never following a link as the last component), so
// a symbolic link can carry no read, write or change outside.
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

// The drive's root with links resolved (the host path without the components resolved
// below it), or empty when it is missing.
fs::path real_root_of(const DosResolved& r) {
  fs::path root = r.host;
  for (size_t i = 0; i < r.parts.size(); ++i) root = root.parent_path();
  std::error_code ec;
  fs::path real = fs::canonical(root, ec);
  return ec ? fs::path() : real;
}

}  // namespace

InsideAt::~InsideAt() {
  if (dir >= 0) ::close(dir);
}

std::optional<InsideAt> dos_inside_at(const DosResolved& r) {
  if (r.parts.empty()) return std::nullopt;  // the drive's root has no holding directory
  fs::path real_root = real_root_of(r);
  if (real_root.empty()) return std::nullopt;
  std::optional<InsideAt> at(std::in_place);
  at->dir = ::open(r.host.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (at->dir < 0) return std::nullopt;
  fs::path real_dir = path_of(at->dir);
  if (real_dir.empty() || !within(real_root, real_dir)) return std::nullopt;
  at->name = r.host.filename().string();
  return at;
}

bool dos_lies_inside(const DosResolved& r, const fs::path& host) {
  fs::path real_root = real_root_of(r);
  std::error_code ec;
  fs::path real = fs::canonical(host, ec);
  return !real_root.empty() && !ec && within(real_root, real);
}

int dos_open_inside(const DosResolved& r, int flags) {
  auto at = dos_inside_at(r);
  if (!at) return -1;
  return no_directory(::openat(at->dir, at->name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0666));
}

int dos_open_file(const DosResolved& r, int flags) {
  const bool reading = (flags & O_ACCMODE) == O_RDONLY && !(flags & (O_CREAT | O_TRUNC));
  auto layered = reading ? dos_layer_file(r) : std::nullopt;
  if (!layered) return dos_open_inside(r, flags);
  return no_directory(::open(layered->c_str(), flags | O_CLOEXEC));
}

}  // namespace ny92::platform::detail
