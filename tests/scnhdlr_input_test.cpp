// The data-entry screen handler of the system screens (movement, page changes, the end-of-page
// key, checks on leaving a field) and the input checks: directories on real drives, option,
// colour and print format codes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "host_temp_dir.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/video.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_entry.h"
#include "screen/scnhdlr_input.h"
#include "screen/scnhdlr_keys.h"
#include "forms/scnhdlr_load.h"

using namespace ny92;
namespace pf = ny92::platform;

namespace {

// The system slot with text fields (A, window colours off) bound to small buffers, pages
// numbered from 1 and laid out by the test.
class SystemScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    keys = &pf::install_headless();
    pf::video_reset({});
    set_default_colors('C');
    // Descriptor entries are globals, so a dcode such as kProtected set by one test would carry
    // over into the next without this reset.
    for (table1a& d : duser) d = table1a{};
    std::memset(puser, 0, sizeof puser);
    std::memset(values, 0, sizeof values);
    form[0] = table4{};
    // dsize holds the index of the last field, not a count; 255 marks an empty slot, so the first
    // add gives field 0.
    form[0].dsize = 255;
    form[0].inuse = 1;
    // check_input picks its code checks by screen name, and the tests for those checks set another
    // name after this.
    std::strcpy(screen, menuscr);
    set_addr(0);
    // Must come before the Esc entry below, because clear_key empties ekey and ftbl. It leaves
    // eop_key and page_adv as they are, so those are reset by hand.
    clear_key();
    ekey[0] = KEY_ESC;
    eop_key = 0;
    page_adv = 0;
    ins_mode = 0;
    // With N, the scripts move between fields by explicit keys such as Tab, not by filling a
    // field.
    std::strcpy(auto_skip, "N");
    errflag = 0;
  }
  void TearDown() override { std::strcpy(screen, menuscr); }

  // Adds a field of width len on `page` (pages must be added in order) holding `text`.
  int add(int page, int row, int len, const char* text, const char* label = nullptr, int col = 20) {
    int i = form[0].dsize == 255 ? 0 : form[0].dsize + 1;
    // dpg[p] is the index of the first field on page p. A skipped page gets the same start as the
    // page after it, which makes it empty.
    if (page > form[0].lpg) {
      for (int p = form[0].lpg + 1; p <= page; ++p) form[0].dpg[p] = static_cast<uint8_t>(i);
      form[0].lpg = static_cast<uint8_t>(page);
    }
    // Keeps the end of the last page one past its last field, so dpg[page + 1] - dpg[page] is the
    // number of fields on the page.
    form[0].dpg[page + 1] = static_cast<uint8_t>(i + 1);
    table1a& d = duser[i];
    d.drow = static_cast<uint8_t>(row);
    d.dcol = static_cast<uint8_t>(col);
    d.len = static_cast<uint8_t>(len);
    d.label = label;
    // Blanks fill the field to its width and a zero closes it, so text may not be longer than len.
    std::memset(values[i], ' ', len);
    std::memcpy(values[i], text, std::strlen(text));
    values[i][len] = 0;
    d.uval.sval = values[i];
    form[0].dsize = static_cast<uint8_t>(i);
    return i;
  }
  std::string value(int i) const { return values[i]; }
  static std::string cells(int row, int col, int n) {
    return pf::screen_row(row).substr(col - 1, n);
  }
  // The script has to contain a key that makes scr_hdlr return, usually Esc from ekey[0]; that key
  // is the result. Values and the beep count carry over from one run to the next within a test.
  int run(int page, const char* script) {
    keys->push_script(script);
    scr_dsply(0, page, 0);
    return scr_hdlr(0, page);
  }

  // Each case's text put into its field, then checked on `page`: accepted, or refused with
  // message 2 shown.
  struct CodeCase {
    int field;
    const char* text;
    int ok;
  };
  void expect_codes(int page, const CodeCase* cases, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      const CodeCase& c = cases[i];
      // Padding stops at the field width, so the closing zero written by add stays in place.
      std::memset(values[c.field], ' ', duser[c.field].len);
      std::memcpy(values[c.field], c.text, std::strlen(c.text));
      errflag = 0;
      EXPECT_EQ(check_input(c.field, page), c.ok) << "field " << c.field << " \"" << c.text << "\"";
      bool shown = pf::screen_row(24).find("Invalid value") != std::string::npos;
      // A refusal must do both: set errflag and put the message on row 24.
      EXPECT_EQ(errflag == 1 && shown, !c.ok) << "field " << c.field << " \"" << c.text << "\"";
      // Wipes row 24, or the message of a refused case would still be found there when the next
      // case is judged.
      scr_attr = c_clear;
      scr_scrup(0, 24, 1, 24, 80);
    }
  }

  pf::HeadlessBackend* keys = nullptr;
  // Fields point straight into these rows, so what the handler types shows up here. Room for 40
  // fields of at most 31 characters plus the closing zero.
  char values[40][32];
};

