// Each series primitive over a full store of 300 bars, with the periods its callers pass; the averages
// against reference loops (bench_references.h) in the same run. The deviations, the normal distribution
// and the sorts are timed as their callers use them: one call per bar of the store.
#include <benchmark/benchmark.h>

#include "bench_references.h"
#include "bench_store.h"
#include "indicators/series_primitives.h"
#include "platform/numbers.h"

namespace deriza {
namespace {

// Against the reference loops: the counter "ratio" is each routine's time over its reference's.
void BM_MovingAverage(benchmark::State& state) {
  RunOnFullStoreAgainst(
      state, [](const BarStore& s, Series& out) { CalcMovingAverage(s, 25, out, s.AdjClose); },
      [](const BarStore& s, Series& out) { reference::MovingAverage(25, out, s.AdjClose); });
}
BENCHMARK(BM_MovingAverage)->UseManualTime();

void BM_MovingSum(benchmark::State& state) {
  RunOnFullStoreAgainst(
      state, [](const BarStore& s, Series& out) { CalcMovingSum(s, 25, out, s.AdjClose); },
      [](const BarStore& s, Series& out) { reference::MovingAverage(25, out, s.AdjClose, false); });
}
BENCHMARK(BM_MovingSum)->UseManualTime();

void BM_VolumeAverage(benchmark::State& state) {
  RunOnFullStoreAgainst(
      state, [](const BarStore& s, Series& out) { CalcVolumeAverage(s, 25, out, s.Volume); },
      [](const BarStore& s, Series& out) { reference::VolumeAverage(1, 25, out, s.Volume); });
}
BENCHMARK(BM_VolumeAverage)->UseManualTime();

// The option range window's factor 2/13 over the closes.
void BM_ExpAverage(benchmark::State& state) {
  RunOnFullStoreAgainst(
      state, [](const BarStore& s, Series& out) { CalcExpAverage(s, 5, s.AdjClose, out, 2, 12); },
      [](const BarStore& s, Series& out) {
        reference::ExpAverage(5, BarCapacity, s.AdjClose, out, 2.0 / 13);
      });
}
BENCHMARK(BM_ExpAverage)->UseManualTime();

// The same smoothing of an oscillator (the closes' deviation from their 5-bar average in %), whose steps
// are harder to guess.
const Series& Oscillator() {
  static const Series x = [] {
    const BarStore& s = FullBenchStore();
    Series average{}, x{};
    CalcMovingAverage(s, 5, average, s.AdjClose);
    for (int i = 5; i <= BarCapacity; ++i)
      x[i] = F32((double(s.AdjClose[i]) - average[i]) / average[i] * 100);
    return x;
  }();
  return x;
}

void BM_ExpAverageOfOscillator(benchmark::State& state) {
  RunOnFullStoreAgainst(
      state, [](const BarStore& s, Series& out) { CalcExpAverage(s, 5, Oscillator(), out, 2, 12); },
      [](const BarStore&, Series& out) {
        reference::ExpAverage(5, BarCapacity, Oscillator(), out, 2.0 / 13);
      });
}
BENCHMARK(BM_ExpAverageOfOscillator)->UseManualTime();

void BM_WeightedAverage(benchmark::State& state) {
  RunOnFullStoreAgainst(
      state, [](const BarStore& s, Series& out) { CalcWeightedAverage(s, 13, 300, out, s.AdjClose, 13); },
      [](const BarStore& s, Series& out) { reference::WeightedAverage(13, 300, out, s.AdjClose, 13); });
}
BENCHMARK(BM_WeightedAverage)->UseManualTime();

// Prices in whole yen, as stocks have them.
void BM_WeightedAverageWholeYen(benchmark::State& state) {
  RunOnFullStoreAgainst(
      state, [](const BarStore& s, Series& out) { CalcWeightedAverage(s, 13, 300, out, s.AdjClose, 13); },
      [](const BarStore& s, Series& out) { reference::WeightedAverage(13, 300, out, s.AdjClose, 13); },
      WholeYenBenchStore());
}
BENCHMARK(BM_WeightedAverageWholeYen)->UseManualTime();

void BM_VolumeWeightedAverage(benchmark::State& state) {
  RunOnFullStoreAgainst(
      state, [](const BarStore& s, Series& out) { CalcVolumeWeightedAverage(s, 5, out); },
      [](const BarStore& s, Series& out) { reference::VolumeWeightedAverage(s, 5, out, s.AdjClose); });
}
BENCHMARK(BM_VolumeWeightedAverage)->UseManualTime();

void BM_VolumeWeightedAverageOf(benchmark::State& state) {
  RunOnFullStoreAgainst(
      state, [](const BarStore& s, Series& out) { CalcVolumeWeightedAverageOf(s, 25, out, s.AdjHigh); },
      [](const BarStore& s, Series& out) { reference::VolumeWeightedAverage(s, 25, out, s.AdjHigh); });
}
BENCHMARK(BM_VolumeWeightedAverageOf)->UseManualTime();

// 15-bar windows about a 15-bar average, one per bar, as the Bollinger bands ask.
void BM_StdDevAround(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) {
    for (int i = 16; i <= BarCapacity; ++i)
      CalcStdDevAround(s.AdjClose, float(i - 14), float(i), out[i], 1000);
  });
}
BENCHMARK(BM_StdDevAround);

// 26-bar windows, one per bar, as the normal percentile asks.
void BM_StdDevOfRange(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) {
    for (int16_t i = 26; i <= BarCapacity; ++i)
      out[i] = CalcStdDevOfRange(int16_t(i - 25), i, s.AdjClose, 26);
  });
}
BENCHMARK(BM_StdDevOfRange);

void BM_NormalCdf(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore&, Series& out) {
    for (int i = 1; i <= BarCapacity; ++i) out[i] = CalcNormalCdf(float(i - 150) / 50);
  });
}
BENCHMARK(BM_NormalCdf);

// A 9-bar rank window per bar, as the rank correlation index sorts.
void BM_SortDescendingWithIndex(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) {
    Series keys, tags;
    for (int i = 9; i <= BarCapacity; ++i) {
      for (int p = 1; p <= 9; ++p) {
        keys[p] = s.AdjClose[i - 9 + p];
        tags[p] = float(p);
      }
      SortDescendingWithIndex(9, keys, tags);
      out[i] = tags[1];
    }
  });
}
BENCHMARK(BM_SortDescendingWithIndex);

void BM_SortDescendingWithIndexDbl(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) {
    SeriesD keys;
    Series tags;
    for (int i = 9; i <= BarCapacity; ++i) {
      for (int p = 1; p <= 9; ++p) {
        keys[p] = s.Volume[i - 9 + p];
        tags[p] = float(p);
      }
      SortDescendingWithIndexDbl(9, keys, tags);
      out[i] = tags[1];
    }
  });
}
BENCHMARK(BM_SortDescendingWithIndexDbl);

// One sort of the whole store's closes.
void BM_SortDescendingWithIndex300(benchmark::State& state) {
  const BarStore& s = FullBenchStore();
  Series keys, tags;
  for (auto _ : state) {
    for (int p = 1; p <= BarCapacity; ++p) {
      keys[p] = s.AdjClose[p];
      tags[p] = float(p);
    }
    SortDescendingWithIndex(BarCapacity, keys, tags);
    benchmark::DoNotOptimize(tags.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SortDescendingWithIndex300);

}  // namespace
}  // namespace deriza
