// Shutdown and the farewell screen.
#include "options/sysopt.h"

#include "options/parms.h"
#include "platform/dos.h"
#include "screen/VIDEO.h"
#include "shell/begin1.h"
#include "tools/ctools.h"

namespace ny92 {

void end_pgm() {
  scr_attr = c_normtext;
  scr_scrup(0, 1, 1, 25, 80);
  save_parms();
  platform::dos_fcloseall();
  if (tempfl > 0) platform::dos_close(tempfl);
  tempfl = -1;
  if (tempname[0]) platform::dos_unlink(tempname);
  set_cursor(0);
  scr_puts(10, 27, "THANK YOU for using Korvel");
  scr_puts(11, 14, "Korvel Software Company");
  scr_puts(11, 60, "(518) 555-0192");
  scr_puts(12, 27, "Box 1992, Albany, NY 12201");
  set_cursor_pos(14, 1);
}

}  // namespace ny92
