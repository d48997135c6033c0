// Rounding, single-precision percentages and ratios, numbers to text and back, day numbers.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "options/parms.h"
#include "tools/ctools.h"

using namespace ny92;

namespace {

// Sets whole_dol for one test and puts "N" back.
struct WholeDollars {
  explicit WholeDollars(bool on) { std::strcpy(whole_dol, on ? "Y" : "N"); }
  // Writes a fixed "N", not the value found on entry, so an inner guard that ends early would
  // switch whole dollars off for an outer one.
  ~WholeDollars() { std::strcpy(whole_dol, "N"); }
};

}  // namespace

// Amounts are in cents. With whole dollars on, 249 drops to 200 and 250 rises to 300. The 32-bit
// limits end in 47 and 48 cents, so they round toward zero and still fit.
TEST(Round, HalvesGoAwayFromZeroOnlyWithWholeDollars) {
  struct Case { int32_t amount, whole, cents; };
  const Case cases[] = {
      {249, 200, 249}, {250, 300, 250}, {-250, -300, -250}, {-249, -200, -249}, {0, 0, 0},
      {99, 100, 99}, {1, 0, 1}, {-50, -100, -50}, {123456, 123500, 123456},
      {INT32_MAX, 2147483600, INT32_MAX}, {INT32_MIN, -2147483600, INT32_MIN},
  };
  for (const Case& c : cases) {
    {
      WholeDollars on(true);
      // The qualified name keeps the C library's round out of the overload choice.
      EXPECT_EQ(ny92::round(c.amount), c.whole) << "amount " << c.amount;
    }
    WholeDollars off(false);
    EXPECT_EQ(ny92::round(c.amount), c.cents) << "amount " << c.amount;
  }
}

// Rates are in hundredths of a percent, so 4000 is 40 %. Exact arithmetic would turn 3 at 5000
// into 1.5 + 0.5 = 2; the expected 1 ties the function to its single-precision steps.
TEST(PercentOf, SinglePrecisionStepByStep) {
  struct Case { int32_t amount, rate, expected; };
  const Case cases[] = {
      {100000, 4000, 40000},  // 40 % of 1,000.00
      {99, 5000, 50},
      {3, 5000, 1},           // the single-precision product lies just below 1.5
      {-3, 5000, -1},
      {-99, 5000, -50},
      {0, 5000, 0},
      {6500000, 685, 445250}, // 6.85 % of 65,000.00
      {1, 7875, 1},           // 0.7875 cent + 0.5 truncates to 1
      {1, 4999, 0},           // 0.4999 cent + 0.5 truncates to 0
  };
  // Cents must stay visible here: with whole dollars on, the 50 expected for 99 at 5000 would
  // become 100.
  WholeDollars off(false);
  for (const Case& c : cases)
    EXPECT_EQ(percent_of(c.amount, c.rate), c.expected) << c.amount << " x " << c.rate;
}

TEST(PercentOf, ResultPassesThroughWholeDollarRounding) {
  WholeDollars on(true);
  EXPECT_EQ(percent_of(100100, 5000), 50100);   // 500.50 -> 501.00
  EXPECT_EQ(percent_of(100098, 5000), 50000);   // 500.49 -> 500.00
  EXPECT_EQ(percent_of(-100100, 5000), -50100);
}

TEST(PercentOf, HugeProductSaturatesInsteadOfOverflowing) {
  // With whole dollars on, the upper limit would be rounded to 2147483600 and hide the clamp being
  // checked.
  WholeDollars off(false);
  EXPECT_EQ(percent_of(INT32_MAX, INT32_MAX), INT32_MAX);
  EXPECT_EQ(percent_of(INT32_MIN, INT32_MAX), INT32_MIN);
}

// The result is the ratio times 10,000, and a zero whole gives 0 instead of dividing. For -1 / 3,
// -0.33333 + 0.00005 is -0.33328, which truncates to -3332.
TEST(CalcPct, RatioWithFourDecimals) {
  struct Case { int32_t part, whole, expected; };
  const Case cases[] = {
      {1, 3, 3333}, {2, 3, 6667}, {5, 0, 0}, {0, 7, 0}, {1, 1, 10000},
      {3, 2, 15000},      // not capped
      {-1, 3, -3332},     // the +0.00005 rounds positive ratios only
      {1, 8, 1250}, {123456, 1000000, 1235},
  };
  for (const Case& c : cases)
    EXPECT_EQ(calc_pct(c.part, c.whole), c.expected) << c.part << " / " << c.whole;
}

// The value carries dec implied decimals. Zero prints as blanks, and no 0 stands before the point.
// Width is only a minimum: 123456 at width 3 keeps all its digits. INT32_MIN matters because its
// positive counterpart does not fit in 32 bits.
TEST(Ftoa, DigitsPointSignAndPadding) {
  struct Case { int32_t value; int width, dec; const char* expected; };
  const Case cases[] = {
      {1234, 0, 2, "12.34"},   {5, 0, 2, ".05"},          {-1234, 8, 2, "  -12.34"},
      {0, 6, 2, "      "},     {12, 5, 2, "  .12"},       {5, 6, 3, "  .005"},
      {-5, 0, 2, "-.05"},      {123456, 3, 2, "1234.56"}, {42, 4, 0, "  42"},
      {INT32_MIN, 0, 2, "-21474836.48"},                  {100, 0, 2, "1.00"},
  };
  for (const Case& c : cases) {
    char buf[32];
    EXPECT_STREQ(ftoa(c.value, buf, c.width, c.dec), c.expected)
        << "value " << c.value << " width " << c.width << " dec " << c.dec;
  }
}

