// The key decoder's state machine and its tables of terminal sequences.
#include "platform/keydecode.h"

#include <optional>
#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace ny92::platform {
namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr size_t kMaxSequence = 32;  // longer parameter strings are swallowed unread

enum class Mod { None, Shift, Ctrl, Alt };

// The xterm modifier parameter (1 + shift 1, alt 2, ctrl 4, meta 8) as the one modifier a
// BIOS honours: Alt before Ctrl before Shift.
Mod mod_of(int param) {
  int bits = param > 1 ? param - 1 : 0;
  if (bits & (2 | 8)) return Mod::Alt;
  if (bits & 4) return Mod::Ctrl;
  if (bits & 1) return Mod::Shift;
  return Mod::None;
}

// Function key n (1-12) with a modifier.
KeyPair fkey(int n, Mod m) {
  if (n <= 10) {
    const uint8_t base[] = {scan::F1, scan::ShiftF1, scan::CtrlF1, scan::AltF1};
    return {0, static_cast<uint8_t>(base[static_cast<int>(m)] + n - 1)};
  }
  const uint8_t base[] = {scan::F11, scan::ShiftF11, scan::CtrlF11, scan::AltF11};
  return {0, static_cast<uint8_t>(base[static_cast<int>(m)] + n - 11)};
}

enum class Nav { Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del };

// An editing or cursor key with a modifier (Shift leaves these keys unchanged).
KeyPair nav(Nav k, Mod m) {
  struct Scans { uint8_t plain, ctrl, alt; };
  static constexpr Scans kScans[] = {
      {scan::Home, scan::CtrlHome, 0x97}, {scan::Up, scan::CtrlUp, 0x98},
      {scan::PgUp, scan::CtrlPgUp, 0x99}, {scan::Left, scan::CtrlLeft, 0x9B},
      {scan::Right, scan::CtrlRight, 0x9D}, {scan::End, scan::CtrlEnd, 0x9F},
      {scan::Down, scan::CtrlDown, 0xA0}, {scan::PgDn, scan::CtrlPgDn, 0xA1},
      {scan::Ins, 0x92, 0xA2},            {scan::Del, 0x93, 0xA3}};
  const Scans& s = kScans[static_cast<int>(k)];
  return {0, m == Mod::Alt ? s.alt : m == Mod::Ctrl ? s.ctrl : s.plain};
}

// A byte below 0x80 typed on its own. Keys the key table names get its pair; control
// characters carry their letter's scan code; other characters have scan code 0.
KeyPair plain_key(uint8_t b) {
  switch (b) {
    case 0x0D: case 0x0A: return {13, scan::Enter};
    case 0x09: return {9, scan::Tab};
    case 0x08: case 0x7F: return {8, scan::Backspace};
    case 0x1B: return {27, scan::Esc};
    case 0x00: return {0, 0x03};  // Ctrl+@
    case 0x1C: return {0x1C, 0x2B};
    case 0x1D: return {0x1D, 0x1B};
    case 0x1E: return {0x1E, 0x07};
    case 0x1F: return {0x1F, 0x0C};
    case ' ': return {32, 0x39};
    default: break;
  }
  if (b < 0x20) return {b, scan::of_letter(static_cast<char>('A' + b - 1))};
  return {b, 0};
}

