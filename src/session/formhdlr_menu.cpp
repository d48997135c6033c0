// The form handler's two lists of choices: the options menu (F5, system screen page 16) and
// the forms list (F8, page 17) with the ways a picked form is opened or added.
#include <algorithm>
#include <cstdint>

#include "calc/NYcalc_main.h"
#include "calc/recalc0.h"
#include "files/save.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "forms/formhdlr_swap.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_keys.h"
#include "forms/scnhdlr_load.h"
#include "screen/scnhdlr_menu.h"
#include "session/copy_keep.h"
#include "session/formhdlr.h"
#include "screen/chgdsply.h"
#include "session/summary.h"
#include "files/change.h"  // file_maint
#include "options/sysopt.h"  // sys_options
#include "prime/primest.h"  // prime_return

namespace ny92 {
namespace {

constexpr int kMenuPage = 16, kListPage = 17;
constexpr int kWS2 = 15;
constexpr int kListHeadings = 4;  // text items of page 17 before its entries

// Key tables of the form handler's menu and lists: F1 Help, F10 Return, the given exit keys.
template <size_t N>
void list_keys(const int16_t (&exits)[N]) {
  static_assert(N <= kExitKeys);
  clear_key();
  for (size_t i = 0; i < N; ++i) ekey[i] = exits[i];
  ftbl[1] = 1;
  ftbl[10] = 4;
  eop_key = 0;
  page_adv = 0;
  fk_dsply();
}

// The work area (rows 3-22) saved while the options menu is up.
struct Region {
  char cells[20 * 80 * 2];
  void save() { savescreen(3, 1, 22, 80, cells); }
  void restore() const { restorescreen(3, 1, 22, 80, cells); }
};

void show_menu() {
  static constexpr int16_t kMenuExits[] = {KEY_ENTER, KEY_ESC, KEY_F8, KEY_ALT_D, KEY_F2,
                                           KEY_F7, KEY_PLUS, KEY_ALT_T, KEY_ALT_S, KEY_ALT_F,
                                           KEY_F3, KEY_ALT_R, KEY_ALT_Q, KEY_ALT_A};
  list_keys(kMenuExits);
  set_addr(0);
  scr_dsply(0, kMenuPage, 1);
}

// Fills the entries of page 17 with the forms in display order (formseq, fctr): a kind with
// copies in the window-data class, the others in the window-text class; entries left over
// stop being choices. Returns the number of entries filled.
int fill_forms_list() {
  const table4& sys = form[0];
  int first = sys.tpg[kListPage] + kListHeadings;
  int end = std::min<int>(sys.tpg[kListPage + 1], kMaxItems);
  int t = first;
  fctr = -1;
  for (int i = 0; display_seq[i] != 0xFF && t < end; ++i, ++t) {
    int kind = display_seq[i];
    int cls = form[kind].inuse > 0 ? 3 : 2;
    tuser[t].text = const_cast<char*>(form[kind].longdesc ? form[kind].longdesc : "");
    tuser[t].style = static_cast<uint8_t>((tuser[t].style & kRowMask) | kChoiceFlag | (cls << 6));
    formseq[++fctr] = static_cast<int16_t>(kind);
  }
  for (; t < end; ++t) tuser[t].style = static_cast<uint8_t>((tuser[t].style & kRowMask) | (2 << 6));
  return fctr + 1;
}

bool exiting() { return exit_flag == 1 || exit_flag == 2; }

// add_form(P), keeping the line of the parent's copy 1 that the new copy is attached to, as F6
// keeps it (nothing is kept when a missing parent is added with it).
int add_form_keeping(int P, LineKeep& keep) {
  int parent, first, last;
  get_xref_ptr(P, parent, first, last);
  const int entries = ctr5, b = track_chain(parent, 1);
  // The parent's copy 1 current: its flag bytes before, its line after.
  auto parent_current = [&] {
    return parent >= 1 && parent < kFormKinds && form[parent].inuse > 0 && load_forms(parent) &&
           load_data(parent, b) == 1;
  };
  const bool had_parent = parent_current();
  const FlagBytes before = had_parent ? current_flags(parent) : FlagBytes{};
  const int n = add_form(P);
  if (n >= 0 && had_parent && parent_current()) keep = keep_line(n, entries, before);
  return n;
}

// Step 4 of the forms list for picked kind P from a form of kind K: opens or adds P; repeats
// for a multi-copy P while more copies may be wanted and no exit is requested.
void open_picked(int P, int K) {
  for (;;) {
    int more = 0;
    const table4& f = form[P];
    if (f.inuse == 0) {
      if (int m = ok_to_add_form(P); m != 0) {
        message(m);
        return;
      }
      if (P == kWS2 && !ws2_needed()) {
        message(44);  // the computation would take a new WS2 away at once
        return;
      }
      if (f.maxcopy < 2) {
        LineKeep keep;
        if (add_form_keeping(P, keep) >= 0) xferto_selected_form(P, K, keep);
      } else {
        xferto_selected_copy(P, K, more);
      }
    } else if (f.maxcopy < 2) {
      xferto_selected_form(P, K);
    } else if (ok_to_add_form(P) == 0) {
      xferto_selected_copy(P, K, more);
    } else {
      int e = select_copy_F8(P);
      if (e >= 1 && e <= ctr5) {
        form_handler(e);
        load_forms(K);
      }
    }
    if (!more || exiting()) return;
  }
}

}  // namespace

int choice_F5_menu(int kind, int copy, int field, int entry) {
  calc_return(entry);
  set_formid(kind, entry);
  Region region;
  region.save();
  show_menu();
  menufld = 0;
  for (;;) {
    int key = menu_hdlr(kMenuPage);
    switch (key) {
      case '1': choice_F8_forms(kind); return 0;
      case '2': return choice_delete_forms(kind, copy, entry);
      case '3':
        region.restore();
        saved = static_cast<char>(choice_F2_save(entry));
        return 0;
      case '4': calc_return(entry); choice_F7_print(kind); return 0;
      case '5':
        region.restore();
        choice_calculator(kind, field);
        return 0;
      case '6': region.restore(); tax_summary(); return 0;
      case '7': region.restore(); sys_options(); return 0;
      case '8': region.restore(); file_maint(); return 0;
      case '9': choice_review_forms(kind); return 0;
      case 'P': case 'p': prime_return(); saved = 0; return 0;
      case 'Q': case 'q': exit_flag = 2; return 0;
      case KEY_ESC: case KEY_F10: return 0;
      case KEY_F1:
        help();
        region.restore();
        show_menu();
        break;
      default: message(2); break;
    }
  }
}

void choice_F8_forms(int kind) {
  static constexpr int16_t kListExits[] = {KEY_ENTER, KEY_ESC, KEY_F10};
  int16_t last_pick = 0;
  for (;;) {
    highlighted_copy = 0;
    list_keys(kListExits);
    set_addr(0);
    int entries = fill_forms_list();
    scr_dsply(0, kListPage, 1);
    menufld = last_pick;
    int item = list_hdlr(kListPage);
    last_pick = menufld;
    if (item < 0) return;
    int row = item - form[0].tpg[kListPage] - kListHeadings;
    if (row < 0 || row >= entries) continue;
    open_picked(formseq[row], kind);
    if (exiting()) return;
  }
}

int xferto_selected_form(int kind, int current) { return xferto_selected_form(kind, current, LineKeep{}); }

int xferto_selected_form(int kind, int current, const LineKeep& keep) {
  if (kind >= 1 && kind <= 3) {
    exit_flag = 1;
  } else if (form[kind].inuse > 0) {
    form_handler(track_chain(kind, 1), keep);
    load_forms(current);
  }
  return exiting() ? 1 : 0;
}

int xferto_selected_copy(int kind, int current, int& more) {
  more = 0;
  int parent, first, last;
  get_xref_ptr(kind, parent, first, last);
  if (parent < 1 || parent >= kFormKinds) return exiting() ? 1 : 0;
  if (form[parent].inuse == 0 && add_form(parent) < 0) return exiting() ? 1 : 0;
  int b = track_chain(parent, 1);
  if (!load_forms(parent) || load_data(parent, b) != 1) return exiting() ? 1 : 0;
  const int entries = ctr5;
  const FlagBytes before = current_flags(parent);
  int g = chg_display(b, first);
  if (g >= 1 && g <= ctr5) {
    form_handler(g, keep_line(g, entries, before));
    load_forms(current);
    more = form[kind].maxcopy > 1 ? 1 : 0;
  }
  return exiting() ? 1 : 0;
}

}  // namespace ny92
