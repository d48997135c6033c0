// IT-2105.9, underpayment of estimated tax: the exchange sort of the payments, the answers and
// withholding lines, the short and the regular method with their rate periods, the guarded
// lines, and the penalty handed to the main return.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "calc/NYcalc_21059.h"
#include "calc/NYrecalc.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/formhdlr_swap.h"
#include "forms/reset.h"
#include "options/parms.h"

namespace ny92 {
namespace {

using R = xNY21059;
constexpr int kNY21059 = 13, kWS1 = 14;
constexpr uint8_t kOverride = 0x80;

// A blank IT-201 return with one IT-2105.9 copy occupying u, its fields as a new copy has
// them (dates 8 blanks, rate texts 7 blanks, answers "_", boxes blank), whole dollars off.
class Penalty : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(saved_whole_, whole_dol, sizeof whole_dol);
    reset();
  }
  void TearDown() override { std::memcpy(whole_dol, saved_whole_, sizeof whole_dol); }

  // A fresh return, as SetUp leaves it; for the cases of a table.
  static void reset() {
    std::strcpy(whole_dol, "N");
    for (auto& f : form) f = table4{};
    reset_return();
    fNY201.filstat = '1';
    form[1].inuse = 1;
    form[kNY21059].inuse = 1;
    swap_data(kNY21059);
    R& r = u.fNY21059;
    r.penqa = r.penqb = r.penshort = '_';
    r.BoxA = r.BoxB = r.BoxC = r.BoxD = r.pendummy = ' ';
    for (char* d :
         {r.penestdt1, r.penestdt2, r.penestdt3, r.penestdt4, r.penfiledt, r.pendate12, r.pendate20,
          r.pendate22, r.pendate24a, r.pendate24b, r.pendate24c, r.pendate26})
      std::strcpy(d, "        ");
    for (char* t : {r.penrate20, r.penrate22, r.penrate24a, r.penrate24b, r.penrate24c, r.penrate24,
                    r.penrate26})
      std::strcpy(t, "       ");
  }

  static R& r() { return u.fNY21059; }
  static void override_line(const char* name) {
    auto found = find_fields(kNY21059, name);
    ASSERT_EQ(found.size(), 1u) << name;
    pNY21059[found.front()] = kOverride;
  }
  // Runs the computation and makes the form's record current again.
  static R& run() {
    calc_NY21059();
    swap_data(kNY21059);
    return u.fNY21059;
  }

  // The regular method owed on: tax 4,500.00 and last year's tax 4,000.00, so line 6 is
  // 4,000.00 and each required installment 1,000.00; nothing withheld, nothing due with the
  // return unless a case says so.
  static void regular_return() {
    fNY201.tottax = fNY201.totpaid = 450000;
    r().pen5 = 400000;
    r().penshort = 'N';
  }
  static void estimate(int n, int32_t amount, const char* date) {
    int32_t* amounts[4] = {&r().penest1, &r().penest2, &r().penest3, &r().penest4};
    char* dates[4] = {r().penestdt1, r().penestdt2, r().penestdt3, r().penestdt4};
    *amounts[n - 1] = amount;
    std::strcpy(dates[n - 1], date);
  }

 private:
  char saved_whole_[sizeof whole_dol]{};
};

// ---- the exchange sort ----

// Dates 20, 10, 10, 5 (amounts 1 to 4): 1 and 2 are exchanged, then 1 and 4, then 20 with the
// second 10 and at last with the first, so the two payments of day 10 end up in reverse
// order (a stable sort would keep amount 2 ahead of amount 3).
TEST(SortPayments, ExchangeSortReordersEqualDates) {
  const int16_t dates[9] = {20, 10, 10, 5, 100, 101, 102, 103, 104};
  for (int i = 0; i < 9; ++i) {
    pay_date[i] = dates[i];
    payments[i] = i + 1;
  }
  sort_payments();
  const int16_t want_dates[9] = {5, 10, 10, 20, 100, 101, 102, 103, 104};
  const int32_t want_amounts[9] = {4, 3, 2, 1, 5, 6, 7, 8, 9};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(pay_date[i], want_dates[i]) << "entry " << i;
    EXPECT_EQ(payments[i], want_amounts[i]) << "entry " << i;
  }
}

