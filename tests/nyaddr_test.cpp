// Field tables and binding: counts, fixed field positions, storage of every row within its
// record, binding of dsupp to the records, and the per-return reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "files/save.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/scnhdlr_load.h"

namespace ny92 {
namespace {

// The letter a screen uses for a row's member.
char letter_for(const FieldDef& f) {
  // Only text, character and int16 members have letters of their own here; every other type falls
  // to the default and is treated as an amount, '$'.
  switch (f.type) {
    case FieldType::text: return 'A';
    case FieldType::character: return 'B';
    case FieldType::int16: return 'I';
    default: return '$';
  }
}

// Keeps the global form and dsupp arrays as they were, so a test may overwrite either freely.
// Other globals are outside its care: a test that changes actd, actp, cfile or cdesc puts them
// back itself.
class NYaddr : public ::testing::Test {
 protected:
  void SetUp() override {
    // The byte counts come from the globals, so the two backup arrays below have to stay at least
    // as large as form and dsupp.
    std::memcpy(saved_form_, form, sizeof form);
    std::memcpy(saved_dsupp_, dsupp, sizeof dsupp);
  }
  void TearDown() override {
    std::memcpy(form, saved_form_, sizeof form);
    std::memcpy(dsupp, saved_dsupp_, sizeof dsupp);
  }
  // dsupp as a screen of kind whose fields match its table, plus one stale descriptor past it.
  void screen_for(int kind) {
    // The table pointer is used unchecked, so kind must be one that has a table, 1 to 18;
    // form_table gives null for 0 and 19.
    const FormTable* t = form_table(kind);
    // Static because its address stays in dsupp after this function returns, until adr_form clears
    // it.
    static int32_t stale;
    // Every descriptor is cleared first, or a long screen would leave rows behind under a shorter
    // one: kind 3 fills 162 descriptors, kind 4 only 73.
    for (int i = 0; i < kMaxItems; ++i) dsupp[i] = table1a{};
    for (int i = 0; i < t->count; ++i) {
      const FieldDef& f = t->fields[i];
      dsupp[i].dcode = encode('N', 0, letter_for(f));
      // Text takes its full member width, the widest that still binds; other types take width 1,
      // since these tests need only a letter that fits.
      dsupp[i].len = f.type == FieldType::text ? f.size : 1;
    }
    // One descriptor just past the table gets a valid letter and a non-null pointer. Binding must
    // reset it to null, which shows that adr_form also deals with descriptors that have no row.
    // This needs the table to be shorter than kMaxItems.
    dsupp[t->count].dcode = encode('N', 0, '$');
    dsupp[t->count].uval.dval = &stale;
  }

