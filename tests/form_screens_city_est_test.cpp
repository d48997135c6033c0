// The screens of NYC-203, Y-203, Schedule A of IT-203, IT-2105 and IT-2105.9 in the real
// NY92.S92: the override marks stand exactly before the lines their computations guard, the
// entry-format tags and supporting-detail lines sit on the right members, and every field
// has its own cells inside the work area, clear of the page's texts and of other fields.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
namespace fs = std::filesystem;

namespace {

constexpr int kKinds[] = {9, 10, 11, 12, 13};

std::string home_file(const char* name) {
  std::ifstream in(fs::path(NY92_BINARY_DIR) / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh home with the real catalogue and form screens, the catalogue read.
class CityEstimateScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"NYFORMS.S92", "NY92.S92"}) {
      std::string bytes = home_file(name);
      ASSERT_FALSE(bytes.empty()) << name << " is not in the build directory";
      home_.put(name, bytes);
    }
    ASSERT_TRUE(pf::dos_init(home_.path(), ""));
    pf::install_headless();
    pf::video_reset({});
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
  // Loads kind's screen, makes it current and blanks its values and flag bytes.
  static void load(int kind) {
    ASSERT_EQ(load_forms(kind), 1) << "kind " << kind;
    set_addr(kind);
    init_input(kind);
    ASSERT_EQ(form[kind].dsize + 1, field_count(kind)) << "kind " << kind;
  }
  static std::string name_of(int kind, int i) { return field_name(form_table(kind)->fields[i]); }
  static int page_of(int kind, int i) {
    for (int p = 1; p <= form[kind].lpg; ++p)
      if (i >= form[kind].dpg[p] && i < form[kind].dpg[p + 1]) return p;
    return 0;
  }
  // Blanks the screen and draws only the texts of page p.
  static void draw_texts(int kind, int p) {
    scr_attr = c_clear;
    scr_scrup(0, 1, 1, 25, 80);
    display_text(kind, p);
  }
  static int shown_width(const table1a& d) {
    char letter = decode_type(d.dcode);
    return letter == 'B' || letter == 'Y' ? 1 : d.len;
  }
  test::TempDir home_;
};

// F9 toggles an override only where "C" stands three columns left of the field: that must be
// exactly the lines whose computation keeps a value while the line's flag byte is set.
TEST_F(CityEstimateScreens, OverrideMarksStandBeforeTheGuardedLinesOnly) {
  struct TestCase {
    int kind;
    std::set<std::string> guarded;
  };
  const TestCase cases[] = {
      {9, {"nycmonths"}},
      {10, {"ymonths"}},
      {11, {}},
      {12, {"est6b", "est6c", "est8", "est10a", "est18a", "est18b", "est22a", "est22b", "est22c",
            "est24a", "est24b", "est24c", "estinstall1a", "estinstall1b", "estinstall1c",
            "estinstall2a", "estinstall2b", "estinstall2c", "estinstall3a", "estinstall3b",
            "estinstall3c", "estinstall4a", "estinstall4b", "estinstall4c"}},
      {13, {"penpay1", "penpay2", "penpay3", "penfile", "pendate12", "pendate20", "pendate22",
            "pendate24a", "pendate24b", "pendate24c", "pendate26"}},
  };
  for (const TestCase& c : cases) {
    load(c.kind);
    std::set<std::string> marked;
    for (int i = 0; i < field_count(c.kind); ++i) {
      const table1a& d = dsupp[i];
      draw_texts(c.kind, page_of(c.kind, i));
      uint8_t mark = d.dcol > 3 ? pf::screen_char(d.drow, d.dcol - 3) : ' ';
      EXPECT_NE(mark, 'O') << "kind " << c.kind << " " << name_of(c.kind, i);
      if (mark != 'C') continue;
      marked.insert(name_of(c.kind, i));
      EXPECT_FALSE(d.dcode & kProtected)
          << "kind " << c.kind << " " << name_of(c.kind, i) << " is marked C but cannot be entered";
    }
    EXPECT_EQ(marked, c.guarded) << "kind " << c.kind;
  }
}

