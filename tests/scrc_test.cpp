// The screen compiler and dump: exact bytes of the records, compile -> dump -> compile on a
// fixture and on the real data files, every limit the loader needs refused with its message,
// and the display dictionary.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "screen/scnhdlr_dict.h"
#include "screen/scrsrc.h"
#include "tools/ctools.h"

using namespace ny92;
using namespace ny92::scrsrc;
namespace fs = std::filesystem;

namespace {

// Building from numbers allows bytes above 127 and zero bytes, which a plain string literal would
// make hard to read or cut short.
std::string bytes_of(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s += static_cast<char>(b);
  return s;
}

// Binary mode keeps each byte as it is on disk. A file that cannot be opened gives an empty
// string, so a comparison with compiled bytes then fails.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string joined(const std::vector<std::string>& errors) {
  std::string s;
  for (const auto& e : errors) s += e + "\n";
  return s;
}

// Without errors_out a failed compile fails the test at once; with it, the caller judges the
// errors. The source is always called FIX.scr, which is the name expected in the messages.
std::string compile_sys(const std::string& text, std::vector<std::string>* errors_out = nullptr) {
  std::string bytes;
  std::vector<std::string> errors;
  bool ok = compile_system(SourceFile{"FIX.scr", text}, bytes, errors);
  if (errors_out) *errors_out = errors;
  else EXPECT_TRUE(ok) << joined(errors);
  return ok ? bytes : "";
}

// Sources for all eighteen form kinds: each a page 1 with one text, or `text` for kind k.
std::vector<SourceFile> form_sources(int k = 0, const std::string& text = "") {
  // The number at the start of each file name, 01 to 18, tells the compiler the kind, so these
  // sources need no form line. With k at 0 no kind matches and all get the default body.
  std::vector<SourceFile> v;
  for (int kind = 1; kind <= 18; ++kind) {
    std::string body = kind == k ? text : "page 1\ntext 3 3 \"kind " + std::to_string(kind) + "\"\n";
    char name[16];
    std::snprintf(name, sizeof name, "%02d-F.scr", kind);
    v.push_back(SourceFile{name, body});
  }
  return v;
}

// A source that uses every construct of the syntax.
const char* const kFixture = R"(# every construct
page 0
text 1 20 high "Federal Income Tax Return"   # dictionary words
text 2 1 "{rep 80 ═}"
page 3
text 5 10 data "{window 4 8 20 72}Title: \"quoted\" \\ and \{braces}"
choice 6 12 window "1 Total of the Tax"
choice 7 12 opt=7 "2 Line {arrow} more"
text 8 3 opt=5 "{rep 1 <} is a less-than; @ is fine here; {rep 3 \"}{rep 2 }}{rep 4  }end"
text 9 3 normal "Box ☺ ♥ ░ ═ ß"
field 10 20 A 25 label="Your name"
field 11 20 B 1 protected
field 12 20 Y 1 window supp=0
field 13 20 I 3 opt=2
field 14 20 N 9 supp=5
field 15 20 $ 12 supp=9 label=L62 bind=line62
field 16 20 % 6 opt=15 label="a\"b\\c"
field 17 20 Z 12 label=SSN
field 18 20 @ 8 protected window
field 19 20 X 89 label=é
field 20 1 A 0
page 28
choice 25 80 "Q"
)";

