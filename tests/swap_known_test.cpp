// The images TEMP!.S92 is known to hold: copies unchanged since they were moved stay on file
// during a computation (and only then), changed ones are written, a reopened, truncated or
// otherwise written file is read again rather than trusted, and a write that fails leaves nothing trusted.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "copies_fixture.h"
#include "forms/formhdlr_swap.h"

using namespace ny92;
using ny92::testing::CopiesFixture;
namespace pf = ny92::platform;

namespace {

constexpr size_t kRecord = sizeof(xNYC203);
constexpr int kFlags = 6;  // fields of the test NYC-203 screen
constexpr size_t kImage = kRecord + kFlags;

class KnownImages : public CopiesFixture {
 protected:
  void SetUp() override { install(ny92::testing::test_screens()); }

  // An IT-201 return with two NYC-203 copies both on file (copy 1 at 0 holding nyc1 111,
  // copy 2 at kImage holding 222); copy 1 is current.
  void two_copies_on_file() {
    start_return(1);
    ASSERT_EQ(newentry(9, 0, 106), 1);
    ASSERT_EQ(newentry(9, 0, 106), 2);
    ASSERT_EQ(load_forms(9), 1);
    ASSERT_EQ(load_data(9, 1), 1);
    u.fNYC203.nyc1 = 111;
    pNYC203[0] = 1;
    ASSERT_EQ(load_data(9, 2), 1);
    u.fNYC203.nyc1 = 222;
    pNYC203[0] = 2;
    ASSERT_EQ(load_data(9, 1), 1);
    ASSERT_EQ(temp_file().size(), 2 * kImage);
  }
  // The image of the copy in memory, as the file holds one.
  static std::string image() {
    return std::string(reinterpret_cast<const char*>(&u), kRecord) +
           std::string(reinterpret_cast<const char*>(pNYC203), kFlags);
  }
  // Switches to copy e, which must then hold nyc1.
  static void switch_to(int e, int32_t nyc1) {
    ASSERT_EQ(load_data(9, e), 1) << "copy " << e;
    EXPECT_EQ(u.fNYC203.nyc1, nyc1) << "copy " << e;
    EXPECT_EQ(pNYC203[0], e) << "copy " << e;
  }
  static void refuse_writes() { pf::dos_faults().fail_write_after = 0; }
  static void allow_writes() { pf::dos_faults().fail_write_after = -1; }
};

TEST_F(KnownImages, UnchangedCopiesAreNotWrittenDuringAComputation) {
  two_copies_on_file();
  const std::string file = temp_file();
  {
    UnchangedStayOnFile computing;
    refuse_writes();  // any write would refuse the switch
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      switch_to(2, 222);
      switch_to(1, 111);
    }
    EXPECT_EQ(temp_file(), file);

    u.fNYC203.nyc1 = 112;  // a changed copy is written
    clear_message();
    EXPECT_EQ(load_data(9, 2), 0);
    EXPECT_EQ(shown(), text_of(19));
    allow_writes();
    const std::string changed = image();
    switch_to(2, 222);
    EXPECT_EQ(temp_file().substr(0, kImage), changed);
    switch_to(1, 112);
  }
  // Outside a computation every copy moved out is written.
  refuse_writes();
  clear_message();
  EXPECT_EQ(load_data(9, 2), 0);
  EXPECT_EQ(shown(), text_of(19));
  EXPECT_EQ(form[9].copyinmem, 1);
}

TEST_F(KnownImages, AReopenedFileIsReadAgain) {
  two_copies_on_file();
  std::string file = temp_file();
  int32_t other = 333;
  std::memcpy(&file[kImage + offsetof(xNYC203, nyc1)], &other, sizeof other);
  pf::dos_close(tempfl);
  tempfl = 0;  // the next transfer opens it again
  tmp.put("d/TEMP!.S92", file);
  switch_to(2, 333);
}

// A write to the open file other than a copy's own transfer: the copies are read again.
TEST_F(KnownImages, AFileWrittenByAnotherWriterIsReadAgain) {
  two_copies_on_file();
  int32_t other = 444;
  ASSERT_EQ(pf::dos_pwrite(tempfl, &other, sizeof other, kImage + offsetof(xNYC203, nyc1)), 4);
  switch_to(2, 444);
}

TEST_F(KnownImages, ATruncatedFileIsReadAgain) {
  two_copies_on_file();
  ASSERT_EQ(pf::dos_truncate(tempfl), 0);
  UnchangedStayOnFile computing;
  clear_message();
  // Copy 1 is written again at 0; copy 2 is no longer there to read.
  EXPECT_EQ(load_data(9, 2), 0);
  EXPECT_EQ(shown(), text_of(19));
  EXPECT_EQ(temp_file().size(), kImage);
  EXPECT_EQ(form[9].copyinmem, 1);
  EXPECT_EQ(u.fNYC203.nyc1, 111);
}

// The record is rewritten but its flag bytes are refused: the file then holds neither the old
// image nor the new one, so the old one put back in memory must be written whole.
TEST_F(KnownImages, AFailedWriteLeavesNothingTrusted) {
  two_copies_on_file();
  const std::string before = image();
  UnchangedStayOnFile computing;
  u.fNYC203.nyc1 = 999;
  pf::dos_faults().fail_write_after = 1;
  EXPECT_EQ(load_data(9, 2), 0);
  allow_writes();
  ASSERT_NE(temp_file().substr(0, kImage), before);
  u.fNYC203.nyc1 = 111;
  ASSERT_EQ(image(), before);
  switch_to(2, 222);
  EXPECT_EQ(temp_file().substr(0, kImage), before);
  switch_to(1, 111);
}

}  // namespace
