// The resident return IT-201's computation: household credits, ages, the pension exclusion,
// guarded lines, statement markers, payments with penalty, the preparer block, two whole
// returns worked by hand, and the tax computation worksheet added and removed with income.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc/NYcalc1.h"
#include "calc/NYcalc_201.h"
#include "calc/NYrecalc.h"
#include "calc/recalc0.h"
#include "copies_fixture.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/reset.h"
#include "options/parms.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

int field(const char* name) {
  auto found = find_fields(1, name);
  EXPECT_FALSE(found.empty()) << name;
  return found.empty() ? 0 : found.front();
}

void set_text(char* dst, size_t size, const char* text) {
  std::memset(dst, 0, size);
  new_str(dst, text, static_cast<int>(size) - 1);
}
#define SET_TEXT(member, text) set_text(member, sizeof member, text)

// A blank main record of a single filer, no flags, no supporting copies, cents.
class Calc201 : public ::testing::Test {
 protected:
  void SetUp() override {
    std::strcpy(whole_dol, "N");
    for (auto& f : form) f = table4{};
    reset_return();
    fNY201.filstat = '1';
  }
  void TearDown() override {
    std::strcpy(whole_dol, "N");
    for (auto& f : form) f = table4{};
  }
};

// ---- household credits ---------------------------------------------------------------------

TEST_F(Calc201, StateHouseholdCredit) {
  struct TestCase {
    char filstat, adep, whole;
    int32_t agi;
    int16_t count;
    int32_t expected;
  } cases[] = {
      {'2', 'N', 'N', 2200000, 3, 8000},  // 5000 + 3 x 1000: the bound is in its own row
      {'2', 'N', 'N', 2200001, 3, 7000},  // 4000 + 3 x 1000
      {'2', 'N', 'N', 2000000, 3, 9000},  // 4500 + 3 x 1500
      {'5', 'N', 'N', 3200000, 2, 2500},  // 1500 + 2 x 500
      {'4', 'N', 'N', 3200001, 2, 0},
      {'2', 'N', 'N', -100, 1, 9000},     // a loss is below the first bound
      {'1', 'N', 'N', 500000, 4, 7500},   // single: one amount, no per-exemption part
      {'1', 'N', 'N', 500001, 4, 6000},
      {'1', 'N', 'N', 2800000, 1, 2000},
      {'1', 'N', 'N', 2800001, 1, 0},
      {'3', 'N', 'N', 600000, 1, 3750},   // (6000 + 1500) / 2
      {'3', 'N', 'Y', 600000, 1, 3800},   // halved, then rounded to whole dollars
      {'2', 'Y', 'N', 400000, 3, 0},      // a dependent gets none
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(std::string("filstat ") + c.filstat + " adep " + c.adep + " whole " + c.whole +
                 " agi " + std::to_string(c.agi) + " count " + std::to_string(c.count));
    fNY201.filstat = c.filstat;
    fNY201.adep = c.adep;
    whole_dol[0] = c.whole;
    EXPECT_EQ(state_hshld_credit(c.agi, c.count), c.expected);
  }
}

TEST_F(Calc201, CityHouseholdCredit) {
  struct TestCase {
    char filstat, adep, nyctax, whole;
    int32_t agi;
    int16_t count;
    int32_t expected;
  } cases[] = {
      {'1', 'N', 'Y', 'N', 749999, 3, 1500},
      {'1', 'N', 'Y', 'N', 750000, 3, 1000},  // the 1500 bracket ends below 750000
      {'1', 'N', 'Y', 'N', 999999, 3, 1000},
      {'1', 'N', 'Y', 'N', 1000000, 3, 0},
      {'2', 'N', 'Y', 'N', 1499999, 2, 10000},
      {'2', 'N', 'Y', 'N', 1500000, 2, 5000},
      {'4', 'N', 'Y', 'N', 1999999, 2, 3000},
      {'5', 'N', 'Y', 'N', 2000000, 2, 0},
      {'3', 'N', 'Y', 'N', 1600000, 1, 1250},  // 2500 halved with percent_of
      {'3', 'N', 'Y', 'Y', 1600000, 1, 1300},  // ... which rounds with whole dollars
      {'2', 'N', 'N', 'N', 1000000, 2, 0},     // not a city resident
      {'2', 'Y', 'Y', 'N', 1000000, 2, 0},     // a dependent
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(std::string("filstat ") + c.filstat + " adep " + c.adep + " nyctax " + c.nyctax +
                 " whole " + c.whole + " agi " + std::to_string(c.agi) + " count " +
                 std::to_string(c.count));
    fNY201.filstat = c.filstat;
    fNY201.adep = c.adep;
    fNY201.nyctax = c.nyctax;
    whole_dol[0] = c.whole;
    EXPECT_EQ(city_hshld_credit(c.agi, c.count), c.expected);
  }
}

