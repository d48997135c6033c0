// Benchmarks of the returns list over a directory of 500 saved returns: reading and sorting
// the directory, the list shown with the descriptions of its first page (what the user waits
// for), and every page shown in turn (every description read), on the headless backend with
// the real menu screens.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/change.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/memory.h"
#include "shell/begin1.h"
#include "tools/ctools.h"

using namespace ny92;
namespace fs = std::filesystem;

namespace {

constexpr int kReturns = 500;

// A private home with the data files and a returns directory of 500 returns, each with its
// header and description, dated one minute apart in reverse name order.
struct BenchHome {
  fs::path path = fs::temp_directory_path() / ("ny92-change-bench-" + std::to_string(::getpid()));
  BenchHome() {
    fs::create_directories(path / "returns");
    for (const char* f : {"NYFORMS.S92", "NY92.S92", "NYSCRN1.S92", "NYSCRN2.S92", "NYSCRN3.S92"})
      fs::copy_file(fs::path(NY92_BINARY_DIR) / f, path / f, fs::copy_options::overwrite_existing);
    auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < kReturns; ++i) {
      char name[16], header[42] = "\x29\x00H04/15/9210:30";  // 41 bytes and snprintf's NUL
      std::snprintf(name, sizeof name, "R%d.NY2", 10000 + i);
      std::snprintf(header + 16, 26, "Return number %-11d", i);
      char tail[149] = "\x03\x00S";
      std::ofstream out(path / "returns" / name, std::ios::binary);
      out.write(header, 41);
      out.write(tail, sizeof tail);
      out.close();
      fs::last_write_time(path / "returns" / name, now - std::chrono::minutes(i));
    }
  }
  ~BenchHome() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

const fs::path& bench_home() {
  static BenchHome home;
  return home.path;
}

void machine() {
  platform::install_headless();
  platform::dos_init(bench_home(), "E=" + (bench_home() / "returns").string());
  platform::mem_reset();
  begin_pgm1("C:\\NY92.EXE");
  new_str(d_returns, "E:\\", sizeof d_returns - 1);
  new_str(display_desc, "Y", 1);
  new_str(sort_yn, "3", 1);
}

}  // namespace

// get_dir read anew and sorted oldest first (the exchange sort).
static void BM_GetDir500(benchmark::State& state) {
  machine();
  for (auto _ : state) {
    sort_dir = 1;
    benchmark::DoNotOptimize(get_dir(d_returns, ".NY2"));
  }
}
BENCHMARK(BM_GetDir500)->Unit(benchmark::kMillisecond);

// The list read anew and drawn with the descriptions of its first page, then left with Esc.
static void BM_ListDirectory500(benchmark::State& state) {
  machine();
  auto& keys = static_cast<platform::HeadlessBackend&>(platform::backend());
  for (auto _ : state) {
    sort_dir = 1;
    keys.push_script("Esc");
    benchmark::DoNotOptimize(tax_dir(d_returns, ".NY2", 'C', sel));
  }
}
BENCHMARK(BM_ListDirectory500)->Unit(benchmark::kMillisecond);

// The list read anew and shown on all its 32 pages (PgDn to the end), then left with Esc.
static void BM_ListAllPages500(benchmark::State& state) {
  machine();
  auto& keys = static_cast<platform::HeadlessBackend&>(platform::backend());
  std::string script;
  for (int p = 0; p < kReturns / kListRows; ++p) script += "PgDn ";
  script += "Esc";
  for (auto _ : state) {
    sort_dir = 1;
    keys.push_script(script);
    benchmark::DoNotOptimize(tax_dir(d_returns, ".NY2", 'P', sel));
  }
}
BENCHMARK(BM_ListAllPages500)->Unit(benchmark::kMillisecond);
