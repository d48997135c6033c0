// The modules the menus dispatch to, in one include for the menu files.
#pragma once

#include "files/change.h"  // change_return, file_maint
#include "files/save.h"  // save_return, recall
#include "options/sysopt.h"  // sys_options
#include "prime/primest.h"  // prime_return
#include "print/print_drv.h"  // printer_online, setup_string
#include "print/print_run.h"  // print_return, print_sel, print_loop
#include "shell/gofed.h"  // goto_fed