// Both credits take mfsln19 + line19 and mfsln6e + fedexempts, and the two MFS fields count
// only for filing status "3".
TEST_F(Calc201, SeparateReturnAddsTheSpouseFigures) {
  fNY201.line1 = 1300000;  // line19
  fNY201.fedexempts = 1;
  fNY201.mfsln19 = 300000;
  fNY201.mfsln6e = 2;
  fNY201.nyctax = 'Y';
  fNY201.filstat = '3';
  calc_NY201();
  EXPECT_EQ(fNY201.mfsln19, 300000);
  EXPECT_EQ(fNY201.mfsln6e, 2);
  EXPECT_EQ(fNY201.line53, 4500);  // agi 1600000, 3 exemptions: (4500 + 3 x 1500) / 2
  EXPECT_EQ(fNY201.line60, 3750);  // 3 x 2500, halved
  fNY201.filstat = '1';
  calc_NY201();
  EXPECT_EQ(fNY201.mfsln19, 0);
  EXPECT_EQ(fNY201.mfsln6e, 0);
  EXPECT_EQ(fNY201.line53, 4500);  // single, agi 1300000
  EXPECT_EQ(fNY201.line60, 0);     // single, agi 1000000 or more
}

// The household credits' count mfsln6e + fedexempts is held at 32767 on every main form (as
// IT-2105 holds its own): a count that wrapped to a negative number gave a negative credit,
// which raised the tax.
TEST_F(Calc201, HouseholdCountHeldAtItsLimitOnEveryMainForm) {
  struct TestCase {
    const char* form;
    void (*compute)();
    int32_t xNY201::*state;
    int32_t xNY201::*city;  // nullptr: the form has no city household credit
  } cases[] = {
      {"IT-201", calc_NY201, &xNY201::line53, &xNY201::line60},
      {"IT-200", calc_NY200, &xNY201::line21, &xNY201::line24},
      {"IT-203", calc_NY203, &xNY201::line53, nullptr},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.form);
    SetUp();
    fNY201.filstat = '3';
    fNY201.nyctax = 'Y';
    fNY201.fedexempts = 32767;
    fNY201.mfsln6e = 5;
    fNY201.mfsln19 = 100000;
    c.compute();
    EXPECT_EQ(fNY201.*c.state, state_hshld_credit(100000, 32767));
    EXPECT_GT(fNY201.*c.state, 0);
    if (c.city) {
      EXPECT_EQ(fNY201.*c.city, city_hshld_credit(100000, 32767));
    }
  }
}

// ---- ages and the pension exclusion -----------------------------------------------------------

TEST_F(Calc201, AgeOfReadsYearAndMonth) {
  struct TestCase {
    const char* date;
    int16_t age, year, month;
  } cases[] = {
      {"05/10/33", 59, 33, 5}, {"12/31/32", 60, 32, 12}, {"        ", 0, 0, 0},
      {"07/04/92", 0, 92, 7},  {"01/01/00", 0, 0, 1},    {"03/01/95", -3, 95, 3},
      {"", 0, 0, 0},           {"06/", 0, 0, 6},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(std::string("date '") + c.date + "'");
    yy = mm = -1;
    EXPECT_EQ(AgeOf(c.date), c.age);
    EXPECT_EQ(yy, c.year);
    EXPECT_EQ(mm, c.month);
  }
}