// An item is row, column, a kind byte, its content and 255; "~" ends the screen. Text is kind 10
// and choice 11, with the class in the upper half, so a window choice is 0x2B. Fields use 0 to 9
// for the type. In the $ example, window adds 0x10 to type 5, giving 0x15, and protected adds 0x80
// to width 12, giving 0x8C. A label without supp needs a 0 byte before it, while an explicit
// supp=0 is written even without a label.
TEST(ScreenCompiler, WritesTheRecordBytes) {
  struct TestCase {
    const char* source;
    std::string bytes;
  } cases[] = {
      {"page 2\n", bytes_of({'-', 2, '~'})},
      {"text 1 2 high \"Total Tax\"\n", bytes_of({1, 2, 0x1A, 131, ' ', 135, 255, '~'})},
      // Choices are never dictionary-encoded (a highlighted choice is drawn unexpanded).
      {"choice 3 4 window \"Total\"\n", bytes_of({3, 4, 0x2B, 'T', 'o', 't', 'a', 'l', 255, '~'})},
      {"text 1 1 \"{arrow}{rep 5 ─}\"\n", bytes_of({1, 1, 10, 127, '<', 5, 196, 255, '~'})},
      {"text 1 1 \"{window 3 10 20 70}\"\n",
       std::string("\x01\x01\x0A@,03,10,20,70\xFF~", 18)},
      {"field 3 4 $ 12 protected window supp=5 label=SSN\n",
       bytes_of({3, 4, 0x15, 0x8C, 5, 'S', 'S', 'N', 255, '~'})},
      {"field 3 4 A 7\n", bytes_of({3, 4, 0, 7, 255, '~'})},
      {"field 3 4 Y 1 supp=0\n", bytes_of({3, 4, 2, 1, 0, 255, '~'})},
      {"field 3 4 X 9 label=L\n", bytes_of({3, 4, 9, 9, 0, 'L', 255, '~'})},
      {"field 3 4 @ 9 opt=6\n", bytes_of({3, 4, 0x68, 9, 255, '~'})},
  };
  for (const auto& c : cases) EXPECT_EQ(compile_sys(c.source), c.bytes) << c.source;
}

TEST(ScreenCompiler, DumpCompilesBackToTheSameBytes) {
  std::string first = compile_sys(kFixture);
  // Stops here on failure, since dumping an empty result would say nothing about the round trip.
  ASSERT_FALSE(first.empty());
  std::string source, error;
  ASSERT_TRUE(dump_system(first, source, error)) << error;
  // The bytes are compared, not the sources, because a dump may lay out the same screen
  // differently from the fixture, which has comments and free spacing.
  EXPECT_EQ(compile_sys(source), first) << source;
  // The dump shows the words, not their codes, and keeps the constructs.
  EXPECT_NE(source.find("\"Federal Income Tax Return\""), std::string::npos) << source;
  EXPECT_NE(source.find("{window 4 8 20 72}"), std::string::npos) << source;
  // A field with supp=0 and one without supp have different bytes, so the dump has to keep them
  // apart.
  EXPECT_NE(source.find("supp=0"), std::string::npos) << source;
}

// The file opens with nineteen 4-byte offsets, one for each kind and a last one for the end of the
// file, and the definitions follow in kind order.
TEST(ScreenCompiler, FormFileHasOffsetHeaderAndKindOrder) {
  std::vector<SourceFile> src = form_sources();
  std::swap(src[0], src[17]);                                  // order of the sources is irrelevant
  // This name carries no number, so the form line alone can say that it is kind 4.
  src[3] = SourceFile{"misc.scr", "form 4\npage 1\ntext 3 3 \"four\"\n"};  // kind from a form line
  std::string bytes;
  std::vector<std::string> errors;
  ASSERT_TRUE(compile_forms(src, bytes, errors, false)) << joined(errors);
  // Reads the k-th offset, counted from 1, low byte first. The cast to uint8_t comes before the
  // widening, since a negative char would otherwise spread ones over the upper bytes.
  auto value = [&](int k) {
    uint32_t v = 0;
    for (int b = 0; b < 4; ++b) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[4 * (k - 1) + b])) << (8 * b);
    return v;
  };
  // Nineteen offsets of four bytes make 76, so the first definition begins right after the header.
  EXPECT_EQ(value(1), 76u);
  EXPECT_EQ(value(19), bytes.size());
  for (int k = 1; k <= 18; ++k) {
    ASSERT_LT(value(k), value(k + 1));
    // The byte before the next offset must be the end mark, so definitions touch without a gap;
    // for kind 18 the next offset is the file size.
    EXPECT_EQ(bytes[value(k + 1) - 1], '~') << k;
    Definition def;
    std::string error;
    ASSERT_TRUE(read_definition(bytes, value(k), def, error)) << error;
    // One record is the page and the other its text, which is why the text is read from index 1.
    ASSERT_EQ(def.records.size(), 2u);
    std::string expect = k == 4 ? "four" : "kind " + std::to_string(k);
    EXPECT_EQ(def.records[1].text, expect);
  }
  EXPECT_TRUE(is_forms_file(bytes));
  std::string source, error;
  ASSERT_TRUE(dump_forms(bytes, source, error)) << error;
  std::string again;
  // The dump puts all kinds into one source, so compiling it also tests several form lines in a
  // single file.
  ASSERT_TRUE(compile_forms({SourceFile{"dump.scr", source}}, again, errors, false)) << joined(errors);
  EXPECT_EQ(again, bytes);
}

