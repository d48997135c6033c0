// Two copies of the program on one work drive: the work file TEMP!.S92 another copy holds is
// never written, truncated, moved or deleted by this one. Starting a return there is refused
// with a message of its own (with either temp method), a transfer of method 1 is refused the
// same way, choosing another work drive lets the return start, and leaving the program leaves
// the other copy's file alone. The other copy is a second handle on the real file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "copies_fixture.h"
#include "forms/NYroot1_copies.h"
#include "forms/formhdlr_swap.h"
#include "options/sysopt.h"
#include "shell/taxmenu.h"

using namespace ny92;
using ny92::testing::CopiesFixture;
namespace pf = ny92::platform;

namespace {

constexpr int kInUse = kWorkDriveInUse;  // "Another copy of the program is using the work drive"

class WorkLock : public CopiesFixture {
 protected:
  void SetUp() override {
    install(ny92::testing::test_screens());
    std::filesystem::create_directories(tmp.path() / "d/WORK");
    tmp.put("d/TEMP!.S92", kOther);
    other = pf::dos_open_locked("D:\\TEMP!.S92");
    ASSERT_GE(other, 0);
  }
  void TearDown() override {
    if (other >= 0) pf::dos_close(other);
    CopiesFixture::TearDown();
  }
  void expect_other_file_intact() {
    EXPECT_EQ(temp_file(), kOther) << "the other copy's work file";
  }

  const std::string kOther = std::string(300, 'o');
  int other = -1;
};

TEST_F(WorkLock, StartingAReturnOnAWorkDriveInUseIsRefused) {
  for (char method : {char{1}, char{2}}) {
    SCOPED_TRACE("method " + std::to_string(int{method}));
    tempmethod = method;
    tempfl = 0;
    clear_message();
    for (char choice : {'1', '2', '3'}) {
      EXPECT_EQ(opentempfl(choice), 0);
      EXPECT_EQ(shown(), text_of(kInUse));
      EXPECT_LE(tempfl, 0);
    }
    expect_other_file_intact();
  }
  EXPECT_EQ(text_of(kInUse), "Another copy of the program is using the work drive");
}

TEST_F(WorkLock, OurOpenWorkFileIsLockedAgainstTheOtherCopy) {
  pf::dos_close(other);
  other = -1;
  tempmethod = 2;
  ASSERT_EQ(opentempfl('1'), 1);
  ASSERT_GT(tempfl, 0);
  EXPECT_EQ(pf::dos_open_locked("D:\\TEMP!.S92"), pf::kDosLocked) << "a second copy cannot take it";
  // A new return in the same run: our file is removed and made afresh, still ours only.
  ASSERT_EQ(opentempfl('1'), 1);
  EXPECT_EQ(pf::dos_open_locked("D:\\TEMP!.S92"), pf::kDosLocked);
}

TEST_F(WorkLock, MethodOneTransferIsRefusedWhileTheOtherCopyHoldsTheFile) {
  pf::dos_close(other);
  other = -1;
  start_return(1);
  tempmethod = 1;
  tempfl = 0;
  ASSERT_EQ(newentry(9, 0, 106), 1);
  ASSERT_EQ(newentry(9, 0, 106), 2);
  ASSERT_EQ(load_forms(9), 1);
  ASSERT_EQ(load_data(9, 1), 1);
  u.fNYC203.nycwho = '1';
  other = pf::dos_open_locked("D:\\TEMP!.S92");  // the other copy between our transfers
  ASSERT_GE(other, 0);
  clear_message();
  EXPECT_EQ(load_data(9, 2), 0);
  EXPECT_EQ(shown(), text_of(kInUse));
  EXPECT_EQ(form[9].copyinmem, 1) << "the switch is refused";
  EXPECT_EQ(u.fNYC203.nycwho, '1') << "the copy in memory stays";
  expect_other_file_intact();
  pf::dos_close(other);
  other = -1;
  clear_message();
  EXPECT_EQ(load_data(9, 2), 1) << "once the other copy let go";
}

TEST_F(WorkLock, AnotherWorkDriveLetsTheReturnStartAndLeavingKeepsTheOtherFile) {
  tempmethod = 2;
  tempfl = 0;
  ASSERT_EQ(opentempfl('1'), 0);
  std::strcpy(d_work, "D:\\WORK");
  ASSERT_EQ(move_tempfile(), 1);
  EXPECT_STREQ(tempname, "D:\\WORK\\TEMP!.S92");
  expect_other_file_intact();
  EXPECT_FALSE(tmp.has("d/WORK/TEMP!.S92")) << "nothing of the other copy's moved along";
  clear_message();
  ASSERT_EQ(opentempfl('1'), 1);
  EXPECT_EQ(shown(), "");
  EXPECT_GT(tempfl, 0);
  // Back to the drive in use with the return open: the move is refused, nothing touched.
  std::strcpy(d_work, "D:\\");
  EXPECT_EQ(move_tempfile(), 0);
  EXPECT_EQ(shown(), text_of(kInUse));
  EXPECT_STREQ(tempname, "D:\\WORK\\TEMP!.S92");
  expect_other_file_intact();
  std::strcpy(d_work, "D:\\WORK");
  // Leaving removes our own file only.
  end_pgm();
  EXPECT_FALSE(tmp.has("d/WORK/TEMP!.S92"));
  expect_other_file_intact();
  // A copy that never had a work file leaves the other copy's alone when it ends.
  std::strcpy(d_work, "D:\\");
  build_fname(tempname, sizeof tempname, d_work, "TEMP!", formext);
  tempfl = 0;
  end_pgm();
  expect_other_file_intact();
}

}  // namespace
