// Entry validation by label tag: accepted and refused values of every tag with the message
// shown, the values the rules rewrite, fields the rules do not apply to, and the bounds of a
// field's storage.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/save.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "platform/video.h"
#include "scnhdlr_screen_builder.h"
#include "tools/scnhdlr.h"
#include "forms/scnhdlr_load.h"
#include "session/validate.h"

using namespace ny92;
using ny92::testing::ScreenBuilder;

namespace {

int type_of(char letter) { return static_cast<int>(std::strchr(kFieldLetters, letter) - kFieldLetters); }

class Validate : public ::testing::Test {
 protected:
  void SetUp() override {
    ny92::testing::fresh_screen();
    errflag = 0;
    saved = 1;
    saved_filstat = fNY201.filstat;
    fNY201.filstat = '1';
  }
  void TearDown() override {
    fNY201.filstat = saved_filstat;
    errflag = 0;
  }

  // The status-line text now shown ("" when none), and the text of message n ("" for 0).
  static std::string shown() {
    std::string row = platform::screen_row(24).substr(2, 51);
    size_t end = row.find_last_not_of(' ');
    return end == std::string::npos ? "" : row.substr(0, end + 1);
  }
  static std::string text_of(int n) { return n ? msg_text[n] + 1 : ""; }
  static void clear_message() {
    clear_status_line();
    errflag = 0;
  }

