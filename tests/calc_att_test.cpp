// The credit and attachment computations: IT-214 with its rate and limit tables, IT-220,
// IT-112-R and the two attachments, which run IT-112-R and IT-220 and hand their totals to
// the main return's lines and to each other through fSAVE.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "calc/NYcalc_att_util.h"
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

constexpr int kNY112R = 4, kATT201 = 5, kATT203 = 6, kNY214 = 7, kNY220 = 8;
constexpr uint8_t kOverride = 0x80;

// A blank return whose main form is IT-201 (filing status "1", cents), with the memory pool's
// parking areas laid out so the computations can swap their records through u as at run
// time. Each accessor makes its kind the occupant of u and returns the record.
class AttCalc : public ::testing::Test {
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
    fNY201.filstat = '1';
  }
  static void use(int kind) { form[kind].inuse = 1; }

  static void override_line(int kind, const char* name) {
    int i = attcalc::field_index(kind, name);
    ASSERT_GE(i, 0) << name;
    flag_table(kind)[i] = kOverride;
  }

  static xNY112R& res() { swap_data(kNY112R); return u.fNY112R; }
  static xNY201ATT& att201() { swap_data(kATT201); return u.fNY201ATT; }
  static xNY203ATT& att203() { swap_data(kATT203); return u.fNY203ATT; }
  static xNY214& prop() { swap_data(kNY214); return u.fNY214; }
  static xNY220& min() { swap_data(kNY220); return u.fNY220; }

 private:
  char saved_whole_[sizeof whole_dol]{};
};

// ---- IT-214 tables ----

TEST(PropTables, RateByHouseholdIncome) {
  struct TestCase {
    int32_t h, expected;
  };
  const TestCase cases[] = {
      {1, 400},        {2, 350},        {0, 400},        {-100, 400},     {300099, 350},
      {300100, 400},   {500099, 400},   {500100, 450},   {700099, 450},   {700100, 500},
      {900100, 550},   {1100100, 600},  {1400099, 600},  {1400100, 650},  {1800000, 650},
      {1800099, 650},  {1800100, 0},    {5000000, 0},
  };
  for (const TestCase& c : cases) EXPECT_EQ(prop_pct(c.h), c.expected) << "H " << c.h;
}

TEST(PropTables, LimitByHouseholdIncomeAndBox) {
  struct TestCase {
    int32_t h;
    char box;
    int32_t expected;
  };
  const TestCase cases[] = {
      {100000, 'X', 37500},  {100001, 'X', 35800},  {200000, 'X', 35800},
      {200001, 'X', 34100},  {1800000, 'X', 8600},  {100000, ' ', 7500},
      {100001, ' ', 7300},   {1800000, ' ', 4100},  {1, 'X', 37500},
      {0, 'X', 37500},       {-99999, ' ', 7500},
      // An income below -1,000 dollars stays in the first band (never above its limit).
      {-100000, 'X', 37500}, {-5000000, ' ', 7500},
  };
  for (const TestCase& c : cases)
    EXPECT_EQ(prop_limit(c.h, c.box), c.expected) << "H " << c.h << " box '" << c.box << "'";
}

// ---- IT-214 ----

// A renter aged 65 or more on an IT-201 return, worked line by line:
// prop25 = 25 % of rent 4,800 = 1,200.00; H = line19 10,000 + (line20 500 + line22 250)
// + other 1,000 = 11,750.00; prop10 = 0 + 1,200 = 1,200.00; rate 6 % (below 14,001):
// prop13 = 705.00; prop14 = 495.00; no prop20 so 50 %: prop15 = 247.50; limit with box X,
// k = 11: 375 - 187 = 188.00; credit 188.00.
TEST_F(AttCalc, It214RenterWorkedByHand) {
  fNY201.line19 = 1000000;
  fNY201.line20 = 50000;
  fNY201.line22 = 25000;
  fNY201.adep = 'N';
  xNY214& p = prop();
  p.prop3y = 'X';
  p.prop4y = p.prop5y = p.prop6n = 'X';
  p.prop22 = 480000;
  p.prop29 = 100000;
  calc_NY214();
  const xNY214& r = prop();
  EXPECT_EQ(r.prop7y, ' ');
  EXPECT_EQ(r.prop7n, 'X');
  EXPECT_EQ(r.prop9y, ' ');
  EXPECT_EQ(r.prop9n, 'X');
  EXPECT_EQ(r.prop21, 0);
  EXPECT_EQ(r.prop23, 0);
  EXPECT_EQ(r.prop24, 480000);
  EXPECT_EQ(r.prop25, 120000);
  EXPECT_EQ(r.prop27, 1000000);
  EXPECT_EQ(r.prop28, 75000);
  EXPECT_EQ(r.prop34, 1175000);
  EXPECT_EQ(r.prop11, 1175000);
  EXPECT_EQ(r.prop10, 120000);
  EXPECT_EQ(r.prop12, 600);
  EXPECT_EQ(r.prop13, 70500);
  EXPECT_EQ(r.prop14, 49500);
  EXPECT_EQ(r.prop15, 24750);
  EXPECT_EQ(r.prop16, 18800);
  EXPECT_EQ(r.prop17, 18800);
  EXPECT_EQ(r.propamt, 18800);
  EXPECT_EQ(datainbuff, kNY214);
}

