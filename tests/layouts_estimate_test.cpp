// The IT-2105 layout as built: its voucher page prints each installment's state amount, the
// city and Yonkers amount of the same installment and the installment's total in its own
// voucher, and is kept or skipped as a blank page by the installment fields it holds.
#include <gtest/gtest.h>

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

class EstimateLayout : public ny92::testing::LayoutFixture {
 protected:
  EstimateLayout() : LayoutFixture({1, true, 'N'}) {}

  void SetUp() override {
    LayoutFixture::SetUp();
    std::strcpy(fNY201.lname, "GRANT");
    std::strcpy(fNY201.yname, "PAUL");
    std::strcpy(fNY201.yssn, "123-45-6789");
    copy_ = add_form(12);
    ASSERT_GT(copy_, 0);
    ASSERT_EQ(load_forms(12), 1);
    ASSERT_EQ(load_data(12, copy_), 1);
    set_pvalues();
  }

  // The pages printed from NY2105.P92 in format fmt, each split into its lines (CR LF cut).
  std::vector<ny92::testing::Page> print_pages(char fmt) {
    return pages_of(print_shipped("NY2105", 12, fmt, copy_));
  }

  // The amount printed in columns 67 to 78 of the n-th line (from 0) of page that holds
  // caption, without the leader's dots and the blanks; "?" when there is no such line.
  static std::string amount(const std::vector<std::string>& page, const std::string& caption, int n) {
    for (const auto& l : page) {
      if (l.find(caption) == std::string::npos || n-- > 0) continue;
      std::string a = l.size() > 66 ? l.substr(66, 12) : "";
      size_t first = a.find_first_not_of(". ");
      return first == std::string::npos ? "" : a.substr(first, a.find_last_not_of(' ') - first + 1);
    }
    return "?";
  }

  int copy_ = 0;
};

TEST_F(EstimateLayout, EachVoucherCarriesItsOwnInstallment) {
  auto& r = u.fNY2105;
  int32_t* state[] = {&r.estinstall1a, &r.estinstall2a, &r.estinstall3a, &r.estinstall4a};
  int32_t* city[] = {&r.estinstall1b, &r.estinstall2b, &r.estinstall3b, &r.estinstall4b};
  int32_t* yonkers[] = {&r.estinstall1c, &r.estinstall2c, &r.estinstall3c, &r.estinstall4c};
  int32_t* total[] = {&r.esdue1, &r.esdue2, &r.esdue3, &r.esdue4};
  for (int k = 0; k < 4; ++k) {
    *state[k] = 100000 * (k + 1);
    *city[k] = 1000 * (k + 1);
    *yonkers[k] = 10 * (k + 1);
    *total[k] = *state[k] + *city[k] + *yonkers[k];
  }
  r.est22b = 500000;
  r.est22c = 2500;
  r.est24a = 1000000;
  r.estover = 1234;
  struct TestCase {
    const char* caption;
    int n;
    const char* expected;
  } cases[] = {
      {"line 24a less the 1992 overpayment", 0, "9,987.66"},
      {"lines 22b and 22c", 0, "5,025.00"},
      {"New York State estimated tax", 0, "1,000.00"},
      {"City and Yonkers estimated tax", 0, "10.10"},
      {"Total of this payment", 0, "1,010.10"},
      {"New York State estimated tax", 1, "2,000.00"},
      {"City and Yonkers estimated tax", 1, "20.20"},
      {"Total of this payment", 1, "2,020.20"},
      {"City and Yonkers estimated tax", 2, "30.30"},
      {"Total of this payment", 2, "3,030.30"},
      {"New York State estimated tax", 3, "4,000.00"},
      {"City and Yonkers estimated tax", 3, "40.40"},
      {"Total of this payment", 3, "4,040.40"},
  };
  for (char fmt : {'1', '2'}) {
    auto pages = print_pages(fmt);
    ASSERT_EQ(pages.size(), 3u) << "format " << fmt;
    if (fmt == '1') {
      EXPECT_NE(pages[2][1].find("Payment Vouchers"), std::string::npos);
      for (const auto& c : cases)
        EXPECT_EQ(amount(pages[2], c.caption, c.n), c.expected) << c.caption << " #" << c.n;
    } else {
      // Data Only: the same amounts on the same lines and columns, nothing else.
      auto draft = print_pages('1');
      for (size_t i = 0; i < pages[2].size(); ++i)
        for (size_t col = 0; col < pages[2][i].size(); ++col)
          if (pages[2][i][col] != ' ') {
            ASSERT_EQ(pages[2][i][col], draft[2][i][col]) << "line " << i + 1 << " column " << col + 1;
          }
    }
  }
}

// The voucher page prints when an installment is due and is skipped as blank when none is,
// whatever the named amounts of its first lines say.
TEST_F(EstimateLayout, VoucherPageFollowsTheInstallments) {
  auto& r = u.fNY2105;
  r.est1a1 = 100;  // page 1 always prints; page 2 keeps its lines by est22b below
  r.est22b = 500000;
  EXPECT_EQ(print_pages('1').size(), 2u) << "no installment: no vouchers";
  r.estinstall4c = 125;
  r.esdue4 = 125;
  auto pages = print_pages('1');
  ASSERT_EQ(pages.size(), 3u) << "one installment due: the voucher page";
  EXPECT_EQ(amount(pages[2], "Total of this payment", 3), "1.25");
  EXPECT_EQ(amount(pages[2], "City and Yonkers estimated tax", 3), "1.25");
}

}  // namespace
