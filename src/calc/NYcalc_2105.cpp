// IT-2105, the estimate of next year's tax: next year's income and deductions (imported from
// the return on request), the state, city and Yonkers taxes at next year's rates, the required
// payment, and its four installments less this year's overpayment applied to next year.
#include "calc/NYcalc_2105.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "calc/NYcalc1.h"
#include "calc/NYcalc_201.h"
#include "calc/NYrecalc.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/formhdlr_swap.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

constexpr int kNY201 = 1, kNY200 = 2, kNY203 = 3, kNYC203 = 9, kNYY203 = 10, kNY2105 = 12;
constexpr int32_t kPhaseInFrom = 10000000;  // below it: the estimate tables alone
constexpr int32_t kPhaseInTo = 15000000;    // above it: the flat rate alone
constexpr float kFlatRate = 0.0759375f;
constexpr char kCaution[] = "See Pub 150";
constexpr char kNoCaution[] = "           ";
static_assert(sizeof kCaution == sizeof xNY2105::est21caution);
static_assert(sizeof kNoCaution == sizeof xNY2105::est21caution);

using R = xNY2105;

// 32-bit money arithmetic, wrapping as the 32-bit machine's did (never undefined).
int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
int32_t add(std::initializer_list<int32_t> amounts) {
  int64_t s = 0;
  for (int32_t a : amounts) s += a;
  return wrap(s);
}
int32_t sub(int32_t a, int32_t b) { return wrap(int64_t{a} - b); }
// a - b, not below zero.
int32_t less(int32_t a, int32_t b) {
  int32_t d = sub(a, b);
  return d < 0 ? 0 : d;
}
int32_t smaller(int32_t a, int32_t b) { return b < a ? b : a; }
int32_t clamp32(int64_t v) {
  return static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v);
}