TEST(SortPayments, BlankDatesSortFirst) {
  const int16_t dates[9] = {11786, 0, 11847, 0, 12151, 11786, 11847, 11939, 12061};
  for (int i = 0; i < 9; ++i) {
    pay_date[i] = dates[i];
    payments[i] = 100 * (i + 1);
  }
  sort_payments();
  EXPECT_EQ(pay_date[0], 0);
  EXPECT_EQ(pay_date[1], 0);
  EXPECT_EQ(payments[0] + payments[1], 200 + 400);
  for (int i = 1; i < 9; ++i) EXPECT_LE(pay_date[i - 1], pay_date[i]) << "entry " << i;
  EXPECT_EQ(payments[8], 500);  // the latest, 04/15/93
}

// ---- answers and withholding ----

TEST_F(Penalty, AnswersAndMethod) {
  struct TestCase {
    char qa, qb, shortm;
    char want_qa, want_qb, want_short, want_boxa;
  };
  const TestCase cases[] = {
      {'_', '_', '_', 'Y', 'Y', 'Y', ' '},  // left blank with both questions "Y": short
      {'Y', 'Y', ' ', 'Y', 'Y', 'Y', ' '},
      {'Y', 'Y', 'N', 'Y', 'Y', 'N', ' '},  // the regular method chosen
      {'N', 'Y', 'Y', 'N', 'Y', 'N', ' '},
      {'Y', 'N', 'Y', 'Y', 'N', 'N', 'X'},  // B "N": annualized installments, box A
      {'x', '_', '_', 'Y', 'Y', 'Y', ' '},
  };
  for (const TestCase& c : cases) {
    r().penqa = c.qa;
    r().penqb = c.qb;
    r().penshort = c.shortm;
    const R& out = run();
    std::string in =
        std::string("penqa '") + c.qa + "' penqb '" + c.qb + "' penshort '" + c.shortm + "'";
    EXPECT_EQ(out.penqa, c.want_qa) << in;
    EXPECT_EQ(out.penqb, c.want_qb) << in;
    EXPECT_EQ(out.penshort, c.want_short) << in;
    EXPECT_EQ(out.BoxA, c.want_boxa) << in;
  }
}

TEST_F(Penalty, WithholdingByInstallment) {
  struct TestCase {
    const char* name;
    char qa, whole;
    int32_t withheld;
    const char* overridden;  // a penpay line overridden to 40000, or nullptr
    int32_t pay1, pay2, pay3, pay4;
  };
  const TestCase cases[] = {
      {"1003 split", 'Y', 'N', 1003, nullptr, 250, 250, 250, 253},
      {"1000 split", 'Y', 'N', 1000, nullptr, 250, 250, 250, 250},
      {"1003 whole dollars", 'Y', 'Y', 1003, nullptr, 300, 300, 300, 103},
      {"second overridden", 'Y', 'N', 100300, "penpay2", 25075, 40000, 25075, 10150},
      {"question A No", 'N', 'N', 100300, nullptr, 11111, 22222, 33333, 33634},
  };
  for (const TestCase& c : cases) {
    reset();
    whole_dol[0] = c.whole;
    r().penqa = c.qa;
    r().penpay1 = 11111;
    r().penpay2 = c.overridden ? 40000 : 22222;
    r().penpay3 = 33333;
    if (c.overridden) override_line(c.overridden);
    fNY201.nywithheld = c.withheld - c.withheld / 2;
    fNY201.nycwithheld = c.withheld / 2 - c.withheld / 4;
    fNY201.ywithheld = c.withheld / 4;
    const R& out = run();
    EXPECT_EQ(out.penpay1, c.pay1) << c.name;
    EXPECT_EQ(out.penpay2, c.pay2) << c.name;
    EXPECT_EQ(out.penpay3, c.pay3) << c.name;
    EXPECT_EQ(out.penpay4, c.pay4) << c.name;
    EXPECT_EQ(out.pen3, c.withheld) << c.name;
  }
}