TEST_F(SystemScreen, TabOnTheLastFieldWrapsOrEndsThePage) {
  add(1, 5, 5, "");
  add(1, 6, 5, "");
  add(1, 7, 5, "");
  EXPECT_EQ(run(1, "Tab Tab Tab X Esc"), KEY_ESC) << "exit keys come back positive";
  EXPECT_EQ(value(0), "X    ") << "the third Tab wrapped to the first field";
  // With an end-of-page key set, leaving the last field forwards returns that key: the third Tab
  // now ends the run with KEY_PLUS where before it went back to field 0.
  eop_key = KEY_PLUS;
  EXPECT_EQ(run(1, "Tab Tab Tab"), KEY_PLUS);
  EXPECT_EQ(run(1, "Tab Enter Enter"), KEY_PLUS) << "Enter moves like Tab";
}

// Fields 0 and 1 share row 5, field 2 is on row 6 and field 3 is protected. Down goes by rows:
// from 0 it passes over 1 to reach 2, and from 2 it wraps to 0. Up from 0 wraps to 2, then goes to
// 1. Shift+Tab from 0 and End both land on 2, because the protected field cannot be entered.
TEST_F(SystemScreen, MovementKeys) {
  add(1, 5, 5, "");
  add(1, 5, 5, "", nullptr, 40);
  add(1, 6, 5, "");
  add(1, 7, 5, "");
  duser[3].dcode = kProtected;
  struct {
    const char* keys;
    int field;  // the field that gets the X
  } cases[] = {
      {"Shift+Tab X Esc", 2}, {"Up Up X Esc", 1}, {"End X Esc", 2}, {"Tab Home X Esc", 0},
      {"Down X Esc", 2},      {"Tab Down Down X Esc", 0},
  };
  for (const auto& c : cases) {
    // Typed text stays in the buffers, so each case needs the enterable fields blank again.
    for (int i = 0; i < 3; ++i) std::strcpy(values[i], "     ");
    EXPECT_EQ(run(1, c.keys), KEY_ESC) << c.keys;
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(value(i), i == c.field ? "X    " : "     ") << c.keys << " field " << i;
  }
}

TEST_F(SystemScreen, PageKeysMoveBetweenPagesOnlyWithPageAdvance) {
  add(1, 5, 5, "one");
  add(1, 6, 5, "two");
  add(2, 8, 5, "three");
  add(2, 9, 5, "four");
  page_adv = 1;
  // PgDn lands on the first field of page 2, which is field 2. The first character typed clears
  // the old text, so "three" becomes X and four blanks.
  EXPECT_EQ(run(1, "PgDn X Esc"), KEY_ESC);
  EXPECT_EQ(value(2), "X    ");
  EXPECT_EQ(cells(9, 20, 5), "four ") << "the new page was drawn";
  EXPECT_EQ(cells(5, 20, 5), "     ") << "the old page was cleared";
  EXPECT_EQ(run(1, "PgUp Tab Y Esc"), KEY_ESC) << "before page 1 comes the last page";
  EXPECT_EQ(value(3), "Y    ");
  EXPECT_EQ(run(2, "PgDn Z Esc"), KEY_ESC) << "after the last page comes page 1";
  EXPECT_EQ(value(0), "Z    ");

  page_adv = 0;
  EXPECT_EQ(run(1, "PgDn Q Esc"), KEY_ESC);
  EXPECT_EQ(value(0), "Q    ") << "PgDn without page advance stays in the field";
  // Beeps count from SetUp, so this also shows that the page changes above were silent.
  EXPECT_EQ(keys->beeps(), 1);
}

