// Start-up: the steps from a bare machine to the loaded main-menu screen file.
#include "shell/begin1.h"

#include <cctype>
#include <cstring>

#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "platform/memory.h"
#include "platform/video.h"
#include "tools/VIDEO.h"
#include "forms/scnhdlr_load.h"
#include "tools/ctools.h"
#include "files/save.h"

namespace ny92 {

// Brings up the program-wide state in steps that build on each other: text mode and error handler,
// then directory, options, catalogue, memory pool and menu screens. The pool is laid out after
// init_forms because its size is summed from the form table.
char monitor = 'C';
int16_t curdrive = 0;
char curpath[26] = "";
char tempname[40] = "";
int16_t tempfl = 0;
char null_fld[25];
char sort_dir = 1;

namespace {

// The first field of the system screens is bound to this, so it always has a value.
int16_t duser_dummy = 0;

// C:\DIR\PROG.EXE becomes C:\DIR; C:\PROG.EXE becomes C: (the backslash goes unless first).
void program_directory(const char* progpath, char* out, size_t size) {
  size_t n = 0;
  for (; progpath[n] && n + 1 < size; ++n) out[n] = static_cast<char>(std::toupper(static_cast<unsigned char>(progpath[n])));
  out[n] = 0;
  // Without a backslash the result is empty, and begin_pgm1 then keeps the current directory.
  char* cut = std::strrchr(out, '\\');
  if (!cut) { out[0] = 0; return; }
  cut[cut == out ? 1 : 0] = 0;
}

bool same_text_nocase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
  // Both must end together, so C:\NY does not match C:\NY92.
  return *a == *b;
}

}  // namespace

void begin_pgm1(const char* progpath) {
  settext80();
  monitor = ((platform::video_equipment_mode() & 3) == 3) ? 'M' : 'C';
  std::memset(null_fld, 0, sizeof null_fld);
  platform::dos_set_critical_handler(errhdlr);

  curdrive = static_cast<int16_t>(platform::dos_get_drive() + 1);
  get_curdir(curdrive, curpath, sizeof curpath);
  curdrive -= 1;

  char progdir[80];
  program_directory(progpath, progdir, sizeof progdir);
  if (progdir[0] && !same_text_nocase(progdir, curpath)) {
    curdrive = static_cast<int16_t>(progdir[0] - 'A');
    new_str(curpath, progdir, sizeof curpath - 1);
    set_curdrive(curdrive);
    set_curpath(curpath);
  }

  printer_code_override[0] = 'D';
  printer_code_override[1] = 0;
  for (int16_t* table : {printer_codea, printer_codeb, printer_codec, printer_coded, printer_codee})
    std::memset(table, 0, 11 * sizeof(int16_t));

  parmfl = platform::dos_fopen(opt_file, "rt");
  if (parmfl) load_parms();
  else parm_defaults();

  get_cursor_size();
  set_cursor(1);

  init_forms();

  fill(cfile, ' ', 8);
  fill(cdesc, ' ', 25);
  sort_dir = 1;
  duser[0].uval.ival = &duser_dummy;

  alloc_space();

  scr_attr = c_normtext;
  video_page = 0;
  scr_scrup(0, 1, 1, 25, 80);

  new_str(screen, menuscr, sizeof screen - 1);
  if (!load_forms(0)) {
    parm_defaults();
    if (!load_forms(0)) abend(0, std::string("cannot load the menu screens ") + menuscr);
  }
  build_fname(tempname, sizeof tempname, d_work, "TEMP!", formext);
}

void alloc_space() {
  uint16_t sum = 0;
  for (int k = 2; k < kFormKinds; ++k) sum = static_cast<uint16_t>(sum + form[k].fldsize);
  uint32_t need = sum / 16 + 1;

  uint16_t segment = 0;
  int dos_error = 0;
  uint32_t largest = 0;
  if (!platform::mem_alloc(65535, segment, dos_error, largest)) {
    if (largest > need + 3000) need += 3000;
  } else {
    // An arena this large grants the probe itself: its largest block (65535 or more) is then
    // greater than need + 3000 (need is at most 4096), so the pool gets its 3000 too.
    platform::mem_free(segment);
    need += 3000;
  }
  if (!platform::mem_alloc(need, segment, dos_error, largest))
    abend(4, "the memory pool needs " + std::to_string(need * 16 / 1024 + 1) + " KB, the largest free block is " +
                 std::to_string(largest * 16 / 1024) + " KB");
  mem_start = segment;
  mem_avail = static_cast<uint16_t>(need);

  uint32_t total = 0;
  for (int k = 2; k < kFormKinds; ++k) {
    form[k].fldseg = mem_start;
    form[k].fldoff = static_cast<uint16_t>(total);
    total += form[k].fldsize;
  }
  uint32_t used = total / 16 + 1;
  mem_start = static_cast<uint16_t>(mem_start + used);
  mem_avail = static_cast<uint16_t>(mem_avail - used);
}

}  // namespace ny92
