// Page display: every field letter's display format, markers, texts and their colours, the
// "@" window, clipping at the screen's edges, the key line, help and the yes/no prompt.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "forms/NYroot.h"
#include "platform/headless.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_dict.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_keys.h"
#include "forms/scnhdlr_load.h"
#include "tools/ctools.h"
#include "scnhdlr_screen_builder.h"

using namespace ny92;
using ny92::testing::cells;
using ny92::testing::ScreenBuilder;
namespace pf = ny92::platform;

namespace {

// The order matters: the value goes to ScreenBuilder::field as the type code and equals the
// letter's position in ABYIN$%Z@X, so DOLLAR is 5.
enum Type { A = 0, B, Y, I, N, DOLLAR, PCT, Z, AT, X };

// Gives each test a fresh headless screen and restores the global screen file name afterwards. The
// name counts because page 12 is drawn differently under NYSCRN1.S92, so the default is the other
// menu file.
class Display : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &ny92::testing::fresh_screen();
    std::strcpy(saved_screen, screen);
    std::strcpy(screen, "NYSCRN3.S92");
  }
  void TearDown() override { std::strcpy(screen, saved_screen); }
  char saved_screen[sizeof screen] = {};
  pf::HeadlessBackend* backend = nullptr;
};

}  // namespace

// Each row is drawn over a line of # characters. The expected text has the field's full width, so
// its length also gives the first column past the field, where the # must survive.
TEST_F(Display, FieldFormatsByLetter) {
  struct Case {
    int type;
    int width;
    // Held in hundredths for $, %, Z, @ and X, so -1234 shows as -12.34, and in whole units for N
    // and I.
    int32_t number;       // numeric letters
    const char* text;     // A, B, Y (nullptr for numbers)
    const char* label;
    const char* shown;
  };
  const Case cases[] = {
      {DOLLAR, 10, 0, nullptr, nullptr, "          "},
      {DOLLAR, 10, -1234, nullptr, nullptr, "    -12.34"},
      {DOLLAR, 10, 5, nullptr, nullptr, "       .05"},
      {DOLLAR, 10, 250000000, nullptr, nullptr, "2500000.00"},
      {DOLLAR, 6, 250000000, nullptr, nullptr, "******"},
      {PCT, 6, 0, nullptr, nullptr, "      "},
      {PCT, 6, 1250, nullptr, nullptr, " 12.50"},
      {Z, 10, 0, nullptr, nullptr, "      0.00"},
      {Z, 10, -1234, nullptr, nullptr, "    -12.34"},
      {Z, 3, 0, nullptr, nullptr, ".00"},
      {AT, 6, 0, nullptr, nullptr, "  0.00"},
      {AT, 6, 7500, nullptr, nullptr, " 75.00"},
      {X, 10, 0, nullptr, nullptr, "          "},
      {X, 10, 123400, nullptr, nullptr, "     1234."},
      {X, 10, -500, nullptr, nullptr, "       -5."},
      {N, 8, 0, nullptr, nullptr, "        "},
      {N, 8, 42, nullptr, nullptr, "      42"},
      {N, 8, -3, nullptr, nullptr, "      -3"},
      {I, 5, 0, nullptr, nullptr, "_____"},
      {I, 5, 17, nullptr, nullptr, "   17"},
      {I, 5, -2, nullptr, nullptr, "   -2"},
      {A, 11, 0, "           ", "SSN", "___-__-____"},
      {A, 11, 0, "123-45-6789", "SSN", "123-45-6789"},
      {A, 11, 0, "APPLIED    ", "SSN", "APPLIED    "},
      {A, 8, 0, "        ", "MDY", "__/__/__"},
      {A, 8, 0, "        ", "DT1", "__/__/__"},
      {A, 8, 0, "        ", "DT2", "__/__/__"},
      {A, 12, 0, "            ", "PH", "___-___-____"},
      {A, 10, 0, "          ", "EID", "__-_______"},
      {A, 6, 0, "      ", nullptr, "______"},
      {A, 6, 0, "  AB  ", nullptr, "  AB__"},
      {A, 6, 0, "Smith ", nullptr, "Smith "},
      {A, 8, 0, "Ann", nullptr, "Ann     "},
      {A, 2, 0, "  ", "SSN", "__"},
      {B, 1, 0, "X", nullptr, "X"},
      {B, 1, 0, "", nullptr, " "},
      {Y, 1, 0, "_", nullptr, "_"},
      {Y, 1, 0, "Y", nullptr, "Y"},
  };
  for (const Case& c : cases) {
    ScreenBuilder s;
    s.page(1);
    int f = s.field(5, 20, c.type, c.width, c.label);
    if (c.text) ScreenBuilder::set_text(f, c.text);
    else if (c.type == I) ScreenBuilder::set_i(f, static_cast<int16_t>(c.number));
    else ScreenBuilder::set_n(f, c.number);
    scr_attr = 7;
    scr_putcm(5, 1, '#', 80);
    scr_dsply(0, 1, 0);
    int n = static_cast<int>(std::strlen(c.shown));
    std::string what = std::string("type ") + std::to_string(c.type) + " value " +
                       (c.text ? std::string("\"") + c.text + "\"" : std::to_string(c.number));
    EXPECT_EQ(cells(5, 20, 20 + n - 1), c.shown) << what;
    EXPECT_EQ(cells(5, 20 + n, 20 + n), "#") << what << ": nothing written past the field";
    EXPECT_EQ(pf::screen_attr(5, 20), c_data) << what;
  }
}

