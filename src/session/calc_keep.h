// The state a pop-up of the form session borrows while it runs: the key tables of the active
// screen and the active arrays (actd, actt, actp, dataptr, databytes), kept when constructed
// and put back by restore() or, at the latest, when destroyed.
#pragma once
#include <cstdint>
#include <cstring>

#include "forms/NYroot.h"
#include "screen/scnhdlr_keys.h"

namespace ny92 {

class KeptScreenState {
 public:
  KeptScreenState()
      : eop_key_(eop_key), menufld_(menufld), page_adv_(page_adv), actd_(actd), actt_(actt),
        actp_(actp), dataptr_(dataptr), databytes_(databytes) {
    std::memcpy(ekey_, ekey, sizeof ekey_);
    std::memcpy(ftbl_, ftbl, sizeof ftbl_);
  }
  ~KeptScreenState() { restore(); }
  KeptScreenState(const KeptScreenState&) = delete;
  KeptScreenState& operator=(const KeptScreenState&) = delete;

  // Puts everything back; does nothing the second time.
  void restore() {
    if (done_) return;
    done_ = true;
    std::memcpy(ekey, ekey_, sizeof ekey_);
    std::memcpy(ftbl, ftbl_, sizeof ftbl_);
    eop_key = eop_key_;
    menufld = menufld_;
    page_adv = page_adv_;
    actd = actd_;
    actt = actt_;
    actp = actp_;
    dataptr = dataptr_;
    databytes = databytes_;
  }

 private:
  int16_t ekey_[kExitKeys], ftbl_[kFkeySlots];
  int16_t eop_key_, menufld_;
  char page_adv_;
  table1a* actd_;
  textitem* actt_;
  uint8_t* actp_;
  void* dataptr_;
  uint16_t databytes_;
  bool done_ = false;
};

}  // namespace ny92
