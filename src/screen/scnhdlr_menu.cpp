// Menus and the forms list: highlight movement over the choice items of a system screen page.
#include "screen/scnhdlr_menu.h"

#include <cstdint>

#include "forms/NYroot.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_keys.h"
#include "tools/program_state.h"

namespace ny92 {
namespace {

// Moves a highlight over the choice items of one page of form[0] and reports what was picked.
// menu_hdlr and list_hdlr share one pattern: highlight the current item, read a key, put its
// normal colours back when moving on, then move or return. Both start from menufld when it is a
// choice on the page and write it before returning, so a later call can resume there. An invalid
// page gets an empty item range, so the searches yield -1, which both loops carry as "no choice"
// and test before drawing.
bool valid_page(int page) { return page >= 0 && page <= kMaxPages - 2; }
int page_begin(int page) { return valid_page(page) ? form[0].tpg[page] : 0; }
int page_end(int page) {  // one past the page's last item, never past the arrays
  if (!valid_page(page)) return 0;
  int end = form[0].tpg[page + 1];
  return end < kMaxItems ? end : kMaxItems;
}
// tsize holds the last item's index, so 9 means ten items; 255 marks a form with none.
int item_count() { return form[0].tsize == 255 ? 0 : form[0].tsize + 1; }

bool is_choice(int item) { return item >= 0 && item < kMaxItems && text_is_choice(tuser[item]); }
bool on_page(int page, int item) { return item >= page_begin(page) && item < page_end(page); }

// Read as unsigned so that characters above 127 compare equal to the positive codes read_key
// returns.
int hot_key(int item) {
  const char* text = tuser[item].text;
  return text ? static_cast<unsigned char>(text[0]) : 0;
}

void draw(int item, int attr) { display_choice(item, attr, text_row(tuser[item]), tuser[item].col); }

// The menu's accelerator keys and the hot keys they stand for.
int accelerator(int key) {
  switch (key) {
    case KEY_F8: return '1';
    case KEY_ALT_D: return '2';
    case KEY_F2: return '3';
    case KEY_F7: return '4';
    case KEY_PLUS: case KEY_F11: return '5';
    case KEY_ALT_T: return '6';
    case KEY_ALT_S: return '7';
    case KEY_ALT_F: return '8';
    case KEY_ALT_R: return '9';
    case KEY_ALT_A: return 'A';
    case KEY_F3: return 'C';
    case KEY_ALT_Q: return 'Q';
    default: return key;
  }
}

// The choice removed from the highlight: window text with its hot key in window data.
void unhighlight(int item) {
  // The whole text is painted first, because the hot key's own colour must go over it.
  draw(item, c_windowtext);
  scr_attr = c_windowdata;
  put_clipped(text_row(tuser[item]), tuser[item].col, hot_key(item));
}

}  // namespace

// Leaves scr_attr set to attr. A "<" followed by two non-zero bytes is a run: the first byte is
// the count, the second the character, so "<", 5, "-" draws five dashes and moves col by 5.
// Without both bytes the "<" is drawn as itself. The blanks on each side take the same attribute,
// widening the highlight by a cell at both ends.
void display_choice(int item, int attr, int row, int col) {
  if (item < 0 || item >= kMaxItems) return;
  scr_attr = static_cast<uint8_t>(attr);
  put_clipped(row, col - 1, ' ');
  const unsigned char* p = reinterpret_cast<const unsigned char*>(tuser[item].text);
  if (p) {
    while (*p) {
      if (*p == '<' && p[1] && p[2]) {
        putm_clipped(row, col, p[2], p[1]);
        col += p[1];
        p += 3;
      } else {
        put_clipped(row, col++, *p++);
      }
    }
  }
  put_clipped(row, col, ' ');
}

int first_choice(int page) {
  for (int i = page_begin(page); i < page_end(page); ++i)
    if (is_choice(i)) return i;
  return -1;
}

int last_choice(int page) {
  for (int i = page_end(page) - 1; i >= page_begin(page); --i)
    if (is_choice(i)) return i;
  return -1;
}

int next_choice(int page, int item) {
  int n = item_count();
  int i = item;
  for (int step = 0; step < n; ++step) {
    // An item of -1 starts the search at 0, and the step past the last item goes back to 0.
    i = (i + 1 >= n || i < 0) ? 0 : i + 1;
    // The search runs over the items of all pages; a hit outside this page means its last choice
    // was passed, so the highlight wraps to the first.
    if (is_choice(i)) return on_page(page, i) ? i : first_choice(page);
  }
  return first_choice(page);
}

int prev_choice(int page, int item) {
  for (int i = item - 1; i >= 0; --i)
    if (is_choice(i)) return on_page(page, i) ? i : last_choice(page);
  return last_choice(page);
}

namespace {

// The next choice on item's row stepping by dir (+1 / -1) within the page, wrapping.
int same_row_choice(int page, int item, int dir) {
  int begin = page_begin(page), end = page_end(page);
  // Also catches item -1, which must not index tuser below.
  if (!on_page(page, item)) return item;
  int row = text_row(tuser[item]);
  int i = item;
  // Visits each other item of the page once. With items 10 to 14, starting at 14 and stepping +1,
  // it tries 10, 11, 12 and 13, then gives up and keeps 14.
  for (int step = 1; step < end - begin; ++step) {
    i += dir;
    if (i >= end) i = begin;
    if (i < begin) i = end - 1;
    if (is_choice(i) && text_row(tuser[i]) == row) return i;
  }
  return item;
}

}  // namespace

int next_column(int page, int item) { return same_row_choice(page, item, +1); }
int prev_column(int page, int item) { return same_row_choice(page, item, -1); }

int menu_hdlr(int page) {
  int cur = is_choice(menufld) && on_page(page, menufld) ? menufld : first_choice(page);
  for (;;) {
    if (cur >= 0) draw(cur, c_windowreverse);
    int key = read_key();
    // Accelerators work only when the screen has them in ekey or, for F1 to F10, labelled in ftbl.
    // The -1 class is decided before key_typ looks at the field's width, so the field index 0 has
    // no influence here.
    if (key_typ(key, 0) == -1) key = accelerator(key);
    // Enter keeps the highlight, as the menu returns with that choice.
    if (key != KEY_ENTER && cur >= 0) unhighlight(cur);
    switch (key) {
      case KEY_TAB: case KEY_RIGHT: case KEY_DOWN:
        cur = next_choice(page, cur);
        break;
      case KEY_SHIFT_TAB: case KEY_UP: case KEY_LEFT:
        cur = prev_choice(page, cur);
        break;
      case KEY_HOME:
        cur = first_choice(page);
        break;
      case KEY_END:
        cur = last_choice(page);
        break;
      case KEY_ENTER:
        if (cur < 0) break;
        menufld = static_cast<int16_t>(cur);
        return hot_key(cur);
      default: {
        if (key == KEY_ESC || key == KEY_F10 || (key == KEY_F9 && ftbl[9] != 0)) {
          menufld = static_cast<int16_t>(cur < 0 ? 0 : cur);
          return key;
        }
        // Hot keys are compared as capitals, so "q" finds an item starting with "Q". A translated
        // accelerator takes the same route: Alt+D became "2" and picks the item whose text starts
        // with "2".
        if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
        for (int i = page_begin(page); i < page_end(page); ++i) {
          if (!is_choice(i) || hot_key(i) != key) continue;
          draw(i, c_windowreverse);
          menufld = static_cast<int16_t>(i);
          return key;
        }
      }
    }
  }
}

int list_hdlr(int page) {
  int cur = is_choice(menufld) && on_page(page, menufld) ? menufld : first_choice(page);
  uint8_t text_hl, data_hl;
  // On background 0 the subtraction below would change nothing, so the highlight uses background
  // 112 instead; window data 14 becomes 14 | 112 = 126. Otherwise the background is taken out:
  // text 31 on 16 gives 15. Equal values would leave 0, black on black, hence 7 and 15.
  if (c_windowbkgd == 0) {
    text_hl = 112;
    data_hl = monitor == 'M' ? 120 : c_windowdata == 7 ? 127 : c_windowdata | 112;
  } else {
    text_hl = c_windowtext == c_windowbkgd ? 7 : static_cast<uint8_t>(c_windowtext - c_windowbkgd);
    data_hl = c_windowdata == c_windowbkgd ? 15 : static_cast<uint8_t>(c_windowdata - c_windowbkgd);
  }
  for (;;) {
    if (cur >= 0) {
      // The page's first four items have no formseq entry: the fifth gives seq 0, while earlier
      // ones go negative and leave the name line blank.
      int seq = cur - page_begin(page) - 4;
      scr_attr = c_windowdata;
      // Clears columns 32 to 72, the same span the name may fill, so a shorter name leaves no rest
      // of the previous one.
      putm_clipped(6, 32, ' ', 41);
      // The bounds on seq come before formseq is indexed, and those on its entry before form is.
      if (seq >= 0 && seq <= fctr && seq < kMaxCopies && formseq[seq] >= 0 &&
          formseq[seq] < kFormKinds && form[formseq[seq]].realname) {
        const char* name = form[formseq[seq]].realname;
        for (int col = 32; col <= 72 && *name; ++col, ++name)
          put_clipped(6, col, static_cast<unsigned char>(*name));
      }
      bool text_class_item = text_class(tuser[cur]) == 2;
      draw(cur, text_class_item ? text_hl : data_hl);
    }
    // Keys are not classified here, so neither hot keys nor accelerators apply, and F10 ends the
    // list whatever ftbl holds.
    int key = read_key();
    if (cur >= 0) draw(cur, text_class(tuser[cur]) == 2 ? c_windowtext : c_windowdata);
    switch (key) {
      case KEY_TAB: case KEY_RIGHT: cur = next_column(page, cur); break;
      case KEY_SHIFT_TAB: case KEY_LEFT: cur = prev_column(page, cur); break;
      case KEY_DOWN: cur = next_choice(page, cur); break;
      case KEY_UP: cur = prev_choice(page, cur); break;
      case KEY_HOME: cur = first_choice(page); break;
      case KEY_END: cur = last_choice(page); break;
      case KEY_ENTER:
        if (cur < 0) break;
        menufld = static_cast<int16_t>(cur);
        return cur;
      case KEY_ESC: case KEY_F10:
        menufld = static_cast<int16_t>(cur < 0 ? 0 : cur);
        return -1;
      default: break;
    }
  }
}

}  // namespace ny92
