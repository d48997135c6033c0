// The layout compiler and dump: the bytes of every command and of texts with dictionary
// words, the refusals with their source lines, dumps that compile back to the same bytes, and
// the WS1 layout built into the program's home by CMake.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "print/layout_src.h"

using namespace ny92;
using namespace ny92::layoutsrc;
using namespace std::string_literals;

namespace {

// Binary mode keeps the bytes as stored on each platform. A file that cannot be opened gives an
// empty string, so callers that need the file must check for that.
std::string file_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The bytes of a source, or "" with the first error in `error`.
std::string compiled(const std::string& text, std::string* error = nullptr) {
  std::string bytes;
  std::vector<std::string> errors;
  // On success `error` is left as it was, so callers pass a fresh string. An empty result alone
  // does not prove a failure, because an empty stream also compiles to "".
  if (!compile(SourceFile{"T.lay", text}, bytes, errors)) {
    if (error) *error = errors.empty() ? "(no message)" : errors.front();
    return "";
  }
  return bytes;
}

// The bytes as a readable hex list, for failure messages.
std::string hex(const std::string& b) {
  // The unsigned loop variable keeps bytes from 0x80 up at two digits, which with the blank and
  // the NUL just fill the buffer of 4.
  std::string s;
  char buf[4];
  for (unsigned char c : b) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    s += buf;
  }
  return s;
}

// `expected` is a std::string because some streams contain zero bytes; those rows give the length,
// as a bare literal would end at the first zero.
struct EncodeCase {
  const char* source;    // after "form WS1 section 1"
  std::string expected;  // bytes after "//1"
};

TEST(LayoutCompile, EveryCommandAndTextGivesItsBytes) {
  // Operands follow their command byte. A field is its index in the form's table: ws78a is 00,
  // ws78g 06. A check has a byte between index and character, a blank unless ignored= sets it. A
  // repeat stores the count less one, so 1 is 00 and 256 is FF. In text a dictionary word becomes
  // one code, Tax 87; \| inside the word keeps it as letters, and braces force the code where more
  // letters follow, as in {Tax}es.
  const EncodeCase cases[] = {
      {"eol cr eop reset hpk nop", "\xDD\xDC\xF0\xF1\xF5\xFF"},
      {"col 1 col 62 col 199", "\xDF\x01\xDF\x3E\xDF\xC7"},
      {"field ws78a field3 ws78g", std::string("\xE1\x00\xF3\x06", 4)},
      {"check ws78b \"Y\"", "\xE2\x01 Y"},
      {"check ws78b \"X\" ignored=0", std::string("\xE2\x01\x00X", 4)},
      {"named NAME named PCSZ35", "\xE3NAME*\xE3PCSZ35*"},
      {"image NY201", "\xF4NY201*"},
      {"page 1 page A", "\xE4\x31\xE4\x41"},
      {"underline on underline off", "\xEE\xEF"},
      {"repeat 1 \"-\" repeat 5 \"═\" repeat 256 \"\\x1B\"", std::string("\xF2-\x00\xF2\xCD\x04\xF2\x1B\xFF", 9)},
      {"printer L printer M printer I printer J printer E printer F printer G printer A printer B",
       "\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED"},
      {"emit DE emit E0 emit F6 emit FE", "\xDE\xE0\xF6\xFE"},
      {"\"Tax\"", "\x87"},
      {"\"T\\|ax\"", "Tax"},
      {"\"{Tax}es\"", "\x87" "es"},
      {"\"Total Tax\"", "\x83 \x87"},
      {"\"{arrow}{169}\"", "\x7F\xA9"},
      {"\"╔═╗║╚╝█░\"", "\xC9\xCD\xBB\xBA\xC8\xBC\xDB\xB0"},
      {"\"a/b \\\"q\\\" \\\\ \\{\"", "a/b \"q\" \\ {"},
      {"\"\\x1B(s3B\"", "\x1B(s3B"},
      {"\"a\" section 2 \"x\"", "a//2x"},
  };
  for (const auto& c : cases) {
    std::string error;
    std::string b = compiled(std::string("form WS1 section 1 ") + c.source, &error);
    // Compared as hex so that a failure shows control and zero bytes legibly.
    EXPECT_EQ(hex(b), hex("//1" + c.expected)) << c.source << " " << error;
  }
}

