// The print run: the print menu and the print format screen ("NYSCRN2.S92" pages 2 and 8),
// printing marked saved returns from the main menu, printing the return in memory (F7), the
// output (printer port or print file), the passes and copies over the fixed print order, and
// one form copy through its layout file.
#pragma once
#include <cstdint>

namespace ny92 {

extern char copy_wanted[100];  // by copy entry: "+" when its list row is marked for printing
extern char print_file[41];    // the print file's path, or "PRN"

// Main-menu printing of saved returns (pcode "P"): the returns list of d_returns, the print
// menu, then every marked return loaded and printed in directory order. Returns 0 when the
// directory holds no return (message 13 shown), else 1. The print options it may change for a
// return are put back afterwards.
int print_return(int pcode);

// The print menu (page 2 of "NYSCRN2.S92", which is the system screen while it is up; the
// menus' "NYSCRN1.S92" is read back after). 182 when the user chose to print (pr_opt1 "1" all
// forms, "2" marked forms), 190 when the menu was left (also when the screens cannot be read).
int print_sel();

// The print format screen (page 8): the twelve print options until F2, Esc, "Q" or F10;
// horiz_adj and vert_adj then take the values of their texts.
void print_format();

// The decimal value of an alignment text: blanks skipped, an optional sign, digits up to the
// first other character (none give 0), held within 16 bits.
int16_t alignment_value(const char* text);

// Opens the output: the print file d_output\cfile.LDT (replaced) when pr_opt10 is "Y", else the
// printer device. Returns 1; 0 after message 39, the printer device then the output. An output
// left open by an earlier run is closed first.
int ready_prt();

// The F7 sequence on the return in memory: print menu, printer check, "TAX" for a blank cfile,
// setup string, print_loop, the port's job ended.
void print_in_memory();

// Closes the output of a run (print file or printer device) when one is open; printer := null.
// false when a write to it failed or its last bytes could not be written.
bool close_output();

// Prints the return in memory: copies, passes, the forms list when pr_opt1 is "2", the output
// opened once, then print_seq walked in every pass (254: the statements). Returns 27 when the
// run was abandoned (Esc, a missing layout, the output not opened), else the result of the
// last copy printed, or 1.
int print_loop();

// Prints copy entry i through its layout file. 27 after Esc or when the layout is missing
// (its name on row 13 and message 40, or 41 for Laser); else the last key read, or 1.
int print(int16_t i);

// wksheet := "X" for the main forms, "Y" for a worksheet, "N" otherwise. Returns 1.
int doiprint(int f);

// The name of the layout file of form kind f in section s ("GX" for "4"; kind 11 prints from
// the IT-203-ATT layout), e.g. "NY201.P92".
void layout_name(char* out, int f, char s);  // out holds 15 characters

}  // namespace ny92
