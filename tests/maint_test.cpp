// File maintenance on the real menu screens with returns in real temporary directories: the
// menu and what it puts back, copying (byte for byte, never onto itself, a full disk, a source
// gone behind the program's back), deleting after one question, and restoring backups.
#include "change_fixture.h"

#include "platform/dos.h"
#include "shell/taxmenu.h"

using namespace ny92;

namespace {

class Maint : public ny92::testing::ChangeFixture {
 protected:
  std::string ret(const std::string& name) const { return tmp.get("e/RETURNS/" + name); }
  bool has(const std::string& name) const { return tmp.has("e/RETURNS/" + name); }
  std::string copy_keys(const std::string& to, const std::string& list = "F9 Enter") const {
    std::string quoted;
    for (char c : to) quoted += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return "Tab \"" + quoted + "\" F2 " + list;
  }
};

// ---- copying ---------------------------------------------------------------------------------

TEST_F(Maint, CopyReturnsByteForByte) {
  put_return("ADAMS.NY2", "Adams");
  put_return("BAKER.NY2", "Baker");
  put_return("CLARK.NY2", "Clark");
  tmp.put("f/BAKER.NY2", "old copy");
  run(copy_keys("F:\\", "Space Space Enter") + " Y", [] { copy_files(); return 0; });
  EXPECT_EQ(tmp.get("f/ADAMS.NY2"), ret("ADAMS.NY2"));
  EXPECT_EQ(tmp.get("f/BAKER.NY2"), ret("BAKER.NY2"));  // replaced by the copy
  EXPECT_FALSE(tmp.has("f/CLARK.NY2"));                 // not marked
  EXPECT_EQ(tmp.list("f"), (std::vector<std::string>{"ADAMS.NY2", "BAKER.NY2"}));
  EXPECT_EQ(sort_dir, 1);
  // The progress window shows the last copy.
  EXPECT_EQ(screen_cells(13, 19, 48), "Copying...E:\\RETURNS\\BAKER.NY2");
  EXPECT_EQ(screen_cells(14, 19, 40), "     to...F:\\BAKER.NY2");
}

// A return of the same name at the destination is replaced only when the user says so (the
// question starts on No); No skips it and the copying goes on. The status line then says how
// many returns went where.
TEST_F(Maint, CopyAsksBeforeReplacingAReturnOfTheSameName) {
  put_return("ADAMS.NY2", "Adams");
  put_return("BAKER.NY2", "Baker");
  put_return("CLARK.NY2", "Clark");
  tmp.put("f/BAKER.NY2", "old baker");
  tmp.put("f/CLARK.NY2", "old clark");
  run(copy_keys("F:\\") + " Enter Y", [] { copy_files(); return 0; });
  EXPECT_EQ(tmp.get("f/ADAMS.NY2"), ret("ADAMS.NY2"));
  EXPECT_EQ(tmp.get("f/BAKER.NY2"), "old baker") << "Enter on the question answers No";
  EXPECT_EQ(tmp.get("f/CLARK.NY2"), ret("CLARK.NY2"));
  ASSERT_GE(backend->snaps.size(), 2u);
  EXPECT_NE(backend->snaps[backend->snaps.size() - 2].find("Replace it?"), std::string::npos);
  EXPECT_EQ(shown(), "2 returns copied to F:\\");
}

TEST_F(Maint, NeverCopiesAReturnOntoItself) {
  put_return("ADAMS.NY2", "Adams");
  const std::string before = ret("ADAMS.NY2");
  // The same directory spelled in other ways, and a drive mapped onto the same directory.
  for (const char* to : {"E:\\RETURNS", "e:\\returns", "E:\\RETURNS\\..\\RETURNS", "G:\\"}) {
    sort_dir = 1;
    run(copy_keys(to) + " Y", [] { copy_files(); return 0; });
    EXPECT_EQ(ret("ADAMS.NY2"), before) << to;
    EXPECT_EQ(tmp.list("e/RETURNS"), (std::vector<std::string>{"ADAMS.NY2"})) << to;
    ASSERT_FALSE(backend->snaps.empty());
    EXPECT_NE(backend->snaps.back().find("Cannot copy to same drive or directory. OK?"), std::string::npos)
        << to;
  }
}

TEST_F(Maint, FullDiskRemovesPartialCopiesAndGoesOn) {
  put_return("ADAMS.NY2", "Adams");
  put_return("BAKER.NY2", "Baker");
  tmp.put("f/BAKER.NY2", "old copy");
  platform::dos_faults().disk_full = true;
  int beeps = backend->beeps();
  run(copy_keys("F:\\") + " Y", [] { copy_files(); return 0; });
  EXPECT_EQ(tmp.list("f"), (std::vector<std::string>{"BAKER.NY2"}));
  EXPECT_EQ(tmp.get("f/BAKER.NY2"), "old copy");  // an existing copy is kept
  EXPECT_EQ(shown(), text_of(5));
  EXPECT_EQ(backend->beeps() - beeps, 2);  // message 5 for each return
  EXPECT_EQ(screen_cells(13, 29, 48), "E:\\RETURNS\\BAKER.NY2");  // the second was attempted
}

TEST_F(Maint, WriteFailingPartWayThrough) {
  put_file("e/RETURNS/BIG.NY2", ny92::testing::ny2_bytes("Big") + std::string(10000, 'x'));
  tmp.put("f/BIG.NY2", "old copy");
  platform::dos_faults().fail_write_after = 1;  // the first block is written, the second fails
  run(copy_keys("F:\\") + " Y", [] { copy_files(); return 0; });
  EXPECT_EQ(tmp.list("f"), (std::vector<std::string>{"BIG.NY2"}));
  EXPECT_EQ(tmp.get("f/BIG.NY2"), "old copy");
  EXPECT_EQ(shown(), text_of(5));
}

TEST_F(Maint, CopyRefusals) {
  put_return("ADAMS.NY2", "Adams");
  put_return("BAKER.NY2", "Baker");
  struct TestCase {
    std::string keys;
    int message;
    std::function<void(int)> hook;
  };
  const TestCase cases[] = {
      // A blank destination is refused; Esc then leaves the page.
      {"F2 Esc", 24, nullptr},
      // The first marked return deleted behind the list: message 37 and nothing copied.
      {copy_keys("F:\\"), 37,
       [this](int n) {
         if (n == 5) std::filesystem::remove(tmp.path() / "e/RETURNS/ADAMS.NY2");  // at F9
       }},
      // A destination that cannot be created (a drive that is not mapped).
      {copy_keys("Q:\\"), 39, nullptr},
  };
  for (const TestCase& c : cases) {
    sort_dir = 1;
    clear_message();
    backend->hook = c.hook;
    run(c.keys, [] { copy_files(); return 0; });
    // The message stays, or (when a key followed it) was shown while that key was awaited.
    bool seen = shown() == text_of(c.message);
    for (const std::string& snap : backend->snaps)
      seen = seen || cells(snap, 24, 3, 53).find(text_of(c.message)) == 0;
    EXPECT_TRUE(seen) << c.keys;
    EXPECT_TRUE(tmp.list("f").empty()) << c.keys;
  }
}

// ---- deleting ----------------------------------------------------------------------------------

TEST_F(Maint, DeleteAsksOnceForAllMarked) {
  struct TestCase {
    const char* keys;
    bool asks;
    std::vector<std::string> left;
  };
  const TestCase cases[] = {
      {"Space Space Space Enter Y", true, {"ADAMS.BNY", "DAVIS.NY2"}},  // backups stay
      {"Space Space Space Enter N", true, {"ADAMS.BNY", "ADAMS.NY2", "BAKER.NY2", "CLARK.NY2", "DAVIS.NY2"}},
      {"Down Enter Y", true, {"ADAMS.BNY", "ADAMS.NY2", "CLARK.NY2", "DAVIS.NY2"}},  // the current row
      {"Space Esc", false, {"ADAMS.BNY", "ADAMS.NY2", "BAKER.NY2", "CLARK.NY2", "DAVIS.NY2"}},
  };
  for (const TestCase& c : cases) {
    std::filesystem::remove_all(tmp.path() / "e/RETURNS");
    for (const char* n : {"ADAMS", "BAKER", "CLARK", "DAVIS"}) put_return(std::string(n) + ".NY2", n);
    put_return("ADAMS.BNY", "Adams backup");
    sort_dir = 0;
    run(c.keys, [] { delete_return(); return 0; });
    EXPECT_EQ(tmp.list("e/RETURNS"), c.left) << c.keys;
    EXPECT_EQ(sort_dir, 1) << c.keys;
    int asked = 0;
    for (const std::string& s : backend->snaps)
      asked += s.find("Are you sure you want to delete?") != std::string::npos;
    EXPECT_EQ(asked, c.asks ? 1 : 0) << c.keys;
  }
}

TEST_F(Maint, DeleteOfAReturnGoneBehindTheList) {
  for (const char* n : {"ADAMS", "BAKER", "CLARK"}) put_return(std::string(n) + ".NY2", n);
  backend->hook = [this](int n) {
    if (n == 4) std::filesystem::remove(tmp.path() / "e/RETURNS/BAKER.NY2");  // at the question
  };
  clear_message();
  run("Space Space Space Enter Y", [] { delete_return(); return 0; });
  EXPECT_TRUE(tmp.list("e/RETURNS").empty());
  EXPECT_EQ(shown(), text_of(37));
}

// ---- restoring ---------------------------------------------------------------------------------

TEST_F(Maint, RestoreBackups) {
  put_return("ADAMS.NY2", "Adams new");
  put_return("ADAMS.BNY", "Adams old");
  put_return("CLARK.BNY", "Clark only backup");
  put_return("DAVIS.NY2", "Davis");
  put_return("DAVIS.BNY", "Davis old");
  const std::string adams_old = ret("ADAMS.BNY"), clark = ret("CLARK.BNY"), davis = ret("DAVIS.NY2");
  sort_dir = 0;
  run("Space Space Enter", [] { restore(); return 0; });
  EXPECT_EQ(ret("ADAMS.NY2"), adams_old);
  EXPECT_EQ(ret("CLARK.NY2"), clark);  // a return that had only its backup
  EXPECT_EQ(ret("DAVIS.NY2"), davis);  // not marked
  EXPECT_EQ(tmp.list("e/RETURNS"), (std::vector<std::string>{"ADAMS.NY2", "CLARK.NY2", "DAVIS.BNY", "DAVIS.NY2"}));
  EXPECT_EQ(sort_dir, 1);
  EXPECT_EQ(shown(), "2 returns restored from their backups in E:\\RETURNS");
}

TEST_F(Maint, RestoreKeepsTheReturnWhenItsBackupIsGone) {
  put_return("ADAMS.NY2", "Adams new");
  put_return("ADAMS.BNY", "Adams old");
  put_return("BAKER.BNY", "Baker old");
  const std::string adams = ret("ADAMS.NY2");
  backend->hook = [this](int n) {
    if (n == 1) std::filesystem::remove(tmp.path() / "e/RETURNS/ADAMS.BNY");
  };
  clear_message();
  run("F9 Enter", [] { restore(); return 0; });
  EXPECT_EQ(ret("ADAMS.NY2"), adams);
  EXPECT_TRUE(has("BAKER.NY2"));
  EXPECT_EQ(tmp.list("e/RETURNS"), (std::vector<std::string>{"ADAMS.NY2", "BAKER.NY2"}));
  EXPECT_EQ(shown(), text_of(37));
}

// ---- the menu ----------------------------------------------------------------------------------

TEST_F(Maint, MenuPutsBackWhatItCovered) {
  put_return("ADAMS.NY2", "Adams");
  scr_attr = c_normtext;
  for (int r = 1; r <= 25; ++r)
    if (r != 24) scr_putcm(r, 1, 'a' + r, 80);
  const std::string before = platform::screen_text();
  clear_key();
  ftbl[7] = 5;
  // Leaving at once, by Q, after an operation, and after a list that found nothing.
  for (const char* keys : {"Esc", "q", "2 Esc F10", "Down Down Enter F10"}) {
    run(keys, [] { file_maint(); return 0; });
    EXPECT_NE(backend->snaps[0].find("FILE MAINTENANCE"), std::string::npos) << keys;
    std::string after = platform::screen_text();
    for (int r = 1; r <= 25; ++r) {
      if (r == 24) continue;  // the status line keeps its message
      EXPECT_EQ(cells(after, r, 1, 80), cells(before, r, 1, 80)) << keys << " row " << r;
    }
    EXPECT_EQ(ftbl[7], 5) << keys;
    EXPECT_EQ(ftbl[10], 0) << keys;
  }
}

TEST_F(Maint, MainMenuChoiceFive) {
  put_return("ADAMS.NY2", "Adams");
  // 5 opens file maintenance; 2 lists the returns to delete; Esc, Esc, then Q quits.
  run("5 2 Esc Esc Q", [] { return main_menu(' '); });
  bool menu = false, list = false;
  for (const std::string& s : backend->snaps) {
    menu = menu || s.find("FILE MAINTENANCE") != std::string::npos;
    list = list || s.find("DELETE RETURNS") != std::string::npos;
  }
  EXPECT_TRUE(menu);
  EXPECT_TRUE(list);
  EXPECT_TRUE(has("ADAMS.NY2"));
}

}  // namespace
