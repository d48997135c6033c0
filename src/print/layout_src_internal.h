// Pieces of the layout source compiler and dump shared between their files: the texts of a
// layout (literal characters and dictionary words) and the byte-stream rules.
#pragma once
#include <string>
#include <string_view>

namespace ny92::layoutsrc {

// A byte a layout prints as a character: 0x00 to 0x7E and the box-drawing characters 0xB0
// to 0xDB (0x7F to 0xAF are words, 0xDC and above commands).
bool literal_byte(unsigned char b);
// A byte that stands for a dictionary word (0x7F, the arrow, to 0xAF).
bool word_byte(unsigned char b);

// The bytes of a quoted text's inside: literal characters (UTF-8, converted to code page
// 437) with the dictionary words replaced by their codes, the longest word first, within each
// run between breaks; escapes \" \\ \{ \| (a break) \xNN (a literal byte); {WORD}, {arrow}
// and {NNN} (127 to 175) for one word code. false with error.
bool text_bytes(std::string_view inner, std::string& out, std::string& error);

// The quoted source of a run of literal and word bytes whose compilation gives the same run.
std::string text_source(std::string_view run);

// The one byte of a one-character text (a character, or an escape \" \\ \{ \xNN); false with
// error for anything else.
bool char_byte(std::string_view inner, unsigned char& b, std::string& error);
// The quoted source of one character byte.
std::string char_source(unsigned char b);

}  // namespace ny92::layoutsrc
