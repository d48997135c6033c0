// The computation of the short resident return IT-200: every derived line of fNY201 in the
// form's own numbering, with the property tax credit of IT-214 and the estimate of IT-2105.
#include <cstdint>

#include "calc/NYcalc1.h"
#include "calc/NYcalc_201.h"
#include "calc/NYcalc_main.h"
#include "calc/NYrecalc.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/formhdlr_swap.h"
#include "tools/ctools.h"

namespace ny92 {

namespace {

constexpr int kNY200 = 2;
constexpr int kNY214 = 7, kNYC203 = 9, kNYY203 = 10, kNY2105 = 12;

bool guarded(const char* line) { return line_flagged(kNY200, line); }
bool in_use(int kind) { return form[kind].inuse != 0; }

// Lines 1 to 22: income, deductions, taxable income, state tax and credits.
void state_tax() {
  xNY201& r = fNY201;
  if (r.adep != 'Y') r.adep = 'N';
  if (r.filstat != '3') {
    r.mfsln6e = 0;
    r.mfsln19 = 0;
  }
  r.line6 = sum32({r.line1, r.line2, r.line3, r.line4, r.line5});
  r.line8 = less_nbz(r.line6, r.line7);
  r.line11 = sum32({r.line8, r.line9, r.line10});
  r.line12 = r.line4;
  r.line14 = calc_stdded();
  r.line15 = calc_exempt();
  r.line16 = sum32({r.line12, r.line13, r.line14, r.line15});
  if (!guarded("line17")) r.line17 = less_nbz(r.line11, r.line16);
  r.line18 = tax(r.line17, 'T');
  r.line19 = percent_of(r.fedchildcare, 2000);
  if (!guarded("line21"))
    r.line21 = state_hshld_credit(sum32({r.mfsln19, r.line8}),
                                  hshld_count(r.mfsln6e, r.fedexempts));
  r.line20 = less_nbz(r.line18, r.line19);
  r.line22 = less_nbz(r.line20, r.line21);
}

// Lines 23 to 29: New York City and Yonkers taxes, after the property tax credit.
void city_taxes() {
  xNY201& r = fNY201;
  if (!guarded("line23")) r.line23 = r.nyctax == 'Y' ? tax(r.line17, 'C') : 0;
  if (!guarded("line24"))
    r.line24 = city_hshld_credit(sum32({r.mfsln19, r.line8}),
                                 hshld_count(r.mfsln6e, r.fedexempts));
  r.line25 = less_nbz(r.line23, r.line24);
  if (in_use(kNYC203)) r.line26 = carried_sum(fSAVE.sv_nyctax, kNYC203);
  if (in_use(kNY214)) {
    calc_NY214();
    swap_data(kNY214);
    r.proptaxcred = u.fNY214.propamt;
  }
  if (!guarded("line27"))
    r.line27 = r.yonktax == 'Y' ? percent_of(less_nbz(r.line22, r.proptaxcred), 1500) : 0;
  if (in_use(kNYY203)) r.line28 = carried_sum(fSAVE.sv_yktax, kNYY203);
  r.line29 = sum32({r.line25, r.line26, r.line27, r.line28});
}

// Total tax, payments, refund or balance due. overpaid follows the refund (nothing is applied
// to next year on this form), so the status line and the summary show this return's figure.
void payments() {
  xNY201& r = fNY201;
  r.wildlife = whole_dollars(r.wildlife);
  r.line31 = sum32({r.line29, r.wildlife, r.line22});
  r.tottax = r.line31;
  r.totpaid = sum32({r.nywithheld, r.nycwithheld, r.proptaxcred, r.ywithheld});
  if (r.totpaid > r.tottax) {
    r.refund = diff32(r.totpaid, r.tottax);
    r.balancedue = 0;
  } else {
    r.refund = 0;
    r.balancedue = diff32(r.tottax, r.totpaid);
  }
  r.overpaid = r.refund;
}

}  // namespace

void calc_NY200() {
  state_tax();
  city_taxes();
  payments();
  if (in_use(kNY2105)) calc_NY2105();
  copy_preparer();
}

}  // namespace ny92
