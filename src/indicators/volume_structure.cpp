#include "indicators/volume_structure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "indicators/series_primitives.h"
#include "platform/numbers.h"

namespace deriza {
namespace {

constexpr std::size_t kStoreSize = std::tuple_size_v<Series>;
constexpr float kRollingLowStart = 99999;  // the rolling low starts here, so lows above it give 99999
constexpr double kNoVolume = 0.000001;     // stands in for falling and unchanged volume when both are 0

// The highest index that every array in the list has (arrays beyond a million cells count as that long,
// which keeps the index arithmetic in int).
int Top(std::initializer_list<std::size_t> sizes) {
  constexpr std::size_t kLongest = 1 << 20;
  return static_cast<int>(std::min(std::min(sizes), kLongest)) - 1;
}

int LastBarOf(const BarStore& s) {
  return BarIndex(s.LastBar);
}

// The balance tests its window's total (testsTotal: a bar of total 0 is left out) or faults on a total of 0.
template <typename T>
FaultReport Balance(const BarStore& s, float Start, std::span<float> Out, float N, std::span<const T> Src,
                    bool testsTotal, OnFault rule) {
  const int n = BarIndex(N);
  if (n < 1) return FaultReport::None;
  const int last = std::min(LastBarOf(s), Top({Out.size(), Src.size(), kStoreSize}));
  FaultGuard guard(rule);
  for (int i = std::max(BarIndex(Start), n - 1); i <= last; ++i) {
    double up = 0, down = 0, total = 0;
    for (int t = i - n + 1; t <= i; ++t) {
      const double v = Src[t];  // read when used: Src may be the output array itself
      if (s.AdjOpen[t] < s.AdjClose[t]) up += v;
      if (s.AdjOpen[t] >= s.AdjClose[t]) down += v;  // an unchanged candle counts as falling
      total += v;
    }
    if (testsTotal && total == 0) continue;
    if (!guard.Store(Out[i], total, [&] { return (up - down) / total * 100; })) break;
  }
  return guard.Report();
}

// Highest h and lowest l of bars from .. to, started from bar from, written into bar i of the outputs.
void Channel(std::span<const float> h, std::span<const float> l, int from, int to, std::span<float> outHigh,
             std::span<float> outLow, int i) {
  float high = h[from], low = l[from];
  for (int t = from + 1; t <= to; ++t) {
    high = std::max(high, h[t]);  // a later value replaces only when strictly higher (lower)
    low = std::min(low, l[t]);
  }
  outHigh[i] = high;
  outLow[i] = low;
}

float MeanOf(const Series& src, int from, int to, float N) {
  float sum = 0;
  for (int t = from; t <= to; ++t) sum = F32(double(sum) + src[t]);
  return F32(sum / N);
}

// Reference prices of the shifted candle, by kind (index 0 and kinds beyond the table leave Ref alone).
using ReferencePrice = float (*)(const BarStore&, int);
constexpr std::array<ReferencePrice, 7> kReferenceKinds = {
    nullptr,
    [](const BarStore& s, int k) { return s.AdjOpen[k]; },
    [](const BarStore& s, int k) { return s.AdjHigh[k]; },
    [](const BarStore& s, int k) { return s.AdjLow[k]; },
    [](const BarStore& s, int k) { return s.AdjClose[k]; },
    [](const BarStore& s, int k) {  // middle of the range
      const float half = F32((double(s.AdjHigh[k]) - s.AdjLow[k]) / 2);
      return F32(double(s.AdjLow[k]) + half);
    },
    [](const BarStore& s, int k) {  // middle of the body
      const float half = F32(std::fabs(double(s.AdjOpen[k]) - s.AdjClose[k]) / 2);
      return F32(double(std::min(s.AdjOpen[k], s.AdjClose[k])) + half);
    },
};

ReferencePrice ReferenceKind(float Kind) {
  // A kind is a code: only the exact whole numbers of the table select a price.
  constexpr float kLastKind = kReferenceKinds.size() - 1;
  if (!(Kind >= 1 && Kind <= kLastKind) || Kind != std::floor(Kind)) return nullptr;
  return kReferenceKinds[static_cast<std::size_t>(Kind)];
}

}  // namespace

FaultReport CalcVolumeBalance(const BarStore& s, float Start, std::span<float> Out, float N,
                              std::span<const double> Vol, OnFault rule) {
  return Balance(s, Start, Out, N, Vol, false, rule);
}

void CalcSeriesBalance(const BarStore& s, float Start, std::span<float> Out, float N,
                       std::span<const float> Src) {
  Balance(s, Start, Out, N, Src, true, OnFault::SkipBar);
}

void CalcUpDownVolumeRatio(const BarStore& s, float N, std::span<float> Out) {
  const int n = BarIndex(N);
  if (n < 1) return;
  const int last = std::min(LastBarOf(s), Top({Out.size(), kStoreSize}));
  if (n + 1 > last) return;
  // Each bar's volume split by its close against the bar before, once for all the windows that hold it;
  // the window sums then add without branches (adding 0 leaves a sum as it was).
  std::array<double, kStoreSize> rising{}, falling{}, unchanged{};
  for (int t = 2; t <= last; ++t) {
    const float before = s.AdjClose[t - 1], now = s.AdjClose[t];
    rising[t] = before < now ? s.Volume[t] : 0;
    falling[t] = before > now ? s.Volume[t] : 0;
    unchanged[t] = before == now ? s.Volume[t] : 0;
  }
  for (int i = n + 1; i <= last; ++i) {
    double up = 0, down = 0, same = 0;
    for (int t = i - n + 1; t <= i; ++t) {
      up += rising[t];
      down += falling[t];
      same += unchanged[t];
    }
    if (down + same == 0) down = same = kNoVolume;
    const double divisor = down + same / 2;
    if (divisor != 0) Out[i] = F32((up + same / 2) / divisor * 100);
  }
}

void CalcVolumeSurge(const BarStore& s, float N, std::span<float> Out) {
  const int n = BarIndex(N);
  const int last = std::min(LastBarOf(s), Top({Out.size(), kStoreSize}));
  if (n < 1 || n >= last) return;
  double sum = 0;
  for (int t = 1; t <= n; ++t) sum += s.Volume[t];
  float average = F32(sum / N);  // the 32-bit average of the N bars before bar j
  for (int j = n + 1; j <= last; ++j) {
    if (average != 0) Out[j] = F32(s.Volume[j] / average);
    sum = sum - s.Volume[j - n] + s.Volume[j];
    average = F32(sum / N);
  }
}

void CalcVolumePerRange(const BarStore& s, float N, std::span<float> Raw, std::span<float> Avg) {
  const int lastBar = LastBarOf(s);
  for (int i = 1, last = std::min(lastBar, Top({Raw.size(), kStoreSize})); i <= last; ++i) {
    // The zero test is on the 32-bit range, the division on the exact one.
    const double range = double(s.AdjHigh[i]) - s.AdjLow[i];
    if (F32(range) != 0) Raw[i] = F32(s.Volume[i] / range);
  }
  const int n = BarIndex(N);
  if (n < 1) return;
  // The first average is written even when the period reaches past the last bar.
  const int last = std::min(std::max(lastBar, n), Top({Raw.size(), Avg.size()}));
  for (int i = n; i <= last; ++i) {
    float sum = 0;
    for (int t = i - n + 1; t <= i; ++t) sum = F32(double(sum) + Raw[t]);
    Avg[i] = F32(sum / N);
  }
}

void CalcPriorHighLow(const BarStore& s, float N, std::span<float> OutHigh, std::span<float> OutLow,
                      std::span<const float> Hi, std::span<const float> Lo) {
  const int n = BarIndex(N);
  if (n < 1) return;
  const int last =
      std::min({LastBarOf(s), Top({OutHigh.size(), OutLow.size()}), Top({Hi.size(), Lo.size()}) + 1});
  for (int i = std::max(BarIndex(double(s.FirstBar) + N), n); i <= last; ++i)
    Channel(Hi, Lo, i - n, i - 1, OutHigh, OutLow, i);
}

void CalcProjectedHighLow(const BarStore& s, float N, std::span<float> OutHigh, std::span<float> OutLow,
                          std::span<const float> Hi, std::span<const float> Lo) {
  const int n = BarIndex(N);
  const int inputTop = std::min(Top({Hi.size(), Lo.size()}), IndicatorCapacity);
  if (n < 1 || inputTop < 0) return;
  const int lastBar = std::clamp(LastBarOf(s), 0, inputTop);
  const int last = std::min({lastBar + n + 1, IndicatorCapacity, Top({OutHigh.size(), OutLow.size()})});
  Line h{}, l{};  // the bars to come repeat the last bar's high and low
  for (int t = 1; t <= last; ++t) {
    h[t] = Hi[std::min(t, lastBar)];
    l[t] = Lo[std::min(t, lastBar)];
  }
  for (int i = std::max(BarIndex(double(s.FirstBar) + N), n); i <= last; ++i)
    Channel(h, l, i - n, i - 1, OutHigh, OutLow, i);
}

void CalcRollingCandles(const BarStore& s, float N, std::span<float> O, std::span<float> H,
                        std::span<float> L, std::span<float> C) {
  const int n = BarIndex(N);
  if (n < 1) return;
  const int last = std::min(LastBarOf(s), Top({O.size(), H.size(), L.size(), C.size(), kStoreSize}));
  for (int i = n; i <= last; ++i) {
    float high = 0, low = kRollingLowStart;
    for (int t = i - n + 1; t <= i; ++t) {
      high = std::max(high, s.AdjHigh[t]);
      low = std::min(low, s.AdjLow[t]);
    }
    O[i] = s.AdjOpen[i - n + 1];
    H[i] = high;
    L[i] = low;
    C[i] = s.AdjClose[i];
  }
}

void CalcAverageCandles(const BarStore& s, float N, std::span<float> O, std::span<float> H,
                        std::span<float> L, std::span<float> C) {
  const int n = BarIndex(N);
  if (n < 1) return;
  const int last = std::min(LastBarOf(s), Top({O.size(), H.size(), L.size(), C.size(), kStoreSize}));
  for (int i = n; i <= last; ++i) {
    O[i] = MeanOf(s.AdjOpen, i - n + 1, i, N);
    H[i] = MeanOf(s.AdjHigh, i - n + 1, i, N);
    L[i] = MeanOf(s.AdjLow, i - n + 1, i, N);
    C[i] = MeanOf(s.AdjClose, i - n + 1, i, N);
  }
}

void CalcShiftedReference(const BarStore& s, float N, std::span<float> Open, std::span<float> Upper,
                          std::span<float> Lower, std::span<float> Ref, float Kind) {
  const int n = BarIndex(N);
  if (n < 1) return;
  const ReferencePrice reference = ReferenceKind(Kind);
  const int last =
      std::min(LastBarOf(s), Top({Open.size(), Upper.size(), Lower.size(), Ref.size(), kStoreSize}));
  for (int i = n + 1; i <= last; ++i) {
    if (reference) Ref[i] = reference(s, i - n);
    Open[i] = s.AdjOpen[i];
    const bool openOnTop = Open[i] >= Ref[i];
    const float top = openOnTop ? Open[i] : Ref[i], bottom = openOnTop ? Ref[i] : Open[i];
    Upper[i] = top;
    Lower[i] = bottom;
  }
}

}  // namespace deriza