// Alt with a byte below 0x80 (the terminal sent ESC, then the byte). Punctuation takes the
// scan code of its key on a US keyboard; a shifted character that of the unshifted key.
KeyPair alt_key(uint8_t b) {
  if (uint8_t s = scan::of_letter(static_cast<char>(b))) return {0, s};
  static constexpr std::string_view kTopRow = "1234567890-=", kTopShifted = "!@#$%^&*()_+";
  if (auto i = kTopRow.find(static_cast<char>(b)); i != std::string_view::npos)
    return {0, static_cast<uint8_t>(scan::Alt1 + i)};
  if (auto i = kTopShifted.find(static_cast<char>(b)); i != std::string_view::npos)
    return {0, static_cast<uint8_t>(scan::Alt1 + i)};
  struct Punct { char a, b; uint8_t scan; };
  static constexpr Punct kPunct[] = {{'[', '{', 0x1A}, {']', '}', 0x1B}, {';', ':', 0x27},
                                     {'\'', '"', 0x28}, {'`', '~', 0x29}, {'\\', '|', 0x2B},
                                     {',', '<', 0x33}, {'.', '>', 0x34}, {'/', '?', 0x35}};
  for (const Punct& p : kPunct)
    if (b == p.a || b == p.b) return {0, p.scan};
  switch (b) {
    case 0x0D: case 0x0A: return {0, scan::Enter};
    case 0x09: return {0, scan::Tab};  // the Linux console's Shift+Tab (also Alt+Tab)
    case 0x08: case 0x7F: return {0, scan::Backspace};
    default: break;
  }
  if (b >= 0x01 && b <= 0x1A) return {0, scan::of_letter(static_cast<char>('A' + b - 1))};
  return plain_key(b);
}

// A key reported by its Unicode code and modifiers (CSI u, xterm's modifyOtherKeys).
std::optional<KeyPair> coded_key(int code, Mod m) {
  if (code < 0) return std::nullopt;
  if (code >= 0x80) {
    int b = unicode_to_cp437(static_cast<char32_t>(code));
    if (b < 0) return std::nullopt;
    return KeyPair{static_cast<uint8_t>(b), 0};
  }
  auto b = static_cast<uint8_t>(code);
  if (m == Mod::Alt) return alt_key(b);
  if (b == 9 && m == Mod::Shift) return KeyPair{0, scan::Tab};
  if (m == Mod::Ctrl && ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')))
    return plain_key(static_cast<uint8_t>(b & 0x1F));
  if (m == Mod::Shift && b >= 'a' && b <= 'z') return plain_key(static_cast<uint8_t>(b - 32));
  return plain_key(b);
}

// Numeric parameters of a CSI or SS3 sequence; empty fields are -1. nullopt when the string
// holds anything else (private markers, sub-parameters, intermediates): no key we know.
std::optional<std::vector<int>> parse_params(std::string_view s) {
  std::vector<int> out;
  if (s.empty()) return out;
  int value = -1;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      if (value > 65535) return std::nullopt;
    } else if (c == ';') {
      out.push_back(value);
      value = -1;
    } else {
      return std::nullopt;
    }
  }
  out.push_back(value);
  return out;
}

// The modifier of a letter-final sequence: "1;5A" (xterm), or a lone "5A" (older forms).
Mod letter_mod(const std::vector<int>& p) {
  if (p.size() >= 2) return mod_of(p[1]);
  if (p.size() == 1) return mod_of(p[0]);
  return Mod::None;
}

std::optional<KeyPair> cursor_letter(char f, Mod m) {
  switch (f) {
    case 'A': return nav(Nav::Up, m);
    case 'B': return nav(Nav::Down, m);
    case 'C': return nav(Nav::Right, m);
    case 'D': return nav(Nav::Left, m);
    case 'H': return nav(Nav::Home, m);
    case 'F': return nav(Nav::End, m);
    case 'P': case 'Q': case 'R': case 'S': return fkey(f - 'P' + 1, m);
    default: return std::nullopt;
  }
}

