#include <benchmark/benchmark.h>

#include "bench_store.h"
#include "trendscore/trend_score.h"

// The option range window's use: the whole score over 300 weekly bars, on fresh arrays each time.
static void BM_CalcTrendScore(benchmark::State& state) {
  const deriza::BarStore& s = deriza::FullBenchStore();
  deriza::TrendScoreState score;
  for (auto _ : state) {
    deriza::Series trend{}, smooth{};
    deriza::CalcTrendScore(s, score, trend, smooth, s.LastBar);
    benchmark::DoNotOptimize(trend.data());
    benchmark::DoNotOptimize(smooth.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CalcTrendScore);
