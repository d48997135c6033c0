// The status line: numbered messages, the key wait that takes them away, transient texts and
// the NUM / CAPS indicators.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "tools/VIDEO.h"
#include "tools/scnhdlr.h"
#include "tools/ctools.h"

using namespace ny92;
namespace pf = ny92::platform;

namespace {

// Headless backend that keeps row 24 as it was each time the screen was shown.
class RecordingBackend : public pf::HeadlessBackend {
 public:
  // Takes the row before passing the call on, so a message that is shown during a key wait and
  // gone on return can still be checked.
  void present() override {
    shown_row24.push_back(pf::screen_row(24));
    HeadlessBackend::present();
  }
  std::vector<std::string> shown_row24;
};

class StatusLine : public ::testing::Test {
 protected:
  void SetUp() override {
    auto b = std::make_unique<RecordingBackend>();
    // set_backend takes over the object, so the fixture keeps a plain pointer to it for typing
    // keys and counting beeps. The pointer is taken before the move, which empties b.
    backend = b.get();
    pf::set_backend(std::move(b));
    pf::video_reset({});
    set_default_colors('C');
    errflag = 0;
    scr_attr = 7;
    pf::shift_state() = 0;
  }
  void TearDown() override { errflag = 0; }
  static void fill_row(int row, int ch) {
    scr_attr = 7;
    scr_putcm(row, 1, ch, 80);
  }
  RecordingBackend* backend = nullptr;
};

// Columns count from 1 and both ends are included, while substr counts from 0: 56 to 63 becomes
// position 55 with length 8.
std::string cells(int row, int from, int to) { return pf::screen_row(row).substr(from - 1, to - from + 1); }

}  // namespace

TEST(MessageTable, KindsAndRoomOnTheStatusLine) {
  for (int n = 0; n < kMessages; ++n) {
    const char* t = msg_text[n];
    if (n == 8 || n == 30 || n == 38) {
      EXPECT_STREQ(t, "") << "unused number " << n;
      continue;
    }
    ASSERT_GE(std::strlen(t), 1u) << "message " << n;
    // Our own reports of work done (45 to 50) show silently.
    EXPECT_TRUE(n >= 45 && n <= 50 ? t[0] == '0' : t[0] == '1' || t[0] == '2' || (n == 43 && t[0] == ' '))
        << "kind of " << n;
    // The first character is the kind and is not shown. Text starts in column 3, so 51 characters
    // end at 3 + 51 - 1 = 53, just short of the indicators further right.
    EXPECT_LE(std::strlen(t + 1), 51u) << "message " << n << " must end by column 53";
  }
  EXPECT_STREQ(msg_text[0], "2Program disk not in B: or not installed");
  EXPECT_STREQ(msg_text[42], "1Calculator result exceeds Korvel limits");
  EXPECT_STREQ(msg_text[43], " ");
}

TEST_F(StatusLine, MessageShowsAtColumnThreeAndBeeps) {
  fill_row(24, 'x');
  // Cursor place, shape and attribute get values of their own here, because message must put all
  // three back after drawing.
  pf::video_set_cursor_pos(9, 19);
  pf::video_set_cursor_shape(6, 7);
  scr_attr = 0x44;
  message(2);
  // Two blanks and the 13 letters reach column 15, and 38 more blanks clear the rest up to 53. The
  // message colour therefore ends at 15.
  EXPECT_EQ(cells(24, 1, 53), "  Invalid value" + std::string(38, ' '));
  EXPECT_EQ(cells(24, 54, 80), std::string(27, 'x'));
  EXPECT_EQ(pf::screen_attr(24, 1), c_clear);
  EXPECT_EQ(pf::screen_attr(24, 3), c_message);
  EXPECT_EQ(pf::screen_attr(24, 15), c_message);
  EXPECT_EQ(pf::screen_attr(24, 16), c_clear);
  EXPECT_EQ(errflag, 1);
  EXPECT_EQ(backend->beeps(), 1);
  EXPECT_EQ(scr_attr, 0x44);
  int row, col, start, end;
  pf::video_get_cursor_pos(row, col);
  pf::video_get_cursor_shape(start, end);
  EXPECT_EQ(row, 9);
  EXPECT_EQ(col, 19);
  EXPECT_EQ(start, 6);
  EXPECT_EQ(end, 7);
}

// A path that is too long loses its beginning, so the file name stays readable. "Saved as " takes
// 9 of the 51 columns and leaves 42, which are filled by three dots and the last 39 characters of
// the path.
TEST_F(StatusLine, MessageWithFillsItsPlacesAndKeepsTheEndOfALongPath) {
  struct TestCase {
    int n;
    const char* a;
    const char* b;
    std::string shown;
  } cases[] = {
      {45, "D:\\RETURNS\\SMITH.NY2", nullptr, "Saved as D:\\RETURNS\\SMITH.NY2"},
      {47, "2", "A:\\", "2 returns copied to A:\\"},
      {45, "D:\\A_VERY_LONG_DIRECTORY\\AND_ANOTHER_ONE\\RETURNS\\SMITH.NY2", nullptr,
       "Saved as ...CTORY\\AND_ANOTHER_ONE\\RETURNS\\SMITH.NY2"},
      {2, "ignored", nullptr, "Invalid value"},  // a text without places
  };
  for (const TestCase& c : cases) {
    fill_row(24, 'x');
    // The counter runs on through all cases, so each one compares against its value before the
    // call.
    int beeps = backend->beeps();
    message_with(c.n, c.a, c.b);
    std::string want = "  " + c.shown;
    ASSERT_LE(want.size(), 53u);
    EXPECT_EQ(cells(24, 1, 53), want + std::string(53 - want.size(), ' ')) << c.shown;
    EXPECT_EQ(cells(24, 54, 80), std::string(27, 'x'));
    EXPECT_EQ(backend->beeps() - beeps, c.n >= 45 ? 0 : 1) << c.shown;
    EXPECT_EQ(errflag, 1);
  }
}

