// Copy identification, the form opening hook, copy chains and the attachment-table queries.
#include "forms/NYroot1_copies.h"

#include <cstring>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/formhdlr_swap.h"
#include "forms/validate_list.h"

namespace ny92 {
namespace {

constexpr int kNYC203 = 9, kY203 = 10, kList = 17;
constexpr int kFormId = 20;

bool main_form(int kind) { return kind >= 1 && kind <= 3; }

// The record of kind's copy in memory: in u while kind occupies it, else in its parking area.
const void* record_in_memory(int kind) {
  if (datainbuff == kind) return record_of(kind);
  return parking_area(kind);
}

}  // namespace

void set_formid(int kind, int e) {
  if (kind < 1 || kind >= kFormKinds || form[kind].maxcopy < 2) return;
  // Each kind keeps one copy's record in memory, so the record can be read for e only while
  // copyinmem is e; otherwise another copy's text would land in e's formid.
  if (e < 1 || e > ctr5 || form[kind].copyinmem != e) return;
  const void* rec = record_in_memory(kind);
  if (!rec) return;
  const char* id = nullptr;
  char text[kFormId + 1];
  switch (actforms[e].aform) {
    case kNYC203:
      id = static_cast<const xNYC203*>(rec)->nycwho == '1' ? "Your NYC-203        " : "Spouse's NYC-203    ";
      break;
    case kY203:
      id = static_cast<const xNYY203*>(rec)->ywho == '1' ? "Your Y-203          " : "Spouse's Y-203      ";
      break;
    case kList: {
      const char* desc = static_cast<const xLIST*>(rec)->ldesc;
      // ldesc may fill all 20 characters without a NUL, so the length is bounded; a 5-character
      // text gets 15 blanks.
      size_t n = strnlen(desc, kFormId);
      std::memcpy(text, desc, n);
      std::memset(text + n, ' ', kFormId - n);
      id = text;
      break;
    }
    default: return;
  }
  // Copies exactly 20 bytes, so each literal above must stay padded to that width.
  std::memcpy(actforms[e].formid, id, kFormId);
  actforms[e].formid[kFormId] = '\0';
}

void init_form(int kind, int e) {
  if (kind == kList) init_LIST(e);
}

int check_specific_form(int, int) { return 1; }
int check_ss40(int) { return 1; }

int track_chain(int kind, int n) {
  if (kind < 1 || kind >= kFormKinds || main_form(kind)) return 0;
  int e = form[kind].firstcpy;
  for (int step = 1; step < n && step < kMaxCopies; ++step) {
    int next = actforms[e].nextcpy;
    // The last copy points to itself, which ends the walk: with entries 3 -> 5 -> 5, n = 4 still
    // returns 5. A caller that needs the exact copy must compare its number, as parent_of does.
    if (next == e || next >= kMaxCopies) break;
    e = next;
  }
  return e;
}

bool attach_to_mainform(int r) {
  int parent = ref[r].parent;
  if (main_form(parent)) return parent == actforms[0].aform;
  // Climbs one level per call through the rows that attach the parent itself; the recursion ends
  // only because the table's parent links form no circle.
  for (int i = 0; ref[i].supform != 0xFF; ++i)
    if (ref[i].supform == parent && attach_to_mainform(i)) return true;
  return false;
}

void get_xref_ptr(int kind, int& parent, int& first, int& last) {
  parent = first = last = 0;
  bool found = false;
  for (int i = 0; ref[i].supform != 0xFF; ++i) {
    if (ref[i].supform != kind || !attach_to_mainform(i)) continue;
    parent = ref[i].parent;
    last = ref[i].field;
    // Matching rows with fields 12 and 14 give first 12 and last 14; a single row gives both the
    // same field.
    if (!found) first = ref[i].field;
    found = true;
  }
}

int ok_to_add_form(int kind) {
  if (main_form(kind) && form[kind].inuse == 0) return 23;
  bool listed = false;
  for (int i = 0; ref[i].supform != 0xFF; ++i) {
    if (ref[i].supform != kind) continue;
    listed = true;
    if (attach_to_mainform(i)) return 0;
  }
  // Rows exist but none reaches this return's main form: 27; no row at all: 25.
  return listed ? 27 : 25;
}

}  // namespace ny92
