// DOS streams and handles on real files: text and binary line ends, open modes, seeking,
// handle numbers, and the injected write faults.
#include <gtest/gtest.h>

#include <functional>

#include "host_temp_dir.h"
#include "platform/dos.h"

using namespace ny92::platform;
using ny92::test::TempDir;

namespace {

// Runs the stream and handle calls on a host directory mapped as the home drive, then reads the
// host files back, so the tests check both return values and the bytes on disk. gtest builds a new
// fixture for each test, which gives each one its own TempDir. The drive map and the faults sit
// behind free functions and outlive a fixture, so dos_init runs before and after each test.
// Streams and handles must be closed before their file is compared, since buffered bytes may not
// have reached it.
class DosFiles : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dos_init(home.path(), "")); }
  void TearDown() override { dos_init(home.path(), ""); }  // faults off for later tests
  TempDir home;
};

// An existing CR gets no special treatment: "A\r\n" becomes "A\r\r\n". The modes used here
// truncate, so nothing from one row is left for the next.
TEST_F(DosFiles, TextModeWritesCrLfAndBinaryLeavesBytesAlone) {
  struct TestCase {
    const char* mode;
    // Strings with a length rather than C strings, because one binary row starts with a NUL byte.
    std::string written, on_disk;
  } cases[] = {
      {"w", "A\nB\n", "A\r\nB\r\n"},
      {"wt", "\n\n", "\r\n\r\n"},
      {"w", "last line, no LF", "last line, no LF"},
      {"w", "A\r\n", "A\r\r\n"},
      {"wb", "A\nB\n", "A\nB\n"},
      {"wb", std::string("\0\r\n\x1a\xff", 5), std::string("\0\r\n\x1a\xff", 5)},
  };
  for (const auto& c : cases) {
    DosStream* s = dos_fopen("OUT.TXT", c.mode);
    ASSERT_NE(s, nullptr) << c.mode;
    // The count is of the caller's bytes, not of those on disk: "A\nB\n" returns 4 although text
    // mode stores 6.
    EXPECT_EQ(dos_fwrite(c.written.data(), 1, c.written.size(), s), c.written.size());
    EXPECT_EQ(dos_fclose(s), 0);
    EXPECT_EQ(home.get("OUT.TXT"), c.on_disk) << c.mode << " " << c.written;
  }
  // The character and string calls translate like fwrite: one LF and then "x\n" make five bytes on
  // disk, while dos_fputc still returns the LF it was given.
  DosStream* s = dos_fopen("OUT.TXT", "w");
  EXPECT_EQ(dos_fputc('\n', s), '\n');
  EXPECT_GE(dos_fputs("x\n", s), 0);
  dos_fclose(s);
  EXPECT_EQ(home.get("OUT.TXT"), "\r\nx\r\n");
}

// Text mode drops a CR wherever it stands, not just before an LF: "X\r\nY\rZ" reads as "X\nYZ". A
// file of nothing but CRs reads as empty and ends in end of file, not in an error.
TEST_F(DosFiles, TextModeDropsCrOnReading) {
  struct TestCase {
    std::string on_disk;
    const char* mode;
    std::string read;
  } cases[] = {
      {"X\r\nY\r\n", "r", "X\nY\n"},
      {"X\r\nY\rZ", "rt", "X\nYZ"},
      {"\r\r\r", "r", ""},
      {"X\r\nY", "rb", "X\r\nY"},
  };
  for (const auto& c : cases) {
    home.put("IN.TXT", c.on_disk);
    DosStream* s = dos_fopen("in.txt", c.mode);
    ASSERT_NE(s, nullptr);
    std::string got;
    // The result stays an int until it has been tested, so the negative end value is not mistaken
    // for a byte.
    for (int ch; (ch = dos_fgetc(s)) >= 0;) got += static_cast<char>(ch);
    EXPECT_TRUE(dos_feof(s));
    EXPECT_FALSE(dos_ferror(s));
    dos_fclose(s);
    EXPECT_EQ(got, c.read) << c.mode;
    s = dos_fopen("in.txt", c.mode);
    char buf[32] = {};
    // The request for 32 bytes exceeds every row, so the count is the translated length: the six
    // bytes of "X\r\nY\r\n" give 4.
    EXPECT_EQ(dos_fread(buf, 1, sizeof buf, s), c.read.size()) << "fread translates alike";
    EXPECT_EQ(std::string(buf, c.read.size()), c.read);
    dos_fclose(s);
  }
}

