// The program's files and the user's directory on the host (see homes.h).
#include "platform/homes.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/dos_internal.h"

#ifndef NY92_DATA_FROM_BIN
#define NY92_DATA_FROM_BIN "../share/ny92"
#endif

namespace ny92::platform {
namespace fs = std::filesystem;

namespace {

// The file every program directory holds: the main-menu screen file.
constexpr const char* kProgramMark = "NYSCRN1.S92";

// The error_code overload makes a missing or unreadable directory count as false instead of
// throwing.
bool holds_program(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / kProgramMark, ec);
}

// "DIR" in the refusals: the path as given, quoted so that blanks show.
std::string quoted(const fs::path& p) {
  std::string q(1, '"');
  q += p.string();
  q += '"';
  return q;
}

const char* const kUseOther = "; set NY92_HOME to a directory you can write";

}  // namespace

std::string env_value(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

fs::path executable_dir(const char* argv0) {
  std::error_code ec;
  // The link names the running binary whatever the current directory; argv0 is only the fallback,
  // made absolute against the current directory.
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  return exe.parent_path();
}

fs::path program_files_dir(const fs::path& exe_dir) {
  if (holds_program(exe_dir)) return exe_dir;
  // Joined and tidied as text: /usr/bin with the default ../share/ny92 gives /usr/share/ny92.
  fs::path installed = (exe_dir / NY92_DATA_FROM_BIN).lexically_normal();
  if (holds_program(installed)) return installed;
  return exe_dir;
}

HomeEnv home_env() {
  HomeEnv e;
  e.ny92_home = env_value("NY92_HOME");
  e.xdg_data_home = env_value("XDG_DATA_HOME");
  e.home = env_value("HOME");
  // An unset and an empty HOME look the same here; both fall back to the password database entry
  // of the real user id.
  if (e.home.empty())
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) e.home = pw->pw_dir;
  std::error_code ec;
  e.cwd = fs::current_path(ec);
  return e;
}

fs::path user_dir_of(const HomeEnv& env) {
  // A relative value is taken from the current directory (/work and "data" give /work/data); an
  // absolute one replaces it in the join.
  if (!env.ny92_home.empty()) return (env.cwd / env.ny92_home).lexically_normal();
  // A relative XDG_DATA_HOME is not valid and is passed over.
  if (!env.xdg_data_home.empty() && env.xdg_data_home.front() == '/')
    return (fs::path(env.xdg_data_home) / "ny92").lexically_normal();
  // The empty path is the signal on which open_user_dir reports that no place is known.
  if (env.home.empty()) return {};
  return (fs::path(env.home) / ".local/share/ny92").lexically_normal();
}

UserDir open_user_dir(const HomeEnv& env) {
  UserDir u;
  u.dir = user_dir_of(env);
  if (u.dir.empty()) {
    u.error = "cannot tell where to keep your returns: HOME is not set; set NY92_HOME to a directory";
    return u;
  }
  // The missing directories, innermost first; each is made with mode 0700.
  std::vector<fs::path> missing;
  std::error_code ec;
  // With only /home/u present, /home/u/.local/share/ny92 collects ny92, share and .local. The root
  // is its own parent, so without the break a root that fails the test would loop forever.
  for (fs::path p = u.dir; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
    missing.push_back(p);
    if (p == p.root_path()) break;
  }
  // Walked backwards so that each parent exists before its child. EEXIST is accepted because
  // another process may have made the directory meanwhile; if a plain file took the name, a later
  // mkdir or the directory test below refuses it.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
      // The reason is fetched first, since building the message could change errno.
      const char* why = std::strerror(errno);
      u.error = "cannot make the directory for your returns " + quoted(u.dir);
      if (*it != u.dir) u.error += " (at " + quoted(*it) + ")";
      u.error = u.error + ": " + why + kUseOther;
      return u;
    }
  }
  u.created = !missing.empty();
  // These tests also cover a directory that was there already: adding files to it needs both write
  // and search permission.
  if (!fs::is_directory(u.dir, ec)) {
    u.error = "cannot keep your returns in " + quoted(u.dir) + ": it is not a directory" + kUseOther;
  } else if (::access(u.dir.c_str(), W_OK | X_OK) != 0) {
    u.error = "cannot keep your returns in " + quoted(u.dir) + ": " + std::strerror(errno) + kUseOther;
  }
  return u;
}

std::vector<std::string> user_files_in(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::string dos = detail::dos_fold(name);
    size_t dot = dos.rfind('.');
    // The extension follows the last dot of the folded name, so "smith.ny2" matches NY2, while the
    // list keeps the host's own spelling.
    std::string ext = dot == std::string::npos ? "" : dos.substr(dot + 1);
    bool file = it->is_regular_file(ec);
    if ((file && (ext == "NY2" || ext == "BNY" || dos == "NY92.OPT")) || (dos == "PRINTS" && it->is_directory(ec)))
      names.push_back(name);
  }
  // Directory order is unspecified; sorting by bytes makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace ny92::platform
