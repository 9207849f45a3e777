// Each trend indicator over a full store of 300 bars, with the periods its callers pass, against a plain
// single-pass loop over the same arrays.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <filesystem>

#include "bench_references.h"
#include "bench_store.h"
#include "indicators/trend_indicators.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace deriza {
namespace {

// The baseline: one pass over two series with one 64-bit expression per bar, as a deviation costs.
void BM_PlainLoop(benchmark::State& state) {
  const BarStore& s = FullBenchStore();
  Series out{};
  for (auto _ : state) {
    // The difference and the division run in double and F32 narrows only the end result: a close
    // of 110 on an open of 100 gives 10.
    for (int i = 1; i <= BarCapacity; ++i)
      out[i] = F32((double(s.AdjClose[i]) - s.AdjOpen[i]) / s.AdjOpen[i] * 100);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainLoop);

// The same pass to the store's LastBar, a bound known only at run time as in every routine.
void BM_PlainLoopToLastBar(benchmark::State& state) {
  const BarStore& s = FullBenchStore();
  Series out{};
  for (auto _ : state) {
    // Converted once per iteration inside the timed region, so the loop compares plain integers
    // and the cost of fetching the bound is counted.
    const int last = static_cast<int>(s.LastBar);
    for (int i = 1; i <= last; ++i) out[i] = F32((double(s.AdjClose[i]) - s.AdjOpen[i]) / s.AdjOpen[i] * 100);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainLoopToLastBar);

// Built on the first call and kept for the whole process, so the deviation benchmarks time only
// the deviation once the average exists. Zero-filling the series first gives a defined value to
// bars the averaging leaves unwritten.
const Series& Average25() {
  static const Series avg = [] {
    Series a{};
    CalcMovingAverage(FullBenchStore(), 25, a, FullBenchStore().AdjClose);
    return a;
  }();
  return avg;
}

// Built once like Average25; its 5 has to agree with the period BM_HighLowDeviation passes beside
// it.
const Series& Vwma5() {
  static const Series avg = [] {
    Series a{};
    CalcVolumeWeightedAverage(FullBenchStore(), 5, a);
    return a;
  }();
  return avg;
}

void BM_Momentum(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) { CalcMomentum(s, 10, out); });
}
BENCHMARK(BM_Momentum);

void BM_RateOfChange(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) { CalcRateOfChange(s, 10, out, s.AdjClose); });
}
BENCHMARK(BM_RateOfChange);

void BM_DeviationPct(benchmark::State& state) {
  // The 25 passed here repeats the averaging period of Average25, and bar 25 is the first with a
  // full window (bars 1 to 25). Change the two together.
  RunOnFullStore(
      state, [](const BarStore& s, Series& out) { CalcDeviationPct(s, 25, s.AdjClose, Average25(), out); });
}
BENCHMARK(BM_DeviationPct);

void BM_DeviationPctFromFirst(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) {
    CalcDeviationPctFromFirst(s, 25, s.AdjClose, Average25(), out);
  });
}
BENCHMARK(BM_DeviationPctFromFirst);

void BM_HighLowDeviation(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) { CalcHighLowDeviation(s, 5, Vwma5(), out); });
}
BENCHMARK(BM_HighLowDeviation);

void BM_RegressionSlope(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) { CalcRegressionSlope(s, 13, out, s.AdjClose); });
}
BENCHMARK(BM_RegressionSlope);

void BM_TrendRate(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) { CalcTrendRate(s, 13, out, s.AdjClose); });
}
BENCHMARK(BM_TrendRate);

void BM_VolumeTrendRate(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) { CalcVolumeTrendRate(s, 13, out, s.Volume); });
}
BENCHMARK(BM_VolumeTrendRate);

