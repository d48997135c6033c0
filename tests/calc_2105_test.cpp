// IT-2105, next year's estimated tax: the state tax with its flat-rate phase-in, the
// exclusion, the import from each main form, the guarded lines, the caution, the filing
// statuses' deductions and credits, the overpayment spread over the installments, and two
// worksheets worked by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "calc/NYcalc_2105.h"
#include "calc/NYrecalc.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "forms/formhdlr_swap.h"
#include "forms/reset.h"
#include "options/parms.h"
#include "platform/memory.h"
#include "shell/begin1.h"

namespace ny92 {
namespace {

constexpr int kNYC203 = 9, kNYY203 = 10, kNY2105 = 12;
constexpr uint8_t kOverride = 0x80;

// A blank return (single filer, cents) whose main form is IT-201, with the pool's parking
// areas laid out so that IT-2105's record swaps through u as at run time.
class Calc2105 : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(saved_whole_, whole_dol, sizeof whole_dol);
    std::strcpy(whole_dol, "N");
    clear();
    set_fldsize();
    platform::mem_reset();
    alloc_space();
    main_form(1);
  }
  void TearDown() override {
    clear();
    std::memcpy(whole_dol, saved_whole_, sizeof whole_dol);
  }

  // No catalogue and no return.
  static void clear() {
    for (auto& f : form) f = table4{};
    reset_return();
  }
  static void main_form(int kind) {
    for (int k = 1; k <= 3; ++k) form[k].inuse = 0;
    form[kind].inuse = 1;
    actforms[0].aform = static_cast<uint8_t>(kind);
    actforms[0].copy = 1;
    form[kNY2105].inuse = 1;
    fNY201.filstat = '1';
  }
  // The IT-2105 record, made the occupant of u.
  static xNY2105& est() {
    swap_data(kNY2105);
    return u.fNY2105;
  }
  static void override_line(const char* name) {
    auto found = find_fields(kNY2105, name);
    ASSERT_FALSE(found.empty()) << name;
    pNY2105[found.front()] = kOverride;
  }
  static std::string caution() { return std::string(est().est21caution); }

 private:
  char saved_whole_[sizeof whole_dol]{};
};

// ---- next year's state tax -------------------------------------------------------------------

TEST_F(Calc2105, StateTaxPhasesInFromTableToFlatRate) {
  // Single filer, estimate table tblny1es; flat rate 7.59375 %. The table tax of 8000000 is
  // 65900 + 6750000 x 0.0759375 = 578478.125 -> 578478 (cents kept at 65,000 dollars and
  // above); the flat amount of 8000000 is 607500; their difference 29022.
  struct TestCase {
    int32_t est1f, est5;
    char whole;
    int32_t expected;
  } cases[] = {
      {9999999, 6499999, 'N', 464600},    // table: 464571.17, below 65,000 dollars: whole dollars
      {9999999, 8000000, 'N', 578478},    // table, cents kept
      {10000000, 8000000, 'N', 578478},   // phase-in with factor 0: the table tax
      {12500000, 8000000, 'N', 592989},   // factor 0.5: 578478 + 14511
      {15000000, 8000000, 'N', 607500},   // factor 1: the flat amount
      {15000000, 12345678, 'N', 937499},  // factor 1: 908478 + 29021.x = the flat 937499
      {15000001, 12345678, 'N', 937499},  // flat: 937499.92 truncated
      {15000001, 12345678, 'Y', 937500},  // ... and rounded to whole dollars
      {12500000, 8000000, 'Y', 593000},   // phase-in result rounded to whole dollars
      // Single precision: the flat product is 750000.0 (in double 749999.98 -> 749999).
      {20000000, 9876543, 'N', 750000},
      // Single precision: 523634 + (552656.19 - 523634) x 0.246914 lands on 530800.0 (in
      // double 530799.98 -> 530799).
      {11234570, 7277777, 'N', 530800},
      {12000000, 0, 'N', 0},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE("est1f " + std::to_string(c.est1f) + " est5 " + std::to_string(c.est5) +
                 " whole " + c.whole);
    whole_dol[0] = c.whole;
    xNY2105& r = est();
    r.est1f = c.est1f;
    r.est5 = c.est5;
    r.est6a = -1;
    EXPECT_EQ(calc_estax(), c.expected);
    EXPECT_EQ(r.est6a, c.expected);
  }
}