TEST_F(DosFiles, FgetsKeepsLineFeedsAndReturnsALastLineWithoutOne) {
  home.put("LINES.TXT", "ONE\r\nTWO\r\nLAST");
  DosStream* s = dos_fopen("LINES.TXT", "r");
  ASSERT_NE(s, nullptr);
  char buf[16];
  std::vector<std::string> lines;
  while (dos_fgets(buf, sizeof buf, s)) lines.push_back(buf);
  EXPECT_EQ(lines, (std::vector<std::string>{"ONE\n", "TWO\n", "LAST"}));
  EXPECT_TRUE(dos_feof(s));
  // The loop has left the stream at end of file, so the short-buffer checks need a rewind first.
  ASSERT_EQ(dos_fseek(s, 0, SEEK_SET), 0);
  EXPECT_FALSE(dos_feof(s)) << "a seek clears end of file";
  // A size of 3 leaves room for two bytes and the terminator. The rest of the line is kept for the
  // next call, which returns "E\n".
  ASSERT_NE(dos_fgets(buf, 3, s), nullptr);
  EXPECT_STREQ(buf, "ON") << "at most n-1 bytes";
  ASSERT_NE(dos_fgets(buf, 3, s), nullptr);
  EXPECT_STREQ(buf, "E\n");
  dos_fclose(s);
}

// One written byte tells the modes apart on a file holding "OLD": "w" truncates and leaves "X",
// "a" appends for "OLDX", and "r+b" overwrites in place for "XLD". A refused mode must leave "OLD"
// whole, even "w++", which begins like a truncating one.
TEST_F(DosFiles, OpenModes) {
  struct TestCase {
    const char* mode;
    bool exists;
    bool opens;
    std::string after;  // file content after writing "X" (when it opens and can write)
  } cases[] = {
      {"r", false, false, ""},    {"r+", false, false, ""},  {"w", false, true, "X"},
      {"a", false, true, "X"},    {"w", true, true, "X"},    {"a", true, true, "OLDX"},
      {"r+b", true, true, "XLD"}, {"rb+", true, true, "XLD"}, {"a+t", true, true, "OLDX"},
      {"x", true, false, "OLD"},  {"", true, false, "OLD"},  {"rw", true, false, "OLD"},
      {"rtb", true, false, "OLD"}, {"w++", true, false, "OLD"},
  };
  for (const auto& c : cases) {
    // The result is ignored because there may be no file to remove, as on the first row.
    dos_unlink("F.TXT");
    if (c.exists) home.put("F.TXT", "OLD");
    DosStream* s = dos_fopen("F.TXT", c.mode);
    EXPECT_EQ(s != nullptr, c.opens) << c.mode;
    if (s) {
      EXPECT_EQ(dos_fputc('X', s), 'X') << c.mode;
      EXPECT_EQ(dos_fclose(s), 0);
    }
    // Compared after a failed open too; a file that does not exist is expected to read as "".
    EXPECT_EQ(home.get("F.TXT"), c.after) << c.mode << (c.exists ? " on OLD" : " on nothing");
  }
  std::filesystem::create_directories(home.path() / "DIR");
  EXPECT_EQ(dos_fopen("DIR", "r"), nullptr) << "a directory is not a file";
}