TEST_F(StatusLine, EmptyAndUnknownNumbersShowNothingSilently) {
  // Three empty table entries, then numbers just below, just above and far above the table's
  // range. All of them still clear the message area.
  for (int n : {8, 30, 38, -1, kMessages, 1000}) {
    fill_row(24, 'x');
    message(n);
    EXPECT_EQ(cells(24, 1, 53), std::string(53, ' ')) << "message " << n;
    EXPECT_EQ(backend->beeps(), 0) << "message " << n;
  }
  message(43);  // a blank kind: beeps, no text
  EXPECT_EQ(cells(24, 1, 53), std::string(53, ' '));
  EXPECT_EQ(backend->beeps(), 1);
}

TEST_F(StatusLine, MessageStaysUntilAKeyAndIsGoneBeforeTheKeyIsRead) {
  message(25);
  // The key is queued before the wait, since a headless wait has nobody to press one.
  backend->type("x");
  wait_for_keyboardhit();
  // The first recorded row is what was on the screen as the wait began; by the time it returns the
  // message has been wiped, errflag is 0 and the key is still unread.
  ASSERT_FALSE(backend->shown_row24.empty());
  EXPECT_EQ(backend->shown_row24.front().substr(2, 47), "Must access this form using F6 on specific line")
      << "shown while the program waits";
  EXPECT_EQ(cells(24, 1, 53), std::string(53, ' '));
  EXPECT_EQ(pf::screen_attr(24, 3), c_clear);
  EXPECT_EQ(errflag, 0);
  EXPECT_EQ(pf::getch(), 'x') << "the key is left for the caller";
}

TEST_F(StatusLine, KeyWaitWithoutMessageLeavesTheStatusLine) {
  // errflag is 0 here, and it is errflag that tells the key wait to wipe the row, not whether
  // there is text on it.
  fill_row(24, 'x');
  backend->type("y");
  wait_for_keyboardhit();
  EXPECT_EQ(cells(24, 1, 53), std::string(53, 'x'));
  EXPECT_EQ(pf::getch(), 'y');
}

TEST_F(StatusLine, FlashBlinksAndClearBlanksToColumn79) {
  fill_row(24, 'x');
  flash_msg("Working. Please wait...");
  EXPECT_EQ(cells(24, 3, 25), "Working. Please wait...");
  // Flipping bit 7 of the message colour makes the text blink. errflag stays 0, so a key wait
  // would not take this text away and the caller has to use clear_status_line.
  EXPECT_EQ(pf::screen_attr(24, 3), static_cast<uint8_t>(c_message ^ 0x80));
  EXPECT_EQ(errflag, 0);
  clear_status_line();
  EXPECT_EQ(cells(24, 1, 79), std::string(79, ' '));
  EXPECT_EQ(pf::screen_attr(24, 79), c_clear);
  EXPECT_EQ(pf::screen_char(24, 80), 'x');
}

TEST_F(StatusLine, IndicatorsRedrawOnlyOnChangeOrForce) {
  // A nonzero argument draws whatever the state is; with 0 the indicators are drawn only if the
  // shift state differs from the last one drawn.
  dos_keystat(1);
  EXPECT_EQ(cells(24, 56, 63), std::string(8, ' '));
  pf::shift_state() = pf::kCapsLock | pf::kNumLock;
  dos_keystat(0);
  EXPECT_EQ(cells(24, 56, 63), "NUM CAPS");
  EXPECT_EQ(pf::screen_attr(24, 56), c_status);
  EXPECT_EQ(pf::screen_attr(24, 60), c_status);

  scr_attr = 7;
  // Dashes written over both words reveal a redraw: they survive the call with 0, as the state has
  // not changed, and vanish with the forced one. Column 59 between the words is left alone.
  scr_putcm(24, 56, '-', 3);
  scr_putcm(24, 60, '-', 4);
  dos_keystat(0);
  EXPECT_EQ(cells(24, 56, 63), "--- ----") << "same state: nothing drawn";
  dos_keystat(1);
  EXPECT_EQ(cells(24, 56, 63), "NUM CAPS");

  // Caps Lock goes off while Num Lock stays on, so the redraw also has to blank a word and not
  // just write one.
  pf::shift_state() = pf::kNumLock;
  backend->type("k");
  wait_for_keyboardhit();
  EXPECT_EQ(cells(24, 56, 63), "NUM     ") << "the key wait refreshes the indicators";
}
