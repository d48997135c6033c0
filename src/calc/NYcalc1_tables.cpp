// The twelve rate schedules of 1992 (and of the 1993 estimate), the row search and the tax of
// an amount.
#include <cstdint>

#include "calc/NYcalc1.h"
#include "forms/NYaddr.h"
#include "tools/option_values.h"

namespace ny92 {

namespace {
// Its negative threshold ends the search in lookup, which returns the row before it, so this base
// and rate never enter a tax.
constexpr taxrow kEnd = {-1, 999999, 9999.0f};
constexpr int32_t kMidpointLimit = 6500000;  // 65,000 dollars: below it, 50-dollar bands
constexpr int32_t kBand = 5000;              // 50 dollars
}  // namespace

const taxrow tblny1[7] = {{0, 0, 0.04f},           {550000, 22000, 0.05f},
                          {800000, 34500, 0.06f},  {1100000, 52500, 0.07f},
                          {1300000, 66500, 0.07875f}, {6500000, 476000, 0.07875f}, kEnd};
// Bases are held in whole dollars: the row at 6500000 works out to 133000 + 307125 = 440125 and is
// stored as 440100.
const taxrow tblny2[7] = {{0, 0, 0.04f},            {1100000, 44000, 0.05f},
                          {1600000, 69000, 0.06f},  {2200000, 105000, 0.07f},
                          {2600000, 133000, 0.07875f}, {6500000, 440100, 0.07875f}, kEnd};
const taxrow tblny3[7] = {{0, 0, 0.04f},           {750000, 30000, 0.05f},
                          {1100000, 47500, 0.06f}, {1500000, 71500, 0.07f},
                          {1700000, 85500, 0.07875f}, {6500000, 463500, 0.07875f}, kEnd};

// Rounded bases again: 800000 x 0.0251 = 20080 is stored as 20100.
const taxrow tblnyc1[8] = {{0, 0, 0.0251f},          {800000, 20100, 0.0308f},
                           {900000, 23200, 0.0366f},  {1500000, 45100, 0.0428f},
                           {2500000, 87900, 0.044f},  {6000000, 241900, 0.0446f},
                           {6500000, 264200, 0.0446f}, kEnd};
const taxrow tblnyc2[8] = {{0, 0, 0.0251f},           {1440000, 36100, 0.0308f},
                           {1550000, 39500, 0.0366f},  {2700000, 81600, 0.0428f},
                           {4500000, 158700, 0.044f},  {6500000, 246700, 0.044f},
                           {10800000, 435900, 0.0446f}, kEnd};
const taxrow tblnyc3[7] = {{0, 0, 0.0251f},          {880000, 22100, 0.0366f},
                           {1650000, 50300, 0.0428f}, {2750000, 97400, 0.044f},
                           {6500000, 262400, 0.044f}, {6600000, 266800, 0.0446f}, kEnd};

const taxrow tblny1es[5] = {{0, 0, 0.0455f},         {650000, 29600, 0.0555f},
                            {950000, 46200, 0.0655f}, {1250000, 65900, 0.0759375f}, kEnd};
const taxrow tblny2es[5] = {{0, 0, 0.0455f},          {1300000, 59200, 0.0555f},
                            {1900000, 92500, 0.0655f}, {2500000, 131800, 0.0759375f}, kEnd};
const taxrow tblny3es[5] = {{0, 0, 0.0455f},          {900000, 41000, 0.0555f},
                            {1400000, 68700, 0.0655f}, {1900000, 101500, 0.0759375f}, kEnd};

const taxrow tblnyc1es[7] = {{0, 0, 0.0257f},          {800000, 20600, 0.0325f},
                             {840000, 21900, 0.0383f},  {1500000, 47200, 0.0439f},
                             {2500000, 91100, 0.044f},  {6000000, 245100, 0.0446f}, kEnd};
const taxrow tblnyc2es[6] = {{0, 0, 0.0257f},          {1440000, 37000, 0.0383f},
                             {2700000, 85300, 0.0439f}, {4500000, 164300, 0.044f},
                             {10800000, 441500, 0.0446f}, kEnd};
const taxrow tblnyc3es[7] = {{0, 0, 0.0257f},          {735000, 18900, 0.0304f},
                             {920000, 24500, 0.0383f},  {1725000, 55300, 0.0439f},
                             {2875000, 105800, 0.044f}, {6900000, 282900, 0.0446f}, kEnd};

// Thresholds must ascend from the first row, since the search stops at the first one above amount.
const taxrow& lookup(const taxrow* table, int32_t amount) {
  // The sign test has to stand beside the comparison: -1 is below any positive amount, so without
  // it the loop would run past the sentinel.
  int i = 0;
  while (table[i].threshold >= 0 && table[i].threshold <= amount) ++i;
  // An amount equal to a threshold takes that row: 800000 in tblny1 stops with i = 3 and gets row
  // 2.
  return i == 0 ? table[0] : table[i - 1];
}

namespace {

// The table of kind for filing status status.
const taxrow* table_for(char kind, char status) {
  // Column 0: status "1" and "3" (and any status outside "1" to "5"); 1: "2" and "5"; 2: "4".
  int column = status == '2' || status == '5' ? 1 : status == '4' ? 2 : 0;
  // The order in these four arrays must match the column numbers above.
  static const taxrow* const state[3] = {tblny1, tblny2, tblny3};
  static const taxrow* const city[3] = {tblnyc1, tblnyc2, tblnyc3};
  static const taxrow* const state_es[3] = {tblny1es, tblny2es, tblny3es};
  static const taxrow* const city_es[3] = {tblnyc1es, tblnyc2es, tblnyc3es};
  switch (kind) {
    case 'C': return city[column];
    case '1': return state_es[column];
    case '2': return city_es[column];
    default: return state[column];
  }
}

// A non-negative number of cents rounded to whole dollars, 50 cents and up going up.
int32_t whole_dollars(int32_t cents) {
  // 12349 becomes 12300 and 12350 becomes 12400. A negative amount would have a negative remainder
  // and round toward zero.
  int32_t r = cents % 100;
  return r < 50 ? cents - r : cents + (100 - r);
}

}  // namespace

int32_t tax(int32_t amount, char kind) {
  if (amount <= 0) return 0;
  const taxrow* table = table_for(kind, fNY201.filstat);
  bool estimate = kind == '1' || kind == '2';
  // 1234567 becomes 1230000 + 2500 = 1232500. The result stays below kMidpointLimit, so the
  // rounding test further down still holds. State and city thresholds under the limit are
  // multiples of kBand, so no band straddles two brackets.
  if (!estimate && amount < kMidpointLimit) amount = amount - amount % kBand + kBand / 2;
  const taxrow& row = lookup(table, amount);
  // Single precision step by step: the excess, times the rate, plus the base.
  float excess = static_cast<float>(amount - row.threshold);
  // For 1232500 in tblny1 the excess is 132500, times 0.07 is 9275, plus 52500 is 61775, rounded
  // below to 61800. Wider arithmetic or another order could change the last cents of large
  // amounts.
  float sum = excess * row.rate;
  sum = sum + static_cast<float>(row.base);
  // The cast drops any fraction of a cent before dollars are rounded.
  int32_t t = static_cast<int32_t>(sum);
  if (amount < kMidpointLimit || whole_dol[0] == 'Y') t = whole_dollars(t);
  return t;
}

}  // namespace ny92