TEST_F(Penalty, PaymentWithReturnGuarded) {
  fNY201.tottax = 500000;
  fNY201.totpaid = 420000;
  EXPECT_EQ(run().penfile, 80000);
  fNY201.totpaid = 520000;
  EXPECT_EQ(run().penfile, 0);  // not below zero
  override_line("penfile");
  r().penfile = 12345;
  EXPECT_EQ(run().penfile, 12345);
}

// ---- no penalty, the short method ----

// Lines of both methods left from an earlier computation.
void stale_lines(R& r) {
  r.pen7 = r.pen10 = r.pen11 = r.pen12 = r.pen13 = 777;
  std::strcpy(r.pendate12, "03/01/93");
  for (int k = 0; k < 4; ++k)
    r.pen14[k] = r.pen15[k] = r.pen16[k] = r.pen17[k] = r.pen18[k] = r.pen19[k] = 777;
  std::strcpy(r.pendate20, "05/01/92");
  std::strcpy(r.pendate24b, "11/01/92");
  std::strcpy(r.penrate20, "0.00306");
  std::strcpy(r.penrate24, "0.00811");
  r.pendays20 = r.pendays24b = 16;
  r.pen21 = r.pen25 = r.pen27 = r.pen28 = 777;
}

TEST_F(Penalty, UnderpaymentBelow100DollarsOwesNothing) {
  fNY201.tottax = 9999;  // pen1 and pen4 9999 cents
  r().pen5 = 900000;
  fNY201.penalty = 4242;
  for (char method : {'Y', 'N'}) {
    r().penshort = method;
    stale_lines(r());
    const R& out = run();
    EXPECT_EQ(out.pen4, 9999);
    EXPECT_EQ(out.pen13, 0);
    EXPECT_EQ(out.pen11, 0);
    EXPECT_STREQ(out.pendate12, "        ");
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(out.pen14[k], 0) << k;
      EXPECT_EQ(out.pen19[k], 0) << k;
    }
    EXPECT_STREQ(out.pendate20, "        ");
    EXPECT_STREQ(out.pendate24b, "        ");
    EXPECT_EQ(out.pendays20, 0);
    EXPECT_STREQ(out.penrate20, "       ");
    EXPECT_STREQ(out.penrate24, "       ");
    EXPECT_EQ(out.pen21 + out.pen25 + out.pen27 + out.pen28, 0);
    EXPECT_EQ(fNY201.penalty, 0) << "penshort " << method;
  }
  // At exactly 100.00 dollars there is a penalty: line 6 is 90 % of 100.00, and 90.00 x
  // .04179 = 3.7611, truncated to 376 cents.
  fNY201.tottax = 10000;
  r().penshort = 'Y';
  EXPECT_EQ(run().pen13, 376);
  EXPECT_EQ(fNY201.penalty, 376);
}

// Short method worked by hand. Tax 5,200.00 less the property tax credit 150.00 and the gift
// 50.00: line 1 5,000.00, line 2 4,500.00. Withheld 1,500.00 + 300.00 + 200.00 = line 3
// 2,000.00 (500.00 on each due date); line 4 3,000.00. Line 5 4,500.00, so line 6 4,500.00.
// Lines 7 2,000.00 and 8 four estimates of 250.00 = 1,000.00: line 9 3,000.00, line 10
// 1,500.00. Line 11: 150000 x .04179 = 6268.5 exactly in single precision, truncated: 6268.
// Filed 03/16/93, 30 days before 04/15/93: line 12 = 30 x 150000 x .00016 = 720.
// Line 13 = 6268 - 720 = 5548, the penalty; the regular method's lines are cleared.
TEST_F(Penalty, ShortMethodWorkedByHand) {
  fNY201.tottax = 520000;
  fNY201.proptaxcred = 15000;
  fNY201.wildlife = 5000;
  fNY201.nywithheld = 150000;
  fNY201.nycwithheld = 30000;
  fNY201.ywithheld = 20000;
  fNY201.totpaid = 300000;
  r().pen5 = 450000;
  for (int n = 1; n <= 4; ++n) estimate(n, 25000, "06/15/92");
  std::strcpy(r().penfiledt, "03/16/93");
  stale_lines(r());
  const R& out = run();
  EXPECT_EQ(out.penshort, 'Y');
  EXPECT_EQ(out.penpay1, 50000);
  EXPECT_EQ(out.penpay4, 50000);
  EXPECT_EQ(out.penfile, 220000);
  const int32_t got[] = {out.pen1, out.pen2, out.pen3,  out.pen4,  out.pen6,  out.pen7,
                         out.pen8, out.pen9, out.pen10, out.pen11, out.pen12, out.pen13};
  const int32_t want[] = {500000, 450000, 200000, 300000, 450000, 200000,
                          100000, 300000, 150000, 6268,   720,    5548};
  const char* names[] = {"pen1", "pen2", "pen3",  "pen4",  "pen6",  "pen7",
                         "pen8", "pen9", "pen10", "pen11", "pen12", "pen13"};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(got[i], want[i]) << names[i];
  EXPECT_STREQ(out.pendate12, "03/16/93");
  EXPECT_EQ(out.pen14[0], 0);
  EXPECT_EQ(out.pen19[3], 0);
  EXPECT_STREQ(out.pendate20, "        ");
  EXPECT_EQ(out.pen28, 0);
  EXPECT_EQ(fNY201.penalty, 5548);
}

