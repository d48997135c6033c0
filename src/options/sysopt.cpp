// The options menu of "NYSCRN3.S92", the shutdown and the farewell screen.
#include "options/sysopt.h"

#include <cstring>

#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "options/parms.h"
#include "options/sysopt_internal.h"
#include "platform/dos.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_keys.h"
#include "forms/scnhdlr_load.h"
#include "screen/scnhdlr_menu.h"
#include "tools/program_state.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

// The options menu's rectangle, saved before a choice and put back after it.
constexpr int kTop = 4, kLeft = 7, kBottom = 22, kRight = 74;
char window[(kBottom - kTop + 1) * (kRight - kLeft + 1) * 2];

// Text item the menu opens on; 0 (the first choice) whenever the menu was left.
int16_t last_optfld = 0;


}  // namespace

void option_keys() {
  clear_key();
  ftbl[1] = 1;   // " Help "
  ftbl[10] = 4;  // "Return"
  ekey[0] = KEY_ESC;
  eop_key = 0;
  page_adv = 0;
}

int sys_options() {
  option_keys();
  set_addr(0);
  if (!load_system_screen(optscr)) {
    last_optfld = 0;
    return load_system_screen(menuscr);
  }
  for (;;) {
    fk_dsply();
    scr_dsply(0, 2, 1);
    savescreen(kTop, kLeft, kBottom, kRight, window);
    menufld = last_optfld;
    int key = menu_hdlr(2);
    last_optfld = static_cast<int16_t>(next_choice(2, menufld));
    switch (key) {
      case KEY_ESC: case KEY_F10: case 'Q': case 'q':
        last_optfld = 0;
        return load_system_screen(menuscr);
      case '1': drive_settings(); break;
      case '2': screen_colors(); break;
      case '3': preparer_info(); break;
      case '4': continue;
      default: message(2); continue;
    }
    restorescreen(kTop, kLeft, kBottom, kRight, window);
  }
}

void end_pgm() {
  scr_attr = c_normtext;
  scr_scrup(0, 1, 1, 25, 80);
  save_parms();
  platform::dos_fcloseall();
  // Only a work file this copy holds (or can lock now) is removed; another copy's stays.
  int held = tempfl > 0 ? tempfl : tempname[0] ? platform::dos_open_locked(tempname) : -1;
  if (held > 0) {
    platform::dos_unlink(tempname);
    platform::dos_close(held);
  }
  tempfl = -1;
  set_cursor(0);
  scr_puts(10, 27, "THANK YOU for using Korvel");
  scr_puts(11, 14, "Korvel Software Company");
  scr_puts(11, 60, "(518) 555-0192");
  scr_puts(12, 27, "Box 1992, Albany, NY 12201");
  set_cursor_pos(14, 1);
}

}  // namespace ny92
