// Key reading (the extended-key rule) and key classification against the key tables.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/keys.h"
#include "screen/keycodes.h"
#include "screen/scnhdlr_keys.h"
#include "scnhdlr_screen_builder.h"

using namespace ny92;
namespace pf = ny92::platform;

// F1 has scan code 59, so it reads as 256 + 59 + 122 = 437, which is 256 + 181. F11 has scan code
// 133 and gets no 122: 256 + 133. The 256 keeps typed characters apart from commands: U umlaut is
// 154, Alt+D is 256 + 154.
TEST(ReadKey, ExtendedKeysLieAbove255AsScanPlus122BelowScan133) {
  struct Case { const char* script; int expected; };
  const Case cases[] = {
      {"a", 'a'},          {"Enter", KEY_ENTER},     {"Esc", KEY_ESC},
      {"F1", KEY_F1},      {"F10", KEY_F10},         {"Shift+Tab", KEY_SHIFT_TAB},
      {"Home", KEY_HOME},  {"PgDn", KEY_PGDN},       {"Del", KEY_DEL},
      {"Alt+Q", KEY_ALT_Q}, {"Alt+F1", KEY_ALT_F1},  {"Ctrl+End", KEY_CTRL_END},
      {"Alt+1", KEY_ALT_1}, {"Alt+=", KEY_ALT_EQUALS},
      {"F11", 256 + 133},  {"F12", 256 + 134},       {"Alt+F12", 256 + 140},
      {"F1", 256 + 181},   {"Alt+T", 256 + 142},     {"Alt+=", 256 + 253},
      // Characters typed as UTF-8 keep their code page 437 codes, below every extended key.
      {"\"Ü\"", 0x9A},     {"\"Ä\"", 0x8E},          {"\"²\"", 0xFD},  {"\"ñ\"", 0xA4},
  };
  for (const Case& c : cases) {
    // A new backend for each case, so pending counts only what this script left behind.
    pf::HeadlessBackend& b = ny92::testing::fresh_screen();
    b.push_script(c.script);
    EXPECT_EQ(read_key(), c.expected) << c.script;
    EXPECT_EQ(b.pending(), 0u) << c.script << ": the whole key is read";
  }
}

// Every slot is filled with a nonzero value first, so one that clear_key passed over would show.
// The last three checks fix what it must leave alone: callers have to reset eop_key, page_adv and
// menufld themselves.
TEST(ClearKey, EmptiesExitKeysAndFunctionKeysOnly) {
  for (int16_t& k : ekey) k = 77;
  for (int16_t& f : ftbl) f = 3;
  eop_key = 43;
  page_adv = 1;
  menufld = 9;
  clear_key();
  for (int16_t k : ekey) EXPECT_EQ(k, 0);
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(ftbl[k], 0) << "F" << k;
  EXPECT_EQ(eop_key, 43);
  EXPECT_EQ(page_adv, 1);
  EXPECT_EQ(menufld, 9);
}

class KeyTyp : public ::testing::Test {
 protected:
  void SetUp() override {
    ny92::testing::fresh_screen();
    ny92::testing::ScreenBuilder s;
    s.page(1);
    // Widths 29 and 30 lie on either side of the limit where Tab, Shift+Tab, Home and End stop
    // counting as movement.
    narrow = s.field(5, 10, 0, 29);
    wide = s.field(6, 10, 0, 30);
  }
  // The key tables and page_adv are globals that outlive the fixture.
  void TearDown() override {
    clear_key();
    page_adv = 0;
  }
  int narrow = 0, wide = 0;
};

