// Field entry: editing one field of the active screen in place on the display and storing the
// edited text into the field's bound value, the edit-buffer helpers, and the movement between
// the enterable (unprotected) fields of a page.
#pragma once

namespace ny92 {

// Size of the edit buffer: a field is edited in at most kEntryWidth characters (a wider field
// from a screen file is edited in its first kEntryWidth characters only).
constexpr int kEntryBuffer = 90;
constexpr int kEntryWidth = kEntryBuffer - 1;

// Insert mode: 0 overwrite, 1 insert; kept between fields and screens.
extern char ins_mode;

// Edits field `field` of the active screen (actd/actp) starting from the text shown at its
// place, and returns the key that ended it: an exit key negated, a movement key unchanged,
// Tab when automatic skip left the field full, Tab / Shift+Tab when they step out of a field
// of width 30 or more. When the text was changed, the value is stored through uval (A: at
// most len characters and a NUL; B, Y: one character; I: 16 bits; others: 32 bits; nothing
// when uval is null) and `saved` becomes 0. A line with a supporting form attached (actp 1 to
// 127) refuses every typed key with message 29. An index outside the arrays returns 0 at once.
int data_entry(int field);

// ---- edit buffer (buf holds the field's characters and a NUL; pos from 0) ----------------------

// Inserts ch at pos; the characters behind move right and the last one is lost.
void insert_char(char* buf, int ch, int pos);
// Removes the character at pos; the rest moves left and the last position becomes a blank.
void delete_char(char* buf, int pos);
// Blanks from pos to the end.
void ctlend_key(char* buf, int pos);
// Backspace: the position one to the left (not below 0), blanked; returns that position.
int rubout_key(char* buf, int pos);
// One position left, not below 0.
int left_key(int pos);
// One position right, not past the buffer's last character.
int right_key(const char* buf, int pos);
// Toggles insert mode and shows "INS" (row 24, column 65, c_status) or blanks it (c_clear);
// returns the new mode.
char insert_key(char mode);

// ---- field movement ---------------------------------------------------------------------------
// Fields of form[kind] in the active arrays; protected fields are never returned. Each returns
// a field index, or -1 when the page (or, for next_page / prev_page, every page) has no
// enterable field.

int first_field(int kind, int page);
int last_field(int kind, int page);
// The next / previous enterable field, wrapping within the page.
int next_field(int kind, int page, int field);
int prev_field(int kind, int page, int field);
// The next enterable field on another row than `field`; the page's first one past the end.
int next_line(int kind, int page, int field);
// The first enterable field of the following / preceding page (wrapping from lpg to 1 and
// from 1 to lpg); pages without an enterable field are passed over.
int next_page(int kind, int page);
int prev_page(int kind, int page);

// True when `field` lies on `page` of form[kind].
bool field_on_page(int kind, int page, int field);

}  // namespace ny92
