// The worksheets WS1, WS2, WS3 and Schedule A of IT-203: their lines, the results they store
// into the main return (whatever its flag bytes hold), the estimated payments carried in
// fSAVE, and the single-precision steps of the WS2 phase-in.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "calc/NYrecalc.h"
#include "calc/recalc0.h"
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

constexpr int kNYA = 11, kWS1 = 14, kWS2 = 15, kWS3 = 16;

// A blank IT-203 return (filing status "1", cents) with the memory pool's parking areas laid
// out, so the computations swap their records through u as at run time. Each accessor makes
// its kind the occupant of u and returns the record.
class WorksheetCalc : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(saved_whole_, whole_dol, sizeof whole_dol);
    std::strcpy(whole_dol, "N");
    clear();
    set_fldsize();
    platform::mem_reset();
    alloc_space();
    form[3].inuse = 1;
    actforms[0].aform = 3;
    actforms[0].copy = 1;
    fNY201.filstat = '1';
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

  // Every flag byte of the main form and of the four kinds set (attached copies and
  // overrides everywhere): these computations must write regardless.
  static void flag_everything() {
    std::memset(pNY201, 0x81, sizeof pNY201);
    for (int k : {kNYA, kWS1, kWS2, kWS3})
      std::memset(flag_table(k), 0x80, static_cast<size_t>(field_count(k)));
  }

  static xNYWS1& ws1() { swap_data(kWS1); return u.fNYWS1; }
  static xNYWS2& ws2() { swap_data(kWS2); return u.fNYWS2; }
  static xNYWS3& ws3() { swap_data(kWS3); return u.fNYWS3; }
  static xNYA& nya() { swap_data(kNYA); return u.fNYA; }

 private:
  char saved_whole_[sizeof whole_dol]{};
};

// ---- WS1 --------------------------------------------------------------------------------

TEST_F(WorksheetCalc, Ws1SixEqualPaymentsTotalIntoEstpaid) {
  xNYWS1& w = ws1();
  w.ws78a = w.ws78b = w.ws78c = w.ws78d = w.ws78e = w.ws78f = 10000;
  w.ws78g = 999;
  fNY201.estpaid = 1;
  calc_NYWS1();
  EXPECT_EQ(ws1().ws78g, 60000);
  EXPECT_EQ(fNY201.estpaid, 60000);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(fSAVE.sv_estpay[k], 10000) << "element " << k + 1;
}

TEST_F(WorksheetCalc, Ws1CarriesEachPaymentInItsOwnSlotAndLeavesTheRestOfFsave) {
  fSAVE.sv_spare = 77;
  fSAVE.sv_rescarry = 88;
  fSAVE.sv_nyctax[1] = 99;
  xNYWS1& w = ws1();
  w.ws78a = 100;
  w.ws78b = 2000;
  w.ws78c = 30000;
  w.ws78d = 0;
  w.ws78e = -500;  // a refund of an earlier payment: a plain sum follows the sign
  w.ws78f = 6;
  flag_everything();
  fNY201.estpaid = 123456;  // typed, or held under its flag: the worksheet overwrites it
  calc_NYWS1();
  const int32_t expected[6] = {100, 2000, 30000, 0, -500, 6};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(fSAVE.sv_estpay[k], expected[k]) << "element " << k + 1;
  EXPECT_EQ(ws1().ws78g, 31606);
  EXPECT_EQ(fNY201.estpaid, 31606);
  EXPECT_EQ(fSAVE.sv_spare, 77);
  EXPECT_EQ(fSAVE.sv_rescarry, 88);
  EXPECT_EQ(fSAVE.sv_nyctax[1], 99);
}

// ---- WS2 --------------------------------------------------------------------------------

struct Ws2Case {
  const char* name;
  int32_t line46, line50;
  char whole;  // the whole_dol option
  int32_t tax1, tax2, tax3, tax4, tax5, tax6;
  const char* tax7;
  int32_t tax8, tax9, tax1a, tax1b;
  int32_t line51;  // line51 holds 424242 before the worksheet runs
};