TEST_F(Calc2105, StateTaxUsesTheFilingStatusTables) {
  struct TestCase {
    char filstat;
    int32_t expected;
  } cases[] = {
      {'2', 273800},  // tblny2es: 131800 + (4370000 - 2500000) x 0.0759375 = 273803.125
      {'5', 273800},
      {'1', 302800},  // tblny1es: 65900 + (4370000 - 1250000) x 0.0759375 = 302825
      {'3', 302800},
      {'4', 289100},  // tblny3es: 101500 + (4370000 - 1900000) x 0.0759375 = 289065.6
      {' ', 302800},  // a code outside "1" to "5" takes the tables of "1"
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(std::string("filstat '") + c.filstat + "'");
    fNY201.filstat = c.filstat;
    xNY2105& r = est();
    r.est1f = 5650000;
    r.est5 = 4370000;
    EXPECT_EQ(calc_estax(), c.expected);
  }
}

TEST(EstExclusion, BoundsAreExclusive) {
  struct TestCase {
    int32_t total, expected;
  } cases[] = {{0, 300000},       {999999, 300000},  {1000000, 200000}, {1999999, 200000},
               {2000000, 100000}, {2999999, 100000}, {3000000, 0},      {-500, 300000}};
  for (const TestCase& c : cases) {
    SCOPED_TRACE("total " + std::to_string(c.total));
    EXPECT_EQ(est_exclusion(c.total), c.expected);
  }
}

// ---- city and Yonkers earnings taxes ---------------------------------------------------------

TEST_F(Calc2105, CityNonresidentEarningsTax) {
  struct TestCase {
    int32_t wages, self_empl, expected;
  } cases[] = {
      // T 200000: E 300000, F 150000; both bases held at zero.
      {100000, 100000, 0},
      // T 1500000: E 200000 all to the wages: 0.45 % of 1300000.
      {1500000, 0, 5850},
      // No wages: F 0, E to self-employment: 0.65 % of 1300000.
      {0, 1500000, 8450},
      // T 2000000: E 100000 split 3:1, F 75000: 0.45 % of 1425000, 0.65 % of 475000.
      {1500000, 500000, 6413 + 3088},  // 6412.5 and 3087.5: halves go up
      // No earnings at all: the wages' share of a zero total is 0.
      {0, 0, 0},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE("wages " + std::to_string(c.wages) + " self-employment " +
                 std::to_string(c.self_empl));
    xNY2105& r = est();
    r.estnycnonres = 'Y';
    r.est1a2 = c.wages;
    r.est1b2 = c.self_empl;
    calc_NY2105();
    EXPECT_EQ(est().est6c, c.expected);
    EXPECT_EQ(est().est7, c.expected);  // no resident tax: estnycres is not "Y"
  }
}

// Without city earnings (estnycnonres not "Y") line 6c is 0 rather than an amount left from
// an earlier answer; an overridden line keeps the typed amount either way.
TEST_F(Calc2105, CityEarningsTaxFollowsTheAnswer) {
  xNY2105& r = est();
  r.estnycnonres = 'Y';
  r.est1a2 = 1500000;
  calc_NY2105();
  ASSERT_EQ(est().est6c, 5850);
  est().estnycnonres = 'N';
  calc_NY2105();
  EXPECT_EQ(est().est6c, 0);
  EXPECT_EQ(est().est7, 0);

  override_line("est6c");
  est().est6c = 4200;
  calc_NY2105();
  EXPECT_EQ(est().est6c, 4200);
  est().estnycnonres = 'Y';
  calc_NY2105();
  EXPECT_EQ(est().est6c, 4200);
  EXPECT_EQ(est().est7, 4200);
}

