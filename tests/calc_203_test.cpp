// The nonresident return IT-203: the income percentage, the pension and annuity exclusion by
// age, the deduction boxes under an override, the guarded lines, the resident city and
// Yonkers answers blanked, statement markers, the WS2 worksheet added and removed, the
// overpayment and penalty settlement, and a whole return worked by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calc/NYcalc1.h"
#include "calc/NYrecalc.h"
#include "calc/recalc0.h"
#include "calc_main_fixture.h"

namespace ny92 {
namespace {

using testing::LineCase;
#define L NY92_LINE

class CalcNY203 : public testing::MainReturn {
 protected:
  CalcNY203() : MainReturn(3) {}
};

// Single filer with federal wages 10,000.00: line55 116.00 (tax 161.00 on the band middle
// 4,025.00, less the household credit 45.00).
void single_10000(xNY201& r) { r.line1 = 1000000; }

TEST_F(CalcNY203, IncomePercentage) {
  run_cases({
      {"line1 10,000.00, line1a 15,000.00 (New York above federal)",
       {},
       [](xNY201& r) {
         single_10000(r);
         r.line1a = 1500000;
       },
       {{L(line19a), 1500000}, {L(line55), 11600}, {L(nr56), 15000}, {L(nr57), 17400}}},
      {"line1 10,000.00, line1a 4,000.00",
       {},
       [](xNY201& r) {
         single_10000(r);
         r.line1a = 400000;
       },
       {{L(nr56), 4000}, {L(nr57), 4640}}},
      {"federal AGI 0 (line18 takes all of line17), line1a 5,000.00",
       {},
       [](xNY201& r) {
         r.line1 = 300000;
         r.line18 = 400000;
         r.line1a = 500000;
       },
       {{L(line19), 0}, {L(line17a), 500000}, {L(nr56), 0}, {L(nr57), 0}}},
      {"line18a above line17a",
       {},
       [](xNY201& r) {
         single_10000(r);
         r.line1a = 100000;
         r.line18a = 200000;
       },
       {{L(line19a), 0}, {L(nr56), 0}}},
      {"nr58 above nr57; nr60 typed",
       {},
       [](xNY201& r) {
         single_10000(r);
         r.line1a = 1000000;
         r.nr58 = 20000;
         r.nr60 = 300;
       },
       {{L(nr57), 11600}, {L(nr59), 0}, {L(nr61), 300}}},
  }, calc_NY203);
}

// Up to 20,000.00 when over 59 and born after May; nothing otherwise (not the resident
// return's rule); the spouse's only on a joint return. The lines carry no override here.
TEST_F(CalcNY203, PensionExclusionByAge) {
  run_cases({
      {"62, born March 1930: born before June, none", {},
       [](xNY201& r) { std::strcpy(r.ydob, "03/01/30"); r.line27a = 2500000; },
       {{L(line27a), 0}, {L(line27), 0}}},
      {"62, born July 1930, 25,000.00", {},
       [](xNY201& r) { std::strcpy(r.ydob, "07/01/30"); r.line27a = 2500000; },
       {{L(line27a), 2000000}, {L(line27), 2000000}}},
      {"62, born July 1930, 15,000.00", {},
       [](xNY201& r) { std::strcpy(r.ydob, "07/01/30"); r.line27a = 1500000; },
       {{L(line27a), 1500000}}},
      {"59, born May 1933: not over 59, none", {},
       [](xNY201& r) { std::strcpy(r.ydob, "05/10/33"); r.line27a = 1000000; },
       {{L(line27a), 0}}},
      {"59, born June 1933, 10,000.00", {},
       [](xNY201& r) { std::strcpy(r.ydob, "06/10/33"); r.line27a = 1000000; },
       {{L(line27a), 0}}},
      {"58, born January 1934", {},
       [](xNY201& r) { std::strcpy(r.ydob, "01/01/34"); r.line27a = 1000000; },
       {{L(line27a), 0}}},
      {"no birth date", {},
       [](xNY201& r) { std::strcpy(r.ydob, "        "); r.line27a = 1000000; },
       {{L(line27a), 0}}},
      {"joint: filer 59 born June, spouse 61 born September", {},
       [](xNY201& r) {
         r.filstat = '2';
         std::strcpy(r.ydob, "06/10/33");
         std::strcpy(r.sdob, "09/10/31");
         r.line27a = 1000000;
         r.line27b = 3000000;
       },
       {{L(line27a), 0}, {L(line27b), 2000000}, {L(line27), 2000000}}},
      {"single with a spouse's amount and its line overridden", {"line27b"},
       [](xNY201& r) {
         std::strcpy(r.sdob, "01/01/20");
         r.line27b = 500000;
       },
       {{L(line27b), 0}}},
  }, calc_NY203);
}

TEST_F(CalcNY203, DeductionBoxesAndGuardedLines) {
  run_cases({
      {"itemized 7,000.00, line47 overridden at 7,000.00", {"line47"},
       [](xNY201& r) { single_10000(r); r.line39 = 700000; r.line47 = 700000; },
       {{L(line45), 700000}, {L(line47), 700000}, {L(itemize), 'X'}, {L(standard), ' '}}},
      {"itemized 7,000.00, line47 overridden at 6,500.00", {"line47"},
       [](xNY201& r) { single_10000(r); r.line39 = 700000; r.line47 = 650000; },
       {{L(line47), 650000}, {L(line48), 350000}, {L(itemize), ' '}, {L(standard), 'X'}}},
      {"itemized equal to the standard deduction 6,000.00", {},
       [](xNY201& r) { single_10000(r); r.line39 = 650000; r.line40 = 50000; },
       {{L(line41), 600000}, {L(line47), 600000}, {L(itemize), 'X'}, {L(standard), ' '}}},
      {"itemized 5,999.99", {},
       [](xNY201& r) { single_10000(r); r.line42 = 599999; },
       {{L(line47), 600000}, {L(itemize), ' '}, {L(standard), 'X'}}},
      {"claimed as a dependent with three exemptions", {},
       [](xNY201& r) { single_10000(r); r.adep = 'Y'; r.exemp = 3; },
       {{L(line47), 280000}, {L(line49), 0}, {L(line53), 0}}},
      {"three exemptions", {},
       [](xNY201& r) { single_10000(r); r.exemp = 3; },
       {{L(line49), 300000}, {L(line50), 100000}}},
      {"lines 24, 50 and 53 overridden", {"line24", "line50", "line53"},
       [](xNY201& r) {
         single_10000(r);
         r.line4 = 10000;
         r.line24 = 2500;
         r.line50 = 1000000;
         r.line53 = 0;
       },
       // line51 is the tax on the typed line50: 345.00 + 6 % of 2,025.00 = 466.50 -> 467.00.
       {{L(line24), 2500}, {L(line30), 1007500}, {L(line50), 1000000}, {L(line51), 46700},
        {L(line53), 0}, {L(line55), 46700}}},
      {"line4 refund 100.00", {},
       [](xNY201& r) { single_10000(r); r.line4 = 10000; r.line15 = 7000; },
       {{L(line24), 10000}, {L(line25), 7000}, {L(line29), 17000}, {L(line30), 1000000}}},
      {"resident city and Yonkers answers left from IT-201", {},
       [](xNY201& r) { r.nyctax = 'Y'; r.yonktax = 'Y'; },
       {{L(nyctax), ' '}, {L(yonktax), ' '}}},
      {"status 1 with MFS fields left over", {},
       [](xNY201& r) { single_10000(r); r.mfsln19 = 2000000; r.mfsln6e = 2; },
       {{L(mfsln19), 0}, {L(line53), 4500}}},
  }, calc_NY203);
}

// Overpayment, amount applied, refund, balance due and the penalty; property tax credit is
// not a payment on this form. Base: single, wages 10,000.00, nr57 116.00 at 100 %.
TEST_F(CalcNY203, SettlementAndPenalty) {
  run_cases({
      {"withheld 200.00, applied 100.00 asked, proptaxcred 50.00", {},
       [](xNY201& r) {
         single_10000(r); r.line1a = 1000000;
         r.nywithheld = 20000; r.applied = 10000; r.proptaxcred = 5000;
       },
       {{L(tottax), 11600}, {L(totpaid), 20000}, {L(overpaid), 8400}, {L(applied), 8400},
        {L(refund), 0}, {L(balancedue), 0}, {L(checkbox), ' '}}},
      {"withheld 200.00, penalty 84.00 equal to the refund", {},
       [](xNY201& r) {
         single_10000(r); r.line1a = 1000000; r.nywithheld = 20000; r.penalty = 8400;
       },
       {{L(overpaid), 8400}, {L(refund), 0}, {L(balancedue), 0}, {L(checkbox), 'X'}}},
      {"withheld 200.00, penalty 10.00", {},
       [](xNY201& r) {
         single_10000(r); r.line1a = 1000000; r.nywithheld = 20000; r.penalty = 1000;
       },
       {{L(overpaid), 8400}, {L(refund), 7400}, {L(balancedue), 0}}},
      {"withheld 200.00, penalty 100.00 above the refund", {},
       [](xNY201& r) {
         single_10000(r); r.line1a = 1000000; r.nywithheld = 20000; r.penalty = 10000;
       },
       {{L(overpaid), 8400}, {L(refund), 0}, {L(balancedue), 1600}}},
      {"withheld 100.00, estpaid 6.00, penalty 5.00, old overpayment left over", {},
       [](xNY201& r) {
         single_10000(r); r.line1a = 1000000; r.nywithheld = 10000; r.estpaid = 600;
         r.penalty = 500; r.overpaid = 999; r.refund = 999; r.applied = 999;
       },
       {{L(totpaid), 10600}, {L(overpaid), 0}, {L(refund), 0}, {L(applied), 0},
        {L(balancedue), 1500}, {L(checkbox), 'X'}}},
  }, calc_NY203);
}

// With no NYC-203 or Y-203 copy nr62 and nr64 keep the typed amounts; with copies they are
// the carried taxes of copies 1 to inuse.
TEST_F(CalcNY203, NonresidentCityAndYonkersTaxes) {
  fNY201.nr62 = 5000;
  fNY201.nr63 = 100;
  fNY201.nr64 = 20;
  fNY201.nr65 = 3;
  calc_NY203();
  EXPECT_EQ(fNY201.nr62, 5000);
  EXPECT_EQ(fNY201.nr64, 20);
  EXPECT_EQ(fNY201.nr66, 5123);
  EXPECT_EQ(fNY201.tottax, 5123);

  form[9].inuse = 2;
  fSAVE.sv_nyctax[1] = 700;
  fSAVE.sv_nyctax[2] = 40;
  form[10].inuse = 1;
  fSAVE.sv_yktax[1] = 9;
  fSAVE.sv_yktax[2] = 5000;
  calc_NY203();
  EXPECT_EQ(fNY201.nr62, 740);
  EXPECT_EQ(fNY201.nr64, 9);
  EXPECT_EQ(fNY201.nr66, 852);
}

TEST_F(CalcNY203, StatementMarkers) {
  override_line("line16");
  override_line("line18");
  std::strcpy(fNY201.othincdesc, "Interest");
  std::strcpy(fNY201.fedadjdesc, "Alimony");
  std::strcpy(fNY201.othadddesc, "see stmt 4");
  std::strcpy(fNY201.othsubdesc, "Pension");
  calc_NY203();
  EXPECT_STREQ(fNY201.othincdesc, "See Statement            ");
  EXPECT_STREQ(fNY201.fedadjdesc, "See Statement       ");
  EXPECT_EQ(std::string(fNY201.othadddesc), std::string(10, ' '));
  EXPECT_STREQ(fNY201.othsubdesc, "Pension");

  reset_flags();  // line 16's marker stays; line 18's is erased
  calc_NY203();
  EXPECT_STREQ(fNY201.othincdesc, "See Statement            ");
  EXPECT_EQ(std::string(fNY201.fedadjdesc), std::string(20, ' '));
}

// WS2 is added, attached to line 51, once New York AGI passes 100,000.00, and line51 is then
// not the table tax; at exactly 100,000.00 the copy is deleted and the table tax returns.
TEST_F(CalcNY203, WorksheetAddedAndRemoved) {
  fNY201.line1 = 20000000;
  fNY201.line51 = 1;
  calc_NY203();
  ASSERT_EQ(form[15].inuse, 1);
  const int ws2 = form[15].firstcpy;
  EXPECT_EQ(actforms[ws2].supf, 3);
  EXPECT_EQ(actforms[ws2].supl, field("line51"));
  EXPECT_NE(fNY201.line51, tax(fNY201.line50, 'T'));
  calc_NY203();
  EXPECT_EQ(form[15].inuse, 1);
  EXPECT_EQ(ctr5, 1);

  fNY201.line1 = 10000000;
  calc_NY203();
  EXPECT_EQ(fNY201.line46, 10000000);
  EXPECT_EQ(form[15].inuse, 0);
  EXPECT_EQ(ctr5, 0);
  EXPECT_EQ(frminmem, 3);
  EXPECT_EQ(fNY201.line51, tax(fNY201.line50, 'T'));
}

// A whole-return pass adds the worksheet from the main form and computes it on the way up.
TEST_F(CalcNY203, WholeReturnPassComputesTheAddedWorksheet) {
  fNY201.line1 = 20000000;
  fNY201.line51 = 1;
  calc_all();
  ASSERT_EQ(form[15].inuse, 1);
  EXPECT_EQ(ctr5, 1);
  EXPECT_NE(fNY201.line51, tax(fNY201.line50, 'T'));
}

TEST_F(CalcNY203, WorksheetAddedJustAboveTheBound) {
  fNY201.line1 = 10000001;
  calc_NY203();
  EXPECT_EQ(form[15].inuse, 1);
}

// Single nonresident with 40 % New York income, itemizing, a 62-year-old's pension (born in
// July, so the exclusion stands), a typed city tax and estimated payments, a penalty taken
// from the refund; worked by hand.
TEST_F(CalcNY203, WholeReturnByHand) {
  xNY201& r = fNY201;
  r.filstat = '1';
  std::strcpy(r.ydob, "07/01/30");
  r.nyctax = 'Y';
  r.line1 = 5000000;
  r.line1a = 2000000;
  r.line2 = 100000;
  r.line2a = 40000;
  r.line18 = 100000;
  r.line18a = 40000;
  r.line22 = 50000;
  r.line27a = 300000;
  r.line27b = 12345;
  r.line39 = 800000;
  r.line40 = 100000;
  r.nr62 = 5000;
  r.nr65 = 1000;
  r.nywithheld = 100000;
  r.estpaid = 30000;
  r.proptaxcred = 5000;
  r.applied = 680;
  r.penalty = 1500;
  calc_NY203();

  EXPECT_EQ(r.nyctax, ' ');
  EXPECT_EQ(r.line17, 5100000);
  EXPECT_EQ(r.line17a, 2040000);
  EXPECT_EQ(r.line19, 5000000);   // federal AGI 50,000
  EXPECT_EQ(r.line19a, 2000000);  // New York 20,000
  EXPECT_EQ(r.line23, 5050000);   // plus 500 additions
  EXPECT_EQ(r.line27a, 300000);   // 62 in 1992: the exclusion stands
  EXPECT_EQ(r.line27b, 0);        // not a joint return
  EXPECT_EQ(r.line29, 300000);
  EXPECT_EQ(r.line30, 4750000);
  EXPECT_EQ(r.line41, 700000);
  EXPECT_EQ(r.line43, 700000);
  EXPECT_EQ(r.line44, 0);         // AGI below 100,000
  EXPECT_EQ(r.line45, 700000);
  EXPECT_EQ(r.line46, 4750000);
  EXPECT_EQ(r.line47, 700000);    // itemized above the standard 6,000
  EXPECT_EQ(r.itemize, 'X');
  EXPECT_EQ(r.line48, 4050000);
  EXPECT_EQ(r.line49, 0);
  EXPECT_EQ(r.line50, 4050000);
  // Band middle 40,525: 665 + 7.875 % of 27,525 = 2,832.59, whole dollars 2,833.
  EXPECT_EQ(r.line51, 283300);
  EXPECT_EQ(r.line53, 0);         // AGI above 28,000
  EXPECT_EQ(r.line54, 0);
  EXPECT_EQ(r.line55, 283300);
  EXPECT_EQ(r.nr56, 4000);        // 20,000 / 50,000
  EXPECT_EQ(r.nr57, 113320);      // 40 % of 2,833
  EXPECT_EQ(r.nr59, 113320);
  EXPECT_EQ(r.nr61, 113320);
  EXPECT_EQ(r.nr66, 6000);        // typed 50 + 10
  EXPECT_EQ(r.tottax, 119320);
  EXPECT_EQ(r.totpaid, 130000);   // 1,000 withheld + 300 estimated, no property tax credit
  EXPECT_EQ(r.overpaid, 10680);
  EXPECT_EQ(r.applied, 680);
  EXPECT_EQ(r.refund, 8500);      // 100 less the 15 penalty
  EXPECT_EQ(r.balancedue, 0);
  EXPECT_EQ(r.checkbox, 'X');
  EXPECT_EQ(form[15].inuse, 0);
}

}  // namespace
}  // namespace ny92