// Filing status "1". With line50 9000000 (90,000 dollars, at or above 65,000: no band middle,
// cents kept when whole_dol is off) the flat tax is 9000000 x 0.07875 = 708750 and the table
// tax 476000 + (9000000 - 6500000) x 0.07875 = 476000 + 196875 = 672875, so tax5 = 35875.
// tax8 is percent_of(35875, r): r 5000 gives 17937.5, rounded away from zero to 17938; r 2469
// gives 8857.54 -> 8858.
const Ws2Case kWs2Cases[] = {
    // Below 100,000 dollars: blank, line51 left to the main form.
    {"blank below the bound", 9999999, 9000000, 'N', 0, 0, 0, 0, 0, 0, "          ", 0, 0, 0, 0,
     424242},
    // At 100,000 exactly: phase-in with tax6 0, so line51 is the table tax.
    {"phase-in at the bound", 10000000, 9000000, 'N', 10000000, 9000000, 708750, 672875, 35875,
     0, "    0.0000", 0, 672875, 0, 0, 672875},
    // tax6 1: f = 2e-7 prints 0.0000; (2e-7 + 0.00005) x 10000 = 0.502 -> r 0.
    {"one cent above the bound", 10000001, 9000000, 'N', 10000001, 9000000, 708750, 672875,
     35875, 1, "    0.0000", 0, 672875, 0, 0, 672875},
    // tax6 2500000: f 0.5, r 5000, tax8 half of tax5; tax9 672875 + 17938.
    {"half way", 12500000, 9000000, 'N', 12500000, 9000000, 708750, 672875, 35875, 2500000,
     "    0.5000", 17938, 690813, 0, 0, 690813},
    // tax6 1234567: f 0.2469134, r 2469; tax9 672875 + 8858.
    {"four decimals", 11234567, 9000000, 'N', 11234567, 9000000, 708750, 672875, 35875, 1234567,
     "    0.2469", 8858, 681733, 0, 0, 681733},
    // At 150,000 exactly: tax6 5000000, f 1, r 10000: the table tax plus all of tax5, which is
    // the flat tax.
    {"upper bound included", 15000000, 9000000, 'N', 15000000, 9000000, 708750, 672875, 35875,
     5000000, "    1.0000", 35875, 708750, 0, 0, 708750},
    // Above 150,000: only lines 10 and 11; 14000000 x 0.07875 = 1102500.
    {"flat rate above the upper bound", 15000001, 14000000, 'N', 0, 0, 0, 0, 0, 0, "          ",
     0, 0, 14000000, 1102500, 1102500},
    // line50 1000 (an overridden taxable income): the table tax on the band middle 2500 is
    // 100, the flat tax trunc(78.75) = 78; tax5 is held at 0 and line51 is the table tax.
    {"table tax above the flat tax", 12500000, 1000, 'N', 12500000, 1000, 78, 100, 0, 2500000,
     "    0.5000", 0, 100, 0, 0, 100},
    // Whole dollars: flat trunc(9000050 x 0.07875 = 708753.94) = 708753 -> 708800; table
    // 476000 + 2500050 x 0.07875 = 672878.94 -> 672878 -> 672900; tax5 35900; tax8 17950 ->
    // 18000; tax9 690900.
    {"whole dollars", 12500000, 9000050, 'Y', 12500000, 9000050, 708800, 672900, 35900,
     2500000, "    0.5000", 18000, 690900, 0, 0, 690900},
    // A negative taxable income (only an overridden line50) has no flat tax: a negative state
    // tax is never carried to line51.
    {"negative taxable income, flat rate", 16000000, -500000, 'N', 0, 0, 0, 0, 0, 0,
     "          ", 0, 0, -500000, 0, 0},
    {"negative taxable income, phase-in", 12500000, -500000, 'N', 12500000, -500000, 0, 0, 0,
     2500000, "    0.5000", 0, 0, 0, 0, 0},
};

TEST_F(WorksheetCalc, Ws2Cases) {
  for (const Ws2Case& c : kWs2Cases) {
    SCOPED_TRACE(c.name);
    whole_dol[0] = c.whole;
    xNYWS2& w = ws2();
    std::memset(&w, 0x5A, sizeof w);  // stale lines: every one must be rewritten
    w.tax7[10] = '\0';
    fNY201.line46 = c.line46;
    fNY201.line50 = c.line50;
    fNY201.line51 = 424242;
    calc_NYWS2();
    const xNYWS2& r = ws2();
    EXPECT_EQ(r.tax1, c.tax1);
    EXPECT_EQ(r.tax2, c.tax2);
    EXPECT_EQ(r.tax3, c.tax3);
    EXPECT_EQ(r.tax4, c.tax4);
    EXPECT_EQ(r.tax5, c.tax5);
    EXPECT_EQ(r.tax6, c.tax6);
    EXPECT_EQ(std::string(r.tax7, sizeof r.tax7), std::string(c.tax7, sizeof r.tax7))
        << "tax7 must be ten characters and a NUL";
    EXPECT_EQ(r.tax8, c.tax8);
    EXPECT_EQ(r.tax9, c.tax9);
    EXPECT_EQ(r.tax1a, c.tax1a);
    EXPECT_EQ(r.tax1b, c.tax1b);
    EXPECT_EQ(fNY201.line51, c.line51);
  }
}

