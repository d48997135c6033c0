// Routines the menus dispatch to whose subsystems are still being built. Each answers as
// "nothing done" (the caller's menu comes back) until its subsystem replaces it; the
// declarations move to their modules as they land.
#pragma once

namespace ny92 {

int form_handler(int entry);   // works on copy entry `entry`; 0 when left
int print_return(int mode);    // print run; its result is the main menu's redraw flag
void sys_options();            // the options screens
void file_maint();             // file maintenance
void goto_fed();               // the federal program hand-off
int change_return();           // picks and recalls a saved return: 0 stay, 1 loaded

}  // namespace ny92
