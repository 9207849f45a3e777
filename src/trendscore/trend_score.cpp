#include "trendscore/trend_score.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "indicators/lanes.h"
#include "platform/numbers.h"
#include "trendscore/trend_score_plain.h"
#include "trendscore/trend_score_series.h"

namespace deriza {

namespace {

constexpr int MinLastBar = 2;                // the turning test reads bars P - 2 .. P
constexpr int MaxLastBar = BarCapacity + 1;  // the working arrays end at bar 301
constexpr int SmoothSeedBar = 13;

// P as a bar number, or 0 when it lies outside MinLastBar..MaxLastBar (NaN included).
int LastBarOf(float P) {
  if (!(P >= MinLastBar - 0.5f && P <= MaxLastBar + 0.5f)) return 0;
  const int p = static_cast<int>(std::nearbyint(P));
  return p >= MinLastBar && p <= MaxLastBar ? p : 0;
}

// Every array must reach bar P and the smoothing seed bar.
template <typename... Spans>
bool Reaches(int p, Spans... arrays) {
  const size_t cells = static_cast<size_t>(std::max(p, SmoothSeedBar)) + 1;
  return ((arrays.size() >= cells) && ...);
}

// One step of the calculation: its result is stored only when it is a finite value of the cell's
// width. A step that overflows (or turns into NaN) is skipped, and the cell keeps its value.
void Put(float& cell, double value) {
  const float stored = F32(value);
  if (std::isfinite(stored)) cell = stored;
}
void Put(double& cell, double value) {
  if (std::isfinite(value)) cell = value;
}

template <typename Array>
bool IsTop(const Array& x, int p) {
  return x[p - 2] < x[p - 1] && x[p - 1] > x[p];
}
template <typename Array>
bool IsBottom(const Array& x, int p) {
  return x[p - 2] > x[p - 1] && x[p - 1] < x[p];
}

// f(lanes, i) for the bars from .. to, two at a time in the fast form (see ForPairs), one by one in the
// plain form.
template <Path F, typename G>
void EachBar(int from, int to, G f) {
  if constexpr (F == Path::Fast) {
    ForPairs(from, to, f);
  } else {
    for (int i = from; i <= to; ++i) f(0.0, i);
  }
}

// Y(s) = X(s), then Y(i) = (X(i) - Y(i - 1)) * a / b + Y(i - 1) for i = s + 1 .. p; a step that is not
// finite keeps Y(i).
struct Smoothing {
  std::span<const float> X;
  std::span<float> Y;
  int S;
  double A, B;

