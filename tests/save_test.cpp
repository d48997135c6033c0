// The return file: round trips of every form kind on the real screens with every field filled,
// two NYC-203 copies through the temporary file, flagged blank texts, zero amounts with the
// override bit and an empty attached copy; the exact bytes of each record; the header rule
// that recomputes; the loader's refusals (message 28) as a table of crafted files; file names;
// the save screen and the question about an existing file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "calc/recalc0.h"
#include "platform/process.h"
#include "save_fixture.h"
#include "screen/keycodes.h"
#include "forms/scnhdlr_load.h"
#include "shell/begin1.h"

using namespace ny92;
using ny92::testing::ReturnPicture;
using ny92::testing::SaveFixture;
namespace pf = ny92::platform;

namespace {

// ---- records as the file holds them ------------------------------------------------------------

std::string le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
// The int64_t parameter lets values above the signed 32-bit range pass unchanged. Negative ones
// come out as two's complement, so -1 gives FF FF FF FF.
std::string le32(int64_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
// Appends n pad characters and then cuts to n, so a short text is filled and a long one loses its
// tail. The result is n bytes in both cases, which the fixed offsets in the records rely on.
std::string padded(const std::string& s, size_t n, char pad = ' ') { return (s + std::string(n, pad)).substr(0, n); }

// Records built by appending (operator+ chains of chars and strings draw a false -Wrestrict).
std::string rec_H(const std::string& date, const std::string& time, const std::string& desc) {
  // The stored length counts its own two bytes and the type: 2 + 1 + 8 + 5 + 25 = 41.
  std::string s = le16(41);
  s.append("H").append(padded(date, 8)).append(padded(time, 5)).append(padded(desc, 25));
  return s;
}
// Builds the 38 bytes of a copy's entry: six single bytes, the label with its NUL at 6 to 9, next
// and lvl at 10 and 11, formid with its NUL at 12 to 32, a zero filler at 33 and diskadr at 34.
// The default diskadr of -1 stands for a copy that has no place in the temporary file.
std::string entry_bytes(int aform, int copy, int supf, int supc, int supl, int supl2, const std::string& label,
                        int next, int lvl, const std::string& formid, int32_t diskadr = -1) {
  std::string s;
  for (int b : {aform, copy, supf, supc, supl, supl2}) s.push_back(static_cast<char>(b));
  // The label is filled with NULs but formid with blanks, so the two paddings can't be swapped
  // without breaking the byte comparison.
  s.append(padded(label, 3, '\0')).push_back('\0');
  s.push_back(static_cast<char>(next));
  s.push_back(static_cast<char>(lvl));
  s.append(padded(formid, 20)).push_back('\0');
  s.push_back('\0');
  s.append(le32(diskadr));
  return s;
}
std::string rec_F(const std::string& entry) {
  // 41 again, this time 3 bytes of head and the 38 of the entry.
  std::string s = le16(41);
  s.append("F").append(entry);
  return s;
}
// The head takes 7 bytes: length 2, type 1, field 2, dcode 1 and flag 1. A 4-byte amount therefore
// makes a record of 11, and an empty value one of exactly 7. The type can be changed to check how
// the loader treats letters other than D.
std::string rec_D(int field, int dcode, int flag, const std::string& value, char type = 'D') {
  std::string s = le16(7 + static_cast<int>(value.size()));
  s.push_back(type);
  s.append(le16(field));
  s.push_back(static_cast<char>(dcode));
  s.push_back(static_cast<char>(flag));
  s.append(value);
  return s;
}
// A record of any length field, type and bytes.
std::string rec_raw(int len, char type, const std::string& rest) {
  // The length is written as given and not checked against rest, so a test can claim more or fewer
  // bytes than follow.
  std::string s = le16(len);
  s.push_back(type);
  s.append(rest);
  return s;
}
// The length says 3 although 146 bytes follow: the block of carried values lies outside the
// counted length, and a reader has to know its size from the type.
std::string rec_S(const std::string& block = std::string(146, '\0')) {
  std::string s = le16(3);
  s.append("S").append(block);
  return s;
}

// The main IT-201 entry and a NYC-203 copy on its line 106, as the writer stores them.
std::string main_entry() { return entry_bytes(1, 1, 0, 0, 0, 0, "   ", 0, 0, ""); }
std::string city_entry(int copy, int next) { return entry_bytes(9, copy, 1, 1, 106, 106, "62", next, 1, ""); }

// One record of a file: its type and its bytes (the S record with its block).
struct Record {
  char type;
  std::string bytes;
};
std::vector<Record> records(const std::string& file) {
  std::vector<Record> out;
  for (size_t at = 0; at + 3 <= file.size();) {
    size_t len = static_cast<unsigned char>(file[at]) | static_cast<unsigned char>(file[at + 1]) << 8;
    char type = file[at + 2];
    if (type == 'S') len += 146;
    out.push_back({type, file.substr(at, len)});
    at += len;
  }
  return out;
}

// ---- screens -------------------------------------------------------------------------------------

// Test screens: IT-201 with 140 numbered amount fields, and a NYC-203 whose fields 0 to 24
// take every letter: B Y Y A A I B B B B I A A A A A B B B, then N $ % Z @ X on nyc1 to nyc6.
std::string typed_screens() {
  std::string city = "page 1\n";
  const char* fields[] = {"B 1", "Y 1", "Y 1", "A 8",  "A 8",  "I 2",  "B 1",  "B 1",  "B 1",
                          "B 1", "I 3", "A 25", "A 20", "A 25", "A 11", "A 20", "B 1",  "B 1",
                          "B 1", "N 8", "$ 12", "% 8",  "Z 12", "@ 12", "X 12"};
  // Fields 0 to 19 fill rows 3 to 22 at column 10. Field 20 starts again at row 3, now at column
  // 50, so no two fields share a place.
  for (int i = 0; i < 25; ++i)
    city.append("field ").append(std::to_string(3 + i % 20)).append(i < 20 ? " 10 " : " 50 ").append(fields[i]).append("\n");
  return ny92::testing::forms_file({{1, ny92::testing::numbered_fields(140)},
                                    {9, city},
                                    {17, "page 1\nfield 3 10 A 40\nfield 4 10 $ 12\nfield 5 10 A 40\n"
                                         "field 6 10 A 30\nfield 6 50 $ 12\n"}});
}

// Tests on the real screens, where the point is that the actual forms survive a save and recall.
// The fixed clock keeps the date and time in the header the same from run to run.
class SaveReal : public SaveFixture {
 protected:
  void SetUp() override { setup_home_at_fixed_clock(ny92::testing::home_file("NY92.S92")); }
};

// Tests on the small screens of typed_screens, whose field numbers and types are known here, so
// records can be written by hand and compared byte by byte.
class SaveTyped : public SaveFixture {
 protected:
  void SetUp() override { setup_home_at_fixed_clock(typed_screens()); }

  // Writes bytes as E:\CRAFTED.NY2 and recalls it with a fresh memory.
  int recall_bytes(const std::string& bytes) {
    // The file is written first, then memory is forgotten, so nothing left by an earlier case can
    // make a crafted file look loaded. forget also sets cfile to the name that recall opens.
    tmp.put("e/CRAFTED.NY2", bytes);
    forget("CRAFTED");
    errflag = 0;
    return recall();
  }
};

void expect_same(const ReturnPicture& a, const ReturnPicture& b) {
  // Lines are compared by index, so the sizes must agree first. A failed ASSERT leaves only this
  // helper and the calling test goes on, while EXPECT in the loop reports every differing line in
  // one run.
  ASSERT_EQ(a.lines.size(), b.lines.size());
  for (size_t i = 0; i < a.lines.size(); ++i) EXPECT_EQ(a.lines[i], b.lines[i]) << "line " << i;
}

// Distinct values in every member of fSAVE.
void fill_fsave() {
  int32_t* numbers[] = {&fSAVE.sv_minstate, &fSAVE.sv_mincity, &fSAVE.sv_rescred, &fSAVE.sv_rescarry,
                        &fSAVE.sv_atta1};
  // One counter runs through all the numbers and the factor changes by group: the single values
  // are 101000 to 105000, sv_attcred starts at 106 * -7 = -742 and sv_estpay at 111 * 3 = 333. Two
  // members exchanged by the save would show up in the picture.
  int32_t v = 101;
  for (int32_t* p : numbers) *p = v++ * 1000;
  for (int32_t& x : fSAVE.sv_attcred) x = v++ * -7;
  for (int32_t& x : fSAVE.sv_estpay) x = v++ * 3;
  // The arrays become plain pointers in this list and lose their size, hence the fixed 3 in the
  // inner loop.
  for (int32_t* a : {fSAVE.sv_nyctax, fSAVE.sv_yktax, fSAVE.sv_nycwages, fSAVE.sv_ykwages, fSAVE.sv_nycse, fSAVE.sv_ykse})
    for (int i = 0; i < 3; ++i) a[i] = v++ * 11;
  // Three characters without a terminator: slot 0 is blank and slots 1 and 2 name different
  // persons, in opposite order for the two cities.
  std::memcpy(fSAVE.sv_nycwho, " 12", 3);
  std::memcpy(fSAVE.sv_ykwho, " 21", 3);
}

// ---- round trips ---------------------------------------------------------------------------------

TEST_F(SaveReal, EveryFormKindWithEveryFieldFilledComesBackAsItWas) {
  for (int main_kind : {1, 2, 3}) {
    SCOPED_TRACE("main form " + std::to_string(main_kind));
    new_return(main_kind);
    std::vector<int> added = ny92::testing::add_every_kind(main_kind);
    // Filling comes after all copies are attached, because fill_copy sets the override bit only on
    // fields whose flag byte names no copy.
    for (int e = 0; e <= ctr5; ++e) fill_copy(e);
    fill_fsave();
    ReturnPicture before = picture();
    // picture leaves the last copy current, so the main form is brought back before the save.
    make_current(0);

    ASSERT_EQ(save_with(), 1);
    EXPECT_EQ(ny92::testing::CopiesFixture::shown(), "Saved as E:\\JONES.NY2") << "and no failure";
    EXPECT_TRUE(has_return_file("JONES.NY2"));
    // Neither the .$$$ file nor a .BNY backup may remain after a first save under a new name.
    EXPECT_FALSE(has_return_file("JONES.$$$"));
    EXPECT_FALSE(has_return_file("JONES.BNY"));

    forget();
    ASSERT_EQ(recall(), 1) << ny92::testing::CopiesFixture::shown();
    expect_same(before, picture());
    EXPECT_EQ(saved, 1);
    // The next main form saves under the same name with an empty key script. If the file stayed,
    // the save would ask what to do with it and find no answer.
    std::filesystem::remove(tmp.path() / "e/JONES.NY2");
  }
}

TEST_F(SaveReal, KindsWithSeveralCopiesComeBackWithTheLastInMemoryAndTheOthersOnFile) {
  // With main form 1, add_every_kind gives two copies each of kinds 9, 10 and 17, the second LIST
  // hanging on the first.
  new_return(1);
  std::vector<int> added = ny92::testing::add_every_kind(1);
  for (int e = 0; e <= ctr5; ++e) fill_copy(e);
  ASSERT_EQ(save_with(), 1);
  forget();
  ASSERT_EQ(recall(), 1);
  for (int kind : {9, 10, 17}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const table4& f = form[kind];
    ASSERT_EQ(f.inuse, 2);
    // One record per kind fits in memory, so loading the second copy sends the first to the
    // temporary file. The last one stays in memory and keeps diskadr -1.
    EXPECT_EQ(f.copyinmem, f.lastcpy);
    EXPECT_NE(actforms[f.firstcpy].diskadr, -1) << "the first copy went to the temporary file";
    EXPECT_EQ(actforms[f.lastcpy].diskadr, -1);
    EXPECT_EQ(actforms[f.firstcpy].nextcpy, f.lastcpy);
    // The end of a chain is marked by an entry that names itself, not by 0 or -1.
    EXPECT_EQ(actforms[f.lastcpy].nextcpy, f.lastcpy);
  }
}

TEST_F(SaveTyped, TwoCityCopiesFlaggedBlankTextZeroOverrideAndEmptyAttachedCopy) {
  // The entries become 0 main form, 1 first city copy, 2 second city copy and 3 LIST, which is
  // also the order of the F records in the file.
  new_return(1);
  int first = newentry(9, 0, 106), second = newentry(9, 0, 106);
  ASSERT_EQ(first, 1);
  ASSERT_EQ(second, 2);
  fill_copy(first);
  make_current(second);
  init_input(9);
  // The first copy got '0' here from fill_copy (1 * 1000 + 0, last digit 0), so a '2' tells the
  // two copies apart after the recall.
  u.fNYC203.nycwho = '2';
  new_str(u.fNYC203.nycafrom, "07/01/92", 8);
  u.fNYC203.nyc2 = 123456;
  // Field 11 (nycabaddr) blank with a LIST attached; field 19 (nyc1, N) zero with the override.
  int list = newentry(17, second, 11);
  ASSERT_EQ(list, 3);
  make_current(list);
  init_input(17);  // opened once and left empty
  make_current(second);
  // Attaching the LIST put its entry number 3 into the parent's flag byte. That byte is what
  // forces a record for field 11 although its text is blank.
  ASSERT_EQ(pNYC203[11], list);
  // Bit 0x80 is the override and the low seven bits carry a copy's entry number, so this field is
  // overridden and has nothing attached.
  pNYC203[19] = 0x80;
  ReturnPicture before = picture();
  make_current(first);

  ASSERT_EQ(save_with(), 1);
  std::vector<Record> recs = records(returns_file("JONES.NY2"));
  // The second city copy's records: after the third F record.
  int f_seen = 0;
  std::vector<std::string> second_copy, list_copy;
  for (const Record& r : recs) {
    // A D record names no copy; it belongs to the F record before it. The third F is therefore
    // entry 2 and the fourth is entry 3.
    if (r.type == 'F') ++f_seen;
    else if (r.type == 'D' && f_seen == 3) second_copy.push_back(r.bytes);
    else if (r.type == 'D' && f_seen == 4) list_copy.push_back(r.bytes);
  }
  EXPECT_NE(std::find(second_copy.begin(), second_copy.end(), rec_D(11, 0x00, list, "")), second_copy.end())
      << "a flagged blank text: a 7-byte record without a value";
  EXPECT_NE(std::find(second_copy.begin(), second_copy.end(), rec_D(19, 0x04, 0x80, le32(0))), second_copy.end())
      << "a zero amount with the override: its 4-byte zero";
  EXPECT_TRUE(list_copy.empty()) << "an empty attached copy: its F record only";
  EXPECT_EQ(f_seen, 4);

  forget();
  ASSERT_EQ(recall(), 1);
  EXPECT_EQ(form[9].copyinmem, second) << "the second copy in memory";
  EXPECT_NE(actforms[first].diskadr, -1) << "the first in the temporary file";
  make_current(second);
  EXPECT_EQ(u.fNYC203.nycwho, '2');
  // Loading the other copy of the same kind swaps the records, so this reads the first copy back
  // from the temporary file.
  ASSERT_EQ(load_forms(9), 1);
  ASSERT_EQ(load_data(9, first), 1);
  EXPECT_NE(u.fNYC203.nycwho, '2') << "the first copy back with its own values";
  expect_same(before, picture());
}

// ---- the bytes of each record -----------------------------------------------------------------------

TEST_F(SaveTyped, RecordsAreLaidOutByteForByte) {
  new_return(1, "LAYOUT", "SMALL ONE");
  fNY201.line1 = 5000000;             // field 30
  pNY201[47] = 0x80;                  // field 47 (line17): 0 with the override
  int city = newentry(9, 0, 106);
  make_current(city);
  init_input(9);                      // blanked as the form handler opens it
  u.fNYC203.nycwho = '1';             // field 0, B
  new_str(u.fNYC203.nycafrom, "01/02/92", 8);  // field 3, A 8
  u.fNYC203.nycmonths = -2;           // field 5, I
  u.fNYC203.nyc3 = 0x01020304;        // field 21, %
  // The writer stores the value unchanged, while decode_entry gives -1 on reading, so an old
  // position can't be taken for a place in the new temporary file.
  actforms[city].diskadr = 0x11223344;  // written as memory holds it
  make_current(0);
  fSAVE.sv_nyctax[1] = 0x0A0B0C0D;
  fSAVE.sv_nycwho[1] = '1';

  ASSERT_EQ(save_with(), 1);
  std::string fsave(146, '\0');
  // These are the two who arrays at 64 and 67. The literal is split after \0 because "\01" would
  // be read as one octal escape.
  fsave.replace(64, 6, std::string("\0" "1 " "\0  ", 6));  // who: slot 0 unused, 1 '1', 2 blank
  // sv_nyctax begins at 70, and element 1 lies 4 bytes further on.
  fsave.replace(74, 4, le32(0x0A0B0C0D));                  // sv_nyctax[1]
  // D records follow their F record in ascending field order, and blank or zero fields with a zero
  // flag byte have none. Texts carry their NUL, so an A 8 value takes 9 bytes and its record 16.
  // The whole file comes to 349 bytes.
  std::string expected = rec_H("04/15/93", "10:30", "SMALL ONE") + rec_F(main_entry()) +
                         rec_D(30, 0x05, 0, le32(5000000)) + rec_D(47, 0x05, 0x80, le32(0)) +
                         rec_D(106, 0x05, city, le32(0)) +  // the line the city copy feeds
                         rec_F(entry_bytes(9, 1, 1, 1, 106, 106, actforms[city].suplabel, city, 1, "", 0x11223344)) +
                         rec_D(0, 0x01, 0, "1") + rec_D(3, 0x00, 0, std::string("01/02/92", 9)) + rec_D(5, 0x03, 0, le16(-2 & 0xFFFF)) +
                         rec_D(21, 0x06, 0, le32(0x01020304)) + rec_S(fsave);
  std::string got = returns_file("LAYOUT.NY2");
  // The sizes are checked first so that the loop can index both strings; the loop then names the
  // first byte that differs.
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i)
    ASSERT_EQ(static_cast<unsigned char>(got[i]), static_cast<unsigned char>(expected[i])) << "byte " << i;
}

TEST(SaveFormat, CarriedValuesSitAtTheirOffsetsLittleEndian) {
  xSAVE s{};
  s.sv_minstate = 0x01020304;
  s.sv_mincity = 0x05060708;
  s.sv_attcred[4] = 0x0A0B0C0D;
  s.sv_rescred = -2;
  s.sv_rescarry = 7;
  s.sv_estpay[5] = 0x00ABCDEF;
  // The spare member is not carried: offset 60 must hold 0 even though memory has 99 here.
  s.sv_spare = 99;
  std::memcpy(s.sv_nycwho, "\0" "12", 3);
  std::memcpy(s.sv_ykwho, "\0" "21", 3);
  s.sv_nyctax[2] = 0x11;
  s.sv_yktax[1] = 0x22;
  s.sv_nycwages[2] = 0x33;
  s.sv_ykwages[1] = 0x44;
  s.sv_nycse[2] = 0x55;
  s.sv_ykse[1] = 0x66;
  s.sv_atta1 = 0x7F000001;
  unsigned char b[kFsaveBytes];
  // A non-zero background shows any checked byte that encode_fsave leaves unwritten, the zero for
  // the spare member included.
  std::memset(b, 0xEE, sizeof b);
  encode_fsave(s, b);
  struct TestCase {
    int offset;
    uint32_t value;
  } cases[] = {{0, 0x01020304}, {4, 0x05060708}, {24, 0x0A0B0C0D}, {28, 0xFFFFFFFE}, {32, 7},
               {56, 0x00ABCDEF}, {60, 0},        {78, 0x11},       {86, 0x22},       {102, 0x33},
               {110, 0x44},      {126, 0x55},    {134, 0x66},      {142, 0x7F000001}};
  for (const TestCase& c : cases) EXPECT_EQ(get32(b + c.offset), c.value) << "offset " << c.offset;
  // Six bytes, three per city, with the zero in each slot 0 kept. The length is passed because the
  // text contains NULs.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b + 64), 6), std::string("\0" "12\0" "21", 6));
  xSAVE back = decode_fsave(b);
  // Decoding can't bring back the spare value, so it is set by hand before the whole structures
  // are compared byte by byte.
  back.sv_spare = 99;
  EXPECT_EQ(std::memcmp(&back, &s, sizeof s), 0);
}

TEST(SaveFormat, CopyEntryLayoutAndTerminatorsOnReading) {
  table5 c;
  c.aform = 17;
  c.copy = 3;
  c.supf = 9;
  c.supc = 2;
  c.supl = 11;
  c.supl2 = 12;
  std::memcpy(c.suplabel, "1a\0", 4);
  c.nextcpy = 40;
  c.lvl = 2;
  // 20 characters and the NUL fill formid completely, the longest text it can hold.
  std::memcpy(c.formid, "ABCDEFGHIJKLMNOPQRST", 21);
  c.diskadr = 0x01020304;
  unsigned char b[kEntryBytes];
  encode_entry(c, b);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b), kEntryBytes),
            entry_bytes(17, 3, 9, 2, 11, 12, "1a", 40, 2, "ABCDEFGHIJKLMNOPQRST", 0x01020304));
  // Overwrites the label's 4 bytes with its terminator. decode_entry has to put a NUL at index 3
  // of suplabel and index 20 of formid itself, or later string calls would run on into the next
  // member.
  std::memset(b + 6, 'X', 4);   // no terminator stored in suplabel
  std::memset(b + 12, 'Y', 21);  // nor in formid
  table5 back = decode_entry(b);
  EXPECT_STREQ(back.suplabel, "XXX");
  EXPECT_EQ(std::string(back.formid), std::string(20, 'Y'));
  // The entry was encoded with 0x01020304, but a stored position is dropped on reading.
  EXPECT_EQ(back.diskadr, -1);
}

