// The main menu as the real NYSCRN1.S92 draws it (title page, menu page, key line, clock,
// highlight on the first choice), compared cell by cell with a reviewed golden screen; and
// the real menu and prompt pages driven by keys. NY92_UPDATE_GOLDEN=1 rewrites the golden file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "host_temp_dir.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/video.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_keys.h"
#include "forms/scnhdlr_load.h"
#include "screen/scnhdlr_menu.h"
#include "shell/begin1.h"
#include "shell/taxmenu.h"
#include "tools/ctools.h"

using namespace ny92;
namespace pf = ny92::platform;

namespace {

// Built from the source directory, so the test finds the file from any working directory and an
// update run writes into the source tree.
const std::string kGolden = std::string(NY92_SOURCE_DIR) + "/tests/golden/main_menu.txt";

// NYSCRN1.S92 from the build, loaded into the system slot from a fresh home; fixed clock.
class RealMenuScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(std::string(NY92_BINARY_DIR) + "/NYSCRN1.S92", std::ios::binary);
    ASSERT_TRUE(in) << "NYSCRN1.S92 is not in the build directory";
    std::ostringstream all;
    all << in.rdbuf();
    home_.put("NYSCRN1.S92", all.str());
    ASSERT_TRUE(pf::dos_init(home_.path(), ""));
    backend = &pf::install_headless();
    pf::video_reset({});
    set_default_colors('C');
    monitor = 'C';
    pf::shift_state() = 0;
    pf::DosDateTime clock{1993, 4, 15, 10, 30, 0};
    pf::dos_set_fixed_clock(&clock);
    std::strcpy(saved_screen, screen);
    form[0] = table4{};
    std::strcpy(screen, "NYSCRN1.S92");
    ASSERT_EQ(load_forms(0), 1);
    clear_key();
    page_adv = 0;
    menufld = 0;
    errflag = 0;
  }
  void TearDown() override {
    pf::dos_set_fixed_clock(nullptr);
    std::strcpy(screen, saved_screen);
    form[0] = table4{};
  }
  // The main menu as main_menu draws it, up to the menu's first key wait.
  void draw_main_menu() {
    EXPECT_THROW(main_menu(' '), pf::OutOfKeys);
  }
  test::TempDir home_;
  pf::HeadlessBackend* backend = nullptr;
  char saved_screen[sizeof screen] = {};
};

// 25 rows of characters (UTF-8), a line "--", then 25 rows of 80 attributes in hex.
std::string screen_dump() {
  std::string out = pf::screen_text() + "--\n";
  char hex[3];
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      // Two digits per cell with a leading zero keep every attribute row 160 characters long, so a
      // position in a row maps straight to a column.
      std::snprintf(hex, sizeof hex, "%02x", pf::screen_attr(r, c));
      out += hex;
    }
    out += '\n';
  }
  return out;
}

// A file that cannot be opened gives an empty string, which the golden test reports as missing.
std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

}  // namespace

TEST_F(RealMenuScreen, MainMenuMatchesTheGoldenScreen) {
  draw_main_menu();
  std::string now = screen_dump();
  const char* update = std::getenv("NY92_UPDATE_GOLDEN");
  if (update && *update == '1') {
    std::ofstream(kGolden, std::ios::binary) << now;
    // Reported as skipped, because a run that rewrites the file has compared nothing.
    GTEST_SKIP() << "golden screen written to " << kGolden;
  }
  std::string golden = read_text(kGolden);
  ASSERT_FALSE(golden.empty()) << kGolden << " is missing";
  std::istringstream want(golden), got(now);
  std::string a, b;
  for (int line = 1; std::getline(want, a) && std::getline(got, b); ++line)
    EXPECT_EQ(b, a) << "line " << line << " of the dump (rows 1-25 characters, 27-51 attributes)";
  // The loop stops at the end of the shorter text; the size check catches lines that only one of
  // the two has.
  EXPECT_EQ(now.size(), golden.size());
}

// Enter returns the character of the highlighted choice. Up from the first choice wraps to the
// last, Q, while 3 and 7 pick nothing, so the menu runs on until Esc.
TEST_F(RealMenuScreen, MainMenuKeys) {
  struct Case { const char* keys; int key; };
  const Case cases[] = {
      {"Enter", '1'}, {"Down Enter", '2'}, {"q", 'Q'}, {"4", '4'}, {"Up Enter", 'Q'},
      {"3 7 Esc", KEY_ESC}, {"F10", KEY_F10},
  };
  for (const Case& c : cases) {
    // A new backend for each case keeps leftover keys from reaching the next one.
    backend = &pf::install_headless();
    backend->push_script(c.keys);
    clear_key();
    ftbl[10] = 4;
    menufld = 0;
    EXPECT_EQ(menu_hdlr(2), c.key) << c.keys;
  }
}

TEST_F(RealMenuScreen, PromptOnTheMenuScreens) {
  struct Case { const char* keys; int answer; };
  // The highlight starts on yes, so Enter alone gives 1, and Right moves it to no first.
  const Case cases[] = {{"y", 1}, {"N", 0}, {"F9", 1}, {"F10", 0}, {"Enter", 1}, {"Right Enter", 0}};
  for (const Case& c : cases) {
    backend = &pf::install_headless();
    backend->push_script(c.keys);
    EXPECT_EQ(prompt("Delete this return?!"), c.answer) << c.keys;
  }
  std::string row;
  // The box of the last case is still on the screen. The numbers are the double-line frame
  // characters of code page 437: corners in rows 9 and 13, with the vertical bar 186 between them.
  for (int r = 9; r <= 13; ++r) {
    EXPECT_EQ(pf::screen_char(r, 28), r == 9 ? 201 : r == 13 ? 200 : 186) << "row " << r;
    EXPECT_EQ(pf::screen_char(r, 52), r == 9 ? 187 : r == 13 ? 188 : 186) << "row " << r;
  }
  std::string text;
  // Columns 30 to 49 are 20 cells, exactly the length of the question.
  for (int c = 30; c <= 49; ++c) text += static_cast<char>(pf::screen_char(text_row(tuser[form[0].tpg[6]]), c));
  EXPECT_EQ(text, "Delete this return?!");
}
