// The print menu (page 2 of "NYSCRN2.S92") and the print format screen (page 8).
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "tools/option_values.h"
#include "print/print_drv.h"
#include "print/print_run.h"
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

constexpr int kMenuPage = 2, kFormatPage = 8;
constexpr int kPrintSelect = KEY_F2, kLeft = KEY_F10;

// The rectangle a sub-screen of the print menu draws in; put back after it.
constexpr int kTop = 3, kLeftCol = 13, kBottom = 22, kRight = 78;
// Room for 20 rows of 66 columns at two bytes a cell, 2640 bytes. There is one buffer, so a
// sub-screen must not open another through sub_screen.
char window[(kBottom - kTop + 1) * (kRight - kLeftCol + 1) * 2];

char shown_printer[13], shown_format[26];

void fill_menu_fields() {
  new_str(shown_printer, printer_name(pr_type1[0]), 12);
  // Values not tested here fall through to the last name: "Graphic; " for pr_opt2, "Laser" for
  // pr_opt5.
  const char* main = pr_opt2[0] == '1' ? "Draft; " : pr_opt2[0] == '2' ? "Data Only; "
                   : pr_opt2[0] == '3' ? "Laser; " : "Graphic; ";
  const char* supp = pr_opt5[0] == '1' ? "Substitute" : pr_opt5[0] == '2' ? "Data Only" : "Laser";
  // The longest pair, "Data Only; " with "Substitute", takes 21 characters, within both this
  // buffer and the 25 shown.
  char text[40];
  std::strcpy(text, main);
  std::strcat(text, supp);
  new_str(shown_format, text, 25);
  bind_system_text(kMenuPage, 0, shown_printer);
  bind_system_text(kMenuPage, 1, shown_format);
}

void show_menu() {
  set_addr(0);
  menu_keys();
  fill_menu_fields();
  fk_dsply();
  scr_attr = c_windowtext;
  scr_dsply(0, kMenuPage, 1);
}

// Runs a sub-screen over the print menu, the menu's rectangle put back after it.
template <typename Screen>
void sub_screen(Screen screen) {
  savescreen(kTop, kLeftCol, kBottom, kRight, window);
  screen();
  restorescreen(kTop, kLeftCol, kBottom, kRight, window);
}

}  // namespace

int16_t alignment_value(const char* text) {
  int v = parm_decimal(text, static_cast<int>(std::strlen(text)));
  // Clamped before the cast, so 40000 becomes 32767 instead of wrapping to a negative shift.
  return static_cast<int16_t>(std::clamp(v, int{INT16_MIN}, int{INT16_MAX}));
}

void print_format() {
  set_addr(0);
  // A field that does not fit its variable refuses the page (a screen file not to be used).
  bool fits = true;
  int i = 0;
  auto bind = [&](auto& var) {
    // A failed bind counts only when the page has a field at that index. The index advances either
    // way, so later variables keep their places.
    if (!bind_system_text(kFormatPage, i, var) && system_field(kFormatPage, i)) fits = false;
    ++i;
  };
  // The order is the page's field order: pr_opt2 binds to field 0, pr_opt11 to field 11. Moving
  // one shifts the rest.
  bind(pr_opt2), bind(pr_opt5), bind(pr_opt7), bind(pr_opt12), bind(pr_opt13), bind(pr_opt10);
  bind(d_output), bind(pr_opt14), bind(pr_opt3), bind(horiz_in), bind(vert_in), bind(pr_opt11);
  if (!fits) {
    message(kUnusableScreen);
    return;
  }
  clear_key();
  ftbl[1] = 1;
  ftbl[2] = 2;
  ftbl[10] = 4;
  ekey[0] = KEY_F2;
  ekey[1] = KEY_ESC;
  ekey[2] = KEY_F1;
  ekey[3] = KEY_F10;
  eop_key = 0;
  page_adv = 0;
  for (;;) {
    fk_dsply();
    scr_attr = c_windowtext;
    scr_dsply(0, kFormatPage, 1);
    int key = scr_hdlr(0, kFormatPage);
    if (key == KEY_ESC || key == 'Q' || key == 'q' || key == KEY_F2 || key == KEY_F10) break;
    if (key == KEY_F1) help();
  }
  // Reached by every key that ends the loop, Esc included, so the numbers follow the texts as they
  // were left.
  horiz_adj = alignment_value(horiz_in);
  vert_adj = alignment_value(vert_in);
}

int print_sel() {
  if (!load_system_screen(printscr)) {
    message(10);
    load_system_screen(menuscr);
    return kLeft;
  }
  scr_attr = c_normtext;
  scr_scrup(0, 3, 1, 22, 80);
  show_menu();
  menufld = 0;
  int result = kLeft;
  for (bool done = false; !done;) {
    int key = menu_hdlr(kMenuPage);
    switch (key) {
      case KEY_ESC: case KEY_F10: case 'Q': case 'q':
        done = true;
        break;
      case '1': {
        // Taken from the current menufld before the sub-screen runs, and stored only once the menu
        // is redrawn.
        int next = next_choice(kMenuPage, menufld);
        // The printer screen runs again for as long as it returns '1', the rectangle saved and
        // restored each time.
        while (true) {
          char used = ' ';
          sub_screen([&] { used = define_printer(); });
          if (used != '1') break;
        }
        show_menu();
        menufld = static_cast<int16_t>(next);
        break;
      }
      case '2': {
        int next = next_choice(kMenuPage, menufld);
        sub_screen(print_format);
        // Sets the menu's keys again after print_format replaced them, and rebuilds the format
        // text from the options just edited.
        show_menu();
        menufld = static_cast<int16_t>(next);
        break;
      }
      case '3': case '4':
        // Choice 3 stores "1", which makes print_loop mark every form; choice 4 stores "2", which
        // makes it open the forms list first.
        new_str(pr_opt1, key == '3' ? "1" : "2", 1);
        result = kPrintSelect;
        done = true;
        break;
      default:
        message(2);
    }
  }
  load_system_screen(menuscr);
  return result;
}

}  // namespace ny92
