// The headless compute commands run as the real program: ny92 --calc and --calc-batch on
// files in a temporary directory, their output checked against the JSON contract, refusals
// of bad input, isolation between the returns of a batch, standard input and --out.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host_temp_dir.h"

namespace {

using nlohmann::json;
using ordered = nlohmann::ordered_json;
using ny92::test::TempDir;
namespace fs = std::filesystem;

// The result of one run of the program. A status of -1 means the shell command did not exit
// normally, so it can never match the 0, 2 or 8 the tests expect.
struct RunResult {
  int status = -1;
  std::string out, err;
};

// Runs the program in dir with args (a shell fragment), standard input from `input`.
RunResult ny92(const TempDir& dir, const std::string& args, const std::string& input = "", const std::string& env = "",
         const std::string& binary = NY92_BINARY_DIR "/ny92") {
  // The file is written even when input is empty, so the redirection below has a file to open and
  // a run that reads standard input meets its end at once.
  dir.put("stdin.txt", input);
  // The cd makes relative names in args resolve inside dir. env comes after the && so that its
  // assignments apply to the program alone, and args stays unquoted so that the shell splits it
  // into words. Each run overwrites stdout.txt and stderr.txt, which is why both are read back
  // before the function returns.
  std::string cmd = "cd '" + dir.path().string() + "' && " + env + " '" + binary + "' " + args +
                    " < stdin.txt > stdout.txt 2> stderr.txt";
  int rc = std::system(cmd.c_str());
  RunResult r;
  // std::system gives a wait status, not an exit code, so it has to be unpacked. When a signal
  // kills the program the shell may report 128 plus the signal number, which also differs from
  // every status the tests expect.
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.out = dir.get("stdout.txt");
  r.err = dir.get("stderr.txt");
  return r;
}

// Reads a file of the source tree's calc fixtures byte for byte. A file that cannot be opened
// gives an empty string, which then fails as malformed JSON in the program or in json::parse.
std::string fixture(const std::string& name) {
  std::ifstream in(fs::path(NY92_SOURCE_DIR) / "tests/fixtures/calc" / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The one computed return of a --calc run.
json computed(const RunResult& r) {
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), '\n');
  // The first newline must also be the last character. Together with the check on the last
  // character, this rules out a second line of output.
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line";
  return json::parse(r.out);
}

// Writes the input as in.json, runs it and returns the parsed output. A later call in the same
// directory overwrites in.json, but results already returned are parsed copies and stay as they
// were.
json calc(const TempDir& dir, const json& input) {
  dir.put("in.json", input.dump());
  return computed(ny92(dir, "--calc in.json"));
}

// Builds the smallest useful input, a main form alone. The extra pair of braces around the copy
// makes copies an array holding one object; without it the form and fields pairs would become
// copies itself.
json main_only(const json& fields) {
  return {{"main", "IT-201"}, {"copies", {{{"form", "IT-201"}, {"fields", fields}}}}};
}

TEST(CalcCommand, ContractExampleGivesTheContractShape) {
  TempDir dir;
  dir.put("in.json", fixture("example.json"));
  json out = computed(ny92(dir, "--calc in.json"));

  EXPECT_EQ(out["main"], "IT-201");
  // This is an ASSERT because the lines below index copies 0 to 2, and on a const json an index
  // past the end is undefined.
  ASSERT_EQ(out["copies"].size(), 3u);
  const json& main = out["copies"][0];
  EXPECT_EQ(main["form"], "IT-201");
  // A copy's own number is 1 for the main form, while the copy inside a parent is a position in
  // the copies array counted from 0. The parents checked below therefore name the main form as 0.
  EXPECT_EQ(main["copy"], 1);
  EXPECT_TRUE(main["parent"].is_null());
  // Each flag tells why a line is not plain input: 2 marks a line fed by a list, 128 a line kept
  // by an override, and 1 a line with a supporting form or worksheet attached, here the NYC-203 on
  // line62.
  EXPECT_EQ(main["flags"], json::parse(R"({"line15": 2, "line47": 128, "line62": 1})"));
  EXPECT_EQ(out["copies"][1]["form"], "NYC-203");
  EXPECT_EQ(out["copies"][1]["parent"], json::parse(R"({"copy": 0, "field": "line62"})"));
  EXPECT_EQ(out["copies"][2]["form"], "LIST");
  EXPECT_EQ(out["copies"][2]["parent"], json::parse(R"({"copy": 0, "field": "line15"})"));

  // Every member of the shared main record, those of the other main forms' screens too:
  // bound and blank, or zero bytes when this screen does not bind them.
  const json& f = main["fields"];
  EXPECT_EQ(f["filstat"], "2");
  EXPECT_EQ(f["line1"], 5000000);
  EXPECT_EQ(f["yname"], "");
  EXPECT_EQ(f["feditemize"], "_");
  EXPECT_EQ(f["pyintony"], "");
  EXPECT_EQ(f["nr66"], 0);
  EXPECT_EQ(f["line19a"], 0);

  // Members in record order.
  ordered in_order = ordered::parse(dir.get("stdout.txt"));
  // The json type sorts its keys, which would hide the order the program wrote them in. That is
  // why the raw output was parsed a second time as ordered json, and only that copy can answer
  // questions of order.
  EXPECT_EQ(in_order["copies"][0]["fields"].begin().key(), "yname");
  const ordered& list_order = in_order["copies"][2]["fields"];
  std::vector<std::string> keys;
  for (auto it = list_order.begin(); it != list_order.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"lsupp", "ltot", "ldesc", "lbuffer", "lamt"}));
  std::vector<std::string> top;
  for (auto it = in_order["copies"][1].begin(); it != in_order["copies"][1].end(); ++it) top.push_back(it.key());
  EXPECT_EQ(top, (std::vector<std::string>{"form", "copy", "parent", "fields", "flags"}));

  const json& list = out["copies"][2]["fields"];
  EXPECT_EQ(list["ldesc"], "OTHER INCOME");
  EXPECT_EQ(list["lsupp"], "") << "not rebuilt outside the screens";
  // Arrays come out at their full length of 45 whatever the input gave, with unused text rows as
  // empty strings. The total of 12550 less the 2550 in row 1 leaves 10000 for the other rows.
  ASSERT_EQ(list["lbuffer"].size(), 45u);
  EXPECT_EQ(list["lbuffer"][0], "A");
  EXPECT_EQ(list["lbuffer"][2], "");
  ASSERT_EQ(list["lamt"].size(), 45u);
  EXPECT_EQ(list["lamt"][1], 2550);
  EXPECT_EQ(list["ltot"], 12550);
  EXPECT_EQ(f["line15"], 12550) << "the list total lands on its line";

  const json& nyc = out["copies"][1]["fields"];
  EXPECT_EQ(nyc["nycwho"], "1");
  EXPECT_EQ(nyc["nyc11"], 250);
  // nyc9 of the copy feeds line62 of the main form, so a main form computed first would hold an
  // older value here.
  EXPECT_EQ(f["line62"], nyc["nyc9"]) << "the copy ran before the main form";

  const json& carried = out["carried"];
  EXPECT_FALSE(carried.contains("sv_spare"));
  EXPECT_EQ(carried.size(), 15u);
  // The carried arrays for NYC-203 are indexed by copy number from 1, so the single copy fills
  // slot 1. Slot 0 stays empty and slot 2 holds the blank of a second copy that was not given.
  EXPECT_EQ(carried["sv_nycwho"], json::parse(R"(["", "1", " "])"));
  EXPECT_EQ(carried["sv_nyctax"][1], nyc["nyc9"]);
  EXPECT_EQ(carried["sv_attcred"].size(), 5u);
  EXPECT_EQ(carried["sv_estpay"].size(), 6u);
}

