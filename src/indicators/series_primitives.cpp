#include "indicators/series_primitives.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>

#include "indicators/lanes.h"
#include "indicators/plain_forms.h"
#include "platform/numbers.h"

namespace deriza {

namespace {

// The largest and the smallest non-zero magnitude of the float values added, and whether all were finite.
class Magnitudes {
 public:
  void Add(F32x4 x) {
    const F32x4 infinity = Splat<F32x4>(std::numeric_limits<float>::infinity());
    const F32x4 magnitude = std::bit_cast<F32x4>(std::bit_cast<I32x4>(x) & 0x7FFFFFFF);
    finite_ &= magnitude < infinity;  // false for a NaN too
    largest_ = Max(magnitude, largest_);
    smallest_ = Min(magnitude == 0 ? infinity : magnitude, smallest_);
  }
  void Add(float x) { Add(Splat<F32x4>(x)); }

  // Whether every update S = S - old + new of a 32-bit running sum of n of the values is exact in 64
  // bits, leaving only its rounding to 32 bits. Every value, and every 32-bit sum of them, is a whole
  // multiple of q = 2^(e - 23), e the exponent of the smallest non-zero |value| a (so q > a 2^-24; a sum
  // rounded to 32 bits stays a multiple of q). The sums stay below (n + 1) A, A the largest |value|
  // (each of at most 600 roundings moves a sum by at most 2^-24 of itself). S - old and S - old + new
  // are then multiples of q below (n + 3) A <= 2^29 a < 2^53 q: exact in 64 bits. Values that are not
  // finite, and sums that overflow, give the same infinities and NaNs in both forms.
  bool UpdatesExactIn64Bits(int n) const {
    const float A = Largest();
    return (double(n) + 3) * A <= 0x1p29 * double(Smallest());
  }

  bool Finite() const { return All(finite_); }
  float Smallest() const { return std::min({smallest_[0], smallest_[1], smallest_[2], smallest_[3]}); }
  float Largest() const { return std::max({largest_[0], largest_[1], largest_[2], largest_[3]}); }