TEST_F(Calc201, PensionExclusionByAge) {
  struct TestCase {
    char filstat;
    const char *ydob, *sdob;
    int32_t typed_a, typed_b, expected_a, expected_b;
  } cases[] = {
      {'1', "05/10/33", "", 2500000, 0, 2000000, 0},   // 59, born in May: up to 20,000
      {'1', "05/10/33", "", 1500000, 0, 1500000, 0},
      {'1', "06/10/33", "", 1500000, 0, 0, 0},         // 59, born in June: none
      {'1', "12/31/32", "", 2000001, 0, 2000000, 0},   // 60, any month
      {'1', "        ", "", 500000, 0, 0, 0},          // blank date
      {'2', "12/31/50", "01/02/20", 100, 2500000, 0, 2000000},
      {'2', "12/31/50", "06/02/33", 100, 100000, 0, 0},
      {'4', "01/01/20", "01/02/20", 100, 100000, 100, 0},  // spouse only on a joint return
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(std::string("filstat ") + c.filstat + " ydob '" + c.ydob + "' sdob '" + c.sdob +
                 "' typed " + std::to_string(c.typed_a) + "/" + std::to_string(c.typed_b));
    fNY201.filstat = c.filstat;
    SET_TEXT(fNY201.ydob, c.ydob);
    SET_TEXT(fNY201.sdob, c.sdob);
    fNY201.line27a = c.typed_a;
    fNY201.line27b = c.typed_b;
    calc_NY201();
    EXPECT_EQ(fNY201.line27a, c.expected_a);
    EXPECT_EQ(fNY201.line27b, c.expected_b);
    EXPECT_EQ(fNY201.line27, c.expected_a + c.expected_b);
  }
}

// ---- guarded lines -------------------------------------------------------------------------

// A line with its flag byte set keeps what it holds; with the flag clear it is recomputed.
// The return: single, 20,000 dollars of wages, NYC and Yonkers resident, 1 exemption.
TEST_F(Calc201, GuardedLinesKeepTypedAmounts) {
  struct TestCase {
    const char* line;
    int32_t xNY201::*member;
    int32_t computed;  // the line's figure when its flag is clear
  } cases[] = {
      {"line24", &xNY201::line24, 5000},    // line4
      {"line27a", &xNY201::line27a, 0},     // no birth date
      {"line27b", &xNY201::line27b, 0},     // not a joint return
      {"line47", &xNY201::line47, 600000},  // standard deduction
      {"line50", &xNY201::line50, 1300000},  // line30 2000000 - 600000 - 100000
      {"line53", &xNY201::line53, 4000},     // single, agi 2005000
      {"line59", &xNY201::line59, 0},        // nyctax "N" below
      {"line60", &xNY201::line60, 0},
      {"line64", &xNY201::line64, 0},        // yonktax "N" below
  };
  for (const TestCase& c : cases) {
    for (uint8_t flag : {uint8_t{0}, uint8_t{0x80}, uint8_t{7}}) {
      SCOPED_TRACE(std::string(c.line) + " flag " + std::to_string(flag));
      SetUp();
      fNY201.line1 = 2000000;
      fNY201.line4 = 5000;
      fNY201.exemp = 1;
      fNY201.nyctax = 'N';
      fNY201.yonktax = 'N';
      fNY201.*c.member = 77700;
      pNY201[field(c.line)] = flag;
      calc_NY201();
      EXPECT_EQ(fNY201.*c.member, flag ? 77700 : c.computed);
    }
  }
}

// With line47 guarded the deduction boxes keep whatever they held.
TEST_F(Calc201, GuardedDeductionLeavesTheBoxes) {
  fNY201.line39 = 900000;  // itemized above the standard deduction
  fNY201.standard = 'X';
  fNY201.itemize = ' ';
  pNY201[field("line47")] = 0x80;
  fNY201.line47 = 123;
  calc_NY201();
  EXPECT_EQ(fNY201.line47, 123);
  EXPECT_EQ(fNY201.standard, 'X');
  EXPECT_EQ(fNY201.itemize, ' ');
  pNY201[field("line47")] = 0;
  calc_NY201();
  EXPECT_EQ(fNY201.line47, 900000);
  EXPECT_EQ(fNY201.itemize, 'X');
  EXPECT_EQ(fNY201.standard, ' ');
}

// ---- descriptions and small rules -------------------------------------------------------------