// A joint New York City return worked by hand: every figure of the expected file, and no
// worksheet at this income.
TEST(CalcCommand, JointCityReturnByHand) {
  TempDir dir;
  dir.put("in.json", fixture("joint_city.json"));
  json out = computed(ny92(dir, "--calc in.json"));
  // One copy went in and one comes out, so this is the check that no worksheet was added.
  ASSERT_EQ(out["copies"].size(), 1u);
  const json& f = out["copies"][0]["fields"];
  const json expected = json::parse(fixture("joint_city.expected.json"));
  // The loop runs over the expected file, so only the members named there are compared, and other
  // members of the output may hold anything. To check another figure, add it to that file.
  for (const auto& [name, value] : expected.items()) {
    // The lookup below is on a const json, where a missing key is undefined instead of being
    // created, so its presence has to be asserted first.
    ASSERT_TRUE(f.contains(name)) << name;
    EXPECT_EQ(f[name], value) << name;
  }
}

// Traces a list on a list with whole dollars on. The inner list sums 1234 + 1 = 1235 and puts it
// in row 1 of the outer one, which sums 10000 + 1235 = 11235, and line15 gets that rounded to the
// nearest hundred, 11200. Rounding the inner sum to 1200 would also end at 11200, so the two
// middle figures are the ones that show where rounding happens.
TEST(CalcCommand, ListTotalsRoundOnlyOnAFormLine) {
  TempDir dir;
  json in = {{"main", "IT-201"},
             {"options", {{"whole_dol", "Y"}}},
             {"copies",
              {{{"form", "IT-201"}},
               {{"form", "LIST"}, {"parent", {{"copy", 0}, {"field", "line15"}}}, {"fields", {{"lamt", {10000}}}}},
               {{"form", "LIST"},
                {"parent", {{"copy", 1}, {"field", "lamt[1]"}}},
                {"fields", {{"lamt", {1234, 1}}}}}}}};
  json out = calc(dir, in);
  const json& outer = out["copies"][1];
  EXPECT_EQ(outer["flags"], json::parse(R"({"lamt[1]": 2})"));
  EXPECT_EQ(out["copies"][2]["parent"], json::parse(R"({"copy": 1, "field": "lamt[1]"})"));
  EXPECT_EQ(outer["fields"]["lamt"][1], 1235) << "a list passes its sum to a list unrounded";
  EXPECT_EQ(outer["fields"]["ltot"], 11235);
  EXPECT_EQ(out["copies"][0]["fields"]["line15"], 11200) << "the outermost list rounds";
}

