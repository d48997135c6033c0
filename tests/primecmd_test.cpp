// The headless priming command run as the real program: ny92 --prime FED.R92 with --main or
// --into, the primed and computed return in the --calc output shape, and exit status 2 with
// one line for bad arguments and bad files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "host_temp_dir.h"
#include "r92_writer.h"

namespace {

using nlohmann::json;
using ny92::test::r92;
using ny92::test::TempDir;

struct RunResult {
  // Stays -1 when the program did not exit by itself, for example when a signal ended it, so it
  // cannot be taken for an exit status.
  int status = -1;
  std::string out, err;
};

RunResult ny92(const TempDir& dir, const std::string& args) {
  // The command runs inside the temporary directory, so the tests can use bare file names. The
  // arguments go to the shell unquoted and are split at blanks. Input comes from /dev/null, so the
  // program cannot wait for a user.
  std::string cmd = "cd '" + dir.path().string() + "' && '" NY92_BINARY_DIR "/ny92' " + args +
                    " < /dev/null > stdout.txt 2> stderr.txt";
  int rc = std::system(cmd.c_str());
  RunResult r;
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  // Both streams are copied into the result at once, because the next run in the same directory
  // overwrites the files.
  r.out = dir.get("stdout.txt");
  r.err = dir.get("stderr.txt");
  return r;
}

json computed(const RunResult& r) {
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The first newline must also be the last character of the output.
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line";
  // A failed run gives an empty object, so the caller's check for "copies" fails in an orderly way
  // instead of the parser throwing.
  return r.status == 0 ? json::parse(r.out) : json::object();
}

// One wage statement feeds three totals: 1500 of state tax, 30000 of wages and 250 of city tax,
// the last under a lower-case place name. Form 30 carries the minimum tax, and S closes the
// return.
const char* const kFederal = R"(
  H Smith 1992
  F 1
  A 0 JOHN
  A 1 SMITH
  B 22 1
  $ 102 30000
  I 81 1
  F 43
  B 0 1
  $ 35 1500
  $ 36 30000
  A 37 NY
  $ 41 250
  A 43 nyc
  F 30
  $ 28 1000
  S
)";

TEST(PrimeCommand, NewReturnOfEachMainForm) {
  for (const char* main : {"IT-201", "IT-200", "IT-203"}) {
    TempDir dir;
    dir.put("fed.r92", r92(kFederal));
    json out = computed(ny92(dir, std::string("--prime fed.r92 --main ") + main));
    ASSERT_TRUE(out.contains("copies")) << main;
    EXPECT_EQ(out["main"], main);
    const json& f = out["copies"][0]["fields"];
    EXPECT_EQ(f["yname"], "JOHN") << main;
    EXPECT_EQ(f["line1"], 3000000) << main;
    EXPECT_EQ(f["exemp"], 1) << main;
    EXPECT_EQ(f["nywithheld"], 150000) << main;
    EXPECT_EQ(f["nycwithheld"], 25000) << main;
    EXPECT_EQ(f["line1a"], 3000000) << main;
    // Only computing the return fills this: 1500 of state and 250 of city tax make 1750.00, or
    // 175000 cents.
    EXPECT_EQ(f["totpaid"], 175000) << main << ": the return was computed";
    EXPECT_GT(f["tottax"].get<int>(), 0) << main;
    // IT-220 takes the minimum tax on the returns whose map has it.
    bool it220 = false;
    for (const json& c : out["copies"]) it220 = it220 || c["form"] == "IT-220";
    // The minimum tax in the federal file brings in an IT-220 copy for IT-201 and IT-203, but
    // IT-200 has no place for it and must not get one.
    EXPECT_EQ(it220, std::string(main) != "IT-200") << main;
  }
}

TEST(PrimeCommand, IntoAGivenReturn) {
  TempDir dir;
  dir.put("fed.r92", r92(kFederal));
  // The extra braces around the form make copies a list with one object in it, the shape the
  // program reads.
  json in = {{"main", "IT-201"},
             {"desc", "Given"},
             {"copies", {{{"form", "IT-201"}, {"fields", {{"county", "ALBANY"}, {"yname", "OLD"}, {"line2", 500}}}}}}};
  dir.put("in.json", in.dump());
  // Naming the main form as well is accepted when it agrees with the given return; the case where
  // it differs is in the next test.
  for (const char* extra : {"", " --main IT-201"}) {
    json out = computed(ny92(dir, std::string("--prime fed.r92 --into in.json") + extra));
    ASSERT_TRUE(out.contains("copies")) << extra;
    const json& f = out["copies"][0]["fields"];
    EXPECT_EQ(f["county"], "ALBANY") << "not on the map: kept";
    EXPECT_EQ(f["yname"], "JOHN") << "on the map: replaced";
    EXPECT_EQ(f["line2"], 0) << "on the map, not in the file: cleared";
    EXPECT_EQ(f["line1"], 3000000);
  }

  // --out writes the same line to a file.
  RunResult r = ny92(dir, "--prime fed.r92 --into in.json --out result.json");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // Runs the command again without --out, so the file is compared with what the program really
  // prints.
  EXPECT_EQ(dir.get("result.json"), ny92(dir, "--prime fed.r92 --into in.json").out);
}

TEST(PrimeCommand, BadArgumentsAndFilesExitTwoWithOneLine) {
  struct Case {
    const char* args;
    const char* says;  // part of the message
  };
  // The cases cover arguments that are missing, repeated or in conflict, files that cannot be read
  // or parsed, and an output path that cannot be written. A missing federal file and a malformed
  // one give different messages.
  const Case cases[] = {
      {"--prime fed.r92", "--main"},
      {"--prime fed.r92 --main IT-2105", "IT-2105"},
      {"--prime missing.r92 --main IT-201", "cannot read missing.r92"},
      {"--prime bad.r92 --main IT-201", "Error loading tax return"},
      {"--prime short.r92 --main IT-203", "Error loading tax return"},
      {"--prime fed.r92 --into missing.json", "cannot read missing.json"},
      {"--prime fed.r92 --into broken.json", "broken.json"},
      {"--prime fed.r92 --into in.json --main IT-203", "does not agree"},
      {"--prime", "needs one value"},
      {"--prime fed.r92 --prime fed.r92 --main IT-201", "given once"},
      {"--main IT-201", "--prime"},
      {"--into in.json", "--prime"},
      {"--prime fed.r92 --main IT-201 --calc in.json", "--calc"},
      {"--prime fed.r92 --main IT-201 --out /nonexistent/dir/out.json", "cannot write"},
  };
  TempDir dir;
  dir.put("fed.r92", r92(kFederal));
  // The length word announces far more bytes than the file still has. The name before it is good,
  // yet the command must print no partly primed return.
  dir.put("bad.r92", r92("F 1\nA 0 JOHN\nbytes 01 01"));
  dir.put("short.r92", r92("F 1\nbytes 08 00 44 66 00 24 00 01"));
  dir.put("broken.json", "{\"main\": ");
  // The smallest return needed here: a main form and one copy without fields. It is valid by
  // itself, so the case with --main IT-203 fails only because the forms differ.
  dir.put("in.json", R"({"main": "IT-201", "copies": [{"form": "IT-201"}]})");
  for (const Case& c : cases) {
    RunResult r = ny92(dir, c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.args << ": one line";
  }
}

}  // namespace
