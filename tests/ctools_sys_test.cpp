// System services: disk space, drives and directories, reading lines from real files, the
// cursor, the clock on row 1, critical errors and the fatal stop.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/video.h"
#include "tools/VIDEO.h"
#include "tools/scnhdlr.h"
#include "tools/ctools.h"

using namespace ny92;
namespace pf = ny92::platform;
namespace fs = std::filesystem;

namespace {

// A fresh home directory as drive C:, removed afterwards.
class ToolsDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes that run at the same time out of each
    // other's directories.
    home = fs::temp_directory_path() /
           ("ny92_ctools_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A directory left by an earlier run that ended before TearDown would otherwise leak its files
    // into this test.
    fs::remove_all(home);
    fs::create_directories(home);
    ASSERT_TRUE(pf::dos_init(home, ""));
    // With errhdlr installed, a failing drive access ends up in err_code, which the disk space
    // test reads.
    pf::dos_set_critical_handler(errhdlr);
    pf::install_headless();
    pf::video_reset({});
  }
  void TearDown() override {
    pf::dos_set_critical_handler(nullptr);
    fs::remove_all(home);
  }
  void write_file(const char* name, const std::string& bytes) {
    std::ofstream(home / name, std::ios::binary) << bytes;
  }
  fs::path home;
};

class Clock : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::install_headless();
    pf::video_reset({});
    set_default_colors('C');
    // timebuf is a global that outlives a test. Emptying it makes the first get_time draw even if
    // the previous test ended on the same minute.
    timebuf[0] = '\0';
    set({1993, 4, 15, 10, 30, 5});
  }
  // The platform holds the address of a fixture member, so it has to be dropped before the fixture
  // is destroyed.
  void TearDown() override { pf::dos_set_fixed_clock(nullptr); }
  void set(pf::DosDateTime t) {
    // The time is copied into the fixture because the clock is set by address, and the parameter
    // is gone once set returns.
    now = t;
    pf::dos_set_fixed_clock(&now);
  }
  // Offset 65 is column 66. The 15 cells from there to column 80 hold an 8-character date, a
  // space, a 5-character time and a closing space.
  static std::string clock_cells() { return pf::screen_row(1).substr(65); }
  static void blank_clock() {
    scr_attr = 7;
    scr_putcm(1, 66, ' ', 15);
  }
  pf::DosDateTime now{};
};

}  // namespace

TEST_F(ToolsDisk, ReadRecDropsCarriageReturnsAndAnUnfinishedLastLine) {
  // Four complete lines, the third and fourth of them empty, then "last" with no line feed. Both
  // open modes must give the same result.
  write_file("LINES.TXT", "first\r\nsecond\n\n\r\nlast");
  for (const char* mode : {"rb", "rt"}) {
    pf::DosStream* f = pf::dos_fopen("C:\\LINES.TXT", mode);
    ASSERT_NE(f, nullptr);
    char buf[64];
    EXPECT_EQ(read_rec(buf, f, sizeof buf), 1);
    EXPECT_STREQ(buf, "first") << mode;
    EXPECT_EQ(read_rec(buf, f, sizeof buf), 1);
    EXPECT_STREQ(buf, "second");
    EXPECT_EQ(read_rec(buf, f, sizeof buf), 1);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(read_rec(buf, f, sizeof buf), 1);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(read_rec(buf, f, sizeof buf), 0) << "a last line without a line feed is not read";
    EXPECT_EQ(read_rec(buf, f, sizeof buf), 0);
    pf::dos_fclose(f);
  }
}

TEST_F(ToolsDisk, ReadRecCutsALongLineAndKeepsTheNextOne) {
  write_file("LONG.TXT", "abcdefgh\nxy\n");
  pf::DosStream* f = pf::dos_fopen("C:\\LONG.TXT", "rb");
  ASSERT_NE(f, nullptr);
  char buf[8];
  std::memset(buf, '#', sizeof buf);
  // The size counts the terminator, so 4 leaves room for "abc". The rest of the line, "defgh", is
  // skipped, and the next call starts at "xy".
  EXPECT_EQ(read_rec(buf, f, 4), 1);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(buf[4], '#') << "nothing written past bufsize";
  EXPECT_EQ(read_rec(buf, f, 4), 1);
  EXPECT_STREQ(buf, "xy");
  EXPECT_EQ(read_rec(buf, f, 4), 0);
  pf::dos_fclose(f);
}

