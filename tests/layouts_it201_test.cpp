// The IT-201 print layouts (NY201.P92, GXNY201.P92) run through the interpreter on the real
// form screens: every field of the form prints in Draft, Data Only and Graphic, each mark
// lands in the box of the answer given, the Draft frame stays whole with every value at its
// widest, and the Graphic pages keep within 60 line ends and 8 inches a line.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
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

constexpr int kIT201 = 1;

class IT201Layouts : public ny92::testing::LayoutFixture {
 protected:
  IT201Layouts() : LayoutFixture({kIT201, false, 'X'}) {}

  // The Draft, Data Only and Graphic bytes of the return in memory.
  std::string draft() { return print_main("NY201", '1'); }
  std::string data_only() { return print_main("NY201", '2'); }
  std::string graphic() { return print_main("GXNY201", '4'); }

  // Every field at its widest: full texts, the longest amount text (-21,474,836.47).
  static void fill_widest() {
    std::memset(&fNY201, 0, sizeof fNY201);
    set_every_field(kIT201, {'W', 'X', 12, -INT32_MAX});
    fNY201.tpcode = 'N';
    fNY201.filstat = '1';
  }
};

// A field the layouts left out would print in no format: each one set alone changes the
// Draft, the Data Only and the Graphic pages. The preparer's block prints through the named
// values: tpcode chooses the options' block, tpname prints for a self-employed preparer
// without a firm.
TEST_F(IT201Layouts, EveryFieldPrintsInEveryFormat) {
  put_text(prep_firm, "OPTIONS FIRM");
  std::strcpy(self_empl, " ");
  std::memset(&fNY201, 0, sizeof fNY201);
  const std::string blank1 = draft(), blank2 = data_only(), blank4 = graphic();
  for (int i = 0; i < field_count(kIT201); ++i) {
    std::memset(&fNY201, 0, sizeof fNY201);
    std::string name = field_name(form_table(kIT201)->fields[i]);
    set_field(kIT201, i, {'Q', name == "filstat" ? '3' : 'Y', 12, 1234});
    if (name == "tpname") fNY201.tpse = 'X';
    if (name == "slname") put_text(fNY201.sname, "ANN");  // printed after the spouse's first name
    EXPECT_TRUE(draft() != blank1) << "Draft: " << name;
    EXPECT_TRUE(data_only() != blank2) << "Data Only: " << name;
    EXPECT_TRUE(graphic() != blank4) << "Graphic: " << name;
  }
}

struct MarkCase {
  const char* member;
  char value;
  const char* caption;   // the Draft line of the box holds this
  const char* expected;  // and this, the boxes as printed
};

