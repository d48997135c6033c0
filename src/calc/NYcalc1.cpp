// Standard deduction, dependent exemptions and the itemized deduction adjustment of the main
// forms.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "calc/NYcalc1.h"
#include "forms/NYaddr.h"
#include "tools/ctools.h"

namespace ny92 {

int32_t calc_stdded() {
  switch (fNY201.filstat) {
    case '1': return fNY201.adep == 'Y' ? 280000 : 600000;
    case '2': return 950000;
    case '3': return 475000;
    case '4': return 700000;
    default: return 950000;
  }
}

int32_t calc_exempt() {
  if (fNY201.adep == 'Y') return 0;
  // A count above 21,474 would pass 32 bits; the amount stops at the limit instead of
  // wrapping.
  int64_t amount = int64_t{fNY201.exemp} * 100000;
  return static_cast<int32_t>(std::clamp<int64_t>(amount, INT32_MIN, INT32_MAX));
}

int32_t calc_deduct_limit() {
  const int32_t agi = fNY201.line30;
  const int32_t deductions = fNY201.line43;
  int32_t threshold = 10000000;  // "1", "3" and any status outside "1" to "5"
  if (fNY201.filstat == '2' || fNY201.filstat == '5') threshold = 20000000;
  if (fNY201.filstat == '4') threshold = 15000000;
  if (agi < threshold) return 0;
  if (agi > 52500000) return percent_of(deductions, 5000);
  if (agi >= 47500000) {
    int32_t q = calc_pct(agi - 47500000, 5000000);
    int32_t h = percent_of(deductions, 2500);
    return h + percent_of(h, q);
  }
  int32_t x = std::min(agi - threshold, 5000000);
  int32_t q = calc_pct(x, 5000000);
  return percent_of(percent_of(deductions, 2500), q);
}

}  // namespace ny92
