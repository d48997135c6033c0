// The form handler's loop: opening a copy, the redraw with recalculation, field entry and
// validation, the key dispatch of a form, F6 with its repeat, the override toggle and leaving
// the form.
#include "session/formhdlr.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "calc/NYcalc_main.h"  // ws2_needed
#include "calc/recalc0.h"
#include "files/save.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "forms/NYstatus.h"
#include "forms/formhdlr_swap.h"
#include "platform/keyboard.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_entry.h"
#include "screen/scnhdlr_input.h"
#include "screen/scnhdlr_keys.h"
#include "forms/scnhdlr_load.h"
#include "screen/chgdsply.h"
#include "session/copy_keep.h"
#include "session/summary.h"
#include "session/validate.h"
#include "files/change.h"  // file_maint
#include "options/sysopt.h"  // sys_options
#include "prime/primest.h"  // prime_return
#include "tools/ctools.h"

namespace ny92 {

int16_t exit_flag = 0;

namespace {

constexpr int kWS2 = 15;

int open_copy(int entry, const LineKeep& keep);

const char kQuitQuestion[] = "OK to quit without saving tax return?";

// Local state of one handler call.
struct Session {
  int n = 0;          // copy entry worked on
  int kind = 0;       // its form kind
  int copy = 0;       // its copy number
  int page = 1;
  int field = -1;     // current field; -1 on a page without an enterable field
  bool redraw = true;
  bool full = true;   // the next redraw clears the screen and draws the page's texts
  bool gone = false;  // the copy left the return: the handler returns
  LineKeep keep;      // a new copy: its parent line as it stood before it was attached
  FreshCopy fresh;    // with keep: the copy's record at its first showing
};

bool is_own(const Session& s, int e) {
  return e >= 0 && e <= ctr5 && actforms[e].aform == s.kind && actforms[e].copy == s.copy;
}

// Finds the session's copy again by kind and copy number after the table may have been
// compacted; when it moved, its screen is reloaded and it is made current. false (gone set)
// when no such copy is left.
bool refind(Session& s) {
  if (is_own(s, s.n)) return true;
  int e = track_chain(s.kind, s.copy);
  if (!is_own(s, e)) {
    s.gone = true;
    return false;
  }
  s.n = e;
  load_forms(s.kind);
  load_data(s.kind, s.n);
  return true;
}

// Makes the session's copy the current form and copy again (after a nested operation).
bool make_current(Session& s) {
  if (!refind(s)) return false;
  load_forms(s.kind);
  return load_data(s.kind, s.n) == 1;
}

// The form's title centred on row 1, moved left when needed so that a blank stays between
// it and the file name at column 55 (a longer title is cut at column 53).
void draw_title(const Session& s) {
  constexpr int kLastTitleCol = 53;
  scr_attr = c_hightext;
  char desc[kLastTitleCol + 1];
  new_str(desc, form[s.kind].longdesc ? form[s.kind].longdesc : "", kLastTitleCol);
  int len = static_cast<int>(std::strlen(desc));
  puts_clipped(1, std::max(1, std::min((80 - len) / 2, kLastTitleCol + 1 - len)), desc);
  puts_clipped(1, 55, "[");
  char name[9];
  new_str(name, cfile, 8);
  puts_clipped(1, 56, name);
  puts_clipped(1, 64, "]");
}

void draw_page_counter(const Session& s) {
  char num[16];
  scr_attr = c_status;
  scr_puts(24, 69, "PG ");
  scr_puts(24, 72, inttoa(static_cast<int16_t>(s.page), num, 2));
  scr_puts(24, 74, " of ");
  scr_puts(24, 78, inttoa(static_cast<int16_t>(std::min<int>(form[s.kind].lpg, 99)), num, 2));
}

// Whether the page of kind has a text of its own on row 2, the system title line.
bool own_row2_title(int kind, int page) {
  const table4& f = form[kind];
  for (int i = f.tpg[page]; i < f.tpg[page + 1] && i < kMaxItems; ++i)
    if (text_row(actt[i]) == 2) return true;
  return false;
}

// Row 2 made a bare rule (its first cell repeated), so that a page's own title drawn on it
// leaves no fragment of the system title.
void bare_rule() {
  char cell[2], row[160];
  savescreen(2, 1, 2, 1, cell);
  for (int c = 0; c < 80; ++c) std::memcpy(row + 2 * c, cell, 2);
  restorescreen(2, 1, 2, 80, row);
}

// The redraw: the return recalculated from this copy, the copy found again when the table
// moved, the page drawn with the title, the page counter and the tax status.
void redraw(Session& s) {
  s.redraw = false;
  if (!refind(s)) return;
  calc_return(s.n);
  if (!refind(s)) return;
  scr_attr = c_clear;
  if (s.full) {
    scr_scrup(0, 1, 1, 23, 80);
    scr_scrup(0, 25, 1, 25, 80);
  }
  if (errflag == 0) scr_scrup(0, 24, 1, 24, 80);
  setup();
  timebuf[0] = 0;
  set_addr(s.kind);
  // setup drew the system title line: a page's own title goes on a bare rule, drawn again
  // even when the page's texts are otherwise kept.
  const bool own_title = own_row2_title(s.kind, s.page);
  if (own_title) bare_rule();
  scr_dsply(s.kind, s.page, s.full || own_title ? 1 : 0);
  s.full = true;
  draw_title(s);
  draw_page_counter(s);
  if (errflag == 0) tax_stat();
}

// The key that ends the current field. On a page without an enterable field the key is read
// as it comes (exit keys, movement and function keys still act; anything else beeps).
int read_form_key(const Session& s, bool& entered) {
  entered = false;
  if (exit_flag == 1 || exit_flag == 2) return KEY_F10;
  if (s.field < 0) {
    set_cursor(1);
    return read_key();
  }
  entered = true;
  return data_entry(s.field);
}

// The LIST's total of its 45 amounts into ltot, shown at the place of descriptor 1.
void show_list_total() {
  const xLIST& list = u.fLIST;
  int64_t sum = 0;
  for (int32_t amount : list.lamt) sum += amount;
  u.fLIST.ltot = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  if (form[17].dsize == 255 || form[17].dsize < 1) return;
  const table1a& d = actd[1];
  char text[24];
  int width = std::min<int>(d.len, 20);
  ftoa(u.fLIST.ltot, text, width, 2);
  if (static_cast<int>(std::strlen(text)) > width) fill(text, '*', width);
  SavedCursor cursor = save_cursor_and_hide();
  scr_attr = c_data;
  for (int i = 0; i < width; ++i) put_clipped(d.drow, d.dcol + i, text[i]);
  restore_cursor(cursor);
}

// A LIST with every description blank and every amount 0 (its header may hold a text).
bool list_is_empty() {
  const xLIST& list = u.fLIST;
  for (int i = 0; i < 45; ++i) {
    if (list.lamt[i] != 0) return false;
    for (int c = 0; c < 30 && list.lbuffer[i][c]; ++c)
      if (list.lbuffer[i][c] != ' ') return false;
  }
  return true;
}

// Removes the session's copy, left empty, from the return: its parent line keeps its value
// (and gets back what it held before a new copy was attached), and the parent is
// recalculated.
void drop(const Session& s) {
  const table5 c = actforms[s.n];
  // Parents come before their copies in the table, so the parent's entry stays put.
  int parent = track_chain(c.supf, c.supc);
  delete_form(s.n, 0);
  final_adj();
  if (parent < 0 || parent > ctr5) return;
  if (s.keep.active && load_forms(c.supf) && load_data(c.supf, parent) == 1) {
    set_addr(c.supf);
    restore_line(s.keep);
  }
  calc_return(parent);
}

// Leaving the form (F10, Esc, or an exit in progress). true when the handler returns. A LIST
// left empty goes, and so does any other new copy (of F6 or the forms list) left empty on a
// line holding an amount.
bool leave(Session& s) {
  if (!make_current(s)) return true;
  if (s.kind == 17 ? list_is_empty() : s.keep.active && copy_is_empty(s.kind, s.fresh)) {
    drop(s);
    return true;
  }
  calc_return(s.n);
  if (!refind(s)) return true;
  set_formid(s.kind, s.n);
  if (s.kind >= 4 || saved == 1) return true;
  exit_flag = 0;
  if (!prompt(kQuitQuestion)) {
    saved = static_cast<char>(choice_F2_save(s.n));
    s.redraw = true;
    if (saved != 1) return false;
  }
  clear_status_line();
  return true;
}

// F6 on a line that takes WS2 when there is none and the return does not need one: the
// computation would take a new one away at once, so message 44 says why nothing opens.
bool new_ws2_refused(int field) {
  if (actd[field].supform != kWS2 || form[kWS2].inuse != 0 || ws2_needed()) return false;
  message(44);
  return true;
}

// F6: the supporting copy of the current line, opened again while its kind has room for more
// copies (not LIST) and no exit is requested.
void supporting_form(Session& s) {
  highlighted_copy = 0;
  if (s.field < 0) {
    message(15);
    return;
  }
  for (;;) {
    calc_return(s.n);
    if (!make_current(s)) return;
    set_formid(s.kind, s.n);
    if (new_ws2_refused(s.field)) return;
    const int last = ctr5;
    const FlagBytes before = current_flags(s.kind);
    int g = chg_display(s.n, s.field);
    if (g < 1 || g > ctr5) {
      if (g != -2) s.redraw = true;
      return;
    }
    int opened = actforms[g].aform;
    // A copy just attached (newentry appends it) keeps the line it may be dropped from.
    open_copy(g, keep_line(g, last, before));
    s.redraw = true;
    if (!refind(s)) return;
    load_forms(s.kind);
    const table4& f = form[opened];
    if (f.maxcopy < 2 || f.inuse >= f.maxcopy || exit_flag != 0 || opened == 17) return;
    redraw(s);  // the form, not the copy just left, behind the window that opens again
    if (s.gone) return;
  }
}

// F9: toggles the override bit of a field marked "C" or "O" three columns to its left.
void override_toggle(Session& s) {
  s.redraw = true;
  s.full = false;
  if (s.field < 0) return;
  set_addr(s.kind);
  const table1a& d = actd[s.field];
  int col = d.dcol - 3;
  if (col < 1) return;
  int mark = scr_getc(d.drow, col);
  if (mark != 'C' && mark != 'O') return;
  actp[s.field] ^= 0x80;
  saved = 0;  // the override is part of the return
  bool on = (actp[s.field] & 0x80) != 0;
  scr_attr = on ? c_hightext : c_normtext;
  scr_putc(d.drow, col, on ? 'O' : 'C');
}

void go_to_page(Session& s, int page) {
  s.page = std::clamp(page, 1, std::max<int>(form[s.kind].lpg, 1));
  s.field = first_field(s.kind, s.page);
  s.redraw = true;
}

void move_to(Session& s, int field) {
  if (field >= 0) s.field = field;
}

// Acts on one key; true when the handler returns.
bool dispatch(Session& s, int key) {
  const int K = s.kind;
  switch (key) {
    case KEY_TAB: case KEY_ENTER: move_to(s, next_field(K, s.page, s.field)); break;
    case KEY_SHIFT_TAB: case KEY_UP: move_to(s, prev_field(K, s.page, s.field)); break;
    case KEY_DOWN: move_to(s, next_line(K, s.page, s.field)); break;
    case KEY_HOME: move_to(s, first_field(K, s.page)); break;
    case KEY_END: move_to(s, last_field(K, s.page)); break;
    case KEY_PGUP: move_to(s, prev_page(K, s.page)); break;
    case KEY_PGDN: move_to(s, next_page(K, s.page)); break;
    case KEY_F1: help(); s.redraw = true; break;
    case KEY_F2: saved = static_cast<char>(choice_F2_save(s.n)); s.redraw = true; break;
    case KEY_F3: prime_return(); saved = 0; s.redraw = true; break;
    case KEY_F4: s.redraw = true; s.full = false; break;
    case KEY_F5:
      if (choice_F5_menu(K, s.copy, s.field, s.n) == 1) return true;
      s.redraw = true;
      break;
    case KEY_F6: supporting_form(s); break;
    case KEY_F7: calc_return(s.n); choice_F7_print(K); s.redraw = true; break;
    case KEY_F8:
      calc_return(s.n);
      set_formid(K, s.n);
      choice_F8_forms(K);
      s.redraw = true;
      break;
    case KEY_F9: override_toggle(s); break;
    case KEY_F10: case KEY_ESC: return leave(s);
    case KEY_PLUS: choice_calculator(K, s.field); s.redraw = true; break;
    case KEY_ALT_Q: exit_flag = 2; calc_return(s.n); break;
    case KEY_ALT_R:
      set_formid(K, s.n);  // the list shows this copy as it stands now
      choice_review_forms(K);
      s.redraw = true;
      break;
    case KEY_ALT_T: tax_summary(); s.redraw = true; break;
    case KEY_ALT_S: sys_options(); s.redraw = true; break;
    case KEY_ALT_D:
      if (choice_delete_forms(K, s.copy, s.n) == 1) return true;
      s.redraw = true;
      break;
    case KEY_ALT_F: file_maint(); s.redraw = true; break;
    default:
      if (key >= KEY_ALT_1 && key <= KEY_ALT_EQUALS) {
        go_to_page(s, key - KEY_ALT_1 + 1);
      } else {
        platform::beep();
      }
  }
  return false;
}

}  // namespace

namespace {

// The handler on copy entry `entry`; keep is the parent line to give back when a new copy is
// left empty.
int open_copy(int entry, const LineKeep& keep) {
  if (entry < 0 || entry > ctr5) return -1;
  Session s;
  s.n = entry;
  s.keep = keep;
  exit_flag = 0;
  s.kind = actforms[entry].aform;
  scr_attr = c_clear;
  scr_scrup(0, 1, 1, 25, 80);
  if (s.kind < 1 || s.kind >= kFormKinds || !load_forms(s.kind)) return -1;
  if (s.kind >= 4 && form[s.kind].copyinmem == 0) init_input(s.kind);
  if (load_data(s.kind, s.n) != 1) return -1;  // message 19 shows; another copy is in memory
  init_form(s.kind, s.n);
  s.copy = actforms[entry].copy;
  s.field = first_field(s.kind, 1);
  bool shown = false;

  for (;;) {
    if (s.gone) return 0;
    if (s.field >= 0 && !field_on_page(s.kind, s.page, s.field)) {
      s.page = setpage(s.kind, s.field);
      s.redraw = true;
    }
    if (exit_flag == 1 && s.n == 0) {
      exit_flag = 0;
      s.redraw = true;
    }
    if (s.redraw && exit_flag == 0) {
      redraw(s);
      if (s.gone) return 0;
      // The first showing, computed, is what "empty" compares with (a copy never shown is
      // never empty).
      if (s.keep.active && !shown) s.fresh = fresh_copy(s.kind);
      shown = true;
    }
    bool entered;
    const bool message_shown = errflag == 1;
    int key = read_form_key(s, entered);
    if (message_shown && errflag == 0) tax_stat();  // the key took the message away
    if (entered && key != -KEY_F1 && !validate(s.kind, s.field)) continue;
    if (s.kind == 17 && datainbuff == 17) show_list_total();
    if (dispatch(s, std::abs(key))) {
      if (s.kind <= 3) exit_flag = 0;  // the return is left: no exit is pending any more
      return 0;
    }
  }
}

}  // namespace

int form_handler(int entry) { return open_copy(entry, LineKeep{}); }

int form_handler(int entry, const LineKeep& keep) { return open_copy(entry, keep); }

}  // namespace ny92