  char saved_filstat = '1';
};

// One field of `letter` and `width` tagged `tag` holding `value` (a text, or the number it
// reads as for I and the 32-bit letters).
struct TestCase {
  const char* tag;
  char letter;
  int width;
  const char* value;
  int expected;           // validate's result
  int msg;                // message shown, 0 none
  const char* stored;     // the text value afterwards (nullptr: unchanged / a number)
  char filstat = '1';
};

class ValidateTable : public Validate {
 protected:
  void run(const TestCase& c) {
    ScreenBuilder s;
    s.page(1);
    int f = s.field(5, 10, type_of(c.letter), c.width, c.tag);
    if (c.letter == 'A' || c.letter == 'B' || c.letter == 'Y') ScreenBuilder::set_text(f, c.value);
    else if (c.letter == 'I') ScreenBuilder::set_i(f, static_cast<int16_t>(std::atoi(c.value)));
    else ScreenBuilder::set_n(f, std::atoi(c.value));
    fNY201.filstat = c.filstat;
    clear_message();
    std::string where = std::string("tag ") + (c.tag ? c.tag : "(none)") + " " + c.letter +
                        std::to_string(c.width) + " value \"" + c.value + "\"";
    EXPECT_EQ(validate(1, f), c.expected) << where;
    EXPECT_EQ(shown(), text_of(c.msg)) << where;
    EXPECT_EQ(errflag, c.msg ? 1 : 0) << where;
    const char* expect_text = c.stored ? c.stored : c.value;
    if (c.letter == 'A') {
      EXPECT_STREQ(duser[f].uval.sval, expect_text) << where;
    } else if (c.letter == 'B' || c.letter == 'Y') {
      EXPECT_EQ(duser[f].uval.sval[0], expect_text[0]) << where;
    }
  }
};

TEST_F(ValidateTable, WhoseCopy) {
  const TestCase cases[] = {
      {"EE", 'B', 1, " ", 1, 0, "1"},
      {"EE", 'B', 1, "", 1, 0, "1"},
      {"EE", 'B', 1, "1", 1, 0, nullptr},
      {"EE", 'B', 1, "2", 0, 21, nullptr},
      {"EE", 'B', 1, "2", 1, 0, nullptr, '2'},
      {"EE", 'B', 1, "2", 0, 21, nullptr, '4'},
      {"EE", 'B', 1, "3", 0, 2, nullptr},
      {"EE", 'B', 1, "0", 0, 2, nullptr},
      {"EE", 'B', 1, "_", 0, 2, nullptr},
      {"EE", 'A', 3, "   ", 1, 0, "1  "},
      {"EE", 'A', 3, "", 1, 0, "1"},
      {"EE", 'A', 3, "1  ", 1, 0, nullptr},
      {"EE", 'A', 3, "12 ", 0, 2, nullptr},
  };
  for (const TestCase& c : cases) run(c);
}

TEST_F(ValidateTable, MonthAndDay) {
  const TestCase cases[] = {
      {"mm", 'I', 2, "0", 1, 0, nullptr},   {"mm", 'I', 2, "12", 1, 0, nullptr},
      {"mm", 'I', 2, "13", 0, 2, nullptr},  {"mm", 'I', 2, "-1", 0, 2, nullptr},
      {"dd", 'I', 2, "0", 1, 0, nullptr},   {"dd", 'I', 2, "31", 1, 0, nullptr},
      {"dd", 'I', 2, "32", 0, 2, nullptr},  {"dd", 'I', 2, "-5", 0, 2, nullptr},
  };
  for (const TestCase& c : cases) run(c);
}

TEST_F(ValidateTable, Dates) {
  const TestCase cases[] = {
      {"MDY", 'A', 8, "04/15/92", 1, 0, nullptr},
      {"MDY", 'A', 8, "02-30-92", 1, 0, nullptr},  // days are not checked against the month
      {"MDY", 'A', 8, "12x31x01", 1, 0, nullptr},  // separators are not checked
      {"MDY", 'A', 8, "See Stmt", 1, 0, nullptr},
      {"MDY", 'A', 8, "        ", 1, 0, nullptr},
      {"MDY", 'A', 8, "", 1, 0, nullptr},
      {"MDY", 'A', 8, "Unknown ", 1, 0, nullptr},
      {"MDY", 'A', 8, " 4/15/92", 0, 31, nullptr},
      {"MDY", 'A', 8, "4/15/92 ", 0, 31, nullptr},
      {"MDY", 'A', 8, "04/15/9 ", 0, 31, nullptr},
      {"MDY", 'A', 8, "04/15/9", 0, 31, nullptr},
      {"MDY", 'A', 8, "13/01/92", 0, 31, nullptr},
      {"MDY", 'A', 8, "00/10/92", 0, 31, nullptr},
      {"MDY", 'A', 8, "01/32/92", 0, 31, nullptr},
      {"MDY", 'A', 8, "01/00/92", 0, 31, nullptr},
      {"MDY", 'A', 8, "01/01/00", 0, 31, nullptr},
      {"MDY", 'A', 8, "1a/15/92", 0, 31, nullptr},
      {"MDY", 'A', 8, "04/15/9x", 0, 31, nullptr},
      {"MDY", 'A', 8, "see stmt", 1, 0, nullptr},  // starts with a letter
      {"MDY", 'A', 10, "04/15/92  ", 1, 0, nullptr},
      {"MDY", 'A', 10, "04/15/1992", 0, 31, nullptr},
      {"DT1", 'A', 8, "12/31/91", 0, 35, nullptr},
      {"DT1", 'A', 8, "01/01/01", 0, 35, nullptr},
      {"DT1", 'A', 8, "01/01/92", 1, 0, nullptr},
      {"DT1", 'A', 8, "12/31/99", 1, 0, nullptr},
      {"DT1", 'A', 8, "01/01/00", 0, 31, nullptr},
      {"DT1", 'A', 8, "13/01/92", 0, 31, nullptr},
      {"DT1", 'A', 8, "See Stmt", 1, 0, nullptr},
      {"DT1", 'A', 8, "        ", 1, 0, nullptr},
      {"DT2", 'A', 8, "12/31/92", 0, 36, nullptr},
      {"DT2", 'A', 8, "01/01/93", 1, 0, nullptr},
      {"DT2", 'A', 8, "02/30/9 ", 0, 31, nullptr},
      {"DT2", 'A', 8, "See Stmt", 1, 0, nullptr},
  };
  for (const TestCase& c : cases) run(c);
}

TEST_F(ValidateTable, CheckBoxesAndChoices) {
  const TestCase cases[] = {
      {"X", 'B', 1, "X", 1, 0, nullptr},    {"X", 'B', 1, "x", 1, 0, "X"},
      {"X", 'B', 1, " ", 1, 0, nullptr},    {"X", 'B', 1, "_", 1, 0, nullptr},
      {"X", 'B', 1, "", 1, 0, nullptr},     {"X", 'B', 1, "Y", 0, 2, nullptr},
      {"X", 'B', 1, "y", 0, 2, "Y"},        {"X", 'A', 3, "xyz", 1, 0, "Xyz"},
      {"T", 'B', 1, " ", 1, 0, nullptr},    {"T", 'B', 1, "_", 1, 0, nullptr},
      {"T", 'B', 1, "1", 1, 0, nullptr},    {"T", 'B', 1, "3", 1, 0, nullptr},
      {"T", 'B', 1, "0", 0, 2, nullptr},    {"T", 'B', 1, "4", 0, 2, nullptr},
      {"T", 'B', 1, "a", 0, 2, nullptr},    {"SorD", 'A', 6, "s     ", 1, 0, "S     "},
      {"SorD", 'A', 6, "double", 1, 0, "DOUBLE"},
      {"SorD", 'A', 6, "      ", 1, 0, nullptr},
      {"SorD", 'B', 1, "d", 1, 0, "D"},     {"SorD", 'A', 6, "x     ", 0, 2, "X     "},
      {"1-3", 'B', 1, "2", 1, 0, nullptr},  {"1-3", 'B', 1, "1", 1, 0, nullptr},
      {"1-3", 'B', 1, "3", 1, 0, nullptr},  {"1-3", 'B', 1, "4", 0, 2, nullptr},
      {"1-3", 'B', 1, " ", 0, 2, nullptr},  {"1-3", 'B', 1, "", 0, 2, nullptr},
      {"1-3", 'B', 1, "0", 0, 2, nullptr},  {"1-2", 'B', 1, "3", 0, 2, nullptr},
      {"1-5", 'B', 1, "5", 1, 0, nullptr},  {"1-5", 'B', 1, "6", 0, 2, nullptr},
      {"1-7", 'B', 1, "7", 1, 0, nullptr},  {"1-7", 'B', 1, "8", 0, 2, nullptr},
      {"UP", 'A', 2, "ny", 1, 0, "NY"},     {"UP", 'A', 2, "n1", 1, 0, "N1"},
      {"UP", 'A', 2, "  ", 1, 0, nullptr},  {"UP", 'B', 1, "q", 1, 0, "Q"},
  };
  for (const TestCase& c : cases) run(c);
}

TEST_F(ValidateTable, SocialSecurityNumbers) {
  const TestCase cases[] = {
      {"SSN", 'A', 11, "123-45-6789", 1, 0, nullptr},
      {"SSN", 'A', 11, "123456789  ", 1, 0, nullptr},  // the layout is not checked
      {"SSN", 'A', 11, "12-3456-789", 1, 0, nullptr},
      {"SSN", 'A', 11, "           ", 1, 0, nullptr},
      {"SSN", 'A', 11, "", 1, 0, nullptr},
      {"SSN", 'A', 11, "          x", 1, 0, nullptr},  // first 10 characters blank
      {"SSN", 'A', 11, "refused    ", 1, 0, nullptr},  // a word in any case, kept as typed
      {"SSN", 'A', 11, "APPLIED    ", 1, 0, nullptr},
      {"SSN", 'A', 11, "Nra        ", 1, 0, nullptr},
      {"SSN", 'A', 11, "nra", 1, 0, nullptr},
      {"SSN", 'A', 11, "DECEDENT   ", 1, 0, nullptr},
      {"SSN", 'A', 11, "TaxExempt  ", 1, 0, nullptr},
      {"SSN", 'A', 11, "EXEMPT     ", 1, 0, nullptr},
      {"SSN", 'A', 11, "unable     ", 1, 0, nullptr},
      {"SSN", 'A', 11, "AMISH      ", 1, 0, nullptr},
      {"SSN", 'A', 11, "mennonite  ", 1, 0, nullptr},
      {"SSN", 'A', 11, "SSA205(C)  ", 1, 0, nullptr},
      {"SSN", 'A', 11, "see stmt   ", 1, 0, nullptr},
      {"SSN", 'A', 11, "123-45-67a9", 0, 2, nullptr},
      {"SSN", 'A', 11, "123_45_6789", 0, 2, nullptr},
      {"SSN", 'A', 11, "APPLIEDX   ", 0, 2, nullptr},
      {"SSN", 'A', 11, "APPLI      ", 0, 2, nullptr},
      {"SSN", 'A', 11, " APPLIED   ", 0, 2, nullptr},
  };
  for (const TestCase& c : cases) run(c);
}

// Tags are compared exactly; other tags (line labels among them) go to the form's own hook,
// which accepts.
TEST_F(ValidateTable, OtherTagsAndNoTag) {
  const TestCase cases[] = {
      {"ee", 'B', 1, "9", 1, 0, nullptr},       {"x", 'B', 1, "q", 1, 0, nullptr},
      {"up", 'A', 2, "ny", 1, 0, nullptr},      {"1-8", 'B', 1, "9", 1, 0, nullptr},
      {"1-", 'B', 1, "9", 1, 0, nullptr},       {"1-33", 'B', 1, "9", 1, 0, nullptr},
      {"SSN ", 'A', 11, "abc", 1, 0, nullptr},  {"15", '$', 12, "100", 1, 0, nullptr},
      {"", 'A', 4, "abcd", 1, 0, nullptr},      {nullptr, 'A', 4, "abcd", 1, 0, nullptr},
  };
  for (const TestCase& c : cases) run(c);
}

// A rule meets a field of another type than it reads: the field is accepted unchanged.
TEST_F(ValidateTable, FieldsOfAnotherType) {
  const TestCase cases[] = {
      {"X", '$', 12, "5", 1, 0, nullptr},     {"EE", 'I', 1, "7", 1, 0, nullptr},
      {"SSN", 'N', 9, "12", 1, 0, nullptr},   {"MDY", 'I', 6, "999", 1, 0, nullptr},
      {"1-3", '%', 6, "9", 1, 0, nullptr},    {"mm", 'A', 2, "99", 1, 0, nullptr},
      {"dd", 'B', 1, "x", 1, 0, nullptr},     {"UP", 'X', 12, "3", 1, 0, nullptr},
  };
  for (const TestCase& c : cases) run(c);
}

TEST_F(Validate, UnboundFieldsAndIndicesOutsideTheArraysAreAccepted) {
  const char* tags[] = {"EE", "mm", "dd", "MDY", "X", "T", "SorD", "SSN", "DT1", "DT2", "1-3", "UP"};
  for (const char* tag : tags) {
    ScreenBuilder s;
    s.page(1);
    int f = s.field(5, 10, tag[0] == 'm' || tag[0] == 'd' ? type_of('I') : type_of('B'), 1, tag);
    duser[f].uval.any = nullptr;
    clear_message();
    EXPECT_EQ(validate(1, f), 1) << tag;
    EXPECT_EQ(shown(), "") << tag;
  }
  EXPECT_EQ(validate(1, -1), 1);
  EXPECT_EQ(validate(1, kMaxItems), 1);
  EXPECT_EQ(check_month(-1), 1);
  EXPECT_EQ(check_day(kMaxItems), 1);
  EXPECT_EQ(check_mdy(kMaxItems), 1);
  EXPECT_EQ(shown(), "");
}

// Values are read and rewritten within their own storage only: A its len characters, B and Y
// one character, I 16 bits; the bytes behind stay as they were and do not change the result.
TEST_F(Validate, StaysWithinTheFieldsStorage) {
  ScreenBuilder s;
  s.page(1);
  char up[] = "nyabc";  // width 2: "ny", then bytes of the next member
  int f_up = s.field(5, 10, type_of('A'), 2, "UP");
  duser[f_up].uval.sval = up;
  char ssn[] = "123456789  x";  // width 11, no NUL where the value ends
  int f_ssn = s.field(6, 10, type_of('A'), 11, "SSN");
  duser[f_ssn].uval.sval = ssn;
  char date[] = "04/15/92 x";
  int f_date = s.field(7, 10, type_of('A'), 8, "DT1");
  duser[f_date].uval.sval = date;
  char sord[] = "sx";
  int f_sord = s.field(8, 10, type_of('B'), 1, "SorD");
  duser[f_sord].uval.sval = sord;
  char ee_b[] = {'\0', 'Z'};  // a one-character member followed by another
  int f_ee_b = s.field(9, 10, type_of('B'), 1, "EE");
  duser[f_ee_b].uval.sval = ee_b;
  char ee_a0[] = {'\0', 'Z'};  // width 0: no room for a character
  int f_ee_a0 = s.field(10, 10, type_of('A'), 0, "EE");
  duser[f_ee_a0].uval.sval = ee_a0;
  char ee_a3[] = {'\0', 'Z', 'Z', '\0'};  // an empty text, bytes left behind its NUL
  int f_ee_a3 = s.field(11, 20, type_of('A'), 3, "EE");
  duser[f_ee_a3].uval.sval = ee_a3;
  int16_t month[2] = {12, 1};  // read as 32 bits this would be far above 12
  int f_month = s.field(11, 10, type_of('I'), 2, "mm");
  duser[f_month].uval.ival = month;

  EXPECT_EQ(validate(1, f_up), 1);
  EXPECT_STREQ(up, "NYabc");
  EXPECT_EQ(validate(1, f_ssn), 1);
  EXPECT_STREQ(ssn, "123456789  x");
  EXPECT_EQ(validate(1, f_date), 1);
  EXPECT_EQ(validate(1, f_sord), 1);
  EXPECT_STREQ(sord, "Sx");
  EXPECT_EQ(validate(1, f_ee_b), 1);
  EXPECT_EQ(ee_b[0], '1');
  EXPECT_EQ(ee_b[1], 'Z');
  EXPECT_EQ(validate(1, f_ee_a0), 1);
  EXPECT_EQ(ee_a0[0], '\0');
  EXPECT_EQ(ee_a0[1], 'Z');
  EXPECT_EQ(validate(1, f_ee_a3), 1);
  EXPECT_STREQ(ee_a3, "1");
  EXPECT_EQ(validate(1, f_month), 1);
  EXPECT_EQ(month[1], 1);
  EXPECT_EQ(shown(), "");
}

// A value the rules rewrite is an unsaved change; one they leave alone is not.
TEST_F(Validate, RewrittenValuesClearSaved) {
  struct Case {
    const char* tag;
    const char* value;
    char saved_after;
  };
  const Case cases[] = {
      {"X", "x", 0},  {"X", "X", 1},   {"UP", "n", 0},  {"UP", "N", 1},  {"SorD", "d", 0},
      {"EE", " ", 0}, {"EE", "1", 1},  {"T", "1", 1},
  };
  for (const Case& c : cases) {
    ScreenBuilder s;
    s.page(1);
    int f = s.field(5, 10, type_of('B'), 1, c.tag);
    ScreenBuilder::set_text(f, c.value);
    saved = 1;
    validate(1, f);
    EXPECT_EQ(saved, c.saved_after) << c.tag << " \"" << c.value << "\"";
  }
}

// The check routines on their own: the same rules and messages as their tags.
TEST_F(Validate, CheckRoutinesByField) {
  ScreenBuilder s;
  s.page(1);
  int num = s.field(5, 10, type_of('I'), 2);
  int date = s.field(6, 10, type_of('A'), 8);
  ScreenBuilder::set_i(num, 13);
  ScreenBuilder::set_text(date, "12/31/91");
  EXPECT_EQ(check_day(num), 1);
  EXPECT_EQ(check_month(num), 0);
  EXPECT_EQ(shown(), text_of(2));
  clear_message();
  EXPECT_EQ(check_mdy(date), 1);  // the year rule belongs to DT1 only
  ScreenBuilder::set_text(date, "12/31/ 1");
  EXPECT_EQ(check_mdy(date), 0);
  EXPECT_EQ(shown(), text_of(31));
  EXPECT_EQ(currentyear, 92);
}

}  // namespace
