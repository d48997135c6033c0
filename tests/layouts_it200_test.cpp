// The IT-200 print layouts (NY200.P92, GXNY200.P92) run through the interpreter on the real
// form screens: every field of the form prints in Draft, Data Only and Graphic, the filing
// status and yes/no marks land in the box of the answer given, and the Graphic pages keep
// within 60 line ends and 8 inches a line at the pitches the drivers print.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "copies_fixture.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "print/NYprint.h"
#include "print/print.h"
#include "print/print_drv.h"

using namespace ny92;
namespace pf = ny92::platform;

namespace {

constexpr int kIT200 = 2;

// Copies text into a record member, blank-padded to its size - 1 characters.
template <size_t N>
void put_text(char (&member)[N], const std::string& text) {
  std::memset(member, ' ', N - 1);
  member[N - 1] = '\0';
  std::memcpy(member, text.data(), std::min(text.size(), N - 1));
}

class IT200Layouts : public ny92::testing::CopiesFixture {
 protected:
  void SetUp() override {
    install(ny92::testing::home_file("NY92.S92"));
    pf::install_headless();
    pf::video_reset({});
    start_return(kIT200);
    for (auto* o : {pr_opt3, pr_opt7, pr_opt11, pr_opt14}) std::strcpy(o, "N");
    std::strcpy(pr_opt10, "Y");
    std::strcpy(pr_opt2, "1");
    std::strcpy(pr_type1, "1");
    std::strcpy(pr_connect1, "1");
    std::strcpy(whole_dol, "N");
    horiz_adj = vert_adj = 0;
    prstring_len = 0;
    prstring[0] = '\0';
    file_format = '1';
    wksheet = 'X';
    for (auto& c : printer_command) c = "";
    std::memset(copy_printed, ' ', sizeof copy_printed);
  }
  void TearDown() override {
    for (auto& c : printer_command) c = "";
    CopiesFixture::TearDown();
  }

  // The bytes layout NAME.P92 prints for the return in memory in format fmt.
  std::string print_bytes(const std::string& name, char fmt) {
    set_pvalues();
    tmp.put("c/T.P92", ny92::testing::home_file((name + ".P92").c_str()));
    printer = pf::dos_fopen("C:\\OUT.PRN", "wb");
    format_requested = fmt;
    format_tolookfor = fmt == '3' ? '2' : fmt;
    clearline();
    underline = 0;
    pf::DosStream* f = pf::dos_fopen("C:\\T.P92", "rb");
    EXPECT_NE(f, nullptr) << name;
    if (f) read_layout(f, kIT200, 0);
    if (f) pf::dos_fclose(f);
    pf::dos_fclose(printer);
    printer = nullptr;
    return tmp.get("c/OUT.PRN");
  }
  std::string draft() { return print_bytes("NY200", '1'); }
  std::string data_only() { return print_bytes("NY200", '2'); }
  std::string graphic() { return print_bytes("GXNY200", '4'); }

  // Field index of IT-200 set to a value that prints: texts filled with fill, characters c,
  // numbers big (int32 amounts) or 12 (int16 counts).
  static void set_field(int index, char fill, char c, int32_t big) {
    const FieldDef& f = form_table(kIT200)->fields[index];
    char* p = static_cast<char*>(record_of(kIT200)) + f.at();
    switch (f.type) {
      case FieldType::text:
        std::memset(p, fill, f.size);
        p[f.size] = '\0';
        break;
      case FieldType::character: *p = c; break;
      case FieldType::int16: {
        int16_t v = 12;
        std::memcpy(p, &v, 2);
        break;
      }
      case FieldType::int32: std::memcpy(p, &big, 4); break;
    }
  }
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
    set_field(i, 'Q', name == "filstat" ? '3' : 'Y', 1234);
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
  for (int i = 0; i < field_count(kIT200); ++i) set_field(i, 'W', 'X', INT32_MAX);
  fNY201.tpcode = 'N';
  fNY201.filstat = '1';
  const std::string out = graphic();
  bool condensed = false, bold = false;
  double x = 0, widest = 0;
  int lines = 0, pages = 0, most_lines = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(out[i]);
    if (b == 0x1B && i + 1 < out.size()) {
      bold = out[++i] == 'E';
    } else if (b == 0x0F || b == 0x12) {
      condensed = b == 0x0F;
    } else if (b == '\r') {
      x = 0;
    } else if (b == '\n') {
      ++lines;
    } else if (b == '\f') {
      ++pages;
      most_lines = std::max(most_lines, lines);
      lines = 0;
    } else {
      x += condensed && !bold ? 1 / 16.66 : 1 / 10.0;
      widest = std::max(widest, x);
    }
  }
  EXPECT_EQ(pages, 2);
  EXPECT_LE(most_lines, 60);
  EXPECT_LE(widest, 8.0);
  EXPECT_NE(out.find("21,474,836.47"), std::string::npos);
}

}  // namespace
