// F6 on a line and the copy window of a multi-copy form: the copies attached to the line (or
// every copy of the kind) and one "New Copy" row per copy the kind still allows.
#include <algorithm>

#include "calc/NYcalc_main.h"
#include "forms/NYaddr.h"
#include "forms/NYroot1.h"
#include "screen/VIDEO.h"
#include "screen/keycodes.h"
#include "screen/scnhdlr.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_keys.h"
#include "session/chgdsply.h"
#include "session/chgdsply_draw.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

constexpr int kWS2 = 15, kList = 17;
constexpr int kWindowPage = 12;
constexpr int kWindowRows = 13;
constexpr int kLastRow = kCopyLabels - 1;

bool main_form(int kind) { return kind >= 1 && kind <= 3; }

// Rows 3 to 22 and 25 of the screen, put back when destroyed (the status line is not kept, so
// that a message shown meanwhile stays).
class KeptScreen {
 public:
  KeptScreen() {
    savescreen(3, 1, 22, 80, work_);
    savescreen(25, 1, 25, 80, keys_);
  }
  ~KeptScreen() {
    restorescreen(3, 1, 22, 80, work_);
    restorescreen(25, 1, 25, 80, keys_);
  }
  KeptScreen(const KeptScreen&) = delete;
  KeptScreen& operator=(const KeptScreen&) = delete;

 private:
  char work_[20 * 80 * 2];
  char keys_[80 * 2];
};

struct CopyWindow {
  int kind, last;
  int top = 0, row = 0;
  chgdsply::FieldRange fields = chgdsply::page_fields(kWindowPage);

  bool on_page(int r) const { return r >= top && r < top + kWindowRows; }
  int text_field(int r) const { return fields.at(2 + (r - top) * 2); }

  // The copy entry of row r (0..fctr) when formseq names one in use there, else -1.
  static int copy_at(int r) {
    if (r < 0 || r > fctr || r >= kMaxCopies) return -1;
    int e = formseq[r];
    return e >= 0 && e <= ctr5 ? e : -1;
  }

  // The text of row r: its copy's formid, "New Copy", or blank.
  static const char* row_text(int r, int last) {
    if (r <= fctr) return copy_at(r) >= 0 ? actforms[copy_at(r)].formid : "";
    return r <= last ? "New Copy" : "";
  }

  void show_text(int r, uint8_t attr) const {
    if (on_page(r)) chgdsply::show_field(text_field(r), row_text(r, last), attr);
  }

  void draw() const {
    set_addr(0);
    display_text(0, kWindowPage);
    chgdsply::show_field(fields.at(0), form[kind].longdesc, c_windowdata);
    for (int slot = 0; slot < kWindowRows; ++slot) {
      int r = top + slot;
      chgdsply::show_field(fields.at(1 + slot * 2), r < kCopyLabels ? copynum[r] : "", c_windowdata);
      show_text(r, c_windowdata);
    }
    scr_attr = c_windowdata;
    if (top > 0) puts_clipped(22, 22, "PGUP");
    if (last >= top + kWindowRows) puts_clipped(22, 28, "PGDN");
  }

  // Moves to r when it is selectable; the page starts at r when r leaves it. True: redraw.
  bool move_to(int r) {
    if (r < 0 || r > last) return false;
    row = r;
    if (on_page(r)) return false;
    top = r;
    return true;
  }
};

// The copy attached to line field of b's flag table when it names a copy of kind, else 0.
int attached_copy(int kind, int b, int field) {
  const uint8_t* flags = flag_table(actforms[b].aform);
  int room = main_form(actforms[b].aform) ? static_cast<int>(sizeof pNY201) : field_count(actforms[b].aform);
  if (!flags || field >= room) return 0;
  int e = flags[field] & 0x7F;
  return e >= 1 && e <= ctr5 && actforms[e].aform == kind ? e : 0;
}

}  // namespace

int continue_select_copy(int kind, int b, int field, int last) {
  if (kind < 0 || kind >= kFormKinds) return -1;
  chgdsply::KeptKeys keep_keys;
  KeptScreen keep_screen;
  last = std::min(last, kLastRow);
  CopyWindow w{kind, last};
  w.row = std::clamp<int>(highlighted_copy, 0, std::max(last, 0));
  w.top = w.row < kWindowRows ? 0 : w.row;
  chgdsply::list_keys();
  bool redraw = true;
  for (;;) {
    if (redraw) w.draw();
    redraw = false;
    bool selectable = w.row <= last && (w.row > fctr || CopyWindow::copy_at(w.row) >= 0);
    if (selectable) w.show_text(w.row, c_windowreverse);
    int key = read_key();
    if (selectable) w.show_text(w.row, c_windowdata);
    switch (key) {
      case KEY_TAB: case KEY_DOWN: redraw = w.move_to(w.row + 1); break;
      case KEY_SHIFT_TAB: case KEY_UP: redraw = w.move_to(w.row - 1); break;
      case KEY_PGUP:
        if (w.top < 1) break;
        w.top = w.row = std::max(w.top - kWindowRows, 0);
        redraw = true;
        break;
      case KEY_PGDN:
        if (last < w.top + kWindowRows) break;
        w.top = w.row = w.top + kWindowRows;
        redraw = true;
        break;
      case KEY_F1:
        help();
        redraw = true;
        break;
      case KEY_ENTER:
        if (!selectable) break;
        highlighted_copy = static_cast<int16_t>(w.row < last ? w.row + 1 : 0);
        if (w.row <= fctr) return CopyWindow::copy_at(w.row);
        return newentry(kind, b, field);
      case KEY_ESC: case KEY_F10: return -1;
      default: break;
    }
  }
}

int select_copy(int kind, int b, int field) {
  if (kind < 1 || kind >= kFormKinds) return -1;
  get_supforms(b, kind, field);
  int room = std::max(form[kind].maxcopy - form[kind].inuse, 0);
  return continue_select_copy(kind, b, field, fctr + room);
}

int select_copy_F8(int kind) {
  if (kind < 1 || kind >= kFormKinds) return -1;
  get_allcopies(kind);
  return continue_select_copy(kind, 0, 0, std::min<int>(form[kind].inuse - 1, fctr));
}

int chg_display(int b, int field) {
  if (b < 0 || b > ctr5) return -1;
  const int parent_kind = actforms[b].aform;
  const table4& parent = form[parent_kind];
  int kind = 0;
  if (parent.dsize != 255 && field >= 0 && field <= parent.dsize) kind = actd[field].supform;
  if (kind < 4 || kind >= kFormKinds) {
    message(15);
    return -2;
  }
  const table4& k = form[kind];
  if (kind == kList && k.inuse >= k.maxcopy) {
    message(22);
    return -1;
  }
  int e;
  if (k.maxcopy <= 1 || kind == kList) {
    e = attached_copy(kind, b, field);
    if (e == 0 && k.inuse >= k.maxcopy) {
      message(22);
      e = -1;
    } else if (e == 0 && kind == kWS2 && !ws2_needed()) {
      message(44);  // the computation would take a new WS2 away at once
      e = -2;
    } else if (e == 0) {
      e = newentry(kind, b, field);
    }
  } else {
    e = select_copy(kind, b, field);
  }
  set_addr(parent_kind);
  if (e > 0 && e <= ctr5 && actd[field].label) new_str(actforms[e].suplabel, actd[field].label, 3);
  return e;
}

}  // namespace ny92
