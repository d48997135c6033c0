// Video primitives: text mode, output and read-back, blanking, the bordered window, saving and
// restoring rectangles, the default colours.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/headless.h"
#include "platform/video.h"
#include "tools/VIDEO.h"

using namespace ny92;
namespace pf = ny92::platform;

namespace {

// Fixture that gives each test the same headless screen and the same video globals. The globals
// outlive a test and there is no TearDown, so a test that changes them relies on the next SetUp to
// put them back.
class Video : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::install_headless();
    pf::video_reset({});
    set_default_colors('C');
    // Set again each time because settext80 and some tests change these two; the adapter tests
    // compare against exactly these starting values.
    _nonibm = 1;
    video_seg = 0xB800;
    scr_attr = 7;
  }
  // Copies the video memory, characters and attributes alike, so that later drawing cannot change
  // a picture taken earlier.
  static std::vector<uint8_t> snapshot() {
    const uint8_t* m = pf::video_memory();
    return {m, m + pf::kVideoBytes};
  }
  // Every cell a different character and attribute.
  static void paint_pattern() {
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c) {
        // The attribute runs from 8 to 255 (25 * 7 + 80), so the cast loses nothing. Characters
        // run from 33 to 232 and are never a blank, which makes any blanked cell stand out.
        // scr_attr is left at 255, so callers set their own afterwards.
        scr_attr = static_cast<uint8_t>(r * 7 + c);
        scr_putc(r, c, 33 + (r * 80 + c) % 200);
      }
  }
};

}  // namespace

TEST_F(Video, FortyColumnStartSwitchesToColourText) {
  pf::video_reset({.initial_mode = 1});
  settext80();
  EXPECT_EQ(pf::video_get_mode(), 3);
  EXPECT_EQ(pf::video_get_page(), 0);
  EXPECT_EQ(_nonibm, 1);
  EXPECT_EQ(video_seg, 0xB800);
}

TEST_F(Video, EightyColumnModesAreKept) {
  for (int mode : {2, 3, 7}) {
    pf::video_reset({.initial_mode = mode});
    settext80();
    EXPECT_EQ(pf::video_get_mode(), mode);
  }
}

// Without EGA the mode decides: mode 7 moves the segment to 0xB000 and leaves _nonibm at 1, mode 3
// keeps the segment and clears _nonibm.
TEST_F(Video, AdapterWithoutEgaSetsSegmentOrSynchronisation) {
  pf::video_reset({.initial_mode = 7, .ega = false, .equipment_mode = 3});
  settext80();
  EXPECT_EQ(video_seg, 0xB000);
  EXPECT_EQ(_nonibm, 1);

  // The mode 7 half left 0xB000 here; the mode 3 half expects the segment to stay as it was.
  video_seg = 0xB800;
  pf::video_reset({.initial_mode = 3, .ega = false});
  settext80();
  EXPECT_EQ(video_seg, 0xB800);
  EXPECT_EQ(_nonibm, 0);
}

TEST_F(Video, OutputWritesWithCurrentAttributeAndReadsBack) {
  scr_attr = 0x1E;
  scr_putc(5, 10, 'A');
  EXPECT_EQ(pf::screen_char(5, 10), 'A');
  EXPECT_EQ(pf::screen_attr(5, 10), 0x1E);
  EXPECT_EQ(scr_getc(5, 10), 'A');

  scr_attr = 0x2F;
  // Three cells from column 78 end exactly at column 80; the check of row 7 shows that nothing
  // wrapped.
  scr_putcm(6, 78, 205, 3);
  for (int c = 78; c <= 80; ++c) EXPECT_EQ(pf::screen_char(6, c), 205) << "column " << c;
  EXPECT_EQ(pf::screen_attr(6, 80), 0x2F);
  EXPECT_EQ(pf::screen_char(7, 1), ' ');

  scr_puts(8, 3, "Hello");
  EXPECT_EQ(pf::screen_row(8).substr(0, 8), "  Hello ");
  EXPECT_EQ(scr_getc(8, 7), 'o');
}

