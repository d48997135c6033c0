// The program's two homes on the host, kept apart: the program's own files (screen files,
// catalogue, layouts, drivers), only ever read, and the user's directory that holds the
// returns, backups, options, the work file and the printed PDFs, made on first use.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace ny92::platform {

// The directory of the running executable (/proc/self/exe, else argv0 made absolute).
std::filesystem::path executable_dir(const char* argv0);

// The environment's value of name, or "" when it is not set.
std::string env_value(const char* name);

// Where the program's files are: the executable's directory when it holds them (a build),
// else the installed data directory (share/ny92 under the install prefix, found from the
// executable's bin directory), else the executable's directory (start-up then stops with its
// "not installed" message).
std::filesystem::path program_files_dir(const std::filesystem::path& exe_dir);

// What names the user's directory: the variables NY92_HOME, XDG_DATA_HOME and HOME (the
// password entry's home when HOME is unset), and the current directory for a relative
// NY92_HOME.
struct HomeEnv {
  std::string ny92_home, xdg_data_home, home;
  std::filesystem::path cwd;
};
HomeEnv home_env();

// The user's directory: NY92_HOME when set (not empty), else $XDG_DATA_HOME/ny92 when that is
// an absolute path, else HOME/.local/share/ny92. Empty when HOME is needed and not known.
std::filesystem::path user_dir_of(const HomeEnv& env);

// The user's directory made ready: created with its missing parents (mode 0700: tax returns
// are private) when missing. error, one line, says why it cannot be used (none named, a file
// in the way, cannot be created, not writable); created tells a first use.
struct UserDir {
  std::filesystem::path dir;
  bool created = false;
  std::string error;
};
UserDir open_user_dir(const HomeEnv& env);

// The user's files an earlier version kept beside the executable, by host name, sorted:
// returns (.NY2), backups (.BNY), the options file NY92.OPT and the PRINTS folder.
std::vector<std::string> user_files_in(const std::filesystem::path& dir);

}  // namespace ny92::platform
