// Benchmark of the return file: save plus recall of the largest return the catalogue allows
// (an IT-201 with every single-copy form that attaches to it, both NYC-203 and Y-203 copies
// and 50 full LISTs), every field filled, on the real screens and a private work drive.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "files/save.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/memory.h"
#include "forms/scnhdlr_load.h"
#include "shell/begin1.h"
#include "shell/calccmd_build.h"
#include "shell/calccmd_input.h"
#include "shell/taxmenu.h"
#include "tools/ctools.h"

using namespace ny92;
namespace fs = std::filesystem;

namespace {

// The input of the largest return: texts to their widths, amounts in every LIST row.
std::string largest_return() {
  std::string rows, amounts;
  for (int i = 0; i < 45; ++i) {
    rows += std::string(i ? "," : "") + "\"ITEM " + std::string(i < 10 ? "0" : "") + std::to_string(i) + " OF A LONG LIST, ITEMS\"";
    amounts += std::string(i ? "," : "") + std::to_string(1000 + i);
  }
  std::string list = "\"fields\": {\"ldesc\": \"DETAIL\", \"lbuffer\": [" + rows + "], \"lamt\": [" + amounts + "]}";
  std::string copies =
      "{\"form\": \"IT-201\", \"fields\": {\"yname\": \"MARY\", \"lname\": \"PUBLIC\", \"line1\": 20000000, "
      "\"filstat\": \"2\"}}";
  for (const char* f : {"IT-201-ATT", "IT-112-R", "IT-220", "IT-214", "IT-2105", "IT-2105.9", "WS1", "WS2", "WS3",
                        "NOTES"})
    copies += std::string(",{\"form\": \"") + f + "\"}";
  copies += ",{\"form\": \"NYC-203\", \"fields\": {\"nycwho\": \"1\"}},{\"form\": \"NYC-203\"}";
  copies += ",{\"form\": \"Y-203\", \"fields\": {\"ywho\": \"1\"}},{\"form\": \"Y-203\"}";
  // Fifty LISTs: one on a line of the main form (copy 15), 45 on its rows, 4 more on the rows
  // of the first of those (copy 16).
  copies += ",{\"form\": \"LIST\", \"parent\": {\"copy\": 0, \"field\": \"line15\"}, " + list + "}";
  for (int i = 1; i < 50; ++i) {
    int parent = i <= 45 ? 15 : 16, row = i <= 45 ? i - 1 : i - 46;
    copies += ",{\"form\": \"LIST\", \"parent\": {\"copy\": " + std::to_string(parent) + ", \"field\": \"lamt[" +
              std::to_string(row) + "]\"}, " + list + "}";
  }
  return "{\"main\": \"IT-201\", \"desc\": \"THE LARGEST RETURN\", \"copies\": [" + copies + "]}";
}

// A private home (the data files) with the work drive W:, set up as the program starts, and
// the largest return built and computed, named W:\LARGEST.NY2. (The --calc benchmarks keep
// their own session for the run, so this one lays out the same machine itself.)
struct Largest {
  fs::path home = fs::temp_directory_path() / ("ny92-save-bench-" + std::to_string(::getpid()));
  int copies = 0;
  Largest() {
    fs::create_directories(home / "work");
    for (const char* f : {"NYFORMS.S92", "NY92.S92"})
      fs::copy_file(fs::path(NY92_BINARY_DIR) / f, home / f, fs::copy_options::overwrite_existing);
    platform::install_headless();
    platform::dos_init(home, "W=" + (home / "work").string());
    platform::dos_set_critical_handler(errhdlr);
    frminmem = datainbuff = 0;
    diskflag = 0;
    form_lblptr = form_lblbuff;
    init_forms();
    platform::mem_reset();
    alloc_space();
    new_str(d_work, "W:\\", sizeof d_work - 1);
    new_str(d_returns, d_work, sizeof d_returns - 1);
    new_str(save_dir, d_work, sizeof save_dir - 1);
    build_fname(tempname, sizeof tempname, d_work, "TEMP!", formext);
    tempmethod = 2;
    tempfl = 0;
    build_return(parse_return(largest_return()));
    name();
    copies = ctr5 + 1;
  }
  ~Largest() {
    if (tempfl > 0) platform::dos_close(tempfl);
    tempfl = 0;
    std::error_code ec;
    fs::remove_all(home, ec);
  }
  static void name() { std::memcpy(cfile, "LARGEST ", 8); }
  // A recall as the menu starts it: a fresh temporary work file and the return forgotten.
  static void before_recall() {
    opentempfl('2');
    zap_values();
    name();
  }
};

}  // namespace

static void BM_SaveAndRecallLargestReturn(benchmark::State& state) {
  Largest l;
  for (auto _ : state) {
    platform::dos_unlink("W:\\LARGEST.NY2");
    if (save_cont() != 1) state.SkipWithError("not saved");
    state.PauseTiming();
    Largest::before_recall();
    state.ResumeTiming();
    if (recall() != 1) state.SkipWithError("not recalled");
  }
  state.counters["copies"] = l.copies;
}
BENCHMARK(BM_SaveAndRecallLargestReturn)->Unit(benchmark::kMillisecond);

// The two halves apart.
static void BM_SaveLargestReturn(benchmark::State& state) {
  Largest l;
  for (auto _ : state) {
    platform::dos_unlink("W:\\LARGEST.NY2");
    if (save_cont() != 1) state.SkipWithError("not saved");
  }
}
BENCHMARK(BM_SaveLargestReturn)->Unit(benchmark::kMillisecond);

static void BM_RecallLargestReturn(benchmark::State& state) {
  Largest l;
  if (save_cont() != 1) state.SkipWithError("not saved");
  for (auto _ : state) {
    state.PauseTiming();
    Largest::before_recall();
    state.ResumeTiming();
    if (recall() != 1) state.SkipWithError("not recalled");
  }
}
BENCHMARK(BM_RecallLargestReturn)->Unit(benchmark::kMillisecond);
