// Screen loading on real files in temporary drives: records into the arrays, page tables,
// the slot-0 and form-screen paths with their drive fallbacks, swapping through the memory
// pool, refusal of files the arrays cannot hold, type codes, file names and init_input.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "forms/NYroot.h"
#include "host_temp_dir.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/memory.h"
#include "platform/video.h"
#include "forms/scnhdlr_load.h"
#include "screen/scrsrc.h"
#include "shell/begin1.h"

using namespace ny92;
namespace pf = ny92::platform;
using ny92::test::TempDir;

namespace {

// Takes ints so that a record can hold NULs and values above 127, such as the closing 255. The
// cast keeps the low eight bits, and appending byte by byte keeps a zero from ending the string
// early.
std::string bytes_of(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s += static_cast<char>(b);
  return s;
}

std::string repeat(int n, const std::string& s) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class Loader : public ::testing::Test {
 protected:
  // The loader works on global tables, so each test starts by emptying the form table, the label
  // pointers and the swap state. The drive directories are created first because dos_init is given
  // their paths, and the pool is allocated after mem_reset so that its segment belongs to the new
  // memory state.
  void SetUp() override {
    pf::set_backend(std::make_unique<pf::HeadlessBackend>());
    pf::video_reset({});
    for (const char* d : {"c", "a", "b"}) std::filesystem::create_directories(tmp.path() / d);
    ASSERT_TRUE(pf::dos_init(tmp.path() / "c", "A=" + (tmp.path() / "a").string() + ",B=" + (tmp.path() / "b").string()));
    for (auto& f : form) f = table4{};
    frminmem = 0;
    diskflag = 0;
    form_lblptr = form_lblbuff;
    menu_lblptr = menu_lblbuff;
    std::strcpy(screen, "NYSCRN1.S92");
    pf::mem_reset();
    uint16_t seg = 0;
    int err = 0;
    uint32_t largest = 0;
    ASSERT_TRUE(pf::mem_alloc(kPool, seg, err, largest));
    // The loader's pool is described by a start segment and the room left in it. Both count in
    // 16-byte units, so 2000 of them are 32000 bytes.
    mem_start = seg;
    mem_avail = kPool;
  }
  // The globals outlive the fixture, so slots, label pointer and drive flag are put back for
  // whatever runs next in the same program.
  void TearDown() override {
    for (auto& f : form) f = table4{};
    frminmem = 0;
    diskflag = 0;
    form_lblptr = form_lblbuff;
  }

  // Writes a host file on drive "c", "a" or "b".
  void put(const char* drive, const std::string& name, const std::string& bytes) {
    tmp.put(std::string(drive) + "/" + name, bytes);
  }
  void remove(const char* drive, const std::string& name) {
    std::filesystem::remove(tmp.path() / drive / name);
  }

  static std::string system_file(const std::string& source) {
    std::string bytes;
    std::vector<std::string> errors;
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void. The first compiler error is printed with the failure.
    EXPECT_TRUE(scrsrc::compile_system({"T.scr", source}, bytes, errors)) << (errors.empty() ? "" : errors[0]);
    return bytes;
  }

  // NY92.S92 bytes with the given sources for some kinds (the others: one text "kind K"),
  // and the offsets stored into the catalogue as init_forms would.
  static std::string forms_file(const std::map<int, std::string>& kinds) {
    std::vector<scrsrc::SourceFile> src;
    for (int k = 1; k <= 18; ++k) {
      auto it = kinds.find(k);
      std::string body = it != kinds.end() ? it->second : "page 1\ntext 3 3 \"kind " + std::to_string(k) + "\"\n";
      src.push_back({"form" + std::to_string(k), "form " + std::to_string(k) + "\n" + body});
    }
    std::string bytes;
    std::vector<std::string> errors;
    EXPECT_TRUE(scrsrc::compile_forms(src, bytes, errors, false)) << (errors.empty() ? "" : errors[0]);
    for (int k = 1; k <= 18; ++k) {
      uint32_t v = 0;
      // Reads the little-endian offset of kind k from the table at the front of the file: kind 4
      // is in bytes 12 to 15, low byte first. Without the step through uint8_t a byte above 127
      // could be sign-extended and set all the higher bits.
      for (int b = 0; b < 4; ++b) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[4 * (k - 1) + b])) << (8 * b);
      // A side effect on the global table: every call replaces the offsets of all 18 kinds, so the
      // file a test reads must fit the offsets of the latest call.
      form[k].scroffset = static_cast<int32_t>(v);
    }
    return bytes;
  }

  static constexpr uint16_t kPool = 2000;
  TempDir tmp;
};

