// The code page 437 table and UTF-8 conversion.
#include "platform/cp437.h"

#include <array>
#include <unordered_map>

namespace ny92::platform {
namespace {

// Glyphs of bytes 0-31 and 127-255; 32-126 are ASCII. Byte 0 shows as a blank.
constexpr char32_t kLow[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
// Indexed by byte - 127, so byte 127 is entry 0 and byte 255 is entry 128. The number after a row
// is the byte of its first entry.
constexpr char32_t kHigh[129] = {
    0x2302,  // 127
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Inverse of cp437_to_unicode, built on the first call and shared by later ones.
const std::unordered_map<char32_t, uint8_t>& reverse_table() {
  static const std::unordered_map<char32_t, uint8_t> table = [] {
    std::unordered_map<char32_t, uint8_t> t;
    // Counts down so that the lower byte would win if two shared a glyph. Byte 0 is left out
    // because its blank is the same character as the space, 0x20.
    for (int b = 255; b >= 1; --b) t[cp437_to_unicode(static_cast<uint8_t>(b))] = static_cast<uint8_t>(b);
    t[0x0020] = 0x20;
    return t;
  }();
  return table;
}

}  // namespace

bool cp437_is_letter(uint8_t b) {
  if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) return true;
  // The gaps are symbols: 0x9B-0x9E are currency signs, 0xEC is infinity and 0xEF is the
  // intersection sign.
  return (b >= 0x80 && b <= 0x9A) || (b >= 0x9F && b <= 0xA7) || (b >= 0xE0 && b <= 0xEB) ||
         b == 0xED || b == 0xEE || b == 0xFC;
}

char32_t cp437_to_unicode(uint8_t byte) {
  if (byte < 32) return kLow[byte];
  if (byte < 127) return byte;
  return kHigh[byte - 127];
}

// Control characters U+0000-U+001F and U+007F give -1, line feed included: the bytes of those
// values stand for glyphs, so the table has no such keys.
int unicode_to_cp437(char32_t ch) {
  if (ch >= 32 && ch < 127) return static_cast<int>(ch);
  const auto& t = reverse_table();
  auto it = t.find(ch);
  return it == t.end() ? -1 : it->second;
}

void append_utf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    // U+2554 becomes E2 95 94: the top 4 bits, then two groups of 6.
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string cp437_to_utf8(std::string_view bytes) {
  std::string out;
  // A lower bound only: glyphs outside ASCII take two or three bytes, so the string may still
  // grow.
  out.reserve(bytes.size());
  for (unsigned char b : bytes) append_utf8(out, cp437_to_unicode(b));
  return out;
}

// The text must not view out's own buffer, which is cleared before reading starts.
bool utf8_to_cp437(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size();) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    char32_t ch;
    int extra;
    // The lead byte gives the top bits and the number of continuation bytes. A stray continuation
    // byte (0x80-0xBF) or 0xF8 and above matches no case and fails.
    if (b < 0x80) { ch = b; extra = 0; }
    else if ((b & 0xE0) == 0xC0) { ch = b & 0x1F; extra = 1; }
    else if ((b & 0xF0) == 0xE0) { ch = b & 0x0F; extra = 2; }
    else if ((b & 0xF8) == 0xF0) { ch = b & 0x07; extra = 3; }
    else return false;
    // Must come before the loop, which reads up to text[i + extra]. With 3 bytes of text, a
    // three-byte lead at index 1 fails, as 1 + 2 reaches the size.
    if (i + extra >= text.size() && extra > 0) return false;
    for (int k = 1; k <= extra; ++k) {
      unsigned char c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      // E2 95 94 goes 0x2, 0x95, 0x2554, which is then stored as byte 0xC9.
      ch = (ch << 6) | (c & 0x3F);
    }
    i += extra + 1;
    int byte = unicode_to_cp437(ch);
    if (byte < 0) return false;
    out += static_cast<char>(byte);
  }
  return true;
}

}  // namespace ny92::platform
