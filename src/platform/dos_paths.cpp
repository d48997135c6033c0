// The drive map, DOS path resolution, current drive and directories, free space, the
// critical-error report and the injected faults.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace ny92::platform {
namespace fs = std::filesystem;
using detail::DosResolved;

namespace {

constexpr int kDrives = 26;
constexpr int64_t kMaxSigned32 = 0x7FFFFFFF;

struct Drive {
  std::optional<fs::path> root;    // host directory, when mapped
  std::vector<std::string> cwd;    // current directory, upper-case components
};

// The one process-wide state behind every call here. Drives are indexed from 0 = A:, so current =
// 2 is C:, and each drive keeps its own current directory.
struct DosState {
  Drive drives[kDrives];
  int current = 2;
  CriticalErrorHandler handler = nullptr;
  DosFaults faults;
};

DosState& state() {
  static DosState s;
  return s;
}

bool is_sep(char c) { return c == '\\' || c == '/'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// A drive whose host directory is mapped and present.
bool drive_ready(int drive) {
  // Asks the host at each call, so a mapped directory that disappears makes its drive not ready at
  // once, and ready again when it comes back.
  if (drive < 0 || drive >= kDrives) return false;
  const auto& root = state().drives[drive].root;
  std::error_code ec;
  return root && fs::is_directory(*root, ec);
}

// Characters DOS never allows inside a name (wildcards, device and path punctuation).
bool valid_component(std::string_view c) {
  for (unsigned char ch : c)
    if (ch < 0x20 || std::string_view(":*?<>|\"").find(static_cast<char>(ch)) != std::string_view::npos)
      return false;
  return true;
}

// The host entry of `dir` whose DOS spelling is `dos_name`; of several, the first in byte order.
// An entry spelt as the DOS name itself is that first one (upper case sorts before lower), so
// it is looked up directly before the directory is read.
std::optional<std::string> match_entry(const fs::path& dir, const std::string& dos_name) {
  struct stat st {};
  if (::lstat((dir / dos_name).c_str(), &st) == 0) return dos_name;
  std::optional<std::string> best;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (detail::dos_fold(name) == dos_name && (!best || name < *best)) best = std::move(name);
  }
  return best;
}

// Drive number (0 = A:) for the 1-based numbering with 0 as the current drive.
int drive_of_number(int number) { return number == 0 ? state().current : number - 1; }

}  // namespace

