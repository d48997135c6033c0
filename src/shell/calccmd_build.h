// Building a return for the headless computation with the routines the screens use (a new
// return, add_form, newentry, the blanking of a freshly opened copy, the override bit), then
// computing it with calc_all, and writing the computed return out as JSON.
#pragma once
#include <string>

#include "shell/calccmd_input.h"

namespace ny92 {

// Clears everything a previous return left (main and supporting records, parking areas, flag
// tables, copy table, catalogue copy bookkeeping, fSAVE, TEMP!.S92), sets the options of r,
// builds r's copies in list order, applies the overrides and runs calc_all. Throws BadInput
// naming the copy when a copy cannot attach, a limit is passed or an override is refused;
// the return is then incomplete and must not be written. for_file (a return to be saved as
// a ".NY2"): also refuses, naming the member, a given value the return file cannot keep (no
// screen field holds it, or its text is longer than the field), so none is dropped unsaid.
void build_return(const ReturnInput& r, bool for_file = false);

// The computed return as JSON (one line, no line feed): main, copies in table order with
// their records, parents and flag bytes, and the carried results. Throws BadInput when a
// copy cannot be brought back from the temporary work file.
std::string write_return();

}  // namespace ny92
