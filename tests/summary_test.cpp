// The tax summary run headless in a home holding the built system screen files: the thirteen
// amounts of each main form on page 9 of the options screens, the key that ends it, and the
// menu screens loaded again afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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
#include "screen/keycodes.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_keys.h"
#include "forms/scnhdlr_load.h"
#include "session/summary.h"

using namespace ny92;
namespace pf = ny92::platform;

namespace {

// Rows of the thirteen amounts on page 9; each is 12 columns from column 53.
constexpr int kRows[kSummaryFields] = {6, 7, 8, 9, 10, 11, 13, 14, 15, 17, 18, 19, 20};

std::string cells(int row, int col, int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += static_cast<char>(pf::screen_char(row, col + k));
  return s;
}

std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::string file_bytes(const char* name) {
  std::ifstream in(std::string(NY92_BINARY_DIR) + "/" + name, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// A home with the menu screens loaded into the system slot (and, unless a test leaves it out,
// the options screens beside them); a main record whose every line used by the summary holds
// its own amount.
class Summary : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int k = 1; k <= 3; ++k) kept_inuse_[k] = form[k].inuse;
    fNY201 = xNY201{};
    xNY201& r = fNY201;
    r.line8 = 800, r.line11 = 1100, r.line13 = 1300, r.line14 = 1400, r.line16 = 1600;
    r.line17 = 1700, r.line18 = 1800, r.line19 = 1900, r.line20 = 2000, r.line22 = 2200;
    r.line23 = 2300, r.line25 = 2500, r.line26 = 2600, r.line27 = 2700, r.line29 = 2900;
    r.line30 = 3000, r.line47 = 4700, r.line49 = 4900, r.line50 = 5000, r.line51 = 5100;
    r.line52 = 5200, r.line53 = 5300, r.line54 = 5400, r.line57 = 5700, r.line59 = 5900;
    r.line60 = 6000, r.line62 = 6200, r.line63 = 6300, r.line64 = 6400, r.line65 = 6500;
    r.line66 = 6600, r.nr57 = 15700, r.nr58 = 15800, r.nr66 = 16600;
    r.totpaid = 7000, r.penalty = 7100, r.overpaid = 7200, r.balancedue = 7300;
  }
  void TearDown() override {
    for (int k = 1; k <= 3; ++k) form[k].inuse = kept_inuse_[k];
    fNY201 = xNY201{};
  }

  void start(bool with_options_screens) {
    home_.put("NYSCRN1.S92", file_bytes("NYSCRN1.S92"));
    if (with_options_screens) home_.put("NYSCRN3.S92", file_bytes("NYSCRN3.S92"));
    ASSERT_TRUE(pf::dos_init(home_.path(), ""));
    keys_ = &pf::install_headless();
    pf::video_reset({});
    set_default_colors('C');
    form[0] = table4{};
    std::strcpy(screen, menuscr);
    ASSERT_EQ(load_forms(0), 1);
    set_addr(1);
  }

  void use_main_form(int kind) {
    for (int k = 1; k <= 3; ++k) form[k].inuse = k == kind;
  }

  // The menu screens are in the slot again: page 7 is the calculator with its four fields.
  void expect_menu_screens_back() {
    EXPECT_STREQ(screen, menuscr);
    EXPECT_EQ(form[0].inuse, 1);
    const table4& f = form[0];
    ASSERT_EQ(f.dpg[8] - f.dpg[7], 4);
    EXPECT_NE(std::strstr(tuser[f.tpg[7]].text, "CALCULATOR"), nullptr);
  }

  test::TempDir home_;
  pf::HeadlessBackend* keys_ = nullptr;
  uint8_t kept_inuse_[4] = {};
};

struct SummaryCase {
  int kind;  // main form in use, 0 none
  const char* shown[kSummaryFields];
};

TEST_F(Summary, ShowsTheThirteenAmountsOfTheMainFormInUse) {
  const SummaryCase cases[] = {
      {1,  // IT-201
       {"19.00", "-25.00", "30.00", "47.00", "49.00", "50.00", "108.00", "379.00", "219.00",
        "70.00", "71.00", "72.00", "73.00"}},
      {2,  // IT-200: no penalty line, whatever the record holds
       {"8.00", "3.00", "11.00", "13.00", "14.00", "16.00", "17.00", "100.00", "61.00", "70.00",
        "", "72.00", "73.00"}},
      {3,  // IT-203
       {"19.00", "-25.00", "30.00", "47.00", "49.00", "50.00", "157.00", "166.00", "158.00",
        "70.00", "71.00", "72.00", "73.00"}},
      {0, {"", "", "", "", "", "", "", "", "", "", "", "", ""}},
  };
  start(true);
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE("main form kind " + std::to_string(c.kind));
    use_main_form(c.kind);
    keys_->push_script("Enter");
    tax_summary();
    EXPECT_EQ(keys_->pending(), 0u);
    EXPECT_NE(pf::screen_row(4).find("TAX SUMMARY"), std::string::npos);
    for (int n = 0; n < kSummaryFields; ++n)
      EXPECT_EQ(trimmed(cells(kRows[n], 53, 12)), c.shown[n]) << "field " << n + 1;
    expect_menu_screens_back();
  }
}

TEST_F(Summary, ComputedFieldsAre32BitSums) {
  start(true);
  use_main_form(1);
  fNY201.line23 = 0;
  fNY201.line29 = 2147483600;  // line23 - line29 - line19 wraps past the lowest 32-bit value
  fNY201.line19 = 100;
  fNY201.line51 = -2147483600;
  fNY201.line57 = -100;        // line51 + line57 wraps past it too
  keys_->push_script("x");
  tax_summary();
  EXPECT_EQ(trimmed(cells(6, 53, 12)), "1.00");
  EXPECT_EQ(trimmed(cells(7, 53, 12)), "21474835.96");
  EXPECT_EQ(trimmed(cells(13, 53, 12)), "21474835.96");
}

TEST_F(Summary, OneKeyReturnsWithTheCallersKeysAndArrays) {
  start(true);
  use_main_form(1);
  clear_key();
  ekey[0] = KEY_ALT_T;
  ftbl[1] = 1;
  ftbl[2] = 5;
  page_adv = 1;
  int16_t ekey_before[kExitKeys], ftbl_before[kFkeySlots];
  std::memcpy(ekey_before, ekey, sizeof ekey);
  std::memcpy(ftbl_before, ftbl, sizeof ftbl);

  keys_->push_script("F10 x");  // the whole extended key is read, nothing more
  tax_summary();
  EXPECT_EQ(keys_->pending(), 1u);
  EXPECT_EQ(pf::screen_row(25),
            "F1      F2      F3      F4      F5      F6      F7      F8      F9      F0Return");
  EXPECT_EQ(actd, dsupp);
  EXPECT_EQ(actp, flag_table(1));
  EXPECT_EQ(0, std::memcmp(ekey, ekey_before, sizeof ekey));
  EXPECT_EQ(0, std::memcmp(ftbl, ftbl_before, sizeof ftbl));
  EXPECT_EQ(page_adv, 1);
  expect_menu_screens_back();
}

TEST_F(Summary, WithoutTheOptionsScreensShowsMessage0AndKeepsTheMenus) {
  start(false);
  use_main_form(1);
  keys_->push_script("x");
  tax_summary();
  EXPECT_EQ(keys_->pending(), 1u) << "no key is waited for";
  EXPECT_NE(pf::screen_row(24).find("Program disk not in B: or not installed"), std::string::npos);
  expect_menu_screens_back();
}

}  // namespace
