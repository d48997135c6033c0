// The program's key codes: a key's character code (1 to 255), or for an extended key
// (read as 0 then a scan code) the scan code + 122 when the scan code is below 133, else the
// scan code itself. The one table of key codes the handlers compare against.
#pragma once
#include <cstdint>

namespace ny92 {

constexpr int key_code_of_scan(int scan) { return scan < 133 ? scan + 122 : scan; }

enum KeyCode : int16_t {
  KEY_BACKSPACE = 8, KEY_TAB = 9, KEY_ENTER = 13, KEY_ESC = 27, KEY_PLUS = 43,
  KEY_F11 = 133, KEY_SHIFT_TAB = 137, KEY_ALT_Q = 138, KEY_ALT_R = 141, KEY_ALT_T = 142,
  KEY_ALT_A = 152, KEY_ALT_S = 153, KEY_ALT_D = 154, KEY_ALT_F = 155,
  KEY_F1 = 181, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_F9, KEY_F10,
  KEY_HOME = 193, KEY_UP = 194, KEY_PGUP = 195, KEY_LEFT = 197, KEY_RIGHT = 199,
  KEY_END = 201, KEY_DOWN = 202, KEY_PGDN = 203, KEY_INS = 204, KEY_DEL = 205,
  KEY_ALT_F1 = 226, KEY_CTRL_END = 239,
  KEY_ALT_1 = 242, KEY_ALT_EQUALS = 253,  // Alt+1 .. Alt+9, Alt+0, Alt+-, Alt+= are 242 .. 253
};

static_assert(KEY_F10 == 190 && key_code_of_scan(0x3B) == KEY_F1 && key_code_of_scan(0x75) == KEY_CTRL_END);

}  // namespace ny92
