// Video primitives: text mode set-up, output of characters and strings at a row and column
// with the current attribute, reading a character back, blanking and scrolling rectangles,
// the bordered window, saving and restoring screen rectangles, and the colour model (the
// current attribute and the named attributes the options decide).
//
// Rows and columns count from 1 (rows 1-25, columns 1-80). Characters are code page 437.
#pragma once
#include <cstdint>

namespace ny92 {

// ---- state ------------------------------------------------------------------------------------

extern uint8_t scr_attr;     // attribute every output primitive writes with
extern int16_t video_page;   // display page of every video call (0)
extern int16_t _nonibm;      // 1; 0 for an adapter that needs retrace synchronisation (CGA)
extern uint16_t video_seg;   // text video memory segment: B800h, B000h for a monochrome adapter

// Named attributes (bits 0-3 foreground, 4-6 background, 7 blink).
extern uint8_t c_bkgd, c_normtext, c_hightext, c_message, c_status, c_data, c_clear,
    c_datareverse, c_windowbkgd, c_windowtext, c_windowdata, c_windowbord, c_windowreverse;

// Sets the named attributes to the defaults of a monochrome ('M') or colour (anything else)
// adapter. They start at the colour defaults.
void set_default_colors(char monitor);

// ---- primitives --------------------------------------------------------------------------------

// Switches to 80x25 colour text unless an 80-column text mode (2, 3, 7) is set, selects
// page 0, and sets video_seg and _nonibm from the adapter's answers.
void settext80();

// Write with scr_attr at (row, col); the cursor is left at that cell, not advanced.
void scr_putc(int row, int col, int ch);
void scr_putcm(int row, int col, int ch, int count);   // ch count times from the position
void scr_puts(int row, int col, const char* text);     // up to column 80 at most
int scr_getc(int row, int col);                        // the character shown there

// Scrolls the rectangle up by lines; 0 lines (or as many as it has) blanks it with scr_attr.
void scr_scrup(int lines, int r1, int c1, int r2, int c2);

// Blanks the rectangle with c_windowtext and draws a double-line border on its edge with
// c_windowbord. scr_attr is left as it was.
void korvel_draw_window(int r1, int c1, int r2, int c2);

// Copy the rectangle's cells (character, attribute) to / from buffer, rows one after another;
// buffer holds (r2 - r1 + 1) x (c2 - c1 + 1) x 2 bytes. A rectangle that does not lie on the
// screen is not copied.
void savescreen(int r1, int c1, int r2, int c2, char* buffer);
void restorescreen(int r1, int c1, int r2, int c2, const char* buffer);

}  // namespace ny92
