// The display dictionary: one-byte codes 127 to 175 that stand for the arrow glyph and for
// frequent words of the screen and print texts. One table serves the screen compiler, which
// encodes words, and the display and print code, which expand them.
#pragma once
#include <string>
#include <string_view>

namespace ny92 {

constexpr int kArrowCode = 127;                 // expands to bytes 205, 205, 16
constexpr int kDictFirst = 128, kDictSlots = 48;  // codes 128 to 175 index the words
constexpr int kDictLast = kDictFirst + kDictSlots - 1;

// The words by slot (code - 128); slots 41 and 42 (codes 169, 170) are empty texts.
extern const char* const dict_words[kDictSlots];

// The word of a dictionary code, or nullptr for an empty slot or a code outside 128-175.
const char* dict_word(int code);

// taxval = the expansion of one display code: 127 the arrow, 128-175 the slot's word; an
// empty slot and any other code give the one-character text of the code itself.
void expand_str(int code);

// Replaces the dictionary words in a run of code page 437 text by their codes, taking at each
// position the longest word that starts there. The text must hold no byte of 127 to 175.
std::string dict_encode(std::string_view text);

}  // namespace ny92
