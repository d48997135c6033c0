// The form screens of kinds 1 to 18 in the real NY92.S92, loaded the way the program loads
// them (init_forms, load_forms from the program's home): every screen with fields has its
// form's field count, every descriptor is bound to its table member, and every page draws
// without touching the status line (row 24) or the key line (row 25). The fixed attachment
// lines carry their supporting form, so F6 opens it there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
namespace fs = std::filesystem;

namespace {

std::string home_file(const char* name) {
  std::ifstream in(fs::path(NY92_BINARY_DIR) / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh home holding the real catalogue and form screen file, the catalogue read.
class FormScreens : public ::testing::Test {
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
  // Loads kind's screen and makes it current; its field count (0 for a screen without fields).
  static int load(int kind) {
    EXPECT_EQ(load_forms(kind), 1) << "kind " << kind;
    set_addr(kind);
    return form[kind].dsize == 255 ? 0 : form[kind].dsize + 1;
  }
  test::TempDir home_;
};

TEST_F(FormScreens, EveryFieldIsBoundToItsMember) {
  for (int kind = 1; kind < kFormKinds; ++kind) {
    int n = load(kind);
    const FormTable* table = form_table(kind);
    ASSERT_NE(table, nullptr) << "kind " << kind;
    EXPECT_EQ(n, field_count(kind)) << "kind " << kind << " (" << table->form << ")";
    EXPECT_EQ(form[kind].dpg[form[kind].lpg + 1], n) << "kind " << kind << ": fields past the last page";
    for (int i = 0; i < n && i < table->count; ++i)
      EXPECT_EQ(dsupp[i].uval.any, field_address(kind, i))
          << table->form << " field " << i << " (" << field_name(table->fields[i]) << ")";
  }
}

TEST_F(FormScreens, EveryPageDrawsInsideTheWorkArea) {
  constexpr uint8_t kMark = 0xFE, kMarkAttr = 0x5A;
  for (int kind = 1; kind < kFormKinds; ++kind) {
    ASSERT_GT(load(kind), 0) << "kind " << kind;
    init_input(kind);
    for (int page = 1; page <= form[kind].lpg; ++page) {
      scr_attr = kMarkAttr;
      for (int r = 1; r <= 25; ++r) scr_putcm(r, 1, kMark, 80);
      scr_dsply(kind, page, 1);
      bool drawn = false;
      int outside = 0;  // first changed cell of rows 24-25, as row * 100 + column
      for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
          if (pf::screen_char(r, c) == kMark && pf::screen_attr(r, c) == kMarkAttr) continue;
          if (r <= 23) drawn = true;
          else if (outside == 0) outside = r * 100 + c;
        }
      }
      EXPECT_EQ(outside, 0) << form[kind].name << " page " << page << " writes row "
                            << outside / 100 << " column " << outside % 100;
      EXPECT_TRUE(drawn) << form[kind].name << " page " << page << " draws nothing";
    }
  }
}

TEST_F(FormScreens, AttachmentLinesCarryTheirSupportingForm) {
  for (const xref* r = ref; r->supform != 0xFF; ++r) {
    ASSERT_GT(load(r->parent), 0) << "kind " << int{r->parent};
    ASSERT_LE(r->field, form[r->parent].dsize) << form[r->parent].name;
    const table1a& d = dsupp[r->field];
    EXPECT_EQ(int{d.supform}, int{r->supform}) << form[r->parent].name << " field " << r->field;
    EXPECT_NE(d.label, nullptr) << form[r->parent].name << " field " << r->field << " has no line label";
  }
}

}  // namespace
