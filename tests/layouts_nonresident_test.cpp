// The IT-203 layouts as built: the filing-status boxes keep their brackets whether or not
// they hold the mark, the income percentage prints as a decimal inside the frame, and with
// every field at its widest the Draft frame stays whole while the Graphic lines stay within
// 8 inches of paper and every page within 60 line ends.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "layout_fixture.h"
#include "options/parms.h"
#include "print/NYprint.h"
#include "print/print.h"
#include "print/print_drv.h"

using namespace ny92;

namespace {

class NonresidentLayout : public ny92::testing::LayoutFixture {
 protected:
  NonresidentLayout() : LayoutFixture({3, true, 'X'}) {}

  void SetUp() override {
    LayoutFixture::SetUp();
    std::strcpy(fNY201.lname, "KLEIN");
    std::strcpy(fNY201.yname, "ROBERT");
  }

  // The pages of NY203.P92 in format fmt, each split into its lines (CR LF cut).
  std::vector<ny92::testing::Page> print_pages(char fmt) { return pages_of(print_main("NY203", fmt)); }

  // Every field of the return at its widest: texts full, answers "Y", counts 99, amounts
  // the largest a 32-bit cent count holds (13 characters with grouping).
  static void fill_widest() {
    set_every_field(3, {'W', 'Y', 99, 2147483647});
    fNY201.filstat = '2';
    fNY201.tpcode = 'N';   // the return's own preparer fields, all filled
    fNY201.nr56 = -12345;  // the widest income percentage text, -1.2345
  }
};

// Box characters of the frame's right edge (code page 437): ║ ╗ ╢ ╝.
bool right_edge(char c) {
  return c == '\xBA' || c == '\xBB' || c == '\xB6' || c == '\xBC';
}

TEST_F(NonresidentLayout, FilingStatusMarksOnlyItsOwnBox) {
  // Page 1: boxes of statuses 1 to 3 at column 20 of lines 19 to 21, of 4 and 5 at column 53
  // of lines 19 and 20.
  struct Box {
    int line, col;
  } boxes[] = {{19, 20}, {20, 20}, {21, 20}, {19, 53}, {20, 53}};
  for (char status : {'1', '2', '3', '4', '5'}) {
    fNY201.filstat = status;
    auto draft = print_pages('1'), data = print_pages('2');
    ASSERT_EQ(draft.size(), 3u);
    for (int k = 0; k < 5; ++k) {
      const Box& b = boxes[k];
      bool mine = status == '1' + k;
      EXPECT_EQ(draft[0][b.line - 1].substr(b.col - 1, 3), mine ? "[X]" : "[ ]")
          << "filstat " << status << ", box of status " << k + 1;
      EXPECT_EQ(data[0][b.line - 1].substr(b.col, 1), mine ? "X" : " ")
          << "Data Only, filstat " << status << ", box of status " << k + 1;
    }
  }
}

TEST_F(NonresidentLayout, IncomePercentageAsADecimalInsideTheFrame) {
  struct TestCase {
    int32_t nr56;
    const char* percent;  // columns 48 to 59, blanks cut
    const char* decimal;  // columns 73 to 79, blanks cut
  } cases[] = {
      {5000, "50.00", ".5000"},
      {10000, "100.00", "1.0000"},
      {-12345, "-123.45", "-1.2345"},
      {0, "", ""},
  };
  auto trim = [](std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  };
  for (const auto& c : cases) {
    fNY201.nr56 = c.nr56;
    auto pages = print_pages('1');
    ASSERT_EQ(pages.size(), 3u);
    const std::string& l = pages[2][5];
    ASSERT_NE(l.find("56  Income percentage"), std::string::npos) << l;
    EXPECT_EQ(trim(l.substr(47, 12)), c.percent) << "nr56 " << c.nr56;
    EXPECT_EQ(trim(l.substr(72, 7)), c.decimal) << "nr56 " << c.nr56;
    EXPECT_EQ(l[79], '\xBA') << "nr56 " << c.nr56;
  }
}

TEST_F(NonresidentLayout, WidestValuesKeepTheDraftFrame) {
  fill_widest();
  for (char fmt : {'1', '2'}) {
    auto pages = print_pages(fmt);
    ASSERT_EQ(pages.size(), 3u) << "format " << fmt;
    for (size_t p = 0; p < pages.size(); ++p) {
      EXPECT_LE(pages[p].size(), 60u) << "format " << fmt << " page " << p + 1;
      for (size_t i = 0; i < pages[p].size(); ++i) {
        const std::string& l = pages[p][i];
        EXPECT_LE(l.size(), 80u) << "format " << fmt << " page " << p + 1 << " line " << i + 1;
        if (fmt == '1' && !l.empty()) {
          EXPECT_TRUE(l.size() == 80 && right_edge(l[79]))
              << "page " << p + 1 << " line " << i + 1 << ": " << l;
        }
      }
    }
  }
}

// Graphic on the widest condensed pitch of the drivers (HP, 16.66 characters an inch) with
// values at 10 an inch: no line runs past 8 inches, no page past 60 line ends.
TEST_F(NonresidentLayout, WidestValuesKeepTheGraphicOnThePaper) {
  fill_widest();
  printer_command[11] = "\x0F";  // L: condensed
  printer_command[12] = "\x12";  // M: normal pitch
  const std::string out = print_main("GXNY203", '4');
  const auto use = sheet_use(out);
  EXPECT_LE(use.most_line_ends, 60) << "page " << use.most_line_ends_page;
  ASSERT_LE(use.widest, 8.0) << "page " << use.widest_page << " line " << use.widest_line;
  EXPECT_EQ(use.pages, 3) << "three pages, each ended by a form feed";
  EXPECT_GT(use.widest, 6.0) << "values printed at their width";
}

}  // namespace
