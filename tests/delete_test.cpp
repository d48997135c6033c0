// Deleting copies from a return: dependants going with their parent, parent lines losing
// their value and link, copy chains and numbers, carried NYC-203 / Y-203 values, compaction
// of the copy table with every index and parent link rebuilt, the copies' temporary-file
// images, the delete list, and tables or fields the deletion must not run outside of.
// Runs on real files: a form screen file generated from the field tables (every field bound),
// the real catalogue and menu screens, and the temporary work file in a temporary drive.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "forms/NYstatus.h"
#include "forms/formhdlr_swap.h"
#include "forms/reset.h"
#include "session/status.h"
#include "host_temp_dir.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "platform/memory.h"
#include "scnhdlr_screen_builder.h"
#include "tools/scnhdlr.h"
#include "forms/scnhdlr_load.h"
#include "screen/scrsrc.h"
#include "shell/begin1.h"

using namespace ny92;
namespace pf = ny92::platform;
namespace fs = std::filesystem;
using ny92::test::TempDir;
using ny92::testing::cells;

namespace {

constexpr int kIT201 = 1, kIT112R = 4, kATT = 5, kIT220 = 8, kNYC = 9, kY203 = 10, kList = 17,
              kNotes = 18;

std::string home_file(const char* name) {
  std::ifstream in(fs::path(NY92_BINARY_DIR) / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A form screen file in which every kind's screen has one field per row of its field table,
// each with a letter and width its member takes, so that every field is bound.
std::string bound_form_screens() {
  std::vector<scrsrc::SourceFile> sources;
  for (int kind = 1; kind < kFormKinds; ++kind) {
    std::ostringstream s;
    s << "form " << kind << "\npage 1\ntext 1 30 \"FORM " << kind << "\"\n";
    const FormTable* t = form_table(kind);
    for (int i = 0; i < t->count; ++i) {
      const FieldDef& f = t->fields[i];
      s << "field " << 3 + i % 19 << " 10 ";
      switch (f.type) {
        case FieldType::text: s << "A " << std::min<int>(f.size, 60); break;
        case FieldType::character: s << "B 1"; break;
        case FieldType::int16: s << "I 5"; break;
        case FieldType::int32: s << "$ 12"; break;
      }
      s << " bind=" << field_name(f) << "\n";
    }
    sources.push_back({"gen.scr", s.str()});
  }
  std::string bytes;
  std::vector<std::string> errors;
  EXPECT_TRUE(scrsrc::compile_forms(sources, bytes, errors, false))
      << (errors.empty() ? "" : errors.front());
  return bytes;
}

// One copy entry, as the table holds it after a deletion.
struct Row {
  int aform, copy, supf, supc, supl, nextcpy;
  bool operator==(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Row& r) {
  return o << "{" << r.aform << "," << r.copy << "," << r.supf << "," << r.supc << "," << r.supl
           << "," << r.nextcpy << "}";
}

// Entries 1..ctr5.
std::vector<Row> rows() {
  std::vector<Row> v;
  for (int i = 1; i <= ctr5; ++i) {
    const table5& c = actforms[i];
    v.push_back({c.aform, c.copy, c.supf, c.supc, c.supl, c.nextcpy});
  }
  return v;
}

// A copy added to line `field` of copy entry `parent`.
struct Attach {
  int kind, parent, field;
};

class FormDeletion : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &ny92::testing::fresh_screen();
    pf::mem_reset();
    mem_start = mem_avail = 0;
    fs::create_directories(tmp.path() / "c");
    ASSERT_TRUE(pf::dos_init(tmp.path() / "c", ""));
    tmp.put("c/NYFORMS.S92", home_file("NYFORMS.S92"));
    tmp.put("c/NYSCRN1.S92", home_file("NYSCRN1.S92"));
    tmp.put("c/NY92.S92", bound_form_screens());
    clear_model();
    ASSERT_EQ(init_forms(), 1);
    alloc_space();
    std::strcpy(screen, menuscr);
    ASSERT_EQ(load_forms(0), 1);
    std::strcpy(d_work, "C:\\");
    std::strcpy(tempname, "C:\\TEMP!.S92");
    tempmethod = 2;
    tempfl = 0;
    new_return();
  }
  void TearDown() override {
    close_temp();
    pf::dos_faults() = {};
    clear_model();
  }

  static void clear_model() {
    for (auto& f : form) f = table4{};
    for (auto& c : actforms) c = table5{};
    ctr5 = 0;
    frminmem = datainbuff = 0;
    diskflag = 0;
    form_lblptr = form_lblbuff;
  }
  void close_temp() {
    if (tempfl > 0) pf::dos_close(tempfl);
    tempfl = 0;
    pf::dos_unlink(tempname);
  }

  // An empty IT-201 return: entry 0 only, blank records and flag bytes, no temporary file.
  void new_return() {
    close_temp();
    reset_return();
    table5& m = actforms[0];
    m.aform = kIT201;
    m.copy = 1;
    std::strcpy(m.suplabel, "   ");
    std::memset(m.formid, ' ', 20);
    ASSERT_EQ(load_forms(kIT201), 1);
  }

  // Makes copy entry e current, screen and copy, as the form handler opens it.
  static void open(int e) {
    int kind = actforms[e].aform;
    ASSERT_EQ(load_forms(kind), 1) << e;
    ASSERT_EQ(load_data(kind, e), 1) << e;
  }

  // Attaches a new copy as the F6 path does (entry, chain, parent flag byte); returns it.
  static int attach(const Attach& a) {
    int n = ++ctr5;
    table4& k = form[a.kind];
    table5& c = actforms[n];
    c = table5{};
    c.aform = static_cast<uint8_t>(a.kind);
    c.copy = ++k.inuse;
    c.supf = actforms[a.parent].aform;
    c.supc = actforms[a.parent].copy;
    c.supl = c.supl2 = static_cast<uint8_t>(a.field);
    std::strcpy(c.suplabel, "1");
    c.nextcpy = static_cast<uint8_t>(n);
    c.lvl = static_cast<uint8_t>(actforms[a.parent].lvl + 1);
    std::memset(c.formid, ' ', 20);
    c.diskadr = -1;
    if (k.lastcpy) actforms[k.lastcpy].nextcpy = static_cast<uint8_t>(n);
    if (c.copy == 1) k.firstcpy = static_cast<uint8_t>(n);
    k.lastcpy = static_cast<uint8_t>(n);
    open(a.parent);
    flag_table(c.supf)[a.field] = static_cast<uint8_t>(n);
    return n;
  }
  static void build(const std::vector<Attach>& steps) {
    for (const Attach& a : steps) attach(a);
  }

  // The copy table is whole: entries 0..ctr5 in use; each kind's chain runs from firstcpy
  // through inuse copies numbered 1..inuse to lastcpy, which points to itself; copyinmem is
  // one of them or 0; every parent exists before its copy; and the non-zero flag bytes of
  // every copy are exactly the links of the copies attached to it (the last one per line).
  static void expect_whole(const std::string& what) {
    SCOPED_TRACE(what);
    for (int i = 0; i <= ctr5; ++i) EXPECT_NE(actforms[i].aform, 0) << "entry " << i;
    for (int k = 4; k < kFormKinds; ++k) {
      const table4& f = form[k];
      int e = f.firstcpy;
      for (int n = 1; n <= f.inuse; ++n) {
        ASSERT_TRUE(e >= 1 && e <= ctr5) << "kind " << k << " copy " << n;
        EXPECT_EQ(actforms[e].aform, k);
        EXPECT_EQ(actforms[e].copy, n) << "kind " << k << " entry " << e;
        if (n == f.inuse) {
          EXPECT_EQ(f.lastcpy, e) << "kind " << k;
          EXPECT_EQ(actforms[e].nextcpy, e) << "kind " << k;
        } else {
          e = actforms[e].nextcpy;
        }
      }
      if (f.inuse == 0) {
        EXPECT_EQ(f.firstcpy + f.lastcpy + f.copyinmem, 0) << "kind " << k;
      }
      if (f.copyinmem) {
        EXPECT_EQ(actforms[f.copyinmem].aform, k) << "kind " << k;
      }
    }
    for (int p = 0; p <= ctr5; ++p) {
      int kind = actforms[p].aform;
      std::vector<int> links(256, 0);
      for (int i = 1; i <= ctr5; ++i) {
        const table5& c = actforms[i];
        if (c.supf != kind || c.supc != actforms[p].copy) continue;
        EXPECT_LT(p, i) << "parent after its copy";
        links[c.supl] = links[c.supl2] = i;
      }
      open(p);
      for (int f = 0; f < field_count(kind); ++f)
        EXPECT_EQ(flag_table(kind)[f], links[f]) << "entry " << p << " field " << f;
    }
  }

  pf::HeadlessBackend* backend = nullptr;
  TempDir tmp;
};

// ---- deletion and compaction on copy tables ----------------------------------------------------

TEST_F(FormDeletion, CopyTablesAfterDeletion) {
  struct Case {
    const char* name;
    std::vector<Attach> build;
    std::vector<int> remove;    // delete_form(entry, 1) in this order, then final_adj
    std::vector<Row> expected;  // entries 1..ctr5 afterwards
  };
  const std::vector<Attach> att = {{kATT, 0, 96}, {kIT112R, 1, 0}, {kIT220, 1, 10}, {kNotes, 0, 22}};
  const std::vector<Attach> nyc = {{kNYC, 0, 106}, {kNYC, 0, 106}, {kList, 2, 20}};
  const std::vector<Attach> lists = {{kList, 0, 30}, {kList, 0, 31}, {kList, 0, 32}, {kList, 3, 5}};
  const Case cases[] = {
      {"IT-201-ATT goes with its IT-112-R and IT-220; NOTES moves down", att, {1},
       {{kNotes, 1, 1, 1, 22, 1}}},
      {"IT-112-R alone", att, {2},
       {{kATT, 1, 1, 1, 96, 1}, {kIT220, 1, kATT, 1, 10, 2}, {kNotes, 1, 1, 1, 22, 3}}},
      {"last copy of a kind", att, {4},
       {{kATT, 1, 1, 1, 96, 1}, {kIT112R, 1, kATT, 1, 0, 2}, {kIT220, 1, kATT, 1, 10, 3}}},
      {"NYC-203 copy 1 of 2: copy 2 and its LIST follow", nyc, {1},
       {{kNYC, 1, 1, 1, 106, 1}, {kList, 1, kNYC, 1, 20, 2}}},
      {"NYC-203 copy 2 of 2 with its LIST", nyc, {2}, {{kNYC, 1, 1, 1, 106, 1}}},
      {"LIST copy 2 of 3: copy 3 becomes 2, the LIST on it follows", lists, {2},
       {{kList, 1, 1, 1, 30, 2}, {kList, 2, 1, 1, 32, 3}, {kList, 3, kList, 2, 5, 3}}},
      {"LIST copy 1 of 3", lists, {1},
       {{kList, 1, 1, 1, 31, 2}, {kList, 2, 1, 1, 32, 3}, {kList, 3, kList, 2, 5, 3}}},
      {"the two top entries (copy 3 and the LIST on it)", lists, {3},
       {{kList, 1, 1, 1, 30, 2}, {kList, 2, 1, 1, 31, 2}}},
      {"two deletions, one compaction", lists, {1, 3}, {{kList, 1, 1, 1, 31, 1}}},
      {"NYC-203 and Y-203 interleaved",
       {{kNYC, 0, 106}, {kY203, 0, 110}, {kNYC, 0, 106}, {kY203, 0, 110}}, {1},
       {{kY203, 1, 1, 1, 110, 3}, {kNYC, 1, 1, 1, 106, 2}, {kY203, 2, 1, 1, 110, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    new_return();
    build(c.build);
    for (int e : c.remove) delete_form(e, 1);
    final_adj();
    EXPECT_EQ(ctr5, static_cast<int>(c.expected.size()));
    EXPECT_EQ(rows(), c.expected);
    for (int i = ctr5 + 1; i < kMaxCopies; ++i) ASSERT_EQ(actforms[i].aform, 0) << i;
    expect_whole(c.name);
  }
}

TEST_F(FormDeletion, ACopyIsFoundAgainByKindAndCopyNumber) {
  build({{kList, 0, 30}, {kList, 0, 31}, {kList, 0, 32}, {kList, 3, 5}});
  delete_form(2, 1);
  final_adj();
  EXPECT_EQ(track_chain(kList, 1), 1);
  EXPECT_EQ(track_chain(kList, 2), 2);
  EXPECT_EQ(track_chain(kList, 3), 3);
  EXPECT_EQ(actforms[3].supl, 5) << "the LIST that was copy 4";
  EXPECT_EQ(form[kList].inuse, 3);
}

TEST_F(FormDeletion, ParentLinesLoseTheirValueByType) {
  struct Case {
    const char* member;  // IT-201 line the LIST feeds
    int clear_parent;
    bool cleared;
  };
  const Case cases[] = {
      {"line62", 1, true},  {"fedexempts", 1, true}, {"itatt", 1, false},
      {"yname", 1, false},  {"line62", 0, false},    {"fedexempts", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + (c.clear_parent ? " cleared" : " kept"));
    new_return();
    std::vector<int> at = find_fields(kIT201, c.member);
    ASSERT_EQ(at.size(), 1u);
    void* v = field_address(kIT201, at[0]);
    const FieldDef& f = form_table(kIT201)->fields[at[0]];
    std::string before;
    switch (f.type) {
      case FieldType::int32: *static_cast<int32_t*>(v) = 123456; break;
      case FieldType::int16: *static_cast<int16_t*>(v) = 777; break;
      case FieldType::character: *static_cast<char*>(v) = 'Y'; break;
      case FieldType::text: std::strcpy(static_cast<char*>(v), "SMITH"); break;
    }
    const xNY201 saved_record = fNY201;
    attach({kList, 0, at[0]});
    delete_form(1, c.clear_parent);
    final_adj();
    EXPECT_EQ(pNY201[at[0]], 0) << "the line's link";
    if (c.cleared) {
      EXPECT_EQ(f.type == FieldType::int16 ? *static_cast<int16_t*>(v) : *static_cast<int32_t*>(v), 0);
      // Nothing else of the record moved.
      std::memset(v, 0, f.bytes());
      xNY201 expect = saved_record;
      std::memset(reinterpret_cast<char*>(&expect) + f.at(), 0, f.bytes());
      EXPECT_EQ(std::memcmp(&fNY201, &expect, sizeof fNY201), 0);
    } else {
      EXPECT_EQ(std::memcmp(&fNY201, &saved_record, sizeof fNY201), 0);
    }
  }
}

TEST_F(FormDeletion, DependantsClearTheNumericLinesTheyFed) {
  build({{kATT, 0, 96}, {kIT112R, 1, 0}, {kIT220, 1, 10}});
  fNY201.itatt = 'Y';
  open(1);
  u.fNY201ATT.att1 = 5000;
  u.fNY201ATT.att11 = 7000;
  u.fNY201ATT.att2 = 42;

  delete_form(2, 1);  // IT-112-R feeds att1
  final_adj();
  open(1);
  EXPECT_EQ(u.fNY201ATT.att1, 0);
  EXPECT_EQ(u.fNY201ATT.att11, 7000);
  EXPECT_EQ(u.fNY201ATT.att2, 42);
  EXPECT_EQ(pNY201ATT[0], 0);
  EXPECT_EQ(pNY201ATT[10], 2) << "IT-220 moved down to entry 2";

  delete_form(1, 1);  // IT-201-ATT and the IT-220 on it
  final_adj();
  EXPECT_EQ(ctr5, 0);
  EXPECT_EQ(fNY201.itatt, 'Y') << "a one-character line keeps its value";
  EXPECT_EQ(pNY201[96], 0);
  for (int k : {kATT, kIT112R, kIT220})
    EXPECT_EQ(form[k].inuse + form[k].firstcpy + form[k].lastcpy + form[k].copyinmem, 0) << k;
}

TEST_F(FormDeletion, MainFormAndFreeEntriesAreLeftAlone) {
  build({{kNotes, 0, 22}});
  actforms[2] = actforms[0];  // a damaged entry claiming to be a main form
  ctr5 = 2;
  fNY201.line1 = 5;
  delete_form(0, 1);
  delete_form(2, 1);
  delete_form(5, 1);   // past ctr5
  delete_form(-1, 1);
  final_adj();
  EXPECT_EQ(ctr5, 2);
  EXPECT_EQ(actforms[0].aform, kIT201);
  EXPECT_EQ(rows(), (std::vector<Row>{{kNotes, 1, 1, 1, 22, 1}, {kIT201, 1, 0, 0, 0, 0}}));
  EXPECT_EQ(fNY201.line1, 5) << "the main record is not blanked";
  EXPECT_EQ(form[kIT201].copyinmem, 0);
}

TEST_F(FormDeletion, CopiesAddedByTheAddRoutinesAndAddedAgain) {
  ASSERT_EQ(add_form(kIT220), 2);  // IT-201-ATT (entry 1) first, then its IT-220
  ASSERT_EQ(actforms[1].aform, kATT);
  ASSERT_EQ(add_form(kIT112R), 3);
  ASSERT_EQ(add_form(kNotes), 4);
  const int list = newentry(kList, 3, 5);
  ASSERT_EQ(list, 5);
  ASSERT_EQ(newentry(kList, list, find_fields(kList, "lamt[0]").at(0)), 6);
  expect_whole("added");

  delete_form(1, 1);  // IT-201-ATT, with IT-220, IT-112-R and the two lists below it
  final_adj();
  EXPECT_EQ(rows(), (std::vector<Row>{{kNotes, 1, 1, 1, 22, 1}}));
  expect_whole("deleted");

  ASSERT_EQ(add_form(kIT112R), 3);
  ASSERT_EQ(newentry(kList, 3, 5), 4);
  EXPECT_EQ(actforms[3].supf, kATT);
  EXPECT_EQ(actforms[4].copy, 1) << "the list numbers start again";
  expect_whole("added again");
}

// ---- carried values and the temporary file ------------------------------------------------------

class FormDeletionCarried : public FormDeletion {
 protected:
  // NYC-203 copies 1 and 2 on line62 (copy 1 in the temporary file, copy 2 in memory), a LIST
  // on copy 2, and the carried slots of both copies.
  void SetUp() override {
    FormDeletion::SetUp();
    build({{kNYC, 0, 106}, {kNYC, 0, 106}, {kList, 2, 20}});
    open(1);
    u.fNYC203.nycwho = '1';
    u.fNYC203.nyc10 = 111;
    open(2);
    u.fNYC203.nycwho = '2';
    u.fNYC203.nyc10 = 222;
    ASSERT_GE(actforms[1].diskadr, 0) << "copy 1 went to the temporary file";
    fNY201.line62 = 300;
    for (int n = 1; n <= 2; ++n) {
      fSAVE.sv_nycwho[n] = static_cast<char>('0' + n);
      fSAVE.sv_nyctax[n] = 100 * n;
      fSAVE.sv_nycwages[n] = 10 * n;
      fSAVE.sv_nycse[n] = n;
      fSAVE.sv_yktax[n] = 9000 + n;
    }
    fSAVE.sv_atta1 = 55;
  }
  int64_t temp_size() const { return static_cast<int64_t>(fs::file_size(tmp.path() / "c" / "TEMP!.S92")); }
};

TEST_F(FormDeletionCarried, CopyTwoTakesSlotOneWhenCopyOneGoes) {
  delete_form(1, 1);
  final_adj();
  EXPECT_EQ(fSAVE.sv_nycwho[1], '2');
  EXPECT_EQ(fSAVE.sv_nyctax[1], 200);
  EXPECT_EQ(fSAVE.sv_nycwages[1], 20);
  EXPECT_EQ(fSAVE.sv_nycse[1], 2);
  EXPECT_EQ(fSAVE.sv_yktax[1], 9001) << "Y-203 slots untouched";
  EXPECT_EQ(fSAVE.sv_yktax[2], 9002);
  EXPECT_EQ(fSAVE.sv_atta1, 55);
  EXPECT_EQ(fNY201.line62, 0) << "the line both copies feed";
  EXPECT_EQ(pNY201[106], 1) << "relinked to the remaining copy";
  EXPECT_EQ(form[kNYC].inuse, 1);
  EXPECT_EQ(form[kNYC].firstcpy, 1);
  EXPECT_EQ(form[kNYC].lastcpy, 1);
  EXPECT_EQ(form[kNYC].copyinmem, 1);
  EXPECT_EQ(actforms[2].supc, 1) << "the LIST follows its copy";
  open(1);
  EXPECT_EQ(u.fNYC203.nycwho, '2');
  EXPECT_EQ(u.fNYC203.nyc10, 222);
  EXPECT_EQ(pNYC203[20], 2) << "its flag byte names the LIST at its new entry";
}

TEST_F(FormDeletionCarried, CopyOneComesBackFromTheFileWhenCopyTwoGoes) {
  const int64_t size = temp_size();
  delete_form(2, 1);
  final_adj();
  EXPECT_EQ(ctr5, 1);
  EXPECT_EQ(fSAVE.sv_nycwho[1], '1');
  EXPECT_EQ(fSAVE.sv_nyctax[1], 100);
  EXPECT_EQ(form[kNYC].copyinmem, 1);
  EXPECT_EQ(u.fNYC203.nycwho, '1');
  EXPECT_EQ(u.fNYC203.nyc10, 111);
  EXPECT_EQ(temp_size(), size) << "nothing written for the deleted copy";
}

TEST_F(FormDeletionCarried, FileOpenedForEachTransfer) {
  tempmethod = 1;  // the file is opened and closed around every transfer from here on
  delete_form(1, 1);
  final_adj();
  EXPECT_EQ(tempfl, -1) << "closed after the last transfer";
  EXPECT_EQ(form[kNYC].copyinmem, 1);
  EXPECT_EQ(u.fNYC203.nycwho, '2');
  EXPECT_EQ(u.fNYC203.nyc10, 222);
  EXPECT_EQ(fSAVE.sv_nyctax[1], 200);
  build({{kNYC, 0, 106}});  // a new copy 2, blank when first opened
  open(2);
  EXPECT_EQ(u.fNYC203.nyc10, 0);
  open(1);
  EXPECT_EQ(u.fNYC203.nyc10, 222);
}

TEST_F(FormDeletionCarried, DeletingNeedsNoRoomOnTheWorkDrive) {
  pf::dos_faults().disk_full = true;
  delete_form(2, 1);  // the copy in memory
  final_adj();
  EXPECT_EQ(form[kNYC].copyinmem, 1);
  EXPECT_EQ(u.fNYC203.nyc10, 111) << "copy 1 read back";
  EXPECT_EQ(rows(), (std::vector<Row>{{kNYC, 1, 1, 1, 106, 1}}));
}

TEST_F(FormDeletionCarried, AFailedWriteKeepsTheCopyInMemory) {
  pf::dos_faults().disk_full = true;
  delete_form(1, 1);  // copy 1 is in the file; copy 2 cannot be written out to reach it
  final_adj();
  EXPECT_EQ(rows(), (std::vector<Row>{{kNYC, 1, 1, 1, 106, 1}, {kList, 1, kNYC, 1, 20, 2}}));
  EXPECT_EQ(form[kNYC].copyinmem, 1);
  EXPECT_EQ(u.fNYC203.nycwho, '2') << "the remaining copy's record is not blanked";
  EXPECT_EQ(u.fNYC203.nyc10, 222);
  EXPECT_EQ(pNYC203[20], 2);
}

TEST_F(FormDeletion, ListRecordsFollowTheirCopiesThroughTheFile) {
  const int amount2 = find_fields(kList, "lamt[1]").at(0);
  build({{kList, 0, 30}, {kList, 0, 31}, {kList, 0, 32}, {kList, 3, amount2}});
  for (int e = 1; e <= 4; ++e) {
    open(e);
    u.fLIST.lamt[44] = 1000 * e;
    u.fLIST.lamt[1] = 77;
  }
  delete_form(4, 1);  // the copy in memory, whose parent is another LIST copy
  final_adj();
  delete_form(2, 1);  // a copy in the file
  final_adj();
  ASSERT_EQ(ctr5, 2);
  for (int e : {2, 1, 2, 1}) {
    open(e);
    EXPECT_EQ(u.fLIST.lamt[44], e == 1 ? 1000 : 3000) << "entry " << e;
    EXPECT_EQ(u.fLIST.lamt[1], e == 1 ? 77 : 0) << "entry " << e << ": the line the deleted LIST fed";
  }
  expect_whole("after both");
}

// ---- the delete list ---------------------------------------------------------------------------

class FormDeleteList : public FormDeletion {
 protected:
  // IT-201 with IT-201-ATT (IT-112-R and IT-220 on it) and NOTES, listed in the forms' order.
  void SetUp() override {
    FormDeletion::SetUp();
    build({{kATT, 0, 96}, {kIT112R, 1, 0}, {kIT220, 1, 10}, {kNotes, 0, 22}});
    list({0, 1, 2, 3, 4});
  }
  static void list(std::vector<int> entries) {
    for (size_t r = 0; r < entries.size(); ++r) formseq[r] = static_cast<int16_t>(entries[r]);
    fctr = static_cast<int16_t>(entries.size() - 1);
  }
  static std::string status_line() { return cells(24, 1, 79); }
};

TEST_F(FormDeleteList, MarkedRows) {
  struct Case {
    const char* name;
    std::vector<int> rows;  // formseq
    const char* marks;
    const char* keys;       // answer to the question, "" when none is asked
    int result;
    std::vector<int> kinds_left;  // aform of entries 1..ctr5
  };
  const Case cases[] = {
      {"main form marked", {0, 1, 2, 3, 4}, "+   +", "", 0, {kATT, kIT112R, kIT220, kNotes}},
      {"nothing marked", {0, 1, 2, 3, 4}, "     ", "", 0, {kATT, kIT112R, kIT220, kNotes}},
      {"answered no", {0, 1, 2, 3, 4}, "    +", "N", 0, {kATT, kIT112R, kIT220, kNotes}},
      {"NOTES", {0, 1, 2, 3, 4}, "    +", "F9", 1, {kATT, kIT112R, kIT220}},
      {"parent row, then its dependant's", {0, 1, 2, 3, 4}, " ++  ", "Y", 1, {kNotes}},
      {"dependant's row, then its parent", {0, 2, 1, 3, 4}, " ++  ", "Y", 1, {kNotes}},
      {"marks past the list are not rows", {0, 1, 2}, "  +++", "Y", 1, {kATT, kIT220, kNotes}},
      {"rows naming no copy", {0, 4, 40, -3}, " +++", "Y", 1, {kATT, kIT112R, kIT220}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    new_return();
    build({{kATT, 0, 96}, {kIT112R, 1, 0}, {kIT220, 1, 10}, {kNotes, 0, 22}});
    list(c.rows);
    backend = &ny92::testing::fresh_screen();
    backend->push_script(c.keys);
    EXPECT_EQ(check_delete(c.marks), c.result);
    EXPECT_EQ(backend->pending(), 0u) << "the question was asked exactly when expected";
    std::vector<int> left;
    for (int i = 1; i <= ctr5; ++i) left.push_back(actforms[i].aform);
    EXPECT_EQ(left, c.kinds_left);
    if (c.result) {
      EXPECT_EQ(status_line(), std::string(79, ' ')) << "cleared after deleting";
    }
    expect_whole(c.name);
  }
}

TEST_F(FormDeleteList, MainFormMarkedShowsMessageNine) {
  EXPECT_EQ(check_delete("++   "), 0);
  EXPECT_EQ(cells(24, 3, 24), "Can't delete main form");
  EXPECT_EQ(ctr5, 4);
}

const char* g_marks = nullptr;
int g_list_calls = 0;
int g_list_page = 0;

TEST_F(FormDeleteList, StatusRunsTheListOnPageEleven) {
  const copy_list_fn original = delete_list;
  struct Case {
    int key;
    const char* marks;
    const char* keys;
    int result;
    int16_t ctr5_after;
  };
  const Case cases[] = {{27, "    +", "", -2, 4}, {190, "    +", "", -2, 4},
                        {13, "    +", "Y", -1, 3}, {13, "+    ", "", -1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    new_return();
    build({{kATT, 0, 96}, {kIT112R, 1, 0}, {kIT220, 1, 10}, {kNotes, 0, 22}});
    list({0, 1, 2, 3, 4});
    g_marks = c.marks;
    g_list_calls = 0;
    static int key;
    key = c.key;
    delete_list = [](int page, const char** marks) {
      ++g_list_calls;
      g_list_page = page;
      *marks = g_marks;
      return key;
    };
    backend->push_script(c.keys);
    EXPECT_EQ(status(), c.result);
    EXPECT_EQ(g_list_calls, 1);
    EXPECT_EQ(g_list_page, 11);
    EXPECT_EQ(ctr5, c.ctr5_after);
    EXPECT_EQ(backend->pending(), 0u);
  }
  delete_list = original;
  backend->push_script("Esc");
  EXPECT_EQ(status(), -2) << "the list of all copies left with Esc deletes nothing";
  EXPECT_EQ(backend->pending(), 0u);
}

// ---- tables and fields the deletion must stay inside -------------------------------------------

TEST_F(FormDeletion, CopiesSupportingEachOtherInACircle) {
  build({{kList, 0, 30}, {kList, 1, 5}});
  actforms[1].supf = kList;  // copy 1 now claims to sit on copy 2, which sits on copy 1
  actforms[1].supc = 2;
  delete_form(1, 1);
  final_adj();
  EXPECT_EQ(ctr5, 0);
  EXPECT_EQ(form[kList].inuse, 0);
  EXPECT_EQ(form[kList].firstcpy + form[kList].lastcpy + form[kList].copyinmem, 0);
}

TEST_F(FormDeletion, ADamagedChainStaysInsideTheTable) {
  build({{kList, 0, 30}, {kList, 0, 31}, {kList, 0, 32}});
  actforms[1].nextcpy = 200;  // past the table
  delete_form(3, 1);
  final_adj();
  EXPECT_EQ(ctr5, 2);
  EXPECT_EQ(form[kList].inuse, 2);
  EXPECT_EQ(actforms[2].copy, 2);
  actforms[2].nextcpy = 1;  // a circle that never reaches a last copy
  actforms[1].nextcpy = 2;
  delete_form(1, 1);
  final_adj();
  EXPECT_EQ(ctr5, 1);
  EXPECT_EQ(actforms[1].copy, 1);
}

TEST_F(FormDeletion, ParentFieldsOutsideTheFlagTable) {
  // IT-201-ATT's flag table has 32 bytes; the LIST on it names line 200.
  build({{kATT, 0, 96}, {kNotes, 0, 22}, {kList, 1, 3}});
  actforms[3].supl = actforms[3].supl2 = 200;
  open(1);
  pNY201ATT[3] = 0;
  const xNY201ATT record = u.fNY201ATT;
  const std::vector<uint8_t> no_links(sizeof pNY201ATT, 0);
  auto expect_untouched = [&](const char* step) {
    open(1);
    EXPECT_EQ(std::memcmp(&u.fNY201ATT, &record, sizeof record), 0) << step;
    EXPECT_EQ(std::vector<uint8_t>(pNY201ATT, pNY201ATT + sizeof pNY201ATT), no_links) << step;
  };
  delete_form(2, 1);  // relinking passes the LIST over
  final_adj();
  ASSERT_EQ(actforms[2].aform, kList);
  expect_untouched("relinked");
  delete_form(2, 1);  // and so do clearing and unlinking
  final_adj();
  EXPECT_EQ(ctr5, 1);
  expect_untouched("deleted");
}

TEST_F(FormDeletion, ZapParvalClearsEachFieldByItsOwnType) {
  build({{kNYC, 0, 106}});
  open(1);
  int nyc1 = find_fields(kNYC, "nyc1")[0], nyc11 = find_fields(kNYC, "nyc11")[0];
  int who = find_fields(kNYC, "nycwho")[0];
  u.fNYC203.nyc1 = 50;
  u.fNYC203.nyc11 = 7;
  u.fNYC203.nyc12 = 8;  // right after nyc11
  u.fNYC203.nycwho = '1';
  zap_parval(nyc1, nyc11);
  EXPECT_EQ(u.fNYC203.nyc1, 0);
  EXPECT_EQ(u.fNYC203.nyc11, 0);
  EXPECT_EQ(u.fNYC203.nyc12, 8) << "a 16-bit line is cleared as 16 bits";
  u.fNYC203.nyc1 = 50;
  zap_parval(who, nyc1);
  EXPECT_EQ(u.fNYC203.nycwho, '1');
  EXPECT_EQ(u.fNYC203.nyc1, 0) << "the second field by its own type";
  const xNYC203 record = u.fNYC203;
  zap_parval(200, 254);  // beyond the 60 fields of the screen
  zap_parval(-1, 255);
  EXPECT_EQ(std::memcmp(&u.fNYC203, &record, sizeof record), 0);
}

TEST_F(FormDeletion, CarriedSlotsAreOnlyOneAndTwo) {
  for (int n = 0; n <= 2; ++n) {
    fSAVE.sv_ykwho[n] = static_cast<char>('a' + n);
    fSAVE.sv_yktax[n] = fSAVE.sv_ykwages[n] = fSAVE.sv_ykse[n] = 10 + n;
  }
  fSAVE.sv_atta1 = 99;
  xSAVE before = fSAVE;
  adj_values(kY203, 2, 3);
  adj_values(kY203, 1, 0);
  adj_values(kList, 2, 1);
  EXPECT_EQ(std::memcmp(&fSAVE, &before, sizeof fSAVE), 0);
  adj_values(kY203, 2, 1);
  EXPECT_EQ(fSAVE.sv_ykwho[1], 'c');
  EXPECT_EQ(fSAVE.sv_yktax[1] + fSAVE.sv_ykwages[1] + fSAVE.sv_ykse[1], 36);
  adj_values(kY203, 3, 2);  // a copy 3 has no slot: copy 2's slots become blank
  EXPECT_EQ(fSAVE.sv_ykwho[2], ' ');
  EXPECT_EQ(fSAVE.sv_yktax[2] + fSAVE.sv_ykwages[2] + fSAVE.sv_ykse[2], 0);
  EXPECT_EQ(fSAVE.sv_atta1, 99);
  EXPECT_EQ(fSAVE.sv_nycwho[1], ' ') << "NYC-203 slots untouched";
}

TEST_F(FormDeletion, ResetPtrsBelowOneChangesNothing) {
  build({{kList, 0, 30}, {kList, 0, 31}});
  table5 entries[kMaxCopies];
  std::memcpy(entries, actforms, sizeof entries);
  const table4 list_kind = form[kList];
  reset_ptrs(0);
  reset_ptrs(-4);
  EXPECT_EQ(std::memcmp(entries, actforms, sizeof entries), 0);
  EXPECT_EQ(form[kList].firstcpy, list_kind.firstcpy);
  EXPECT_EQ(form[kList].lastcpy, list_kind.lastcpy);
}

}  // namespace
