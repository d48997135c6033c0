// The three data-entry pages of the options menu: directories and preferences, screen
// colours and the paid preparer, each bound to the option variables before it is shown.
#include <strings.h>

#include <cctype>
#include <cstring>

#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "options/parms.h"
#include "options/sysopt.h"
#include "options/sysopt_internal.h"
#include "platform/dos.h"
#include "screen/VIDEO.h"
#include "screen/keycodes.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_input.h"
#include "shell/begin1.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

char* const kDirPage[] = {d_returns, d_federal, d_work, whole_dol, auto_skip, display_desc, sort_yn};
char* const kColorPage[] = {str_bkgd,    str_normtext,   str_hightext,   str_data,       str_message,
                            str_status,  str_windowbord, str_windowbkgd, str_windowtext, str_windowdata};
char* const kPreparerPage[] = {self_empl, prep_name, prep_firm,  prep_addr,  prep_city, prep_st,
                               prep_zip,  prep_eid,  prep_ssn,   prep_phone, prep_efid};

// Binds the fields of `page` from its first one to the variables in order; fields the loaded
// screen does not have on the page stay unbound.
template <size_t N>
void bind(int page, char* const (&vars)[N]) {
  int first = form[0].dpg[page], end = form[0].dpg[page + 1];
  for (int i = 0; i < static_cast<int>(N) && first + i < end && first + i < kMaxItems; ++i)
    duser[first + i].uval.sval = vars[i];
}

// Draws the title and the page and runs its fields until Esc or F10 (any other key that ends
// the entry shows the help page first). Returns the leaving key.
int run_page(int page) {
  scr_attr = c_clear;
  scr_scrup(0, 3, 1, 22, 80);
  option_keys();
  for (;;) {
    fk_dsply();
    scr_attr = c_normtext;
    scr_dsply(0, 1, 1);
    scr_attr = c_windowtext;
    scr_dsply(0, page, 1);
    int key = scr_hdlr(0, page);
    if (key == KEY_ESC || key == KEY_F10) return key;
    help();
  }
}

void upper(char* text) {
  for (; *text; ++text) *text = static_cast<char>(std::toupper(static_cast<unsigned char>(*text)));
}

// The directory without its trailing blanks.
void trimmed(char (&dst)[sizeof d_work], const char* dir) {
  new_str(dst, dir, sizeof dst - 1);
  shrink(dst);
}

}  // namespace

int drive_settings() {
  char kept[sizeof d_work];
  new_str(kept, d_work, sizeof kept - 1);
  set_addr(0);
  bind(3, kDirPage);
  int key = run_page(3);

  upper(d_work);
  upper(d_returns);
  upper(d_federal);
  sort_dir = 1;
  char was[sizeof d_work], now[sizeof d_work];
  trimmed(was, kept);
  trimmed(now, d_work);
  if (strcasecmp(was, now) != 0 && !move_tempfile()) new_str(d_work, kept, sizeof d_work - 1);
  set_tempmethod();
  // Method 2 keeps the file open, and with it its lock; method 1 opens it for each transfer.
  if (tempfl > 0 && tempmethod != 2) {
    platform::dos_close(tempfl);
    tempfl = -1;
  }
  return key;
}

int screen_colors() {
  set_addr(0);
  bind(4, kColorPage);
  int key = run_page(4);
  derive_colors();
  return key;
}

int preparer_info() {
  set_addr(0);
  bind(5, kPreparerPage);
  return run_page(5);
}

}  // namespace ny92
