// The worksheets WS1 (estimated payments into estpaid), WS2 (the tax computation worksheet
// for line51 above 100,000 dollars), WS3 (line40) and Schedule A of IT-203 (line1, line1a).
// Each rewrites every derived field of its own record and stores its result straight into
// fNY201, whatever that line's flag byte holds.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "calc/NYcalc1.h"
#include "calc/NYrecalc.h"
#include "forms/NYaddr.h"
#include "forms/formhdlr_swap.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

constexpr int kNYA = 11, kWS1 = 14, kWS2 = 15, kWS3 = 16;

constexpr int32_t kWorksheetLow = 10000000;   // below it the worksheet is blank
constexpr int32_t kWorksheetHigh = 15000000;  // above it the flat-rate case
constexpr int32_t kPhaseWidth = 5000000;      // cap of tax6
constexpr float kFlatRate = 0.07875f;
constexpr float kPhaseFactor = 2.0e-7f;  // 1 / kPhaseWidth
constexpr int32_t kWS3Share = 8000;       // 80 %

// 32-bit money arithmetic, wrapping as the 32-bit machine's did (never undefined).
int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
int32_t minus(int32_t a, int32_t b) {  // a - b, not below zero
  int32_t d = wrap(int64_t{a} - b);
  return d < 0 ? 0 : d;
}

// 16-bit counts, added and subtracted in 16-bit signed arithmetic.
int16_t wrap16(int v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }
int16_t minus16(int16_t a, int16_t b) {  // a - b in 16 bits, not below zero
  int16_t d = wrap16(a - b);
  return d < 0 ? 0 : d;
}

// The flat 7.875 % of a taxable amount: the single-precision product truncated to cents,
// through round. A taxable amount of 0 or less (only an overridden line50 can be negative)
// has no tax, as with the table tax; the product of a negative amount would be a negative
// tax.
int32_t flat_tax(int32_t amount) {
  if (amount <= 0) return 0;
  const float t = static_cast<float>(amount) * kFlatRate;
  return round(static_cast<int32_t>(t));  // |t| < 2^31 * 0.08: always fits
}

const char kBlankFraction[] = "          ";  // ten blanks
static_assert(sizeof kBlankFraction == sizeof xNYWS2::tax7);

// Every worksheet line 0 and tax7 blank; tax1a and tax1b are the caller's.
void clear_ws2(xNYWS2& w) {
  w.tax1 = w.tax2 = w.tax3 = w.tax4 = w.tax5 = w.tax6 = 0;
  std::memcpy(w.tax7, kBlankFraction, sizeof w.tax7);
  w.tax8 = w.tax9 = 0;
}

// Lines 1 to 9 for line46 from 100,000 to 150,000 dollars: the table tax plus the phased-in
// part of the flat tax's excess over it.
void phase_in(xNYWS2& w) {
  const xNY201& m = fNY201;
  w.tax1 = m.line46;
  w.tax2 = m.line50;
  w.tax3 = flat_tax(w.tax2);
  w.tax4 = tax(w.tax2, 'T');
  w.tax5 = minus(w.tax3, w.tax4);
  w.tax6 = minus(w.tax1, kWorksheetLow);
  if (w.tax6 > kPhaseWidth) w.tax6 = kPhaseWidth;
  const float f = static_cast<float>(w.tax6) * kPhaseFactor;
  std::snprintf(w.tax7, sizeof w.tax7, "%10.4f", static_cast<double>(f));
  float t = f + 0.00005f;
  t = t * 10000.0f;
  const int32_t r = static_cast<int32_t>(t);  // 0 to 10000
  w.tax8 = percent_of(w.tax5, r);
  w.tax9 = round(wrap(int64_t{w.tax4} + w.tax8));
  fNY201.line51 = w.tax9;
  w.tax1a = 0;
  w.tax1b = 0;
}

}  // namespace

void calc_NYWS1() {
  swap_data(kWS1);
  xNYWS1& w = u.fNYWS1;
  w.ws78g = wrap(int64_t{w.ws78a} + w.ws78b + w.ws78c + w.ws78d + w.ws78e + w.ws78f);
  fNY201.estpaid = w.ws78g;
  const int32_t pay[6] = {w.ws78a, w.ws78b, w.ws78c, w.ws78d, w.ws78e, w.ws78f};
  std::memcpy(fSAVE.sv_estpay, pay, sizeof fSAVE.sv_estpay);
}

void calc_NYWS2() {
  swap_data(kWS2);
  xNYWS2& w = u.fNYWS2;
  const int32_t agi = fNY201.line46;
  if (agi < kWorksheetLow) {  // blank; line51 is the main form's
    clear_ws2(w);
    w.tax1a = 0;
    w.tax1b = 0;
    return;
  }
  if (agi > kWorksheetHigh) {  // flat rate on the whole taxable income
    clear_ws2(w);
    w.tax1a = fNY201.line50;
    w.tax1b = flat_tax(w.tax1a);
    fNY201.line51 = w.tax1b;
    return;
  }
  phase_in(w);
}

void calc_NYWS3() {
  swap_data(kWS3);
  xNYWS3& w = u.fNYWS3;
  w.sub3 = minus(w.sub1, w.sub2);
  w.sub5 = percent_of(w.sub3, kWS3Share);
  w.sub6 = minus(w.sub4, w.sub5);
  w.sub7 = minus(w.sub2, w.sub6);
  fNY201.line40 = w.sub7;
}

void calc_NYA() {
  swap_data(kNYA);
  xNYA& a = u.fNYA;
  a.schac = wrap16(a.schac1 + a.schac2 + a.schac3 + a.schac4 + a.schac5);
  a.schad = minus16(a.schab, a.schac);
  a.schaf = minus16(a.schad, a.schae);
  a.schapct = calc_pct(a.schaf, a.schad);  // not capped; 0 when schad is 0
  a.schag = percent_of(a.schaa, a.schapct);
  a.schatot = wrap(int64_t{a.schaoth} + a.schag);
  fNY201.line1 = a.schafed;
  fNY201.line1a = a.schatot;
}

}  // namespace ny92