TEST_F(SystemScreen, ARejectedFieldIsEnteredAgainUnlessF1EndedIt) {
  add(1, 5, 25, "", "DIR");
  add(1, 6, 5, "");
  pf::dos_init(std::filesystem::temp_directory_path(), "");
  EXPECT_EQ(run(1, "1 Tab c Tab X Esc"), KEY_ESC);
  EXPECT_EQ(keys->beeps(), 1) << "message 24 once";
  EXPECT_EQ(value(0), std::string("c:\\") + std::string(22, ' '));
  EXPECT_EQ(cells(5, 20, 4), "c:\\ ") << "the completed value is shown";
  EXPECT_EQ(value(1), "X    ");

  ftbl[1] = 1;  // F1 active: it ends entry without the check
  EXPECT_EQ(run(1, "9 F1"), KEY_F1);
  EXPECT_EQ(value(0)[0], '9');
}

// F3 is neither in ekey nor active in ftbl, yet it comes back: with no field to enter, whatever
// key is read ends the wait.
TEST_F(SystemScreen, APageWithoutEnterableFieldsWaitsForOneKey) {
  add(1, 5, 5, "");
  duser[0].dcode = kProtected;
  EXPECT_EQ(run(1, "F3"), KEY_F3);
}

// The starts are dpg[1]=0, dpg[2]=2, dpg[3]=3, dpg[4]=3 and dpg[5]=4. Field 3 is the start of both
// pages 3 and 4, and the answer has to be 4, the page that really holds it.
TEST_F(SystemScreen, SetPageFindsThePageOfAField) {
  add(1, 5, 5, "");
  add(1, 6, 5, "");
  add(2, 5, 5, "");
  add(4, 5, 5, "");  // page 3 has no fields
  EXPECT_EQ(setpage(0, 0), 1);
  EXPECT_EQ(setpage(0, 1), 1);
  EXPECT_EQ(setpage(0, 2), 2);
  EXPECT_EQ(setpage(0, 3), 4);
  EXPECT_EQ(setpage(0, 200), 4) << "at most lpg";
}

// ---- directories ------------------------------------------------------------------------------

class Directories : public SystemScreen {
 protected:
  // home serves as drive C, so C:\X exists while C:\NOPE does not. The test below calls this again
  // for every case; create_directories accepts a directory that is already there.
  void SetUp() override {
    SystemScreen::SetUp();
    std::filesystem::create_directories(home.path() / "X");
    ASSERT_TRUE(pf::dos_init(home.path(), ""));
  }
  test::TempDir home;
};

