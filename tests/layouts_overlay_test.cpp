// The shipped layouts' Data Only sections against their Draft sections: printed through the
// real program for returns that fill every form kind, each value of a Data Only page stands
// on the same line and column as on the Draft page, so the values line up with the form image;
// and no Draft line is wider than 80 columns or a page longer than 66 lines.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "epson_text.h"
#include "host_temp_dir.h"

namespace {

using ny92::test::TempDir;
namespace fs = std::filesystem;
using Page = std::vector<std::string>;

int ny92(const TempDir& dir, const std::string& args) {
  std::string cmd = "cd '" + dir.path().string() + "' && '" NY92_BINARY_DIR "/ny92' " + args + " < /dev/null";
  int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// The pages of an Epson 9-pin stream: its commands removed, CR LF line ends, form feeds.
std::vector<Page> pages_of(const std::string& bytes) {
  std::string text = ny92::test::without_epson_commands(bytes);
  std::vector<Page> pages(1);
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      pages.back().push_back(line);
      line.clear();
      ++i;
    } else if (text[i] == '\f') {
      if (!line.empty()) pages.back().push_back(line);
      line.clear();
      pages.emplace_back();
    } else {
      line += text[i];
    }
  }
  if (!line.empty()) pages.back().push_back(line);
  if (pages.back().empty()) pages.pop_back();
  return pages;
}

// Printed columns of a line: a box-drawing byte counts as one.
size_t width(const std::string& s) { return s.size(); }

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LayoutOverlay, DataOnlyValuesStandWhereDraftPrintsThem) {
  const char* fixtures[] = {"save/every_form_201.json", "save/every_form_203.json", "print/representative.json",
                            "calc/returns/it203_nyc_both_nya.json", "calc/returns/it200_it214_yonkers.json"};
  for (const char* fixture : fixtures) {
    SCOPED_TRACE(fixture);
    TempDir tmp;
    std::string json = std::string(NY92_SOURCE_DIR) + "/tests/fixtures/" + fixture;
    ASSERT_EQ(ny92(tmp, "--import '" + json + "' R.NY2"), 0);
    ASSERT_EQ(ny92(tmp, "--print R.NY2 --format 1 --supporting 1 --skip-blank N --to draft.prn"), 0);
    ASSERT_EQ(ny92(tmp, "--print R.NY2 --format 2 --supporting 2 --skip-blank N --to data.prn"), 0);
    std::vector<Page> draft = pages_of(read_all(tmp.path() / "draft.prn"));
    std::vector<Page> data = pages_of(read_all(tmp.path() / "data.prn"));
    ASSERT_EQ(draft.size(), data.size());
    for (size_t p = 0; p < draft.size(); ++p) {
      EXPECT_LE(draft[p].size(), 66u) << "page " << p + 1;
      for (size_t l = 0; l < draft[p].size(); ++l)
        EXPECT_LE(width(draft[p][l]), 80u) << "page " << p + 1 << " line " << l + 1 << ": " << draft[p][l];
      for (size_t l = 0; l < data[p].size(); ++l) {
        const std::string& d = data[p][l];
        const std::string& f = l < draft[p].size() ? draft[p][l] : std::string();
        for (size_t c = 0; c < d.size(); ++c) {
          if (d[c] == ' ') continue;
          if (c >= f.size() || f[c] != d[c]) {
            ADD_FAILURE() << "page " << p + 1 << " line " << l + 1 << " column " << c + 1 << "\n data:  " << d
                          << "\n draft: " << f;
            break;
          }
        }
      }
    }
  }
}

}  // namespace
