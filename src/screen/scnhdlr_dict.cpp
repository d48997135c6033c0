// The display dictionary's words and its expansion and encoding.
#include "screen/scnhdlr_dict.h"

#include <cstring>

#include "tools/ctools.h"

namespace ny92 {

// Maps one-byte codes to words in both directions: dict_encode shortens a text, and expand_str
// turns one code back into characters. Both go through dict_word, so an empty slot counts as no
// word either way. A word's position is its code, so inserting or moving an entry changes the
// meaning of texts already encoded.
const char* const dict_words[kDictSlots] = {
    "Federal",    // 128
    "Income",     // 129
    "Amount",     // 130
    "Total",      // 131
    "Return",     // 132
    " of ",       // 133
    " the ",      // 134
    "Tax",        // 135
    "Line",       // 136
    "Credit",     // 137
    "Deduction",  // 138
    "New York",   // 139
    "Resident",   // 140
    "Nonresident",  // 141
    "Schedule",   // 142
    "Enter",      // 143
    "Form",       // 144
    "Estimated",  // 145
    "Print",      // 146
    "Spouse",     // 147
    "Subtract",   // 148
    " from ",     // 149
    " and ",      // 150
    " line ",     // 151
    "Worksheet",  // 152
    "Adjust",     // 153
    "ment",       // 154
    "tion",       // 155
    "Payment",    // 156
    "Interest",   // 157
    "Exemption",  // 158
    "Standard",   // 159
    "Itemized",   // 160
    "Dependent",  // 161
    "Preparer",   // 162
    "Address",    // 163
    "Number",     // 164
    "Security",   // 165
    "City",       // 166
    "State",      // 167
    "Option",     // 168
    "",           // 169 (empty)
    "",           // 170 (empty)
    "Printer",    // 171
    "Directory",  // 172
    "Select",     // 173
    "Yonkers",    // 174
    "tax",        // 175
};

const char* dict_word(int code) {
  if (code < kDictFirst || code > kDictLast) return nullptr;
  const char* w = dict_words[code - kDictFirst];
  return *w ? w : nullptr;
}

// The result lies in the shared taxval and is overwritten by the next call, so use it at once. The
// longest word, "Nonresident", needs 12 bytes with its terminator.
void expand_str(int code) {
  if (code == kArrowCode) {
    taxval[0] = static_cast<char>(205);
    taxval[1] = static_cast<char>(205);
    taxval[2] = static_cast<char>(16);
    taxval[3] = '\0';
  } else if (const char* w = dict_word(code)) {
    std::strcpy(taxval, w);
  } else {
    taxval[0] = static_cast<char>(code);
    taxval[1] = '\0';
  }
}

std::string dict_encode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    int best = -1;
    size_t best_len = 0;
    for (int code = kDictFirst; code <= kDictLast; ++code) {
      const char* w = dict_word(code);
      if (!w) continue;
      size_t n = std::strlen(w);
      // The strict comparison makes the longest word win: "Printer" matches both code 146 and code
      // 171, and 171 is taken for its 7 characters against 5. Near the end substr returns fewer
      // characters, which cannot equal the word. Matching is case-sensitive, so "Tax" and "tax"
      // have separate codes.
      if (n > best_len && text.substr(i, n) == w) {
        best = code;
        best_len = n;
      }
    }
    if (best >= 0) {
      out += static_cast<char>(best);
      i += best_len;
    } else {
      // A byte that starts no word is copied as it is, so each round moves on by at least one.
      out += text[i++];
    }
  }
  return out;
}

}  // namespace ny92
