// The data-entry screen handler of the system screens: field entry page by page over the
// fields of the active screen, and the checks some system screens apply to a field when it is
// left (directories, option codes, colour codes, the print format page).
#pragma once

namespace ny92 {

// Runs field entry over the system data-entry screen `kind` (its arrays made current with
// set_addr) from the first enterable field of `page`, which the caller has drawn. Moves with
// Tab / Enter, Shift+Tab / Up, Home, End, Down and (with page_adv 1) PgUp / PgDn, redrawing
// when the field lands on another page. Returns eop_key when Tab or Enter wraps to the page's
// first field and eop_key is set; any other ending key comes back positive. A page without an
// enterable field waits for one key and returns it.
int scr_hdlr(int kind, int page);

// The page of form[kind] that holds `field`: the smallest page from 1 whose field range
// contains it, lpg when none does.
int setpage(int kind, int field);

// 1 when the value of field `field` (active arrays) on `page` is acceptable, else 0 with a
// message shown (2 "Invalid value", 24 "Drive and/or path invalid."). Fields labelled "DIR"
// go to check_directory; pages 3 and 4 of "NYSCRN3.S92" to check_options / check_colors,
// page 8 of "NYSCRN2.S92" to check_format; everything else is accepted.
int check_input(int field, int page);

// A drive-and-directory text: empty is accepted; otherwise it must start with a letter; a
// lone letter is completed with ":\", a letter and one more character with "\", three
// characters stand as they are, and a longer path must exist. The completed value (blank-
// padded to the field's width) is written back and shown. 0 with message 24 on refusal, the
// value unchanged. A field that is not an A text field is accepted untouched.
int check_directory(int field);

// Options page (page 3): its seventh field must start with "1" to "4". Message 2 on refusal.
int check_options(int field);

// Colours page (page 4): each of its first ten fields must read as a decimal number 0 to 15,
// its first two characters each a digit, "_" or a blank. Message 2 on refusal.
// These three checks read text fields only (never past a field's width) and accept others.
int check_colors(int field);

// Print format page (page 8): its first and second fields must start with "1" to "3", its
// fourth with "1" to "9". Message 2 on refusal.
int check_format(int field);

}  // namespace ny92
