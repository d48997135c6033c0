// Entry validation: after every field entry the form handler asks whether the field's value is
// acceptable; the rule is chosen by the field's label tag, whatever the form kind.
#pragma once

namespace ny92 {

// The tax year; "DT1" dates must fall in it or later, "DT2" dates in the next year or later.
constexpr int currentyear = 92;

// Checks field `field` of the current screen (actd) by its label tag (exact, case-sensitive):
//   "EE"   blank becomes "1"; "1"; "2" only when fNY201.filstat is '2' (else message 21)
//   "mm", "dd"  check_month, check_day      "MDY"  check_mdy
//   "X"    first character upper-cased; "X", blank or "_"
//   "T"    blank, "_", "1", "2" or "3"
//   "SorD" upper-cased; first character "S", "D" or blank
//   "SSN"  one of the eleven-character words (any case), the first 10 characters blank, or
//          blanks, "-" and digits only
//   "DT1", "DT2"  check_mdy, then a year 01 to 91 (DT1) / 01 to 92 (DT2): message 35 / 36
//   "1-2" to "1-7"  first character a digit from "1" to the tag's last digit
//   "UP"   upper-cased, accepted        any other tag: check_specific_form(kind, field)
// Returns 1 to accept, 0 after a status-line message (2 unless named above); a refused value
// stays as it is, upper-casing included. Accepted as they are: a field without a label, with
// no value bound, outside the arrays, or of another type than its rule reads (text rules read
// A, B, Y; "mm" and "dd" read I). Only the value's own storage is read or written: A its len
// characters (to a NUL), B and Y one character, I 16 bits. A value changed here clears saved.
int validate(int kind, int field);

// A 16-bit (I) field from 0 to 12 (check_month) or 0 to 31 (check_day): 1; else 0 after
// message 2. Any other field is accepted.
int check_month(int field);
int check_day(int field);

// The date rule on a text field: 1 for "See Stmt", all blanks, a text starting with a letter,
// or eight characters MM?DD?YY without blanks (month 1-12, day 1-31, year 01-99; the
// separators are not checked); else 0 after message 31. Any other field is accepted.
int check_mdy(int field);

}  // namespace ny92