TEST_F(Calc2105, YonkersTaxes) {
  xNY2105& r = est();
  r.est1a1 = 3000000;  // est5 2340000: est6a 65900 + 1090000 x 0.0759375 -> 148700 = est17
  r.estyonkres = 'Y';
  r.estyonknonres = 'Y';
  r.est1a3 = 600000;
  r.est1b3 = 350000;  // T 950000, E 300000: 0.5 % of 650000
  calc_NY2105();
  const xNY2105& e = est();
  EXPECT_EQ(e.est17, 148700);
  EXPECT_EQ(e.est18a, 22305);  // 15 % of line 17
  EXPECT_EQ(e.est18b, 3250);
  EXPECT_EQ(e.est18c, 25555);
  EXPECT_EQ(e.est19c, 25555);

  est().estyonkres = 'N';
  est().estyonknonres = ' ';
  calc_NY2105();
  EXPECT_EQ(est().est18a, 0);
  EXPECT_EQ(est().est18b, 0);
  EXPECT_EQ(est().est18c, 0);
}

// ---- filing statuses ---------------------------------------------------------------------------

TEST_F(Calc2105, StandardDeductionAndCreditsByFilingStatus) {
  // Federal AGI projection 400000 with one dependent and the city resident tax: the state
  // credit is 7500 + 1500 per exemption (single: 7500), the city one 5000 per exemption
  // (single: 1500); exemptions are the dependents and the filer, and the spouse for "2".
  struct TestCase {
    char filstat, adep;
    int32_t est2a, est10a, est8;
  } cases[] = {
      {'1', 'N', 660000, 7500, 1500},
      {'1', 'Y', 280000, 0, 0},        // a dependent: no household credits
      {'2', 'N', 1080000, 12000, 15000},  // three exemptions
      {'3', 'N', 540000, 5250, 5000},     // halved: (7500 + 3000) / 2, 10000 / 2
      {'4', 'N', 815000, 10500, 10000},
      {'5', 'N', 1080000, 10500, 10000},
      {' ', 'N', 815000, 10500, 10000},  // any other code: 815000 and two exemptions
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(std::string("filstat '") + c.filstat + "' adep " + c.adep);
    fNY201.filstat = c.filstat;
    fNY201.adep = c.adep;
    fNY201.nyctax = 'Y';
    xNY2105& r = est();
    r.est1a1 = 400000;
    r.estdep = 1;
    calc_NY2105();
    EXPECT_EQ(est().est2a, c.est2a);
    EXPECT_EQ(est().est10a, c.est10a);
    EXPECT_EQ(est().est8, c.est8);
  }
}

TEST_F(Calc2105, ItemizedDeductionAdjustmentOnTheProjection) {
  struct TestCase {
    char filstat;
    int32_t est1f, est2b, est2c;
  } cases[] = {
      {'1', 10000000, 4000000, 0},         // at the threshold: x = 0
      {'1', 12500000, 4000000, 500000},    // half way: a quarter of D, halved
      {'1', 20000000, 4000000, 1000000},   // a quarter of D
      {'2', 12500000, 4000000, 0},         // joint threshold 200,000 dollars
      {'4', 17500000, 4000000, 500000},    // head of household: 150,000 dollars
      {' ', 12500000, 4000000, 500000},    // any other code: the threshold of "1"
      {'1', 52500001, 4000000, 2000000},   // above 525,000 dollars: half of D
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(std::string("filstat '") + c.filstat + "' est1f " + std::to_string(c.est1f));
    fNY201.filstat = c.filstat;
    xNY2105& r = est();
    r.est1a1 = c.est1f;
    r.est2b = c.est2b;
    calc_NY2105();
    EXPECT_EQ(est().est1f, c.est1f);
    EXPECT_EQ(est().est2c, c.est2c);
    EXPECT_EQ(est().est2d, c.est2b - c.est2c);
  }
}

TEST_F(Calc2105, FarmerOrFishermanPaysTwoThirds) {
  struct TestCase {
    char farmfish;
    int32_t expected;
  } cases[] = {{'X', 66670}, {' ', 90000}, {'Y', 90000}};
  for (const TestCase& c : cases) {
    SCOPED_TRACE(std::string("farmfish '") + c.farmfish + "'");
    xNY2105& r = est();
    r.farmfish = c.farmfish;
    // No income: the state amount is other taxes alone, est12a 100000.
    r.est12a = 100000;
    calc_NY2105();
    EXPECT_EQ(est().est19a, 100000);
    EXPECT_EQ(est().est20a, c.expected);
  }
}

// ---- caution ---------------------------------------------------------------------------------