TEST_F(Display, WindowFieldsUseWindowColours) {
  ScreenBuilder s;
  s.page(1);
  int plain = s.field(5, 10, DOLLAR, 6);
  int window = s.field(6, 10, DOLLAR, 6, nullptr, true);
  ScreenBuilder::set_n(plain, 100);
  ScreenBuilder::set_n(window, 100);
  scr_dsply(0, 1, 0);
  EXPECT_EQ(cells(6, 10, 15), "  1.00");
  EXPECT_EQ(pf::screen_attr(5, 10), c_data);
  EXPECT_EQ(pf::screen_attr(6, 10), c_windowdata);
  EXPECT_EQ(pf::screen_attr(6, 15), c_windowdata);
}

// The flag in puser picks the marker: 0 draws none, 1 to 127 an asterisk, 128 and up an O. The
// cases sit on both sides of each boundary. With the field at column 30 the marker lands at 27.
TEST_F(Display, MarkerThreeColumnsLeftOfTheField) {
  struct Case { uint8_t flag; char shown; };
  const Case cases[] = {{0, 'C'}, {1, '*'}, {127, '*'}, {128, 'O'}, {129, 'O'}, {255, 'O'}};
  for (const Case& c : cases) {
    ScreenBuilder s;
    s.page(1);
    int f = s.field(7, 30, DOLLAR, 8);
    puser[f] = c.flag;
    // The C is put on the screen before the fields are drawn, in its own colour, so flag 0 can
    // prove that both character and attribute are left alone.
    scr_attr = c_normtext;
    scr_putc(7, 27, 'C');  // the screen's "C" before an overridable line
    scr_dsply(0, 1, 0);
    EXPECT_EQ(pf::screen_char(7, 27), c.shown) << "flag " << int(c.flag);
    EXPECT_EQ(pf::screen_attr(7, 27), c.flag ? c_hightext : c_normtext) << "flag " << int(c.flag);
    EXPECT_EQ(cells(7, 28, 29), "  ") << "flag " << int(c.flag);
  }
}

