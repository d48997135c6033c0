// The key decoder against the byte sequences of tmux, xterm, the Linux console and rxvt,
// fed whole and byte by byte, and its handling of time (lone Esc versus Alt+key).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keydecode.h"
#include "platform/keys.h"

using namespace ny92::platform;

namespace {

// A name the key table lacks records a failure but does not stop the test. The default pair
// returned in its place lets the table of cases be built to its end.
KeyPair K(std::string_view name) {
  auto k = key_by_name(name);
  EXPECT_TRUE(k.has_value()) << "no key named " << name;
  return k.value_or(KeyPair{});
}
// A key known by its character alone, with scan code 0. Control bytes differ: \x01 is expected as
// {1,0x1E}, so those rows spell out the pair.
KeyPair C(uint8_t ch) { return {ch, 0}; }

// The unsigned loop variable keeps bytes from 0x80 up positive, so they compare correctly and
// print as two hex digits: C3 becomes "\xC3 ", five characters and a NUL in the buffer of 8.
std::string show(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == 0x1B) out += "ESC ";
    else if (c < 0x20 || c >= 0x7F) { char b[8]; std::snprintf(b, sizeof b, "\\x%02X ", c); out += b; }
    else { out += static_cast<char>(c); out += ' '; }
  }
  return out;
}

std::string show(const std::vector<KeyPair>& keys) {
  std::string out;
  for (KeyPair k : keys) {
    char b[16];
    std::snprintf(b, sizeof b, "{%d,0x%02X} ", k.ascii, k.scan);
    out += b;
  }
  return out;
}

// Takes the keys out in the order they were decoded, so a second call returns just what was
// decoded since the first.
std::vector<KeyPair> drain(KeyDecoder& d) {
  std::vector<KeyPair> out;
  KeyPair k;
  while (d.pop(k)) out.push_back(k);
  return out;
}

struct TestCase {
  std::string bytes;
  std::vector<KeyPair> keys;
};

// A std::string and not a literal, so that + joins it to literals and to single characters such as
// digits[i]; on a char pointer, + would move the pointer.
const std::string E = "\x1b";

