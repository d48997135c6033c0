// Texts of layout sources: literal characters and dictionary words into bytes, and back.
#include <cstdio>
#include <cstring>

#include "platform/cp437.h"
#include "print/layout_src_internal.h"
#include "screen/scnhdlr_dict.h"

namespace ny92::layoutsrc {
namespace {

// The parts joined (a plain "literal" + std::string draws a false -Wrestrict from GCC 12).
std::string cat(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (std::string_view p : parts) s.append(p);
  return s;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string hex_escape(unsigned char b) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\x%02X", b);
  return buf;
}

// Length of the UTF-8 character starting with b (1 for a malformed start byte).
size_t utf8_len(unsigned char b) {
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 1;
}

// The code of a {…} word: "arrow", a number 127 to 175, or a dictionary word; -1 otherwise.
int word_code(std::string_view w) {
  if (w == "arrow") return kArrowCode;
  if (!w.empty() && w.size() <= 3 && w.find_first_not_of("0123456789") == std::string_view::npos) {
    int n = std::stoi(std::string(w));
    return n >= kArrowCode && n <= kDictLast ? n : -1;
  }
  for (int code = kDictFirst; code <= kDictLast; ++code)
    if (const char* word = dict_word(code); word && w == word) return code;
  return -1;
}

// Reads one source character at in[i] (an escape or a UTF-8 character) as a code page 437
// byte; i advances past it. break_out is set for "\|". false with error.
bool read_char(std::string_view in, size_t& i, unsigned char& b, bool& break_out, std::string& error) {
  break_out = false;
  if (in[i] == '\\') {
    if (i + 1 >= in.size()) return error = "a text ends in a backslash", false;
    char e = in[i + 1];
    if (e == '"' || e == '\\' || e == '{') {
      b = static_cast<unsigned char>(e);
      i += 2;
      return true;
    }
    if (e == '|') {
      break_out = true;
      i += 2;
      return true;
    }
    if (e == 'x' && i + 3 < in.size() && hex_digit(in[i + 2]) >= 0 && hex_digit(in[i + 3]) >= 0) {
      b = static_cast<unsigned char>(hex_digit(in[i + 2]) * 16 + hex_digit(in[i + 3]));
      i += 4;
      return true;
    }
    return error = cat({"unknown escape \\", std::string_view(&e, 1)}), false;
  }
  size_t n = utf8_len(static_cast<unsigned char>(in[i]));
  std::string one;
  if (i + n > in.size() || !platform::utf8_to_cp437(in.substr(i, n), one) || one.size() != 1)
    return error = cat({"'", in.substr(i, n), "' is not a character of code page 437"}), false;
  b = static_cast<unsigned char>(one[0]);
  i += n;
  return true;
}

// The source of one literal byte inside a text.
std::string literal_source(unsigned char b) {
  if (b < 0x20) return hex_escape(b);
  if (b == '"' || b == '\\' || b == '{') return cat({"\\", std::string(1, static_cast<char>(b))});
  return platform::cp437_to_utf8(std::string(1, static_cast<char>(b)));
}

std::string word_source(unsigned char b) {
  if (b == kArrowCode) return "{arrow}";
  if (const char* w = dict_word(b)) return cat({"{", w, "}"});
  return cat({"{", std::to_string(b), "}"});
}

// True when a dictionary word ends at the end of text.
bool word_ends(const std::string& text) {
  for (int code = kDictFirst; code <= kDictLast; ++code) {
    const char* w = dict_word(code);
    if (!w) continue;
    size_t n = std::strlen(w);
    if (text.size() >= n && text.compare(text.size() - n, n, w) == 0) return true;
  }
  return false;
}

}  // namespace

bool literal_byte(unsigned char b) { return b <= 0x7E || (b >= 0xB0 && b <= 0xDB); }
bool word_byte(unsigned char b) { return b >= 0x7F && b <= 0xAF; }

bool text_bytes(std::string_view in, std::string& out, std::string& error) {
  std::string run;
  auto flush = [&]() {
    out += dict_encode(run);
    run.clear();
  };
  for (size_t i = 0; i < in.size();) {
    if (in[i] == '{') {
      size_t end = in.find('}', i);
      if (end == std::string_view::npos) return error = "a '{' without its '}'", false;
      std::string_view w = in.substr(i + 1, end - i - 1);
      int code = word_code(w);
      if (code < 0) return error = cat({"{", w, "} is not a dictionary word"}), false;
      flush();
      out += static_cast<char>(code);
      i = end + 1;
      continue;
    }
    unsigned char b;
    bool brk;
    if (!read_char(in, i, b, brk, error)) return false;
    if (brk) {
      flush();
      continue;
    }
    if (!literal_byte(b)) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "%02X", b);
      return error = std::string("byte ") + buf + " cannot be printed as a character (it is a " +
                     (word_byte(b) ? "word code" : "command") + ")",
             false;
    }
    run += static_cast<char>(b);
  }
  flush();
  return true;
}

std::string text_source(std::string_view run) {
  std::string plain;
  for (unsigned char b : run) {
    const char* word = word_byte(b) ? dict_word(b) : nullptr;
    plain += word ? word : word_byte(b) ? word_source(b) : literal_source(b);
  }
  std::string bytes, error;
  if (text_bytes(plain, bytes, error) && bytes == run) return cat({"\"", plain, "\""});
  // Words written as {WORD}, and breaks wherever a literal run would take a word.
  std::string src, segment;
  for (unsigned char b : run) {
    if (word_byte(b)) {
      src += word_source(b);
      segment.clear();
      continue;
    }
    segment += static_cast<char>(b);
    if (word_ends(segment)) {
      src += "\\|";
      segment = std::string(1, static_cast<char>(b));
    }
    src += literal_source(b);
  }
  return cat({"\"", src, "\""});
}

bool char_byte(std::string_view in, unsigned char& b, std::string& error) {
  size_t i = 0;
  bool brk = false;
  if (in.empty()) return error = "an empty character", false;
  if (!read_char(in, i, b, brk, error)) return false;
  if (brk || i != in.size()) return error = cat({"\"", in, "\" is not one character"}), false;
  return true;
}

std::string char_source(unsigned char b) {
  if (b < 0x20 || !literal_byte(b)) return cat({"\"", hex_escape(b), "\""});
  return cat({"\"", literal_source(b), "\""});
}

}  // namespace ny92::layoutsrc