namespace detail {

// Works on ASCII letters alone, whatever the locale, so the bytes of a multi-byte host name are
// left intact.
std::string dos_fold(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Works in two stages: first the text becomes a list of folded components from the drive's root,
// then that list is matched against the host directories. With \TAX current, "..\jones.ny2" starts
// as TAX, drops it, and ends as JONES.NY2 in the root. A missing file still resolves, so callers
// check existence themselves.
std::optional<DosResolved> dos_resolve(std::string_view p) {
  // A leading slash is a host path, never a DOS one.
  if (p.empty() || p.front() == '/' || p.find('\0') != std::string_view::npos) return std::nullopt;
  DosState& s = state();
  DosResolved r;
  r.drive = s.current;
  if (p.size() >= 2 && p[1] == ':') {
    if (!std::isalpha(static_cast<unsigned char>(p[0]))) return std::nullopt;
    r.drive = std::toupper(static_cast<unsigned char>(p[0])) - 'A';
    p.remove_prefix(2);
  }
  if (!drive_ready(r.drive)) {
    dos_critical_error(2);
    return std::nullopt;
  }
  // A path without a leading separator starts from the current directory of the drive it names,
  // not of the current drive: "D:X" begins at D:'s own directory.
  if (p.empty() || !is_sep(p.front())) r.parts = s.drives[r.drive].cwd;
  while (!p.empty()) {
    size_t n = 0;
    while (n < p.size() && !is_sep(p[n])) ++n;
    std::string_view c = p.substr(0, n);
    p.remove_prefix(n < p.size() ? n + 1 : n);
    // Doubled and trailing separators yield empty components, which count for nothing:
    // "TAX\\1992\" is the same as "TAX\1992".
    if (c.empty() || c == ".") continue;
    if (c == "..") {
      // Refusing here keeps the host path inside the mapped directory, since ".." is worked out on
      // the list and never handed to the host.
      if (r.parts.empty()) return std::nullopt;  // above the drive's root
      r.parts.pop_back();
      continue;
    }
    if (!valid_component(c)) return std::nullopt;
    r.parts.push_back(dos_fold(c));
  }
  r.host = *s.drives[r.drive].root;
  bool scanning = true;  // past the first missing component nothing can exist
  for (const std::string& part : r.parts) {
    if (scanning) {
      // The host's own spelling is taken for what exists. From the first miss on, the folded
      // components are appended as they are, which is how new files get upper-case names.
      if (auto name = match_entry(r.host, part)) {
        r.host /= *name;
        continue;
      }
      scanning = false;
    }
    r.host /= part;
  }
  return r;
}

// Only a count of 0 refuses; -1 means no fault is set. With fail_op_after = 2, two operations
// succeed and count it down to 0, and the third is refused. Call it after the other checks,
// because a refusal under fail_op_once uses the fault up.
bool dos_op_permitted() {
  DosFaults& f = state().faults;
  if (f.fail_op_after != 0) return true;
  if (f.fail_op_once) f.fail_op_after = -1;
  return false;
}

void dos_op_done() {
  DosFaults& f = state().faults;
  if (f.fail_op_after > 0) --f.fail_op_after;
}

bool dos_write_permitted() {
  const DosFaults& f = state().faults;
  // The operation gate comes last, so a write already refused by disk_full or fail_write_after
  // does not use up a fail_op_once fault.
  return !f.disk_full && f.fail_write_after != 0 && dos_op_permitted();
}

void dos_write_done() {
  DosFaults& f = state().faults;
  if (f.fail_write_after > 0) --f.fail_write_after;
  // A write also counts as an operation, so one success lowers both counters that are above 0.
  dos_op_done();
}

}  // namespace detail

// ---- drives ----------------------------------------------------------------------------------

bool dos_init(const fs::path& home, std::string_view drive_map, const fs::path& program_files) {
  DosState& s = state();
  for (Drive& d : s.drives) d = Drive{};
  s.drives[2].root = home;
  detail::dos_set_layer(program_files);
  s.current = 2;
  s.faults = DosFaults{};
  bool ok = true;
  while (!drive_map.empty()) {
    size_t comma = drive_map.find(',');
    std::string_view item = trim(drive_map.substr(0, comma));
    drive_map.remove_prefix(comma == std::string_view::npos ? drive_map.size() : comma + 1);
    if (item.empty()) continue;
    size_t eq = item.find('=');
    std::string_view letter = eq == std::string_view::npos ? item : trim(item.substr(0, eq));
    std::string_view dir = eq == std::string_view::npos ? "" : trim(item.substr(eq + 1));
    if (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0])) || dir.empty()) {
      ok = false;
      continue;
    }
    int drive = std::toupper(static_cast<unsigned char>(letter[0])) - 'A';
    s.drives[drive].root = (home / fs::path(dir)).lexically_normal();
  }
  return ok;
}

std::optional<fs::path> dos_drive_root(char letter) {
  if (!std::isalpha(static_cast<unsigned char>(letter))) return std::nullopt;
  int drive = std::toupper(static_cast<unsigned char>(letter)) - 'A';
  // Unlike dos_resolve, this does not report code 2 for a drive that is not ready.
  if (!drive_ready(drive)) return std::nullopt;
  return state().drives[drive].root;
}

std::optional<fs::path> dos_host_path(std::string_view dos_path) {
  auto r = detail::dos_resolve(dos_path);
  if (!r) return std::nullopt;
  return r->host;
}

int dos_get_drive() { return state().current; }

bool dos_set_drive(int drive) {
  // Being mapped is enough: a drive whose directory is missing can become current, and the next
  // path on it reports code 2.
  if (drive < 0 || drive >= kDrives || !state().drives[drive].root) return false;
  state().current = drive;
  return true;
}

