// File maintenance: its menu (system screen page 14), deleting returns, and restoring returns
// from their backups.
#include <cstdio>

#include "files/change.h"
#include "files/change_internal.h"
#include "forms/NYroot1.h"
#include "tools/option_values.h"
#include "platform/dos.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_keys.h"
#include "screen/scnhdlr_menu.h"
#include "tools/program_state.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

constexpr int kMenuPage = 14;

void maint_keys() {
  clear_key();
  ftbl[1] = 1;   // " Help "
  ftbl[10] = 4;  // "Return"
  ekey[0] = KEY_ESC;
  eop_key = 0;
  page_adv = 0;
}

bool leaves(int key) { return key == KEY_ESC || key == 'Q' || key == 'q' || key == KEY_F10; }

// Message 10 after a critical error (err_code set), else 37; false, for the caller to return.
bool file_message() {
  message(err_code != 255 ? 10 : 37);
  return false;
}

// Puts the backup of `name` in place of its return. The return is first moved aside to
// name.$$$ and put back when the backup cannot take its place, so it is never lost. false
// after a message.
bool restore_one(const char* name) {
  char ret[change::kPathSize], bak[change::kPathSize], aside[change::kPathSize];
  change::file_path(ret, d_returns, name, ".NY2");
  change::file_path(bak, d_returns, name, ".BNY");
  change::file_path(aside, d_returns, name, ".$$$");
  err_code = 255;
  if (!platform::dos_exists(bak)) return file_message();
  bool had = platform::dos_exists(ret);
  if (had) {
    platform::dos_unlink(aside);
    if (!platform::dos_rename(ret, aside)) return file_message();
  }
  if (!platform::dos_rename(bak, ret)) {
    if (had) platform::dos_rename(aside, ret);
    return file_message();
  }
  if (had) platform::dos_unlink(aside);
  return true;
}

}  // namespace

void file_maint() {
  change::KeptKeys keep;
  change::MenuScreen menus;
  if (!menus.ok()) return message(10);
  static char top[22 * 80 * 2], keyline[80 * 2];
  savescreen(1, 1, 22, 80, top);
  savescreen(25, 1, 25, 80, keyline);
  int16_t last = 0;
  for (;;) {
    maint_keys();
    fk_dsply();
    set_addr(0);
    scr_dsply(0, 1, 1);
    scr_dsply(0, kMenuPage, 1);
    menufld = last;
    int key = menu_hdlr(kMenuPage);
    last = menufld;
    switch (key) {
      case '1': copy_files(); break;
      case '2': delete_return(); break;
      case '3': restore(); break;
      default:
        if (leaves(key)) {
          restorescreen(1, 1, 22, 80, top);
          restorescreen(25, 1, 25, 80, keyline);
          return;
        }
        message(2);
        continue;
    }
    restorescreen(3, 1, 22, 80, top + 2 * 80 * 2);
  }
}

void delete_return() {
  change::KeptKeys keep;
  change::MenuScreen menus;
  if (!menus.ok()) return message(10);
  int r = tax_dir(d_returns, ".NY2", 'D', sel);
  sort_dir = 1;
  if (r != 1) return;
  if (prompt("Are you sure you want to delete?") != 1) return;
  for (int i = 0; i < dir_ctr; ++i) {
    if (sel[i] != '+') continue;
    char path[change::kPathSize];
    change::file_path(path, d_returns, dir[i].filename, ".NY2");
    err_code = 255;
    if (!platform::dos_unlink(path)) file_message();
  }
}

void restore() {
  change::KeptKeys keep;
  change::MenuScreen menus;
  if (!menus.ok()) return message(10);
  sort_dir = 1;
  int r = tax_dir(d_returns, ".BNY", 'R', sel);
  sort_dir = 1;
  if (r != 1) return;
  int restored = 0;
  bool failed = false;
  for (int i = 0; i < dir_ctr; ++i) {
    if (sel[i] != '+') continue;
    if (restore_one(dir[i].filename))
      ++restored;
    else
      failed = true;
  }
  if (failed) return;  // the failure's message stays in view
  char count[12];
  std::snprintf(count, sizeof count, "%d", restored);
  message_with(restored == 1 ? 48 : 49, count, d_returns);
}

}  // namespace ny92
