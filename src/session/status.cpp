// The delete list and the deletion of its marked rows.
#include "session/status.h"

#include <algorithm>
#include <cstring>

#include "forms/NYroot.h"
#include "forms/NYstatus.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_disp.h"
#include "screen/chgdsply.h"

namespace ny92 {
namespace {

constexpr int kAccepted = 13;  // list_forms' answer for Enter

// Last row of formseq that may hold a copy entry and has a mark.
int last_row(const char* marks) {
  return std::min<int>({fctr, kMaxCopies - 1, static_cast<int>(strnlen(marks, kMaxCopies)) - 1});
}

// A row naming a supporting copy still in the table.
bool deletable(int e) {
  return e >= 1 && e <= ctr5 && e < kMaxCopies && actforms[e].aform >= 4 && actforms[e].aform < kFormKinds;
}

}  // namespace

copy_list_fn delete_list = list_forms_marked;

int status() {
  const char* marks = nullptr;
  if (delete_list(11, &marks) != kAccepted) return -2;
  if (marks) check_delete(marks);
  return -1;
}

int check_delete(const char* marks) {
  const int last = last_row(marks);
  bool any = false;
  for (int row = 0; row <= last; ++row) {
    if (marks[row] != '+') continue;
    if (row == 0 || formseq[row] == 0) {
      message(9);
      return 0;
    }
    any = any || deletable(formseq[row]);
  }
  if (!any || !prompt("Are you sure you want to delete?")) return 0;
  int deleted = 0;
  for (int row = 0; row <= last; ++row) {
    if (marks[row] != '+' || !deletable(formseq[row])) continue;
    flash_msg("Deleting forms...");
    delete_form(formseq[row], 1);
    deleted = 1;
  }
  if (deleted) {
    final_adj();
    clear_status_line();
  }
  return deleted;
}

}  // namespace ny92