// Single precision truncated toward zero to whole cents; out-of-range values saturate.
int32_t truncate_cents(float t) {
  if (t != t) return 0;
  if (t >= 2147483648.0f) return INT32_MAX;
  if (t <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(t);
}

// Descriptor indices on the IT-2105 screen of the guarded lines (-1 when there is none).
struct Lines {
  int est6b, est6c, est8, est10a, est18a, est18b;
  int est22[3], est24[3];
  int install[4][3];
};

int index_of(const char* name) {
  auto found = find_fields(kNY2105, name);
  return found.empty() ? -1 : found.front();
}

const Lines& lines() {
  static const Lines l = [] {
    Lines x{};
    x.est6b = index_of("est6b");
    x.est6c = index_of("est6c");
    x.est8 = index_of("est8");
    x.est10a = index_of("est10a");
    x.est18a = index_of("est18a");
    x.est18b = index_of("est18b");
    char name[16];
    for (int c = 0; c < 3; ++c) {
      std::snprintf(name, sizeof name, "est22%c", "abc"[c]);
      x.est22[c] = index_of(name);
      std::snprintf(name, sizeof name, "est24%c", "abc"[c]);
      x.est24[c] = index_of(name);
      for (int q = 0; q < 4; ++q) {
        std::snprintf(name, sizeof name, "estinstall%d%c", q + 1, "abc"[c]);
        x.install[q][c] = index_of(name);
      }
    }
    return x;
  }();
  return l;
}

// True when the line's flag byte is not zero: the line keeps what it holds.
bool guarded(int index) { return index >= 0 && pNY2105[index] != 0; }

// The main form of the return (copy entry 0): IT-200 or IT-203, else IT-201.
int main_kind() {
  int k = actforms[0].aform;
  return k == kNY200 || k == kNY203 ? k : kNY201;
}

// Sum of the carried amounts of copies 1 to inuse of kind (at most the two slots there are).
int32_t carried(const int32_t (&slots)[3], int kind) {
  int64_t s = 0;
  for (int n = 1; n <= form[kind].inuse && n <= 2; ++n) s += slots[n];
  return wrap(s);
}

// Step 2: the projection's starting amounts taken from this year's return; estprime blanked.
void import_return(R& r, int kind) {
  const xNY201& m = fNY201;
  r.estprime = ' ';
  if (kind == kNY200) {
    r.estnonrespct = 0;
    r.estnycres = m.nyctax;
    r.estyonkres = m.yonktax;
    r.est12a = r.est12b = r.est14a = 0;
    r.est1a1 = m.line1;
    r.est1b1 = 0;
    r.est1c = add({m.line2, m.line3, m.line4, m.line5});
    r.est1d = m.line7;
    r.est1e = m.line9;
    r.est2b = 0;
  } else {
    const bool nonresident = kind == kNY203;
    r.estnonrespct = nonresident ? m.nr56 : 0;
    r.estnycres = nonresident ? ' ' : m.nyctax;
    r.estyonkres = nonresident ? ' ' : m.yonktax;
    r.est12a = nonresident ? m.nr60 : m.line57;
    r.est12b = nonresident ? m.nr63 : m.line63;
    r.est14a = nonresident ? m.nr58 : m.line54;
    r.est1a1 = m.line1;
    r.est1b1 = add({m.line13, m.line6});
    r.est1c = wrap(int64_t{m.line17} - m.line13 - m.line1 - m.line6);
    r.est1d = m.line18;
    r.est1e = sub(m.line30, m.line19);
    r.est2b = m.line43;
  }
  r.estdep = m.exemp;
  r.est1a2 = r.est1a3 = r.est1b2 = r.est1b3 = 0;
  if (form[kNYC203].inuse != 0) {
    r.estnycnonres = 'Y';
    r.est1a2 = carried(fSAVE.sv_nycwages, kNYC203);
    r.est1b2 = carried(fSAVE.sv_nycse, kNYC203);
  }
  if (form[kNYY203].inuse != 0) {
    r.estyonknonres = 'Y';
    r.est1a3 = carried(fSAVE.sv_ykwages, kNYY203);
    r.est1b3 = carried(fSAVE.sv_ykse, kNYY203);
  }
  r.est10b = m.fedchildcare;
  r.est16 = m.proptaxcred;
  r.est23a = m.nywithheld;
  r.est23b = m.nycwithheld;
  r.est23c = m.ywithheld;
}

// Next year's standard deduction for fNY201.filstat ("4" and any other code: 815000).
int32_t next_stdded() {
  switch (fNY201.filstat) {
    case '1': return fNY201.adep == 'Y' ? 280000 : 660000;
    case '2':
    case '5': return 1080000;
    case '3': return 540000;
    default: return 815000;
  }
}

// calc_deduct_limit's adjustment for adjusted gross income a and itemized deductions d.
int32_t deduct_limit(int32_t a, int32_t d) {
  int32_t threshold = 10000000;  // "1", "3" and any status outside "1" to "5"
  if (fNY201.filstat == '2' || fNY201.filstat == '5') threshold = 20000000;
  if (fNY201.filstat == '4') threshold = 15000000;
  if (a < threshold) return 0;
  if (a > 52500000) return percent_of(d, 5000);
  if (a >= 47500000) {
    int32_t q = calc_pct(a - 47500000, 5000000);
    int32_t h = percent_of(d, 2500);
    return add({h, percent_of(h, q)});
  }
  int32_t x = smaller(a - threshold, 5000000);
  return percent_of(percent_of(d, 2500), calc_pct(x, 5000000));
}

// The New York City nonresident earnings tax: 0.45 % of the wages and 0.65 % of the
// self-employment income, each less its share of the exclusion and not below zero.
int32_t city_earnings_tax(int32_t wages, int32_t self_empl) {
  int32_t t = add({wages, self_empl});
  int32_t e = est_exclusion(t);
  int32_t f = percent_of(e, calc_pct(wages, t));  // the wages' share of the exclusion
  return add({percent_of(less(wages, f), 45), percent_of(less(self_empl, sub(e, f)), 65)});
}

// Exemptions the household credits count: the dependents and the filer, and the spouse on a
// joint return; held within 16 bits.
int16_t credit_count(int16_t dependents) {
  int n = dependents + (fNY201.filstat == '2' ? 2 : 1);
  return static_cast<int16_t>(n > INT16_MAX ? INT16_MAX : n);
}

// Step 18: this year's state, city and Yonkers taxes from the main form.
void this_year(R& r, int kind) {
  const xNY201& m = fNY201;
  if (kind == kNY200) {
    r.est21a = m.line22;
    r.est21b = add({m.line25, m.line26});
    r.est21c = add({m.line27, m.line28});
  } else if (kind == kNY203) {
    r.est21a = m.nr61;
    r.est21b = add({m.nr62, m.nr63});
    r.est21c = add({m.nr64, m.nr65});
  } else {
    r.est21a = m.line58;
    r.est21b = add({m.line61, m.line62, m.line63});
    r.est21c = add({m.line64, m.line65, m.line66});
  }
}

// Steps 22 to 25: each column's amount due in three quarters and the rest, the overpayment W
// taken from the installments in turn (a guarded installment is passed over with W as it
// is), and the installment totals.
void installments(R& r, int kind) {
  const Lines& l = lines();
  const int32_t due[3] = {r.est24a, r.est24b, r.est24c};
  int32_t quarter[3], fourth[3];
  for (int c = 0; c < 3; ++c) {
    quarter[c] = percent_of(due[c], 2500);
    fourth[c] = sub(sub(due[c], quarter[c]), add({quarter[c], quarter[c]}));
  }
  int32_t w = kind == kNY200 ? 0 : fNY201.applied;
  r.estover = w;
  int32_t* const inst[4][3] = {{&r.estinstall1a, &r.estinstall1b, &r.estinstall1c},
                               {&r.estinstall2a, &r.estinstall2b, &r.estinstall2c},
                               {&r.estinstall3a, &r.estinstall3b, &r.estinstall3c},
                               {&r.estinstall4a, &r.estinstall4b, &r.estinstall4c}};
  for (int q = 0; q < 4; ++q)
    for (int c = 0; c < 3; ++c) {
      if (guarded(l.install[q][c])) continue;
      int32_t a = q < 3 ? quarter[c] : fourth[c];
      if (w <= a) {
        *inst[q][c] = sub(a, w);
        w = 0;
      } else {
        *inst[q][c] = 0;
        w = sub(w, a);
      }
    }
  r.esdue1 = add({r.estinstall1a, r.estinstall1b, r.estinstall1c});
  r.esdue2 = add({r.estinstall2a, r.estinstall2b, r.estinstall2c});
  r.esdue3 = add({r.estinstall3a, r.estinstall3b, r.estinstall3c});
  r.esdue4 = add({r.estinstall4a, r.estinstall4b, r.estinstall4c});
}

}  // namespace

