// The real program run from a key script (`ny92 --keys`): the screen it prints when the keys
// run out inside a window, and the farewell screen it prints after Q.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host_temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct ScriptRun {
  int status = -1;
  std::string screen;  // standard output: the printed final screen
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    std::istringstream in(screen);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
};

// Runs a copy of the program and its screen files in a fresh home with the key script.
ScriptRun run_keys(const std::string& script) {
  ny92::test::TempDir dir;
  fs::create_directories(dir.path() / "home");
  for (const char* name : {"ny92", "NYSCRN1.S92", "NYSCRN2.S92", "NYSCRN3.S92", "NY92.S92", "NYFORMS.S92"})
    fs::copy_file(fs::path(NY92_BINARY_DIR) / name, dir.path() / "home" / name);
  dir.put("home/keys.txt", script);
  const std::string out = (dir.path() / "screen.txt").string();
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir((dir.path() / "home").c_str()) != 0) std::_Exit(5);
    int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0) std::_Exit(6);
    ::unsetenv("NY92_DRIVES");
    ::setenv("NY92_HOME", (dir.path() / "home").c_str(), 1);
    std::string bin = (dir.path() / "home/ny92").string();
    ::execl(bin.c_str(), bin.c_str(), "--keys", "keys.txt", static_cast<char*>(nullptr));
    std::_Exit(7);
  }
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  ScriptRun r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.screen = dir.get("screen.txt");
  return r;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Keys that end inside a window: the printed screen is the one the user would see, with the
// window up, not the screen the window was drawn over.
TEST(KeysRun, KeysRunningOutInAWindowPrintTheWindow) {
  struct Case { const char* keys; const char* shown; const char* what; };
  const Case cases[] = {
      {"1 1 Alt+6 Down Down Down F6", "New Copy", "the copy window of line 62"},
      {"1 1 \"J\" Tab Esc", "OK to quit without saving tax return?", "the quit prompt"},
  };
  for (const Case& c : cases) {
    ScriptRun r = run_keys(c.keys);
    EXPECT_EQ(r.status, 3) << c.what << ": ran out of keys";
    EXPECT_EQ(r.rows().size(), 25u) << c.what;
    EXPECT_TRUE(has(r.screen, c.shown)) << c.what << ":\n" << r.screen;
  }
}

}  // namespace
