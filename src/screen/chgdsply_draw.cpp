// Drawing and key-table helpers of the copy lists.
#include "screen/chgdsply_draw.h"

#include <cstring>

#include "forms/NYroot.h"
#include "tools/VIDEO.h"
#include "screen/scnhdlr_disp.h"

namespace ny92::chgdsply {

// Turns a system page into a clamped range of field indices, writes text at a field's stored
// position and width, and lets a list borrow the key tables. KeptKeys must be constructed before
// list_keys, since its destructor puts back what it copied then.
FieldRange page_fields(int page) {
  if (page < 0 || page > kMaxPages - 2 || form[0].dsize == 255) return {};
  int last = form[0].dsize + 1;
  int begin = form[0].dpg[page], end = form[0].dpg[page + 1];
  if (end > last) end = last;
  if (begin > end) begin = end;
  return {begin, end};
}

void show_field(int i, const char* text, uint8_t attr) {
  if (i < 0 || i >= kMaxItems) return;
  const table1a& d = duser[i];
  scr_attr = attr;
  // The length is limited to the field width, so longer text is cut and null text gives an
  // all-blank field.
  size_t n = text ? strnlen(text, d.len) : 0;
  for (int k = 0; k < d.len; ++k)
    put_clipped(d.drow, d.dcol + k, k < static_cast<int>(n) ? static_cast<unsigned char>(text[k]) : ' ');
}

KeptKeys::KeptKeys() : eop_key_(eop_key), menufld_(menufld), page_adv_(page_adv) {
  std::memcpy(ekey_, ekey, sizeof ekey_);
  std::memcpy(ftbl_, ftbl, sizeof ftbl_);
}

KeptKeys::~KeptKeys() {
  std::memcpy(ekey, ekey_, sizeof ekey_);
  std::memcpy(ftbl, ftbl_, sizeof ftbl_);
  eop_key = eop_key_;
  menufld = menufld_;
  page_adv = page_adv_;
}

void list_keys() {
  clear_key();
  ftbl[1] = 1;
  ftbl[10] = 4;
  fk_dsply();
}

}  // namespace ny92::chgdsply
