// Adding a copy to the return: through the attachment table (the forms list, the
// computation) and to the line of a parent copy (F6).
#include <cstring>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1_copies.h"
#include "forms/formhdlr_swap.h"
#include "tools/option_values.h"
#include "tools/scnhdlr.h"
#include "forms/scnhdlr_load.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

constexpr int kMaxLevel = 9;
constexpr int32_t kTempFree = 20000;

bool main_form(int kind) { return kind >= 1 && kind <= 3; }

// Flag bytes kind's table holds.
int flag_room(int kind) { return main_form(kind) ? static_cast<int>(sizeof pNY201) : field_count(kind); }

// The label (at most 3 characters) of field of the screen in the arrays, "" when the screen
// could not be loaded or has no such field.
void line_label(bool loaded, int kind, int field, char (&out)[4]) {
  out[0] = '\0';
  const table4& f = form[kind];
  if (!loaded || f.dsize == 255 || field < 0 || field > f.dsize || !actd[field].label) return;
  new_str(out, actd[field].label, 3);
}

// Stores entry n into the flag bytes first and last of kind's table (when it has them).
void attach_flags(int kind, int first, int last, int n) {
  uint8_t* flags = flag_table(kind);
  if (!flags) return;
  for (int field : {first, last})
    if (field >= 0 && field < flag_room(kind)) flags[field] = static_cast<uint8_t>(n);
}

// Appends a copy of kind supporting line first (and last) of parent copy number supc of kind
// supf, chained after the kind's last copy. Returns its entry index.
int append_copy(int kind, int supf, int supc, int first, int last, const char* label, int lvl) {
  int n = ++ctr5;
  table4& k = form[kind];
  table5& c = actforms[n];
  c = table5{};
  c.aform = static_cast<uint8_t>(kind);
  c.copy = ++k.inuse;
  c.supf = static_cast<uint8_t>(supf);
  c.supc = static_cast<uint8_t>(supc);
  c.supl = static_cast<uint8_t>(first);
  c.supl2 = static_cast<uint8_t>(last);
  new_str(c.suplabel, label, 3);
  c.nextcpy = static_cast<uint8_t>(n);
  c.lvl = static_cast<uint8_t>(lvl);
  fill(c.formid, ' ', 20);
  c.diskadr = -1;
  if (k.lastcpy != 0) actforms[k.lastcpy].nextcpy = static_cast<uint8_t>(n);
  if (c.copy == 1) k.firstcpy = static_cast<uint8_t>(n);
  if (k.inuse == c.copy) k.lastcpy = static_cast<uint8_t>(n);
  return n;
}

// Entries add_form(kind) takes: the copy and each missing parent up the attachment table.
int entries_needed(int kind) {
  int need = 1;
  for (int depth = 0; depth < kFormKinds; ++depth) {
    int parent, first, last;
    get_xref_ptr(kind, parent, first, last);
    if (parent == 0 || form[parent].inuse != 0) break;
    ++need;
    kind = parent;
  }
  return need;
}

}  // namespace

int add_form(int kind) {
  int parent, first, last;
  get_xref_ptr(kind, parent, first, last);
  if (parent == 0) {
    message(ok_to_add_form(kind));
    return -2;
  }
  if (ctr5 + entries_needed(kind) > kMaxCopies - 1) {
    message(16);
    return -2;
  }
  int saved_form = frminmem;
  int saved_copy = saved_form ? form[saved_form].copyinmem : 0;

  if (form[parent].inuse == 0 && add_form(parent) < 0) return -2;
  bool loaded = load_forms(parent);
  int parent_entry = track_chain(parent, 1);
  // The flag bytes written below are those of the parent's copy 1.
  if (!main_form(parent) && !load_data(parent, parent_entry)) return -2;
  char label[4];
  line_label(loaded, parent, first, label);
  int n = append_copy(kind, parent, 1, first, last, label, actforms[parent_entry].lvl + 1);
  attach_flags(parent, first, last, n);

  // When the new copy cannot be made current (message 19) it stays unwritten and is blanked
  // when it is first opened.
  if (load_forms(kind) && load_data(kind, n)) init_input(kind);

  if (saved_form) {
    load_forms(saved_form);
    if (saved_copy || main_form(saved_form)) load_data(saved_form, saved_copy);
  }
  return n;
}

int newentry(int kind, int b, int field) {
  if (b < 0 || b > ctr5) return -2;
  int refusal = 0;
  if (form[kind].maxcopy >= 2 && diskspc(d_work[0]) < kTempFree) refusal = 3;
  if (ctr5 >= kMaxCopies - 1) refusal = 16;
  if (actforms[b].lvl >= kMaxLevel) refusal = 20;
  if (refusal) {
    message(refusal);
    return -2;
  }
  int parent, first, last;
  get_xref_ptr(kind, parent, first, last);
  if (parent == 0) first = last = field;

  int parent_kind = actforms[b].aform;
  bool loaded = load_forms(parent_kind);
  if (!load_data(parent_kind, b)) return -2;
  char label[4];
  line_label(loaded, parent_kind, field, label);
  int n = append_copy(kind, parent_kind, actforms[b].copy, first, last, label, actforms[b].lvl + 1);
  attach_flags(parent_kind, first, last, n);
  return n;
}

}  // namespace ny92