// Of the four combinations only page 12 of NYSCRN1.S92 keeps the eleven blanks; the others show
// the SSN mask. File name and page number both take part in the decision.
TEST_F(Display, Page12OfTheMenuScreensShowsTextAsStored) {
  for (const char* file : {"NYSCRN1.S92", "NYSCRN3.S92"}) {
    std::strcpy(screen, file);
    for (int page : {12, 11}) {
      ScreenBuilder s;
      s.page(page);
      int f = s.field(5, 10, A, 11, "SSN");
      ScreenBuilder::set_text(f, "           ");
      scr_dsply(0, page, 0);
      bool as_stored = page == 12 && !std::strcmp(file, "NYSCRN1.S92");
      EXPECT_EQ(cells(5, 10, 20), as_stored ? "           " : "___-__-____") << file << " page " << page;
    }
  }
}

TEST_F(Display, OnlyTheFieldsOfThePageAreDrawn) {
  ScreenBuilder s;
  s.page(1);
  int f1 = s.field(5, 10, N, 4);
  s.page(2);
  int f2 = s.field(6, 10, N, 4);
  ScreenBuilder::set_n(f1, 11);
  ScreenBuilder::set_n(f2, 22);
  scr_dsply(0, 2, 0);
  EXPECT_EQ(cells(5, 10, 13), "    ");
  EXPECT_EQ(cells(6, 10, 13), "  22");
}

// The screen is filled with dots, then a page is drawn whose items break the limits one by one.
// Dots must remain wherever no legal cell is drawn, also at the start of the row after an item cut
// at column 80.
TEST_F(Display, NothingIsWrittenOutsideTheScreen) {
  ScreenBuilder s;
  s.page(1);
  int right_edge = s.field(10, 78, A, 10);   // runs past column 80
  int left_edge = s.field(11, 2, N, 3);      // marker would be at column -1
  int bad_row = s.field(30, 5, N, 3);        // no such row
  int unbound = s.field(12, 5, DOLLAR, 6);
  ScreenBuilder::set_text(right_edge, "ABCDEFGHIJ");
  ScreenBuilder::set_n(left_edge, 7);
  ScreenBuilder::set_n(bad_row, 7);
  puser[left_edge] = 1;
  duser[unbound].uval.any = nullptr;
  // Byte 200 is the repeat count and has to be read as unsigned, since it is negative where char
  // is signed. Columns 75 to 80 leave room for six of the 200 signs.
  s.text(13, 75, std::string("<") + char(200) + "=");  // 200 "=" from column 75
  s.text(14, 79, "xyz");
  scr_attr = 7;
  scr_putcm(1, 1, '.', 80 * 25);
  scr_dsply(0, 1, 1);
  EXPECT_EQ(cells(10, 78, 80), "ABC");
  EXPECT_EQ(cells(11, 1, 1), ".") << "next row untouched";
  EXPECT_EQ(cells(11, 1, 4), ".  7");
  EXPECT_EQ(cells(12, 5, 10), "      ") << "an unbound field shows blank";
  EXPECT_EQ(cells(13, 74, 80), ".======");
  EXPECT_EQ(cells(14, 1, 80), std::string(78, '.') + "xy");
  EXPECT_EQ(cells(15, 1, 80), std::string(80, '.'));
  for (int row : {1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25})
    EXPECT_EQ(cells(row, 1, 80), std::string(80, '.')) << "row " << row;
}

// Page numbers below and above the table, then form numbers -1 and 19, must draw nothing. A bad
// form number that fell back to form 0 would show the x of page 1.
TEST_F(Display, PagesOutsideTheTablesDrawNothing) {
  ScreenBuilder s;
  s.page(1);
  s.text(5, 5, "x");
  for (int page : {-1, 29, 30, 200}) {
    scr_dsply(0, page, 1);
    display_text(0, page);
  }
  scr_dsply(-1, 1, 1);
  scr_dsply(19, 1, 1);
  EXPECT_EQ(pf::screen_char(5, 5), ' ');
}

