// Code page 437 round trips and the key-script parser.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/headless.h"

using namespace ny92::platform;

TEST(Cp437, EveryByteRoundTripsThroughUnicode) {
  // The counter is an int because a uint8_t could never reach 256 and end the loop. Byte 0 is not
  // covered.
  for (int b = 1; b < 256; ++b)
    EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<uint8_t>(b))), b) << "byte " << b;
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  std::string back;
  ASSERT_TRUE(utf8_to_cp437(cp437_to_utf8(all), back));
  EXPECT_EQ(back, all);
}

TEST(Cp437, BoxCharactersAndRefusals) {
  EXPECT_EQ(cp437_to_utf8("\xC9\xCD\xBB"), "╔═╗");
  std::string out;
  EXPECT_FALSE(utf8_to_cp437("€", out));      // not in the code page
  // The lead byte E2 announces a three-byte UTF-8 sequence, so two bytes must be refused.
  EXPECT_FALSE(utf8_to_cp437("\xE2\x95", out));  // cut short
}

TEST(KeyScript, TokensTextsAndErrors) {
  auto keys = parse_key_script("Tab \"a\\\"b\" # comment\n F10 alt+q x Shift+Tab");
  // Each pair is character, then scan code. Keys without a character, such as F10, have 0 first;
  // quoted text gives one pair per character.
  std::vector<KeyPair> want = {{9, 0x0F}, {'a', 0}, {'"', 0}, {'b', 0}, {0, 0x44}, {0, 0x10}, {'x', 0}, {0, 0x0F}};
  EXPECT_EQ(std::vector<KeyPair>(keys.begin(), keys.end()), want);
  EXPECT_THROW(parse_key_script("Frobnicate"), std::invalid_argument);
  EXPECT_THROW(parse_key_script("\"open"), std::invalid_argument);
}
