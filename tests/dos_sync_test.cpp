// The DOS layer's calls for saving safely: a stream forced to the disk, renames that replace
// or swap names in one step, the directory flush, and the injected faults that count every
// operation that changes the disk (once, or from one operation on).
#include <gtest/gtest.h>

#include "host_temp_dir.h"
#include "platform/dos.h"

using namespace ny92::platform;
using ny92::test::TempDir;

namespace {

// Checks the steps of a safe save one by one and then under injected failures, reading the host
// files to see which name holds which content. D: is mapped to a directory inside the home, so
// moves between drives can be refused although both lie on the same host disk. The last test sends
// one sequence of operations through several fault settings, with a single stream open across
// them.
class DosSync : public ::testing::Test {
 protected:
  void SetUp() override {
    // The map accepts a directory that does not exist yet; it is created right after.
    ASSERT_TRUE(dos_init(home.path(), "D=" + (home.path() / "d").string()));
    std::filesystem::create_directories(home.path() / "d");
  }
  void TearDown() override { dos_init(home.path(), ""); }
  TempDir home;
};

TEST_F(DosSync, FsyncWritesTheBufferedBytes) {
  DosStream* s = dos_fopen("F.BIN", "wb");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(dos_fwrite("ABC", 1, 3, s), 3u);
  EXPECT_EQ(dos_fsync(s), 0);
  // Read through the host while the stream is still open, so the bytes cannot have come from the
  // close.
  EXPECT_EQ(home.get("F.BIN"), "ABC") << "on the disk before the close";
  EXPECT_EQ(dos_fclose(s), 0);
  EXPECT_EQ(dos_fsync(nullptr), -1);
}

// The target may exist, unlike with dos_rename. The source name is gone afterwards.
TEST_F(DosSync, ReplaceTakesTheNameInOneStep) {
  home.put("NEW.TMP", "new");
  home.put("OLD.NY2", "old");
  EXPECT_TRUE(dos_replace("NEW.TMP", "OLD.NY2"));
  EXPECT_EQ(home.get("OLD.NY2"), "new");
  EXPECT_FALSE(home.has("NEW.TMP"));
  EXPECT_TRUE(dos_replace("OLD.NY2", "FRESH.NY2")) << "a name not taken: a plain rename";
  EXPECT_EQ(home.get("FRESH.NY2"), "new");

  struct TestCase {
    const char* from;
    // The refusals are a missing source, another drive, a directory as the target and a directory
    // as the source. The file must keep its content through each.
    const char* to;
  } refused[] = {{"MISSING", "FRESH.NY2"}, {"FRESH.NY2", "D:\\X"}, {"FRESH.NY2", "SUB"}, {"SUB", "Y"}};
  std::filesystem::create_directories(home.path() / "SUB");
  for (const TestCase& c : refused) {
    EXPECT_FALSE(dos_replace(c.from, c.to)) << c.from << " -> " << c.to;
    EXPECT_EQ(home.get("FRESH.NY2"), "new");
  }
}

// Both names must exist. After the swap the old content is still there under the other name, so
// nothing is lost.
TEST_F(DosSync, ExchangeSwapsTwoNames) {
  home.put("A.NY2", "first");
  home.put("B.$$$", "second");
  EXPECT_TRUE(dos_exchange("B.$$$", "A.NY2"));
  EXPECT_EQ(home.get("A.NY2"), "second");
  EXPECT_EQ(home.get("B.$$$"), "first");
  EXPECT_FALSE(dos_exchange("A.NY2", "MISSING"));
  EXPECT_FALSE(dos_exchange("A.NY2", "D:\\A.NY2")) << "another drive";
  EXPECT_EQ(home.get("A.NY2"), "second");
}

TEST_F(DosSync, SyncDirNamesAFileOrADirectory) {
  home.put("A.NY2", "x");
  EXPECT_TRUE(dos_sync_dir("A.NY2"));
  // The file itself need not exist, but its directory and drive must.
  EXPECT_TRUE(dos_sync_dir("NOTYET.NY2")) << "the directory it would be in";
  EXPECT_TRUE(dos_sync_dir("D:\\"));
  EXPECT_FALSE(dos_sync_dir("NODIR\\A.NY2"));
  EXPECT_FALSE(dos_sync_dir("Q:\\A.NY2"));
}

TEST_F(DosSync, OperationFaultsCountWritesFlushesAndRenames) {
  DosStream* s = dos_fopen("OUT.BIN", "wb");
  ASSERT_NE(s, nullptr);
  // Each step is one operation that changes the disk.
  auto steps = [&](int i) -> bool {
    // The operations share one count, whatever their kind. Step 5 still works after step 2 has
    // renamed A, because the name only serves to find the directory.
    switch (i) {
      case 0: return dos_fwrite("1", 1, 1, s) == 1;
      case 1: return dos_fsync(s) == 0;
      case 2: return dos_rename("A", "C");
      case 3: return dos_replace("B", "R");
      case 4: return dos_exchange("E", "F");
      case 5: return dos_sync_dir("A");
      default: return dos_fputs("2", s) >= 0;
    }
  };
  struct TestCase {
    // Operations that succeed before the first failure; -1 sets no limit.
    int after;
    // With 3, steps 0 to 2 succeed and step 3 fails; steps 4 to 6 then succeed if this is set and
    // fail if not.
    bool once;
    std::vector<bool> results;
  } cases[] = {
      {-1, false, {true, true, true, true, true, true, true}},
      {0, false, {false, false, false, false, false, false, false}},
      {3, false, {true, true, true, false, false, false, false}},
      {3, true, {true, true, true, false, true, true, true}},
      {5, true, {true, true, true, true, true, false, true}},
  };
  for (const TestCase& c : cases) {
    // Puts the sources back for each row, since the previous one may have moved them. C has to go
    // because dos_rename refuses an existing target.
    for (const char* n : {"A", "B", "E", "F"}) home.put(n, n);
    for (const char* n : {"C", "R"}) std::filesystem::remove(home.path() / n);
    dos_faults().fail_op_after = c.after;
    dos_faults().fail_op_once = c.once;
    std::vector<bool> results;
    for (int i = 0; i < 7; ++i) results.push_back(steps(i));
    // The stream stays open, so the rows after the failing one also show that an earlier write
    // error does not block later writes.
    dos_faults() = DosFaults{};
    EXPECT_EQ(results, c.results) << "after " << c.after << (c.once ? " once" : "");
  }
  dos_fclose(s);
  // A refused rename changes nothing.
  home.put("A", "A");
  home.put("B", "B");
  dos_faults().fail_op_after = 0;
  EXPECT_FALSE(dos_replace("A", "B"));
  EXPECT_FALSE(dos_exchange("A", "B"));
  dos_faults() = DosFaults{};
  EXPECT_EQ(home.get("A"), "A");
  EXPECT_EQ(home.get("B"), "B");
}

}  // namespace
