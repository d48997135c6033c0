// Printed values: every field type's print text on test screens, amount grouping with and
// without cents, the printed name lines of couples, the named values of the preparer block and
// the return, and the figures that come from the IT-214 and IT-2105 records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "copies_fixture.h"
#include "record_text.h"
#include "options/parms.h"
#include "print/NYprint.h"
#include "print/print.h"

using namespace ny92;

namespace {

// Only trailing blanks go. For an all-blank text find_last_not_of gives npos, npos + 1 wraps to 0,
// and the whole string is erased, so the result is empty.
std::string trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

using ny92::testing::put_text;

// Each test starts from a return for SMITH, JOHN with blank spouse names and cents printed. The
// tests write straight into the shared records fNY201 and u and read the text back through value()
// or named(), so a test that needs a form's record loads that form first.
class PrintedValues : public ny92::testing::CopiesFixture {
 protected:
  void SetUp() override {
    // The order of the field lines matters: the tests address a field by its position counted from
    // 0, so adding or moving one here shifts the indexes used below.
    install(ny92::testing::forms_file({
        // WS1's seven 32-bit members under every number letter.
        {14, "page 1\nfield 3 10 $ 10\nfield 4 10 Z 10\nfield 5 10 X 8\nfield 6 10 N 6\n"
             "field 7 10 % 6\nfield 8 10 @ 6\nfield 9 10 $ 12\n"},
        // NYC-203: nycwho (B), nycay1 and nycan1 (Y), nycafrom (A 8), nycato, nycmonths (I 2).
        {9, "page 1\nfield 3 10 B 1\nfield 4 10 Y 1\nfield 5 10 Y 1\nfield 6 10 A 8\n"
            "field 7 10 A 8\nfield 8 10 I 2\n"},
    }));
    start_return(1);
    std::strcpy(whole_dol, "N");
    put_text(fNY201.lname, "SMITH");
    put_text(fNY201.yname, "JOHN");
    put_text(fNY201.sname, "");
    put_text(fNY201.slname, "");
  }
  void TearDown() override {
    // whole_dol is a global that the tests switch to "Y", so it is put back before the next test
    // can print without cents.
    std::strcpy(whole_dol, "N");
    CopiesFixture::TearDown();
  }
  // get_taxval leaves its text in the global taxval. Returning a std::string takes a copy, so a
  // later call cannot change a result already obtained.
  static std::string value(int n) {
    get_taxval(n);
    return taxval;
  }
  // Same path for a value known by name instead of by field position; common_pval also answers in
  // taxval.
  static std::string named(const char* name) {
    common_pval(name, 0);
    return taxval;
  }
};

// Amounts are held in cents, so 123456 prints as 1,234.56. Grouping widens the field: a $ 10 field
// gives 11 characters with one comma or none and 12 with two. The X letter cuts the cents off
// without rounding, so 99999 gives 999. and not 1,000. A zero is blank except under Z, which
// prints "0." and two blanks.
TEST_F(PrintedValues, NumberFieldsByTheirLetters) {
  ASSERT_EQ(load_forms(14), 1);
  struct Case {
    int field;  // 0 $10, 1 Z10, 2 X8, 3 N6, 4 %6, 5 @6, 6 $12
    int32_t value;
    const char* whole;  // whole_dol
    const char* expected;
  } cases[] = {
      {0, 0, "N", "           "},
      {0, -123456, "N", "  -1,234.56"},
      {0, 123456789, "N", "1,234,567.89"},
      {0, 123456, "N", "   1,234.56"},
      {0, 123456, "Y", "   1,234."},
      {0, 5, "N", "        .05"},
      {0, -5, "N", "       -.05"},
      {6, 2147483647, "N", " 21,474,836.47"},
      {6, -2147483647 - 1, "N", "-21,474,836.48"},
      {1, 0, "N", "       0.  "},
      {1, 0, "Y", "       0.  "},
      {1, 100000, "N", "   1,000.00"},
      {2, 12345678, "N", " 123,456."},
      {2, 50000, "N", "     500."},
      {2, -12345678, "N", "-123,456."},
      {2, 9999999, "N", "  99,999."},
      {2, 100000, "N", "   1,000."},
      {2, 99999, "N", "     999."},
      {2, -100000, "N", "  -1,000."},
      {2, 0, "N", "         "},
      {3, 1234, "N", "  1234"},
      {3, -7, "N", "    -7"},
      {3, 0, "N", "      "},
      {4, 7500, "N", " 75.00"},
      {5, 0, "N", "      "},
      {5, 12345, "N", "123.45"},
  };
  for (const auto& c : cases) {
    // Relies on the seven members lying one after another from ws78a in the same order as the
    // form's fields, so one index picks both the member and its print letter.
    int32_t* member = &u.fNYWS1.ws78a + c.field;
    *member = c.value;
    std::strcpy(whole_dol, c.whole);
    EXPECT_EQ(value(c.field), c.expected) << "field " << c.field << " value " << c.value << " whole " << c.whole;
    *member = 0;
  }
  // The form has fields 0 to 6, so 7 is the first index past the end. Both it and a negative index
  // give an empty text, not blanks.
  EXPECT_EQ(value(7), "") << "past the form's fields";
  EXPECT_EQ(value(-1), "");
}

TEST_F(PrintedValues, TextAndCharacterFields) {
  ASSERT_EQ(load_forms(9), 1);
  xNYC203& r = u.fNYC203;
  r.nycwho = '2';
  EXPECT_EQ(value(0), "2");
  // An underscore counts as unanswered and prints the same two blanks as a space.
  for (auto [ch, text] : {std::pair{'Y', "YES"}, {'N', "NO"}, {'_', "  "}, {' ', "  "}}) {
    r.nycay1 = ch;
    EXPECT_EQ(value(1), text) << ch;
  }
  put_text(r.nycafrom, "01/01/92");
  EXPECT_EQ(value(3), "01/01/92");
  r.nycmonths = 5;
  EXPECT_EQ(value(5), " 5");
  r.nycmonths = 0;
  EXPECT_EQ(value(5), "  ");
  // The field is 2 wide, yet -12 prints all three characters: a number too wide for its field is
  // not cut.
  r.nycmonths = -12;
  EXPECT_EQ(value(5), "-12");
}

// Without cents the last two characters are dropped before grouping is judged, so "12" becomes
// empty. A text that gains no comma gains one leading blank instead, which is why both "12" and ""
// end as a single blank.
TEST_F(PrintedValues, ReformatGroupsAndDropsCents) {
  struct {
    const char* in;
    const char* whole;
    const char* out;
  } cases[] = {
      {"1234567.89", "N", "1,234,567.89"}, {"   1234.56", "N", "   1,234.56"},
      {"   1234.56", "Y", "   1,234."},    {"  -1234.56", "N", "  -1,234.56"},
      {"       .05", "N", "        .05"},  {"", "N", " "},
      {"1234", "N", "1,234"},              {"12", "Y", " "},
  };
  for (const auto& c : cases) {
    char text[82];
    std::strcpy(text, c.in);
    std::strcpy(whole_dol, c.whole);
    reformat(text);
    EXPECT_STREQ(text, c.out) << "'" << c.in << "' whole " << c.whole;
  }
  // A text as long as taxval holds stays within it.
  char longest[82];
  // Commas among 81 digits would need far more than the 82 bytes of the buffer, so the length must
  // stay at 81 with room left for the terminator.
  fill(longest, '9', 81);
  reformat(longest);
  EXPECT_EQ(std::strlen(longest), 81u);
}

// The spouse's last name joins the joint line only when it differs from the taxpayer's. Case is
// ignored and SMITH JR matches SMITH, but SMITH-JONES does not. The joint line stops at 52
// characters, as the last row shows: 20 + 2 + 20 + 3 leaves 7 for the spouse's first name.
TEST_F(PrintedValues, NameLinesOfCouples) {
  struct {
    const char *lname, *yname, *sname, *slname;
    const char *j, *s;  // s: s_name without the blanks that pad the spouse's first name
  } cases[] = {
      {"SMITH", "JOHN", "", "", "SMITH, JOHN", ""},
      {"SMITH", "JOHN", "MARY", "SMITH", "SMITH, JOHN & MARY", "SMITH,MARY"},
      {"SMITH", "JOHN", "MARY", "", "SMITH, JOHN & MARY", "SMITH,MARY"},
      {"SMITH", "JOHN", "MARY", "JONES", "SMITH, JOHN & MARY JONES", "JONES,MARY"},
      {"Smith", "JOHN", "MARY", "SMITH", "Smith, JOHN & MARY", "SMITH,MARY"},
      {"SMITH JR", "JOHN", "MARY", "SMITH", "SMITH JR, JOHN & MARY", "SMITH,MARY"},
      {"SMITH-JONES", "ANN", "BOB", "SMITH", "SMITH-JONES, ANN & BOB SMITH", "SMITH,BOB"},
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST", "ZYXWVUTSRQPONMLKJIHG",
       "ABCDEFGHIJKLMNOPQRST, ABCDEFGHIJKLMNOPQRST & ABCDEFG", "ZYXWVUTSRQPONMLKJIHG,ABCDEFGHIJKLMNOPQRST"},
  };
  for (const auto& c : cases) {
    put_text(fNY201.lname, c.lname);
    put_text(fNY201.yname, c.yname);
    put_text(fNY201.sname, c.sname);
    put_text(fNY201.slname, c.slname);
    // Has to follow the four names, since it builds j_name and s_name from them.
    set_pvalues();
    EXPECT_STREQ(j_name, c.j) << c.lname << "/" << c.sname << "/" << c.slname;
    EXPECT_EQ(trimmed(s_name), c.s) << c.lname << "/" << c.slname;
    // Without a spouse s_name is empty and has no padded part to measure. Otherwise the offset is
    // the place just after the comma, 10 - 4 = 6 for "SMITH,MARY", and 20 characters must remain
    // from there.
    if (*c.sname) {
      EXPECT_EQ(std::string(s_name).substr(std::strlen(c.s) - std::strlen(c.sname)).size(), 20u)
          << "the spouse's first name as stored";
    }
    EXPECT_EQ(named("NAME"), c.j);
    EXPECT_EQ(named("YNAME"), std::string(c.lname) + ", " + c.yname);
  }
}

