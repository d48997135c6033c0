// Priming returns from federal returns written by the test writer: identity, income and
// preparer fields of the three main forms, wage and distribution statements, localities,
// exempt interest and dividends, whole-dollar rounding, priming twice, malformed files
// (message 28, what was primed kept), a missing file (message 10, nothing changed), long
// texts, unknown entry types, and the current form and copy kept.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "copies_fixture.h"
#include "files/save.h"
#include "forms/NYroot1_copies.h"
#include "forms/formhdlr_swap.h"
#include "prime/nyprime.h"
#include "prime/primest.h"
#include "r92_writer.h"
#include "shell/calccmd_members.h"

using namespace ny92;
using ny92::test::r92;

namespace {

// The three main forms are numbered below 4 and the supporting forms from 4 up. value() relies on
// that split to decide whether a copy has to be loaded before it is read.
constexpr int kIT201 = 1, kIT200 = 2, kIT203 = 3, kIT220 = 8, kWS3 = 16;

// One member expected after priming: its form kind (0: the main record), name and value as
// text (numbers in decimal, texts with trailing blanks cut).
struct Want {
  // Zero is resolved through actforms[0].aform when the value is read, so the same expectation
  // works for whichever main form the test started.
  int kind;
  const char* member;
  // Amounts are held in cents, so 250.25 in the federal text is expected as "25025". A kind that
  // the return has no copy of reads as "none", which keeps it apart from a zero amount.
  std::string value;
};

// Runs primest_main() on small federal returns. A test calls start_return() for a main form, then
// prime(), which writes the file, names it in cfile and primes, and then compares members through
// value() or expect(). The settings primest_main() depends on, whole_dol, d_federal and cfile, are
// globals, so they must be in place before the call.
class Prime : public ny92::testing::CopiesFixture {
 protected:
  void SetUp() override {
    std::memcpy(saved_whole_, whole_dol, sizeof whole_dol);
    // Whole-dollar rounding is off unless a test turns it on; otherwise 250.25 could not come out
    // as 25025.
    std::strcpy(whole_dol, "N");
    install(ny92::testing::home_file("NY92.S92"));
    // Drive D: stands for the d directory of the temporary tree, which is where prime() puts its
    // files.
    std::strcpy(d_federal, "D:\\");
  }
  void TearDown() override {
    // whole_dol is a global that outlives the test, so it gets its earlier value back here.
    std::memcpy(whole_dol, saved_whole_, sizeof whole_dol);
    CopiesFixture::TearDown();
  }

  // Writes the federal return on D: as name.R92 and primes the return from it.
  int prime(const std::string& description, const std::string& name = "FED") {
    // Writing under the same name replaces the previous file, so a test may prime many times
    // without cleaning up.
    tmp.put("d/" + name + ".R92", r92(description));
    return prime_file(name);
  }
  // Primes from a file by name without writing it, for tests that supply raw bytes or want the
  // file to be absent.
  int prime_file(const std::string& name) {
    // cfile holds exactly eight characters, blank-padded, and a NUL: "FED" becomes "FED" and five
    // blanks. The nine bytes copied below are those eight and the terminator, and a longer name
    // would be cut to eight.
    std::string padded = (name + "        ").substr(0, 8);
    std::memcpy(cfile, padded.c_str(), 9);
    // The result is 1 when the whole file was primed and 0 when priming stopped with a message.
    return primest_main();
  }

  // The member's value as text; supporting kinds are read from their first copy ("none"
  // when the return has no copy of the kind).
  static std::string value(int kind, const char* member) {
    int k = kind ? kind : actforms[0].aform;
    // A supporting form has to be brought into memory before its record can be read. This makes
    // that form and its first copy current, so a test about the current form must look at frminmem
    // and the buffers before it asks for such a value.
    if (k >= 4) {
      if (!form[k].inuse) return "none";
      load_forms(k);
      load_data(k, form[k].firstcpy);
    }
    const Member* m = find_member(k, member);
    // A misspelt member name gives a text that no expectation matches, so the comparison fails and
    // shows the name.
    if (!m) return std::string("no member ") + member;
    const char* at = static_cast<const char*>(record_of(k)) + m->offset;
    switch (m->type) {
      case FieldType::text: {
        // A text member has size characters and a terminator, so the scan is bounded by size + 1
        // and cannot run into the next member.
        std::string s(at, strnlen(at, m->size + 1));
        // For an empty or all-blank text find_last_not_of() gives npos, and adding 1 wraps to 0,
        // so the result is an empty string.
        return s.substr(0, s.find_last_not_of(' ') + 1);
      }
      case FieldType::character: return std::string(1, *at);
      case FieldType::int16: {
        int16_t v;
        // Copying the bytes avoids reading a number through a pointer that may not be aligned for
        // its type.
        std::memcpy(&v, at, 2);
        return std::to_string(v);
      }
      // Every type not named above is read as a 32-bit number, so a new member type of another
      // width needs a case of its own.
      default: {
        int32_t v;
        std::memcpy(&v, at, 4);
        return std::to_string(v);
      }
    }
  }
  // Uses EXPECT, so one run reports all the wrong members of a case and not just the first.
  static void expect(const std::vector<Want>& want, const std::string& name) {
    for (const Want& w : want)
      EXPECT_EQ(value(w.kind, w.member), w.value) << name << ": " << w.member;
  }

