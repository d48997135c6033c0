// Steps that the main-form computations share: flag-byte tests on main-form lines, the forms'
// 32-bit money arithmetic, the statement markers of the description fields, the carried city
// and Yonkers taxes, the tax computation worksheet's housekeeping, the overpayment and penalty
// settlement and the paid preparer's particulars. Everything works on fNY201.
#pragma once
#include <cstdint>
#include <initializer_list>

namespace ny92 {

// True when the flag byte (in pNY201) of the field of main-form kind (1 to 3) bound to name is
// not zero: a supporting copy is attached to the line or the user overrode it. False when the
// kind's screen has no such field.
bool line_flagged(int kind, const char* name);

// The sum of 32-bit amounts, wrapping as 32-bit arithmetic does.
int32_t sum32(std::initializer_list<int32_t> amounts);
// a - b, wrapping as 32-bit arithmetic does.
int32_t diff32(int32_t a, int32_t b);
// a - b, not below zero.
int32_t less_nbz(int32_t a, int32_t b);
// The amount rounded to whole dollars (halves away from zero), whatever whole_dol says.
int32_t whole_dollars(int32_t amount);

// Description fields of lines 16, 18, 22 and 28 of main-form kind: a flagged line 16 marks
// othincdesc "See Statement" (an unflagged one leaves it); a flagged line 18, 22 or 28 marks
// fedadjdesc, othadddesc or othsubdesc, an unflagged one erases a marker there (erase_stmt)
// and keeps any other text.
void statement_markers(int kind);

// Sum of the carried amounts (sv_nyctax or sv_yktax) of the copies 1 to inuse of kind, at
// most the two slots there are.
int32_t carried_sum(const int32_t (&slots)[3], int kind);

// The tax computation worksheet WS2 follows line46: above 100,000 dollars a copy is added
// when there is none; at or below it the first copy is deleted and the screen that was
// loaded, with its kind's first copy, is loaded again. Nothing else changes.
void ws2_housekeeping();
// Whether the return, as last computed, needs WS2: line46 above 100,000 dollars.
bool ws2_needed();

// Overpayment or balance due from totpaid and tottax: overpaid, applied (cut to overpaid),
// refund and balancedue; all of them 0 but balancedue when nothing is overpaid.
void settle_overpayment();

// The estimated-tax penalty: checkbox " " when penalty is 0 or less; otherwise "X" and the
// penalty added to balancedue, taken from refund, or (at least the refund) turned into a
// balance due. overpaid is not changed.
void apply_penalty();

// When tpcode is "Y": the preparer settings of the options copied into the return's preparer
// fields (tpse upper case). Otherwise nothing.
void copy_preparer();

}  // namespace ny92