TEST(LayoutCompile, FieldCommandsFollowTheFormTheyRead) {
  // LIST repeats its header on every page: @K names the K-th field of a member.
  EXPECT_EQ(hex(compiled("form LIST section 1 field lsupp field lsupp@2 field lamt[3]")),
            hex(std::string("//1\xE1\x00\xE1\x21\xE1\x0A", 9)));
  // After NYA the fields are Schedule A's, up to the next section.
  std::string b = compiled("form NY203ATT section 2 named NYA field schafed section 1 field att1");
  // Passes only if both names resolve: schafed among Schedule A's fields, and att1 among the
  // form's own again after the new section marker.
  EXPECT_FALSE(b.empty());
  std::string error;
  // The same field moved behind the next section marker must be refused, which shows that the
  // switch to Schedule A ends there.
  compiled("form NY203ATT section 2 named NYA section 1 field schafed", &error);
  EXPECT_NE(error.find("form 6 (NY203ATT) has no field schafed"), std::string::npos) << error;
}

// Unlike the encoding cases, `source` is the whole text with its form line, and `line` counts from
// 1 in it.
struct RefusalCase {
  const char* source;
  const char* message;  // part of the error, which starts "T.lay:LINE: "
  int line;
};

TEST(LayoutCompile, RefusesWhatCannotPrintAsWritten) {
  // Two '/' in a row would read back as a section marker, so the rule looks at the output bytes,
  // across strings and commands: col 47 ends in the byte 2F, itself a '/', and clashes with the
  // "/" after it. Text is checked in code page 437, where é is 82, a word code, and ▄ is DC, the
  // byte of cr. An empty section is reported at the line where it starts, not where the next one
  // begins.
  const RefusalCase cases[] = {
      {"form WS1\nsection 1\nfield ws78z", "form 14 (NYWS1) has no field ws78z", 3},
      {"form WS1\nsection 1\ncolumn 5", "unknown command 'column'", 3},
      {"form WS1\nsection 1\nfield \"ws78a\"", "has no field ws78a", 3},
      {"form LIST\nsection 1\nfield lsupp@4", "has no field lsupp@4", 3},
      {"form WS1\n\"text\"", "text before the first section", 2},
      {"form WS1\neol", "eol before the first section", 2},
      {"section 1 eol", "no form line", 1},
      {"form WS1 form WS1", "a second form line", 1},
      {"section 1\nform WS1", "the form line must come first", 2},
      {"form XYZ", "form XYZ: not a form kind", 1},
      {"form WS1 section 1\n\"a//b\"", "two '/' in a row", 2},
      {"form WS1 section 1\n\"a/\"\n\"/b\"", "two '/' in a row", 3},
      {"form WS1 section 1\ncol 47 \"/\"", "two '/' in a row", 2},
      {"form WS1 section 1 \"x/\"\nsection 2", "two '/' in a row", 2},
      {"form WS1 section 1\nsection 2 eol", "an empty section", 1},
      {"form WS1 section 1 \"x\" \"/\"", "cannot end in '/'", 1},
      {"form WS1 section 1 col 0", "col 0: a number 1 to 199", 1},
      {"form WS1 section 1 col 200", "col 200", 1},
      {"form WS1 section 1 col", "col needs a number", 1},
      {"form WS1 section 1 repeat 0 \"x\"", "repeat 0", 1},
      {"form WS1 section 1 repeat 257 \"x\"", "repeat 257", 1},
      {"form WS1 section 1 repeat 3 \"xy\"", "is not one character", 1},
      {"form WS1 section 1 repeat 3 x", "a character in quotes", 1},
      {"form WS1 section 1 named NAMES", "not a named value", 1},
      {"form WS1 section 1 image TOOLONGNAME", "at most 8 characters", 1},
      {"form WS1 section 1 printer K", "printer K: one of", 1},
      {"form WS1 section 1 emit 41", "emit 41: one of", 1},
      {"form WS1 section 1 underline maybe", "on or off", 1},
      {"form WS1 section 1 page /", "other than '/'", 1},
      {"form WS1 section 1 page 12", "one printable character", 1},
      {"form WS1 section 1\n\"café\"", "byte 82 cannot be printed as a character (it is a word code)", 2},
      {"form WS1 section 1\n\"▄\"", "(it is a command)", 2},
      {"form WS1 section 1 \"\\q\"", "unknown escape", 1},
      {"form WS1 section 1 \"{Taxes}\"", "{Taxes} is not a dictionary word", 1},
      {"form WS1 section 1 \"{Tax\"", "without its '}'", 1},
      {"form WS1 section 1\n\"open", "unterminated quote", 2},
      {"form WS1 section 1 check ws78a \"Y\" ignored=300", "ignored= needs a byte", 1},
  };
  for (const auto& c : cases) {
    std::string error;
    std::string b = compiled(c.source, &error);
    EXPECT_TRUE(b.empty()) << c.source;
    std::string where = "T.lay:" + std::to_string(c.line) + ": ";
    // rfind from position 0 can match only at the start, so this is a prefix test; the message
    // itself may stand anywhere after it.
    EXPECT_EQ(error.rfind(where, 0), 0u) << c.source << " -> " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.source << " -> " << error;
  }
}

