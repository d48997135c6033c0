// The rate tables and tax of an amount, the standard deduction, the dependent exemptions and
// the itemized deduction adjustment.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calc/NYcalc1.h"
#include "forms/NYaddr.h"
#include "options/parms.h"

namespace ny92 {
namespace {

// Keeps fNY201 and whole_dol as a test found them.
class TaxCalc : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = fNY201;
    std::memcpy(saved_whole_, whole_dol, sizeof whole_dol);
    fNY201 = xNY201{};
    fNY201.filstat = '1';
    set_whole(false);
  }
  void TearDown() override {
    fNY201 = saved_;
    std::memcpy(whole_dol, saved_whole_, sizeof whole_dol);
  }
  static void set_whole(bool on) { std::strcpy(whole_dol, on ? "Y" : "N"); }

 private:
  xNY201 saved_{};
  char saved_whole_[sizeof whole_dol]{};
};

struct Table {
  const char* name;
  const taxrow* rows;
  int count;       // rows including the sentinel
  char kind;       // the tax kind that uses it
  char status;     // a filing status that uses it
};

const Table kTables[] = {
    {"tblny1", tblny1, 7, 'T', '1'},         {"tblny2", tblny2, 7, 'T', '2'},
    {"tblny3", tblny3, 7, 'T', '4'},         {"tblnyc1", tblnyc1, 8, 'C', '1'},
    {"tblnyc2", tblnyc2, 8, 'C', '2'},       {"tblnyc3", tblnyc3, 7, 'C', '4'},
    {"tblny1es", tblny1es, 5, '1', '1'},     {"tblny2es", tblny2es, 5, '1', '2'},
    {"tblny3es", tblny3es, 5, '1', '4'},     {"tblnyc1es", tblnyc1es, 7, '2', '1'},
    {"tblnyc2es", tblnyc2es, 6, '2', '2'},   {"tblnyc3es", tblnyc3es, 7, '2', '4'},
};

// The rate as an exact decimal in units of 1e-7 (every published rate has at most 7 places).
int64_t rate_e7(float rate) { return std::llround(static_cast<double>(rate) * 1e7); }

// base + rate x (amount - threshold) of row, exactly, in units of 1e-7 cent.
int64_t exact_e7(const taxrow& row, int64_t amount) {
  return int64_t{row.base} * 10000000 + rate_e7(row.rate) * (amount - row.threshold);
}

// An exact amount in units of 1e-7 cent rounded half up to whole dollars, in cents.
int64_t dollars_half_up(int64_t e7) { return (e7 + 50LL * 10000000) / (100LL * 10000000) * 100; }

// The last row of table whose threshold is at most amount, found without lookup.
const taxrow& row_for(const Table& t, int64_t amount) {
  int i = 0;
  while (i + 1 < t.count - 1 && t.rows[i + 1].threshold <= amount) ++i;
  return t.rows[i];
}

TEST(TaxTables, RowsRiseFromZeroAndEndWithTheSentinel) {
  for (const Table& t : kTables) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(t.rows[0].threshold, 0);
    EXPECT_EQ(t.rows[0].base, 0);
    const taxrow& end = t.rows[t.count - 1];
    EXPECT_EQ(end.threshold, -1);
    EXPECT_EQ(end.base, 999999);
    EXPECT_EQ(end.rate, 9999.0f);
    for (int i = 1; i < t.count - 1; ++i) {
      EXPECT_GT(t.rows[i].threshold, t.rows[i - 1].threshold) << "row " << i;
      EXPECT_GT(t.rows[i].base, t.rows[i - 1].base) << "row " << i;
      EXPECT_GT(t.rows[i].rate, 0.02f) << "row " << i;
      EXPECT_LT(t.rows[i].rate, 0.08f) << "row " << i;
      EXPECT_GE(t.rows[i].rate, t.rows[i - 1].rate) << "row " << i;
    }
  }
}

