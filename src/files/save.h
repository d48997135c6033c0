// Saving and recalling returns: the unsaved-changes flag every edit clears, the file name and
// description of the return in memory, the save screen, and the ".NY2" return file written
// through its ".$$$" temporary (with the previous file kept as ".BNY" on request) and read
// back record by record.
//
// The file is a sequence of records, little-endian, each a 16-bit length (counting the whole
// record, the length itself included) and a type character: H header (41: date "MM/DD/YY",
// time "HH:MM", description, 25), F copy entry (41: 38 bytes, see save_format.h), D field
// value (7 + value: field index 16-bit, dcode, flag byte, value), S carried values (3, then
// the 146 bytes of fSAVE the length does not count). I and B records (3960 further bytes)
// are read past, never written.
#pragma once

#include "forms/save_state.h"

namespace ny92 {

// saved, cfile and cdesc: forms/save_state.h.
// The directory the save screen offers (25 characters and a NUL), d_returns each time it
// opens; save_cont writes into it.
extern char save_dir[26];

// The save screen (system screen page 4: save_dir, cfile, cdesc) over the current form:
// F2 or "+" saves (save_cont), F1 helps, Esc or F10 leaves. The form's key tables are set
// again (setup) before it returns. 1 when the return was written (sort_dir := 1 when under
// another name than before), else 0.
int save_return();

// Writes the return in memory as save_dir + cfile + ".NY2", asking what_next when that file
// exists. The whole return goes to the ".$$$" first and is forced to the disk; only then is
// the old file moved to ".BNY" (choice "1") or replaced (choice "2"), and the directory
// forced to the disk. 1 when the file was written. 0 after a message: 6 for a name that is
// not a DOS file name (one to eight allowed characters, trailing blanks cut) or a file that
// cannot be created, 10 a drive error, 5, 11 or 28 from todisk or the renames, none for a
// cancel. On any 0 before the renames the ".NY2" and ".BNY" are as they were; the ".$$$"
// is removed either way. The screen and copy current before are current again afterwards.
int save_cont();

// Asks what to do with the existing return file (system screen page 5): '1' keep it as the
// backup, '2' replace it, '3' cancel (also for Esc, with a beep). Other keys beep and ask
// again. The key tables are left empty.
int what_next(const char* path, const char* backup);

// Writes the whole return to path, creating or truncating it, and forces it to the disk:
// 1; 0 after message 6 (cannot create, no critical error), 10 (cannot create, drive error),
// 5 (a write, the flush or the close failed), 11 (a copy's screen cannot be loaded) or 28
// (a copy cannot be made current), and 11 as well when the file written does not read back
// whole (check_return_file). Every copy is made current in turn; the caller restores its
// own. "Saving tax return..." shows on row 24 while it runs.
int todisk(const char* path);

// Writers of one record each to the file todisk has open (records reach the file 16 KB at a
// time, and the rest when todisk ends): 255 on success, else message 5.
// write_formid also makes copy entry e current (11 when its screen cannot be loaded, 28 when
// its record cannot be made current).
int write_hdr();
int write_formid(int e);
int write_save();

// Loads d_returns + cfile + ".NY2" into the copy table, the records, the flag tables, the
// temporary work file (earlier copies of a kind) and fSAVE; a header whose date begins with
// "TAX" (any case) then has the whole return recomputed. 1 when loaded. 0 after message 10
// (cannot open), 19 (temporary file) or 28 (a record that is short, of a payload outside 1 to
// 256 bytes, or that does not fit the copy table or the current screens, or a flag byte that
// names a copy entry other than one hanging on that very line, of a kind that may attach
// there, a LIST on one line only); the table is then
// left without a return (entry 0 not a main form), so nothing half-loaded can be worked on
// or saved over the file. Nothing is ever written past a bound field.
int recall();

// Whether the return file at path reads back whole under recall's every check, storing
// nothing: the copy table, records, flag tables and temporary file are left alone (the form
// screens of its copies are loaded, as a save loads them; the caller makes its copy current
// again).
bool check_return_file(const char* path);

// Whether name (blank-padded, at most 8 characters before a NUL) is a DOS file name: one to
// eight characters DOS allows in a name, then only blanks; no device name (CON, PRN, AUX,
// NUL, COM1-4, LPT1-4).
bool valid_dos_name(const char* name);

}  // namespace ny92