// An owner under 65 on IT-200: prop20 filled so 25 %; household income from line8 and
// line9 + line10. prop21 = 2,000 + 300 + 100 = 2,400.00; prop23pct 60 % is limited to 50 %:
// prop23 = 500.00 of rent 1,000.00, prop24 = 500.00, prop25 = 125.00;
// prop10 = 2,525.00; H = 6,000 + 500 = 6,500.00 (4.5 %): prop13 = 292.50; prop14 = 2,232.50;
// prop15 = 558.12 (in single precision 25 % of 2,232.50 lies just below 558.125); limit
// 75 - 2 x 6 = 63.00.
TEST_F(AttCalc, It214OwnerOnIt200) {
  main_form(2);
  fNY201.line8 = 600000;
  fNY201.line9 = 30000;
  fNY201.line10 = 20000;
  xNY214& p = prop();
  p.prop3n = 'X';
  p.prop18 = 200000;
  p.prop19 = 30000;
  p.prop20 = 10000;
  p.prop22 = 100000;
  p.prop23pct = 6000;
  calc_NY214();
  const xNY214& r = prop();
  EXPECT_EQ(r.prop9y, 'X');
  EXPECT_EQ(r.prop9n, ' ');
  EXPECT_EQ(r.prop21, 240000);
  EXPECT_EQ(r.prop23pct, 5000);
  EXPECT_EQ(r.prop23, 50000);
  EXPECT_EQ(r.prop25, 12500);
  EXPECT_EQ(r.prop27, 600000);
  EXPECT_EQ(r.prop28, 50000);
  EXPECT_EQ(r.prop10, 252500);
  EXPECT_EQ(r.prop12, 450);
  EXPECT_EQ(r.prop13, 29250);
  EXPECT_EQ(r.prop14, 223250);
  EXPECT_EQ(r.prop15, 55812);
  EXPECT_EQ(r.prop16, 6300);
  EXPECT_EQ(r.propamt, 6300);
}

// Household income and the credit. On an IT-203 return prop27 and prop28 keep what was typed;
// the owner's taxes prop18 are 2,000.00 and prop3y is "X".
TEST_F(AttCalc, It214HouseholdIncomeTable) {
  struct TestCase {
    const char* name;
    int32_t h;
    int32_t rate, prop13, propamt;
  };
  const TestCase cases[] = {
      // 1,800,000: 6.5 % = 1,170.00; 2,000 - 1,170 = 830, half 415.00; limit 86.00.
      {"exactly 18,000 dollars", 1800000, 650, 117000, 8600},
      {"one cent more", 1800001, 0, 0, 0},
      // No income: no rate; half of 2,000.00 is 1,000.00, limited to 375.00.
      {"no income", 0, 0, 0, 37500},
      {"negative income", -500000, 0, 0, 37500},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.name);
    main_form(3);
    xNY214& p = prop();
    p = xNY214{};
    p.prop3y = 'X';
    p.prop18 = 200000;
    p.prop27 = c.h;
    calc_NY214();
    const xNY214& r = prop();
    EXPECT_EQ(r.prop27, c.h);
    EXPECT_EQ(r.prop11, c.h);
    EXPECT_EQ(r.prop10, 200000);
    EXPECT_EQ(r.prop12, c.rate);
    EXPECT_EQ(r.prop13, c.prop13);
    EXPECT_EQ(r.propamt, c.propamt);
    if (c.h > 1800000) {
      EXPECT_EQ(r.prop14, 0);
      EXPECT_EQ(r.prop16, 0);
      EXPECT_EQ(r.prop17, 0);
    }
  }
}

