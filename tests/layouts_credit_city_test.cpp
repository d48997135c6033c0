// The print layouts of IT-214, IT-220, NYC-203 and Y-203 run through the interpreter on the
// real form screens: every field of each form prints in both formats, a city copy prints its
// own person's name and number, and IT-214 prints its applicable percentage both as a
// percentage and as the decimal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "copies_fixture.h"
#include "forms/NYroot1_copies.h"
#include "forms/formhdlr_swap.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "print/NYprint.h"
#include "print/print.h"
#include "print/print_drv.h"

using namespace ny92;
namespace pf = ny92::platform;

namespace {

// Copies text into a record member, blank-padded to its size - 1 characters.
template <size_t N>
void put_text(char (&member)[N], const std::string& text) {
  std::memset(member, ' ', N - 1);
  member[N - 1] = '\0';
  std::memcpy(member, text.data(), std::min(text.size(), N - 1));
}

class CreditCityLayouts : public ny92::testing::CopiesFixture {
 protected:
  void SetUp() override {
    install(ny92::testing::home_file("NY92.S92"));
    pf::install_headless();
    pf::video_reset({});
    start_return(1);
    for (auto* o : {pr_opt3, pr_opt7, pr_opt11, pr_opt14}) std::strcpy(o, "N");
    std::strcpy(pr_opt10, "Y");
    std::strcpy(pr_opt2, "1");
    std::strcpy(pr_opt5, "1");
    std::strcpy(pr_type1, "1");
    std::strcpy(pr_connect1, "1");
    std::strcpy(whole_dol, "N");
    horiz_adj = vert_adj = 0;
    prstring_len = 0;
    prstring[0] = '\0';
    file_format = '1';
    wksheet = 'N';
    for (auto& c : printer_command) c = "";
    std::memset(copy_printed, ' ', sizeof copy_printed);
    put_text(fNY201.lname, "RIVERA");
    put_text(fNY201.yname, "ANA");
    put_text(fNY201.yssn, "111-22-3333");
    put_text(fNY201.sname, "PAUL");
    put_text(fNY201.slname, "STONE");
    put_text(fNY201.sssn, "444-55-6666");
    set_pvalues();
  }

  // A new copy of kind, loaded and current.
  void add_copy(int kind) {
    int copy = add_form(kind);
    ASSERT_GT(copy, 0);
    ASSERT_EQ(load_forms(kind), 1);
    ASSERT_EQ(load_data(kind, copy), 1);
  }

  // The text printed by layout NAME.P92 for kind in format fmt: lines ended by "\n", trailing
  // blanks cut, form feeds "<FF>".
  std::string print(const std::string& name, int kind, char fmt) {
    tmp.put("c/T.P92", ny92::testing::home_file((name + ".P92").c_str()));
    printer = pf::dos_fopen("C:\\OUT.PRN", "wb");
    format_requested = fmt;
    format_tolookfor = fmt == '3' ? '2' : fmt;
    clearline();
    underline = 0;
    pf::DosStream* f = pf::dos_fopen("C:\\T.P92", "rb");
    EXPECT_NE(f, nullptr) << name;
    if (f) read_layout(f, kind, 0);
    if (f) pf::dos_fclose(f);
    pf::dos_fclose(printer);
    printer = nullptr;
    std::string out = tmp.get("c/OUT.PRN"), s, line;
    for (size_t i = 0; i < out.size(); ++i) {
      if (out[i] == '\r' || out[i] == '\f') {
        line.erase(line.find_last_not_of(' ') + 1);
        s += line + (out[i] == '\f' ? "<FF>" : "\n");
        line.clear();
        if (out[i] == '\r' && i + 1 < out.size() && out[i + 1] == '\n') ++i;
      } else {
        line += out[i];
      }
    }
    return s + line;
  }

