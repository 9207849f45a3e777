#pragma once
// A full store of 300 bars with realistic, deterministic prices and volumes for the benchmarks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "marketdata/bar_store.h"

namespace deriza {

inline const BarStore& FullBenchStore() {
  static const BarStore store = [] {
    BarStore s;
    float close = 1000;
    for (int i = 1; i <= BarCapacity; ++i) {
      const float open = close;
      close = float(open + 40 * std::sin(i * 0.7) + 5 * std::cos(i * 1.3));
      s.AdjOpen[i] = s.RawOpen[i] = open;
      s.AdjClose[i] = s.RawClose[i] = close;
      s.AdjHigh[i] = s.RawHigh[i] = std::max(open, close) + float(i % 7);
      s.AdjLow[i] = s.RawLow[i] = std::min(open, close) - float(i % 5);
      s.Volume[i] = 10000 + (i * 7919) % 5000;
      s.BarDate[i] = float(260000 + i);
    }
    s.FirstBar = 1;
    s.LastBar = s.BarCount = BarCapacity;
    return s;
  }();
  return store;
}

// Times calc(store, out) over the full store, into one output series kept across iterations.
template <typename Calc>
void RunOnFullStore(benchmark::State& state, Calc calc) {
  const BarStore& s = FullBenchStore();
  Series out{};
  for (auto _ : state) {
    calc(s, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace deriza
