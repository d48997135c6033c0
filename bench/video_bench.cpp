// Benchmarks of the platform layer's hot paths.
#include <benchmark/benchmark.h>

#include "platform/video.h"

using namespace ny92::platform;

// A full-screen blank, as every page change does.
static void BM_ScrollBlankWorkArea(benchmark::State& state) {
  for (auto _ : state) {
    video_scroll_up(0, 2, 0, 21, 79, 0x17);
    benchmark::DoNotOptimize(video_memory());
  }
}
BENCHMARK(BM_ScrollBlankWorkArea);
