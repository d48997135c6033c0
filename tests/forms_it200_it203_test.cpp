// The screens of the short resident return IT-200 and the nonresident return IT-203 as compiled
// into the program's NY92.S92: which lines are display-only and which may be overridden (the
// "C" that F9 reads three columns left of the field), the lines that take a supporting form
// and their line labels, the entry tags and field letters of the members, and room on each
// page for every field to be edited and marked.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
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
#include "tools/VIDEO.h"
#include "screen/scnhdlr_disp.h"
#include "forms/scnhdlr_load.h"

using namespace ny92;
namespace pf = ny92::platform;

namespace {

constexpr int kIT200 = 2, kIT203 = 3;

std::string build_file(const char* name) {
  std::ifstream in(std::string(NY92_BINARY_DIR) + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh home holding the built catalogue and form screens, the catalogue read.
class MainFormScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    home_.put("NYFORMS.S92", build_file("NYFORMS.S92"));
    home_.put("NY92.S92", build_file("NY92.S92"));
    ASSERT_TRUE(pf::dos_init(home_.path(), ""));
    pf::install_headless();
    pf::video_reset({});
    set_default_colors('C');
    reset();
    ASSERT_EQ(init_forms(), 1);
  }
  void TearDown() override { reset(); }
  static void reset() {
    for (auto& f : form) f = table4{};
    frminmem = 0;
    form_lblptr = form_lblbuff;
  }
  // Loads kind's screen, makes it current and checks it has the kind's field count.
  static void load(int kind) {
    ASSERT_EQ(load_forms(kind), 1) << kind;
    set_addr(kind);
    ASSERT_EQ(form[kind].dsize + 1, field_count(kind)) << kind;
  }
  // The page that holds field i of the current kind.
  static int page_of(int kind, int i) {
    for (int p = 1; p <= form[kind].lpg; ++p)
      if (i >= form[kind].dpg[p] && i < form[kind].dpg[p + 1]) return p;
    return 0;
  }
  // The character drawn three columns left of field i, with only its page's texts shown.
  static uint8_t mark_of(int kind, int i) {
    scr_attr = c_clear;
    scr_scrup(0, 1, 1, 25, 80);
    display_text(kind, page_of(kind, i));
    return pf::screen_char(dsupp[i].drow, dsupp[i].dcol - 3);
  }
  static std::string member(int kind, int i) { return field_name(form_table(kind)->fields[i]); }
  static bool is_protected(const table1a& d) { return (d.dcode & kProtected) != 0; }
  static char letter(const table1a& d) { return decode_type(d.dcode); }
  test::TempDir home_;
};

struct Lines {
  int kind;
  std::set<std::string> display_only;  // always rewritten by the computation
  std::set<std::string> guarded;       // computed, kept while overridden or supported
};

const Lines kLines[] = {
    {kIT200,
     {"line6", "line8", "line11", "line12", "line14", "line15", "line16", "line18", "line19",
      "line20", "line22", "line25", "line29", "tottax", "totpaid", "refund", "balancedue"},
     {"line17", "line21", "line23", "line24", "line27"}},
    {kIT203,
     {"line17", "line17a", "line19", "line19a", "line23", "line25", "line27", "line29", "line30",
      "line41", "line43", "line44", "line45", "line46", "standard", "itemize", "line48", "line49",
      "line52", "line54", "line55", "nr56", "nr57", "nr59", "nr61", "nr66", "tottax", "totpaid",
      "overpaid", "refund", "balancedue", "checkbox"},
     {"line24", "line47", "line50", "line53"}},
};

// Display-only exactly on the lines the computation always writes; a "C" three columns left
// of exactly the lines the user may override, and neither "C" nor "O" before any other field
// (F9 would toggle the override of a line the computation ignores it on).
TEST_F(MainFormScreens, DisplayOnlyAndOverridableLinesFollowTheComputation) {
  for (const Lines& c : kLines) {
    load(c.kind);
    for (int i = 0; i < field_count(c.kind); ++i) {
      std::string m = member(c.kind, i);
      std::string where = "kind " + std::to_string(c.kind) + " field " + std::to_string(i) + " " + m;
      EXPECT_EQ(is_protected(dsupp[i]), c.display_only.count(m) != 0) << where;
      uint8_t mark = mark_of(c.kind, i);
      if (c.guarded.count(m)) {
        EXPECT_EQ(mark, 'C') << where;
        EXPECT_FALSE(is_protected(dsupp[i])) << where;
      } else {
        EXPECT_TRUE(mark != 'C' && mark != 'O') << where << " shows " << mark;
      }
    }
  }
}

struct Supp {
  int kind;
  std::map<std::string, std::pair<int, std::string>> lines;  // member: supporting kind, label
};

const Supp kSupp[] = {
    {kIT200,
     {{"notepad", {18, "NTS"}}, {"line2", {17, "2"}}, {"line3", {17, "3"}}, {"line9", {17, "9"}},
      {"line13", {17, "13"}}, {"line26", {9, "26"}}, {"line28", {10, "28"}},
      {"proptaxcred", {7, "32"}}, {"esttax", {12, "EST"}}}},
    {kIT203,
     {{"notepad", {18, "NTS"}}, {"line1", {11, "1"}}, {"line15", {17, "15"}},
      {"line15a", {17, "15A"}}, {"line16", {17, "16"}}, {"line16a", {17, "16A"}},
      {"line18", {17, "18"}}, {"line18a", {17, "18A"}}, {"line20", {17, "20"}},
      {"line22", {17, "22"}}, {"line26", {17, "26"}}, {"line28", {17, "28"}},
      {"line40", {16, "40"}}, {"line51", {15, "51"}}, {"itatt", {6, "ATT"}}, {"nr62", {9, "62"}},
      {"nr64", {10, "64"}}, {"estpaid", {14, "72"}}, {"penalty", {13, "78"}},
      {"esttax", {12, "EST"}}}},
};

// The lines of the attachment table and the lines that take a list carry the supporting kind
// and a line label of at most three characters; they are enterable (F6 works on the field the
// cursor is on) and keep the place of their "*" blank. No other line takes a supporting form.
TEST_F(MainFormScreens, SupportingFormsOpenFromTheirLines) {
  for (const Supp& c : kSupp) {
    load(c.kind);
    for (int i = 0; i < field_count(c.kind); ++i) {
      std::string m = member(c.kind, i);
      std::string where = "kind " + std::to_string(c.kind) + " " + m;
      auto it = c.lines.find(m);
      if (it == c.lines.end()) {
        EXPECT_EQ(dsupp[i].supform, 0) << where;
        continue;
      }
      EXPECT_EQ(dsupp[i].supform, it->second.first) << where;
      ASSERT_NE(dsupp[i].label, nullptr) << where;
      EXPECT_EQ(std::string(dsupp[i].label), it->second.second) << where;
      EXPECT_LE(std::strlen(dsupp[i].label), 3u) << where;
      EXPECT_FALSE(is_protected(dsupp[i])) << where;
      EXPECT_EQ(mark_of(c.kind, i), ' ') << where;
    }
  }
  for (const xref* r = ref; r->supform != 0xFF; ++r) {
    if (r->parent != kIT200 && r->parent != kIT203) continue;
    load(r->parent);
    EXPECT_EQ(dsupp[r->field].supform, r->supform) << r->parent << " field " << r->field;
  }
}

// Entry tags on the members that need their format or check; the letter of every field from
// its member: yes/no answers Y, other characters B (check boxes tagged X), counts I, money $
// wide enough for -9999999.99 (the New York share a percentage), texts A over the whole member.
TEST_F(MainFormScreens, FieldLettersAndTagsFitTheirMembers) {
  const std::map<std::string, std::string> tags = {
      {"yssn", "SSN"}, {"sssn", "SSN"}, {"tpssn", "SSN"}, {"yphone", "PH"}, {"sphone", "PH"},
      {"tpphone", "PH"}, {"ydob", "MDY"}, {"sdob", "MDY"}, {"deceaseddate", "DT1"},
      {"dated1", "DT1"}, {"dated2", "DT1"}, {"dated3", "DT1"}, {"state", "UP"},
      {"tpstate", "UP"}, {"tpeid", "EID"}, {"filstat", "1-5"}, {"tpse", "X"},
      {"pyintony", "X"}, {"pyoutnyinc", "X"}, {"pyoutnynoinc", "X"}, {"standard", "X"},
      {"itemize", "X"}, {"checkbox", "X"}};
  const std::set<std::string> yes_no = {"feditemize", "adep",   "noforms", "nyctax",
                                        "yonktax",    "tpcode", "liveinNY"};
  for (int kind : {kIT200, kIT203}) {
    load(kind);
    const FormTable* t = form_table(kind);
    for (int i = 0; i < t->count; ++i) {
      const FieldDef& f = t->fields[i];
      const table1a& d = dsupp[i];
      std::string m = member(kind, i);
      std::string where = "kind " + std::to_string(kind) + " " + m;
      auto tag = tags.find(m);
      if (tag != tags.end()) {
        ASSERT_NE(d.label, nullptr) << where;
        EXPECT_EQ(std::string(d.label), tag->second) << where;
      } else if (d.supform == 0) {
        EXPECT_EQ(d.label, nullptr) << where;
      }
      switch (f.type) {
        case FieldType::text:
          EXPECT_EQ(letter(d), 'A') << where;
          EXPECT_EQ(d.len, f.size) << where;
          break;
        case FieldType::character:
          EXPECT_EQ(letter(d), yes_no.count(m) ? 'Y' : 'B') << where;
          EXPECT_EQ(d.len, 1) << where;
          break;
        case FieldType::int16:
          EXPECT_EQ(letter(d), 'I') << where;
          break;
        case FieldType::int32:
          EXPECT_EQ(letter(d), m == "nr56" ? '%' : '$') << where;
          EXPECT_GE(d.len, 11) << where;
          break;
      }
    }
  }
}

// Texts stay in the work area. Amounts line up: each ends at column 78 (the form's amount
// column) or 61 (IT-203's federal column and the amounts that go into a line). An enterable
// field has blank cells on each side for its editing, no field overlaps another, and every
// page has a field to enter.
TEST_F(MainFormScreens, EveryFieldHasRoomOnItsPage) {
  for (int kind : {kIT200, kIT203}) {
    load(kind);
    for (int p = 1; p <= form[kind].lpg; ++p) {
      std::string page = "kind " + std::to_string(kind) + " page " + std::to_string(p);
      for (int i = form[kind].tpg[p]; i < form[kind].tpg[p + 1]; ++i) {
        int row = text_row(tsupp[i]);
        EXPECT_TRUE(row >= 3 && row <= 22) << page << " text " << i;
      }
      scr_attr = c_clear;
      scr_scrup(0, 1, 1, 25, 80);
      display_text(kind, p);
      for (int c = 1; c <= 80; ++c) {
        EXPECT_EQ(pf::screen_char(23, c), ' ') << page << " column " << c;
        EXPECT_EQ(pf::screen_char(24, c), ' ') << page << " column " << c;
      }
      bool enterable = false;
      for (int i = form[kind].dpg[p]; i < form[kind].dpg[p + 1]; ++i) {
        const table1a& d = dsupp[i];
        std::string where = page + " " + member(kind, i);
        EXPECT_LE(d.dcol + d.len, 80) << where;
        char l = letter(d);
        if (l == '$' || l == '%') {
          int end = d.dcol + d.len - 1;
          EXPECT_TRUE(end == 78 || end == 61) << where << " ends at column " << end;
        }
        for (int j = form[kind].dpg[p]; j < i; ++j) {
          const table1a& e = dsupp[j];
          bool apart = e.drow != d.drow || e.dcol + e.len < d.dcol || d.dcol + d.len < e.dcol;
          EXPECT_TRUE(apart) << where << " overlaps " << member(kind, j);
        }
        if (is_protected(d)) continue;
        enterable = true;
        for (int c = d.dcol - 1; c <= d.dcol + d.len; ++c)
          EXPECT_EQ(pf::screen_char(d.drow, c), ' ') << where << " column " << c;
      }
      EXPECT_TRUE(enterable) << page;
    }
  }
}

// The two forms keep within their share of the label storage all form screens have together.
TEST_F(MainFormScreens, LabelsStayWithinTheirShare) {
  size_t bytes = 0;
  for (int kind : {kIT200, kIT203}) {
    load(kind);
    for (int i = 0; i < field_count(kind); ++i)
      if (dsupp[i].label) bytes += std::strlen(dsupp[i].label) + 1;
  }
  EXPECT_LE(bytes, 760u);
}

}  // namespace
