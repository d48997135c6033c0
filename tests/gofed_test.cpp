// The hand-off to the federal program on the real "NYSCRN3.S92": a missing or unrunnable
// KORFED.EXE shows message 17 and the screen stays, Esc goes back to the main menu, an edited
// directory is saved either way, a blank directory looks in the current one, and a stand-in
// federal program is started in place of this program with the options saved first and its
// DOS path as argument 0. Every start that can succeed runs in a child process.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "forms/NYroot.h"
#include "host_temp_dir.h"
#include "options/parms.h"
#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/video.h"
#include "tools/VIDEO.h"
#include "tools/scnhdlr.h"
#include "forms/scnhdlr_load.h"
#include "shell/begin1.h"
#include "shell/gofed.h"

using namespace ny92;
namespace pf = ny92::platform;
namespace fs = std::filesystem;

namespace {

constexpr int kStandInStatus = 42;

std::string read_host(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// This test binary is also the stand-in federal program: started through a link named
// KORFED.EXE with NY92_FED_STANDIN naming a host directory, it writes there its arguments
// (ARGS, NUL-separated as the kernel passed them), its process id (PID) and the options file
// NY92_FED_STANDIN_OPT names as it found it (OPT), and ends before any test runs.
[[maybe_unused]] const bool stand_in_ran = [] {
  const char* out = std::getenv("NY92_FED_STANDIN");
  if (!out) return false;
  fs::path dir(out);
  std::ofstream(dir / "ARGS", std::ios::binary) << read_host("/proc/self/cmdline");
  std::ofstream(dir / "PID") << ::getpid();
  if (const char* opt = std::getenv("NY92_FED_STANDIN_OPT"))
    std::ofstream(dir / "OPT", std::ios::binary) << read_host(opt);
  std::_Exit(kStandInStatus);
}();

std::string home_file(const char* name) { return read_host(fs::path(NY92_BINARY_DIR) / name); }

// The NUL-separated words of a command line.
std::vector<std::string> words(const std::string& cmdline) {
  std::vector<std::string> out;
  std::istringstream in(cmdline);
  for (std::string w; std::getline(in, w, '\0');) out.push_back(w);
  return out;
}

// The "x" line (fed_path) of an options file, trailing blanks cut; "" without one.
std::string fed_line(const std::string& opt) {
  std::istringstream in(opt);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == 'x') return line.substr(0, line.find_last_not_of(' ') + 1);
  }
  return "";
}

class GoFed : public ::testing::Test {
 protected:
  void SetUp() override {
    home_.put("c/NYSCRN1.S92", home_file("NYSCRN1.S92"));
    home_.put("c/NYSCRN3.S92", home_file("NYSCRN3.S92"));
    fs::create_directories(home_.path() / "d/FED");
    fs::create_directories(home_.path() / "d/OTHER");
    ASSERT_TRUE(pf::dos_init(home_.path() / "c", "D=" + (home_.path() / "d").string()));
    keys_ = &pf::install_headless();
    pf::video_reset({});
    monitor = 'C';
    parm_defaults();
    std::strcpy(auto_skip, "N");
    std::strcpy(fed_path, "D:\\FED");
    form[0] = table4{};
    std::strcpy(screen, menuscr);
    ASSERT_EQ(load_forms(0), 1);
  }
  void TearDown() override { form[0] = table4{}; }

  // Runs the hand-off screen on the keys: true when it returned to the main menu, false when
  // it was still waiting for a key when they ran out.
  bool run(const std::string& script) {
    keys_->push_script(script);
    try {
      goto_fed();
      return true;
    } catch (const pf::OutOfKeys&) {
      return false;
    }
  }

  // The status-line text now shown.
  static std::string shown() {
    std::string row = pf::screen_row(24).substr(2, 51);
    return row.substr(0, row.find_last_not_of(' ') + 1);
  }
  static std::string text_of(int n) { return msg_text[n] + 1; }
  static bool on_screen(const char* text) { return pf::screen_text().find(text) != std::string::npos; }

  std::string options_file() const { return home_.get("c/NY92.OPT"); }

  // Links KORFED.EXE at rel (below the test's host directory) to this test binary.
  void link_stand_in(const std::string& rel) const {
    fs::create_symlink(fs::read_symlink("/proc/self/exe"), home_.path() / rel);
  }

  struct Child {
    int status = -1;  // exit status, -1 when it did not exit
    pid_t pid = 0;
    std::vector<std::string> args;
    std::string pid_seen, opt_seen;
  };
  // Runs the hand-off screen on the keys in a child process, with the stand-in recording
  // into the test's host directory.
  Child run_child(const std::string& script) {
    fs::path rec = home_.path() / "rec";
    fs::create_directories(rec);
    Child c;
    c.pid = ::fork();
    if (c.pid == 0) {
      ::setenv("NY92_FED_STANDIN", rec.c_str(), 1);
      ::setenv("NY92_FED_STANDIN_OPT", (home_.path() / "c/NY92.OPT").c_str(), 1);
      bool returned = run(script);
      std::_Exit(returned ? 3 : 4);  // the start failed
    }
    int raw = 0;
    ::waitpid(c.pid, &raw, 0);
    c.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    c.args = words(read_host(rec / "ARGS"));
    c.pid_seen = read_host(rec / "PID");
    c.opt_seen = read_host(rec / "OPT");
    return c;
  }

  test::TempDir home_;
  pf::HeadlessBackend* keys_ = nullptr;
};

