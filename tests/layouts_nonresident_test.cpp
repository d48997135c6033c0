// The IT-203 layouts as built: the filing-status boxes keep their brackets whether or not
// they hold the mark, the income percentage prints as a decimal inside the frame, and with
// every field at its widest the Draft frame stays whole while the Graphic lines stay within
// 8 inches of paper and every page within 60 line ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "copies_fixture.h"
#include "forms/NYaddr.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "print/NYprint.h"
#include "print/print.h"
#include "print/print_drv.h"

using namespace ny92;
namespace pf = ny92::platform;

namespace {

using Page = std::vector<std::string>;

class NonresidentLayout : public ny92::testing::CopiesFixture {
 protected:
  void SetUp() override {
    install(ny92::testing::home_file("NY92.S92"));
    pf::install_headless();
    pf::video_reset({});
    start_return(3);
    for (auto* o : {pr_opt3, pr_opt7, pr_opt11}) std::strcpy(o, "N");
    for (auto* o : {pr_opt10, pr_opt14}) std::strcpy(o, "Y");
    std::strcpy(pr_opt2, "1");
    std::strcpy(pr_type1, "1");
    std::strcpy(whole_dol, "N");
    horiz_adj = vert_adj = 0;
    prstring_len = 0;
    file_format = '1';
    wksheet = 'X';
    for (auto& c : printer_command) c = "";
    std::strcpy(fNY201.lname, "KLEIN");
    std::strcpy(fNY201.yname, "ROBERT");
    tmp.put("c/NY203.P92", ny92::testing::home_file("NY203.P92"));
    tmp.put("c/GXNY203.P92", ny92::testing::home_file("GXNY203.P92"));
  }
  void TearDown() override {
    for (auto& c : printer_command) c = "";
    CopiesFixture::TearDown();
  }

  // The bytes printed from layout (NY203.P92 or GXNY203.P92) in format fmt.
  std::string print_bytes(const char* layout, char fmt) {
    set_pvalues();
    printer = pf::dos_fopen("C:\\OUT.PRN", "wb");
    format_requested = fmt;
    format_tolookfor = fmt == '3' ? '2' : fmt;
    clearline();
    underline = 0;
    pf::DosStream* f = pf::dos_fopen((std::string("C:\\") + layout).c_str(), "rb");
    EXPECT_NE(f, nullptr);
    read_layout(f, 3, 0);
    pf::dos_fclose(f);
    pf::dos_fclose(printer);
    printer = nullptr;
    return tmp.get("c/OUT.PRN");
  }

  // The pages of NY203.P92 in format fmt, each split into its lines (CR LF cut).
  std::vector<Page> print_pages(char fmt) {
    std::string out = print_bytes("NY203.P92", fmt), text;
    std::vector<Page> pages(1);
    for (size_t i = 0; i < out.size(); ++i) {
      if (out[i] == '\f') {
        pages.emplace_back();
      } else if (out.compare(i, 2, "\r\n") == 0) {
        pages.back().push_back(text);
        text.clear();
        ++i;
      } else {
        text += out[i];
      }
    }
    pages.pop_back();  // what follows the last form feed
    return pages;
  }

  // Every field of the return at its widest: texts full, answers "Y", counts 99, amounts
  // the largest a 32-bit cent count holds (13 characters with grouping).
  static void fill_widest() {
    const FormTable* t = form_table(3);
    for (int i = 0; i < t->count; ++i) {
      const FieldDef& d = t->fields[i];
      void* at = field_address(3, i);
      switch (d.type) {
        case FieldType::text:
          std::memset(at, 'W', d.size);
          static_cast<char*>(at)[d.size] = '\0';
          break;
        case FieldType::character: *static_cast<char*>(at) = 'Y'; break;
        case FieldType::int16: *static_cast<int16_t*>(at) = 99; break;
        case FieldType::int32: *static_cast<int32_t*>(at) = 2147483647; break;
      }
    }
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
  std::string out = print_bytes("GXNY203.P92", '4');
  bool condensed = false;
  double x = 0, widest = 0;
  int page = 1, line = 1, line_ends = 0;
  for (char c : out) {
    if (c == '\x0F') {
      condensed = true;
    } else if (c == '\x12') {
      condensed = false;
    } else if (c == '\r') {
      x = 0;
    } else if (c == '\n') {
      ++line_ends;
      ++line;
    } else if (c == '\f') {
      EXPECT_LE(line_ends, 60) << "page " << page;
      ++page;
      line = 1;
      line_ends = 0;
    } else {
      x += condensed ? 1 / 16.66 : 1 / 10.0;
      widest = std::max(widest, x);
      ASSERT_LE(x, 8.0) << "page " << page << " line " << line;
    }
  }
  EXPECT_EQ(page, 4) << "three pages, each ended by a form feed";
  EXPECT_GT(widest, 6.0) << "values printed at their width";
}

}  // namespace