bool dos_get_curdir(int drive, std::string& dir) {
  int d = drive_of_number(drive);
  if (d < 0 || d >= kDrives) return false;
  if (!drive_ready(d)) {
    dos_critical_error(2);
    return false;
  }
  dir.clear();
  for (const std::string& part : state().drives[d].cwd) {
    if (!dir.empty()) dir += '\\';
    dir += part;
  }
  return true;
}

bool dos_chdir(std::string_view dos_path) {
  auto r = detail::dos_resolve(dos_path);
  std::error_code ec;
  if (!r || !fs::is_directory(r->host, ec) || !detail::dos_lies_inside(*r, r->host)) return false;
  state().drives[r->drive].cwd = r->parts;
  return true;
}

bool dos_disk_space(int drive, int64_t& free_bytes, int64_t& total_bytes) {
  int d = drive_of_number(drive);
  if (d < 0 || d >= kDrives) return false;
  if (!drive_ready(d)) {
    dos_critical_error(2);
    return false;
  }
  struct statvfs v {};
  if (statvfs(state().drives[d].root->c_str(), &v) != 0) return false;
  auto clamp = [](unsigned long long n) {
    return static_cast<int64_t>(std::min<unsigned long long>(n, kMaxSigned32));
  };
  // statvfs counts blocks in f_frsize units; f_bsize stands in when that is 0.
  unsigned long long unit = v.f_frsize ? v.f_frsize : v.f_bsize;
  free_bytes = clamp(static_cast<unsigned long long>(v.f_bavail) * unit);
  total_bytes = clamp(static_cast<unsigned long long>(v.f_blocks) * unit);
  // The injected figure replaces only the free space, under the same upper limit; the total stays
  // the host's.
  if (state().faults.disk_free >= 0) free_bytes = std::min(state().faults.disk_free, kMaxSigned32);
  return true;
}

// ---- critical errors -------------------------------------------------------------------------

void dos_set_critical_handler(CriticalErrorHandler handler) { state().handler = handler; }

void dos_critical_error(int code) {
  if (state().handler) state().handler(code);
}

// ---- files and directories -------------------------------------------------------------------

namespace {

// What the entry of a holding directory is (follow: what a link in its place leads to); false
// when it is missing.
bool stat_at(const detail::InsideAt& at, struct stat& st, bool follow) {
  return ::fstatat(at.dir, at.name.c_str(), &st, follow ? 0 : AT_SYMLINK_NOFOLLOW) == 0;
}

bool exists_at(const detail::InsideAt& at) {  // the entry itself, a link or not
  struct stat st {};
  return stat_at(at, st, false);
}

bool is_dir_at(const detail::InsideAt& at, bool follow) {
  struct stat st {};
  return stat_at(at, st, follow) && S_ISDIR(st.st_mode);
}

bool is_regular_at(const detail::InsideAt& at) {
  struct stat st {};
  return stat_at(at, st, false) && S_ISREG(st.st_mode);
}

// The holding directories of two names of one drive, both inside it; nullopt otherwise.
struct InsidePair {
  detail::InsideAt x, y;
};
std::optional<InsidePair> both_inside(std::string_view from, std::string_view to) {
  auto a = detail::dos_resolve(from);
  if (!a) return std::nullopt;
  auto b = detail::dos_resolve(to);
  if (!b || a->drive != b->drive) return std::nullopt;
  auto x = detail::dos_inside_at(*a);
  auto y = detail::dos_inside_at(*b);
  if (!x || !y) return std::nullopt;
  return InsidePair{std::move(*x), std::move(*y)};
}

}  // namespace

bool dos_exists(std::string_view dos_path) {
  auto r = detail::dos_resolve(dos_path);
  if (!r) return false;
  if (detail::dos_layer_file(*r)) return true;
  if (r->parts.empty()) return true;  // the drive's root (a ready drive)
  auto at = detail::dos_inside_at(*r);
  struct stat st {};
  if (!at || !stat_at(*at, st, false)) return false;
  // A directory or a link counts only when what it leads to lies inside the drive.
  return S_ISREG(st.st_mode) || detail::dos_lies_inside(*r, r->host);
}