TEST_F(Directories, CompletedTestedOrRefused) {
  struct {
    const char* typed;
    int ok;
    const char* after;  // the value without its padding
  } cases[] = {
      {"c", 1, "c:\\"},          {"C", 1, "C:\\"},       {"C:", 1, "C:\\"},
      {"C:\\", 1, "C:\\"},       {"Q:\\", 1, "Q:\\"},    // three characters: not tested
      {"C:\\X", 1, "C:\\X"},     {"c:\\x", 1, "c:\\x"},  {"C:\\X\\", 1, "C:\\X\\"},
      {"C:\\NOPE", 0, "C:\\NOPE"}, {"Q:\\X", 0, "Q:\\X"}, {"1", 0, "1"},
      {"1:\\X", 0, "1:\\X"},     {"", 1, ""},            {"\\X", 0, "\\X"},
  };
  for (const auto& c : cases) {
    // Starts each case afresh: add gives field 0 again, errflag is 0 and no message is left on row
    // 24.
    SetUp();
    int f = add(3, 5, 25, c.typed, "DIR");
    EXPECT_EQ(check_input(f, 3), c.ok) << c.typed;
    std::string v = value(f);
    EXPECT_EQ(v.size(), 25u) << c.typed;
    // For an all-blank value find_last_not_of gives npos, and npos + 1 wraps to 0, so the result
    // is the empty string the last but one case expects.
    EXPECT_EQ(v.substr(0, v.find_last_not_of(' ') + 1), c.after) << c.typed;
    bool shown24 = pf::screen_row(24).find("Drive and/or path invalid.") != std::string::npos;
    EXPECT_EQ(shown24, !c.ok) << c.typed;
    EXPECT_EQ(errflag, c.ok ? 0 : 1) << c.typed;
  }
}

// Completing "c" takes three characters and the field has two, so the check refuses it and leaves
// the buffer untouched.
TEST_F(Directories, ACompletionThatDoesNotFitIsRefused) {
  int f = add(3, 5, 2, "c", "DIR");
  EXPECT_EQ(check_directory(f), 0);
  EXPECT_EQ(value(f), "c ");
}

TEST_F(Directories, ANumberFieldLabelledDirIsNotReadAsText) {
  int32_t number = 0x31313131;  // "1111" if it were read as characters
  int f = add(3, 5, 25, "", "DIR");
  duser[f].dcode = 4;  // N
  // Rebinds the field from its text buffer to the number. Read as text, the leading "1" would be
  // refused like the "1" case above, so acceptance shows the field type is looked at first.
  duser[f].uval.dval = &number;
  EXPECT_EQ(check_input(f, 3), 1);
  EXPECT_EQ(number, 0x31313131);
}

// ---- option, colour and format codes ------------------------------------------------------------

TEST_F(SystemScreen, OptionsPageChecksItsSeventhField) {
  std::strcpy(screen, optscr);
  // A field on page 1 shifts the indexes, so page 3 holds fields 1 to 7 and its seventh is field
  // 7. Only that one is limited, to 1 through 4.
  add(1, 3, 5, "");
  for (int i = 0; i < 7; ++i) add(3, 5 + i, 1, "");
  const CodeCase cases[] = {{7, "1", 1}, {7, "4", 1}, {7, "5", 0}, {7, "0", 0}, {7, " ", 0},
                            {6, "9", 1}, {1, "x", 1}};
  expect_codes(3, cases, std::size(cases));
  // Field 7 still holds the blank that was refused on page 3.
  EXPECT_EQ(check_input(7, 2), 1) << "only on page 3";
}

TEST_F(SystemScreen, ColoursPageChecksItsTenCodes) {
  std::strcpy(screen, optscr);
  add(3, 5, 1, "");
  // Fields 1 to 10 are the checked codes, 0 to 15 with blanks or underscores as filler; field 11
  // takes anything, even "zz".
  for (int i = 0; i < 11; ++i) add(4, 5 + i, 2, "");
  const CodeCase cases[] = {{1, "07", 1},  {1, "15", 1}, {1, " 5", 1}, {10, "0", 1},
                            {1, "__", 1},  {1, "16", 0}, {1, "1a", 0}, {1, "a1", 0},
                            {5, "-1", 0},  {10, "99", 0}, {11, "zz", 1}};
  expect_codes(4, cases, std::size(cases));
  // The same field and page accept "1a" under another screen name.
  std::strcpy(screen, menuscr);
  const CodeCase other[] = {{1, "1a", 1}};
  expect_codes(4, other, std::size(other));
}