  // Must be at least as large as whole_dol, because SetUp() copies sizeof whole_dol bytes into it.
  char saved_whole_[2] = {};
};

// ---- fields of the federal returns ----------------------------------------------------------

struct FieldCase {
  const char* name;
  // The main form that is primed. The same federal field can land in different members, or in
  // none, depending on it.
  int main;
  // Input for the test writer: F opens a federal form kind, and the lines after it give an entry
  // type, a field number and a value for that form until the next F.
  const char* federal;
  std::vector<Want> want;
};

// The identity fields of federal form kind 1. Exemptions are a sum: fields 79, 80 and 81 hold 1, 2
// and 1, which gives exemp 4. The X in field 7 comes out as adep Y. The text ends with form 1
// still open, so a caller can append more fields of that form.
const char* const kIdentity1 = R"(
  H Smith 1992 federal
  F 1
  A 0 JOHN
  A 1 SMITH
  A 2 123-45-6789
  A 3 ENGINEER
  A 5 04/01/50
  A 9 MARY
  A 18 12 MAIN ST
  A 19 ALBANY
  A 20 NY
  A 21 12201
  B 22 2
  B 7 X
  I 79 1
  I 80 2
  I 81 1
  I 83 4
  Y 229 X
  B 230 X
  A 231 TAX FIRM
  A 240 123456
)";

// Several federal fields may add into one member. On IT-200, line7 is 100 and 50 from fields 130
// and 131 of form 1 plus 25 from field 109 of form 2, or 17500 cents; qualchild is 2 from form 18
// plus 1 from form 39. Federal forms 30 and 57 fill IT-220 and the worksheet, which priming itself
// adds to the return. The minimum tax goes to the b column on IT-201 and to the a column on
// IT-203, and the other column stays 0.
TEST_F(Prime, FieldsOfTheFederalReturns) {
  const std::vector<FieldCase> cases = {
      {"IT-201 from federal kind 1", kIT201,
       R"(F 1
          $ 102 30000
          $ 103 250.25
          $ 128 -100
          $ 145 1000
          $ 177 480
          A 127 PRIZES
          B 158 X)",
       {{0, "line1", "3000000"}, {0, "line2", "25025"}, {0, "line16", "-10000"}, {0, "line18", "100000"},
        {0, "fedchildcare", "48000"}, {0, "othincdesc", "PRIZES"}, {0, "feditemize", "Y"},
        {0, "adep", "N"}}},
      {"IT-201 identity, exemptions and preparer", kIT201, kIdentity1,
       {{0, "yname", "JOHN"}, {0, "lname", "SMITH"}, {0, "yssn", "123-45-6789"}, {0, "ydob", "04/01/50"},
        {0, "sname", "MARY"}, {0, "addr", "12 MAIN ST"}, {0, "zip", "12201"}, {0, "filstat", "2"},
        {0, "adep", "Y"}, {0, "exemp", "4"}, {0, "fedexempts", "4"}, {0, "tpcode", "X"},
        {0, "tpse", "X"}, {0, "tpfirm", "TAX FIRM"}, {0, "tpefin", "123456"}}},
      {"IT-201 from federal kind 2 (other field numbers)", kIT201,
       R"(F 2
          A 8 ANN
          A 16 5 ELM ST
          B 20 4
          I 77 2
          I 78 1
          I 81 3
          Y 152 X
          A 163 654321
          $ 92 21000
          $ 97 300
          $ 127 200)",
       {{0, "sname", "ANN"}, {0, "addr", "5 ELM ST"}, {0, "filstat", "4"}, {0, "exemp", "3"},
        {0, "fedexempts", "3"}, {0, "tpcode", "X"}, {0, "tpefin", "654321"}, {0, "line1", "2100000"},
        {0, "line10", "30000"}, {0, "fedchildcare", "20000"}}},
      {"itemized deductions of federal kind 3 and children", kIT201,
       R"(F 3
          $ 6 1200
          $ 14 800
          $ 10 9000
          F 18
          I 18 2
          F 39
          I 13 1)",
       {{0, "line31", "120000"}, {0, "line32", "80000"}, {0, "qualchild", "3"}}},
      {"IT-200: income lines of its own, fields 44 and 50", kIT200,
       R"(F 1
          A 0 JOHN
          $ 102 18000
          $ 123 500
          $ 130 100
          $ 131 50
          $ 177 300
          I 79 1
          I 80 1
          Y 229 X
          A 231 FIRM 200
          F 2
          $ 109 25)",
       {{0, "yname", "JOHN"}, {0, "line1", "1800000"}, {0, "line5", "50000"}, {0, "line7", "17500"},
        {0, "fedchildcare", "30000"}, {0, "exemp", "2"}, {0, "tpcode", "X"}, {0, "tpfirm", "FIRM 200"}}},
      {"IT-203: the federal column", kIT203,
       R"(F 1
          A 0 PAT
          $ 102 40000
          $ 128 75
          $ 145 120
          $ 177 90
          A 127 ROYALTIES
          I 81 2
          F 3
          $ 6 700)",
       {{0, "yname", "PAT"}, {0, "line1", "4000000"}, {0, "line16", "7500"}, {0, "line18", "12000"},
        {0, "fedchildcare", "9000"}, {0, "othincdesc", "ROYALTIES"}, {0, "exemp", "2"},
        {0, "line31", "70000"}}},
      {"minimum tax and the line 40 worksheet added to IT-201", kIT201,
       R"(F 30
          $ 28 1000
          $ 41 60
          F 57
          $ 2 5000
          $ 8 40000
          F 3
          $ 10 6000)",
       {{kIT220, "min1b", "100000"}, {kIT220, "min6b", "6000"}, {kIT220, "min1a", "0"},
        {kWS3, "sub1", "500000"}, {kWS3, "sub4", "4000000"}, {kWS3, "sub2", "600000"}}},
      {"minimum tax in column a on IT-203", kIT203,
       R"(F 30
          $ 29 250)",
       {{kIT220, "min2a", "25000"}, {kIT220, "min2b", "0"}}},
      {"fields not on the map are not written", kIT201,
       R"(F 1
          A 15 SOMEWHERE
          $ 999 5
          F 77
          $ 102 5)",
       {{0, "county", ""}, {0, "line1", "0"}}},
  };
  for (const FieldCase& c : cases) {
    // A new return for each case, because amounts and added forms of the case before would
    // otherwise show up in this one.
    start_return(c.main);
    // Nothing is worth comparing when priming itself failed, so this assertion ends the test.
    ASSERT_EQ(prime(c.federal), 1) << c.name;
    expect(c.want, c.name);
    EXPECT_EQ(shown(), "") << c.name;
  }
}

