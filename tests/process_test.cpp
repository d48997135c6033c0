// Running another program (only the failures: a successful start would replace the tests)
// and the fixed clock.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <memory>
#include <tuple>

#include "host_temp_dir.h"
#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/process.h"

using namespace ny92::platform;
using ny92::test::TempDir;

namespace {

// Counts how often the terminal is given back and taken again.
struct CountingBackend : Backend {
  // The counters belong to the test, because the backend itself is handed over to set_backend.
  // They must live as long as the backend is in use.
  int* suspends;
  int* resumes;
  CountingBackend(int* s, int* r) : suspends(s), resumes(r) {}
  void present() override {}
  bool next_key(int, KeyPair&) override { return false; }
  void beep() override {}
  void suspend(bool) override { ++*suspends; }
  void resume() override { ++*resumes; }
};

// Each path fails at a different stage: lookup, the check of the file, or the start itself. Error
// 2 stands for a program that cannot be found and 8 for a file that is there but cannot be run.
TEST(DosExec, FailuresReturnDosErrorNumbers) {
  TempDir home;
  ASSERT_TRUE(dos_init(home.path(), ""));
  home.put("TEXT.EXE", "just text\n");
  home.put("GARBAGE.EXE", "MZ\x90\x00 a DOS image");
  chmod((home.path() / "GARBAGE.EXE").c_str(), 0755);
  // This one passes the checks made beforehand, as it is an executable script; only the host's
  // start finds that the interpreter does not exist.
  home.put("NOINTERP.EXE", "#!/nonexistent/interpreter\n");
  chmod((home.path() / "NOINTERP.EXE").c_str(), 0755);
  // Lets "C:\\FED" name an existing directory, which must still count as not found.
  std::filesystem::create_directories(home.path() / "FED");
  int suspends = 0, resumes = 0;
  set_backend(std::make_unique<CountingBackend>(&suspends, &resumes));
  struct TestCase {
    const char* path;
    int error;
    int suspends;  // the terminal is given back only when the start is attempted
  } cases[] = {
      {"C:\\KORFED.EXE", 2, 0},
      {"C:\\FED\\KORFED.EXE", 2, 0},
      {"C:\\FED", 2, 0},
      {"Q:\\KORFED.EXE", 2, 0},
      {"C:\\..\\KORFED.EXE", 2, 0},
      {"c:\\text.exe", 8, 0},      // not executable
      {"GARBAGE.EXE", 8, 0},      // executable bit, but no format the host runs
      {"NOINTERP.EXE", 2, 1},     // the host's start fails: terminal taken back
  };
  for (const auto& c : cases) {
    // The counters are per case; without the reset, the one suspend of the last row would be
    // checked against a running total.
    suspends = resumes = 0;
    EXPECT_EQ(dos_exec(c.path, {"ARG"}), c.error) << c.path;
    EXPECT_EQ(suspends, c.suspends) << c.path;
    // Every suspend needs its resume after a failed start, or the program would go on without its
    // terminal.
    EXPECT_EQ(resumes, suspends) << c.path;
  }
  // Takes the counting backend out of use before the counters it points to go out of scope.
  install_headless();
}

TEST(DosClock, ParseFixedClockText) {
  struct TestCase {
    // The form is exactly "YYYY-MM-DD HH:MM", with leading zeros and nothing after it. Days are
    // checked against the month and the leap year rule: 2000 has a 29 February, 1900 does not.
    const char* text;
    bool ok;
    DosDateTime want;
  } cases[] = {
      {"1993-04-15 10:30", true, {1993, 4, 15, 10, 30, 0}},
      {"1992-02-29 00:00", true, {1992, 2, 29, 0, 0, 0}},
      {"2000-02-29 23:59", true, {2000, 2, 29, 23, 59, 0}},
      {"1993-02-29 10:30", false, {}},
      {"1900-02-29 10:30", false, {}},
      {"1993-04-31 10:30", false, {}},
      {"1993-13-01 10:30", false, {}},
      {"1993-04-15 24:00", false, {}},
      {"1993-04-15 10:60", false, {}},
      {"1993-4-15 10:30", false, {}},
      {"1993-04-15T10:30", false, {}},
      {"1993-04-15 10:30:00", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    // The ones are a marker: a refused text must leave all six fields as they were, and an
    // accepted one must set even the seconds, to 0.
    DosDateTime t{1, 1, 1, 1, 1, 1};
    EXPECT_EQ(dos_parse_clock(c.text, t), c.ok) << c.text;
    DosDateTime want = c.ok ? c.want : DosDateTime{1, 1, 1, 1, 1, 1};
    EXPECT_EQ(std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second),
              std::tie(want.year, want.month, want.day, want.hour, want.minute, want.second))
        << c.text;
  }
}

TEST(DosClock, FixedAndRealClock) {
  DosDateTime fixed{1993, 4, 15, 10, 30, 0};
  dos_set_fixed_clock(&fixed);
  fixed.year = 1999;  // the clock keeps its own copy
  DosDateTime now = dos_now();
  EXPECT_EQ(now.year, 1993);
  EXPECT_EQ(now.minute, 30);
  // A null pointer returns to the host's clock, which also keeps the fixed time from reaching
  // later tests.
  dos_set_fixed_clock(nullptr);
  time_t t = std::time(nullptr);
  struct tm lt {};
  localtime_r(&t, &lt);
  // Only the year is compared, so a minute passing between the two readings does no harm. tm_year
  // counts from 1900.
  EXPECT_EQ(dos_now().year, lt.tm_year + 1900);
}

}  // namespace
