/*
 * Times one FormatPattern call per iteration, on 28000 × 0.03, about 840.
 */
#include <benchmark/benchmark.h>

#include "platform/format.h"

static void BM_FormatPattern(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(deriza::FormatPattern(28000.0 * 0.03, "####0円"));
}
BENCHMARK(BM_FormatPattern);
