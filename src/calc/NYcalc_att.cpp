// The attachments IT-201-ATT and IT-203-ATT: other credits, other taxes and the recaptures,
// the resident credit of IT-112-R and the minimum tax of IT-220 taken in, the totals written
// to the main return's lines and the credits carried in fSAVE for IT-220 and IT-112-R.
#include <cstdint>

#include "calc/NYcalc_att_util.h"
#include "calc/NYrecalc.h"
#include "forms/NYaddr.h"
#include "forms/formhdlr_swap.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

using namespace attcalc;

// When IT-112-R has copies, it runs and its credit lands in att1 and its carry-over in att14
// (guarded). Either way the attachment's record is in u afterwards.
template <class R>
void take_resident_credit(R& a, int kind) {
  if (!in_use(kNY112R)) return;
  calc_NY112R();
  swap_data(kind);
  a.att1 = fSAVE.sv_rescred;
  static const int att14[2] = {field_index(kNY201ATT, "att14"), field_index(kNY203ATT, "att14")};
  if (!guarded(kind, att14[kind - kNY201ATT])) a.att14 = fSAVE.sv_rescarry;
}

// When IT-220 has copies, it runs and its state and city minimum taxes land in att11 and
// att18; the attachment's record is in u afterwards.
template <class R>
void take_minimum_tax(R& a, int kind) {
  if (!in_use(kNY220)) return;
  calc_NY220();
  swap_data(kind);
  a.att11 = fSAVE.sv_minstate;
  a.att18 = fSAVE.sv_mincity;
}

template <class R>
int32_t total_credits(const R& a) {
  return sum(a.att1, a.att2, a.att3, a.att4, a.att5, a.att6);
}

template <class R>
int32_t total_state_taxes(const R& a) {
  return sum(a.att10, a.att11, a.att12, a.att13, a.att14, a.att15);
}

template <class R>
int32_t total_city_taxes(const R& a) {
  return sum(a.att17, a.att18, a.att19, a.att20);
}

// The credits IT-220 deducts and the addition IT-220 and IT-112-R read.
template <class R>
void carry(const R& a) {
  fSAVE.sv_attcred[0] = a.att1;
  fSAVE.sv_attcred[1] = a.att2;
  fSAVE.sv_attcred[2] = a.att3;
  fSAVE.sv_attcred[3] = a.att4;
  fSAVE.sv_attcred[4] = a.att6;
  fSAVE.sv_atta1 = a.atta1;
}

}  // namespace

void calc_NY201ATT() {
  swap_data(kNY201ATT);
  xNY201ATT& a = u.fNY201ATT;
  xNY201& m = fNY201;
  take_resident_credit(a, kNY201ATT);
  a.att7 = total_credits(a);
  m.line54 = a.att7;
  take_minimum_tax(a, kNY201ATT);
  a.att10 = minus(a.att8, a.att9);
  if (a.atta1 == 0) {
    a.atta2 = a.atta3 = a.atta4 = a.att15 = 0;
  } else {
    a.atta2 = m.line55;
    a.atta3 = m.line51;
    a.atta4 = minus(a.atta2, a.atta3);
    a.att15 = minus(a.atta1, a.atta4);
  }
  a.att16 = total_state_taxes(a);
  m.line57 = a.att16;
  if (a.attb1 == 0) {
    a.attb2 = a.attb3 = a.attb4 = a.att20 = 0;
  } else {
    a.attb2 = m.line60;
    a.attb3 = m.line59;
    a.attb4 = minus(a.attb2, a.attb3);
    a.att20 = minus(a.attb1, a.attb4);
  }
  a.att21 = total_city_taxes(a);
  m.line63 = a.att21;
  carry(a);
}

void calc_NY203ATT() {
  swap_data(kNY203ATT);
  xNY203ATT& a = u.fNY203ATT;
  xNY201& m = fNY201;
  take_resident_credit(a, kNY203ATT);
  a.att7 = total_credits(a);
  m.nr58 = a.att7;
  take_minimum_tax(a, kNY203ATT);
  a.att10 = minus(a.att8, a.att9);
  if (a.atta1 == 0) {
    a.atta2 = a.atta3 = a.atta4 = a.atta5 = a.atta6 = a.atta7 = a.atta8 = a.atta9 = a.atta10 = 0;
    a.att15 = 0;
  } else {
    a.atta2 = m.line54;
    a.atta3 = m.line51;
    a.atta4 = minus(a.atta2, a.atta3);
    a.atta5 = minus(a.atta1, a.atta4);
    a.atta6 = m.nr56;
    a.atta7 = percent_of(a.atta5, a.atta6);
    a.atta8 = m.nr58;
    a.atta9 = m.nr57;
    a.atta10 = minus(a.atta8, a.atta9);
    a.att15 = minus(a.atta7, a.atta10);
  }
  a.att16 = total_state_taxes(a);
  m.nr60 = a.att16;
  if (a.attb1 == 0) {
    a.attb2 = a.attb3 = a.attb4 = a.att20 = 0;
  } else {  // attb2 and attb3 are typed on this form
    a.attb4 = minus(a.attb2, a.attb3);
    a.att20 = minus(a.attb1, a.attb4);
  }
  a.att21 = total_city_taxes(a);
  m.nr63 = a.att21;
  carry(a);
}

}  // namespace ny92
