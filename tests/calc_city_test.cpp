// The city nonresident earnings taxes NYC-203 and Y-203: the period of residence and its
// months, the wage and business allocations, the exclusion with its bounds and proration, the
// carried per-copy results, a self-employment loss, and one whole form of each worked by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc/NYrecalc.h"
#include "calc/recalc0.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/reset.h"
#include "options/parms.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

constexpr const char* kBlankDate = "        ";

void set_date(char* dst, const char* text) {
  std::memset(dst, 0, 9);
  new_str(dst, text, 8);
}

int index_of(int kind, const char* name) {
  auto found = find_fields(kind, name);
  EXPECT_FALSE(found.empty()) << name;
  return found.empty() ? 0 : found.front();
}

// Blank NYC-203 and Y-203 records as a new copy starts (dates blank, boxes blank, taxpayer's
// copy; both live in u, so making one blanks the other), no flags, no carried results, cents.
class CityCalc : public ::testing::Test {
 protected:
  void SetUp() override {
    std::strcpy(whole_dol, "N");
    for (auto& f : form) f = table4{};
    reset_return();
    // Zero bytes in every slot, the answer slots too: a slot no computation wrote stays '\0'.
    fSAVE = xSAVE{};
  }
  void TearDown() override {
    std::strcpy(whole_dol, "N");
    for (auto& f : form) f = table4{};
    datainbuff = 0;
  }

  // u becomes a blank NYC-203 record, already the occupant of u.
  xNYC203& nyc() {
    datainbuff = 9;
    std::memset(&u, 0, sizeof u);
    xNYC203& r = u.fNYC203;
    r.nycwho = '1';
    r.nycay1 = r.nycan1 = ' ';
    set_date(r.nycafrom, kBlankDate);
    set_date(r.nycato, kBlankDate);
    return r;
  }
  xNYY203& yk() {
    datainbuff = 10;
    std::memset(&u, 0, sizeof u);
    xNYY203& r = u.fNYY203;
    r.ywho = '1';
    r.yay1 = r.yan1 = ' ';
    set_date(r.yafrom, kBlankDate);
    set_date(r.yato, kBlankDate);
    return r;
  }
};

// ---- period of residence ---------------------------------------------------------------------