TEST_F(Calc201, StatementMarkersFollowTheFlags) {
  SET_TEXT(fNY201.othincdesc, "Prize money              ");
  SET_TEXT(fNY201.fedadjdesc, "see stmt 2          ");
  SET_TEXT(fNY201.othadddesc, "SEE STATEMENT       ");
  SET_TEXT(fNY201.othsubdesc, "Seeds and plants    ");
  calc_NY201();
  // No flags: othincdesc is never cleared; the others lose a marker and keep other text.
  EXPECT_STREQ(fNY201.othincdesc, "Prize money              ");
  EXPECT_STREQ(fNY201.fedadjdesc, std::string(20, ' ').c_str());
  EXPECT_STREQ(fNY201.othadddesc, std::string(20, ' ').c_str());
  EXPECT_STREQ(fNY201.othsubdesc, "Seeds and plants    ");

  for (const char* line : {"line16", "line18", "line22", "line28"}) pNY201[field(line)] = 3;
  calc_NY201();
  EXPECT_STREQ(fNY201.othincdesc, "See Statement            ");
  EXPECT_STREQ(fNY201.fedadjdesc, "See Statement       ");
  EXPECT_STREQ(fNY201.othadddesc, "See Statement       ");
  EXPECT_STREQ(fNY201.othsubdesc, "See Statement       ");

  std::memset(pNY201, 0, sizeof pNY201);
  calc_NY201();
  EXPECT_STREQ(fNY201.othincdesc, "See Statement            ");  // stays
  EXPECT_STREQ(fNY201.othsubdesc, std::string(20, ' ').c_str());
}

TEST_F(Calc201, WildlifeGoesToWholeDollarsEvenWithCents) {
  struct TestCase {
    int32_t typed, expected;
  } cases[] = {{1050, 1100}, {1049, 1000}, {-150, -200}, {0, 0}};
  for (const TestCase& c : cases) {
    SCOPED_TRACE("wildlife " + std::to_string(c.typed));
    fNY201.wildlife = c.typed;
    calc_NY201();
    EXPECT_EQ(fNY201.wildlife, c.expected);
    EXPECT_EQ(fNY201.tottax, c.expected);
  }
}

TEST_F(Calc201, DependentFlagSettlesOnYesOrNo) {
  for (char typed : {'\0', ' ', 'N', 'n', 'Y'}) {
    fNY201.adep = typed;
    calc_NY201();
    EXPECT_EQ(fNY201.adep, typed == 'Y' ? 'Y' : 'N') << "adep " << int(typed);
  }
}

// The city and Yonkers taxes of supporting copies: the carried amounts of copies 1 to inuse;
// with no copy the lines keep what they hold.
TEST_F(Calc201, CarriedCityAndYonkersTaxes) {
  fSAVE.sv_nyctax[1] = 30000;
  fSAVE.sv_nyctax[2] = 4000;
  fSAVE.sv_yktax[1] = 500;
  fSAVE.sv_yktax[2] = 60;
  struct TestCase {
    uint8_t nyc_copies, yk_copies;
    int32_t line62, line65;
  } cases[] = {{0, 0, 111, 222}, {1, 2, 30000, 560}, {2, 1, 34000, 500}};
  for (const TestCase& c : cases) {
    SCOPED_TRACE("copies " + std::to_string(c.nyc_copies) + "/" + std::to_string(c.yk_copies));
    form[9].inuse = c.nyc_copies;
    form[10].inuse = c.yk_copies;
    fNY201.line62 = 111;
    fNY201.line65 = 222;
    calc_NY201();
    EXPECT_EQ(fNY201.line62, c.line62);
    EXPECT_EQ(fNY201.line65, c.line65);
    EXPECT_EQ(fNY201.line67, c.line62 + c.line65);
    EXPECT_EQ(fNY201.tottax, c.line62 + c.line65);
  }
}

// ---- payments, refund, balance due and penalty -------------------------------------------------