// Not qualified: every credit line 0, typed or not; the dependent box follows fNY201.adep.
TEST_F(AttCalc, It214NotQualified) {
  struct TestCase {
    const char* name;
    char adep;
    char xNY214::*checked;  // box marked "X" in place of its partner, nullptr for none
    char xNY214::*partner;
  };
  const TestCase cases[] = {
      {"dependent", 'Y', nullptr, nullptr},
      {"prop4n", 'N', &xNY214::prop4n, &xNY214::prop4y},
      {"prop5n", 'N', &xNY214::prop5n, &xNY214::prop5y},
      {"prop6y", 'N', &xNY214::prop6y, &xNY214::prop6n},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.name);
    fNY201.adep = c.adep;
    xNY214& p = prop();
    p = xNY214{};
    p.prop4y = p.prop5y = p.prop6n = 'X';
    if (c.checked) {
      p.*c.checked = 'X';
      p.*c.partner = ' ';
    }
    p.prop18 = 200000;
    p.prop10 = 11111;
    p.prop11 = 22222;
    p.prop15 = 33333;
    p.prop17 = 44444;
    p.propamt = 55555;
    calc_NY214();
    const xNY214& r = prop();
    EXPECT_EQ(r.prop7y, c.adep == 'Y' ? 'X' : ' ');
    EXPECT_EQ(r.prop7n, c.adep == 'Y' ? ' ' : 'X');
    EXPECT_EQ(r.prop10, 0);
    EXPECT_EQ(r.prop11, 0);
    EXPECT_EQ(r.prop15, 0);
    EXPECT_EQ(r.prop17, 0);
    EXPECT_EQ(r.propamt, 0);
    EXPECT_EQ(r.prop21, 0) << "nothing past the qualification is computed";
  }
}

// The rent share: 25 % of prop24 above 1,350.00 does not count at all.
TEST_F(AttCalc, It214RentShareAboveLimitIsDropped) {
  struct TestCase {
    int32_t prop22, prop25;
  };
  const TestCase cases[] = {{540000, 135000}, {540004, 0}, {540002, 0}, {539996, 134999}};
  for (const TestCase& c : cases) {
    xNY214& p = prop();
    p = xNY214{};
    p.prop22 = c.prop22;
    calc_NY214();
    EXPECT_EQ(prop().prop25, c.prop25) << "prop22 " << c.prop22;
    EXPECT_EQ(prop().prop10, c.prop25) << "prop22 " << c.prop22;
  }
}

// An overridden credit is cut down to the computed one, never raised; an overridden prop10
// is used as typed and survives a spell of not qualifying.
TEST_F(AttCalc, It214GuardedLines) {
  main_form(3);
  auto run = [](int32_t propamt) {
    xNY214& p = prop();
    p = xNY214{};
    p.prop3y = 'X';
    p.prop18 = 200000;  // credit 375.00 with no income
    p.propamt = propamt;
    calc_NY214();
    return prop().propamt;
  };
  override_line(kNY214, "propamt");
  EXPECT_EQ(run(50000), 37500);
  EXPECT_EQ(run(20000), 20000);
  flag_table(kNY214)[attcalc::field_index(kNY214, "propamt")] = 0;
  EXPECT_EQ(run(20000), 37500);

  override_line(kNY214, "prop10");
  xNY214& p = prop();
  p = xNY214{};
  p.prop3y = 'X';
  p.prop18 = 200000;
  p.prop10 = 40000;
  p.prop6y = 'X';
  calc_NY214();
  EXPECT_EQ(prop().prop10, 40000) << "not qualified";
  EXPECT_EQ(prop().propamt, 0);
  prop().prop6y = ' ';
  calc_NY214();
  EXPECT_EQ(prop().prop10, 40000);
  EXPECT_EQ(prop().prop15, 20000);
  EXPECT_EQ(prop().propamt, 20000);
}

// ---- IT-220 ----