std::vector<TestCase> cases() {
  std::vector<TestCase> t = {
      // Measured in tmux.
      {E + "OP", {K("F1")}}, {E + "OQ", {K("F2")}}, {E + "OR", {K("F3")}}, {E + "OS", {K("F4")}},
      {E + "[15~", {K("F5")}}, {E + "[17~", {K("F6")}}, {E + "[18~", {K("F7")}},
      {E + "[19~", {K("F8")}}, {E + "[20~", {K("F9")}}, {E + "[21~", {K("F10")}},
      {E + "[23~", {K("F11")}}, {E + "[24~", {K("F12")}},
      {E + "[1;2P", {K("Shift+F1")}}, {E + "[21;2~", {K("Shift+F10")}},
      {E + "[1;5P", {K("Ctrl+F1")}}, {E + "[1;3P", {K("Alt+F1")}}, {E + "[21;3~", {K("Alt+F10")}},
      {E + "q", {K("Alt+Q")}}, {E + "Q", {K("Alt+Q")}},
      {"\t", {K("Tab")}}, {E + "[Z", {K("Shift+Tab")}},
      {"\r", {K("Enter")}}, {E + "\r", {K("Alt+Enter")}},
      {"\x7f", {K("Backspace")}},
      {E + "[1~", {K("Home")}}, {E + "[4~", {K("End")}},
      {E + "[5~", {K("PgUp")}}, {E + "[6~", {K("PgDn")}}, {E + "[2~", {K("Ins")}}, {E + "[3~", {K("Del")}},
      {E + "[1;5H", {K("Ctrl+Home")}}, {E + "[1;5F", {K("Ctrl+End")}},
      {E + "[5;5~", {K("Ctrl+PgUp")}}, {E + "[6;5~", {K("Ctrl+PgDn")}},
      {E + "[A", {K("Up")}}, {E + "[B", {K("Down")}}, {E + "[C", {K("Right")}}, {E + "[D", {K("Left")}},
      {E + "OA", {K("Up")}}, {E + "OB", {K("Down")}}, {E + "OC", {K("Right")}}, {E + "OD", {K("Left")}},
      {E + "[1;5A", {K("Ctrl+Up")}}, {E + "[1;5B", {K("Ctrl+Down")}},
      {E + "[1;5C", {K("Ctrl+Right")}}, {E + "[1;5D", {K("Ctrl+Left")}},
      {E + "On", {C('.')}}, {E + "OM", {K("Enter")}}, {E + "Ok", {C('+')}}, {E + "Om", {C('-')}},
      {E + "Oj", {C('*')}}, {E + "Oo", {C('/')}},
      // The Linux console.
      {E + "[[A", {K("F1")}}, {E + "[[B", {K("F2")}}, {E + "[[C", {K("F3")}}, {E + "[[D", {K("F4")}},
      {E + "[[E", {K("F5")}}, {E + "\t", {K("Shift+Tab")}},
      // xterm.
      {E + "OH", {K("Home")}}, {E + "OF", {K("End")}}, {E + "[H", {K("Home")}}, {E + "[F", {K("End")}},
      {E + "[23;2~", {K("Shift+F11")}}, {E + "[24;5~", {K("Ctrl+F12")}}, {E + "[24;3~", {K("Alt+F12")}},
      {E + "[15;2~", {K("Shift+F5")}}, {E + "[1;2Q", {K("Shift+F2")}}, {E + "O2P", {K("Shift+F1")}},
      {E + "[1;9P", {K("Alt+F1")}},            // meta counts as Alt
      {E + "[1;7F", {{0, 0x9F}}},              // Ctrl+Alt+End: Alt wins, as on a PC
      {E + "[1;3A", {{0, 0x98}}},              // Alt+Up
      {E + "[3;5~", {{0, 0x93}}},              // Ctrl+Del
      {E + "[1;2H", {K("Home")}},              // Shift leaves editing keys alone
      {E + "[9;2u", {K("Shift+Tab")}}, {E + "[113;3u", {K("Alt+Q")}}, {E + "[27;3;97~", {K("Alt+A")}},
      // rxvt.
      {E + "[7~", {K("Home")}}, {E + "[8~", {K("End")}}, {E + "[8^", {K("Ctrl+End")}},
      {E + "[7^", {K("Ctrl+Home")}}, {E + "[5^", {K("Ctrl+PgUp")}}, {E + "[6^", {K("Ctrl+PgDn")}},
      {E + "[11~", {K("F1")}}, {E + "[14~", {K("F4")}}, {E + "[11^", {K("Ctrl+F1")}},
      {E + "[25~", {K("Shift+F3")}}, {E + "[34~", {K("Shift+F10")}}, {E + "[23$", {K("Shift+F11")}},
      {E + "[7$", {K("Home")}}, {E + "[a", {K("Up")}}, {E + "Oa", {K("Ctrl+Up")}}, {E + "Od", {K("Ctrl+Left")}},
      // Plain bytes.
      {"\n", {K("Enter")}}, {"\x08", {K("Backspace")}}, {" ", {K("Space")}}, {"a", {C('a')}},
      {"~", {C('~')}}, {"\x01", {{1, 0x1E}}}, {"\x1a", {{0x1A, 0x2C}}}, {std::string(1, '\0'), {{0, 0x03}}},
      // Alt with other keys.
      {E + ";", {{0, 0x27}}}, {E + "!", {K("Alt+1")}}, {E + "\x7f", {{0, 0x0E}}}, {E + "\x01", {K("Alt+A")}},
      {E + "Z", {K("Alt+Z")}}, {E + " ", {K("Space")}},
      // UTF-8 to code page 437; characters it lacks and malformed bytes are dropped.
      // Accented letters are characters (ascii set, scan 0), never extended pairs: Ü, Ä, è,
      // ñ; Alt with one is the character.
      {"\xc3\x9c", {C(0x9A)}}, {"\xc3\x84", {C(0x8E)}}, {"\xc3\xa8", {C(0x8A)}},
      {"\xc3\xb1", {C(0xA4)}}, {E + "\xc3\xbc", {C(0x81)}}, {"\xc2\xb2", {C(0xFD)}},
      {"\xc3\xa9", {C(0x82)}}, {"\xe2\x94\x80", {C(0xC4)}}, {"\xe2\x96\x91", {C(0xB0)}},
      {"\xc3\x9f", {C(0xE1)}}, {"\xe2\x82\xac" "a", {C('a')}}, {"\xf0\x9f\x98\x80" "b", {C('b')}},
      {"\x80" "c", {C('c')}}, {"\xc0\x80" "d", {C('d')}}, {"\xc3" "e", {C('e')}},
      {"\xe2\x94" "\r", {K("Enter")}},
      // Sequences meaning no key are swallowed whole, the next key unharmed.
      {E + "[?1;2c" "x", {C('x')}}, {E + "[200~" "x", {C('x')}}, {E + "[I" "x", {C('x')}},
      {E + "[99~" "x", {C('x')}}, {E + "[1;5X" "x", {C('x')}}, {E + "Oz" "x", {C('x')}},
      {E + "[[Z" "x", {C('x')}}, {E + "[1:2A" "x", {C('x')}}, {E + "[E" "x", {C('x')}},
      {E + "[" + std::string(100, '1') + "~x", {C('x')}}, {E + "[1 q" "x", {C('x')}},
      // Broken off by a byte that cannot continue it: that byte is read afresh.
      {E + "[1;5\r", {K("Enter")}}, {E + "[1" + E + "[A", {K("Up")}}, {E + "O\x7f", {K("Backspace")}},
      // A second ESC ends the first as the Esc key.
      {E + E + "[A", {K("Esc"), K("Up")}}, {E + E + "[1~", {K("Esc"), K("Home")}},
      // Several keys in one read.
      {E + "OP" "ab" + E + "[6~\r", {K("F1"), C('a'), C('b'), K("PgDn"), K("Enter")}},
  };
  const char* digits = "0123456789";
  for (int i = 0; i < 10; ++i) {
    t.push_back({E + "O" + static_cast<char>('p' + i), {C(static_cast<uint8_t>(digits[i]))}});
    t.push_back({E + digits[i], {K(std::string("Alt+") + digits[i])}});
  }
  t.push_back({E + "-", {K("Alt+-")}});
  t.push_back({E + "=", {K("Alt+=")}});
  return t;
}

}  // namespace