TEST(CalcCommand, OverrideKeepsAGuardedLine) {
  TempDir dir;
  // This run is the control. The same 123400 without an override has to be replaced by the
  // computation, or finding it unchanged in the second run would prove nothing.
  json plain = calc(dir, main_only({{"line1", 3000000}, {"line47", 123400}}));
  EXPECT_NE(plain["copies"][0]["fields"]["line47"], 123400) << "computed without the override";
  json in = main_only({{"line1", 3000000}, {"line47", 123400}});
  // The override sits beside fields in the copy, not inside it. The braces make it an array of one
  // name, as the program refuses a bare string there.
  in["copies"][0]["override"] = {"line47"};
  json kept = calc(dir, in);
  EXPECT_EQ(kept["copies"][0]["fields"]["line47"], 123400);
  EXPECT_EQ(kept["copies"][0]["flags"], json::parse(R"({"line47": 128})"));
}

TEST(CalcCommand, WorksheetAddedByTheComputationIsListed) {
  TempDir dir;
  // The input holds only the main form, so a second copy in the output can only come from the
  // computation. At this line1 it is a WS2 attached to line51, and the flag of 1 on that line
  // records the attachment.
  json out = calc(dir, main_only({{"line1", 20000000}}));
  ASSERT_EQ(out["copies"].size(), 2u);
  EXPECT_EQ(out["copies"][1]["form"], "WS2");
  EXPECT_EQ(out["copies"][1]["parent"], json::parse(R"({"copy": 0, "field": "line51"})"));
  EXPECT_EQ(out["copies"][0]["flags"]["line51"], 1);
}

// ---- refusals ----

struct BadCase {
  const char* input;
  const char* where;  // the start of the message after "ny92: "
};

// Copies after a plain IT-201 main form.
std::string with(const std::string& copies, const std::string& main_fields = "{}") {
  // main_fields is pasted in as raw text before the copy's closing brace, so it can carry keys
  // beyond the fields. For example, {}, "override": ["line99"] closes an empty fields object and
  // adds an override to the main form. The main form is position 0, so the first of the added
  // copies is copies[1] in a message.
  return R"({"main": "IT-201", "copies": [{"form": "IT-201", "fields": )" + main_fields + "}" +
         (copies.empty() ? "" : ", " + copies) + "]}";
}

// A JSON array of n zeros.
std::string zeros(int n) {
  // The first element goes in without a comma, so n = 3 gives [0,0,0] and n = 0 gives []. The
  // table below uses 46, one more than the 45 rows of lamt.
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += i ? ",0" : "0";
  return s + "]";
}

// n lists: nested, each on the first amount of the one before; else on lines of the main
// form and then on the amounts of the first list and the second.
std::string lists(int n, bool nested) {
  // Lists count from 1 because the main form is position 0, so i is also the list's position in
  // copies. Flat lists 1 to 5 take five main form lines, 6 to 50 take rows 0 to 44 of the first
  // list, which fills it, and 51 takes row 0 of the second. Each has a field to itself, so a
  // refusal of the 51st is about the number of lists and not about a field already taken.
  const char* main_lines[] = {"line1", "line2", "line3", "line6", "line11"};
  std::string s;
  for (int i = 1; i <= n; ++i) {
    std::string parent;
    if (nested) parent = i == 1 ? R"(0, "field": "line15")" : std::to_string(i - 1) + R"(, "field": "lamt[0]")";
    else if (i <= 5) parent = std::string(R"(0, "field": ")") + main_lines[i - 1] + "\"";
    else if (i <= 50) parent = R"(1, "field": "lamt[)" + std::to_string(i - 6) + "]\"";
    else parent = R"(2, "field": "lamt[0]")";
    // parent holds the rest of the parent object, from the copy number to the field name, and the
    // two braces close the parent and then the copy. The first list gets no leading comma because
    // with() puts one before the copies.
    s += std::string(i > 1 ? ", " : "") + R"({"form": "LIST", "parent": {"copy": )" + parent + "}}";
  }
  return s;
}