// Case is ignored, and the prefixes GX and NY may be left out of names such as WS1. A number from
// 1 to 18 stands for itself; 0 is the answer for whatever is not a kind, a bare GX included.
TEST(LayoutCompile, KindsByName) {
  struct {
    const char* name;
    int kind;
  } cases[] = {{"NY201", 1}, {"ny200", 2}, {"GXNY203", 3}, {"WS1", 14}, {"NYWS3", 16},
               {"NYA", 11}, {"NY203ATT", 6}, {"LIST", 17}, {"NOTES", 18}, {"12", 12},
               {"0", 0}, {"19", 0}, {"SYSTEM", 0}, {"", 0}, {"GX", 0}};
  for (const auto& c : cases) EXPECT_EQ(kind_of_name(c.name), c.kind) << c.name;
}

// Byte streams the compiler may not have written: each dumps to a source that compiles back
// to the same bytes.
TEST(LayoutDump, CompilesBackToTheSameBytes) {
  // The suffix s keeps the zero bytes inside a literal. The second row mixes Tax and Total as
  // letters with the word code 83, so the dump has to tell the two spellings apart. In the
  // NY203ATT row, index 16 belongs to Schedule A after NYA and to the form itself after //1.
  const struct {
    int kind;
    std::string bytes;
  } cases[] = {
      {14, "//1\xE4\x31\xF1Worksheet \x98 Tax \x87\xDD\xF0//2\xE4\x31\xDF\x3E\xE1\x00\xDD\xF0"s},
      {14, "//1Tax Total\x83" "Amount{x}\"q\"\\\x1B\x01\xDD"},
      {14, "//1\xE2\x01\x00X\xE2\x02 Y\xF2\x1B\x00\xF2\xC4\xFF\xE5\xED\xDE\xFE\xFF\xF5\xEE\xEF\xDC"s},
      {14, "//1\x7F\xA9\xAA\x80/x/\xDD"},
      {17, "//2\xE1\x00\xE1\x2F\xE1\x5E\xE1\x0A"s},
      {6, "//2\xE3NYA*\xE1\x10//1\xE1\x10\xF4IT203A*"},
      {14, "//1"},
      {14, ""},
  };
  for (const auto& c : cases) {
    std::string src, error;
    // Stops at the first failed dump, since without a source there is nothing to compile back.
    ASSERT_TRUE(dump(c.bytes, c.kind, src, error)) << hex(c.bytes) << ": " << error;
    EXPECT_EQ(hex(compiled(src, &error)), hex(c.bytes)) << src << error;
  }
}

TEST(LayoutDump, RefusesBytesNoSourceCanSay) {
  // Form 14's last field is ws78g, index 6, so 7 is the first index out of range. Some streams are
  // well formed but break a rule of the compiler: an unknown value name, or DF 2F followed by '/',
  // which is col 47 before a slash and is refused there too.
  const struct {
    int kind;
    std::string bytes;
    const char* message;
  } cases[] = {
      {14, "//1\xE1\x07", "field index 7 past the fields of form 14"},
      {14, "//1\xDF", "cut off by the end of the file"},
      {14, "//1\xE3NAME", "cut off"},
      {14, "//1//2x", "a '/' after a section marker followed by '/'"},
      {14, "//1\xE3" "BOGUS*", "no source gives these bytes"},
      {14, "//1\xDF\x2F/x", "no source gives these bytes"},
      {0, "//1", "no form kind 0"},
  };
  for (const auto& c : cases) {
    std::string src, error;
    EXPECT_FALSE(dump(c.bytes, c.kind, src, error)) << hex(c.bytes);
    EXPECT_NE(error.find(c.message), std::string::npos) << hex(c.bytes) << ": " << error;
  }
}

// The CMake rule built WS1.P92 from data/layouts/WS1.lay; its dump compiles back to it.
TEST(LayoutPipeline, Ws1IsBuiltAndRoundTrips) {
  std::string built = file_bytes(std::filesystem::path(NY92_BINARY_DIR) / "WS1.P92");
  // Without this stop, a missing file would show up below as a puzzling difference in bytes.
  ASSERT_FALSE(built.empty()) << "WS1.P92 is not in the build directory";
  std::string src = file_bytes(std::filesystem::path(NY92_SOURCE_DIR) / "data/layouts/WS1.lay");
  // The build and this test must give identical bytes from the same source, so a stale WS1.P92
  // fails here as well.
  EXPECT_EQ(compiled(src), built);
  std::string dumped, error;
  ASSERT_TRUE(dump(built, kind_of_name("WS1"), dumped, error)) << error;
  // The dump need not match WS1.lay as text; it has to compile to the same bytes.
  EXPECT_EQ(compiled(dumped), built);
  EXPECT_EQ(built.substr(0, 3), "//1");
  EXPECT_NE(built.find("//2"), std::string::npos);
}

}  // namespace
