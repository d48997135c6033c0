// Whole returns through the real program: each fixture under tests/fixtures/calc/returns is
// computed by `ny92 --calc` and its whole output compared, copy by copy and member by member,
// with the expected file beside it. The computed lines of every expected file were worked out
// by hand first (tests/fixtures/calc/returns/README.md); NY92_WRITE_CALC_RETURNS=1 rewrites the
// expected files from the program, which is only right after that working has been redone.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host_temp_dir.h"

namespace {

using nlohmann::ordered_json;
using ny92::test::TempDir;
namespace fs = std::filesystem;

// The path has to be absolute, because calc() changes directory before the program opens the input
// file named with it.
const fs::path kDir = fs::path(NY92_SOURCE_DIR) / "tests/fixtures/calc/returns";

struct TestCase {
  // Also becomes the test's name suffix, so each one must be unique and hold only letters, digits
  // and underscores.
  const char* name;  // NAME.json in, NAME.expected.json out
  const char* what;
};

const TestCase kReturns[] = {
    {"it201_city_list_ws2", "IT-201, NYC resident tax, LIST on line 15, income above 100,000: WS2 added"},
    {"it201_city_list_ws2_removed", "the same return at exactly 100,000: its WS2 removed again"},
    {"it203_nyc_both_nya", "IT-203, whole dollars, NYC-203 for both spouses, Schedule A"},
    {"it200_it214_yonkers", "IT-200 with IT-214, Yonkers resident surcharge and Y-203"},
    {"it201_att_112r_220", "IT-201 with IT-201-ATT, IT-112-R and IT-220 (two passes)"},
    {"it201_21059_short", "IT-2105.9 by the short method"},
    {"it201_21059_regular", "IT-2105.9 by the regular method, payments from WS1"},
    {"it201_overrides", "overrides on guarded lines of IT-201 and IT-2105"},
};

// A file that cannot be opened gives an empty string rather than an error; the test relies on that
// to report a missing expected file.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct CalcRun {
  int status = -1;
  std::string out, err;
};

// `ny92 --calc IN` run in a fresh directory on the fixture's input file.
CalcRun calc(const fs::path& input) {
  TempDir dir;
  // Both paths stand inside single quotes for the shell, so neither may contain one. The && keeps
  // the program from running if the directory change fails, and that failure then comes back as a
  // nonzero status.
  std::string cmd = "cd '" + dir.path().string() + "' && '" NY92_BINARY_DIR "/ny92' --calc '" +
                    input.string() + "' > stdout.txt 2> stderr.txt";
  int rc = std::system(cmd.c_str());
  CalcRun r;
  // std::system returns a wait status, not an exit code. -1 stands for a shell that could not be
  // started or did not exit normally, so it cannot be mistaken for success.
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.out = dir.get("stdout.txt");
  r.err = dir.get("stderr.txt");
  return r;
}

// The expected file's layout: one member a line, arrays and small objects kept on theirs.
std::string layout(const ordered_json& out) {
  std::ostringstream s;
  // Each separator goes before a member, not after it, so the last one has neither comma nor
  // newline and the caller can close the brace directly.
  auto members = [&](const ordered_json& obj, const char* indent) {
    bool first = true;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      s << (first ? "" : ",\n") << indent << ordered_json(it.key()).dump() << ": "
        << it.value().dump();
      first = false;
    }
  };
  // Indexing a const object does not create a missing key, so main, copies and carried must all be
  // present in the output.
  s << "{\"main\": " << out["main"].dump() << ",\n \"copies\": [\n";
  for (size_t i = 0; i < out["copies"].size(); ++i) {
    const ordered_json& c = out["copies"][i];
    s << "  {\"form\": " << c["form"].dump() << ", \"copy\": " << c["copy"].dump()
      << ", \"parent\": " << c["parent"].dump() << ",\n   \"flags\": " << c["flags"].dump()
      << ",\n   \"fields\": {\n";
    members(c["fields"], "    ");
    s << "}}" << (i + 1 < out["copies"].size() ? "," : "") << "\n";
  }
  s << " ],\n \"carried\": {\n";
  members(out["carried"], "  ");
  s << "}}\n";
  return s.str();
}