// Each row holds one mistake, so the place named can only be the one intended. Several rows sit
// just past a limit: 2147483648 and -2147483649 do not fit 32 signed bits, 32768 does not fit 16,
// and 46 amounts do not fit 45 rows.
TEST(CalcCommand, BadInputIsRefusedWithOneLineNamingThePlace) {
  const std::string nyc = R"({"form": "NYC-203"})";
  const std::string list15 = R"({"form": "LIST", "parent": {"copy": 0, "field": "line15"}})";
  // Pairs of an input and the start of its message after "ny92: ". The colon and blank that end
  // each place matter: without them copies[1] would also accept a message about copies[1].form.
  const std::vector<std::pair<std::string, std::string>> cases = {
      // malformed JSON and the top level
      {R"({"main": "IT-201", "copies": [)", "malformed JSON: "},
      {R"({"main": "IT-201", "copies": [{"form": "IT-201"}]} x)", "malformed JSON: "},
      {"", "malformed JSON: "},
      {"{\"main\": \"IT-201\", \"desc\": \"\xff\", \"copies\": [{\"form\": \"IT-201\"}]}", "malformed JSON: "},
      {R"([{"main": "IT-201"}])", "malformed return: "},
      {R"({"copies": [{"form": "IT-201"}]})", "main: "},
      {R"({"main": "IT-2105", "copies": [{"form": "IT-2105"}]})", "main: "},
      {R"({"main": 1, "copies": [{"form": "IT-201"}]})", "main: "},
      {R"({"main": "IT-201"})", "copies: "},
      {R"({"main": "IT-201", "copies": []})", "copies: "},
      {R"({"main": "IT-201", "copies": [{"form": "IT-201"}], "extra": 1})", "extra: "},
      {R"({"main": "IT-201", "desc": "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "copies": [{"form": "IT-201"}]})", "desc: "},
      {R"({"main": "IT-201", "options": {"whole_dol": "y"}, "copies": [{"form": "IT-201"}]})", "options.whole_dol: "},
      {R"({"main": "IT-201", "options": {"colors": "Y"}, "copies": [{"form": "IT-201"}]})", "options.colors: "},
      {R"({"main": "IT-201", "preparer": {"prep_st": "NYC"}, "copies": [{"form": "IT-201"}]})", "preparer.prep_st: "},
      {R"({"main": "IT-201", "preparer": {"prep_boss": "X"}, "copies": [{"form": "IT-201"}]})", "preparer.prep_boss: "},
      // forms and members
      {R"({"main": "IT-201", "copies": [{"form": "IT-203"}]})", "copies[0].form: "},
      {with(R"({"form": "IT-999"})"), "copies[1].form: "},
      {with(R"({"fields": {}})"), "copies[1]: "},
      {with(R"({"form": "NYC-203", "colour": 1})"), "copies[1].colour: "},
      {with("", R"({"foo": 1})"), "copies[0].fields.foo: "},
      {with(R"({"form": "NYC-203", "fields": {"line1": 5}})"), "copies[1].fields.line1: "},
      {with(R"({"form": "LIST", "parent": {"copy": 0, "field": "line15"}, "fields": {"lamt[2]": 5}})"),
       "copies[1].fields.lamt[2]: "},
      // wrong type, out of range
      {with("", R"({"line1": "100"})"), "copies[0].fields.line1: "},
      {with("", R"({"line1": 1.5})"), "copies[0].fields.line1: "},
      {with("", R"({"line1": true})"), "copies[0].fields.line1: "},
      {with("", R"({"line1": null})"), "copies[0].fields.line1: "},
      {with("", R"({"line1": 2147483648})"), "copies[0].fields.line1: "},
      {with("", R"({"line1": -2147483649})"), "copies[0].fields.line1: "},
      {with("", R"({"exemp": 32768})"), "copies[0].fields.exemp: "},
      {with("", R"({"yname": 5})"), "copies[0].fields.yname: "},
      {with("", R"({"filstat": 2})"), "copies[0].fields.filstat: "},
      {with(R"({"form": "LIST", "parent": {"copy": 0, "field": "line15"}, "fields": {"lamt": 5}})"),
       "copies[1].fields.lamt: "},
      {with(R"({"form": "LIST", "parent": {"copy": 0, "field": "line15"}, "fields": {"lamt": [1, "2"]}})"),
       "copies[1].fields.lamt[1]: "},
      {with(R"({"form": "LIST", "parent": {"copy": 0, "field": "line15"}, "fields": {"ltot": [1]}})"),
       "copies[1].fields.ltot: "},
      // too long, not code page 437
      {with("", R"({"yname": "ABCDEFGHIJKLMNOPQRSTU"})"), "copies[0].fields.yname: "},
      {with("", R"({"filstat": "12"})"), "copies[0].fields.filstat: "},
      {with(R"({"form": "LIST", "parent": {"copy": 0, "field": "line15"}, "fields": {"lamt": )" + zeros(46) + "}}"),
       "copies[1].fields.lamt: "},
      {with(R"({"form": "LIST", "parent": {"copy": 0, "field": "line15"}, "fields": {"lbuffer": ["0123456789012345678901234567890"]}})"),
       "copies[1].fields.lbuffer[0]: "},
      {with("", R"({"yname": "日本"})"), "copies[0].fields.yname: "},
      {with("", R"({"yname": "A\u0000B"})"), "copies[0].fields.yname: "},
      {with("", R"({"yname": "A\u0007"})"), "copies[0].fields.yname: "},
      // copies that cannot attach
      {with(R"({"form": "NYA"})"), "copies[1]: "},
      {R"({"main": "IT-200", "copies": [{"form": "IT-200"}, {"form": "IT-112-R"}]})", "copies[1]: "},
      {with(R"({"form": "LIST"})"), "copies[1]: "},
      {with(R"({"form": "IT-201"})"), "copies[1].form: "},
      {with(R"({"form": "IT-200"})"), "copies[1].form: "},
      // too many copies
      {with(R"({"form": "WS1"}, {"form": "WS1"})"), "copies[2]: "},
      {with(nyc + ", " + nyc + ", " + nyc), "copies[3]: "},
      {with(R"({"form": "IT-112-R"}, {"form": "IT-201-ATT"})"), "copies[2]: "},
      {with(lists(51, false)), "copies[51]: "},
      // bad parent
      {with(R"({"form": "LIST", "parent": {"copy": 1, "field": "line15"}})"), "copies[1].parent.copy: "},
      {with(R"({"form": "LIST", "parent": {"copy": -1, "field": "line15"}})"), "copies[1].parent.copy: "},
      {with(R"({"form": "LIST", "parent": {"copy": "0", "field": "line15"}})"), "copies[1].parent.copy: "},
      {with(R"({"form": "LIST", "parent": {"copy": 0}})"), "copies[1].parent: "},
      {with(R"({"form": "LIST", "parent": {"copy": 0, "field": "line15", "line": 3}})"), "copies[1].parent.line: "},
      {with(R"({"form": "LIST", "parent": [0, "line15"]})"), "copies[1].parent: "},
      {with(R"({"form": "LIST", "parent": {"copy": 0, "field": "line99"}})"), "copies[1].parent.field: "},
      {with(R"({"form": "LIST", "parent": {"copy": 0, "field": "yname"}})"), "copies[1].parent.field: "},
      {with(R"({"form": "LIST", "parent": {"copy": 0, "field": "line62"}})"), "copies[1].parent.field: "},
      {with(list15 + ", " + list15), "copies[2].parent.field: "},
      {with(R"({"form": "NYC-203", "parent": {"copy": 0, "field": "line15"}})"), "copies[1].parent.field: "},
      {with(R"({"form": "IT-112-R", "parent": {"copy": 0, "field": "itatt"}})"), "copies[1].parent.copy: "},
      {R"({"main": "IT-201", "copies": [{"form": "IT-201", "parent": {"copy": 0, "field": "line1"}}]})",
       "copies[0].parent: "},
      {with(lists(10, true)), "copies[10].parent: "},
      // bad override
      {with("", R"({}, "override": ["line99"])"), "copies[0].override[0]: "},
      {with("", R"({}, "override": ["line1a"])"), "copies[0].override[0]: "},
      {with(nyc, R"({}, "override": ["line47", "line62"])"), "copies[0].override[1]: "},
      {with("", R"({}, "override": [47])"), "copies[0].override[0]: "},
      {with("", R"({}, "override": "line47")"), "copies[0].override: "},
      {with(R"({"form": "LIST", "parent": {"copy": 0, "field": "line15"}, "override": ["lamt"]})"),
       "copies[1].override[0]: "},
  };
  TempDir dir;
  for (const auto& [input, where] : cases) {
    dir.put("in.json", input);
    RunResult r = ny92(dir, "--calc in.json");
    EXPECT_EQ(r.status, 2) << input;
    EXPECT_EQ(r.out, "") << input;
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // a prefix. The rest of the message is left free to change.
    EXPECT_EQ(r.err.rfind("ny92: " + where, 0), 0u) << input << "\n  gave: " << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  }
}

