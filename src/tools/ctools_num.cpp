// Common tools, numbers: whole-dollar rounding, percentages and ratios in single precision,
// numbers to text and back, four-decimal ratios as text, day numbers.
#include <cctype>
#include <cfloat>
#include <cstdio>
#include <cstring>

#include "tools/option_values.h"
#include "tools/ctools.h"

// The tax rules round each single-precision step; wider intermediates would change results.
static_assert(FLT_EVAL_METHOD == 0, "single-precision steps must not carry excess precision");

namespace ny92 {

char taxval[82];

namespace {

uint32_t magnitude(int32_t v) { return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); }

// Single to 32-bit integer, truncated toward zero; out-of-range values saturate.
int32_t truncate_to_int32(float t) {
  if (t >= 2147483648.0f) return INT32_MAX;
  if (t <= -2147483648.0f) return INT32_MIN;
  if (t != t) return 0;
  return static_cast<int32_t>(t);
}

// Writes the reversed characters rev[0..n) right-justified in width into buf.
char* put_right(char* buf, const char* rev, int n, int width) {
  int pad = width > n ? width - n : 0;
  std::memset(buf, ' ', pad);
  for (int i = 0; i < n; ++i) buf[pad + i] = rev[n - 1 - i];
  buf[pad + n] = '\0';
  return buf;
}

char* blank_text(char* buf, int width) {
  if (width < 0) width = 0;
  std::memset(buf, ' ', width);
  buf[width] = '\0';
  return buf;
}

bool money_letter(char letter) {
  return letter == '$' || letter == '%' || letter == 'Z' || letter == '@' || letter == 'X';
}

// Value of the two characters at pos (digits only; others, and the end of the text, skipped).
int two_digits(const char* text, size_t len, size_t pos) {
  int v = 0;
  for (size_t i = pos; i < pos + 2 && i < len; ++i)
    if (text[i] >= '0' && text[i] <= '9') v = v * 10 + (text[i] - '0');
  return v;
}

}  // namespace

int32_t round(int32_t amount) {
  if (whole_dol[0] != 'Y') return amount;
  int64_t m = amount < 0 ? -static_cast<int64_t>(amount) : amount;
  int64_t r = m % 100;
  m = r < 50 ? m - r : m + (100 - r);
  return static_cast<int32_t>(amount < 0 ? -m : m);  // |result| <= 2147483600: always fits
}

int32_t percent_of(int32_t amount, int32_t rate) {
  float t = static_cast<float>(amount);
  t = t * 0.0001f;
  t = t * static_cast<float>(rate);
  if (t > 0.0f) t = t + 0.5f;
  else t = t - 0.5f;
  return round(truncate_to_int32(t));
}

int32_t calc_pct(int32_t part, int32_t whole) {
  if (whole == 0) return 0;
  float t = static_cast<float>(part) / static_cast<float>(whole);
  t = t + 0.00005f;
  t = t * 10000.0f;
  return truncate_to_int32(t);
}

char* ftoa(int32_t value, char* buf, int width, int dec) {
  if (value == 0) return blank_text(buf, width);
  if (dec < 0) dec = 0;
  char rev[16];
  int n = 0, d = 0;
  uint32_t m = magnitude(value);
  while (m != 0 || d < dec) {  // digits from the right; zeros up to dec places
    rev[n++] = static_cast<char>('0' + m % 10);
    m /= 10;
    if (++d == dec) rev[n++] = '.';
  }
  if (value < 0) rev[n++] = '-';
  return put_right(buf, rev, n, width);
}

char* xftoa(int32_t value, char* buf, int width) {
  if (value == 0) return blank_text(buf, width);
  char rev[16];
  int n = 0;
  rev[n++] = '.';
  uint32_t m = magnitude(value) / 100;
  do {
    rev[n++] = static_cast<char>('0' + m % 10);
    m /= 10;
  } while (m != 0);
  if (value < 0) rev[n++] = '-';
  return put_right(buf, rev, n, width);
}

char* inttoa(int16_t value, char* buf, int width) { return ftoa(value, buf, width, 0); }

int32_t stof(const char* text, char letter) {
  constexpr uint64_t kScaleCap = 10'000'000'000'000'000ull;  // 10^16: x100 still fits
  bool negative = false;
  uint64_t value = 0, scale = 0;  // unsigned: an absurdly long text wraps instead of overflowing
  for (const char* p = text; *p; ++p) {
    char c = *p;
    if (c == '-' || c == '(') negative = true;
    else if (c >= '0' && c <= '9') {
      if (scale > kScaleCap) continue;  // a decimal far beyond the cents: dropped anyway
      value = value * 10 + static_cast<uint64_t>(c - '0');
      scale *= 10;
    } else if (c == '.') scale = 1;
    else if (c == '%') {
      if (scale <= kScaleCap) scale *= 100;
    }
  }
  if (money_letter(letter)) {
    if (scale <= 1) value *= 100;
    else if (scale == 10) value *= 10;
    else value /= scale / 100;
  }
  uint32_t v = static_cast<uint32_t>(value);
  return static_cast<int32_t>(negative ? 0u - v : v);
}

void print_decimal4(int32_t ratio) {
  if (ratio == 0) {
    taxval[0] = '\0';
    return;
  }
  uint32_t m = magnitude(ratio);
  char text[24];
  if (m >= 10000)
    std::snprintf(text, sizeof text, "%s%u.%04u", ratio < 0 ? "-" : "", m / 10000, m % 10000);
  else
    std::snprintf(text, sizeof text, "%s.%04u", ratio < 0 ? "-" : "", m % 10000);
  std::snprintf(taxval, sizeof taxval, "%6s", text);
}

int32_t numeric_day(const char* mdy) {
  static constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  size_t len = std::strlen(mdy);
  int month = two_digits(mdy, len, 0), day = two_digits(mdy, len, 3), year = two_digits(mdy, len, 6);
  if (month < 1 || month > 12 || year < 60) return 0;
  if ((year == 92 && month > 2) || year > 92) day += 1;
  return year * 365 + kDaysBefore[month - 1] + day - 21900;
}

int parm_decimal(const char* text, int n) {
  int i = 0;
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int value = 0;
  for (int digits = 0; i < n && digits < 9 && std::isdigit(static_cast<unsigned char>(text[i]));
       ++i, ++digits)
    value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

}  // namespace ny92