// A nonresident, married filing separately, worked by hand:
// column a: min7a = 1,000 + 200 + 300 = 1,500.00; min9a = 1,550.00; min15a = 200 + 300 + 10
// + 20 + 30 = 560.00; min16a = 990.00. Column b: min7b = 45,000.00; min9b = 46,000.00;
// min15b = 5,000.00; min16b = 41,000.00. min18 = 41,000 - 2,500 = 38,500.00.
// min19 = 100 + 3,000 - (10 + 20 + 60) - (40 + 50 + 30) - 70 = 2,820.00.
// min20 = 35,680.00; min22 = 35,680 - 680 = 35,000.00; 6 % = 2,100.00; no city tax.
TEST_F(AttCalc, It220NonresidentWorkedByHand) {
  main_form(3);
  fNY201.filstat = '3';
  fNY201.line51 = 300000;
  fNY201.line52 = 6000;
  fNY201.proptaxcred = 7000;
  fNY201.nyctax = ' ';
  fSAVE.sv_atta1 = 10000;
  const int32_t cred[5] = {1000, 2000, 3000, 4000, 5000};
  std::memcpy(fSAVE.sv_attcred, cred, sizeof cred);
  xNY220& m = min();
  m.min1a = 100000, m.min2a = 20000, m.min3a = 30000, m.min8a = 5000;
  m.min10a = 1000, m.min11a = 2000, m.min12a = 3000;
  m.min1b = 4000000, m.min2b = 200000, m.min3b = 300000, m.min8b = 100000;
  m.min21 = 68000;
  calc_NY220();
  const xNY220& r = min();
  EXPECT_EQ(r.minit201, ' ');
  EXPECT_EQ(r.minit203, 'X');
  EXPECT_EQ(r.min7a, 150000);
  EXPECT_EQ(r.min9a, 155000);
  EXPECT_EQ(r.min13a, 20000);
  EXPECT_EQ(r.min14a, 30000);
  EXPECT_EQ(r.min15a, 56000);
  EXPECT_EQ(r.min16a, 99000);
  EXPECT_EQ(r.min7b, 4500000);
  EXPECT_EQ(r.min9b, 4600000);
  EXPECT_EQ(r.min13b, 200000);
  EXPECT_EQ(r.min14b, 300000);
  EXPECT_EQ(r.min15b, 500000);
  EXPECT_EQ(r.min16b, 4100000);
  EXPECT_EQ(r.min17, 250000);
  EXPECT_EQ(r.min18, 3850000);
  EXPECT_EQ(r.min19, 282000);
  EXPECT_EQ(r.min20, 3568000);
  EXPECT_EQ(r.min22, 3500000);
  EXPECT_EQ(r.min23, 210000);
  EXPECT_EQ(r.min24, 0);
  EXPECT_EQ(fSAVE.sv_minstate, 210000);
  EXPECT_EQ(fSAVE.sv_mincity, 0);
}

// A resident return: column a shows 0 throughout, typed lines included; column b as usual.
// Not married filing separately: 5,000.00 deducted. City tax 2.85 % of 21,000 = 598.50.
TEST_F(AttCalc, It220ResidentClearsColumnA) {
  fNY201.filstat = '2';
  fNY201.nyctax = 'Y';
  fNY201.line51 = 400000;
  xNY220& m = min();
  m.min1a = 100000, m.min5a = 7, m.min10a = 1000, m.min16a = 99;
  m.min1b = 3000000;
  calc_NY220();
  const xNY220& r = min();
  EXPECT_EQ(r.minit201, 'X');
  EXPECT_EQ(r.minit203, ' ');
  const int32_t* a[] = {&r.min1a,  &r.min2a,  &r.min3a,  &r.min4a,  &r.min5a,  &r.min6a,
                        &r.min7a,  &r.min8a,  &r.min9a,  &r.min10a, &r.min11a, &r.min12a,
                        &r.min13a, &r.min14a, &r.min15a, &r.min16a};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(*a[i], 0) << "min" << i + 1 << "a";
  EXPECT_EQ(r.min16b, 3000000);
  EXPECT_EQ(r.min17, 500000);
  EXPECT_EQ(r.min18, 2500000);
  EXPECT_EQ(r.min19, 400000);
  EXPECT_EQ(r.min22, 2100000);
  EXPECT_EQ(r.min23, 126000);
  EXPECT_EQ(r.min24, 59850);
  EXPECT_EQ(fSAVE.sv_mincity, 59850);
}

// Credits larger than the tax: min19 is 0, not negative, and the whole income is taxed.
TEST_F(AttCalc, It220RegularTaxNotBelowZero) {
  fNY201.line51 = 100000;
  fSAVE.sv_attcred[3] = 150000;
  min().min1b = 600000;
  calc_NY220();
  EXPECT_EQ(min().min19, 0);
  EXPECT_EQ(min().min20, 100000);
  EXPECT_EQ(min().min23, 6000);
}

// ---- IT-112-R ----

