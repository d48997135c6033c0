// The real program run from a key script (`ny92 --keys`): the screen it prints when the keys
// run out inside a window, the farewell screen it prints after Q, and a form's line after F6.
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

// The script: 80,000.00 and 60,000.00 typed on IT-203 line 1, F6 opens a new
// Schedule A and F10 leaves it at once. Line 1 keeps both amounts, unstarred, and the tax.
TEST(KeysRun, LookingAtANewScheduleAThroughF6KeepsLineOne) {
  ScriptRun r = run_keys(
      "1 N PgDn Tab Tab Tab Tab Tab Tab \"N\" \"80000\" Enter \"60000\" Enter F4 Shift+Tab Shift+Tab F6 F10");
  ASSERT_EQ(r.status, 3);
  std::vector<std::string> rows = r.rows();
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[8], "  1  Wages, salaries, tips (Schedule A, F6)          80000.00         60000.00  ");
  EXPECT_TRUE(has(rows[23], "TAX =         4101.56")) << rows[23];
}

}  // namespace