// Each row gets two new decoders, so nothing left pending by one feeding can affect the other.
// Both must give the same keys.
TEST(KeyDecoder, SequencesFedWholeAndByteByByte) {
  for (const TestCase& c : cases()) {
    KeyDecoder whole;
    whole.feed(c.bytes, 1000);
    // Four seconds after the feed, so a sequence left open at the end of a row would be settled
    // before the keys are compared.
    whole.tick(5000);
    std::vector<KeyPair> got = drain(whole);
    EXPECT_EQ(got, c.keys) << "fed whole: " << show(c.bytes) << " gave " << show(got);

    // One byte per read, a few milliseconds apart (well inside the Esc delay).
    KeyDecoder split;
    int64_t t = 1000;
    std::vector<KeyPair> got_split;
    for (char b : c.bytes) {
      // The delay has to run from the latest byte, not from the ESC. In the row with 100 digits,
      // the '~' comes 102 steps of 5 ms after the ESC, 510 ms, far beyond the 40 ms at which a
      // later test expects a lone Esc, yet the sequence must still be swallowed whole.
      split.feed(static_cast<uint8_t>(b), t += 5);
      for (KeyPair k : drain(split)) got_split.push_back(k);
    }
    split.tick(t + 5000);
    for (KeyPair k : drain(split)) got_split.push_back(k);
    EXPECT_EQ(got_split, c.keys) << "byte by byte: " << show(c.bytes) << " gave " << show(got_split);
  }
}

TEST(KeyDecoder, LoneEscWaitsForTheDelay) {
  KeyDecoder d;
  EXPECT_EQ(d.deadline(), KeyDecoder::kNoDeadline);
  d.feed(0x1B, 100);
  EXPECT_TRUE(drain(d).empty());
  // The deadline is an absolute time on the clock the caller passes to feed() and tick(), not a
  // remaining wait.
  EXPECT_EQ(d.deadline(), 100 + KeyDecoder::kEscDelayMs);
  d.tick(100 + KeyDecoder::kEscDelayMs - 1);
  EXPECT_TRUE(drain(d).empty());
  // The deadline itself counts as expired: one millisecond earlier gives no key, this call gives
  // Esc and clears the deadline.
  d.tick(100 + KeyDecoder::kEscDelayMs);
  EXPECT_EQ(drain(d), std::vector<KeyPair>{K("Esc")});
  EXPECT_EQ(d.deadline(), KeyDecoder::kNoDeadline);
}

