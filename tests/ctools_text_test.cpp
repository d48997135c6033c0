// Normalising typed money, percent and whole-dollar texts; the in-place string routines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "options/parms.h"
#include "tools/ctools.h"

using namespace ny92;

namespace {

// whole_dol is a global option, so the destructor sets it to N when the scope ends and the next
// case starts with whole dollars off.
struct WholeDollars {
  explicit WholeDollars(bool on) { std::strcpy(whole_dol, on ? "Y" : "N"); }
  ~WholeDollars() { std::strcpy(whole_dol, "N"); }
};

struct EditCase {
  const char* typed;
  char letter;
  bool whole;
  const char* expected;
};

std::string edited(const EditCase& c) {
  WholeDollars wd(c.whole);
  char buf[32];
  std::strcpy(buf, c.typed);
  edit_str(buf, c.letter);
  return buf;
}

}  // namespace

// The typed length is the field width. 12.345 is cut, not rounded, to 12.34; 1234.50 would need
// seven places but has six, so asterisks fill it. Blank input stays blank except under Z, which
// gives .00.
TEST(EditStr, NormalisesToTwoDecimals) {
  const EditCase cases[] = {
      {"    12", '$', false, " 12.00"},   {"  12.5", '$', false, " 12.50"},
      {"12.5  ", '$', false, " 12.50"},   {"    12.", '$', false, "  12.00"},
      {" 12.50", '$', false, " 12.50"},   {"12.345", '$', false, " 12.34"},
      {"1.23456", '%', false, "   1.23"}, {"123456", '$', false, "******"},
      {"12345.", '$', false, "******"},   {"1234.5", '$', false, "******"},
      {"      ", '$', false, "      "},   {"      ", '%', false, "      "},
      {"      ", 'Z', false, "   .00"},   {"   -7", '%', false, "-7.00"},
  };
  for (const EditCase& c : cases) EXPECT_EQ(edited(c), c.expected) << "\"" << c.typed << "\" " << c.letter;
}

// Halves round away from zero: -9.50 becomes -10.00, the sign moving into the blank on its left.
// In 1,999.50 the carry passes over the comma. Letters $ and Z round; % and @ keep their cents.
TEST(EditStr, WholeDollarRoundingCarriesAndSigns) {
  const EditCase cases[] = {
      {" 12.50", '$', true, " 13.00"},   {" 12.49", '$', true, " 12.00"},
      {" -9.50", '$', true, "-10.00"},   {" 99.50", '$', true, "100.00"},
      {"  99.5", '$', true, "100.00"},   {"   .50", '$', true, "  1.00"},
      {" -.50", '$', true, "-1.00"},
      {"1,999.50", '$', true, "2,000.00"}, {" 12.50", 'Z', true, " 13.00"},
      {" 12.50", '%', true, " 12.50"},   {" 12.50", '@', true, " 12.50"},
      {" 12.50", '$', false, " 12.50"},  {"   12", '$', true, "12.00"},
      {"  19.9", '$', true, " 20.00"},
  };
  for (const EditCase& c : cases) EXPECT_EQ(edited(c), c.expected) << "\"" << c.typed << "\" " << c.letter;
}

// A carry can need one more place than the field has: 99.50 fills five and 100.00 takes six,
// -99.99 fills six and -100.00 takes seven.
TEST(EditStr, CarryWithoutRoomFillsWithAsterisks) {
  const EditCase cases[] = {
      {"99.50", '$', true, "*****"},   // the carry would pass the first position
      {"-9.50", '$', true, "*****"},   // the sign has no blank to its left
      {"-99.99", '$', true, "******"},
  };
  for (const EditCase& c : cases) {
    std::string out = edited(c);
    EXPECT_EQ(out, c.expected) << "\"" << c.typed << "\"";
    EXPECT_EQ(stof(out.c_str(), '$'), 0) << "asterisks read as 0";
  }
}

// Under X the point stays and the cents are dropped without rounding, so 12.50 gives 12 and a
// point. The point needs a place too: 123456 fills all six and turns into asterisks.
TEST(EditStr, WholeDollarFields) {
  const EditCase cases[] = {
      {"  1234", 'X', false, " 1234."},  {"   12.5", 'X', false, "    12."},
      {"  12.50", 'X', false, "    12."}, {"   12.", 'X', false, "   12."},
      {"  12.505", 'X', false, "     12."}, {"123456", 'X', false, "******"},
      {"      ", 'X', false, "      "},  {"12    ", 'X', true, "   12."},
  };
  for (const EditCase& c : cases) EXPECT_EQ(edited(c), c.expected) << "\"" << c.typed << "\"";
}