  void Seed() const { Y[S] = X[S]; }
  void Step(int i) const { Put(Y[i], (double(X[i]) - Y[i - 1]) * A / B + Y[i - 1]); }
};

// The smoothings of the series, one after the other or side by side: no smoothing reads another's
// output, so their chains are independent and their steps overlap, each the same operations as alone.
template <Path F, size_t K>
void SmoothEach(const std::array<Smoothing, K>& smoothings, int p) {
  for (const Smoothing& m : smoothings) m.Seed();
  if constexpr (F == Path::Plain) {
    for (const Smoothing& m : smoothings)
      for (int i = m.S + 1; i <= p; ++i) m.Step(i);
  } else {
    int first = p;
    for (const Smoothing& m : smoothings) first = std::min(first, m.S);
    for (int i = first + 1; i <= p; ++i) {
#pragma GCC unroll 8
      for (const Smoothing& m : smoothings)
        if (i > m.S) m.Step(i);
    }
  }
}

// One smoothing alone: the step is guessed with the factor a / b as one number, and each guess checked.
template <Path F>
void Smooth(const Smoothing& m, int p) {
  m.Seed();
  if (F == Path::Plain || p <= m.S || Overlap(m.X, m.Y)) {
    for (int i = m.S + 1; i <= p; ++i) m.Step(i);
    return;
  }
  Series before;  // a step that is not finite keeps what was there
  std::copy(&m.Y[m.S + 1], &m.Y[p + 1], &before[m.S + 1]);
  const double factor = m.A / m.B;
  CheckedRecurrence(
      m.Y.data(), m.S + 1, p,
      [&](auto prev, int i) {
        using L = decltype(prev);
        const auto w = Wide(prev);
        return FiniteOr(Narrow((Wide(Load<L>(&m.X[i])) - w) * m.A / m.B + w), Load<L>(&before[i]));
      },
      [&](float prev, int i) { return Narrow(double(prev) * (1 - factor) + double(m.X[i]) * factor); });
}

// 100 / (d / u + 1) for one bar or two, u and d the mean rise and fall.
template <typename Cell, typename L>
void PutRsi(Cell* cell, L rises, L falls) {
  L u = rises / 14;
  const L d = falls / 14;
  u = u == 0 ? 0.000001 : u;
  const L divisor = d / u + 1;
  PutFinite(cell, UnlessZero(divisor, 100 / divisor));
}

// Beyond this no sum of a few terms can overflow.
constexpr double Far = 0x1p1000;

// Rises and falls of Price(j) against Price(j - 1) over the 14 changes ending at each bar i = 15 .. p,
// as 100 / (d / u + 1).
template <typename Array, typename PriceAt>
void Rsi14Plain(Array& out, int p, PriceAt price) {
  for (int i = 15; i <= p; ++i) {
    double rises = 0;
    double falls = 0;
    for (int j = i - 13; j <= i; ++j) {
      const double before = price(j - 1);
      const double now = price(j);
      if (before < now) Put(rises, rises + (now - before));
      if (before > now) Put(falls, falls + (before - now));
    }
    PutRsi(&out[i], rises, falls);
  }
}

// Rsi14Plain in the same bits, or false (having written nothing) where a change may overflow a sum. Each
// change as what it adds to the rises and to the falls, 0 where it adds nothing. While every change is
// finite and far from overflowing no addition of a window is skipped, and adding 0 to a sum that starts
// at +0 and only grows leaves it as it is. Two bars side by side, each lane adding its own window's
// changes in order.
template <typename Array, typename PriceAt>
bool Rsi14Fast(Array& out, int p, PriceAt price) {
  SeriesD rise{}, fall{};
  bool safe = true;
  for (int j = 2; j <= p; ++j) {
    const double before = price(j - 1);
    const double now = price(j);
    rise[j] = before < now ? now - before : 0;
    fall[j] = before > now ? before - now : 0;
    safe &= rise[j] <= Far && fall[j] <= Far;
  }
  if (!safe) return false;
  ForPairs(15, p, [&](auto lanes, int i) {
    using L = decltype(lanes);
    L rises = lanes, falls = lanes;
    for (int j = i - 13; j <= i; ++j) {
      rises += Load<L>(&rise[j]);
      falls += Load<L>(&fall[j]);
    }
    PutRsi(&out[i], rises, falls);
  });
  return true;
}

template <Path F, typename Array, typename PriceAt>
void Rsi14(Array& out, int p, PriceAt price) {
  if (F == Path::Plain || !Rsi14Fast(out, p, price)) Rsi14Plain(out, p, price);
}

// The psychological line's count over the 12 changes ending at bar i, in 32 bits. An unchanged close
// right after a rise counts as a rise once.
int PsychologicalCount(const Series& C, int i) {
  int count = 0;
  bool rising = false;
  for (int j = i - 11; j <= i; ++j) {
    const bool rise = C[j - 1] < C[j];
    const bool fall = C[j - 1] > C[j];
    const bool same = C[j - 1] == C[j];
    count += rise || (same && rising);
    rising = rise || (rising && !fall && !same);  // closes that do not compare leave the flag
  }
  return count;
}

void PsychologicalPlain(const Series& C, int p, Series& psy) {
  for (int i = 13; i <= p; ++i) psy[i] = float(PsychologicalCount(C, i)) / 12.0f * 100.0f;
}

// PsychologicalPlain in the same bits. Where every change of the window compares (no NaN), the flag at a
// change is whether the change before it rose (off at the window's first change): the count is the rises
// of the window plus the unchanged closes inside it that follow a rise, each a difference of two running
// counts.
void PsychologicalFast(const Series& C, int p, Series& psy) {
  std::array<int, BarCapacity + 2> rises{}, repeats{}, odd{};  // over the changes 2 .. j
  bool rose = false;
  for (int j = 2; j <= p; ++j) {
    const bool rise = C[j - 1] < C[j];
    const bool same = C[j - 1] == C[j];
    const bool compares = rise || same || C[j - 1] > C[j];
    rises[j] = rises[j - 1] + rise;
    repeats[j] = repeats[j - 1] + (same && rose);
    odd[j] = odd[j - 1] + !compares;
    rose = rise;
  }
  for (int i = 13; i <= p; ++i) {
    const int count = odd[i] == odd[i - 12] ? rises[i] - rises[i - 12] + repeats[i] - repeats[i - 11]
                                            : PsychologicalCount(C, i);
    psy[i] = float(count) / 12.0f * 100.0f;
  }
}

// How many of the nine closes ending at bar i lie strictly below each of them, in 32-bit compares: below[t]
// for bar i - 8 + t.
void CountBelow(const Series& C, int i, int* below) {
  for (int t = 0; t < 9; ++t) {
    below[t] = 0;
    for (int k = i - 8; k <= i; ++k) below[t] += C[k] < C[i - 8 + t];
  }
}

// The same counts, for bars i - 8 .. i - 5, i - 4 .. i - 1 and i in three lanes of four, the nine closes
// compared with each lane at once; below[9 .. 11] are left over.
void CountBelowFast(const Series& C, int i, int* below) {
  const F32x4 first = LoadLanes<F32x4>(&C[i - 8]);
  const F32x4 second = LoadLanes<F32x4>(&C[i - 4]);
  const F32x4 last = {C[i], 0, 0, 0};
  I32x4 below1 = {}, below2 = {}, below3 = {};
  for (int k = i - 8; k <= i; ++k) {
    const F32x4 close = Splat<F32x4>(C[k]);  // a true compare is -1
    below1 -= close < first;
    below2 -= close < second;
    below3 -= close < last;
  }
  StoreLanes(&below[0], below1);
  StoreLanes(&below[4], below2);
  StoreLanes(&below[8], below3);
}

// The sum of (t - price rank)^2 over the nine bars ending at i, t = 1 for bar i - 8; the price rank is 1 +
// the number of the nine closes strictly below.
template <Path F>
int RankSquares(const Series& C, int i) {
  int below[12];
  (F == Path::Fast ? CountBelowFast : CountBelow)(C, i, below);
  int squares = 0;
  for (int t = 0; t < 9; ++t) squares += (t - below[t]) * (t - below[t]);
  return squares;
}

// What the store's values allow. Where no sum over the bars can overflow (every value finite and far below
// the top of its range), no update of a running or window sum is ever skipped, and the fast forms leave
// the test out. The one-bar forms take nothing as safe.
struct Safety {
  bool Closes = false;   // |C| <= 2^100: a 32-bit sum of up to 302 closes stays finite
  bool Volumes = false;  // |V| <= 2^1000
  bool Values = false;   // |C x V| <= 2^1000
};

template <Path F>
Safety SafetyOf(const BarStore& s, int p) {
  Safety safe;
  if (F == Path::Plain) return safe;
  safe.Closes = safe.Volumes = safe.Values = true;
  // The first window of the 26-bar sums reads bars 1..26 whatever p is.
  const int last = std::max(p, 26);
  for (int j = 1; j <= last; ++j) {  // a NaN fails every test
    safe.Closes &= std::fabs(s.AdjClose[j]) <= 0x1p100f;
    safe.Volumes &= std::fabs(s.Volume[j]) <= Far;
    safe.Values &= std::fabs(double(s.AdjClose[j]) * s.Volume[j]) <= Far;
  }
  return safe;
}

// One update of a running sum: skipped when it is not finite, unless it cannot be.
template <typename Cell>
void Update(Cell& sum, double value, bool safe) {
  if (safe)
    sum = static_cast<Cell>(value);
  else
    Put(sum, value);
}

// Running volume-weighted average of the close over n bars, bars n..p.
template <Path F>
void VolumeWeighted(const BarStore& s, int n, int p, Series& w, const Safety& safe) {
  const auto& C = s.AdjClose;
  const auto& V = s.Volume;
  SeriesD valueSums, volumeSums;  // the sums at each bar from n, divided at the end
  double values = 0;
  double volumes = 0;
  for (int j = 1; j <= n; ++j) {
    Update(values, values + double(C[j]) * V[j], safe.Values);
    Update(volumes, volumes + V[j], safe.Volumes);
  }
  valueSums[n] = values;
  volumeSums[n] = volumes;
  for (int i = n + 1; i <= p; ++i) {
    Update(values, values - double(C[i - n]) * V[i - n] + double(C[i]) * V[i], safe.Values);
    Update(volumes, volumes - V[i - n] + V[i], safe.Volumes);
    valueSums[i] = values;
    volumeSums[i] = volumes;
  }
  EachBar<F>(n, p, [&](auto lanes, int i) {
    using L = decltype(lanes);
    const L volume = Load<L>(&volumeSums[i]);
    PutFinite(&w[i], UnlessZero(volume, Load<L>(&valueSums[i]) / volume));
  });
}

// Running mean of the trading value C x V over n bars, bars n..p.
template <Path F>
void TradingValueMean(const BarStore& s, int n, int p, Series& mean, const Safety& safe) {
  const auto value = [&s](int j) { return double(s.AdjClose[j]) * s.Volume[j]; };
  SeriesD sums;
  double sum = 0;
  for (int j = 1; j <= n; ++j) Update(sum, sum + value(j), safe.Values);
  sums[n] = sum;
  for (int i = n + 1; i <= p; ++i) {
    Update(sum, sum - value(i - n) + value(i), safe.Values);
    sums[i] = sum;
  }
  EachBar<F>(n, p, [&](auto lanes, int i) { PutFinite(&mean[i], Load<decltype(lanes)>(&sums[i]) / n); });
}

// (X - Base) / Base x 100 for bars from..p, skipping bars whose base is 0.
template <Path F>
void DeviationPct(const Series& x, const Series& base, int from, int p, Series& out) {
  EachBar<F>(from, p, [&](auto lanes, int i) {
    using L = decltype(lanes);
    const auto b = Wide(Load<L>(&base[i]));
    PutFinite(&out[i], UnlessZero(b, (Wide(Load<L>(&x[i])) - b) / b * 100));
  });
}

void PutPercentR(float& cell, float highest, float lowest, float close) {
  const float range = highest - lowest;
  if (range != 0 && std::isfinite(range)) Put(cell, (highest - close) / range * 100.0f);
}

// %R of the close against the 29 bars before it, in 32 bits, at bars from .. p; the search for the lowest
// low starts from the highest high.
void PercentRPlain(const BarStore& s, int from, int p, Series& out) {
  const auto& H = s.AdjHigh;
  const auto& L = s.AdjLow;
  for (int i = from; i <= p; ++i) {
    float highest = H[i - 29];
    for (int j = i - 28; j <= i - 1; ++j) highest = std::max(highest, H[j]);
    float lowest = highest;
    for (int j = i - 29; j <= i - 1; ++j) lowest = std::min(lowest, L[j]);
    PutPercentR(out[i], highest, lowest, s.AdjClose[i]);
  }
}

// PercentRPlain in the same bits from bar 31 on, four bars side by side: the first bar it leaves.
int PercentRFast(const BarStore& s, int p, Series& out) {
  const auto& H = s.AdjHigh;
  const auto& L = s.AdjLow;
  int i = 31;
  for (; i + 3 <= p; i += 4) {
    F32x4 highest = LoadLanes<F32x4>(&H[i - 29]);
    for (int j = i - 28; j <= i - 1; ++j) highest = Max(highest, LoadLanes<F32x4>(&H[j]));
    F32x4 lowest = highest;
    for (int j = i - 29; j <= i - 1; ++j) lowest = Min(lowest, LoadLanes<F32x4>(&L[j]));
    for (int k = 0; k < 4; ++k) PutPercentR(out[i + k], highest[k], lowest[k], s.AdjClose[i + k]);
  }
  return i;
}

template <Path F>
void PercentR(const BarStore& s, int p, Series& out) {
  PercentRPlain(s, F == Path::Fast ? PercentRFast(s, p, out) : 31, p, out);
}

// Series 15 and 16 at one bar or two from the sums of their six bars: the volume of rising, falling and
// unchanged closes, and of white candles, black or even candles and of all.
template <typename L>
void PutVolumeRatioAndBalance(float* ratio, float* balance, L up, L down, L same, L white, L black, L total) {
  const auto none = down + same == 0;
  down = none ? 0.000001 : down;
  same = none ? 0.000001 : same;
  const L divisor = down + same / 2;
  PutFinite(ratio, UnlessZero(divisor, (up + same / 2) / divisor * 100));
  PutFinite(balance, UnlessZero(total, (white - black) / total * 100));
}

void VolumeRatioAndBalancePlain(const BarStore& s, int p, Series& ratio, Series& balance) {
  const auto& O = s.AdjOpen;
  const auto& C = s.AdjClose;
  const auto& V = s.Volume;
  for (int i = 7; i <= p; ++i) {
    double up = 0, down = 0, same = 0, white = 0, black = 0, total = 0;
    for (int j = i - 5; j <= i; ++j) {
      if (C[j - 1] < C[j]) Put(up, up + V[j]);
      if (C[j - 1] > C[j]) Put(down, down + V[j]);
      if (C[j - 1] == C[j]) Put(same, same + V[j]);
      if (O[j] < C[j]) Put(white, white + V[j]);
      if (O[j] >= C[j]) Put(black, black + V[j]);
      Put(total, total + V[j]);
    }
    PutVolumeRatioAndBalance(&ratio[i], &balance[i], up, down, same, white, black, total);
  }
}

// VolumeRatioAndBalancePlain in the same bits where the volumes cannot overflow (safe.Volumes): each bar's
// volume as it enters each sum, 0 where it does not, and adding 0 leaves a sum that starts at +0 as it is.
// Two bars side by side, each lane adding its own six bars in order.
void VolumeRatioAndBalanceFast(const BarStore& s, int p, Series& ratio, Series& balance) {
  const auto& O = s.AdjOpen;
  const auto& C = s.AdjClose;
  const auto& V = s.Volume;
  SeriesD up, down, same, white, black;
  for (int j = 2; j <= p; ++j) {
    up[j] = C[j - 1] < C[j] ? V[j] : 0;
    down[j] = C[j - 1] > C[j] ? V[j] : 0;
    same[j] = C[j - 1] == C[j] ? V[j] : 0;
    white[j] = O[j] < C[j] ? V[j] : 0;
    black[j] = O[j] >= C[j] ? V[j] : 0;
  }
  ForPairs(7, p, [&](auto lanes, int i) {
    using L = decltype(lanes);
    L sums[6] = {lanes, lanes, lanes, lanes, lanes, lanes};
    for (int j = i - 5; j <= i; ++j) {
      sums[0] += Load<L>(&up[j]);
      sums[1] += Load<L>(&down[j]);
      sums[2] += Load<L>(&same[j]);
      sums[3] += Load<L>(&white[j]);
      sums[4] += Load<L>(&black[j]);
      sums[5] += Load<L>(&V[j]);
    }
    PutVolumeRatioAndBalance(&ratio[i], &balance[i], sums[0], sums[1], sums[2], sums[3], sums[4], sums[5]);
  });
}

template <Path F>
void VolumeRatioAndBalance(const BarStore& s, int p, Series& ratio, Series& balance, const Safety& safe) {
  if (F == Path::Fast && safe.Volumes)
    VolumeRatioAndBalanceFast(s, p, ratio, balance);
  else
    VolumeRatioAndBalancePlain(s, p, ratio, balance);
}

}  // namespace

namespace {

template <Path F>
void Build(const BarStore& s, int p, TrendScoreSeries& w) {
  const auto& H = s.AdjHigh;
  const auto& L = s.AdjLow;
  const auto& C = s.AdjClose;
  const auto& V = s.Volume;
  const Safety safe = SafetyOf<F>(s, p);

  // 1-3: RSI of the close (smoothed with the others at the end), RSI of the trading value.
  Rsi14<F>(w.Rsi, p, [&C](int j) { return double(C[j]); });
  Rsi14<F>(w.ValueRsi, p, [&](int j) { return double(C[j]) * V[j]; });

  // 4: psychological line, in 32 bits.
  (F == Path::Fast ? PsychologicalFast : PsychologicalPlain)(C, p, w.Psy);

  // 5: high/low deviation from the 13-bar volume-weighted average; an empty bar repeats the bar before.
  VolumeWeighted<F>(s, 13, p, w.Vwma13, safe);
  for (int i = 13; i <= p; ++i) {
    if (C[i] == 0) {
      w.HighLowDev[i] = w.HighLowDev[i - 1];
      continue;
    }
    const float average = w.Vwma13[i];
    if (average == 0) continue;
    const float edge = average < C[i] ? H[i] : L[i];
    Put(w.HighLowDev[i], (double(edge) - average) / average * 100);
  }

  // 6: turnover oscillator, the 4-bar against the 13-bar mean trading value.
  TradingValueMean<F>(s, 4, p, w.Turnover4, safe);
  TradingValueMean<F>(s, 13, p, w.Turnover13, safe);
  DeviationPct<F>(w.Turnover4, w.Turnover13, 13, p, w.TurnoverDev);

  // 7: the 4-bar against the 13-bar volume-weighted average.
  VolumeWeighted<F>(s, 4, p, w.Vwma4, safe);
  DeviationPct<F>(w.Vwma4, w.Vwma13, 13, p, w.VwmaDev);

  // 8: %R of the close against the 29 bars before it.
  PercentR<F>(s, p, w.PctR);

  // 10: deviation from the 26-bar simple average (a 32-bit running sum).
  float sum = 0;
  for (int j = 1; j <= 26; ++j) Update(sum, double(sum) + C[j], safe.Closes);
  Put(w.Mean26[26], double(sum) / 26);
  for (int i = 27; i <= p; ++i) {
    Update(sum, double(sum) - C[i - 26] + C[i], safe.Closes);
    Put(w.Mean26[i], double(sum) / 26);
  }
  DeviationPct<F>(C, w.Mean26, 27, p, w.Dev26);

  // 12: deviation from the 26-bar volume-weighted average.
  VolumeWeighted<F>(s, 26, p, w.Vwma26, safe);
  DeviationPct<F>(C, w.Vwma26, 27, p, w.VwmaDev26);

  // 14: rank correlation of time and close over nine bars, in 32 bits; equal closes share the lower rank.
  for (int i = 10; i <= p; ++i)
    w.Rci[i] = (1.0f - 6.0f * float(RankSquares<F>(C, i)) / (9.0f * (9.0f * 9.0f - 1.0f))) * 100.0f;

  // 15, 16: volume ratio over six changes, candle volume balance over six bars.
  VolumeRatioAndBalance<F>(s, p, w.VolumeRatio, w.VolumeBalance, safe);

  // 2, 5, 6, 7, 9, 11, 13: the smoothings.
  SmoothEach<F>(std::array<Smoothing, 7>{{{w.Rsi, w.RsiSmooth, 15, 2, 13},
                                          {w.HighLowDev, w.HighLowDevSmooth, 13, 2, 13},
                                          {w.TurnoverDev, w.TurnoverOsc, 13, 1, 3},
                                          {w.VwmaDev, w.VwmaOsc, 13, 2, 6},
                                          {w.PctR, w.PctRSmooth, 31, 2, 13},
                                          {w.Dev26, w.Dev26Smooth, 27, 2, 13},
                                          {w.VwmaDev26, w.VwmaDev26Smooth, 27, 2, 13}}},
                p);
}

}  // namespace

void BuildTrendScoreSeries(const BarStore& s, int p, TrendScoreSeries& w) {
  Build<Path::Fast>(s, p, w);
}

namespace detail {
void BuildTrendScoreSeriesPlain(const BarStore& s, int p, TrendScoreSeries& w) {
  Build<Path::Plain>(s, p, w);
}
}  // namespace detail

namespace {

int16_t CountTurning(const TrendScoreSeries& w, int p) {
  const Series* const tops[] = {&w.Rsi,          &w.RsiSmooth,       &w.Psy,   &w.HighLowDevSmooth,
                                &w.TurnoverOsc,  &w.VwmaOsc,         &w.Dev26, &w.Dev26Smooth,
                                &w.VwmaDev26,    &w.VwmaDev26Smooth, &w.Rci,   &w.VolumeRatio,
                                &w.VolumeBalance};
  // %R is high when the close is near the low: its bottom is a top of the price.
  const Series* const bottoms[] = {&w.PctR, &w.PctRSmooth};
  int16_t count = IsTop(w.ValueRsi, p);
  for (const Series* x : tops) count += IsTop(*x, p);
  for (const Series* x : bottoms) count += IsBottom(*x, p);
  return count;
}

// A descending ladder of evenly spaced thresholds t(k) = Top - Step * k, k = 0 .. Depth - 1, and the
// 32-bit level of each bin: 100 / Depth x k for bin k (100 / Depth x (Depth - k) when reversed).
constexpr int MaxDepth = 19;

struct Ladder {
  double Top;
  double Step;
  int Depth;  // at most MaxDepth
  std::array<float, MaxDepth + 1> Levels;
};

constexpr Ladder MakeLadder(double top, double step, int depth, bool reversed = false) {
  Ladder ladder{top, step, depth, {}};
  for (int k = 0; k <= depth; ++k)
    ladder.Levels[k] = static_cast<float>(100.0 / depth * (reversed ? depth - k : k));
  return ladder;
}

// In the order the levels are added up; the inputs are passed in the same order.
constexpr std::array<Ladder, 9> Ladders = {
    MakeLadder(12, 2, 13),        // DevVwma13
    MakeLadder(30, 5, 13),        // Turnover4_13
    MakeLadder(8, 2, 9),          // VwmaOsc4_13
    MakeLadder(90, 10, 19),       // Rci9
    MakeLadder(90, 10, 9),        // Rsi14
    MakeLadder(90, 10, 9),        // Psy12
    MakeLadder(90, 10, 19),       // VolBalance6
    MakeLadder(90, 10, 9, true),  // PctR30: its scale runs the other way
    MakeLadder(30, 5, 13),        // Dev26
};

// The bin of x is the number of thresholds at or above it, so a value on a threshold falls into the
// bin below it. A NaN has no bin: its level is 0.
float PlainLevel(const Ladder& ladder, float x) {
  if (std::isnan(x)) return 0;
  int bin = 0;
  for (int k = 0; k < ladder.Depth; ++k) bin += x <= ladder.Top - ladder.Step * k;
  return ladder.Levels[bin];
}

// The same bin without the comparisons. The thresholds are whole numbers, and x <= t for a whole t
// exactly when ceil(x) <= t: the thresholds at or above x are t(0) .. t(k), k = floor((Top - ceil(x)) /
// Step), and the bin is k + 1 = floor((Top + Step - ceil(x)) / Step). x above the top counts as Top + 1
// (bin 0), x below the lowest threshold as that threshold (bin Depth).
template <size_t K>
struct LadderBins {
  static constexpr const Ladder& L = Ladders[K];
  static constexpr int Top = static_cast<int>(L.Top);
  static constexpr int Step = static_cast<int>(L.Step);
  static constexpr float Lowest = float(Top - Step * (L.Depth - 1));
  static constexpr float AboveTop = float(Top + 1);
  // n / Step for the numerators 0 .. Step x Depth as the integer part of n times a float just above
  // 1 / Step, in four lanes: checked here for every numerator.
  static constexpr float Reciprocal = 1.0f / float(Step);
  static constexpr bool ReciprocalExact = [] {
    for (int n = 0; n <= Step * L.Depth; ++n)
      if (static_cast<int>(float(n) * Reciprocal) != n / Step) return false;
    return true;
  }();
  static_assert(ReciprocalExact);