TEST_F(Penalty, ShortMethodFiledOnTheDueDate) {
  fNY201.tottax = 500000;  // nothing paid: line 10 is line 6, 1,500.00
  r().pen5 = 150000;
  const R& out = run();
  EXPECT_STREQ(out.penfiledt, "04/15/93");  // a blank filing date is the due date
  EXPECT_STREQ(out.pendate12, "04/15/93");
  EXPECT_EQ(out.pen12, 0);
  EXPECT_EQ(out.pen11, 6268);
  EXPECT_EQ(out.pen13, 6268);
  EXPECT_EQ(fNY201.penalty, 6268);
}

TEST_F(Penalty, ShortMethodDatePaidGuarded) {
  fNY201.tottax = 500000;
  r().pen5 = 150000;
  override_line("pendate12");
  std::strcpy(r().pendate12, "03/16/93");  // typed; the filing date stays 04/15/93
  EXPECT_EQ(run().pen12, 720);
  EXPECT_STREQ(r().pendate12, "03/16/93");
  EXPECT_EQ(r().pen13, 6268 - 720);
  // Cleared with the method, a typed date stays under its flag for the next computation.
  fNY201.tottax = 0;
  run();
  EXPECT_STREQ(r().pendate12, "03/16/93");
  EXPECT_EQ(fNY201.penalty, 0);
  fNY201.tottax = 500000;
  EXPECT_EQ(run().pen13, 6268 - 720);
}

// ---- the regular method, rate periods by column ----

// The member of each rate period (20, 22, 24a, 24b, 24c, 26).
struct PeriodLines {
  char (R::*date)[9];
  int16_t R::*days;
  char (R::*rate)[8];
};
const PeriodLines kPeriod[6] = {
    {&R::pendate20, &R::pendays20, &R::penrate20},
    {&R::pendate22, &R::pendays22, &R::penrate22},
    {&R::pendate24a, &R::pendays24a, &R::penrate24a},
    {&R::pendate24b, &R::pendays24b, &R::penrate24b},
    {&R::pendate24c, &R::pendays24c, &R::penrate24c},
    {&R::pendate26, &R::pendays26, &R::penrate26},
};
int32_t R::*const kAmount[4] = {&R::pen21, &R::pen23, &R::pen25, &R::pen27};

struct PeriodExpect {
  int period;  // 0 to 5 as in kPeriod
  const char* date;
  int16_t days;
  const char* rate;
};
struct ColumnCase {
  const char* name;
  void (*set)();
  int column;  // 0 to 3
  std::vector<PeriodExpect> lines;
  const char* sum_rate;  // column (c): penrate24
  int32_t amount;
};