// The S record ends the reading. The name after it must not arrive, and the bad record after that
// would make priming return 0 if it were reached.
TEST_F(Prime, HeaderDescriptionAndEndRecord) {
  start_return(kIT201);
  ASSERT_EQ(prime(R"(H Jones family return
                     F 1
                     A 0 JOHN
                     S
                     A 1 NEVER READ
                     bytes 01 00)"),
            1);
  // The description is filled with blanks to 25 characters: 19 of text and 6 blanks.
  EXPECT_STREQ(cdesc, "Jones family return      ");
  EXPECT_EQ(value(0, "yname"), "JOHN");
  EXPECT_EQ(value(0, "lname"), "");
  EXPECT_EQ(std::string(cfile), "FED     ");
}

// ---- statements ------------------------------------------------------------------------------

struct StatementCase {
  const char* name;
  // A std::string, since the cases join the output of w2() and r1099() with further fields. The
  // main form is chosen by the test that runs the table.
  std::string federal;
  std::vector<Want> want;
};

// A wage statement: whose, first state box (tax, wages, code), second box.
std::string w2(char who, const char* tax1, const char* wages1, const char* code1, const char* tax2 = "0",
               const char* wages2 = "0", const char* code2 = "") {
  // The last form 43 is left open, so fields added after the returned text belong to this
  // statement. The statutory case adds field 1 that way, and the twice-primed return adds a
  // locality box.
  return std::string("F 43\nB 0 ") + who + "\n$ 35 " + tax1 + "\n$ 36 " + wages1 + "\nA 37 " + code1 +
         "\n$ 38 " + tax2 + "\n$ 39 " + wages2 + "\nA 40 " + code2 + "\n";
}

