// The rate tables and the building blocks the main forms share: the state and city tax of an
// amount, the standard deduction, the dependent exemptions and the itemized deduction
// adjustment for high incomes. Amounts are cents in signed 32 bits.
#pragma once
#include <cstdint>

namespace ny92 {

// One row of a rate schedule: from threshold, the tax is base plus rate on the excess.
struct taxrow {
  int32_t threshold;  // lower end of the bracket, cents; -1 in the sentinel row
  int32_t base;       // tax on an amount equal to the threshold, cents
  float rate;         // marginal rate as a fraction, single precision
};
static_assert(sizeof(taxrow) == 12);

// Every table ends with the sentinel row {-1, 999999, 9999}, which only stops the search.
// State (ny), New York City (nyc) and the estimate tables (es) of next year; 1 for filing
// status 1 and 3, 2 for 2 and 5, 3 for 4.
extern const taxrow tblny1[7], tblny2[7], tblny3[7];
extern const taxrow tblnyc1[8], tblnyc2[8], tblnyc3[7];
extern const taxrow tblny1es[5], tblny2es[5], tblny3es[5];
extern const taxrow tblnyc1es[7], tblnyc2es[6], tblnyc3es[7];

// The tax on amount for fNY201.filstat. kind 'T' state, 'C' city, '1' state estimate, '2'
// city estimate; any other kind is taxed as 'T'. 0 for an amount of 0 or less. For 'T' and
// 'C' below 65,000 dollars the tax is that of the middle of the amount's 50-dollar band.
// The result is in whole dollars below 65,000 dollars (table amount) or with whole_dol "Y";
// otherwise it keeps its cents. A filing status other than "1" to "5" uses the tables of "1".
// whole_dol is left as it was.
int32_t tax(int32_t amount, char kind);

// The row of table (ended by its sentinel) that applies to amount: the last row whose
// threshold is at most amount, or the first row when there is none.
const taxrow& lookup(const taxrow* table, int32_t amount);

// The standard deduction for fNY201.filstat (and fNY201.adep for "1"); a status other than
// "1" to "4" gets that of "5".
int32_t calc_stdded();

// 0 when fNY201.adep is "Y"; otherwise fNY201.exemp x 1,000 dollars (held within 32 bits).
int32_t calc_exempt();

// The adjustment of the itemized deductions fNY201.line43 for the New York adjusted gross
// income fNY201.line30: 0 below the filing status's threshold (that of "1" for a status
// other than "1" to "5"), rising to a quarter of line43 50,000 dollars above it, to half of
// line43 from 525,000 dollars.
int32_t calc_deduct_limit();

}  // namespace ny92