// Four texts and four fields, three of each on page 1 and one of each on page 3. Leaving out page
// 2 makes a gap that the page tables have to bridge.
const char* const kMenu = R"(page 1
text 1 20 high "Total Tax"
choice 5 10 window "1 Work"
text 6 10 opt=5 "five"
field 7 10 $ 12 protected window supp=5 label=L62
field 8 10 A 20 opt=2
field 9 10 Y 1 supp=3
page 3
text 2 2 data "x"
field 10 10 @ 6 label=SSN
)";

TEST_F(Loader, FillsTheSlotArraysAndPageTables) {
  put("c", "NYSCRN1.S92", system_file(kMenu));
  int16_t dummy = 0;
  duser[0].uval.ival = &dummy;  // bound by the caller; the loader leaves it alone
  ASSERT_EQ(load_forms(0), 1);
  EXPECT_EQ(form[0].inuse, 1);
  EXPECT_EQ(actd, duser);
  const table4& f = form[0];
  // dsize and tsize hold the index of the last record, not a count: four fields and four texts
  // both give 3.
  EXPECT_EQ(f.dsize, 3);
  EXPECT_EQ(f.tsize, 3);
  EXPECT_EQ(f.lpg, 3);
  // dpg[p] is the index of the first field of page p, and the page ends before dpg[p + 1]. Page 1
  // covers 0 to 2, page 2 runs from 3 to 3 and so holds nothing, and page 3 covers index 3 alone.
  // tpg does the same for texts.
  EXPECT_EQ(f.dpg[1], 0);
  EXPECT_EQ(f.dpg[2], 3);  // page 2 is not in the file: empty
  EXPECT_EQ(f.dpg[3], 3);
  EXPECT_EQ(f.dpg[4], 4);
  EXPECT_EQ(f.tpg[2], 3);
  EXPECT_EQ(f.tpg[3], 3);
  EXPECT_EQ(f.tpg[4], 4);
  EXPECT_EQ(f.dpg[29], 4);  // and so is every page after the last

  // style packs the row into the low bits and the colour class from bit 6 up, with a flag for
  // choices between them. Row 1 in class 1 gives 1 + 64 = 65; the text on row 2 in class 3 gives 2
  // + 192 = 194.
  EXPECT_EQ(tuser[0].style, 1 | 1 << 6);
  EXPECT_EQ(std::string(tuser[0].text), "\x83 \x87");  // stored with dictionary codes
  EXPECT_EQ(tuser[1].style, 5 | kChoiceFlag | 2 << 6);
  EXPECT_STREQ(tuser[1].text, "1 Work");
  EXPECT_EQ(tuser[2].style, 6) << "option 5 gives colour class 0";
  EXPECT_EQ(tuser[3].style, 2 | 3 << 6);
  // The first text takes three stored bytes and a NUL, so the second starts at offset 4, not at 10
  // as the nine letters of "Total Tax" would need.
  EXPECT_EQ(tuser[1].text, tuser[0].text + 4);  // texts packed, each with its NUL

  // The low four bits carry the type code, 5 for "$"; the window and protected marks are separate
  // bits on top, which is why decode_type can ignore them.
  EXPECT_EQ(duser[0].dcode, 5 | kWindowField | kProtected);
  EXPECT_EQ(duser[0].len, 12);
  EXPECT_EQ(duser[0].supform, 5);
  EXPECT_STREQ(duser[0].label, "L62");
  EXPECT_EQ(duser[0].uval.ival, &dummy);
  EXPECT_EQ(duser[1].dcode, 0) << "option 2 is not a window field";
  EXPECT_EQ(duser[1].label, nullptr);
  EXPECT_EQ(duser[2].supform, 3);
  EXPECT_EQ(duser[2].label, nullptr);
  EXPECT_EQ(decode_type(duser[3].dcode), '@');
  EXPECT_STREQ(duser[3].label, "SSN");
  // Slot 0 keeps its labels in the menu buffer, apart from the buffer the form kinds share. The
  // first label starts that buffer, and labeloff remembers where the slot's labels begin.
  EXPECT_EQ(duser[0].label, menu_lblbuff);
  EXPECT_EQ(f.labeloff, menu_lblbuff);
}

