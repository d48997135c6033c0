// The copy table of a return: adding copies through the attachment table (the forms list)
// and to a line (F6) with their refusals, copy chains, the attachment queries, copy
// identification and the LIST header. Screens are the test screens of copies_fixture.h, whose
// field i carries the label "i".
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "copies_fixture.h"
#include "forms/formhdlr_swap.h"
#include "forms/NYroot1_copies.h"

using namespace ny92;
using ny92::testing::CopiesFixture;
namespace pf = ny92::platform;

namespace {

class Copies : public CopiesFixture {
 protected:
  void SetUp() override { install(ny92::testing::test_screens()); }

  // Entries 1 .. last filled with NOTES copies that stand for a busy return.
  static void fill_table(int last) {
    for (int e = 1; e <= last; ++e) {
      actforms[e] = table5{};
      actforms[e].aform = 18;
      actforms[e].copy = 1;
      actforms[e].nextcpy = static_cast<uint8_t>(e);
      actforms[e].diskadr = -1;
    }
    ctr5 = static_cast<int16_t>(last);
  }
};

// ---- the forms-list path ---------------------------------------------------------------------

TEST_F(Copies, ParentAddedBeforeChildOnTheFormsList) {
  struct TestCase {
    int main_kind, kind, parent, parent_line;
  } cases[] = {
      {1, 4, 5, 96},   // IT-112-R on IT-201 goes under IT-201-ATT (line itatt)
      {3, 4, 6, 116},  // on IT-203 under IT-203-ATT
      {1, 8, 5, 96},   // IT-220 the same way
      {3, 8, 6, 116},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE("main " + std::to_string(c.main_kind) + " kind " + std::to_string(c.kind));
    start_return(c.main_kind);
    ASSERT_EQ(ok_to_add_form(c.kind), 0);
    int child = add_form(c.kind);
    ASSERT_EQ(child, 2);
    ASSERT_EQ(ctr5, 2);
    const table5& p = actforms[1];
    EXPECT_EQ(p.aform, c.parent);
    EXPECT_EQ(p.copy, 1);
    EXPECT_EQ(p.supf, c.main_kind);
    EXPECT_EQ(p.supc, 1);
    EXPECT_EQ(p.supl, c.parent_line);
    EXPECT_EQ(p.supl2, c.parent_line);
    EXPECT_STREQ(p.suplabel, std::to_string(c.parent_line).c_str());
    EXPECT_EQ(p.lvl, 1);
    EXPECT_EQ(pNY201[c.parent_line], 1);
    const table5& k = actforms[2];
    EXPECT_EQ(k.aform, c.kind);
    EXPECT_EQ(k.supf, c.parent);
    EXPECT_EQ(k.supc, 1);
    int line = c.kind == 4 ? 0 : 10;  // att1 or att11
    EXPECT_EQ(k.supl, line);
    EXPECT_EQ(k.supl2, line);
    EXPECT_STREQ(k.suplabel, std::to_string(line).c_str());
    EXPECT_EQ(k.lvl, 2);
    EXPECT_EQ(k.nextcpy, 2);
    EXPECT_EQ(k.diskadr, -1);
    EXPECT_EQ(std::string(k.formid), std::string(20, ' '));
    EXPECT_EQ(flag_table(c.parent)[line], 2);
    EXPECT_EQ(form[c.parent].inuse, 1);
    EXPECT_EQ(form[c.kind].inuse, 1);
    EXPECT_EQ(form[c.kind].firstcpy, 2);
    EXPECT_EQ(form[c.kind].lastcpy, 2);
    EXPECT_EQ(form[c.kind].copyinmem, 2);
    // The main form's screen is current again.
    EXPECT_EQ(frminmem, c.main_kind);
    EXPECT_EQ(actd, dsupp);
    EXPECT_EQ(actp, pNY201);
  }
}

TEST_F(Copies, ResidentCreditRefusedOnTheShortReturn) {
  start_return(2);
  clear_message();
  EXPECT_EQ(ok_to_add_form(4), 27);
  EXPECT_EQ(add_form(4), -2);
  EXPECT_EQ(shown(), text_of(27));
  EXPECT_EQ(ctr5, 0);
  EXPECT_EQ(form[4].inuse, 0);
  EXPECT_EQ(form[5].inuse, 0);
}

TEST_F(Copies, OkToAddFormByReturn) {
  struct TestCase {
    int main_kind, kind, expected;
  } cases[] = {
      {1, 4, 0},  {1, 5, 0},   {1, 8, 0},   {1, 9, 0},  {1, 15, 0}, {1, 18, 0},
      {1, 6, 27}, {1, 11, 27}, {1, 17, 25}, {1, 1, 25}, {1, 2, 23}, {1, 3, 23},
      {2, 4, 27}, {2, 5, 27},  {2, 8, 27},  {2, 9, 0},  {2, 12, 0}, {2, 15, 27},
      {3, 4, 0},  {3, 6, 0},   {3, 11, 0},  {3, 5, 27}, {3, 7, 27}, {3, 17, 25},
  };
  int loaded = 0;
  for (const TestCase& c : cases) {
    if (c.main_kind != loaded) start_return(loaded = c.main_kind);
    EXPECT_EQ(ok_to_add_form(c.kind), c.expected) << "main " << c.main_kind << " kind " << c.kind;
  }
}

TEST_F(Copies, XrefPointsAtTheLineOfThisReturn) {
  struct TestCase {
    int main_kind, kind, parent, first, last;
  } cases[] = {
      {1, 9, 1, 106, 106}, {2, 9, 2, 61, 61}, {3, 9, 3, 131, 131}, {1, 4, 5, 0, 0},
      {3, 8, 6, 10, 10},   {2, 4, 0, 0, 0},   {1, 17, 0, 0, 0},    {3, 11, 3, 37, 37},
  };
  for (const TestCase& c : cases) {
    start_return(c.main_kind);
    int parent = -1, first = -1, last = -1;
    get_xref_ptr(c.kind, parent, first, last);
    EXPECT_EQ(parent, c.parent) << "main " << c.main_kind << " kind " << c.kind;
    EXPECT_EQ(first, c.first) << "main " << c.main_kind << " kind " << c.kind;
    EXPECT_EQ(last, c.last) << "main " << c.main_kind << " kind " << c.kind;
  }
}

// The forms list never lets the table pass entry 99, counting a parent it must add too.
TEST_F(Copies, FormsListStopsAtTheLastEntry) {
  struct TestCase {
    int last_in_use;
    bool parent_present;
    bool added;
  } cases[] = {
      {97, false, true},  // parent 98, child 99
      {98, false, false}, // the parent would take 99, the child 100
      {98, true, true},
      {99, true, false},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE("last " + std::to_string(c.last_in_use) + (c.parent_present ? " with parent" : ""));
    start_return(1);
    int before = c.last_in_use;
    fill_table(c.parent_present ? before - 1 : before);
    if (c.parent_present) {
      ctr5 = static_cast<int16_t>(before - 1);
      ASSERT_EQ(add_form(5), before);
    }
    clear_message();
    int r = add_form(4);
    if (c.added) {
      EXPECT_EQ(r, 99);
      EXPECT_EQ(ctr5, 99);
      EXPECT_EQ(actforms[99].aform, 4);
      EXPECT_EQ(actforms[99].lvl, 2);
    } else {
      EXPECT_EQ(r, -2);
      EXPECT_EQ(shown(), text_of(16));
      EXPECT_EQ(ctr5, before);
      EXPECT_EQ(form[4].inuse, 0);
      EXPECT_EQ(form[5].inuse, c.parent_present ? 1 : 0);
      EXPECT_EQ(pNY201[96], c.parent_present ? before : 0);
    }
  }
}

// ---- the F6 path -----------------------------------------------------------------------------

TEST_F(Copies, ListOnALineFeedsThatLine) {
  start_return(1);
  int n = newentry(17, 0, 33);
  ASSERT_EQ(n, 1);
  const table5& c = actforms[1];
  EXPECT_EQ(c.aform, 17);
  EXPECT_EQ(c.supf, 1);
  EXPECT_EQ(c.supc, 1);
  EXPECT_EQ(c.supl, 33);
  EXPECT_EQ(c.supl2, 33);
  EXPECT_STREQ(c.suplabel, "33");
  EXPECT_EQ(c.lvl, 1);
  EXPECT_EQ(pNY201[33], 1);
  EXPECT_EQ(form[17].copyinmem, 0);  // opened later by the form handler

  // Opened: the header names the line; left: formid is the start of its description.
  ASSERT_EQ(load_forms(17), 1);
  ASSERT_EQ(load_data(17, n), 1);
  init_form(17, n);
  EXPECT_EQ(std::string(u.fLIST.lsupp), "IT-201 Resident Return Line 33" + std::string(10, ' '));
  new_str(u.fLIST.ldesc, "Rent from the upstairs tenant", 40);
  set_formid(17, n);
  EXPECT_STREQ(actforms[n].formid, "Rent from the upstai");
  new_str(u.fLIST.ldesc, "Tips", 40);
  set_formid(17, n);
  EXPECT_STREQ(actforms[n].formid, "Tips                ");
}

TEST_F(Copies, AttachmentTableFieldsWinOverTheGivenLine) {
  start_return(1);
  int n = newentry(9, 0, 50);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(actforms[n].supl, 106);
  EXPECT_EQ(actforms[n].supl2, 106);
  EXPECT_EQ(pNY201[106], 1);
  EXPECT_EQ(pNY201[50], 0);
  // A LIST opened from a line of a supporting copy belongs to that copy.
  ASSERT_EQ(load_forms(9), 1);
  ASSERT_EQ(load_data(9, n), 1);
  int list = newentry(17, n, 3);
  ASSERT_EQ(list, 2);
  EXPECT_EQ(actforms[list].supf, 9);
  EXPECT_EQ(actforms[list].supc, 1);
  EXPECT_EQ(actforms[list].supl, 3);
  EXPECT_EQ(actforms[list].lvl, 2);
  EXPECT_EQ(pNYC203[3], 2);
  EXPECT_STREQ(actforms[list].suplabel, "");  // the test NYC-203 has no labels
}

TEST_F(Copies, NewentryRefusals) {
  struct TestCase {
    const char* what;
    int kind;          // 9 NYC-203 (two copies) or 7 IT-214 (one)
    int last_in_use;   // ctr5 before
    int parent_level;
    int64_t disk_free;
    int message;       // 0: accepted
  } cases[] = {
      {"multi-copy, 19,999 free", 9, 0, 0, 19999, 3},
      {"multi-copy, 20,000 free", 9, 0, 0, 20000, 0},
      {"single copy ignores the work drive", 7, 0, 0, 0, 0},
      {"entry 99 is the last", 7, 98, 0, -1, 0},
      {"table full", 7, 99, 0, -1, 16},
      {"full and short of space: the later check shows", 9, 99, 0, 100, 16},
      {"level 8 parent", 7, 0, 8, -1, 0},
      {"level 9 parent", 7, 0, 9, -1, 20},
      {"every check fails: level shows", 9, 99, 9, 100, 20},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.what);
    start_return(1);
    fill_table(c.last_in_use);
    actforms[0].lvl = static_cast<uint8_t>(c.parent_level);
    pf::dos_faults().disk_free = c.disk_free;
    clear_message();
    int r = newentry(c.kind, 0, 0);
    if (c.message) {
      EXPECT_EQ(r, -2);
      EXPECT_EQ(shown(), text_of(c.message));
      EXPECT_EQ(ctr5, c.last_in_use);
      EXPECT_EQ(form[c.kind].inuse, 0);
      EXPECT_EQ(form[c.kind].firstcpy, 0);
    } else {
      EXPECT_EQ(r, c.last_in_use + 1);
      EXPECT_EQ(ctr5, c.last_in_use + 1);
      EXPECT_EQ(actforms[r].lvl, c.parent_level + 1);
      EXPECT_EQ(shown(), "");
    }
    pf::dos_faults().disk_free = -1;
  }
}

