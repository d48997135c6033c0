// The computations of the supporting-detail list (its total handed to the line it supports)
// and of the notes.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "calc/NYrecalc.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "forms/formhdlr_swap.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

constexpr int kListRows = 45;
constexpr int kListKind = 17;

// True when the description holds nothing but blanks (an empty text counts as blank).
bool blank_text(const char* text, size_t room) {
  size_t n = strnlen(text, room);
  return std::all_of(text, text + n, [](char ch) { return ch == ' '; });
}

// The 32-bit money field of kind at descriptor index, or nullptr when there is none.
int32_t* money_field(int kind, int index) {
  const FormTable* t = form_table(kind);
  if (!t || index < 0 || index >= t->count || t->fields[index].type != FieldType::int32)
    return nullptr;
  return static_cast<int32_t*>(field_address(kind, index));
}

// The entry of the copy that LIST entry supports, or -1 when the table names none.
int parent_entry(int entry) {
  const table5& c = actforms[entry];
  int p = track_chain(c.supf, c.supc);
  if (p < 0 || p > ctr5 || p >= kMaxCopies || p == entry) return -1;
  if (c.supf >= 1 && c.supf <= 3) return p == 0 ? 0 : -1;
  return actforms[p].aform == c.supf && actforms[p].copy == c.supc ? p : -1;
}

}  // namespace

// ltot := the sum of the 45 amounts (held within 32 bits). Unless every row is blank with a
// zero amount, the total goes into the parent's line supl: rounded by round() unless the
// parent is itself a LIST. The line is left alone when it is not a 32-bit field or the
// parent copy cannot be made current. The LIST copy entry is current again afterwards.
void calc_LIST(int entry) {
  swap_data(kListKind);
  xLIST& list = u.fLIST;
  int64_t sum = 0;
  bool blank = true;
  for (int i = 0; i < kListRows; ++i) {
    if (!blank_text(list.lbuffer[i], sizeof list.lbuffer[i])) blank = false;
    if (list.lamt[i] != 0) blank = false;
    sum += list.lamt[i];
  }
  list.ltot = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  if (entry < 0 || entry >= kMaxCopies) return;
  const table5& c = actforms[entry];
  int32_t total = c.supf == kListKind ? list.ltot : round(list.ltot);
  if (blank) return;

  int p = parent_entry(entry);
  if (p < 0) return;
  const int kind = actforms[p].aform, line = c.supl;
  set_addr(kind);
  if (load_data(kind, p)) {
    if (int32_t* field = money_field(kind, line)) *field = total;
  }
  set_addr(kListKind);
  load_data(kListKind, entry);
}

void calc_NOTES() { swap_data(18); }

}  // namespace ny92
