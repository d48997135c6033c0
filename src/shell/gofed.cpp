// The federal program hand-off: the confirmation screen and the start in place of this one.
#include "shell/gofed.h"

#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "platform/process.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_input.h"
#include "screen/scnhdlr_keys.h"
#include "forms/scnhdlr_load.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

constexpr int kPage = 7;


void fed_keys() {
  clear_key();
  ftbl[10] = 4;  // "Return"
  ekey[0] = KEY_ENTER;
  ekey[1] = KEY_ESC;
  eop_key = 0;
  page_adv = 0;
}

}  // namespace

void goto_fed() {
  set_addr(0);
  if (!load_system_screen(optscr)) {
    load_system_screen(menuscr);
    return;
  }
  // The fields of a page run from dpg[kPage] up to, but not including, dpg[kPage + 1]. Equal
  // values mean a page without fields, and then nothing is bound.
  if (form[0].dpg[kPage] < form[0].dpg[kPage + 1] && !bind_text(duser[form[0].dpg[kPage]], fed_path, sizeof fed_path)) {
    message(kUnusableScreen);
    load_system_screen(menuscr);
    return;
  }
  fed_keys();
  for (;;) {
    fk_dsply();
    scr_dsply(0, kPage, 1);
    int key = scr_hdlr(0, kPage);
    if (key == KEY_ENTER) {
      // A return from link_fed means the start failed. Its error number is not needed here, and
      // the loop draws the screen again.
      link_fed();
    } else if (key == KEY_ESC || key == KEY_F10) {
      load_system_screen(menuscr);
      return;
    }
  }
}

int link_fed() {
  // The options are saved first because a successful start replaces this program, and nothing
  // after dos_exec would then run.
  save_parms();
  set_cursor(0);
  // Both sizeofs count a terminating NUL, so with the extra byte there is room for both texts, one
  // NUL and two characters more.
  char path[sizeof fed_path + sizeof fed_program + 1];
  build_fname(path, fed_path, fed_program, "");
  platform::dos_fcloseall();
  int error = platform::dos_exec(path, {});
  if (error == 2 || error == 8) message(17);
  else if (error == 12) message(4);
  return error;
}

}  // namespace ny92
