// The screens of the worksheets WS1, WS2 and WS3, the supporting-detail list and the notes, as
// compiled into the program's NY92.S92: which lines are display-only, the repeated list header,
// the list's amounts taking further lists, and room on the page for every field to be edited.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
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
#include "screen/scnhdlr_dict.h"
#include "screen/scnhdlr_disp.h"
#include "forms/scnhdlr_load.h"

using namespace ny92;
namespace pf = ny92::platform;

namespace {

constexpr int kWS1 = 14, kWS2 = 15, kWS3 = 16, kLIST = 17, kNOTES = 18;

std::string build_file(const char* name) {
  std::ifstream in(std::string(NY92_BINARY_DIR) + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh home holding the built catalogue and form screens, the catalogue read.
class WorksheetScreens : public ::testing::Test {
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
  // Loads kind's screen and makes it current.
  static void load(int kind) {
    ASSERT_EQ(load_forms(kind), 1) << kind;
    set_addr(kind);
  }
  static std::string member(int kind, int i) { return field_name(form_table(kind)->fields[i]); }
  static bool is_protected(const table1a& d) { return (d.dcode & 0x80) != 0; }
  static char letter(const table1a& d) { return decode_type(d.dcode); }
  test::TempDir home_;
};

// Computed lines are display-only (all of them are always rewritten, none may be overridden);
// every line the preparer types is enterable.
TEST_F(WorksheetScreens, DisplayOnlyExactlyOnComputedLines) {
  struct TestCase {
    int kind;
    std::set<std::string> computed;
  };
  const TestCase cases[] = {
      {kWS1, {"ws78g"}},
      {kWS2, {"tax1", "tax2", "tax3", "tax4", "tax5", "tax6", "tax7", "tax8", "tax9", "tax1a",
              "tax1b"}},
      {kWS3, {"sub3", "sub5", "sub6", "sub7"}},
      {kLIST, {"lsupp", "ltot"}},
      {kNOTES, {}},
  };
  for (const TestCase& c : cases) {
    load(c.kind);
    ASSERT_EQ(form[c.kind].dsize + 1, field_count(c.kind)) << c.kind;
    for (int i = 0; i < field_count(c.kind); ++i) {
      std::string m = member(c.kind, i);
      bool computed = c.computed.count(m) != 0;
      EXPECT_EQ(is_protected(dsupp[i]), computed) << "kind " << c.kind << " field " << i << " " << m;
    }
  }
}

// Text fields fill their member (a blanked list description must count 30 blanks for an
// empty list to be deleted); money fields hold -9999999.99; the WS2 check box takes "X".
TEST_F(WorksheetScreens, FieldsFitTheirMembers) {
  for (int kind : {kWS1, kWS2, kWS3, kLIST, kNOTES}) {
    load(kind);
    const FormTable* t = form_table(kind);
    for (int i = 0; i < t->count; ++i) {
      const FieldDef& f = t->fields[i];
      const table1a& d = dsupp[i];
      std::string where = "kind " + std::to_string(kind) + " " + member(kind, i);
      if (f.type == FieldType::text) {
        EXPECT_EQ(letter(d), 'A') << where;
        EXPECT_EQ(d.len, f.size) << where;
      } else if (f.type == FieldType::int32) {
        EXPECT_EQ(letter(d), '$') << where;
        EXPECT_GE(d.len, 11) << where;
      } else {
        EXPECT_EQ(letter(d), 'B') << where;
        ASSERT_NE(d.label, nullptr) << where;
        EXPECT_STREQ(d.label, "X") << where;
      }
    }
  }
  load(kLIST);
  init_input(kLIST);
  for (int e = 0; e < 45; ++e) EXPECT_EQ(std::strspn(u.fLIST.lbuffer[e], " "), 30u) << e;
}

// Each list page repeats the header at one place: the form handler writes the running total
// at descriptor 1 whatever the page. Every amount takes a further list and carries its item
// number as the line label; nothing else takes a supporting form or has a label.
TEST_F(WorksheetScreens, ListHeaderRepeatsAndAmountsTakeLists) {
  load(kLIST);
  ASSERT_EQ(form[kLIST].lpg, 3);
  for (int p = 1; p <= 3; ++p) {
    int first = form[kLIST].dpg[p];
    ASSERT_EQ(form[kLIST].dpg[p + 1] - first, 33) << p;
    for (int h = 0; h < 3; ++h) {
      EXPECT_EQ(dsupp[first + h].drow, dsupp[h].drow) << p << " " << h;
      EXPECT_EQ(dsupp[first + h].dcol, dsupp[h].dcol) << p << " " << h;
      EXPECT_EQ(dsupp[first + h].len, dsupp[h].len) << p << " " << h;
    }
  }
  for (int i = 0; i < field_count(kLIST); ++i) {
    const FieldDef& f = form_table(kLIST)->fields[i];
    const table1a& d = dsupp[i];
    if (std::strcmp(f.name, "lamt") == 0) {
      EXPECT_EQ(d.supform, kLIST) << i;
      ASSERT_NE(d.label, nullptr) << i;
      EXPECT_EQ(std::string(d.label), std::to_string(f.element + 1)) << i;
    } else {
      EXPECT_EQ(d.supform, 0) << i;
      EXPECT_EQ(d.label, nullptr) << i;
    }
  }
}

// The columns a text item covers when drawn.
int shown_width(const textitem& t) {
  int w = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(t.text); *p;) {
    if (*p == '<' && p[1] && p[2]) {
      w += p[1];
      p += 3;
    } else if (*p >= kDictFirst && *p <= kDictLast) {
      const char* word = dict_word(*p++);
      w += word ? static_cast<int>(std::strlen(word)) : 1;
    } else {
      ++w, ++p;
    }
  }
  return w;
}

// Texts stay on rows 2 to 22 within the 80 columns. An enterable field is edited with a blank
// cell on each side, so those cells and the field itself hold no text. These forms have no
// overridable line: no "C" (or "O") three columns left of any field for F9 to toggle, and a
// blank there on every line that takes a list, for its "*".
TEST_F(WorksheetScreens, EveryFieldHasRoomOnItsPage) {
  for (int kind : {kWS1, kWS2, kWS3, kLIST, kNOTES}) {
    load(kind);
    for (int p = 1; p <= form[kind].lpg; ++p) {
      for (int i = form[kind].tpg[p]; i < form[kind].tpg[p + 1]; ++i) {
        int row = text_row(tsupp[i]);
        EXPECT_TRUE(row >= 2 && row <= 22) << kind << " page " << p << " text " << i;
        EXPECT_LE(tsupp[i].col + shown_width(tsupp[i]) - 1, 80) << kind << " page " << p << " text " << i;
      }
      scr_attr = c_clear;
      scr_scrup(0, 1, 1, 25, 80);
      display_text(kind, p);
      bool enterable = false;
      for (int i = form[kind].dpg[p]; i < form[kind].dpg[p + 1]; ++i) {
        const table1a& d = dsupp[i];
        std::string where = "kind " + std::to_string(kind) + " page " + std::to_string(p) + " " +
                            member(kind, i);
        EXPECT_LE(d.dcol + d.len, 80) << where;
        uint8_t mark = pf::screen_char(d.drow, d.dcol - 3);
        EXPECT_TRUE(mark != 'C' && mark != 'O') << where;
        if (d.supform) {
          EXPECT_EQ(mark, ' ') << where;
        }
        if (is_protected(d)) continue;
        enterable = true;
        for (int c = d.dcol - 1; c <= d.dcol + d.len; ++c)
          EXPECT_EQ(pf::screen_char(d.drow, c), ' ') << where << " column " << c;
      }
      EXPECT_TRUE(enterable) << kind << " page " << p;
    }
  }
}

}  // namespace