TEST_F(SystemScreen, PrintFormatPageChecksItsFirstSecondAndFourthFields) {
  std::strcpy(screen, printscr);
  add(1, 3, 1, "");
  // These become fields 1 to 6 on page 8. Fields 1, 2 and 4 are checked, and their limits differ:
  // field 1 refuses 4, while field 4 accepts 9.
  for (int i = 0; i < 6; ++i) add(8, 5 + i, 1, "");
  const CodeCase cases[] = {{1, "1", 1}, {1, "3", 1}, {1, "4", 0}, {2, "0", 0}, {2, "2", 1},
                            {3, "x", 1}, {4, "9", 1}, {4, "0", 0}, {5, "z", 1}};
  expect_codes(8, cases, std::size(cases));
}

// ---- the options screen as built ---------------------------------------------------------------

// Page 3 of NYSCRN3.S92 from the build, bound to the option variables as the directories
// screen binds them, run with the options screens' key tables.
class OptionsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(std::string(NY92_BINARY_DIR) + "/" + optscr, std::ios::binary);
    ASSERT_TRUE(in) << optscr << " is not in the build directory";
    std::ostringstream all;
    all << in.rdbuf();
    home.put(optscr, all.str());
    std::filesystem::create_directories(home.path() / "RET");
    ASSERT_TRUE(pf::dos_init(home.path(), ""));
    keys = &pf::install_headless();
    pf::video_reset({});
    set_default_colors('C');
    form[0] = table4{};
    std::strcpy(screen, optscr);
    ASSERT_EQ(load_forms(0), 1);
    // Bound by position below, so this order must match the order of the fields on page 3.
    char* vars[] = {d_returns, d_federal, d_work, whole_dol, auto_skip, display_desc, sort_yn};
    std::strcpy(d_returns, "C:\\                      ");
    std::strcpy(d_federal, "C:\\                      ");
    std::strcpy(d_work, "C:\\                      ");
    std::strcpy(whole_dol, "N");
    std::strcpy(auto_skip, "N");
    std::strcpy(display_desc, "Y");
    std::strcpy(sort_yn, "1");
    for (int i = 0; i < 7; ++i) duser[form[0].dpg[3] + i].uval.sval = vars[i];
    clear_key();
    ftbl[1] = 1;
    ftbl[10] = 4;
    ekey[0] = KEY_ESC;
    eop_key = 0;
    page_adv = 0;
  }
  // The options are globals shared with other tests, so the changed whole_dol goes back to N.
  void TearDown() override {
    std::strcpy(whole_dol, "N");
    std::strcpy(screen, menuscr);
    form[0] = table4{};
    for (table1a& d : duser) d = table1a{};  // no field left bound to the options
  }
  test::TempDir home;
  pf::HeadlessBackend* keys = nullptr;
};

TEST_F(OptionsFile, DirectoriesAndTheListOrderAreCheckedOnLeaving) {
  // The binding in SetUp assumes exactly seven fields on the page.
  ASSERT_EQ(form[0].dpg[4] - form[0].dpg[3], 7);
  scr_dsply(0, 3, 1);
  // The backslash is escaped twice, once for C++ and once for the script, so one reaches the
  // field. Each refused entry keeps the cursor in place, which is why a second value follows
  // directly after "9 Tab" and "7 Tab". The y is stored as Y.
  keys->push_script(
      "\"C:\\\\RET\" Tab "    // exists
      "9 Tab a Tab "          // 9 refused (message 24); a completed
      "Tab y Tab Tab Tab "    // work directory as it was; whole dollars Y
      "7 Tab 3 Esc");         // list order 7 refused (message 2), then 3
  EXPECT_EQ(scr_hdlr(0, 3), KEY_ESC);
  EXPECT_EQ(std::string(d_returns), "C:\\RET                   ");
  EXPECT_EQ(std::string(d_federal), "a:\\                      ");
  EXPECT_EQ(std::string(d_work), "C:\\                      ");
  EXPECT_STREQ(whole_dol, "Y");
  EXPECT_STREQ(sort_yn, "3");
  EXPECT_EQ(keys->beeps(), 2) << "one message 24 and one message 2";
}

}  // namespace
