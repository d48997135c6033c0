// The screens of the credit forms IT-112-R, IT-201-ATT, IT-203-ATT, IT-214 and IT-220 as
// built into NY92.S92: room for every field's marker and edit cells, the override "C" standing
// exactly before the lines the computation guards, display-only exactly for the lines it
// always rewrites, the supporting-form lines and entry tags in place, and no field hiding
// text, another field or the marker column of another field.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "host_temp_dir.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/video.h"
#include "screen/scnhdlr_disp.h"
#include "forms/scnhdlr_load.h"

using namespace ny92;
namespace pf = ny92::platform;
namespace fs = std::filesystem;

namespace {

constexpr int kCreditKinds[] = {4, 5, 6, 7, 8};

std::string home_file(const char* name) {
  std::ifstream in(fs::path(NY92_BINARY_DIR) / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The real catalogue and form screens in a fresh home, read by init_forms.
class CreditScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::set_backend(std::make_unique<pf::HeadlessBackend>());
    pf::video_reset({});
    home_.put("NYFORMS.S92", home_file("NYFORMS.S92"));
    home_.put("NY92.S92", home_file("NY92.S92"));
    ASSERT_TRUE(pf::dos_init(home_.path(), ""));
    reset();
    ASSERT_EQ(init_forms(), 1);
  }
  void TearDown() override { reset(); }
  static void reset() {
    for (auto& f : form) f = table4{};
    frminmem = 0;
    diskflag = 0;
    form_lblptr = form_lblbuff;
  }
  // Loads kind k and makes it current; false when it does not load.
  static bool load(int k) {
    if (load_forms(k) != 1) return false;
    set_addr(k);
    return true;
  }
  // The member field i of kind k binds to ("res26", "propssn26[3]").
  static std::string member(int k, int i) { return field_name(form_table(k)->fields[i]); }
  // The character the texts of page p alone put at row r, column c (fields not drawn).
  static char text_at(int k, int p, int r, int c) {
    pf::video_reset({});
    display_text(k, p);
    return static_cast<char>(pf::screen_char(r, c));
  }
  test::TempDir home_;
};

// Index of the page of kind k that holds field i.
int page_of(int k, int i) {
  for (int p = 1; p <= form[k].lpg; ++p)
    if (i >= form[k].dpg[p] && i < form[k].dpg[p + 1]) return p;
  return 0;
}

bool is_protected(const table1a& d) { return (d.dcode & kProtected) != 0; }
char letter(const table1a& d) { return kFieldLetters[d.dcode & kTypeMask]; }

TEST_F(CreditScreens, EveryFieldHasRoomForItsMarkerAndEditCells) {
  for (int k : kCreditKinds) {
    ASSERT_TRUE(load(k)) << "kind " << k;
    ASSERT_EQ(form[k].dsize + 1, field_count(k)) << "kind " << k;
    for (int i = 0; i < field_count(k); ++i) {
      const table1a& d = actd[i];
      SCOPED_TRACE("kind " + std::to_string(k) + " field " + std::to_string(i) + " " + member(k, i));
      EXPECT_NE(page_of(k, i), 0);
      EXPECT_GE(d.drow, 2);
      EXPECT_LE(d.drow, 22);
      EXPECT_GE(d.dcol, 4) << "no room for the marker column";
      EXPECT_LE(d.dcol + d.len, 80) << "no room for the blank cell after the field";
      if (letter(d) == '$') {
        EXPECT_GE(d.len, 11) << "too narrow for -9999999.99";
      }
    }
  }
}

// The lines the computation writes only while their flag byte is 0.
struct Guarded {
  int kind;
  std::set<std::string> members;
};
const Guarded kGuarded[] = {
    {4, {"res26", "res40"}},
    {5, {"att14"}},
    {6, {"att14"}},
    {7, {"prop10", "propamt"}},
    {8, {}},
};

TEST_F(CreditScreens, OverrideMarkStandsExactlyBeforeTheGuardedLines) {
  for (const Guarded& g : kGuarded) {
    ASSERT_TRUE(load(g.kind)) << "kind " << g.kind;
    std::set<std::string> seen;
    for (int i = 0; i < field_count(g.kind); ++i) {
      const table1a& d = actd[i];
      std::string m = member(g.kind, i);
      char mark = text_at(g.kind, page_of(g.kind, i), d.drow, d.dcol - 3);
      bool guarded = g.members.count(m) != 0;
      if (guarded) {
        EXPECT_EQ(mark, 'C') << "kind " << g.kind << " " << m << " is guarded: F9 needs a C";
        EXPECT_FALSE(is_protected(d)) << "kind " << g.kind << " " << m << " must take the typed amount";
        seen.insert(m);
      } else {
        EXPECT_TRUE(mark != 'C' && mark != 'O')
            << "kind " << g.kind << " " << m << " is not guarded: F9 would toggle it";
      }
    }
    EXPECT_EQ(seen, g.members) << "kind " << g.kind;
  }
}

// The lines the computation always rewrites: shown, never entered.
struct Rewritten {
  int kind;
  std::set<std::string> members;
};
std::set<std::string> res_column_a() {
  std::set<std::string> s;
  for (int n = 1; n <= 19; ++n) s.insert("res" + std::to_string(n) + "a");
  return s;
}
std::set<std::string> with(std::set<std::string> a, std::set<std::string> b) {
  a.insert(b.begin(), b.end());
  return a;
}
const Rewritten kRewritten[] = {
    {4, with(res_column_a(), {"res17b", "res19b", "res20a", "res21a", "res21b", "res23a", "res23b",
                              "res27", "res28", "res29", "res34", "res35", "res37", "res39", "res41",
                              "res42", "res43", "res44", "res45", "res46", "res47", "res49", "res50",
                              "res51"})},
    {5, {"att7", "att10", "atta2", "atta3", "atta4", "att15", "att16", "attb2", "attb3", "attb4",
         "att20", "att21"}},
    {6, {"att7", "att10", "atta2", "atta3", "atta4", "atta5", "atta6", "atta7", "atta8", "atta9",
         "atta10", "att15", "att16", "attb4", "att20", "att21"}},
    {7, {"prop7y", "prop7n", "prop9y", "prop9n", "prop21", "prop23", "prop24", "prop25", "prop27",
         "prop28", "prop34", "prop11", "prop12", "prop13", "prop14", "prop15", "prop16", "prop17"}},
    {8, {"minit201", "minit203", "min7a", "min7b", "min9a", "min9b", "min13a", "min13b", "min14a",
         "min14b", "min15a", "min15b", "min16a", "min16b", "min17", "min18", "min19", "min20",
         "min22", "min23", "min24"}},
};

TEST_F(CreditScreens, DisplayOnlyExactlyWhereTheComputationAlwaysWrites) {
  for (const Rewritten& w : kRewritten) {
    ASSERT_TRUE(load(w.kind)) << "kind " << w.kind;
    for (int i = 0; i < field_count(w.kind); ++i) {
      std::string m = member(w.kind, i);
      EXPECT_EQ(is_protected(actd[i]), w.members.count(m) != 0)
          << "kind " << w.kind << " " << m << (w.members.count(m) ? " is rewritten" : " is typed");
    }
  }
}

struct SuppLine {
  int kind;
  const char* member;
  int supp;
  const char* label;
};
const SuppLine kSuppLines[] = {
    {5, "att1", 4, "1"},   {5, "att11", 8, "11"}, {6, "att1", 4, "1"},   {6, "att11", 8, "11"},
    {5, "att6", 17, "6"},  {5, "att13", 17, "13"}, {5, "att19", 17, "19"}, {6, "att6", 17, "6"},
    {6, "att13", 17, "13"}, {6, "att19", 17, "19"}, {4, "res16b", 17, "16"}, {4, "res18b", 17, "18"},
    {4, "res25", 17, "25"}, {7, "prop32", 17, "32"},
};

TEST_F(CreditScreens, SupportingFormLinesCarryTheirKindAndLineLabel) {
  for (int k : kCreditKinds) {
    ASSERT_TRUE(load(k)) << "kind " << k;
    for (int i = 0; i < field_count(k); ++i) {
      const table1a& d = actd[i];
      std::string m = member(k, i);
      const SuppLine* want = nullptr;
      for (const SuppLine& s : kSuppLines)
        if (s.kind == k && m == s.member) want = &s;
      SCOPED_TRACE("kind " + std::to_string(k) + " " + m);
      EXPECT_EQ(d.supform, want ? want->supp : 0);
      if (want) {
        ASSERT_NE(d.label, nullptr);
        EXPECT_STREQ(d.label, want->label);
        EXPECT_FALSE(is_protected(d)) << "F6 needs the cursor on the line";
      }
    }
  }
}

TEST_F(CreditScreens, EntryTagsOnNumbersDatesAndBoxes) {
  for (int k : kCreditKinds) {
    ASSERT_TRUE(load(k)) << "kind " << k;
    for (int i = 0; i < field_count(k); ++i) {
      const table1a& d = actd[i];
      const FieldDef& f = form_table(k)->fields[i];
      std::string name = f.name;
      SCOPED_TRACE("kind " + std::to_string(k) + " " + member(k, i));
      const char* tag = nullptr;
      if (name == "propssn" || name == "propssn26") tag = "SSN";
      else if (name == "propdob26") tag = "MDY";
      else if (f.type == FieldType::character) tag = "X";
      if (tag) {
        ASSERT_NE(d.label, nullptr);
        EXPECT_STREQ(d.label, tag);
        EXPECT_EQ(letter(d), tag[0] == 'X' ? 'B' : 'A');
      } else if (d.supform == 0) {
        EXPECT_EQ(d.label, nullptr) << "a label spends the shared label storage";
      }
    }
  }
}

// Each field's cells and the blank cell either side are free of text, no field covers
// another field or its marker column, and the marker column shows no text but a "C".
TEST_F(CreditScreens, FieldsHideNoTextAndLeaveTheMarkerColumnsFree) {
  for (int k : kCreditKinds) {
    ASSERT_TRUE(load(k)) << "kind " << k;
    for (int i = 0; i < field_count(k); ++i) {
      const table1a& a = actd[i];
      int p = page_of(k, i);
      SCOPED_TRACE("kind " + std::to_string(k) + " page " + std::to_string(p) + " " + member(k, i));
      for (int c = a.dcol - 1; c <= a.dcol + a.len && c <= 80; ++c)
        EXPECT_EQ(text_at(k, p, a.drow, c), ' ') << "text under column " << c;
      char mark = text_at(k, p, a.drow, a.dcol - 3);
      EXPECT_TRUE(mark == ' ' || mark == 'C' || !a.supform) << "marker column holds " << mark;
      for (int j = form[k].dpg[p]; j < form[k].dpg[p + 1]; ++j) {
        const table1a& b = actd[j];
        if (j == i || b.drow != a.drow) continue;
        EXPECT_TRUE(b.dcol + b.len < a.dcol || b.dcol > a.dcol + a.len) << "touches " << member(k, j);
        EXPECT_FALSE(a.dcol - 3 >= b.dcol && a.dcol - 3 < b.dcol + b.len)
            << "marker column inside " << member(k, j);
      }
    }
  }
}

}  // namespace
