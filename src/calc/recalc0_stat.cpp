// The return's totals on the status line.
#include <cstdint>

#include "calc/recalc0.h"
#include "forms/NYaddr.h"
#include "tools/VIDEO.h"
#include "tools/ctools.h"

namespace ny92 {

// Redraws the totals part of row 24 from fNY201. Columns 1 to 53 are blanked first, because the
// two branches place their amounts differently and a shorter line would leave old characters
// behind.
void tax_stat() {
  SavedCursor cursor = save_cursor_and_hide();
  uint8_t attr = scr_attr;
  char amount[16];
  scr_attr = c_clear;
  scr_scrup(0, 24, 1, 24, 53);
  scr_attr = c_message;
  scr_puts(24, 4, "TAX = ");
  scr_puts(24, 15, ftoa(fNY201.tottax, amount, 10, 2));
  if (fNY201.overpaid > 0) {
    scr_puts(24, 25, "  OVERPAID = ");
    scr_puts(24, 38, ftoa(fNY201.overpaid, amount, 10, 2));
  } else {
    scr_puts(24, 25, "  BALANCE DUE = ");
    scr_puts(24, 41, ftoa(fNY201.balancedue, amount, 10, 2));
  }
  scr_attr = attr;
  restore_cursor(cursor);
}

}  // namespace ny92
