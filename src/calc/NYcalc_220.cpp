// IT-220, the minimum income tax: the tax preference items of both columns, the specific
// deduction, the regular tax less credits, and the state and city minimum taxes handed to
// the attachments in fSAVE.
#include <cstdint>

#include "calc/NYcalc_att_util.h"
#include "calc/NYrecalc.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/formhdlr_swap.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

using namespace attcalc;
using R = xNY220;

// Lines 1 to 16 of one column.
struct Column {
  int32_t R::*line[16];
};
constexpr Column kColA = {{&R::min1a, &R::min2a, &R::min3a, &R::min4a, &R::min5a, &R::min6a,
                           &R::min7a, &R::min8a, &R::min9a, &R::min10a, &R::min11a, &R::min12a,
                           &R::min13a, &R::min14a, &R::min15a, &R::min16a}};
constexpr Column kColB = {{&R::min1b, &R::min2b, &R::min3b, &R::min4b, &R::min5b, &R::min6b,
                           &R::min7b, &R::min8b, &R::min9b, &R::min10b, &R::min11b, &R::min12b,
                           &R::min13b, &R::min14b, &R::min15b, &R::min16b}};

void compute_column(R& r, const Column& c) {
  auto at = [&](int n) -> int32_t& { return r.*c.line[n - 1]; };
  at(7) = sum(at(1), at(2), at(3), at(4), at(5), at(6));
  at(9) = sum(at(7), at(8));
  at(13) = at(2);
  at(14) = at(3);
  at(15) = sum(at(2), at(3), at(10), at(11), at(12));
  at(16) = minus(at(9), at(15));
}

}  // namespace

void calc_NY220() {
  swap_data(kNY220);
  R& r = u.fNY220;
  const xNY201& m = fNY201;
  const bool nonresident = actforms[0].aform == kNY203;
  r.minit201 = nonresident ? ' ' : 'X';
  r.minit203 = nonresident ? 'X' : ' ';

  compute_column(r, kColA);
  compute_column(r, kColB);
  if (in_use(kNY201))
    for (int32_t R::*p : kColA.line) r.*p = 0;

  r.min17 = m.filstat == '3' ? 250000 : 500000;
  r.min18 = minus(r.min16b, r.min17);
  const int32_t* cred = fSAVE.sv_attcred;  // att1, att2, att3, att4, att6
  int32_t regular = diff(sum(fSAVE.sv_atta1, m.line51), sum(cred[0], cred[1], m.line52));
  regular = diff(regular, sum(cred[3], cred[4], cred[2]));
  r.min19 = minus(regular, m.proptaxcred);
  r.min20 = minus(r.min18, r.min19);
  r.min22 = minus(r.min20, r.min21);
  r.min23 = percent_of(r.min22, 600);
  r.min24 = m.nyctax == 'Y' ? percent_of(r.min22, 285) : 0;

  fSAVE.sv_minstate = r.min23;
  fSAVE.sv_mincity = r.min24;
}

}  // namespace ny92
