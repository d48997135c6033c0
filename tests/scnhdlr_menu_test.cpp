// Menus and the forms list: hot keys and their case, Enter, accelerators, movement and its
// wrapping, the keys that leave, highlight colours.
#include <gtest/gtest.h>

#include <string>

#include "forms/NYroot.h"
#include "platform/headless.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "screen/scnhdlr_keys.h"
#include "screen/scnhdlr_menu.h"
#include "shell/begin1.h"
#include "scnhdlr_screen_builder.h"

using namespace ny92;
using ny92::testing::cells;
using ny92::testing::ScreenBuilder;
namespace pf = ny92::platform;

namespace {

// Page 1 a title with one choice; page 2 a menu; page 3 a menu without "1".
class Menu : public ::testing::Test {
 protected:
  // The builder returns the index of each item, and the tests compare menufld with these indexes.
  // Items are numbered across all pages, so the choices of page 2 do not start at 0. The last call
  // opens page 4 without items, which gives a page with no choice on it.
  void SetUp() override {
    backend = &ny92::testing::fresh_screen();
    s.page(1);
    s.text(1, 30, "TITLE");
    p1_choice = s.choice(3, 5, "Z on page one");
    s.page(2);
    s.text(5, 10, "MAIN MENU", 1);
    work = s.choice(7, 10, "1 Work on a return");
    s.text(8, 10, "(a remark)");
    print = s.choice(9, 10, "2 Print returns");
    lower = s.choice(11, 10, "alpha lower case");
    quit = s.choice(13, 10, "Q Quit");
    s.page(3);
    s.text(5, 10, "SUB MENU");
    sub_c = s.choice(7, 10, "C Change");
    sub_n = s.choice(9, 10, "N New");
    s.page(4);
  }
  // Queues the keys before entering the menu, which reads them until one makes it leave. A key
  // left over means the menu returned earlier than the script intended.
  int run(const char* keys, int page = 2) {
    backend->push_script(keys);
    int key = menu_hdlr(page);
    EXPECT_EQ(backend->pending(), 0u) << keys << ": keys left over";
    return key;
  }
  pf::HeadlessBackend* backend = nullptr;
  ScreenBuilder s;
  int p1_choice = 0, work = 0, print = 0, lower = 0, quit = 0, sub_c = 0, sub_n = 0;
};

}  // namespace

TEST_F(Menu, KeysThatLeaveAndTheChoiceTheyLeaveOn) {
  // A nonzero f9_label makes F9 active. choice is an index into expected_choice, because the item
  // numbers are known only once SetUp has run.
  struct Case { const char* keys; int f9_label; int key; int choice; };
  // choice: 0 work, 1 print, 2 lower, 3 quit
  const Case cases[] = {
      {"Enter", 0, '1', 0},
      {"Down Enter", 0, '2', 1},
      {"Down Down Enter", 0, 'a', 2},          // a lower-case choice by moving: as stored
      {"q", 0, 'Q', 3},                        // lower-case hot key, upper-case choice
      {"Q", 0, 'Q', 3},
      {"2", 0, '2', 1},
      {"a Esc", 0, KEY_ESC, 0},                // "a" folds to "A": no such choice
      {"Esc", 0, KEY_ESC, 0},
      {"Down F10", 0, KEY_F10, 1},
      {"F9 Esc", 0, KEY_ESC, 0},               // F9 inactive: ignored
      {"Down F9", 11, KEY_F9, 1},
      {"F1 x Del Enter", 0, '1', 0},           // unknown keys stay in the menu
      {"Up Enter", 0, 'Q', 3},                 // previous from the first wraps to the last
      {"End Down Enter", 0, '1', 0},           // next from the last wraps to the first
      {"End Enter", 0, 'Q', 3},
      {"End Home Enter", 0, '1', 0},
      {"Tab Tab Shift+Tab Enter", 0, '2', 1},
      {"Right Right Left Enter", 0, '2', 1},
  };
  for (const Case& c : cases) {
    // Only the screen and key state start afresh; the items built in SetUp stay in place and their
    // indexes remain valid.
    backend = &ny92::testing::fresh_screen();
    // F1 and F10 get labels in every case, yet an F1 in the script stays in the menu while F10
    // leaves it.
    ftbl[1] = 1;
    ftbl[9] = static_cast<int16_t>(c.f9_label);
    ftbl[10] = 4;
    // Item 0 is the title on page 1 and no choice of page 2, so the menu starts on the page's
    // first choice.
    menufld = 0;
    int expected_choice[] = {work, print, lower, quit};
    EXPECT_EQ(run(c.keys), c.key) << c.keys;
    EXPECT_EQ(menufld, expected_choice[c.choice]) << c.keys;
  }
}

