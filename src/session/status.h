// The delete list: the user marks copies of the return in the list of all copies and the
// marked ones are removed with everything attached to them.
#pragma once

namespace ny92 {

// The list of all copies with marks, as the delete list shows it (the copy lists' list_forms
// on system screen page `page`): returns 13 when accepted with Enter, with the rows as copy
// entries in formseq[0..fctr] and *marks pointing at their marks ("+" marked, one per row);
// any other key when left. It is the copy lists' list_forms_marked; tests may replace it.
using copy_list_fn = int (*)(int page, const char** marks);
extern copy_list_fn delete_list;

// The delete list on system screen page 11. Returns -2 when the list was left without Enter,
// -1 otherwise (the caller then recomputes the whole return).
int status();

// Deletes the rows of formseq[0..fctr] that marks marks with "+": message 9 ("Can't delete
// main form") and nothing deleted when the first row or a row naming entry 0 is marked;
// otherwise, after "yes" to "Are you sure you want to delete?", each marked row whose entry
// is still in use is deleted (delete_form with its parent line cleared, "Deleting forms..."
// flashed), then final_adj and the status line cleared. Rows past the marks' terminator or
// outside 0..99, and rows naming no copy in the table, are ignored. Returns 1 when anything
// was deleted, else 0.
int check_delete(const char* marks);

}  // namespace ny92