// Every difference between two objects of members, one line each, under a heading.
void compare_members(const std::string& where, const ordered_json& want, const ordered_json& got,
                     std::vector<std::string>& diffs) {
  // Members are looked up by key, so their order does not count. With a=1, b=2 wanted and b=3, c=4
  // received, this pass reports a as missing and b as changed; the second pass reports c as not
  // expected.
  for (auto it = want.begin(); it != want.end(); ++it) {
    if (!got.contains(it.key()))
      diffs.push_back(where + " " + it.key() + ": expected " + it.value().dump() + ", missing");
    else if (got[it.key()] != it.value())
      diffs.push_back(where + " " + it.key() + ": expected " + it.value().dump() + ", got " +
                      got[it.key()].dump());
  }
  for (auto it = got.begin(); it != got.end(); ++it)
    if (!want.contains(it.key()))
      diffs.push_back(where + " " + it.key() + ": not expected, got " + it.value().dump());
}

std::vector<std::string> differences(const ordered_json& want, const ordered_json& got) {
  std::vector<std::string> diffs;
  if (want["main"] != got["main"])
    diffs.push_back("main: expected " + want["main"].dump() + ", got " + got["main"].dump());
  const auto& wc = want["copies"];
  const auto& gc = got["copies"];
  if (wc.size() != gc.size()) diffs.push_back("copies: expected " + std::to_string(wc.size()) +
                                              ", got " + std::to_string(gc.size()));
  // Copies are paired by position and only as far as both lists reach: 3 wanted against 2 received
  // gives the one count message above, then compares copies 0 and 1.
  for (size_t i = 0; i < wc.size() && i < gc.size(); ++i) {
    const std::string where = "copy " + std::to_string(i) + " (" + wc[i]["form"].get<std::string>() + ")";
    for (const char* key : {"form", "copy", "parent"})
      if (wc[i][key] != gc[i][key])
        diffs.push_back(where + " " + key + ": expected " + wc[i][key].dump() + ", got " +
                        gc[i][key].dump());
    compare_members(where + " field", wc[i]["fields"], gc[i]["fields"], diffs);
    compare_members(where + " flag", wc[i]["flags"], gc[i]["flags"], diffs);
  }
  compare_members("carried", want["carried"], got["carried"], diffs);
  return diffs;
}

class CalcReturns : public ::testing::TestWithParam<TestCase> {};

TEST_P(CalcReturns, WholeOutputEqualsTheHandCheckedReturn) {
  const TestCase& tc = GetParam();
  CalcRun r = calc(kDir / (std::string(tc.name) + ".json"));
  // Fatal, since a failed run may leave no JSON to parse, and it also keeps such a run from
  // overwriting the expected file below.
  ASSERT_EQ(r.status, 0) << tc.name << ": " << r.err;
  EXPECT_EQ(r.err, "") << tc.name;
  const ordered_json got = ordered_json::parse(r.out);
  const fs::path expected = kDir / (std::string(tc.name) + ".expected.json");

  if (const char* w = std::getenv("NY92_WRITE_CALC_RETURNS"); w && std::string(w) == "1") {
    std::ofstream(expected, std::ios::binary) << layout(got);
    // Skipping keeps a rewriting run from counting as a pass, as nothing was compared.
    GTEST_SKIP() << "rewrote " << expected;
  }
  const std::string text = slurp(expected);
  ASSERT_FALSE(text.empty()) << "missing " << expected;
  const ordered_json want = ordered_json::parse(text);
  // ADD_FAILURE does not stop the test, so one run lists all the differing members.
  for (const std::string& d : differences(want, got)) ADD_FAILURE() << tc.name << " (" << tc.what << "): " << d;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CalcReturns, ::testing::ValuesIn(kReturns),
                         [](const ::testing::TestParamInfo<TestCase>& info) {
                           // Names each case after its fixture instead of a number, so a single
                           // return can be picked with --gtest_filter.
                           return std::string(info.param.name);
                         });

}  // namespace