TEST_F(Calc2105, CautionForHighIncomes) {
  // This year's tax (line58) is 0, so est20a is above est21a whenever there is income.
  struct TestCase {
    char filstat;
    int32_t est1f;
    const char* expected;
  } cases[] = {
      {'3', 3750001, "See Pub 150"}, {'3', 3750000, "           "},
      {'1', 3750001, "           "}, {'1', 7500001, "See Pub 150"},
      {'2', 7500000, "           "}, {' ', 7500001, "See Pub 150"},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(std::string("filstat '") + c.filstat + "' est1f " + std::to_string(c.est1f));
    fNY201.filstat = c.filstat;
    xNY2105& r = est();
    r.est1a1 = c.est1f;
    calc_NY2105();
    ASSERT_GT(est().est20a, est().est21a);
    EXPECT_EQ(caution(), c.expected);
  }
}

// Once the projected payment is no longer above this year's tax, the caution is cleared: it
// is display-only, and nothing else could take it away.
TEST_F(Calc2105, CautionClearedWhenThisYearsTaxIsTheSmaller) {
  fNY201.filstat = '3';
  est().est1a1 = 3750001;
  calc_NY2105();
  ASSERT_EQ(caution(), "See Pub 150");
  fNY201.line58 = 99999999;
  calc_NY2105();
  EXPECT_EQ(caution(), "           ");
  EXPECT_EQ(est().est22a, est().est20a);
}

// ---- import from the return -------------------------------------------------------------------

TEST_F(Calc2105, NothingImportedWithoutTheRequest) {
  fNY201.line1 = 5000000;
  fNY201.nywithheld = 70000;
  fNY201.nyctax = 'Y';
  xNY2105& r = est();
  r.estprime = ' ';
  r.est1a1 = 123400;
  r.est23a = 100;
  calc_NY2105();
  EXPECT_EQ(est().est1a1, 123400);
  EXPECT_EQ(est().est23a, 100);
  EXPECT_EQ(est().estnycres, '\0');
  EXPECT_EQ(est().est1f, 123400);
}

TEST_F(Calc2105, ImportTwiceGivesTheSameCarriedTotals) {
  form[kNYY203].inuse = 2;
  fSAVE.sv_ykwages[1] = 600000;
  fSAVE.sv_ykwages[2] = 300000;
  fSAVE.sv_ykse[1] = 50000;
  fSAVE.sv_ykse[2] = 25000;
  form[kNYC203].inuse = 1;
  fSAVE.sv_nycwages[1] = 400000;
  fSAVE.sv_nycwages[2] = 999;  // beyond inuse: not counted
  fSAVE.sv_nycse[1] = 7000;
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE("import " + std::to_string(pass));
    est().estprime = 'X';
    calc_NY2105();
    const xNY2105& r = est();
    EXPECT_EQ(r.estprime, ' ');
    EXPECT_EQ(r.estyonknonres, 'Y');
    EXPECT_EQ(r.est1a3, 900000);
    EXPECT_EQ(r.est1b3, 75000);
    EXPECT_EQ(r.estnycnonres, 'Y');
    EXPECT_EQ(r.est1a2, 400000);
    EXPECT_EQ(r.est1b2, 7000);
  }
}

TEST_F(Calc2105, ShortResidentReturn) {
  main_form(2);
  fNY201.line1 = 2000000;
  fNY201.line2 = 10000;
  fNY201.line3 = 20000;
  fNY201.line4 = 30000;
  fNY201.line5 = 40000;
  fNY201.line7 = 5000;
  fNY201.line9 = 6000;
  fNY201.line13 = 777;  // not an IT-200 line: not imported
  fNY201.line21 = 7500;
  fNY201.line22 = 300000;
  fNY201.line25 = 1000;
  fNY201.line26 = 2000;
  fNY201.line27 = 300;
  fNY201.line28 = 400;
  fNY201.line54 = fNY201.line57 = fNY201.line63 = 555;
  fNY201.applied = 50000;  // IT-200 applies no overpayment
  xNY2105& r = est();
  r.estprime = 'X';
  r.est12a = r.est12b = r.est14a = r.est2b = 111;
  calc_NY2105();
  const xNY2105& e = est();
  EXPECT_EQ(e.est1a1, 2000000);
  EXPECT_EQ(e.est1b1, 0);
  EXPECT_EQ(e.est1c, 100000);
  EXPECT_EQ(e.est1d, 5000);
  EXPECT_EQ(e.est1e, 6000);
  EXPECT_EQ(e.est1f, 2101000);
  EXPECT_EQ(e.est2b, 0);
  EXPECT_EQ(e.est12a, 0);
  EXPECT_EQ(e.est12b, 0);
  EXPECT_EQ(e.est14a, 0);
  EXPECT_EQ(e.est21a, 300000);
  EXPECT_EQ(e.est21b, 3000);
  EXPECT_EQ(e.est21c, 700);
  EXPECT_EQ(e.estover, 0);
}

