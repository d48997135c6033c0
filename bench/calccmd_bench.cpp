// Benchmarks of the headless computation: calc_all of a typical return and of the largest
// return the catalogue allows, reading and writing one return's JSON, and a batch of 10,000
// varied returns (JSON in and out, the temporary work file included) in one process.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>

#include "bench_session.h"
#include "calccmd_varied.h"
#include "calc/recalc0.h"
#include "shell/calccmd.h"
#include "shell/calccmd_build.h"
#include "shell/calccmd_input.h"

using nlohmann::json;

namespace {

using ny92::bench::fresh_session;
using ny92::bench::session;
using ny92::bench::list_on;
using ny92::bench::varied_batch;

// The main form and five supporting copies.
json typical_return() {
  return json::parse(R"({"main": "IT-201", "copies": [
    {"form": "IT-201", "fields": {"filstat": "2", "line1": 6500000, "line2": 120000, "exemp": 2,
                                  "nyctax": "Y", "nywithheld": 300000}},
    {"form": "NYC-203", "fields": {"nycwho": "1", "nyc1": 4000000}},
    {"form": "Y-203", "fields": {"ywho": "1", "y1": 2500000}},
    {"form": "IT-214", "fields": {"prop2": 2, "prop18": 1500000}},
    {"form": "WS1", "fields": {"ws78a": 50000, "ws78b": 50000}},
    {"form": "LIST", "parent": {"copy": 0, "field": "line15"}, "fields": {"lamt": [10000, 2550, 700]}}]})");
}

// Every kind an IT-201 return may hold, each at its copy limit (IT-201-ATT made for IT-112-R).
json largest_return() {
  json copies = json::array();
  // Must stay first: the lists on line15 and line1 to line6 name their parent as copy 0.
  copies.push_back({{"form", "IT-201"}, {"fields", {{"filstat", "2"}, {"line1", 25000000}, {"nyctax", "Y"}}}});
  for (const char* kind : {"IT-112-R", "IT-214", "IT-220", "IT-2105", "IT-2105.9", "WS1", "WS2", "WS3", "NOTES"})
    copies.push_back({{"form", kind}});
  for (const char* who : {"1", "2"}) {
    copies.push_back({{"form", "NYC-203"}, {"fields", {{"nycwho", who}, {"nyc1", 3000000}}}});
    copies.push_back({{"form", "Y-203"}, {"fields", {{"ywho", who}, {"y1", 2000000}}}});
  }
  // Taken just before the first LIST is added, so it is that list's own position: 1 IT-201, 9
  // single forms and 4 NYC-203 and Y-203 entries give 14. An entry slipped in between would hang
  // the 45 lists below on the wrong parent.
  const int first_list = static_cast<int>(copies.size());
  copies.push_back(list_on(0, "line15", {1000, 2000}));
  for (const char* line : {"line1", "line2", "line3", "line6"}) copies.push_back(list_on(0, line, {500000}));
  // One list for each row lamt[0] to lamt[44] of the first list; with the 5 lists above that makes
  // 50, and 64 entries in all.
  for (int k = 0; k < 45; ++k) copies.push_back(list_on(first_list, "lamt[" + std::to_string(k) + "]", {k, 1}));
  return {{"main", "IT-201"}, {"copies", copies}};
}

// Counts and discards what is written.
struct CountingBuf : std::streambuf {
  size_t bytes = 0;
  // No buffer is ever set up, so single characters arrive here one by one. Returning the character
  // reports success; an end-of-file value would put the stream in a failed state.
  int_type overflow(int_type c) override {
    ++bytes;
    return c;
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    bytes += static_cast<size_t>(n);
    return n;
  }
};

void calc_all_of(benchmark::State& state, const json& input) {
  fresh_session();
  ny92::build_return(ny92::parse_return(input.dump()));
  for (auto _ : state) ny92::calc_all();
  state.counters["copies"] = ny92::ctr5 + 1;
}

void BM_CalcAllTypical(benchmark::State& state) { calc_all_of(state, typical_return()); }
BENCHMARK(BM_CalcAllTypical)->Unit(benchmark::kMicrosecond);

void BM_CalcAllLargest(benchmark::State& state) { calc_all_of(state, largest_return()); }
BENCHMARK(BM_CalcAllLargest)->Unit(benchmark::kMicrosecond);

// The parts of one typical return: reading its JSON, building and computing it, writing it.
void BM_TypicalParseOnly(benchmark::State& state) {
  const std::string text = typical_return().dump();
  for (auto _ : state) benchmark::DoNotOptimize(ny92::parse_return(text));
}
BENCHMARK(BM_TypicalParseOnly)->Unit(benchmark::kMicrosecond);

void BM_TypicalBuildAndCompute(benchmark::State& state) {
  fresh_session();
  const ny92::ReturnInput input = ny92::parse_return(typical_return().dump());
  for (auto _ : state) ny92::build_return(input);
}
BENCHMARK(BM_TypicalBuildAndCompute)->Unit(benchmark::kMicrosecond);

void BM_TypicalWriteOnly(benchmark::State& state) {
  fresh_session();
  ny92::build_return(ny92::parse_return(typical_return().dump()));
  size_t bytes = 0;
  for (auto _ : state) bytes += ny92::write_return().size();
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_TypicalWriteOnly)->Unit(benchmark::kMicrosecond);

void BM_CalcBatch10000(benchmark::State& state) {
  ny92::CalcSession& s = fresh_session();
  const std::string text = varied_batch(10000);
  CountingBuf sink;
  std::ostream out(&sink);
  int failed = 0;
  for (auto _ : state) failed += s.batch(text, out);
  state.counters["returns/s"] = benchmark::Counter(10000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["failed"] = failed;
  state.counters["out_MB"] = static_cast<double>(sink.bytes) / 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CalcBatch10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
