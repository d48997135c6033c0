// NYC-203 and Y-203, the New York City and Yonkers nonresident earnings taxes: wages allocated
// by days worked in the city, business income by the average allocation percentage, the
// exclusion by total earnings (prorated for part-year residents) and the flat rates; each
// copy's tax, wages, self-employment earnings and filer code are carried in fSAVE slot n.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "calc/NYcalc_201.h"
#include "calc/NYrecalc.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/formhdlr_swap.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

constexpr int kNYC203 = 9, kNYY203 = 10;
constexpr int32_t kFull = 10000;  // 100 % in four decimals

// 32-bit money sums, wrapping as the 32-bit machine's did (never undefined).
int32_t add(int64_t a, int64_t b, int64_t c = 0) {
  return static_cast<int32_t>(static_cast<uint32_t>(a + b + c));
}
int32_t not_below_zero(int32_t v) { return v < 0 ? 0 : v; }
int32_t minus(int32_t a, int32_t b) { return not_below_zero(add(a, -int64_t{b})); }

// Day counts are 16-bit: a - b wraps in 16 bits, then not below zero.
int16_t days_minus(int16_t a, int16_t b) {
  auto d = static_cast<int16_t>(a - b);
  return d < 0 ? int16_t{0} : d;
}

int32_t capped_pct(int32_t part, int32_t whole) {
  int32_t p = calc_pct(part, whole);
  return p > kFull ? kFull : p;
}

// True when the line's flag byte is not zero: the line keeps what it holds.
bool guarded(int kind, const char* name) {
  auto found = find_fields(kind, name);
  const uint8_t* flags = flag_table(kind);
  return flags && !found.empty() && flags[found.front()] != 0;
}

// A date text holding nothing but blanks (an empty text counts as blank).
bool blank_date(const char* d) {
  for (; *d; ++d)
    if (*d != ' ') return false;
  return true;
}

void set_date(char* dst, const char* src) { std::memcpy(dst, src, 9); }

// Period of residence: a part-year resident's missing first or last date becomes the first
// or last day of the tax year; a full-year nonresident's dates are blanked. months (unless
// guarded) := the days of residence in months of 30, a remainder above 14 counting as one
// more; never above 12, guarded or not.
void residence(int kind, const char* months_name, char yes, char no, char* from, char* to,
               int16_t& months) {
  char s1[9], s2[9];
  std::snprintf(s1, sizeof s1, "01/01/%02d", currentyear);
  std::snprintf(s2, sizeof s2, "12/31/%02d", currentyear);
  if (yes == 'X') {
    if (blank_date(from) && !blank_date(to)) set_date(from, s1);
    if (blank_date(to) && !blank_date(from)) set_date(to, s2);
  }
  if (no == 'X') {
    set_date(from, "        ");
    set_date(to, "        ");
  }
  int32_t d = numeric_day(to) - numeric_day(from) + 1;
  if (d < 0) d = 0;
  if (d > 365) d = 365;
  if (!guarded(kind, months_name)) months = static_cast<int16_t>(d / 30 + (d % 30 > 14 ? 1 : 0));
  if (months > 12) months = 12;
}

// Average of the factor percentages: sum / the number of factors whose amount everywhere is
// above 0, truncated; 0 when there is none.
int32_t factor_average(int32_t sum, int32_t a1, int32_t a2, int32_t a3) {
  int n = (a1 > 0) + (a2 > 0) + (a3 > 0);
  return n == 0 ? 0 : sum / n;
}

// The exclusion for total earnings t: 3,000, 2,000 or 1,000 dollars below (NYC-203) or up to
// (Y-203, inclusive) 10,000, 20,000 and 30,000 dollars; then 0.
int32_t exclusion(int32_t t, bool inclusive) {
  static constexpr int32_t kBound[] = {1000000, 2000000, 3000000};
  static constexpr int32_t kAmount[] = {300000, 200000, 100000};
  for (int i = 0; i < 3; ++i)
    if (t < kBound[i] || (inclusive && t == kBound[i])) return kAmount[i];
  return 0;
}

// A part-year resident's exclusion covers the months of nonresidence only.
int32_t prorate(int32_t e, char yes, int16_t months) {
  if (yes != 'X' || months < 1 || months > 12) return e;
  return round(e * (12 - months) / 12);
}

// The wage share of the exclusion as a ratio, from the parts that are not below zero, so the
// share lies between none and all of it even when one part is a loss.
int32_t wage_share(int32_t wages, int32_t se) {
  int32_t w = not_below_zero(wages), s = not_below_zero(se);
  return calc_pct(w, add(w, s));
}

}  // namespace