// ---- the header rule ----------------------------------------------------------------------------------

TEST_F(SaveReal, HeaderDateBeginningWithTaxRecomputesTheReturn) {
  struct TestCase {
    const char* date;
    bool recomputed;
  } cases[] = {{"TAX     ", true}, {"tax     ", true}, {"TaX12345", true}, {"04/15/93", false}, {"TAB     ", false},
               {"TA      ", false}};
  new_return(1);
  // No input supports this total, so a recalculation turns it into 0 while a plain load keeps
  // 12345. That makes the two outcomes easy to tell apart.
  fNY201.tottax = 12345;  // a computed line, not overridden
  ASSERT_EQ(save_with(), 1);
  std::string file = returns_file("JONES.NY2");
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.date);
    // The date starts at offset 3, after the length and the type, and takes 8 bytes, so the file
    // keeps its size. The first three letters decide, in either case: "TaX12345" recomputes, "TAB"
    // does not.
    file.replace(3, 8, c.date);
    tmp.put("e/JONES.NY2", file);
    forget();
    ASSERT_EQ(recall(), 1);
    EXPECT_EQ(fNY201.tottax, c.recomputed ? 0 : 12345);
    EXPECT_STREQ(cdesc, "JONES FAMILY 1992        ");
  }
}

// ---- the loader's checks ----------------------------------------------------------------------------

