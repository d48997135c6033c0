// The complete reset of the return in memory.
#include "forms/reset.h"

#include <cstring>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/formhdlr_swap.h"
#include "tools/scnhdlr.h"

namespace ny92 {

// Empties the return in memory, copy bookkeeping first through zap_values, then the copy entries,
// records, flag bytes and parking areas.
void reset_return() {
  zap_values();
  for (table5& c : actforms) c = table5{};
  ctr5 = 0;
  std::memset(&fNY201, 0, sizeof fNY201);
  std::memset(&u, 0, sizeof u);
  std::memset(pNY201, 0, sizeof pNY201);
  for (int kind = 4; kind < kFormKinds; ++kind)
    std::memset(flag_table(kind), 0, static_cast<size_t>(field_count(kind)));
  // A kind without a parking area yields nullptr and is skipped; the length cleared comes from the
  // catalogue's fldsize.
  for (int kind = 2; kind < kFormKinds; ++kind)
    if (uint8_t* area = parking_area(kind)) std::memset(area, 0, form[kind].fldsize);
  frminmem = 0;
  datainbuff = 0;
  errflag = 0;
}

}  // namespace ny92
