// Benchmarks of the program's spine: start-up to a drawn main menu, and one key in a menu to
// the updated screen, on the headless backend with the real screen files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "forms/NYroot.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/memory.h"
#include "screen/scnhdlr_keys.h"
#include "screen/scnhdlr_menu.h"
#include "shell/begin1.h"
#include "shell/taxmenu.h"

using namespace ny92;
namespace fs = std::filesystem;

namespace {

// A private home holding the data files (the program writes nothing at start-up, but keeps
// the build directory out of reach all the same).
struct BenchHome {
  fs::path path = fs::temp_directory_path() / ("ny92-bench-" + std::to_string(::getpid()));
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

const fs::path& bench_home() {
  static BenchHome home;
  return home.path;
}

void fresh_machine() {
  platform::install_headless();
  platform::dos_init(bench_home(), "");
  platform::mem_reset();
}

}  // namespace

// begin_pgm1 and the first full draw of the main menu, until it waits for a key.
static void BM_StartupToMainMenu(benchmark::State& state) {
  for (auto _ : state) {
    fresh_machine();
    try {
      begin_pgm1("C:\\NY92.EXE");
      main_menu(' ');
    } catch (const platform::OutOfKeys&) {
    }
  }
}
BENCHMARK(BM_StartupToMainMenu)->Unit(benchmark::kMillisecond);

// One Down in the main menu: highlight moved and drawn, then the menu waits again.
static void BM_MenuKey(benchmark::State& state) {
  fresh_machine();
  begin_pgm1("C:\\NY92.EXE");
  auto& keys = static_cast<platform::HeadlessBackend&>(platform::backend());
  platform::KeyPair down = *platform::key_by_name("Down");
  for (auto _ : state) {
    keys.push(down);
    try {
      menu_hdlr(2);
    } catch (const platform::OutOfKeys&) {
    }
  }
}
BENCHMARK(BM_MenuKey)->Unit(benchmark::kMicrosecond);