// Each state box is judged by its own code. With 900 for NJ and 300 for NY only the 300 counts,
// giving 30000 cents, and only the wages beside it reach line1a. Statements marked 1 or 2 add to
// the same totals, other marks add nothing. A statutory statement still adds its tax, 700 + 50 =
// 750.00, but no wages. For kind 45 the tax is field 17, taken when field 18 says NY.
TEST_F(Prime, WageStatements) {
  const std::vector<StatementCase> cases = {
      {"two statements of the taxpayer with New York boxes",
       (w2('1', "1500", "30000", "NY") + w2('1', "1000", "20000", "NY")),
       {{0, "line1a", "5000000"}, {0, "nywithheld", "250000"}}},
      {"the spouse's statement adds to the same lines",
       (w2('1', "1500", "30000", "NY") + w2('2', "400", "8000", "NY")),
       {{0, "line1a", "3800000"}, {0, "nywithheld", "190000"}}},
      {"second box NY, first box another state: only the second counts",
       w2('1', "900", "25000", "NJ", "300", "10000", "NY"),
       {{0, "line1a", "1000000"}, {0, "nywithheld", "30000"}}},
      {"XX and lower-case ny count as New York", (w2('1', "10", "100", "XX") + w2('2', "20", "200", "ny")),
       {{0, "line1a", "30000"}, {0, "nywithheld", "3000"}}},
      {"another state only", w2('1', "900", "25000", "CT", "5", "50", "NJ"),
       {{0, "line1a", "0"}, {0, "nywithheld", "0"}}},
      {"a statutory statement: tax counted, wages not",
       (w2('1', "700", "9000", "NY", "50", "1000", "NY") + "A 1 SCHED C, LINE 1\n"),
       {{0, "line1a", "0"}, {0, "nywithheld", "75000"}}},
      {"a statement of nobody in particular adds nothing",
       (w2('3', "700", "9000", "NY") + w2(' ', "1", "1", "NY")),
       {{0, "line1a", "0"}, {0, "nywithheld", "0"}}},
      {"other statements (kind 45) add their New York tax",
       "F 45\nB 0 2\n$ 3 99\n$ 17 120\nA 18 NY\nF 45\nB 0 1\n$ 17 5\nA 18 PA\n",
       {{0, "nywithheld", "12000"}, {0, "line1a", "0"}}},
  };
  for (const StatementCase& c : cases) {
    start_return(kIT203);
    ASSERT_EQ(prime(c.federal), 1) << c.name;
    expect(c.want, c.name);
  }
}

// Locality boxes of wage statements (41/43, 44/46) and of distribution statements (18/19).
TEST_F(Prime, Localities) {
  // Most cases leave out whose statement it is, since localities count without it. In the last
  // case the 100 belongs to the first box only: neither the second box nor the next statement has
  // a tax, and the earlier amount must not be counted again for them.
  const std::vector<StatementCase> cases = {
      {"nyc in lower case", "F 43\nB 0 1\n$ 41 250\nA 43 nyc\n", {{0, "nycwithheld", "25000"}, {0, "ywithheld", "0"}}},
      {"New York City and NEW YORK", "F 43\n$ 41 10\nA 43 New York City\n$ 44 5\nA 46 NEW YORK\n",
       {{0, "nycwithheld", "1500"}}},
      {"Yonkers in mixed case and YK", "F 43\n$ 41 30\nA 43 yOnKeRs\nF 44\n$ 18 7\nA 19 YK\n",
       {{0, "ywithheld", "3700"}, {0, "nycwithheld", "0"}}},
      {"other places count for neither", "F 43\n$ 41 30\nA 43 ALBANY\n$ 44 20\nA 46 Detroit\n",
       {{0, "ywithheld", "0"}, {0, "nycwithheld", "0"}}},
      {"both boxes: each its own tax", "F 43\n$ 41 100\nA 43 NYC\n$ 44 40\nA 46 YONKERS\n",
       {{0, "nycwithheld", "10000"}, {0, "ywithheld", "4000"}}},
      {"a locality without a tax of its own adds nothing",
       "F 43\n$ 41 100\nA 43 NYC\nA 46 NYC\nF 43\nA 43 NYC\n", {{0, "nycwithheld", "10000"}}},
  };
  for (const StatementCase& c : cases) {
    start_return(kIT201);
    ASSERT_EQ(prime(c.federal), 1) << c.name;
    expect(c.want, c.name);
  }
}

// A distribution statement: whose, taxable, rollover, flags (state-exempt, disability, early
// retirement, averaging), New York tax and box.
std::string r1099(char who, const char* taxable, const char* rollover, const char* flags = "    ",
                  const char* tax = "0", const char* code = "") {
  // Each statement opens its own form 44 and ends with a newline, so statements can be joined one
  // after another.
  std::string s = std::string("F 44\nB 0 ") + who + "\n$ 6 " + taxable + "\n$ 7 " + rollover + "\n";
  // Federal field numbers in the order of the flag positions, so "X   " marks field 23, exempt
  // from state tax, and "   X" marks field 26, averaging. Keep the array and the flag texts in
  // step.
  const int fields[] = {23, 21, 22, 26};
  // Reads four flag characters, so the text must be at least four long, with a blank for each flag
  // that is not set.
  for (int i = 0; i < 4; ++i)
    if (flags[i] != ' ') s += "B " + std::to_string(fields[i]) + " " + flags[i] + "\n";
  return s + "$ 16 " + tax + "\nA 17 " + code + "\n";
}