// Each base is the tax at its threshold by the row below, within a dollar (the published
// bases are rounded): a mistyped threshold, base or rate breaks the chain.
TEST(TaxTables, EachBaseIsThePreviousRowCarriedToItsThreshold) {
  for (const Table& t : kTables) {
    for (int i = 1; i < t.count - 1; ++i) {
      int64_t carried = exact_e7(t.rows[i - 1], t.rows[i].threshold);
      double gap = std::fabs(static_cast<double>(carried - int64_t{t.rows[i].base} * 10000000)) / 1e7;
      EXPECT_LE(gap, 100.0) << t.name << " row " << i << " base " << t.rows[i].base
                            << " but the row below gives " << carried / 1e7;
    }
  }
}

// The return tables change no rate at 65,000 dollars: the row there only restarts the base
// where the midpoint rule ends.
TEST(TaxTables, ReturnTablesHaveARowAt65000WithTheRateBelowIt) {
  for (const Table& t : kTables) {
    if (t.kind != 'T' && t.kind != 'C') continue;
    int at = -1;
    for (int i = 0; i < t.count - 1; ++i)
      if (t.rows[i].threshold == 6500000) at = i;
    ASSERT_GT(at, 0) << t.name;
    EXPECT_EQ(t.rows[at].rate, t.rows[at - 1].rate) << t.name;
  }
}

TEST(TaxTables, RatesAreTheSinglePrecisionDecimals) {
  EXPECT_EQ(tblny1[4].rate, 0.07875f);
  EXPECT_EQ(tblny1es[3].rate, 0.0759375f);
  for (const Table& t : kTables)
    for (int i = 0; i < t.count - 1; ++i)
      EXPECT_EQ(t.rows[i].rate, static_cast<float>(rate_e7(t.rows[i].rate) / 1e7))
          << t.name << " row " << i;
}

