// The rows of the copy lists (every copy, the copies of a kind, the copies on one line) and
// the list of all copies with its marks, used to review, delete and print forms.
#include "screen/chgdsply.h"

#include <cstring>

#include "forms/save_state.h"
#include "forms/NYroot1.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_keys.h"
#include "screen/chgdsply_draw.h"

namespace ny92 {

// Builds the rows of the copy lists by walking each kind's chain of copies, and runs the list in
// which copies are marked. The fillers put entry numbers in formseq and the last index, not a
// count, in fctr; -1 means an empty list. list_forms first calls reset_stat, then CopyList draws
// and moves over those rows and sets dr[r] for row r. Results stay in these shared arrays, so they
// must be used before another fill replaces them.
char dr[kCopyMarks + 2];
int16_t highlighted_copy = 0;

namespace {

// Kinds 1 to 3 share entry 0 and have no chain, which is why walk_copies starts at kind 4.
bool main_form(int kind) { return kind >= 1 && kind <= 3; }

// Calls visit(e) for each copy of supporting kind in chain order: at most inuse copies, only
// entries 1..ctr5 of the kind, each once.
template <class Visit>
void walk_copies(int kind, Visit visit) {
  if (kind < 4 || kind >= kFormKinds) return;
  bool seen[kMaxCopies] = {};
  int e = form[kind].firstcpy;
  for (int n = 0; n < form[kind].inuse; ++n) {
    // The range test must come first because e indexes seen and actforms. A looping chain such as
    // 5, 7, 5 ends here after two visits.
    if (e < 1 || e > ctr5 || seen[e] || actforms[e].aform != kind) return;
    seen[e] = true;
    visit(e);
    if (actforms[e].nextcpy == e) return;
    e = actforms[e].nextcpy;
  }
}

// Appends e to formseq unless it is full.
void push_row(int e) {
  if (fctr < kMaxCopies - 1) formseq[++fctr] = static_cast<int16_t>(e);
}

}  // namespace

int sort_forms(int16_t* list) {
  int last = -1;
  for (const uint8_t* k = display_seq; *k != 0xFF; ++k) {
    int kind = *k;
    if (main_form(kind)) {
      // Entry 0 has one kind at a time, so the other main kinds in display_seq add no row.
      if (actforms[0].aform == kind && last < kMaxCopies - 1) list[++last] = 0;
      continue;
    }
    walk_copies(kind, [&](int e) {
      if (last < kMaxCopies - 1) list[++last] = static_cast<int16_t>(e);
    });
  }
  return last;
}

void reset_stat(char* marks) {
  fctr = static_cast<int16_t>(sort_forms(formseq));
  std::memset(marks, ' ', kCopyMarks);
  marks[kCopyMarks] = marks[kCopyMarks + 1] = '\0';
}

void get_supforms(int b, int kind, int field) {
  // Emptied before the test of b, so that a refused b leaves no rows of an earlier list.
  fctr = -1;
  if (b < 0 || b > ctr5) return;
  const table5& parent = actforms[b];
  walk_copies(kind, [&](int e) {
    const table5& c = actforms[e];
    // A copy can hang on two lines of its parent: with supl 14 and supl2 20 it is listed for
    // either field.
    if (c.supf == parent.aform && c.supc == parent.copy && (c.supl == field || c.supl2 == field)) push_row(e);
  });
}

void get_allcopies(int kind) {
  fctr = -1;
  walk_copies(kind, push_row);
}

// ---- the list of all copies -------------------------------------------------------------------

namespace {

constexpr int kListPage = 10;
constexpr int kListRows = 14;
constexpr int kFieldsPerRow = 5;

struct CopyList {
  int caller_page;
  int top = 0;  // first visible row
  int row = 0;  // current row
  chgdsply::FieldRange fields = chgdsply::page_fields(kListPage);

  // Field 0 of the page is the file name, so rows start at 1. With top 14, row 16 has its mark in
  // field 1 + 2 * 5 = 11.
  int mark_field(int r) const { return fields.at(1 + (r - top) * kFieldsPerRow); }
  bool on_page(int r) const { return r >= top && r < top + kListRows; }

  void show_mark(int r, uint8_t attr) const {
    if (!on_page(r)) return;
    // In an empty list row is 0 and fctr is -1, so a blank is shown instead of dr[0].
    char mark[2] = {r >= 0 && r <= fctr ? dr[r] : ' ', 0};
    chgdsply::show_field(mark_field(r), mark, attr);
  }

