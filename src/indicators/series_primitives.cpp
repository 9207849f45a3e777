#include "indicators/series_primitives.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/numbers.h"

namespace deriza {

namespace {

// The simple moving average without its division is the moving sum; both run over the fixed bars 1..300.
template <bool Average>
void MovingSumOrAverage(float N, std::span<float> Out, std::span<const float> Src) {
  const int n = BarIndex(N);
  if (n < 1 || n > LastCell(Out) || n > LastCell(Src)) return;
  const auto result = [N](float sum) { return Average ? F32(double(sum) / N) : sum; };
  float sum = 0;
  for (int t = 1; t <= n; ++t) sum = F32(double(sum) + Src[t]);
  Out[n] = result(sum);
  const int last = std::min({BarCapacity, LastCell(Out), LastCell(Src)});
  for (int j = n + 1; j <= last; ++j) {
    sum = F32(double(sum) - Src[j - n] + Src[j]);
    Out[j] = result(sum);
  }
}

// Volume-weighted average of Price; the product sum is 64-bit for the close and 32-bit for any other series.
template <bool WideProductSum>
FaultReport VolumeWeighted(const BarStore& s, float N, std::span<float> Out, std::span<const float> Price,
                           OnFault rule) {
  using ProductSum = std::conditional_t<WideProductSum, double, float>;
  const int n = BarIndex(N);
  const float lastOfFirstWindow = F32(double(N) + s.FirstBar - 1);
  if (n < 1 || lastOfFirstWindow > s.LastBar) return FaultReport::None;
  const int first = BarIndex(s.FirstBar);
  const int f = BarIndex(lastOfFirstWindow);
  const std::span<const double> volume(s.Volume);
  const int last = std::min({BarIndex(s.LastBar), LastCell(Out), LastCell(Price), LastCell(volume)});
  if (first < 0 || f - n + 1 < 0 || f > last) return FaultReport::None;

  FaultGuard guard(rule);
  const auto store = [&Out, &guard](int bar, ProductSum p, float v) {
    return guard.Store(Out[bar], v, [=] { return double(p) / v; });  // a window without volume has no average
  };
  ProductSum p = 0;
  float v = 0;
  for (int t = first; t <= f; ++t) {
    p = ProductSum(double(p) + double(Price[t]) * volume[t]);
    v = F32(double(v) + volume[t]);
  }
  if (!store(f, p, v)) return guard.Report();
  for (int j = f + 1; j <= last; ++j) {
    p = ProductSum(double(p) - double(Price[j - n]) * volume[j - n] + double(Price[j]) * volume[j]);
    v = F32(double(v) - volume[j - n] + volume[j]);
    if (!store(j, p, v)) break;
  }
  return guard.Report();
}

template <typename Key>
void SortDescending(float N, std::span<Key> Keys, std::span<float> Tags) {
  int lo = 1;
  int hi = std::min({int{CInt16(N)}, LastCell(Keys), LastCell(Tags)});
  if (hi <= lo) return;  // a single key is in order; an empty range must not start a partition

  // Each pending range is disjoint from the others and holds at least two keys, so 302 slots never fill.
  std::array<std::pair<int, int>, BarCapacity + 2> pending;
  int depth = 0;
  for (;;) {
    int i = lo;
    int j = hi;
    const Key pivot = Keys[static_cast<int>(std::nearbyint((lo + hi) / 2.0))];
    // The scans need no bound: the pivot, and after an exchange the exchanged keys, stop them.
    for (;;) {
      while (Keys[i] > pivot) ++i;
      while (pivot > Keys[j]) --j;
      if (i >= j) break;
      std::swap(Keys[i], Keys[j]);
      std::swap(Tags[i], Tags[j]);
      ++i;
      --j;
    }
    if (i == j) {
      ++i;
      --j;
    }
    if (lo >= j) {
      if (i < hi) {
        lo = i;
      } else if (depth == 0) {
        return;
      } else {
        std::tie(lo, hi) = pending[--depth];
      }
    } else if (i < hi) {
      pending[depth++] = {lo, j};
      lo = i;
    } else {
      hi = j;
    }
  }
}

}  // namespace

int BarIndex(double value) {
  constexpr int far = 1'000'000;
  if (!(value > -far)) return -far;
  if (value > far) return far;
  return static_cast<int>(std::nearbyint(value));
}

void CalcMovingAverage(const BarStore&, float N, std::span<float> Out, std::span<const float> Src) {
  MovingSumOrAverage<true>(N, Out, Src);
}

void CalcMovingSum(const BarStore&, float N, std::span<float> Out, std::span<const float> Src) {
  MovingSumOrAverage<false>(N, Out, Src);
}

void CalcVolumeAverage(const BarStore& s, float N, std::span<float> Out, std::span<const double> Src) {
  const int n = BarIndex(N);
  const int first = BarIndex(s.FirstBar);
  const int f = BarIndex(double(N) + s.FirstBar - 1);
  if (n < 1 || first < 0 || f - n + 1 < 0 || f > LastCell(Out) || f > LastCell(Src)) return;
  double sum = 0;
  for (int t = first; t <= f; ++t) sum += Src[t];
  Out[f] = F32(sum / N);
  const int last = std::min({BarCapacity, LastCell(Out), LastCell(Src)});
  for (int j = f + 1; j <= last; ++j) {
    sum = sum - Src[j - n] + Src[j];
    Out[j] = F32(sum / N);
  }
}

void CalcExpAverage(const BarStore& s, float Start, std::span<const float> Src, std::span<float> Out, float Num,
                    float Den) {
  const int k = BarIndex(double(Start) + s.FirstBar - 1);
  if (k < 0 || k > LastCell(Out) || k > LastCell(Src)) return;
  float previous = Out[k] = Src[k];
  const double divisor = double(Den) + 1;
  // No factor (Den + 1 is 0, or no number): the seed has no division, the smoothed bars have.
  if (divisor == 0 || std::isnan(divisor)) return;
  const int last = std::min({BarIndex(s.LastBar), LastCell(Out), LastCell(Src)});
  for (int i = k + 1; i <= last; ++i) {
    previous = F32((double(Src[i]) - previous) * Num / divisor + previous);
    Out[i] = previous;
  }
}

void CalcWeightedAverage(const BarStore&, float From, float To, std::span<float> Out, std::span<const float> Src,
                         float N) {
  const int n = BarIndex(N);
  if (n < 1) return;
  const int from = std::max(BarIndex(From), n - 1);  // no window may begin before bar 0
  const int to = std::min({BarIndex(To), LastCell(Out), LastCell(Src)});
  float weights = 0;  // the same sum for every bar
  for (int k = 1; k <= n; ++k) weights = F32(double(weights) + k);
  for (int i = from; i <= to; ++i) {
    float weighted = 0;
    for (int k = 1; k <= n; ++k) weighted = F32(double(weighted) + double(k) * Src[i - n + k]);
    Out[i] = F32(double(weighted) / weights);
  }
}

FaultReport CalcVolumeWeightedAverage(const BarStore& s, float N, std::span<float> Out, OnFault rule) {
  return VolumeWeighted<true>(s, N, Out, s.AdjClose, rule);
}

void CalcVolumeWeightedAverageOf(const BarStore& s, float N, std::span<float> Out, std::span<const float> Price) {
  VolumeWeighted<false>(s, N, Out, Price, OnFault::SkipBar);
}

void CalcStdDevAround(std::span<const float> Src, float From, float To, float& Result, float Mean) {
  const int from = BarIndex(From);
  const int to = BarIndex(To);
  if (from > to || from < 0 || to > LastCell(Src)) return;
  float sum = 0;
  for (int t = from; t <= to; ++t) {
    const double d = double(Src[t]) - Mean;
    sum = F32(double(sum) + d * d);
  }
  const float q = F32(double(sum) / (to - from + 1));
  Result = F32(std::sqrt(double(q)));
}

float CalcStdDevOfRange(int16_t From, int16_t To, std::span<const float> Src, int16_t Count) {
  if (Count == 0 || From < 0 || To > LastCell(Src)) return 0;
  float sum = 0;
  float sumOfSquares = 0;
  for (int t = From; t <= To; ++t) {
    sum = F32(double(sum) + Src[t]);
    sumOfSquares = F32(double(sumOfSquares) + double(Src[t]) * Src[t]);
  }
  const float mean = F32(double(sum) / Count);
  const double variance = double(sumOfSquares) / Count - double(mean) * mean;
  // Equal values can leave the difference a rounding below 0: that window has no spread.
  return variance > 0 ? F32(std::sqrt(variance)) : 0.0f;
}

float CalcNormalCdf(float X) {
  const float x = std::fabs(X);
  const double q = 1 + 0.2316419 * x;
  const double p = 0.31938153 / q - 0.356563782 / std::pow(q, 2) + 1.781477937 / std::pow(q, 3) -
                   1.821255978 / std::pow(q, 4) + 1.330274429 / std::pow(q, 5);
  const double density = std::exp(-double(x) * x / 2) / std::sqrt(2 * 3.14159265358979);
  const double r = 1 - p * density;
  return F32(X >= 0 ? r : 1 - r);
}

void SortDescendingWithIndex(float N, std::span<float> Keys, std::span<float> Tags) {
  SortDescending(N, Keys, Tags);
}

void SortDescendingWithIndexDbl(float N, std::span<double> Keys, std::span<float> Tags) {
  SortDescending(N, Keys, Tags);
}

int ParamColumn(float Number) {
  const int n = BarIndex(Number);
  return n >= 0 && n < ParamColumnCount ? n : -1;
}

}  // namespace deriza
