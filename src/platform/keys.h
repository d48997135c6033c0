// Named keys and the BIOS pair each one produces. The one table of keys below the program:
// the terminal decoder produces these pairs, key scripts name them, and the program's key
// codes (a character code, or scan code + 122 for extended keys) follow from them.
#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "platform/backend.h"

namespace ny92::platform {

struct NamedKey {
  std::string_view name;  // as key scripts write it: "F1", "Alt+Q", "Shift+Tab"
  KeyPair pair;
};

// Every named key (ordinary printable characters are not listed: they are themselves).
std::span<const NamedKey> named_keys();

// Case-insensitive lookup by name; also "Alt+X" for any letter or digit.
std::optional<KeyPair> key_by_name(std::string_view name);

// The name of a pair when the table has one (for messages and test output).
std::optional<std::string_view> key_name(KeyPair pair);

// BIOS scan codes the decoder and the tables use.
namespace scan {
constexpr uint8_t Esc = 0x01, Backspace = 0x0E, Tab = 0x0F, Enter = 0x1C;
constexpr uint8_t F1 = 0x3B, F10 = 0x44, F11 = 0x85, F12 = 0x86;
constexpr uint8_t ShiftF1 = 0x54, CtrlF1 = 0x5E, AltF1 = 0x68;  // F1..F10 follow in order
constexpr uint8_t ShiftF11 = 0x87, CtrlF11 = 0x89, AltF11 = 0x8B;  // F12 one above
constexpr uint8_t Home = 0x47, Up = 0x48, PgUp = 0x49, Left = 0x4B, Right = 0x4D, End = 0x4F,
                  Down = 0x50, PgDn = 0x51, Ins = 0x52, Del = 0x53;
constexpr uint8_t CtrlLeft = 0x73, CtrlRight = 0x74, CtrlEnd = 0x75, CtrlPgDn = 0x76,
                  CtrlHome = 0x77, CtrlPgUp = 0x84, CtrlUp = 0x8D, CtrlDown = 0x91;
constexpr uint8_t Alt1 = 0x78;  // Alt+1 .. Alt+9, Alt+0, Alt+-, Alt+= are 0x78 .. 0x83
constexpr uint8_t KeypadEnter = 0xE0;
// Scan code of the key that carries a letter (for Alt+letter), 0 for a non-letter.
uint8_t of_letter(char letter);
}  // namespace scan

}  // namespace ny92::platform