TEST(ScreenCompiler, FormSetMustNameEachKindOnce) {
  struct TestCase {
    std::vector<SourceFile> sources;
    std::string error;
  } cases[] = {
      {[] {
         // Dropping the last source leaves kind 18 undefined, and no line can be blamed for that.
         auto v = form_sources();
         v.pop_back();
         return v;
       }(),
       "no source defines form 18"},
      {[] {
         // The added source defines kind 3 a second time, and the message must name both files.
         auto v = form_sources();
         v.push_back(SourceFile{"again.scr", "form 3\npage 1\n"});
         return v;
       }(),
       "again.scr:1: form 3 is already defined in 03-F.scr"},
      {[] {
         auto v = form_sources();
         // Index 4 is the source named for kind 5, so its form line contradicts its name.
         v[4].text = "form 6\npage 1\n";
         return v;
       }(),
       "05-F.scr:1: form 6 in a file named for kind 5"},
      {[] {
         auto v = form_sources();
         // Neither the name nor a form line gives a kind, so the first page has no form to belong
         // to.
         v[4] = SourceFile{"plain.scr", "page 1\n"};
         return v;
       }(),
       "plain.scr:1: 'page' before the first form line"},
  };
  for (const auto& c : cases) {
    std::string bytes;
    std::vector<std::string> errors;
    EXPECT_FALSE(compile_forms(c.sources, bytes, errors, false));
    EXPECT_NE(joined(errors).find(c.error), std::string::npos) << c.error << "\n got: " << joined(errors);
  }
}

std::string repeat_lines(int n, const std::string& line) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line;
  return s;
}

