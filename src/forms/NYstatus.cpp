// Removing supporting copies: detaching, chain renumbering, carried values, compaction and
// the rebuilding of the parent links.
#include "forms/NYstatus.h"

#include <algorithm>
#include <cstdint>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "forms/formhdlr_swap.h"
#include "forms/scnhdlr_load.h"

namespace ny92 {
namespace {

// Last index of the table that may be in use, whatever ctr5 holds.
int last_entry() { return std::clamp<int>(ctr5, 0, kMaxCopies - 1); }

bool main_kind(int kind) { return kind >= 1 && kind <= 3; }
bool form_kind(int kind) { return kind >= 1 && kind < kFormKinds; }

// A copy entry after entry 0 still in use.
bool live(int e) { return e >= 1 && e <= last_entry() && actforms[e].aform != 0; }

// A copy of a supporting kind (4 to 18): the only entries delete_form removes.
bool supporting_copy(int e) { return live(e) && actforms[e].aform >= 4 && actforms[e].aform < kFormKinds; }

// Bytes of kind's flag table: the main forms share 256, the others one per field.
int flag_capacity(int kind) {
  return main_kind(kind) ? static_cast<int>(sizeof pNY201) : field_count(kind);
}

// Sets byte field of kind's flag table (the table of the copy in memory), inside the table.
void set_flag(int kind, int field, uint8_t value) {
  uint8_t* p = flag_table(kind);
  if (p && field >= 0 && field < flag_capacity(kind)) p[field] = value;
}

// The entry of the copy entry e supports, or -1 when the table names none: the chain's answer
// must be an entry of the parent kind and copy number, and not e itself.
int parent_of(int e) {
  const table5& c = actforms[e];
  if (!form_kind(c.supf)) return -1;
  int p = track_chain(c.supf, c.supc);
  if (p < 0 || p > last_entry() || p == e) return -1;
  const table5& pc = actforms[p];
  if (pc.aform != c.supf || (!main_kind(c.supf) && pc.copy != c.supc)) return -1;
  return p;
}

// Makes entry e of kind its kind's copy in memory: the screen when with_screen, then the copy.
// True when e's record and flag bytes are the ones in memory afterwards.
bool bring_in(int kind, int e, bool with_screen) {
  if (with_screen) {
    if (!load_forms(kind)) return false;
  } else {
    set_addr(kind);
  }
  if (!load_data(kind, e)) return false;
  return main_kind(kind) || form[kind].copyinmem == e;
}

// After e (blanked, being removed) was kind's copy in memory: the kind's first copy takes
// its place without e being written out; copyinmem 0 when no copy is left or the first
// copy's image cannot be read.
void replace_deleted_in_memory(int kind) {
  table4& k = form[kind];
  int first = k.firstcpy;
  k.copyinmem = 0;
  if (!live(first) || actforms[first].aform != kind || !load_forms(kind)) return;
  if (k.maxcopy < 2 || actforms[first].diskadr < 0) {
    init_input(kind);  // a copy never written starts blank
    k.copyinmem = static_cast<uint8_t>(first);
  } else if (temp_get(first)) {
    k.copyinmem = static_cast<uint8_t>(first);
  }
}

// Guards delete_form against a table whose copies support each other in a circle.
bool deleting[kMaxCopies];

}  // namespace

void delete_form(int e, int clear_parent) {
  if (!supporting_copy(e) || deleting[e]) return;
  deleting[e] = true;
  const int kind = actforms[e].aform, copy = actforms[e].copy;

  for (int i = 1; i <= last_entry(); ++i)
    if (i != e && live(i) && actforms[i].supf == kind && actforms[i].supc == copy)
      delete_form(i, 1);

  const int parent_kind = actforms[e].supf;
  const int f1 = actforms[e].supl, f2 = actforms[e].supl2;
  const int p = parent_of(e);

  if (bring_in(kind, e, true)) init_input(kind);

  bool parent_here = p >= 0 && bring_in(parent_kind, p, true);
  if (parent_here && clear_parent) zap_parval(f1, f2);

  adj_formch(e);

  if (parent_here) {
    set_flag(parent_kind, f1, 0);
    set_flag(parent_kind, f2, 0);
  }

  table4& k = form[kind];
  if (k.inuse > 0) --k.inuse;
  if (k.inuse == 0) {
    k.copyinmem = 0;
  } else if (k.copyinmem == e) {
    replace_deleted_in_memory(kind);
  } else if (live(k.firstcpy)) {
    bring_in(kind, k.firstcpy, true);
  }
  if (k.copyinmem == e) k.copyinmem = 0;
  actforms[e].aform = 0;
  deleting[e] = false;
}

void adj_formch(int e) {
  if (!live(e)) return;
  const int kind = actforms[e].aform, copy = actforms[e].copy;
  if (!form_kind(kind)) return;
  table4& k = form[kind];
  const int after = actforms[e].nextcpy;
  const bool e_last = after == e || k.lastcpy == e;
  int first = k.firstcpy, last = k.lastcpy;
  const int old_first = first;
  if (first == e) first = e_last ? 0 : after;
  if (last == e) last = 0;

  int f = old_first, end = -1;  // end: the copy the walk stopped at, pointing to itself
  for (int steps = 0; steps < kMaxCopies && live(f) && actforms[f].aform == kind; ++steps) {
    table5& c = actforms[f];
    if (f != e && c.nextcpy == e) {
      if (e_last) {
        c.nextcpy = static_cast<uint8_t>(f);
      } else {
        c.nextcpy = static_cast<uint8_t>(after);
      }
    }
    if (f != e && c.copy > copy) {
      adj_values(kind, c.copy, c.copy - 1);
      for (int i = 1; i <= last_entry(); ++i)
        if (live(i) && actforms[i].supf == kind && actforms[i].supc == c.copy) --actforms[i].supc;
      --c.copy;
    }
    if (c.nextcpy == f) {
      end = f;
      break;
    }
    f = c.nextcpy;
  }
  if (end == e) last = 0;
  else if (end > 0) last = end;
  if (first == 0) last = 0;
  k.firstcpy = static_cast<uint8_t>(first);
  k.lastcpy = static_cast<uint8_t>(last);
}

void final_adj() {
  int removed = 0;
  int last = last_entry();
  ctr5 = static_cast<int16_t>(last);
  for (int i = 1; i <= last;) {
    if (actforms[i].aform != 0) {
      ++i;
      continue;
    }
    std::copy(actforms + i + 1, actforms + last + 1, actforms + i);
    actforms[last] = table5{};
    ctr5 = static_cast<int16_t>(--last);
    reset_ptrs(i);
    ++removed;
  }
  if (removed) reset_supp();
}

void reset_ptrs(int r) {
  if (r < 1) return;
  for (int i = 0; i <= last_entry(); ++i) {
    uint8_t& n = actforms[i].nextcpy;
    if (n >= r && n < 255) --n;
  }
  for (table4& k : form) {
    if (k.copyinmem == r) k.copyinmem = 0;
    for (uint8_t* v : {&k.firstcpy, &k.lastcpy, &k.copyinmem})
      if (*v >= r) --*v;
  }
}

void reset_supp() {
  for (int i = 1; i <= last_entry(); ++i) {
    if (!live(i)) continue;
    const table5& c = actforms[i];
    int p = parent_of(i);
    if (p < 0 || !bring_in(c.supf, p, false)) continue;
    set_flag(c.supf, c.supl, static_cast<uint8_t>(i));
    set_flag(c.supf, c.supl2, static_cast<uint8_t>(i));
  }
}

void zap_parval(int f1, int f2) {
  int count = 0;
  if (actd == duser) {
    count = form[0].dsize == 255 ? 0 : form[0].dsize + 1;
  } else if (form_kind(frminmem)) {
    count = form[frminmem].dsize == 255 ? 0 : form[frminmem].dsize + 1;
  }
  count = std::min(count, kMaxItems);
  auto zap = [&](int f) {
    if (f < 0 || f >= count) return;
    table1a& d = actd[f];
    if (!d.uval.any) return;
    switch (decode_type(d.dcode)) {
      case 'A': case 'B': case 'Y': break;
      case 'I': *d.uval.ival = 0; break;
      default: *d.uval.dval = 0; break;
    }
  };
  zap(f1);
  if (f2 != f1) zap(f2);
}

void adj_values(int kind, int old_copy, int new_copy) {
  if (kind != 9 && kind != 10) return;
  auto slot = [](int n) { return n >= 1 && n <= 2; };
  if (!slot(new_copy)) return;
  const bool nyc = kind == 9;
  char* who = nyc ? fSAVE.sv_nycwho : fSAVE.sv_ykwho;
  int32_t* tax = nyc ? fSAVE.sv_nyctax : fSAVE.sv_yktax;
  int32_t* wages = nyc ? fSAVE.sv_nycwages : fSAVE.sv_ykwages;
  int32_t* se = nyc ? fSAVE.sv_nycse : fSAVE.sv_ykse;
  if (slot(old_copy)) {
    who[new_copy] = who[old_copy];
    tax[new_copy] = tax[old_copy];
    wages[new_copy] = wages[old_copy];
    se[new_copy] = se[old_copy];
  } else {
    who[new_copy] = ' ';
    tax[new_copy] = wages[new_copy] = se[new_copy] = 0;
  }
}

}  // namespace ny92