// ---- overpayment and installments -------------------------------------------------------------

class Installments : public Calc2105 {
 protected:
  // State and city amounts due typed over lines 24a and 24b: quarters of 6000 and 5000.
  void SetUp() override {
    Calc2105::SetUp();
    override_line("est24a");
    override_line("est24b");
    xNY2105& r = est();
    r.est24a = 24000;
    r.est24b = 20000;
    fNY201.applied = 10000;
  }
};

TEST_F(Installments, OverpaymentTakenInTurn) {
  calc_NY2105();
  const xNY2105& r = est();
  EXPECT_EQ(r.estover, 10000);
  EXPECT_EQ(r.estinstall1a, 0);     // 6000 taken, 4000 left
  EXPECT_EQ(r.estinstall1b, 1000);  // 5000 - 4000; nothing left
  EXPECT_EQ(r.estinstall1c, 0);
  EXPECT_EQ(r.estinstall2a, 6000);
  EXPECT_EQ(r.estinstall2b, 5000);
  EXPECT_EQ(r.estinstall4a, 6000);
  EXPECT_EQ(r.estinstall4b, 5000);
  EXPECT_EQ(r.esdue1, 1000);
  EXPECT_EQ(r.esdue2, 11000);
  EXPECT_EQ(r.esdue3, 11000);
  EXPECT_EQ(r.esdue4, 11000);
}

TEST_F(Installments, GuardedInstallmentLeavesTheOverpayment) {
  override_line("estinstall1a");
  est().estinstall1a = 777;
  calc_NY2105();
  const xNY2105& r = est();
  EXPECT_EQ(r.estinstall1a, 777);
  EXPECT_EQ(r.estinstall1b, 0);     // 5000 taken, 5000 left
  EXPECT_EQ(r.estinstall1c, 0);     // a zero quarter takes nothing
  EXPECT_EQ(r.estinstall2a, 1000);  // 6000 - 5000
  EXPECT_EQ(r.estinstall2b, 5000);
  EXPECT_EQ(r.esdue1, 777);
  EXPECT_EQ(r.esdue2, 6000);
}

TEST_F(Installments, OverpaymentAboveEverything) {
  fNY201.applied = 100000;  // more than the 44000 due
  calc_NY2105();
  const xNY2105& r = est();
  EXPECT_EQ(r.esdue1 + r.esdue2 + r.esdue3 + r.esdue4, 0);
  EXPECT_EQ(r.estover, 100000);
}

TEST_F(Installments, FourthInstallmentTakesTheRest) {
  est().est24a = 24003;  // quarters percent_of(24003, 2500) = 6001, the rest 24003 - 18003
  fNY201.applied = 0;
  calc_NY2105();
  const xNY2105& r = est();
  EXPECT_EQ(r.estinstall1a, 6001);
  EXPECT_EQ(r.estinstall3a, 6001);
  EXPECT_EQ(r.estinstall4a, 6000);
}

// ---- guarded lines ----------------------------------------------------------------------------

