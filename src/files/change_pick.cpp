// The returns list on system screen page 8 (16 rows with marks, paging, letter jumps, the
// mode's help pages), the listing loop that rereads the directory on F3, and the choice of a
// return to recall.
#include <cctype>
#include <cstring>

#include "files/change.h"
#include "files/change_internal.h"
#include "files/save.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "tools/option_values.h"
#include "platform/dos.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_keys.h"
#include "tools/program_state.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

// Lets the user pick or mark files of a directory and recalls a return chosen that way. tax_dir
// fills the table through get_dir, passes its count to pick_ret and repeats both on F3. pick_ret
// turns keys into moves of a DirList and marks in the caller's buffer, redrawing the page only
// when a step asks for it. Marks and dir share one index, so marks lose their meaning once the
// table is reread. change_return takes the first marked entry and checks that its file still
// exists before the return in memory is touched.
constexpr int kListPage = 8;
constexpr int kFieldsPerRow = 5;  // mark, name, date, time, description

bool multiple_marks(char mode) { return mode != 'C' && mode != 'M'; }
// Mode D takes marks but is left out here, so F9 cannot mark every file for deletion at once.
bool marks_all(char mode) { return mode == 'O' || mode == 'P' || mode == 'R'; }

// The help pages drawn beside the list for a mode, ending with -1.
const int* help_pages(char mode) {
  static const int C[] = {18, -1}, M[] = {9, -1}, D[] = {22, 20, -1}, O[] = {22, 19, -1},
                   P[] = {22, 23, -1}, R[] = {22, 21, -1}, none[] = {-1};
  switch (mode) {
    case 'C': return C;
    case 'M': return M;
    case 'D': return D;
    case 'O': return O;
    case 'P': return P;
    case 'R': return R;
    default: return none;
  }
}

// State of one run of the list. top and row are indexes into dir and marks; a slot is the place on
// the page, r - top, from 0 to 15.
struct DirList {
  int count;
  const char* directory;
  char mode;
  char* marks;
  int16_t top = 0;  // first visible row
  int16_t row = 0;  // current row

  int last() const { return count - 1; }
  // May lie past last(): with count 20 and top 16 it is 31 while last() is 19, so drawing tests
  // both.
  int end() const { return top + kListRows - 1; }
  bool on_page(int r) const { return r >= top && r <= end(); }
  // Field 0 of the page shows the directory, hence the 1: the name (k = 1) in slot 2 is field 1 +
  // 2 * 5 + 1 = 12.
  int field(int slot, int k) const { return change::page_field(kListPage, 1 + slot * kFieldsPerRow + k); }

  void show_mark(int r, uint8_t attr) const {
    if (!on_page(r) || r > last()) return;
    char mark[2] = {marks[r], 0};
    change::show_field(field(r - top, 0), mark, attr);
  }

  void show_row(int slot) const {
    int r = top + slot;
    if (r > last()) {
      for (int k = 0; k < kFieldsPerRow; ++k) change::show_field(field(slot, k), "", c_windowdata);
      return;
    }
    taxdir_row& t = taxdir[slot];
    date_str(dir[r].udate, t.date);
    time_str(dir[r].utime, t.time);
    // get_taxdesc opens the file, so each full redraw reads up to 16 headers unless descriptions
    // are switched off.
    if (display_desc[0] == 'Y') get_taxdesc(r, slot, mode);
    else fill(t.desc, ' ', 25);
    char mark[2] = {marks[r], 0};
    const char* text[kFieldsPerRow] = {mark, dir[r].filename, t.date, t.time, t.desc};
    for (int k = 0; k < kFieldsPerRow; ++k) change::show_field(field(slot, k), text[k], c_windowdata);
  }

  void draw() const {
    scr_attr = c_clear;
    scr_scrup(0, 3, 1, 22, 80);
    set_addr(0);
    display_text(0, kListPage);
    char shown[change::kPathSize];
    new_str(shown, directory, sizeof shown - 1);
    shrink(shown);
    change::show_field(change::page_field(kListPage, 0), shown, c_windowdata);
    for (int slot = 0; slot < kListRows; ++slot) show_row(slot);
    for (const int* p = help_pages(mode); *p >= 0; ++p) display_text(0, *p);
    scr_attr = c_windowdata;
    if (top > 0) puts_clipped(22, 11, "PGUP");
    if (last() > end()) puts_clipped(22, 17, "PGDN");
  }

  bool any_marked() const {
    for (int r = 0; r < count; ++r)
      if (marks[r] == '+') return true;
    return false;
  }

  // Moves to r, the page starting at r when r is not on it; true when it must be redrawn.
  bool go_to(int r) {
    row = static_cast<int16_t>(r);
    if (on_page(r)) return false;
    top = row;
    return true;
  }
};

bool jump_key(int key) {
  return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') || key == '0' ||
         (key >= '3' && key <= '9');
}

void list_keys(char mode) {
  clear_key();
  ftbl[1] = 1;   // " Help "
  ftbl[3] = 3;   // "NewDir"
  if (marks_all(mode)) ftbl[9] = 13;  // "  ALL "
  ftbl[10] = 4;  // "Return"
  eop_key = 0;
  page_adv = 0;
  fk_dsply();
}

}  // namespace

// Leaving the page downwards shows a whole new page: from row 15 with end 15, row and top both
// become 16.
int next_return(int16_t& row, int16_t& top, int end, int last) {
  if (row >= last) return 0;
  ++row;
  if (row <= end) return 0;
  top = row;
  return 1;
}

