// The renderer's bytes replayed into libvterm and compared cell by cell with the video buffer:
// full draws, runs of random incremental updates, every code page 437 glyph, and the lines
// left on the normal screen at the end.
#include <gtest/gtest.h>
#include <vterm.h>

#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/render.h"

using namespace ny92::platform;

namespace {

// ANSI palette index of each BIOS colour (BIOS: blue 1, green 2, red 4).
constexpr int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

using Cells = std::vector<uint8_t>;

// Even offsets hold the character and odd offsets its attribute, the layout that the tests index
// as (row * kCols + col) * 2. Attribute 7 is light grey on black.
Cells blank_cells() {
  Cells c(kVideoBytes);
  for (int i = 0; i < kVideoBytes; i += 2) { c[i] = ' '; c[i + 1] = 7; }
  return c;
}

// A libvterm terminal that takes the renderer's bytes and is then read back cell by cell. vt_ owns
// screen_, so the destructor frees only vt_. libvterm keeps the addresses of callbacks_ and of
// this object, so a Vt has to stay where it was constructed.
class Vt {
 public:
  explicit Vt(int rows = kRows) : rows_(rows) {
    vt_ = vterm_new(rows, kCols);
    // Without UTF-8 decoding, glyphs outside ASCII would arrive as several cells and fail the
    // comparison with their Unicode code points.
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    // Cursor visibility is recorded as it changes, since cursor() reads only the position.
    // Returning 1 tells libvterm that the property was accepted.
    callbacks_.settermprop = [](VTermProp prop, VTermValue* val, void* user) {
      if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<Vt*>(user)->cursor_visible_ = val->boolean;
      return 1;
    };
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    // The screen must be reset before it takes input; the 1 asks for a hard reset.
    vterm_screen_reset(screen_, 1);
  }
  ~Vt() { vterm_free(vt_); }

  void write(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  VTermScreenCell cell(int row, int col) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &c);
    return c;
  }
  VTermPos cursor() const {
    VTermPos p;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
    return p;
  }
  bool cursor_visible() const { return cursor_visible_; }

  // "" when the terminal cell shows the BIOS cell, else what differs.
  std::string compare(int row, int col, uint8_t ch, uint8_t attr, bool sixteen) const {
    VTermScreenCell c = cell(row, col);
    std::string diff;
    char32_t want = cp437_to_unicode(ch);
    // An erased cell reads back as 0 rather than as a space, so 0 is accepted where a space is
    // wanted.
    if (c.chars[0] != want && !(want == ' ' && c.chars[0] == 0)) diff += " char";
    if (c.width != 1) diff += " width";
    // Bits 0-3 are the foreground, bits 4-6 the background and bit 7 blink. For 0x1E, fg is 14 and
    // bg is 1: with sixteen colours the indexes wanted are 3 + 8 = 11 on 4; with eight they are 3
    // on 4, and bold carries the intensity bit.
    int fg = attr & 0x0F, bg = (attr >> 4) & 7;
    int want_fg = kAnsiOf[fg & 7] + (sixteen && (fg & 8) ? 8 : 0);
    bool want_bold = !sixteen && (fg & 8);
    // The colour must have been set from the palette: a cell left at the terminal's default
    // colours counts as different, even if it would look alike.
    if (!VTERM_COLOR_IS_INDEXED(&c.fg) || c.fg.indexed.idx != want_fg) diff += " fg";
    if (!VTERM_COLOR_IS_INDEXED(&c.bg) || c.bg.indexed.idx != kAnsiOf[bg]) diff += " bg";
    if (c.attrs.bold != want_bold) diff += " bold";
    if (c.attrs.blink != ((attr & 0x80) != 0)) diff += " blink";
    return diff;
  }