// Against the reference loops (bench_references.h): the counter "ratio" is the routine's time over theirs.
void BM_BollingerBands(benchmark::State& state) {
  // The runner hands over just one output series, so the two bands live here and are captured by
  // reference; the routine and the reference loop write to the same arrays.
  Series upper{}, lower{};
  RunOnFullStoreAgainst(
      state,
      [&](const BarStore& s, Series& out) {
        CalcBollingerBands(s, 15, 15, 2, upper, lower, s.AdjClose, out);
      },
      [&](const BarStore& s, Series& out) {
        reference::BollingerBands(s, 15, 15, 2, upper, lower, s.AdjClose, out);
      });
}
// An iteration covers the routine and its reference, so the time reported is the one set by hand,
// not the span of the whole iteration.
BENCHMARK(BM_BollingerBands)->UseManualTime();

void BM_VwmaOscillator(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) { CalcVwmaOscillator(s, out, 13, 26); });
}
BENCHMARK(BM_VwmaOscillator);

void BM_TurnoverOscillator(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) { CalcTurnoverOscillator(s, out, 13, 26); });
}
BENCHMARK(BM_TurnoverOscillator);

void BM_Macd(benchmark::State& state) {
  Series signal{};
  RunOnFullStoreAgainst(
      state, [&](const BarStore& s, Series& out) { CalcMacd(s, 5, 20, 9, out, signal); },
      [&](const BarStore& s, Series& out) { reference::Macd(s, 5, 20, 9, out, signal); });
}
BENCHMARK(BM_Macd)->UseManualTime();

void BM_PriorAverageBand(benchmark::State& state) {
  Series prev{}, upper{}, lower{};
  RunOnFullStore(
      state, [&](const BarStore& s, Series& out) { CalcPriorAverageBand(s, 3, prev, upper, lower, out); });
}
BENCHMARK(BM_PriorAverageBand);

void BM_RoundedSlope(benchmark::State& state) {
  RunOnFullStore(state, [](const BarStore& s, Series& out) { CalcRoundedSlope(s, 15, out, s.AdjClose); });
}
BENCHMARK(BM_RoundedSlope);

void BM_AverageRateOfChange(benchmark::State& state) {
  // Static storage lets the lambda below use the table without a capture. The column, 71, has to
  // match the last argument of the call.
  static IndicatorParamTable params{};
  params[0][71] = 1;
  params[1][71] = 12;
  RunOnFullStore(state,
                 [](const BarStore& s, Series& out) { CalcAverageRateOfChange(s, 1, params, out, 71); });
}
BENCHMARK(BM_AverageRateOfChange);

// Includes reading the other security's 300-bar price file (from the page cache).
void BM_SpreadToOtherCode(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "bench_indicators_trend";
  std::filesystem::create_directories(folder / "d" / "1");
  const BarStore& full = FullBenchStore();
  for (int i = 1; i <= BarCapacity; ++i) {
    // Each record starts zeroed, so the bytes past the volume, which ends at offset 24, stay 0;
    // among them is the two-byte split percentage that bench_marketdata.cpp decodes at 24.
    std::array<std::byte, PriceRecordLength> rec{};
    StoreF32(rec, 0, full.RawOpen[i]);
    StoreF32(rec, 4, full.RawHigh[i]);
    StoreF32(rec, 8, full.RawLow[i]);
    // A tenth below the store's close, 1000 becoming 900, so that the two securities differ.
    StoreF32(rec, 12, full.RawClose[i] * 0.9f);
    StoreF64(rec, 16, full.Volume[i]);
    // Bars count from 1 but records from 0: bar 1 goes to offset 0, bar 300 to 299 record lengths.
    // The file name carries the code 1301 that the timed call asks for.
    WriteBytesAt(folder / "d" / "1" / "d1301", uint64_t(i - 1) * PriceRecordLength, rec);
  }
  // A copy, because the folder and period have to be set while the shared store stays as the other
  // benchmarks expect it.
  BarStore s = full;
  s.DataFolder = folder.string() + "/";
  s.BarPeriod = PeriodDaily;
  Series out{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(CalcSpreadToOtherCode(s, 1301, s.AdjClose, out));
    benchmark::ClobberMemory();
  }
  // Has to wait for the end of the loop, since the timed calls read from this folder.
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SpreadToOtherCode);

}  // namespace
}  // namespace deriza