// The phase-in worked line by line on a married joint return with whole dollars off:
// line46 13000000, line50 12000000 (table 2, at or above 65,000 dollars: exact, cents kept).
//   1. tax1 = 13000000            2. tax2 = 12000000
//   3. tax3 = 12000000 x 0.07875 = 945000
//   4. tax4 = 440100 + (12000000 - 6500000) x 0.07875 = 440100 + 433125 = 873225
//   5. tax5 = 945000 - 873225 = 71775
//   6. tax6 = 13000000 - 10000000 = 3000000
//   7. f = 3000000 x 2e-7 = 0.6 -> "    0.6000"; r = trunc((0.6 + 0.00005) x 10000) = 6000
//   8. tax8 = 71775 x 0.6 = 43065
//   9. tax9 = 873225 + 43065 = 916290 = line51
// The flag byte of line51 (WS2 attached there) does not stop the write.
TEST_F(WorksheetCalc, Ws2JointReturnWorkedByHand) {
  fNY201.filstat = '2';
  fNY201.line46 = 13000000;
  fNY201.line50 = 12000000;
  fNY201.line51 = 5;
  flag_everything();
  xNYWS2& w = ws2();
  w.tax1a = 11;
  w.tax1b = 22;
  calc_NYWS2();
  const xNYWS2& r = ws2();
  EXPECT_EQ(r.tax1, 13000000);
  EXPECT_EQ(r.tax2, 12000000);
  EXPECT_EQ(r.tax3, 945000);
  EXPECT_EQ(r.tax4, 873225);
  EXPECT_EQ(r.tax5, 71775);
  EXPECT_EQ(r.tax6, 3000000);
  EXPECT_STREQ(r.tax7, "    0.6000");
  EXPECT_EQ(r.tax8, 43065);
  EXPECT_EQ(r.tax9, 916290);
  EXPECT_EQ(r.tax1a, 0);
  EXPECT_EQ(r.tax1b, 0);
  EXPECT_EQ(fNY201.line51, 916290);
}

// Running the same income through the phase-in and then the flat-rate case and back: the
// lines of the case not taken are cleared each time.
TEST_F(WorksheetCalc, Ws2SwitchingCasesClearsTheOtherCase) {
  fNY201.line50 = 9000000;
  fNY201.line46 = 16000000;
  calc_NYWS2();
  EXPECT_EQ(ws2().tax1a, 9000000);
  fNY201.line46 = 12500000;
  calc_NYWS2();
  EXPECT_EQ(ws2().tax1a, 0);
  EXPECT_EQ(ws2().tax1b, 0);
  EXPECT_EQ(ws2().tax9, 690813);
  fNY201.line46 = 5000000;
  fNY201.line51 = 777;
  calc_NYWS2();
  EXPECT_EQ(ws2().tax9, 0);
  EXPECT_STREQ(ws2().tax7, "          ");
  EXPECT_EQ(fNY201.line51, 777);
}

// ---- WS3 --------------------------------------------------------------------------------

struct Ws3Case {
  int32_t sub1, sub2, sub4;
  int32_t sub3, sub5, sub6, sub7;
};

TEST_F(WorksheetCalc, Ws3Cases) {
  const Ws3Case cases[] = {
      // 500000 - 100000 = 400000; 80 % = 320000; 200000 - 320000 held at 0; 100000 - 0.
      {500000, 100000, 200000, 400000, 320000, 0, 100000},
      // 200000 x 80 % = 160000; 200000 - 160000 = 40000; 300000 - 40000 = 260000.
      {500000, 300000, 200000, 200000, 160000, 40000, 260000},
      // sub2 above sub1: sub3 and sub5 0, sub6 = sub4, and sub7 150000 - 400000 held at 0.
      {100000, 150000, 400000, 0, 0, 400000, 0},
      // 80 % of 3 cents is 2.4 -> 2.
      {3, 0, 0, 3, 2, 0, 0},
  };
  for (const Ws3Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "sub1 " << c.sub1 << " sub2 " << c.sub2 << " sub4 "
                                      << c.sub4);
    xNYWS3& w = ws3();
    w = xNYWS3{};
    w.sub1 = c.sub1;
    w.sub2 = c.sub2;
    w.sub4 = c.sub4;
    w.sub3 = w.sub5 = w.sub6 = w.sub7 = -1;
    fNY201.line40 = 98765;
    calc_NYWS3();
    const xNYWS3& r = ws3();
    EXPECT_EQ(r.sub3, c.sub3);
    EXPECT_EQ(r.sub5, c.sub5);
    EXPECT_EQ(r.sub6, c.sub6);
    EXPECT_EQ(r.sub7, c.sub7);
    EXPECT_EQ(fNY201.line40, c.sub7);
  }
}

// ---- Schedule A -------------------------------------------------------------------------

