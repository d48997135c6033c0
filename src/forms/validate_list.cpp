// The LIST header: what line of which form the supporting detail belongs to.
#include "forms/validate_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"

namespace ny92 {

// Composes the LIST header in a local buffer, pads it with blanks and copies it into u, once the
// checks show that u holds this entry's record; otherwise another record would be overwritten.
void init_LIST(int e) {
  constexpr int kList = 17;
  if (e < 1 || e > ctr5 || actforms[e].aform != kList) return;
  if (datainbuff != kList || form[kList].copyinmem != e) return;
  const table5& c = actforms[e];
  const char* parent = c.supf < kFormKinds && form[c.supf].longdesc ? form[c.supf].longdesc : "";
  constexpr size_t width = sizeof u.fLIST.lsupp - 1;
  char text[width + 1];
  int n = std::snprintf(text, sizeof text, "%s Line %.3s", parent, c.suplabel);
  // snprintf returns the uncut length, so 52 is capped at 40; otherwise width - used would wrap.
  size_t used = n < 0 ? 0 : std::min(static_cast<size_t>(n), width);
  std::memset(text + used, ' ', width - used);
  std::memcpy(u.fLIST.lsupp, text, width);
  u.fLIST.lsupp[width] = '\0';
}

}  // namespace ny92
