#pragma once
// A full store of 300 bars with realistic, deterministic prices and volumes for the benchmarks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// The same store with every price rounded to whole yen, as the price files of stocks hold them.
inline const BarStore& WholeYenBenchStore() {
  static const BarStore store = [] {
    BarStore s = FullBenchStore();
    for (auto* prices :
         {&s.AdjOpen, &s.AdjHigh, &s.AdjLow, &s.AdjClose, &s.RawOpen, &s.RawHigh, &s.RawLow, &s.RawClose})
      for (float& price : *prices) price = std::nearbyint(price);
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

// Times routine() against reference() in turns, a batch of calls each, so that both meet the same load
// of a shared machine. Register the benchmark with ->UseManualTime(): its own time is one turn of both
// batches, which keeps a run as long as any other. Read the counters, the medians of a run with
// --benchmark_repetitions: "ns" the routine's time per call, "reference_ns" the reference's, and "ratio"
// the routine's time over the reference's.
template <typename Routine, typename Reference>
void RunAgainstReference(benchmark::State& state, Routine routine, Reference reference) {
  using Clock = std::chrono::steady_clock;
  constexpr int Batch = 16;
  std::chrono::duration<double> routineTime{}, referenceTime{};
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int k = 0; k < Batch; ++k) {
      routine();
      benchmark::ClobberMemory();
    }
    const auto middle = Clock::now();
    for (int k = 0; k < Batch; ++k) {
      reference();
      benchmark::ClobberMemory();
    }
    const auto end = Clock::now();
    routineTime += middle - start;
    referenceTime += end - middle;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  const double calls = double(state.iterations()) * Batch;
  state.counters["ns"] = routineTime.count() * 1e9 / calls;
  state.counters["reference_ns"] = referenceTime.count() * 1e9 / calls;
  state.counters["ratio"] = routineTime / referenceTime;
}

// RunAgainstReference with calc(store, out) and ref(store, out) over the full store, both into the same
// output series (where an array lies in memory can change a loop's speed).
template <typename Calc, typename Ref>
void RunOnFullStoreAgainst(benchmark::State& state, Calc calc, Ref ref,
                           const BarStore& s = FullBenchStore()) {
  Series out{};
  const auto run = [&](auto f) {
    return [&, f] {
      f(s, out);
      benchmark::DoNotOptimize(out.data());
    };
  };
  RunAgainstReference(state, run(calc), run(ref));
}

}  // namespace deriza
