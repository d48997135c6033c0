// Saving when the disk fails: a failed write shows message 5 and leaves the previous file and
// its backup byte for byte; and a sweep of the failure point over every write, flush and
// rename of a save (one failing operation that the save may undo, and a disk that refuses
// everything from some operation on), checking each time that the files are the old ones or
// the complete new ones, that no ".$$$" is left and that the return in memory is unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/process.h"
#include "save_fixture.h"

using namespace ny92;
using ny92::testing::ReturnPicture;
using ny92::testing::SaveFixture;
namespace pf = ny92::platform;

namespace {

constexpr int kMany = 1 << 30;

// What is on the disk under the return's three names ("" for a missing file, "?" marks the
// temporary one when present).
struct Files {
  std::string ny2, bny;
  bool ny2_there = false, bny_there = false, temp_there = false;
};

// The cases: what exists before the save and the answer to the question.
struct Choice {
  const char* name;
  const char* answer;  // key script for what_next; "" for a new file
  bool old_file, old_backup;
};
const Choice kChoices[] = {
    {"keep a backup (1)", "1", true, true},
    {"keep a backup, none before (1)", "1", true, false},
    {"replace (2)", "2", true, true},
    {"new file", "", false, false},
};

class SaveFaults : public SaveFixture {
 protected:
  void SetUp() override { setup_home_at_fixed_clock(ny92::testing::home_file("NY92.S92")); }

  // IT-201 with two NYC-203 copies and twelve full LISTs (so a save moves copies through the
  // temporary file and writes its file in several pieces); amounts from `seed`.
  void build(int32_t seed, bool with_copies = true) {
    new_return(1);
    if (with_copies) {
      int a = newentry(9, 0, 106), b = newentry(9, 0, 106);
      for (int e : {a, b}) {
        make_current(e);
        init_input(9);
      }
      make_current(a);
      u.fNYC203.nycwho = '1';
      make_current(b);
      u.fNYC203.nycwho = '2';
      for (int i = 0; i < 12; ++i) {
        int l = newentry(17, 0, 31 + i);
        make_current(l);
        init_input(17);
        for (int row = 0; row < 45; ++row) {
          std::snprintf(u.fLIST.lbuffer[row], sizeof u.fLIST.lbuffer[row], "ROW %02d OF LIST %d, ITEMS", row, i);
          u.fLIST.lamt[row] = seed * 100 + row;
        }
      }
    }
    make_current(0);
    set(seed);
  }
  static void set(int32_t seed) {
    fNY201.line1 = seed;
    fNY201.line2 = seed * 3;
  }

  Files files() const {
    Files f;
    f.ny2_there = has_return_file("JONES.NY2");
    f.bny_there = has_return_file("JONES.BNY");
    f.temp_there = has_return_file("JONES.$$$");
    f.ny2 = returns_file("JONES.NY2");
    f.bny = returns_file("JONES.BNY");
    return f;
  }
  void put_files(const Files& f) {
    namespace fs = std::filesystem;
    for (const char* n : {"JONES.NY2", "JONES.BNY", "JONES.$$$"}) fs::remove(tmp.path() / "e" / n);
    if (f.ny2_there) tmp.put("e/JONES.NY2", f.ny2);
    if (f.bny_there) tmp.put("e/JONES.BNY", f.bny);
  }

  // The files before the save of the choice: the return saved with seeds 1 (then the backup)
  // and 2 as they apply.
  Files old_files(const Choice& c) {
    put_files(Files{});
    if (c.old_backup) {
      set(1);
      EXPECT_EQ(save_with(), 1);
      set(2);
      EXPECT_EQ(save_with("1"), 1);
    } else if (c.old_file) {
      set(2);
      EXPECT_EQ(save_with(), 1);
    }
    return files();
  }

  // The file the save of seed 3 writes, with the copies' temporary-file offsets (which only
  // say where a copy happened to be written) blanked out.
  static std::string without_offsets(std::string file) {
    for (size_t at = 0; at + 3 <= file.size();) {
      size_t len = static_cast<unsigned char>(file[at]) | static_cast<unsigned char>(file[at + 1]) << 8;
      if (file[at + 2] == 'F' && at + 41 <= file.size()) file.replace(at + 3 + 34, 4, 4, '\0');
      if (file[at + 2] == 'S') len += 146;
      if (len == 0) break;
      at += len;
    }
    return file;
  }

  // The backup a successful save of choice c leaves.
  static std::string new_backup(const Choice& c, const Files& old) { return *c.answer == '1' ? old.ny2 : old.bny; }
  static bool backup_after(const Choice& c, const Files& old) { return *c.answer == '1' ? old.ny2_there : old.bny_there; }

  bool is_old(const Files& now, const Files& old) const {
    return now.ny2_there == old.ny2_there && now.ny2 == old.ny2 && now.bny_there == old.bny_there && now.bny == old.bny;
  }
  bool is_new(const Files& now, const Files& old, const Choice& c, const std::string& fresh) const {
    return now.ny2_there && without_offsets(now.ny2) == fresh && now.bny_there == backup_after(c, old) &&
           now.bny == new_backup(c, old);
  }

  // The return in memory is what it was before the save; the main form is current after.
  static void expect_picture(const ReturnPicture& before) {
    ReturnPicture now = picture();
    make_current(0);
    ASSERT_EQ(now.lines.size(), before.lines.size());
    for (size_t i = 0; i < now.lines.size(); ++i) ASSERT_EQ(now.lines[i], before.lines[i]) << "line " << i;
  }