TEST_F(ToolsDisk, DiskSpaceOfMappedAndMissingDrives) {
  int32_t free_c = diskspc('c'), total_c = disksize('C');
  EXPECT_GT(free_c, 0);
  EXPECT_GE(total_c, free_c);
  EXPECT_EQ(diskspc('C'), free_c) << "either case";

  pf::dos_faults().disk_free = 12345;
  EXPECT_EQ(diskspc('C'), 12345);
  pf::dos_faults().disk_free = -1;

  // errhdlr keeps only four bits and so can't produce 255. Finding 2 afterwards shows that the
  // handler ran.
  err_code = 255;
  EXPECT_EQ(diskspc('A'), -1);
  EXPECT_EQ(err_code, 2) << "not ready, reported through the critical-error handler";
  EXPECT_EQ(disksize('b'), -1);
  EXPECT_EQ(diskspc('?'), -1);
  EXPECT_EQ(pf::screen_row(24), std::string(80, ' ')) << "no prompt on the screen";
}

TEST_F(ToolsDisk, CurrentDriveAndDirectory) {
  char buf[80];
  // get_curdir counts drives from 1 for A:, so 3 is C:, and 0 stands for the current drive.
  EXPECT_EQ(get_curdir(3, buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "C:\\");
  ASSERT_TRUE(pf::dos_mkdir("C:\\TAX"));
  EXPECT_EQ(set_curpath("C:\\TAX"), 1);
  EXPECT_EQ(get_curdir(3, buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "C:\\TAX");
  EXPECT_EQ(get_curdir(0, buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "C:\\TAX");

  EXPECT_EQ(set_curpath("C:\\NOPE"), 0);
  EXPECT_EQ(get_curdir(3, buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "C:\\TAX") << "a failed change leaves the directory";

  // "C:\TAX" needs 7 bytes with its terminator. One byte short gives failure and an empty string,
  // not a cut path.
  char small[6];
  EXPECT_EQ(get_curdir(3, small, sizeof small), 0);
  EXPECT_STREQ(small, "");

  // Unlike get_curdir, set_curdrive counts from 0 for A:, so C: is 2 here.
  EXPECT_EQ(set_curdrive(2), 1);
  EXPECT_EQ(pf::dos_get_drive(), 2);
  EXPECT_EQ(set_curdrive(0), 0) << "A: is not mapped";
  EXPECT_EQ(pf::dos_get_drive(), 2);
  err_code = 255;
  EXPECT_EQ(get_curdir(1, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
}

TEST(ErrHdlr, KeepsTheLowFourBits) {
  for (int code : {0, 2, 9, 12, 0x1A, 0xFF}) {
    err_code = 255;
    errhdlr(code);
    // For example, 0x1A leaves 10 and 0xFF leaves 15.
    EXPECT_EQ(err_code, code & 0x0F) << "code " << code;
  }
}

TEST(Cursor, OneBasedPositionShapeAndRememberedSize) {
  pf::install_headless();
  pf::video_reset({});
  pf::video_set_cursor_shape(11, 12);
  get_cursor_size();
  EXPECT_EQ(cursor_start, 11);
  EXPECT_EQ(cursor_end, 12);
  set_cursor_pos(24, 80);
  set_cursor(1);
  int row, col, shape;
  get_cursor_pos(&row, &col, &shape);
  EXPECT_EQ(row, 24);
  EXPECT_EQ(col, 80);
  // A hidden cursor is reported as a start line of 32 or more. Once it is shown again, the same
  // call gives the real start line, 11.
  EXPECT_GE(shape, 32);
  EXPECT_FALSE(pf::video_cursor_visible());

  get_cursor_size();  // while hidden: the visible shape stays remembered
  set_cursor(0);
  get_cursor_pos(&row, &col, &shape);
  EXPECT_EQ(shape, 11);
  EXPECT_TRUE(pf::video_cursor_visible());
  // These globals outlast the test, so they are not left at 11 and 12.
  cursor_start = 6;
  cursor_end = 7;
}

TEST_F(Clock, DrawsDateAndTimeWithHighlightedText) {
  pf::video_set_cursor_pos(4, 9);
  // An attribute and a cursor position unlike the clock's own show that get_time puts both back.
  scr_attr = 0x44;
  get_time();
  EXPECT_EQ(clock_cells(), "04/15/93 10:30 ");
  EXPECT_EQ(pf::screen_attr(1, 66), c_hightext);
  // Column 79 holds the last digit of the time.
  EXPECT_EQ(pf::screen_attr(1, 79), c_hightext);
  EXPECT_STREQ(timebuf, "10:30");
  EXPECT_STREQ(date, "04/15/93");
  EXPECT_EQ(scr_attr, 0x44);
  int row, col;
  pf::video_get_cursor_pos(row, col);
  EXPECT_EQ(row, 4);
  EXPECT_EQ(col, 9);
  EXPECT_TRUE(pf::video_cursor_visible());
}

TEST_F(Clock, RedrawsOnlyWhenTheMinuteChanges) {
  get_time();
  // Wiping the cells tells a skipped draw from one that repeats the same text.
  blank_clock();
  set({1993, 4, 15, 10, 30, 59});
  get_time();
  EXPECT_EQ(clock_cells(), std::string(15, ' ')) << "same minute: nothing drawn";
  set({1993, 4, 15, 10, 31, 0});
  get_time();
  EXPECT_EQ(clock_cells(), "04/15/93 10:31 ");
}

TEST_F(Clock, EmptyingTimebufForcesARedrawOnTheNextKeyWait) {
  get_time();
  blank_clock();
  auto& keys = pf::install_headless();
  // The key is queued before the wait so that the wait can return. It is not consumed there, as
  // getch still reads it afterwards.
  keys.type("a");
  wait_for_keyboardhit();
  EXPECT_EQ(clock_cells(), std::string(15, ' '));
  EXPECT_EQ(pf::getch(), 'a');

  // The minute has not changed, so only the emptied timebuf can cause this redraw.
  timebuf[0] = '\0';
  keys.type("b");
  wait_for_keyboardhit();
  EXPECT_EQ(clock_cells(), "04/15/93 10:30 ");
  EXPECT_EQ(pf::getch(), 'b');
}

TEST_F(Clock, HiddenCursorStaysHidden) {
  set_cursor(1);
  get_time();
  EXPECT_FALSE(pf::video_cursor_visible());
}

namespace {

// Reports on standard error what the user would see when the terminal is given back.
class ReportingBackend : public pf::HeadlessBackend {
 public:
  void suspend(bool keep) override {
    int start, end;
    pf::video_get_cursor_shape(start, end);
    // The 17 characters from column 3 of row 24 are exactly the length of "Not enough memory".
    std::fprintf(stderr, "suspend keep=%d cursor %s %d-%d status [%s]\n", keep ? 1 : 0,
                 pf::video_cursor_visible() ? "visible" : "hidden", start, end,
                 pf::screen_row(24).substr(2, 17).c_str());
  }
};

void stop_with_hidden_cursor() {
  pf::set_backend(std::make_unique<ReportingBackend>());
  pf::video_reset({});
  pf::video_set_cursor_shape(5, 7);
  // The 5-7 shape has to be remembered while the cursor is still visible, since abend is expected
  // to bring it back after the hide below.
  get_cursor_size();
  set_cursor(1);
  abend(4);
}

}  // namespace

TEST(AbendDeathTest, ExitsWithStatus8MessageAndVisibleCursor) {
  // In this style the child process runs the test binary afresh, so stop_with_hidden_cursor sets
  // up its own backend and screen.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The pattern is matched against the child's standard error, which is why the backend prints
  // there. The square brackets are escaped because it is a regular expression.
  EXPECT_EXIT(stop_with_hidden_cursor(), ::testing::ExitedWithCode(8),
              "suspend keep=1 cursor visible 5-7 status \\[Not enough memory\\]");
}