TEST_F(DosFiles, StreamSeekAndTell) {
  DosStream* s = dos_fopen("S.BIN", "wb+");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(dos_fputs("ABCDEF", s), 0);
  EXPECT_EQ(dos_ftell(s), 6);
  // A C stream needs a seek between writing and reading, so this one also switches the direction.
  ASSERT_EQ(dos_fseek(s, 2, SEEK_SET), 0);
  EXPECT_EQ(dos_fgetc(s), 'C');
  EXPECT_EQ(dos_ftell(s), 3);
  // One before the end of six bytes is offset 5, the 'F'; the next read meets the end.
  ASSERT_EQ(dos_fseek(s, -1, SEEK_END), 0);
  EXPECT_EQ(dos_fgetc(s), 'F');
  EXPECT_EQ(dos_fgetc(s), -1);
  EXPECT_TRUE(dos_feof(s));
  EXPECT_EQ(dos_fseek(s, -100, SEEK_SET), -1);
  EXPECT_EQ(dos_fclose(s), 0);
}

TEST_F(DosFiles, HandlesReadWriteSeek) {
  int a = dos_creat("TEMP!.S92");
  int b = dos_creat("OTHER.BIN");
  // Handles start at 5, as in DOS, where the lower numbers belong to the standard devices.
  ASSERT_GE(a, 5);
  ASSERT_GE(b, 5);
  EXPECT_NE(a, b);
  EXPECT_EQ(dos_write(a, "ABCDEFGHIJ", 10), 10);
  EXPECT_EQ(dos_lseek(a, 0, SEEK_END), 10);
  EXPECT_EQ(dos_lseek(a, 2, SEEK_SET), 2);
  char buf[8] = {};
  EXPECT_EQ(dos_read(a, buf, 3), 3);
  EXPECT_STREQ(buf, "CDE");
  // The read ended at 5, so two back is 3, and "xy" then replaces "DE".
  EXPECT_EQ(dos_lseek(a, -2, SEEK_CUR), 3);
  EXPECT_EQ(dos_write(a, "xy", 2), 2);
  EXPECT_EQ(dos_lseek(a, 8, SEEK_SET), 8);
  // Two of the ten bytes remain after offset 8. The next read returns 0, which keeps the end of
  // the file distinct from the -1 of a failure.
  EXPECT_EQ(dos_read(a, buf, 8), 2) << "short at the end";
  EXPECT_EQ(dos_read(a, buf, 8), 0);
  EXPECT_EQ(dos_lseek(a, -1, SEEK_SET), -1);
  EXPECT_EQ(dos_close(a), 0);
  EXPECT_EQ(home.get("TEMP!.S92"), "ABCxyFGHIJ");
  // The other handle is still open here, so getting the first number back shows that the freed one
  // was chosen.
  EXPECT_EQ(dos_creat("NEXT.BIN"), a) << "the lowest free handle is reused";
  EXPECT_EQ(dos_close(a), 0);
  EXPECT_EQ(dos_close(b), 0);

  int r = dos_open("temp!.s92", false);
  ASSERT_GE(r, 5);
  EXPECT_EQ(dos_write(r, "z", 1), -1) << "opened for reading only";
  EXPECT_EQ(dos_close(r), 0);
  int w = dos_open("temp!.s92", true);
  EXPECT_EQ(dos_read(w, buf, 1), 1) << "write access includes reading";
  EXPECT_EQ(dos_close(w), 0);

  std::filesystem::create_directories(home.path() / "DIR");
  EXPECT_EQ(dos_open("MISSING.BIN", true), -1);
  EXPECT_EQ(dos_open("DIR", false), -1);
  EXPECT_EQ(dos_creat("DIR"), -1);
  // By now the first number is a closed handle; the others were not handed out in this test.
  for (int bad : {a, 0, 4, 999}) {
    EXPECT_EQ(dos_read(bad, buf, 1), -1) << bad;
    EXPECT_EQ(dos_write(bad, "z", 1), -1) << bad;
    EXPECT_EQ(dos_lseek(bad, 0, SEEK_SET), -1) << bad;
    EXPECT_EQ(dos_close(bad), -1) << bad;
  }
}