TEST_F(Calc2105, GuardedLinesKeepTheirAmounts) {
  fNY201.nyctax = 'Y';
  const char* names[] = {"est6b", "est8", "est10a", "est18a", "est18b", "est22a",
                         "est22b", "est22c", "est24c"};
  for (const char* n : names) override_line(n);
  xNY2105& r = est();
  r.est1a1 = 2000000;
  r.estnycres = 'Y';
  r.estyonkres = 'Y';
  r.est6b = 11;
  r.est8 = 22;
  r.est10a = 33;
  r.est18a = 44;
  r.est18b = 55;
  r.est22a = 60000;
  r.est22b = 40000;
  r.est22c = 4000;
  r.est23a = 10000;
  r.est24c = 66;
  calc_NY2105();
  const xNY2105& e = est();
  EXPECT_EQ(e.est6b, 11);
  EXPECT_EQ(e.est7, 11);
  EXPECT_EQ(e.est8, 22);
  EXPECT_EQ(e.est9, 0);  // 11 - 22, not below zero
  EXPECT_EQ(e.est10a, 33);
  EXPECT_EQ(e.est10d, 33);
  EXPECT_EQ(e.est18a, 44);
  EXPECT_EQ(e.est18b, 55);
  EXPECT_EQ(e.est18c, 99);
  EXPECT_EQ(e.est22a, 60000);
  EXPECT_EQ(e.est24a, 50000);  // from the kept 22a
  EXPECT_EQ(e.est24b, 40000);
  EXPECT_EQ(e.est24c, 66);
  EXPECT_EQ(e.estinstall1a, 12500);
}

// ---- whole worksheets -------------------------------------------------------------------------

// IT-201, married filing jointly, two dependents, a city resident, 200 dollars of this
// year's overpayment applied, imported from the return.
TEST_F(Calc2105, ResidentReturnWorkedByHand) {
  xNY201& m = fNY201;
  m.filstat = '2';
  m.nyctax = 'Y';
  m.yonktax = 'N';
  m.exemp = 2;
  m.line1 = 5000000;
  m.line13 = 300000;
  m.line17 = 5800000;
  m.line18 = 200000;
  m.line19 = 5600000;
  m.line30 = 5650000;
  m.line43 = 900000;
  m.fedchildcare = 100000;
  m.nywithheld = 150001;
  m.nycwithheld = 50000;
  m.line58 = 250000;
  m.line61 = 100000;
  m.applied = 20000;
  est().estprime = 'X';
  calc_NY2105();
  const xNY2105& r = est();
  EXPECT_EQ(r.est1a1, 5000000);
  EXPECT_EQ(r.est1b1, 300000);  // line13 + line6
  EXPECT_EQ(r.est1c, 500000);   // 5800000 - 300000 - 5000000 - 0
  EXPECT_EQ(r.est1e, 50000);    // line30 - line19
  EXPECT_EQ(r.est1f, 5650000);  // 5000000 + 300000 + 500000 - 200000 + 50000
  EXPECT_EQ(r.est2a, 1080000);
  EXPECT_EQ(r.est2c, 0);        // below the joint threshold
  EXPECT_EQ(r.est2e, 1080000);  // the standard deduction is the larger
  EXPECT_EQ(r.est3, 4570000);
  EXPECT_EQ(r.est4, 200000);
  EXPECT_EQ(r.est5, 4370000);
  // tblny2es: 131800 + 1870000 x 0.0759375 = 273803.125 -> 273800.
  EXPECT_EQ(r.est6a, 273800);
  // tblnyc2es: 85300 + 1670000 x 0.0439 = 158613 -> 158600.
  EXPECT_EQ(r.est6b, 158600);
  EXPECT_EQ(r.est6c, 0);
  EXPECT_EQ(r.est7, 158600);
  EXPECT_EQ(r.est10a, 0);  // federal AGI 5600000 is past both credit tables
  EXPECT_EQ(r.est8, 0);
  EXPECT_EQ(r.est9, 158600);
  EXPECT_EQ(r.est10c, 20000);  // 20 % of 100000
  EXPECT_EQ(r.est11, 253800);
  EXPECT_EQ(r.est17, 253800);
  EXPECT_EQ(r.est19b, 158600);
  EXPECT_EQ(r.est20a, 228420);  // 90 %
  EXPECT_EQ(r.est20b, 142740);
  EXPECT_EQ(r.est21a, 250000);
  EXPECT_EQ(r.est21b, 100000);
  EXPECT_EQ(r.est22a, 228420);
  EXPECT_EQ(r.est22b, 100000);
  EXPECT_EQ(r.est24a, 78419);  // 228420 - 150001
  EXPECT_EQ(r.est24b, 50000);
  EXPECT_EQ(r.est24c, 0);
  EXPECT_EQ(r.estover, 20000);
  // State quarter 19605 (19604.75), the rest 19604; city 12500. W 20000 takes 1a (395 left)
  // and 395 of 1b.
  EXPECT_EQ(r.estinstall1a, 0);
  EXPECT_EQ(r.estinstall1b, 12105);
  EXPECT_EQ(r.estinstall2a, 19605);
  EXPECT_EQ(r.estinstall4a, 19604);
  EXPECT_EQ(r.esdue1, 12105);
  EXPECT_EQ(r.esdue2, 32105);
  EXPECT_EQ(r.esdue3, 32105);
  EXPECT_EQ(r.esdue4, 32104);
  EXPECT_EQ(caution(), "           ");
}