TEST_F(SaveTyped, LoaderRefusesWhatDoesNotFitWithMessage28) {
  const std::string head = rec_H("04/15/93", "10:30", "CRAFTED");
  const std::string main = rec_F(main_entry());
  const std::string city = rec_F(city_entry(1, 1));
  // Most cases take a sound file and spoil one thing. A length counts itself, so le16(2) announces
  // a payload of 0 bytes and 259 one of 257. Flag bytes name entries by F record order from 0:
  // with the main form, two city copies and a LIST, the LIST is 3. Such a byte may stand before
  // the F record it names, so it can be judged only once the later entries are known.
  struct TestCase {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"payload of 0 bytes", head + main + le16(2) + rec_S()},
      {"payload of 257 bytes", head + main + rec_raw(259, 'D', std::string(256, '\0')) + rec_S()},
      {"record cut short", head + main + rec_D(30, 5, 0, le32(1)).substr(0, 8)},
      {"length cut short", head + main + std::string(1, '\x0b')},
      {"carried values cut short", head + main + rec_S().substr(0, 100)},
      {"header cut short", rec_raw(20, 'H', std::string(17, ' ')) + main + rec_S()},
      {"copy entry cut short", head + rec_raw(30, 'F', main_entry().substr(0, 27)) + rec_S()},
      {"I record cut short", head + main + rec_raw(3, 'I', std::string(100, '\0'))},
      {"no copy entry at all", head + rec_S()},
      {"D record before any F record", head + rec_D(30, 5, 0, le32(1)) + main + rec_S()},
      {"field index past the screen's fields", head + main + rec_D(140, 5, 0, le32(1)) + rec_S()},
      {"first F record not a main form", head + city + rec_S()},
      {"main form with a parent", head + rec_F(entry_bytes(1, 1, 1, 1, 0, 0, "   ", 0, 0, "")) + rec_S()},
      {"second main form", head + main + rec_F(entry_bytes(2, 1, 0, 0, 0, 0, "   ", 0, 0, "")) + rec_S()},
      {"kind outside the catalogue", head + main + rec_F(entry_bytes(19, 1, 1, 1, 106, 106, "62", 1, 1, "")) + rec_S()},
      {"copy number out of turn", head + main + rec_F(city_entry(2, 1)) + rec_S()},
      {"more copies than the kind allows",
       head + main + rec_F(city_entry(1, 2)) + rec_F(city_entry(2, 3)) + rec_F(city_entry(3, 3)) + rec_S()},
      {"parent copy missing", head + main + rec_F(entry_bytes(9, 1, 5, 1, 0, 0, "1", 1, 2, "")) + rec_S()},
      {"level not one below the parent", head + main + rec_F(entry_bytes(9, 1, 1, 1, 106, 106, "62", 1, 2, "")) + rec_S()},
      {"parent field past the parent's fields", head + main + rec_F(entry_bytes(9, 1, 1, 1, 200, 106, "62", 1, 1, "")) + rec_S()},
      {"chain that skips a copy", head + main + rec_F(city_entry(1, 1)) + rec_F(city_entry(2, 2)) + rec_S()},
      {"chain that leaves the table", head + main + rec_F(city_entry(1, 77)) + rec_S()},
      {"flag byte naming an entry past the table", head + main + rec_D(106, 5, 5, le32(0)) + rec_S()},
      {"flag byte naming the copy itself", head + main + city + rec_D(0, 1, 1, "1") + rec_S()},
      {"flag byte naming the copy of another line", head + main + rec_D(30, 5, 1, le32(0)) + city + rec_S()},
      {"copy on a line its kind does not attach to",
       head + main + rec_D(30, 5, 1, le32(0)) + rec_F(entry_bytes(9, 1, 1, 1, 30, 30, "1", 1, 1, "")) + rec_S()},
      {"LIST on two lines", head + main + rec_D(30, 5, 1, le32(0)) + rec_D(31, 5, 1, le32(0)) +
                                rec_F(entry_bytes(17, 1, 1, 1, 30, 31, "1", 1, 1, "")) + rec_S()},
      {"flag byte naming the LIST of another copy",
       head + main + rec_D(106, 5, 1, le32(0)) + rec_F(city_entry(1, 2)) + rec_F(city_entry(2, 2)) +
           rec_D(11, 0, 3, "") + rec_F(entry_bytes(17, 1, 9, 1, 11, 11, "11", 3, 2, "")) + rec_S()},
      {"4-byte number for a text", head + main + city + rec_D(3, 5, 0, le32(1)) + rec_S()},
      {"4-byte number for a character", head + main + city + rec_D(0, 4, 0, le32(1)) + rec_S()},
      {"4-byte number for a yes/no", head + main + city + rec_D(1, 9, 0, le32(1)) + rec_S()},
      {"4-byte number for a 16-bit field", head + main + city + rec_D(5, 6, 0, le32(1)) + rec_S()},
      {"text for an amount", head + main + rec_D(30, 0, 0, "1234\0") + rec_S()},
      {"16-bit value for an amount", head + main + rec_D(30, 3, 0, le16(1)) + rec_S()},
      {"character for a yes/no", head + main + city + rec_D(1, 1, 0, "Y") + rec_S()},
      {"16-bit value of 3 bytes", head + main + city + rec_D(5, 3, 0, le16(1).append("x")) + rec_S()},
      {"amount of 2 bytes", head + main + rec_D(30, 5, 0, le16(1)) + rec_S()},
      {"character of 2 bytes", head + main + city + rec_D(0, 1, 0, "12") + rec_S()},
  };
  // recall_bytes starts each case from a fresh memory, so a refusal can't come from the case
  // before. All of them must end in the same message and leave no main form in entry 0.
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(recall_bytes(c.bytes), 0);
    EXPECT_EQ(shown(), text_of(28));
    EXPECT_EQ(actforms[0].aform, 0) << "no half-loaded return to work on or save over the file";
  }
  // The same records in order load.
  EXPECT_EQ(recall_bytes(head + main + rec_D(30, 5, 0x80, le32(1)) + city + rec_D(0, 1, 0, "1") + rec_S()), 1);
  // Field 30 is line1, and its flag byte comes back with the override bit exactly as stored.
  EXPECT_EQ(fNY201.line1, 1);
  EXPECT_EQ(pNY201[30], 0x80);
  // Flag bytes that name their lines' own copies load: the city copy on line 106, a LIST on
  // line 11 of the first city copy.
  EXPECT_EQ(recall_bytes(head + main + rec_D(106, 5, 1, le32(0)) + rec_F(city_entry(1, 2)) + rec_D(11, 0, 3, "") +
                         rec_F(city_entry(2, 2)) + rec_F(entry_bytes(17, 1, 9, 1, 11, 11, "11", 3, 2, "")) + rec_S()),
            1)
      << shown();
}