// The main return's income and the other state's, with fSAVE.sv_atta1 and the tax lines:
// res20a = -1,000 (line29); res23a = 60,000.00, res23b = 15,000.00; res26 = 0 + 4,000 - 0;
// share 25 %: res28 = 1,000.00; res29 = the smaller of res25 900.00 and 1,000.00.
void income_for_112r() {
  fNY201.line1 = 6000000;
  fNY201.line2 = 100000;
  fNY201.line17 = 6100000;
  fNY201.line19 = 6100000;
  fNY201.line29 = 100000;
  fNY201.line51 = 400000;
  swap_data(kNY112R);
  xNY112R& r = u.fNY112R;
  r.res1b = 1200000;
  r.res2b = 300000;
  r.res25 = 90000;
}

// With tax paid elsewhere (res31 3,000.00): res35 = 3,000 - (200 + 100) = 2,700.00; res37 =
// 3,200.00; res39 = 2,800.00; res40 = res26 = 4,000.00; res42 = 1,000.00; res43 = the
// smallest of 2,800, 2,700 and 1,000; res46 = 500 - 400 = 100.00; res47 = 1,100.00; with res48
// 300.00: res49 = 800.00, res50 = 800.00, res51 = 0; credit 800 + 900 = 1,700.00.
TEST_F(AttCalc, It112rWorkedByHand) {
  income_for_112r();
  xNY112R& w = res();
  w.res31 = 300000, w.res32 = 20000, w.res33 = 10000, w.res36 = 50000, w.res38 = 40000;
  w.res48 = 30000;
  w.res1a = 5;  // column a comes from the main return
  calc_NY112R();
  const xNY112R& r = res();
  EXPECT_EQ(r.res1a, 6000000);
  EXPECT_EQ(r.res2a, 100000);
  EXPECT_EQ(r.res17a, 6100000);
  EXPECT_EQ(r.res19a, 6100000);
  EXPECT_EQ(r.res17b, 1500000);
  EXPECT_EQ(r.res19b, 1500000);
  EXPECT_EQ(r.res20a, -100000);
  EXPECT_EQ(r.res21a, 6000000);
  EXPECT_EQ(r.res21b, 1500000);
  EXPECT_EQ(r.res23a, 6000000);
  EXPECT_EQ(r.res23b, 1500000);
  EXPECT_EQ(r.res26, 400000);
  EXPECT_EQ(r.res27, 2500);
  EXPECT_EQ(r.res28, 100000);
  EXPECT_EQ(r.res29, 90000);
  EXPECT_EQ(r.res34, 30000);
  EXPECT_EQ(r.res35, 270000);
  EXPECT_EQ(r.res37, 320000);
  EXPECT_EQ(r.res39, 280000);
  EXPECT_EQ(r.res40, 400000);
  EXPECT_EQ(r.res41, 2500);
  EXPECT_EQ(r.res42, 100000);
  EXPECT_EQ(r.res43, 100000);
  EXPECT_EQ(r.res44, 50000);
  EXPECT_EQ(r.res45, 40000);
  EXPECT_EQ(r.res46, 10000);
  EXPECT_EQ(r.res47, 110000);
  EXPECT_EQ(r.res49, 80000);
  EXPECT_EQ(r.res50, 80000);
  EXPECT_EQ(r.res51, 0);
  EXPECT_EQ(fSAVE.sv_rescred, 170000);
  EXPECT_EQ(fSAVE.sv_rescarry, 0);
}

// A carry-over larger than the credit plus res46 leaves no credit and carries the excess;
// guarded res26 and res40 keep what was typed.
TEST_F(AttCalc, It112rCarryOverAndGuardedLines) {
  income_for_112r();
  override_line(kNY112R, "res26");
  override_line(kNY112R, "res40");
  xNY112R& w = res();
  w.res31 = 300000, w.res36 = 50000, w.res38 = 40000, w.res48 = 150000;
  w.res26 = 200000;  // 25 %: res28 = 500.00
  w.res40 = 360000;  // 25 %: res42 = 900.00
  calc_NY112R();
  const xNY112R& r = res();
  EXPECT_EQ(r.res26, 200000);
  EXPECT_EQ(r.res28, 50000);
  EXPECT_EQ(r.res29, 50000);
  EXPECT_EQ(r.res40, 360000);
  EXPECT_EQ(r.res42, 90000);
  EXPECT_EQ(r.res43, 90000);
  EXPECT_EQ(r.res47, 100000);
  EXPECT_EQ(r.res49, 0);
  EXPECT_EQ(r.res50, 0);
  EXPECT_EQ(r.res51, 50000);
  EXPECT_EQ(fSAVE.sv_rescred, 50000);
  EXPECT_EQ(fSAVE.sv_rescarry, 50000);
}

