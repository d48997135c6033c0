// Copying saved returns to another drive or directory: the directories page (system screen
// page 15), the list of returns to copy, and the copies with their progress window.
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "files/change.h"
#include "files/change_internal.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "tools/option_values.h"
#include "platform/dos.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_input.h"
#include "screen/scnhdlr_keys.h"
#include "forms/scnhdlr_load.h"
#include "tools/program_state.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

constexpr int kCopyPage = 15;
constexpr int kDirWidth = 25;

// The page's two fields: the source directory and the destination, each blank-padded.
char copy_from[kDirWidth + 1], copy_to[kDirWidth + 1];

void page_keys() {
  clear_key();
  ftbl[1] = 1;   // " Help "
  ftbl[2] = 2;   // "  Go  "
  ftbl[10] = 4;  // "Return"
  ekey[0] = KEY_ESC;
  ekey[1] = KEY_F2;
  eop_key = KEY_PLUS;
  page_adv = 0;
}

void bind_page() {
  char* values[2] = {copy_from, copy_to};
  for (int n = 0; n < 2; ++n) {
    int i = change::page_field(kCopyPage, n);
    if (i < 0) continue;
    table1a& d = duser[i];
    d.uval.sval = decode_type(d.dcode) == 'A' && d.len <= kDirWidth ? values[n] : nullptr;
  }
}

// Runs page 15 until the user goes on (true) or leaves (false). A blank destination names no
// place to copy to and is refused with message 24.
bool ask_directories() {
  for (;;) {
    page_keys();
    fk_dsply();
    set_addr(0);
    bind_page();
    scr_dsply(0, kCopyPage, 1);
    int key = scr_hdlr(0, kCopyPage);
    if (key == KEY_ESC || key == KEY_F10) return false;
    if (key == KEY_F1) {
      help();
      continue;
    }
    if (key != KEY_F2 && key != KEY_PLUS) continue;
    shrink(copy_from);
    shrink(copy_to);
    if (copy_to[0]) return true;
    message(24);
  }
}

// True when the two DOS paths name one file: equal texts in any case, one host path, or one
// host directory (the names are the same).
bool same_target(const char* from, const char* to) {
  if (strcasecmp(from, to) == 0) return true;
  auto hf = platform::dos_host_path(from), ht = platform::dos_host_path(to);
  if (!hf || !ht) return false;
  if (*hf == *ht) return true;
  std::error_code ec;
  if (std::filesystem::equivalent(hf->parent_path(), ht->parent_path(), ec)) return true;
  return std::filesystem::equivalent(*hf, *ht, ec);
}

void show_progress(const char* from, const char* to) {
  scr_attr = c_windowtext;
  scr_scrup(0, 13, 29, 14, 60);
  scr_puts(13, 19, "Copying...");
  scr_puts(14, 19, "     to...");
  change::show_clipped(13, 29, 60, from, c_windowdata);
  change::show_clipped(14, 29, 60, to, c_windowdata);
}

// Asks whether a return of the same name at the destination is to be replaced (the progress
// window names both files); the question starts on No. The screen comes back as it was.
bool may_replace() {
  static char under[25 * 80 * 2];
  savescreen(1, 1, 25, 80, under);
  bool yes = prompt("A return of that name is there. Replace it?", true) == 1;
  restorescreen(1, 1, 25, 80, under);
  return yes;
}

enum class CopyResult { kDone, kFull, kStop };

// Copies one file through a temporary name.$$$ beside the destination, which takes the
// destination's place only when complete; a failed copy removes it and leaves an existing
// destination untouched. Shows 37 (source), 39 (destination) or 5 (write failed).
CopyResult copy_one(const char* from, const char* to, const char* temp) {
  platform::DosStream* in = platform::dos_fopen(from, "rb");
  if (!in) {
    message(37);
    return CopyResult::kStop;
  }
  platform::DosStream* out = platform::dos_fopen(temp, "wb");
  if (!out) {
    platform::dos_fclose(in);
    message(39);
    return CopyResult::kStop;
  }
  static char buf[4096];
  bool written = true;
  for (size_t n; written && (n = platform::dos_fread(buf, 1, sizeof buf, in)) > 0;)
    written = platform::dos_fwrite(buf, 1, n, out) == n;
  bool read_ok = !platform::dos_ferror(in);
  platform::dos_fclose(in);
  written = platform::dos_fclose(out) == 0 && written;
  if (!written || !read_ok) {
    platform::dos_unlink(temp);
    message(written ? 37 : 5);
    return written ? CopyResult::kStop : CopyResult::kFull;
  }
  if ((platform::dos_exists(to) && !platform::dos_unlink(to)) || !platform::dos_rename(temp, to)) {
    platform::dos_unlink(temp);
    message(39);
    return CopyResult::kStop;
  }
  return CopyResult::kDone;
}

}  // namespace

void copy_files() {
  change::KeptKeys keep;
  change::MenuScreen menus;
  if (!menus.ok()) return message(10);
  fill(copy_from, ' ', kDirWidth);
  std::memcpy(copy_from, d_returns, strnlen(d_returns, kDirWidth));
  fill(copy_to, ' ', kDirWidth);
  if (!ask_directories()) return;
  int r = tax_dir(copy_from, ".NY2", 'O', sel);
  sort_dir = 1;
  if (r != 1) return;
  korvel_draw_window(12, 15, 15, 64);
  int copied = 0;
  for (int i = 0; i < dir_ctr; ++i) {
    if (sel[i] != '+') continue;
    char from[change::kPathSize], to[change::kPathSize], temp[change::kPathSize];
    change::file_path(from, copy_from, dir[i].filename, ".NY2");
    change::file_path(to, copy_to, dir[i].filename, ".NY2");
    change::file_path(temp, copy_to, dir[i].filename, ".$$$");
    show_progress(from, to);
    if (same_target(from, to)) {
      prompt("Cannot copy to same drive or directory. OK?");
      return;
    }
    if (platform::dos_exists(to) && !may_replace()) continue;
    CopyResult r = copy_one(from, to, temp);
    if (r == CopyResult::kStop) return;
    if (r == CopyResult::kDone) ++copied;
  }
  if (errflag == 1) return;  // a failure's message stays in view
  char count[12];
  std::snprintf(count, sizeof count, "%d", copied);
  message_with(copied == 1 ? 46 : 47, count, copy_to);
}

}  // namespace ny92