// Each case owes 1,000.00 per installment (regular_return) and pays as its set() says; the
// column's shortfall is 1,000.00, so its penalty is 100000 x factor, truncated.
TEST_F(Penalty, RatePeriodsByColumn) {
  const ColumnCase cases[] = {
      // Made good by the first estimate on 05/15/92: 30 days x .07 / 366 = .0057377.
      {"first installment paid 05/15/92",
       [] {
         estimate(1, 100000, "05/15/92");
         estimate(2, 100000, "06/15/92");
         estimate(3, 100000, "09/15/92");
         estimate(4, 100000, "01/15/93");
       },
       0,
       {{0, "05/15/92", 30, "0.00574"}},
       nullptr,
       573},
      {"first installment never paid", [] {}, 0, {{0, "06/15/92", 61, "0.01166"}}, nullptr, 1166},
      // 100000 x .01759 is 1758.9999 in single precision: 1758, not 1759.
      {"second installment never paid",
       [] { estimate(1, 100000, "04/15/92"); },
       1,
       {{1, "09/15/92", 92, "0.01759"}},
       nullptr,
       1758},
      // 09/15 to 09/30 in full; 09/30 to 11/01 is 32 days x .06 / 366 = .0052459; nothing
      // after 12/31. The sum .0081059 gives 810.
      {"third installment paid 11/01/92",
       [] {
         estimate(1, 100000, "04/15/92");
         estimate(2, 100000, "06/15/92");
         estimate(3, 100000, "11/01/92");
         estimate(4, 100000, "01/15/93");
       },
       2,
       {{2, "09/30/92", 15, "0.00286"},
        {3, "11/01/92", 32, "0.00525"},
        {4, "11/01/92", 0, "0.00000"}},
       "0.00811",
       810},
      // The three full factors add to .0204 (single precision .020399999): 2039.
      {"third installment never paid",
       [] {
         estimate(1, 100000, "04/15/92");
         estimate(2, 100000, "06/15/92");
       },
       2,
       {{2, "09/30/92", 15, "0.00286"},
        {3, "12/31/92", 92, "0.01508"},
        {4, "01/15/93", 15, "0.00246"}},
       "0.02040",
       2039},
      // Made good by the payment with a return filed 03/01/93: its date is no estimate's,
      // so column (d) takes the filing date: 45 days x .06 / 366 = .0073770.
      {"fourth installment paid with the return",
       [] {
         estimate(1, 100000, "04/15/92");
         estimate(2, 100000, "06/15/92");
         estimate(3, 100000, "09/15/92");
         fNY201.totpaid = 350000;
         std::strcpy(r().penfiledt, "03/01/93");
       },
       3,
       {{5, "03/01/93", 45, "0.00738"}},
       nullptr,
       737},
      // Paid with a return filed late: the period ends 04/15/93.
      {"fourth installment paid with a late return",
       [] {
         estimate(1, 100000, "04/15/92");
         estimate(2, 100000, "06/15/92");
         estimate(3, 100000, "09/15/92");
         fNY201.totpaid = 350000;
         std::strcpy(r().penfiledt, "05/17/93");
       },
       3,
       {{5, "04/15/93", 90, "0.01479"}},
       nullptr,
       1479},
      // Never made good and filed early: the period runs to the filing date.
      {"fourth installment unpaid, filed 02/01/93",
       [] {
         estimate(1, 100000, "04/15/92");
         estimate(2, 100000, "06/15/92");
         estimate(3, 100000, "09/15/92");
         std::strcpy(r().penfiledt, "02/01/93");
       },
       3,
       {{5, "02/01/93", 17, "0.00279"}},
       nullptr,
       278},
  };
  for (const ColumnCase& c : cases) {
    reset();
    regular_return();
    c.set();
    const R& out = run();
    EXPECT_EQ(out.pen19[c.column], 100000) << c.name;
    for (const PeriodExpect& e : c.lines) {
      const PeriodLines& p = kPeriod[e.period];
      EXPECT_STREQ(out.*p.date, e.date) << c.name << ", period " << e.period;
      EXPECT_EQ(out.*p.days, e.days) << c.name << ", period " << e.period;
      EXPECT_STREQ(out.*p.rate, e.rate) << c.name << ", period " << e.period;
    }
    if (c.sum_rate) {
      EXPECT_STREQ(out.penrate24, c.sum_rate) << c.name;
    }
    EXPECT_EQ(out.*kAmount[c.column], c.amount) << c.name;
  }
}

