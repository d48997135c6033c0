// The text-mode display state behind video.h.
#include "platform/video.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace ny92::platform {
namespace {

// Keeps the whole display in one static object that the functions below reach through state().
// Calls that touch cells or cursor raise generation, and the terminal backend skips drawing while
// that number equals the one it last drew. Setting a mode and resetting the machine both end in
// clear_all(). The cursor is clamped when stored, so reads and writes at the cursor start inside
// mem.
struct VideoState {
  uint8_t mem[kVideoBytes];
  int mode = 3;
  int page = 0;
  bool ega = true;
  int equipment_mode = 2;
  int cur_row = 0, cur_col = 0;
  int shape_start = 6, shape_end = 7;
  // Starts at 1 because the terminal backend uses 0 for nothing shown yet.
  uint64_t generation = 1;
};

VideoState& state() {
  static VideoState s = [] {
    VideoState v;
    for (int i = 0; i < kVideoBytes; i += 2) { v.mem[i] = ' '; v.mem[i + 1] = 7; }
    return v;
  }();
  return s;
}

void clear_all() {
  VideoState& v = state();
  for (int i = 0; i < kVideoBytes; i += 2) { v.mem[i] = ' '; v.mem[i + 1] = 7; }
  v.cur_row = v.cur_col = 0;
  v.shape_start = 6; v.shape_end = 7;
  ++v.generation;
}

}  // namespace

// The count rises when the pointer is handed out, not when bytes are stored, so call again for
// writes made after a present() or they may not be drawn.
uint8_t* video_memory() { ++state().generation; return state().mem; }
const uint8_t* video_cells() { return state().mem; }
uint64_t video_generation() { return state().generation; }

int video_get_mode() { return state().mode; }
void video_set_mode(int mode) { state().mode = mode; clear_all(); }
int video_get_page() { return state().page; }
void video_set_page(int page) { state().page = page; }
bool video_ega_present() { return state().ega; }
int video_equipment_mode() { return state().equipment_mode; }

void video_set_cursor_pos(int row, int col) {
  VideoState& v = state();
  v.cur_row = std::clamp(row, 0, kRows - 1);
  v.cur_col = std::clamp(col, 0, kCols - 1);
  ++v.generation;
}
void video_get_cursor_pos(int& row, int& col) { row = state().cur_row; col = state().cur_col; }
void video_set_cursor_shape(int start, int end) {
  state().shape_start = start; state().shape_end = end; ++state().generation;
}
void video_get_cursor_shape(int& start, int& end) {
  start = state().shape_start; end = state().shape_end;
}
bool video_cursor_visible() { return (state().shape_start & 0x20) == 0; }

void video_write_char(uint8_t ch, uint8_t attr, int count) {
  VideoState& v = state();
  int cell = v.cur_row * kCols + v.cur_col;
  // From row 24, column 78 the first cell is 1998, so a count of 5 fills 1998 and 1999 and stops.
  for (int i = 0; i < count && cell < kRows * kCols; ++i, ++cell) {
    v.mem[cell * 2] = ch;
    v.mem[cell * 2 + 1] = attr;
  }
  ++v.generation;
}
uint8_t video_read_char() { VideoState& v = state(); return v.mem[(v.cur_row * kCols + v.cur_col) * 2]; }
uint8_t video_read_attr() { VideoState& v = state(); return v.mem[(v.cur_row * kCols + v.cur_col) * 2 + 1]; }

void video_scroll_up(int lines, int r1, int c1, int r2, int c2, uint8_t attr) {
  VideoState& v = state();
  r1 = std::clamp(r1, 0, kRows - 1); r2 = std::clamp(r2, 0, kRows - 1);
  c1 = std::clamp(c1, 0, kCols - 1); c2 = std::clamp(c2, 0, kCols - 1);
  if (r1 > r2 || c1 > c2) return;
  int height = r2 - r1 + 1;
  if (lines <= 0 || lines >= height) lines = height;
  int width = (c2 - c1 + 1) * 2;
  // Top row first, so a source row is copied before it is overwritten: for rows 5-9 and 2 lines,
  // 7-9 move to 5-7, then 8 and 9 are blanked. When lines equals height nothing is copied.
  for (int r = r1; r + lines <= r2; ++r)
    std::memmove(&v.mem[(r * kCols + c1) * 2], &v.mem[((r + lines) * kCols + c1) * 2], width);
  for (int r = r2 - lines + 1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c) { v.mem[(r * kCols + c) * 2] = ' '; v.mem[(r * kCols + c) * 2 + 1] = attr; }
  ++v.generation;
}

// The generation is not restarted but raised by clear_all(), so a backend sees the reset as a
// change.
void video_reset(const VideoMachine& machine) {
  VideoState& v = state();
  v.mode = machine.initial_mode;
  v.page = 0;
  v.ega = machine.ega;
  v.equipment_mode = machine.equipment_mode;
  clear_all();
}

}  // namespace ny92::platform
