// Consensus and composite indicators over a full store, with the arguments the chart engine passes.
#include <benchmark/benchmark.h>

#include "bench_store.h"
#include "indicators/consensus.h"

namespace {
using namespace deriza;

// Each benchmark hands Run a lambda that forwards to one routine, and Run repeats it on the shared
// store s, with the table p for the routines that look their settings up by indicator number. Both
// are namespace-scope constants set up before main, so building them is not timed and the lambdas
// need no capture. The table is addressed as [slot][indicator number], and the number in a call
// has to be a column that Params fills.
IndicatorParamTable Params() {
  IndicatorParamTable t{};
  const float slots[] = {5, 25, 3, 0, -1, 1};
  for (int k = 0; k < 6; ++k) t[k][144] = t[k][145] = slots[k];
  const float breadth[] = {5, 25, 0, 50, 75};
  for (int k = 0; k < 5; ++k) t[k][146] = breadth[k];
  // These two writes have to follow the loop over slots, which gave column 145 the same -1 and 1
  // as column 144; they leave column 145 as 5, 25, 3, 0, 80, 100.
  t[4][145] = 80;
  t[5][145] = 100;
  return t;
}

const BarStore& s = FullBenchStore();
const IndicatorParamTable p = Params();

template <typename Call>
void Run(benchmark::State& state, Call call) {
  // Zeroed once, outside the timed loop, so from the second iteration on a routine writes over its
  // own earlier results.
  Line a{}, b{}, c{};
  for (auto _ : state) {
    call(a, b, c);
    benchmark::DoNotOptimize(a.data());
    benchmark::ClobberMemory();
  }
}

void BM_DeviationConsensus25(benchmark::State& st) {
  Run(st, [](Line& a, Line&, Line&) { CalcDeviationConsensus(s, 25, 3, a, s.AdjClose, -1, 1); });
}
void BM_SlopeConsensus(benchmark::State& st) {
  Run(st, [](Line& a, Line&, Line&) { CalcSlopeConsensus(s, 144, p, a, s.AdjClose); });
}
void BM_StochasticConsensus(benchmark::State& st) {
  Run(st, [](Line& a, Line&, Line&) { CalcStochasticConsensus(s, 145, p, a, s.AdjClose, s.AdjHigh, s.AdjLow); });
}
void BM_AverageCandleConsensus25(benchmark::State& st) {
  Run(st, [](Line& a, Line&, Line&) { CalcAverageCandleConsensus(s, 25, a, s.RawOpen, s.RawClose); });
}
void BM_BreakoutConsensus25(benchmark::State& st) {
  Run(st, [](Line& a, Line&, Line&) { CalcBreakoutConsensus(s, 1, 25, a, s.RawOpen, s.RawHigh, s.RawLow, s.RawClose); });
}
void BM_RisingAverageBreadth(benchmark::State& st) {
  Run(st, [](Line& a, Line& b, Line& c) { CalcRisingAverageBreadth(s, 146, p, a, b, c); });
}
void BM_CompositeIndex5(benchmark::State& st) {
  Run(st, [](Line& a, Line&, Line&) { CalcCompositeIndex5(s, a); });
}
void BM_CompositeIndex7(benchmark::State& st) {
  Run(st, [](Line& a, Line&, Line&) { CalcCompositeIndex7(s, a); });
}
void BM_DmiAdx14(benchmark::State& st) {
  Run(st, [](Line& a, Line& b, Line& c) { CalcDmiAdx(s, a, b, c, 14, 14); });
}

BENCHMARK(BM_DeviationConsensus25);
BENCHMARK(BM_SlopeConsensus);
BENCHMARK(BM_StochasticConsensus);
BENCHMARK(BM_AverageCandleConsensus25);
BENCHMARK(BM_BreakoutConsensus25);
BENCHMARK(BM_RisingAverageBreadth);
BENCHMARK(BM_CompositeIndex5);
BENCHMARK(BM_CompositeIndex7);
BENCHMARK(BM_DmiAdx14);

}  // namespace
