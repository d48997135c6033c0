// The IT-200 print layouts (NY200.P92, GXNY200.P92) run through the interpreter on the real
// form screens: every field of the form prints in Draft, Data Only and Graphic, the filing
// status and yes/no marks land in the box of the answer given, and the Graphic pages keep
// within 60 line ends and 8 inches a line at the pitches the drivers print.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "layout_fixture.h"
#include "options/parms.h"
#include "print/NYprint.h"
#include "print/print.h"
#include "print/print_drv.h"

using namespace ny92;

namespace {

constexpr int kIT200 = 2;

class IT200Layouts : public ny92::testing::LayoutFixture {
 protected:
  IT200Layouts() : LayoutFixture({kIT200, false, 'X'}) {}

  // The Draft, Data Only and Graphic bytes of the return in memory.
  std::string draft() { return print_main("NY200", '1'); }
  std::string data_only() { return print_main("NY200", '2'); }
  std::string graphic() { return print_main("GXNY200", '4'); }
};

// A field the layouts leave out would print in no format: each one set alone changes the
// Draft, the Data Only and the Graphic pages. The preparer's fields print through the named
// values: the choice tpcode between the return's block and the options' block, the
// preparer's own name only for a self-employed preparer without a firm.
TEST_F(IT200Layouts, EveryFieldPrintsInEveryFormat) {
  put_text(prep_firm, "OPTIONS FIRM");
  std::strcpy(self_empl, " ");
  std::memset(&fNY201, 0, sizeof fNY201);
  const std::string blank1 = draft(), blank2 = data_only(), blank4 = graphic();
  for (int i = 0; i < field_count(kIT200); ++i) {
    std::memset(&fNY201, 0, sizeof fNY201);
    std::string name = field_name(form_table(kIT200)->fields[i]);
    set_field(kIT200, i, {'Q', name == "filstat" ? '3' : 'Y', 12, 1234});
    if (name == "tpname") fNY201.tpse = 'X';
    EXPECT_NE(draft(), blank1) << "Draft: " << name;
    EXPECT_NE(data_only(), blank2) << "Data Only: " << name;
    EXPECT_NE(graphic(), blank4) << "Graphic: " << name;
  }
}

struct MarkCase {
  const char* member;
  char value;
  const char* caption;   // the Draft line of the boxes holds this
  const char* expected;  // and this, the boxes as printed
};

// Filing status marks one of five boxes; each yes/no question marks Yes or No or neither.
TEST_F(IT200Layouts, MarksLandInTheBoxOfTheAnswer) {
  const MarkCase cases[] = {
      {"filstat", '1', "1 Single", "[X] 1 Single"},
      {"filstat", '2', "2 Married filing jointly", "[X] 2 Married filing jointly"},
      {"filstat", '3', "3 Married filing separately", "[X] 3 Married filing separately"},
      {"filstat", '4', "4 Head of household", "[X] 4 Head of household"},
      {"filstat", '5', "5 Qualifying widow(er)", "[X] 5 Qualifying widow(er)"},
      {"feditemize", 'Y', "itemize deductions", "Yes [X]  No [ ]"},
      {"feditemize", 'N', "itemize deductions", "Yes [ ]  No [X]"},
      {"adep", 'Y', "claim you as a dependent", "Yes [X]  No [ ]"},
      {"noforms", 'N', "tax forms mailed", "Yes [ ]  No [X]"},
      {"noforms", ' ', "tax forms mailed", "Yes [ ]  No [ ]"},
      {"nyctax", 'Y', "New York City resident in 1992", "Yes [X]  No [ ]"},
      {"yonktax", 'N', "Yonkers resident in 1992", "Yes [ ]  No [X]"},
  };
  for (const auto& tc : cases) {
    std::memset(&fNY201, 0, sizeof fNY201);
    int index = find_fields(kIT200, tc.member).at(0);
    *static_cast<char*>(field_address(kIT200, index)) = tc.value;
    std::string out = draft();
    size_t at = out.find(tc.caption);
    ASSERT_NE(at, std::string::npos) << tc.caption;
    size_t begin = out.rfind('\n', at) + 1, end = out.find('\r', at);
    std::string line = out.substr(begin, end - begin);
    EXPECT_NE(line.find(tc.expected), std::string::npos) << tc.member << " " << tc.value << ": " << line;
    size_t marks = 0;
    for (size_t p = out.find("[X]"); p != std::string::npos; p = out.find("[X]", p + 1)) ++marks;
    EXPECT_EQ(marks, tc.value == ' ' ? 0u : 1u) << tc.member << " " << tc.value;
  }
}

// The Graphic pages with every field at its widest: the form's text condensed (16.66
// characters an inch, the widest condensed pitch of the drivers), values and bold text at 10;
// a column move returns to the line start. No line past 8 inches, no page past 60 line ends.
TEST_F(IT200Layouts, GraphicPagesFitTheSheet) {
  printer_command['L' - 'A'] = "\x0F";
  printer_command['M' - 'A'] = "\x12";
  printer_command['E' - 'A'] = "\x1B" "E";
  printer_command['F' - 'A'] = "\x1B" "F";
  std::memset(&fNY201, 0, sizeof fNY201);
  set_every_field(kIT200, {'W', 'X', 12, INT32_MAX});
  fNY201.tpcode = 'N';
  fNY201.filstat = '1';
  const std::string out = graphic();
  const auto use = sheet_use(out);
  EXPECT_EQ(use.pages, 2);
  EXPECT_LE(use.most_line_ends, 60) << "page " << use.most_line_ends_page;
  EXPECT_LE(use.widest, 8.0) << "page " << use.widest_page << " line " << use.widest_line;
  EXPECT_NE(out.find("21,474,836.47"), std::string::npos);
}

}  // namespace