TEST_F(Loader, DefinitionWithoutItemsHasSizes255) {
  // With no records the last index would be -1, which shows as 255 in eight bits. Code that loops
  // up to dsize or tsize must treat 255 as empty. The bare page marks still count towards lpg.
  put("c", "NYSCRN1.S92", system_file("page 1\npage 4\n"));
  ASSERT_EQ(load_forms(0), 1);
  EXPECT_EQ(form[0].dsize, 255);
  EXPECT_EQ(form[0].tsize, 255);
  EXPECT_EQ(form[0].lpg, 4);
}

TEST_F(Loader, SlotZeroIsReadOnceUntilInuseIsCleared) {
  put("c", "NYSCRN1.S92", system_file(kMenu));
  ASSERT_EQ(load_forms(0), 1);
  remove("c", "NYSCRN1.S92");
  EXPECT_EQ(load_forms(0), 1) << "second load must not read the file";
  EXPECT_EQ(form[0].dsize, 3);
  // inuse is what marks slot 0 as loaded. Clearing it forces a read, and the failed read leaves it
  // at 0, so the next call tries again.
  form[0].inuse = 0;
  EXPECT_EQ(load_forms(0), 0);  // now it reads, and the file is gone from C: and B:
  EXPECT_EQ(form[0].inuse, 0);
  // Slot 0 falls back to drive B:, and diskflag records that the fallback was used. This file has
  // a single field, hence a last index of 0.
  put("b", "NYSCRN1.S92", system_file("page 1\nfield 3 3 A 1\n"));
  EXPECT_EQ(load_forms(0), 1);
  EXPECT_EQ(form[0].dsize, 0);
  EXPECT_EQ(diskflag, 1);
}

TEST_F(Loader, SwitchingBackIsServedFromThePool) {
  put("c", "NY92.S92",
      forms_file({{4, "page 1\ntext 3 3 \"four\"\nfield 5 5 A 9 label=L4\nfield 6 5 N 5\n"},
                  {5, "page 1\ntext 3 3 \"five\"\ntext 4 3 \"5\"\nfield 5 5 $ 9 label=L5\n"}}));
  ASSERT_EQ(load_forms(4), 1);
  EXPECT_EQ(frminmem, 4);
  EXPECT_STREQ(tsupp[0].text, "four");
  ASSERT_EQ(load_forms(5), 1);
  EXPECT_STREQ(tsupp[0].text, "five");
  const table4& f4 = form[4];
  ASSERT_NE(f4.textseg, 0);
  // What kind 4 takes in the pool: "four" with its NUL is 5 bytes, followed by one text record and
  // two field records. The offsets checked below follow that order, and the total is rounded up to
  // whole 16-byte units.
  size_t text = 5, items = 1 * sizeof(textitem), fields = 2 * sizeof(table1a);
  EXPECT_EQ(f4.buffsize, text);
  EXPECT_EQ(mem_avail, kPool - (text + items + fields + 15) / 16);
  EXPECT_EQ(f4.tarroff, text);
  EXPECT_EQ(f4.dataoff, text + items);

  // With the file renamed a read from disk would fail, so both switches below can succeed only
  // from the saved copies. diskflag staying 0 also shows that no other drive was tried.
  std::filesystem::rename(tmp.path() / "c/NY92.S92", tmp.path() / "c/NY92.OLD");
  ASSERT_EQ(load_forms(4), 1) << "served from the pool, no file needed";
  EXPECT_EQ(frminmem, 4);
  EXPECT_STREQ(tsupp[0].text, "four");
  EXPECT_EQ(form[4].dsize, 1);
  EXPECT_STREQ(dsupp[0].label, "L4");
  EXPECT_EQ(decode_type(dsupp[1].dcode), 'N');
  ASSERT_EQ(load_forms(5), 1);
  EXPECT_STREQ(tsupp[1].text, "5");
  EXPECT_STREQ(dsupp[0].label, "L5");
  EXPECT_EQ(diskflag, 0);
}

