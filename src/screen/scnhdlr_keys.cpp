// Key tables of the active screen, key reading and key classification.
#include "screen/scnhdlr_keys.h"

#include "forms/NYroot.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "screen/keycodes.h"
#include "tools/ctools.h"

namespace ny92 {

// Holds the tables that say which keys end field entry, reads keys and sorts them into classes. A
// screen's tables are set first, for instance by menu_keys; key_typ then consults them for each
// key data_entry gets from read_key, and data_entry returns a key of class -1 negated.
int16_t ekey[kExitKeys];
int16_t ftbl[kFkeySlots];
int16_t eop_key = 0;
char page_adv = 0;
int16_t menufld = 0;

void clear_key() {
  for (int16_t& k : ekey) k = 0;
  for (int k = 1; k <= 10; ++k) ftbl[k] = 0;
}

void menu_keys() {
  clear_key();
  ftbl[10] = 4;
  ekey[0] = KEY_ENTER;
  ekey[1] = KEY_ESC;
  eop_key = 0;
  page_adv = 0;
}

int read_key() {
  wait_for_keyboardhit();
  int c = platform::getch();
  // A 0 from getch announces an extended key, whose scan code the next getch delivers.
  if (c == 0) c = key_code_of_scan(platform::getch());
  return c;
}

namespace {

bool in_ekey(int key) {
  if (key == 0) return false;  // 0 marks an empty slot, never a key
  for (int16_t k : ekey)
    if (k == key) return true;
  return false;
}

int field_width(int field) { return field >= 0 && field < kMaxItems ? actd[field].len : 0; }

}  // namespace

int key_typ(int key, int field) {
  if (in_ekey(key)) return -1;
  if (key >= '0' && key <= '9') return 1;
  if ((key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z')) return 2;
  if (key == ' ') return 3;
  if (key >= KEY_F1 && key <= KEY_F10 && ftbl[key - KEY_F1 + 1] != 0) return -1;
  // Every other character the code page shows is typed text: accented letters are letters,
  // symbols and line-drawing characters punctuation.
  if (key > ' ' && is_char_key(key)) return platform::cp437_is_letter(static_cast<uint8_t>(key)) ? 2 : 4;
  bool edit_key = key == KEY_TAB || key == KEY_SHIFT_TAB || key == KEY_HOME || key == KEY_END;
  if (edit_key && field_width(field) >= 30) return 0;
  switch (key) {
    case KEY_TAB: case KEY_ENTER: case KEY_SHIFT_TAB: case KEY_HOME:
    case KEY_UP: case KEY_END: case KEY_DOWN:
      return 5;
    case KEY_PGUP: case KEY_PGDN:
      return page_adv == 1 ? 5 : 0;
    default:
      return 0;
  }
}

}  // namespace ny92