// The edges of JSON itself: a number past a double's range names its member, a key given
// twice is refused naming it (never last-wins), and a name in a message is escaped and cut.
TEST(CalcCommand, JsonEdgesAreRefusedNamingTheMember) {
  // 10 << 20 is 10485760 letters, used once as a key and once as a value. Both messages must show
  // only the first 48 letters and three dots.
  const std::string huge(10 << 20, 'k');
  const std::vector<std::pair<std::string, std::string>> cases = {
      {with("", R"({"line1": 1e400})"), "copies[0].fields.line1: the number 1e400 is out of range\n"},
      {with(R"({"form": "LIST", "parent": {"copy": 0, "field": "line15"}, "fields": {"lamt": [1, -1e999]}})"),
       "copies[1].fields.lamt[1]: the number -1e999 is out of range\n"},
      {R"({"main": "IT-201", "main": "IT-200", "copies": [{"form": "IT-200"}]})", "main: given twice (a key may appear once)\n"},
      {R"({"main": "IT-201", "copies": [{"form": "IT-201"}], "copies": [{"form": "IT-201"}]})",
       "copies: given twice (a key may appear once)\n"},
      {with("", R"({"line1": 1, "line2": 2, "line1": 3})"), "copies[0].fields.line1: given twice (a key may appear once)\n"},
      {with(R"({"form": "LIST", "parent": {"copy": 0, "field": "line15", "copy": 0}})"),
       "copies[1].parent.copy: given twice (a key may appear once)\n"},
      {with("", R"({"ab\u0000cd": 1})"), "copies[0].fields.ab\\u0000cd: no such member of the IT-201 record\n"},
      {R"({"x\ny\u0000z": 1, "main": "IT-201", "copies": [{"form": "IT-201"}]})", "x\\ny\\u0000z: unknown key\n"},
      {with("", "{\"" + huge + "\": 1}"), "copies[0].fields." + std::string(48, 'k') + "...: no such member of the IT-201 record\n"},
      {R"({"main": ")" + huge + R"(", "copies": []})", "main: \"" + std::string(48, 'k') + "...\" is not one of"},
  };
  TempDir dir;
  for (const auto& [input, says] : cases) {
    dir.put("in.json", input);
    RunResult r = ny92(dir, "--calc in.json");
    // Failure text is cut to 200 characters because two of the inputs are over ten million
    // characters long.
    EXPECT_EQ(r.status, 2) << input.substr(0, 200);
    // Most expected texts here end in a newline, so for them the prefix test covers the whole
    // first line. The row ending in "is not one of" leaves the list of forms after it open.
    EXPECT_EQ(r.err.rfind("ny92: " + says, 0), 0u) << input.substr(0, 200) << "\n  gave: " << r.err.substr(0, 300);
  }
}

