// Common tools, system services: disk space, current drive and directory, reading text
// lines, the cursor, the clock on row 1, the key wait, the critical-error handler and the
// fatal stop.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/video.h"
#include "tools/VIDEO.h"
#include "tools/scnhdlr.h"
#include "tools/ctools.h"

namespace ny92 {

int16_t err_code = 0;
int16_t cursor_start = 6, cursor_end = 7;
char timebuf[10] = "";
char date[9] = "";

namespace {

constexpr int kHiddenShape = 0x20;  // start line with bit 5 set: no cursor

// free or total bytes of a drive letter; -1 when it is no letter or DOS refuses.
int32_t disk_bytes(char letter, bool total) {
  int up = std::toupper(static_cast<unsigned char>(letter));
  if (up < 'A' || up > 'Z') return -1;
  int64_t free_bytes = 0, total_bytes = 0;
  if (!platform::dos_disk_space(up - 64, free_bytes, total_bytes)) return -1;
  return static_cast<int32_t>(total ? total_bytes : free_bytes);  // clamped to 31 bits below us
}

// The last two decimal digits of a clock figure.
unsigned two(int v) { return static_cast<unsigned>(v < 0 ? -v : v) % 100u; }

}  // namespace

int32_t diskspc(char letter) { return disk_bytes(letter, false); }
int32_t disksize(char letter) { return disk_bytes(letter, true); }

int get_curdir(int drive, char* buf, size_t bufsize) {
  if (bufsize == 0) return 0;
  buf[0] = '\0';
  std::string dir;
  if (!platform::dos_get_curdir(drive, dir)) return 0;
  char letter = static_cast<char>('A' + (drive == 0 ? platform::dos_get_drive() : drive - 1));
  if (dir.size() + 4 > bufsize) return 0;
  std::snprintf(buf, bufsize, "%c:\\%s", letter, dir.c_str());
  return 1;
}

int set_curdrive(int drive) { return platform::dos_set_drive(drive) ? 1 : 0; }

int set_curpath(const char* path) { return platform::dos_chdir(path) ? 1 : 0; }

int read_rec(char* buf, platform::DosStream* file, size_t bufsize) {
  size_t n = 0;
  for (;;) {
    int c = platform::dos_fgetc(file);
    if (c == EOF) {
      if (bufsize) buf[n] = '\0';
      return 0;
    }
    if (c == '\n') break;
    if (c == '\r') continue;
    if (n + 1 < bufsize) buf[n++] = static_cast<char>(c);
  }
  if (bufsize) buf[n] = '\0';
  return 1;
}

void get_cursor_pos(int* row, int* col, int* shape) {
  int r, c, start, end;
  platform::video_get_cursor_pos(r, c);
  platform::video_get_cursor_shape(start, end);
  *row = r + 1;
  *col = c + 1;
  *shape = start;
}

void get_cursor_size() {
  int start, end;
  platform::video_get_cursor_shape(start, end);
  if (start & kHiddenShape) return;  // a hidden shape would never show the cursor again
  cursor_start = static_cast<int16_t>(start);
  cursor_end = static_cast<int16_t>(end);
}

void set_cursor(int hide) {
  if (hide) platform::video_set_cursor_shape(kHiddenShape, 0);
  else platform::video_set_cursor_shape(cursor_start, cursor_end);
}

void set_cursor_pos(int row, int col) { platform::video_set_cursor_pos(row - 1, col - 1); }

SavedCursor save_cursor_and_hide() {
  SavedCursor s;
  platform::video_get_cursor_pos(s.row, s.col);
  platform::video_get_cursor_shape(s.start, s.end);
  platform::video_set_cursor_shape(kHiddenShape, 0);
  return s;
}

void restore_cursor(const SavedCursor& s) {
  platform::video_set_cursor_pos(s.row, s.col);
  if (!(s.start & kHiddenShape)) platform::video_set_cursor_shape(s.start, s.end);
}

void get_time() {
  platform::DosDateTime now = platform::dos_now();
  char hhmm[10];
  std::snprintf(hhmm, sizeof hhmm, "%02u:%02u", two(now.hour), two(now.minute));
  if (std::strcmp(hhmm, timebuf) == 0) return;
  SavedCursor cursor = save_cursor_and_hide();
  std::strcpy(timebuf, hhmm);
  std::snprintf(date, sizeof date, "%02u/%02u/%02u", two(now.month), two(now.day), two(now.year));
  uint8_t attr = scr_attr;
  scr_attr = c_hightext;
  scr_puts(1, 66, date);
  scr_puts(1, 75, timebuf);
  scr_attr = attr;
  restore_cursor(cursor);
}

void wait_for_keyboardhit() {
  // Refresh once before looking, so a forced clock redraw shows even with keys typed ahead.
  do {
    dos_keystat(0);
    get_time();
  } while (!platform::key_waiting(200));
  if (errflag == 1) {
    SavedCursor cursor = save_cursor_and_hide();
    uint8_t attr = scr_attr;
    scr_attr = c_clear;
    scr_scrup(0, 24, 1, 24, 53);
    errflag = 0;
    scr_attr = attr;
    restore_cursor(cursor);
  }
}

void errhdlr(int code) { err_code = static_cast<int16_t>(code & 0x0F); }

void abend(int n, const std::string& where) {
  message(n);
  set_cursor(0);
  platform::backend().present();
  platform::backend().suspend(true);
  const char* text = n >= 0 && n < kMessages && msg_text[n][0] ? msg_text[n] + 1 : "stopped";
  std::fprintf(stderr, "ny92: %s%s%s\n", text, where.empty() ? "" : ": ", where.c_str());
  std::exit(8);
}

}  // namespace ny92