// The total tax here is line57 (written by the attachment, read by this form); payments are
// New York withholding.
TEST_F(Calc201, RefundBalanceDueAndPenalty) {
  struct TestCase {
    int32_t tottax, paid, applied, penalty;
    int32_t overpaid, applied_after, refund, balancedue;
    char checkbox;
  } cases[] = {
      {10000, 15000, 8000, 0, 5000, 5000, 0, 0, ' '},      // applied cut to the overpayment
      {10000, 15000, 1000, 0, 5000, 1000, 4000, 0, ' '},
      {10000, 10000, 300, 0, 0, 0, 0, 0, ' '},             // paid exactly: nothing over
      {10000, 15000, 0, 5000, 5000, 0, 0, 0, 'X'},         // penalty equal to the refund
      {10000, 15000, 0, 6000, 5000, 0, 0, 1000, 'X'},      // penalty above the refund
      {10000, 15000, 0, 2000, 5000, 0, 3000, 0, 'X'},      // taken from the refund
      {10000, 4000, 0, 700, 0, 0, 0, 6700, 'X'},           // added to the balance due
      {10000, 4000, 0, -5, 0, 0, 0, 6000, ' '},
      {10000, 10000, 0, 100, 0, 0, 0, 100, 'X'},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE("tax " + std::to_string(c.tottax) + " paid " + std::to_string(c.paid) +
                 " applied " + std::to_string(c.applied) + " penalty " + std::to_string(c.penalty));
    fNY201.line57 = c.tottax;
    fNY201.nywithheld = c.paid;
    fNY201.applied = c.applied;
    fNY201.penalty = c.penalty;
    fNY201.checkbox = '?';
    calc_NY201();
    EXPECT_EQ(fNY201.tottax, c.tottax);
    EXPECT_EQ(fNY201.totpaid, c.paid);
    EXPECT_EQ(fNY201.overpaid, c.overpaid);
    EXPECT_EQ(fNY201.applied, c.applied_after);
    EXPECT_EQ(fNY201.refund, c.refund);
    EXPECT_EQ(fNY201.balancedue, c.balancedue);
    EXPECT_EQ(fNY201.checkbox, c.checkbox);
    EXPECT_EQ(fNY201.penalty, c.penalty);
  }
}

// ---- paid preparer ---------------------------------------------------------------------------

TEST_F(Calc201, PreparerCopiedFromTheOptionsWhenAsked) {
  struct Saved {
    char se[2], firm[31], eid[12], name[31], addr[31], city[21], st[3], zip[11], ssn[12],
        phone[13], efid[7];
  } saved;
  std::memcpy(saved.se, self_empl, sizeof saved.se);
  std::memcpy(saved.firm, prep_firm, sizeof saved.firm);
  std::memcpy(saved.eid, prep_eid, sizeof saved.eid);
  std::memcpy(saved.name, prep_name, sizeof saved.name);
  std::memcpy(saved.addr, prep_addr, sizeof saved.addr);
  std::memcpy(saved.city, prep_city, sizeof saved.city);
  std::memcpy(saved.st, prep_st, sizeof saved.st);
  std::memcpy(saved.zip, prep_zip, sizeof saved.zip);
  std::memcpy(saved.ssn, prep_ssn, sizeof saved.ssn);
  std::memcpy(saved.phone, prep_phone, sizeof saved.phone);
  std::memcpy(saved.efid, prep_efid, sizeof saved.efid);

  std::strcpy(self_empl, "x");
  std::strcpy(prep_firm, "Ledger & Sons                 ");
  std::strcpy(prep_eid, "12-3456789 ");
  std::strcpy(prep_name, "Pat Preparer");
  std::strcpy(prep_addr, "1 Main St");
  std::strcpy(prep_city, "Albany");
  std::strcpy(prep_st, "NY");
  std::strcpy(prep_zip, "12207");
  std::strcpy(prep_ssn, "123-45-6789");
  std::strcpy(prep_phone, "518-555-0100");
  std::strcpy(prep_efid, "123456");

  fNY201.tpcode = 'N';
  SET_TEXT(fNY201.tpname, "Typed Name");
  calc_NY201();
  EXPECT_STREQ(fNY201.tpname, "Typed Name");
  EXPECT_EQ(fNY201.tpse, '\0');

  fNY201.tpcode = 'Y';
  calc_NY201();
  EXPECT_EQ(fNY201.tpse, 'X');
  EXPECT_STREQ(fNY201.tpfirm, "Ledger & Sons                 ");
  EXPECT_STREQ(fNY201.tpeid, "12-3456789 ");
  EXPECT_STREQ(fNY201.tpname, "Pat Preparer");
  EXPECT_STREQ(fNY201.tpaddr, "1 Main St");
  EXPECT_STREQ(fNY201.tpcity, "Albany");
  EXPECT_STREQ(fNY201.tpstate, "NY");
  EXPECT_STREQ(fNY201.tpzip, "12207");
  EXPECT_STREQ(fNY201.tpssn, "123-45-6789");
  EXPECT_STREQ(fNY201.tpphone, "518-555-0100");
  EXPECT_STREQ(fNY201.tpefin, "123456");

  std::memcpy(self_empl, saved.se, sizeof saved.se);
  std::memcpy(prep_firm, saved.firm, sizeof saved.firm);
  std::memcpy(prep_eid, saved.eid, sizeof saved.eid);
  std::memcpy(prep_name, saved.name, sizeof saved.name);
  std::memcpy(prep_addr, saved.addr, sizeof saved.addr);
  std::memcpy(prep_city, saved.city, sizeof saved.city);
  std::memcpy(prep_st, saved.st, sizeof saved.st);
  std::memcpy(prep_zip, saved.zip, sizeof saved.zip);
  std::memcpy(prep_ssn, saved.ssn, sizeof saved.ssn);
  std::memcpy(prep_phone, saved.phone, sizeof saved.phone);
  std::memcpy(prep_efid, saved.efid, sizeof saved.efid);
}

