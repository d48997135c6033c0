// Page display: the texts and field values of a loaded screen page, the function-key line,
// the help page, the yes/no prompt and the key tables of form work.
#include "screen/scnhdlr_disp.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <strings.h>

#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "platform/keyboard.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "screen/scnhdlr_dict.h"
#include "screen/scnhdlr_keys.h"
#include "forms/scnhdlr_load.h"
#include "screen/scnhdlr_menu.h"
#include "tools/ctools.h"
#include "tools/scnhdlr.h"

namespace ny92 {

// Draws a loaded page from the active arrays and runs the help page and the yes/no prompt.
// display_text interprets the control codes inside text items, while scr_dsply turns each field
// value into text; both drop characters that fall off the 80x25 screen. The caller selects the
// slot with set_addr first, because actt, actd and actp follow the current slot. ftbl holds one
// label index per function key, used for both the key line and the help lines. prompt and setup
// overwrite these shared key tables and leave them changed.
const char* const fk_label[kFkeyLabels] = {
    "      ", " Help ", "  Go  ", "NewDir", "Return", " Save ", "Forms ", " Supp ",
    "Recalc", " Menu ", "Ovride", "  Yes ", "  No  ", "  ALL ", "C Mem ", "      ",
    "      ", "Mem - ", "R Mem ", "Save R", "NoSave", "Print ", "Prime ", " View ",
    " ",
};

// Must keep the same order as fk_label, since one ftbl value indexes both: 4 is "Return" there and
// the line about the previous screen here.
const char* const fk_help[kFkeyLabels] = {
    " ",
    "Display HELP screen",
    "Process screen input",
    "Display tax returns on data drive",
    "Return to the previous screen",
    "Write the tax return to a disk",
    "Select from list of tax forms",
    "Access supporting form or worksheet",
    "Recalculate the tax return",
    "Select from Options Menu",
    "Turn calculation 'override' ON or OFF",
    "Answer 'YES' to the question",
    "Answer 'NO' to the question",
    "Select ALL tax returns in the list",
    "Clear the calculator memory",
    "",
    "",
    "Subtract result from memory",
    "Recall the value in memory",
    "Transfer result to tax form",
    "Do NOT transfer result to tax form",
    "Print the tax return",
    "Prime from a federal tax return",
    "View the highlighted form",
    " ",
};

// ---- clipped output ----------------------------------------------------------------------------

void put_clipped(int row, int col, int ch) {
  if (row >= 1 && row <= 25 && col >= 1 && col <= 80) scr_putc(row, col, ch);
}

void putm_clipped(int row, int col, int ch, int count) {
  if (row < 1 || row > 25) return;
  if (col < 1) {
    // The part left of the screen is taken off the count: col -1 with count 5 leaves 3 cells from
    // column 1.
    count -= 1 - col;
    col = 1;
  }
  // At column 78 at most 3 cells remain. A column past 80 makes the count zero or negative, and
  // nothing is drawn.
  if (count > 81 - col) count = 81 - col;
  if (count > 0) scr_putcm(row, col, ch, count);
}

void puts_clipped(int row, int col, const char* text) {
  for (; *text; ++text, ++col) put_clipped(row, col, static_cast<unsigned char>(*text));
}

namespace {

// ---- texts --------------------------------------------------------------------------------

uint8_t class_attr(int cls) {
  switch (cls) {
    case 1: return c_hightext;
    case 2: return c_windowtext;
    case 3: return c_windowdata;
    default: return c_normtext;
  }
}

// Two decimal digits at p, or -1.
int two_digits(const unsigned char* p) {
  // The tests run left to right, so a terminator in p[0] stops the check before p[1] is read.
  if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9') return -1;
  return (p[0] - '0') * 10 + (p[1] - '0');
}

// The window "@" T L B R at p (the "@" and 12 characters, separators ignored); drawn only
// when it lies on the screen.
void draw_text_window(const unsigned char* p) {
  // Each number follows one separator: "@ 05 10 12 70" gives top 5, left 10, bottom 12 and right
  // 70.
  int top = two_digits(p + 2), left = two_digits(p + 5);
  int bottom = two_digits(p + 8), right = two_digits(p + 11);
  // A bottom or right that is not numeric is -1 and fails the order tests, because top and left
  // are at least 1 by then.
  if (top < 1 || left < 1 || bottom > 25 || right > 80 || top > bottom || left > right) return;
  korvel_draw_window(top, left, bottom, right);
}

// True when the 12 characters after p[0] are all there.
bool has_window_args(const unsigned char* p) {
  // Stops at the first terminator, so a short text is not read past its end.
  for (int k = 1; k <= 12; ++k)
    if (p[k] == 0) return false;
  return true;
}

void draw_text_item(const textitem& item, bool first_of_page, bool hot_key) {
  int row = text_row(item);
  // Done before the test for missing text, so an item on row 1 without text still blanks the title
  // area.
  if (row == 1) {
    scr_attr = c_clear;
    scr_scrup(0, 1, 20, 1, 65);
  }
  if (!item.text) return;
  uint8_t attr = hot_key ? c_windowtext : class_attr(text_class(item));
  int col = item.col;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(item.text);
  for (bool at_start = true; *p; at_start = false) {
    // Just the first step of the loop gets the hot-key colour; at_start is false from the second
    // step on.
    scr_attr = hot_key && at_start ? c_windowdata : attr;
    // Elsewhere than in the page's first item, or with too few characters after it, "@" is printed
    // as an ordinary character.
    if (*p == '@' && first_of_page && has_window_args(p)) {
      draw_text_window(p);
      // The window code is skipped whether or not the window was drawn, and it takes up no column.
      p += 13;
    } else if (*p == '<' && p[1] && p[2]) {
      // The count is the raw byte value, not a digit: "<", byte 5, byte 205 draws character 205
      // five times. A "<" without two bytes after it is printed as itself.
      putm_clipped(row, col, p[2], p[1]);
      col += p[1];
      p += 3;
    } else if (*p >= 127 && *p <= 175) {
      // expand_str leaves its result in the shared taxval. The column moves by the expanded
      // length, so code 127 takes three columns.
      expand_str(*p++);
      puts_clipped(row, col, taxval);
      col += static_cast<int>(std::strlen(taxval));
    } else {
      put_clipped(row, col++, *p++);
    }
  }
}

// ---- fields -------------------------------------------------------------------------------

constexpr int kFieldBuf = 160;  // > widest field (127) and the formatters' 14-byte minimum

// Puts `sep` at each position of `at` that lies inside the width.
void put_separators(char* text, int width, char sep, std::initializer_list<int> at) {
  for (int pos : at)
    if (pos < width) text[pos] = sep;
}

// The shown text of an A field (exactly width characters).
void format_text_field(const table1a& d, char* out, int width, bool as_stored) {
  const char* value = d.uval.sval ? d.uval.sval : "";
  // The stored value is cut at the field width, and the rest is filled with blanks.
  int n = static_cast<int>(strnlen(value, width));
  std::memcpy(out, value, n);
  std::memset(out + n, ' ', width - n);
  out[width] = 0;
  // Underscores and separators are just for a field whose first character is blank; a filled field
  // shows its value unchanged.
  if (as_stored || width == 0 || out[0] != ' ') return;
  // Works from the right and stops at the first character that is not blank, so an empty field
  // becomes all underscores.
  for (int k = width - 1; k >= 0 && out[k] == ' '; --k) out[k] = '_';
  const char* label = d.label ? d.label : "";
  // The label picks the pattern: an empty SSN field of width 11 shows ___-__-____, and an empty
  // MDY field of width 8 shows __/__/__.
  if (!std::strcmp(label, "SSN")) put_separators(out, width, '-', {3, 6});
  else if (!std::strcmp(label, "MDY") || !std::strcmp(label, "DT1") || !std::strcmp(label, "DT2"))
    put_separators(out, width, '/', {2, 5});
  else if (!std::strcmp(label, "PH")) put_separators(out, width, '-', {3, 7});
  else if (!std::strcmp(label, "EID")) put_separators(out, width, '-', {2});
}

int32_t number_value(const table1a& d, char letter) {
  // A field with no value attached counts as zero and then takes the zero format of its letter.
  if (!d.uval.any) return 0;
  return letter == 'I' ? *d.uval.ival : *d.uval.dval;
}

// The shown text of a numeric field (exactly width characters).
void format_number_field(const table1a& d, char letter, char* out, int width) {
  int32_t v = number_value(d, letter);
  char buf[kFieldBuf];
  if (v == 0 && (letter == 'Z' || letter == '@')) {
    std::memset(buf, ' ', width);
    const char* zero = "0.00";
    // Copied from the right, so width 7 gives three blanks and 0.00, while width 3 keeps just .00.
    for (int k = 0; k < 4 && k < width; ++k) buf[width - 1 - k] = zero[3 - k];
    buf[width] = 0;
  } else if (v == 0 && letter == 'I') {
    std::memset(buf, '_', width);
    buf[width] = 0;
  } else if (letter == 'X') {
    xftoa(v, buf, width);
  } else if (letter == 'N') {
    ftoa(v, buf, width, 0);
  } else if (letter == 'I') {
    inttoa(static_cast<int16_t>(v), buf, width);
  } else {
    ftoa(v, buf, width, 2);
  }
  // buf is larger than the widest field, so a number that is too long can be formatted first and
  // measured here.
  if (static_cast<int>(std::strlen(buf)) > width) {  // no room: the field is starred
    std::memset(out, '*', width);
    out[width] = 0;
  } else {
    std::memcpy(out, buf, width + 1);
  }
}

// On this one system page an A field is shown as stored, with blanks instead of underscores.
bool nyscrn1_page12(int kind, int page) {
  return kind == 0 && page == 12 && !strcasecmp(screen, "NYSCRN1.S92");
}

void draw_field(int i, bool as_stored) {
  const table1a& d = actd[i];
  if (actp[i] != 0) {
    scr_attr = c_hightext;
    // For a field in columns 1 to 3 the marker position is off the screen, and put_clipped drops
    // it.
    put_clipped(d.drow, d.dcol - 3, actp[i] < 128 ? '*' : 'O');
  }
  scr_attr = (d.dcode & kWindowField) ? c_windowdata : c_data;
  char letter = decode_type(d.dcode);
  int width = d.len;
  char text[kFieldBuf];
  if (letter == 'A') {
    format_text_field(d, text, width, as_stored);
  } else if (letter == 'B' || letter == 'Y') {
    // One character is shown whatever the width; a missing or empty value gives a blank.
    text[0] = d.uval.sval && d.uval.sval[0] ? d.uval.sval[0] : ' ';
    text[1] = 0;
  } else {
    format_number_field(d, letter, text, width);
  }
  puts_clipped(d.drow, d.dcol, text);
}

// The loops take the start of the next page as their end, so page + 1 must also be a valid index.
bool valid_page(int page) { return page >= 0 && page <= kMaxPages - 2; }

}  // namespace

void display_text(int kind, int page) {
  if (kind < 0 || kind >= kFormKinds || !valid_page(page)) return;
  const table4& f = form[kind];
  for (int i = f.tpg[page]; i < f.tpg[page + 1] && i < kMaxItems; ++i) {
    bool hot_key = text_is_choice(actt[i]) && page != 17;
    draw_text_item(actt[i], i == f.tpg[page], hot_key);
  }
}

void scr_dsply(int kind, int page, int withtext) {
  if (kind < 0 || kind >= kFormKinds || !valid_page(page)) return;
  // Texts go first because they can open a window or blank row 1, which would wipe out field
  // values already drawn.
  if (withtext == 1) display_text(kind, page);
  const table4& f = form[kind];
  bool as_stored = nyscrn1_page12(kind, page);
  for (int i = f.dpg[page]; i < f.dpg[page + 1] && i < kMaxItems; ++i) draw_field(i, as_stored);
}

void fk_dsply() {
  for (int k = 1; k <= 10; ++k) {
    // Each key takes 8 columns, so F1 starts at column 1, F3 at 17 and F10 at 73, filling the row.
    int col = 8 * (k - 1) + 1;
    scr_attr = c_status;
    scr_putc(25, col, 'F');
    scr_putc(25, col + 1, '0' + k % 10);
    // An index outside the tables falls back to label 0, which is blank.
    int label = ftbl[k] >= 0 && ftbl[k] < kFkeyLabels ? ftbl[k] : 0;
    scr_attr = c_datareverse;
    // All six cells are filled first, since label 24 is a single blank and would leave old
    // characters standing.
    scr_putcm(25, col + 2, ' ', 6);
    puts_clipped(25, col + 2, fk_label[label]);
  }
}

void help() {
  // scr_dsply reads the active arrays, so the system slot must be current before page 0 is drawn.
  set_addr(0);
  scr_attr = c_clear;
  scr_scrup(0, 3, 1, 22, 80);
  scr_dsply(0, 0, 1);
  scr_attr = c_normtext;
  for (int k = 1; k <= 10; ++k) {
    int label = ftbl[k] >= 0 && ftbl[k] < kFkeyLabels ? ftbl[k] : 0;
    puts_clipped(k + 3, 8, fk_help[label]);
  }
  // The key just ends the help page; its value is dropped.
  read_key();
}

int prompt(const char* question, bool default_no) {
  constexpr int kMaxQuestion = 75;  // the window then spans columns 1 to 79
  // Static because the text item on page 6 keeps a pointer to it after the function returns.
  static char shown[kMaxQuestion + 1];
  std::strncpy(shown, question ? question : "", kMaxQuestion);
  // strncpy writes no terminator when the question fills the limit.
  shown[kMaxQuestion] = 0;
  int half = static_cast<int>(std::strlen(shown)) / 2;

  const table4& sys = form[0];
  bool has_item = sys.tpg[6] < sys.tpg[7] && sys.tpg[6] < kMaxItems;
  if (has_item) {
    textitem& item = tuser[sys.tpg[6]];
    item.text = shown;
    // Centres the question: 75 characters give half 37, so the text starts at column 3 inside a
    // window from column 1 to 79.
    item.col = static_cast<uint8_t>(40 - half);
  }
  // Drawn before the page texts, which would otherwise be covered by the window.
  korvel_draw_window(9, 38 - half, 13, half + 42);
  if (!has_item) {  // a screen file without the prompt page: the question still shows
    scr_attr = c_windowtext;
    puts_clipped(11, 40 - half, shown);
  }

  // Clears the earlier entries first, so just F9 and F10 carry labels during the question.
  clear_key();
  ftbl[9] = 11;
  ftbl[10] = 12;
  page_adv = 0;
  fk_dsply();
  set_addr(0);
  scr_dsply(0, 6, 1);
  // Kept because menufld is borrowed to choose the starting highlight and must be put back for the
  // caller's menu.
  int16_t caller_choice = menufld;
  menufld = 0;  // not on page 6: the menu starts on the page's first choice (Yes)
  if (default_no) {
    int seen = 0;
    for (int i = sys.tpg[6]; i < sys.tpg[7] && i < kMaxItems; ++i)
      if (text_is_choice(tuser[i]) && ++seen == 2) {
        menufld = static_cast<int16_t>(i);
        break;
      }
  }
  int key = menu_hdlr(6);
  menufld = caller_choice;
  if (key == 'Y' || key == 'y' || key == KEY_F9) return 1;
  if (key == 'N' || key == 'n' || key == KEY_ESC || key == KEY_F10) return 0;
  // Any other key counts as No, and the beep tells the user that it was not one of the answers.
  platform::beep();
  return 0;
}

void setup() {
  // Esc, Alt+T, Alt+Q, Alt+1 to Alt+=, Alt+D, "+", Alt+F, Alt+S, Alt+R.
  static constexpr int16_t kFormExitKeys[] = {
      KEY_ESC, KEY_ALT_T, KEY_ALT_Q, KEY_ALT_1, KEY_ALT_1 + 1, KEY_ALT_1 + 2, KEY_ALT_1 + 3,
      KEY_ALT_1 + 4, KEY_ALT_1 + 5, KEY_ALT_1 + 6, KEY_ALT_1 + 7, KEY_ALT_1 + 8, KEY_ALT_1 + 9,
      KEY_ALT_1 + 10, KEY_ALT_EQUALS, KEY_ALT_D, KEY_PLUS, KEY_ALT_F, KEY_ALT_S, KEY_ALT_R};
  // Indexed by key number; element 0 is not drawn because the key loops run from 1 to 10. Element
  // 2 holds 5, so F2 is labelled " Save ".
  static constexpr int16_t kFormLabels[kFkeySlots] = {0, 1, 5, 22, 8, 9, 7, 21, 6, 10, 4};
  static_assert(std::size(kFormExitKeys) <= kExitKeys);
  // Must precede the copies, which fill the tables it clears.
  clear_key();
  std::copy(std::begin(kFormExitKeys), std::end(kFormExitKeys), ekey);
  std::copy(std::begin(kFormLabels), std::end(kFormLabels), ftbl);
  eop_key = 0;
  page_adv = 1;
  dos_keystat(1);
  fk_dsply();
  set_addr(0);
  scr_dsply(0, 1, 1);
}

}  // namespace ny92
