// The golden Draft print of the representative return on the virtual printer: one PDF page
// per printed page, every printed line's words read back from the PDF in order, and on the
// model every character of page 1 at its line (1/6 inch) and column (1/10 inch); the HP
// Graphic print's rows on the same whole-line grid.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "epson_text.h"
#include "host_temp_dir.h"
#include "pdf_tools.h"
#include "platform/cp437.h"
#include "platform/vprinter.h"

namespace {

namespace fs = std::filesystem;
namespace vp = ny92::platform::vprinter;
using ny92::test::TempDir;

std::string golden(const char* name) {
  std::ifstream in(fs::path(NY92_SOURCE_DIR) / "tests/golden/print" / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The printed lines of each page of an Epson stream: its commands removed, in UTF-8.
std::vector<std::vector<std::string>> printed_pages(const std::string& bytes) {
  std::string text = ny92::test::without_epson_commands(bytes);
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') continue;
    if (text[i] == '\n' || text[i] == '\f') {
      pages.back().push_back(ny92::platform::cp437_to_utf8(line));
      line.clear();
      if (text[i] == '\f') pages.emplace_back();
    } else {
      line += text[i];
    }
  }
  if (pages.back().empty()) pages.pop_back();
  return pages;
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

TEST(VirtualPrinterGolden, DraftPagesReadBackFromThePdf) {
  const std::string bytes = golden("draft_epson9.prn");
  auto printed = printed_pages(bytes);
  ASSERT_GE(printed.size(), 10u);
  TempDir tmp;
  fs::path pdf = tmp.path() / "draft.pdf";
  ASSERT_TRUE(ny92::platform::vprint_pdf(bytes, pdf.string(), '1'));
  ASSERT_EQ(ny92::test::pdf_pages(pdf), static_cast<int>(printed.size()));
  for (size_t p = 0; p < printed.size(); ++p) {
    std::string all;
    for (const auto& l : printed[p]) all += l + "\n";
    EXPECT_EQ(words(ny92::test::pdf_text(pdf, static_cast<int>(p) + 1)), words(all)) << "page " << p + 1;
  }
}

TEST(VirtualPrinterGolden, FirstPageCharactersStandOnTheirLineAndColumn) {
  const std::string bytes = golden("draft_epson9.prn");
  auto printed = printed_pages(bytes);
  vp::Pages pages = vp::parse(bytes, vp::Family::Epson);
  ASSERT_EQ(pages.size(), printed.size());
  // What the model put at each (line, column) of page 1.
  std::vector<std::u32string> grid;
  int top = -1;
  for (const vp::Glyph& g : pages[0].glyphs) {
    if (g.ch == U' ') continue;
    if (top < 0) top = g.y;
    ASSERT_EQ((g.y - top) % 360, 0) << "off the 6-lines-an-inch grid";
    ASSERT_EQ(g.x % 216, 0) << "off the 10-characters-an-inch grid";
    size_t line = (g.y - top) / 360, col = g.x / 216;
    if (grid.size() <= line) grid.resize(line + 1);
    if (grid[line].size() <= col) grid[line].resize(col + 1, U' ');
    grid[line][col] = g.ch;
  }
  // The printed page's first non-empty line is the model's first line.
  size_t first = 0;
  while (first < printed[0].size() && printed[0][first].find_first_not_of(' ') == std::string::npos) ++first;
  for (size_t l = 0; l < grid.size(); ++l) {
    std::string row;
    for (char32_t c : grid[l]) ny92::platform::append_utf8(row, c);
    std::string want = first + l < printed[0].size() ? printed[0][first + l] : "";
    want.erase(want.find_last_not_of(' ') + 1);
    EXPECT_EQ(row, want) << "line " << first + l + 1;
  }
}

// On an HP printer a Graphic line end moves half a line and the layouts' hpk the other half:
// every row of text stands on the 6-lines-an-inch grid and the page holds all its rows.
TEST(VirtualPrinterGolden, HpGraphicRowsAreWholeLinesApart) {
  vp::Pages pages = vp::parse(golden("graphic_hp.prn"), vp::Family::Hp);
  ASSERT_GE(pages.size(), 10u);
  std::set<int> rows;
  int top = -1;
  for (const vp::Glyph& g : pages[0].glyphs) {
    if (g.ch == U' ') continue;
    if (top < 0) top = g.y;
    EXPECT_EQ((g.y - top) % 360, 0) << "a row off the grid at " << g.y;
    rows.insert(g.y);
  }
  EXPECT_GE(rows.size(), 40u);
  EXPECT_LT(*rows.rbegin(), vp::kPageLength);
}

}  // namespace