// C1 and C2 follow the first field of the loaded form, here nycwho: '2' picks the spouse's name
// and number, '1' the taxpayer's, and a blank gives eight blanks. They reflect the return as it
// stands at each call.
TEST_F(PrintedValues, WhoseFormByItsFirstField) {
  ASSERT_EQ(load_forms(9), 1);
  put_text(fNY201.sname, "MARY");
  put_text(fNY201.slname, "");
  put_text(fNY201.yssn, "111-22-3333");
  put_text(fNY201.sssn, "444-55-6666");
  u.fNYC203.nycwho = '2';
  EXPECT_EQ(named("C1"), "SMITH, MARY") << "a blank spouse last name takes the taxpayer's";
  EXPECT_EQ(named("C2"), "444-55-6666");
  put_text(fNY201.slname, "JONES");
  EXPECT_EQ(named("C1"), "JONES, MARY");
  u.fNYC203.nycwho = '1';
  EXPECT_EQ(named("C1"), "SMITH, JOHN");
  EXPECT_EQ(named("C2"), "111-22-3333");
  u.fNYC203.nycwho = ' ';
  EXPECT_EQ(named("C1"), "        ");
}

TEST_F(PrintedValues, ReturnNamesAndFigures) {
  put_text(fNY201.city, "ALBANY");
  put_text(fNY201.state, "NY");
  put_text(fNY201.zip, "12201");
  EXPECT_EQ(named("CITY"), "ALBANY, NY   12201     ");
  struct {
    char adep, filstat;
    const char* exempts;
  } ex[] = {{'Y', '2', " 0"}, {'Y', '1', " 0"}, {'N', '2', " 2"}, {'N', '1', " 1"}, {' ', '3', " 1"}};
  // A 'Y' in adep gives 0 whatever the filing status. Otherwise status '2' gives 2 and the others
  // tried give 1; a blank adep counts like 'N'.
  for (const auto& e : ex) {
    fNY201.adep = e.adep;
    fNY201.filstat = e.filstat;
    EXPECT_EQ(named("EXEMPTS"), e.exempts) << e.adep << e.filstat;
  }
  fNY201.nr56 = 7500;
  EXPECT_EQ(named("NRPCT"), " .7500");
  EXPECT_EQ(named("BOGUS"), "        ");
  EXPECT_EQ(named("name"), "        ") << "names are compared exactly";

  ASSERT_EQ(load_forms(7), 1);
  // prop12 is in ten-thousandths and prints to three places, so 350 gives .035; zero gives an
  // empty text.
  for (auto [pct, text] : {std::pair{350, ".035"}, {650, ".065"}, {0, ""}}) {
    u.fNY214.prop12 = pct;
    EXPECT_EQ(named("D214"), text) << pct;
  }
  ASSERT_EQ(load_forms(12), 1);
  u.fNY2105.est22b = 123456;
  u.fNY2105.est22c = 100;
  u.fNY2105.est24a = 50000;
  u.fNY2105.estover = 70000;
  // ES1 adds est22b and est22c: 123456 + 100 = 123556 cents. ES6 takes estover from est24a: 50000
  // - 70000 = -20000 cents, so it can go negative.
  EXPECT_EQ(named("ES1"), "  1,235.56");
  EXPECT_EQ(named("ES6"), "   -200.00");
  // Loading another form takes over u, so values drawn from the earlier records come back empty,
  // unlike an unknown name, which gives eight blanks.
  ASSERT_EQ(load_forms(14), 1);
  EXPECT_EQ(named("ES1"), "") << "the IT-2105 record is not in memory";
  EXPECT_EQ(named("D214"), "");
}

