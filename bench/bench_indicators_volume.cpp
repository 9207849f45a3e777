// Volume and price-structure series over a full store of 300 bars, with the periods the chart engine passes.
#include <benchmark/benchmark.h>

#include "bench_store.h"

#include <algorithm>
#include <cmath>

#include "indicators/volume_structure.h"

namespace {
using namespace deriza;


// Run binds the shared store once, zeroes four output lines and repeats the given lambda on them.
// A lambda leaves the lines its routine does not use unnamed, so routines with one, two or four
// results go through the same runner. The lines live outside the timed loop, so an iteration
// overwrites the results of the one before.
template <typename Call>
void Run(benchmark::State& state, Call call) {
  const BarStore& s = FullBenchStore();
  Line a{}, b{}, c{}, d{};
  for (auto _ : state) {
    call(s, a, b, c, d);
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
}

void BM_VolumeBalance6(benchmark::State& st) {
  Run(st, [](const BarStore& s, Line& a, Line&, Line&, Line&) { CalcVolumeBalance(s, 6, a, 6, s.Volume); });
}
void BM_SeriesBalance6(benchmark::State& st) {
  // Takes the same 6 and 6 as BM_VolumeBalance6 but runs over the closes instead of the 64-bit
  // volumes, so the two timings differ by routine and by element type.
  Run(st, [](const BarStore& s, Line& a, Line&, Line&, Line&) { CalcSeriesBalance(s, 6, a, 6, s.AdjClose); });
}
void BM_UpDownVolumeRatio25(benchmark::State& st) {
  Run(st, [](const BarStore& s, Line& a, Line&, Line&, Line&) { CalcUpDownVolumeRatio(s, 25, a); });
}
void BM_VolumeSurge6(benchmark::State& st) {
  Run(st, [](const BarStore& s, Line& a, Line&, Line&, Line&) { CalcVolumeSurge(s, 6, a); });
}
void BM_VolumePerRange6(benchmark::State& st) {
  Run(st, [](const BarStore& s, Line& a, Line& b, Line&, Line&) { CalcVolumePerRange(s, 6, a, b); });
}
void BM_PriorHighLow20(benchmark::State& st) {
  Run(st, [](const BarStore& s, Line& a, Line& b, Line&, Line&) {
    CalcPriorHighLow(s, 20, a, b, s.RawHigh, s.RawLow);
  });
}
void BM_ProjectedHighLow20(benchmark::State& st) {
  // Passes the split-adjusted highs and lows where BM_PriorHighLow20 passes the raw ones; the
  // window of 20 is the same.
  Run(st, [](const BarStore& s, Line& a, Line& b, Line&, Line&) {
    CalcProjectedHighLow(s, 20, a, b, s.AdjHigh, s.AdjLow);
  });
}
void BM_RollingCandles3(benchmark::State& st) {
  Run(st,
      [](const BarStore& s, Line& a, Line& b, Line& c, Line& d) { CalcRollingCandles(s, 3, a, b, c, d); });
}
void BM_AverageCandles3(benchmark::State& st) {
  Run(st,
      [](const BarStore& s, Line& a, Line& b, Line& c, Line& d) { CalcAverageCandles(s, 3, a, b, c, d); });
}
void BM_ShiftedReference2Close(benchmark::State& st) {
  Run(st, [](const BarStore& s, Line& a, Line& b, Line& c, Line& d) {
    CalcShiftedReference(s, 2, a, b, c, d, 4);
  });
}

// A function above runs only if it is registered here, so a new benchmark needs its own line in
// this list.
BENCHMARK(BM_VolumeBalance6);
BENCHMARK(BM_SeriesBalance6);
BENCHMARK(BM_UpDownVolumeRatio25);
BENCHMARK(BM_VolumeSurge6);
BENCHMARK(BM_VolumePerRange6);
BENCHMARK(BM_PriorHighLow20);
BENCHMARK(BM_ProjectedHighLow20);
BENCHMARK(BM_RollingCandles3);
BENCHMARK(BM_AverageCandles3);
BENCHMARK(BM_ShiftedReference2Close);

}  // namespace
