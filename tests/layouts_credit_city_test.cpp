// The print layouts of IT-214, IT-220, NYC-203 and Y-203 run through the interpreter on the
// real form screens: every field of each form prints in both formats, a city copy prints its
// own person's name and number, and IT-214 prints its applicable percentage both as a
// percentage and as the decimal.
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

class CreditCityLayouts : public ny92::testing::LayoutFixture {
 protected:
  CreditCityLayouts() : LayoutFixture({1, false, 'N'}) {}

  void SetUp() override {
    LayoutFixture::SetUp();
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
    return text(print_shipped(name, kind, fmt));
  }
};

// What a field set alone holds: a value that prints.
constexpr ny92::testing::FieldValues kPrints = {'Q', 'X', 7, 1234};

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
      set_field(fc.kind, i, kPrints);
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