TEST_F(SaveTyped, LoaderReadsPastIAndBRecordsAndTakesOtherTypesAsFields) {
  const std::string head = rec_H("04/15/93", "10:30", "CRAFTED");
  // Like S, these records say length 3 and are followed by a block the length does not count, here
  // 3960 bytes. A loader that trusted the length alone would read 0x55 or 0xAA bytes as the next
  // record.
  const std::string skipped = rec_raw(3, 'I', std::string(3960, '\x55')) + rec_raw(3, 'B', std::string(3960, '\xAA'));
  // The skipped records stand both before the first F record and after a field, so they must not
  // disturb which copy is current. The type Q is taken as a field record like D.
  std::string file = head + skipped + rec_F(main_entry()) + rec_D(30, 5, 0, le32(42), 'Q') + skipped + rec_S();
  ASSERT_EQ(recall_bytes(file), 1);
  EXPECT_EQ(fNY201.line1, 42);
  EXPECT_STREQ(cdesc, "CRAFTED                  ");
}

TEST_F(SaveTyped, StoredTextsAreFittedToTheirFieldsWidth) {
  const std::string head = rec_H("04/15/93", "10:30", "X");
  const std::string start = head + rec_F(main_entry()) + rec_F(city_entry(1, 1));
  struct TestCase {
    std::string stored;  // the value of field 3 (A 8, nycafrom)
    const char* loaded;
  } cases[] = {
      {std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234") + '\0', "ABCDEFGH"},  // a screen that was wider
      {std::string("ABC") + '\0', "ABC     "},                           // one that was narrower
      {"ABCDEFGHIJKL", "ABCDEFGH"},                                       // no terminator
      {"", "        "},                                                   // omitted
  };
  // With a width of 8, the 30 stored characters are cut to "ABCDEFGH" and "ABC" is filled with
  // five blanks. An empty value loads as 8 blanks.
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.loaded);
    ASSERT_EQ(recall_bytes(start + rec_D(3, 0, 0, c.stored) + rec_S()), 1);
    EXPECT_STREQ(u.fNYC203.nycafrom, c.loaded);
    // nycato has no record in the file, so anything but blanks here would have spilled over from
    // the longer text.
    EXPECT_STREQ(u.fNYC203.nycato, "        ") << "the next field untouched";
  }
}