TEST(TaxLookup, LastRowAtOrBelowTheAmountNeverTheSentinel) {
  struct Case { int32_t amount; int row; };
  const Case cases[] = {
      {INT32_MIN, 0}, {-1, 0}, {0, 0}, {549999, 0}, {550000, 1}, {550001, 1},
      {1299999, 3}, {1300000, 4}, {6499999, 4}, {6500000, 5}, {INT32_MAX, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(&lookup(tblny1, c.amount), &tblny1[c.row]) << "amount " << c.amount;
  EXPECT_EQ(&lookup(tblnyc2es, INT32_MAX), &tblnyc2es[4]);
}

TEST_F(TaxCalc, StatedAmounts) {
  struct Case { int32_t amount; char kind, status; bool whole; int32_t expected; };
  const Case cases[] = {
      {0, 'T', '1', false, 0},
      {-100, 'C', '1', false, 0},
      {INT32_MIN, 'T', '2', true, 0},
      {1, 'T', '1', false, 100},             // band middle 25 dollars: 1.00
      {550000, 'T', '1', false, 22100},      // 221.25 on 5,525 dollars -> 221
      {550000, 'T', '3', false, 22100},      // married separately: the single table
      {549999, 'T', '1', false, 21900},      // 4 % of 5,475 dollars: the band below
      {1100000, 'T', '2', false, 44100},     // 441.25 -> 441
      {1100000, 'T', '5', false, 44100},     // widow(er): the joint table
      {750000, 'T', '4', false, 30100},
      {800000, 'T', '1', false, 34700},      // 346.50 exactly: 50 cents round up
      {800000, 'C', '1', false, 20200},      // 201.77 -> 202
      {6500000, 'T', '1', false, 476000},
      {6500001, 'T', '1', false, 476000},    // 7.875 % of 1 cent truncates to 0
      {6500100, 'T', '1', false, 476007},    // cents kept above 65,000 dollars
      {6500100, 'T', '1', true, 476000},
      {6500700, 'T', '1', false, 476055},
      {6500700, 'T', '1', true, 476100},     // 55 cents round up with whole dollars
      {10000000, 'T', '1', false, 751625},
      {10000000, 'C', '1', false, 420300},
      {6499999, '1', '1', false, 464600},    // exact 4,645.72 on the amount itself, whole dollars
      {1, '1', '1', false, 0},               // no band middle for the estimate tables
      {6499999, '2', '1', false, 267400},    // 2,673.99 -> 2,674
      {INT32_MAX, 'T', '1', false, 169078464},  // single precision at the top of the range
  };
  for (const Case& c : cases) {
    fNY201.filstat = c.status;
    set_whole(c.whole);
    EXPECT_EQ(tax(c.amount, c.kind), c.expected)
        << "tax(" << c.amount << ", '" << c.kind << "') status " << c.status
        << (c.whole ? " whole dollars" : "");
  }
}

TEST_F(TaxCalc, WholeDollarOptionIsLeftAsItWas) {
  set_whole(false);
  tax(6500100, 'T');
  EXPECT_STREQ(whole_dol, "N");
  set_whole(true);
  tax(100, 'T');
  EXPECT_STREQ(whole_dol, "Y");
}

// Married separately shares the single tables and widow(er) the joint ones, for every kind.
TEST_F(TaxCalc, StatusesSharingATableGiveTheSameTax) {
  const char kinds[] = {'T', 'C', '1', '2'};
  for (char kind : kinds) {
    for (int32_t amount = 1; amount < 20000000; amount += 99991) {
      fNY201.filstat = '1';
      int32_t single = tax(amount, kind);
      fNY201.filstat = '3';
      EXPECT_EQ(tax(amount, kind), single) << kind << " " << amount;
      fNY201.filstat = '2';
      int32_t joint = tax(amount, kind);
      fNY201.filstat = '5';
      EXPECT_EQ(tax(amount, kind), joint) << kind << " " << amount;
    }
  }
}

// A status outside "1" to "5" is taxed from the single tables and reads nothing else.
TEST_F(TaxCalc, UnknownStatusUsesTheSingleTables) {
  const char kinds[] = {'T', 'C', '1', '2'};
  const char odd[] = {' ', '0', '6', '_', '\0'};
  for (char kind : kinds) {
    for (int32_t amount : {1, 550000, 6500000, 12345678}) {
      fNY201.filstat = '1';
      int32_t single = tax(amount, kind);
      for (char status : odd) {
        fNY201.filstat = status;
        EXPECT_EQ(tax(amount, kind), single) << kind << " " << amount << " status " << int(status);
      }
    }
  }
}

// Below 65,000 dollars the state and city tax of every 50-dollar band is one amount: the
// table on the band's middle, in whole dollars, agreeing within a dollar with the exact
// decimal computation rounded half up.
TEST_F(TaxCalc, BelowSixtyFiveThousandEachBandIsTaxedOnItsMiddle) {
  for (const Table& t : kTables) {
    if (t.kind != 'T' && t.kind != 'C') continue;
    fNY201.filstat = t.status;
    for (int32_t band = 0; band < 6500000; band += 5000) {
      int32_t mid = band + 2500;
      int32_t expected = static_cast<int32_t>(dollars_half_up(exact_e7(row_for(t, mid), mid)));
      int32_t got = tax(band == 0 ? 1 : band, t.kind);
      ASSERT_EQ(got % 100, 0) << t.name << " band " << band;
      ASSERT_LE(std::abs(got - expected), 100) << t.name << " band " << band << ": " << got
                                               << " against " << expected;
      ASSERT_EQ(tax(mid, t.kind), got) << t.name << " band " << band;
      ASSERT_EQ(tax(band + 4999, t.kind), got) << t.name << " band " << band;
    }
  }
}

// Elsewhere the tax is the exact computation on the amount itself: the estimate tables
// everywhere, the return tables from 65,000 dollars (whole dollars only below that line or
// with the option on).
TEST_F(TaxCalc, ElsewhereTheTaxIsOnTheAmountItself) {
  for (bool whole : {false, true}) {
    set_whole(whole);
    for (const Table& t : kTables) {
      bool estimate = t.kind == '1' || t.kind == '2';
      fNY201.filstat = t.status;
      for (int32_t amount = estimate ? 7 : 6500000; amount < 30000000; amount += 12347) {
        int64_t exact = exact_e7(row_for(t, amount), amount);
        bool to_dollars = whole || amount < 6500000;
        int64_t expected = to_dollars ? dollars_half_up(exact) : exact / 10000000;
        int32_t got = tax(amount, t.kind);
        if (to_dollars) {
          ASSERT_EQ(got % 100, 0) << t.name << " " << amount;
        }
        ASSERT_LE(std::llabs(got - expected), 100)
            << t.name << " " << amount << (whole ? " whole" : "") << ": " << got << " against "
            << expected;
      }
    }
  }
}

TEST_F(TaxCalc, StandardDeductionByFilingStatus) {
  struct Case { char status, adep; int32_t expected; };
  const Case cases[] = {
      {'1', 'Y', 280000}, {'1', 'N', 600000}, {'1', ' ', 600000}, {'2', 'Y', 950000},
      {'3', 'Y', 475000}, {'3', 'N', 475000}, {'4', 'N', 700000}, {'5', 'N', 950000},
      {' ', 'Y', 950000}, {'9', 'N', 950000},  // any other status: that of "5"
  };
  for (const Case& c : cases) {
    fNY201.filstat = c.status;
    fNY201.adep = c.adep;
    EXPECT_EQ(calc_stdded(), c.expected) << "status '" << c.status << "' adep '" << c.adep << "'";
  }
}

TEST_F(TaxCalc, DependentExemptions) {
  struct Case { char adep; int16_t exemp; int32_t expected; };
  const Case cases[] = {
      {'Y', 3, 0}, {'N', 3, 300000}, {' ', 1, 100000}, {'N', 0, 0},
      {'N', 21474, 2147400000}, {'N', 21475, INT32_MAX}, {'N', INT16_MAX, INT32_MAX},
      {'N', INT16_MIN, INT32_MIN},
  };
  for (const Case& c : cases) {
    fNY201.adep = c.adep;
    fNY201.exemp = c.exemp;
    EXPECT_EQ(calc_exempt(), c.expected) << "adep '" << c.adep << "' exemp " << c.exemp;
  }
}

TEST_F(TaxCalc, ItemizedDeductionAdjustment) {
  struct Case { char status; int32_t agi, itemized, expected; };
  const Case cases[] = {
      {'1', 9999999, 1000000, 0},
      {'1', 10000000, 1000000, 0},          // at the threshold: x = 0
      {'1', 12500000, 1000000, 125000},     // half way up the first 50,000: an eighth
      {'1', 15000000, 1000000, 250000},     // a quarter
      {'1', 30000000, 1000000, 250000},     // stays a quarter
      {'1', 11234567, 1234567, 76204},
      {'1', 47500000, 1000000, 250000},
      {'1', 48734567, 1234567, 384846},
      {'1', 50000000, 1000000, 375000},
      {'1', 52500000, 1000000, 500000},     // not above 525,000: still the rising branch
      {'1', 52500001, 1000000, 500000},     // half
      {'1', 52500001, 1000001, 500001},
      {'1', 60000000, 1234567, 617284},
      {'3', 12500000, 1000000, 125000},
      {'2', 19999999, 1000000, 0},
      {'2', 20000000, 1000000, 0},
      {'2', 22500000, 1000000, 125000},
      {'5', 22500000, 1000000, 125000},
      {'4', 14999999, 1000000, 0},
      {'4', 17500000, 1000000, 125000},
      {' ', 12500000, 1000000, 125000},     // any other status: the threshold of "1"
      {'1', 60000000, 0, 0},
  };
  for (const Case& c : cases) {
    fNY201.filstat = c.status;
    fNY201.line30 = c.agi;
    fNY201.line43 = c.itemized;
    EXPECT_EQ(calc_deduct_limit(), c.expected)
        << "status '" << c.status << "' A " << c.agi << " D " << c.itemized;
  }
}

// From each threshold up, the adjustment never falls and stays between 0 and half of D (a
// cent either way for the rounding of each percentage).
TEST_F(TaxCalc, ItemizedDeductionAdjustmentRisesToHalf) {
  const int32_t d = 2345678;
  for (char status : {'1', '2', '4'}) {
    fNY201.filstat = status;
    fNY201.line43 = d;
    int32_t last = 0;
    for (int32_t agi = 9000000; agi < 56000000; agi += 49999) {
      fNY201.line30 = agi;
      int32_t adj = calc_deduct_limit();
      ASSERT_GE(adj, last - 1) << status << " A " << agi;
      ASSERT_LE(adj, d / 2 + 1) << status << " A " << agi;
      last = adj;
    }
    EXPECT_EQ(last, (d + 1) / 2) << status;
  }
}

}  // namespace
}  // namespace ny92