// ---- whole returns worked by hand ---------------------------------------------------------------

// Joint return, New York City residents, standard deduction, household credits, an
// overpayment with more asked to be applied than there is.
TEST_F(Calc201, JointCityReturnByHand) {
  xNY201& r = fNY201;
  r.filstat = '2';
  r.line1 = 1800000;  // wages
  r.line2 = 50000;    // interest
  r.line4 = 10000;    // taxable refunds
  r.line18 = 20000;   // federal adjustments
  r.line20 = 5000;    // New York additions
  SET_TEXT(r.ydob, "05/10/33");  // 59, born in May: exclusion allowed
  SET_TEXT(r.sdob, "06/01/33");  // 59, born in June: none
  r.line27a = 300000;
  r.line27b = 100000;
  r.exemp = 1;
  r.fedexempts = 3;
  r.fedchildcare = 30000;
  r.nyctax = 'Y';
  r.yonktax = 'N';
  r.wildlife = 1050;
  r.nywithheld = 10000;
  r.nycwithheld = 5000;
  r.estpaid = 2000;
  r.applied = 5000;
  calc_NY201();

  EXPECT_EQ(r.adep, 'N');
  EXPECT_EQ(r.line17, 1860000);  // 1800000 + 50000 + 10000
  EXPECT_EQ(r.line19, 1840000);  // - 20000
  EXPECT_EQ(r.line23, 1845000);  // + 5000
  EXPECT_EQ(r.line24, 10000);    // line4
  EXPECT_EQ(r.line25, 0);        // line15
  EXPECT_EQ(r.line27a, 300000);  // under the 2000000 limit
  EXPECT_EQ(r.line27b, 0);
  EXPECT_EQ(r.line29, 310000);
  EXPECT_EQ(r.line30, 1535000);
  EXPECT_EQ(r.line44, 0);        // far below the 20000000 threshold
  EXPECT_EQ(r.line45, 0);
  EXPECT_EQ(r.line46, 1535000);
  EXPECT_EQ(r.line47, 950000);   // joint standard deduction
  EXPECT_EQ(r.standard, 'X');
  EXPECT_EQ(r.itemize, ' ');
  EXPECT_EQ(r.line48, 585000);
  EXPECT_EQ(r.line49, 100000);
  EXPECT_EQ(r.line50, 485000);
  EXPECT_EQ(r.line51, 19500);    // 4 % of the band middle 487500
  EXPECT_EQ(r.line53, 9000);     // agi 1840000: 4500 + 3 x 1500
  EXPECT_EQ(r.line52, 6000);     // 20 % of 30000
  EXPECT_EQ(r.line55, 15000);
  EXPECT_EQ(r.line56, 4500);
  EXPECT_EQ(r.line58, 4500);
  EXPECT_EQ(r.line59, 12200);    // 2.51 % of 487500 = 12236.25, whole dollars
  EXPECT_EQ(r.line60, 4500);     // 3 x 1500
  EXPECT_EQ(r.line61, 7700);
  EXPECT_EQ(r.line64, 0);
  EXPECT_EQ(r.line67, 7700);
  EXPECT_EQ(r.wildlife, 1100);
  EXPECT_EQ(r.tottax, 13300);    // 4500 + 7700 + 1100
  EXPECT_EQ(r.totpaid, 17000);
  EXPECT_EQ(r.overpaid, 3700);
  EXPECT_EQ(r.applied, 3700);    // cut to the overpayment
  EXPECT_EQ(r.refund, 0);
  EXPECT_EQ(r.balancedue, 0);
  EXPECT_EQ(r.checkbox, ' ');
  EXPECT_EQ(form[15].inuse, 0);  // no worksheet at this income
}

