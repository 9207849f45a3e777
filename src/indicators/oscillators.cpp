/*
 * Computes bar-indexed oscillators over the store's adjusted prices or caller-supplied series and
 * writes them into the caller's spans. The usual path turns float periods into whole bar counts,
 * clips the last bar to the store and to the spans in use, then evaluates a window per bar. Bars
 * before the first full window, and bars whose divisor is zero in many routines, keep what the
 * caller had in them, so output spans need defined contents beforehand. Arithmetic runs in double
 * but running sums are narrowed to float at each step, so regrouping the additions can change
 * results.
 */
#include "indicators/oscillators.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "indicators/series_primitives.h"
#include "platform/numbers.h"

namespace deriza {
namespace {

// The searches of the windows that start from fixed bounds rather than from the window's first bar.
constexpr float SearchHighStart = -99999;
constexpr float SearchLowStart = 99999;

template <typename T>
struct HighLow {
  T hh;
  T ll;
};

// Highest Hi and lowest Lo of bars from .. to, the search started from hh and ll.
template <typename T>
HighLow<T> SearchHighLow(std::span<const T> Hi, std::span<const T> Lo, int from, int to, T hh, T ll) {
  // An empty range returns the starting values unchanged, which lets a one-bar window yield that
  // bar's own high and low.
  for (int t = from; t <= to; ++t) {
    if (Hi[t] > hh) hh = Hi[t];
    if (Lo[t] < ll) ll = Lo[t];
  }
  return {hh, ll};
}

// The same search started from the window's first bar.
template <typename T>
HighLow<T> WindowHighLow(std::span<const T> Hi, std::span<const T> Lo, int from, int to) {
  return SearchHighLow(Hi, Lo, from + 1, to, Hi[from], Lo[from]);
}

// The limits ascend: a and b are the upper edges of the two low zones, c and d the lower edges of
// the two high zones.
struct ZoneThresholds {
  int16_t a, b, c, d;
};

// By oscillator kind 1 to 8.
constexpr std::array<ZoneThresholds, 8> OscillatorZones{{
    {10, 20, 80, 90},
    {20, 30, 70, 80},
    {25, 35, 65, 75},
    {-95, -90, 90, 95},
    {10, 20, 80, 90},
    {-80, -60, 60, 80},
    {25, 35, 65, 75},
    {10, 20, 80, 90},
}};
// The outer limits lie far beyond the thresholds in the table; a value outside them is given no
// zone.
constexpr int16_t ZoneLowerBound = -1000;
constexpr int16_t ZoneUpperBound = 1000;

// %K over bars i - N .. i where Hi(i - N) != 0; a bar of zero range gets 0, or is skipped.
template <typename T>
void StochasticK(const BarStore& s, float Start, float N, std::span<float> Out, std::span<const T> Hi,
                 std::span<const T> Lo, std::span<const T> Cl, bool zeroOnFlat) {
  // The window spans N + 1 bars: N = 26 at bar 27 reads bars 1 to 27. Starting no earlier than bar
  // n keeps i - n from going below 0.
  const int n = BarIndex(N);
  if (n < 0) return;
  const int last = std::min({LastBarWithin(s), LastCell(Out), LastCell(Hi), LastCell(Lo), LastCell(Cl)});
  for (int i = std::max(BarIndex(Start), n); i <= last; ++i) {
    if (Hi[i - n] == 0) continue;
    const HighLow<T> w = WindowHighLow(Hi, Lo, i - n, i);
    const double range = double(w.hh) - w.ll;
    // With a window of 90 to 110 and a close of 105 the result is 15 / 20 × 100 = 75.
    if (range != 0) {
      Out[i] = F32((double(Cl[i]) - w.ll) / range * 100);
    } else if (zeroOnFlat) {
      Out[i] = 0;
    }
  }
}

// One line of the range position: side +1 the close's distance above the window's low, -1 below
// its high, both in % of half the midpoint.
void RangePositionLine(const BarStore& s, float N, double side, std::span<float> Out,
                       std::span<const float> Hi, std::span<const float> Lo, std::span<const float> Cl) {
  const int n = BarIndex(N);
  if (n < 1) return;
  const int last = std::min({LastBarWithin(s), LastCell(Out), LastCell(Hi), LastCell(Lo), LastCell(Cl)});
  for (int i = n; i <= last; ++i) {
    const HighLow<float> w = WindowHighLow(Hi, Lo, i - n + 1, i);
    const double sum = double(w.hh) + w.ll;
    const float mid = F32(sum / 2);
    // A sum of one denormal step passes the sum test but halves to a zero Mid.
    if (F32(sum) == 0 || mid == 0) continue;
    // With high 110, low 90 and close 105, mid is 100: the first term is 20 / 100 = 0.2 and the
    // second 0.1, giving 30 for side +1 and 10 for side -1. These are the distances 15 and 5 over
    // 50.
    Out[i] = F32(((double(w.hh) - w.ll) / (sum / 2) + side * ((double(Cl[i]) - mid) * 2 / mid)) * 100);
  }
}

// The routine must move the tags together with their keys, because the ranks are read from the
// tags afterwards.
template <typename Key>
using SortRoutine = void (*)(float, std::span<Key>, std::span<float>);

template <typename Key>
void RankCorrelation(const BarStore& s, float Start, std::span<float> Out, float N, std::span<const Key> Src,
                     SortRoutine<Key> sort) {
  const int n = BarIndex(N);
  // N = 1 has no correlation (N (N^2 - 1) = 0); the keys hold at most bars 1 .. 301.
  if (n < 2 || n > BarCapacity + 1) return;
  // Cells are used from 1, so the largest accepted period, BarCapacity + 1, still fits. Both
  // arrays are refilled for each bar because the sort reorders them.
  std::array<Key, BarCapacity + 2> keys{};
  std::array<float, BarCapacity + 2> tags{};
  const double scale = double(N) * (double(N) * N - 1);
  const int last = std::min({LastBarWithin(s), LastCell(Out), LastCell(Src)});
  for (int i = std::max(BarIndex(Start), n - 1); i <= last; ++i) {
    for (int p = 1; p <= n; ++p) {
      keys[p] = Src[i - n + p];
      tags[p] = float(p);
    }
    sort(N, keys, tags);
    // Keys sorted in descending order make a steadily rising window of 9 come out with tags 9 to
    // 1: the squared differences sum to 240, 6 × 240 / 720 is 2, and the result is +100. A
    // steadily falling window has sum 0 and gives -100, which is why the sign is turned.
    float d2 = 0;
    for (int r = 1; r <= n; ++r) {
      const double d = double(tags[r]) - r;
      d2 = F32(double(d2) + d * d);
    }
    Out[i] = F32(-1.0 * (1 - 6 * double(d2) / scale) * 100);
  }
}

}  // namespace

// ---- Zone table ----

void ClassifyZone(int16_t V, int16_t Lo, int16_t A, int16_t B, int16_t C, int16_t D, int16_t Hi,
                  int16_t& Zone) {
  // A value strictly between B and C, or outside Lo to Hi, matches no branch and leaves Zone as
  // the caller set it. With the limits 10, 20, 80, 90, the value 10 gives 1, 20 gives 2, 80 gives
  // 3, 90 gives 4, and 50 changes nothing.
  if (Lo <= V && V <= A) {
    Zone = 1;
  } else if (A < V && V <= B) {
    Zone = 2;
  } else if (C <= V && V < D) {
    Zone = 3;
  } else if (D <= V && V <= Hi) {
    Zone = 4;
  }
}

void ClassifyOscillator(int16_t V, int16_t Kind, int16_t& Zone) {
  // An unknown kind leaves Zone untouched, as a value in the middle band does, so the caller
  // cannot tell the two apart by Zone.
  if (Kind < 1 || Kind > int(OscillatorZones.size())) return;
  const ZoneThresholds& z = OscillatorZones[Kind - 1];
  ClassifyZone(V, ZoneLowerBound, z.a, z.b, z.c, z.d, ZoneUpperBound, Zone);
}

// ---- RSI ----

void CalcRsi(const BarStore& s, float Start, float N, std::span<float> Out, std::span<const float> Src) {
  const int n = BarIndex(N);
  if (n < 1) return;
  // Start counts from the store's first bar. The lower limit n is needed because the oldest change
  // in the window reads Src[i - n].
  const int first = std::max(BarIndex(double(Start) + s.FirstBar - 1), n);
  const int last = std::min({LastBarWithin(s), LastCell(Out), LastCell(Src)});
  for (int i = first; i <= last; ++i) {
    // The window holds n changes and so reads n + 1 bars; an unchanged price adds to neither sum.
    float rises = 0;
    float falls = 0;
    for (int j = i - n + 1; j <= i; ++j) {
      if (Src[j - 1] < Src[j]) {
        rises = F32(double(rises) + (double(Src[j]) - Src[j - 1]));
      } else if (Src[j - 1] > Src[j]) {
        falls = F32(double(falls) + (double(Src[j - 1]) - Src[j]));
      }
    }
    float u = F32(double(rises) / N);
    const float d = F32(double(falls) / N);
    // This avoids a division by zero when nothing rose. A window with falls then gives a value
    // near 0, while a window with no change at all gives 100 / (0 + 1) = 100.
    if (u == 0) u = 1e-6f;
    // This equals u / (u + d) in %: u = 2 and d = 1 give 100 / 1.5, about 66.7.
    Out[i] = F32(100 / double(F32(double(d) / u + 1)));
  }
}

// ---- Stochastic family ----

void CalcStochasticK(const BarStore& s, float Start, float N, std::span<float> Out, std::span<const float> Hi,
                     std::span<const float> Lo, std::span<const float> Cl) {
  // Here a window without range writes 0, whereas the double variant leaves the cell as it was.
  StochasticK(s, Start, N, Out, Hi, Lo, Cl, true);
}

void CalcStochasticKDbl(const BarStore& s, float Start, float N, std::span<float> Out,
                        std::span<const double> Hi, std::span<const double> Lo, std::span<const double> Cl) {
  StochasticK(s, Start, N, Out, Hi, Lo, Cl, false);
}

void CalcStochasticKOverN(const BarStore& s, float N, std::span<float> Out, std::span<const float> Cl,
                          std::span<const float> Hi, std::span<const float> Lo) {
  const int n = BarIndex(N);
  if (n < 1) return;
  const int last = std::min({LastBarWithin(s), LastCell(Out), LastCell(Hi), LastCell(Lo), LastCell(Cl)});
  // This window has exactly n bars, one fewer than in CalcStochasticK for the same N, and the
  // first value falls on bar n + 1.
  for (int i = n + 1; i <= last; ++i) {
    const HighLow<float> w = SearchHighLow(Hi, Lo, i - n + 1, i, SearchHighStart, SearchLowStart);
    const double range = double(w.hh) - w.ll;
    if (range != 0) Out[i] = F32((double(Cl[i]) - w.ll) / range * 100);
  }
}

void CalcWilliamsR(const BarStore& s, float N, std::span<float> Out, std::span<const float> Hi,
                   std::span<const float> Lo, std::span<const float> Cl) {
  const int n = BarIndex(N);
  if (n < 2) return;  // the bars before the current one form the window: N = 1 leaves it empty
  const int last = std::min({LastBarWithin(s), LastCell(Out), LastCell(Hi), LastCell(Lo), LastCell(Cl)});
  for (int i = n; i <= last; ++i) {
    // The current bar is left out of the window, so results can leave 0 to 100: a prior range of
    // 100 to 110 gives -20 for a close of 112.
    const HighLow<float> w = WindowHighLow(Hi, Lo, i - n + 1, i - 1);
    // The test uses the range rounded to float, so a range too small for a float also counts as
    // zero.
    if (F32(double(w.hh) - w.ll) == 0) continue;
    Out[i] = F32((double(w.hh) - Cl[i]) / (double(w.hh) - w.ll) * 100);
  }
}

void CalcSlowStochastics(const BarStore& s, float N, float M, float L, std::span<float> K, std::span<float> D,
                         std::span<float> SD) {
  const int n = BarIndex(N);
  const int m = BarIndex(M);
  const int l = BarIndex(L);
  if (n < 1) return;
  const int c = BarIndex(double(N) + M);
  const int lastBar = LastBarWithin(s);

  // The first pass fills gain and range for the second, which sums each over M bars before
  // dividing, so D is not an average of K values. Both stop at the end of K, so a K shorter than D
  // puts zeros into the later sums.
  Series gain{};   // close above the window's low, 0 on bars not computed
  Series range{};  // the window's range, 0 on bars not computed
  const int last1 = std::min(lastBar, LastCell(K));
  for (int i = std::max(c + 1, n - 1); i <= last1; ++i) {
    const HighLow<float> w =
        SearchHighLow<float>(s.AdjHigh, s.AdjLow, i - n + 1, i, SearchHighStart, SearchLowStart);
    gain[i] = F32(double(s.AdjClose[i]) - w.ll);
    range[i] = F32(double(w.hh) - w.ll);
    if (range[i] != 0) K[i] = F32(double(gain[i]) / range[i] * 100);
  }

  const int last2 = std::min(lastBar, LastCell(D));
  // With N = 8 and M = 3, c is 11 and the first gain is at bar 12. D therefore stays unwritten at
  // 11, rests on one bar at 12, and has its full three bars from 14 on.
  for (int j = std::max({c, m - 1, 0}); j <= last2; ++j) {
    float sumRange = 0;
    float sumGain = 0;
    for (int t = j - m + 1; t <= j; ++t) {
      sumRange = F32(double(sumRange) + range[t]);
      sumGain = F32(double(sumGain) + gain[t]);
    }
    if (sumRange != 0) D[j] = F32(double(sumGain) / sumRange * 100);
  }

  if (l < 1) return;
  const int last3 = std::min({lastBar, LastCell(D), LastCell(SD)});
  // The first averages reach back to cells of D that the pass above has not written, so what the
  // caller left there enters the result.
  for (int j = std::max({c, l - 1, 0}); j <= last3; ++j) {
    float sum = 0;
    for (int t = j - l + 1; t <= j; ++t) sum = F32(double(sum) + D[t]);
    SD[j] = F32(double(sum) / L);
  }
}

void CalcSlowStochasticOf(const BarStore& s, float& Start, float N, float M, std::span<float> Raw,
                          std::span<float> Slow, std::span<const float> Src) {
  // A caller that has the series already asks only for the newest bars.
  Start = Start != 0 ? F32(double(s.LastBar) - 1) : F32(double(N) + M);
  const int start = BarIndex(Start);
  const int n = BarIndex(N);
  const int m = BarIndex(M);
  const int lastBar = LastBarWithin(s);

  if (n >= 1) {
    const int last = std::min({lastBar, LastCell(Raw), LastCell(Src)});
    // Raw sums three bars whatever M is; M only smooths Slow. The lower limit n + 1 keeps the
    // oldest read, j - 2 - n + 1, at 0 or above.
    for (int j = std::max(start + 1, n + 1); j <= last; ++j) {
      float sumRange = 0;
      float sumGain = 0;
      for (int i = j - 2; i <= j; ++i) {
        const HighLow<float> w = WindowHighLow(Src, Src, i - n + 1, i);
        sumRange = F32(double(sumRange) + (double(w.hh) - w.ll));
        sumGain = F32(double(sumGain) + (double(Src[i]) - w.ll));
      }
      if (sumRange != 0) Raw[j] = F32(double(sumGain) / sumRange * 100);
    }
  }

  if (m < 1) return;
  const int last = std::min({lastBar, LastCell(Raw), LastCell(Slow)});
  // This begins one bar before the Raw loop does, so Slow at start averages only Raw cells that
  // were there before this call.
  for (int i = std::max({start, m - 1, 0}); i <= last; ++i) {
    float sum = 0;
    for (int t = i - m + 1; t <= i; ++t) sum = F32(double(sum) + Raw[t]);
    Slow[i] = F32(double(sum) / M);
  }
}

void CalcSlowStochasticClose(const BarStore& s, float& Start, const IndicatorParamTable& Params,
                             std::span<float> Raw, std::span<float> Slow, int Column) {
  // A column outside the table returns before Start is changed, so the caller's full or short
  // update is still pending.
  if (Column < 0 || Column >= ParamColumnCount) return;
  CalcSlowStochasticOf(s, Start, Params[0][Column], Params[1][Column], Raw, Slow, s.AdjClose);
}

// ---- Range position ----

void CalcRangePosition(const BarStore& s, float N, std::span<float> Up, std::span<float> Down,
                       std::span<const float> Hi, std::span<const float> Lo, std::span<const float> Cl) {
  RangePositionLine(s, N, 1, Up, Hi, Lo, Cl);
  RangePositionLine(s, N, -1, Down, Hi, Lo, Cl);
}

void CalcRangePositionPair(const BarStore& s, float N1, float N2, std::span<float> Up,
                           std::span<float> Down) {
  // The first period drives Down and the second drives Up, the reverse of the order of the output
  // spans.
  RangePositionLine(s, N1, -1, Down, s.AdjHigh, s.AdjLow, s.AdjClose);
  RangePositionLine(s, N2, 1, Up, s.AdjHigh, s.AdjLow, s.AdjClose);
}

// ---- Counting oscillators ----

void CalcBullishCandleRatio(const BarStore& s, float Start, float N, std::span<float> Out) {
  const int n = BarIndex(N);
  if (n < 1) return;
  const int last = std::min(LastBarWithin(s), LastCell(Out));
  for (int i = std::max(BarIndex(Start), n - 1); i <= last; ++i) {
    int count = 0;
    for (int t = i - n + 1; t <= i; ++t) count += s.AdjOpen[t] < s.AdjClose[t];
    Out[i] = F32(double(count) / N * 100);
  }
}

void CalcPsychologicalLine(const BarStore&, float Start, std::span<float> Out, std::span<float> OutEnd,
                           float N, float Last, std::span<const float> Src) {
  const int n = BarIndex(N);
  if (n < 1) return;
  const int last =
      std::min({BarIndex(double(Last) - N), LastCell(Out), LastCell(OutEnd) - n, LastCell(Src) - n});
  for (int i = std::max(BarIndex(Start), 0); i <= last; ++i) {
    int count = 0;
    bool rising = false;  // the last change was a rise
    for (int j = i + 1; j <= i + n; ++j) {
      if (Src[j - 1] < Src[j]) {
        ++count;
        rising = true;
      } else if (Src[j - 1] > Src[j]) {
        // An unchanged price counts as a rise once, directly after a rise: 10, 11, 11, 11 counts
        // 2. The flag starts afresh in each window, so an unchanged price at its beginning counts
        // nothing.
        rising = false;
      } else if (rising) {
        ++count;
        rising = false;
      }
    }
    const float share = F32(100 * (double(count) / N));
    Out[i] = share;
    OutEnd[i + n] = share;
  }
}

// ---- Statistics ----

void CalcVariationCoefficient(const BarStore& s, float N, std::span<float> Out) {
  const int n = BarIndex(N);
  if (n < 1) return;
  const Series& close = s.AdjClose;
  const int last = std::min(LastBarWithin(s), LastCell(Out));
  for (int i = n; i <= last; ++i) {
    float sum = 0;
    int count = 0;
    for (int t = i - n + 1; t <= i; ++t) {
      sum = F32(double(sum) + close[t]);
      ++count;
    }
    const float mean = F32(double(sum) / count);
    float squares = 0;
    for (int t = i - n + 1; t <= i; ++t) {
      const double d = double(close[t]) - mean;
      squares = F32(double(squares) + d * d);
    }
    // The divisor is the full count, not count - 1: closes of 90 and 110 have mean 100, variance
    // 100 and deviation 10, so the result is 10%.
    const float variance = F32(double(squares) / count);
    const float deviation = F32(std::sqrt(double(variance)));
    if (mean != 0) Out[i] = F32(double(deviation) / mean * 100);
  }
}

void CalcHistoricalVolatility(const BarStore& s, float N, std::span<float> Out, std::span<const float> Src) {
  const int n = BarIndex(N);
  if (n < 1) return;
  Series change{};  // log change in %, 0 where either price is not above 0
  const int lastBar = std::min(LastBarWithin(s), LastCell(Src));
  for (int i = 2; i <= lastBar; ++i) {
    if (Src[i - 1] > 0 && Src[i] > 0) change[i] = F32(std::log(double(Src[i]) / Src[i - 1]) * 100);
  }
  const int last = std::min(lastBar, LastCell(Out));
  // The first change exists at bar 2, so bar n + 1 is the first with n changes behind it.
  for (int i = n + 1; i <= last; ++i) {
    float squares = 0;
    // The squares are taken about zero, not about the mean change: a steady change of 1 per bar
    // gives the square root of 250, about 15.8, rather than 0.
    for (int t = i - n + 1; t <= i; ++t) squares = F32(double(squares) + double(change[t]) * change[t]);
    Out[i] = F32(std::sqrt(double(squares) * 250 / N));
  }
}

void CalcNormalPercentile(const BarStore& s, float Start, float N, std::span<float> Work,
                          std::span<float> Out, float Mode, std::span<const float> A,
                          std::span<const float> B) {
  const int n = BarIndex(N);
  if (n < 1) return;
  const bool ofClose = Mode == 1;
  int last = std::min({LastBarWithin(s), LastCell(Work), LastCell(Out)});
  // A and B limit the range only when they are read, so Mode 1 works with both empty.
  if (!ofClose) last = std::min({last, LastCell(A), LastCell(B)});
  for (int k = std::max(BarIndex(Start), n - 1); k <= last; ++k) {
    float sum = 0;
    int count = 0;
    for (int t = k - n + 1; t <= k; ++t) {
      // The whole window is refilled for each bar, so Work must not overlap A or B: the difference
      // would be taken again from cells already overwritten.
      Work[t] = ofClose ? s.AdjClose[t] : F32(double(A[t]) - B[t]);
      sum = F32(double(sum) + Work[t]);
      ++count;
    }
    const float deviation =
        CalcStdDevOfRange(int16_t(k - n + 1), int16_t(k), Work, static_cast<int16_t>(count));
    if (!(deviation > 0)) continue;  // no spread: the newest value has no place in a distribution
    // A newest value equal to the window's mean has z = 0 and gives 50; one deviation above it
    // gives about 84.
    const float z = F32((double(Work[k]) - double(sum) / count) / deviation);
    Out[k] = F32(double(CalcNormalCdf(z)) * 100);
  }
}

// ---- Rank correlation index ----

void CalcRci(const BarStore& s, float Start, std::span<float> Out, float N, std::span<const float> Src) {
  RankCorrelation<float>(s, Start, Out, N, Src, SortDescendingWithIndex);
}

void CalcRciDbl(const BarStore& s, float Start, std::span<float> Out, float N, std::span<const double> Src) {
  // Ranking the doubles themselves keeps apart values that would become equal as floats.
  RankCorrelation<double>(s, Start, Out, N, Src, SortDescendingWithIndexDbl);
}

// ---- A, B and C ratios ----

void CalcAbcRatios(const BarStore& s, int16_t FirstShownBar, float N, std::span<float> A, std::span<float> B,
                   std::span<float> C, float& ScaleTop, float& ScaleBottom) {
  const int n = BarIndex(N);
  const int lastBar = LastBarWithin(s);
  if (n >= 1) {
    const int last = std::min({lastBar, LastCell(A), LastCell(B), LastCell(C)});
    // A zero divisor leaves the cell as it was, and the scale search below still reads that cell.
    const auto store = [](std::span<float> ratio, int i, float up, float down) {
      if (down != 0) ratio[i] = F32(double(up) / down * 100);
    };
    // Starting at n + 1 makes the earliest previous bar, p, bar 1, so cell 0 is never read here.
    for (int i = n + 1; i <= last; ++i) {
      if (s.AdjClose[i - n + 1] == 0) continue;
      float upA = 0, downA = 0, upB = 0, downB = 0, upC = 0, downC = 0;
      for (int t = i - n + 1; t <= i; ++t) {
        const int p = t - 1;
        const float high = s.AdjHigh[t];
        const float low = s.AdjLow[t];
        // The three pairs measure the bar's reach up and down from its own open, from the previous
        // close and from the previous midpoint. For A, open 100, high 106 and low 97 give 6 / 3 ×
        // 100 = 200.
        upA = F32(double(upA) + (double(high) - s.AdjOpen[t]));
        downA = F32(double(downA) + (double(s.AdjOpen[t]) - low));
        upB = F32(double(upB) + (double(high) - s.AdjClose[p]));
        downB = F32(double(downB) + (double(s.AdjClose[p]) - low));
        const float mid = F32((double(s.AdjHigh[p]) + s.AdjLow[p]) / 2);
        upC = F32(double(upC) + (double(high) - mid));
        downC = F32(double(downC) + (double(mid) - low));
      }
      store(A, i, upA, downA);
      store(B, i, upB, downB);
      store(C, i, upC, downC);
    }
  }

  constexpr float ScaleCap = 600;
  // The scale is taken even when N is below 1, from whatever the lines hold. A line too short to
  // reach the first shown bar is left out, and if none reaches it the top is 0.
  float top = 0;
  bool found = false;
  for (const std::span<float> line : {A, B, C}) {
    const int first = FirstShownBar;
    if (first < 0 || first > LastCell(line)) continue;
    float highest = line[first];
    for (int t = first + 1; t <= std::min(lastBar, LastCell(line)); ++t) highest = std::max(highest, line[t]);
    // The found flag lets the first line replace the initial 0 even when its highest value is
    // negative.
    if (!found || highest > top) top = highest;
    found = true;
  }
  // Only the scale is capped; ratios above 600 stay in the lines as computed.
  ScaleTop = top > ScaleCap ? ScaleCap : top;
  ScaleBottom = 0;
}

}  // namespace deriza
