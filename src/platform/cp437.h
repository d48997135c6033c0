// Code page 437, the character set of the screens, the files and the printers, and its
// fixed mapping to Unicode. Every byte 0-255 has a glyph (0 shows as a blank).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace ny92::platform {

char32_t cp437_to_unicode(uint8_t byte);
// The byte for a Unicode character, or -1 when code page 437 has none.
int unicode_to_cp437(char32_t ch);
// True for the letters of the code page: A-Z, a-z, the accented Latin letters, the Greek
// letters and the ordinal and superscript letters (ª º ⁿ).
bool cp437_is_letter(uint8_t byte);

void append_utf8(std::string& out, char32_t ch);
std::string cp437_to_utf8(std::string_view bytes);
// Converts UTF-8 text to code page 437; false (out unspecified) on malformed UTF-8 or a
// character code page 437 does not have.
bool utf8_to_cp437(std::string_view text, std::string& out);

}  // namespace ny92::platform
