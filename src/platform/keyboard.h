// The keyboard as DOS and the BIOS offer it: "is a key waiting", reading a key the way
// getch() does (an extended key reads as 0, then its scan code), and the shift-state byte
// the BIOS keeps at 0040:0017. A terminal cannot report lock states, so that byte belongs to
// the program: it starts at 0 and changes only when the program writes it.
#pragma once
#include <cstdint>

#include "platform/backend.h"

namespace ny92::platform {

// Bits of the shift-state byte.
constexpr uint8_t kShiftRight = 0x01, kShiftLeft = 0x02, kNumLock = 0x20, kCapsLock = 0x40,
                  kInsertMode = 0x80;

// True when a key is waiting; waits up to timeout_ms for one first (0: only look).
// Shows the screen first, so whatever was drawn is visible while the user decides.
bool key_waiting(int timeout_ms = 0);

// The next character code, like getch(): for an extended key 0 now and the scan code on the
// next call. Waits as long as it takes.
int getch();

// The whole next key as the BIOS returns it.
KeyPair read_key_pair();

uint8_t& shift_state();

// Forget any key read ahead (after a backend change).
void keyboard_reset();

// The bell.
void beep();

}  // namespace ny92::platform
