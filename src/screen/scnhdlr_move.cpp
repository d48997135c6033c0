// Movement between the enterable fields of a screen page. Every search stays inside the
// arrays and the catalogue's page table, whatever the screen file holds.
#include <algorithm>

#include "forms/NYroot.h"
#include "screen/scnhdlr_entry.h"

namespace ny92 {

namespace {

// Fields of the screen: 0 when the kind is unknown or its screen has none (dsize 255).
int field_count(int kind) {
  // dsize is the index of the last field, so 0 means one field. The kind is checked here before
  // form is indexed.
  if (kind < 0 || kind >= kFormKinds || form[kind].dsize == 255) return 0;
  return std::min(form[kind].dsize + 1, kMaxItems);
}

bool valid_page(int page) { return page >= 0 && page + 1 < kMaxPages; }

// The field range [begin, end) of a page, held inside the screen's fields.
int page_begin(int kind, int page) {
  return valid_page(page) ? std::min<int>(form[kind].dpg[page], field_count(kind)) : 0;
}
int page_end(int kind, int page) {
  if (!valid_page(page)) return 0;
  // An end below the page's begin is raised to it, giving an empty page: begin 12, table entry 8
  // and 40 fields give 12. page_begin is itself held to the field count, so the clamp limits are
  // never reversed.
  return std::clamp<int>(form[kind].dpg[page + 1], page_begin(kind, page), field_count(kind));
}

// This reads actd while the page ranges come from form[kind], so kind must be that of the active
// screen.
bool enterable(int field) { return (actd[field].dcode & kProtected) == 0; }

int last_page(int kind) { return std::min<int>(form[kind].lpg, kMaxPages - 2); }

}  // namespace

bool field_on_page(int kind, int page, int field) {
  // This test comes first because page_begin and page_end index form[kind] without checking kind.
  if (field_count(kind) == 0) return false;
  return field >= page_begin(kind, page) && field < page_end(kind, page);
}

int first_field(int kind, int page) {
  if (field_count(kind) == 0) return -1;
  for (int i = page_begin(kind, page); i < page_end(kind, page); ++i)
    if (enterable(i)) return i;
  return -1;
}

int last_field(int kind, int page) {
  if (field_count(kind) == 0) return -1;
  for (int i = page_end(kind, page) - 1; i >= page_begin(kind, page); --i)
    if (enterable(i)) return i;
  return -1;
}

int next_field(int kind, int page, int field) {
  int n = field_count(kind);
  if (n == 0) return -1;
  int i = std::clamp(field, 0, n - 1);
  // The n steps wrap from the last field to 0 and end on the starting field, so a lone enterable
  // field finds itself.
  for (int step = 0; step < n; ++step) {
    i = i >= n - 1 ? 0 : i + 1;
    if (enterable(i)) break;
  }
  // enterable is tested again because the loop also ends when every field is protected.
  return field_on_page(kind, page, i) && enterable(i) ? i : first_field(kind, page);
}

int prev_field(int kind, int page, int field) {
  int n = field_count(kind);
  if (n == 0) return -1;
  // A field past the end starts the search at the last field. Below 0 there is no wrap, only this
  // page's last field.
  for (int i = std::min(field, n) - 1; i >= 0; --i)
    if (enterable(i)) return field_on_page(kind, page, i) ? i : last_field(kind, page);
  return last_field(kind, page);
}

int next_line(int kind, int page, int field) {
  int n = field_count(kind);
  if (n == 0) return -1;
  if (field < 0 || field >= n) return first_field(kind, page);
  int row = actd[field].drow;
  // The first enterable field with a different row is taken, whatever its column.
  for (int i = field + 1; i < n; ++i)
    if (enterable(i) && actd[i].drow != row)
      return field_on_page(kind, page, i) ? i : first_field(kind, page);
  return first_field(kind, page);
}

int next_page(int kind, int page) {
  if (field_count(kind) == 0) return -1;
  int lpg = last_page(kind);
  // Pages run from 1 to lpg and those without an enterable field are passed over. With lpg 3, page
  // 3 tries 1, 2 and then 3 itself; lpg 0 gives -1. The result is a field index, not a page.
  for (int tries = 0; tries < lpg; ++tries) {
    page = page + 1 > lpg ? 1 : page + 1;
    if (int f = first_field(kind, page); f >= 0) return f;
  }
  return -1;
}

int prev_page(int kind, int page) {
  if (field_count(kind) == 0) return -1;
  int lpg = last_page(kind);
  for (int tries = 0; tries < lpg; ++tries) {
    // Page 1 goes back to lpg, so page 0 is not visited.
    page = page - 1 <= 0 ? lpg : page - 1;
    if (int f = first_field(kind, page); f >= 0) return f;
  }
  return -1;
}

}  // namespace ny92