TEST(KeyDecoder, EscThenKeyWithinOrAfterTheDelay) {
  KeyDecoder within;
  within.feed(0x1B, 0);
  // The second byte completes Alt+X at once, without a tick. The lower-case letter gives the same
  // pair as the key named with a capital.
  within.feed('x', 10);
  EXPECT_EQ(drain(within), std::vector<KeyPair>{K("Alt+X")});

  // The late byte settles the Esc itself, even when nobody called tick() in between.
  KeyDecoder after;
  after.feed(0x1B, 0);
  // feed() compares the new time with the pending ESC before it reads the byte, so Esc is queued
  // first and x stays a plain character.
  after.feed('x', 40);
  EXPECT_EQ(drain(after), (std::vector<KeyPair>{K("Esc"), C('x')}));
}

TEST(KeyDecoder, EscFollowedLaterByHome) {
  KeyDecoder d;
  d.feed(0x1B, 0);
  d.tick(30);
  d.feed("\x1b[1~", 500);
  EXPECT_EQ(drain(d), (std::vector<KeyPair>{K("Esc"), K("Home")}));

  KeyDecoder late;  // Esc pressed, Home arrives 200 ms later with no tick in between
  late.feed(0x1B, 0);
  // The table expects the same two keys when ESC ESC [ 1 ~ arrives without a gap, so the result
  // here does not depend on how the first ESC was ended.
  late.feed("\x1b[1~", 200);
  EXPECT_EQ(drain(late), (std::vector<KeyPair>{K("Esc"), K("Home")}));
}

// When time runs out, ESC with one more byte turns into Alt and that key, while anything longer is
// dropped without a key.
TEST(KeyDecoder, SequenceCutShortByTime) {
  struct Cut { std::string bytes; std::vector<KeyPair> keys; };
  const std::vector<Cut> cuts = {
      {"\x1b[", {{0, 0x1A}}},  // Alt+[
      {"\x1bO", {K("Alt+O")}},
      {"\x1b[1;5", {}},
      {"\x1b[[", {}},
  };
  for (const Cut& c : cuts) {
    KeyDecoder d;
    d.feed(c.bytes, 0);
    EXPECT_TRUE(drain(d).empty()) << show(c.bytes);
    EXPECT_NE(d.deadline(), KeyDecoder::kNoDeadline) << show(c.bytes);
    // Ticks exactly at the decoder's own deadline, the earliest moment at which the cut must
    // happen.
    d.tick(d.deadline());
    // F would complete three of these if they were still open: ESC [ F and ESC O F are End, ESC
    // [1;5F is Ctrl+End. Getting a plain F shows that the cut left nothing behind.
    d.feed('F', 1000);  // after the cut, an ordinary letter
    std::vector<KeyPair> want = c.keys;
    want.push_back(C('F'));
    EXPECT_EQ(drain(d), want) << show(c.bytes);
  }
}

TEST(KeyDecoder, PartialUtf8HasNoDeadlineAndResetForgets) {
  KeyDecoder d;
  // The first half of a two-byte character waits without limit; its second byte, ten seconds
  // later, still completes the character 0x82.
  d.feed(0xC3, 0);
  EXPECT_EQ(d.deadline(), KeyDecoder::kNoDeadline);
  d.feed(0xA9, 10000);
  EXPECT_EQ(drain(d), std::vector<KeyPair>{C(0x82)});

  // Leaves two decoded keys in the queue and a sequence half read, so reset() has to clear both.
  d.feed("ab\x1b[1", 0);
  d.reset();
  EXPECT_FALSE(d.has_key());
  EXPECT_EQ(d.deadline(), KeyDecoder::kNoDeadline);
  // One millisecond later, so time cannot have ended the sequence: had reset() kept ESC [ 1, this
  // byte would make it Home.
  d.feed("~", 1);
  EXPECT_EQ(drain(d), std::vector<KeyPair>{C('~')});
}
