// Benchmarks of printing: one saved return (IT-201 with IT-201-ATT, two NYC-203, IT-2105 and
// a statement) loaded and printed in Draft to the bytes a printer receives, and a batch of 500
// saved returns each printed to its own file, as the headless print command does it; and the
// printed return drawn as a PDF by the virtual printer.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench_session.h"
#include "shell/calccmd.h"
#include "shell/printcmd.h"
#include "platform/vprinter.h"

namespace {

namespace fs = std::filesystem;

// The representative return saved once by the program itself (no second session in this
// process); its bytes.
const std::string& saved_return() {
  static const std::string bytes = [] {
    fs::path dir = fs::temp_directory_path() / ("ny92-print-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path ny2 = dir / "REP.NY2";
    std::string cmd = "'" NY92_BINARY_DIR "/ny92' --import '" NY92_SOURCE_DIR
                      "/tests/fixtures/print/representative.json' '" + ny2.string() + "'";
    if (std::system(cmd.c_str()) != 0) std::abort();
    std::ifstream in(ny2, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    fs::remove_all(dir);
    return s.str();
  }();
  return bytes;
}

ny92::CalcSession& session() {
  saved_return();
  return ny92::bench::session();
}

// The session started anew (see bench_session.h), before a benchmark's timed loop.
void fresh_start() {
  saved_return();
  ny92::bench::fresh_session();
}

void BM_PrintReturnDraft(benchmark::State& state) {
  fresh_start();
  ny92::PrintArgs args;
  std::string out;
  for (auto _ : state) {
    std::string why = ny92::print_saved(session(), saved_return(), "REP", args, out);
    if (!why.empty()) {
      state.SkipWithError(why.c_str());
      break;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_PrintReturnDraft)->Unit(benchmark::kMillisecond);

void BM_PrintBatchOf500ToFiles(benchmark::State& state) {
  fresh_start();
  ny92::PrintArgs args;
  fs::path dir = session().work_dir() / "PRINTS";
  fs::create_directories(dir);
  std::string out;
  for (auto _ : state) {
    for (int i = 0; i < 500; ++i) {
      std::string why = ny92::print_saved(session(), saved_return(), "REP", args, out);
      if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
      }
      char name[16];
      std::snprintf(name, sizeof name, "R%d.PRN", i);
      std::ofstream f(dir / name, std::ios::binary | std::ios::trunc);
      f << out;
    }
  }
}
// The representative return's Draft stream rendered by the virtual printer as a PDF.
void BM_PrintReturnToPdf(benchmark::State& state) {
  fresh_start();
  ny92::PrintArgs args;
  std::string out;
  if (std::string why = ny92::print_saved(session(), saved_return(), "REP", args, out); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  namespace vp = ny92::platform::vprinter;
  for (auto _ : state) {
    std::string pdf = vp::pdf_bytes(vp::parse(out, vp::Family::Epson));
    benchmark::DoNotOptimize(pdf.data());
  }
}
BENCHMARK(BM_PrintReturnToPdf)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PrintBatchOf500ToFiles)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