TEST_F(SaveTyped, MissingFileShowsMessage10) {
  forget("NOSUCH");
  EXPECT_EQ(recall(), 0);
  EXPECT_EQ(shown(), text_of(10));
  EXPECT_EQ(actforms[0].aform, 0);
}

TEST_F(SaveTyped, TemporaryFileFailureWhileLoadingShowsMessage19) {
  // Two city copies are needed: bringing in the second pushes the first out to the temporary file,
  // and that write is the one that fails.
  std::string file = rec_H("04/15/93", "10:30", "X") + rec_F(main_entry()) + rec_F(city_entry(1, 2)) +
                     rec_F(city_entry(2, 2)) + rec_S();
  tmp.put("e/CRAFTED.NY2", file);
  forget("CRAFTED");
  // The fault is switched on only after forget has prepared memory and the temporary file, and off
  // again right after recall, so that it hits the load alone.
  pf::dos_faults().disk_full = true;
  EXPECT_EQ(recall(), 0);
  pf::dos_faults().disk_full = false;
  EXPECT_EQ(shown(), text_of(19));
  EXPECT_EQ(actforms[0].aform, 0);
}

// ---- file names ------------------------------------------------------------------------------------------

TEST(SaveNames, OnlyDosFileNamesAreTaken) {
  struct TestCase {
    const char* name;
    bool valid;
  } cases[] = {
      {"JONES   ", true},  {"A       ", true},  {"12345678", true}, {"A_B-C!  ", true}, {"jones   ", true},
      {"\x90T\xE9     ", true}, {"LPT5    ", true}, {"CONS    ", true},
      {"        ", false}, {"", false},         {"A.B     ", false}, {"..      ", false}, {"..\\X    ", false},
      {"A\\B     ", false}, {"A/B     ", false}, {"A:B     ", false}, {"A*      ", false}, {"A?      ", false},
      {"A B     ", false}, {" AB     ", false}, {"A+B     ", false}, {"A,B     ", false}, {"A;B     ", false},
      {"A=B     ", false}, {"A[B]    ", false}, {"A\"B    ", false}, {"A<B>    ", false}, {"A|B     ", false},
      {"A\tB     ", false}, {"PRN     ", false}, {"con     ", false}, {"Nul     ", false}, {"LPT1    ", false},
      {"COM4    ", false}, {"AUX     ", false},
  };
  // Names arrive padded to 8, so trailing blanks are fine, but a blank in front or inside is
  // refused, as is a name of blanks only. DOS device names are refused in either case, yet LPT5
  // and CONS pass, so the match is on the whole name. Bytes above 0x7F are allowed.
  for (const TestCase& c : cases) EXPECT_EQ(valid_dos_name(c.name), c.valid) << "[" << c.name << "]";
}