// ---- copy chains -----------------------------------------------------------------------------

TEST_F(Copies, ChainsFollowCopyNumbers) {
  start_return(1);
  // LIST copies at entries 1, 3 and 4, a NYC-203 between them.
  ASSERT_EQ(newentry(17, 0, 30), 1);
  ASSERT_EQ(newentry(9, 0, 106), 2);
  ASSERT_EQ(newentry(17, 0, 31), 3);
  ASSERT_EQ(newentry(17, 0, 32), 4);
  EXPECT_EQ(form[17].inuse, 3);
  EXPECT_EQ(form[17].firstcpy, 1);
  EXPECT_EQ(form[17].lastcpy, 4);
  struct TestCase {
    int copy, entry, next;
  } cases[] = {{1, 1, 3}, {2, 3, 4}, {3, 4, 4}};
  for (const TestCase& c : cases) {
    EXPECT_EQ(track_chain(17, c.copy), c.entry) << "copy " << c.copy;
    EXPECT_EQ(actforms[c.entry].copy, c.copy) << "copy " << c.copy;
    EXPECT_EQ(actforms[c.entry].nextcpy, c.next) << "copy " << c.copy;
  }
  EXPECT_EQ(track_chain(17, 7), 4);  // never past the last copy
  EXPECT_EQ(track_chain(9, 1), 2);
  EXPECT_EQ(track_chain(1, 1), 0);
  EXPECT_EQ(track_chain(3, 2), 0);
  EXPECT_EQ(track_chain(12, 1), 0);  // no copies
}