TEST_F(Display, TextColoursByClassAndChoiceHotKeys) {
  struct Case { int page; bool is_choice; int cls; uint8_t first, rest; };
  // On page 3 a choice marks its first letter in c_windowdata and ignores the class, as classes 0
  // and 3 look the same. On page 17 a choice is coloured by its class alone, with no marked
  // letter.
  const Case cases[] = {
      {3, false, 0, c_normtext, c_normtext},   {3, false, 1, c_hightext, c_hightext},
      {3, false, 2, c_windowtext, c_windowtext}, {3, false, 3, c_windowdata, c_windowdata},
      {3, true, 0, c_windowdata, c_windowtext}, {3, true, 3, c_windowdata, c_windowtext},
      {17, true, 2, c_windowtext, c_windowtext}, {17, true, 3, c_windowdata, c_windowdata},
  };
  for (const Case& c : cases) {
    ScreenBuilder s;
    s.page(c.page);
    if (c.is_choice) s.choice(8, 10, "Quit", c.cls);
    else s.text(8, 10, "Quit", c.cls);
    display_text(0, c.page);
    std::string what = "page " + std::to_string(c.page) + (c.is_choice ? " choice" : " text") +
                       " class " + std::to_string(c.cls);
    EXPECT_EQ(cells(8, 10, 13), "Quit") << what;
    EXPECT_EQ(pf::screen_attr(8, 10), c.first) << what;
    EXPECT_EQ(pf::screen_attr(8, 11), c.rest) << what;
    EXPECT_EQ(pf::screen_attr(8, 13), c.rest) << what;
  }
}

TEST_F(Display, RepeatsDictionaryCodesAndTheArrow) {
  ScreenBuilder s;
  s.page(4);
  // The < with count 3 and character 196 gives three of that character, byte 127 expands to a
  // three-character arrow and byte 128 to a dictionary word. The z at the end shows that the
  // column advances by the expanded length, not by the stored bytes.
  std::string t = "a";
  t += '<';
  t += char(3);
  t += char(196);
  t += char(127);
  t += char(128);
  t += "z";
  s.text(9, 2, t);
  display_text(0, 4);
  std::string word = dict_word(128);
  std::string expected = std::string("a") + "\xC4\xC4\xC4" + "\xCD\xCD\x10" + word + "z";
  EXPECT_EQ(cells(9, 2, 1 + static_cast<int>(expected.size())), expected);
}

// A text on row 1 also clears columns 20 to 65 around itself: ten blanks, the five letters of
// TITLE, then 31 blanks. The x at 19 and those from 66 on mark the ends of that area.
TEST_F(Display, RowOneTextsBlankTheTitleArea) {
  scr_attr = 7;
  scr_putcm(1, 1, 'x', 80);
  ScreenBuilder s;
  s.page(1);
  s.text(1, 30, "TITLE", 1);
  display_text(0, 1);
  EXPECT_EQ(cells(1, 19, 19), "x");
  EXPECT_EQ(cells(1, 20, 29), std::string(10, ' '));
  EXPECT_EQ(cells(1, 30, 34), "TITLE");
  EXPECT_EQ(cells(1, 35, 65), std::string(31, ' '));
  EXPECT_EQ(cells(1, 66, 80), std::string(15, 'x'));
  EXPECT_EQ(pf::screen_attr(1, 20), c_clear);
  EXPECT_EQ(pf::screen_attr(1, 30), c_hightext);
}

TEST_F(Display, WindowOfThePagesFirstTextItem) {
  ScreenBuilder s;
  s.page(5);
  // The numbers are top row 5, left column 10, bottom row 9 and right column 30. The window is
  // drawn there, while the text behind them goes to the item's own position, row 4 column 1.
  s.text(4, 1, "@[05,10,09,30Hello", 2);
  s.text(6, 12, "@[05,10,09,30", 2);  // not the first item: written as it is
  display_text(0, 5);
  EXPECT_EQ(pf::screen_char(5, 10), 201);
  EXPECT_EQ(pf::screen_char(5, 30), 187);
  EXPECT_EQ(pf::screen_char(9, 10), 200);
  EXPECT_EQ(pf::screen_char(9, 30), 188);
  EXPECT_EQ(pf::screen_char(7, 10), 186);
  EXPECT_EQ(pf::screen_attr(5, 10), c_windowbord);
  EXPECT_EQ(pf::screen_attr(8, 20), c_windowtext);
  EXPECT_EQ(cells(4, 1, 5), "Hello") << "the window's 13 characters take no columns";
  EXPECT_EQ(cells(6, 12, 24), "@[05,10,09,30");
}