TEST_F(SaveTyped, InvalidNameShowsMessage6AndWritesNothing) {
  new_return(1);
  for (const char* name : {"..\\EVIL ", "C:X     ", "        ", "A.B     "}) {
    SCOPED_TRACE(name);
    new_str(cfile, name, 8);
    EXPECT_EQ(save_with(), 0);
    EXPECT_EQ(shown(), text_of(6));
    // Nothing may be written in the returns directory, nor one level above it, where "..\EVIL"
    // would have led.
    EXPECT_TRUE(tmp.list("e").empty());
    EXPECT_FALSE(tmp.has("EVIL.NY2"));
  }
}

TEST_F(SaveTyped, FileThatCannotBeCreatedShowsMessage6OrOnADriveError10) {
  new_return(1);
  // The drive exists but the directory does not, so creating the file fails without a drive error.
  // That gives message 6, while the unknown drive Q: below gives 10.
  new_str(save_dir, "E:\\NODIR\\", sizeof save_dir - 1);
  EXPECT_EQ(save_with(), 0);
  EXPECT_EQ(shown(), text_of(6));
  new_str(save_dir, "Q:\\", sizeof save_dir - 1);  // a drive that is not there
  EXPECT_EQ(save_with(), 0);
  EXPECT_EQ(shown(), text_of(10));
}

