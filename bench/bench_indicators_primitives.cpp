// Each series primitive over a full store of 300 bars, with the periods its callers pass, against a plain
// single-pass loop over the same arrays. The deviations, the normal distribution and the sorts are timed
// as their callers use them: one call per bar of the store.
#include <benchmark/benchmark.h>

#include "bench_store.h"
#include "indicators/series_primitives.h"
#include "platform/numbers.h"

namespace deriza {
namespace {

// The baseline: one pass with a 32-bit running sum and a division per bar, as a simple average costs.
void BM_PlainLoop(benchmark::State& state) {
  const BarStore& s = FullBenchStore();
  Series out{};
  for (auto _ : state) {
    float sum = 0;
    for (int i = 1; i <= BarCapacity; ++i) {
      sum = F32(double(sum) + s.AdjClose[i]);
      out[i] = F32(double(sum) / 25);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainLoop);

// The same pass with a moving window's update evaluated in double and rounded once per bar: the serial
// chain that the averages' arithmetic prescribes, without any of the routines' range handling.
void BM_PlainLoopWindowUpdate(benchmark::State& state) {
  const BarStore& s = FullBenchStore();
  Series out{};
  for (auto _ : state) {
    float sum = 0;
    for (int i = 26; i <= BarCapacity; ++i) {
      sum = F32(double(sum) - s.AdjClose[i - 25] + s.AdjClose[i]);
      out[i] = F32(double(sum) / 25);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainLoopWindowUpdate);

void BM_MovingAverage(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) { CalcMovingAverage(s, 25, out, s.AdjClose); });
}
BENCHMARK(BM_MovingAverage);

void BM_MovingSum(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) { CalcMovingSum(s, 25, out, s.AdjClose); });
}
BENCHMARK(BM_MovingSum);

void BM_VolumeAverage(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) { CalcVolumeAverage(s, 25, out, s.Volume); });
}
BENCHMARK(BM_VolumeAverage);

void BM_ExpAverage(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) { CalcExpAverage(s, 5, s.AdjClose, out, 2, 12); });
}
BENCHMARK(BM_ExpAverage);

void BM_WeightedAverage(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) { CalcWeightedAverage(s, 10, 300, out, s.AdjClose, 10); });
}
BENCHMARK(BM_WeightedAverage);

void BM_VolumeWeightedAverage(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) { CalcVolumeWeightedAverage(s, 5, out); });
}
BENCHMARK(BM_VolumeWeightedAverage);

void BM_VolumeWeightedAverageOf(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) { CalcVolumeWeightedAverageOf(s, 25, out, s.AdjHigh); });
}
BENCHMARK(BM_VolumeWeightedAverageOf);

// 15-bar windows about a 15-bar average, one per bar, as the Bollinger bands ask.
void BM_StdDevAround(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) {
    for (int i = 16; i <= BarCapacity; ++i) CalcStdDevAround(s.AdjClose, float(i - 14), float(i), out[i], 1000);
  });
}
BENCHMARK(BM_StdDevAround);

// 26-bar windows, one per bar, as the normal percentile asks.
void BM_StdDevOfRange(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) {
    for (int16_t i = 26; i <= BarCapacity; ++i) out[i] = CalcStdDevOfRange(int16_t(i - 25), i, s.AdjClose, 26);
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
