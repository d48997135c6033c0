// Every printed page as the real program prints it: for returns that fill every form kind, in
// every format on each printer family, the user's setup string is sent after every printer
// reset of its page, so it is in force on every page (statement pages, which have no reset
// and no setup string of their own, keep the page before them); and the Laser format with no
// laser form images installed refuses with message 41 instead of printing bare values.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host_temp_dir.h"
#include "run_ny92.h"

namespace {

using ny92::test::TempDir;
namespace fs = std::filesystem;

using ny92::test::read_all;
using ny92::test::run_ny92;
using ny92::test::RunResult;

// The returns printed: every form kind between them.
const char* const kReturns[] = {"save/every_form_201.json", "save/every_form_203.json",
                                "calc/returns/it200_it214_yonkers.json"};

// The setup string as typed and as sent: ESC x 1 (letter quality), which no shipped driver
// command holds, then the CR the preparation appends.
const char kSetupTyped[] = "'\\27 x1'";
const char kSetupSent[] = "\x1bx1\r";

// Printer command A, the reset, of each driver family (data/drivers).
struct Family {
  const char* printer;
  const char* reset;
};
const Family kFamilies[] = {{"1", "\x1b@"}, {"3", "\x12\x14\x1bT"}, {"5", "\x1b" "E\x1b&l0o"}};

// The names of every laser form image the layouts send (image NAME).
std::set<std::string> image_names() {
  std::set<std::string> names;
  const std::regex image(R"(\bimage ([A-Z0-9_]+))");
  for (const auto& e : fs::directory_iterator(fs::path(NY92_SOURCE_DIR) / "data/layouts")) {
    const std::string text = read_all(e.path());
    for (std::sregex_iterator m(text.begin(), text.end(), image), end; m != end; ++m) names.insert((*m)[1]);
  }
  return names;
}

// A private copy of the program's home in dir/home: the program with its screens, layouts
// and drivers (the laser form images are looked for in the program's home).
fs::path private_home(const TempDir& dir) {
  const fs::path home = dir.path() / "home";
  fs::create_directories(home);
  for (const auto& e : fs::directory_iterator(NY92_BINARY_DIR)) {
    const std::string ext = e.path().extension().string();
    if (e.path().filename() == "ny92" || ext == ".S92" || ext == ".P92" || ext == ".DRV")
      fs::copy_file(e.path(), home / e.path().filename());
  }
  return home;
}

// The pages of a print stream, cut at its form feeds; a 12 that is the parameter of an
// IBM or Epson command (ESC A n, ESC J n) does not end a page.
std::vector<std::string> pages_of(const std::string& out) {
  std::vector<std::string> pages(1);
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '\f') {
      pages.emplace_back();
      continue;
    }
    pages.back() += out[i];
    if (out[i] == '\x1b' && i + 2 < out.size() && (out[i + 1] == 'A' || out[i + 1] == 'J')) {
      pages.back() += out.substr(i + 1, 2);
      i += 2;
    }
  }
  return pages;
}

// Checks that on every page of a print stream the setup string follows the page's last reset;
// a page without either must be a statement page. Returns the number of pages.
int check_pages(const std::string& out, const std::string& reset, const std::string& where) {
  int pages = 0;
  for (const std::string& page : pages_of(out)) {
    if (page.find_first_not_of("\r\n ") == std::string::npos) continue;
    ++pages;
    const size_t last_reset = page.rfind(reset), setup = page.rfind(kSetupSent);
    if (setup == std::string::npos) {
      EXPECT_EQ(last_reset, std::string::npos) << where << " page " << pages << " resets without the setup string";
      EXPECT_NE(page.find("Other Supporting Detail"), std::string::npos)
          << where << " page " << pages << " has no setup string";
    } else if (last_reset != std::string::npos) {
      EXPECT_GT(setup, last_reset) << where << " page " << pages << ": a reset undoes the setup string";
    }
  }
  return pages;
}

TEST(PrintedPages, SetupStringIsInForceOnEveryPageOfEveryFormat) {
  TempDir tmp;
  const fs::path home = private_home(tmp);
  for (const std::string& name : image_names()) tmp.put("home/" + name + ".HP", "form image " + name + "\r\n");
  const char* const formats[] = {"--format 1 --supporting 1", "--format 2 --supporting 2",
                                 "--format 3 --supporting 3", "--format 4 --supporting 1"};
  for (const char* fixture : kReturns) {
    const std::string json = std::string(NY92_SOURCE_DIR) + "/tests/fixtures/" + fixture;
    ASSERT_EQ(run_ny92(tmp, "--import '" + json + "' R.NY2").status, 0) << fixture;
    for (const Family& family : kFamilies) {
      for (const char* format : formats) {
        const std::string where = std::string(fixture) + " --printer " + family.printer + " " + format;
        SCOPED_TRACE(where);
        RunResult r = run_ny92(tmp,
                               std::string("--print R.NY2 --skip-blank N --printer ") + family.printer + " " +
                                   format + " --vert -1 --setup " + kSetupTyped + " --to out.prn",
                               home);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string out = read_all(tmp.path() / "out.prn");
        EXPECT_GE(check_pages(out, family.reset, where), 3);
        if (std::string(format).find("--format 3") != std::string::npos) {
          EXPECT_NE(out.find("form image "), std::string::npos);
        }
      }
    }
  }
}

// Without the laser-forms package's images the Laser format would print the values alone on
// blank paper: the command stops with message 41 and writes nothing.
TEST(PrintedPages, LaserWithoutFormImagesRefusesWithMessage41) {
  TempDir tmp;
  const std::string json = std::string(NY92_SOURCE_DIR) + "/tests/fixtures/print/representative.json";
  ASSERT_EQ(run_ny92(tmp, "--import '" + json + "' R.NY2").status, 0);
  RunResult r = run_ny92(tmp, "--print R.NY2 --format 3 --to out.prn");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("Sheetwright Software not installed"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  EXPECT_FALSE(fs::exists(tmp.path() / "out.prn"));
}

}  // namespace
