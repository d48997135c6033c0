// The program's key codes, the one table the handlers compare against. A typed character
// has its code page 437 code (1 to 255). An extended key (read as 0, then a scan code) has
// kExtendedKey + its DOS key code: the scan code + 122 when the scan code is below 133, else
// the scan code itself (F1 = 256 + 181). Extended keys thus lie above 255, so no typed
// character (an accented letter, a symbol) can ever be taken for a command key.
#pragma once
#include <cstdint>

namespace ny92 {

constexpr int kExtendedKey = 256;

constexpr int key_code_of_scan(int scan) {
  return kExtendedKey + (scan < 133 ? scan + 122 : scan);
}
// A key that stands for a character (1 to 255, the code page 437 code), not a command.
constexpr bool is_char_key(int key) { return key > 0 && key < kExtendedKey; }

enum KeyCode : int16_t {
  KEY_BACKSPACE = 8, KEY_TAB = 9, KEY_ENTER = 13, KEY_ESC = 27, KEY_PLUS = 43,
  KEY_F11 = kExtendedKey + 133, KEY_SHIFT_TAB = kExtendedKey + 137,
  KEY_ALT_Q = kExtendedKey + 138, KEY_ALT_R = kExtendedKey + 141, KEY_ALT_T = kExtendedKey + 142,
  KEY_ALT_A = kExtendedKey + 152, KEY_ALT_S = kExtendedKey + 153, KEY_ALT_D = kExtendedKey + 154,
  KEY_ALT_F = kExtendedKey + 155,
  KEY_F1 = kExtendedKey + 181, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_F9,
  KEY_F10,
  KEY_HOME = kExtendedKey + 193, KEY_UP = kExtendedKey + 194, KEY_PGUP = kExtendedKey + 195,
  KEY_LEFT = kExtendedKey + 197, KEY_RIGHT = kExtendedKey + 199, KEY_END = kExtendedKey + 201,
  KEY_DOWN = kExtendedKey + 202, KEY_PGDN = kExtendedKey + 203, KEY_INS = kExtendedKey + 204,
  KEY_DEL = kExtendedKey + 205,
  KEY_ALT_F1 = kExtendedKey + 226, KEY_CTRL_END = kExtendedKey + 239,
  // Alt+1 .. Alt+9, Alt+0, Alt+-, Alt+= are KEY_ALT_1 .. KEY_ALT_EQUALS
  KEY_ALT_1 = kExtendedKey + 242, KEY_ALT_EQUALS = kExtendedKey + 253,
};

static_assert(KEY_F10 == kExtendedKey + 190 && key_code_of_scan(0x3B) == KEY_F1 &&
              key_code_of_scan(0x75) == KEY_CTRL_END && key_code_of_scan(0x85) == KEY_F11);

}  // namespace ny92
