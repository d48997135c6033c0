// The form handler: the loop in which one copy of a form is worked on (pages, field entry,
// validation, recalculation at every redraw) and the function keys and Alt-key commands of a
// form. It is re-entrant: a supporting copy opened from a form runs in a nested call.
#pragma once
#include <cstdint>

#include "screen/scnhdlr_disp.h"  // setup

namespace ny92 {

// 0 normally; 1 while nested handlers unwind to the main form (the main form was picked in
// the forms list); 2 while they unwind to quit the return (Alt+Q, "Q" in the options menu).
// The main form's handler clears a 1 and stays; it treats a 2 as F10.
extern int16_t exit_flag;

// Works on copy entry `entry` until it is left, then returns 0. Returns -1 at once (nothing
// drawn but the cleared screen) when the entry is not in the table, its screen cannot be
// loaded or its record cannot be made current (message 19). The caller's form screen and
// copy are not restored: callers reload their own.
int form_handler(int entry);

// The same on a copy just attached to a line, keep as keep_line (session/copy_keep.h) gave it:
// left as empty as it was first shown, the copy is removed and the line gets back what it held.
struct LineKeep;
int form_handler(int entry, const LineKeep& keep);

// setup, the key tables of form work: screen/scnhdlr_disp.h.

// Recalculates from copy `entry` and runs the save screen; 1 when the return was written.
int choice_F2_save(int entry);

// The options menu (system screen page 16) over the form of copy `entry` (kind, copy number
// and current field given). Returns 1 when the current copy was deleted (the handler must
// return), else 0; the caller redraws its form.
int choice_F5_menu(int kind, int copy, int field, int entry);

// The forms list (system screen page 17) from a form of `kind`: opens or adds the picked
// form until the user leaves the list or an exit is requested (exit_flag 1 or 2).
void choice_F8_forms(int kind);

// Opens single-copy `kind` from the forms list of a form of kind `current`: a main form sets
// exit_flag to 1 (the handlers unwind to it), any other runs the handler on its copy 1 (with
// keep, the line that copy was just attached to) and reloads current's screen. Returns 1 when
// exit_flag is 1 or 2.
int xferto_selected_form(int kind, int current);
int xferto_selected_form(int kind, int current, const LineKeep& keep);

// Opens a copy of multi-copy `kind` through the line of its parent's copy 1 (adding the parent
// first when it has none): the line's copy window, the handler on the chosen copy (a new one
// keeping the line as F6 does), current's screen reloaded. more := 1 when a copy was opened and the kind allows several, else 0.
// Returns 1 when exit_flag is 1 or 2.
int xferto_selected_copy(int kind, int current, int& more);

// Print selection and the print run of the return in memory; reloads kind's screen.
void choice_F7_print(int kind);

// The calculator on `field` of the form of `kind`; a transferred result goes into the field
// by calc_transfer ("$", "Z", "X" and "N" fields; others are left unchanged). A field index
// outside the screen only beeps.
void choice_calculator(int kind, int field);

// The delete list; recomputes the whole return unless it was left without Enter. Returns 0
// when copy `copy` of `kind` is still in the return (its screen reloaded), 1 when it was
// deleted.
int choice_delete_forms(int kind, int copy, int entry);

// The review list of all copies; Enter opens the first marked row unless that is the main
// form's row or no row is marked; kind's screen is reloaded afterwards.
void choice_review_forms(int kind);

}  // namespace ny92
