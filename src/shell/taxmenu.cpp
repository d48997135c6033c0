// Main menu, work-on-a-return sub-menu, new returns and the temporary work file.
#include "shell/taxmenu.h"

#include <cctype>

#include "files/save.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "screen/VIDEO.h"
#include "screen/keycodes.h"
#include "screen/scnhdlr.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_keys.h"
#include "screen/scnhdlr_load.h"
#include "screen/scnhdlr_menu.h"
#include "session/formhdlr.h"
#include "shell/begin1.h"
#include "shell/pending.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {


bool leaves_menu(int key) {
  return key == KEY_ESC || key == 'Q' || key == 'q' || key == KEY_F10;
}

}  // namespace

// Each pass draws the screen if redraw asks for it, takes a key from preselect or menu_hdlr, and
// dispatches it. The called routines return here, and only a leaving key ends the loop.
int main_menu(char preselect) {
  scr_attr = c_clear;
  scr_scrup(0, 1, 1, 25, 80);
  // 1 and 27 both mean a full draw. Choice 2 stores print_return's result here, and a wrong key
  // stores 0 so that the screen stays as it is under the message.
  int redraw = 1;
  int16_t last_choice = 0;
  for (;;) {
    menu_keys();
    if (redraw == 1 || redraw == 27) {
      scr_attr = c_clear;
      // With errflag at 1, rows 24 and 25 are left out of the clearing.
      scr_scrup(0, 1, 1, errflag == 1 ? 23 : 25, 80);
      timebuf[0] = 0;
      fk_dsply();
      set_addr(0);
      scr_dsply(0, 1, 1);
      scr_dsply(0, 2, 1);
    }
    int key;
    if (preselect == ' ') {
      menufld = last_choice;
      key = menu_hdlr(2);
      last_choice = menufld;
      // Set before the dispatch, so that choices which do not touch redraw get a full draw on
      // return.
      redraw = 1;
    } else {
      // The cast keeps a character above 127 from becoming a negative key; the blank stored next
      // makes the preselection work once.
      key = static_cast<unsigned char>(preselect);
      preselect = ' ';
    }
    switch (key) {
      case '1': work_on_return(); break;
      case '2': redraw = print_return(80); break;
      case '4': sys_options(); break;
      case '5': file_maint(); break;
      case '6': goto_fed(); break;
      default:
        if (leaves_menu(key)) return 0;
        message(2);
        redraw = 0;
    }
  }
}

// A key for a new return only sets kind and falls out of the switch to the opening code below; the
// other keys finish inside the switch, by continue or return.
void work_on_return() {
  menu_keys();
  for (;;) {
    set_addr(0);
    fk_dsply();
    scr_dsply(0, 1, 1);
    scr_dsply(0, 3, 1);
    menufld = 0;
    int key = menu_hdlr(3);
    int kind = 0;
    switch (key) {
      case '1': kind = 1; break;
      case 'A': case 'a': kind = 2; break;
      case 'N': case 'n': kind = 3; break;
      case '2':
        // The work file is opened before zap_values, so a refused work drive leaves the return in
        // memory as it was. From change_return, 0 shows this menu again, 1 goes on to the form
        // handler, and other results leave.
        if (opentempfl('2')) {
          zap_values();
          int r = change_return();
          if (r == 0) continue;
          if (r == 1) form_handler(0);
          return;
        }
        continue;
      case '3':
        // Going on with the current return needs a main form in entry 0, of kind 1, 2 or 3;
        // otherwise message 12 is shown.
        if (actforms[0].aform >= 1 && actforms[0].aform <= 3) {
          form_handler(0);
          return;
        }
        message(12);
        continue;
      default:
        if (leaves_menu(key)) return;
        message(2);
        continue;
    }
    if (opentempfl('1')) {
      zap_values();
      new_return(kind);
      return;
    }
  }
}

// Returns 1 when work may start and 0 after a message. The 255 is a marker: if it is still there
// when the open fails, message 1 is shown, otherwise message 7.
int opentempfl(char choice) {
  err_code = 255;
  if (tempfl > 0) {
    // Removed while still locked, so no other copy of the program takes it meanwhile.
    platform::dos_unlink(tempname);
    platform::dos_close(tempfl);
    tempfl = -1;
  }
  // The file is ours only under its lock; with method 1 the lock is taken for each transfer,
  // and here only tried, so that a work drive in use is refused before the return starts.
  int handle = platform::dos_open_locked(tempname);  // existing contents are kept
  if (handle == platform::kDosLocked) {
    tempfl = -1;
    message(kWorkDriveInUse);
    return 0;
  }
  // With this method no handle is kept between transfers, and the disk space check below is not
  // reached.
  if (tempmethod == 1) {
    if (handle > 0) platform::dos_close(handle);
    return 1;
  }
  tempfl = static_cast<int16_t>(handle);
  if (tempfl < 0) {
    tempfl = -1;
    message(err_code == 255 ? 1 : 7);
    return 0;
  }
  // A new return (choice 1) asks for 20000, other choices for 12000; having exactly that much is
  // enough. On a shortage tempfl stays open, and the next call removes and closes it.
  int32_t need = choice == '1' ? 20000 : 12000;
  if (diskspc(d_work[0]) >= need) return 1;
  message(3);
  return 0;
}

void zap_table4() {
  for (int k = 1; k < kFormKinds; ++k)
    form[k].inuse = form[k].firstcpy = form[k].lastcpy = form[k].copyinmem = 0;
  errflag = 0;
}

int new_return(int kind) {
  open_new_return(kind);
  return form_handler(0);
}

// The order matters: the bookkeeping is cleared first, then the form is loaded, then its fields
// are blanked. With ctr5 at 0, loops over entries 1 to ctr5 find no copies.
void open_new_return(int kind) {
  zap_table4();
  ctr5 = 0;
  frminmem = 0;
  datainbuff = 0;
  new_str(cfile, "TAX     ", 8);
  form[kind].inuse = 0;
  load_forms(kind);
  init_input(kind);
  table5& main_form = actforms[0];
  // Reset as a whole, so that members not set below keep nothing from the previous return.
  main_form = table5{};
  main_form.aform = static_cast<uint8_t>(kind);
  main_form.copy = 1;
  new_str(main_form.suplabel, "   ", 3);
  fill(main_form.formid, ' ', 20);
  main_form.diskadr = -1;
}

}  // namespace ny92