TEST_F(Loader, WithoutPoolRoomTheScreenIsReread) {
  // With no units left the outgoing form cannot be saved, so textseg stays 0 and going back to it
  // needs the file.
  mem_avail = 0;
  put("c", "NY92.S92", forms_file({}));
  ASSERT_EQ(load_forms(4), 1);
  ASSERT_EQ(load_forms(5), 1);
  EXPECT_EQ(form[4].textseg, 0);
  // Kept to show that reading kind 4 a second time does not append its labels again.
  char* labels = form_lblptr;
  ASSERT_EQ(load_forms(4), 1);
  EXPECT_STREQ(tsupp[0].text, "kind 4");
  EXPECT_EQ(form_lblptr, labels);
  remove("c", "NY92.S92");
  EXPECT_EQ(load_forms(5), 0);
  EXPECT_EQ(frminmem, 0) << "a failed load leaves no form in memory";
  EXPECT_EQ(load_forms(5), 0) << "and is not reported as loaded next time";
}

TEST_F(Loader, FormScreensFallBackToDriveAForGood) {
  put("a", "NY92.S92", forms_file({{5, "page 1\ntext 3 3 \"five on A\"\n"}}));
  ASSERT_EQ(load_forms(4), 1);
  EXPECT_EQ(diskflag, 1);
  EXPECT_STREQ(tsupp[0].text, "kind 4");
  // The two texts differ in one letter only, so the offset this call stores for kind 5 still fits
  // the file on A:. Although C: now has the file, diskflag is set and A: is read.
  put("c", "NY92.S92", forms_file({{5, "page 1\ntext 3 3 \"five on C\"\n"}}));
  ASSERT_EQ(load_forms(5), 1);
  EXPECT_STREQ(tsupp[0].text, "five on A");
}

TEST_F(Loader, MainFormKindsCountAsInUse) {
  put("c", "NY92.S92", forms_file({}));
  ASSERT_EQ(load_forms(2), 1);
  EXPECT_EQ(form[2].inuse, 1);
  ASSERT_EQ(load_forms(7), 1);
  EXPECT_EQ(form[7].inuse, 0);
}

TEST_F(Loader, FormLabelsAreAppendedOncePerKind) {
  mem_avail = 0;
  put("c", "NY92.S92", forms_file({{4, "page 1\nfield 5 5 A 9 label=L4\nfield 6 5 A 9 label=SSN\n"},
                                   {5, "page 1\nfield 5 5 A 9 label=FIVE\n"}}));
  ASSERT_EQ(load_forms(4), 1);
  EXPECT_EQ(form[4].labeloff, form_lblbuff);
  // Each label takes its length plus a NUL: "L4" and "SSN" need 3 + 4 = 7 bytes, and "FIVE" adds 5
  // to reach 12. labeloff keeps the start of each kind's share, so a reread writes to the same
  // place.
  EXPECT_EQ(form_lblptr, form_lblbuff + 7);
  ASSERT_EQ(load_forms(5), 1);
  EXPECT_EQ(form[5].labeloff, form_lblbuff + 7);
  EXPECT_EQ(form_lblptr, form_lblbuff + 12);
  ASSERT_EQ(load_forms(4), 1);  // reread: same place, nothing appended
  EXPECT_EQ(dsupp[1].label, form_lblbuff + 3);
  EXPECT_EQ(form_lblptr, form_lblbuff + 12);
}