// "ESC [ n ~" and rxvt's "n $" (Shift), "n ^" (Ctrl), "n @" (Ctrl+Shift).
std::optional<KeyPair> tilde_key(int n, Mod m) {
  switch (n) {
    case 1: case 7: return nav(Nav::Home, m);
    case 2: return nav(Nav::Ins, m);
    case 3: return nav(Nav::Del, m);
    case 4: case 8: return nav(Nav::End, m);
    case 5: return nav(Nav::PgUp, m);
    case 6: return nav(Nav::PgDn, m);
    default: break;
  }
  if (n >= 11 && n <= 15) return fkey(n - 10, m);
  if (n >= 17 && n <= 21) return fkey(n - 11, m);
  if (n == 23 || n == 24) return fkey(n - 12, m);
  // F13-F20 of rxvt and the VT220: Shift+F3 to Shift+F10.
  static constexpr int kShifted[] = {25, 26, 28, 29, 31, 32, 33, 34};
  for (int i = 0; i < 8; ++i)
    if (n == kShifted[i]) return fkey(3 + i, m == Mod::None ? Mod::Shift : m);
  return std::nullopt;
}

std::optional<KeyPair> csi_key(std::string_view params, char final) {
  auto p = parse_params(params);
  if (!p) return std::nullopt;
  int p0 = p->empty() ? -1 : (*p)[0];
  switch (final) {
    case '~': case '$': case '^': case '@': {
      Mod m = final == '$' ? Mod::Shift : final == '~' ? Mod::None : Mod::Ctrl;
      if (final == '~' && p->size() >= 2) m = mod_of((*p)[1]);
      if (final == '~' && p0 == 27 && p->size() >= 3) return coded_key((*p)[2], m);
      return tilde_key(p0, m);
    }
    case 'Z': return KeyPair{0, scan::Tab};
    case 'a': return nav(Nav::Up, Mod::None);  // rxvt Shift+arrows
    case 'b': return nav(Nav::Down, Mod::None);
    case 'c': return nav(Nav::Right, Mod::None);
    case 'd': return nav(Nav::Left, Mod::None);
    case 'u': return coded_key(p0, p->size() >= 2 ? mod_of((*p)[1]) : Mod::None);
    default: return cursor_letter(final, letter_mod(*p));
  }
}

std::optional<KeyPair> ss3_key(std::string_view params, char final) {
  auto p = parse_params(params);
  if (!p) return std::nullopt;
  if (final >= 'p' && final <= 'y') return plain_key(static_cast<uint8_t>('0' + final - 'p'));
  switch (final) {
    case 'n': return plain_key('.');
    case 'M': return plain_key('\r');
    case 'k': return plain_key('+');
    case 'm': return plain_key('-');
    case 'j': return plain_key('*');
    case 'o': return plain_key('/');
    case 'X': return plain_key('=');
    case 'l': return plain_key(',');
    case 'I': return plain_key('\t');
    case 'a': return nav(Nav::Up, Mod::Ctrl);  // rxvt Ctrl+arrows
    case 'b': return nav(Nav::Down, Mod::Ctrl);
    case 'c': return nav(Nav::Right, Mod::Ctrl);
    case 'd': return nav(Nav::Left, Mod::Ctrl);
    default: return cursor_letter(final, letter_mod(*p));
  }
}

}  // namespace

void KeyDecoder::feed(uint8_t b, int64_t now) {
  tick(now);
  switch (state_) {
    case State::Ground: ground(b, now); break;
    case State::Esc: after_esc(b, now); break;
    case State::Csi: case State::Ss3: in_sequence(b, now); break;
    case State::LinuxFkey: linux_fkey(b, now); break;
    case State::Utf8: utf8(b, now); break;
  }
}

void KeyDecoder::feed(std::string_view bytes, int64_t now) {
  for (char c : bytes) feed(static_cast<uint8_t>(c), now);
}

int64_t KeyDecoder::deadline() const {
  switch (state_) {
    case State::Esc: case State::Csi: case State::Ss3: case State::LinuxFkey:
      return last_ + delay_;
    default:
      return kNoDeadline;
  }
}

void KeyDecoder::tick(int64_t now) {
  if (deadline() == kNoDeadline || now < deadline()) return;
  // Time ran out: ESC alone is Esc; ESC [ and ESC O alone are Alt+[ and Alt+O; a sequence
  // cut short is dropped.
  if (state_ == State::Esc) emit(plain_key(kEsc));
  else if (state_ == State::Csi && seq_.empty()) emit(alt_key('['));
  else if (state_ == State::Ss3 && seq_.empty()) emit(alt_key('O'));
  state_ = State::Ground;
  seq_.clear();
}

