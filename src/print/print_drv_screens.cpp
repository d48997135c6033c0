// The printer definition screens of "NYSCRN2.S92": the definition menu (page 3) and its
// sub-screens, printer type (page 4), control codes (page 5), setup string (page 7) and port
// (page 9).
#include <algorithm>
#include <cstring>

#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "tools/option_values.h"
#include "print/print_drv.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_input.h"
#include "screen/scnhdlr_keys.h"
#include "forms/scnhdlr_load.h"
#include "screen/scnhdlr_menu.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

constexpr int kMenuPage = 3, kTypePage = 4, kCodesPage = 5, kSetupPage = 7, kPortPage = 9;

// The print menu's rectangle: a sub-screen draws inside it and it is put back afterwards.
constexpr int kTop = 3, kLeft = 13, kBottom = 22, kRight = 78;
char window[(kBottom - kTop + 1) * (kRight - kLeft + 1) * 2];

// Text item the definition menu opens on; 0 (its first choice) once the menu was left.
int16_t def_choice = 0;

// The texts of the definition menu's four display fields.
char shown_name[13], shown_codes[14], shown_port[5], shown_setup[21];

int16_t* const kSlots[kSlotBytes] = {printer_codea, printer_codeb, printer_codec, printer_coded,
                                     printer_codee};

bool leaves(int key) {
  return key == KEY_ESC || key == KEY_F10 || key == 'Q' || key == 'q';
}

// Key tables of the menus: F10 "Return"; Enter and Esc end them.

// Key tables of the entry pages: F1 " Help ", F10 "Return", the given exit keys.
void entry_keys(std::initializer_list<int16_t> exits) {
  clear_key();
  ftbl[1] = 1;
  ftbl[10] = 4;
  std::copy(exits.begin(), exits.end(), ekey);
  eop_key = 0;
  page_adv = 0;
}



void show_page(int p) {
  fk_dsply();
  scr_attr = c_windowtext;
  scr_dsply(0, p, 1);
}

// Runs a menu page whose choices other than the leaving ones call `choose` with the hot key:
// `choose` returns true when the choice ended the page. The highlight starts on the first
// choice; keys that are no choice give message 2.
template <typename Choose>
void run_menu(int p, Choose choose) {
  menu_keys();
  show_page(p);
  menufld = 0;
  for (;;) {
    int key = menu_hdlr(p);
    if (leaves(key) || choose(key)) return;
    message(2);
  }
}

void fill_definition_fields() {
  new_str(shown_name, printer_name(pr_type1[0]), 12);
  new_str(shown_codes, hp_printer() ? "N/A" : printer_code_override[0] == 'D' ? "Default Codes" : "Manually Set", 13);
  char port = pr_connect1[0] >= '1' && pr_connect1[0] <= '4' ? pr_connect1[0] : '4';
  const char lpt[] = {'L', 'P', 'T', port, 0};
  new_str(shown_port, lpt, 4);
  fill(shown_setup, ' ', 20);
  std::memcpy(shown_setup, pr_setup1, strnlen(pr_setup1, 20));
  bind_system_text(kMenuPage, 0, shown_name);
  bind_system_text(kMenuPage, 1, shown_codes);
  bind_system_text(kMenuPage, 2, shown_port);
  bind_system_text(kMenuPage, 3, shown_setup);
}

// Runs a sub-screen over the definition menu, the print menu's rectangle put back after it.
template <typename Screen>
char sub_screen(Screen screen) {
  def_choice = static_cast<int16_t>(next_choice(kMenuPage, menufld));
  savescreen(kTop, kLeft, kBottom, kRight, window);
  screen();
  set_addr(0);
  restorescreen(kTop, kLeft, kBottom, kRight, window);
  return '1';
}

}  // namespace

char define_printer() {
  int16_t caller_choice = menufld;
  set_addr(0);
  menu_keys();
  fill_definition_fields();
  show_page(kMenuPage);
  menufld = def_choice;
  char result = ' ';
  for (bool done = false; !done;) {
    int key = menu_hdlr(kMenuPage);
    done = true;
    if (leaves(key)) {
      def_choice = 0;
    } else if (key == '1') {
      result = sub_screen(select_printer);
    } else if (key == '2' && !hp_printer()) {
      result = sub_screen(set_control_codes);
    } else if (key == '3') {
      result = sub_screen(set_printer_connection);
    } else if (key == '4') {
      result = sub_screen(set_printer_string);
    } else {
      message(key == '2' ? 18 : 2);
      done = false;
    }
  }
  menufld = caller_choice;
  return result;
}

void select_printer() {
  run_menu(kTypePage, [](int key) {
    if (key < '1' || key > '6') return false;
    pr_type1[0] = static_cast<char>(key);
    pr_type1[1] = 0;
    if (printer_code_override[0] == 'M' && prompt("Shall I reset printer codes to default values?"))
      std::strcpy(printer_code_override, "D");
    printer_defaults();
    return true;
  });
}

void set_printer_connection() {
  run_menu(kPortPage, [](int key) {
    if (key < '1' || key > '4') return false;
    pr_connect1[0] = static_cast<char>(key);
    pr_connect1[1] = 0;
    return true;
  });
}

void set_control_codes() {
  // The slots as they were: "no" to the question puts them back before the driver reloads,
  // so that edits the user refused never reach the commands.
  int16_t kept[kSlotBytes][kSlotCommands];
  for (int j = 0; j < kSlotBytes; ++j) std::copy_n(kSlots[j], kSlotCommands, kept[j]);
  bool fits = true;
  for (int i = 0; i < kSlotCommands; ++i)
    for (int j = 0; j < kSlotBytes; ++j)
      if (table1a* d = system_field(kCodesPage, kSlotBytes * i + j)) fits = bind_int16(*d, &kSlots[j][i]) && fits;
  if (!fits) {
    message(kUnusableScreen);
    return;
  }
  entry_keys({KEY_F2, KEY_ESC, KEY_F1, KEY_F10});
  for (;;) {
    show_page(kCodesPage);
    int key = scr_hdlr(0, kCodesPage);
    if (leaves(key)) break;
    if (key == KEY_F1) help();
  }
  if (prompt("Are you sure you want to change control codes?")) {
    std::strcpy(printer_code_override, "M");
    override_printer_codes();
  } else {
    for (int j = 0; j < kSlotBytes; ++j) std::copy_n(kept[j], kSlotCommands, kSlots[j]);
    printer_defaults();
  }
}

void set_printer_string() {
  if (!bind_system_text(kSetupPage, 0, pr_setup1) && system_field(kSetupPage, 0)) {
    message(kUnusableScreen);
    return;
  }
  entry_keys({KEY_ESC, KEY_ENTER, KEY_F1, KEY_F10});
  for (;;) {
    show_page(kSetupPage);
    int key = scr_hdlr(0, kSetupPage);
    if (key == KEY_ENTER || key == KEY_ESC || key == KEY_F10) return;
    if (key == KEY_F1) help();
  }
}

}  // namespace ny92