TEST_F(Menu, AcceleratorsStandForHotKeysOnlyAsExitKeys) {
  // exit_key goes into ekey and fkey_label into ftbl[8], the two ways in which F8 can be enabled.
  // key is what the menu returns: the hot key the accelerator stands for, or Esc when the
  // accelerator was ignored and the script had to go on.
  struct Case { int exit_key; int fkey_label; const char* keys; int page; int key; };
  const Case cases[] = {
      {KEY_F8, 0, "F8", 2, '1'},              // F8 in the exit keys selects "1"
      {0, 0, "F8 Esc", 2, KEY_ESC},           // not an exit key: ignored
      {0, 6, "F8", 2, '1'},                   // an active F8 counts as an exit key
      {KEY_F8, 0, "F8 Esc", 3, KEY_ESC},      // no choice "1" on the page: nothing
      {KEY_ALT_D, 0, "Alt+D", 2, '2'},
      {KEY_F3, 0, "F3", 3, 'C'},
      {KEY_ALT_Q, 0, "Alt+Q", 2, 'Q'},
      {KEY_PLUS, 0, "+ Esc", 2, KEY_ESC},     // "+" stands for "5": none here
      {0, 0, "Alt+Q Esc", 2, KEY_ESC},
  };
  for (const Case& c : cases) {
    backend = &ny92::testing::fresh_screen();
    // Both entries are written in each case, zeros included, so that no case depends on what the
    // one before had enabled.
    ekey[0] = static_cast<int16_t>(c.exit_key);
    ftbl[8] = static_cast<int16_t>(c.fkey_label);
    EXPECT_EQ(run(c.keys, c.page), c.key) << c.keys << " with exit key " << c.exit_key;
  }
}

TEST_F(Menu, AllAcceleratorTranslations) {
  // A new builder replaces the fixture's items for this test, so the members work, print and the
  // others must not be used here.
  ScreenBuilder t;
  t.page(2);
  const char* hot = "123456789ACQ";
  int items[12];
  // One choice for each hot key, on rows 3 to 14. The index k in hot is also the index in items,
  // which is how the expected item is found below.
  for (int k = 0; k < 12; ++k) items[k] = t.choice(3 + k, 10, std::string(1, hot[k]) + " item");
  t.page(3);
  struct Case { const char* key; int code; char hot_key; };
  const Case cases[] = {
      {"F8", KEY_F8, '1'},     {"Alt+D", KEY_ALT_D, '2'}, {"F2", KEY_F2, '3'},
      {"F7", KEY_F7, '4'},     {"+", KEY_PLUS, '5'},      {"F11", KEY_F11, '5'},
      {"Alt+T", KEY_ALT_T, '6'}, {"Alt+S", KEY_ALT_S, '7'}, {"Alt+F", KEY_ALT_F, '8'},
      {"Alt+R", KEY_ALT_R, '9'}, {"Alt+A", KEY_ALT_A, 'A'}, {"F3", KEY_F3, 'C'},
      {"Alt+Q", KEY_ALT_Q, 'Q'},
  };
  for (const Case& c : cases) {
    backend = &ny92::testing::fresh_screen();
    // Slot 3 with the slots before it not filled by the test: the search for exit keys has to look
    // beyond the first entry.
    ekey[3] = static_cast<int16_t>(c.code);
    menufld = 0;
    EXPECT_EQ(run(c.key), c.hot_key) << c.key;
    // "+" and F11 both stand for "5", so these two cases end on the same item, at position 4 of
    // the string.
    EXPECT_EQ(menufld, items[std::string(hot).find(c.hot_key)]) << c.key;
  }
}

TEST_F(Menu, StartsOnTheStoredChoiceOfThePageOnly) {
  // menufld is both input and result: the menu starts on it if it names a choice of the requested
  // page, and otherwise on that page's first choice.
  menufld = static_cast<int16_t>(quit);
  EXPECT_EQ(run("Enter"), 'Q');
  menufld = static_cast<int16_t>(sub_n);  // a choice of another page
  EXPECT_EQ(run("Enter"), '1');
  menufld = static_cast<int16_t>(work + 1);  // the remark: not a choice
  EXPECT_EQ(run("Enter"), '1');
}