// Regular method worked by hand. Tax 4,500.00, last year's 4,000.00: line 6 4,000.00 and
// 1,000.00 due per installment. Withheld 1,600.00 (400.00 on each due date). Estimates 600.00
// on 05/15/92, 600.00 on 06/15/92, 300.00 on 11/01/92, 600.00 on 01/15/93; 800.00 paid with
// the return on 04/15/93 (tax 4,500.00 less 3,700.00 paid).
// The sort gives 04/15 400, 05/15 600, 06/15 600 (estimate), 06/15 400 (withholding), 09/15
// 400, 11/01 300, 01/15 600 (estimate), 01/15 400, 04/15/93 800 (left out of line 15).
// Line 15: 400 | 1,600 | 400 | 1,300. Line 18: -600 | 0 | -600 | -300, so line 19 600 | 0 |
// 600 | 300.
// Made good: (a) by 05/15 (400 + 600); (b) by 06/15; (c) 400 on 09/15, 300 on 11/01, the rest
// out of the 600 of 01/15/93, which does not move the date past 11/01 (already after the
// due date): 11/01/92; (d) 300 + 400 of 01/15, the rest from the return: 04/15/93.
// (a) 30 days, .0057377 x 60000 = 344.26: 344. (b) nothing. (c) .00286 + 32 days .0052459 +
// 0 days = .0081059 x 60000 = 486.35: 486. (d) full 90 days .01479 x 30000 = 443.7: 443.
// Line 28 = 344 + 486 + 443 = 1273, the penalty.
TEST_F(Penalty, RegularMethodWorkedByHand) {
  regular_return();
  fNY201.nywithheld = 160000;
  fNY201.totpaid = 370000;
  estimate(1, 60000, "05/15/92");
  estimate(2, 60000, "06/15/92");
  estimate(3, 30000, "11/01/92");
  estimate(4, 60000, "01/15/93");
  stale_lines(r());
  const R& out = run();
  EXPECT_EQ(out.penpay1, 40000);
  EXPECT_EQ(out.penpay4, 40000);
  EXPECT_EQ(out.penfile, 80000);
  EXPECT_EQ(out.pen4, 290000);
  EXPECT_EQ(out.pen6, 400000);
  EXPECT_EQ(out.pen13, 0);
  EXPECT_STREQ(out.pendate12, "        ");
  struct Row {
    const char* name;
    const int32_t* got;
    int32_t want[4];
  };
  const Row rows[] = {
      {"pen14", out.pen14, {100000, 100000, 100000, 100000}},
      {"pen15", out.pen15, {40000, 160000, 40000, 130000}},
      {"pen16", out.pen16, {0, -60000, 0, -60000}},
      {"pen17", out.pen17, {40000, 100000, 40000, 70000}},
      {"pen18", out.pen18, {-60000, 0, -60000, -30000}},
      {"pen19", out.pen19, {60000, 0, 60000, 30000}},
  };
  for (const Row& row : rows)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(row.got[k], row.want[k]) << row.name << "[" << k << "]";
  const PeriodExpect lines[] = {
      {0, "05/15/92", 30, "0.00574"}, {1, "        ", 0, "       "}, {2, "09/30/92", 15, "0.00286"},
      {3, "11/01/92", 32, "0.00525"}, {4, "11/01/92", 0, "0.00000"}, {5, "04/15/93", 90, "0.01479"},
  };
  for (const PeriodExpect& e : lines) {
    const PeriodLines& p = kPeriod[e.period];
    EXPECT_STREQ(out.*p.date, e.date) << "period " << e.period;
    EXPECT_EQ(out.*p.days, e.days) << "period " << e.period;
    EXPECT_STREQ(out.*p.rate, e.rate) << "period " << e.period;
  }
  EXPECT_STREQ(out.penrate24, "0.00811");
  EXPECT_EQ(out.pen21, 344);
  EXPECT_EQ(out.pen23, 0);
  EXPECT_EQ(out.pen25, 486);
  EXPECT_EQ(out.pen27, 443);
  EXPECT_EQ(out.pen28, 1273);
  EXPECT_EQ(fNY201.penalty, 1273);
}

