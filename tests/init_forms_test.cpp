// The catalogue at start-up: the real NYFORMS.S92 and NY92.S92 of the program's home, the B:
// fallback, the fatal stops, and every form kind of the real screen file loading.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "host_temp_dir.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/video.h"
#include "forms/scnhdlr_load.h"

using namespace ny92;
namespace pf = ny92::platform;
namespace fs = std::filesystem;
using ny92::test::TempDir;

namespace {

// Reads the whole file in binary mode, so CR LF pairs and offsets stay as they are on disk. A file
// that can't be opened gives an empty string, not an error.
std::string home_file(const char* name) {
  std::ifstream in(fs::path(NY92_BINARY_DIR) / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The form table and the other variables reset here are globals that outlive a test, so both SetUp
// and TearDown put them back. Drives C: and B: are the directories c and b of a temporary home.
class InitForms : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::set_backend(std::make_unique<pf::HeadlessBackend>());
    pf::video_reset({});
    fs::create_directories(tmp.path() / "c");
    fs::create_directories(tmp.path() / "b");
    ASSERT_TRUE(pf::dos_init(tmp.path() / "c", "B=" + (tmp.path() / "b").string()));
    for (auto& f : form) {
      f = table4{};
      f.inuse = 3;  // junk that init_forms must clear
      f.dsize = 7;
      f.textseg = 9;
      f.scroffset = 1234;
    }
    // Label storage starts again at the head of its buffer, so one test's names don't use up room
    // in the next.
    frminmem = 0;
    diskflag = 0;
    form_lblptr = form_lblbuff;
  }
  void TearDown() override {
    for (auto& f : form) f = table4{};
    frminmem = 0;
    diskflag = 0;
    form_lblptr = form_lblbuff;
  }
  // The drive is given as the directory name, so put("b", "NY92.S92", x) writes b/NY92.S92.
  void put(const char* drive, const char* name, const std::string& bytes) {
    tmp.put(std::string(drive) + "/" + name, bytes);
  }
  TempDir tmp;
};

TEST_F(InitForms, ReadsTheRealCatalogueAndOffsets) {
  const std::string screens = home_file("NY92.S92");
  // 76 bytes are 19 offsets of four bytes. The check also keeps the header indexing further down
  // within the string.
  ASSERT_GE(screens.size(), 76u);
  put("c", "NYFORMS.S92", home_file("NYFORMS.S92"));
  put("c", "NY92.S92", screens);
  ASSERT_EQ(init_forms(), 1);

  const char* names[] = {"SYSTEM", "NY201",  "NY200", "NY203", "NY112R", "NY201ATT", "NY203ATT",
                         "NY214",  "NY220",  "NYC203", "NYY203", "NYA", "NY2105", "NY21059",
                         "WS1",    "WS2",    "WS3",   "LIST",  "NOTES"};
  for (int k = 0; k < kFormKinds; ++k) {
    ASSERT_NE(form[k].name, nullptr) << k;
    EXPECT_STREQ(form[k].name, names[k]) << k;
    EXPECT_GT(std::strlen(form[k].longdesc), 0u) << k;
    EXPECT_GT(std::strlen(form[k].realname), 0u) << k;
    // The title fits before the "[" at column 55 and the 31-wide form lists; the full name
    // fits row 6 of the forms list, columns 32 to 72.
    EXPECT_LE(std::strlen(form[k].longdesc), 31u) << form[k].longdesc;
    EXPECT_LE(std::strlen(form[k].realname), 41u) << form[k].realname;
    EXPECT_EQ(form[k].inuse, 0) << k;
    EXPECT_EQ(form[k].dsize, 0) << k;
    EXPECT_EQ(form[k].textseg, 0) << k;
    EXPECT_EQ(form[k].fldsize, record_size(k)) << k;
    // Kinds 9 and 10 allow two copies, kind 17 allows 50 and the rest one.
    int maxcopy = k == 9 || k == 10 ? 2 : k == 17 ? 50 : 1;
    EXPECT_EQ(form[k].maxcopy, maxcopy) << k;
    // Kinds 14 to 16 must be worksheets. For the others the expected value is the loaded one, so
    // only the Y or N check below limits them.
    char ws = k >= 14 && k <= 16 ? 'Y' : form[k].worksheet;
    EXPECT_EQ(form[k].worksheet, ws) << k;
    EXPECT_TRUE(form[k].worksheet == 'Y' || form[k].worksheet == 'N') << k;
  }
  EXPECT_STREQ(form[1].longdesc, "IT-201 Resident Return");
  // Kind 0 has no header entry: its offset must go from the junk 1234 to 0, while kind 1 takes the
  // first entry, 76, directly after the header.
  EXPECT_EQ(form[0].scroffset, 0);
  EXPECT_EQ(form[1].scroffset, 76);
  for (int k = 1; k < kFormKinds; ++k) {
    uint32_t v = 0;
    // Header entries are little-endian and start with kind 1, hence k - 1: the bytes 4C 00 00 00
    // give 76. The cast through uint8_t stops bytes of 80 and above from being sign-extended into
    // the higher bits.
    for (int b = 0; b < 4; ++b) v |= static_cast<uint32_t>(static_cast<uint8_t>(screens[4 * (k - 1) + b])) << (8 * b);
    EXPECT_EQ(form[k].scroffset, static_cast<int32_t>(v)) << k;
  }
  // Every form kind of the real screen file loads.
  for (int k = 1; k < kFormKinds; ++k) {
    ASSERT_EQ(load_forms(k), 1) << k;
    EXPECT_GE(form[k].lpg, 1) << k;
  }
  EXPECT_EQ(diskflag, 0);
}

// The c directory exists but holds neither file, so both must come from B:.
TEST_F(InitForms, FallsBackToDriveB) {
  put("b", "NYFORMS.S92", home_file("NYFORMS.S92"));
  put("b", "NY92.S92", home_file("NY92.S92"));
  ASSERT_EQ(init_forms(), 1);
  EXPECT_STREQ(form[18].name, "NOTES");
  EXPECT_EQ(form[1].scroffset, 76);
}

TEST_F(InitForms, LinesWithCrLfAndExtraLines) {
  std::string list;
  for (int k = 0; k < kFormKinds; ++k) {
    std::string n = std::to_string(k);
    // Every field ends in a comma, the last one too, so the CR LF falls outside the full name:
    // kind 18 reads "N18,Desc 18,N,3,Real,".
    list.append("N").append(n).append(",Desc ").append(n).append(",N,3,Real,\r\n");
  }
  // A twentieth line, one more than there are kinds, must leave entry 18 as it was.
  list += "EXTRA,line,N,1,ignored,\r\n";
  put("c", "NYFORMS.S92", list);
  put("c", "NY92.S92", home_file("NY92.S92"));
  ASSERT_EQ(init_forms(), 1);
  EXPECT_STREQ(form[18].name, "N18");
  EXPECT_STREQ(form[18].longdesc, "Desc 18");
  EXPECT_STREQ(form[18].realname, "Real");
  EXPECT_EQ(form[18].maxcopy, 3);
}

TEST_F(InitForms, EndsTheProgramWhenTheFilesAreUnusable) {
  // In this style each death test runs the test binary again, so the exit and any changes to
  // globals stay in the child process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string good;
  // Each line is 11 bytes long, which the substr calls below rely on: size - 11 drops the last
  // line, 11 skips the first and 22 the first two.
  for (int k = 0; k < kFormKinds; ++k) good += "N,D,N,1,R,\n";
  // Each also says on standard error what failed and where.
  struct TestCase {
    const char* what;
    std::string list, screens;
    // This is part of a regular expression, so literal parentheses need escaping.
    const char* says;
  } cases[] = {
      {"no catalogue", "", home_file("NY92.S92"), "cannot open NYFORMS.S92 on C: \\(.*\\) or B:"},
      {"18 lines", good.substr(0, good.size() - 11), home_file("NY92.S92"), "form kind 18 of 19 is missing"},
      {"a line with four fields", "N,D,N,1,R\n" + good.substr(11), home_file("NY92.S92"), "form kind 0 of 19"},
      {"a name pool overflow", std::string(300, 'x') + ",D,N,1,R,\n" + std::string(300, 'x') + ",D,N,1,R,\n" + good.substr(22), home_file("NY92.S92"), "NYFORMS.S92 is damaged"},
      {"no form screen file", good, "", "cannot open NY92.S92 on C:"},
      {"a short header", good, std::string(75, '\0'), "NY92.S92 is damaged: its header is cut short"},
  };
  for (const auto& c : cases) {
    // Files left by the previous case would hide a missing one; removing a file that isn't there
    // does no harm.
    fs::remove(tmp.path() / "c/NYFORMS.S92");
    fs::remove(tmp.path() / "c/NY92.S92");
    if (!c.list.empty()) put("c", "NYFORMS.S92", c.list);
    // Wrapping the literal in std::string compares the text, not the pointers.
    if (c.what != std::string("no form screen file")) put("c", "NY92.S92", c.screens);
    EXPECT_EXIT(init_forms(), ::testing::ExitedWithCode(8),
                std::string("ny92: Program disk not in B: or not installed: .*") + c.says)
        << c.what;
  }
}

TEST(SetAddr, SelectsTheArraysOfTheKind) {
  set_addr(0);
  EXPECT_EQ(actd, duser);
  EXPECT_EQ(actt, tuser);
  EXPECT_EQ(actp, puser);
  set_addr(2);
  EXPECT_EQ(actd, dsupp);
  EXPECT_EQ(actt, tsupp);
  // Kept from kind 2 to show that kind 1 shares this table and kind 9 does not.
  uint8_t* main_flags = actp;
  ASSERT_NE(main_flags, nullptr);
  set_addr(1);
  EXPECT_EQ(actp, main_flags) << "the main forms share one flag table";
  set_addr(9);
  EXPECT_NE(actp, main_flags);
  EXPECT_EQ(actd, dsupp);
  // The selection is global, so it is left on kind 0.
  set_addr(0);
}

}  // namespace