  // Operations (writes, flushes to disk, renames) of one save of choice c from its old files.
  int count_operations(const Choice& c, const Files& old) {
    put_files(old);
    pf::dos_faults().fail_op_after = kMany;
    EXPECT_EQ(save_with(c.answer), 1);
    int used = kMany - pf::dos_faults().fail_op_after;
    pf::dos_faults() = pf::DosFaults{};
    return used;
  }
};

// ---- a failed write ---------------------------------------------------------------------------------

TEST_F(SaveFaults, FailedWriteShowsMessage5AndLeavesTheOldFilesByteForByte) {
  struct Fault {
    const char* what;
    void (*arm)(int writes);  // writes: the return file's writes in a whole save
  } faults[] = {
      {"full drive", [](int) { pf::dos_faults().disk_full = true; }},
      {"first write", [](int) { pf::dos_faults().fail_write_after = 0; }},
      {"last write", [](int w) { pf::dos_faults().fail_write_after = w - 1; }},
      {"flush to disk", [](int w) {
         pf::dos_faults().fail_op_after = w;
         pf::dos_faults().fail_op_once = true;
       }},
  };
  for (const Choice& c : kChoices) {
    build(2, false);  // no copy moves through the temporary file: every write is the file's
    Files old = old_files(c);
    set(3);
    ReturnPicture before = picture();
    put_files(old);
    pf::dos_faults().fail_op_after = kMany;
    ASSERT_EQ(save_with(c.answer), 1);
    int ops = kMany - pf::dos_faults().fail_op_after;
    pf::dos_faults() = pf::DosFaults{};
    int writes = ops - 2 - (*c.answer == '1' ? 2 : 1);  // less the flush, renames, directory flush
    for (const Fault& f : faults) {
      SCOPED_TRACE(std::string(c.name) + ", " + f.what);
      put_files(old);
      f.arm(writes);
      EXPECT_EQ(save_with(c.answer), 0);
      pf::dos_faults() = pf::DosFaults{};
      EXPECT_EQ(shown(), text_of(5));
      Files now = files();
      EXPECT_TRUE(is_old(now, old)) << "the previous file and its backup as they were";
      EXPECT_FALSE(now.temp_there);
      expect_picture(before);
    }
    std::filesystem::remove_all(tmp.path() / "e");
    std::filesystem::create_directories(tmp.path() / "e");
  }
}

// ---- the sweep -----------------------------------------------------------------------------------------

// Both ways of keeping the temporary file: opened for each transfer (method 1: every copy the
// save moves out is written to it again) and kept open (2: only a copy that changed is).
TEST_F(SaveFaults, EveryFailurePointLeavesTheOldFilesOrTheCompleteNewOnes) {
  for (const char method : {1, 2}) {
    for (const Choice& c : kChoices) {
      for (bool once : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + (once ? ", one operation fails" : ", every operation fails from one on") +
                     ", temporary file method " + std::to_string(int(method)));
        tempmethod = method;
        build(2);
        Files old = old_files(c);
        set(3);
        make_current(0);
        ReturnPicture before = picture();
        make_current(0);
        const int ops = count_operations(c, old);
        const std::string fresh = without_offsets(returns_file("JONES.NY2"));
        if (method == 1) {
          ASSERT_GT(ops, 10) << "copies are written to the temporary file";
        }
        ASSERT_GT(fresh.size(), 16384u) << "the file is written in several pieces";
        for (int n = 0; n <= ops; ++n) {
          SCOPED_TRACE("failing operation " + std::to_string(n + 1) + " of " + std::to_string(ops));
          put_files(old);
          make_current(0);
          pf::dos_faults().fail_op_after = n;
          pf::dos_faults().fail_op_once = once;
          int r = save_with(c.answer);
          pf::dos_faults() = pf::DosFaults{};
          Files now = files();
          EXPECT_FALSE(now.temp_there) << "no temporary file left";
          if (n == ops) {
            EXPECT_EQ(r, 1) << "nothing failed";
          }
          if (r == 1) {
            EXPECT_TRUE(is_new(now, old, c, fresh));
            EXPECT_EQ(shown().substr(0, 9), "Saved as ") << "no failure told";
          } else if (once && n < ops - 1) {
            // Before the last step (the directory flush) a failure is undone.
            EXPECT_TRUE(is_old(now, old));
            EXPECT_EQ(errflag, 1) << "a message tells of the failure";
          } else {
            // A disk that refuses everything: the return file is never missing or partial, and
            // the backup is the old one or the version before this save.
            bool ny2_ok = now.ny2_there ? (now.ny2 == old.ny2 || without_offsets(now.ny2) == fresh) : !old.ny2_there;
            bool bny_ok = now.bny_there ? (now.bny == old.bny || now.bny == old.ny2) : !old.bny_there || *c.answer == '1';
            EXPECT_TRUE(ny2_ok);
            EXPECT_TRUE(bny_ok);
            EXPECT_TRUE(is_old(now, old) || is_new(now, old, c, fresh) || *c.answer == '1');
          }
          expect_picture(before);
        }
        std::filesystem::remove_all(tmp.path() / "e");
        std::filesystem::create_directories(tmp.path() / "e");
      }
    }
  }
}

}  // namespace