TEST_F(Video, PutsStopsAtTheLastColumn) {
  scr_puts(5, 78, "abcdef");
  EXPECT_EQ(pf::screen_row(5).substr(77), "abc");
  EXPECT_EQ(pf::screen_char(6, 1), ' ');
}

TEST_F(Video, StatusLineBlankingLeavesTheIndicatorsAlone) {
  scr_attr = 7;
  // Rows 23 and 25 are filled too, so blanking that spills over a neighbouring row is caught.
  for (int r = 23; r <= 25; ++r) scr_putcm(r, 1, 'x', 80);
  scr_attr = 0x1E;
  // A count of 0 blanks the whole rectangle with the current attribute instead of scrolling it.
  scr_scrup(0, 24, 1, 24, 53);
  for (int c = 1; c <= 80; ++c) {
    bool blanked = c <= 53;
    EXPECT_EQ(pf::screen_char(24, c), blanked ? ' ' : 'x') << "column " << c;
    EXPECT_EQ(pf::screen_attr(24, c), blanked ? 0x1E : 7) << "column " << c;
    EXPECT_EQ(pf::screen_char(23, c), 'x');
    EXPECT_EQ(pf::screen_char(25, c), 'x');
  }
}

TEST_F(Video, ScrollMovesRowsUpWithinTheRectangle) {
  scr_puts(3, 1, "row3");
  scr_puts(4, 1, "row4");
  scr_attr = 0x30;
  // A count of 1 moves row 4 onto row 3, and the emptied bottom row takes the current attribute.
  scr_scrup(1, 3, 1, 4, 80);
  EXPECT_EQ(pf::screen_row(3).substr(0, 4), "row4");
  EXPECT_EQ(pf::screen_row(4).substr(0, 4), "    ");
  EXPECT_EQ(pf::screen_attr(4, 1), 0x30);
}

TEST_F(Video, WindowInteriorAndBorder) {
  paint_pattern();
  std::vector<uint8_t> before = snapshot();
  scr_attr = 0x5A;
  korvel_draw_window(9, 28, 13, 52);
  EXPECT_EQ(scr_attr, 0x5A) << "scr_attr is left as it was";
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      // The corners passed to the call belong to the border, so the interior is rows 10 to 12 and
      // columns 29 to 51.
      bool inside = r > 9 && r < 13 && c > 28 && c < 52;
      bool border = !inside && r >= 9 && r <= 13 && c >= 28 && c <= 52;
      int expected = ' ';
      if (border) {
        if (r == 9) expected = c == 28 ? 201 : c == 52 ? 187 : 205;
        else if (r == 13) expected = c == 28 ? 200 : c == 52 ? 188 : 205;
        else expected = 186;
      }
      // Two bytes a cell, rows and columns counted from 1: cell 9,28 is at (8 * 80 + 27) * 2 =
      // 1334.
      int off = ((r - 1) * 80 + c - 1) * 2;
      if (inside || border) {
        EXPECT_EQ(pf::screen_char(r, c), expected) << r << "," << c;
        EXPECT_EQ(pf::screen_attr(r, c), inside ? c_windowtext : c_windowbord) << r << "," << c;
      } else {
        EXPECT_EQ(pf::screen_char(r, c), before[off]) << "outside " << r << "," << c;
        EXPECT_EQ(pf::screen_attr(r, c), before[off + 1]) << "outside " << r << "," << c;
      }
    }
}

