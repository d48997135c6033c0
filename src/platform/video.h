// The text-mode display as the BIOS and video memory present it: an 80x25 buffer of cells
// (a code-page-437 character byte, then an attribute byte), the cursor, the video mode and the
// adapter answers. Backends show this buffer; the program only ever writes it through here.
#pragma once
#include <cstdint>

namespace ny92::platform {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kVideoBytes = kRows * kCols * 2;  // one text page: offset (row*80+col)*2

// Video memory of page 0: character at even offsets, attribute (bits 0-3 foreground,
// 4-6 background, 7 blink) at odd ones. video_memory() is for writing and counts as a
// change; video_cells() only reads.
uint8_t* video_memory();
const uint8_t* video_cells();

// Counts every change of cells or cursor, so a renderer can tell whether anything moved.
uint64_t video_generation();

// Modes 2, 3 and 7 are the 80-column text modes. Setting any mode clears the screen to
// blanks with attribute 7, homes the cursor and gives it the default shape (lines 6-7).
int video_get_mode();
void video_set_mode(int mode);
int video_get_page();
void video_set_page(int page);
bool video_ega_present();           // an EGA or VGA answers the information request
int video_equipment_mode();         // bits 4-5 of the equipment list: 1, 2 (colour) or 3 (mono)

// Cursor, 0-based. Shape start line 32 and above (bit 5) hides the cursor.
void video_set_cursor_pos(int row, int col);
void video_get_cursor_pos(int& row, int& col);
void video_set_cursor_shape(int start, int end);
void video_get_cursor_shape(int& start, int& end);
bool video_cursor_visible();

// At the cursor, which does not move: write ch with attr count times (wrapping to the next
// row, never past the last cell), or read back the character and attribute.
void video_write_char(uint8_t ch, uint8_t attr, int count);
uint8_t video_read_char();
uint8_t video_read_attr();

// Scroll the rectangle (0-based, inclusive) up by lines; 0 lines, or as many as the rectangle
// has, blanks it. Vacated rows are blanks with attr.
void video_scroll_up(int lines, int r1, int c1, int r2, int c2, uint8_t attr);

// The machine as it stands before the program starts: a text mode (or another mode, to test
// the switch), page 0, a blank screen, the adapter answers. Used at start-up and by tests.
struct VideoMachine {
  int initial_mode = 3;
  bool ega = true;
  int equipment_mode = 2;
};
void video_reset(const VideoMachine& machine);

}  // namespace ny92::platform
