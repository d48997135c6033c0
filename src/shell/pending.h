// Routines the menus dispatch to whose subsystems are still being built. Each answers as
// "nothing done" (the caller's menu comes back) until its subsystem replaces it; the
// declarations move to their modules as they land.
#pragma once

#include "files/change.h"  // change_return, file_maint
#include "files/save.h"  // save_return, recall
#include "options/sysopt.h"  // sys_options
#include "prime/primest.h"  // prime_return
#include "print/print_drv.h"  // printer_online, setup_string
#include "shell/gofed.h"  // goto_fed

namespace ny92 {

int print_return(int mode);    // print run; its result is the main menu's redraw flag
int print_sel();               // the print menu: 182 (F2) to print, 190 (F10) when left
int print_loop();              // prints the return in memory: 27 when abandoned

}  // namespace ny92