// Cents are cut, not rounded, so 99 gives "0." and -99 keeps its sign as "-0.". The point counts
// toward the width.
TEST(Xftoa, WholeDollarsFollowedByPoint) {
  struct Case { int32_t value; int width; const char* expected; };
  const Case cases[] = {
      {123456, 8, "   1234."}, {-250000, 0, "-2500."}, {0, 5, "     "},
      {99, 3, " 0."},          {-99, 0, "-0."},        {100, 0, "1."},
  };
  for (const Case& c : cases) {
    char buf[32];
    EXPECT_STREQ(xftoa(c.value, buf, c.width), c.expected) << "value " << c.value;
  }
}

TEST(Inttoa, SixteenBitValues) {
  struct Case { int16_t value; int width; const char* expected; };
  const Case cases[] = {{0, 3, "   "}, {7, 3, "  7"}, {-32768, 0, "-32768"}, {32767, 2, "32767"}};
  for (const Case& c : cases) {
    char buf[32];
    EXPECT_STREQ(inttoa(c.value, buf, c.width), c.expected) << "value " << c.value;
  }
}

// The letter sets the scale: "12.5" is 1250 for X, but 125 for N, which just skips the point.
// Under $, decimals past the second are cut, parentheses mean negative, and a field of asterisks
// reads as 0.
TEST(Stof, TypedTextPerLetter) {
  struct Case { const char* text; char letter; int32_t expected; };
  const Case cases[] = {
      {"12", '$', 1200},        {"12.345", '$', 1234},   {"(12.50)", '$', -1250},
      {"12", 'N', 12},          {"1,234.5", '$', 123450}, {"******", '$', 0},
      {"12.5", 'N', 125},       {"   12.", '$', 1200},   {"-.05", 'Z', -5},
      {"12%", '%', 1200},       {"12.5", 'X', 1250},     {" 1234.", 'X', 123400},
      {"1.999", '@', 199},      {"-7", 'I', -7},         {"", '$', 0},
      {"  -12.00", '$', -1200}, {"4.25", '%', 425},
  };
  for (const Case& c : cases)
    EXPECT_EQ(stof(c.text, c.letter), c.expected) << "\"" << c.text << "\" for " << c.letter;
}

TEST(Stof, AbsurdlyLongTextDoesNotOverflow) {
  // Only that it returns (no undefined behaviour under the sanitizers); the value is garbage.
  (void)stof("99999999999999999999999999.99999999999999999999999999", '$');
  // Surplus decimals must not scale the value, or this run of zeros would not come out as 1.00.
  EXPECT_EQ(stof("1.00000000000000000000000000000", '$'), 100);
}

TEST(PrintDecimal4, FourDecimalsInSixCharacters) {
  struct Case { int32_t ratio; const char* expected; };
  const Case cases[] = {
      {7500, " .7500"}, {5, " .0005"}, {12345, "1.2345"}, {0, ""}, {10000, "1.0000"},
      {99999, "9.9999"}, {-7500, "-.7500"}, {123456, "12.3456"},
  };
  for (const Case& c : cases) {
    // The text lands in the shared taxval, so it must be read before the next call replaces it.
    print_decimal4(c.ratio);
    EXPECT_STREQ(taxval, c.expected) << "ratio " << c.ratio;
  }
}

// Only differences are compared, which leaves the starting day out of it. February 28 to March 1
// is two days in 1992 but one in 1993.
TEST(NumericDay, DifferencesCountCalendarDaysAcross1992) {
  struct Case { const char* later; const char* earlier; int32_t days; };
  const Case cases[] = {
      {"03/01/92", "02/28/92", 2}, {"03/01/92", "02/29/92", 1}, {"02/29/92", "02/28/92", 1},
      {"03/01/93", "02/28/93", 1}, {"01/01/93", "12/31/92", 1}, {"12/31/92", "01/01/92", 365},
      {"01/01/93", "01/01/92", 366}, {"04-15-93", "04-15-92", 365},
  };
  for (const Case& c : cases)
    EXPECT_EQ(numeric_day(c.later) - numeric_day(c.earlier), c.days) << c.later << " - " << c.earlier;
}

TEST(NumericDay, InvalidDatesGiveZero) {
  for (const char* d : {"13/01/92", "00/10/92", "01/01/59", "  /  /  ", "", "1/1"})
    EXPECT_EQ(numeric_day(d), 0) << "\"" << d << "\"";
  // Day 1 is the first valid date, which leaves 0 free to mean invalid.
  EXPECT_EQ(numeric_day("01/01/60"), 1);
}