// tpcode chooses the source of the whole block: 'N' reads the tp fields of the return, 'Y' the
// prep fields of the options. PNAM prints the firm and falls back to the person's name only when
// the firm is blank and the self-employed mark is exactly 'X'.
TEST_F(PrintedValues, PreparerFromTheReturnOrTheOptions) {
  fNY201.tpcode = 'N';
  fNY201.tpse = 'X';
  put_text(fNY201.tpfirm, "");
  put_text(fNY201.tpname, "JANE DOE");
  put_text(fNY201.tpaddr, "1 MAIN ST");
  put_text(fNY201.tpcity, "");
  put_text(fNY201.tpstate, "NY");
  put_text(fNY201.tpzip, "10001");
  EXPECT_EQ(trimmed(named("PNAM")), "JANE DOE") << "self-employed without a firm";
  EXPECT_EQ(named("PSE"), "X");
  EXPECT_EQ(named("PACSZ"), "1 MAIN ST, NY 10001") << "a blank city leaves no doubled separator";
  EXPECT_EQ(named("PADRX"), "1 MAIN ST NY");
  EXPECT_EQ(named("PCSZ35"), " NY 10001") << "a blank city leaves the separator after it";
  put_text(fNY201.tpfirm, "DOE TAX SERVICE");
  EXPECT_EQ(named("PNAM").substr(0, 15), "DOE TAX SERVICE");
  EXPECT_EQ(trimmed(named("PPNAM")), "JANE DOE") << "the preparer's own name beside the firm";

  // The return still holds DOE TAX SERVICE and JANE DOE here, so the blank PNAM below also shows
  // that an empty options block does not borrow from the return.
  fNY201.tpcode = 'Y';
  std::strcpy(self_empl, "x");
  put_text(prep_firm, "");
  put_text(prep_name, "OPT PREPARER");
  put_text(prep_addr, "2 OAK AVE");
  put_text(prep_city, "TROY");
  put_text(prep_st, "NY");
  put_text(prep_zip, "12180");
  EXPECT_EQ(named("PSE"), "X") << "upper case";
  EXPECT_EQ(named("PNAM").substr(0, 15), "               ") << "a lower-case x is not self-employed";
  std::strcpy(self_empl, "X");
  EXPECT_EQ(named("PNAM").substr(0, 12), "OPT PREPARER");
  put_text(prep_firm, "OPT FIRM");
  EXPECT_EQ(named("PNAM").substr(0, 8), "OPT FIRM");
  EXPECT_EQ(trimmed(named("PPNAM")), "OPT PREPARER") << "firm and person from the same block";
  EXPECT_EQ(named("PACSZ"), "2 OAK AVE, TROY NY 12180");
  EXPECT_EQ(named("PCTY"), "TROY                ") << "as stored, 20 characters";
}

}  // namespace