// One rule is broken per string: row 0, row 26, column 0, column 81, bottom above top, right
// before left, a letter among the digits, and a last number cut to one digit.
TEST_F(Display, WindowsOffTheScreenAreNotDrawn) {
  for (const char* w : {"@[00,10,09,30", "@[05,10,26,30", "@[05,00,09,30", "@[05,10,09,81",
                        "@[09,10,05,30", "@[05,30,09,10", "@[0x,10,09,30", "@[05,10,09,3"}) {
    ny92::testing::fresh_screen();
    ScreenBuilder s;
    s.page(5);
    s.text(4, 1, w, 2);
    display_text(0, 5);
    // Codes 179 to 218 are the box-drawing block of code page 437. The whole screen is searched
    // because a misread window could land anywhere.
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c)
        if (pf::screen_char(r, c) >= 179 && pf::screen_char(r, c) <= 218)
          ADD_FAILURE() << w << ": border character at " << r << "," << c;
  }
}

TEST(FunctionKeys, LabelsAreSixColumnsAndHelpLinesAsGiven) {
  for (int i = 0; i < kFkeyLabels; ++i)
    EXPECT_EQ(std::strlen(fk_label[i]), i == 24 ? 1u : 6u) << "label " << i;
  EXPECT_STREQ(fk_label[4], "Return");
  EXPECT_STREQ(fk_label[11], "  Yes ");
  EXPECT_STREQ(fk_label[12], "  No  ");
  EXPECT_STREQ(fk_help[10], "Turn calculation 'override' ON or OFF");
  EXPECT_STREQ(fk_help[20], "Do NOT transfer result to tax form");
  EXPECT_STREQ(fk_help[15], "");
  EXPECT_STREQ(fk_help[0], " ");
}

TEST_F(Display, KeyLineCells) {
  int16_t labels[11] = {0, 1, 5, 22, 8, 9, 7, 21, 6, 10, 4};
  for (int k = 1; k <= 10; ++k) ftbl[k] = labels[k];
  fk_dsply();
  EXPECT_EQ(pf::screen_row(25),
            "F1 Help F2 Save F3Prime F4RecalcF5 Menu F6 Supp F7Print F8Forms F9OvrideF0Return");
  for (int k = 1; k <= 10; ++k) {
    // A cell is eight columns, two for the key's name and six for its label, so F10, shown as F0,
    // starts at column 73.
    int col = 8 * (k - 1) + 1;
    EXPECT_EQ(pf::screen_attr(25, col), c_status) << "F" << k;
    EXPECT_EQ(pf::screen_attr(25, col + 1), c_status) << "F" << k;
    for (int c = col + 2; c < col + 8; ++c) EXPECT_EQ(pf::screen_attr(25, c), c_datareverse) << "F" << k;
  }
}

TEST_F(Display, KeyLineBlankAndOddLabels) {
  scr_attr = 7;
  scr_putcm(25, 1, 'x', 80);
  clear_key();
  ftbl[3] = 24;   // one blank: the cell is still six columns
  ftbl[5] = 99;   // no such label: blank
  ftbl[10] = 4;
  fk_dsply();
  EXPECT_EQ(pf::screen_row(25),
            "F1      F2      F3      F4      F5      F6      F7      F8      F9      F0Return");
}