  static float Level(float x) {
    if (std::isnan(x)) return 0;
    const float clamped = std::min(std::max(x, Lowest), AboveTop);
    const int whole = static_cast<int>(clamped);
    const int ceiling = whole + (whole < clamped);
    return L.Levels[(Top + Step - ceiling) / Step];
  }

  // The levels of x[0 .. count - 1], four at a time; a NaN goes the one-value way.
  static void Levels(const float* x, float* level, int count) {
    int n = 0;
    for (; n + 3 < count; n += 4) {
      const F32x4 v = LoadLanes<F32x4>(x + n);
      if (Any(v != v)) {
        for (int k = 0; k < 4; ++k) level[n + k] = Level(x[n + k]);
        continue;
      }
      const F32x4 clamped = Min(Max(v, Splat<F32x4>(Lowest)), Splat<F32x4>(AboveTop));
      const I32x4 whole = __builtin_convertvector(clamped, I32x4);
      const I32x4 below = __builtin_convertvector(whole, F32x4) < clamped;  // -1 where so
      const I32x4 numerator = (Top + Step) - whole + below;
      const I32x4 bin =
          __builtin_convertvector(__builtin_convertvector(numerator, F32x4) * Reciprocal, I32x4);
      for (int k = 0; k < 4; ++k) level[n + k] = L.Levels[bin[k]];
    }
    for (; n < count; ++n) level[n] = Level(x[n]);
  }
};

// The mean of the nine levels at bars 31..p, the levels added in the order of the table.
template <Path F>
void MeanLevel(const std::array<std::span<const float>, Ladders.size()>& inputs, int p,
               std::span<float> out) {
  if constexpr (F == Path::Plain) {
    for (int i = 31; i <= p; ++i) {
      double sum = 0;
      for (size_t k = 0; k < Ladders.size(); ++k) sum += PlainLevel(Ladders[k], inputs[k][i]);
      out[i] = F32(sum / 9);
    }
  } else if (p >= 31) {
    std::array<Series, Ladders.size()> levels;  // each input's levels first, one ladder at a time
    [&]<size_t... K>(std::index_sequence<K...>) {
      (LadderBins<K>::Levels(&inputs[K][31], &levels[K][31], p - 30), ...);
    }
    (std::make_index_sequence<Ladders.size()>());
    ForPairs(31, p, [&](auto lanes, int i) {
      using L = decltype(lanes);
      for (const Series& level : levels) lanes += Wide(Load<L>(&level[i]));
      Store(&out[i], Narrow(lanes / 9));
    });
  }
}

template <Path F>
void Combine(std::span<float> TrendScore, std::span<float> TrendScoreSmooth, std::span<const float> Rsi14,
             std::span<const float> Psy12, std::span<const float> DevVwma13,
             std::span<const float> Turnover4_13, std::span<const float> VwmaOsc4_13,
             std::span<const float> PctR30, std::span<const float> Dev26, std::span<const float> Rci9,
             std::span<const float> VolBalance6, float P) {
  const int p = LastBarOf(P);
  if (p == 0 || !Reaches(p, TrendScore, TrendScoreSmooth, Rsi14, Psy12, DevVwma13, Turnover4_13, VwmaOsc4_13,
                         PctR30, Dev26, Rci9, VolBalance6))
    return;
  const std::array<std::span<const float>, Ladders.size()> inputs = {
      DevVwma13, Turnover4_13, VwmaOsc4_13, Rci9, Rsi14, Psy12, VolBalance6, PctR30, Dev26};

  // The levels are only ever summed where a mean is formed, so each bar takes its nine levels directly.
  MeanLevel<F>(inputs, p, TrendScore);

  // Bars 13..30 smooth whatever the caller's array holds there.
  Smooth<F>({TrendScore, TrendScoreSmooth, SmoothSeedBar, 1, 3}, p);

  for (int i = 1; i <= p; ++i) {
    Put(TrendScore[i], 100.0 - TrendScore[i]);
    Put(TrendScoreSmooth[i], 100.0 - TrendScoreSmooth[i]);
  }
}

template <Path F>
void Calc(const BarStore& s, TrendScoreState& state, std::span<float> TrendScore,
          std::span<float> TrendScoreSmooth, float P) {
  state.PeakCount = 0;
  const int p = LastBarOf(P);
  if (p == 0 || !Reaches(p, TrendScore, TrendScoreSmooth)) return;

  TrendScoreSeries w;
  Build<F>(s, p, w);
  state.PeakCount = CountTurning(w, p);
  Combine<F>(TrendScore, TrendScoreSmooth, w.Rsi, w.Psy, w.HighLowDevSmooth, w.TurnoverOsc, w.VwmaOsc, w.PctR,
             w.Dev26, w.Rci, w.VolumeBalance, P);
}

}  // namespace

void CalcTrendScore(const BarStore& s, TrendScoreState& state, std::span<float> TrendScore,
                    std::span<float> TrendScoreSmooth, float P) {
  Calc<Path::Fast>(s, state, TrendScore, TrendScoreSmooth, P);
}

void CombineTrendScore(std::span<float> TrendScore, std::span<float> TrendScoreSmooth,
                       std::span<const float> Rsi14, std::span<const float> Psy12,
                       std::span<const float> DevVwma13, std::span<const float> Turnover4_13,
                       std::span<const float> VwmaOsc4_13, std::span<const float> PctR30,
                       std::span<const float> Dev26, std::span<const float> Rci9,
                       std::span<const float> VolBalance6, float P) {
  Combine<Path::Fast>(TrendScore, TrendScoreSmooth, Rsi14, Psy12, DevVwma13, Turnover4_13, VwmaOsc4_13,
                      PctR30, Dev26, Rci9, VolBalance6, P);
}

namespace detail {

void CalcTrendScorePlain(const BarStore& s, TrendScoreState& state, std::span<float> TrendScore,
                         std::span<float> TrendScoreSmooth, float P) {
  Calc<Path::Plain>(s, state, TrendScore, TrendScoreSmooth, P);
}

void CombineTrendScorePlain(std::span<float> TrendScore, std::span<float> TrendScoreSmooth,
                            std::span<const float> Rsi14, std::span<const float> Psy12,
                            std::span<const float> DevVwma13, std::span<const float> Turnover4_13,
                            std::span<const float> VwmaOsc4_13, std::span<const float> PctR30,
                            std::span<const float> Dev26, std::span<const float> Rci9,
                            std::span<const float> VolBalance6, float P) {
  Combine<Path::Plain>(TrendScore, TrendScoreSmooth, Rsi14, Psy12, DevVwma13, Turnover4_13, VwmaOsc4_13,
                       PctR30, Dev26, Rci9, VolBalance6, P);
}

}  // namespace detail

}  // namespace deriza
