// The work-on-a-return sub-menu with a return in memory: a recall that does not load a return
// (nothing to list, or the list left) leaves that return as it was, so "3" continues it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "change_fixture.h"
#include "forms/NYroot1.h"
#include "forms/formhdlr_swap.h"
#include "session/formhdlr.h"

using namespace ny92;

namespace {

class WorkMenu : public ny92::testing::ChangeFixture {
 protected:
  void SetUp() override {
    ChangeFixture::SetUp();
    for (const char* f : {"NYSCRN2.S92", "NYSCRN3.S92"})
      tmp.put(std::string("c/") + f, ny92::testing::home_file(f));
    ASSERT_EQ(opentempfl('1'), 1);
    start_return(1);
    new_str(cfile, "SMITH   ", 8);
    // Two NYC-203 copies: copy 1's image waits in TEMP!.S92 while copy 2 is in memory.
    for (char who : {'1', '2'}) {
      int e = newentry(9, 0, 106);
      ASSERT_GE(e, 1);
      ASSERT_EQ(load_forms(9), 1);
      if (form[9].copyinmem == 0) init_input(9);
      ASSERT_EQ(load_data(9, e), 1);
      u.fNYC203.nycwho = who;
    }
    ASSERT_EQ(load_forms(1), 1);
    saved = 0;
  }
  void TearDown() override {
    exit_flag = 0;
    ChangeFixture::TearDown();
  }

  // The sub-menu with the keys; true when it ended inside the form handler (keys ran out).
  bool menu(const std::string& keys) {
    backend->push_script(keys);
    try {
      work_on_return();
    } catch (const platform::OutOfKeys&) {
      return true;
    }
    return false;
  }

  void expect_return_intact() {
    EXPECT_EQ(std::string(cfile), "SMITH   ");
    ASSERT_EQ(ctr5, 2);
    EXPECT_EQ(actforms[0].aform, 1);
    EXPECT_EQ(form[9].inuse, 2);
    EXPECT_EQ(saved, 0) << "the unsaved work is still unsaved";
    EXPECT_TRUE(temp_exists());
    for (int copy : {1, 2}) {
      ASSERT_EQ(load_forms(9), 1);
      ASSERT_EQ(load_data(9, track_chain(9, copy)), 1);
      EXPECT_EQ(u.fNYC203.nycwho, copy == 1 ? '1' : '2') << "copy " << copy;
    }
  }
};

TEST_F(WorkMenu, RecallWithNothingToListKeepsTheReturnAndThreeContinuesIt) {
  EXPECT_TRUE(menu("2 3"));
  EXPECT_NE(ny92::platform::screen_row(1).find("[SMITH   ]"), std::string::npos)
      << ny92::platform::screen_row(1);
  expect_return_intact();
}

TEST_F(WorkMenu, RecallListLeftKeepsTheReturnAndThreeContinuesIt) {
  put_return("ADAMS.NY2", "Adams");
  EXPECT_FALSE(menu("2 Esc"));  // leaving the list leaves the sub-menu
  EXPECT_TRUE(menu("3"));
  expect_return_intact();
}

}  // namespace
