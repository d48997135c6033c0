// Helpers of the returns list and file maintenance: the menu screens in the system slot and
// drawing texts within the screen.
#include <strings.h>

#include <cstring>

#include "files/change_internal.h"
#include "forms/NYroot.h"
#include "tools/VIDEO.h"
#include "screen/scnhdlr_disp.h"
#include "forms/scnhdlr_load.h"
#include "tools/ctools.h"

namespace ny92::change {

namespace {

int switch_screen(const char* name) {
  new_str(screen, name, sizeof screen - 1);
  form[0].inuse = 0;
  return load_forms(0);
}

}  // namespace

MenuScreen::MenuScreen() {
  new_str(before_, screen, sizeof before_ - 1);
  if (strcasecmp(screen, menuscr) != 0 || !form[0].inuse) {
    // Set by name alone, before the load: nested menus find the menu screen current and leave it,
    // while a failed load still makes the destructor go back.
    switched_ = strcasecmp(screen, menuscr) != 0;
    ok_ = switch_screen(menuscr) == 1;
  } else {
    ok_ = true;
  }
}

MenuScreen::~MenuScreen() {
  if (switched_ && before_[0]) switch_screen(before_);
}

int page_field(int page, int n) {
  const table4& f = form[0];
  // The next page's start is read below, so page + 1 must stay under kMaxPages.
  if (page < 0 || page > kMaxPages - 2 || f.dsize == 255 || n < 0) return -1;
  int last = f.dsize + 1;
  // With dsize 9 and page starts 6 and 20, end is 10: n = 3 gives 9, n = 4 gives -1.
  int end = f.dpg[page + 1] < last ? f.dpg[page + 1] : last;
  int i = f.dpg[page] + n;
  return i < end && i < kMaxItems ? i : -1;
}

void show_clipped(int row, int col, int last, const char* text, uint8_t attr) {
  scr_attr = attr;
  size_t n = text ? std::strlen(text) : 0;
  // Blanks fill up to last, covering a longer earlier text; null text blanks the whole span.
  for (int c = col, k = 0; c <= last; ++c, ++k)
    put_clipped(row, c, k < static_cast<int>(n) ? static_cast<unsigned char>(text[k]) : ' ');
}

}  // namespace ny92::change