// The amount is the taxable part less the rollover, 5000 - 1000 = 4000.00, and goes to line27a for
// the taxpayer or line27b for the spouse. Averaging, or early retirement together with disability,
// drops it altogether, even when the state-exempt flag is set. A state-exempt 2500 - 500 appears
// on both line27a and line28.
TEST_F(Prime, DistributionStatements) {
  // Both filers over 60, so that the pension exclusion keeps the amounts on line 27.
  const std::string old = "F 1\nA 5 01/15/30\nA 14 02/20/31\nB 22 2\n";
  const std::vector<StatementCase> cases = {
      {"rollover taken from the taxable amount", (old + r1099('1', "5000", "1000")),
       {{0, "line27a", "400000"}, {0, "line27b", "0"}, {0, "line28", "0"}}},
      {"the spouse's statement", (old + r1099('2', "3000", "0")),
       {{0, "line27a", "0"}, {0, "line27b", "300000"}}},
      {"averaging: nothing", (old + r1099('1', "5000", "1000", "   X")),
       {{0, "line27a", "0"}, {0, "line28", "0"}}},
      {"early retirement and disability: nothing", (old + r1099('1', "5000", "0", "XXX ")),
       {{0, "line27a", "0"}, {0, "line28", "0"}, {0, "othsubdesc", ""}}},
      {"early retirement alone counts", (old + r1099('1', "5000", "0", "  X ")), {{0, "line27a", "500000"}}},
      {"exempt from state tax: line 28 and its description", (old + r1099('1', "2500", "500", "X   ")),
       {{0, "line27a", "200000"}, {0, "line28", "200000"}, {0, "othsubdesc", "S-2"}}},
      {"New York tax withheld", (old + r1099('2', "100", "0", "    ", "45", "NY")),
       {{0, "nywithheld", "4500"}}},
      {"two statements", (old + r1099('1', "100", "0") + r1099('1', "200", "50")),
       {{0, "line27a", "25000"}}},
  };
  for (const StatementCase& c : cases) {
    start_return(kIT201);
    ASSERT_EQ(prime(c.federal), 1) << c.name;
    expect(c.want, c.name);
  }
}

// Interest (4) and dividend (38) statements: an amount, then its exempt mark.
TEST_F(Prime, ExemptInterestAndDividends) {
  struct Case {
    const char* name;
    int main;
    const char* federal;
    const char* member;
    const char* want;
  };
  // Each mark decides only about the amount just before it. The first case adds 100, 20, 5 and
  // 7.50 to 132.50 and leaves out the 50 with a blank mark. In the third case the marks in field
  // 12 and in form 38 have no amount, so the earlier 100 must not be added again.
  const Case cases[] = {
      {"interest and dividends marked X", kIT201,
       "F 4\n$ 7 100\nB 8 X\n$ 11 50\nB 12 \n$ 41 20\nB 42 X\nF 38\n$ 1 5\nB 2 X\n$ 23 7.50\nB 24 X\n",
       "line26", "13250"},
      {"on IT-200 line 13", kIT200, "F 4\n$ 15 80\nB 16 X\n", "line13", "8000"},
      {"a mark without its amount adds nothing more", kIT203, "F 4\n$ 7 100\nB 8 X\nB 12 X\nF 38\nB 2 X\n",
       "line26", "10000"},
      {"a lower-case mark is not X", kIT201, "F 4\n$ 7 100\nB 8 x\n", "line26", "0"},
  };
  for (const Case& c : cases) {
    start_return(c.main);
    ASSERT_EQ(prime(c.federal), 1) << c.name;
    EXPECT_EQ(value(0, c.member), c.want) << c.name;
  }
}

TEST_F(Prime, WholeDollarRounding) {
  struct Case {
    char whole;
    const char* amount;
    const char* want;
  };
  // Halves round away from zero in both directions: 1234.50 becomes 1235 and -1234.50 becomes
  // -1235, while 1234.49 drops to 1234.
  const Case cases[] = {{'Y', "1234.50", "123500"},  {'Y', "-1234.50", "-123500"}, {'Y', "1234.49", "123400"},
                        {'N', "1234.50", "123450"},  {'N', "-1234.50", "-123450"}};
  for (const Case& c : cases) {
    whole_dol[0] = c.whole;
    start_return(kIT201);
    // The same amount travels two ways, as a plain mapped field to line1 and as a wage statement's
    // tax to the nywithheld total, so rounding is checked on both.
    std::string fed = std::string("F 1\n$ 102 ") + c.amount + "\nF 43\nB 0 1\n$ 35 " + c.amount +
                      "\n$ 36 " + c.amount + "\nA 37 NY\n";
    ASSERT_EQ(prime(fed), 1);
    EXPECT_EQ(value(0, "line1"), c.want) << c.whole << " " << c.amount;
    EXPECT_EQ(value(0, "nywithheld"), c.want) << c.whole << " " << c.amount;
  }
}

