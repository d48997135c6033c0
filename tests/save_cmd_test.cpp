// The headless return-file commands run as the real program: ny92 --import writes a ".NY2"
// that --export reads back as exactly what --calc computes for the same input; refusals exit
// 2 with one line and leave no output file; the header of an imported file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host_temp_dir.h"

namespace {

using nlohmann::json;
using ny92::test::TempDir;
namespace fs = std::filesystem;

struct RunResult {
  // Exit statuses run from 0 to 255, so -1 cannot be mistaken for one.
  int status = -1;
  std::string out, err;
};

// Runs the program through the shell inside dir, so relative file names in args resolve there.
// args is not quoted: the shell splits it at spaces, and env stands before the program as
// assignments that hold for this run only. The captured streams stay in dir as stdout.txt and
// stderr.txt, and the next run in the same dir overwrites them.
RunResult ny92(const TempDir& dir, const std::string& args, const std::string& env = "") {
  std::string cmd = "cd '" + dir.path().string() + "' && " + env + " '" NY92_BINARY_DIR "/ny92' " + args +
                    " < /dev/null > stdout.txt 2> stderr.txt";
  int rc = std::system(cmd.c_str());
  RunResult r;
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.out = dir.get("stdout.txt");
  r.err = dir.get("stderr.txt");
  return r;
}

// A fixture that cannot be opened yields an empty string rather than a failure here.
std::string fixture(const std::string& rel) {
  std::ifstream in(fs::path(NY92_SOURCE_DIR) / "tests/fixtures" / rel, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Whether a run failed as a refusal: status 2 and one line on standard error.
void expect_refused(const RunResult& r, const std::string& says) {
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(r.out, "");
  // Must come before the newline check: with empty text size() - 1 wraps round to npos, which is
  // also what find returns, and the comparison would pass.
  ASSERT_FALSE(r.err.empty());
  // The first newline being the last character proves there is exactly one and that it ends the
  // text.
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
}

TEST(SaveCommands, ImportedFileExportsAsTheComputedReturn) {
  struct TestCase {
    const char* input;
    std::vector<std::string> not_on_screen;  // members the main form's screen does not show
  } cases[] = {
      {"save/every_form_201.json", {}},
      {"save/every_form_203.json", {"nyctax", "yonktax"}},
      {"calc/example.json", {}},
      // Lines the file does not store (IT-200 line31 and overpaid, IT-203 line27a) come
      // back recomputed.
      {"calc/returns/it200_it214_yonkers.json", {}},
      {"calc/returns/it203_nyc_both_nya.json", {}},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.input);
    TempDir dir;
    json input = json::parse(fixture(c.input));
    input["options"]["whole_dol"] = "N";  // as the export's session has it (no options file)
    dir.put("in.json", input.dump());
    RunResult calc = ny92(dir, "--calc in.json");
    ASSERT_EQ(calc.status, 0) << calc.err;
    RunResult imp = ny92(dir, "--import in.json OUT.NY2");
    ASSERT_EQ(imp.status, 0) << imp.err;
    EXPECT_EQ(imp.out, "");
    EXPECT_EQ(imp.err, "");
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"OUT.NY2", "in.json", "stderr.txt", "stdout.txt"}))
        << "nothing left beside the file";
    RunResult exp = ny92(dir, "--export OUT.NY2");
    ASSERT_EQ(exp.status, 0) << exp.err;
    ASSERT_FALSE(exp.out.empty());
    EXPECT_EQ(exp.out.find('\n'), exp.out.size() - 1) << "one line";
    json computed = json::parse(calc.out), exported = json::parse(exp.out);
    for (const std::string& m : c.not_on_screen) {
      computed["copies"][0]["fields"].erase(m);
      exported["copies"][0]["fields"].erase(m);
    }
    EXPECT_EQ(exported, computed);
  }
}

// --export --as-saved keeps the lines as the file holds them: IT-200's line31 and overpaid,
// which the file does not store, stay 0; --as-saved goes with --export only.
TEST(SaveCommands, ExportAsSavedKeepsTheStoredLines) {
  TempDir dir;
  json input = json::parse(fixture("calc/returns/it200_it214_yonkers.json"));
  input["options"]["whole_dol"] = "N";
  dir.put("in.json", input.dump());
  ASSERT_EQ(ny92(dir, "--import in.json OUT.NY2").status, 0);
  RunResult shown = ny92(dir, "--export OUT.NY2"), stored = ny92(dir, "--export OUT.NY2 --as-saved");
  ASSERT_EQ(shown.status, 0) << shown.err;
  ASSERT_EQ(stored.status, 0) << stored.err;
  json a = json::parse(shown.out)["copies"][0]["fields"], b = json::parse(stored.out)["copies"][0]["fields"];
  EXPECT_GT(a["line31"].get<int>(), 0);
  EXPECT_GT(a["overpaid"].get<int>(), 0);
  EXPECT_EQ(b["line31"], 0);
  EXPECT_EQ(b["overpaid"], 0);
  EXPECT_EQ(b["refund"], a["refund"]) << "a stored line";
  expect_refused(ny92(dir, "--calc in.json --as-saved"), "--as-saved goes with --export");
}

