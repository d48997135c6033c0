// The copies of a return: their identification in copy lists, the form opening hook, the
// copy chains of each kind, the attachment-table queries and the two ways a copy is added
// (through the attachment table, or to the line of a parent copy).
#pragma once

namespace ny92 {

// Refreshes formid of copy entry e of a kind with more than one copy from its record: NYC-203
// and Y-203 name whose copy it is, LIST takes the first 20 characters of ldesc (blank-padded);
// other kinds, single-copy kinds and a copy whose record is not in memory keep their formid.
void set_formid(int kind, int e);

// Opening hook of a form: LIST (17) rebuilds its header (init_LIST); other kinds nothing.
void init_form(int kind, int e);

// Entry-validation hooks: both accept every input (1).
int check_specific_form(int kind, int field);
int check_ss40(int field);

// Entry index of copy number n of kind, walking the chain n - 1 steps from firstcpy (never
// past the last copy); 0 for the main forms 1 to 3 and for a kind without copies.
int track_chain(int kind, int n);

// Whether attachment-table entry r leads to the main form of this return (entry 0's kind),
// directly or through its parent's own entries.
bool attach_to_mainform(int r);

// For the attachment-table entries of kind that lead to the main form, in table order: parent
// := the entry's parent, last := its field, first := the field of the first one. All 0 when
// none does.
void get_xref_ptr(int kind, int& parent, int& first, int& last);

// Message number refusing kind on the forms list, 0 when it may be added: 23 a main form not
// loaded, 25 a kind that attaches only through F6, 27 a kind that cannot attach to this return.
int ok_to_add_form(int kind);

// Adds a copy of kind attached through the attachment table to copy 1 of its parent (first
// adding a parent that has no copy), blanks it, and reloads the screen and copy that were in
// memory. Returns the new entry index; -2 after message 16 when the copy (with a missing
// parent) would pass entry 99, or after ok_to_add_form's message when kind cannot attach;
// nothing is added then.
int add_form(int kind);

// Attaches a new copy of kind to line `field` of parent copy entry b, an entry in use (the
// attachment table's fields when it names kind, else field itself); b's form and copy are
// left current, the new copy is blanked when first opened. Returns the new entry index, or -2
// after the message of the last failing check: 3 a multi-copy kind with under 20,000 bytes
// free on the work drive, 16 the copy table full, 20 b at level 9 (19 when b's copy could not
// be made current); -2 without a message for b outside the table. Nothing is added on -2.
int newentry(int kind, int b, int field);

}  // namespace ny92
