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
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "screen/scnhdlr_disp.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_input.h"
#include "forms/scnhdlr_load.h"
#include "tools/program_state.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

// A variable an option page's field is bound to, and its size.
struct Bound {
  char* var;
  size_t room;
};
template <size_t N>
constexpr Bound bound(char (&var)[N]) {
  return {var, N};
}

const Bound kDirPage[] = {bound(d_returns), bound(d_federal),    bound(d_work),  bound(whole_dol),
                          bound(auto_skip), bound(display_desc), bound(sort_yn)};
const Bound kColorPage[] = {bound(str_bkgd),       bound(str_normtext),   bound(str_hightext),
                            bound(str_data),       bound(str_message),    bound(str_status),
                            bound(str_windowbord), bound(str_windowbkgd), bound(str_windowtext),
                            bound(str_windowdata)};
const Bound kPreparerPage[] = {bound(self_empl), bound(prep_name), bound(prep_firm),  bound(prep_addr),
                               bound(prep_city), bound(prep_st),   bound(prep_zip),   bound(prep_eid),
                               bound(prep_ssn),  bound(prep_phone), bound(prep_efid)};

// Binds the fields of `page` from its first one to the variables in order; fields the loaded
// screen does not have on the page stay unbound. false, after the message for a screen file
// that cannot be used, when a field's letter or width does not fit its variable: the page is
// then not to be shown.
template <size_t N>
bool bind(int page, const Bound (&vars)[N]) {
  int first = form[0].dpg[page], end = form[0].dpg[page + 1];
  bool fits = true;
  for (int i = 0; i < static_cast<int>(N) && first + i < end && first + i < kMaxItems; ++i)
    fits = bind_text(duser[first + i], vars[i].var, vars[i].room) && fits;
  if (!fits) message(kUnusableScreen);
  return fits;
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
  if (!bind(3, kDirPage)) return KEY_ESC;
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
  if (!bind(4, kColorPage)) return KEY_ESC;
  int key = run_page(4);
  derive_colors();
  return key;
}

int preparer_info() {
  set_addr(0);
  if (!bind(5, kPreparerPage)) return KEY_ESC;
  return run_page(5);
}

}  // namespace ny92