bool KeyDecoder::pop(KeyPair& out) {
  if (keys_.empty()) return false;
  out = keys_.front();
  keys_.pop_front();
  return true;
}

void KeyDecoder::reset() {
  state_ = State::Ground;
  seq_.clear();
  need_ = 0;
  keys_.clear();
}

void KeyDecoder::ground(uint8_t b, int64_t now) {
  if (b == kEsc) {
    state_ = State::Esc;
    last_ = now;
  } else if (b >= 0xC2 && b <= 0xF4) {
    state_ = State::Utf8;
    need_ = b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    cp_ = b & (b < 0xE0 ? 0x1F : b < 0xF0 ? 0x0F : 0x07);
    min_ = need_ == 1 ? 0x80 : need_ == 2 ? 0x800 : 0x10000;
  } else if (b < 0x80) {
    emit(plain_key(b));
  }  // stray continuation bytes and bytes no UTF-8 lead can be are dropped
}

void KeyDecoder::after_esc(uint8_t b, int64_t now) {
  last_ = now;
  seq_.clear();
  if (b == '[') { state_ = State::Csi; return; }
  if (b == 'O') { state_ = State::Ss3; return; }
  if (b == kEsc) { emit(plain_key(kEsc)); return; }  // the first ESC was the Esc key
  state_ = State::Ground;
  if (b >= 0x80) ground(b, now);  // Alt with a non-ASCII character: the character
  else emit(alt_key(b));
}

void KeyDecoder::in_sequence(uint8_t b, int64_t now) {
  last_ = now;
  bool csi = state_ == State::Csi;
  if (b >= 0x20 && b <= 0x3F && !(csi && b == '$')) {  // parameters and intermediates
    if (seq_.size() < kMaxSequence) seq_ += static_cast<char>(b);
    else seq_[0] = '!';  // too long: mark as unknown, keep consuming to the final byte
    return;
  }
  if ((b >= 0x40 && b <= 0x7E) || b == '$') {
    if (csi && b == '[' && seq_.empty()) { state_ = State::LinuxFkey; return; }
    auto key = csi ? csi_key(seq_, static_cast<char>(b)) : ss3_key(seq_, static_cast<char>(b));
    if (key) emit(*key);
    state_ = State::Ground;
    seq_.clear();
    return;
  }
  abort_and_refeed(b, now);
}

void KeyDecoder::linux_fkey(uint8_t b, int64_t now) {
  last_ = now;
  if (b >= 'A' && b <= 'E') { emit(fkey(b - 'A' + 1, Mod::None)); state_ = State::Ground; return; }
  if (b >= 0x40 && b <= 0x7E) { state_ = State::Ground; return; }
  abort_and_refeed(b, now);
}

// A byte that cannot continue the pending sequence: the sequence is dropped, the byte read
// afresh (an ESC starts a new sequence, anything else is a key).
void KeyDecoder::abort_and_refeed(uint8_t b, int64_t now) {
  state_ = State::Ground;
  seq_.clear();
  ground(b, now);
}

void KeyDecoder::utf8(uint8_t b, int64_t now) {
  if ((b & 0xC0) != 0x80) {  // cut short: the partial character is dropped
    state_ = State::Ground;
    ground(b, now);
    return;
  }
  cp_ = (cp_ << 6) | (b & 0x3F);
  if (--need_ > 0) return;
  state_ = State::Ground;
  if (cp_ < min_ || cp_ > 0x10FFFF || (cp_ >= 0xD800 && cp_ <= 0xDFFF)) return;
  int byte = unicode_to_cp437(cp_);
  if (byte >= 0) emit({static_cast<uint8_t>(byte), 0});
}

}  // namespace ny92::platform
