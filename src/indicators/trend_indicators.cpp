#include "indicators/trend_indicators.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "indicators/lanes.h"
#include "indicators/plain_forms.h"
#include "platform/numbers.h"

namespace deriza {

namespace {

// Deviation of Price from Avg in %, from bar first + N - 1; no first bar (an empty series) writes nothing.
// The average is not tested: an average of 0 is a fault.
FaultReport DeviationFrom(const BarStore& s, int first, float N, std::span<const float> Price,
                          std::span<const float> Avg, std::span<float> Out, OnFault rule) {
  const int n = BarIndex(N);
  if (n < 1 || first < 0) return FaultReport::None;
  const int last = LastBarWithin(s, Price, Avg, Out);
  FaultGuard guard(rule);
  for (int i = first + n - 1; i <= last; ++i) {
    const double avg = Avg[i];
    if (!guard.Store(Out[i], avg, [&] { return (double(Price[i]) - avg) / avg * 100; })) break;
  }
  return guard.Report();
}

template <typename T>
int FirstNonZero(std::span<const T> cells) {
  for (int t = 1; t <= LastCell(cells); ++t) {
    if (cells[t] != 0) return t;
  }
  return -1;
}

// The window sums of the least-squares line through the N bars ending at each bar from FirstBar + N - 1;
// `finish` turns the sums into the bar's value, or declines when its divisor is 0.
template <typename T, typename Finish>
void FittedLine(const BarStore& s, float N, std::span<float> Out, std::span<const T> Src, Finish finish) {
  const int n = BarIndex(N);
  if (n < 1) return;
  const int from = std::max(BarIndex(double(s.FirstBar) + N - 1), n - 1);
  const int last = LastBarWithin(s, Out, Src);
  for (int d = from; d <= last; ++d) {
    float sx = 0;
    float stx = 0;
    for (int t = 1; t <= n; ++t) {
      const T v = Src[d - n + t];
      sx = F32(double(sx) + v);
      stx = F32(double(stx) + double(t) * v);
    }
    const double rise = 12 * double(stx) - (double(N) + 1) * 6 * sx;
    finish(Out[d], rise, sx);
  }
}

// Simple average of the turnover (volume x adjusted close) over N bars, summed from bar 1 whatever FirstBar
// is.
void TurnoverAverage(const BarStore& s, float N, Series& avg) {
  const int n = BarIndex(N);
  if (n < 1 || n > BarCapacity + 1) return;
  float turnover = 0;
  for (int t = 1; t <= n; ++t) turnover = F32(double(turnover) + s.Volume[t] * s.AdjClose[t]);
  avg[n] = F32(double(turnover) / N);
  const int last = LastBarWithin(s);
  for (int i = n + 1; i <= last; ++i) {
    turnover = F32(double(turnover) - s.Volume[i - n] * s.AdjClose[i - n] + s.Volume[i] * s.AdjClose[i]);
    avg[i] = F32(double(turnover) / N);
  }
}

// Short against long average in % on the bars that trade, smoothed by 1/3 from LongN + FirstBar - 1. A
// long average of 0 leaves its bar out where the oscillator tests it (testsLong) and is a fault where it
// does not; under OnFault::Stop a fault ends the oscillator before it writes Out.
FaultReport SmoothedSpread(const BarStore& s, const Series& shortAvg, const Series& longAvg, float LongN,
                           std::span<float> Out, bool testsLong, FaultGuard& guard) {
  Series spread{};
  const int last = LastBarWithin(s);
  for (int i = std::max(BarIndex(LongN), 0); i <= last; ++i) {
    const bool trades = s.RawOpen[i] != 0 || s.RawClose[i] != 0;
    const double avg = longAvg[i];
    if (!trades || (testsLong && avg == 0)) continue;
    if (!guard.Store(spread[i], avg, [&] { return (double(shortAvg[i]) - avg) / avg * 100; }))
      return guard.Report();
  }
  CalcExpAverage(s, LongN, spread, Out, 1, 2);
  return guard.Report();
}

}  // namespace

void CalcMomentum(const BarStore& s, float N, std::span<float> Out) {
  const int n = BarIndex(N);
  if (n < 1) return;
  const int last = LastBarWithin(s, Out);
  for (int i = n + 1; i <= last; ++i) Out[i] = F32(double(s.AdjClose[i]) - s.AdjClose[i - n]);
}

void CalcRateOfChange(const BarStore& s, float N, std::span<float> Out, std::span<const float> Src) {
  const int n = BarIndex(N);
  if (n < 1) return;
  const int last = LastBarWithin(s, Out, Src);
  for (int i = n + 1; i <= last; ++i) {
    const float base = Src[i - n];
    if (base != 0) Out[i] = F32((double(Src[i]) - base) / base * 100);
  }
}

FaultReport CalcDeviationPct(const BarStore& s, float N, std::span<const float> Price,
                             std::span<const float> Avg, std::span<float> Out, OnFault rule) {
  return DeviationFrom(s, FirstNonZero(std::span<const float>(s.RawClose)), N, Price, Avg, Out, rule);
}

void CalcDeviationPctFromFirst(const BarStore& s, float N, std::span<const float> Price,
                               std::span<const float> Avg, std::span<float> Out) {
  DeviationFrom(s, FirstNonZero(Price), N, Price, Avg, Out, OnFault::SkipBar);
}

void CalcHighLowDeviation(const BarStore& s, float Start, std::span<const float> Avg, std::span<float> Out) {
  const int last = LastBarWithin(s, Avg, Out);
  for (int i = std::max(BarIndex(Start), 0); i <= last; ++i) {
    const double avg = Avg[i];
    if (avg == 0) continue;
    const float extreme = avg < s.AdjClose[i] ? s.AdjHigh[i] : s.AdjLow[i];
    Out[i] = F32((extreme - avg) / avg * 100);
  }
}

void CalcRegressionSlope(const BarStore& s, float N, std::span<float> Out, std::span<const float> Src) {
  const double spread = double(N) * N * N - N;  // 0 for a single bar: no slope
  FittedLine(s, N, Out, Src, [spread](float& out, double rise, float) {
    if (spread != 0) out = F32(rise / spread * 100);
  });
}

namespace {
template <typename T>
void TrendRate(const BarStore& s, float N, std::span<float> Out, std::span<const T> Src) {
  FittedLine(s, N, Out, Src, [N](float& out, double rise, float sx) {
    if (sx != 0) out = F32(rise / ((double(N) + 1) * sx) * 100);
  });
}
}  // namespace

void CalcTrendRate(const BarStore& s, float N, std::span<float> Out, std::span<const float> Src) {
  TrendRate(s, N, Out, Src);
}

void CalcVolumeTrendRate(const BarStore& s, float N, std::span<float> Out, std::span<const double> Src) {
  TrendRate(s, N, Out, Src);
}

namespace {

// CalcStdDevAround of the n bars ending at each bar i = from .. to about Mean(i), into Result(i).
void DeviationsAround(std::span<const float> Src, int n, int from, int to, std::span<const float> Mean,
                      std::span<float> Result) {
  for (int i = from; i <= to; ++i) CalcStdDevAround(Src, float(i - n + 1), float(i), Result[i], Mean[i]);
}

// DeviationsAround in the same bits for as many bars from .. to as come in blocks of sixteen: the first bar
// it leaves. Each window's 32-bit sum of squares is a chain of its own: sixteen windows side by side, two to
// a lane pair, every lane the same operations as one window alone (a 32-bit sum held as the double it
// converts to, rounded to 32 bits at each addition).
int DeviationsAroundFast(std::span<const float> Src, int n, int from, int to, std::span<const float> Mean,
                         std::span<float> Result) {
  constexpr int Pairs = 8;
  std::array<double, IndicatorCapacity + 1> wide;  // the values as doubles, converted once
  ForPairs(std::max(from - n + 1, 0), to,
           [&](auto lanes, int t) { Store(&wide[t], Wide(Load<decltype(lanes)>(&Src[t]))); });
  int i = from;
  for (; i + 2 * Pairs - 1 <= to; i += 2 * Pairs) {
    F64x2 mean[Pairs], squares[Pairs] = {};
    for (int q = 0; q < Pairs; ++q) mean[q] = Wide(Load<F64x2>(&Mean[i + 2 * q]));
    for (int t = 1 - n; t <= 0; ++t) {
#pragma GCC unroll 8
      for (int q = 0; q < Pairs; ++q) {
        const F64x2 d = Load<F64x2>(&wide[i + 2 * q + t]) - mean[q];
        squares[q] = Wide(Narrow(squares[q] + d * d));
      }
    }
    for (int q = 0; q < Pairs; ++q)
      Store(&Result[i + 2 * q], Narrow(Sqrt(Wide(Narrow(squares[q] / double(n))))));
  }
  return i;
}

template <Path F>
void BollingerBands(const BarStore& s, float MaN, float SdN, float K, std::span<float> Upper,
                    std::span<float> Lower, std::span<const float> Src, std::span<float> Avg) {
  const int maN = BarIndex(MaN);
  const int sdN = BarIndex(SdN);
  if (maN < 1 || sdN < 1) return;
  (F == Path::Fast ? CalcMovingAverage : detail::CalcMovingAveragePlain)(s, MaN, Avg, Src);
  const int from = std::max(maN, sdN) + 1;
  const int last = LastBarWithin(s, Upper, Lower, Src, Avg);
  Series deviation{};
  if (SdN == float(sdN)) {
    const int rest = F == Path::Fast ? DeviationsAroundFast(Src, sdN, from, last, Avg, deviation) : from;
    DeviationsAround(Src, sdN, rest, last, Avg, deviation);  // windows of sdN bars each
  } else {
    for (int i = from; i <= last; ++i)
      CalcStdDevAround(Src, F32(double(i) - SdN + 1), float(i), deviation[i], Avg[i]);
  }
  for (int i = from; i <= last; ++i) {
    Upper[i] = F32(double(Avg[i]) + double(deviation[i]) * K);
    Lower[i] = F32(double(Avg[i]) - double(deviation[i]) * K);
  }
}

}  // namespace

void CalcBollingerBands(const BarStore& s, float MaN, float SdN, float K, std::span<float> Upper,
                        std::span<float> Lower, std::span<const float> Src, std::span<float> Avg) {
  BollingerBands<Path::Fast>(s, MaN, SdN, K, Upper, Lower, Src, Avg);
}

namespace detail {
void CalcBollingerBandsPlain(const BarStore& s, float MaN, float SdN, float K, std::span<float> Upper,
                             std::span<float> Lower, std::span<const float> Src, std::span<float> Avg) {
  BollingerBands<Path::Plain>(s, MaN, SdN, K, Upper, Lower, Src, Avg);
}
}  // namespace detail

FaultReport CalcVwmaOscillator(const BarStore& s, std::span<float> Out, float ShortN, float LongN,
                               OnFault rule) {
  if (BarIndex(ShortN) < 1 || BarIndex(LongN) < 1) return FaultReport::None;
  Series shortAvg{}, longAvg{};
  FaultGuard guard(rule);
  if (!guard.Absorb(CalcVolumeWeightedAverage(s, ShortN, shortAvg, rule)) ||
      !guard.Absorb(CalcVolumeWeightedAverage(s, LongN, longAvg, rule)))
    return guard.Report();
  return SmoothedSpread(s, shortAvg, longAvg, LongN, Out, true, guard);
}

FaultReport CalcTurnoverOscillator(const BarStore& s, std::span<float> Out, float ShortN, float LongN,
                                   OnFault rule) {
  if (BarIndex(ShortN) < 1 || BarIndex(LongN) < 1) return FaultReport::None;
  Series shortAvg{}, longAvg{};
  TurnoverAverage(s, ShortN, shortAvg);
  TurnoverAverage(s, LongN, longAvg);
  FaultGuard guard(rule);
  return SmoothedSpread(s, shortAvg, longAvg, LongN, Out, false, guard);
}

void CalcMacd(const BarStore& s, float ShortN, float LongN, float SigN, std::span<float> Macd,
              std::span<float> Signal) {
  if (BarIndex(ShortN) < 1 || BarIndex(LongN) < 1 || BarIndex(SigN) < 1) return;
  Series shortAvg{}, shortSmooth{}, longAvg{}, longSmooth{};
  CalcMovingAverage(s, ShortN, shortAvg, s.RawClose);
  CalcExpAverage(s, ShortN, shortAvg, shortSmooth, 2, ShortN);
  CalcMovingAverage(s, LongN, longAvg, s.RawClose);
  CalcExpAverage(s, LongN, longAvg, longSmooth, 2, LongN);
  const int last = LastBarWithin(s, Macd);
  for (int i = std::max(BarIndex(double(s.FirstBar) + LongN), 0); i <= last; ++i) {
    Macd[i] = F32(double(shortSmooth[i]) - longSmooth[i]);
  }
  CalcMovingAverage(s, SigN, Signal, Macd);
}

ReadResult CalcSpreadToOtherCode(BarStore& s, float Code, std::span<const float> Src, std::span<float> Out) {
  Series open{}, high{}, low{}, close{};
  SeriesD volume{};
  SeriesI16 split{};
  const ReadResult read = ReadPriceFileInto(s, Code, open, high, low, close, volume, split);
  // A file that is not there has no closes: subtracting zeros would pass Src off as a spread.
  if (read.NothingRead()) return read;
  const int last = LastBarWithin(s, Src, Out);
  for (int i = 1; i <= last; ++i) Out[i] = F32(double(Src[i]) - close[i]);
  return read;
}

void CalcPriorAverageBand(const BarStore& s, float N, std::span<float> Prev, std::span<float> Upper,
                          std::span<float> Lower, std::span<float> Avg) {
  const int n = BarIndex(N);
  if (n < 1) return;
  const int last = LastBarWithin(s, Prev, Upper, Lower, Avg);
  for (int i = n; i <= last; ++i) {
    float sum = 0;
    for (int t = std::max(i - n, 1); t < i; ++t)
      sum = F32(double(sum) + s.RawClose[t]);  // slot 0 holds no bar
    Avg[i] = F32(double(sum) / N);
    if (i == n) continue;
    Prev[i] = Avg[i - 1];
    const bool rising = Avg[i] >= Prev[i];
    Upper[i] = rising ? Avg[i] : Prev[i];
    Lower[i] = rising ? Prev[i] : Avg[i];
  }
}

void CalcRoundedSlope(const BarStore& s, float N, std::span<float> Out, std::span<const float> Src) {
  const int n = BarIndex(N);
  if (n < 1) return;
  const int last = LastBarWithin(s, Out, Src);
  for (int j = n + 1; j <= last; ++j) {
    float barSum = 0;
    float valueSum = 0;
    for (int t = j - n + 1; t <= j; ++t) {
      barSum = F32(double(barSum) + t);
      valueSum = F32(double(valueSum) + Src[t]);
    }
    const float c = F32(double(barSum) / N);
    const float m = F32(double(valueSum) / N);
    float sxx = 0;
    float sxy = 0;
    for (int t = j - n + 1; t <= j; ++t) {
      const double dt = double(t) - c;
      sxx = F32(double(sxx) + dt * dt);
      sxy = F32(double(sxy) + (double(Src[t]) - m) * dt);
    }
    if (sxx != 0) Out[j] = F32(std::floor((double(sxy) / sxx + 0.05) * 10) / 10);
  }
}

void CalcAverageRateOfChange(const BarStore& s, float Mode, const IndicatorParamTable& Params,
                             std::span<float> Out, int16_t Column) {
  if (Column < 0 || Column >= ParamColumnCount) return;
  const float N = Params[0][Column];
  const float M = Params[1][Column];
  const int n = BarIndex(N);
  const int m = BarIndex(M);
  if (n < 1 || m < 1) return;

  Series average{}, rate{};
  const int lastBar = LastBarWithin(s);
  for (int i = n; i <= lastBar; ++i) {
    float sum = 0;
    for (int t = i - n + 1; t <= i; ++t) sum = F32(double(sum) + s.AdjClose[t]);
    average[i] = F32(double(sum) / N);
  }
  for (int i = m + 1; i <= lastBar; ++i) {
    if (average[i - m] != 0) rate[i] = F32((double(average[i]) / average[i - m] - 1) * 100);
  }
  const bool weighted = Mode == 1;
  const int last = LastBarWithin(s, Out);
  for (int i = m + 1; i <= last; ++i) {
    float sum = 0;
    for (int k = 1; k <= m; ++k) {
      const float r = rate[i - m + k];
      sum = weighted ? F32(double(sum) + double(k) * r) : F32(double(sum) + r);
    }
    Out[i] = F32(double(sum) / M);  // the weighted sum too is divided by M, not by the sum of the weights
  }
}

}  // namespace deriza