// No tax paid elsewhere: res32 to res51 are 0, typed lines included, except a guarded res40.
TEST_F(AttCalc, It112rNoOtherTaxClearsLines32To51) {
  income_for_112r();
  xNY112R& w = res();
  int32_t xNY112R::*lines[] = {&xNY112R::res32, &xNY112R::res33, &xNY112R::res36,
                               &xNY112R::res38, &xNY112R::res40, &xNY112R::res48,
                               &xNY112R::res50, &xNY112R::res51};
  for (auto p : lines) w.*p = 12345;
  calc_NY112R();
  for (auto p : lines) EXPECT_EQ(res().*p, 0);
  EXPECT_EQ(res().res29, 90000);
  EXPECT_EQ(fSAVE.sv_rescred, 90000);

  override_line(kNY112R, "res40");
  res().res40 = 12345;
  res().res32 = 1;
  calc_NY112R();
  EXPECT_EQ(res().res40, 12345);
  EXPECT_EQ(res().res32, 0);
}

// The share of income (other income typed in res22b): capped at 100 %, a negative share
// kept, 0 without New York income; column a from the New York column on IT-203, kept as typed
// on IT-200.
TEST_F(AttCalc, It112rShareAndColumnA) {
  struct TestCase {
    const char* name;
    int main_kind;
    int32_t ny_income, other_income, share;
  };
  const TestCase cases[] = {
      {"IT-201, other above New York", 1, 1000000, 2000000, 10000},
      {"IT-201, negative other income", 1, 1000000, -500000, -4999},
      {"IT-201, no income", 1, 0, 500000, 0},
      {"IT-203 New York column", 3, 3000000, 1000000, 3333},
      {"IT-200 keeps column a", 2, 1000000, 500000, 5000},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.name);
    main_form(c.main_kind);
    fNY201 = xNY201{};
    fNY201.filstat = '1';
    fNY201.line51 = 400000;
    xNY112R& w = res();
    w = xNY112R{};
    if (c.main_kind == 1) fNY201.line19 = c.ny_income;
    if (c.main_kind == 3) fNY201.line19a = c.ny_income, fNY201.line19 = 99999999;
    if (c.main_kind == 2) w.res19a = c.ny_income;
    w.res22b = c.other_income;
    calc_NY112R();
    const xNY112R& r = res();
    EXPECT_EQ(r.res19a, c.ny_income);
    EXPECT_EQ(r.res23a, c.ny_income);
    EXPECT_EQ(r.res23b, c.other_income);
    EXPECT_EQ(r.res27, c.share);
  }
}

// res19b is not below zero: a loss in the other jurisdiction's lines counts as no income.
TEST_F(AttCalc, It112rOtherIncomeNotBelowZero) {
  xNY112R& w = res();
  w.res1b = 100000;
  w.res4b = -300000;
  w.res18b = 5000;
  calc_NY112R();
  EXPECT_EQ(res().res17b, -200000);
  EXPECT_EQ(res().res19b, 0);
  EXPECT_EQ(res().res21b, 0);
}

// ---- IT-201-ATT and IT-203-ATT ----

