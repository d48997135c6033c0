// Printed values of screen fields: every field type's print text and the thousands grouping of
// amounts.
#include "print/NYprint.h"

#include <algorithm>
#include <cstring>

#include "forms/NYroot.h"
#include "tools/option_values.h"
#include "forms/scnhdlr_load.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

constexpr int kTextMax = 81;   // characters taxval holds
constexpr int kWidthMax = 80;  // widest number text, so that one added character still fits

// taxval := len + 1 blanks with "0" at len - 3 and "." at len - 2: a zero "Z" amount.
void zero_amount(int len) {
  fill(taxval, ' ', len + 1);
  if (len >= 3) {
    taxval[len - 3] = '0';
    taxval[len - 2] = '.';
  }
}

// taxval := the whole dollars of a cents value as xftoa gives them, then the last four
// characters (three digits and the point) one place to the right with a "," in the place
// they free when the stored value is beyond 99,999 cents either way (a thousand dollars or
// more), a blank otherwise.
void whole_dollars(int32_t cents, int len) {
  xftoa(cents, taxval, len);
  int n = static_cast<int>(std::strlen(taxval));
  char sep = cents > 99999 || cents < -99999 ? ',' : ' ';
  int at = std::max(n - 4, 0);
  std::memmove(taxval + at + 1, taxval + at, static_cast<size_t>(n - at) + 1);
  taxval[at] = sep;
}

}  // namespace

const table1a* print_field(int n) {
  if (!actd || n < 0 || n >= kMaxItems) return nullptr;
  if (actd == dsupp) {
    if (frminmem < 1 || frminmem >= kFormKinds) return nullptr;
    int last = form[frminmem].dsize;
    if (last == 255 || n > last) return nullptr;
  }
  const table1a& d = actd[n];
  return d.uval.any ? &d : nullptr;
}

void get_taxval(int n) {
  taxval[0] = '\0';
  const table1a* d = print_field(n);
  if (!d) return;
  int len = std::min<int>(d->len, kWidthMax);
  switch (decode_type(d->dcode)) {
    case 'A':
      new_str(taxval, d->uval.sval, kTextMax);
      break;
    case 'B':
      taxval[0] = *d->uval.sval;
      taxval[1] = '\0';
      break;
    case 'Y':
      std::strcpy(taxval, *d->uval.sval == 'Y' ? "YES" : *d->uval.sval == 'N' ? "NO" : "  ");
      break;
    case 'I':
      inttoa(*d->uval.ival, taxval, len);
      break;
    case '$':
      ftoa(*d->uval.dval, taxval, len, 2);
      reformat(taxval);
      break;
    case '%':
    case '@':
      ftoa(*d->uval.dval, taxval, len, 2);
      break;
    case 'Z':
      if (*d->uval.dval == 0) {
        zero_amount(len);
      } else {
        ftoa(*d->uval.dval, taxval, len, 2);
        reformat(taxval);
      }
      break;
    case 'X':
      whole_dollars(*d->uval.dval, len);
      break;
    default:
      ftoa(*d->uval.dval, taxval, len, 0);
      break;
  }
}

void reformat(char* text) {
  int len = static_cast<int>(std::strlen(text));
  if (whole_dol[0] == 'Y') len = std::max(len - 2, 0);
  char out[2 * kTextMax + 4];
  int n = 0, count = 0;
  for (int i = len - 1; i >= 0 && n < kTextMax; --i) {
    char c = text[i];
    if (c == '.' || c == ' ' || c == '-') {
      count = 0;
    } else if (++count == 4) {
      out[n++] = ',';
      count = 1;
    }
    out[n++] = c;
  }
  while (n < len + 1 && n < kTextMax) out[n++] = ' ';
  n = std::min(n, kTextMax);
  for (int i = 0; i < n; ++i) text[i] = out[n - 1 - i];
  text[n] = '\0';
}

}  // namespace ny92
