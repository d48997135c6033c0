// The data-entry screen handler of the system screens and the input checks it applies.
#include "screen/scnhdlr_input.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "platform/dos.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_entry.h"
#include "screen/scnhdlr_keys.h"
#include "forms/scnhdlr_load.h"

namespace ny92 {

// Runs entry over the fields of one form: scr_hdlr edits a field with data_entry, has check_input
// judge the stored value, then turns the ending key into the next field or returns it. check_input
// picks a check by label, screen name and page; a result of 0 makes scr_hdlr edit the same field
// again. The checks read what data_entry has already written through uval, so a refused value
// stays stored during re-entry. setpage finds the page to redraw, and its cap on lpg keeps the p +
// 1 index at or below kMaxPages - 2.
int setpage(int kind, int field) {
  if (kind < 0 || kind >= kFormKinds) return 1;
  const table4& f = form[kind];
  int lpg = std::min<int>(f.lpg, kMaxPages - 2);
  for (int p = 1; p < lpg; ++p)
    if (f.dpg[p] <= field && field < f.dpg[p + 1]) return p;
  return lpg;
}

int scr_hdlr(int kind, int page) {
  set_addr(kind);
  int field = first_field(kind, page);
  if (field < 0) return read_key();
  for (;;) {
    if (!field_on_page(kind, page, field)) {
      page = setpage(kind, field);
      scr_attr = c_clear;
      scr_scrup(0, 3, 1, 22, 80);
      scr_dsply(kind, page, 1);
    }
    int key = data_entry(field);
    // Exit keys arrive negated, hence the minus signs. These three leave the field even when its
    // value would be refused; after any other key a refused value sends the user back into the
    // same field.
    if (key != -KEY_F1 && key != -KEY_ALT_F1 && key != -KEY_ALT_1 && !check_input(field, page))
      continue;
    int to = -1;
    switch (key) {
      case KEY_TAB: case KEY_ENTER:
        to = next_field(kind, page, field);
        // next_field wraps within the page, so landing on the first field means the last one was
        // passed. With a single enterable field this happens on the first Tab.
        if (to == first_field(kind, page) && eop_key) return eop_key;
        break;
      case KEY_SHIFT_TAB: case KEY_UP: to = prev_field(kind, page, field); break;
      case KEY_HOME: to = first_field(kind, page); break;
      case KEY_END: to = last_field(kind, page); break;
      case KEY_DOWN: to = next_line(kind, page, field); break;
      case KEY_PGUP: to = prev_page(kind, page); break;
      case KEY_PGDN: to = next_page(kind, page); break;
      // An Enter listed in ekey arrives as -KEY_ENTER, misses the movement cases above and goes
      // back to the caller as a positive code.
      default: return std::abs(key);
    }
    if (to >= 0) field = to;
  }
}

// ---- input checks -----------------------------------------------------------------------------

namespace {

bool screen_is(const char* name) { return strcasecmp(screen, name) == 0; }

// The characters of a text field's value (A: up to its width; B, Y: one), or -1 when the
// field holds no text (a number, or no value bound): such a field is never refused.
int text_len(int field) {
  const table1a& d = actd[field];
  if (!d.uval.sval) return -1;
  switch (decode_type(d.dcode)) {
    case 'A': return static_cast<int>(strnlen(d.uval.sval, d.len));
    // data_entry stores just sval[0] for these types, with no NUL, so strnlen could run past the
    // value.
    case 'B': case 'Y': return 1;
    default: return -1;
  }
}

bool starts_in(int field, char lo, char hi) {
  // An empty A text has length 0, not -1, so its NUL is compared with the range and refused.
  if (text_len(field) < 0) return true;
  char c = actd[field].uval.sval[0];
  return c >= lo && c <= hi;
}

int accept_or_invalid(bool ok) {
  if (ok) return 1;
  message(2);
  return 0;
}

}  // namespace

int check_input(int field, int page) {
  if (field < 0 || field >= kMaxItems) return 1;
  const char* label = actd[field].label;
  if (label && std::strcmp(label, "DIR") == 0) return check_directory(field);
  if (screen_is(optscr) && page == 3) return check_options(field);
  if (screen_is(optscr) && page == 4) return check_colors(field);
  if (screen_is(printscr) && page == 8) return check_format(field);
  return 1;
}

int check_options(int field) {
  if (field != form[0].dpg[3] + 6) return 1;
  return accept_or_invalid(starts_in(field, '1', '4'));
}

int check_colors(int field) {
  int first = form[0].dpg[4];
  if (field < first || field >= first + 10) return 1;
  int n = text_len(field);
  if (n < 0) return 1;
  char v[130];
  std::memcpy(v, actd[field].uval.sval, n);
  v[n] = 0;
  long code = std::strtol(v, nullptr, 10);
  // strtol gives 0 for text without a leading number, so "ab" would pass this range test; the loop
  // below refuses it by its characters. " 7" reads as 7 and passes, "16" fails here.
  bool ok = code >= 0 && code <= 15;
  for (int i = 0; i < 2 && i < n; ++i)
    ok = ok && ((v[i] >= '0' && v[i] <= '9') || v[i] == '_' || v[i] == ' ');
  return accept_or_invalid(ok);
}

int check_format(int field) {
  int first = form[0].dpg[8];
  if (field == first || field == first + 1) return accept_or_invalid(starts_in(field, '1', '3'));
  if (field == first + 3) return accept_or_invalid(starts_in(field, '1', '9'));
  return 1;
}

int check_directory(int field) {
  table1a& d = actd[field];
  if (!d.uval.sval || decode_type(d.dcode) != 'A') return 1;
  char dir[132];  // a field is at most 127 wide; room for the completion
  size_t n = strnlen(d.uval.sval, d.len);
  std::memcpy(dir, d.uval.sval, n);
  while (n > 0 && dir[n - 1] == ' ') --n;
  dir[n] = 0;
  if (n == 0) return 1;
  // The capital serves the letter test only; the stored path keeps the case that was typed.
  char drive = dir[0] >= 'a' && dir[0] <= 'z' ? static_cast<char>(dir[0] - 'a' + 'A') : dir[0];
  bool ok = drive >= 'A' && drive <= 'Z';
  if (ok && n == 1) std::strcat(dir, ":\\");
  if (ok && n == 2) std::strcat(dir, "\\");
  if (ok && n > 3) ok = platform::dos_exists(dir);
  // Completion can outgrow a narrow field: "C:" in a field two wide becomes three characters and
  // is refused.
  if (!ok || std::strlen(dir) > d.len) {
    message(24);
    return 0;
  }
  n = std::strlen(dir);
  std::memset(dir + n, ' ', d.len - n);
  dir[d.len] = 0;
  // The NUL is copied too, so the bound buffer must hold len + 1 characters.
  std::memcpy(d.uval.sval, dir, d.len + 1);
  uint8_t keep = scr_attr;
  scr_attr = (d.dcode & kWindowField) ? c_windowdata : c_data;
  // Cut only after the full value has been stored, so the limit affects the display alone.
  dir[std::min<int>(d.len, kEntryWidth)] = 0;
  scr_puts(d.drow, d.dcol, dir);
  scr_attr = keep;
  return 1;
}

}  // namespace ny92