// Priming again from the same file gives the same return: the mapped fields of every form,
// the forms the first run added included, start from nothing again.
TEST_F(Prime, PrimingTwiceGivesTheSameAmounts) {
  // The 30000 in field 102 still belongs to form 1, which the identity text leaves open. In the
  // same way the locality box at the end belongs to the wage statement.
  const std::string fed = std::string(kIdentity1) + R"(
    $ 102 30000
    F 3
    $ 10 6000
    F 30
    $ 28 1000
    F 57
    $ 2 5000
    $ 8 40000
  )" + w2('1', "1500", "30000", "NY") + "$ 41 25\nA 43 NYC\n";
  for (int main : {kIT201, kIT203}) {
    start_return(main);
    ASSERT_EQ(prime(fed), 1);
    // Taken after the first run, since that run adds the supporting forms; only the second run
    // must leave the count alone.
    const int copies = ctr5;
    std::vector<std::string> first;
    // The order matters: the fixed checks below pick out values by position, 1 being exemp, 5
    // nycwithheld, 7 the minimum tax and 8 sub1.
    const std::vector<std::pair<int, const char*>> members = {
        {0, "line1"},      {0, "exemp"},       {0, "yname"},     {0, "line1a"}, {0, "nywithheld"},
        {0, "nycwithheld"}, {0, "line40"},     {kIT220, main == kIT201 ? "min1b" : "min1a"},
        {kWS3, "sub1"},    {kWS3, "sub2"},     {kWS3, "sub4"},   {0, "tottax"}};
    for (auto [k, m] : members) first.push_back(value(k, m));
    // Fixed values, so that two runs which both primed nothing cannot pass as equal.
    EXPECT_EQ(first[1], "4");
    EXPECT_EQ(first[5], "2500");
    EXPECT_EQ(first[7], "100000");
    EXPECT_EQ(first[8], "500000");
    // No start_return() in between: the second run works on the filled return, and sums such as
    // exemp would double if they did not start from zero again.
    ASSERT_EQ(prime(fed), 1);
    EXPECT_EQ(ctr5, copies) << "no form added twice";
    for (size_t i = 0; i < members.size(); ++i)
      EXPECT_EQ(value(members[i].first, members[i].second), first[i]) << main << " " << members[i].second;
  }
}

// ---- malformed and missing files --------------------------------------------------------------

TEST_F(Prime, BadRecordsStopWithMessage28KeepingWhatWasPrimed) {
  struct Case {
    const char* name;
    const char* tail;
    // Set where the record is bad only because the file stops. Records written after it would
    // supply the bytes it lacks.
    bool last = false;  // the file ends with the tail
  };
  // The length word counts its own two bytes, so 08 00 announces six. A field record spends five
  // of them on its header, which leaves one byte for an amount that needs four. In the same way 10
  // 00 announces fourteen data bytes where only six follow.
  const Case cases[] = {
      {"length word 1 (-1 data bytes)", "bytes 01 00 44"},
      {"length word 258 (256 data bytes)", "bytes 02 01 44 66 00 24 00"},
      {"negative length word", "bytes FF FF"},
      {"data bytes cut short", "bytes 10 00 44 66 00 24 00 01", true},
      {"a lone length byte", "bytes 07", true},
      {"an amount of one byte", "bytes 08 00 44 66 00 24 00 01"},
      {"a 16-bit number of one byte", "bytes 08 00 44 4F 00 49 00 01"},
      {"a character without a byte", "bytes 07 00 44 16 00 42 00"},
      {"a field record without its header", "bytes 05 00 44 66 00"},
      {"a form record without its kind", "bytes 03 00 46"},
      {"a header record without its description", "bytes 06 00 48 20 20 20"},
      {"a locality tax of two bytes", "F 43\nbytes 09 00 44 29 00 24 00 01 02"},
  };
  for (const Case& c : cases) {
    start_return(kIT201);
    // Good records come first, a wage statement, a name and an amount, so the checks can tell what
    // stays from what is lost.
    std::string fed = w2('1', "100", "1000", "NY") + "F 1\nA 0 JOHN\n$ 103 5\n" + c.tail + "\n";
    // Good records after the bad one, to show that reading stops there and does not skip ahead;
    // lname would otherwise be LATER.
    if (!c.last) fed += "$ 104 7\nA 1 LATER\n";
    clear_message();
    EXPECT_EQ(prime(fed), 0) << c.name;
    EXPECT_EQ(shown(), text_of(28)) << c.name;
    EXPECT_EQ(value(0, "yname"), "JOHN") << c.name;
    EXPECT_EQ(value(0, "line2"), "500") << c.name;
    EXPECT_EQ(value(0, "lname"), "") << c.name << ": nothing after the bad record";
    // Statement totals are gathered while reading and reach the return only after a complete read,
    // so the 100 of tax is lost although the name and line2 stay.
    EXPECT_EQ(value(0, "nywithheld"), "0") << c.name << ": totals are not moved";
    EXPECT_EQ(frminmem, kIT201) << c.name;
  }
}