 private:
  F32x4 largest_ = {};
  F32x4 smallest_ = Splat<F32x4>(std::numeric_limits<float>::infinity());
  I32x4 finite_ = ~I32x4{};
};

// Adds every value to Magnitudes or WholeNumbers: four floats or two doubles at a time, then one by one,
// kept in registers meanwhile (the values could otherwise alias the members).
template <typename Tracker, typename T>
void AddAll(Tracker& tracker, std::span<const T> values) {
  Tracker local = tracker;
  constexpr size_t Width = 16 / sizeof(T);
  size_t t = 0;
  using Lanes = std::conditional_t<Width == 4, F32x4, F64x2>;
  for (; t + Width <= values.size(); t += Width) local.Add(LoadLanes<Lanes>(&values[t]));
  for (; t < values.size(); ++t) local.Add(values[t]);
  tracker = local;
}

// Whether every 32-bit sum of terms k x value (k = 1 .. n, the weights adding up to W) over these values is
// exact in 32 bits. With A the largest |value| and q the smallest power of two with W A < 2^24 q, that
// holds when every value is a whole multiple of q: every term and partial sum is then such a multiple below
// 2^24 q in size. Every non-zero |value| is then at least q, so value / q, a power-of-two scaling, is exact
// in 32 bits, and whole exactly when it converts to an integer and back unchanged (below 2^24 in size, it
// converts exactly). Values so small that 1 / q is no float take the one-bar-at-a-time form.
bool WeightedSumsExact(std::span<const float> values, double W) {
  Magnitudes seen;
  AddAll(seen, values);
  const double A = seen.Largest();
  if (!seen.Finite() || A > 0x1p100) return false;
  if (A == 0) return true;
  int e = 0;
  std::frexp(W * A, &e);  // W A < 2^e
  const double q = std::ldexp(1.0, e - 24);
  if (seen.Smallest() < q) return false;
  const float scale = float(1 / q);
  if (!std::isfinite(scale)) return false;
  I32x4 whole = ~I32x4{};
  size_t t = 0;
  for (; t + 4 <= values.size(); t += 4) {
    const F32x4 y = LoadLanes<F32x4>(&values[t]) * scale;
    whole &= __builtin_convertvector(__builtin_convertvector(y, I32x4), F32x4) == y;
  }
  bool all = All(whole);
  for (; t < values.size(); ++t) all &= std::nearbyint(values[t] / q) == values[t] / q;
  return all;
}

// Whether the 32-bit difference d = now - before is exact in all four lanes: the rounding error of the
// subtraction by Knuth's TwoSum (itself exact while nothing overflows) is 0.
bool DifferencesExact(F32x4 now, F32x4 before, F32x4 d) {
  const F32x4 nowPart = d + before;
  const F32x4 beforePart = d - nowPart;
  const F32x4 error = (now - nowPart) - (before + beforePart);
  return !Any(error != 0);  // a NaN is no 0 either
}

// The simple moving average without its division is the moving sum; both run over the fixed bars 1..300.
template <bool Average>
float WindowResult(float N, float sum) {
  return Average ? F32(double(sum) / N) : sum;
}

template <bool Average>
void MovingSumOrAverage(float N, std::span<float> Out, std::span<const float> Src) {
  const int n = BarIndex(N);
  if (n < 1 || n > LastCell(Out) || n > LastCell(Src)) return;
  float sum = 0;
  for (int t = 1; t <= n; ++t) sum = F32(double(sum) + Src[t]);
  Out[n] = WindowResult<Average>(N, sum);
  const int last = std::min({BarCapacity, LastCell(Out), LastCell(Src)});
  for (int j = n + 1; j <= last; ++j) {
    sum = F32(double(sum) - Src[j - n] + Src[j]);
    Out[j] = WindowResult<Average>(N, sum);
  }
}

// MovingSumOrAverage in the same bits, or false where the values' magnitudes do not make the 64-bit update
// exact (checked as the pass goes: the one-bar-at-a-time form then redoes it). The exact update rounds
// S - old + new once; so does one 32-bit addition of d = new - old wherever d is exact in 32 bits.
// F32(double(S) / N) is the 32-bit quotient S / N (a 64-bit quotient of 32-bit values rounds to 32 bits as
// the 32-bit one: 53 >= 2 x 24 + 2). Four bars at a time: their differences checked at once, the sums one
// after the other, the quotients at once.
template <bool Average>
bool MovingSumOrAverageFast(float N, std::span<float> Out, std::span<const float> Src) {
  const int n = BarIndex(N);
  const int last = std::min({BarCapacity, LastCell(Out), LastCell(Src)});
  if (n < 1 || n >= last || Overlap(Out, Src)) return false;
  float running = 0;
  for (int t = 1; t <= n; ++t) running = F32(double(running) + Src[t]);
  Out[n] = WindowResult<Average>(N, running);
  Magnitudes seen;
  AddAll(seen, Src.subspan(1, n));
  const auto step = [&](int j) {
    const float d = Src[j] - Src[j - n];
    running =
        double(d) == double(Src[j]) - Src[j - n] ? running + d : F32(double(running) - Src[j - n] + Src[j]);
    Out[j] = WindowResult<Average>(N, running);
  };
  int j = n + 1;
  for (; j + 3 <= last; j += 4) {
    const F32x4 now = LoadLanes<F32x4>(&Src[j]);
    const F32x4 before = LoadLanes<F32x4>(&Src[j - n]);
    const F32x4 d = now - before;
    seen.Add(now);
    if (!DifferencesExact(now, before, d)) {
      for (int k = j; k < j + 4; ++k) step(k);
      continue;
    }
    const float s0 = running += d[0];
    const float s1 = running += d[1];
    const float s2 = running += d[2];
    const float s3 = running += d[3];
    const F32x4 sums = {s0, s1, s2, s3};
    StoreLanes(&Out[j], Average ? sums / N : sums);
  }
  for (; j <= last; ++j) {
    seen.Add(Src[j]);
    step(j);
  }
  return seen.UpdatesExactIn64Bits(n);
}

// Whether every value added is a whole number, and the largest |value|. Below 2^42, any sum of up to 1000
// whole numbers, added or taken away, is exact in 64 bits in whatever order it is formed. Adding and taking
// away 1.5 x 2^52 rounds any |x| < 2^51 to a whole number, and leaves it as it was exactly when it is one
// (a larger value fails the caller's bound anyway).
class WholeNumbers {
 public:
  void Add(F64x2 x) {
    const double magic = 0x1.8p52;
    whole_ &= std::bit_cast<I32x4>((x + magic) - magic == x);  // false for NaN
    largest_ = Max(x, largest_);
    smallest_ = Min(x, smallest_);
  }
  void Add(double x) { Add(Splat<F64x2>(x)); }
  // Whether every value was whole and at most bound in size.
  bool AllWithin(double bound) const {
    return All(whole_) && std::max(largest_[0], largest_[1]) <= bound &&
           -std::min(smallest_[0], smallest_[1]) <= bound;
  }