// The estimates WS1 carries are the ones applied in the same computation, with the 1991
// overpayment (sv_estpay's first element) joined to the first withholding. As the case above
// but 200.00 overpayment: line 19 400 | 0 | 400 | 100; (a) 05/15, (c) 11/01, (d) 04/15/93:
// 40000 x .0057377 = 229.5: 229; 40000 x .0081059 = 324.2: 324; 10000 x .01479 = 147.9: 147.
TEST_F(Penalty, EstimatesFromWS1AppliedAtOnce) {
  regular_return();
  form[kWS1].inuse = 1;
  const int32_t carried[6] = {20000, 60000, 60000, 30000, 60000, 99999};
  std::memcpy(fSAVE.sv_estpay, carried, sizeof carried);
  fNY201.nywithheld = 160000;
  fNY201.totpaid = 390000;
  estimate(1, 0, "05/15/92");
  estimate(2, 0, "06/15/92");
  estimate(3, 0, "11/01/92");
  estimate(4, 0, "01/15/93");
  for (int pass = 1; pass <= 2; ++pass) {
    const R& out = run();
    EXPECT_EQ(out.penpay5, 20000);
    EXPECT_EQ(out.penest1 + out.penest2 + out.penest3 + out.penest4, 210000);
    EXPECT_EQ(out.penfile, 60000);
    EXPECT_EQ(out.pen15[0], 60000) << "pass " << pass;
    EXPECT_EQ(out.pen19[0], 40000) << "pass " << pass;
    EXPECT_EQ(out.pen19[1], 0) << "pass " << pass;
    EXPECT_EQ(out.pen19[2], 40000) << "pass " << pass;
    EXPECT_EQ(out.pen19[3], 10000) << "pass " << pass;
    EXPECT_EQ(out.pen21, 229) << "pass " << pass;
    EXPECT_EQ(out.pen25, 324) << "pass " << pass;
    EXPECT_EQ(out.pen27, 147) << "pass " << pass;
    EXPECT_EQ(fNY201.penalty, 700) << "pass " << pass;
  }
}

// A typed date line ends its period; it stays typed when the column or the method is cleared.
TEST_F(Penalty, RegularMethodDateLineGuarded) {
  regular_return();
  override_line("pendate20");
  std::strcpy(r().pendate20, "05/01/92");  // 16 days x .07 / 366 = .0030601
  R& out = run();
  EXPECT_EQ(out.pendays20, 16);
  EXPECT_STREQ(out.penrate20, "0.00306");
  EXPECT_EQ(out.pen21, 306);
  fNY201.tottax = 0;  // no penalty: the method's lines are cleared
  run();
  EXPECT_STREQ(r().pendate20, "05/01/92");
  EXPECT_EQ(r().pendays20, 0);
  EXPECT_EQ(r().pen21, 0);
  estimate(1, 100000, "04/15/92");  // column (a) paid: cleared as a column
  fNY201.tottax = 450000;
  run();
  EXPECT_EQ(r().pen19[0], 0);
  EXPECT_STREQ(r().pendate20, "05/01/92");
  EXPECT_STREQ(r().penrate20, "       ");
}

// With question B "N" the first three installments are typed; line 14 (d) is the rest of line 6.
// When there is no penalty the typed installments stay for the next computation.
TEST_F(Penalty, TypedInstallments) {
  regular_return();
  r().penqb = 'N';
  r().pen14[0] = 50000;
  r().pen14[1] = 100000;
  r().pen14[2] = 150000;
  R& out = run();
  EXPECT_EQ(out.BoxA, 'X');
  EXPECT_EQ(out.pen14[0], 50000);
  EXPECT_EQ(out.pen14[3], 100000);
  EXPECT_EQ(out.pen19[2], 150000 + 100000 + 50000);  // each unpaid shortfall carried on
  fNY201.tottax = 0;
  run();
  EXPECT_EQ(r().pen14[1], 100000);
  EXPECT_EQ(r().pen14[2], 150000);
  EXPECT_EQ(r().pen14[3], 0);
  EXPECT_EQ(r().pen19[2], 0);
}

}  // namespace
}  // namespace ny92