TEST_F(Menu, HighlightAndItsRemoval) {
  backend->push_script("Down");
  // An empty key queue throws out of the menu, which leaves the screen just as it was drawn after
  // the Down.
  EXPECT_THROW(menu_hdlr(2), pf::OutOfKeys);  // stops at the next key wait
  // "1 Work on a return" left: blank before and after, text in window text, hot key in data.
  EXPECT_EQ(cells(7, 9, 28), " 1 Work on a return ");
  // The text has 18 characters and fills columns 10 to 27, so the highlight with its two blanks
  // covered 9 to 28. Taking it away must recolour the blanks as well, and only the hot key in
  // column 10 gets the data colour.
  EXPECT_EQ(pf::screen_attr(7, 9), c_windowtext);
  EXPECT_EQ(pf::screen_attr(7, 10), c_windowdata);
  EXPECT_EQ(pf::screen_attr(7, 11), c_windowtext);
  EXPECT_EQ(pf::screen_attr(7, 28), c_windowtext);
  // "2 Print returns" highlighted, with a blank on both sides.
  for (int c = 9; c <= 25; ++c) EXPECT_EQ(pf::screen_attr(9, c), c_windowreverse) << "column " << c;
  // Fifteen characters from column 10 end at 24, and the blanks at 9 and 25 make up the
  // highlighted range.
  EXPECT_EQ(cells(9, 9, 25), " 2 Print returns ");
}

TEST_F(Menu, EnterKeepsTheHighlight) {
  EXPECT_EQ(run("Enter"), '1');
  EXPECT_EQ(pf::screen_attr(7, 10), c_windowreverse);
}

TEST_F(Menu, HotKeyRedrawsTheOldChoiceAndHighlightsTheNew) {
  // A hot key moves the highlight before the menu returns, so the old choice is back in its normal
  // colours although no further key is read.
  EXPECT_EQ(run("2"), '2');
  EXPECT_EQ(pf::screen_attr(7, 10), c_windowdata);
  EXPECT_EQ(pf::screen_attr(7, 11), c_windowtext);
  EXPECT_EQ(pf::screen_attr(9, 10), c_windowreverse);
}

TEST_F(Menu, NextAndPreviousChoiceWrapAcrossTheScreen) {
  // Items: 0 title, 1 p1_choice, 2 text, 3 work, 4 remark, 5 print, 6 lower, 7 quit,
  // 8 text, 9 sub_c, 10 sub_n.
  EXPECT_EQ(next_choice(2, work), print) << "the remark is skipped";
  EXPECT_EQ(next_choice(2, quit), work) << "the next choice is on page 3: first of page 2";
  EXPECT_EQ(next_choice(3, sub_n), sub_c) << "wraps past tsize to item 0, meets page 1";
  // The next choice in item order is on page 2, so the search falls back to the first of page 1,
  // which is the same item again.
  EXPECT_EQ(next_choice(1, p1_choice), p1_choice);
  EXPECT_EQ(prev_choice(2, print), work);
  EXPECT_EQ(prev_choice(2, work), quit) << "the one before is on page 1: last of page 2";
  EXPECT_EQ(prev_choice(1, p1_choice), p1_choice) << "below item 0: last of the page";
  EXPECT_EQ(first_choice(2), work);
  EXPECT_EQ(last_choice(2), quit);
  EXPECT_EQ(first_choice(4), -1) << "a page without choices";
  EXPECT_EQ(last_choice(4), -1);
  EXPECT_EQ(next_choice(4, 0), -1);
  EXPECT_EQ(first_choice(29), -1) << "no such page";
}

TEST_F(Menu, ColumnsStayOnTheRow) {
  // All on row 5 except one, which sits between b and c in item order. The text on row 5 and the
  // choice on page 3 share the row but must not be reached.
  ScreenBuilder t;
  t.page(2);
  int a = t.choice(5, 10, "A");
  int b = t.choice(5, 30, "B");
  int lone = t.choice(6, 10, "L");
  int c = t.choice(5, 50, "C");
  t.text(5, 70, "not a choice");
  t.page(3);
  int other_page = t.choice(5, 10, "O");
  (void)other_page;
  EXPECT_EQ(next_column(2, a), b);
  EXPECT_EQ(next_column(2, b), c) << "the row-6 choice is passed over";
  EXPECT_EQ(next_column(2, c), a) << "wraps within the page, not onto page 3";
  EXPECT_EQ(prev_column(2, a), c);
  EXPECT_EQ(prev_column(2, c), b);
  EXPECT_EQ(next_column(2, lone), lone) << "alone on its row: stays";
  EXPECT_EQ(prev_column(2, lone), lone);
}