TEST(EditXfld, WorksOnTheFieldWidthOnly) {
  char buf[16] = "  12.5|tail";
  // Only the first six characters may change, and no terminator may be written after them, or the
  // tail would be lost.
  edit_Xfld(buf, 6);
  EXPECT_STREQ(buf, "   12.|tail");
}

TEST(Strings, RightJustifyAndShifts) {
  char t[16];
  std::strcpy(t, "ab  ");
  right_jfy(t);
  EXPECT_STREQ(t, "  ab");
  std::strcpy(t, "    ");
  right_jfy(t);
  EXPECT_STREQ(t, "    ");

  std::strcpy(t, "  ab");
  // shiftl refuses to push out anything but blanks, so the second call fails. shiftr does drop
  // characters: ab moved by 3 keeps only a. A shift by the full length, 4, is refused.
  EXPECT_EQ(shiftl(t, 2), 0);
  EXPECT_STREQ(t, "ab  ");
  EXPECT_EQ(shiftl(t, 1), -1);
  EXPECT_STREQ(t, "ab  ") << "a failed shift leaves the text unchanged";
  EXPECT_EQ(shiftl(t, 5), -1);
  EXPECT_EQ(shiftl(t, -1), -1);

  EXPECT_EQ(shiftr(t, 3), 0);
  EXPECT_STREQ(t, "   a");
  EXPECT_EQ(shiftr(t, 4), -1);
  EXPECT_STREQ(t, "   a");
  EXPECT_EQ(shiftr(t, 0), 0);
  EXPECT_STREQ(t, "   a");
}

TEST(Strings, TrimCountFillCopy) {
  char t[16];
  std::strcpy(t, " a b  ");
  shrink(t);
  EXPECT_STREQ(t, " a b");
  std::strcpy(t, "   ");
  shrink(t);
  EXPECT_STREQ(t, "");
  std::strcpy(t, " a b  c ");
  EXPECT_EQ(blanks(t), 5);
  compress(t);
  EXPECT_STREQ(t, "abc");
  EXPECT_EQ(blanks(t), 0);

  // fill writes the count plus a terminator; the x filling would show through if that were
  // missing.
  std::memset(t, 'x', sizeof t);
  fill(t, '*', 4);
  EXPECT_STREQ(t, "****");
  fill(t, '*', 0);
  EXPECT_STREQ(t, "");

  new_str(t, "abcdef", 3);
  EXPECT_STREQ(t, "abc");
  new_str(t, "ab", 10);
  EXPECT_STREQ(t, "ab");
}

TEST(Strings, Searching) {
  EXPECT_EQ(loc_char("a.b.c", 0, '.'), 1);
  EXPECT_EQ(loc_char("a.b.c", 2, '.'), 3);
  EXPECT_EQ(loc_char("a.b.c", 4, '.'), -1);
  EXPECT_EQ(loc_char("a.b", 10, '.'), -1) << "a start beyond the text finds nothing";
  // loc_eol gives the index after the last non-blank, but 1, not 0, for an all-blank text.
  EXPECT_EQ(loc_eol("ab  "), 2);
  EXPECT_EQ(loc_eol("abc"), 3);
  EXPECT_EQ(loc_eol("    "), 1);
  EXPECT_EQ(loc_eol(" a  "), 2);
}

// The marker counts only at the very start, in upper or lower case, and is blanked together with
// what follows, keeping the length. A leading blank or the shorter See St leaves the text alone.
TEST(Strings, EraseStatementMarker) {
  struct Case { const char* text; const char* expected; };
  const Case cases[] = {
      {"See Statement 1", "               "}, {"SEE STMT", "        "},
      {"see stmt 2   ", "             "},     {"Seen it", "Seen it"},
      {" See Statement", " See Statement"},   {"See St", "See St"},
  };
  for (const Case& c : cases) {
    char t[32];
    std::strcpy(t, c.text);
    erase_stmt(t);
    EXPECT_STREQ(t, c.expected) << "\"" << c.text << "\"";
  }
}
