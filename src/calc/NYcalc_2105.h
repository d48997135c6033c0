// IT-2105, next year's estimated tax: the state tax of the projected income with the flat-rate
// phase-in, and the earnings exclusion of the city and Yonkers nonresident taxes. The whole
// worksheet is calc_NY2105 (NYrecalc.h).
#pragma once
#include <cstdint>

namespace ny92 {

// Next year's state tax of u.fNY2105 (which must occupy u), stored in est6a and returned:
// from the estimate tables (tax kind '1') of est5 while est1f is below 100,000 dollars; the
// flat 7.59375 % of est5 (through round) above 150,000 dollars; in between, single precision
// step by step, the table tax moved towards the flat amount in proportion to est1f's excess
// over 100,000 dollars (all of the table tax at exactly 100,000, the flat amount at 150,000).
int32_t calc_estax();

// The nonresident earnings exclusion for the total t of one city's wages and self-employment
// income: 300000 below 1000000, 200000 below 2000000, 100000 below 3000000, else 0.
int32_t est_exclusion(int32_t t);

}  // namespace ny92
