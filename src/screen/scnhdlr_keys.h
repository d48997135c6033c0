// Key reading and the key tables of the active screen: the exit keys, the function-key
// labels, the end-of-page key, page advance and the current menu choice, and the class of a
// key for the field being entered.
#pragma once
#include <cstdint>

namespace ny92 {

constexpr int kExitKeys = 25;   // ekey slots
constexpr int kFkeySlots = 11;  // ftbl: entries 1 to 10 are F1 to F10

// Exit keys of the active screen: keys that end field entry and go back to the caller;
// 0 is an empty slot.
extern int16_t ekey[kExitKeys];
// ftbl[k] = label index (into fk_label / fk_help) of function key Fk, 0 = inactive, blank.
extern int16_t ftbl[kFkeySlots];
// Key the data-entry screen handler returns when the cursor wraps to the page's first field;
// 0 = none.
extern int16_t eop_key;
// 1: PgUp and PgDn move between the pages of a data-entry screen.
extern char page_adv;
// Text-item index of the current menu or list choice; 0 = start at the page's first choice.
extern int16_t menufld;

// The key tables of a menu: only F10 ("Return") labelled; Enter and Esc end it.
void menu_keys();

// Empties ekey (all slots) and ftbl (entries 1 to 10). eop_key, page_adv and menufld are
// left as they are.
void clear_key();

// Waits for a key (clock and lock indicators kept current, a shown message cleared) and
// returns its code (screen/keycodes.h): the character code 1 to 255, or for an extended key
// key_code_of_scan of its scan code, above 255.
int read_key();

// Class of `key` for field descriptor `field` of the active screen (actd):
// -1 exit key (in ekey, or an active F1-F10), 1 digit, 2 letter (accented letters of the
// code page too), 3 blank, 4 other printable character (any code 33 to 255 that is not a
// letter or digit), 5 movement key, 0 anything else (control characters, extended keys). Tab, Shift+Tab, Home and End are 0 in a field
// 30 or more wide (they move within it). An index outside the arrays counts as width 0.
int key_typ(int key, int field);

}  // namespace ny92