// Records the arrays cannot hold are refused, with the entry's counts unchanged.
TEST_F(Loader, RefusesFilesTheArraysCannotHold) {
  // A record is row, column and a code byte, then the text or the field width with its optional
  // extras, closed by 255. Code 10 marks a text here, while the fields use type codes 0 and 4.
  const std::string text_item = bytes_of({3, 3, 10, 'a', 255});
  const std::string field = bytes_of({3, 3, 4, 5, 255});
  // Both helpers make a payload of n bytes that needs n + 1 in memory because of its NUL. That is
  // why 4499 text bytes pass and 4500 do not, and likewise 99 and 100 for a label.
  auto text_of = [](size_t n) { return bytes_of({3, 3, 10}) + std::string(n, 'x') + bytes_of({255}); };
  auto label_of = [](size_t n) { return bytes_of({3, 3, 0, 5, 0}) + std::string(n, 'L') + bytes_of({255}); };
  struct TestCase {
    const char* what;
    int kind;
    std::string bytes;
    int expect;
  } cases[] = {
      {"255 text items", 0, repeat(255, text_item), 1},
      {"256 text items", 0, repeat(256, text_item), 0},
      {"255 fields", 0, repeat(255, field), 1},
      {"256 fields", 0, repeat(256, field), 0},
      {"a form kind's 73 fields", 4, repeat(73, field), 1},
      {"74 fields for a form kind of 73 (its flag table and field table)", 4, repeat(74, field), 0},
      {"page 28", 0, bytes_of({'-', 28}), 1},
      {"page 29", 0, bytes_of({'-', 29, '~'}), 0},
      {"4499 text bytes", 0, text_of(4499), 1},
      {"4500 text bytes and a NUL", 0, text_of(4500), 0},
      {"6799 form text bytes", 4, text_of(6799), 1},
      {"6800 form text bytes", 4, text_of(6800), 0},
      {"99-byte label", 0, label_of(99), 1},
      {"100-byte label and a NUL", 0, label_of(100), 0},
      {"width 89", 0, bytes_of({3, 3, 0, 0x80 | 89, 255}), 1},
      {"width 90", 0, bytes_of({3, 3, 0, 90, 255}), 0},
      {"row 0", 0, bytes_of({0, 3, 10, 255}), 0},
      {"row 26", 0, bytes_of({26, 3, 0, 1, 255}), 0},
      {"column 0", 0, bytes_of({3, 0, 10, 255}), 0},
      {"column 81", 0, bytes_of({3, 81, 10, 255}), 0},
      {"text cut off", 0, bytes_of({3, 3, 10, 'a'}), 0},
      {"field cut off", 0, bytes_of({3, 3, 0, 5}), 0},
      {"label cut off", 0, bytes_of({3, 3, 0, 5, 2, 'L'}), 0},
      {"page cut off", 0, bytes_of({'-'}), 0},
  };
  for (const auto& c : cases) {
    // A fresh entry also sets scroffset to 0, so the raw bytes are read from the start of the
    // file, and it clears labeloff. The odd counts set next are marks that a refused load must
    // leave as they are.
    form[c.kind] = table4{};
    form[c.kind].dsize = 42;
    form[c.kind].tsize = 43;
    form[c.kind].lpg = 7;
    form[c.kind].dpg[1] = 9;
    form_lblptr = form_lblbuff;
    put("c", "BAD.S92", c.bytes);
    ASSERT_EQ(load_screen(c.kind, "BAD.S92"), c.expect) << c.what;
    if (c.expect == 0) {
      EXPECT_EQ(form[c.kind].dsize, 42) << c.what;
      EXPECT_EQ(form[c.kind].tsize, 43) << c.what;
      EXPECT_EQ(form[c.kind].lpg, 7) << c.what;
      EXPECT_EQ(form[c.kind].dpg[1], 9) << c.what;
      EXPECT_EQ(form[c.kind].labeloff, nullptr) << c.what;
      EXPECT_EQ(form_lblptr, form_lblbuff) << c.what;
    }
  }
  // The shared form label storage: labels must fit behind what other kinds already hold.
  form[6] = table4{};
  // Ten bytes are left. A label of 10 needs 11 with its NUL and is refused, while one of 9 fills
  // the storage exactly and leaves the pointer at its end.
  form_lblptr = form_lblbuff + kFormLabelBytes - 10;
  put("c", "BAD.S92", label_of(10));
  EXPECT_EQ(load_screen(6, "BAD.S92"), 0);
  put("c", "BAD.S92", label_of(9));
  EXPECT_EQ(load_screen(6, "BAD.S92"), 1);
  EXPECT_EQ(form_lblptr, form_lblbuff + kFormLabelBytes);
  // A missing file and a failed seek.
  EXPECT_EQ(load_screen(0, "NONE.S92"), 0);
  // BAD.S92 exists at this point, so the refusal comes from seeking before the start of the file
  // and not from opening it.
  form[0].scroffset = -5;
  EXPECT_EQ(load_screen(0, "BAD.S92"), 0);
}

