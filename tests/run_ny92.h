// Running the built program from a test: one command line in a temporary directory, its exit
// status and standard error, and a host file's bytes.
#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host_temp_dir.h"

namespace ny92::test {

struct RunResult {
  int status = -1;  // the exit status; -1 when a signal ended it
  std::string err;  // what it wrote on standard error
};

// Runs the program of `home` (the build's by default) in dir with args (a shell fragment),
// standard input empty, standard error kept in dir/stderr.txt.
inline RunResult run_ny92(const TempDir& dir, const std::string& args,
                          const std::filesystem::path& home = NY92_BINARY_DIR) {
  std::string cmd = "cd '" + dir.path().string() + "' && '" + (home / "ny92").string() + "' " + args +
                    " < /dev/null 2> stderr.txt";
  int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, dir.get("stderr.txt")};
}

// The bytes of a host file ("" when missing).
inline std::string read_all(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace ny92::test