// Help shows page 0, then a line for each active key on row 3 plus the key number: F1 on row 4, F2
// on row 5, F10 on row 13. An inactive key leaves its row blank.
TEST_F(Display, HelpListsTheActiveKeysAndTakesOneKey) {
  ScreenBuilder s;
  s.page(0);
  s.text(3, 30, "HELP PAGE", 1);
  s.page(1);
  clear_key();
  ftbl[1] = 1;
  ftbl[2] = 5;
  ftbl[10] = 4;
  scr_attr = 7;
  scr_putcm(3, 1, 'x', 80 * 20);
  // Two keys are queued and one must be left: help takes even the inactive F3 and leaves the a for
  // the caller.
  backend->push_script("F3 a");
  help();
  EXPECT_EQ(backend->pending(), 1u) << "one key read, completely";
  EXPECT_EQ(cells(3, 30, 38), "HELP PAGE");
  EXPECT_EQ(cells(3, 1, 29), std::string(29, ' '));
  EXPECT_EQ(cells(4, 8, 26), "Display HELP screen");
  EXPECT_EQ(cells(5, 8, 37), "Write the tax return to a disk");
  EXPECT_EQ(cells(6, 1, 80), std::string(7, ' ') + ' ' + std::string(72, ' ')) << "F3 inactive";
  EXPECT_EQ(cells(13, 8, 36), "Return to the previous screen");
  EXPECT_EQ(pf::screen_attr(13, 8), c_normtext);
  EXPECT_EQ(cells(22, 1, 80), std::string(80, ' '));
  EXPECT_EQ(pf::screen_attr(22, 1), c_clear);
}

namespace {

// Page 6 as the menu screens hold it: the question's placeholder, then the two answers.
class Prompt : public Display {
 protected:
  // The base version has to be called by hand; without it the screen name would not be saved, and
  // TearDown would copy back an empty one.
  void SetUp() override {
    Display::SetUp();
    s.page(1);
    s.text(1, 30, "TITLE");
    s.page(2);
    s.choice(10, 10, "1 Menu choice");
    s.page(6);
    question_item = s.text(10, 30, "question", 2);
    yes = s.choice(12, 36, "Yes");
    no = s.choice(12, 42, "No");
    s.page(7);
  }
  ScreenBuilder s;
  int question_item = 0, yes = 0, no = 0;
};

}  // namespace

// Yes is highlighted at the start, so Enter alone answers 1. Right moves to No and End to the last
// answer, both giving 0, while Tab twice wraps back to Yes. F1 and q are passed over without a
// beep.
TEST_F(Prompt, AnswersByKey) {
  struct Case { const char* keys; int answer; int beeps; };
  const Case cases[] = {
      {"F9", 1, 0},          {"F10", 0, 0},         {"Y", 1, 0},          {"y", 1, 0},
      {"N", 0, 0},           {"n", 0, 0},           {"Esc", 0, 0},        {"Enter", 1, 0},
      {"Right Enter", 0, 0}, {"Tab Tab Enter", 1, 0}, {"F1 q Enter", 1, 0}, {"End Enter", 0, 0},
  };
  for (const Case& c : cases) {
    backend = &ny92::testing::fresh_screen();
    backend->push_script(c.keys);
    menufld = 5;
    EXPECT_EQ(prompt("Overwrite the file?"), c.answer) << c.keys;
    EXPECT_EQ(backend->beeps(), c.beeps) << c.keys;
    EXPECT_EQ(backend->pending(), 0u) << c.keys;
    EXPECT_EQ(menufld, 5) << c.keys << ": the caller's menu choice is kept";
  }
}

TEST_F(Prompt, OtherHotKeysBeepAndAnswerNo) {
  ScreenBuilder t;  // page 6 again, with a third answer
  t.page(6);
  t.text(10, 30, "question", 2);
  t.choice(12, 36, "Yes");
  t.choice(12, 42, "No");
  t.choice(12, 48, "Maybe");
  t.page(7);
  // M is the hot key of the third answer: it ends the prompt, but as a no with one beep.
  backend->push_script("M");
  EXPECT_EQ(prompt("Sure?"), 0);
  EXPECT_EQ(backend->beeps(), 1);
}

