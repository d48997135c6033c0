// The short resident return IT-200: the lines of its edge cases, overrides that hold, the
// property tax credit taken from IT-214, the carried city and Yonkers taxes, a whole return
// worked by hand, and the overpayment shown for a refund.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "calc/NYcalc1.h"
#include "calc/NYrecalc.h"
#include "calc_main_fixture.h"

namespace ny92 {
namespace {

class CalcNY200 : public testing::MainReturn {
 protected:
  CalcNY200() : MainReturn(2) {}
};

using testing::LineCase;
#define L NY92_LINE

TEST_F(CalcNY200, EdgeCases) {
  run_cases({
      {"status 3, line1 1,000.00, line7 2,000.00, mfsln19 10,000.00, one exemption each, NYC",
       {},
       [](xNY201& r) {
         r.filstat = '3';
         r.line1 = 100000;
         r.line7 = 200000;
         r.mfsln19 = 1000000;
         r.mfsln6e = 1;
         r.fedexempts = 1;
         r.nyctax = 'Y';
       },
       // Credits on 0 + 10,000.00: state (4,500 + 2 x 1,500) / 2 = 3,750; city 2 x 5,000 halved.
       {{L(line8), 0}, {L(line11), 0}, {L(line21), 3750}, {L(line24), 5000}}},
      {"status 1 with MFS fields left over, line1 4,000.00, NYC",
       {},
       [](xNY201& r) {
         r.line1 = 400000;
         r.mfsln19 = 1000000;
         r.mfsln6e = 3;
         r.nyctax = 'Y';
       },
       // mfsln19 zeroed first: credits on 4,000.00 (7,500 state, 1,500 city), not 14,000.00.
       {{L(mfsln19), 0}, {L(line21), 7500}, {L(line24), 1500}}},
      {"totpaid equal to tottax: line1 6,000.00 (all standard deduction), wildlife 10.00, "
       "nywithheld 10.00, overpaid 50.00 left over",
       {},
       [](xNY201& r) {
         r.line1 = 600000;
         r.wildlife = 1000;
         r.nywithheld = 1000;
         r.overpaid = 5000;
       },
       {{L(line17), 0}, {L(tottax), 1000}, {L(refund), 0}, {L(balancedue), 0}, {L(overpaid), 0}}},
      {"Yonkers, line1 10,000.00, proptaxcred 200.00 above line22 116.00",
       {},
       [](xNY201& r) {
         r.line1 = 1000000;
         r.yonktax = 'Y';
         r.proptaxcred = 20000;
       },
       // line17 4,000.00: tax 161.00 (band middle 4,025.00 at 4 %), credit 45.00.
       {{L(line18), 16100}, {L(line22), 11600}, {L(line27), 0}}},
      {"Yonkers, line1 10,000.00, proptaxcred 16.00",
       {},
       [](xNY201& r) {
         r.line1 = 1000000;
         r.yonktax = 'Y';
         r.proptaxcred = 1600;
       },
       {{L(line27), 1500}}},  // 15 % of 116.00 - 16.00
      {"line17 overridden at 12,345.00",
       {"line17"},
       [](xNY201& r) { r.line17 = 1234500; },
       // Band middle 12,325.00: 525.00 + 7 % of 1,325.00 = 617.75, whole dollars 618.00;
       // less the state household credit on an AGI of 0 (75.00).
       {{L(line17), 1234500}, {L(line18), 61800}, {L(line22), 54300}}},
      {"lines 21, 23, 24 and 27 overridden, neither NYC nor Yonkers",
       {"line21", "line23", "line24", "line27"},
       [](xNY201& r) {
         r.line1 = 1000000;
         r.line21 = 100;
         r.line23 = 5000;
         r.line24 = 700;
         r.line27 = 900;
       },
       {{L(line21), 100}, {L(line22), 16000}, {L(line23), 5000}, {L(line24), 700},
        {L(line25), 4300}, {L(line27), 900}, {L(line29), 5200}}},
      {"neither NYC nor Yonkers, computed lines left over",
       {},
       [](xNY201& r) {
         r.line1 = 1000000;
         r.line23 = 5000;
         r.line24 = 700;
         r.line27 = 900;
       },
       {{L(line23), 0}, {L(line24), 0}, {L(line27), 0}}},
      {"claimed as a dependent, two exemptions, line1 5,000.00, NYC",
       {},
       [](xNY201& r) {
         r.adep = 'Y';
         r.exemp = 2;
         r.line1 = 500000;
         r.nyctax = 'Y';
       },
       {{L(line14), 280000}, {L(line15), 0}, {L(line21), 0}, {L(line24), 0}}},
      {"status 4, two exemptions, line4 refund 300.00 subtracted again",
       {},
       [](xNY201& r) {
         r.filstat = '4';
         r.exemp = 2;
         r.line1 = 1000000;
         r.line4 = 30000;
       },
       {{L(line6), 1030000}, {L(line12), 30000}, {L(line14), 700000}, {L(line15), 200000},
        {L(line16), 930000}, {L(line17), 100000}}},
  }, calc_NY200);
}

// Married filing jointly with one dependent, a NYC-203 and a Y-203 copy, worked by hand.
TEST_F(CalcNY200, WholeReturnByHand) {
  xNY201& r = fNY201;
  r.filstat = '2';
  r.adep = ' ';
  r.exemp = 1;
  r.fedexempts = 3;
  r.line1 = 1450000;
  r.line2 = 50000;
  r.line4 = 20000;
  r.line7 = 20000;
  r.line9 = 10000;
  r.line13 = 5000;
  r.fedchildcare = 10000;
  r.nyctax = 'Y';
  r.yonktax = 'N';
  r.wildlife = 550;
  r.nywithheld = 10000;
  r.nycwithheld = 2000;
  r.ywithheld = 500;
  form[9].inuse = 1;  // only copy 1's carried tax counts
  fSAVE.sv_nyctax[1] = 1200;
  fSAVE.sv_nyctax[2] = 999;
  form[10].inuse = 1;
  fSAVE.sv_yktax[1] = 300;
  calc_NY200();

  EXPECT_EQ(r.adep, 'N');
  EXPECT_EQ(r.line6, 1520000);   // 14,500 + 500 + 200
  EXPECT_EQ(r.line8, 1500000);   // less 200 adjustments: federal AGI 15,000
  EXPECT_EQ(r.line11, 1510000);  // plus 100 additions
  EXPECT_EQ(r.line12, 20000);    // the refund of line 4
  EXPECT_EQ(r.line14, 950000);   // standard deduction, status 2
  EXPECT_EQ(r.line15, 100000);   // one dependent
  EXPECT_EQ(r.line16, 1075000);  // 200 + 50 + 9,500 + 1,000
  EXPECT_EQ(r.line17, 435000);   // taxable 4,350
  EXPECT_EQ(r.line18, 17500);    // 4 % of the band middle 4,375
  EXPECT_EQ(r.line19, 2000);     // 20 % of the federal child care credit 100
  EXPECT_EQ(r.line20, 15500);
  EXPECT_EQ(r.line21, 9000);     // AGI 15,000: 45 + 3 x 15
  EXPECT_EQ(r.line22, 6500);
  EXPECT_EQ(r.line23, 11000);    // 2.51 % of 4,375 = 109.81, whole dollars 110
  EXPECT_EQ(r.line24, 7500);     // AGI 15,000 is not below 15,000: 3 x 25
  EXPECT_EQ(r.line25, 3500);
  EXPECT_EQ(r.line26, 1200);
  EXPECT_EQ(r.line27, 0);
  EXPECT_EQ(r.line28, 300);
  EXPECT_EQ(r.line29, 5000);     // 35 + 12 + 0 + 3
  EXPECT_EQ(r.wildlife, 600);    // 5.50 to whole dollars
  EXPECT_EQ(r.line31, 12100);    // 50 + 6 + 65
  EXPECT_EQ(r.tottax, 12100);
  EXPECT_EQ(r.totpaid, 12500);   // 100 + 20 + 0 + 5
  EXPECT_EQ(r.refund, 400);
  EXPECT_EQ(r.balancedue, 0);
  EXPECT_EQ(r.overpaid, 400);    // the refund, so the status line shows the overpayment
}

TEST_F(CalcNY200, BalanceDueClearsAnOldOverpayment) {
  fNY201.line1 = 1000000;
  fNY201.overpaid = 12345;
  fNY201.refund = 12345;
  calc_NY200();
  EXPECT_EQ(fNY201.tottax, 11600);
  EXPECT_EQ(fNY201.balancedue, 11600);
  EXPECT_EQ(fNY201.refund, 0);
  EXPECT_EQ(fNY201.overpaid, 0);
}

// With no NYC-203 or Y-203 copy the lines they feed keep what the user typed; with two copies
// both carried taxes count.
TEST_F(CalcNY200, CarriedCityAndYonkersTaxes) {
  fNY201.line26 = 4400;
  fNY201.line28 = 5500;
  calc_NY200();
  EXPECT_EQ(fNY201.line26, 4400);
  EXPECT_EQ(fNY201.line28, 5500);
  EXPECT_EQ(fNY201.line29, 9900);

  form[9].inuse = 2;
  fSAVE.sv_nyctax[1] = 1000;
  fSAVE.sv_nyctax[2] = 234;
  form[10].inuse = 2;
  fSAVE.sv_yktax[1] = 10;
  fSAVE.sv_yktax[2] = 20;
  calc_NY200();
  EXPECT_EQ(fNY201.line26, 1234);
  EXPECT_EQ(fNY201.line28, 30);
}

// An IT-214 copy supplies the property tax credit, which is paid and lowers the Yonkers base.
TEST_F(CalcNY200, PropertyTaxCreditComesFromIT214) {
  ASSERT_GT(add_form(7), 0);
  swap_data(7);
  u.fNY214.propamt = 4321;
  fNY201.line1 = 1000000;
  fNY201.yonktax = 'Y';
  calc_NY200();
  swap_data(7);
  EXPECT_EQ(fNY201.proptaxcred, u.fNY214.propamt);
  EXPECT_EQ(fNY201.totpaid, fNY201.proptaxcred);
  EXPECT_EQ(fNY201.line27, percent_of(std::max(0, 11600 - fNY201.proptaxcred), 1500));
}

// IT-200 never uses the tax computation worksheet, whatever the income.
TEST_F(CalcNY200, NoWorksheetForHighIncome) {
  fNY201.line1 = 50000000;
  fNY201.line46 = 50000000;  // left over from another main form
  calc_NY200();
  EXPECT_EQ(form[15].inuse, 0);
  EXPECT_EQ(ctr5, 0);
  EXPECT_EQ(fNY201.line18, tax(fNY201.line17, 'T'));
}

TEST_F(CalcNY200, PaidPreparerCopiedWhenAsked) {
  char name[sizeof prep_name], self[sizeof self_empl];
  std::memcpy(name, prep_name, sizeof name);
  std::memcpy(self, self_empl, sizeof self);
  std::strcpy(prep_name, "ANN PREPARER");
  std::strcpy(self_empl, "x");
  std::strcpy(fNY201.tpname, "TYPED NAME");
  fNY201.tpcode = 'N';
  calc_NY200();
  EXPECT_STREQ(fNY201.tpname, "TYPED NAME");
  fNY201.tpcode = 'Y';
  calc_NY200();
  EXPECT_STREQ(fNY201.tpname, "ANN PREPARER");
  EXPECT_EQ(fNY201.tpse, 'X');
  std::memcpy(prep_name, name, sizeof name);
  std::memcpy(self_empl, self, sizeof self);
}

}  // namespace
}  // namespace ny92
