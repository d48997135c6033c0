// The temporary work file between the returns of one headless session: a file a return wrote
// to is emptied in place for the next, which then computes as it does in a session of its
// own, and a work drive without the room a new file needs refuses the next return as a new
// file would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "shell/calccmd.h"

namespace {

using nlohmann::json;
namespace pf = ny92::platform;

// Two NYC-203 copies and a list on a list: copies that move through the work file.
std::string city_return(int base) {
  return json{{"main", "IT-201"},
              {"copies",
               {{{"form", "IT-201"}, {"fields", {{"filstat", "2"}, {"line1", 100 * base}, {"nyctax", "Y"}}}},
                {{"form", "NYC-203"}, {"fields", {{"nycwho", "1"}, {"nyc1", 7 * base}}}},
                {{"form", "NYC-203"}, {"fields", {{"nycwho", "2"}, {"nyc1", 3 * base}}}},
                {{"form", "LIST"}, {"parent", {{"copy", 0}, {"field", "line15"}}}, {"fields", {{"lamt", {base, 2}}}}},
                {{"form", "LIST"},
                 {"parent", {{"copy", 3}, {"field", "lamt[1]"}}},
                 {"fields", {{"lamt", {base / 2, 5}}}}}}}}
      .dump();
}

std::string plain_return() {
  return R"({"main": "IT-201", "copies": [{"form": "IT-201", "fields": {"line1": 4000000}}]})";
}

// What one return gives in a session of its own; ok false when it was refused.
std::string alone(const std::string& input, bool& ok, int64_t disk_free = -1) {
  ny92::CalcSession s(NY92_BINARY_DIR);
  pf::dos_faults().disk_free = disk_free;
  std::string out;
  ok = s.calc(input, out);
  pf::dos_faults() = pf::DosFaults{};
  return out;
}

TEST(CalcSessionWorkFile, EachReturnComputesAsInASessionOfItsOwn) {
  const std::vector<std::string> inputs = {city_return(500000), city_return(800002), plain_return(),
                                           city_return(500000), city_return(123456)};
  std::vector<std::string> expected;
  for (const std::string& in : inputs) {
    bool ok = false;
    expected.push_back(alone(in, ok));
    ASSERT_TRUE(ok) << expected.back();
  }
  ASSERT_NE(expected[0], expected[1]);
  ny92::CalcSession s(NY92_BINARY_DIR);
  for (size_t i = 0; i < inputs.size(); ++i) {
    std::string out;
    ASSERT_TRUE(s.calc(inputs[i], out)) << i << ": " << out;
    EXPECT_EQ(out, expected[i]) << "return " << i;
    EXPECT_TRUE(std::filesystem::exists(s.work_dir() / "TEMP!.S92")) << i;
  }
}

TEST(CalcSessionWorkFile, WithoutRoomTheNextReturnIsRefusedAsANewFileRefusesIt) {
  bool ok = true;
  const std::string fresh = alone(city_return(500000), ok, 19999);
  ASSERT_FALSE(ok);
  ny92::CalcSession s(NY92_BINARY_DIR);
  std::string out;
  ASSERT_TRUE(s.calc(city_return(500000), out)) << out;
  pf::dos_faults().disk_free = 19999;
  EXPECT_FALSE(s.calc(city_return(500000), out));
  pf::dos_faults() = pf::DosFaults{};
  EXPECT_EQ(out, fresh);
  ASSERT_TRUE(s.calc(city_return(500000), out)) << "room again: " << out;
}

}  // namespace
