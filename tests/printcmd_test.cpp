// The headless print command run as the real program on a representative saved return
// (IT-201 with IT-201-ATT, NYC-203 for both spouses, a statement and IT-2105): the bytes the
// printer receives, byte for byte against golden files, in Draft on the Epson 9-pin driver,
// Data Only with both alignments, on the HP driver, in Graphic (Epson and HP) and as the
// laser data file;
// the pages as PDF and PNG; refused arguments exit 2 with one line and write nothing.
//
// NY92_UPDATE_GOLDEN=1 rewrites the golden files from the current output (then look at them).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host_temp_dir.h"
#include "run_ny92.h"
#include "pdf_tools.h"

namespace {

using ny92::test::TempDir;
namespace fs = std::filesystem;

using ny92::test::read_all;
using ny92::test::run_ny92;
using ny92::test::RunResult;

const fs::path kGolden = fs::path(NY92_SOURCE_DIR) / "tests/golden/print";

class PrintCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string json = std::string(NY92_SOURCE_DIR) + "/tests/fixtures/print/representative.json";
    RunResult r = run_ny92(tmp, "--import '" + json + "' PUBLIC.NY2");
    ASSERT_EQ(r.status, 0) << r.err;
  }
  TempDir tmp;
};

// The first line where two printed streams differ, shown with its neighbourhood.
std::string first_difference(const std::string& want, const std::string& got) {
  // Ends at the first unequal byte, or at the end of the shorter stream when one is a prefix of
  // the other.
  size_t i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
  // Both streams are equal up to i, so one offset serves both. For "AB\nCD" against "AB\nCX", i is
  // 4, the newline is at 2, and the excerpts start at 3 with "CD" and "CX".
  size_t from = want.rfind('\n', i) == std::string::npos ? 0 : want.rfind('\n', i) + 1;
  auto show = [&](const std::string& s) { return s.substr(from, std::min<size_t>(120, s.size() - std::min(from, s.size()))); };
  return "at byte " + std::to_string(i) + "\n want: " + show(want) + "\n got:  " + show(got);
}

TEST_F(PrintCommand, PrintsTheGoldenBytes) {
  struct TestCase {
    const char* golden;
    const char* options;
  } cases[] = {
      {"draft_epson9.prn", "--format 1 --supporting 1 --printer 1"},
      {"data_only_aligned.prn", "--format 2 --supporting 2 --horiz 3 --vert 2"},
      {"data_only_lowered.prn", "--format 2 --supporting 2 --vert -2"},
      {"draft_hp.prn", "--printer 5"},
      {"graphic_epson24.prn", "--format 4 --printer 2 --underline Y"},
      {"graphic_hp.prn", "--format 4 --printer 5"},
      {"laser_data.ldt", "--ldt"},
  };
  const bool update = std::getenv("NY92_UPDATE_GOLDEN") != nullptr;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    RunResult r = run_ny92(tmp, std::string("--print PUBLIC.NY2 ") + c.options + " --to out.prn");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string got = read_all(tmp.path() / "out.prn");
    EXPECT_GT(got.size(), 1000u);
    if (update) {
      fs::create_directories(kGolden);
      std::ofstream(kGolden / c.golden, std::ios::binary) << got;
      continue;
    }
    std::string want = read_all(kGolden / c.golden);
    ASSERT_FALSE(want.empty()) << "no golden file " << c.golden << " (NY92_UPDATE_GOLDEN=1 makes it)";
    EXPECT_TRUE(want == got) << first_difference(want, got);
  }
}

TEST_F(PrintCommand, TheStandardOutputGetsTheSameBytesAsAFile) {
  ASSERT_EQ(run_ny92(tmp, "--print PUBLIC.NY2 --to out.prn").status, 0);
  ASSERT_EQ(run_ny92(tmp, "--print PUBLIC.NY2 --to - > stdout.prn").status, 0);
  EXPECT_EQ(read_all(tmp.path() / "out.prn"), read_all(tmp.path() / "stdout.prn"));
}

TEST_F(PrintCommand, WritesThePagesAsPdfAndPng) {
  ASSERT_EQ(run_ny92(tmp, "--print PUBLIC.NY2 --printer 5 --to out.prn --pdf out.pdf --png pages").err, "");
  std::string printed = read_all(tmp.path() / "out.prn");
  const int pages = static_cast<int>(std::count(printed.begin(), printed.end(), '\f'));
  EXPECT_GE(pages, 10);
  EXPECT_EQ(ny92::test::pdf_pages(tmp.path() / "out.pdf"), pages);
  EXPECT_NE(ny92::test::pdf_text(tmp.path() / "out.pdf", 1).find("PUBLIC, MARY & JOHN DOE"), std::string::npos);
  EXPECT_TRUE(fs::exists(tmp.path() / "pages/PUBLIC-1.png"));
  EXPECT_TRUE(fs::exists(tmp.path() / ("pages/PUBLIC-" + std::to_string(pages) + ".png")));
  EXPECT_FALSE(fs::exists(tmp.path() / ("pages/PUBLIC-" + std::to_string(pages + 1) + ".png")));
}

TEST_F(PrintCommand, RefusesBadArgumentsWithOneLine) {
  struct TestCase {
    const char* args;
    const char* says;
  } cases[] = {
      {"--print PUBLIC.NY2", "--to"},
      {"--print --to out.prn", "needs"},
      {"--print PUBLIC.NY2 --format 5 --to out.prn", "--format 5"},
      {"--print PUBLIC.NY2 --supporting 4 --to out.prn", "--supporting 4"},
      {"--print PUBLIC.NY2 --printer 0 --to out.prn", "--printer 0"},
      {"--print PUBLIC.NY2 --copies 10 --to out.prn", "--copies 10"},
      {"--print PUBLIC.NY2 --collate y --to out.prn", "--collate y"},
      {"--print PUBLIC.NY2 --horiz 1000 --to out.prn", "--horiz 1000"},
      {"--print PUBLIC.NY2 --vert x --to out.prn", "--vert x"},
      {"--print PUBLIC.NY2 --format 1 --format 2 --to out.prn", "given once"},
      {"--print PUBLIC.NY2 --bogus --to out.prn", "--bogus"},
      {"--print PUBLIC.NY2 --ldt --pdf out.prn", "--ldt"},
      {"--print PUBLIC.NY2 --pdf", "--pdf needs"},
      {"--print MISSING.NY2 --to out.prn", "cannot read MISSING.NY2"},
      {"--print stderr.txt --to out.prn", "stderr.txt"},  // not a return file
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    fs::remove(tmp.path() / "out.prn");
    RunResult r = run_ny92(tmp, c.args);
    EXPECT_EQ(r.status, 2);
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(tmp.path() / "out.prn"));
  }
}

}  // namespace