TEST(CalcCommand, DeepNestingIsRefusedNotACrash) {
  TempDir dir;
  // The brackets balance, so this is valid JSON and the refusal must be for a malformed return,
  // not for malformed JSON. Code that recursed once per level could run out of stack at 100000
  // levels, and a crash would not give status 2.
  dir.put("in.json", std::string(100000, '[') + std::string(100000, ']'));
  RunResult r = ny92(dir, "--calc in.json");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("ny92: malformed return: ", 0), 0u) << r.err;
}

// ---- batches ----

// A return with a list, supporting copies in the temporary work file, overrides and the
// worksheet the computation adds.
json busy_return() {
  // Parents refer to copies by position, so order matters here: the first list is copy 5 and the
  // second hangs on its row 1. Adding or removing a copy before them means renumbering that
  // parent.
  return json::parse(R"({"main": "IT-201", "options": {"whole_dol": "Y"},
    "preparer": {"self_empl": "X", "prep_name": "BUSY PREPARER"},
    "copies": [
      {"form": "IT-201", "fields": {"filstat": "2", "line1": 25000000, "line47": 700000,
                                    "yname": "BUSY", "nyctax": "Y"}, "override": ["line47"]},
      {"form": "NYC-203", "fields": {"nycwho": "1", "nyc1": 900000}},
      {"form": "NYC-203", "fields": {"nycwho": "2", "nyc1": 400000}},
      {"form": "WS2"},
      {"form": "IT-214", "fields": {"prop2": 3}},
      {"form": "LIST", "parent": {"copy": 0, "field": "line15"}, "fields": {"lamt": [123456]}},
      {"form": "LIST", "parent": {"copy": 5, "field": "lamt[1]"}, "fields": {"lamt": [5, 6]}},
      {"form": "NOTES", "fields": {"line1": "A NOTE"}}]})");
}