struct NyaCase {
  const char* name;
  int32_t schafed, schaa;
  int16_t schab, schac1, schac2, schac3, schac4, schac5, schae;
  int32_t schaoth;
  int16_t schac, schad, schaf;
  int32_t schapct, schag, schatot;
};

const NyaCase kNyaCases[] = {
    {"no days at all", 7777777, 5000000, 0, 0, 0, 0, 0, 0, 0, 123456, 0, 0, 0, 0, 0, 123456},
    // 100 - 10 = 90 days worked, 200 outside: no day and no share in New York.
    {"days outside above days worked", 6000000, 5000000, 100, 2, 2, 2, 2, 2, 200, 40000, 10, 90,
     0, 0, 0, 40000},
    // 250 - 10 = 240; 240 - 60 = 180; 180 / 240 = 7500; 75 % of 4000000.
    {"three quarters", 6000000, 4000000, 250, 2, 2, 2, 2, 2, 60, 100000, 10, 240, 180, 7500,
     3000000, 3100000},
    // A year: 365 - (104 + 10 + 5 + 10) = 236 worked, 100 outside, 136 in New York;
    // 136 / 236 = 0.57627 -> 5763; 5000000 x 0.5763 = 2881500.
    {"a year", 5500000, 5000000, 365, 104, 10, 5, 10, 0, 100, 0, 129, 236, 136, 5763, 2881500,
     2881500},
    // More days off than days in the period: schad held at 0, so the ratio is 0; a negative
    // further amount is carried as it is.
    {"days off above the total", 0, 5000000, 100, 150, 0, 0, 0, 0, 0, -50000, 150, 0, 0, 0, 0,
     -50000},
};

TEST_F(WorksheetCalc, NyaCases) {
  for (const NyaCase& c : kNyaCases) {
    SCOPED_TRACE(c.name);
    xNYA& a = nya();
    a = xNYA{};
    a.schafed = c.schafed;
    a.schaa = c.schaa;
    a.schab = c.schab;
    a.schac1 = c.schac1;
    a.schac2 = c.schac2;
    a.schac3 = c.schac3;
    a.schac4 = c.schac4;
    a.schac5 = c.schac5;
    a.schae = c.schae;
    a.schaoth = c.schaoth;
    a.schac = a.schad = a.schaf = -1;
    a.schapct = a.schag = a.schatot = -1;
    a.schah = 12;
    fNY201.line1 = fNY201.line1a = 1;
    calc_NYA();
    const xNYA& r = nya();
    EXPECT_EQ(r.schac, c.schac);
    EXPECT_EQ(r.schad, c.schad);
    EXPECT_EQ(r.schaf, c.schaf);
    EXPECT_EQ(r.schapct, c.schapct);
    EXPECT_EQ(r.schag, c.schag);
    EXPECT_EQ(r.schatot, c.schatot);
    EXPECT_EQ(r.schah, 12);
    EXPECT_EQ(fNY201.line1, c.schafed);
    EXPECT_EQ(fNY201.line1a, c.schatot);
  }
}

// ---- the four together ------------------------------------------------------------------

// Each computation first brings its own record into u: records filled one after another
// (each parking the one before) are all computed from their own figures, through the
// driver's dispatch, with every flag byte set.
TEST_F(WorksheetCalc, EachWorksheetComputesItsOwnRecordThroughTheDriver) {
  const int kinds[] = {kNYA, kWS1, kWS2, kWS3};
  for (int i = 0; i < 4; ++i) {
    actforms[i + 1].aform = static_cast<uint8_t>(kinds[i]);
    actforms[i + 1].copy = 1;
    form[kinds[i]].inuse = 1;
  }
  ctr5 = 4;
  xNYA& a = nya();
  a.schafed = 9000000;
  a.schaa = 8000000;
  a.schab = 200;
  a.schae = 50;  // 150 / 200 = 7500: 6000000
  xNYWS1& p = ws1();
  p.ws78a = 40000;
  p.ws78c = 2500;
  xNYWS3& s = ws3();
  s.sub1 = 500000;
  s.sub2 = 100000;
  s.sub4 = 200000;
  fNY201.line46 = 12500000;
  fNY201.line50 = 9000000;
  flag_everything();
  for (int e = 1; e <= 4; ++e) calc_form(e);
  EXPECT_EQ(fNY201.line1, 9000000);
  EXPECT_EQ(fNY201.line1a, 6000000);
  EXPECT_EQ(fNY201.estpaid, 42500);
  EXPECT_EQ(fSAVE.sv_estpay[2], 2500);
  EXPECT_EQ(fNY201.line51, 690813);
  EXPECT_EQ(fNY201.line40, 100000);
  EXPECT_EQ(nya().schapct, 7500);
  EXPECT_EQ(ws1().ws78g, 42500);
  EXPECT_EQ(ws3().sub7, 100000);
}

}  // namespace
}  // namespace ny92