TEST_F(Menu, PageWithoutChoicesLeavesOnlyByEscOrF10) {
  // With no choice on the page, Enter, movement and the hot key have nothing to act on and are
  // passed over until a leaving key comes.
  EXPECT_EQ(run("Enter Down 1 Esc", 4), KEY_ESC);
  EXPECT_EQ(run("F10", 4), KEY_F10);
}

TEST_F(Menu, DisplayChoiceRepeatsAndClips) {
  ScreenBuilder t;
  t.page(2);
  // "<" with a count byte and a character stands for a repeat: here ten dashes. From column 76
  // only five fit, and the rest are cut at column 80.
  int item = t.choice(4, 75, std::string("x<") + char(10) + "-");
  int left = t.choice(5, 1, "edge");
  t.page(3);
  scr_attr = 7;
  // 160 dots fill rows 4 and 5, so that any cell written outside the choices can be told from one
  // left alone.
  scr_putcm(4, 1, '.', 160);
  display_choice(item, 0x70, 4, 75);
  // A choice in column 1 has no room for the blank before it, and only the one after it is drawn.
  // Were it written anyway, it would land in the last cell of row 4, which is checked after both
  // calls.
  display_choice(left, 0x70, 5, 1);
  EXPECT_EQ(cells(4, 73, 80), ". x-----");
  EXPECT_EQ(cells(5, 1, 6), "edge .");
  EXPECT_EQ(pf::screen_attr(4, 74), 0x70);
}

namespace {

// Page 17: four headings, then forms in two columns (the last row holds one).
class FormsList : public ::testing::Test {
 protected:
  // Global tables tie the list to the forms: formseq gives the kind for each position, and
  // form[kind] gives the long name to show. fctr is the last position, 4 for five forms. The
  // choices are not items 0 to 4, since the title and the four headings come first.
  void SetUp() override {
    backend = &ny92::testing::fresh_screen();
    s.page(1);
    s.text(1, 30, "TITLE");
    s.page(17);
    for (int k = 0; k < 4; ++k) s.text(3 + k % 2, 10 + 30 * (k / 2), "heading", 2);
    const char* names[5] = {"IT-201", "IT-201-ATT", "IT-214", "NYC-203", "WS1"};
    const int kinds[5] = {1, 5, 7, 9, 14};
    for (int k = 0; k < 5; ++k) {
      int cls = k == 1 ? 3 : 2;  // IT-201-ATT already has copies
      // k / 2 gives the row and k % 2 the column, so the five forms fill rows 8 and 9 in pairs and
      // the last stands alone on row 10 at column 10.
      items[k] = s.choice(8 + k / 2, 10 + 30 * (k % 2), names[k], cls);
      formseq[k] = static_cast<int16_t>(kinds[k]);
      form[kinds[k]].realname = realnames[k];
    }
    fctr = 4;
    s.page(18);
  }
  // The form table and fctr are shared with other tests; -1 is the empty list, as fctr holds a
  // last index.
  void TearDown() override {
    for (int k : {1, 5, 7, 9, 14}) form[k].realname = nullptr;
    fctr = -1;
  }
  int run(const char* keys) {
    backend->push_script(keys);
    return list_hdlr(17);
  }
  pf::HeadlessBackend* backend = nullptr;
  ScreenBuilder s;
  int items[5] = {};
  const char* realnames[5] = {"Resident Income Tax Return", "Other Tax Credits and Taxes",
                              "Real Property Tax Credit", "NYC Nonresident Earnings Tax",
                              "A worksheet whose long name runs past the window's right edge"};
};

}  // namespace

TEST_F(FormsList, MovementAndTheKeysThatLeave) {
  // result and highlighted are indexes into items, except that a result of -1 stands for leaving
  // by Esc or F10. menufld is expected to follow the highlight in that case too.
  struct Case { const char* keys; int result; int highlighted; };
  const Case cases[] = {
      {"Enter", 0, 0},
      {"Right Enter", 1, 1},
      {"Tab Tab Enter", 0, 0},        // next column wraps on the row
      {"Left Enter", 1, 1},
      {"Down Enter", 1, 1},           // next choice in item order
      {"Down Down Up Enter", 1, 1},
      {"End Enter", 4, 4},
      {"End Right Enter", 4, 4},      // alone on its row: the highlight stays
      {"End Shift+Tab Enter", 4, 4},
      {"End Home Enter", 0, 0},
      {"Up Enter", 4, 4},             // previous from the first: the page's last
      {"Right Esc", -1, 1},
      {"Down Down F10", -1, 2},
      {"x F1 PgDn Enter", 0, 0},      // other keys are ignored
  };
  for (const Case& c : cases) {
    backend = &ny92::testing::fresh_screen();
    menufld = 0;
    int r = run(c.keys);
    EXPECT_EQ(r, c.result < 0 ? -1 : items[c.result]) << c.keys;
    EXPECT_EQ(menufld, items[c.highlighted]) << c.keys;
    EXPECT_EQ(backend->pending(), 0u) << c.keys;
  }
}