int32_t est_exclusion(int32_t t) {
  if (t < 1000000) return 300000;
  if (t < 2000000) return 200000;
  if (t < 3000000) return 100000;
  return 0;
}

int32_t calc_estax() {
  R& r = u.fNY2105;
  const int32_t a = r.est1f;
  if (a < kPhaseInFrom) {
    r.est6a = tax(r.est5, '1');
  } else if (a > kPhaseInTo) {
    r.est6a = round(truncate_cents(static_cast<float>(r.est5) * kFlatRate));
  } else {
    const float t = static_cast<float>(tax(r.est5, '1'));
    const float f = static_cast<float>(r.est5) * kFlatRate;
    float g = static_cast<float>(a) - static_cast<float>(kPhaseInFrom);
    g = g * 0.002f;
    g = g * 0.0001f;  // 0 at 100,000 dollars, 1 at 150,000
    g = (f - t) * g;
    g = t + g;
    r.est6a = round(truncate_cents(g));
  }
  return r.est6a;
}

void calc_NY2105() {
  swap_data(kNY2105);
  R& r = u.fNY2105;
  const Lines& l = lines();
  const int kind = main_kind();
  if (r.estprime == 'X') import_return(r, kind);

  // Income, deductions and taxable income.
  r.est1f = wrap(int64_t{r.est1a1} + r.est1b1 + r.est1c - r.est1d + r.est1e);
  r.est2a = next_stdded();
  r.est2c = deduct_limit(r.est1f, r.est2b);
  r.est2d = less(r.est2b, r.est2c);
  r.est2e = r.est2d > r.est2a ? r.est2d : r.est2a;
  r.est3 = less(r.est1f, r.est2e);
  r.est4 = clamp32(int64_t{r.estdep} * 100000);
  r.est5 = less(r.est3, r.est4);

  // State and city taxes and credits.
  calc_estax();
  if (!guarded(l.est6b)) r.est6b = r.estnycres == 'Y' ? tax(r.est5, '2') : 0;
  // Without city earnings there is no earnings tax: a line computed before the answer
  // changed is cleared rather than carried into line 7.
  if (!guarded(l.est6c))
    r.est6c = r.estnycnonres == 'Y' ? city_earnings_tax(r.est1a2, r.est1b2) : 0;
  r.est7 = add({r.est6b, r.est6c});
  const int32_t agi = wrap(int64_t{r.est1a1} + r.est1c + r.est1b1 - r.est1d);
  const int16_t count = credit_count(r.estdep);
  if (!guarded(l.est10a)) r.est10a = state_hshld_credit(agi, count);
  if (!guarded(l.est8)) r.est8 = city_hshld_credit(agi, count);
  r.est9 = less(r.est7, r.est8);
  r.est10c = percent_of(r.est10b, 2000);
  r.est10d = add({r.est10a, r.est10c});
  r.est11 = less(r.est6a, r.est10d);
  if (kind == kNY203) r.est11 = percent_of(r.est11, r.estnonrespct);

  r.est13a = add({r.est11, r.est12a});
  r.est13b = add({r.est12b, r.est9});
  r.est15a = less(r.est13a, r.est14a);
  r.est15b = less(r.est13b, r.est14b);
  r.est17 = less(r.est15a, r.est16);

  // Yonkers.
  if (!guarded(l.est18a)) r.est18a = r.estyonkres == 'Y' ? percent_of(r.est17, 1500) : 0;
  if (!guarded(l.est18b)) {
    r.est18b = 0;
    if (r.estyonknonres == 'Y') {
      int32_t t = add({r.est1a3, r.est1b3});
      r.est18b = percent_of(less(t, est_exclusion(t)), 50);
    }
  }
  r.est18c = add({r.est18a, r.est18b});
  r.est19a = r.est17;
  r.est19b = r.est15b;
  r.est19c = r.est18c;

  // The required payment: a share of next year's taxes, at most this year's.
  const int32_t k = r.farmfish == 'X' ? 6667 : 9000;
  r.est20a = percent_of(r.est19a, k);
  r.est20b = percent_of(r.est19b, k);
  r.est20c = percent_of(r.est19c, k);
  this_year(r, kind);
  // The caution belongs only to a payment based on this year's tax; otherwise it is cleared.
  const bool high = r.est1f > (fNY201.filstat == '3' ? 3750000 : 7500000);
  const char* caution = r.est20a > r.est21a && high ? kCaution : kNoCaution;
  for (size_t i = 0; i < sizeof r.est21caution; ++i) r.est21caution[i] = caution[i];

  const int32_t projected[3] = {r.est20a, r.est20b, r.est20c};
  const int32_t last_year[3] = {r.est21a, r.est21b, r.est21c};
  const int32_t withheld[3] = {r.est23a, r.est23b, r.est23c};
  int32_t* const required[3] = {&r.est22a, &r.est22b, &r.est22c};
  int32_t* const due[3] = {&r.est24a, &r.est24b, &r.est24c};
  for (int c = 0; c < 3; ++c)
    if (!guarded(l.est22[c])) *required[c] = smaller(projected[c], last_year[c]);
  for (int c = 0; c < 3; ++c)
    if (!guarded(l.est24[c])) *due[c] = less(*required[c], withheld[c]);

  installments(r, kind);
}

}  // namespace ny92
