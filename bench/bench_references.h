#pragma once
// The reference loops the indicator routines are measured against: the same windows and bars, the sums
// kept in 64 bits without rounding and updated by one bar leaving and one entering, the smoothing factor
// taken as one number. They run as fast as one pass of that arithmetic allows; the routines' results
// (rounded as the routines prescribe) differ from theirs.
#include <algorithm>
#include <cmath>
#include <span>

#include "marketdata/bar_store.h"

namespace deriza::reference {

// A moving sum (Average false) or simple moving average of n bars into Out(n .. 300).
inline void MovingAverage(int n, std::span<float> out, std::span<const float> src, bool average = true) {
  double sum = 0;
  for (int t = 1; t <= n; ++t) sum += src[t];
  out[n] = static_cast<float>(average ? sum / n : sum);
  for (int j = n + 1; j <= BarCapacity; ++j) {
    sum = sum - src[j - n] + src[j];
    out[j] = static_cast<float>(average ? sum / n : sum);
  }
}

// The simple moving average of a 64-bit series from bar first.
inline void VolumeAverage(int first, int n, std::span<float> out, std::span<const double> src) {
  const int f = first + n - 1;
  double sum = 0;
  for (int t = first; t <= f; ++t) sum += src[t];
  out[f] = static_cast<float>(sum / n);
  for (int j = f + 1; j <= BarCapacity; ++j) {
    sum = sum - src[j - n] + src[j];
    out[j] = static_cast<float>(sum / n);
  }
}

// Exponential smoothing with the factor `factor`, seeded at bar k, to bar last.
inline void ExpAverage(int k, int last, std::span<const float> src, std::span<float> out, double factor) {
  double y = out[k] = src[k];
  for (int i = k + 1; i <= last; ++i) {
    y += (src[i] - y) * factor;
    out[i] = static_cast<float>(y);
  }
}

// The linearly weighted average of n bars into Out(from .. to), its two sums updated per bar.
inline void WeightedAverage(int from, int to, std::span<float> out, std::span<const float> src, int n) {
  const double weights = n * (n + 1) / 2.0;
  double total = 0, weighted = 0;
  for (int k = 1; k <= n; ++k) {
    total += src[from - n + k];
    weighted += double(k) * src[from - n + k];
  }
  out[from] = static_cast<float>(weighted / weights);
  for (int i = from + 1; i <= to; ++i) {
    weighted += double(n) * src[i] - total;
    total += double(src[i]) - src[i - n];
    out[i] = static_cast<float>(weighted / weights);
  }
}

// The volume-weighted average of price over n bars from FirstBar to LastBar.
inline void VolumeWeightedAverage(const BarStore& s, int n, std::span<float> out,
                                  std::span<const float> price) {
  const int first = static_cast<int>(s.FirstBar);
  const int f = first + n - 1;
  const int last = static_cast<int>(s.LastBar);
  double p = 0, v = 0;
  for (int t = first; t <= f; ++t) {
    p += double(price[t]) * s.Volume[t];
    v += s.Volume[t];
  }
  out[f] = static_cast<float>(p / v);
  for (int j = f + 1; j <= last; ++j) {
    p = p - double(price[j - n]) * s.Volume[j - n] + double(price[j]) * s.Volume[j];
    v = v - s.Volume[j - n] + s.Volume[j];
    out[j] = static_cast<float>(p / v);
  }
}

// Bollinger bands: the reference average, then each bar's deviation about it summed in 64 bits.
inline void BollingerBands(const BarStore& s, int maN, int sdN, double k, std::span<float> upper,
                           std::span<float> lower, std::span<const float> src, std::span<float> avg) {
  MovingAverage(maN, avg, src);
  const int last = static_cast<int>(s.LastBar);
  for (int i = std::max(maN, sdN) + 1; i <= last; ++i) {
    double squares = 0;
    for (int t = i - sdN + 1; t <= i; ++t) {
      const double d = double(src[t]) - avg[i];
      squares += d * d;
    }
    const double deviation = std::sqrt(squares / sdN);
    upper[i] = static_cast<float>(avg[i] + deviation * k);
    lower[i] = static_cast<float>(avg[i] - deviation * k);
  }
}

// The MACD of the raw close from the reference averages: each exponential average smooths the simple
// average of its period, the signal is the simple average of the difference.
inline void Macd(const BarStore& s, int shortN, int longN, int sigN, std::span<float> macd,
                 std::span<float> signal) {
  Series shortAvg{}, shortSmooth{}, longAvg{}, longSmooth{};
  const int first = static_cast<int>(s.FirstBar), last = static_cast<int>(s.LastBar);
  MovingAverage(shortN, shortAvg, s.RawClose);
  ExpAverage(shortN + first - 1, last, shortAvg, shortSmooth, 2.0 / (shortN + 1));
  MovingAverage(longN, longAvg, s.RawClose);
  ExpAverage(longN + first - 1, last, longAvg, longSmooth, 2.0 / (longN + 1));
  for (int i = first + longN; i <= last; ++i)
    macd[i] = static_cast<float>(double(shortSmooth[i]) - longSmooth[i]);
  MovingAverage(sigN, signal, macd);
}

}  // namespace deriza::reference