// ---- identification --------------------------------------------------------------------------

TEST_F(Copies, FormidOfCityCopiesNamesWhose) {
  start_return(1);
  int first = newentry(9, 0, 106), second = newentry(9, 0, 106);
  ASSERT_EQ(load_forms(9), 1);
  ASSERT_EQ(load_data(9, first), 1);
  u.fNYC203.nycwho = '1';
  set_formid(9, first);
  EXPECT_STREQ(actforms[first].formid, "Your NYC-203        ");
  u.fNYC203.nycwho = '2';
  set_formid(9, first);
  EXPECT_STREQ(actforms[first].formid, "Spouse's NYC-203    ");
  // The second copy is not in memory: its formid stays.
  set_formid(9, second);
  EXPECT_EQ(std::string(actforms[second].formid), std::string(20, ' '));
  // Read from the parking area while another kind occupies u.
  ASSERT_EQ(load_forms(5), 1);
  u.fNYC203.nycwho = '1';  // u now holds IT-201-ATT: a read of u would say "Your"
  set_formid(9, first);
  EXPECT_STREQ(actforms[first].formid, "Spouse's NYC-203    ");
  // Single-copy kinds keep theirs.
  int att = add_form(5);
  std::memcpy(actforms[att].formid, "unchanged           ", 21);
  set_formid(5, att);
  EXPECT_STREQ(actforms[att].formid, "unchanged           ");
}

TEST(ValidationHooks, AcceptEverything) {
  for (int kind : {0, 1, 9, 17, 18})
    for (int field : {0, 40, 254}) EXPECT_EQ(check_specific_form(kind, field), 1);
  for (int field : {0, 40, 254}) EXPECT_EQ(check_ss40(field), 1);
}

}  // namespace