// The expected codes are sums: a "Y" for protected adds 0x80, option 1 adds 0x40, and the letter
// gives the low bits. Protected "X" with option 1 is 0x80 + 0x40 + 9 = 0xC9. A small "y" does not
// protect, options 2 and 5 add nothing, and an unknown letter such as "Q" is coded like "X".
TEST(TypeCodes, EncodeAndDecode) {
  struct TestCase {
    char prot;
    int option;
    char letter;
    uint8_t dcode;
  } cases[] = {
      {'N', 0, 'A', 0x00}, {'Y', 0, '$', 0x85}, {'N', 1, '%', 0x46}, {'N', 2, 'Z', 0x07},
      {'Y', 1, 'X', 0xC9}, {'N', 5, 'I', 0x03}, {'N', 0, 'Q', 0x09}, {'y', 0, 'B', 0x01},
  };
  for (const auto& c : cases)
    EXPECT_EQ(encode(c.prot, c.option, c.letter), c.dcode) << c.prot << c.option << c.letter;
  // The position in this string is the type code. Codes 10 to 15 have no letter of their own and
  // decode as "X".
  const char* letters = "ABYIN$%Z@XXXXXXX";
  for (int code = 0; code < 16; ++code) {
    EXPECT_EQ(decode_type(static_cast<uint8_t>(code)), letters[code]) << code;
    EXPECT_EQ(decode_type(static_cast<uint8_t>(code | kWindowField | kProtected)), letters[code]) << code;
  }
}

// Blanks are dropped from all parts, inside them as well as at the ends. A backslash is put after
// the directory unless it is empty or already ends in a colon or a backslash.
TEST(FileNames, BuildFname) {
  struct TestCase {
    const char *dir, *name, *ext, *expect;
  } cases[] = {
      {"B:", "TEMP!", ".S92", "B:TEMP!.S92"},
      {"C:\\", "TEMP!", ".S92", "C:\\TEMP!.S92"},
      {"C:\\TAX", "TEMP!", ".S92", "C:\\TAX\\TEMP!.S92"},
      {"C:\\TAX                   ", "TEMP!", ".S92", "C:\\TAX\\TEMP!.S92"},
      {" C: \\T AX ", "TE MP!  ", " .S92", "C:\\TAX\\TEMP!.S92"},
      {"C:\\TAX\\", "TEMP!", ".S92", "C:\\TAX\\TEMP!.S92"},
      {"", "NY92", ".S92", "NY92.S92"},
      {"D:\\A", "X", "", "D:\\A\\X"},
  };
  for (const auto& c : cases) {
    char dst[40];
    build_fname(dst, c.dir, c.name, c.ext);
    EXPECT_STREQ(dst, c.expect) << "[" << c.dir << "]";
  }
  // The result is cut to fit the array: seven characters and the NUL fill all 8 bytes.
  char small[8];
  build_fname(small, "C:\\TAX", "TEMP!", ".S92");
  EXPECT_STREQ(small, "C:\\TAX\\");
}

TEST_F(Loader, InitInputBlanksEachLetter) {
  put("c", "NY92.S92",
      forms_file({{4, "page 1\nfield 3 3 A 5\nfield 4 3 B 1\nfield 5 3 Y 1\nfield 6 3 I 3\n"
                      "field 7 3 N 5\nfield 8 3 $ 9\nfield 9 3 X 9 protected\n"}}));
  ASSERT_EQ(load_forms(4), 1);
  struct {
    char a[8];
    char b[2], y[2];
    int16_t i;
    int32_t n, d, x;
  } rec;
  // The filler shows which bytes init_input writes: for the five-wide A field five blanks and a
  // NUL, so a[6] keeps its "#", and for B and Y one character without a NUL.
  std::memset(&rec, '#', sizeof rec);
  // In the order of the fields on the screen, since the loop binds pointer k to field k.
  void* ptrs[] = {rec.a, rec.b, rec.y, &rec.i, &rec.n, &rec.d, &rec.x};
  for (int k = 0; k < 7; ++k) {
    dsupp[k].uval.any = ptrs[k];
    // The high bit makes each entry nonzero, including the one for k = 0, so that the clearing can
    // be seen for all seven.
    actp[k] = static_cast<uint8_t>(0x80 | k);
  }
  init_input(4);
  EXPECT_EQ(std::string(rec.a), "     ");
  EXPECT_EQ(rec.a[6], '#');
  EXPECT_EQ(rec.b[0], ' ');
  EXPECT_EQ(rec.b[1], '#') << "one character only";
  EXPECT_EQ(rec.y[0], '_');
  EXPECT_EQ(rec.y[1], '#');
  EXPECT_EQ(rec.i, 0);
  EXPECT_EQ(rec.n, 0);
  EXPECT_EQ(rec.d, 0);
  EXPECT_EQ(rec.x, 0);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(actp[k], 0) << k;
}

}  // namespace
