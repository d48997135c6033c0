// Field entry: typing into fields of every letter and label format on the headless screen,
// the editing keys, insert mode, automatic skip, long fields, the conversion into the bound
// values, the attached-line refusal, storage bounds, and movement between fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "files/save.h"
#include "forms/NYroot.h"
#include "options/parms.h"
#include "platform/headless.h"
#include "platform/video.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_entry.h"
#include "screen/scnhdlr_keys.h"

using namespace ny92;
namespace pf = ny92::platform;

namespace {

// The code is the letter's position in the list, so $ is 5. The letter must be one of these ten:
// for another, strchr returns null and the subtraction has no meaning.
uint8_t type_code(char letter) {
  const char* letters = "ABYIN$%Z@X";
  return static_cast<uint8_t>(std::strchr(letters, letter) - letters);
}

// Headless backend that keeps row 24 each time the screen is shown (before each key).
class RecordingBackend : public pf::HeadlessBackend {
 public:
  // Messages on row 24 are wiped by the next key, so the final screen cannot show them. Copying
  // the row at each present keeps one picture per key wait.
  void present() override {
    row24.push_back(pf::screen_row(24));
    HeadlessBackend::present();
  }
  std::vector<std::string> row24;
};

// A system screen in duser with one page, fields added in order, the shown text put on the
// screen by hand (field entry starts from what the screen shows).
class Entry : public ::testing::Test {
 protected:
  // Tests with a table of cases call this again for each row. That replaces the backend, and with
  // it leftover keys and the beep count, and empties the field table so that add starts at index
  // 0.
  void SetUp() override {
    auto b = std::make_unique<RecordingBackend>();
    keys = b.get();
    pf::set_backend(std::move(b));
    pf::video_reset({});
    set_default_colors('C');
    for (table1a& d : duser) d = table1a{};
    std::memset(puser, 0, sizeof puser);
    form[0] = table4{};
    form[0].dsize = 255;
    form[0].lpg = 1;
    actd = duser;
    actp = puser;
    clear_key();
    eop_key = 0;
    page_adv = 0;
    ins_mode = 0;
    std::strcpy(auto_skip, "N");
    std::strcpy(whole_dol, "N");
    saved = 1;
    errflag = 0;
  }
  void TearDown() override { ins_mode = 0; }

  // Adds a field on page 1 at (row, col) and shows `shown` at its place.
  int add(char letter, int len, void* value, const char* shown = "", const char* label = nullptr,
          int row = 5, int col = 10, uint8_t extra = 0) {
    // dsize is the index of the last field, with 255 for none. Page 1 is stretched over the fields
    // so far: the second call gives index 1, dsize 1 and dpg[2] 2, the first index past the page.
    int i = form[0].dsize == 255 ? 0 : form[0].dsize + 1;
    table1a& d = duser[i];
    d.drow = static_cast<uint8_t>(row);
    d.dcol = static_cast<uint8_t>(col);
    d.dcode = type_code(letter) | extra;
    d.len = static_cast<uint8_t>(len);
    d.label = label;
    // The field points at the caller's variable, which must outlive the run and suit the letter:
    // 16 bits for I, 32 for the other numeric letters, one char for B and Y, and len plus a
    // terminator for A.
    d.uval.any = value;
    form[0].dsize = static_cast<uint8_t>(i);
    form[0].dpg[1] = 0;
    form[0].dpg[2] = static_cast<uint8_t>(i + 1);
    scr_attr = c_data;
    scr_puts(row, col, std::string(len, ' ').c_str());
    scr_puts(row, col, shown);
    return i;
  }
  int run(int field, const char* script) {
    keys->push_script(script);
    return data_entry(field);
  }
  static std::string shown(int field) {
    const table1a& d = duser[field];
    // Columns count from 1 and the string from 0. The count is in bytes, which equals columns only
    // on a plain ASCII row, as accented letters take two bytes each in the returned UTF-8.
    return pf::screen_row(d.drow).substr(d.dcol - 1, d.len);
  }
  int beeps() const { return keys->beeps(); }