void calc_NYC203(int copy) {
  swap_data(kNYC203);
  xNYC203& r = u.fNYC203;
  residence(kNYC203, "nycmonths", r.nycay1, r.nycan1, r.nycafrom, r.nycato, r.nycmonths);

  // Wages by days worked in the city.
  r.nyc17 = static_cast<int16_t>(r.nyc12 + r.nyc13 + r.nyc14 + r.nyc15 + r.nyc16);
  r.nyc18 = days_minus(r.nyc11, r.nyc17);
  r.nyc20 = days_minus(r.nyc18, r.nyc19);
  r.nycpct = capped_pct(r.nyc20, r.nyc18);
  r.nyc21 = percent_of(r.nyc10, r.nycpct);

  // Business income by the average allocation percentage.
  r.nyc25a = add(r.nyc22a, r.nyc23a, r.nyc24a);
  r.nyc25b = add(r.nyc22b, r.nyc23b, r.nyc24b);
  r.nyc25c = capped_pct(r.nyc25b, r.nyc25a);
  r.nyc26c = capped_pct(r.nyc26b, r.nyc26a);
  r.nyc27c = capped_pct(r.nyc27b, r.nyc27a);
  r.nyc28 = add(r.nyc25c, r.nyc26c, r.nyc27c);
  r.nyc29 = factor_average(r.nyc28, r.nyc25a, r.nyc26a, r.nyc27a);
  r.nyc31 = percent_of(r.nyc30, r.nyc29);

  if (r.nyc21 > 0) r.nyc1 = r.nyc21;
  if (r.nyc31 > 0) r.nyc5 = r.nyc31;

  const int32_t e = prorate(exclusion(add(r.nyc1, r.nyc5), false), r.nycay1, r.nycmonths);
  r.nyc2 = percent_of(e, wage_share(r.nyc1, r.nyc5));
  r.nyc3 = minus(r.nyc1, r.nyc2);
  r.nyc4 = percent_of(r.nyc3, 45);
  r.nyc6 = add(e, -int64_t{r.nyc2});
  r.nyc7 = minus(r.nyc5, r.nyc6);
  r.nyc8 = percent_of(r.nyc7, 65);
  r.nyc9 = add(r.nyc8, r.nyc4);

  if (copy < 1 || copy > 2) return;  // only the taxpayer's and the spouse's slots exist
  fSAVE.sv_nycwho[copy] = r.nycwho;
  fSAVE.sv_nyctax[copy] = r.nyc9;
  fSAVE.sv_nycwages[copy] = r.nyc1;
  fSAVE.sv_nycse[copy] = r.nyc5;
}

void calc_NYY203(int copy) {
  swap_data(kNYY203);
  xNYY203& r = u.fNYY203;
  residence(kNYY203, "ymonths", r.yay1, r.yan1, r.yafrom, r.yato, r.ymonths);

  // Wages by days worked in the city; the percentage is not capped.
  r.y14 = static_cast<int16_t>(r.y9 + r.y10 + r.y11 + r.y12 + r.y13);
  r.y15 = days_minus(r.y8, r.y14);
  r.y17 = days_minus(r.y15, r.y16);
  r.ypct = calc_pct(r.y17, r.y15);
  r.y18 = percent_of(r.y7, r.ypct);

  // Business income by the average allocation percentage.
  r.y22a = add(r.y19a, r.y20a, r.y21a);
  r.y22b = add(r.y19b, r.y20b, r.y21b);
  r.y22c = capped_pct(r.y22b, r.y22a);
  r.y23c = capped_pct(r.y23b, r.y23a);
  r.y24c = capped_pct(r.y24b, r.y24a);
  r.y25 = add(r.y22c, r.y23c, r.y24c);
  r.y26 = factor_average(r.y25, r.y22a, r.y23a, r.y24a);
  r.y28 = percent_of(r.y26, r.y27);

  if (r.y18 > 0) r.y1 = r.y18;
  if (r.y28 > 0) r.y2 = r.y28;

  r.y3 = add(r.y1, r.y2);
  r.y4 = prorate(exclusion(r.y3, true), r.yay1, r.ymonths);
  r.y5 = minus(r.y3, r.y4);
  r.y6 = percent_of(r.y5, 50);

  if (copy < 1 || copy > 2) return;  // only the taxpayer's and the spouse's slots exist
  fSAVE.sv_ykwho[copy] = r.ywho;
  fSAVE.sv_yktax[copy] = r.y6;
  fSAVE.sv_ykwages[copy] = r.y1;
  fSAVE.sv_ykse[copy] = r.y2;
}

}  // namespace ny92