// Separate return with the spouse's figures, a list on line 16, an override on line 24,
// itemized deductions exactly equal to the standard deduction, Yonkers surcharge, a penalty
// taken from the refund.
TEST_F(Calc201, SeparateYonkersReturnByHand) {
  xNY201& r = fNY201;
  r.filstat = '3';
  r.adep = 'N';
  r.line1 = 1500000;
  r.line4 = 12000;
  r.line16 = 100000;
  pNY201[field("line16")] = 4;     // a list attached
  r.line24 = 7000;
  pNY201[field("line24")] = 0x80;  // overridden: not line4
  SET_TEXT(r.ydob, "01/01/32");     // 60
  r.line27a = 250000;
  r.line27b = 40000;                // not a joint return: 0
  r.line28 = 50000;
  r.line39 = 600000;
  r.line40 = 125000;
  r.exemp = 1;
  r.fedexempts = 1;
  r.mfsln19 = 400000;
  r.mfsln6e = 1;
  r.nyctax = 'N';
  r.line60 = 999;                   // recomputed to 0: not a city resident
  r.yonktax = 'Y';
  r.proptaxcred = 1000;
  r.nywithheld = 40000;
  r.ywithheld = 2000;
  r.applied = 1410;
  r.penalty = 2500;
  calc_NY201();

  EXPECT_STREQ(r.othincdesc, "See Statement            ");
  EXPECT_EQ(r.line17, 1612000);  // 1500000 + 12000 + 100000
  EXPECT_EQ(r.line19, 1612000);
  EXPECT_EQ(r.line23, 1612000);
  EXPECT_EQ(r.line24, 7000);
  EXPECT_EQ(r.line27a, 250000);
  EXPECT_EQ(r.line27b, 0);
  EXPECT_EQ(r.line29, 307000);   // 7000 + 250000 + 50000
  EXPECT_EQ(r.line30, 1305000);
  EXPECT_EQ(r.line41, 475000);   // 600000 - 125000
  EXPECT_EQ(r.line43, 475000);
  EXPECT_EQ(r.line45, 475000);
  EXPECT_EQ(r.line47, 475000);   // equal to the standard deduction: itemized
  EXPECT_EQ(r.itemize, 'X');
  EXPECT_EQ(r.standard, ' ');
  EXPECT_EQ(r.line48, 830000);
  EXPECT_EQ(r.line50, 730000);
  EXPECT_EQ(r.line51, 31100);    // 22000 + 5 % of (732500 - 550000) = 31125, whole dollars
  EXPECT_EQ(r.mfsln19, 400000);
  EXPECT_EQ(r.line53, 3500);     // agi 2012000, 2 exemptions: (5000 + 2000) / 2
  EXPECT_EQ(r.line55, 3500);
  EXPECT_EQ(r.line56, 27600);
  EXPECT_EQ(r.line58, 27600);
  EXPECT_EQ(r.line59, 0);
  EXPECT_EQ(r.line60, 0);
  EXPECT_EQ(r.line64, 3990);     // 15 % of 27600 - 1000
  EXPECT_EQ(r.line67, 3990);
  EXPECT_EQ(r.tottax, 31590);
  EXPECT_EQ(r.totpaid, 43000);   // 40000 + 1000 + 2000
  EXPECT_EQ(r.overpaid, 11410);
  EXPECT_EQ(r.applied, 1410);
  EXPECT_EQ(r.refund, 7500);     // 10000 less the penalty 2500
  EXPECT_EQ(r.balancedue, 0);
  EXPECT_EQ(r.checkbox, 'X');
}