TEST_F(GoFed, WithoutARunnableProgramMessage17ShowsAndTheScreenStays) {
  struct TestCase {
    const char* name;
    const char* content;  // KORFED.EXE in D:\FED; nullptr: none
    fs::perms perms;
  };
  const TestCase cases[] = {
      {"missing", nullptr, fs::perms::none},
      {"not executable", "#!/bin/sh\nexit 0\n", fs::perms::owner_read | fs::perms::owner_write},
      {"no program", "just text\n", fs::perms::owner_all},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(home_.path() / "d/FED/KORFED.EXE");
    if (c.content) {
      home_.put("d/FED/KORFED.EXE", c.content);
      fs::permissions(home_.path() / "d/FED/KORFED.EXE", c.perms);
    }
    ASSERT_FALSE(run("Enter"));
    EXPECT_EQ(shown(), text_of(17));
    EXPECT_TRUE(on_screen("GO TO THE KORVEL FEDERAL PROGRAM"));
    EXPECT_STREQ(screen, optscr);
    EXPECT_EQ(fed_line(options_file()), "xD:\\FED") << "saved before the start was tried";

    ASSERT_TRUE(run("Enter Esc"));
    EXPECT_STREQ(screen, menuscr);
    EXPECT_EQ(load_forms(0), 1);
  }
}

TEST_F(GoFed, AnEditedDirectoryIsSavedEvenWhenTheStartFails) {
  ASSERT_FALSE(run(R"("d:\\other" Enter)"));
  EXPECT_EQ(shown(), text_of(17));
  EXPECT_EQ(fed_line(options_file()), "xd:\\other");
  ASSERT_TRUE(run("F10"));
  EXPECT_EQ(fed_line(options_file()), "xd:\\other");
}

TEST_F(GoFed, AMissingDirectoryIsRefusedBeforeAnyStart) {
  ASSERT_FALSE(run(R"("D:\\NOWHERE" Enter)"));
  EXPECT_EQ(shown(), text_of(24));
  EXPECT_FALSE(home_.has("c/NY92.OPT")) << "no hand-off was tried";
}

TEST_F(GoFed, ABlankDirectoryLooksInTheCurrentDirectory) {
  ASSERT_FALSE(run("Ctrl+End Enter"));
  EXPECT_EQ(shown(), text_of(17));
  EXPECT_EQ(fed_line(options_file()), "x");

  link_stand_in("c/KORFED.EXE");
  std::strcpy(fed_path, "D:\\FED");
  Child c = run_child("Ctrl+End Enter");
  ASSERT_EQ(c.status, kStandInStatus);
  EXPECT_EQ(c.args, std::vector<std::string>{"KORFED.EXE"});
}

TEST_F(GoFed, TheStandInStartsInPlaceWithTheOptionsSavedFirst) {
  link_stand_in("d/FED/KORFED.EXE");
  ASSERT_FALSE(home_.has("c/NY92.OPT"));
  Child c = run_child("Enter");
  ASSERT_EQ(c.status, kStandInStatus) << "the stand-in did not run";
  EXPECT_EQ(c.args, std::vector<std::string>{"D:\\FED\\KORFED.EXE"});
  EXPECT_EQ(c.pid_seen, std::to_string(c.pid)) << "not in place of the program";
  EXPECT_EQ(fed_line(c.opt_seen), "xD:\\FED") << "the options were not saved before the start";
  EXPECT_EQ(c.opt_seen, options_file());
}

// The real program from a key script: main-menu choice 6, a new directory typed, Enter; the
// stand-in is a shell script that records its process id, its argument count and the options
// file it finds, and ends with its own status.
TEST(GoFedProgram, MainMenuChoiceSixHandsOffToTheFederalProgram) {
  test::TempDir dir;
  fs::create_directories(dir.path() / "home");
  for (const char* name : {"ny92", "NYSCRN1.S92", "NYSCRN2.S92", "NYSCRN3.S92", "NY92.S92", "NYFORMS.S92"})
    fs::copy_file(fs::path(NY92_BINARY_DIR) / name, dir.path() / "home" / name);
  dir.put("fed/KORFED.EXE", "#!/bin/sh\necho \"$$ $#\" > ran.txt\ncp NY92.OPT seen.opt\nexit 42\n");
  fs::permissions(dir.path() / "fed/KORFED.EXE", fs::perms::owner_all);
  dir.put("home/keys.txt", "6 Ctrl+End \"D:\\\\\" Enter\n");

  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir((dir.path() / "home").c_str()) != 0) std::_Exit(5);
    ::setenv("NY92_DRIVES", ("D=" + (dir.path() / "fed").string()).c_str(), 1);
    ::setenv("NY92_HOME", (dir.path() / "home").c_str(), 1);
    ::unsetenv("NY92_FED_STANDIN");
    std::string bin = (dir.path() / "home/ny92").string();
    ::execl(bin.c_str(), bin.c_str(), "--keys", "keys.txt", static_cast<char*>(nullptr));
    std::_Exit(6);
  }
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 42) << "the federal program's status is the run's";
  EXPECT_EQ(dir.get("home/ran.txt"), std::to_string(pid) + " 0\n");
  EXPECT_EQ(fed_line(dir.get("home/seen.opt")), "xD:\\");
  EXPECT_EQ(dir.get("home/seen.opt"), dir.get("home/NY92.OPT"));
}

}  // namespace
