// Benchmarks of the virtual printer on a return-sized print stream: ten Draft pages of
// 80-column text in box characters with bold headings, underlined values and condensed
// notes, read alone and read and drawn as a PDF document.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/vprinter.h"

using namespace ny92::platform::vprinter;

static std::string draft_stream(int pages) {
  const std::string reset = "\x1b@\x12\x1b-0\x1b" "F\x1bH\x1b" "2";
  std::string s;
  for (int p = 1; p <= pages; ++p) {
    s += reset + "\xC9" + std::string(78, '\xCD') + "\xBB\r\n";
    for (int line = 1; line <= 64; ++line) {
      char text[128];
      if (line % 16 == 1) {
        std::snprintf(text, sizeof text, "\xBA \x1b" "ESection %-68d\x1b" "F \xBA", line / 16 + 1);
      } else if (line % 16 == 8) {
        std::snprintf(text, sizeof text, "\xBA \x0f%-60s\x12%40s \xBA", "Attach a statement", "");
      } else {
        std::snprintf(text, sizeof text,
                      "\xBA %2d  Line %-39d ....... \xB3%3d\xB3\x1b-1%14s\x1b-0 \xBA", line,
                      line, line, "1,234,567.89");
      }
      s += text;
      s += "\r\n";
    }
    s += "\xC8" + std::string(78, '\xCD') + "\xBC\r\n\f";
  }
  return s;
}

static void BM_VprinterParseTenPages(benchmark::State& state) {
  std::string bytes = draft_stream(10);
  for (auto _ : state) benchmark::DoNotOptimize(parse(bytes, Family::Epson));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_VprinterParseTenPages)->Unit(benchmark::kMillisecond);

static void BM_VprinterTenPagesToPdf(benchmark::State& state) {
  std::string bytes = draft_stream(10);
  for (auto _ : state) benchmark::DoNotOptimize(pdf_bytes(parse(bytes, Family::Epson)));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_VprinterTenPagesToPdf)->Unit(benchmark::kMillisecond);