  // Every cell and the cursor; reports the first few differences.
  ::testing::AssertionResult matches(const Cells& cells, const CursorState& cursor, bool sixteen) {
    int bad = 0;
    std::string report;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        int i = (r * kCols + c) * 2;
        std::string d = compare(r, c, cells[i], cells[i + 1], sixteen);
        // Every differing cell is counted, but only the first five are described.
        if (!d.empty() && ++bad <= 5)
          report += "cell " + std::to_string(r) + "," + std::to_string(c) + " byte " +
                    std::to_string(cells[i]) + " attr " + std::to_string(cells[i + 1]) + ":" + d + "\n";
      }
    if (cursor_visible_ != cursor.visible) report += "cursor visibility differs\n";
    // A hidden cursor may stand anywhere, so its position is compared only while it is visible.
    if (cursor.visible && (this->cursor().row != cursor.row || this->cursor().col != cursor.col))
      report += "cursor at " + std::to_string(this->cursor().row) + "," +
                std::to_string(this->cursor().col) + " instead of " + std::to_string(cursor.row) +
                "," + std::to_string(cursor.col) + "\n";
    // The first bad cell always adds to the report, so an empty report also means that bad is 0.
    // When only the cursor is wrong, the message starts with "0 cells differ".
    if (report.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << bad << " cells differ\n" << report;
  }

 private:
  int rows_;
  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  bool cursor_visible_ = true;
};

// Characters and attributes alike get arbitrary bytes, so control codes, blinking and equal
// foreground and background all occur. The callers' fixed seeds make a failure repeatable.
void randomize(Cells& cells, std::mt19937& rng) {
  for (auto& b : cells) b = static_cast<uint8_t>(rng());
}

}  // namespace

// The parameter is the colour mode: true for sixteen colours, false for eight with bold as the
// intensity.
class RendererColours : public ::testing::TestWithParam<bool> {};

TEST_P(RendererColours, FullDrawOfRandomScreen) {
  bool sixteen = GetParam();
  std::mt19937 rng(1992);
  Cells cells = blank_cells();
  randomize(cells, rng);
  Renderer r(sixteen);
  Vt vt;
  CursorState cursor{12, 79, true};
  vt.write(r.update(cells.data(), cursor));
  EXPECT_TRUE(vt.matches(cells, cursor, sixteen));
}