// One kind of writer: opens F.BIN, writes "AB" per step in `calls` write calls, closes it.
struct Writer {
  const char* name;
  // Scales the fault limit, which counts write calls and not steps.
  int calls;
  std::function<void()> open;
  std::function<bool()> step;  // false when a call failed
  std::function<void()> close;
};

// Runs each writer through each fault setting, so buffered streams and bare handles must fail at
// the same step and leave the same bytes.
TEST_F(DosFiles, WriteFaultsApplyToStreamsAndHandles) {
  DosStream* s = nullptr;
  int h = -1;
  Writer writers[] = {
      {"fputs text", 1, [&] { s = dos_fopen("F.BIN", "w"); },
       [&] { return dos_fputs("AB", s) >= 0; }, [&] { dos_fclose(s); }},
      {"fwrite binary", 1, [&] { s = dos_fopen("F.BIN", "wb"); },
       [&] { return dos_fwrite("AB", 1, 2, s) == 2; }, [&] { dos_fclose(s); }},
      {"fputc", 2, [&] { s = dos_fopen("F.BIN", "wb"); },
       [&] { return dos_fputc('A', s) >= 0 && dos_fputc('B', s) >= 0; }, [&] { dos_fclose(s); }},
      {"handle", 1, [&] { h = dos_creat("F.BIN"); }, [&] { return dos_write(h, "AB", 2) == 2; },
       [&] { dos_close(h); }},
  };
  struct TestCase {
    int good_steps;  // -1: no write limit
    bool disk_full;
    std::vector<bool> results;  // of four steps
    std::string on_disk;
  } cases[] = {
      {-1, false, {true, true, true, true}, "ABABABAB"},
      {2, false, {true, true, false, false}, "ABAB"},
      {0, false, {false, false, false, false}, ""},
      {-1, true, {false, false, false, false}, ""},
  };
  for (const auto& w : writers)
    for (const auto& c : cases) {
      // The file is opened before the faults are set, so they meet the writes alone.
      w.open();
      // Two good steps are four calls for the fputc writer and two for the others.
      dos_faults().fail_write_after = c.good_steps < 0 ? -1 : c.good_steps * w.calls;
      dos_faults().disk_full = c.disk_full;
      std::vector<bool> results;
      for (int i = 0; i < 4; ++i) results.push_back(w.step());
      // Lifted before the close, which must not bring the refused bytes to the disk after all.
      dos_faults() = DosFaults{};
      if (s) {
        // The failing rows fail through to their last step, so that result also tells whether the
        // error flag should be set.
        EXPECT_EQ(dos_ferror(s), !c.results.back()) << w.name;
      }
      w.close();
      // The handle writer does not set the stream, and a stale pointer would send it into the
      // check above.
      s = nullptr;
      std::string label = std::string(w.name) + " good_steps " + std::to_string(c.good_steps) +
                          (c.disk_full ? " disk full" : "");
      EXPECT_EQ(results, c.results) << label;
      EXPECT_EQ(home.get("F.BIN"), c.on_disk) << label;
    }
}

// The count goes 2, 1, 0 with successful writes and then stays at 0, where further writes fail. An
// empty write neither uses up the count nor fails.
TEST_F(DosFiles, FailWriteAfterCountsDown) {
  int h = dos_creat("F.BIN");
  dos_faults().fail_write_after = 2;
  EXPECT_EQ(dos_write(h, "A", 1), 1);
  EXPECT_EQ(dos_faults().fail_write_after, 1);
  EXPECT_EQ(dos_write(h, "", 0), 0) << "an empty write is no write";
  EXPECT_EQ(dos_faults().fail_write_after, 1);
  EXPECT_EQ(dos_write(h, "B", 1), 1);
  EXPECT_EQ(dos_write(h, "C", 1), -1);
  EXPECT_EQ(dos_faults().fail_write_after, 0) << "stays failing until reset";
  dos_close(h);
  EXPECT_EQ(home.get("F.BIN"), "AB");
}

}  // namespace
