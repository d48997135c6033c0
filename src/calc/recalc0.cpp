// The recalculation driver: dispatch of one copy to its form's computation, one copy and its
// chain, and the whole return in two passes.
#include "calc/recalc0.h"

#include <cstdint>

#include "calc/NYrecalc.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "forms/formhdlr_swap.h"
#include "tools/VIDEO.h"
#include "tools/scnhdlr.h"
#include "forms/scnhdlr_load.h"
#include "tools/ctools.h"

namespace ny92 {

calc_routine calc_dispatch[kFormKinds] = {
    nullptr,
    [](int) { calc_NY201(); },
    [](int) { calc_NY200(); },
    [](int) { calc_NY203(); },
    [](int) { calc_NY112R(); },
    [](int) { calc_NY201ATT(); },
    [](int) { calc_NY203ATT(); },
    [](int) { calc_NY214(); },
    [](int) { calc_NY220(); },
    [](int e) { calc_NYC203(actforms[e].copy); },
    [](int e) { calc_NYY203(actforms[e].copy); },
    [](int) { calc_NYA(); },
    [](int) { calc_NY2105(); },
    [](int) { calc_NY21059(); },
    [](int) { calc_NYWS1(); },
    [](int) { calc_NYWS2(); },
    [](int) { calc_NYWS3(); },
    [](int e) { calc_LIST(e); },
    [](int) { calc_NOTES(); },
};

namespace {

bool in_table(int entry) { return entry >= 0 && entry <= ctr5 && entry < kMaxCopies; }

int kind_of(int entry) {
  int kind = actforms[entry].aform;
  return kind >= 1 && kind < kFormKinds ? kind : 0;
}

// Makes entry the current copy of its kind and computes it. A copy that could not be made
// current (message 19 shown) is not computed: the record in memory is another copy's.
void compute(int entry) {
  int kind = kind_of(entry);
  if (!kind) return;
  set_addr(kind);
  if (load_data(kind, entry)) calc_form(entry);
}

// The entry of the copy that entry supports, or -1 when the table names no such copy.
int parent_of(int entry) {
  const table5& c = actforms[entry];
  int p = track_chain(c.supf, c.supc);
  if (!in_table(p) || p == entry) return -1;
  if (c.supf >= 1 && c.supf <= 3) return p == 0 ? 0 : -1;
  return actforms[p].aform == c.supf && actforms[p].copy == c.supc ? p : -1;
}

// "Re-calculating.." shown (on) or blanked (off) in the status line's message area.
void recalc_banner(bool on) {
  if (errflag == 1) return;  // a message not yet seen stays until the next key
  SavedCursor cursor = save_cursor_and_hide();
  uint8_t attr = scr_attr;
  scr_attr = on ? static_cast<uint8_t>(c_message | 0x08) : c_clear;
  scr_scrup(0, 24, 1, 24, 54);
  if (on) scr_puts(24, 3, "Re-calculating..");
  scr_attr = attr;
  restore_cursor(cursor);
}

}  // namespace

void calc_form(int entry) {
  if (entry < 0 || entry >= kMaxCopies) return;
  int kind = kind_of(entry);
  if (kind && calc_dispatch[kind]) calc_dispatch[kind](entry);
}

void calc_all() {
  UnchangedStayOnFile unchanged;
  recalc_banner(true);
  for (int i = ctr5 < kMaxCopies ? ctr5 : kMaxCopies - 1; i >= 0; --i) compute(i);
  for (int i = 1; in_table(i); ++i) compute(i);
  recalc_banner(false);
}

void calc_return(int entry) {
  if (!in_table(entry) || !kind_of(entry)) return;
  UnchangedStayOnFile unchanged;
  const int kind = kind_of(entry), copy = actforms[entry].copy;
  // Up the chain; a chain can be no longer than the table.
  int e = entry;
  for (int step = 0; step < kMaxCopies && e >= 0; ++step) {
    compute(e);
    if (kind_of(e) <= 3) break;
    e = parent_of(e);
  }
  // The main form may have added or removed a copy and so moved the starting one.
  int back = entry;
  if (kind <= 3) {
    back = 0;
  } else if (!in_table(back) || actforms[back].aform != kind || actforms[back].copy != copy) {
    back = track_chain(kind, copy);
    if (!in_table(back) || actforms[back].aform != kind || actforms[back].copy != copy) back = -1;
  }
  load_forms(kind);
  if (back >= 0) load_data(kind, back);
}

}  // namespace ny92