// IT-203, single, a farmer, income percentage 60 %, with a NYC-203 copy and two Y-203
// copies carried in fSAVE.
TEST_F(Calc2105, NonresidentReturnWorkedByHand) {
  main_form(3);
  xNY201& m = fNY201;
  m.nyctax = 'N';
  m.line1 = 2000000;
  m.line17 = 2100000;
  m.line19 = 2100000;
  m.line30 = 2100000;
  m.nr56 = 6000;
  m.nr60 = 1000;
  m.nywithheld = 40000;
  m.nr61 = 60000;
  m.nr62 = 5000;
  m.nr64 = 2000;
  m.applied = 0;
  form[kNYC203].inuse = 1;
  fSAVE.sv_nycwages[1] = 1500000;
  form[kNYY203].inuse = 2;
  fSAVE.sv_ykwages[1] = 600000;
  fSAVE.sv_ykwages[2] = 300000;
  fSAVE.sv_ykse[1] = 50000;
  est().estprime = 'X';
  est().farmfish = 'X';
  calc_NY2105();
  const xNY2105& r = est();
  EXPECT_EQ(r.estnycres, ' ');
  EXPECT_EQ(r.estyonkres, ' ');
  EXPECT_EQ(r.estnonrespct, 6000);
  EXPECT_EQ(r.est1c, 100000);
  EXPECT_EQ(r.est1f, 2100000);
  EXPECT_EQ(r.est5, 1440000);  // less the single standard deduction 660000
  // tblny1es: 65900 + 190000 x 0.0759375 = 80328.125 -> 80300.
  EXPECT_EQ(r.est6a, 80300);
  EXPECT_EQ(r.est6b, 0);
  EXPECT_EQ(r.est6c, 5850);  // T 1500000: E 200000 all to wages, 0.45 % of 1300000
  EXPECT_EQ(r.est10a, 4000);   // single, federal AGI 2100000
  EXPECT_EQ(r.est8, 0);
  EXPECT_EQ(r.est9, 5850);
  EXPECT_EQ(r.est11, 45780);   // 60 % of (80300 - 4000)
  EXPECT_EQ(r.est13a, 46780);  // plus other taxes nr60
  EXPECT_EQ(r.est13b, 5850);
  EXPECT_EQ(r.est17, 46780);
  EXPECT_EQ(r.est1a3, 900000);
  EXPECT_EQ(r.est1b3, 50000);
  EXPECT_EQ(r.est18a, 0);
  EXPECT_EQ(r.est18b, 3250);   // T 950000, E 300000: 0.5 % of 650000
  EXPECT_EQ(r.est20a, 31188);  // 66.67 % of 46780
  EXPECT_EQ(r.est20b, 3900);   // 66.67 % of 5850
  EXPECT_EQ(r.est20c, 2167);   // 66.67 % of 3250
  EXPECT_EQ(r.est21a, 60000);
  EXPECT_EQ(r.est21b, 5000);
  EXPECT_EQ(r.est21c, 2000);
  EXPECT_EQ(r.est22b, 3900);
  EXPECT_EQ(r.est22c, 2000);
  EXPECT_EQ(r.est24a, 0);  // 31188 - 40000, not below zero
  // Quarters: city 975 (the rest 975), Yonkers 500; no overpayment.
  EXPECT_EQ(r.estinstall1a, 0);
  EXPECT_EQ(r.estinstall1b, 975);
  EXPECT_EQ(r.estinstall1c, 500);
  EXPECT_EQ(r.esdue1, 1475);
  EXPECT_EQ(r.esdue4, 1475);
}

}  // namespace
}  // namespace ny92
