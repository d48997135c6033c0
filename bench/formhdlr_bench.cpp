// Benchmarks of the form handler on the headless backend with the real screen files: a key
// typed into a field, and the redraw with recalculation when a page of IT-201 is left on a
// return with five supporting copies. Each run queues many keys and runs the handler until
// they are used up; the per-key time (the "per_key" counter) includes a share of opening the
// form once per run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/memory.h"
#include "session/formhdlr.h"
#include "shell/begin1.h"
#include "shell/taxmenu.h"

using namespace ny92;
namespace fs = std::filesystem;

namespace {

struct BenchHome {
  fs::path path = fs::temp_directory_path() / ("ny92-fh-bench-" + std::to_string(::getpid()));
  BenchHome() {
    fs::create_directories(path);
    for (const char* f : {"NYFORMS.S92", "NY92.S92", "NYSCRN1.S92", "NYSCRN2.S92", "NYSCRN3.S92"})
      fs::copy_file(fs::path(NY92_BINARY_DIR) / f, path / f, fs::copy_options::overwrite_existing);
  }
  ~BenchHome() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Start-up, then a new IT-201 with wages and five supporting copies: IT-201-ATT with an
// IT-112-R, WS1, a NYC-203 on line 62 and a supporting-detail list on line 1.
platform::HeadlessBackend& return_with_five_copies() {
  static BenchHome home;
  auto& keys = platform::install_headless();
  platform::dos_init(home.path, "");
  platform::mem_reset();
  begin_pgm1("C:\\NY92.EXE");
  std::strcpy(auto_skip, "N");
  opentempfl('1');
  zap_values();
  open_new_return(1);
  add_form(4);
  add_form(14);
  newentry(9, 0, 106);
  newentry(17, 0, 30);
  fNY201.line1 = 2500000;
  return keys;
}

void run_handler() {
  try {
    form_handler(0);
  } catch (const platform::OutOfKeys&) {
  }
}

constexpr int kKeys = 1000;

}  // namespace

// Digits typed into the wages field of page 2 (each echoed in the field's edit buffer).
static void BM_KeyTypedIntoField(benchmark::State& state) {
  auto& keys = return_with_five_copies();
  platform::KeyPair page2 = *platform::key_by_name("Alt+2");
  for (auto _ : state) {
    keys.push(page2);
    for (int i = 0; i < kKeys; ++i) keys.push({static_cast<uint8_t>('1' + i % 9), 0});
    run_handler();
  }
  state.counters["per_key"] = benchmark::Counter(static_cast<double>(kKeys) * state.iterations(),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KeyTypedIntoField)->Unit(benchmark::kMillisecond);

// PgDn on IT-201: the page is left, the return recalculated and the next page drawn with the
// title, page counter and tax line.
static void BM_RedrawAfterLeavingPage(benchmark::State& state) {
  auto& keys = return_with_five_copies();
  platform::KeyPair pgdn = *platform::key_by_name("PgDn");
  for (auto _ : state) {
    for (int i = 0; i < kKeys; ++i) keys.push(pgdn);
    run_handler();
  }
  state.counters["per_key"] = benchmark::Counter(static_cast<double>(kKeys) * state.iterations(),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RedrawAfterLeavingPage)->Unit(benchmark::kMillisecond);