bool dos_is_directory(std::string_view dos_path) {
  auto r = detail::dos_resolve(dos_path);
  std::error_code ec;
  return r && fs::is_directory(r->host, ec) && detail::dos_lies_inside(*r, r->host);
}

bool dos_unlink(std::string_view dos_path) {
  auto r = detail::dos_resolve(dos_path);
  if (!r) return false;
  auto at = detail::dos_inside_at(*r);
  // A link is removed itself (it lies in the drive), unless it leads to a directory.
  if (!at || !exists_at(*at) || is_dir_at(*at, true)) return false;
  return ::unlinkat(at->dir, at->name.c_str(), 0) == 0;
}

bool dos_rename(std::string_view from, std::string_view to) {
  auto p = both_inside(from, to);
  if (!p || !exists_at(p->x) || exists_at(p->y)) return false;
  const detail::InsideAt &x = p->x, &y = p->y;
  if (!detail::dos_op_permitted()) return false;
  // The host call must not replace a target that appeared since the check; a file system
  // without that guarantee gets the plain rename after the check above.
  if (::renameat2(x.dir, x.name.c_str(), y.dir, y.name.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::renameat(x.dir, x.name.c_str(), y.dir, y.name.c_str()) != 0) return false;
  }
  detail::dos_op_done();
  return true;
}

bool dos_replace(std::string_view from, std::string_view to) {
  auto p = both_inside(from, to);
  if (!p || !is_regular_at(p->x) || is_dir_at(p->y, true)) return false;
  if (!detail::dos_op_permitted()) return false;
  // Atomic on the host; a link named `to` is replaced itself, never what it leads to.
  if (::renameat(p->x.dir, p->x.name.c_str(), p->y.dir, p->y.name.c_str()) != 0) return false;
  detail::dos_op_done();
  return true;
}

bool dos_exchange(std::string_view a, std::string_view b) {
  auto p = both_inside(a, b);
  if (!p || !is_regular_at(p->x) || !is_regular_at(p->y)) return false;
  if (!detail::dos_op_permitted()) return false;
  if (::renameat2(p->x.dir, p->x.name.c_str(), p->y.dir, p->y.name.c_str(), RENAME_EXCHANGE) != 0) return false;
  detail::dos_op_done();
  return true;
}

bool dos_sync_dir(std::string_view dos_path) {
  auto r = detail::dos_resolve(dos_path);
  if (!r) return false;
  std::error_code ec;
  // An existing directory is synced itself; for a file, or a name already deleted, it is the
  // parent.
  fs::path dir = fs::is_directory(r->host, ec) ? r->host : r->host.parent_path();
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // A refused operation skips the fsync but still reaches the close below.
  bool ok = detail::dos_op_permitted() && ::fsync(fd) == 0;
  ::close(fd);
  if (ok) detail::dos_op_done();
  return ok;
}

bool dos_mkdir(std::string_view dos_path) {
  auto r = detail::dos_resolve(dos_path);
  if (!r) return false;
  auto at = detail::dos_inside_at(*r);
  if (!at || exists_at(*at)) return false;
  return ::mkdirat(at->dir, at->name.c_str(), 0777) == 0;
}

bool dos_rmdir(std::string_view dos_path) {
  auto r = detail::dos_resolve(dos_path);
  if (!r) return false;
  auto at = detail::dos_inside_at(*r);
  if (!at || !is_dir_at(*at, true)) return false;
  if (r->parts == state().drives[r->drive].cwd) return false;  // DOS keeps a current directory
  if (!is_dir_at(*at, false)) return ::unlinkat(at->dir, at->name.c_str(), 0) == 0;  // a link itself
  return ::unlinkat(at->dir, at->name.c_str(), AT_REMOVEDIR) == 0;
}

// Hands out the live settings: changes apply from the next operation, and dos_init resets the same
// object, so a kept reference stays valid.
DosFaults& dos_faults() { return state().faults; }

}  // namespace ny92::platform
