// IT-214, the real property tax credit: qualification, the real property taxes of owners and
// renters, household gross income from the main return, and the credit through the rate and
// limit tables; the credit lands in propamt, which IT-201 and IT-200 read.
#include <cstdint>

#include "calc/NYcalc_att_util.h"
#include "calc/NYrecalc.h"
#include "forms/NYaddr.h"
#include "forms/formhdlr_swap.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

using namespace attcalc;
using R = xNY214;

constexpr int32_t kIncomeLimit = 1800000;  // household gross income above it: no credit
constexpr int32_t kRentLimit = 135000;     // rent share above it: not counted
constexpr int32_t kMaxSharedPct = 5000;

struct Lines {
  int prop10, propamt;
};
const Lines& lines() {
  static const Lines l = {field_index(kNY214, "prop10"), field_index(kNY214, "propamt")};
  return l;
}

// No credit is due: prop12 to prop17 and propamt := 0.
void no_credit(R& r) {
  r.prop12 = r.prop13 = r.prop14 = r.prop15 = r.prop16 = r.prop17 = 0;
  r.propamt = 0;
}

bool checked(char box) { return box == 'X'; }

}  // namespace

int32_t prop_pct(int32_t h) {
  if (h > 1 && h < 300100) return 350;
  if (h < 500100) return 400;
  if (h < 700100) return 450;
  if (h < 900100) return 500;
  if (h < 1100100) return 550;
  if (h < 1400100) return 600;
  if (h < 1800100) return 650;
  return 0;
}

int32_t prop_limit(int32_t h, char box) {
  int32_t k = (h > 0 ? h - 1 : h) / 100000;
  if (k < 0) k = 0;  // a negative income stays in the first band
  return round(box == 'X' ? 37500 - 1700 * k : 7500 - 200 * k);
}

void calc_NY214() {
  swap_data(kNY214);
  R& r = u.fNY214;
  const xNY201& m = fNY201;
  const bool dependent = m.adep == 'Y';
  r.prop7y = dependent ? 'X' : ' ';
  r.prop7n = dependent ? ' ' : 'X';
  if (checked(r.prop4n) || checked(r.prop5n) || checked(r.prop6y) || checked(r.prop7y)) {
    // prop10 keeps an override while guarded: cleared here it would stay 0 under its flag
    // once the filer qualifies.
    if (!guarded(kNY214, lines().prop10)) r.prop10 = 0;
    r.prop11 = 0;
    no_credit(r);
    return;
  }

  r.prop21 = sum(r.prop18, r.prop19, r.prop20);
  r.prop9y = r.prop20 != 0 ? 'X' : ' ';
  r.prop9n = r.prop20 != 0 ? ' ' : 'X';
  if (r.prop23pct > kMaxSharedPct) r.prop23pct = kMaxSharedPct;
  r.prop23 = percent_of(r.prop22, r.prop23pct);
  r.prop24 = diff(r.prop22, r.prop23);
  r.prop25 = percent_of(r.prop24, 2500);
  if (r.prop25 > kRentLimit) r.prop25 = 0;

  if (in_use(kNY201)) {
    r.prop27 = m.line19;
    r.prop28 = sum(m.line20, m.line21, m.line22);
  } else if (in_use(kNY200)) {
    r.prop27 = m.line8;
    r.prop28 = sum(m.line9, m.line10);
  }
  r.prop34 = sum(r.prop27, r.prop28, r.prop29, r.prop30, r.prop31, r.prop32, r.prop33);
  r.prop11 = r.prop34;
  if (!guarded(kNY214, lines().prop10)) r.prop10 = sum(r.prop21, r.prop25);
  if (r.prop11 > kIncomeLimit) {
    no_credit(r);
    return;
  }

  if (r.prop11 > 0) {
    r.prop12 = prop_pct(r.prop11);
    r.prop13 = percent_of(r.prop11, r.prop12);
  } else {
    r.prop12 = r.prop13 = 0;
  }
  r.prop14 = minus(r.prop10, r.prop13);
  r.prop15 = percent_of(r.prop14, checked(r.prop9y) ? 2500 : 5000);
  r.prop16 = prop_limit(r.prop11, r.prop3y);
  r.prop17 = smaller(r.prop16, r.prop15);
  if (guarded(kNY214, lines().propamt))
    r.propamt = smaller(r.propamt, r.prop17);
  else
    r.propamt = r.prop17;
}

}  // namespace ny92