  void show_row(int slot) const {
    int r = top + slot;
    const char* text[kFieldsPerRow] = {"", "", "", "", ""};
    char mark[2] = {' ', 0};
    int e = r <= fctr ? formseq[r] : -1;
    if (e >= 0 && e <= ctr5 && actforms[e].aform >= 1 && actforms[e].aform < kFormKinds) {
      const table5& c = actforms[e];
      mark[0] = dr[r];
      text[1] = form[c.aform].longdesc;
      // Entry 0 is the main form, so its parent columns stay blank.
      if (e != 0 && c.supf >= 1 && c.supf < kFormKinds) {
        text[2] = form[c.supf].name;
        text[3] = c.suplabel;
      }
      text[4] = c.formid;
    }
    text[0] = mark;
    for (int k = 0; k < kFieldsPerRow; ++k)
      chgdsply::show_field(fields.at(1 + slot * kFieldsPerRow + k), text[k], c_windowdata);
  }

  void draw() const {
    scr_attr = c_clear;
    scr_scrup(0, 3, 1, 22, 80);
    // display_text reads the current slot's items, so the system slot is selected before the three
    // pages are drawn.
    set_addr(0);
    display_text(0, 1);
    display_text(0, kListPage);
    display_text(0, caller_page);
    chgdsply::show_field(fields.at(0), cfile, c_windowdata);
    for (int slot = 0; slot < kListRows; ++slot) show_row(slot);
    scr_attr = c_windowdata;
    if (top > 0) puts_clipped(22, 11, "PGUP");
    // With top 0 the page ends at row 13, so PGDN appears from fctr 14 on.
    if (fctr >= top + kListRows) puts_clipped(22, 17, "PGDN");
  }

  // Moves the current row to r (within 0..fctr); the page starts at r when r leaves it.
  // Returns true when the page must be redrawn.
  bool move_to(int r) {
    // The upper limit is applied first: in an empty list r becomes -1 here and the next line makes
    // it 0.
    if (r > fctr) r = fctr;
    if (r < 0) r = 0;
    row = r;
    if (on_page(r)) return false;
    top = r;
    return true;
  }

  bool any_marked() const {
    for (int r = 0; r <= fctr && r < kCopyMarks; ++r)
      if (dr[r] == '+') return true;
    return false;
  }

  void set_mark(char m) {
    if (row <= fctr) dr[row] = m;
  }
};

}  // namespace

int list_forms(int page) {
  // Must be constructed before list_keys changes the tables; its destructor restores them on each
  // return.
  chgdsply::KeptKeys keep;
  reset_stat(dr);
  CopyList list{page};
  chgdsply::list_keys();
  bool redraw = true;
  for (;;) {
    if (redraw) list.draw();
    redraw = false;
    // The reverse mark shows just while a key is awaited, so the row is normal again before it
    // moves.
    list.show_mark(list.row, c_windowreverse);
    int key = read_key();
    list.show_mark(list.row, c_windowdata);
    switch (key) {
      case KEY_TAB: case KEY_DOWN: redraw = list.move_to(list.row + 1); break;
      case KEY_SHIFT_TAB: case KEY_UP: redraw = list.move_to(list.row - 1); break;
      case ' ':
        list.set_mark(dr[list.row] == '+' ? ' ' : '+');
        list.show_mark(list.row, c_windowdata);
        redraw = list.move_to(list.row + 1);
        break;
      case '+': case '-':
        list.set_mark(key == '+' ? '+' : ' ');
        list.show_mark(list.row, c_windowdata);
        redraw = list.move_to(list.row + 1);
        break;
      case KEY_HOME:
        // Compared before top is cleared; when the first page is already shown, no redraw is
        // needed.
        redraw = list.top != 0;
        list.top = list.row = 0;
        break;
      case KEY_END: redraw = list.move_to(fctr); break;
      case KEY_PGUP:
        // A short step stops at the first row: top 20 goes to 6, top 5 goes to 0.
        list.top = list.top >= kListRows ? list.top - kListRows : 0;
        list.row = list.top;
        redraw = true;
        break;
      case KEY_PGDN:
        if (fctr < list.top + kListRows) break;
        list.top += kListRows;
        list.row = list.top;
        redraw = true;
        break;
      case KEY_F1:
        help();
        redraw = true;
        break;
      case KEY_ENTER:
        // Enter with no marks takes the current row. In an empty list nothing is marked, yet
        // KEY_ENTER is still returned.
        if (fctr >= 0 && !list.any_marked()) list.set_mark('+');
        return KEY_ENTER;
      case KEY_ESC: case KEY_F10: return key;
      default: break;
    }
  }
}

// *marks points to the shared dr, not to a copy, so the next reset_stat(dr) changes what the
// caller sees.
int list_forms_marked(int page, const char** marks) {
  int key = list_forms(page);
  *marks = dr;
  return key;
}

}  // namespace ny92