// Limits are tested in pairs, the largest accepted value and the first refused one, and the
// message must name the line that went over. Text storage counts the final NUL: 45 texts of 100
// bytes fill the 4500, so even an empty text no longer fits. Ten labels of nine characters and a
// NUL fill the 100 label bytes. Items before any page line belong to page 0, which is why a later
// "page 0" is refused as a repetition.
TEST(ScreenCompiler, RefusesWhatTheLoaderCannotHold) {
  const std::string x99(99, 'x');  // 99 bytes + NUL: 100 bytes of text storage each
  struct TestCase {
    std::string source;
    std::string error;  // "" = accepted
  } cases[] = {
      {repeat_lines(255, "field 3 3 N 5\n"), ""},
      {repeat_lines(256, "field 3 3 N 5\n"), "FIX.scr:256: more than 255 fields in one screen"},
      {repeat_lines(255, "text 3 3 \"a\"\n"), ""},
      {repeat_lines(256, "text 3 3 \"a\"\n"), "FIX.scr:256: more than 255 text items in one screen"},
      {"page 28\n", ""},
      {"page 29\n", "FIX.scr:1: page 29: pages are 0 to 28"},
      {repeat_lines(45, "text 3 3 \"" + x99 + "\"\n"), ""},
      {repeat_lines(45, "text 3 3 \"" + x99 + "\"\n") + "text 3 3 \"\"\n", "FIX.scr:46: text storage over 4500 bytes"},
      {repeat_lines(44, "text 3 3 \"" + x99 + "\"\n") + "text 3 3 \"" + x99 + "x\"\n", "FIX.scr:45: text storage over 4500"},
      {repeat_lines(10, "field 3 3 A 1 label=LABEL6789\n"), ""},
      {repeat_lines(10, "field 3 3 A 1 label=LABEL6789\n") + "field 3 3 A 1 label=L\n",
       "FIX.scr:11: labels over 100 bytes in a system screen file"},
      {"field 3 3 A 89\n", ""},
      {"field 3 3 A 90\n", "FIX.scr:1: width 90: fields are at most 89 wide"},
      {"text 0 3 \"a\"\n", "FIX.scr:1: row 0: rows are 1 to 25"},
      {"field 26 3 A 1\n", "FIX.scr:1: row 26: rows are 1 to 25"},
      {"text 3 0 \"a\"\n", "FIX.scr:1: column 0: columns are 1 to 80"},
      {"choice 3 81 \"a\"\n", "FIX.scr:1: column 81: columns are 1 to 80"},
      {"\n\nfield 3 3 Q 1\n", "FIX.scr:3: unknown field letter 'Q'"},
      {"txt 3 3 \"a\"\n", "FIX.scr:1: unknown keyword 'txt'"},
      {"field 3 3 A 1 hidden\n", "FIX.scr:1: unknown keyword 'hidden'"},
      {"text 3 3 bright \"a\"\n", "FIX.scr:1: unknown keyword 'bright'"},
      {"text 3 3 \"a\\nb\"\n", "FIX.scr:1: bad escape '\\n'"},
      {"text 3 3 \"{bold}\"\n", "FIX.scr:1: unknown {bold}"},
      {"text 3 3 \"a < b\"\n", "FIX.scr:1: a literal '<' cannot be written"},
      {"text 3 3 \"Ç\"\n", "FIX.scr:1: character 'Ç' (byte 128) cannot be written"},
      {"text 3 3 \"⌂\"\n", "FIX.scr:1: character '⌂' (byte 127) cannot be written"},
      {"text 3 3 \"¬\"\n", "(byte 170) cannot be written"},
      {"text 3 3 \"»\"\n", "(byte 175) cannot be written"},
      {"text 3 3 \"\xC2\xA0\"\n", "(byte 255) cannot be written"},
      {"text 3 3 \"░\"\n", ""},  // byte 176 is a plain glyph
      {"text 3 3 \"€\"\n", "outside code page 437"},
      {"text 3 3 \"a\"\ntext 3 3 \"{window 1 1 5 5}\"\n", "FIX.scr:2: {window} belongs at the start"},
      {"text 3 3 \"x{window 1 1 5 5}\"\n", "{window} belongs at the start"},
      {"page 1\nchoice 3 3 \"{window 1 1 5 5}\"\n", "FIX.scr:2: {window} belongs at the start"},
      {"text 3 3 \"{window 5 1 4 5}\"\n", "the window must lie on the screen"},
      {"page 1\ntext 3 3 \"@ home\"\n", "FIX.scr:2: '@' at the start of a page's first text draws a window"},
      {"text 3 3 \"{rep 81 x}\"\n", "the count is 1 to 80"},
      {"text 3 3 \"{rep 2 xy}\"\n", "bad {rep N C}"},
      {"choice 3 3 \"\"\n", "a choice needs a text"},
      {"text 3 3 \"a\n", "FIX.scr:1: unterminated quote"},
      {"page 3\npage 2\n", "FIX.scr:2: page 2 after page 3: pages must come in increasing order"},
      {"text 3 3 \"a\"\npage 0\n", "FIX.scr:2: page 0 after page 0"},
      {"field 3 3 A 1 supp=19\n", "supp=19: form kinds are 0 to 18"},
      {"field 3 3 A 1 window opt=3\n", "'window' and 'opt=N' both given"},
      {"field 3 3 A 1 label=\"\"\n", "empty label"},
      {"form 1\n", "a form line belongs in a form screen source"},
  };
  // A refused source may report more than one error, so the expected text is searched for in all
  // of them. An accepted source must report none.
  for (const auto& c : cases) {
    std::vector<std::string> errors;
    std::string bytes = compile_sys(c.source, &errors);
    if (c.error.empty()) {
      EXPECT_TRUE(errors.empty()) << c.source.substr(0, 60) << "\n" << joined(errors);
    } else {
      EXPECT_NE(joined(errors).find(c.error), std::string::npos)
          << c.source.substr(0, 60) << "\n want: " << c.error << "\n got: " << joined(errors);
      // A refused screen must not yield bytes that a build could write out.
      EXPECT_TRUE(bytes.empty());
    }
  }
}

