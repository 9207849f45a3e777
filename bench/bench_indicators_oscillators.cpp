// Each oscillator over a full store of 300 bars, with the periods its callers pass.
#include <benchmark/benchmark.h>

#include "bench_store.h"

#include <cmath>
#include <cstdint>

#include "indicators/oscillators.h"

namespace deriza {
namespace {


// Run zeroes three output series, then repeats a generic lambda over the shared store and keeps
// all three results observable, so the compiler cannot drop the work. A lambda names just the
// outputs its routine uses, which lets one runner serve routines with one, two or three of them.
// The classifier works on single values instead of bars and therefore has its own loop. Benchmarks
// share no outputs, so their order does not matter.
template <typename F>
void Run(benchmark::State& state, F call) {
  Series out{}, out2{}, out3{};
  for (auto _ : state) {
    call(FullBenchStore(), out, out2, out3);
    benchmark::DoNotOptimize(out.data());
    benchmark::DoNotOptimize(out2.data());
    benchmark::DoNotOptimize(out3.data());
    benchmark::ClobberMemory();
  }
}

void BM_ClassifyOscillator(benchmark::State& state) {
  int16_t zone = 0;
  for (auto _ : state) {
    // Eight kinds times 41 values, from -100 to 100 in steps of 5, make 328 calls per iteration;
    // divide the reported time by 328 for one call.
    for (int16_t kind = 1; kind <= 8; ++kind) {
      for (int16_t v = -100; v <= 100; v += 5) ClassifyOscillator(v, kind, zone);
    }
    benchmark::DoNotOptimize(zone);
  }
}
BENCHMARK(BM_ClassifyOscillator);

void BM_CalcRsi(benchmark::State& state) {
  Run(state, [](auto& s, auto& o, auto&, auto&) { CalcRsi(s, 15, 14, o, s.AdjClose); });
}
BENCHMARK(BM_CalcRsi);

void BM_CalcStochasticK(benchmark::State& state) {
  Run(state,
      [](auto& s, auto& o, auto&, auto&) { CalcStochasticK(s, 27, 26, o, s.AdjHigh, s.AdjLow, s.AdjClose); });
}
BENCHMARK(BM_CalcStochasticK);

void BM_CalcStochasticKDbl(benchmark::State& state) {
  // Volume is a 64-bit series, so it fills all three price arguments of this double variant; high,
  // low and close therefore coincide on every bar.
  Run(state,
      [](auto& s, auto& o, auto&, auto&) { CalcStochasticKDbl(s, 27, 26, o, s.Volume, s.Volume, s.Volume); });
}
BENCHMARK(BM_CalcStochasticKDbl);

void BM_CalcStochasticKOverN(benchmark::State& state) {
  Run(state, [](auto& s, auto& o, auto&, auto&) {
    // Here the close comes before high and low, while CalcStochasticK and CalcWilliamsR take it
    // last, so an argument list cannot be copied from one call to the other.
    CalcStochasticKOverN(s, 26, o, s.AdjClose, s.AdjHigh, s.AdjLow);
  });
}
BENCHMARK(BM_CalcStochasticKOverN);

void BM_CalcWilliamsR(benchmark::State& state) {
  Run(state,
      [](auto& s, auto& o, auto&, auto&) { CalcWilliamsR(s, 30, o, s.AdjHigh, s.AdjLow, s.AdjClose); });
}
BENCHMARK(BM_CalcWilliamsR);

void BM_CalcSlowStochastics(benchmark::State& state) {
  Run(state, [](auto& s, auto& k, auto& d, auto& sd) { CalcSlowStochastics(s, 8, 3, 3, k, d, sd); });
}
BENCHMARK(BM_CalcSlowStochastics);

void BM_CalcSlowStochasticOf(benchmark::State& state) {
  Run(state, [](auto& s, auto& raw, auto& slow, auto&) {
    // start lives inside the lambda, so each call is handed 0 and not a value left from the
    // previous iteration.
    float start = 0;
    CalcSlowStochasticOf(s, start, 8, 3, raw, slow, s.AdjClose);
  });
}
BENCHMARK(BM_CalcSlowStochasticOf);

void BM_CalcSlowStochasticClose(benchmark::State& state) {
  IndicatorParamTable params{};
  // Column 86 carries the same 8 and 3 that BM_CalcSlowStochasticOf passes directly, so both
  // benchmarks run with equal settings; it is filled before Run and stays out of the timing.
  params[0][86] = 8;
  params[1][86] = 3;
  Run(state, [&params](auto& s, auto& raw, auto& slow, auto&) {
    float start = 0;
    CalcSlowStochasticClose(s, start, params, raw, slow, 86);
  });
}
BENCHMARK(BM_CalcSlowStochasticClose);

void BM_CalcRangePosition(benchmark::State& state) {
  Run(state, [](auto& s, auto& up, auto& down, auto&) {
    CalcRangePosition(s, 13, up, down, s.AdjHigh, s.AdjLow, s.AdjClose);
  });
}
BENCHMARK(BM_CalcRangePosition);

void BM_CalcRangePositionPair(benchmark::State& state) {
  Run(state, [](auto& s, auto& up, auto& down, auto&) { CalcRangePositionPair(s, 13, 13, up, down); });
}
BENCHMARK(BM_CalcRangePositionPair);

void BM_CalcBullishCandleRatio(benchmark::State& state) {
  Run(state, [](auto& s, auto& o, auto&, auto&) { CalcBullishCandleRatio(s, 13, 12, o); });
}
BENCHMARK(BM_CalcBullishCandleRatio);

void BM_CalcPsychologicalLine(benchmark::State& state) {
  Run(state, [](auto& s, auto& o, auto& end, auto&) {
    CalcPsychologicalLine(s, 2, o, end, 12, s.LastBar, s.AdjClose);
  });
}
BENCHMARK(BM_CalcPsychologicalLine);

void BM_CalcVariationCoefficient(benchmark::State& state) {
  Run(state, [](auto& s, auto& o, auto&, auto&) { CalcVariationCoefficient(s, 25, o); });
}
BENCHMARK(BM_CalcVariationCoefficient);

void BM_CalcHistoricalVolatility(benchmark::State& state) {
  Run(state, [](auto& s, auto& o, auto&, auto&) { CalcHistoricalVolatility(s, 20, o, s.AdjClose); });
}
BENCHMARK(BM_CalcHistoricalVolatility);

void BM_CalcNormalPercentile(benchmark::State& state) {
  Run(state, [](auto& s, auto& o, auto& work, auto&) {
    // work, which is Run's second series, is passed ahead of the result series o.
    CalcNormalPercentile(s, 27, 26, work, o, 1, s.AdjClose, s.AdjClose);
  });
}
BENCHMARK(BM_CalcNormalPercentile);

void BM_CalcRci(benchmark::State& state) {
  Run(state, [](auto& s, auto& o, auto&, auto&) { CalcRci(s, 9, o, 9, s.AdjClose); });
}
BENCHMARK(BM_CalcRci);

void BM_CalcRciDbl(benchmark::State& state) {
  Run(state, [](auto& s, auto& o, auto&, auto&) { CalcRciDbl(s, 9, o, 9, s.Volume); });
}
BENCHMARK(BM_CalcRciDbl);

void BM_CalcAbcRatios(benchmark::State& state) {
  Run(state, [](auto& s, auto& a, auto& b, auto& c) {
    float top = 0, bottom = 0;
    CalcAbcRatios(s, 1, 26, a, b, c, top, bottom);
    // Run watches just the three series, so top has to be kept alive here, before it goes out of
    // scope.
    benchmark::DoNotOptimize(top);
  });
}
BENCHMARK(BM_CalcAbcRatios);

}  // namespace
}  // namespace deriza
