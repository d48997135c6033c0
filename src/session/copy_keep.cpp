// The line kept while a new supporting copy is shown, and the test for a copy left empty.
#include "session/copy_keep.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "forms/NYaddr.h"
#include "forms/NYroot1.h"
#include "forms/scnhdlr_load.h"
#include "screen/scnhdlr_input.h"

namespace ny92 {
namespace {

// Fields of kind's screen in the arrays.
int field_items(int kind) { return form[kind].dsize == 255 ? 0 : form[kind].dsize + 1; }

bool text_type(char letter) { return letter == 'A' || letter == 'B' || letter == 'Y'; }

int32_t amount_of(const table1a& d) {
  return decode_type(d.dcode) == 'I' ? *d.uval.ival : *d.uval.dval;
}

void set_amount(const table1a& d, int32_t v) {
  if (decode_type(d.dcode) == 'I') {
    *d.uval.ival = static_cast<int16_t>(v);
  } else {
    *d.uval.dval = v;
  }
}

// Appends the numeric fields on the row of `line` (on its page) to keep, each once.
void keep_row(int kind, int line, LineKeep& keep) {
  const int n = field_items(kind), page = setpage(kind, line);
  for (int i = 0; i < n; ++i) {
    const table1a& d = actd[i];
    if (d.drow != actd[line].drow || setpage(kind, i) != page) continue;
    if (!d.uval.any || text_type(decode_type(d.dcode))) continue;
    bool have = false;
    for (int k = 0; k < keep.count; ++k) have = have || keep.field[k] == i;
    if (have || keep.count == LineKeep::kMaxFields) continue;
    keep.field[keep.count] = static_cast<uint8_t>(i);
    keep.value[keep.count++] = amount_of(d);
  }
}

// Text s of a field len characters wide as it is shown: blank-padded, a NUL ending it.
std::string shown_text(const char* s, int len) {
  std::string t(s, strnlen(s, len));
  t.resize(len, ' ');
  return t;
}

// Whether field d of the current copy holds what `fresh` (its place in the fresh record)
// holds.
bool as_fresh(const table1a& d, const char* fresh) {
  const char letter = decode_type(d.dcode);
  if (letter == 'I') {
    int16_t v;
    std::memcpy(&v, fresh, sizeof v);
    return *d.uval.ival == v;
  }
  if (!text_type(letter)) {
    int32_t v;
    std::memcpy(&v, fresh, sizeof v);
    return *d.uval.dval == v;
  }
  const int len = letter == 'A' ? d.len : 1;
  std::string now = shown_text(d.uval.sval, len), then = shown_text(fresh, len);
  if (now == then) return true;
  // The whose-copy answer: its entry check turns a blank into "1" as the copy is left.
  const bool whose_copy = d.label && std::strcmp(d.label, "EE") == 0;
  std::string one(len, ' ');
  one[0] = '1';
  return whose_copy && then == std::string(len, ' ') && now == one;
}

}  // namespace

FlagBytes current_flags(int kind) {
  FlagBytes flags{};
  const uint8_t* table = flag_table(kind);
  const int room = kind >= 1 && kind <= 3 ? static_cast<int>(sizeof pNY201) : field_count(kind);
  if (table) std::memcpy(flags.data(), table, std::min<size_t>(flags.size(), room));
  return flags;
}

LineKeep keep_line(int g, int last, const FlagBytes& before) {
  LineKeep keep;
  if (g < 1 || g != ctr5 || ctr5 != last + 1) return keep;
  const table5& c = actforms[g];
  const int kind = c.supf, n = kind >= 1 && kind < kFormKinds ? field_items(kind) : 0;
  if (c.supl >= n || c.supl2 >= n) return keep;
  keep.line[0] = c.supl;
  keep.line[1] = c.supl2;
  for (int k = 0; k < 2; ++k) {
    keep.flag[k] = before[keep.line[k]];
    if ((keep.flag[k] & 0x7F) != 0) return LineKeep{};  // the line was another copy's
  }
  keep_row(kind, c.supl, keep);
  keep_row(kind, c.supl2, keep);
  for (int k = 0; k < keep.count; ++k) keep.active = keep.active || keep.value[k] != 0;
  return keep;
}

void restore_line(const LineKeep& keep) {
  if (!keep.active) return;
  for (int k = 0; k < keep.count; ++k)
    if (actd[keep.field[k]].uval.any) set_amount(actd[keep.field[k]], keep.value[k]);
  for (int k = 0; k < 2; ++k) actp[keep.line[k]] = keep.flag[k];
}

FreshCopy fresh_copy(int kind) {
  FreshCopy fresh;
  const char* rec = static_cast<const char*>(record_of(kind));
  if (kind < 4 || kind >= kFormKinds || !rec) return fresh;
  fresh.kind = kind;
  fresh.record.assign(rec, rec + record_size(kind));
  return fresh;
}

bool copy_is_empty(int kind, const FreshCopy& fresh) {
  if (kind < 4 || kind >= kFormKinds || fresh.kind != kind) return false;
  set_addr(kind);
  const char* rec = static_cast<const char*>(record_of(kind));
  const int n = field_items(kind);
  const ptrdiff_t size = static_cast<ptrdiff_t>(fresh.record.size());
  for (int i = 0; i < n; ++i)
    if (actp[i] != 0) return false;
  for (int i = 0; i < n; ++i) {
    const table1a& d = actd[i];
    if ((d.dcode & kProtected) || !d.uval.any) continue;
    const ptrdiff_t at = static_cast<const char*>(d.uval.any) - rec;
    const char letter = decode_type(d.dcode);
    const ptrdiff_t width = letter == 'A' ? d.len : letter == 'B' || letter == 'Y' ? 1 : letter == 'I' ? 2 : 4;
    if (at < 0 || at + width > size) continue;  // not in the record: nothing to compare
    if (!as_fresh(d, fresh.record.data() + at)) return false;
  }
  return true;
}

}  // namespace ny92
