// The program's outer loop: the main menu, the work-on-a-return sub-menu and starting a new
// return.
#pragma once

#include "forms/formhdlr_swap.h"  // opentempfl

namespace ny92 {

// Runs the main menu until the user quits (Esc, Q, F10); returns 0. preselect is a key
// character used once after the first full draw, or a blank.
int main_menu(char preselect);

// The sub-menu for working on a return; returns when the user leaves it or after a return
// was worked on.
void work_on_return();

// opentempfl, the (re)opening of the temporary work file: forms/formhdlr_swap.h.

// Starts an empty return whose main form is kind 1, 2 or 3 and hands it to the form handler;
// returns the form handler's result.
int new_return(int kind);

// The steps of new_return before the form handler: the copy bookkeeping cleared, no copy but
// the main form (entry 0, kind 1, 2 or 3), cfile "TAX     ", the main form's screen loaded
// and its fields blanked. The form handler and the headless computation both start here.
void open_new_return(int kind);

// Clears the copy bookkeeping of catalogue entries 1 to 18 and errflag.
void zap_table4();

}  // namespace ny92