// Filing status marks one of five boxes, each yes/no question Yes or No or neither, and each
// one-character box prints what it holds; a mark in Data Only stands where Draft prints it.
TEST_F(IT201Layouts, MarksLandInTheBoxOfTheAnswer) {
  const MarkCase cases[] = {
      {"filstat", '1', "1 Single", "[X] 1 Single"},
      {"filstat", '2', "2 Married filing joint return", "[X] 2 Married filing joint return"},
      {"filstat", '3', "3 Married filing separate return", "[X] 3 Married filing separate return"},
      {"filstat", '4', "4 Head of household", "[X] 4 Head of household"},
      {"filstat", '5', "5 Qualifying widow(er)", "[X] 5 Qualifying widow(er)"},
      {"feditemize", 'Y', "itemize deductions", "Yes [X]   No [ ]"},
      {"feditemize", 'N', "itemize deductions", "Yes [ ]   No [X]"},
      {"adep", 'Y', "claim you as a dependent", "Yes [X]   No [ ]"},
      {"noforms", 'N', "tax forms mailed", "Yes [ ]   No [X]"},
      {"noforms", '_', "tax forms mailed", "Yes [ ]   No [ ]"},
      {"nyctax", 'Y', "New York City resident for all", "Yes [X]   No [ ]"},
      {"yonktax", 'N', "Yonkers resident for all", "Yes [ ]   No [X]"},
      {"standard", 'X', "Deduction taken", "[X] standard    [ ] itemized"},
      {"itemize", 'X', "Deduction taken", "[ ] standard    [X] itemized"},
      {"checkbox", 'X', "Estimated tax penalty", "[X] Estimated tax penalty"},
      {"itatt", 'X', "credits (IT-201-ATT)", "[X] Other New York State credits"},
      {"esttax", 'X', "Estimated tax for 1993", "[X] Estimated tax for 1993"},
      {"notepad", 'X', "Notes attached", "Notes attached [X]"},
  };
  for (const auto& tc : cases) {
    std::memset(&fNY201, 0, sizeof fNY201);
    fNY201.filstat = ' ';
    *static_cast<char*>(field_address(kIT201, find_fields(kIT201, tc.member).at(0))) = tc.value;
    const std::vector<std::string> draft_lines = lines_of(draft()), data_lines = lines_of(data_only());
    ASSERT_EQ(draft_lines.size(), data_lines.size());
    size_t marks = 0;
    for (size_t l = 0; l < draft_lines.size(); ++l) {
      const std::string& line = draft_lines[l];
      if (line.find(tc.caption) != std::string::npos) {
        EXPECT_NE(line.find(tc.expected), std::string::npos) << tc.member << " " << tc.value << ": " << line;
      }
      for (size_t p = line.find("[X]"); p != std::string::npos; p = line.find("[X]", p + 1)) {
        ++marks;
        EXPECT_EQ(data_lines[l].find('X'), p + 1) << tc.member << " " << tc.value << " Data Only: " << data_lines[l];
      }
    }
    EXPECT_EQ(marks, tc.value == 'X' || tc.value == 'Y' || tc.value == 'N' || std::isdigit(tc.value) ? 1u : 0u)
        << tc.member << " " << tc.value;
  }
}

// With every value at its widest no value reaches the frame: each framed Draft line is 80
// columns with its right edge in column 80, and each page holds at most 60 line ends.
TEST_F(IT201Layouts, DraftFrameStaysWholeWithTheWidestValues) {
  fill_widest();
  const std::string out = draft();
  EXPECT_NE(out.find("-21,474,836.47"), std::string::npos);
  int page_lines = 0, pages = 0;
  for (std::string line : lines_of(out)) {
    if (!line.empty() && line[0] == '\f') {
      ++pages;
      EXPECT_LE(page_lines, 60) << "page " << pages;
      page_lines = 0;
      line.erase(0, 1);
    }
    ++page_lines;
    if (line.empty() || static_cast<unsigned char>(line[0]) != 0xBA) continue;  // not a framed line
    ASSERT_EQ(line.size(), 80u) << line;
    EXPECT_EQ(static_cast<unsigned char>(line[79]), 0xBA) << line;
  }
  EXPECT_EQ(pages, 3);
}

// The Graphic pages with every value at its widest: the form's text condensed (16.66 an inch,
// the widest condensed pitch of the drivers), values and bold text at 10 an inch; a column
// move returns to the line start. No line past 8 inches, no page past 60 line ends.
TEST_F(IT201Layouts, GraphicPagesFitTheSheet) {
  printer_command['L' - 'A'] = "\x0F";
  printer_command['M' - 'A'] = "\x12";
  printer_command['E' - 'A'] = "\x1B" "E";
  printer_command['F' - 'A'] = "\x1B" "F";
  fill_widest();
  const std::string out = graphic();
  const auto use = sheet_use(out);
  EXPECT_EQ(use.pages, 3);
  EXPECT_LE(use.most_line_ends, 60) << "page " << use.most_line_ends_page;
  EXPECT_LE(use.widest, 8.0) << "page " << use.widest_page << " line " << use.widest_line;
  EXPECT_NE(out.find("-21,474,836.47"), std::string::npos);
}

}  // namespace