TEST_F(Video, SaveDrawRestoreGivesBackTheWorkArea) {
  paint_pattern();
  std::vector<uint8_t> before = snapshot();
  // Rows 3 to 22 at full width need 20 * 80 * 2 = 3200 bytes.
  char window[3500];
  savescreen(3, 1, 22, 80, window);
  korvel_draw_window(4, 7, 22, 74);
  scr_attr = c_windowreverse;
  scr_puts(10, 20, "covered");
  scr_scrup(0, 3, 1, 3, 80);
  restorescreen(3, 1, 22, 80, window);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(Video, SavedRowsFollowOneAnotherWithoutGaps) {
  paint_pattern();
  // Exactly 19 rows by 68 columns, 2584 bytes, so the last byte must be the attribute of the
  // bottom right cell.
  std::vector<uint8_t> buf(19 * 68 * 2, 0);
  savescreen(4, 7, 22, 74, reinterpret_cast<char*>(buf.data()));
  EXPECT_EQ(buf[0], pf::screen_char(4, 7));
  EXPECT_EQ(buf[1], pf::screen_attr(4, 7));
  EXPECT_EQ(buf[68 * 2], pf::screen_char(5, 7));
  EXPECT_EQ(buf.back(), pf::screen_attr(22, 74));

  std::vector<uint8_t> before = snapshot();
  scr_attr = 0;
  scr_scrup(0, 1, 1, 25, 80);
  restorescreen(4, 7, 22, 74, reinterpret_cast<const char*>(buf.data()));
  EXPECT_EQ(pf::screen_char(4, 6), ' ') << "only the rectangle comes back";
  EXPECT_EQ(pf::screen_char(4, 7), before[(3 * 80 + 6) * 2]);
  EXPECT_EQ(pf::screen_char(22, 74), before[(21 * 80 + 73) * 2]);
  EXPECT_EQ(pf::screen_char(22, 75), ' ');
}

TEST_F(Video, SynchronisedAdapterCopiesTheSame) {
  paint_pattern();
  std::vector<uint8_t> before = snapshot();
  // Selects the path settext80 chooses for a mode 3 adapter without EGA; the copied bytes must not
  // differ.
  _nonibm = 0;
  char window[3500];
  savescreen(3, 1, 22, 80, window);
  scr_scrup(0, 3, 1, 22, 80);
  restorescreen(3, 1, 22, 80, window);
  EXPECT_EQ(snapshot(), before);
}

// Covers a rectangle past row 25 and column 80, one starting at row 0, and one whose right edge is
// left of its left edge. The first would need 18 bytes, more than guard holds.
TEST_F(Video, RectangleOffTheScreenIsNotCopied) {
  char guard[8] = "1234567";
  savescreen(24, 79, 26, 81, guard);
  EXPECT_STREQ(guard, "1234567");
  std::vector<uint8_t> before = snapshot();
  restorescreen(0, 1, 1, 1, guard);
  restorescreen(3, 50, 3, 40, guard);
  EXPECT_EQ(snapshot(), before);
}

TEST(Colors, MonochromeAndColourDefaults) {
  set_default_colors('M');
  const uint8_t mono[] = {c_bkgd, c_normtext, c_hightext, c_message, c_status, c_data, c_clear,
                          c_datareverse, c_windowbkgd, c_windowtext, c_windowdata, c_windowbord,
                          c_windowreverse};
  // Values stand in the order of the array above; a colour added to one list must be added at the
  // same place in the other.
  const uint8_t mono_want[] = {0, 7, 15, 7, 15, 7, 0, 112, 0, 7, 15, 15, 112};
  EXPECT_EQ(std::memcmp(mono, mono_want, sizeof mono), 0);
  set_default_colors('C');
  const uint8_t colour[] = {c_bkgd, c_normtext, c_hightext, c_message, c_status, c_data, c_clear,
                            c_datareverse, c_windowbkgd, c_windowtext, c_windowdata, c_windowbord,
                            c_windowreverse};
  const uint8_t colour_want[] = {16, 23, 31, 27, 27, 23, 23, 113, 48, 48, 63, 63, 15};
  EXPECT_EQ(std::memcmp(colour, colour_want, sizeof colour), 0);
}