  // Field index of kind set to a value that prints (every other field as the copy holds it).
  static void set_field(int kind, int index) {
    const FieldDef& f = form_table(kind)->fields[index];
    char* p = static_cast<char*>(record_of(kind)) + f.at();
    switch (f.type) {
      case FieldType::text:
        std::memset(p, 'Q', f.size);
        p[f.size] = '\0';
        break;
      case FieldType::character: *p = 'X'; break;
      case FieldType::int16: {
        int16_t v = 7;
        std::memcpy(p, &v, 2);
        break;
      }
      case FieldType::int32: {
        int32_t v = 1234;
        std::memcpy(p, &v, 4);
        break;
      }
    }
  }
};

struct FormCase {
  const char* layout;
  int kind;
};
const FormCase kForms[] = {{"NY214", 7}, {"NY220", 8}, {"NYC203", 9}, {"NYY203", 10}};

// A field the layout leaves out would print in neither format: each one, set alone, changes
// the Substitute and the Data Only pages.
TEST_F(CreditCityLayouts, EveryFieldOfTheFormPrints) {
  for (const auto& fc : kForms) {
    add_copy(fc.kind);
    std::memset(record_of(fc.kind), 0, record_size(fc.kind));
    const std::string blank1 = print(fc.layout, fc.kind, '1'), blank2 = print(fc.layout, fc.kind, '2');
    for (int i = 0; i < field_count(fc.kind); ++i) {
      std::memset(record_of(fc.kind), 0, record_size(fc.kind));
      set_field(fc.kind, i);
      std::string name = field_name(form_table(fc.kind)->fields[i]);
      EXPECT_NE(print(fc.layout, fc.kind, '1'), blank1) << fc.layout << " Substitute: " << name;
      EXPECT_NE(print(fc.layout, fc.kind, '2'), blank2) << fc.layout << " Data Only: " << name;
    }
  }
}

// A city copy carries its own person's name and number, on the name and number lines of both
// pages in both formats, whichever spouse's copy it is.
TEST_F(CreditCityLayouts, CityCopiesNameTheirOwnPerson) {
  struct {
    const char* layout;
    int kind;
    char who;
    const char* name;
    const char* number;
  } cases[] = {
      {"NYC203", 9, '1', "RIVERA, ANA", "111-22-3333"}, {"NYC203", 9, '2', "STONE, PAUL", "444-55-6666"},
      {"NYY203", 10, '1', "RIVERA, ANA", "111-22-3333"}, {"NYY203", 10, '2', "STONE, PAUL", "444-55-6666"},
  };
  for (const auto& c : cases) {
    add_copy(c.kind);
    *static_cast<char*>(field_address(c.kind, 0)) = c.who;
    for (char fmt : {'1', '2'}) {
      std::string out = print(c.layout, c.kind, fmt);
      std::vector<std::string> lines;
      for (size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(out.substr(at, end - at));
      size_t page2 = 0;
      while (page2 < lines.size() && lines[page2].rfind("<FF>", 0) != 0) ++page2;
      ASSERT_LT(page2 + 3, lines.size()) << c.layout << " format " << fmt;
      lines[page2].erase(0, 4);
      // From column 31, up to the blank after it.
      auto at = [&](size_t row, size_t len) { return (lines[row] + std::string(80, ' ')).substr(30, len + 1); };
      for (size_t top : {size_t{0}, page2}) {
        const std::string name = c.name, number = c.number;
        EXPECT_EQ(at(top + 2, name.size()), name + " ") << c.layout << " copy " << c.who << " format " << fmt
                                                        << " page line " << top;
        EXPECT_EQ(at(top + 3, number.size()), number + " ") << c.layout << " copy " << c.who << " format " << fmt
                                                            << " page line " << top;
      }
    }
  }
}

// Line 12 of IT-214 prints the applicable percentage as a percentage and as the decimal the
// form asks for; a credit without one prints neither.
TEST_F(CreditCityLayouts, PropertyTaxCreditPrintsItsDecimal) {
  struct {
    int32_t prop12;
    const char* percent;  // columns 44 to 51
    const char* decimal;  // columns 74 to 77
  } cases[] = {{350, "    3.50", ".035"}, {650, "    6.50", ".065"}, {0, "        ", "    "}};
  add_copy(7);
  for (const auto& c : cases) {
    u.fNY214.prop12 = c.prop12;
    for (char fmt : {'1', '2'}) {
      std::string out = print("NY214", 7, fmt);
      size_t at = 0;
      for (int row = 1; row < 26; ++row) at = out.find('\n', at) + 1;  // line 26 of page 1
      std::string line = out.substr(at, out.find('\n', at) - at) + std::string(80, ' ');
      EXPECT_EQ(line.substr(43, 8), c.percent) << c.prop12 << " format " << fmt << "\n" << line;
      EXPECT_EQ(line.substr(73, 4), c.decimal) << c.prop12 << " format " << fmt << "\n" << line;
    }
  }
}

}  // namespace
