// Benchmarks of the terminal renderer: a full redraw, and the update after a typed character.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/render.h"

using namespace ny92::platform;

static std::vector<uint8_t> busy_screen() {
  std::mt19937 rng(92);
  std::vector<uint8_t> cells(kVideoBytes);
  for (int i = 0; i < kVideoBytes; i += 2) {
    // Characters run from 0x20 to 0xFE, as the remainder is at most 0xDE; control codes and 0xFF
    // never occur.
    cells[i] = static_cast<uint8_t>(0x20 + rng() % 0xDF);
    cells[i + 1] = static_cast<uint8_t>((i / 160) % 3 == 0 ? 0x1F : 0x70);
  }
  return cells;
}

static void BM_RenderFullRedraw(benchmark::State& state) {
  std::vector<uint8_t> cells = busy_screen();
  Renderer r;
  for (auto _ : state) {
    // The cells never change here, so each pass must discard what the renderer remembers to force
    // a full redraw.
    r.invalidate();
    benchmark::DoNotOptimize(r.update(cells.data(), CursorState{}));
  }
}
BENCHMARK(BM_RenderFullRedraw);

static void BM_RenderOneCellChanged(benchmark::State& state) {
  std::vector<uint8_t> cells = busy_screen();
  Renderer r;
  // Draws the whole screen untimed, leaving one changed cell per pass.
  r.update(cells.data(), CursorState{});
  int n = 0;
  for (auto _ : state) {
    // The digit differs from the previous pass's, so there is always something to update.
    cells[(12 * kCols + 40) * 2] = static_cast<uint8_t>('0' + (++n % 10));
    benchmark::DoNotOptimize(r.update(cells.data(), CursorState{12, 41, true}));
  }
}
BENCHMARK(BM_RenderOneCellChanged);
