// The complete reset of the return in memory, shared by everything that starts a return
// from nothing: the headless computation between returns and the tests' fixtures.
#pragma once

namespace ny92 {

// Clears the return in memory; afterwards nothing of the previous return is left:
// - what zap_values clears: the copy bookkeeping of kinds 1 to 18 (inuse, firstcpy, lastcpy,
//   copyinmem := 0), fSAVE (zeros, the NYC-203 and Y-203 answer slots blank), cfile and
//   cdesc blank, saved := 1;
// - every copy entry := table5{} (diskadr -1) and ctr5 := 0;
// - fNY201, u, the flag tables of every kind and the parking areas of kinds 2 to 18 that the
//   pool lays out: all bytes 0;
// - frminmem := 0 (no form screen counts as loaded), datainbuff := 0, errflag := 0.
// Left as they are: the catalogue otherwise (form[0], maxcopy, screens and their pool copies,
// fldseg, fldsize), the screen arrays, the status line, the options and the temporary file.
// The parking areas are found through form[k].fldseg: the catalogue must belong to the pool
// now laid out (or have fldseg 0, as a catalogue set to table4{} has).
void reset_return();

}  // namespace ny92
