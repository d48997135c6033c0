// The form handler's function-key routines that hand over to other parts of the system:
// saving, printing, the calculator, deleting copies and reviewing them.
#include <cstdint>
#include <cstring>

#include "calc/recalc0.h"
#include "files/save.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "session/status.h"
#include "options/parms.h"
#include "platform/keyboard.h"
#include "screen/keycodes.h"
#include "forms/scnhdlr_load.h"
#include "session/formhdlr.h"
#include "session/calc_window.h"
#include "screen/chgdsply.h"
#include "print/print_run.h"  // print_in_memory
#include "tools/ctools.h"

namespace ny92 {

int choice_F2_save(int entry) {
  // Recalculating first makes the save screen work on current amounts; a result other than 1 is
  // returned as 0.
  calc_return(entry);
  return save_return() == 1 ? 1 : 0;
}

void choice_F7_print(int kind) {
  print_in_memory();
  load_forms(kind);
}

void choice_calculator(int kind, int field) {
  // dsize is the last field index, not a count, so field == dsize passes; 255 is refused first
  // because as a bound it would admit indexes up to 255.
  if (kind < 1 || kind >= kFormKinds || form[kind].dsize == 255 || field < 0 ||
      field > form[kind].dsize) {
    platform::beep();
    return;
  }
  load_forms(kind);
  int32_t result = 0;
  if (calculator(field, &result) == 1) calc_transfer(field, result);
}

int choice_delete_forms(int kind, int copy, int entry) {
  set_formid(kind, entry);
  if (status() != -2) calc_all();
  int e = track_chain(kind, copy);
  // Deleting can move entries, so the copy is looked up again by kind and number, not by its old
  // entry.
  if (e >= 0 && e <= ctr5 && actforms[e].aform == kind && actforms[e].copy == copy) {
    load_forms(kind);
    return 0;
  }
  return 1;
}

void choice_review_forms(int kind) {
  if (list_forms(24) != 13) return;
  for (int row = 0; row <= fctr && row < kMaxCopies; ++row) {
    // Only the first marked row counts: with rows 0 and 3 marked, row 0 ends the search and
    // nothing opens.
    if (dr[row] != '+') continue;
    int e = formseq[row];
    if (row > 0 && e >= 1 && e <= ctr5) {
      form_handler(e);
      load_forms(kind);
    }
    return;
  }
}

}  // namespace ny92
