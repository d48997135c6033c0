// IT-2105.9, the penalty for underpaying 1992 estimated tax: the payment lists that the
// regular method applies to the installments, and their sort. The whole form is
// calc_NY21059 (NYrecalc.h).
#pragma once
#include <cstdint>

namespace ny92 {

// Nine payments and the day numbers (numeric_day) they were made on; entry i of one belongs
// to entry i of the other. Filled and consumed by calc_NY21059.
extern int32_t payments[9];
extern int16_t pay_date[9];

// Orders the nine entries by day number, ascending, with the exchange sort: for each i, every
// later j dated before i is exchanged with it (date and amount together). Entries of equal
// dates are never exchanged with each other, but their order may still change through a third.
void sort_payments();

}  // namespace ny92
