// The on-screen calculator: a four-function adding machine with one memory, drawn as a window
// over the form (page 7 of the menu screens), working in cents within fixed limits, whose
// result can be handed back to the field it was opened on.
#pragma once
#include <cstdint>

namespace ny92 {

// Limits of the calculator's result and memory, in cents, inclusive.
inline constexpr double kCalcMax = 99999999.0, kCalcMin = -9999999.0;
// Characters of the entry, the number being typed (dollars, optional decimal point).
inline constexpr int kCalcEntry = 10;

// Runs the calculator opened on field `field` of the active screen (actd). A $, Z or X field
// starts the entry and the transfer value at its value. Num Lock is on while it runs (the
// keyboard byte, with its two shift bits cleared, is put back on exit) and whole_dol is "N"
// (put back on exit); `saved` is left as it was. Returns 1 for F9 with *transfer = the result
// of the last Enter, "=" or operator key (the field's value when none was pressed) passed
// through round(); 0 for F10 or Esc with *transfer unchanged. The key tables and the active
// arrays (actd, actt, actp, dataptr, databytes) are as they were on entry; the window stays
// on the screen for the caller to redraw over.
int calculator(int field, int32_t* transfer);

// Applies operator op ("+", "-", "*", "/"; any other leaves the result) to *result and the
// entry read as a decimal number of dollars (leading blanks or "_", an optional sign, digits
// with "," and "$" passed over, an optional point; the first other character ends it).
// Division by 0 changes nothing. A result beyond the limits shows message 42 and leaves
// *result; otherwise *result is rounded to the nearest cent (halves away from zero). The entry
// becomes kCalcEntry blanks in every case. Returns 1, or 0 when the limits refused the result.
int math(char op, char* entry, int32_t* result);

// Stores a value the calculator transferred into field `field` of the active screen: a $ or
// Z field receives it, an X field its whole dollars (the cents dropped, as typing it would),
// an N field value / 100 (truncated). Returns 1 and clears `saved` when a value was stored;
// 0 for a field of any other letter, an unbound field or an index outside the arrays.
int calc_transfer(int field, int32_t value);

}  // namespace ny92