 private:
  I32x4 whole_ = ~I32x4{};  // as 32-bit lanes: the compiler would take 64-bit ones apart to combine them
  F64x2 largest_ = {};
  F64x2 smallest_ = {};
};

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
  if (!MovingSumOrAverageFast<true>(N, Out, Src)) MovingSumOrAverage<true>(N, Out, Src);
}

void CalcMovingSum(const BarStore&, float N, std::span<float> Out, std::span<const float> Src) {
  if (!MovingSumOrAverageFast<false>(N, Out, Src)) MovingSumOrAverage<false>(N, Out, Src);
}

namespace {

void VolumeAverage(const BarStore& s, float N, std::span<float> Out, std::span<const double> Src) {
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

// VolumeAverage in the same bits, or false where a value is not whole and small (checked as the pass goes:
// the one-bar-at-a-time form then redoes it). Such sums are exact however they are formed: one addition of
// each difference. Four bars at a time, their quotients at once.
bool VolumeAverageFast(const BarStore& s, float N, std::span<float> Out, std::span<const double> Src) {
  const int n = BarIndex(N);
  const int first = BarIndex(s.FirstBar);
  const int f = BarIndex(double(N) + s.FirstBar - 1);
  const int last = std::min({BarCapacity, LastCell(Out), LastCell(Src)});
  if (n < 1 || first < 0 || f - n + 1 < 0 || f >= last) return false;
  double running = 0;
  for (int t = first; t <= f; ++t) running += Src[t];
  Out[f] = F32(running / N);
  WholeNumbers seen;
  const int lowest = std::min(first, f + 1 - n);  // the first bar read
  AddAll(seen, Src.subspan(lowest, f - lowest + 1));
  int j = f + 1;
  for (; j + 3 <= last; j += 4) {
    const F64x2 now0 = LoadLanes<F64x2>(&Src[j]), now1 = LoadLanes<F64x2>(&Src[j + 2]);
    seen.Add(now0);
    seen.Add(now1);
    const F64x2 steps0 = now0 - LoadLanes<F64x2>(&Src[j - n]);
    const F64x2 steps1 = now1 - LoadLanes<F64x2>(&Src[j + 2 - n]);
    const double s0 = running += steps0[0];
    const double s1 = running += steps0[1];
    const double s2 = running += steps1[0];
    const double s3 = running += steps1[1];
    const F64x4 sums = {s0, s1, s2, s3};
    StoreLanes(&Out[j], __builtin_convertvector(sums / double(N), F32x4));
  }
  for (; j <= last; ++j) {
    seen.Add(Src[j]);
    running += Src[j] - Src[j - n];
    Out[j] = F32(running / N);
  }
  return seen.AllWithin(0x1p42);
}

}  // namespace

void CalcVolumeAverage(const BarStore& s, float N, std::span<float> Out, std::span<const double> Src) {
  if (!VolumeAverageFast(s, N, Out, Src)) VolumeAverage(s, N, Out, Src);
}

namespace {

void ExpAverage(const BarStore& s, float Start, std::span<const float> Src, std::span<float> Out, float Num,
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

// ExpAverage in the same bits, or false (having written nothing) where it has no bars to smooth. The step
// has a division on its chain: each step is guessed with the factor as one number, first in 32 bits, then
// (where that misses too often) in 64 bits, and every guess is checked against the step.
bool ExpAverageFast(const BarStore& s, float Start, std::span<const float> Src, std::span<float> Out,
                    float Num, float Den) {
  const int k = BarIndex(double(Start) + s.FirstBar - 1);
  const double divisor = double(Den) + 1;
  const int last = std::min({BarIndex(s.LastBar), LastCell(Out), LastCell(Src)});
  if (k < 0 || k >= last || divisor == 0 || std::isnan(divisor) || Overlap(Src, Out)) return false;
  Out[k] = Src[k];
  const double factor = double(Num) / divisor;
  const float quick = F32(factor);
  CheckedRecurrence(
      Out.data(), k + 1, last,
      [&](auto prev, int i) {
        using L = decltype(prev);
        const auto w = Wide(prev);
        return Narrow((Wide(Load<L>(&Src[i])) - w) * double(Num) / divisor + w);
      },
      [&](float prev, int i) { return prev + (Src[i] - prev) * quick; },
      [&](float prev, int i) { return Narrow(double(prev) * (1 - factor) + double(Src[i]) * factor); });
  return true;
}

}  // namespace

void CalcExpAverage(const BarStore& s, float Start, std::span<const float> Src, std::span<float> Out,
                    float Num, float Den) {
  if (!ExpAverageFast(s, Start, Src, Out, Num, Den)) ExpAverage(s, Start, Src, Out, Num, Den);
}

namespace {

// The linearly weighted average of the n bars ending at each bar from .. to: each bar's 32-bit sum afresh.
void WeightedAverages(int n, float weights, int from, int to, std::span<float> Out,
                      std::span<const float> Src) {
  for (int i = from; i <= to; ++i) {
    float weighted = 0;
    for (int k = 1; k <= n; ++k) weighted = F32(double(weighted) + double(k) * Src[i - n + k]);
    Out[i] = F32(double(weighted) / weights);
  }
}

// WeightedAverages in the same bits for bars from .. to, or for as many of them as come in blocks of
// sixteen: the first bar it leaves to WeightedAverages.
int WeightedAveragesFast(int n, float weights, int from, int to, std::span<float> Out,
                         std::span<const float> Src) {
  if (from > to || Overlap(Out, Src)) return from;
  if (WeightedSumsExact(Src.subspan(from - n + 1, to - from + n), weights)) {
    // No 32-bit sum rounds: the sums are the exact ones, and the two 64-bit sums of a window updated
    // per bar (exact too, whole multiples of the same q) give the same numbers.
    double total = 0, weighted = 0;
    for (int k = 1; k <= n; ++k) {
      total += Src[from - n + k];
      weighted += double(k) * Src[from - n + k];
    }
    Out[from] = F32(weighted / weights);
    for (int i = from + 1; i <= to; ++i) {
      weighted += double(n) * Src[i] - total;
      total += double(Src[i]) - Src[i - n];
      Out[i] = F32(weighted / weights);
    }
    return to + 1;
  }
  // Otherwise each window's 32-bit sum is a chain of its own: sixteen windows side by side, two to a
  // lane pair, every lane the same operations as one window alone (a 32-bit sum held as the double it
  // converts to, rounded to 32 bits at each addition).
  constexpr int Pairs = 8;
  std::array<double, IndicatorCapacity + 1> wide;  // the values as doubles, converted once
  ForPairs(from - n + 1, to,
           [&](auto lanes, int t) { Store(&wide[t], Wide(Load<decltype(lanes)>(&Src[t]))); });
  int i = from;
  for (; i + 2 * Pairs - 1 <= to; i += 2 * Pairs) {
    F64x2 weighted[Pairs] = {};
    for (int k = 1; k <= n; ++k) {
#pragma GCC unroll 8
      for (int q = 0; q < Pairs; ++q)
        weighted[q] = Wide(Narrow(weighted[q] + double(k) * Load<F64x2>(&wide[i + 2 * q - n + k])));
    }
    for (int q = 0; q < Pairs; ++q) Store(&Out[i + 2 * q], Narrow(weighted[q] / double(weights)));
  }
  return i;
}

void WeightedAverage(float From, float To, std::span<float> Out, std::span<const float> Src, float N,
                     Path path) {
  const int n = BarIndex(N);
  if (n < 1) return;
  const int from = std::max(BarIndex(From), n - 1);  // no window may begin before bar 0
  const int to = std::min({BarIndex(To), LastCell(Out), LastCell(Src)});
  float weights = 0;  // the same sum for every bar
  for (int k = 1; k <= n; ++k) weights = F32(double(weights) + k);
  const int rest = path == Path::Fast ? WeightedAveragesFast(n, weights, from, to, Out, Src) : from;
  WeightedAverages(n, weights, rest, to, Out, Src);
}

}  // namespace

void CalcWeightedAverage(const BarStore&, float From, float To, std::span<float> Out,
                         std::span<const float> Src, float N) {
  WeightedAverage(From, To, Out, Src, N, Path::Fast);
}

FaultReport CalcVolumeWeightedAverage(const BarStore& s, float N, std::span<float> Out, OnFault rule) {
  return VolumeWeighted<true>(s, N, Out, s.AdjClose, rule);
}

void CalcVolumeWeightedAverageOf(const BarStore& s, float N, std::span<float> Out,
                                 std::span<const float> Price) {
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

namespace detail {

void CalcMovingAveragePlain(const BarStore&, float N, std::span<float> Out, std::span<const float> Src) {
  MovingSumOrAverage<true>(N, Out, Src);
}

void CalcMovingSumPlain(const BarStore&, float N, std::span<float> Out, std::span<const float> Src) {
  MovingSumOrAverage<false>(N, Out, Src);
}

void CalcVolumeAveragePlain(const BarStore& s, float N, std::span<float> Out, std::span<const double> Src) {
  VolumeAverage(s, N, Out, Src);
}

void CalcExpAveragePlain(const BarStore& s, float Start, std::span<const float> Src, std::span<float> Out,
                         float Num, float Den) {
  ExpAverage(s, Start, Src, Out, Num, Den);
}

void CalcWeightedAveragePlain(const BarStore&, float From, float To, std::span<float> Out,
                              std::span<const float> Src, float N) {
  WeightedAverage(From, To, Out, Src, N, Path::Plain);
}

}  // namespace detail

int ParamColumn(float Number) {
  const int n = BarIndex(Number);
  return n >= 0 && n < ParamColumnCount ? n : -1;
}

}  // namespace deriza