TEST(SaveCommands, ImportedFileHasTheHeaderOfNowAndTheInputsDescription) {
  TempDir dir;
  dir.put("in.json", fixture("save/every_form_201.json"));
  // The clock value contains a space, hence its own quotes for the shell.
  ASSERT_EQ(ny92(dir, "--import in.json OUT.NY2", "NY92_CLOCK='2003-02-01 09:05'").status, 0);
  std::string file = dir.get("OUT.NY2");
  // 3 bytes of length and type, 13 of date and time and 25 of description make 41; stopping here
  // also keeps the substr calls below in range.
  ASSERT_GE(file.size(), 41u);
  // 0x29 is 41, the record's length with the low byte first. The explicit count of 3 is needed
  // because the literal contains a zero byte.
  EXPECT_EQ(file.substr(0, 3), std::string("\x29\x00H", 3));
  EXPECT_EQ(file.substr(3, 13), "02/01/0309:05") << "two-digit year after 1999";
  // The 19 characters of the description are padded with blanks to 25.
  EXPECT_EQ(file.substr(16, 25), "EVERY FORM RESIDENT      ");
  // The city copies carry their identification.
  EXPECT_NE(file.find("Your NYC-203        "), std::string::npos);
  EXPECT_NE(file.find("Spouse's NYC-203    "), std::string::npos);
  EXPECT_NE(file.find("OTHER INCOME        "), std::string::npos) << "a LIST by its description";
}

TEST(SaveCommands, RefusalsExitTwoWithOneLineAndNoOutputFile) {
  TempDir dir;
  dir.put("good.json", fixture("calc/example.json"));
  dir.put("bad.json", "{\"main\": \"IT-999\"}");
  dir.put("broken.json", "{not json");
  // Only 11 bytes, though the length at the front announces 41.
  dir.put("short.NY2", std::string("\x29\x00H", 3) + "04/15/93");
  dir.put("empty.NY2", "");
  struct TestCase {
    const char* args;
    const char* says;
  } cases[] = {
      {"--import missing.json OUT.NY2", "cannot read missing.json"},
      {"--import bad.json OUT.NY2", "bad.json: "},
      {"--import broken.json OUT.NY2", "broken.json: malformed JSON"},
      {"--import good.json nodir/OUT.NY2", "cannot write nodir/OUT.NY2"},
      {"--export missing.NY2", "cannot read missing.NY2"},
      {"--export short.NY2", "short.NY2: Error loading tax return"},
      {"--export empty.NY2", "empty.NY2: Error loading tax return"},
      {"--export short.NY2 --out OUT.json", "Error loading tax return"},
      {"--import good.json", "--import needs IN.json OUT.NY2"},
      {"--export", "--export needs FILE.NY2"},
      {"--import good.json OUT.NY2 --out X", "--out only with --export"},
      {"--export short.NY2 --calc good.json", "no other command"},
  };
  // The cases share one directory, so an output file left by one would also fail those after it.
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.args);
    expect_refused(ny92(dir, c.args), c.says);
    EXPECT_FALSE(dir.has("OUT.NY2"));
    EXPECT_FALSE(dir.has("OUT.json"));
    EXPECT_FALSE(dir.has("nodir"));
  }
}

// A given value a return file has no place for is refused naming it, never dropped: a
// member no screen field of its form holds, a text longer than its field. What a blank copy
// holds anyway (0, blanks) is no loss, and a value that fits is kept.
TEST(SaveCommands, ImportRefusesWhatTheFileCannotKeep) {
  TempDir dir;
  struct TestCase {
    const char* main;
    const char* fields;
    const char* says;  // "" when it is kept
  } cases[] = {
      {"IT-201", R"({"line1": 100, "line1a": 5000})", "copies[0].fields.line1a: the IT-201 screen has no field for it"},
      {"IT-201", R"({"tpeid": "12345678901"})", "copies[0].fields.tpeid: text of 11 characters, the return file keeps 10"},
      {"IT-201", R"({"tpeid": "1234567890", "line1a": 0, "liveinNY": ""})", ""},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.fields);
    dir.put("in.json", std::string(R"({"main": ")") + c.main + R"(", "copies": [{"form": ")" + c.main +
                           R"(", "fields": )" + c.fields + "}]}");
    RunResult r = ny92(dir, "--import in.json OUT.NY2");
    if (*c.says) {
      expect_refused(r, std::string("in.json: ") + c.says);
      EXPECT_FALSE(dir.has("OUT.NY2"));
      continue;
    }
    ASSERT_EQ(r.status, 0) << r.err;
    json back = json::parse(ny92(dir, "--export OUT.NY2").out);
    EXPECT_EQ(back["copies"][0]["fields"]["tpeid"], "1234567890");
    fs::remove(dir.path() / "OUT.NY2");
  }
  // In a supporting copy too.
  dir.put("in.json", R"({"main": "IT-201", "copies": [{"form": "IT-201"},
    {"form": "LIST", "parent": {"copy": 0, "field": "line15"}, "fields": {"ldesc": "A", "lbuffer": ["B"], "lamt": [5]}}]})");
  ASSERT_EQ(ny92(dir, "--import in.json OUT.NY2").status, 0) << "a list's lines are kept";
}

// With --out the JSON goes to the named file and standard output stays empty.
TEST(SaveCommands, ExportWritesTheOutFileWhole) {
  TempDir dir;
  dir.put("in.json", fixture("calc/example.json"));
  ASSERT_EQ(ny92(dir, "--import in.json R.NY2").status, 0);
  RunResult r = ny92(dir, "--export R.NY2 --out R.json");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  json out = json::parse(dir.get("R.json"));
  EXPECT_EQ(out["main"], "IT-201");
  EXPECT_EQ(out["copies"].size(), 3u);
}

}  // namespace