// ---- the tax computation worksheet -------------------------------------------------------------

// A new IT-201 return on the real catalogue and screens, with the work file on D:.
class Calc201Worksheet : public ny92::testing::CopiesFixture {
 protected:
  void SetUp() override {
    install(ny92::testing::home_file("NY92.S92"));
    start_return(1);
    std::strcpy(whole_dol, "N");
    fSAVE = xSAVE{};
  }
  // The line51 the worksheet's own computation gives for the return as it stands, starting
  // from `start` (which it keeps when it writes nothing).
  static int32_t worksheet_line51(int32_t start) {
    int32_t kept = fNY201.line51;
    fNY201.line51 = start;
    calc_NYWS2();
    int32_t v = fNY201.line51;
    fNY201.line51 = kept;
    return v;
  }
};

TEST_F(Calc201Worksheet, AddedAboveOneHundredThousandDollars) {
  fNY201.line1 = 10000001;
  fNY201.line51 = 4321;
  calc_NY201();
  ASSERT_EQ(form[15].inuse, 1);
  const int ws2 = form[15].firstcpy;
  EXPECT_EQ(actforms[ws2].aform, 15);
  EXPECT_EQ(actforms[ws2].supf, 1);
  EXPECT_EQ(actforms[ws2].supl, field("line51"));
  EXPECT_EQ(pNY201[field("line51")], ws2);
  EXPECT_EQ(frminmem, 1);  // the main form's screen is loaded again
  EXPECT_EQ(fNY201.line51, worksheet_line51(4321));

  calc_NY201();  // no second copy
  EXPECT_EQ(form[15].inuse, 1);
  EXPECT_EQ(ctr5, ws2);
}

TEST_F(Calc201Worksheet, RemovedAtOneHundredThousandDollars) {
  ASSERT_GT(add_form(15), 0);
  ASSERT_GT(add_form(18), 0);  // NOTES after it moves down when it goes
  fNY201.line1 = 10000000;
  fNY201.line51 = 4321;
  calc_NY201();
  EXPECT_EQ(fNY201.line46, 10000000);
  EXPECT_EQ(form[15].inuse, 0);
  EXPECT_EQ(ctr5, 1);
  EXPECT_EQ(actforms[1].aform, 18);
  EXPECT_EQ(pNY201[field("line51")], 0);
  EXPECT_EQ(frminmem, 1);
  // From the table: line50 9400000 (less the single standard deduction), 476000 plus
  // 7.875 % of 2900000, cents kept above 65,000 dollars.
  EXPECT_EQ(fNY201.line50, 9400000);
  EXPECT_EQ(fNY201.line51, 704375);
}

// Through the whole-return pass: the worksheet the main form adds at the end of the downward
// pass is computed in the upward pass, and the next pass at lower income removes it.
TEST_F(Calc201Worksheet, WholeReturnPassAddsThenRemovesTheWorksheet) {
  fNY201.line1 = 12000000;
  calc_all();
  ASSERT_EQ(form[15].inuse, 1);
  EXPECT_EQ(fNY201.line51, worksheet_line51(0));
  EXPECT_GT(fNY201.line51, 0);
  fNY201.line1 = 9000000;
  calc_all();
  EXPECT_EQ(form[15].inuse, 0);
  EXPECT_EQ(ctr5, 0);
  EXPECT_EQ(fNY201.line51, tax(fNY201.line50, 'T'));
}

// With an IT-214 copy the property tax credit is that form's result, not what was typed.
TEST_F(Calc201Worksheet, PropertyTaxCreditFromTheSupportingForm) {
  ASSERT_GT(add_form(7), 0);
  fNY201.proptaxcred = 99999;
  fNY201.nywithheld = 100;
  calc_NY201();
  EXPECT_EQ(datainbuff, 7);
  EXPECT_EQ(fNY201.proptaxcred, u.fNY214.propamt);
  EXPECT_NE(fNY201.proptaxcred, 99999);
  EXPECT_EQ(fNY201.totpaid, 100 + u.fNY214.propamt);
}

}  // namespace
}  // namespace ny92
