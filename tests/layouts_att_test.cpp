// The IT-203-ATT layout as built, which the print run reads for IT-203-ATT and for Schedule A:
// its IT-203-ATT pages read IT-203-ATT's record and its Schedule A page Schedule A's,
// whichever of the two is being printed, in Draft and in Data Only; the other form's copy is
// marked printed; and a page whose form has no copy is skipped as blank.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "forms/NYroot1_copies.h"
#include "forms/formhdlr_swap.h"
#include "layout_fixture.h"
#include "options/parms.h"
#include "print/NYprint.h"
#include "print/print.h"
#include "print/print_drv.h"

using namespace ny92;

namespace {

constexpr int kAtt = 6, kScheduleA = 11;

class AttachmentLayout : public ny92::testing::LayoutFixture {
 protected:
  AttachmentLayout() : LayoutFixture({3, true, 'N'}) {}

  void SetUp() override {
    LayoutFixture::SetUp();
    std::strcpy(fNY201.lname, "KLEIN");
    std::strcpy(fNY201.yname, "ROBERT");
    std::strcpy(fNY201.yssn, "987-65-4321");
    set_pvalues();
  }

  // Adds an IT-203-ATT copy holding 202.00 on line 2 and 24,001.00 on line 24.
  void add_att() {
    att_ = add_form(kAtt);
    ASSERT_GT(att_, 0);
    make_current(kAtt, att_);
    u.fNY203ATT.att2 = 20200;
    u.fNY203ATT.att24 = 2400100;
  }
  // Adds a Schedule A copy holding 60,000.00 on line a and 7 days on line h.
  void add_schedule_a() {
    nya_ = add_form(kScheduleA);
    ASSERT_GT(nya_, 0);
    make_current(kScheduleA, nya_);
    u.fNYA.schaa = 6000000;
    u.fNYA.schah = 7;
  }
  static void make_current(int kind, int copy) {
    ASSERT_EQ(load_forms(kind), 1);
    ASSERT_EQ(load_data(kind, copy), 1);
  }

  // The pages printed from NY203ATT.P92 for copy of kind in format fmt (supporting forms in
  // that format), each split into its lines (CR LF cut).
  std::vector<ny92::testing::Page> print_pages(int kind, int copy, char fmt) {
    make_current(kind, copy);
    std::memset(copy_printed, ' ', sizeof copy_printed);
    pr_opt5[0] = fmt;
    return pages_of(print_shipped("NY203ATT", kind, fmt, copy));
  }

  // Whether a line of page ends its value part (columns up to 78) with text.
  static bool has_value(const std::vector<std::string>& page, const std::string& text) {
    for (const auto& l : page) {
      std::string v = l.substr(0, std::min<size_t>(l.size(), 78));
      v.erase(v.find_last_not_of(' ') + 1);
      if (v.size() >= text.size() && v.compare(v.size() - text.size(), text.size(), text) == 0 &&
          (v.size() == text.size() || v[v.size() - text.size() - 1] == ' '))
        return true;
    }
    return false;
  }

  int att_ = 0, nya_ = 0;
};

TEST_F(AttachmentLayout, EachPartReadsItsOwnFormWhicheverIsPrinted) {
  add_att();
  add_schedule_a();
  struct TestCase {
    int kind;
    char fmt;
  } cases[] = {{kAtt, '1'}, {kAtt, '2'}, {kScheduleA, '1'}, {kScheduleA, '2'}};
  for (const auto& c : cases) {
    int copy = c.kind == kAtt ? att_ : nya_;
    auto pages = print_pages(c.kind, copy, c.fmt);
    std::string where = "kind " + std::to_string(c.kind) + " format " + c.fmt;
    ASSERT_EQ(pages.size(), 3u) << where;
    EXPECT_TRUE(has_value(pages[0], "202.00")) << where;
    EXPECT_TRUE(has_value(pages[1], "24,001.00")) << where;
    EXPECT_TRUE(has_value(pages[2], "60,000.00")) << where;
    EXPECT_TRUE(has_value(pages[2], "7")) << where;
    EXPECT_FALSE(has_value(pages[0], "60,000.00")) << where;
    EXPECT_FALSE(has_value(pages[2], "202.00")) << where;
    // The form printed with it is not printed again in the pass.
    EXPECT_EQ(copy_printed[c.kind == kAtt ? nya_ : att_], 'Y') << where;
  }
}

// A page is skipped by the fields of its own form: Schedule A's page without a Schedule A,
// IT-203-ATT's second page without an IT-203-ATT (its first page always prints).
TEST_F(AttachmentLayout, PagesOfAMissingFormAreSkipped) {
  add_att();
  for (char fmt : {'1', '2'}) {
    auto pages = print_pages(kAtt, att_, fmt);
    ASSERT_EQ(pages.size(), 2u) << "no Schedule A, format " << fmt;
    EXPECT_TRUE(has_value(pages[1], "24,001.00")) << fmt;
  }
}

TEST_F(AttachmentLayout, ScheduleAWithoutAttachmentPrintsItsPage) {
  add_schedule_a();
  for (char fmt : {'1', '2'}) {
    auto pages = print_pages(kScheduleA, nya_, fmt);
    ASSERT_EQ(pages.size(), 2u) << "no IT-203-ATT, format " << fmt;
    EXPECT_FALSE(has_value(pages[0], "60,000.00")) << fmt;
    EXPECT_TRUE(has_value(pages[1], "60,000.00")) << fmt;
    EXPECT_TRUE(has_value(pages[1], "7")) << fmt;
  }
}

}  // namespace
