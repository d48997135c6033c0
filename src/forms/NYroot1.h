// The form catalogue at start-up (NYFORMS.S92 and the screen offsets of NY92.S92), the record
// sizes of the kinds, and making a form current. The copies of a return (chains, attachment
// queries, adding copies) are declared in NYroot1_copies.h, included here.
#pragma once

#include "forms/NYroot1_copies.h"

namespace ny92 {

inline constexpr const char* forms_list = "NYFORMS.S92";

// Reads the catalogue list into form[0..18] (every other member cleared) and the screen
// offsets of kinds 1 to 18 from the header of NY92.S92, each file from the current directory
// or else drive B:, then set_fldsize. Returns 1. Ends the program through abend(0) when a file
// is missing on both, the catalogue has fewer than 19 lines, a line lacks one of its five
// comma-terminated fields, a text overflows its pool, or the header is short.
int init_forms();

// fldsize of kinds 1 to 18 = the size of the kind's record (1 to 3: the main record).
void set_fldsize();

// Makes kind the current form: actd, actt, actp, dataptr and databytes. Kind 0 keeps
// dataptr; kinds 4 to 18 also bring the kind's record into u (swap_data).
void set_addr(int kind);

}  // namespace ny92