// IT-201-ATT with IT-112-R and IT-220 in use, worked by hand over two runs.
// First run (fSAVE empty): IT-112-R as in It112rWorkedByHand (res26 4,000.00, res29 900.00,
// res47 1,100.00) but with res48 1,500.00: credit 900.00, carry-over 400.00.
// att7 = 900 + 50 + 20 + 10 + 5 = 985.00.
// IT-220: min16b 30,000 - 5,000 = 25,000; min19 = line51 4,000.00: 21,000.00; 6 % = 1,260.00,
// city 2.85 % = 598.50. att10 = 30 - 10 = 20.00; atta4 = 4,100 - 4,000 = 100.00, att15 =
// 200 - 100 = 100.00; att16 = 20 + 1,260 + 400 + 100 = 1,780.00. attb4 = 30 - 20 = 10.00,
// att20 = 40.00; att21 = 70 + 598.50 + 40 = 708.50.
// Second run: fSAVE now holds atta1 200.00 and the credits 900, 50, 0, 20, 5. IT-112-R:
// res26 = 4,200.00, res42 = 1,050.00, res47 = 1,150.00: carry-over 350.00. IT-220: min19 =
// 200 + 4,000 - 950 - 25 = 3,225.00; 21,775.00 taxed: 1,306.50 and 620.5875 -> 620.59.
// att16 = 20 + 1,306.50 + 350 + 100 = 1,776.50; att21 = 70 + 620.59 + 40 = 730.59.
TEST_F(AttCalc, It201AttWithResidentCreditAndMinimumTax) {
  use(kNY112R);
  use(kNY220);
  use(kATT201);
  fNY201.nyctax = 'Y';
  fNY201.line55 = 410000;
  fNY201.line59 = 2000;
  fNY201.line60 = 3000;
  income_for_112r();
  xNY112R& w = res();
  w.res31 = 300000, w.res32 = 20000, w.res33 = 10000, w.res36 = 50000, w.res38 = 40000;
  w.res48 = 150000;
  min().min1b = 3000000;
  xNY201ATT& a = att201();
  a.att2 = 5000, a.att3 = 0, a.att4 = 2000, a.att5 = 1000, a.att6 = 500;
  a.att8 = 3000, a.att9 = 1000;
  a.atta1 = 20000;
  a.attb1 = 5000;
  a.att17 = 7000;

  calc_NY201ATT();
  EXPECT_EQ(datainbuff, kATT201);
  {
    const xNY201ATT& r = u.fNY201ATT;
    EXPECT_EQ(r.att1, 90000);
    EXPECT_EQ(r.att2, 5000) << "the record came back whole from the nested computations";
    EXPECT_EQ(r.att7, 98500);
    EXPECT_EQ(r.att10, 2000);
    EXPECT_EQ(r.att11, 126000);
    EXPECT_EQ(r.att14, 40000);
    EXPECT_EQ(r.atta2, 410000);
    EXPECT_EQ(r.atta3, 400000);
    EXPECT_EQ(r.atta4, 10000);
    EXPECT_EQ(r.att15, 10000);
    EXPECT_EQ(r.att16, 178000);
    EXPECT_EQ(r.att18, 59850);
    EXPECT_EQ(r.attb2, 3000);
    EXPECT_EQ(r.attb3, 2000);
    EXPECT_EQ(r.attb4, 1000);
    EXPECT_EQ(r.att20, 4000);
    EXPECT_EQ(r.att21, 70850);
  }
  EXPECT_EQ(fNY201.line54, 98500);
  EXPECT_EQ(fNY201.line57, 178000);
  EXPECT_EQ(fNY201.line63, 70850);
  const int32_t cred[5] = {90000, 5000, 0, 2000, 500};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(fSAVE.sv_attcred[i], cred[i]) << "sv_attcred " << i;
  EXPECT_EQ(fSAVE.sv_atta1, 20000);
  EXPECT_EQ(res().res51, 40000);
  EXPECT_EQ(min().min19, 400000);

  calc_NY201ATT();
  EXPECT_EQ(res().res26, 420000);
  EXPECT_EQ(res().res51, 35000);
  EXPECT_EQ(min().min19, 322500);
  const xNY201ATT& r = att201();
  EXPECT_EQ(r.att14, 35000);
  EXPECT_EQ(r.att11, 130650);
  EXPECT_EQ(r.att18, 62059);
  EXPECT_EQ(fNY201.line57, 177650);
  EXPECT_EQ(fNY201.line63, 73059);
}

// Without IT-112-R and IT-220 the typed att1, att11, att14 and att18 stay; a guarded att14
// keeps its amount while att1 follows IT-112-R, each attachment by its own flag byte.
TEST_F(AttCalc, AttachmentsKeepTypedAndGuardedLines) {
  xNY201ATT& a = att201();
  a.att1 = 100, a.att11 = 200, a.att14 = 300, a.att18 = 400;
  calc_NY201ATT();
  EXPECT_EQ(att201().att1, 100);
  EXPECT_EQ(att201().att11, 200);
  EXPECT_EQ(att201().att14, 300);
  EXPECT_EQ(att201().att18, 400);
  EXPECT_EQ(fNY201.line54, 100);
  EXPECT_EQ(fNY201.line57, 500);
  EXPECT_EQ(fNY201.line63, 400);

  use(kNY112R);
  income_for_112r();
  res().res31 = 300000, res().res48 = 150000;  // credit 900.00; carry 1,500 - 1,000
  override_line(kATT201, "att14");
  calc_NY201ATT();
  EXPECT_EQ(att201().att1, 90000);
  EXPECT_EQ(att201().att14, 300);

  main_form(3);
  fNY201.line19a = fNY201.line19;  // the same income in IT-203's New York column
  att203().att14 = 300;
  calc_NY203ATT();
  EXPECT_EQ(att203().att1, 90000);
  EXPECT_EQ(att203().att14, 50000) << "IT-201-ATT's flag byte does not guard IT-203-ATT";
  override_line(kATT203, "att14");
  att203().att14 = 300;
  calc_NY203ATT();
  EXPECT_EQ(att203().att14, 300);
}