// The renderer and the terminal both live through all the rounds, so an error left by one update
// is still there to be found after a later one.
TEST_P(RendererColours, ManyIncrementalUpdatesStayInStep) {
  bool sixteen = GetParam();
  std::mt19937 rng(4321);
  Cells cells = blank_cells();
  Renderer r(sixteen);
  Vt vt;
  CursorState cursor;
  vt.write(r.update(cells.data(), cursor));
  ASSERT_TRUE(vt.matches(cells, cursor, sixteen));
  for (int round = 0; round < 300; ++round) {
    // Zero edits are possible, so some rounds change the cursor alone or nothing at all.
    int edits = static_cast<int>(rng() % 40);
    for (int e = 0; e < edits; ++e) {
      int cell = static_cast<int>(rng() % (kRows * kCols));
      int run = 1 + static_cast<int>(rng() % 12);  // runs as a program writes them
      uint8_t attr = static_cast<uint8_t>(rng());
      // A run may go on from the end of one row into the next, but it is cut at the end of the
      // screen.
      for (int k = 0; k < run && cell + k < kRows * kCols; ++k) {
        cells[(cell + k) * 2] = static_cast<uint8_t>(rng());
        if (rng() % 4 == 0) attr = static_cast<uint8_t>(rng());
        cells[(cell + k) * 2 + 1] = attr;
      }
    }
    if (rng() % 2) cursor = {static_cast<int>(rng() % kRows), static_cast<int>(rng() % kCols), rng() % 5 != 0};
    vt.write(r.update(cells.data(), cursor));
    // Stops at the first bad round, because later rounds build on the same terminal and would
    // mostly repeat the failure.
    ASSERT_TRUE(vt.matches(cells, cursor, sixteen)) << "after round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(SixteenAndEight, RendererColours, ::testing::Bool());

TEST(Renderer, EveryCodePage437GlyphInOneCell) {
  Cells cells = blank_cells();
  for (int b = 0; b < 256; ++b) { cells[b * 2] = static_cast<uint8_t>(b); cells[b * 2 + 1] = 0x1F; }
  // And the same glyphs again one per row start, so each begins a run after a cursor move.
  for (int b = 0; b < 256; ++b) {
    // Spreads the glyphs over rows 4 to 23 in columns six apart: byte 255 lands on row 4 + 15 =
    // 19, column 12 * 6 = 72.
    int cell = (4 + b % 20) * kCols + (b / 20) * 6;
    cells[cell * 2] = static_cast<uint8_t>(b);
    cells[cell * 2 + 1] = 0x4E;
  }
  Renderer r;
  Vt vt;
  CursorState cursor{24, 0, false};
  vt.write(r.update(cells.data(), cursor));
  EXPECT_TRUE(vt.matches(cells, cursor, true));
}

// Each update moves the renderer's record of the terminal forward, so non-empty bytes are also
// written to vt before the next comparison.
TEST(Renderer, SendsOnlyWhatChanged) {
  Cells cells = blank_cells();
  Renderer r;
  Vt vt;
  CursorState cursor{0, 0, true};
  vt.write(r.update(cells.data(), cursor));
  EXPECT_EQ(r.update(cells.data(), cursor), "");

  cursor = {10, 20, true};
  std::string move = r.update(cells.data(), cursor);
  // Escape sequences count from 1, so row 10, column 20 is sent as 11;21.
  EXPECT_EQ(move, "\x1b[11;21H");
  vt.write(move);

  cells[(5 * kCols + 40) * 2] = 'X';
  std::string one = r.update(cells.data(), cursor);
  EXPECT_LT(one.size(), 30u) << one;
  vt.write(one);
  EXPECT_TRUE(vt.matches(cells, cursor, true));

  // Back along the same row after writing: a column move, or CR to the first column.
  cells[(10 * kCols + 30) * 2] = 'Y';
  std::string back = r.update(cells.data(), cursor);
  // Writing Y in column 30 leaves the cursor in column 31 of the same row, so a column move alone
  // brings it back to column 20.
  EXPECT_NE(back.find("Y\x1b[21G"), std::string::npos) << back;
  vt.write(back);
  cursor = {10, 0, true};
  EXPECT_EQ(r.update(cells.data(), cursor), "\r");
  vt.write("\r");
  EXPECT_TRUE(vt.matches(cells, cursor, true));

  cursor.visible = false;
  EXPECT_EQ(r.update(cells.data(), cursor), "\x1b[?25l");
}

TEST(Renderer, InvalidateRepairsAGarbledTerminal) {
  std::mt19937 rng(7);
  Cells cells = blank_cells();
  randomize(cells, rng);
  Renderer r;
  Vt vt;
  CursorState cursor{3, 4, true};
  vt.write(r.update(cells.data(), cursor));
  // Besides clearing the screen and writing text, this resets the colours and turns automatic
  // wrapping on. The cell buffer itself does not change, so only invalidate() tells the renderer
  // that a redraw is due.
  vt.write("\x1b[0m\x1b[H\x1b[2Jjunk\x1b[7;7Hmore junk\x1b[?7h");  // another program wrote here
  r.invalidate();
  vt.write(r.update(cells.data(), cursor));
  EXPECT_TRUE(vt.matches(cells, cursor, true));
}

TEST(Renderer, SgrChanges) {
  // from is an int so that -1, outside the attribute range, can stand for an unknown state; those
  // cases expect a full reset first.
  struct TestCase { int from; uint8_t to; bool sixteen; std::string want; };
  const TestCase cases[] = {
      {-1, 0x1E, true, "\x1b[0;93;44m"},   // yellow on blue
      {-1, 0x1E, false, "\x1b[0;33;44;1m"},
      {-1, 0x07, true, "\x1b[0;37;40m"},
      {-1, 0x8C, true, "\x1b[0;91;40;5m"},  // blinking light red
      {0x07, 0x07, true, ""},
      {0x07, 0x04, true, "\x1b[31m"},       // BIOS red is ANSI red
      {0x07, 0x71, true, "\x1b[34;47m"},
      {0x8C, 0x0C, true, "\x1b[0;91;40m"},   // blink off needs a reset
      {0x0F, 0x07, false, "\x1b[0;37;40m"},  // so does bold off
  };
  for (const TestCase& c : cases)
    EXPECT_EQ(sgr_change(c.from, c.to, c.sixteen), c.want) << c.from << " -> " << int(c.to);
}

TEST(Renderer, LinesLeftOnTheNormalScreen) {
  Cells cells = blank_cells();
  auto put = [&](int row, int col, std::string_view text, uint8_t attr) {
    for (size_t k = 0; k < text.size(); ++k) {
      cells[(row * kCols + col + k) * 2] = static_cast<uint8_t>(text[k]);
      cells[(row * kCols + col + k) * 2 + 1] = attr;
    }
  };
  put(0, 0, "\xC9\xCD\xCD\xBB Thank you", 0x1E);
  put(2, 10, "\x01\x02\x03 symbols \x18\x19", 0x4F);
  put(3, 79, "!", 0x07);
  std::string bytes = render_lines(cells.data(), true);
  // Clearing would wipe what the normal screen already shows.
  EXPECT_EQ(bytes.find("\x1b[2J"), std::string::npos);
  // No absolute cursor move: ESC [ digits and semicolons H.
  bool absolute = false;
  // Looks at the first byte after the digits and semicolons of each sequence; a bare ESC [ H
  // counts as absolute too.
  for (size_t at = bytes.find("\x1b["); at != std::string::npos && !absolute; at = bytes.find("\x1b[", at + 1)) {
    size_t end = bytes.find_first_not_of("0123456789;", at + 2);
    absolute = end != std::string::npos && bytes[end] == 'H';
  }
  EXPECT_FALSE(absolute) << "no absolute cursor moves";

  // The terminal is taller than the rows written, so nothing scrolls and the cursor's row equals
  // the number of lines left.
  Vt vt(30);
  vt.write(bytes);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < kCols; ++c) {
      int i = (r * kCols + c) * 2;
      if (cells[i] == ' ' && cells[i + 1] == 7) continue;  // blank cells may be left out
      EXPECT_EQ(vt.compare(r, c, cells[i], cells[i + 1], true), "") << r << "," << c;
    }
  // The last text is on row 3, so four rows are left. Its "!" fills the last column, where an
  // extra wrap would put the cursor a row too low.
  EXPECT_EQ(vt.cursor().row, 4);
  EXPECT_EQ(vt.cursor().col, 0);
  VTermScreenCell after = vt.cell(1, 0);
  EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&after.bg)) << "attributes reset at the line ends";
}

