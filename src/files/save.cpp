// Saving returns: the save screen, the question about an existing file, and the order of the
// temporary file, the backup and the renames that leaves an old or a complete new file.
#include "files/save.h"

#include <cstring>
#include <string_view>

#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "forms/formhdlr_swap.h"
#include "tools/option_values.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_input.h"
#include "screen/scnhdlr_keys.h"
#include "forms/scnhdlr_load.h"
#include "screen/scnhdlr_menu.h"
#include "screen/scnhdlr_disp.h"
#include "tools/program_state.h"
#include "tools/ctools.h"

namespace ny92 {

char saved = 1;
char cfile[9] = "        ";
char cdesc[26] = "                         ";
char save_dir[26] = "";

namespace {

constexpr int kSavePage = 4, kReplacePage = 5;
constexpr int kShortWrite = 5, kBadName = 6, kDriveError = 10;

// Characters DOS takes in a file name besides letters and digits.
constexpr std::string_view kNameMarks = "!#$%&'()-@^_`{}~";

bool name_char(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 0x80 ||
         kNameMarks.find(static_cast<char>(c)) != std::string_view::npos;
}

// Binds the three fields of the save page to save_dir, cfile and cdesc; a field whose letter
// or width does not fit its variable stays unbound.
void bind_page() {
  char* const vars[] = {save_dir, cfile, cdesc};
  const int room[] = {25, 8, 25};
  const table4& f = form[0];
  if (f.dsize == 255) return;
  int first = f.dpg[kSavePage], end = f.dpg[kSavePage + 1];
  for (int i = 0; i < 3 && first + i < end && first + i <= f.dsize; ++i) {
    table1a& d = duser[first + i];
    d.uval.sval = decode_type(d.dcode) == 'A' && d.len <= room[i] ? vars[i] : nullptr;
  }
}

void save_keys() {
  clear_key();
  ftbl[1] = 1;   // " Help "
  ftbl[2] = 2;   // "  Go  "
  ftbl[10] = 4;  // "Return"
  ekey[0] = KEY_ESC;
  ekey[1] = KEY_PLUS;
  eop_key = KEY_PLUS;
  page_adv = 0;
}

// The work area as the save screen found it, put back under each new showing of the page.
char behind[20 * 80 * 2];

void show_save_page() {
  restorescreen(3, 1, 22, 80, behind);
  fk_dsply();
  set_addr(0);
  scr_dsply(0, 1, 1);
  scr_dsply(0, kSavePage, 1);
}

// save_dir without its trailing blanks; a drive letter gets ":\", a drive "\".
void complete_dir() {
  shrink(save_dir);
  size_t n = std::strlen(save_dir);
  if (n == 1) std::strcat(save_dir, ":\\");
  else if (n == 2) std::strcat(save_dir, "\\");
}

// Puts the complete new file (temp) in place under path and forces the directory to the disk.
// Choice '1': the old file and the new one swap names, then the old one becomes the backup;
// where the host cannot swap names, the old file becomes the backup first. '2': the new file
// replaces the old one. Otherwise the name is new. 1, or 0 after message 5: a failure before a
// rename took effect, or one that could be undone, leaves the old files as they were; when
// only the directory flush failed, the new files are in place.
int put_in_place(int choice, const char* path, const char* temp, const char* backup) {
  bool placed;
  if (choice == '1' && platform::dos_exchange(temp, path)) {
    placed = platform::dos_replace(temp, backup);
    if (!placed) platform::dos_exchange(temp, path);
  } else if (choice == '1') {
    // Without the swap the old backup is gone once the old file has taken its name.
    placed = platform::dos_replace(path, backup);
    if (placed && !(placed = platform::dos_rename(temp, path))) platform::dos_replace(backup, path);
  } else {
    placed = choice == '2' ? platform::dos_replace(temp, path) : platform::dos_rename(temp, path);
  }
  if (placed && platform::dos_sync_dir(path)) return 1;
  message(kShortWrite);
  return 0;
}

}  // namespace

bool valid_dos_name(const char* name) {
  size_t n = strnlen(name, 8);
  while (n > 0 && name[n - 1] == ' ') --n;
  if (n == 0) return false;
  for (size_t i = 0; i < n; ++i)
    if (!name_char(static_cast<unsigned char>(name[i]))) return false;
  char upper[9] = {};
  for (size_t i = 0; i < n; ++i) upper[i] = name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 32) : name[i];
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3", "LPT4"})
    if (std::strcmp(upper, device) == 0) return false;
  return true;
}

int save_return() {
  char before[sizeof cfile];
  std::memcpy(before, cfile, sizeof cfile);
  new_str(save_dir, d_returns, sizeof save_dir - 1);
  savescreen(3, 1, 22, 80, behind);
  load_forms(0);
  set_addr(0);
  bind_page();
  save_keys();
  int result = 0;
  for (bool shown = false;;) {
    if (!shown) show_save_page();
    shown = true;
    int key = scr_hdlr(0, kSavePage);
    if (key == KEY_ESC || key == KEY_F10) break;
    if (key == KEY_PLUS || key == KEY_F2) {
      complete_dir();
      if (save_cont()) {
        result = 1;
        break;
      }
      set_addr(0);
      bind_page();
      save_keys();
      shown = false;
    } else if (key == KEY_F1) {
      help();
      shown = false;
    } else {
      platform::beep();
    }
  }
  setup();
  if (result && std::memcmp(before, cfile, sizeof cfile) != 0) sort_dir = 1;
  return result;
}

int what_next(const char*, const char*) {
  clear_key();
  ekey[0] = KEY_ENTER;
  ekey[1] = KEY_ESC;
  eop_key = 0;
  page_adv = 0;
  fk_dsply();
  set_addr(0);
  scr_dsply(0, kReplacePage, 1);
  menufld = 0;
  for (;;) {
    int key = menu_hdlr(kReplacePage);
    if (key == '1' || key == '2' || key == '3') return key;
    platform::beep();
    if (key == KEY_ESC) return '3';
  }
}

int save_cont() {
  if (!valid_dos_name(cfile)) {
    message(kBadName);
    return 0;
  }
  char path[80], temp[80], backup[80];
  build_fname(path, save_dir, cfile, ".NY2");
  build_fname(temp, save_dir, cfile, ".$$$");
  build_fname(backup, save_dir, cfile, ".BNY");
  int kind = frminmem, copy = kind > 0 ? form[kind].copyinmem : 0;

  err_code = 255;
  int choice = 'N';  // a new file
  if (platform::dos_exists(path)) {
    choice = what_next(path, backup);
    if (choice == '3') return 0;
  } else if (err_code != 255) {
    message(kDriveError);
    return 0;
  }
  int ok = todisk(temp) && put_in_place(choice, path, temp, backup);
  platform::dos_unlink(temp);
  // The form and copy current before; a kind with no copy in memory then only its screen.
  if (kind > 0 && load_forms(kind) && (kind <= 3 || copy > 0)) load_data(kind, copy);
  if (ok) message_with(45, path);  // "Saved as ...": where the return went
  return ok;
}

}  // namespace ny92