TEST(ScreenCompiler, FormLimitsCountAsTheLoaderStores) {
  const std::string x99(99, 'x');
  struct TestCase {
    std::string kind7;
    std::string error;
  } cases[] = {
      {"page 1\n" + repeat_lines(68, "text 3 3 \"" + x99 + "\"\n"), ""},
      {"page 1\n" + repeat_lines(68, "text 3 3 \"" + x99 + "\"\n") + "text 3 3 \"\"\n",
       "07-F.scr:70: text storage over 6800 bytes"},
      // 2600 label bytes over all kinds: 260 labels of 9 characters and a NUL, then one more.
      {"page 1\n" + repeat_lines(255, "field 3 3 A 1 label=LABEL6789\n"), ""},
  };
  for (const auto& c : cases) {
    std::string bytes;
    std::vector<std::string> errors;
    bool ok = compile_forms(form_sources(7, c.kind7), bytes, errors, false);
    if (c.error.empty()) EXPECT_TRUE(ok) << joined(errors);
    else EXPECT_NE(joined(errors).find(c.error), std::string::npos) << joined(errors);
  }
  // One screen holds at most 255 fields, so reaching the label limit takes two kinds: 255 labels
  // of 10 bytes in kind 7 make 2550.
  auto src = form_sources(7, "page 1\n" + repeat_lines(255, "field 3 3 A 1 label=LABEL6789\n"));
  // Index 8 is kind 9; its five labels add the last 50 bytes.
  src[8].text = "page 1\n" + repeat_lines(5, "field 3 3 A 1 label=LABEL6789\n");
  std::string bytes;
  std::vector<std::string> errors;
  EXPECT_TRUE(compile_forms(src, bytes, errors, false)) << joined(errors);  // 2600 exactly
  src[8].text += "field 3 3 A 1 label=L\n";
  EXPECT_FALSE(compile_forms(src, bytes, errors, false));
  EXPECT_NE(joined(errors).find("09-F.scr:7: labels of all form screens over 2600 bytes"), std::string::npos)
      << joined(errors);
}

// The data files: each source compiles, its dump compiles to the same bytes, and the build
// put exactly those bytes into the program's home.
TEST(ScreenCompiler, RealDataFilesRoundTrip) {
  const fs::path screens = fs::path(NY92_SOURCE_DIR) / "data/screens";
  for (const char* name : {"NYSCRN1", "NYSCRN2", "NYSCRN3"}) {
    SourceFile src{(screens / (std::string(name) + ".scr")).string(), read_file(screens / (std::string(name) + ".scr"))};
    std::string bytes, dump, error, again;
    std::vector<std::string> errors;
    ASSERT_TRUE(compile_system(src, bytes, errors)) << joined(errors);
    ASSERT_TRUE(dump_system(bytes, dump, error)) << name << ": " << error;
    // Compiling the dump must give the same bytes, which shows that the dump loses nothing the
    // records hold.
    ASSERT_TRUE(compile_system(SourceFile{"dump", dump}, again, errors)) << joined(errors);
    EXPECT_EQ(again, bytes) << name;
    // The build must have run before this test, since the file is read from the build directory.
    // Comparing inside EXPECT_TRUE keeps the binary content out of the failure message.
    EXPECT_TRUE(read_file(fs::path(NY92_BINARY_DIR) / (std::string(name) + ".S92")) == bytes)
        << name << ".S92 in the program's home differs from its compiled source";
  }
  std::vector<SourceFile> forms;
  // The directory gives its files in no fixed order, which does not matter because definitions are
  // written in kind order.
  for (const auto& e : fs::directory_iterator(screens / "forms"))
    if (e.path().extension() == ".scr") forms.push_back(SourceFile{e.path().string(), read_file(e.path())});
  std::string bytes, dump, error, again;
  std::vector<std::string> errors;
  ASSERT_TRUE(compile_forms(forms, bytes, errors)) << joined(errors);
  ASSERT_TRUE(dump_forms(bytes, dump, error)) << error;
  ASSERT_TRUE(compile_forms({SourceFile{"dump", dump}}, again, errors, false)) << joined(errors);
  EXPECT_EQ(again, bytes);
  EXPECT_TRUE(read_file(fs::path(NY92_BINARY_DIR) / "NY92.S92") == bytes)
      << "NY92.S92 in the program's home differs from its compiled sources";
}