  RecordingBackend* keys = nullptr;
};

// A key typed at position 0 clears the old 1234.00. On leaving, the 5 is read as a whole amount,
// stored as 500 hundredths and redrawn right-aligned. saved drops to 0 because a value was
// changed.
TEST_F(Entry, TypingAtTheStartOfAMoneyFieldReplacesItsText) {
  int32_t amount = 123400;
  int f = add('$', 10, &amount, "   1234.00");
  EXPECT_EQ(run(f, "5 Tab"), KEY_TAB);
  EXPECT_EQ(amount, 500);
  EXPECT_EQ(shown(f), "      5.00");
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(pf::screen_attr(5, 10), c_data) << "left in the normal attribute";
}

struct TypedCase {
  char letter;
  int len;
  const char* label;
  const char* keys;
  const char* shown;   // the field's text after leaving it
  const char* stored;  // A fields: the stored string
};

// Typed separators are dropped and the label's own put in only when the digits fill the format:
// 04-15-92 becomes 04/15/92, but 12-3 in an SSN field ends as 123. APPLIED is no number and stays
// as typed. In fields without a digit format, separators inside the text remain, as in A-B, while
// trailing ones go, so AB-/_ is stored as AB.
TEST_F(Entry, LabelFormatsAddTheirSeparatorsOnlyToDigits) {
  const TypedCase cases[] = {
      {'A', 11, "SSN", "\"123456789\" Enter", "123-45-6789", "123-45-6789"},
      {'A', 11, "SSN", "\"123-45-6789\" Enter", "123-45-6789", "123-45-6789"},
      {'A', 11, "SSN", "\"APPLIED\" Enter", "APPLIED    ", "APPLIED    "},
      {'A', 11, "SSN", "\"12-3\" Enter", "123        ", "123        "},
      {'A', 8, "MDY", "\"041592\" Enter", "04/15/92", "04/15/92"},
      {'A', 8, "DT1", "\"04/15/92\" Enter", "04/15/92", "04/15/92"},
      {'A', 8, "DT2", "\"04-15-92\" Enter", "04/15/92", "04/15/92"},
      {'A', 12, "PH", "\"5185551212\" Enter", "518-555-1212", "518-555-1212"},
      {'A', 12, "PH", "\"518/555/1212\" Enter", "518-555-1212", "518-555-1212"},
      {'A', 10, "EID", "\"123456789\" Enter", "12-3456789", "12-3456789"},
      {'A', 10, "EID", "\"12-3456789\" Enter", "12-3456789", "12-3456789"},
      {'A', 10, nullptr, "\"123456789\" Enter", "123456789 ", "123456789 "},
      {'A', 10, "NAM", "\"AND/OR/\" Enter", "AND/OR    ", "AND/OR    "},
      {'A', 10, nullptr, "\"AB-/_\" Enter", "AB        ", "AB        "},
      {'A', 10, nullptr, "\"A-B\" Enter", "A-B       ", "A-B       "},
  };
  for (const TypedCase& c : cases) {
    SetUp();
    char value[40];
    // The # characters reach up to the terminator, so a store that stops short of the field's
    // length shows up in the comparison.
    std::memset(value, '#', sizeof value);
    value[c.len] = 0;
    int f = add(c.letter, c.len, value, std::string(c.len, '_').c_str(), c.label);
    run(f, c.keys);
    EXPECT_EQ(shown(f), c.shown) << c.keys << " label " << (c.label ? c.label : "none");
    EXPECT_STREQ(value, c.stored) << c.keys << " label " << (c.label ? c.label : "none");
  }
}

struct NumberCase {
  char letter;
  const char* keys;
  int32_t value;
  const char* shown;
  int beeps;
};

// Amounts are kept in hundredths, so 25000 is stored as 2500000, while N keeps the whole number. A
// refused key beeps and adds nothing: 1 x 2 gives 12. The % field refuses the minus and dollar
// signs that $ accepts, and N refuses the point.
TEST_F(Entry, NumberFieldsStoreTheirValueAndRefuseOtherCharacters) {
  const NumberCase cases[] = {
      {'$', "\"25000\" Tab", 2500000, "  25000.00", 0},
      {'$', "\"$12.5\" Tab", 1250, "    $12.50", 0},
      {'$', "\"-3.25\" Tab", -325, "     -3.25", 0},
      {'$', "1 x 2 Tab", 1200, "     12.00", 1},
      {'Z', "\"7\" Tab", 700, "      7.00", 0},
      {'X', "\"1234\" Tab", 123400, "     1234.", 0},
      {'%', "\"12.5\" Tab", 1250, "     12.50", 0},
      {'%', "1 - $ 2 Tab", 1200, "     12.00", 2},
      {'@', "\".5\" Tab", 50, "       .50", 0},
      {'N', "\"123456\" Tab", 123456, "    123456", 0},
      {'N', "1 . 2 Tab", 12, "        12", 1},
  };
  for (const NumberCase& c : cases) {
    SetUp();
    int32_t value = -99;
    int f = add(c.letter, 10, &value, "          ");
    run(f, c.keys);
    EXPECT_EQ(value, c.value) << c.letter << " " << c.keys;
    EXPECT_EQ(shown(f), c.shown) << c.letter << " " << c.keys;
    EXPECT_EQ(beeps(), c.beeps) << c.letter << " " << c.keys;
  }
}

// The number is read from the whole field text, and underscores do not count: Right then 2 leaves
// _2___, which is 2. In three blanks and 42, four times Right puts the cursor on the 2, so typing
// 7 gives 47.
TEST_F(Entry, IntegerFieldsReadTheTypedDigitsAndStayIn16Bits) {
  struct {
    const char* shown;
    const char* keys;
    int16_t value;
  } cases[] = {
      {"_____", "\"123\" Tab", 123},
      {"_____", "\"99999\" Tab", 32767},   // more than 16 bits holds at the limit
      {"_____", "Right 2 Tab", 2},         // the underscore left at the start is no digit
      {"   42", "Right Right Right Right 7 Tab", 47},
      {"_____", "a 5 Tab", 5},
  };
  for (const auto& c : cases) {
    SetUp();
    int16_t value = -1;
    int f = add('I', 5, &value, c.shown);
    run(f, c.keys);
    EXPECT_EQ(value, c.value) << c.keys;
  }
}

TEST_F(Entry, YesNoFieldsFoldLetterCaseAndBeepAtDigits) {
  char answer = '_';
  int f = add('Y', 1, &answer, "_");
  run(f, "y Enter");
  EXPECT_EQ(answer, 'Y');
  EXPECT_EQ(shown(f), "Y");
  run(f, "n Enter");
  EXPECT_EQ(answer, 'N');
  saved = 1;
  run(f, "5 x Enter");
  EXPECT_EQ(beeps(), 2);
  EXPECT_EQ(answer, 'N');
  EXPECT_EQ(saved, 1) << "refused keys change nothing";
}

// Characters typed as UTF-8 arrive as their code page 437 codes, some of which are the DOS
// codes of the form handler's Alt keys (U umlaut 154 = Alt+D, A umlaut 142 = Alt+T): they are
// typed text in a name, never a command, and refused with a beep by fields that take no
// letters.
TEST_F(Entry, AccentedLettersAreTypedTextEvenWhereTheirCodesAreCommandKeys) {
  // Puts the commands into free ekey slots, which makes them exit keys. With them active, a letter
  // taken for a command would make data_entry return a negated key code instead of Enter.
  for (int k : {KEY_ESC, KEY_ALT_T, KEY_ALT_Q, KEY_ALT_D, KEY_ALT_F, KEY_ALT_S, KEY_ALT_R,
                KEY_ALT_EQUALS})
    for (int16_t& slot : ekey)
      if (slot == 0) { slot = static_cast<int16_t>(k); break; }
  char name[16];
  int f = add('A', 15, name, "");
  EXPECT_EQ(run(f, "\"JOSÉ MÜLLER\" Enter"), KEY_ENTER);
  EXPECT_STREQ(name, "JOS\x90 M\x9ALLER    ");
  // Eleven characters but 13 bytes, as É and Ü take two each in UTF-8. The stored name has one
  // byte per character.
  EXPECT_EQ(pf::screen_row(5).substr(9, 13), "JOSÉ MÜLLER") << "shown as typed";
  EXPECT_EQ(beeps(), 0);
  run(f, "\"éñÄèì¢²ß\" Enter");
  EXPECT_STREQ(name, "\x82\xA4\x8E\x8A\x8D\x9B\xFD\xE1       ") << "none dropped, none a command";

  char initial = ' ';
  int b = add('B', 1, &initial, " ", nullptr, 6);
  run(b, "\"Ö\" Enter");
  EXPECT_EQ(initial, '\x99');

  int32_t amount = 0;
  char answer = '_';
  int m = add('$', 10, &amount, "", nullptr, 7);
  int y = add('Y', 1, &answer, "_", nullptr, 8);
  saved = 1;
  EXPECT_EQ(run(m, "\"Ü2\" Tab"), KEY_TAB);
  EXPECT_EQ(amount, 200);
  EXPECT_EQ(run(y, "\"ÄÜ\" Tab"), KEY_TAB);
  EXPECT_EQ(answer, '_');
  EXPECT_EQ(beeps(), 3) << "a money field and a yes/no field refuse letters with a beep";
}

TEST_F(Entry, AutomaticSkipLeavesAFullField) {
  char text[4] = "   ";
  int f = add('A', 3, text, "___");
  std::strcpy(auto_skip, "Y");
  EXPECT_EQ(run(f, "\"abc\""), KEY_TAB) << "left by the last character, no further key read";
  EXPECT_STREQ(text, "abc");

  char flag = ' ';
  int b = add('B', 1, &flag, " ", nullptr, 6);
  EXPECT_EQ(run(b, "x"), KEY_TAB);
  EXPECT_EQ(flag, 'x');

  std::strcpy(auto_skip, "N");
  // With skip off, the fourth character overwrites the last position, so w takes the place of z.
  EXPECT_EQ(run(f, "\"xyzw\" Enter"), KEY_ENTER);
  EXPECT_STREQ(text, "xyw") << "the cursor stays on the last position";
}

TEST_F(Entry, LeavingAnUnchangedFieldStoresNothing) {
  // The stored text differs from the mask on the screen, so storing an untouched field would be
  // noticed.
  char ssn[12] = "UNTOUCHED  ";
  int f = add('A', 11, ssn, "___-__-____", "SSN");
  EXPECT_EQ(run(f, "Tab"), KEY_TAB);
  EXPECT_STREQ(ssn, "UNTOUCHED  ");
  EXPECT_EQ(saved, 1);
  int16_t n = 7;
  int i = add('I', 4, &n, "____", nullptr, 6);
  EXPECT_EQ(run(i, "Down"), KEY_DOWN);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(saved, 1);
}

// Del closes the gap, while Backspace blanks the character to the left and moves there: from
// position 2 it turns ABCDEF into A CDEF. At position 0 it blanks the A and stays. Eleven times
// Right stops at position 9, the last of ten, where Z lands. Ins pressed twice is off again, so X
// overwrites the B.
TEST_F(Entry, EditingKeys) {
  struct {
    const char* keys;
    const char* stored;
  } cases[] = {
      {"Right Right Del Enter", "ABDEF     "},
      {"Right Right Ctrl+End Enter", "AB        "},
      {"Right Right Backspace Enter", "A CDEF    "},
      {"Backspace Enter", " BCDEF    "},
      {"Left Left X Enter", "X         "},  // position 0 of a short field: the text is replaced
      {"Right Right Right Right Right Right Right Right Right Right Right Z Enter", "ABCDEF   Z"},
      {"Right Ins X Y Enter", "AXYBCDEF  "},
      {"Right Ins Ins X Enter", "AXCDEF    "},
  };
  for (const auto& c : cases) {
    SetUp();
    char text[11] = "ABCDEF    ";
    int f = add('A', 10, text, "ABCDEF    ");
    run(f, c.keys);
    EXPECT_STREQ(text, c.stored) << c.keys;
  }
}

TEST_F(Entry, UnknownKeysBeepAndChangeNothing) {
  char text[6] = "ABCDE";
  int f = add('A', 5, text, "ABCDE");
  run(f, "F5 PgDn Enter");  // F5 inactive, PgDn without page advance
  EXPECT_EQ(beeps(), 2);
  EXPECT_EQ(saved, 1);
  EXPECT_STREQ(text, "ABCDE");
}

// Columns 65 to 67 of row 24 carry the indicator. The mode outlives the first run; then the Q at
// position 0 of this short field replaces the text and switches it off.
TEST_F(Entry, InsertModeShowsItsIndicatorAndEndsWhenAShortFieldIsRetyped) {
  char text[11] = "ABCDEF    ";
  int f = add('A', 10, text, "ABCDEF    ");
  run(f, "Right Ins X Enter");
  EXPECT_EQ(ins_mode, 1) << "kept between fields";
  EXPECT_EQ(pf::screen_row(24).substr(64, 3), "INS");
  EXPECT_EQ(pf::screen_attr(24, 65), c_status);
  run(f, "Q Enter");
  EXPECT_EQ(ins_mode, 0);
  EXPECT_EQ(pf::screen_row(24).substr(64, 3), "   ");
  EXPECT_EQ(pf::screen_attr(24, 65), c_clear);
  EXPECT_STREQ(text, "Q         ");
}

// In this 30-character field Tab and Shift+Tab move the cursor by five and leave only when the
// step would pass an end. End goes to position 27, just behind the text: Tab would reach 32 and
// leaves, while Shift+Tab goes to 22, where b replaces the W. Typing at position 0 keeps the rest
// of the text, unlike in a short field.
TEST_F(Entry, LongFieldsMoveByFiveWithTabAndLeaveAtTheirEnds) {
  char name[31];
  std::memset(name, ' ', 30);
  name[30] = 0;
  int f = add('A', 30, name, "");
  EXPECT_EQ(run(f, "Tab X Enter"), KEY_ENTER);
  EXPECT_EQ(std::string(name), "     X                        ")
      << "Tab moved 5; typing kept the text";

  const char* filled = "ABCDEFGHIJKLMNOPQRSTUVWXYZa";  // 27 characters
  add('A', 30, name, filled, nullptr, 6);
  EXPECT_EQ(run(1, "End Tab"), KEY_TAB) << "Tab at position 27 leaves";
  EXPECT_EQ(run(1, "End Shift+Tab b Enter"), KEY_ENTER);
  EXPECT_EQ(std::string(name).substr(20, 4), "UVbX");
  EXPECT_EQ(run(1, "Shift+Tab"), KEY_SHIFT_TAB) << "Shift+Tab below position 0 leaves";
  EXPECT_EQ(run(1, "End Home c Enter"), KEY_ENTER);
  EXPECT_EQ(name[0], 'c');
}

// Flag 3 lies in the range 1 to 127 of an attached line. Typed characters and Del are each refused
// with a beep and the message, while Tab and Esc still leave the field. The recorded rows are
// counted because the next key wipes the message.
TEST_F(Entry, AnAttachedLineRefusesEveryTypedKeyWithMessage29) {
  int32_t amount = 100;
  int f = add('$', 10, &amount, "      1.00");
  puser[f] = 3;
  ekey[0] = KEY_ESC;
  EXPECT_EQ(run(f, "5 a Del Tab"), KEY_TAB);
  EXPECT_EQ(beeps(), 3);
  int shown29 = 0;
  for (const std::string& r : keys->row24)
    if (r.find("Entry not permitted. Supporting form present.") != std::string::npos) ++shown29;
  EXPECT_EQ(shown29, 3);
  EXPECT_EQ(amount, 100);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(run(f, "Esc"), -KEY_ESC);
  puser[f] = 128;  // an overridden line is entered normally
  run(f, "7 Tab");
  EXPECT_EQ(amount, 700);
}

// A key leaves the field this way once it is active, Esc through ekey and F2 through a non-zero
// ftbl entry. The minus sign tells the caller it is a command and not a movement key like Tab. The
// value is stored first, so 12 is already 1200 when F2 comes back.
TEST_F(Entry, ExitKeysComeBackNegatedAndStoreTheEdit) {
  int32_t amount = 0;
  int f = add('$', 10, &amount, "");
  ekey[0] = KEY_ESC;
  ftbl[2] = 2;
  EXPECT_EQ(run(f, "\"12\" F2"), -KEY_F2);
  EXPECT_EQ(amount, 1200);
  EXPECT_EQ(run(f, "3 Esc"), -KEY_ESC);
  EXPECT_EQ(amount, 300);
}

TEST_F(Entry, StorageBoundsHoldWhateverTheScreenSays) {
  struct {
    char text[121];
    char guard[16];
  } wide;
  std::memset(&wide, '#', sizeof wide);
  wide.text[120] = 0;
  int f = add('A', 120, wide.text, "", nullptr, 5, 1);
  std::string many(130, 'w');
  run(f, ("\"" + many + "\" Ins \"" + many + "\" Enter").c_str());
  for (char g : wide.guard) EXPECT_EQ(g, '#');
  EXPECT_EQ(wide.text[120], 0);
  EXPECT_EQ(std::string(wide.text, 80), std::string(80, 'w')) << "the part on the screen is edited";

  struct {
    char c;
    char guard[7];
  } one;
  std::memset(&one, '#', sizeof one);
  int b = add('B', 20, &one.c, "", nullptr, 6);
  run(b, "\"abcdefgh\" Enter");
  EXPECT_EQ(one.c, 'a');
  for (char g : one.guard) EXPECT_EQ(g, '#');

  struct {
    int16_t v;
    char guard[6];
  } small;
  std::memset(&small, '#', sizeof small);
  int i = add('I', 12, &small.v, "", nullptr, 7);
  run(i, "\"123456789012\" Enter");
  EXPECT_EQ(small.v, 32767);
  for (char g : small.guard) EXPECT_EQ(g, '#');

  int nowhere = add('$', 10, nullptr, "", nullptr, 8);
  EXPECT_EQ(run(nowhere, "5 Tab"), KEY_TAB) << "a field without a value stores nothing";
}

// Columns 75 to 80 leave six of the twenty positions. The cursor stops on the sixth, where f, g
// and h overwrite each other, so abcdeh remains.
TEST_F(Entry, AFieldAtTheScreenEdgeIsEditedUpToColumn80) {
  char text[21];
  std::memset(text, '.', 20);
  text[20] = 0;
  int f = add('A', 20, text, "", nullptr, 5, 75);
  run(f, "\"abcdefgh\" Enter");
  EXPECT_EQ(std::string(text, 6), "abcdeh");
  EXPECT_EQ(text[20], 0);
  EXPECT_EQ(pf::screen_row(5).substr(74), "abcdeh");
}

TEST_F(Entry, WindowFieldsUseTheWindowColours) {
  char text[6] = "     ";
  int f = add('A', 5, text, "", nullptr, 5, 10, kWindowField);
  keys->push_script("a");
  // The key is read after the field is drawn in reverse; then the queue runs out.
  EXPECT_THROW(data_entry(f), pf::OutOfKeys);
  EXPECT_EQ(pf::screen_attr(5, 10), c_windowreverse);
  run(f, "Enter");
  EXPECT_EQ(pf::screen_attr(5, 10), c_windowdata);
}

// ---- buffer editors ----------------------------------------------------------------------------

TEST(EditBuffer, EditorsKeepTheLength) {
  char b[7] = "ABCDEF";
  insert_char(b, 'x', 2);
  EXPECT_STREQ(b, "ABxCDE");
  insert_char(b, 'y', 5);
  EXPECT_STREQ(b, "ABxCDy");
  delete_char(b, 0);
  EXPECT_STREQ(b, "BxCDy ");
  delete_char(b, 5);
  EXPECT_STREQ(b, "BxCDy ");
  ctlend_key(b, 3);
  EXPECT_STREQ(b, "BxC   ");
  EXPECT_EQ(rubout_key(b, 2), 1);
  EXPECT_STREQ(b, "B C   ");
  EXPECT_EQ(rubout_key(b, 0), 0);
  EXPECT_STREQ(b, "  C   ");
  EXPECT_EQ(left_key(0), 0);
  EXPECT_EQ(left_key(3), 2);
  EXPECT_EQ(right_key(b, 4), 5);
  EXPECT_EQ(right_key(b, 5), 5);
}

// ---- field movement ----------------------------------------------------------------------------

class Movement : public ::testing::Test {
 protected:
  // Page 1: 0 (row 5, protected), 1 (row 5), 2 (row 5), 3 (row 6, protected), 4 (row 7).
  // Page 2: 5 (row 5), 6 (row 6, protected). Page 3: 7 (protected only). Page 4: 8.
  void SetUp() override {
    for (table1a& d : duser) d = table1a{};
    form[0] = table4{};
    actd = duser;
    const struct {
      int row;
      bool prot;
    } fields[] = {{5, true}, {5, false}, {5, false}, {6, true}, {7, false},
                  {5, false}, {6, true}, {5, true}, {5, false}};
    for (int i = 0; i < 9; ++i) {
      duser[i].drow = static_cast<uint8_t>(fields[i].row);
      duser[i].dcol = 10;
      duser[i].len = 5;
      duser[i].dcode = fields[i].prot ? kProtected : 0;
    }
    // Entry p is the first field of page p, and the page ends before entry p + 1: page 1 has
    // fields 0 to 4, page 2 has 5 and 6, page 3 only 7. The 9 closes page 4.
    const uint8_t dpg[] = {0, 0, 5, 7, 8, 9};
    std::memcpy(form[0].dpg, dpg, sizeof dpg);
    form[0].dsize = 8;
    form[0].lpg = 4;
  }
};

// From field 2 the next is 4, since 3 is protected, and from 4 the search returns to 1, because 0
// is protected too. next_line looks for a later row: from row 5 it passes the protected row 6 and
// finds field 4 on row 7.
TEST_F(Movement, StepsSkipProtectedFieldsAndWrapWithinThePage) {
  EXPECT_EQ(first_field(0, 1), 1);
  EXPECT_EQ(last_field(0, 1), 4);
  EXPECT_EQ(next_field(0, 1, 1), 2);
  EXPECT_EQ(next_field(0, 1, 2), 4);
  EXPECT_EQ(next_field(0, 1, 4), 1) << "off the page: its first field";
  EXPECT_EQ(next_field(0, 4, 8), 8) << "wraps past dsize";
  EXPECT_EQ(prev_field(0, 1, 4), 2);
  EXPECT_EQ(prev_field(0, 1, 1), 4) << "below 0: the page's last field";
  EXPECT_EQ(prev_field(0, 2, 5), 5) << "off the page: its last field";
  EXPECT_EQ(next_line(0, 1, 1), 4);
  EXPECT_EQ(next_line(0, 1, 4), 1);
  EXPECT_EQ(next_line(0, 4, 8), 8) << "past dsize";
  EXPECT_TRUE(field_on_page(0, 2, 6));
  EXPECT_FALSE(field_on_page(0, 2, 7));
}

// Page 3 holds a protected field only, so searches inside it give -1, and stepping by page goes
// from 2 straight to 4, in both directions.
TEST_F(Movement, PagesWithoutAnEnterableFieldArePassedOver) {
  EXPECT_EQ(first_field(0, 3), -1);
  EXPECT_EQ(last_field(0, 3), -1);
  EXPECT_EQ(next_field(0, 3, 7), -1);
  EXPECT_EQ(next_page(0, 1), 5);
  EXPECT_EQ(next_page(0, 2), 8) << "page 3 has no enterable field";
  EXPECT_EQ(next_page(0, 4), 1) << "after lpg comes page 1";
  EXPECT_EQ(prev_page(0, 1), 8) << "before page 1 comes lpg";
  EXPECT_EQ(prev_page(0, 4), 5);
}

// With each field protected and the table full, a wrapping search finds no place to stop. It has
// to end by itself and return -1, also when started at index 254 or 0, where the next step leaves
// the table.
TEST_F(Movement, ScreensWithoutEnterableFieldsEndTheSearch) {
  for (int i = 0; i < kMaxItems; ++i) duser[i].dcode = kProtected;
  form[0].dsize = kMaxItems - 1;
  form[0].dpg[1] = 0;
  form[0].dpg[2] = 255;
  form[0].lpg = 1;
  EXPECT_EQ(first_field(0, 1), -1);
  EXPECT_EQ(last_field(0, 1), -1);
  EXPECT_EQ(next_field(0, 1, 254), -1);
  EXPECT_EQ(prev_field(0, 1, 0), -1);
  EXPECT_EQ(next_page(0, 1), -1);
  EXPECT_EQ(prev_page(0, 1), -1);
  form[0].dsize = 255;  // no fields at all
  EXPECT_EQ(first_field(0, 1), -1);
  EXPECT_EQ(next_line(0, 1, 0), -1);
  form[0].lpg = 200;    // a page count beyond the table
  form[0].dsize = 8;
  EXPECT_EQ(next_page(0, 1), -1);
}

}  // namespace