 private:
  table4 saved_form_[kFormKinds];
  table1a saved_dsupp_[kMaxItems];
};

TEST_F(NYaddr, FieldCountsOfEveryKind) {
  // Indexed by kind, so the leading 0 only fills the unused slot for kind 0.
  const int expected[kFormKinds] = {0,  140, 88, 162, 73, 32, 38, 69, 42, 60,
                                    57, 17,  86, 85,  7,  12, 7,  99, 36};
  for (int kind = 1; kind < kFormKinds; ++kind) {
    // An ASSERT, because the next line dereferences the table.
    ASSERT_NE(form_table(kind), nullptr) << kind;
    EXPECT_EQ(form_table(kind)->kind, kind);
    EXPECT_EQ(field_count(kind), expected[kind]) << "kind " << kind;
  }
  // The kinds just below and just above the valid range have no table, and a count of 0 instead of
  // a failure.
  EXPECT_EQ(form_table(0), nullptr);
  EXPECT_EQ(form_table(19), nullptr);
  EXPECT_EQ(field_count(0), 0);
}

// Fixed positions: attachment lines, the IT-214 household, the IT-2105.9 installments, LIST.
TEST_F(NYaddr, FieldsAtFixedPositions) {
  struct TestCase {
    int kind, index;
    const char* name;
    const void* member;
  };
  // Kinds 1, 2 and 3 share this one record, so the same member turns up at a different index in
  // each: line51 is field 89 of kind 1 and field 115 of kind 3.
  xNY201& m = fNY201;
  // Repeating groups follow a stride. In kind 7, propname26[n] is field 27 + 3n, so propdob26[7]
  // is 27 + 21 + 2 = 50. Kind 17 has 33 rows a page: three header rows, then 15 pairs, so
  // lamt[44], the last pair of the third page, is 66 + 3 + 28 + 1 = 98. In kind 13 the first
  // installment puts pen16 before pen14 and pen15, while the later ones listed run in number
  // order.
  const TestCase cases[] = {
      {1, 22, "notepad", &m.notepad},       {2, 22, "notepad", &m.notepad},
      {3, 22, "notepad", &m.notepad},       {3, 37, "line1", &m.line1},
      {1, 25, "filstat", &m.filstat},       {1, 29, "fedexempts", &m.fedexempts},
      {1, 75, "line40", &m.line40},         {1, 89, "line51", &m.line51},
      {1, 96, "itatt", &m.itatt},           {1, 106, "line62", &m.line62},
      {1, 110, "line65", &m.line65},        {1, 115, "proptaxcred", &m.proptaxcred},
      {1, 119, "estpaid", &m.estpaid},      {1, 126, "penalty", &m.penalty},
      {1, 127, "esttax", &m.esttax},        {1, 130, "tpfirm", m.tpfirm},
      {1, 139, "tpefin", m.tpefin},         {2, 44, "exemp", &m.exemp},
      {2, 61, "line26", &m.line26},         {2, 64, "line28", &m.line28},
      {2, 68, "proptaxcred", &m.proptaxcred}, {2, 75, "esttax", &m.esttax},
      {2, 78, "tpfirm", m.tpfirm},          {2, 87, "tpefin", m.tpefin},
      {3, 38, "line1a", &m.line1a},         {3, 66, "line15a", &m.line15a},
      {3, 67, "othincdesc", m.othincdesc},  {3, 101, "line40", &m.line40},
      {3, 115, "line51", &m.line51},        {3, 116, "itatt", &m.itatt},
      {3, 131, "nr62", &m.nr62},            {3, 133, "nr64", &m.nr64},
      {3, 141, "estpaid", &m.estpaid},      {3, 148, "penalty", &m.penalty},
      {3, 149, "esttax", &m.esttax},        {3, 150, "tpcode", &m.tpcode},
      {4, 0, "res1a", &u.fNY112R.res1a},    {4, 37, "res19b", &u.fNY112R.res19b},
      {4, 45, "res24", u.fNY112R.res24},    {4, 72, "res51", &u.fNY112R.res51},
      {5, 0, "att1", &u.fNY201ATT.att1},    {5, 10, "att11", &u.fNY201ATT.att11},
      {6, 0, "att1", &u.fNY203ATT.att1},    {6, 10, "att11", &u.fNY203ATT.att11},
      {6, 37, "att24", &u.fNY203ATT.att24}, {7, 26, "prop25", &u.fNY214.prop25},
      {7, 27, "propname26[0]", u.fNY214.propname26[0]},
      {7, 28, "propssn26[0]", u.fNY214.propssn26[0]},
      {7, 29, "propdob26[0]", u.fNY214.propdob26[0]},
      {7, 30, "propname26[1]", u.fNY214.propname26[1]},
      {7, 50, "propdob26[7]", u.fNY214.propdob26[7]},
      {7, 51, "prop26", &u.fNY214.prop26}, {7, 68, "propamt", &u.fNY214.propamt},
      {8, 2, "min1a", &u.fNY220.min1a},     {8, 4, "min2a", &u.fNY220.min2a},
      {8, 41, "min24", &u.fNY220.min24},    {9, 59, "nyc31", &u.fNYC203.nyc31},
      {10, 56, "y28", &u.fNYY203.y28},      {11, 16, "schah", &u.fNYA.schah},
      {12, 85, "estinstall4c", &u.fNY2105.estinstall4c},
      {13, 36, "pen16[0]", &u.fNY21059.pen16[0]}, {13, 37, "pen14[0]", &u.fNY21059.pen14[0]},
      {13, 38, "pen15[0]", &u.fNY21059.pen15[0]}, {13, 39, "pen17[0]", &u.fNY21059.pen17[0]},
      {13, 40, "pen18[0]", &u.fNY21059.pen18[0]}, {13, 41, "pen19[0]", &u.fNY21059.pen19[0]},
      {13, 42, "pen14[1]", &u.fNY21059.pen14[1]}, {13, 43, "pen15[1]", &u.fNY21059.pen15[1]},
      {13, 44, "pen16[1]", &u.fNY21059.pen16[1]}, {13, 45, "pen17[1]", &u.fNY21059.pen17[1]},
      {13, 46, "pen18[1]", &u.fNY21059.pen18[1]}, {13, 47, "pen19[1]", &u.fNY21059.pen19[1]},
      {13, 54, "pen14[3]", &u.fNY21059.pen14[3]}, {13, 59, "pen19[3]", &u.fNY21059.pen19[3]},
      {13, 60, "pendummy", &u.fNY21059.pendummy}, {13, 84, "pen28", &u.fNY21059.pen28},
      {14, 6, "ws78g", &u.fNYWS1.ws78g},    {15, 11, "dummy", &u.fNYWS2.dummy},
      {16, 6, "sub7", &u.fNYWS3.sub7},      {17, 0, "lsupp", u.fLIST.lsupp},
      {17, 33, "lsupp", u.fLIST.lsupp},     {17, 66, "lsupp", u.fLIST.lsupp},
      {17, 68, "ldesc", u.fLIST.ldesc},     {17, 3, "lbuffer[0]", u.fLIST.lbuffer[0]},
      {17, 4, "lamt[0]", &u.fLIST.lamt[0]}, {17, 36, "lbuffer[15]", u.fLIST.lbuffer[15]},
      {17, 98, "lamt[44]", &u.fLIST.lamt[44]}, {18, 35, "line36", u.fNOTES.line36},
  };
  for (const TestCase& c : cases) {
    const FormTable* t = form_table(c.kind);
    // Stops before a bad index could read beyond the table.
    ASSERT_LT(c.index, t->count) << c.kind << "/" << c.index;
    EXPECT_EQ(field_name(t->fields[c.index]), c.name) << "kind " << c.kind << " field " << c.index;
    EXPECT_EQ(field_address(c.kind, c.index), c.member)
        << "kind " << c.kind << " field " << c.index;
  }
}

// Every row lies inside its record; no two rows share storage, names are unique, except the
// LIST header repeated on pages 2 and 3 (the same three members).
TEST_F(NYaddr, RowsAreDistinctAndInsideTheirRecords) {
  for (int kind = 1; kind < kFormKinds; ++kind) {
    const FormTable* t = form_table(kind);
    std::set<std::string> names;
    std::vector<std::pair<int, int>> spans;
    for (int i = 0; i < t->count; ++i) {
      const FieldDef& f = t->fields[i];
      EXPECT_LE(f.at() + f.bytes(), record_size(kind)) << kind << "/" << i;
      // Picks rows 33 to 35 and 66 to 68. For these, i % 33 gives the first-page row whose offset
      // they must repeat; they then skip the name and overlap checks, which they would fail by
      // design.
      bool repeated = kind == 17 && i >= 33 && i % 33 < 3;
      if (repeated) {
        EXPECT_EQ(f.at(), t->fields[i % 33].at()) << i;
        continue;
      }
      EXPECT_TRUE(names.insert(field_name(f)).second) << kind << "/" << i << " " << field_name(f);
      // Spans are half-open, so a row may begin exactly where the one before it ends.
      spans.push_back({f.at(), f.at() + f.bytes()});
    }
    // Once the spans are sorted by start, comparing neighbours is enough: if any two rows overlap,
    // some adjacent pair does too.
    std::sort(spans.begin(), spans.end());
    for (size_t k = 1; k < spans.size(); ++k)
      EXPECT_LE(spans[k - 1].second, spans[k].first)
          << "kind " << kind << " overlap at " << spans[k].first;
  }
}

TEST_F(NYaddr, FindFieldsByName) {
  // A name used by several rows returns all their indexes in ascending order.
  EXPECT_EQ(find_fields(17, "lsupp"), (std::vector<int>{0, 33, 66}));
  EXPECT_EQ(find_fields(17, "lamt[44]"), (std::vector<int>{98}));
  EXPECT_EQ(find_fields(3, "line1"), (std::vector<int>{37}));
  EXPECT_EQ(find_fields(7, "propssn26[7]"), (std::vector<int>{49}));
  EXPECT_TRUE(find_fields(2, "line30").empty());
  // The name must match exactly: no missing or empty subscript, no leading zero, no element past
  // 44, no unclosed bracket, no subscript on a plain member and no trailing blank.
  for (const char* name : {"lamt", "lamt[]", "lamt[044]", "lamt[45]", "lamt[4", "lsupp[0]", "line1a "})
    EXPECT_TRUE(find_fields(17, name).empty()) << name;
  EXPECT_EQ(find_fields(17, "lamt[0]"), (std::vector<int>{4}));
  EXPECT_TRUE(find_fields(17, "lamt").empty()) << "an array member needs its element";
  EXPECT_TRUE(find_fields(0, "yname").empty());
}

TEST_F(NYaddr, BindingPointsEveryDescriptorAtItsMember) {
  for (int kind = 1; kind < kFormKinds; ++kind) {
    // The screen has to be set up before adr_form, which binds only descriptors whose letter and
    // width fit the row.
    screen_for(kind);
    adr_form(kind);
    const FormTable* t = form_table(kind);
    const char* base = static_cast<const char*>(record_of(kind));
    for (int i = 0; i < t->count; ++i)
      ASSERT_EQ(dsupp[i].uval.any, base + t->fields[i].at()) << "kind " << kind << " field " << i;
    EXPECT_EQ(dsupp[t->count].uval.any, nullptr) << "kind " << kind << ": past the table";
  }
  EXPECT_EQ(record_of(1), &fNY201);
  EXPECT_EQ(record_of(3), &fNY201);
  EXPECT_EQ(record_of(9), &u);
  EXPECT_EQ(record_of(0), nullptr);

  // The loop above ended on kind 18, so the LIST screen is built and bound again before its header
  // rows are checked.
  screen_for(17);
  adr_form(17);
  // All three pages point at the same storage, so a header value changed through one page is
  // changed for the others.
  for (int page = 0; page < 3; ++page) {
    EXPECT_EQ(dsupp[33 * page].uval.sval, u.fLIST.lsupp) << page;
    EXPECT_EQ(dsupp[33 * page + 1].uval.dval, &u.fLIST.ltot) << page;
    EXPECT_EQ(dsupp[33 * page + 2].uval.sval, u.fLIST.ldesc) << page;
  }
}

// A descriptor whose letter or width does not fit its member stays unbound.
TEST_F(NYaddr, BindingRefusesFieldsThatDoNotFit) {
  struct TestCase {
    int index;  // IT-201
    char letter;
    int len;
    bool bound;
  };
  // Text may be narrower than its 20-character member (12 binds) but not wider (21 does not).
  // Field 25, a single character, takes 'B' or 'Y'; field 29, an int16, takes 'I' but not 'N';
  // field 30, an amount, takes '$', 'X' or '%' but not 'I' or 'A'.
  const TestCase cases[] = {
      {0, 'A', 20, true},  {0, 'A', 12, true},  {0, 'A', 21, false}, {0, '$', 1, false},
      {25, 'B', 1, true},  {25, 'Y', 1, true},  {25, 'A', 1, false}, {25, 'N', 9, false},
      {29, 'I', 3, true},  {29, 'N', 3, false}, {30, '$', 12, true}, {30, 'X', 12, true},
      {30, '%', 7, true},  {30, 'I', 5, false}, {30, 'A', 10, false}, {22, 'Y', 1, true},
  };
  for (const TestCase& c : cases) {
    // Rebuilt for each case, so that only the one descriptor under test differs from a fitting
    // screen.
    screen_for(1);
    dsupp[c.index].dcode = encode('N', 0, c.letter);
    dsupp[c.index].len = static_cast<uint8_t>(c.len);
    adr_form(1);
    EXPECT_EQ(dsupp[c.index].uval.any != nullptr, c.bound)
        << "field " << c.index << " letter " << c.letter << " width " << c.len;
  }
}

// Binding then blanking gives a blank main record with its default filing status.
TEST_F(NYaddr, BoundMainFormBlanksToItsDefaults) {
  // Filling the record with '#' (0x23) makes each blanked field visible and leaves 0x23232323 in
  // an amount that nobody writes. It also means the string ends checked below must have been
  // written by the blanking.
  std::memset(&fNY201, '#', sizeof fNY201);
  screen_for(3);
  adr_form(3);
  // dsize holds the last index, not the count: 162 - 1 = 161 here, which still fits in a byte.
  form[3].dsize = static_cast<uint8_t>(field_count(3) - 1);
  table1a* old_actd = actd;
  uint8_t* old_actp = actp;
  actd = dsupp;
  actp = flag_table(3);
  // Non-zero flags beforehand, so the zero expected at pNY201[161], the flag of the last field,
  // proves a reset.
  std::memset(actp, 0x81, field_count(3));
  init_input(3);
  // Put back before the checks, since the fixture does not save these two pointers.
  actd = old_actd;
  actp = old_actp;
  EXPECT_STREQ(fNY201.yname, std::string(20, ' ').c_str());
  EXPECT_STREQ(fNY201.tpefin, "      ");
  EXPECT_EQ(fNY201.filstat, '1');
  EXPECT_EQ(fNY201.notepad, ' ');
  EXPECT_EQ(fNY201.fedexempts, 0);
  EXPECT_EQ(fNY201.line15a, 0);
  EXPECT_EQ(fNY201.nr66, 0);
  EXPECT_EQ(pNY201[161], 0);
  EXPECT_EQ(fNY201.line27a, int32_t(0x23232323)) << "not an IT-203 field: untouched";
}

TEST_F(NYaddr, FlagTablesAndRecordSizes) {
  EXPECT_EQ(flag_table(1), pNY201);
  EXPECT_EQ(flag_table(2), pNY201);
  EXPECT_EQ(flag_table(3), pNY201);
  EXPECT_EQ(sizeof pNY201, 256u);
  EXPECT_EQ(flag_table(7), pNY214);
  EXPECT_EQ(sizeof pNY214, 69u);
  EXPECT_EQ(flag_table(17), pLIST);
  EXPECT_EQ(sizeof pLIST, 99u);
  EXPECT_EQ(flag_table(18), pNOTES);
  EXPECT_EQ(flag_table(0), nullptr);
  EXPECT_EQ(flag_table(19), nullptr);
  std::set<uint8_t*> distinct;
  // Starting at 3 takes in the table shared by kinds 1 to 3 once; kinds 3 to 18 then give 16
  // different tables.
  for (int kind = 3; kind < kFormKinds; ++kind) distinct.insert(flag_table(kind));
  EXPECT_EQ(distinct.size(), 16u);

  EXPECT_EQ(record_size(0), 0);
  for (int kind = 1; kind <= 3; ++kind) EXPECT_EQ(record_size(kind), sizeof(xNY201));
  EXPECT_EQ(record_size(17), sizeof(xLIST));
  for (int kind = 4; kind < kFormKinds; ++kind) EXPECT_LE(record_size(kind), sizeof(taxvalues));
}

TEST_F(NYaddr, ZapValuesResetsTheReturn) {
  char old_cfile[9], old_cdesc[26];
  std::memcpy(old_cfile, cfile, sizeof cfile);
  std::memcpy(old_cdesc, cdesc, sizeof cdesc);
  // Slot 0 is filled as well, so that the test can show it is left alone. maxcopy gets 2 rather
  // than 3 because it has to survive the reset that zeroes the other four.
  for (int kind = 0; kind < kFormKinds; ++kind) {
    form[kind].inuse = form[kind].firstcpy = form[kind].lastcpy = form[kind].copyinmem = 3;
    form[kind].maxcopy = 2;
  }
  // A non-zero pattern, so that every zero or blank found in fSAVE afterwards was put there by
  // zap_values.
  std::memset(&fSAVE, 0x5A, sizeof fSAVE);
  std::strcpy(cfile, "SMITH   ");
  std::strcpy(cdesc, "x");
  // Cleared first, so the 1 expected at the end can only come from the reset.
  saved = 0;
  zap_values();
  for (int kind = 1; kind < kFormKinds; ++kind) {
    EXPECT_EQ(form[kind].inuse, 0) << kind;
    EXPECT_EQ(form[kind].firstcpy, 0) << kind;
    EXPECT_EQ(form[kind].lastcpy, 0) << kind;
    EXPECT_EQ(form[kind].copyinmem, 0) << kind;
    EXPECT_EQ(form[kind].maxcopy, 2) << kind;
  }
  EXPECT_EQ(form[0].inuse, 3) << "the system screen slot is not a return's";
  EXPECT_EQ(fSAVE.sv_minstate, 0);
  EXPECT_EQ(fSAVE.sv_estpay[5], 0);
  EXPECT_EQ(fSAVE.sv_spare, 0);
  EXPECT_EQ(fSAVE.sv_atta1, 0);
  // The per-copy values are checked for copies 1 and 2: the "who" letters reset to a blank, the
  // amounts to 0.
  for (int copy = 1; copy <= 2; ++copy) {
    EXPECT_EQ(fSAVE.sv_nycwho[copy], ' ');
    EXPECT_EQ(fSAVE.sv_ykwho[copy], ' ');
    EXPECT_EQ(fSAVE.sv_nyctax[copy], 0);
    EXPECT_EQ(fSAVE.sv_ykse[copy], 0);
  }
  EXPECT_STREQ(cfile, "        ");
  // The description started as "x", so a length of 25 with nothing but blanks shows it was padded
  // to full width, not just emptied.
  EXPECT_EQ(std::strlen(cdesc), 25u);
  EXPECT_EQ(std::string(cdesc).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(dash_fill(1), 0);
  // The checks above are all EXPECTs, which do not leave the test on failure, so these restores
  // are still reached.
  std::memcpy(cfile, old_cfile, sizeof cfile);
  std::memcpy(cdesc, old_cdesc, sizeof cdesc);
}

}  // namespace
}  // namespace ny92
