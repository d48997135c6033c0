// Generated returns for the benchmarks: a batch of returns of the three main forms with a
// varying choice of supporting copies and amounts, one JSON line each.
#pragma once
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <random>
#include <string>

namespace ny92::bench {

using nlohmann::json;

inline json list_on(int copy, const std::string& field, std::initializer_list<int> amounts) {
  return {{"form", "LIST"}, {"parent", {{"copy", copy}, {"field", field}}}, {"fields", {{"lamt", amounts}}}};
}

// Returns of the three main forms with a varying choice of supporting copies and amounts.
inline std::string varied_batch(int n, unsigned seed = 1992) {
  std::mt19937 rng(seed);
  auto pick = [&](int below) { return static_cast<int>(rng() % static_cast<unsigned>(below)); };
  std::string text;
  for (int i = 0; i < n; ++i) {
    const char* mains[] = {"IT-201", "IT-201", "IT-201", "IT-200", "IT-203"};
    const std::string main = mains[pick(5)];
    json fields = {{"filstat", std::string(1, static_cast<char>('1' + pick(5)))},
                   {"line1", pick(15000000)},
                   {"line2", pick(300000)},
                   {"exemp", pick(4)},
                   {"yname", "FILER " + std::to_string(i)}};
    if (main == "IT-203") fields["line1a"] = pick(8000000);
    json copies = {{{"form", main}, {"fields", fields}}};
    for (int c = pick(3); c > 0; --c)
      copies.push_back({{"form", "NYC-203"}, {"fields", {{"nycwho", c == 1 ? "1" : "2"}, {"nyc1", pick(5000000)}}}});
    // IT-203's line 1 carries its Schedule A, so its list details line 2.
    if (pick(3) == 0) copies.push_back(list_on(0, main == "IT-203" ? "line2" : "line1", {pick(900000), pick(900000)}));
    if (main != "IT-203" && pick(4) == 0) copies.push_back({{"form", "IT-214"}, {"fields", {{"prop18", pick(2000000)}}}});
    if (main != "IT-200" && pick(3) == 0) copies.push_back({{"form", "WS1"}, {"fields", {{"ws78a", pick(200000)}}}});
    if (pick(5) == 0) copies.push_back({{"form", "IT-2105"}});
    text += json{{"main", main}, {"copies", copies}}.dump() + "\n";
  }
  return text;
}

// One return of such a batch (seed chooses which).
inline std::string varied_return(unsigned seed) { return varied_batch(1, seed); }

}  // namespace ny92::bench