// The tags that select entry formats and checks, and the lines that take a supporting list.
TEST_F(CityEstimateScreens, TagsAndSupportingDetailSitOnTheirMembers) {
  struct TestCase {
    int kind;
    const char* member;
    const char* label;
    int supp;
  };
  const TestCase cases[] = {
      {9, "nycwho", "EE", 0},       {9, "nycafrom", "DT1", 0},    {9, "nycato", "DT1", 0},
      {9, "nycay1", "X", 0},        {9, "nycabn", "X", 0},        {9, "nycacother", "X", 0},
      {9, "nycaceid", "EID", 0},    {9, "nyc1", "1", 17},         {9, "nyc5", "5", 17},
      {9, "nyc10", "10", 17},       {9, "nyc30", "30", 17},       {10, "ywho", "EE", 0},
      {10, "yafrom", "DT1", 0},     {10, "yato", "DT1", 0},       {10, "yaceid", "EID", 0},
      {10, "yacsole", "X", 0},      {10, "y1", "1", 17},          {10, "y2", "2", 17},
      {10, "y7", "7", 17},          {10, "y27", "27", 17},        {11, "schafed", "1", 17},
      {11, "schaa", "a", 17},       {11, "schaoth", "2", 17},     {12, "estprime", "X", 0},
      {12, "farmfish", "X", 0},     {12, "est1c", "1c", 17},      {12, "est2b", "2b", 17},
      {13, "penestdt1", "DT1", 0},  {13, "penestdt4", "DT1", 0},  {13, "penfiledt", "DT2", 0},
      {13, "pendate12", "DT1", 0},  {13, "pendate26", "DT1", 0},  {13, "BoxD", "X", 0},
  };
  for (const TestCase& c : cases) {
    load(c.kind);
    std::vector<int> at = find_fields(c.kind, c.member);
    ASSERT_EQ(at.size(), 1u) << c.member;
    const table1a& d = dsupp[at[0]];
    ASSERT_NE(d.label, nullptr) << c.member;
    EXPECT_STREQ(d.label, c.label) << c.member;
    EXPECT_EQ(d.supform, c.supp) << c.member;
  }
  // Every label is a tag of an entry field or the line label (at most 3 characters) of a line
  // that takes a supporting form; a line taking one always has its line label.
  const std::set<std::string> tags = {"EE", "X", "DT1", "DT2", "EID"};
  for (int kind : kKinds) {
    load(kind);
    for (int i = 0; i < field_count(kind); ++i) {
      const table1a& d = dsupp[i];
      if (d.supform != 0) {
        ASSERT_NE(d.label, nullptr) << name_of(kind, i);
        EXPECT_LE(std::strlen(d.label), 3u) << name_of(kind, i);
        EXPECT_FALSE(d.dcode & kProtected) << name_of(kind, i);
      } else if (d.label) {
        EXPECT_TRUE(tags.count(d.label)) << name_of(kind, i) << " label " << d.label;
      }
    }
  }
}

// Each field has cells of its own on rows 2 to 22: no other field and no text of its page is
// drawn there, and money is wide enough for -9999999.99.
TEST_F(CityEstimateScreens, FieldsHaveTheirOwnCellsInTheWorkArea) {
  for (int kind : kKinds) {
    load(kind);
    for (int p = 1; p <= form[kind].lpg; ++p) {
      draw_texts(kind, p);
      for (int c = 1; c <= 80; ++c) {
        EXPECT_EQ(pf::screen_char(1, c), ' ') << "kind " << kind << " page " << p << " row 1";
        for (int r = 23; r <= 25; ++r)
          EXPECT_EQ(pf::screen_char(r, c), ' ') << "kind " << kind << " page " << p << " row " << r;
      }
      std::set<int> taken;
      for (int i = form[kind].dpg[p]; i < form[kind].dpg[p + 1]; ++i) {
        const table1a& d = dsupp[i];
        EXPECT_GE(d.drow, 2) << name_of(kind, i);
        EXPECT_LE(d.drow, 22) << name_of(kind, i);
        char letter = decode_type(d.dcode);
        if (letter == '$') {
          EXPECT_GE(d.len, 11) << name_of(kind, i);
        }
        int w = shown_width(d);
        EXPECT_LE(d.dcol + w - 1, 80) << name_of(kind, i);
        for (int c = d.dcol; c < d.dcol + w; ++c) {
          EXPECT_TRUE(taken.insert(d.drow * 100 + c).second)
              << "kind " << kind << " " << name_of(kind, i) << " overlaps another field";
          EXPECT_EQ(pf::screen_char(d.drow, c), ' ')
              << "kind " << kind << " " << name_of(kind, i) << " lies on text at column " << c;
        }
      }
    }
  }
}

}  // namespace
