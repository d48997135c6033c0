// Field entry: the editing loop of one field, the label formats applied while typing, the
// conversion of the edited text into the field's value, and the edit-buffer helpers.
#include "screen/scnhdlr_entry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "forms/save_state.h"
#include "forms/NYroot.h"
#include "tools/option_values.h"
#include "platform/keyboard.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_keys.h"
#include "forms/scnhdlr_load.h"
#include "tools/ctools.h"

namespace ny92 {

char ins_mode = 0;

namespace {

constexpr int kLongField = 30;  // from this width Tab, Shift+Tab, Home and End edit in place

// A label format of A fields: the separator and its positions, and whether a typed "/" counts
// as a separator besides "-".
struct LabelFormat {
  const char* label;
  char sep;
  int at[2];  // -1: unused
  bool slash_typed;
};
constexpr LabelFormat kFormats[] = {
    {"SSN", '-', {3, 6}, false}, {"MDY", '/', {2, 5}, true}, {"DT1", '/', {2, 5}, true},
    {"DT2", '/', {2, 5}, true},  {"PH", '-', {3, 7}, true},  {"EID", '-', {2, -1}, false},
};

const LabelFormat* label_format(const char* label) {
  if (!label) return nullptr;
  for (const LabelFormat& f : kFormats)
    if (std::strcmp(label, f.label) == 0) return &f;
  return nullptr;
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }

bool separator_at(const LabelFormat& f, int pos) { return f.at[0] == pos || f.at[1] == pos; }

bool typed_separator(const LabelFormat& f, int ch) {
  return ch == '-' || (f.slash_typed && ch == '/');
}

// The character a typed key stores for a field letter, or 0 when the letter refuses it.
int stored_char(char letter, int key, int cls) {
  switch (letter) {
    case 'A': case 'B':
      return cls >= 1 && cls <= 4 ? key : 0;
    case 'Y':
      if (key == 'y' || key == 'n') return key - 'a' + 'A';
      return key == 'Y' || key == 'N' ? key : 0;
    case 'I': case 'N':
      return cls == 1 ? key : 0;
    case '$': case 'Z': case 'X':
      return cls == 1 || key == '$' || key == '.' || key == '-' ? key : 0;
    case '%': case '@':
      return cls == 1 || key == '.' ? key : 0;
    default:
      return 0;
  }
}

// The number of characters edited: the width, at most kEntryWidth and never past column 80.
int edit_width(const table1a& d) {
  int width = std::min<int>(d.len, kEntryWidth);
  return std::clamp(width, 0, std::max(0, 81 - d.dcol));
}

// The buffer at the field's place with attr, a blank cell on each side (when on the screen).
void draw_field(const table1a& d, const char* buf, int width, uint8_t attr) {
  uint8_t keep = scr_attr;
  scr_attr = attr;
  if (d.dcol > 1) scr_putc(d.drow, d.dcol - 1, ' ');
  scr_puts(d.drow, d.dcol, buf);
  if (d.dcol + width <= 80) scr_putc(d.drow, d.dcol + width, ' ');
  scr_attr = keep;
}

void show_ins(char mode) {
  uint8_t keep = scr_attr;
  scr_attr = mode ? c_status : c_clear;
  SavedCursor cursor = save_cursor_and_hide();
  scr_puts(24, 65, mode ? "INS" : "   ");
  restore_cursor(cursor);
  scr_attr = keep;
}

// Stores a typed character at pos; true when automatic skip finishes the field.
bool store_char(int ch, char* buf, int width, bool long_field, const LabelFormat* fmt, int& pos) {
  if (pos == 0 && !long_field) {
    fill(buf, ' ', width);
    if (ins_mode) show_ins(ins_mode = 0);
  }
  if (ins_mode) {
    insert_char(buf, ch, pos);
  } else {
    buf[pos] = static_cast<char>(ch);
    if (fmt && is_digit(buf[0])) {
      if (typed_separator(*fmt, ch)) {
        buf[pos] = ' ';
        return false;  // a separator is never typed: the cursor stays
      }
      if (is_digit(ch) && pos + 1 < width && separator_at(*fmt, pos + 1)) buf[++pos] = fmt->sep;
    }
  }
  if (pos >= width - 1 && auto_skip[0] == 'Y') return true;
  if (pos < width - 1) ++pos;
  return false;
}

// An editing key (class 0); true when it moves out of a long field. Unknown keys beep and
// leave `changed` alone.
bool edit_key(int key, char* buf, int width, bool long_field, int& pos, bool& changed) {
  switch (key) {
    case KEY_BACKSPACE: pos = rubout_key(buf, pos); break;
    case KEY_LEFT: pos = left_key(pos); break;
    case KEY_RIGHT: pos = right_key(buf, pos); break;
    case KEY_INS: ins_mode = insert_key(ins_mode); break;
    case KEY_DEL: delete_char(buf, pos); break;
    case KEY_CTRL_END: ctlend_key(buf, pos); break;
    default:
      bool long_key = key == KEY_TAB || key == KEY_SHIFT_TAB || key == KEY_HOME || key == KEY_END;
      if (!long_field || !long_key) {
        platform::beep();
        return false;
      }
      changed = true;
      if (key == KEY_TAB) {
        pos += 5;
        return pos >= width;
      }
      if (key == KEY_SHIFT_TAB) {
        pos -= 5;
        return pos < 0;
      }
      if (key == KEY_HOME) {
        pos = 0;
      } else {
        int end = width;
        while (end > 0 && buf[end - 1] == ' ') --end;
        pos = std::min(end, width - 1);
      }
      return false;
  }
  changed = true;
  return false;
}

// From the end down to position `stop`, placeholder characters become blanks until another
// character is met.
void blank_trailing(char* buf, int width, int stop, const char* placeholders) {
  for (int i = width - 1; i >= stop && buf[i] && std::strchr(placeholders, buf[i]); --i)
    buf[i] = ' ';
}

// The whole number a right-justified I text reads as (leading blanks and underscores
// skipped), held to the 16-bit range.
int16_t read_int16(const char* text) {
  while (*text == ' ' || *text == '_') ++text;
  bool negative = *text == '-';
  if (negative) ++text;
  int32_t value = 0;
  for (; is_digit(*text); ++text) value = std::min<int32_t>(value * 10 + (*text - '0'), 32768);
  if (negative) value = -value;
  return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

// Converts the edited text into the field's value (the buffer is normalised in place).
void store_value(table1a& d, char letter, char* buf, int width) {
  switch (letter) {
    case '$': case '%': case '@': case 'X': case 'Z':
      edit_str(buf, letter);
      if (d.uval.dval) *d.uval.dval = stof(buf, letter);
      break;
    case 'A':
      blank_trailing(buf, width, 0, "_ -/");
      if (d.uval.sval) {
        std::memcpy(d.uval.sval, buf, width);
        d.uval.sval[d.len] = 0;
      }
      break;
    case 'B': case 'Y':
      if (d.uval.sval) d.uval.sval[0] = buf[0];
      break;
    case 'I':
      blank_trailing(buf, width, 1, "_ ");
      right_jfy(buf);
      if (d.uval.ival) *d.uval.ival = read_int16(buf);
      break;
    case 'N':
      right_jfy(buf);
      if (d.uval.dval) *d.uval.dval = stof(buf, letter);
      break;
    default:
      break;
  }
}

}  // namespace

int data_entry(int field) {
  if (field < 0 || field >= kMaxItems) return 0;
  table1a& d = actd[field];
  const char letter = decode_type(d.dcode);
  const bool window = (d.dcode & kWindowField) != 0;
  const bool long_field = d.len >= kLongField;
  const int width = edit_width(d);
  const LabelFormat* fmt = letter == 'A' ? label_format(d.label) : nullptr;

  char buf[kEntryBuffer];
  for (int i = 0; i < width; ++i) {
    int c = scr_getc(d.drow, d.dcol + i);
    buf[i] = c ? static_cast<char>(c) : ' ';
  }
  buf[width] = 0;
  set_cursor(0);
  // The cells on each side of the field (a check box's brackets, a neighbouring field), put
  // back when the field is left: the blank edges belong to the editing only.
  const bool left_edge = d.dcol > 1, right_edge = d.dcol + width <= 80;
  char before[2] = {}, after[2] = {};
  if (width && left_edge) savescreen(d.drow, d.dcol - 1, d.drow, d.dcol - 1, before);
  if (width && right_edge) savescreen(d.drow, d.dcol + width, d.drow, d.dcol + width, after);

  int pos = 0, key = 0;
  bool changed = false, done = false;
  while (!done) {
    if (width) {
      draw_field(d, buf, width, window ? c_windowreverse : c_datareverse);
      set_cursor_pos(d.drow, d.dcol + pos);
    }
    key = read_key();
    int cls = key_typ(key, field);
    if (cls == -1) {
      key = -key;
      break;
    }
    if (cls == 5) break;
    if (actp[field] >= 1 && actp[field] <= 127) {
      message(29);
    } else if (width == 0) {
      // nothing to edit
    } else if (int ch = stored_char(letter, key, cls)) {
      changed = true;
      if ((done = store_char(ch, buf, width, long_field, fmt, pos))) key = KEY_TAB;
    } else if (cls >= 1 && cls <= 4) {
      platform::beep();
    } else {
      done = edit_key(key, buf, width, long_field, pos, changed);
    }
  }

  if (changed) {
    saved = 0;
    store_value(d, letter, buf, width);
  }
  if (width) {
    draw_field(d, buf, width, window ? c_windowdata : c_data);
    if (left_edge) restorescreen(d.drow, d.dcol - 1, d.drow, d.dcol - 1, before);
    if (right_edge) restorescreen(d.drow, d.dcol + width, d.drow, d.dcol + width, after);
  }
  set_cursor(1);
  return key;
}

// ---- edit buffer ------------------------------------------------------------------------------

void insert_char(char* buf, int ch, int pos) {
  int len = static_cast<int>(std::strlen(buf));
  if (pos < 0 || pos >= len) return;
  std::memmove(buf + pos + 1, buf + pos, len - pos - 1);
  buf[pos] = static_cast<char>(ch);
}

void delete_char(char* buf, int pos) {
  int len = static_cast<int>(std::strlen(buf));
  if (pos < 0 || pos >= len) return;
  std::memmove(buf + pos, buf + pos + 1, len - pos - 1);
  buf[len - 1] = ' ';
}

void ctlend_key(char* buf, int pos) {
  int len = static_cast<int>(std::strlen(buf));
  for (int i = std::max(pos, 0); i < len; ++i) buf[i] = ' ';
}

int rubout_key(char* buf, int pos) {
  if (pos > 0) --pos;
  if (buf[pos]) buf[pos] = ' ';
  return pos;
}

int left_key(int pos) { return pos > 0 ? pos - 1 : 0; }

int right_key(const char* buf, int pos) {
  int last = static_cast<int>(std::strlen(buf)) - 1;
  return std::max(0, std::min(pos + 1, last));
}

char insert_key(char mode) {
  mode = mode ? 0 : 1;
  show_ins(mode);
  return mode;
}

}  // namespace ny92