// The opposite of busy_return: one copy, with no options, preparer, lists or overrides. Whatever a
// busy return left behind in a batch would have room to show in its output.
json plain_return() {
  return main_only({{"line1", 4000000}, {"lname", "PLAIN"}});
}

TEST(CalcBatch, EachLineGivesWhatCalcGivesForItAlone) {
  TempDir dir;
  dir.put("busy.json", busy_return().dump());
  dir.put("plain.json", plain_return().dump());
  // The references come from separate processes, so nothing can have carried over between them.
  RunResult busy = ny92(dir, "--calc busy.json");
  RunResult plain = ny92(dir, "--calc plain.json");
  ASSERT_EQ(busy.status, 0) << busy.err;
  ASSERT_EQ(plain.status, 0) << plain.err;
  json b = json::parse(busy.out);
  ASSERT_EQ(b["copies"].size(), 8u);
  EXPECT_EQ(b["copies"][3]["form"], "WS2") << "kept while the income needs it";

  // The two kinds alternate so that each runs after the other. The line ends vary as well: the
  // third line ends in a carriage return and newline, and the last has no line end at all. dump()
  // writes no newlines, so each return stays on one line.
  dir.put("in.jsonl", busy_return().dump() + "\n" + plain_return().dump() + "\n" + busy_return().dump() +
                          "\r\n" + plain_return().dump());
  RunResult batch = ny92(dir, "--calc-batch in.jsonl");
  EXPECT_EQ(batch.status, 0) << batch.err;
  EXPECT_EQ(batch.err, "");
  EXPECT_EQ(batch.out, busy.out + plain.out + busy.out + plain.out);
}

TEST(CalcBatch, BadLineGivesItsErrorAndTheRunGoesOn) {
  TempDir dir;
  const std::string bad = with(R"({"form": "WS1"}, {"form": "WS1"})");
  dir.put("bad.json", bad);
  RunResult alone = ny92(dir, "--calc bad.json");
  ASSERT_EQ(alone.status, 2);
  const std::string message = alone.err.substr(6, alone.err.size() - 7);  // without "ny92: " and "\n"

  dir.put("plain.json", plain_return().dump());
  RunResult plain = ny92(dir, "--calc plain.json");
  dir.put("in.jsonl", plain_return().dump() + "\n" + bad + "\n{oops\n\n" + plain_return().dump() + "\n");
  RunResult batch = ny92(dir, "--calc-batch in.jsonl");
  // One bad line is enough for status 2, although the good lines still give their results.
  EXPECT_EQ(batch.status, 2);
  std::istringstream lines(batch.out);
  std::vector<std::string> out;
  // getline drops the newline, so it is put back to let each line be compared with the output of a
  // single run.
  for (std::string line; std::getline(lines, line);) out.push_back(line + "\n");
  ASSERT_EQ(out.size(), 5u) << batch.out;
  EXPECT_EQ(out[0], plain.out);
  EXPECT_EQ(json::parse(out[1]), (json{{"line", 2}, {"error", message}}));
  // The parsed object compares equal whatever the order of its keys, so the raw text is needed to
  // show that line comes before error.
  EXPECT_EQ(out[1].rfind(R"({"line":2,"error":)", 0), 0u);
  EXPECT_EQ(json::parse(out[2])["line"], 3);
  EXPECT_EQ(json::parse(out[3])["line"], 4) << "an empty line is a bad line";
  // The return after three bad lines in a row must match the one computed alone, which shows that
  // refused lines leave nothing behind for the next.
  EXPECT_EQ(out[4], plain.out);
}

// ---- files ----

TEST(CalcCommand, StandardInputAndOutFile) {
  TempDir dir;
  const std::string input = plain_return().dump();
  dir.put("in.json", input);
  RunResult reference = ny92(dir, "--calc in.json");
  ASSERT_EQ(reference.status, 0);

  // A dash in place of the file name reads standard input, which the helper fills from its third
  // argument.
  EXPECT_EQ(ny92(dir, "--calc -", input).out, reference.out);
  EXPECT_EQ(ny92(dir, "--calc-batch -", input + "\n" + input + "\n").out, reference.out + reference.out);

  RunResult to_file = ny92(dir, "--calc in.json --out result.json");
  EXPECT_EQ(to_file.status, 0);
  EXPECT_EQ(to_file.out, "");
  EXPECT_EQ(dir.get("result.json"), reference.out);
  // --out may come before the command as well as after it. The input has no newline at its end
  // here, and the single line still counts as a return.
  RunResult batch_file = ny92(dir, "--out batch.jsonl --calc-batch -", input);
  EXPECT_EQ(batch_file.status, 0);
  EXPECT_EQ(batch_file.out, "");
  EXPECT_EQ(dir.get("batch.jsonl"), reference.out);

  // A refused return writes nothing, not even an empty file.
  dir.put("bad.json", "{");
  EXPECT_EQ(ny92(dir, "--calc bad.json --out none.json").status, 2);
  EXPECT_FALSE(dir.has("none.json"));
  RunResult missing = ny92(dir, "--calc nosuch.json");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "ny92: cannot read nosuch.json: No such file or directory\n");
}