// Leaving the page upwards scrolls by a single entry: from row 16 with top 16, the page becomes 15
// to 30.
int prev_return(int16_t& row, int16_t& top, int end, int last) {
  (void)end;
  (void)last;
  if (row <= 0) return 0;
  --row;
  if (row >= top) return 0;
  top = row;
  return 1;
}

int jump_row(int row, int count, int key) {
  if (count <= 0 || count > kDirEntries) return row;
  key = std::toupper(key);
  // The search starts after row and reaches row itself last, so repeating a letter cycles through
  // its names. With count 5 and row 3 the order is 4, 0, 1, 2, 3.
  for (int k = 1; k <= count; ++k) {
    int i = (row + k) % count;
    if (static_cast<unsigned char>(dir[i].filename[0]) == key) return i;
  }
  for (int i = 0; i < count; ++i)
    if (static_cast<unsigned char>(dir[i].filename[0]) > key) return i;
  return row;
}

int pick_ret(int count, const char* directory, char mode, char* marks) {
  // Marks from an earlier run, or from before an F3 reread, are dropped here because their indexes
  // may now name other files.
  std::memset(marks, ' ', kDirEntries);
  marks[kDirEntries] = 0;
  if (count > dir_ctr) count = dir_ctr;
  if (count <= 0) return KEY_ESC;
  DirList list{count, directory, mode, marks};
  list_keys(mode);
  const bool multi = multiple_marks(mode);
  bool redraw = true;
  for (;;) {
    if (redraw) list.draw();
    list.show_mark(list.row, c_windowreverse);
    int key = read_key();
    // The highlight is taken off before the key is handled, so no move has to remember the row it
    // left.
    list.show_mark(list.row, c_windowdata);
    int16_t& row = list.row;
    redraw = false;
    switch (key) {
      case KEY_TAB: case KEY_DOWN: redraw = next_return(row, list.top, list.end(), list.last()); break;
      case KEY_SHIFT_TAB: case KEY_UP: redraw = prev_return(row, list.top, list.end(), list.last()); break;
      case KEY_HOME:
        redraw = list.top != 0;
        list.top = row = 0;
        break;
      case KEY_END: redraw = list.go_to(list.last()); break;
      case KEY_PGUP:
        // top need not be a multiple of 16 after single steps or jumps; from top 10 the page goes
        // to 0, not below.
        list.top = static_cast<int16_t>(list.top >= kListRows ? list.top - kListRows : 0);
        row = list.top;
        redraw = true;
        break;
      case KEY_PGDN:
        // Past this test last() is at least top + 16, so the new top is a valid entry.
        if (list.last() <= list.end()) break;
        list.top = static_cast<int16_t>(list.top + kListRows);
        row = list.top;
        redraw = true;
        break;
      case ' ': case '+': case '-':
        if (!multi) break;
        marks[row] = key == '+' ? '+' : key == '-' ? ' ' : marks[row] == '+' ? ' ' : '+';
        list.show_mark(row, c_windowdata);
        redraw = next_return(row, list.top, list.end(), list.last());
        break;
      case KEY_F9:
        if (!marks_all(mode)) break;
        std::memset(marks, '+', count);
        redraw = true;
        break;
      case KEY_F1:
        help();
        redraw = true;
        break;
      case KEY_F3:
        // Makes cache_valid fail, so the next get_dir reads the disk again.
        sort_dir = 1;
        return KEY_F3;
      case KEY_ENTER:
        // Modes C and M cannot set marks by key, so there this always yields exactly the current
        // row.
        if (!list.any_marked()) marks[row] = '+';
        return 0;
      case KEY_ESC: case KEY_F10: return key;
      default:
        if (jump_key(key)) redraw = list.go_to(jump_row(row, count, key));
        break;
    }
  }
}

int tax_dir(const char* directory, const char* ext, char mode, char* marks) {
  change::KeptKeys keep;
  change::MenuScreen menus;
  if (!menus.ok()) {
    message(10);
    return 0;
  }
  for (;;) {
    int n = get_dir(directory, ext);
    if (n == 0) return 0;
    int r = pick_ret(n, directory, mode, marks);
    if (r == KEY_F3) continue;
    // F10 is reported as Esc too, so callers see one value for leaving.
    if (r != 0) return KEY_ESC;
    for (int i = 0; i < kDirEntries; ++i)
      marks[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(marks[i])));
    return 1;
  }
}

int change_return(int (*start_load)()) {
  int r = tax_dir(d_returns, ".NY2", 'C', sel);
  if (r != 1) return r;
  int chosen = 0;
  while (chosen < dir_ctr - 1 && sel[chosen] != '+') ++chosen;
  char path[change::kPathSize];
  change::file_path(path, d_returns, dir[chosen].filename, ".NY2");
  if (!platform::dos_exists(path)) {  // gone since the listing
    sort_dir = 1;
    message(37);
    return KEY_ESC;
  }
  // Runs before cfile changes, so a refusal leaves the current file name as it was.
  if (start_load && !start_load()) return 0;
  // cfile is padded with blanks to 8 characters, and the name is copied over them without its NUL.
  fill(cfile, ' ', 8);
  std::memcpy(cfile, dir[chosen].filename, strnlen(dir[chosen].filename, 8));
  flash_msg("Loading tax return...");
  if (recall() != 1) return KEY_ESC;
  clear_status_line();
  return 1;
}

int new_dir() { return KEY_ESC; }

}  // namespace ny92