// Results: -1 ends entry, 1 is a digit, 2 a letter, 3 a blank, 4 another printable character, 5 a
// movement key and 0 none of these. Exit keys are matched first, so '7' in ekey gives -1 and not
// 1, and Tab in ekey gives -1 even in a wide field. Otherwise a field 30 or wider gives 0 for Tab,
// while Enter, Up and Down stay 5.
TEST_F(KeyTyp, ClassesInOrderOfPrecedence) {
  // ekey0 is the exit key under test, with 0 for none, and f5 is the ftbl entry for F5, where the
  // nonzero 9 makes it active.
  struct Case { int key; int width_field; int ekey0; int f5; char adv; int expected; const char* what; };
  // width_field: 0 narrow (29), 1 wide (30), 2 an index outside the arrays.
  const Case cases[] = {
      {'7', 0, 0, 0, 0, 1, "digit"},
      {'7', 0, '7', 0, 0, -1, "a digit that is an exit key"},
      {'q', 0, 0, 0, 0, 2, "lower-case letter"},
      {'Q', 0, 0, 0, 0, 2, "upper-case letter"},
      {' ', 0, 0, 0, 0, 3, "blank"},
      {'-', 0, 0, 0, 0, 4, "punctuation"},
      {'+', 0, KEY_PLUS, 0, 0, -1, "plus as an exit key"},
      {'~', 0, 0, 0, 0, 4, "tilde"},
      {KEY_F5, 0, 0, 0, 0, 0, "inactive F5"},
      {KEY_F5, 0, 0, 9, 0, -1, "active F5"},
      {KEY_F11, 0, 0, 9, 0, 0, "F11 has no ftbl entry"},
      {KEY_F11, 0, KEY_F11, 0, 0, -1, "F11 as an exit key"},
      {KEY_TAB, 0, 0, 0, 0, 5, "Tab, narrow field"},
      {KEY_TAB, 1, 0, 0, 0, 0, "Tab, field 30 wide"},
      {KEY_SHIFT_TAB, 1, 0, 0, 0, 0, "Shift+Tab, wide"},
      {KEY_HOME, 1, 0, 0, 0, 0, "Home, wide"},
      {KEY_END, 1, 0, 0, 0, 0, "End, wide"},
      {KEY_END, 0, 0, 0, 0, 5, "End, narrow"},
      {KEY_TAB, 1, KEY_TAB, 0, 0, -1, "Tab as an exit key beats the width rule"},
      {KEY_ENTER, 1, 0, 0, 0, 5, "Enter, wide"},
      {KEY_UP, 1, 0, 0, 0, 5, "Up"},
      {KEY_DOWN, 0, 0, 0, 0, 5, "Down"},
      {KEY_PGDN, 0, 0, 0, 0, 0, "PgDn without page advance"},
      {KEY_PGUP, 0, 0, 0, 1, 5, "PgUp with page advance"},
      {KEY_PGDN, 0, 0, 0, 1, 5, "PgDn with page advance"},
      {KEY_LEFT, 0, 0, 0, 1, 0, "Left"},
      {KEY_ESC, 0, 0, 0, 0, 0, "Esc not in the table"},
      {KEY_BACKSPACE, 0, 0, 0, 0, 0, "Backspace"},
      {KEY_DEL, 0, 0, 0, 0, 0, "Del"},
      // Code page 437 characters are typed text, never the command whose DOS code they share.
      {0x82, 0, 0, 0, 0, 2, "e acute"},
      {0xA4, 0, 0, 0, 0, 2, "n tilde"},
      {0x9A, 0, KEY_ALT_D, 0, 0, 2, "U umlaut (154) with Alt+D an exit key"},
      {0x8E, 0, KEY_ALT_T, 0, 0, 2, "A umlaut (142) with Alt+T an exit key"},
      {0x8A, 0, KEY_ALT_Q, 0, 0, 2, "e grave (138) with Alt+Q an exit key"},
      {0xE1, 0, 0, 0, 0, 2, "sharp s"},
      {0x9B, 0, KEY_ALT_F, 0, 0, 4, "cent sign (155) with Alt+F an exit key"},
      {0xFD, 0, KEY_ALT_EQUALS, 0, 0, 4, "superscript 2 (253) with Alt+= an exit key"},
      {0xC4, 0, 0, 0, 0, 4, "a line-drawing character"},
      {0x7F, 0, 0, 0, 0, 4, "the house glyph (127)"},
      {0x01, 0, 0, 0, 0, 0, "Ctrl+A, a control character"},
      {KEY_ALT_T, 0, KEY_ALT_T, 0, 0, -1, "Alt+T itself as an exit key"},
      {KEY_ALT_T, 0, 0, 0, 0, 0, "Alt+T not in the table"},
      {0x7F + kExtendedKey, 0, 0, 0, 0, 0, "an extended key whose low byte is a glyph"},
      {KEY_TAB, 2, 0, 0, 0, 5, "no such field: width 0"},
  };
  for (const Case& c : cases) {
    // Has to run before the entries are set, since it empties both tables. It does not touch
    // page_adv, so every case sets that too.
    clear_key();
    ekey[24] = static_cast<int16_t>(c.ekey0);  // the last slot counts too
    ftbl[5] = static_cast<int16_t>(c.f5);
    page_adv = c.adv;
    // Index 300 names no field and counts as width 0, so Tab is still a movement key there.
    int field = c.width_field == 0 ? narrow : c.width_field == 1 ? wide : 300;
    EXPECT_EQ(key_typ(c.key, field), c.expected) << c.what << " (key " << c.key << ")";
  }
}

// Empty slots hold 0, so key 0 would equal all of them in a plain comparison and come out as -1;
// it must be 0 instead.
TEST_F(KeyTyp, EmptyExitSlotsNeverMatch) {
  clear_key();
  EXPECT_EQ(key_typ(0, narrow), 0);
}
