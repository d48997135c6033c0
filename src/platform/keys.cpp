// The named-key table.
#include "platform/keys.h"

#include <deque>
#include <cctype>
#include <string>
#include <vector>

namespace ny92::platform {

// Folds case first, so 'q' and 'Q' both take index 16 and give 0x10. The table runs in letter
// order, and the range check keeps digits, punctuation and bytes above 'Z' from indexing outside
// it.
uint8_t scan::of_letter(char letter) {
  static constexpr uint8_t kLetters[26] = {
      0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
      0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  int c = std::toupper(static_cast<unsigned char>(letter));
  return (c >= 'A' && c <= 'Z') ? kLetters[c - 'A'] : 0;
}

namespace {

std::vector<NamedKey> build_table() {
  // NamedKey holds only a view of its name, so generated names need an owner that outlives the
  // table. Growing a deque at the end leaves its elements in place; a vector would move them and
  // leave short names dangling.
  static std::deque<std::string> names;  // storage for generated names (stable addresses)
  std::vector<NamedKey> t = {
      {"Esc", {27, scan::Esc}},       {"Backspace", {8, scan::Backspace}},
      {"Tab", {9, scan::Tab}},        {"Shift+Tab", {0, scan::Tab}},
      {"Enter", {13, scan::Enter}},   {"Space", {32, 0x39}},
      {"Home", {0, scan::Home}},      {"Up", {0, scan::Up}},
      {"PgUp", {0, scan::PgUp}},      {"Left", {0, scan::Left}},
      {"Right", {0, scan::Right}},    {"End", {0, scan::End}},
      {"Down", {0, scan::Down}},      {"PgDn", {0, scan::PgDn}},
      {"Ins", {0, scan::Ins}},        {"Del", {0, scan::Del}},
      {"Ctrl+Left", {0, scan::CtrlLeft}}, {"Ctrl+Right", {0, scan::CtrlRight}},
      {"Ctrl+Home", {0, scan::CtrlHome}}, {"Ctrl+End", {0, scan::CtrlEnd}},
      {"Ctrl+PgUp", {0, scan::CtrlPgUp}}, {"Ctrl+PgDn", {0, scan::CtrlPgDn}},
      {"Ctrl+Up", {0, scan::CtrlUp}},     {"Ctrl+Down", {0, scan::CtrlDown}},
      {"F11", {0, scan::F11}},        {"F12", {0, scan::F12}},
      {"Shift+F11", {0, scan::ShiftF11}}, {"Shift+F12", {0, scan::ShiftF11 + 1}},
      {"Ctrl+F11", {0, scan::CtrlF11}},   {"Ctrl+F12", {0, scan::CtrlF11 + 1}},
      {"Alt+F11", {0, scan::AltF11}},     {"Alt+F12", {0, scan::AltF11 + 1}},
      {"Alt+Enter", {0, scan::Enter}},
  };
  // The view must be taken from names.back(), not from the parameter, which dies when the lambda
  // returns.
  auto add = [&](std::string name, KeyPair pair) {
    names.push_back(std::move(name));
    t.push_back({names.back(), pair});
  };
  const char* fkeys[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  for (int k = 0; k < 10; ++k) {
    std::string f = std::string("F").append(fkeys[k]);
    // The codes of F1 to F10 are consecutive in each shift state: k = 9 gives F10 as 0x3B + 9 =
    // 0x44 and Shift+F10 as 0x54 + 9 = 0x5D. F11 and F12 break the run, so they are listed by hand
    // above.
    add(f, {0, static_cast<uint8_t>(scan::F1 + k)});
    add(std::string("Shift+").append(f), {0, static_cast<uint8_t>(scan::ShiftF1 + k)});
    add(std::string("Ctrl+").append(f), {0, static_cast<uint8_t>(scan::CtrlF1 + k)});
    add(std::string("Alt+").append(f), {0, static_cast<uint8_t>(scan::AltF1 + k)});
  }
  for (char c = 'A'; c <= 'Z'; ++c) add(std::string("Alt+") + c, {0, scan::of_letter(c)});
  // The order of this string is the order of the scan codes: '0' stands at index 9, so Alt+0 is
  // 0x78 + 9 = 0x81, and '=' at index 11 gives 0x83.
  const char* top_row = "1234567890-=";
  for (int k = 0; k < 12; ++k)
    add(std::string("Alt+") + top_row[k], {0, static_cast<uint8_t>(scan::Alt1 + k)});
  return t;
}

bool iequal(std::string_view a, std::string_view b) {
  // Unequal lengths end here, which keeps b[i] in range below and stops a prefix such as "F1" from
  // matching "F10".
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::span<const NamedKey> named_keys() {
  // Built on the first call and kept until exit, so the span and the names in it stay valid for
  // callers.
  static const std::vector<NamedKey> table = build_table();
  return table;
}

std::optional<KeyPair> key_by_name(std::string_view name) {
  for (const NamedKey& k : named_keys())
    if (iequal(k.name, name)) return k.pair;
  return std::nullopt;
}

// Both halves of the pair must match: Enter and Alt+Enter share scan code 0x1C and differ only in
// 13 against 0. The view returned points at the table's own name storage, not at a copy.
std::optional<std::string_view> key_name(KeyPair pair) {
  for (const NamedKey& k : named_keys())
    if (k.pair == pair) return k.name;
  return std::nullopt;
}

}  // namespace ny92::platform