// A zero atta1 or attb1 clears its block, typed amounts included.
TEST_F(AttCalc, AttachmentsZeroRecaptureClearsBlock) {
  fNY201.line55 = fNY201.line51 = fNY201.line59 = fNY201.line60 = 777;
  xNY201ATT& a = att201();
  a.atta2 = a.atta3 = a.atta4 = a.att15 = 11;
  a.attb2 = a.attb3 = a.attb4 = a.att20 = 22;
  calc_NY201ATT();
  const xNY201ATT& r = att201();
  for (int32_t v : {r.atta2, r.atta3, r.atta4, r.att15, r.attb2, r.attb3, r.attb4, r.att20})
    EXPECT_EQ(v, 0);

  main_form(3);
  xNY203ATT& b = att203();
  b.atta2 = b.atta3 = b.atta4 = b.atta5 = b.atta6 = b.atta7 = b.atta8 = b.atta9 = b.atta10 = 11;
  b.att15 = 11;
  b.attb2 = b.attb3 = b.attb4 = b.att20 = 22;
  calc_NY203ATT();
  const xNY203ATT& n = att203();
  for (int32_t v : {n.atta2, n.atta3, n.atta4, n.atta5, n.atta6, n.atta7, n.atta8, n.atta9,
                    n.atta10, n.att15, n.attb2, n.attb3, n.attb4, n.att20})
    EXPECT_EQ(v, 0);
}

// IT-203-ATT worked by hand: att7 = 100 + 20 = 120.00 into nr58; atta4 = 300 - 200 = 100.00;
// atta5 = 500 - 100 = 400.00; 75 % of it: atta7 = 300.00; atta10 = nr58 120 - nr57 50 =
// 70.00; att15 = 230.00; att16 = 230 + 10 = 240.00 into nr60; attb2 and attb3 as typed: attb4 =
// 40.00, att20 = 90 - 40 = 50.00; att21 = 3 + 50 = 53.00 into nr63.
TEST_F(AttCalc, It203AttWorkedByHand) {
  main_form(3);
  fNY201.line54 = 30000;
  fNY201.line51 = 20000;
  fNY201.nr56 = 7500;
  fNY201.nr57 = 5000;
  fNY201.line55 = 999;  // IT-201's line, not read here
  xNY203ATT& a = att203();
  a.att1 = 10000, a.att2 = 2000;
  a.att13 = 1000;
  a.atta1 = 50000;
  a.attb1 = 9000, a.attb2 = 5000, a.attb3 = 1000;
  a.att17 = 300;
  calc_NY203ATT();
  const xNY203ATT& r = att203();
  EXPECT_EQ(r.att7, 12000);
  EXPECT_EQ(fNY201.nr58, 12000);
  EXPECT_EQ(r.atta2, 30000);
  EXPECT_EQ(r.atta3, 20000);
  EXPECT_EQ(r.atta4, 10000);
  EXPECT_EQ(r.atta5, 40000);
  EXPECT_EQ(r.atta6, 7500);
  EXPECT_EQ(r.atta7, 30000);
  EXPECT_EQ(r.atta8, 12000);
  EXPECT_EQ(r.atta9, 5000);
  EXPECT_EQ(r.atta10, 7000);
  EXPECT_EQ(r.att15, 23000);
  EXPECT_EQ(r.att16, 24000);
  EXPECT_EQ(fNY201.nr60, 24000);
  EXPECT_EQ(r.attb2, 5000);
  EXPECT_EQ(r.attb3, 1000);
  EXPECT_EQ(r.attb4, 4000);
  EXPECT_EQ(r.att20, 5000);
  EXPECT_EQ(r.att21, 5300);
  EXPECT_EQ(fNY201.nr63, 5300);
  EXPECT_EQ(fNY201.line57, 0) << "IT-201's lines are not written";
  EXPECT_EQ(fNY201.line63, 0);
  EXPECT_EQ(fSAVE.sv_attcred[0], 10000);
  EXPECT_EQ(fSAVE.sv_attcred[1], 2000);
  EXPECT_EQ(fSAVE.sv_atta1, 50000);
}

}  // namespace
}  // namespace ny92
