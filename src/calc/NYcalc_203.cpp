// The computation of the nonresident and part-year resident return IT-203: the tax on the
// whole federal income reduced to the New York share by the income percentage (nr56), with
// the worksheets, the attachment and the estimate run in line and WS2 added or removed.
#include <cstdint>

#include "calc/NYcalc1.h"
#include "calc/NYcalc_201.h"
#include "calc/NYcalc_main.h"
#include "calc/NYrecalc.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "tools/ctools.h"

namespace ny92 {

namespace {

constexpr int kNY203 = 3;
constexpr int kNY203ATT = 6, kNYC203 = 9, kNYY203 = 10, kNY2105 = 12, kNY21059 = 13;
constexpr int kWS1 = 14, kWS3 = 16;
constexpr int32_t kWorksheetIncome = 10000000;
constexpr int32_t kPensionLimit = 2000000;

bool guarded(const char* line) { return line_flagged(kNY203, line); }
bool in_use(int kind) { return form[kind].inuse != 0; }

// The pension and annuity exclusion allowed on amount for a birth date: up to 20,000 dollars
// when the age is over 59 and the birth month is after May; nothing otherwise. This form's
// rule differs on purpose from the resident return's (60 or more, or 59 born January to May).
int32_t pension_exclusion(int32_t amount, const char* dob) {
  const int16_t age = AgeOf(dob);
  if (age > 59 && mm > 5) return amount > kPensionLimit ? kPensionLimit : amount;
  return 0;
}

// Both columns of lines 1 to 19, lines 23 to 30 (New York adjusted gross income).
void income() {
  xNY201& r = fNY201;
  r.line17 = sum32({r.line1, r.line2, r.line3, r.line4, r.line5, r.line6, r.line7, r.line8,
                    r.line9, r.line10, r.line11, r.line12, r.line13, r.line14, r.line15,
                    r.line16});
  r.line17a = sum32({r.line1a, r.line2a, r.line3a, r.line4a, r.line5a, r.line6a, r.line7a,
                     r.line8a, r.line9a, r.line10a, r.line11a, r.line12a, r.line13a, r.line14a,
                     r.line15a, r.line16a});
  r.line19 = less_nbz(r.line17, r.line18);
  r.line19a = less_nbz(r.line17a, r.line18a);
  r.line23 = sum32({r.line19, r.line20, r.line21, r.line22});
  if (!guarded("line24")) r.line24 = r.line4;
  r.line25 = r.line15;
  r.line27a = pension_exclusion(r.line27a, r.ydob);
  r.line27b = r.filstat == '2' ? pension_exclusion(r.line27b, r.sdob) : 0;
  r.line27 = sum32({r.line27a, r.line27b});
  r.line29 = sum32({r.line24, r.line25, r.line26, r.line27, r.line28});
  r.line30 = less_nbz(r.line23, r.line29);
}

// Lines 41 to 50: deductions, exemptions and taxable income.
void deductions() {
  xNY201& r = fNY201;
  if (in_use(kWS3)) calc_NYWS3();
  r.line41 = less_nbz(r.line39, r.line40);
  r.line43 = sum32({r.line42, r.line41});
  r.line44 = calc_deduct_limit();
  r.line45 = less_nbz(r.line43, r.line44);
  const int32_t standard = calc_stdded();
  r.line46 = r.line30;
  if (!guarded("line47")) r.line47 = r.line45 > standard ? r.line45 : standard;
  const bool itemized = r.line45 == r.line47;  // the boxes follow even an overridden line
  r.itemize = itemized ? 'X' : ' ';
  r.standard = itemized ? ' ' : 'X';
  r.line48 = less_nbz(r.line46, r.line47);
  r.line49 = calc_exempt();
  if (!guarded("line50")) r.line50 = less_nbz(r.line48, r.line49);
}

// Lines 51 to nr61: the tax on the federal base, its credits and the New York share.
void state_tax() {
  xNY201& r = fNY201;
  ws2_housekeeping();
  if (r.line46 > kWorksheetIncome)
    calc_NYWS2();
  else
    r.line51 = tax(r.line50, 'T');
  if (!guarded("line53"))
    r.line53 = state_hshld_credit(sum32({r.mfsln19, r.line19}),
                                  hshld_count(r.mfsln6e, r.fedexempts));
  if (in_use(kNY203ATT)) calc_NY203ATT();
  r.line52 = percent_of(r.fedchildcare, 2000);
  r.line54 = sum32({r.line52, r.line53});
  r.line55 = less_nbz(r.line51, r.line54);
  r.nr56 = calc_pct(r.line19a, r.line19);
  r.nr57 = percent_of(r.line55, r.nr56);
  r.nr59 = less_nbz(r.nr57, r.nr58);
  r.nr61 = sum32({r.nr59, r.nr60});
}

// City and Yonkers nonresident taxes, total tax, payments and settlement.
void payments() {
  xNY201& r = fNY201;
  if (in_use(kNYC203)) r.nr62 = carried_sum(fSAVE.sv_nyctax, kNYC203);
  if (in_use(kNYY203)) r.nr64 = carried_sum(fSAVE.sv_yktax, kNYY203);
  if (in_use(kWS1)) calc_NYWS1();
  r.nr66 = sum32({r.nr62, r.nr63, r.nr64, r.nr65});
  r.wildlife = whole_dollars(r.wildlife);
  r.tottax = sum32({r.nr61, r.wildlife, r.nr66});
  r.totpaid = sum32({r.nywithheld, r.nycwithheld, r.ywithheld, r.estpaid});
  settle_overpayment();
  if (in_use(kNY21059)) calc_NY21059();
  apply_penalty();
  if (in_use(kNY2105)) calc_NY2105();
}

}  // namespace

void calc_NY203() {
  xNY201& r = fNY201;
  r.yonktax = ' ';
  r.nyctax = ' ';
  statement_markers(kNY203);
  if (r.adep != 'Y') r.adep = 'N';
  if (r.filstat != '3') {
    r.mfsln6e = 0;
    r.mfsln19 = 0;
  }
  income();
  deductions();
  state_tax();
  payments();
  copy_preparer();
}

}  // namespace ny92