TEST_F(CityCalc, PeriodOfResidenceAndMonths) {
  struct TestCase {
    const char* name;
    char yes, no;
    const char *from, *to;
    const char *want_from, *want_to;
    int16_t months;
  } cases[] = {
      // 06/30/92 is day 182 of 1992: 182 / 30 = 6 remainder 2.
      {"only the last date", 'X', ' ', kBlankDate, "06/30/92", "01/01/92", "06/30/92", 6},
      // 02/15/92 to 12/31/92 is 321 days: 10 remainder 21.
      {"only the first date", 'X', ' ', "02/15/92", kBlankDate, "02/15/92", "12/31/92", 11},
      {"45 days", 'X', ' ', "01/01/92", "02/14/92", "01/01/92", "02/14/92", 2},
      {"44 days", 'X', ' ', "01/01/92", "02/13/92", "01/01/92", "02/13/92", 1},
      // 366 days of the leap year are held at 365: 12 remainder 5.
      {"the whole year", 'X', ' ', "01/01/92", "12/31/92", "01/01/92", "12/31/92", 12},
      {"dates reversed", 'X', ' ', "06/30/92", "01/01/92", "06/30/92", "01/01/92", 0},
      {"no box blanks both", ' ', 'X', "01/01/92", "06/30/92", kBlankDate, kBlankDate, 0},
      {"neither box: nothing filled", ' ', ' ', kBlankDate, "06/30/92", kBlankDate, "06/30/92", 12},
      {"both dates blank", 'X', ' ', kBlankDate, kBlankDate, kBlankDate, kBlankDate, 0},
      {"invalid first date counts 0", 'X', ' ', "13/01/92", "06/30/92", "13/01/92", "06/30/92", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    xNYC203& n = nyc();
    n.nycay1 = c.yes;
    n.nycan1 = c.no;
    n.nycmonths = 7;
    set_date(n.nycafrom, c.from);
    set_date(n.nycato, c.to);
    calc_NYC203(1);
    EXPECT_STREQ(n.nycafrom, c.want_from);
    EXPECT_STREQ(n.nycato, c.want_to);
    EXPECT_EQ(n.nycmonths, c.months);

    xNYY203& y = yk();
    y.yay1 = c.yes;
    y.yan1 = c.no;
    y.ymonths = 7;
    set_date(y.yafrom, c.from);
    set_date(y.yato, c.to);
    calc_NYY203(1);
    EXPECT_STREQ(y.yafrom, c.want_from);
    EXPECT_STREQ(y.yato, c.want_to);
    EXPECT_EQ(y.ymonths, c.months);
  }
}

// An overridden month count is kept (above 12 cut to 12) and prorates the exclusion.
TEST_F(CityCalc, OverriddenMonthsKeptAndCapped) {
  struct TestCase {
    int16_t typed, kept;
    int32_t exclusion;  // 3,000 dollars for the months of nonresidence
  } cases[] = {{4, 4, 200000}, {15, 12, 0}, {0, 0, 300000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    pNYC203[index_of(9, "nycmonths")] = 0x80;
    xNYC203& n = nyc();
    n.nycay1 = 'X';
    set_date(n.nycato, "06/30/92");  // six months, were the line not overridden
    n.nycmonths = c.typed;
    n.nyc1 = 500000;
    calc_NYC203(1);
    EXPECT_EQ(n.nycmonths, c.kept);
    EXPECT_EQ(n.nyc2 + n.nyc6, c.exclusion);

    pNYY203[index_of(10, "ymonths")] = 0x80;
    xNYY203& y = yk();
    y.yay1 = 'X';
    set_date(y.yato, "06/30/92");
    y.ymonths = c.typed;
    y.y1 = 500000;
    calc_NYY203(1);
    EXPECT_EQ(y.ymonths, c.kept);
    EXPECT_EQ(y.y4, c.exclusion);
  }
  // Without the override the dates decide again.
  pNYC203[index_of(9, "nycmonths")] = 0;
  xNYC203& n = nyc();
  n.nycay1 = 'X';
  set_date(n.nycato, "06/30/92");
  n.nycmonths = 4;
  calc_NYC203(1);
  EXPECT_EQ(n.nycmonths, 6);
}

// ---- exclusion -------------------------------------------------------------------------------

TEST_F(CityCalc, ExclusionBoundsNycBelowYonkersUpTo) {
  struct TestCase {
    int32_t total, nyc, yonkers;
  } cases[] = {
      {100, 300000, 300000},         {999999, 300000, 300000},   {1000000, 200000, 300000},
      {1000001, 200000, 200000},     {2000000, 100000, 200000},  {2000001, 100000, 100000},
      {3000000, 0, 100000},          {3000001, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    xNYC203& n = nyc();
    n.nyc1 = c.total;
    calc_NYC203(1);
    EXPECT_EQ(n.nyc2 + n.nyc6, c.nyc);
    EXPECT_EQ(n.nyc3, c.total > c.nyc ? c.total - c.nyc : 0);

    xNYY203& y = yk();
    y.y1 = c.total;
    calc_NYY203(1);
    EXPECT_EQ(y.y4, c.yonkers);
    EXPECT_EQ(y.y5, c.total > c.yonkers ? c.total - c.yonkers : 0);
  }
}

// The exclusion covers the months of nonresidence: E x (12 - months) / 12, truncated, then
// rounded when whole dollars are on.
TEST_F(CityCalc, ExclusionProratedForPartYearResidents) {
  struct TestCase {
    const char* name;
    char yes;
    const char *from, *to;
    char whole;
    int32_t total, exclusion;
  } cases[] = {
      {"six months halve it", 'X', "01/01/92", "06/30/92", 'N', 500000, 150000},
      {"twelve months leave none", 'X', "01/01/92", "12/31/92", 'N', 500000, 0},
      {"no months: not prorated", 'X', kBlankDate, kBlankDate, 'N', 500000, 300000},
      {"not a part-year resident", ' ', "01/01/92", "06/30/92", 'N', 500000, 300000},
      // 141 days are 5 months: 200000 x 7 / 12 = 116666.
      {"five months in cents", 'X', "01/01/92", "05/20/92", 'N', 1500000, 116666},
      {"five months in whole dollars", 'X', "01/01/92", "05/20/92", 'Y', 1500000, 116700},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    whole_dol[0] = c.whole;
    xNYC203& n = nyc();
    n.nycay1 = c.yes;
    set_date(n.nycafrom, c.from);
    set_date(n.nycato, c.to);
    n.nyc1 = c.total;
    calc_NYC203(1);
    EXPECT_EQ(n.nyc2 + n.nyc6, c.exclusion);
    EXPECT_EQ(n.nyc2, c.exclusion);  // all wages: the wage share is the whole exclusion

    xNYY203& y = yk();
    y.yay1 = c.yes;
    set_date(y.yafrom, c.from);
    set_date(y.yato, c.to);
    y.y1 = c.total;
    calc_NYY203(1);
    EXPECT_EQ(y.y4, c.exclusion);
  }
}

// ---- allocations -----------------------------------------------------------------------------

TEST_F(CityCalc, WageAllocationByDays) {
  struct TestCase {
    const char* name;
    int16_t total, off[5], outside;
    int32_t to_allocate, typed;
    int16_t worked, in_city;
    int32_t nyc_pct, y_pct, nyc_wages, y_wages;
  } cases[] = {
      {"three quarters in the city", 260, {10, 5, 3, 2, 0}, 60, 1600000, 0, 240, 180, 7500, 7500,
       1200000, 1200000},
      // More days off than days: none worked, nothing allocated, the typed wages stay.
      {"days off exceed the period", 100, {60, 50, 0, 0, 0}, 0, 1600000, 500000, 0, 0, 0, 0,
       500000, 500000},
      {"outside days exceed days worked", 200, {0, 0, 0, 0, 0}, 250, 1600000, 500000, 200, 0, 0,
       0, 500000, 500000},
      {"every day in the city", 250, {0, 0, 0, 0, 0}, 0, 800000, 0, 250, 250, 10000, 10000,
       800000, 800000},
      // NYC-203 caps the percentage at 100 %, Y-203 does not.
      {"negative outside days", 200, {0, 0, 0, 0, 0}, -50, 800000, 0, 200, 250, 10000, 12500,
       800000, 1000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    xNYC203& n = nyc();
    n.nyc11 = c.total;
    n.nyc12 = c.off[0], n.nyc13 = c.off[1], n.nyc14 = c.off[2], n.nyc15 = c.off[3];
    n.nyc16 = c.off[4];
    n.nyc19 = c.outside;
    n.nyc10 = c.to_allocate;
    n.nyc1 = c.typed;
    calc_NYC203(1);
    EXPECT_EQ(n.nyc17, c.off[0] + c.off[1] + c.off[2] + c.off[3] + c.off[4]);
    EXPECT_EQ(n.nyc18, c.worked);
    EXPECT_EQ(n.nyc20, c.in_city);
    EXPECT_EQ(n.nycpct, c.nyc_pct);
    EXPECT_EQ(n.nyc1, c.nyc_wages);

    xNYY203& y = yk();
    y.y8 = c.total;
    y.y9 = c.off[0], y.y10 = c.off[1], y.y11 = c.off[2], y.y12 = c.off[3], y.y13 = c.off[4];
    y.y16 = c.outside;
    y.y7 = c.to_allocate;
    y.y1 = c.typed;
    calc_NYY203(1);
    EXPECT_EQ(y.y14, c.off[0] + c.off[1] + c.off[2] + c.off[3] + c.off[4]);
    EXPECT_EQ(y.y15, c.worked);
    EXPECT_EQ(y.y17, c.in_city);
    EXPECT_EQ(y.ypct, c.y_pct);
    EXPECT_EQ(y.y1, c.y_wages);
  }
}

TEST_F(CityCalc, BusinessAllocationFactors) {
  struct TestCase {
    const char* name;
    int32_t prop[3][2];  // property lines: everywhere, in the city
    int32_t wages[2], gross[2];
    int32_t to_allocate, typed;
    int32_t pct1, sum, average, allocated, earnings;
  } cases[] = {
      {"only the first factor", {{1000000, 250000}, {0, 0}, {0, 0}}, {0, 0}, {0, 0}, 400000, 0,
       2500, 2500, 2500, 100000, 100000},
      {"property lines summed", {{400000, 100000}, {300000, 100000}, {300000, 0}}, {0, 0},
       {0, 0}, 500000, 0, 2000, 2000, 2000, 100000, 100000},
      // (5000 + 3333 + 10000) / 3 = 6111.
      {"three factors", {{1000000, 500000}, {0, 0}, {0, 0}}, {300000, 100000},
       {200000, 200000}, 1000000, 0, 5000, 18333, 6111, 611100, 611100},
      {"city amount above everywhere", {{100000, 150000}, {0, 0}, {0, 0}}, {0, 0}, {0, 0},
       400000, 0, 10000, 10000, 10000, 400000, 400000},
      // A city amount without an amount everywhere adds nothing and is not counted.
      {"factor without everywhere amount", {{1000000, 500000}, {0, 0}, {0, 0}}, {0, 50000},
       {0, 0}, 400000, 0, 5000, 5000, 5000, 200000, 200000},
      {"no factor: typed earnings kept", {{0, 0}, {0, 0}, {0, 0}}, {0, 0}, {0, 0}, 400000,
       12345, 0, 0, 0, 0, 12345},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    xNYC203& n = nyc();
    n.nyc22a = c.prop[0][0], n.nyc22b = c.prop[0][1];
    n.nyc23a = c.prop[1][0], n.nyc23b = c.prop[1][1];
    n.nyc24a = c.prop[2][0], n.nyc24b = c.prop[2][1];
    n.nyc26a = c.wages[0], n.nyc26b = c.wages[1];
    n.nyc27a = c.gross[0], n.nyc27b = c.gross[1];
    n.nyc30 = c.to_allocate;
    n.nyc5 = c.typed;
    calc_NYC203(1);
    EXPECT_EQ(n.nyc25a, c.prop[0][0] + c.prop[1][0] + c.prop[2][0]);
    EXPECT_EQ(n.nyc25b, c.prop[0][1] + c.prop[1][1] + c.prop[2][1]);
    EXPECT_EQ(n.nyc25c, c.pct1);
    EXPECT_EQ(n.nyc28, c.sum);
    EXPECT_EQ(n.nyc29, c.average);
    EXPECT_EQ(n.nyc31, c.allocated);
    EXPECT_EQ(n.nyc5, c.earnings);

    xNYY203& y = yk();
    y.y19a = c.prop[0][0], y.y19b = c.prop[0][1];
    y.y20a = c.prop[1][0], y.y20b = c.prop[1][1];
    y.y21a = c.prop[2][0], y.y21b = c.prop[2][1];
    y.y23a = c.wages[0], y.y23b = c.wages[1];
    y.y24a = c.gross[0], y.y24b = c.gross[1];
    y.y27 = c.to_allocate;
    y.y2 = c.typed;
    calc_NYY203(1);
    EXPECT_EQ(y.y22a, c.prop[0][0] + c.prop[1][0] + c.prop[2][0]);
    EXPECT_EQ(y.y22b, c.prop[0][1] + c.prop[1][1] + c.prop[2][1]);
    EXPECT_EQ(y.y22c, c.pct1);
    EXPECT_EQ(y.y25, c.sum);
    EXPECT_EQ(y.y26, c.average);
    EXPECT_EQ(y.y28, c.allocated);
    EXPECT_EQ(y.y2, c.earnings);
  }
}

// ---- tax lines -------------------------------------------------------------------------------

// Wages 5,000 dollars, no self-employment: the whole 3,000-dollar exclusion goes to the
// wages and 0.45 % of the other 2,000 dollars is 9 dollars.
TEST_F(CityCalc, NycWagesOnly) {
  xNYC203& n = nyc();
  n.nyc1 = 500000;
  calc_NYC203(1);
  EXPECT_EQ(n.nyc2, 300000);
  EXPECT_EQ(n.nyc3, 200000);
  EXPECT_EQ(n.nyc4, 900);
  EXPECT_EQ(n.nyc6, 0);
  EXPECT_EQ(n.nyc7, 0);
  EXPECT_EQ(n.nyc8, 0);
  EXPECT_EQ(n.nyc9, 900);
  EXPECT_EQ(fSAVE.sv_nyctax[1], 900);
  EXPECT_EQ(fSAVE.sv_nycwages[1], 500000);
  EXPECT_EQ(fSAVE.sv_nycse[1], 0);
  EXPECT_EQ(fSAVE.sv_nycwho[1], '1');
}

// A self-employment loss does not make the wage share of the exclusion more than all of it,
// nor negative: the wages take the whole exclusion and the tax is never on more than the wages.
TEST_F(CityCalc, NycSelfEmploymentLossLeavesWageShareWithinTheExclusion) {
  struct TestCase {
    int32_t wages, se;
    int32_t share, taxable, tax;
  } cases[] = {
      {500000, -100000, 300000, 200000, 900},  // total 4,000 dollars: exclusion 3,000
      {100000, -200000, 300000, 0, 0},         // a negative total
      {-100000, 500000, 0, 0, 1300},           // wage loss: self-employment takes it all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.wages << " / " << c.se);
    xNYC203& n = nyc();
    n.nyc1 = c.wages;
    n.nyc5 = c.se;
    calc_NYC203(1);
    EXPECT_EQ(n.nyc2, c.share);
    EXPECT_EQ(n.nyc3, c.taxable);
    EXPECT_EQ(n.nyc9, c.tax);
    EXPECT_GE(n.nyc6, 0);
  }
}

// ---- carried results -------------------------------------------------------------------------

TEST_F(CityCalc, EachCopyFillsItsOwnSlot) {
  xNYC203& n = nyc();
  n.nycwho = '1';
  n.nyc1 = 500000;
  calc_NYC203(1);
  n.nycwho = '2';
  n.nyc1 = 1500000;
  n.nyc5 = 100000;
  calc_NYC203(2);
  EXPECT_EQ(fSAVE.sv_nycwho[1], '1');
  EXPECT_EQ(fSAVE.sv_nyctax[1], 900);
  EXPECT_EQ(fSAVE.sv_nycwho[2], '2');
  EXPECT_EQ(fSAVE.sv_nyctax[2], n.nyc9);
  EXPECT_EQ(fSAVE.sv_nycwages[2], 1500000);
  EXPECT_EQ(fSAVE.sv_nycse[2], 100000);
  EXPECT_EQ(fSAVE.sv_nyctax[0], 0);

  xNYY203& y = yk();
  y.ywho = '2';
  y.y1 = 2000000;
  y.y2 = 50000;
  calc_NYY203(2);
  EXPECT_EQ(fSAVE.sv_ykwho[2], '2');
  EXPECT_EQ(fSAVE.sv_yktax[2], y.y6);
  EXPECT_EQ(fSAVE.sv_ykwages[2], 2000000);
  EXPECT_EQ(fSAVE.sv_ykse[2], 50000);
  EXPECT_EQ(fSAVE.sv_yktax[1], 0);
  EXPECT_EQ(fSAVE.sv_ykwho[1], '\0');
}

// The driver hands the entry's copy number over; a number outside 1 and 2 writes no slot.
TEST_F(CityCalc, CopyNumberFromTheEntryAndOnlySlotsOneAndTwo) {
  const table5 saved = actforms[1];
  actforms[1] = table5{};
  actforms[1].aform = 9;
  actforms[1].copy = 2;
  xNYC203& n = nyc();
  n.nyc1 = 500000;
  calc_form(1);
  EXPECT_EQ(fSAVE.sv_nyctax[2], 900);
  EXPECT_EQ(fSAVE.sv_nyctax[1], 0);

  actforms[1].aform = 10;
  xNYY203& y = yk();
  y.y1 = 500000;
  calc_form(1);
  EXPECT_EQ(fSAVE.sv_yktax[2], 1000);
  actforms[1] = saved;

  const xSAVE before = fSAVE;
  for (int copy : {0, 3, -1}) {
    calc_NYC203(copy);
    calc_NYY203(copy);
  }
  EXPECT_EQ(std::memcmp(&before, &fSAVE, sizeof fSAVE), 0);
}

// ---- whole forms worked by hand --------------------------------------------------------------

// A part-year resident to 06/30/92 with wages and business income allocated.
TEST_F(CityCalc, NycWholeFormByHand) {
  xNYC203& n = nyc();
  n.nycay1 = 'X';
  set_date(n.nycato, "06/30/92");
  n.nyc10 = 1600000;
  n.nyc11 = 260, n.nyc12 = 10, n.nyc13 = 5, n.nyc14 = 3, n.nyc15 = 2;
  n.nyc19 = 60;
  n.nyc22a = 1000000, n.nyc22b = 500000;
  n.nyc26a = 2000000, n.nyc26b = 500000;
  n.nyc30 = 800000;
  calc_NYC203(1);
  EXPECT_STREQ(n.nycafrom, "01/01/92");
  EXPECT_EQ(n.nycmonths, 6);      // 182 days
  EXPECT_EQ(n.nyc17, 20);         // 10 + 5 + 3 + 2
  EXPECT_EQ(n.nyc18, 240);        // 260 - 20
  EXPECT_EQ(n.nyc20, 180);        // 240 - 60
  EXPECT_EQ(n.nycpct, 7500);      // 180 / 240
  EXPECT_EQ(n.nyc21, 1200000);    // 75 % of 16,000
  EXPECT_EQ(n.nyc25c, 5000);      // 5,000 / 10,000
  EXPECT_EQ(n.nyc26c, 2500);      // 5,000 / 20,000
  EXPECT_EQ(n.nyc27c, 0);
  EXPECT_EQ(n.nyc28, 7500);
  EXPECT_EQ(n.nyc29, 3750);       // two factors
  EXPECT_EQ(n.nyc31, 300000);     // 37.5 % of 8,000
  EXPECT_EQ(n.nyc1, 1200000);
  EXPECT_EQ(n.nyc5, 300000);
  // Total 15,000: exclusion 2,000, six months of nonresidence leave 1,000; the wages hold 80 %.
  EXPECT_EQ(n.nyc2, 80000);
  EXPECT_EQ(n.nyc3, 1120000);
  EXPECT_EQ(n.nyc4, 5040);        // 0.45 % of 11,200
  EXPECT_EQ(n.nyc6, 20000);
  EXPECT_EQ(n.nyc7, 280000);
  EXPECT_EQ(n.nyc8, 1820);        // 0.65 % of 2,800
  EXPECT_EQ(n.nyc9, 6860);
  EXPECT_EQ(fSAVE.sv_nyctax[1], 6860);
  EXPECT_EQ(fSAVE.sv_nycwages[1], 1200000);
  EXPECT_EQ(fSAVE.sv_nycse[1], 300000);
}

// A spouse's Y-203, nonresident all year (the typed dates are cleared).
TEST_F(CityCalc, YonkersWholeFormByHand) {
  xNYY203& y = yk();
  y.ywho = '2';
  y.yan1 = 'X';
  set_date(y.yafrom, "01/01/92");
  set_date(y.yato, "03/31/92");
  y.y7 = 2000000;
  y.y8 = 250, y.y9 = 8, y.y10 = 4;
  y.y16 = 38;
  y.y19a = 500000, y.y19b = 200000;
  y.y23a = 1000000, y.y23b = 250000;
  y.y27 = 600000;
  calc_NYY203(2);
  EXPECT_STREQ(y.yafrom, kBlankDate);
  EXPECT_STREQ(y.yato, kBlankDate);
  EXPECT_EQ(y.ymonths, 0);
  EXPECT_EQ(y.y14, 12);
  EXPECT_EQ(y.y15, 238);
  EXPECT_EQ(y.y17, 200);
  EXPECT_EQ(y.ypct, 8403);        // 200 / 238 = .84034
  EXPECT_EQ(y.y18, 1680600);      // 84.03 % of 20,000
  EXPECT_EQ(y.y22c, 4000);
  EXPECT_EQ(y.y23c, 2500);
  EXPECT_EQ(y.y24c, 0);
  EXPECT_EQ(y.y25, 6500);
  EXPECT_EQ(y.y26, 3250);         // two factors
  EXPECT_EQ(y.y28, 195000);       // 32.5 % of 6,000
  EXPECT_EQ(y.y1, 1680600);
  EXPECT_EQ(y.y2, 195000);
  EXPECT_EQ(y.y3, 1875600);
  EXPECT_EQ(y.y4, 200000);        // up to 20,000
  EXPECT_EQ(y.y5, 1675600);
  EXPECT_EQ(y.y6, 8378);          // 0.5 % of 16,756
  EXPECT_EQ(fSAVE.sv_ykwho[2], '2');
  EXPECT_EQ(fSAVE.sv_yktax[2], 8378);
  EXPECT_EQ(fSAVE.sv_ykwages[2], 1680600);
  EXPECT_EQ(fSAVE.sv_ykse[2], 195000);
}

}  // namespace
}  // namespace ny92