// ---- what a save leaves -----------------------------------------------------------------------------

TEST_F(SaveTyped, SaveLeavesTheCurrentCopyCurrentAndTheReturnUnchanged) {
  new_return(1);
  int first = newentry(9, 0, 106), second = newentry(9, 0, 106);
  // The first copy is filled last and made current again after the picture, so the current copy is
  // not the last of its chain. Saving both copies has to swap them, and the save must then put
  // this one back.
  fill_copy(0);
  fill_copy(second);
  fill_copy(first);
  ReturnPicture before = picture();
  make_current(first);
  ASSERT_EQ(save_with(), 1);
  // The screen, the record of the kind and the input buffer must all agree on the copy the user
  // was working on, or further typing would go to another one.
  EXPECT_EQ(frminmem, 9);
  EXPECT_EQ(form[9].copyinmem, first);
  EXPECT_EQ(datainbuff, 9);
  expect_same(before, picture());
}

TEST_F(SaveTyped, ExistingFileAsksWhatToDo) {
  new_return(1);
  fNY201.line1 = 111;
  ASSERT_EQ(save_with(), 1);
  const std::string v1 = returns_file("JONES.NY2");
  // The clock is fixed, so the headers of all versions are equal and only this amount makes their
  // bytes differ.
  fNY201.line1 = 222;

  ASSERT_EQ(save_with("3"), 0) << "cancel";
  EXPECT_EQ(returns_file("JONES.NY2"), v1);
  ASSERT_EQ(save_with("Esc"), 0) << "Esc cancels too";
  EXPECT_EQ(returns_file("JONES.NY2"), v1);
  EXPECT_FALSE(has_return_file("JONES.BNY"));
  EXPECT_FALSE(has_return_file("JONES.$$$"));

  // The count of beeps keeps running, so it is noted before the call and compared afterwards.
  int beeps = backend->beeps();
  ASSERT_EQ(save_with("F10 1"), 1) << "other keys beep and ask again; 1 keeps a backup";
  EXPECT_GE(backend->beeps(), beeps + 1);
  const std::string v2 = returns_file("JONES.NY2");
  EXPECT_NE(v2, v1);
  EXPECT_EQ(returns_file("JONES.BNY"), v1) << "the backup holds the previous version";

  fNY201.line1 = 333;
  ASSERT_EQ(save_with("1"), 1);
  EXPECT_EQ(returns_file("JONES.BNY"), v2) << "the older backup replaced";
  const std::string v3 = returns_file("JONES.NY2");

  fNY201.line1 = 444;
  // One Down from the starting choice reaches 2. The backup keeps v2, which shows that v3 was
  // replaced without being kept.
  ASSERT_EQ(save_with("Down Enter"), 1) << "2 replaces without a backup";
  EXPECT_EQ(returns_file("JONES.BNY"), v2);
  EXPECT_NE(returns_file("JONES.NY2"), v3);
  // The full listing also proves that no .$$$ file was left by any of the saves.
  EXPECT_EQ(tmp.list("e"), (std::vector<std::string>{"JONES.BNY", "JONES.NY2"}));
  forget();
  ASSERT_EQ(recall(), 1);
  EXPECT_EQ(fNY201.line1, 444);
}