// A record without data bytes carries nothing; any kind byte but H, F and S is a field record.
TEST_F(Prime, EmptyRecordsAndOtherKinds) {
  start_return(kIT201);
  // A length word of 2 means no data bytes and is passed over. The second raw record has a kind
  // byte of its own but is otherwise laid out like a field record, with the text DO for field 1.
  ASSERT_EQ(prime("F 1\nbytes 02 00\nA 0 JOHN\nbytes 09 00 5A 01 00 41 00 44 4F\n"), 1);
  EXPECT_EQ(value(0, "yname"), "JOHN");
  EXPECT_EQ(value(0, "lname"), "DO");
  start_return(kIT201);
  ASSERT_EQ(prime(""), 1) << "an empty file primes nothing";
}

TEST_F(Prime, MissingFileShowsMessage10AndChangesNothing) {
  start_return(kIT201);
  // Entries that priming would clear. They survive only if the file is opened before the mapped
  // fields are emptied.
  new_str(fNY201.yname, "MARY                ", 20);
  fNY201.line1 = 1234;
  clear_message();
  EXPECT_EQ(prime_file("NOSUCH"), 0);
  EXPECT_EQ(shown(), text_of(10));
  EXPECT_EQ(value(0, "yname"), "MARY");
  EXPECT_EQ(value(0, "line1"), "1234");
}

// Mapped fields are cleared first; fields the map does not write keep the user's entries.
TEST_F(Prime, MappedFieldsClearedOthersKept) {
  start_return(kIT201);
  new_str(fNY201.yname, "OLD NAME            ", 20);
  new_str(fNY201.county, "ALBANY         ", 15);
  fNY201.line1 = 99;
  fNY201.exemp = 7;
  // The file holds the last name alone, so any other mapped field still filled afterwards would be
  // left over from before.
  ASSERT_EQ(prime("F 1\nA 1 SMITH\n"), 1);
  EXPECT_EQ(value(0, "yname"), "");
  EXPECT_EQ(value(0, "line1"), "0");
  EXPECT_EQ(value(0, "exemp"), "0");
  EXPECT_EQ(value(0, "county"), "ALBANY");
  EXPECT_EQ(value(0, "lname"), "SMITH");

  // IT-200's map has no feditemize: the answer is the user's, not turned into "N".
  start_return(kIT200);
  // Field 158 fills feditemize on IT-201 but is not mapped here, so the Y seen afterwards is the
  // one set on this line.
  fNY201.feditemize = 'Y';
  ASSERT_EQ(prime("F 1\nB 158 X\n"), 1);
  EXPECT_EQ(value(0, "feditemize"), "Y");
  EXPECT_EQ(value(0, "adep"), "N") << "adep is on the map: blank becomes N";
}

// A text is cut to its field's width and ends at a NUL; nothing past the field changes.
TEST_F(Prime, LongTextsAreCutToTheField) {
  start_return(kIT201);
  const std::string long_name(200, 'Q');
  // Three ways a text can miss its field: 200 characters for 20, NEW YORK for a state of two, and
  // a NUL after AB with more bytes behind it. The last is cut at the NUL and filled with blanks to
  // 20.
  ASSERT_EQ(prime("F 1\nA 0 " + long_name + "\nA 20 NEW YORK\nbytes 0C 00 44 01 00 41 00 41 42 00 43 44\n"), 1);
  EXPECT_EQ(value(0, "yname"), std::string(20, 'Q'));
  EXPECT_EQ(fNY201.yname[20], '\0');
  EXPECT_EQ(value(0, "state"), "NE");
  EXPECT_EQ(value(0, "lname"), "AB");
  EXPECT_EQ(std::string(fNY201.lname), "AB" + std::string(18, ' '));
  EXPECT_EQ(value(0, "yssn"), "");
}