// The farewell on a coloured background: rows through the one above the cursor are left, not
// the coloured blank rows below, so the shell's prompt follows the farewell.
TEST(Renderer, RowsLeftEndAboveTheCursorOrAtTheLastText) {
  Cells cells = blank_cells();
  for (size_t i = 1; i < cells.size(); i += 2) cells[i] = 0x1F;  // white on blue everywhere
  auto put = [&](int row, int col, std::string_view text) {
    for (size_t k = 0; k < text.size(); ++k) cells[(row * kCols + col + k) * 2] = static_cast<uint8_t>(text[k]);
  };
  put(9, 26, "THANK YOU");
  put(11, 26, "Box 1992");
  // The text ends on row 11, which needs 12 rows; the cursor on row 13 asks for 13, and the larger
  // number wins.
  EXPECT_EQ(rows_to_leave(cells.data(), 13), 13) << "down to the row above the cursor";
  EXPECT_EQ(rows_to_leave(cells.data(), 2), 12) << "the text below the cursor is kept";
  // A cursor row beyond the screen is held to kRows.
  EXPECT_EQ(rows_to_leave(cells.data(), 40), kRows);
  put(23, 0, "Not enough memory");
  EXPECT_EQ(rows_to_leave(cells.data(), 13), 24);

  // The explicit count of 13 leaves out the text now on row 23.
  std::string bytes = render_lines(cells.data(), true, 13);
  size_t lines = 0;
  for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++lines;
  // Each row ends in CR LF, the last one too, which puts the cursor at the start of row 13.
  EXPECT_EQ(lines, 13u);
  Vt vt(30);
  vt.write(bytes);
  EXPECT_EQ(vt.compare(9, 26, 'T', 0x1F, true), "");
  EXPECT_EQ(vt.cursor().row, 13);
  EXPECT_EQ(vt.cursor().col, 0);
}