// ---- the save screen ------------------------------------------------------------------------------------

TEST_F(SaveTyped, SaveScreenSavesUnderTheTypedNameAndMarksTheListForRereading) {
  new_return(1, "TAX");
  new_str(d_returns, "E:\\", sizeof d_returns - 1);
  fNY201.line1 = 5;
  sort_dir = 0;
  // The first Tab passes over the directory, the second moves from the name to the description,
  // and F2 saves.
  backend->push_script("Tab \"SMITH\" Tab \"MY RETURN\" F2");
  EXPECT_EQ(save_return(), 1);
  EXPECT_EQ(backend->pending(), 0u);
  EXPECT_STREQ(cfile, "SMITH   ");
  EXPECT_EQ(std::string(cdesc).substr(0, 9), "MY RETURN");
  EXPECT_TRUE(has_return_file("SMITH.NY2"));
  EXPECT_EQ(sort_dir, 1) << "a new name";
  EXPECT_EQ(ftbl[2], 5) << "the form's keys again: F2 Save";
  EXPECT_EQ(shown(), "Saved as E:\\SMITH.NY2") << "the status line says where it went";
  EXPECT_EQ(errflag, 1) << "kept until the next key";

  sort_dir = 0;
  // The plus key starts the save and 2 answers the question about the existing file. With the name
  // unchanged, sort_dir must stay 0.
  backend->push_script("+ 2");
  EXPECT_EQ(save_return(), 1) << "+ saves too; the file exists: 2 replaces it";
  EXPECT_EQ(sort_dir, 0) << "the same name";

  // The x closes the help, and Esc then leaves the screen without saving. F10 below does the same.
  backend->push_script("F1 x Esc");
  EXPECT_EQ(save_return(), 0) << "help, then the screen again";
  backend->push_script("F10");
  EXPECT_EQ(save_return(), 0);
  EXPECT_EQ(backend->pending(), 0u);
}

TEST_F(SaveTyped, SaveScreenCompletesADriveAndShowsItselfAgainAfterAFailure) {
  new_return(1, "TAX");
  new_str(d_returns, "Q:\\", sizeof d_returns - 1);
  // The directory "E" becomes "E:\"; the bad name is refused with message 6 and the screen
  // stays; then a good name saves.
  backend->push_script("Ctrl+End E Tab \"A.B\" F2 Tab Ctrl+End \"GOOD\" F2");
  // The refused name does not end the call: save_return returns only after the second F2, with 1
  // for the good name. Ctrl+End empties a field before new text is typed, otherwise "A.B" would
  // still be there.
  EXPECT_EQ(save_return(), 1);
  EXPECT_EQ(backend->pending(), 0u);
  EXPECT_STREQ(save_dir, "E:\\");
  EXPECT_TRUE(has_return_file("GOOD.NY2"));
  EXPECT_FALSE(has_return_file("A.B.NY2"));
}

}  // namespace
