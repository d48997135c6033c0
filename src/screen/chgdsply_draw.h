// Drawing and key-table helpers shared by the copy lists, the returns list and file maintenance:
// a field of a system screen page shown as a given text, the bounds of a page's fields, and
// the key tables kept across a list.
#pragma once
#include <cstdint>

#include "screen/scnhdlr_keys.h"

namespace ny92::chgdsply {

// Field indices of page of the system slot: [begin, end), never past the arrays.
struct FieldRange {
  int begin = 0, end = 0;
  // Index of the n-th field of the page, or -1 when the page has fewer.
  int at(int n) const { return n >= 0 && begin + n < end ? begin + n : -1; }
};
FieldRange page_fields(int page);

// Shows text (cut or blank-padded to the width) in system field i with attr; nothing for -1.
void show_field(int i, const char* text, uint8_t attr);

// The key tables (ekey, ftbl, eop_key, page_adv, menufld) as they were when constructed,
// put back when destroyed.
class KeptKeys {
 public:
  KeptKeys();
  ~KeptKeys();
  KeptKeys(const KeptKeys&) = delete;
  KeptKeys& operator=(const KeptKeys&) = delete;

 private:
  int16_t ekey_[kExitKeys];
  int16_t ftbl_[kFkeySlots];
  int16_t eop_key_, menufld_;
  char page_adv_;
};

// The function-key line of the lists: F1 " Help ", F10 "Return", every other key table empty.
void list_keys();

}  // namespace ny92::chgdsply
