// Common tools, texts: normalising typed money, percent and whole-dollar texts, and the
// in-place string routines (justifying, shifting, trimming, searching).
#include <cstring>
#include <strings.h>

#include "tools/option_values.h"
#include "tools/ctools.h"

namespace ny92 {

namespace {

int length(const char* text) { return static_cast<int>(std::strlen(text)); }

// Adds one to the whole-dollar digits of a normalised text of len characters (point at
// len - 3). A "9" becomes "0" and the carry moves left, a blank becomes "1", a sign moves
// one place left with a "1" in its place; other characters (separators) are passed over.
// false when the carry needs a place the text does not have.
bool carry_dollar(char* text, int len) {
  for (int i = len - 4; i >= 0; --i) {
    char c = text[i];
    if (c == '9') {
      text[i] = '0';
    } else if (c >= '0' && c <= '8') {
      ++text[i];
      return true;
    } else if (c == ' ') {
      text[i] = '1';
      return true;
    } else if (c == '-' || c == '(') {
      if (i == 0 || text[i - 1] != ' ') return false;
      text[i - 1] = c;
      text[i] = '1';
      return true;
    }
  }
  return false;
}

}  // namespace

void edit_str(char* text, char letter) {
  right_jfy(text);
  int len = length(text);
  if (blanks(text) == len && (letter == '$' || letter == '%' || letter == 'X')) return;
  if (letter == 'X') {
    edit_Xfld(text, len);
    return;
  }
  int point = loc_char(text, 0, '.');
  int decimals = point < 0 ? -1 : len - 1 - point;
  int shifted = 0;
  if (decimals < 0) {
    if ((shifted = shiftl(text, 3)) == 0) std::memcpy(text + len - 3, ".00", 3);
  } else if (decimals == 0) {
    if ((shifted = shiftl(text, 2)) == 0) std::memcpy(text + len - 2, "00", 2);
  } else if (decimals == 1) {
    if ((shifted = shiftl(text, 1)) == 0) text[len - 1] = '0';
  } else if (decimals > 2) {
    shiftr(text, decimals - 2);
    return;
  }
  if (shifted != 0) {
    fill(text, '*', len);
    return;
  }
  if (whole_dol[0] == 'Y' && (letter == '$' || letter == 'Z')) {
    if (text[len - 2] >= '5' && text[len - 2] <= '9' && !carry_dollar(text, len)) {
      fill(text, '*', len);
      return;
    }
    text[len - 2] = text[len - 1] = '0';
  }
}

void edit_Xfld(char* text, int width) {
  int len = length(text);
  char cut = '\0';
  if (width >= 0 && width < len) {  // work on the field's own width only
    cut = text[width];
    text[width] = '\0';
    len = width;
  }
  int point = loc_char(text, 0, '.');
  if (point < 0) {
    if (shiftl(text, 1) == 0) text[len - 1] = '.';
    else fill(text, '*', len);
  } else if (point < len - 1) {
    shiftr(text, len - 1 - point);
  }
  if (cut) text[width] = cut;
}

void right_jfy(char* text) {
  int len = length(text), end = len;
  while (end > 0 && text[end - 1] == ' ') --end;
  if (end == 0 || end == len) return;
  std::memmove(text + (len - end), text, end);
  std::memset(text, ' ', len - end);
}

int shiftl(char* text, int n) {
  int len = length(text);
  if (n < 0 || n > len) return -1;
  for (int i = 0; i < n; ++i)
    if (text[i] != ' ') return -1;
  std::memmove(text, text + n, len - n);
  std::memset(text + len - n, ' ', n);
  return 0;
}

int shiftr(char* text, int n) {
  int len = length(text);
  if (n < 0 || n >= len) return -1;
  std::memmove(text + n, text, len - n);
  std::memset(text, ' ', n);
  return 0;
}

void shrink(char* text) {
  int end = length(text);
  while (end > 0 && text[end - 1] == ' ') --end;
  text[end] = '\0';
}

void compress(char* text) {
  char* out = text;
  for (const char* p = text; *p; ++p)
    if (*p != ' ') *out++ = *p;
  *out = '\0';
}

int blanks(const char* text) {
  int n = 0;
  for (const char* p = text; *p; ++p) n += *p == ' ';
  return n;
}

void fill(char* buf, char ch, int n) {
  if (n < 0) n = 0;
  std::memset(buf, ch, n);
  buf[n] = '\0';
}

void new_str(char* dst, const char* src, int count) {
  int i = 0;
  for (; i < count && src[i]; ++i) dst[i] = src[i];
  dst[i] = '\0';
}

int loc_char(const char* text, int start, char ch) {
  if (start < 0) start = 0;
  if (start > length(text)) return -1;
  for (int i = start; text[i]; ++i)
    if (text[i] == ch) return i;
  return -1;
}

int loc_eol(const char* text) {
  int i = length(text) - 1;
  while (i > 0 && text[i] == ' ') --i;
  return i + 1;
}

void erase_stmt(char* text) {
  if (strncasecmp(text, "See Statement", 13) == 0 || strncasecmp(text, "See Stmt", 8) == 0)
    std::memset(text, ' ', std::strlen(text));
}

}  // namespace ny92
