// Video primitives on the platform's text-mode display.
#include "tools/VIDEO.h"

#include <cstring>

#include "platform/video.h"

namespace ny92 {

// The attribute that the writing and scrolling routines below apply; callers set it beforehand.
// The low four bits are the foreground colour and the bits above them the background.
uint8_t scr_attr = 7;
int16_t video_page = 0;
int16_t _nonibm = 1;
uint16_t video_seg = 0xB800;

// The same values set_default_colors gives for a colour monitor. For example 23 is 1 * 16 + 7,
// light grey on blue.
uint8_t c_bkgd = 16, c_normtext = 23, c_hightext = 31, c_message = 27, c_status = 27,
        c_data = 23, c_clear = 23, c_datareverse = 113, c_windowbkgd = 48, c_windowtext = 48,
        c_windowdata = 63, c_windowbord = 63, c_windowreverse = 15;

// Only a capital 'M' selects monochrome; other characters give the colour set. In monochrome 112
// is 7 * 16 + 0, reverse video.
void set_default_colors(char monitor) {
  bool mono = monitor == 'M';
  c_bkgd = mono ? 0 : 16;
  c_normtext = mono ? 7 : 23;
  c_hightext = mono ? 15 : 31;
  c_message = mono ? 7 : 27;
  c_status = mono ? 15 : 27;
  c_data = mono ? 7 : 23;
  c_clear = mono ? 0 : 23;
  c_datareverse = mono ? 112 : 113;
  c_windowbkgd = mono ? 0 : 48;
  c_windowtext = mono ? 7 : 48;
  c_windowdata = mono ? 15 : 63;
  c_windowbord = mono ? 15 : 63;
  c_windowreverse = mono ? 112 : 15;
}

void settext80() {
  int mode = platform::video_get_mode();
  // Modes 2, 3 and 7 are already 80-column text and are kept. The assignment inside the call lets
  // the test for mode 7 below see the new mode.
  if (mode != 2 && mode != 3 && mode != 7) platform::video_set_mode(mode = 3);
  platform::video_set_page(0);
  video_page = 0;
  if (!platform::video_ega_present()) {
    if (mode == 7) video_seg = 0xB000;
    else _nonibm = 0;
  }
}

void scr_putc(int row, int col, int ch) { scr_putcm(row, col, ch, 1); }

// Rows and columns count from 1 here and from 0 in the platform calls. The cast to uint8_t
// restores characters above 127 that scr_puts passes from a signed char: -51 becomes 205 again.
void scr_putcm(int row, int col, int ch, int count) {
  platform::video_set_cursor_pos(row - 1, col - 1);
  platform::video_write_char(static_cast<uint8_t>(ch), scr_attr, count);
}

// Text past the last column is cut off, not wrapped to the next row.
void scr_puts(int row, int col, const char* text) {
  for (; *text && col <= platform::kCols; ++text, ++col) scr_putc(row, col, *text);
}

int scr_getc(int row, int col) {
  platform::video_set_cursor_pos(row - 1, col - 1);
  return platform::video_read_char();
}

// Callers pass 0 lines to blank the whole rectangle in scr_attr, as the BIOS scroll call does.
void scr_scrup(int lines, int r1, int c1, int r2, int c2) {
  platform::video_scroll_up(lines, r1 - 1, c1 - 1, r2 - 1, c2 - 1, scr_attr);
}

// Blanks the rectangle, then draws a double-line border on its outermost cells, so the usable
// inside is one cell smaller on each side. The caller's scr_attr is put back at the end.
void korvel_draw_window(int r1, int c1, int r2, int c2) {
  uint8_t saved = scr_attr;
  scr_attr = c_windowtext;
  scr_scrup(0, r1, c1, r2, c2);
  scr_attr = c_windowbord;
  // The count stops one short of c2: from column 10 to 20 it fills 10 to 19, and the corner takes
  // 20.
  scr_putcm(r1, c1, 205, c2 - c1);
  scr_putc(r1, c1, 201);
  scr_putc(r1, c2, 187);
  // The sides run down through r2, so the bottom line and its corners must be drawn afterwards to
  // replace them there.
  for (int r = r1 + 1; r <= r2; ++r) {
    scr_putc(r, c1, 186);
    scr_putc(r, c2, 186);
  }
  scr_putcm(r2, c1, 205, c2 - c1);
  scr_putc(r2, c1, 200);
  scr_putc(r2, c2, 188);
  scr_attr = saved;
}

namespace {

bool on_screen(int r1, int c1, int r2, int c2) {
  return r1 >= 1 && r1 <= r2 && r2 <= platform::kRows && c1 >= 1 && c1 <= c2 &&
         c2 <= platform::kCols;
}

// An adapter that needs the display switched off during a direct copy (_nonibm == 0) has
// no counterpart here: the display buffer is ours, so both brackets do nothing.
void cga_display_off() {}
void cga_display_on() {}

}  // namespace

// The buffer must hold two bytes, character and attribute, for each cell: 4 rows of 20 columns
// need 160. A rectangle reversed or off the screen leaves it untouched.
void savescreen(int r1, int c1, int r2, int c2, char* buffer) {
  if (!on_screen(r1, c1, r2, c2)) return;
  const uint8_t* mem = platform::video_cells();
  size_t row_bytes = static_cast<size_t>(c2 - c1 + 1) * 2;
  if (_nonibm == 0) cga_display_off();
  // A screen row is 160 bytes, so row 2, column 3 starts at 160 + 4 = 164. The buffer holds the
  // rows packed without gaps.
  for (int r = r1; r <= r2; ++r, buffer += row_bytes)
    std::memcpy(buffer, mem + (r - 1) * 160 + (c1 - 1) * 2, row_bytes);
  if (_nonibm == 0) cga_display_on();
}

// Needs the same rectangle size as the savescreen call that filled the buffer, since the packed
// rows carry no width of their own.
void restorescreen(int r1, int c1, int r2, int c2, const char* buffer) {
  if (!on_screen(r1, c1, r2, c2)) return;
  uint8_t* mem = platform::video_memory();
  size_t row_bytes = static_cast<size_t>(c2 - c1 + 1) * 2;
  if (_nonibm == 0) cga_display_off();
  for (int r = r1; r <= r2; ++r, buffer += row_bytes)
    std::memcpy(mem + (r - 1) * 160 + (c1 - 1) * 2, buffer, row_bytes);
  if (_nonibm == 0) cga_display_on();
}

}  // namespace ny92