// In these bytes 3, 3 is a position and 10 a text. The cut-off cases lack the closing 255 or the
// page number. Kind 12 lies just beyond text and choice, and 169 is a code without a word. An "@"
// must be followed by window numbers, and a "<" by both a count and a character.
TEST(ScreenDump, RefusesWhatASourceCannotSay) {
  struct TestCase {
    std::string bytes;
    std::string error;
  } cases[] = {
      {bytes_of({3, 3, 10, 'a'}), "cut off by the end of the file"},
      {bytes_of({3, 3, 0, 5, 0, 'L'}), "cut off"},
      {bytes_of({'-'}), "cut off"},
      {bytes_of({3, 3, 12, 5, 255, '~'}), "item kind 12 has no source form"},
      {bytes_of({3, 3, 10, 169, 255, '~'}), "text byte 169"},
      {bytes_of({3, 3, 10, '@', 'x', 255, '~'}), "an '@' window"},
      {bytes_of({3, 3, 10, 'a', '<', 3, 255, '~'}), "a '<' without its count"},
  };
  for (const auto& c : cases) {
    std::string out, error;
    EXPECT_FALSE(dump_system(c.bytes, out, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << c.error << " got: " << error;
  }
}

// expand_str leaves its result in the global taxval. A code with a word gives the word, 127 gives
// the three-character arrow, and other codes give the single character itself, including 169 and
// 170, which lie among the words but have none.
TEST(Dictionary, ExpandsCodesIntoTaxval) {
  struct TestCase {
    int code;
    std::string text;
  } cases[] = {
      {127, "\xCD\xCD\x10"}, {128, "Federal"}, {131, "Total"}, {133, " of "}, {175, "tax"},
      {169, "\xA9"},         {170, "\xAA"},    {65, "A"},      {126, "~"},    {176, "\xB0"}, {255, "\xFF"},
  };
  for (const auto& c : cases) {
    // The old content must be replaced and ended properly, or the rest of "junk" would follow a
    // one-character result.
    std::strcpy(taxval, "junk");
    expand_str(c.code);
    EXPECT_EQ(std::string(taxval), c.text) << c.code;
  }
}

// Codes 128 to 175 are 48 places, and the two without a word leave 46.
TEST(Dictionary, HoldsFortySixWordsAndEncodesLongestFirst) {
  int words = 0;
  for (int code = kDictFirst; code <= kDictLast; ++code) {
    const char* w = dict_words[code - kDictFirst];
    if (code == 169 || code == 170) {
      EXPECT_STREQ(w, "") << code;
      continue;
    }
    ++words;
    // A word takes one byte when encoded, so a word of a single character would save nothing.
    EXPECT_GE(std::strlen(w), 2u) << code;
    EXPECT_LE(std::strlen(w), 11u) << code;
    // Words must be plain text: "<" would start a repetition, and a byte from 127 up could be
    // taken for a code.
    for (const char* p = w; *p; ++p) EXPECT_TRUE(*p >= 32 && *p < 127 && *p != '<') << code;
  }
  EXPECT_EQ(words, 46);
  // Trying "Print" first would also decode correctly but take more bytes, so only a check of the
  // exact code shows which word was preferred.
  EXPECT_EQ(dict_encode("Printer"), std::string(1, static_cast<char>(171)));  // not "Print" + "er"
  EXPECT_EQ(dict_encode("Print"), std::string(1, static_cast<char>(146)));
  for (std::string s : {"Total Federal Income of the Taxpayer", "Taxes", "xyz", "", "New York Nonresident"}) {
    std::string back;
    // Decoding replaces each code that has a word and keeps other bytes. The unsigned loop
    // variable matters, since codes from 128 up would be negative as a signed char.
    for (unsigned char b : dict_encode(s)) back += dict_word(b) ? dict_word(b) : std::string(1, static_cast<char>(b));
    EXPECT_EQ(back, s);
  }
}

}  // namespace
