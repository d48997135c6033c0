// The options menu and its screens run headless on the real "NYSCRN3.S92": the menu's
// remembered choice, the directories page (letter case, tempmethod, moving the temporary work
// file with the copies in it), the colours page (refused codes, new attributes drawn at once),
// the preparer page, and a move of the temporary file that fails or names the same file.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "copies_fixture.h"
#include "forms/NYroot1_copies.h"
#include "forms/formhdlr_swap.h"
#include "options/sysopt.h"
#include "platform/backend.h"
#include "screen/scnhdlr_menu.h"

using namespace ny92;
using ny92::testing::CopiesFixture;
using ny92::testing::home_file;
namespace pf = ny92::platform;
namespace fs = std::filesystem;

namespace {

// A real file system of 720 KB mounted over a directory (a diskette-sized drive); unmounted
// when it goes. Mounting needs the right to mount: without it `mounted` stays false.
struct SmallDrive {
  explicit SmallDrive(const fs::path& at) : dir(at) {
    fs::create_directories(dir);
    mounted = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=720k") == 0;
  }
  ~SmallDrive() {
    if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
  }
  fs::path dir;
  bool mounted = false;
};

// What one NYC-203 copy holds.
struct CityCopy {
  char who;
  int32_t nyc1;
  const char* from;
};
const CityCopy kCopies[3] = {{'1', 1234567, "01/01/92"}, {'2', 777, "06/30/92"}, {'1', 42, "12/31/92"}};

// A text typed by a key script: in quotes, with its backslashes doubled.
std::string quoted(const std::string& text) {
  std::string s = "\"";
  for (char c : text) s += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return s + "\"";
}

std::string trimmed(const char* text) {
  std::string s(text);
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

class SysOpt : public CopiesFixture {
 protected:
  void SetUp() override {
    install(ny92::testing::test_screens());
    tmp.put("c/NYSCRN1.S92", home_file("NYSCRN1.S92"));
    tmp.put("c/NYSCRN3.S92", home_file("NYSCRN3.S92"));
    fs::create_directories(tmp.path() / "d/WORK");
    fs::create_directories(tmp.path() / "d/NEW");
    map_drives("");
    keys_ = &pf::install_headless();
    monitor = 'C';
    parm_defaults();
    std::strcpy(auto_skip, "N");  // every field is left by Tab in the scripts
    std::strcpy(d_returns, "C:\\");
    std::strcpy(d_federal, "C:\\");
    std::strcpy(d_work, "D:\\");
    build_fname(tempname, d_work, "TEMP!", formext);
    tempmethod = 2;
    tempfl = 0;
    std::strcpy(screen, menuscr);
    form[0].inuse = 0;
    ASSERT_EQ(load_forms(0), 1);
    menu_tsize_ = form[0].tsize;
  }

  // C: the home, D: the work drive, and the extra drives of `more` ("A=DIR,E=DIR").
  void map_drives(const std::string& more) {
    std::string drive_map = "D=" + (tmp.path() / "d").string() + (more.empty() ? "" : "," + more);
    ASSERT_TRUE(pf::dos_init(tmp.path() / "c", drive_map));
  }

  // Runs the options menu on the keys: true when it returned, false when it was still
  // waiting for a key when they ran out (its screen is then left as drawn).
  bool run(const std::string& script) {
    keys_->push_script(script);
    try {
      sys_options();
      return true;
    } catch (const pf::OutOfKeys&) {
      return false;
    }
  }

  // The row (10 to 13) of the highlighted menu choice, 0 when none is.
  static int highlighted() {
    for (int row = 10; row <= 13; ++row)
      if (pf::screen_attr(row, 24) == c_windowreverse) return row;
    return 0;
  }

  // An IT-201 return with three NYC-203 copies of their own values: copies 1 and 2 in the
  // temporary file, copy 3 in memory.
  void three_city_copies(char method) {
    start_return(1);
    tempmethod = method;
    for (int e = 1; e <= 3; ++e) ASSERT_EQ(newentry(9, 0, 106), e);
    ASSERT_EQ(load_forms(9), 1);
    for (int e = 1; e <= 3; ++e) {
      ASSERT_EQ(load_data(9, e), 1);
      u.fNYC203.nycwho = kCopies[e - 1].who;
      u.fNYC203.nyc1 = kCopies[e - 1].nyc1;
      new_str(u.fNYC203.nycafrom, kCopies[e - 1].from, 8);
      pNYC203[0] = static_cast<uint8_t>(0x80 + e);
    }
    ASSERT_GE(actforms[1].diskadr, 0);
    ASSERT_GE(actforms[2].diskadr, 0);
  }

  // Every copy read back from wherever it is, each with its own values.
  static void expect_copies() {
    for (int e : {1, 2, 3, 1}) {
      ASSERT_EQ(load_data(9, e), 1) << "copy " << e;
      EXPECT_EQ(u.fNYC203.nycwho, kCopies[e - 1].who) << "copy " << e;
      EXPECT_EQ(u.fNYC203.nyc1, kCopies[e - 1].nyc1) << "copy " << e;
      EXPECT_STREQ(u.fNYC203.nycafrom, kCopies[e - 1].from) << "copy " << e;
      EXPECT_EQ(pNYC203[0], 0x80 + e) << "copy " << e;
    }
  }

  std::string file(const char* rel) const { return tmp.get(rel); }

  pf::HeadlessBackend* keys_ = nullptr;
  int menu_tsize_ = 0;  // text items of the main-menu screen file
};

// ---- the menu ---------------------------------------------------------------------------

TEST_F(SysOpt, MenuOpensOneChoiceFurtherUntilItIsLeft) {
  struct TestCase {
    const char* keys;
    bool returns;  // the menu was left
    int row;       // else: the choice highlighted when the keys ran out
  };
  const TestCase steps[] = {
      {"", false, 10},          // first time: choice 1
      {"1 Esc", false, 11},     // after choice 1: choice 2
      {"2 Esc", false, 12},     // after choice 2 (its hot key): choice 3
      {"Enter Esc", false, 13}, // after choice 3 by Enter: Q
      {"Q", true, 0},
      {"", false, 10},          // left and back: choice 1 again
      {"Down Enter Esc", false, 12},
      {"q", true, 0},
      {"", false, 10},
      {"3 Esc F10", true, 0},
      {"", false, 10},
      {"Down Esc", true, 0},
      {"", false, 10},
  };
  for (const auto& s : steps) {
    ASSERT_EQ(run(s.keys), s.returns) << s.keys;
    if (s.returns) {
      EXPECT_STREQ(screen, menuscr) << s.keys;
      EXPECT_EQ(form[0].tsize, menu_tsize_) << "the main menu's screens are loaded again";
    } else {
      EXPECT_STREQ(screen, optscr) << s.keys;
      EXPECT_EQ(highlighted(), s.row) << s.keys;
      EXPECT_NE(pf::screen_text().find("SYSTEM OPTIONS"), std::string::npos) << s.keys;
    }
  }
}

TEST_F(SysOpt, ChoiceFourChangesNothingAndShowsNoMessage) {
  ASSERT_FALSE(run(""));
  std::string before = pf::screen_text();
  int beeps = keys_->beeps();
  ASSERT_FALSE(run("4"));
  EXPECT_EQ(pf::screen_text(), before);
  EXPECT_EQ(keys_->beeps(), beeps);
  EXPECT_EQ(errflag, 0);
  EXPECT_EQ(highlighted(), 10);
}

// ---- directories and preferences ----------------------------------------------------------

TEST_F(SysOpt, SameWorkDirectoryInOtherCaseStaysAndIsStoredInUpperCase) {
  std::strcpy(d_work, "D:\\WORK");
  build_fname(tempname, d_work, "TEMP!", formext);
  tmp.put("d/WORK/TEMP!.S92", "copy images");
  tempfl = static_cast<int16_t>(pf::dos_open(tempname, true));
  ASSERT_GT(tempfl, 0);

  ASSERT_FALSE(run(R"(1 "c:\\" Tab "c:" Tab "d:\\work" Esc)"));
  EXPECT_EQ(trimmed(d_returns), "C:\\");
  EXPECT_EQ(trimmed(d_federal), "C:\\");  // "c:" completed by the field check
  EXPECT_EQ(trimmed(d_work), "D:\\WORK");
  EXPECT_STREQ(tempname, "D:\\WORK\\TEMP!.S92");
  EXPECT_EQ(file("d/WORK/TEMP!.S92"), "copy images");
  EXPECT_EQ(tmp.list("d/WORK"), std::vector<std::string>{"TEMP!.S92"});
  EXPECT_EQ(sort_dir, 1);
  ASSERT_GT(tempfl, 0);  // reopened for tempmethod 2
  char buf[11] = {};
  ASSERT_EQ(pf::dos_lseek(tempfl, 0, SEEK_SET), 0);
  EXPECT_EQ(pf::dos_read(tempfl, buf, 10), 10);
  EXPECT_STREQ(buf, "copy image");
}

TEST_F(SysOpt, TempMethodFollowsTheDrivesOfReturnsAndWork) {
  SmallDrive diskette(tmp.path() / "a");
  if (!diskette.mounted) GTEST_SKIP() << "no right to mount a small drive";
  map_drives("A=" + diskette.dir.string());
  struct TestCase {
    const char* returns;
    const char* work;
    char expected;
  };
  const TestCase cases[] = {
      {"A:\\", "A:\\", 1},  // one diskette below 2,000,000 bytes
      {"A:\\", "C:\\", 2},  // work on C:, returns on A:
      {"C:\\", "C:\\", 2},  // one large drive
      {"A:\\", "D:\\", 2},
  };
  for (const auto& c : cases) {
    tempmethod = 0;
    ASSERT_FALSE(run("1 " + quoted(c.returns) + " Tab Tab " + quoted(c.work) + " Esc")) << c.work;
    EXPECT_EQ(trimmed(d_returns), c.returns);
    EXPECT_EQ(trimmed(d_work), c.work);
    EXPECT_EQ(tempmethod, c.expected) << c.returns << " " << c.work;
    EXPECT_EQ(std::string(tempname), std::string(c.work) + "TEMP!.S92");
  }
}

TEST_F(SysOpt, PreferencesAreBoundInOrderAndTheListOrderIsChecked) {
  // auto_skip stays "N": a "Y" would leave the next one-letter fields by itself.
  ASSERT_FALSE(run("1 Tab Tab Tab Y Tab N Tab N Tab 5 Tab"));
  EXPECT_EQ(shown(), text_of(2));  // the order takes 1 to 4 only
  EXPECT_STREQ(whole_dol, "Y");
  EXPECT_STREQ(auto_skip, "N");
  EXPECT_STREQ(display_desc, "N");
  ASSERT_FALSE(run("1 Tab Tab Tab Tab Tab Tab 3 Esc"));
  EXPECT_STREQ(sort_yn, "3");
  EXPECT_EQ(highlighted(), 11);  // back in the menu
}

TEST_F(SysOpt, NonexistentWorkPathIsRefusedWithMessage24) {
  ASSERT_FALSE(run(R"(1 Tab Tab "D:\\NOWHERE" Esc)"));
  EXPECT_EQ(shown(), text_of(24));
  EXPECT_NE(pf::screen_text().find("DIRECTORIES AND PREFERENCES"), std::string::npos);
}

// ---- moving the temporary work file -----------------------------------------------------

class MoveTemp : public SysOpt, public ::testing::WithParamInterface<char> {};

TEST_P(MoveTemp, EveryCopyComesBackFromTheNewPlace) {
  three_city_copies(GetParam());
  std::string images = file("d/TEMP!.S92");
  ASSERT_FALSE(images.empty());
  std::strcpy(d_work, "D:\\NEW");
  ASSERT_EQ(move_tempfile(), 1);
  EXPECT_STREQ(tempname, "D:\\NEW\\TEMP!.S92");
  EXPECT_FALSE(tmp.has("d/TEMP!.S92"));
  EXPECT_EQ(file("d/NEW/TEMP!.S92"), images);
  if (GetParam() == 1) {
    EXPECT_EQ(tempfl, -1);  // closed between transfers, as before
  } else {
    EXPECT_GT(tempfl, 0);
  }
  expect_copies();
  EXPECT_FALSE(tmp.has("d/TEMP!.S92"));
}

INSTANTIATE_TEST_SUITE_P(TempMethods, MoveTemp, ::testing::Values(char{1}, char{2}),
                         [](const auto& info) { return "method" + std::to_string(int{info.param}); });

TEST_F(SysOpt, NewWorkDirectoryOnTheScreenMovesTheCopies) {
  three_city_copies(2);
  std::string images = file("d/TEMP!.S92");
  ASSERT_FALSE(run(R"(1 Tab Tab "d:\\new" Esc)"));
  EXPECT_EQ(trimmed(d_work), "D:\\NEW");
  EXPECT_STREQ(tempname, "D:\\NEW\\TEMP!.S92");
  EXPECT_EQ(file("d/NEW/TEMP!.S92"), images);
  EXPECT_FALSE(tmp.has("d/TEMP!.S92"));
  EXPECT_EQ(tempmethod, 2);
  EXPECT_GT(tempfl, 0);
  expect_copies();
}

TEST_F(SysOpt, FailedMoveKeepsTheOldFileItsNameAndItsCopies) {
  struct TestCase {
    const char* name;
    const char* work;      // the new work directory
    int fail_writes_after; // -1: writes succeed
  };
  const TestCase cases[] = {
      {"drive not ready", "Q:\\", -1},
      {"write fails", "D:\\NEW", 0},
      {"disk fills on the second write", "D:\\NEW", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    three_city_copies(2);
    // Dead space behind the images (as deleted copies leave), so the copy takes several writes.
    std::ofstream(tmp.path() / "d/TEMP!.S92", std::ios::binary | std::ios::app) << std::string(9000, 'x');
    std::string images = file("d/TEMP!.S92");
    ASSERT_FALSE(images.empty());
    clear_message();
    std::strcpy(d_work, c.work);
    pf::dos_faults().fail_write_after = c.fail_writes_after;
    int16_t handle = tempfl;
    EXPECT_EQ(move_tempfile(), 0);
    pf::dos_faults() = pf::DosFaults{};
    EXPECT_EQ(shown(), text_of(19));
    EXPECT_STREQ(tempname, "D:\\TEMP!.S92");
    EXPECT_EQ(tempfl, handle);
    EXPECT_EQ(file("d/TEMP!.S92"), images);
    EXPECT_FALSE(tmp.has("d/NEW/TEMP!.S92"));
    expect_copies();
    if (tempfl > 0) pf::dos_close(tempfl);
    tempfl = 0;
    pf::dos_unlink(tempname);
    std::strcpy(d_work, "D:\\");
  }
}

TEST_F(SysOpt, FailedMoveFromTheScreenPutsTheWorkDirectoryBack) {
  three_city_copies(2);
  std::string images = file("d/TEMP!.S92");
  ASSERT_FALSE(run(R"(1 Tab Tab "Q:\\" Esc)"));  // three characters stand without a test
  EXPECT_EQ(shown(), text_of(19));
  EXPECT_STREQ(d_work, "D:\\");
  EXPECT_STREQ(tempname, "D:\\TEMP!.S92");
  EXPECT_EQ(file("d/TEMP!.S92"), images);
  expect_copies();
}

TEST_F(SysOpt, AnotherNameForTheSameFileOnlyRenames) {
  map_drives("E=" + (tmp.path() / "d").string());  // E: and D: are one directory
  three_city_copies(2);
  std::string images = file("d/TEMP!.S92");
  std::strcpy(d_work, "E:\\");
  ASSERT_EQ(move_tempfile(), 1);
  EXPECT_STREQ(tempname, "E:\\TEMP!.S92");
  EXPECT_EQ(file("d/TEMP!.S92"), images);
  expect_copies();

  std::strcpy(d_work, "E:\\.");  // the same directory spelled with "."
  ASSERT_EQ(move_tempfile(), 1);
  EXPECT_EQ(file("d/TEMP!.S92").substr(0, images.size()), images);
  expect_copies();
}

TEST_F(SysOpt, NoFileToMoveOnlyChangesTheName) {
  std::strcpy(d_work, "D:\\NEW");
  ASSERT_EQ(move_tempfile(), 1);
  EXPECT_STREQ(tempname, "D:\\NEW\\TEMP!.S92");
  EXPECT_FALSE(tmp.has("d/NEW/TEMP!.S92"));
  EXPECT_EQ(tempfl, 0);
}

// ---- colours ----------------------------------------------------------------------------

TEST_F(SysOpt, ColourCodesOutsideZeroToFifteenAreRefused) {
  for (const char* code : {"1a", "16", "-1", "a"}) {
    SCOPED_TRACE(code);
    clear_message();
    ASSERT_FALSE(run(std::string("2 \"") + code + "\" Esc"));
    EXPECT_EQ(shown(), text_of(2));
    EXPECT_NE(pf::screen_text().find("SCREEN COLORS"), std::string::npos) << "still on the page";
    // The field is entered again; a good code lets the page go.
    ASSERT_FALSE(run("2 \"12\" Esc"));
    EXPECT_EQ(c_bkgd, 4 * 16);
    EXPECT_EQ(highlighted(), 12);
  }
}

TEST_F(SysOpt, NewColoursAreDrawnAtOnce) {
  // Background 9, window background 0, window text 14: 7 Tabs reach the window background.
  ASSERT_FALSE(run(R"(2 "9" Tab Tab Tab Tab Tab Tab Tab "0" Tab "14" Esc)"));
  EXPECT_EQ(c_bkgd, 16);
  EXPECT_EQ(c_status, 11 + 16);
  EXPECT_EQ(c_windowbkgd, 0);
  EXPECT_EQ(c_windowtext, 14);
  EXPECT_EQ(c_windowreverse, 112);
  // The menu drawn again after the page: its texts, highlight and key line in the new colours.
  EXPECT_EQ(highlighted(), 12);
  EXPECT_EQ(pf::screen_attr(10, 27), 14);           // choice 1's text
  EXPECT_EQ(pf::screen_attr(12, 27), 112);          // the highlighted choice
  EXPECT_EQ(pf::screen_attr(25, 1), 11 + 16);       // "F1" in the status colour
  EXPECT_EQ(pf::screen_attr(25, 3), c_datareverse); // its label
  EXPECT_STREQ(str_bkgd, "9 ");
  EXPECT_STREQ(str_windowbkgd, "0 ");
}

// ---- the preparer ----------------------------------------------------------------------

TEST_F(SysOpt, PreparerFieldsAreBoundInOrder) {
  struct Field {
    const char* typed;
    const char* var;
  };
  const Field fields[] = {
      {"X", self_empl},           {"JANE PREPARER", prep_name}, {"KORVEL TAX", prep_firm},
      {"1 MAIN ST", prep_addr},   {"ALBANY", prep_city},        {"NY", prep_st},
      {"12201", prep_zip},        {"141234567", prep_eid},      {"123456789", prep_ssn},
      {"5185550192", prep_phone}, {"123456", prep_efid},
  };
  std::string script = "3";  // Enter leaves a field (Tab moves within one 30 wide)
  for (const auto& f : fields) script += std::string(" \"") + f.typed + "\" Enter";
  ASSERT_FALSE(run(script + " Esc"));
  EXPECT_EQ(highlighted(), 13);
  const char* const expected[] = {"X",     "JANE PREPARER", "KORVEL TAX",  "1 MAIN ST",
                                  "ALBANY", "NY",           "12201",       "14-1234567",
                                  "123-45-6789", "518-555-0192", "123456"};
  for (size_t i = 0; i < std::size(fields); ++i)
    EXPECT_EQ(trimmed(fields[i].var), expected[i]) << "field " << i << " typed " << fields[i].typed;
}

}  // namespace
