// The renderer: remembers what the terminal shows and turns the video buffer and cursor into
// the bytes that bring the terminal up to date (cursor moves, colour changes, UTF-8 text of
// the code page 437 glyphs, cursor visibility). Pure: the bytes are returned, not written.
//
// Colours: BIOS attribute bits 0-3 foreground, 4-6 background, 7 blink, mapped to ANSI
// colours (red and blue swapped); bright foregrounds as SGR 90-97 on a 16-colour terminal,
// else as bold. The screen is drawn at the top left with autowrap off.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/video.h"

namespace ny92::platform {

struct CursorState {
  int row = 0, col = 0;  // 0-based
  bool visible = true;
};

class Renderer {
 public:
  explicit Renderer(bool sixteen_colours = true) : sixteen_(sixteen_colours) {}

  // Forget what the terminal shows: the next update clears it and draws every cell.
  void invalidate() { full_ = true; }
  // The bytes that make a terminal showing the last update show cells (kVideoBytes bytes,
  // the video memory layout) with the cursor; empty when nothing differs.
  std::string update(const uint8_t* cells, const CursorState& cursor);

 private:
  void move_to(std::string& out, int row, int col);
  void put_cell(std::string& out, int index, uint8_t ch, uint8_t attr);

  bool sixteen_;
  bool full_ = true;
  std::array<uint16_t, kRows * kCols> shown_{};  // char | attr << 8 of every cell shown
  int sgr_ = -1;                      // attribute the terminal draws with; -1 unknown
  int row_ = -1, col_ = -1;           // the terminal's cursor; -1 unknown
  int cursor_shown_ = -1;             // 1 shown, 0 hidden, -1 unknown
};

// The SGR sequence that changes the drawing attribute from `from` (-1: unknown) to `to`;
// empty when they are equal.
std::string sgr_change(int from, uint8_t to, bool sixteen_colours);

// The screen's first `rows` rows as plain coloured lines for the terminal's normal screen,
// each ended by an SGR reset and CR LF; blank cells at the ends of rows and blank rows at the
// end are left out. Leaves the last screen on the terminal after the program has gone.
std::string render_lines(const uint8_t* cells, bool sixteen_colours, int rows = kRows);

// How many rows of the last screen to leave: through the last row with a visible character,
// and through the row above the cursor (0-based cursor_row) when the cursor is lower, so that
// the shell's prompt comes where the program left its cursor and not on the last row.
int rows_to_leave(const uint8_t* cells, int cursor_row);

}  // namespace ny92::platform