TEST_F(Prime, UnknownEntryTypesAreReportedAndSkipped) {
  start_return(kIT201);
  const uint8_t amount[4] = {1, 0, 0, 0};
  ::testing::internal::CaptureStderr();
  // An unknown type is reported on stderr and still gives 1, so the caller carries on with the
  // file.
  EXPECT_EQ(prime_special('Q', amount, 0, 4), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "\nNYPRIME TYPE UNKNOWN - Q\n");

  // A common-map entry with a code outside the table: reported, and reading goes on.
  primetbl* e = &primerCOMMON[srchtbl(primerCOMMON, 44, 6)];
  // This call with zeros follows each table lookup in these tests, before the table is used again.
  // Keep the two together.
  srchtbl(primerCOMMON, 0, 0);
  const uint8_t saved = e->fedtype;
  // The common map is shared by all tests, so the altered code is put back before any result is
  // checked.
  e->fedtype = 'q';
  ::testing::internal::CaptureStderr();
  // Field 6 of form 44 meets the altered entry; the name in form 1 after it shows that reading
  // went on.
  int primed = prime("F 44\nB 0 1\n$ 6 100\nF 1\nA 0 JOHN\n");
  std::string err = ::testing::internal::GetCapturedStderr();
  e->fedtype = saved;
  EXPECT_EQ(primed, 1);
  EXPECT_EQ(err, "\nPRIMEST TYPE UNKNOWN - q\n");
  EXPECT_EQ(value(0, "yname"), "JOHN");
  EXPECT_EQ(value(0, "line27a"), "0");
}

// The form screen and copy current before priming are current again afterwards, also when
// priming added forms or stopped at a bad record.
TEST_F(Prime, CurrentFormAndCopyKept) {
  // The empty tail lets priming finish; the other one stops it with a bad record after both forms
  // have been filled.
  for (const char* tail : {"", "bytes 01 00"}) {
    start_return(kIT201);
    // The worksheet is added and made current as if the user had it open, so priming has to work
    // on other forms and then come back to it.
    ASSERT_GT(add_form(kWS3), 0);
    ASSERT_EQ(load_forms(kWS3), 1);
    ASSERT_EQ(load_data(kWS3, form[kWS3].firstcpy), 1);
    // The result is not checked, since it differs between the two tails.
    prime(std::string("F 30\n$ 28 1000\nF 57\n$ 2 5000\n") + tail);
    EXPECT_EQ(frminmem, kWS3) << tail;
    EXPECT_EQ(datainbuff, kWS3) << tail;
    EXPECT_EQ(form[kWS3].copyinmem, form[kWS3].firstcpy) << tail;
    // The copy in memory must hold the primed 5000.00, not what it held before priming.
    EXPECT_EQ(u.fNYWS3.sub1, 500000) << tail;
    EXPECT_EQ(form[kIT220].inuse, 1) << tail;
  }
}

TEST_F(Prime, PrimedFlags) {
  start_return(kIT201);
  ASSERT_EQ(prime("F 1\nA 0 JOHN\n"), 1);
  // Looks up the entry for form 1, field 0, the only field the file supplies. Field 1 of the same
  // form is on the map but not in the file, so its flag must be N.
  int i = srchtbl(primerNY201, 1, 0);
  srchtbl(primerNY201, 0, 0);
  ASSERT_GE(i, 0);
  EXPECT_EQ(primerNY201[i].primed, 'Y');
  int j = srchtbl(primerNY201, 1, 1);
  srchtbl(primerNY201, 0, 0);
  EXPECT_EQ(primerNY201[j].primed, 'N');
}

}  // namespace

namespace {

// The fuzz harness's seed corpus and every crash it ever found, primed into each main form:
// each primes (1) or stops with a message (0), and the return stays usable.
TEST_F(Prime, FuzzCorpusAndCrashesReplay) {
  namespace fs = std::filesystem;
  int files = 0;
  for (const char* sub : {"fuzz/corpus/r92", "fuzz/crashes/r92"}) {
    const fs::path dir = fs::path(NY92_SOURCE_DIR) / sub;
    // A directory that does not exist is passed over; the count at the end still fails the test if
    // too few files were replayed.
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      ++files;
      // Binary mode, because the records are raw bytes and must reach the temporary file
      // unchanged.
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      for (int main : {kIT201, kIT200, kIT203}) {
        start_return(main);
        tmp.put("d/REPLAY.R92", bytes.str());
        clear_message();
        int r = prime_file("REPLAY");
        EXPECT_TRUE(r == 0 || r == 1) << entry.path();
        // Checked both ways: a stop must show message 28, and a completed run must not. The file
        // always exists here, so any other message on a stop is a failure too.
        EXPECT_EQ(r == 0, shown() == text_of(28)) << entry.path() << " on form " << main;
        EXPECT_EQ(frminmem, main) << entry.path();
      }
    }
  }
  EXPECT_GE(files, 9) << "the seed corpus is missing";
}

}  // namespace