// Twenty characters take columns 30 to 49 of row 10. The border stands two columns to the left, at
// 28, and three to the right, at 52, and encloses the answers on row 12.
TEST_F(Prompt, GeometryOfATwentyCharacterQuestion) {
  const char* q = "Delete this return?!";  // 20 characters
  ASSERT_EQ(std::strlen(q), 20u);
  backend->push_script("F9");
  ASSERT_EQ(prompt(q), 1);
  EXPECT_EQ(pf::screen_char(9, 28), 201);
  EXPECT_EQ(pf::screen_char(9, 52), 187);
  EXPECT_EQ(pf::screen_char(13, 28), 200);
  EXPECT_EQ(pf::screen_char(13, 52), 188);
  EXPECT_EQ(pf::screen_char(11, 28), 186);
  EXPECT_EQ(pf::screen_char(11, 52), 186);
  EXPECT_EQ(cells(10, 30, 49), q);
  EXPECT_EQ(cells(10, 29, 29), " ");
  EXPECT_EQ(cells(10, 50, 51), "  ");
  EXPECT_EQ(tuser[question_item].col, 30);
  EXPECT_EQ(pf::screen_row(25),
            "F1      F2      F3      F4      F5      F6      F7      F8      F9  Yes F0  No  ");
  // These settings outlast the call: F9 and F10 keep the Yes and No labels and ekey is cleared, so
  // a caller that needs its own keys has to set them again.
  EXPECT_EQ(ftbl[9], 11);
  EXPECT_EQ(ftbl[10], 12);
  EXPECT_EQ(page_adv, 0);
  for (int16_t k : ekey) EXPECT_EQ(k, 0);
}

TEST_F(Prompt, StartsOnTheFirstAnswerWithItsHotKeyMarked) {
  backend->push_script("Right");  // the run ends at the next key wait
  EXPECT_THROW(prompt("Quit?"), pf::OutOfKeys);
  EXPECT_EQ(pf::screen_attr(12, 42), c_windowreverse) << "No highlighted after Right";
  EXPECT_EQ(pf::screen_attr(12, 36), c_windowdata) << "hot key of Yes";
  EXPECT_EQ(pf::screen_attr(12, 37), c_windowtext);
}

// A question of 120 characters is cut to 75, in columns 3 to 77, so that its window fits between
// columns 1 and 79.
TEST_F(Prompt, LongQuestionsStayOnTheScreen) {
  std::string q(120, 'q');
  scr_attr = 7;
  backend->push_script("N");
  EXPECT_EQ(prompt(q.c_str()), 0);
  EXPECT_EQ(pf::screen_char(9, 1), 201);
  EXPECT_EQ(pf::screen_char(9, 79), 187);
  EXPECT_EQ(cells(10, 3, 77), std::string(75, 'q'));
  EXPECT_EQ(pf::screen_char(9, 80), ' ');
}

// message takes no key from the queue, as the a is still there to be read. It is read_key that
// wipes row 24 before it returns.
TEST_F(Display, AMessageVanishesWithTheNextKey) {
  backend->push_script("a b");
  message(2);
  EXPECT_EQ(cells(24, 3, 15), "Invalid value");
  EXPECT_EQ(read_key(), 'a');
  EXPECT_EQ(cells(24, 1, 53), std::string(53, ' ')) << "gone before the key is acted on";
  EXPECT_EQ(errflag, 0);
}

// Page 6 is not built here, so there are no answers with hot keys: y and n are skipped until F9
// arrives. The question goes to row 11 instead, its nine characters in columns 36 to 44.
TEST_F(Display, PromptWithoutItsPageStillAsksAndF9F10Answer) {
  ScreenBuilder s;
  s.page(1);
  s.text(1, 30, "TITLE");
  s.page(2);
  struct Case { const char* keys; int answer; };
  const Case cases[] = {{"y n F9", 1}, {"F10", 0}, {"Esc", 0}};
  for (const Case& c : cases) {
    backend = &ny92::testing::fresh_screen();
    backend->push_script(c.keys);
    EXPECT_EQ(prompt("Quit now?"), c.answer) << c.keys;
    EXPECT_EQ(cells(11, 36, 44), "Quit now?") << c.keys;
  }
}
