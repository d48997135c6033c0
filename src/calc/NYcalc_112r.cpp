// IT-112-R, the resident credit for taxes paid to another jurisdiction: column a from the
// main return, the other jurisdiction's income in column b, the credit limited by the share
// of income taxed there, and the credit and carry-over handed to the attachments in fSAVE.
#include <cstdint>

#include "calc/NYcalc_att_util.h"
#include "calc/NYrecalc.h"
#include "forms/NYaddr.h"
#include "forms/formhdlr_swap.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

using namespace attcalc;
using R = xNY112R;
using M = xNY201;

// Lines 1 to 19 of each column and of the main return's federal and New York columns.
constexpr int32_t R::*kColA[19] = {
    &R::res1a,  &R::res2a,  &R::res3a,  &R::res4a,  &R::res5a,  &R::res6a,  &R::res7a,
    &R::res8a,  &R::res9a,  &R::res10a, &R::res11a, &R::res12a, &R::res13a, &R::res14a,
    &R::res15a, &R::res16a, &R::res17a, &R::res18a, &R::res19a};
constexpr int32_t R::*kColB[19] = {
    &R::res1b,  &R::res2b,  &R::res3b,  &R::res4b,  &R::res5b,  &R::res6b,  &R::res7b,
    &R::res8b,  &R::res9b,  &R::res10b, &R::res11b, &R::res12b, &R::res13b, &R::res14b,
    &R::res15b, &R::res16b, &R::res17b, &R::res18b, &R::res19b};
constexpr int32_t M::*kFederal[19] = {
    &M::line1,  &M::line2,  &M::line3,  &M::line4,  &M::line5,  &M::line6,  &M::line7,
    &M::line8,  &M::line9,  &M::line10, &M::line11, &M::line12, &M::line13, &M::line14,
    &M::line15, &M::line16, &M::line17, &M::line18, &M::line19};
constexpr int32_t M::*kNewYork[19] = {
    &M::line1a,  &M::line2a,  &M::line3a,  &M::line4a,  &M::line5a,  &M::line6a,  &M::line7a,
    &M::line8a,  &M::line9a,  &M::line10a, &M::line11a, &M::line12a, &M::line13a, &M::line14a,
    &M::line15a, &M::line16a, &M::line17a, &M::line18a, &M::line19a};

// The other jurisdiction's share of income as a ratio, at most 10000 (a negative share is
// kept).
int32_t share(const R& r) {
  int32_t q = calc_pct(r.res23b, r.res23a);
  return q > 10000 ? 10000 : q;
}

// Lines 32 to 51: the credit on the tax paid to the other jurisdiction (res31 above 0).
void other_tax_credit(R& r) {
  static const int res40 = field_index(kNY112R, "res40");
  r.res34 = sum(r.res32, r.res33);
  r.res35 = minus(r.res31, r.res34);
  r.res37 = sum(r.res35, r.res36);
  r.res39 = minus(r.res37, r.res38);
  if (!guarded(kNY112R, res40)) r.res40 = r.res26;
  r.res41 = share(r);
  r.res42 = percent_of(r.res40, r.res41);
  r.res43 = smaller(smaller(r.res39, r.res35), r.res42);
  r.res44 = r.res36;
  r.res45 = r.res38;
  r.res46 = minus(r.res44, r.res45);
  r.res47 = sum(r.res43, r.res46);
  r.res49 = minus(r.res47, r.res48);
  r.res50 = smaller(r.res43, r.res49);
  r.res51 = minus(r.res48, r.res47);
}

// With no tax paid to the other jurisdiction (res31 0 or less) lines 32 to 51 are 0, typed
// ones included; res40 keeps its amount while guarded, since an override cleared here would
// stay 0 under its flag once res31 is entered.
void no_other_tax(R& r) {
  static const int res40 = field_index(kNY112R, "res40");
  const int32_t kept = r.res40;
  for (int32_t R::*p : {&R::res32, &R::res33, &R::res34, &R::res35, &R::res36, &R::res37,
                        &R::res38, &R::res39, &R::res40, &R::res41, &R::res42, &R::res43,
                        &R::res44, &R::res45, &R::res46, &R::res47, &R::res48, &R::res49,
                        &R::res50, &R::res51})
    r.*p = 0;
  if (guarded(kNY112R, res40)) r.res40 = kept;
}

}  // namespace

void calc_NY112R() {
  swap_data(kNY112R);
  R& r = u.fNY112R;
  const M& m = fNY201;
  static const int res26 = field_index(kNY112R, "res26");

  if (in_use(kNY201)) {
    for (int i = 0; i < 19; ++i) r.*kColA[i] = m.*kFederal[i];
  } else if (in_use(kNY203)) {
    for (int i = 0; i < 19; ++i) r.*kColA[i] = m.*kNewYork[i];
  }
  int64_t b = 0;
  for (int i = 0; i < 16; ++i) b += r.*kColB[i];
  r.res17b = wrap(b);
  r.res19b = minus(r.res17b, r.res18b);

  r.res20a = diff(sum(m.line20, m.line21, m.line22), m.line29);
  r.res21a = sum(r.res19a, r.res20a);
  r.res21b = r.res19b;
  r.res23a = sum(r.res21a, r.res22a);
  r.res23b = sum(r.res21b, r.res22b);

  if (!guarded(kNY112R, res26))
    r.res26 = diff(sum(fSAVE.sv_atta1, m.line51), sum(m.line53, m.line52));
  r.res27 = share(r);
  r.res28 = percent_of(r.res26, r.res27);
  r.res29 = smaller(r.res25, r.res28);

  if (r.res31 <= 0)
    no_other_tax(r);
  else
    other_tax_credit(r);

  fSAVE.sv_rescred = sum(r.res50, r.res29);
  fSAVE.sv_rescarry = r.res51;
}

}  // namespace ny92
