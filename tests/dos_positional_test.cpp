// DOS handles at an offset on real files: positional reads and writes that leave the handle's
// position alone and count as writes for the injected faults, truncation, and the content id
// that every open and every truncation renews.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "host_temp_dir.h"
#include "platform/dos.h"

using namespace ny92::platform;
using ny92::test::TempDir;

namespace {

// Exercises reads and writes that carry their own offset, next to the ordinary calls that move the
// handle's position, and checks the result through return values, the host file and the handle's
// id. The tests share the process-wide faults, which dos_init clears around each test and which a
// test resets itself when it moves from one fault to another. Handles are closed before the final
// file comparison.
class DosPositional : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dos_init(home.path(), "")); }
  void TearDown() override { dos_init(home.path(), ""); }  // faults off for later tests
  TempDir home;
};

// The position is parked at 3 and asked for again after the offset calls. "xyz" at 6 replaces
// "GHI", and "KL" at 10 extends the file to 12 bytes.
TEST_F(DosPositional, ReadAndWriteAtAnOffsetLeaveThePositionAlone) {
  int h = dos_creat("TEMP!.S92");
  ASSERT_GE(h, 5);
  ASSERT_EQ(dos_write(h, "ABCDEFGHIJ", 10), 10);
  ASSERT_EQ(dos_lseek(h, 3, SEEK_SET), 3);
  EXPECT_EQ(dos_pwrite(h, "xyz", 3, 6), 3);
  EXPECT_EQ(dos_pwrite(h, "KL", 2, 10), 2) << "at the end: the file grows";
  char buf[16] = {};
  EXPECT_EQ(dos_pread(h, buf, 4, 5), 4);
  EXPECT_EQ(std::string(buf, 4), "Fxyz");
  // Three bytes remain from offset 9 of 12. Reading at 12 itself gives 0, while a negative offset
  // is an error and gives -1.
  EXPECT_EQ(dos_pread(h, buf, 8, 9), 3) << "short at the end";
  EXPECT_EQ(dos_pread(h, buf, 8, 12), 0);
  EXPECT_EQ(dos_lseek(h, 0, SEEK_CUR), 3) << "the position is where it was";
  EXPECT_EQ(dos_pread(h, buf, 1, -1), -1);
  EXPECT_EQ(dos_pwrite(h, "z", 1, -1), -1);
  EXPECT_EQ(dos_close(h), 0);
  EXPECT_EQ(home.get("TEMP!.S92"), "ABCDEFxyzJKL");

  int r = dos_open("TEMP!.S92", false);
  EXPECT_EQ(dos_pwrite(r, "z", 1, 0), -1) << "opened for reading only";
  EXPECT_EQ(dos_close(r), 0);
  // The first number was closed above and is refused like the numbers that were not handed out.
  for (int bad : {h, 0, 4, 999}) {
    EXPECT_EQ(dos_pread(bad, buf, 1, 0), -1) << bad;
    EXPECT_EQ(dos_pwrite(bad, "z", 1, 0), -1) << bad;
    EXPECT_EQ(dos_truncate(bad), -1) << bad;
  }
}

TEST_F(DosPositional, WritesAtAnOffsetAreWritesForTheFaults) {
  int h = dos_creat("F.BIN");
  ASSERT_GE(h, 5);
  dos_faults().fail_write_after = 1;
  EXPECT_EQ(dos_pwrite(h, "AB", 2, 0), 2);
  EXPECT_EQ(dos_faults().fail_write_after, 0);
  EXPECT_EQ(dos_pwrite(h, "CD", 2, 2), -1);
  // Takes the used-up countdown away, so the next failure comes from the full disk alone.
  dos_faults() = DosFaults{};
  dos_faults().disk_full = true;
  EXPECT_EQ(dos_pwrite(h, "CD", 2, 2), -1);
  dos_faults() = DosFaults{};
  EXPECT_EQ(dos_pwrite(h, "", 0, 0), 0) << "nothing to write is no write";
  EXPECT_EQ(dos_close(h), 0);
  // The two refused writes at offset 2 left no trace, not even a longer file.
  EXPECT_EQ(home.get("F.BIN"), "AB");
}

// An unchanged id means that no write other than an accounted one has touched the content through
// this handle. The accounted write does change the file, "B" to "b", so the id alone does not show
// that the bytes are the same. Zero stands for a handle that is not open.
TEST_F(DosPositional, WritesAndTruncationRenewTheIdAccountedWritesKeepIt) {
  int h = dos_creat("TEMP!.S92");
  ASSERT_GE(h, 5);
  ASSERT_EQ(dos_write(h, "ABCDEF", 6), 6);
  const uint64_t first = dos_handle_id(h);
  EXPECT_NE(first, 0u);
  EXPECT_EQ(dos_pwrite_accounted(h, "b", 1, 1), 1);
  EXPECT_EQ(dos_handle_id(h), first) << "an accounted write keeps the id";
  EXPECT_EQ(home.get("TEMP!.S92"), "AbCDEF");
  ASSERT_EQ(dos_pwrite(h, "c", 1, 2), 1);
  const uint64_t second = dos_handle_id(h);
  EXPECT_NE(second, first) << "any other write renews it";
  ASSERT_EQ(dos_write(h, "G", 1), 1);
  const uint64_t third = dos_handle_id(h);
  EXPECT_NE(third, second);
  EXPECT_EQ(dos_truncate(h), 0);
  EXPECT_EQ(home.get("TEMP!.S92"), "");
  EXPECT_NE(dos_handle_id(h), third);
  // The handle stays usable after the truncation, and the offset counts from the start of the now
  // empty file.
  EXPECT_EQ(dos_pwrite(h, "Z", 1, 0), 1);
  EXPECT_EQ(home.get("TEMP!.S92"), "Z");
  EXPECT_EQ(dos_close(h), 0);
  EXPECT_EQ(dos_handle_id(h), 0u) << "closed";
}

// A handle number is reused; its id never is.
TEST_F(DosPositional, EveryOpenHasItsOwnId) {
  std::set<uint64_t> ids;
  int last = -1;
  for (int i = 0; i < 5; ++i) {
    // Alternates creating the file with opening the existing one, so neither the same name, the
    // same number nor unchanged content may bring an old id back.
    int h = i % 2 ? dos_open("TEMP!.S92", true) : dos_creat("TEMP!.S92");
    ASSERT_GE(h, 5);
    if (last >= 0) {
      EXPECT_EQ(h, last) << "the lowest free handle again";
    }
    last = h;
    // The insert reports false for an id already in the set.
    EXPECT_TRUE(ids.insert(dos_handle_id(h)).second) << "open " << i;
    EXPECT_EQ(dos_close(h), 0);
  }
}

}  // namespace