// Covers a command without its file, --out without a command or without a name, two commands at
// once, a stray word and a mix with --keys.
TEST(CalcCommand, CommandLineMisuseExitsTwo) {
  TempDir dir;
  for (const char* args : {"--calc", "--calc-batch", "--out x.json", "--calc a --calc b", "--calc a 1",
                           "--keys k --calc a", "--calc a --out"})
    EXPECT_EQ(ny92(dir, args).status, 2) << args;
}

// A home of its own: the program and its data files, and an options file that asks for
// whole dollars.
TEST(CalcCommand, ReadsNoOptionsFileAndLeavesNoWorkFiles) {
  // Three directories keep the traces apart: home holds the program and its data, tmp is where
  // temporary files go, and dir takes the input and the captured output. The exact listings of
  // home and tmp below work only because the test's own files stay in dir.
  TempDir home, tmp, dir;
  for (const char* name : {"ny92", "NYFORMS.S92", "NY92.S92"})
    fs::copy_file(fs::path(NY92_BINARY_DIR) / name, home.path() / name);
  const std::string options = "FYNYY\r\n";
  home.put("NY92.OPT", options);

  json in = {{"main", "IT-201"},
             {"copies",
              {{{"form", "IT-201"}},
               {{"form", "LIST"}, {"parent", {{"copy", 0}, {"field", "line15"}}}, {"fields", {{"lamt", {1234}}}}},
               {{"form", "NYC-203"}},
               {{"form", "NYC-203"}}}}};
  dir.put("in.json", in.dump());
  const std::string env = "TMPDIR='" + tmp.path().string() + "'";
  const std::string binary = (home.path() / "ny92").string();
  RunResult first = ny92(dir, "--calc in.json", "", env, binary);
  json out = computed(first);
  // 1234 is chosen because it is not a multiple of 100; if the options file had been read, line15
  // would be 1200.
  EXPECT_EQ(out["copies"][0]["fields"]["line15"], 1234) << "whole dollars came from the input only";
  EXPECT_EQ(home.get("NY92.OPT"), options);
  // The full list is compared, so a file that the program created in its home would fail this just
  // as a missing one would.
  EXPECT_EQ(home.list(), (std::vector<std::string>{"NY92.OPT", "NY92.S92", "NYFORMS.S92", "ny92"}));
  EXPECT_TRUE(tmp.list().empty()) << "the private work directory is removed";

  // Runs side by side: each its own TEMP!.S92.
  std::string lines;
  for (int i = 0; i < 200; ++i) lines += in.dump() + "\n";
  dir.put("many.jsonl", lines);
  // The four runs share one TMPDIR, one home and one input and differ only in their output file,
  // so a work file with a common path would mix up their copies.
  std::string cmd = "cd '" + dir.path().string() + "' && for n in 1 2 3 4; do " + env + " '" + binary +
                    "' --calc-batch many.jsonl --out out$n.jsonl & done; wait";
  // A bare wait returns 0 however the background jobs ended, so the comparison of the four output
  // files is what shows that each run worked.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string expected;
  for (int i = 0; i < 200; ++i) expected += first.out;
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(dir.get("out" + std::to_string(n) + ".jsonl"), expected) << n;
  EXPECT_TRUE(tmp.list().empty());
}

TEST(CalcCommand, HomeWithoutTheFormScreensStopsWithEight) {
  TempDir home, dir;
  // NY92.S92 is the one file left out. The input is a good return, so the failure can only come
  // from the home directory, and status 8 sets it apart from the 2 of refused input.
  for (const char* name : {"ny92", "NYFORMS.S92"}) fs::copy_file(fs::path(NY92_BINARY_DIR) / name, home.path() / name);
  dir.put("in.json", plain_return().dump());
  RunResult r = ny92(dir, "--calc in.json", "", "", (home.path() / "ny92").string());
  EXPECT_EQ(r.status, 8);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("ny92: cannot read NY92.S92", 0), 0u) << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1);
}

}  // namespace
