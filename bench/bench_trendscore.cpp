#include <benchmark/benchmark.h>

#include "bench_store.h"
#include "trendscore/trend_score.h"
#include "trendscore/trend_score_plain.h"

namespace deriza {
namespace {

// The option range window's use: the whole score over 300 weekly bars, on fresh arrays each time, against
// the same calculation one bar and one step at a time.
void BM_CalcTrendScore(benchmark::State& state) {
  const BarStore& s = FullBenchStore();
  TrendScoreState score;
  const auto run = [&](auto calc) {
    return [&, calc] {
      Series trend{}, smooth{};
      calc(s, score, trend, smooth, s.LastBar);
      benchmark::DoNotOptimize(trend.data());
      benchmark::DoNotOptimize(smooth.data());
    };
  };
  RunAgainstReference(state, run(CalcTrendScore), run(detail::CalcTrendScorePlain));
}
BENCHMARK(BM_CalcTrendScore)->UseManualTime();

}  // namespace
}  // namespace deriza
