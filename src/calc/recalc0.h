// The recalculation driver: every computed line of a return derived again by running the
// computation of each copy concerned in a fixed order, and the return's totals on the status
// line. Only tax_stat and calc_all's "Re-calculating.." draw; nothing here reads a key.
#pragma once

#include "forms/NYroot.h"

namespace ny92 {

// Recomputes the whole return: "Re-calculating.." on the status line, then every copy from
// entry ctr5 down to the main form (entry 0), then every supporting copy again from entry 1
// up to ctr5 (ctr5 read at every step, so a copy the main form added is computed). The
// status area is blanked again afterwards; the form and copy last computed stay current.
void calc_all();

// Recomputes copy entry `entry` and every copy up its chain to the main form, then loads the
// screen of entry's kind and makes that copy current again (found again by kind and copy
// number when the main form's computation moved it; not made current when it is gone).
void calc_return(int entry);

// Runs the computation of copy entry `entry` (its record already in memory) through
// calc_dispatch; an entry out of the table or of a kind outside 1 to 18 does nothing.
void calc_form(int entry);

// The computation calc_form runs for a copy entry of each kind (element 0 unused): calc_NY201
// for 1, calc_NYC203 with the entry's copy number for 9, calc_LIST with the entry for 17 ...
using calc_routine = void (*)(int entry);
extern calc_routine calc_dispatch[kFormKinds];

// Shows the return's totals on row 24: "TAX = " and fNY201.tottax, then "  OVERPAID = " and
// fNY201.overpaid when that is above 0, else "  BALANCE DUE = " and fNY201.balancedue;
// amounts with two decimals in 10 columns (blanks for 0). scr_attr and the cursor are left
// as they were.
void tax_stat();

}  // namespace ny92
