// Benchmarks of the tax of an amount: the table search and the single-precision multiply-add
// every main-form computation repeats.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "calc/NYcalc1.h"
#include "forms/NYaddr.h"
#include "options/parms.h"

namespace {

// tax over amounts from 0 to range(0) dollars in steps of 37.13 dollars, for one kind.
void tax_sweep(benchmark::State& state, char kind) {
  ny92::fNY201.filstat = '2';
  std::strcpy(ny92::whole_dol, "N");
  const int32_t top = static_cast<int32_t>(state.range(0)) * 100;
  int64_t amounts = 0;
  for (auto _ : state) {
    int32_t sum = 0;
    for (int32_t amount = 0; amount < top; amount += 3713) sum += ny92::tax(amount, kind);
    benchmark::DoNotOptimize(sum);
    amounts += top / 3713 + 1;
  }
  state.SetItemsProcessed(amounts);
}

void BM_TaxState(benchmark::State& state) { tax_sweep(state, 'T'); }
void BM_TaxCity(benchmark::State& state) { tax_sweep(state, 'C'); }
void BM_TaxEstimate(benchmark::State& state) { tax_sweep(state, '1'); }

}  // namespace

BENCHMARK(BM_TaxState)->Arg(65000)->Arg(500000);
BENCHMARK(BM_TaxCity)->Arg(65000)->Arg(500000);
BENCHMARK(BM_TaxEstimate)->Arg(500000);