TEST_F(FormsList, StartsOnTheStoredChoice) {
  menufld = static_cast<int16_t>(items[3]);
  EXPECT_EQ(run("Enter"), items[3]);
}

TEST_F(FormsList, RealNameOfTheHighlightedForm) {
  scr_attr = 7;
  scr_putcm(6, 1, '#', 80);
  // The second Right wraps back to the first form on the row, and four Downs then step through the
  // list in item order to the fifth.
  backend->push_script("Right Right Down Down Down Down");  // ends on WS1
  EXPECT_THROW(list_hdlr(17), pf::OutOfKeys);
  std::string name = realnames[4];
  // The name field is 41 columns wide, 32 to 72. The "#" marks on both sides show that nothing is
  // written outside it.
  EXPECT_EQ(cells(6, 32, 72), name.substr(0, 41)) << "cut at column 72";
  EXPECT_EQ(cells(6, 73, 80), "########");
  EXPECT_EQ(cells(6, 31, 31), "#");
  EXPECT_EQ(pf::screen_attr(6, 32), c_windowdata);

  backend = &ny92::testing::fresh_screen();
  scr_putcm(6, 1, '#', 80);
  backend->push_script("Right");
  EXPECT_THROW(list_hdlr(17), pf::OutOfKeys);
  std::string shown = realnames[1];
  // A shorter name is padded to the full width, which also wipes what stood there: 27 letters are
  // followed by 14 blanks.
  EXPECT_EQ(cells(6, 32, 72), shown + std::string(41 - shown.size(), ' '));
}

TEST_F(FormsList, HighlightColours) {
  // On a black window background the highlight is 112, black on grey, and the data class adds its
  // colour with the bright bit set: 7 becomes 15, so 112 + 15 = 127, while 14 gives 126.
  // Monochrome gives 112 + 8 = 120. On other backgrounds the background is taken off: 52 - 48 = 4
  // and 62 - 48 = 14. Where nothing remains, as with 48 - 48, the text class uses 7 and the data
  // class 15.
  struct Case { char mon; uint8_t bkgd, text, data; uint8_t text_hl, data_hl; };
  const Case cases[] = {
      {'C', 0, 7, 15, 112, 127},    // black window background: data colour on grey
      {'C', 0, 7, 7, 112, 127},     // window data 7: 127
      {'C', 0, 7, 14, 112, 126},
      {'M', 0, 7, 15, 112, 120},    // monochrome
      {'C', 48, 48, 63, 7, 15},     // colour defaults: background removed
      {'C', 48, 52, 62, 4, 14},
      {'C', 16, 31, 16, 15, 15},    // window data equal to the background
  };
  for (const Case& c : cases) {
    backend = &ny92::testing::fresh_screen();
    monitor = c.mon;
    c_windowbkgd = c.bkgd;
    c_windowtext = c.text;
    c_windowdata = c.data;
    std::string what = std::string(1, c.mon) + " bkgd " + std::to_string(c.bkgd) + " text " +
                       std::to_string(c.text) + " data " + std::to_string(c.data);
    // No keys at all: the list draws its first highlight and throws at the first key wait.
    backend->push_script("");
    EXPECT_THROW(list_hdlr(17), pf::OutOfKeys);
    EXPECT_EQ(pf::screen_attr(8, 10), c.text_hl) << what << ": text-class choice";
    EXPECT_EQ(pf::screen_attr(8, 9), c.text_hl) << what << ": blank before";

    // The first form has the text class and the second the data class, so a second run moves right
    // to see the other highlight. It needs a new screen and the case's colours set again.
    backend = &ny92::testing::fresh_screen();
    monitor = c.mon;
    c_windowbkgd = c.bkgd;
    c_windowtext = c.text;
    c_windowdata = c.data;
    backend->push_script("Right");
    EXPECT_THROW(list_hdlr(17), pf::OutOfKeys);
    EXPECT_EQ(pf::screen_attr(8, 40), c.data_hl) << what << ": data-class choice";
    EXPECT_EQ(pf::screen_attr(8, 10), c.text) << what << ": the left choice back to window text";
  }
  // The colours are globals, and the last case would otherwise stay in force for the tests that
  // follow.
  set_default_colors('C');
  monitor = 'C';
}
