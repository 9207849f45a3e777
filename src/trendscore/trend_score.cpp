#include "trendscore/trend_score.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/numbers.h"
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

// Y(s) = X(s), then Y(i) = (X(i) - Y(i - 1)) * a / b + Y(i - 1).
void Smooth(const Series& x, Series& y, int s, int p, double a, double b) {
  y[s] = x[s];
  for (int i = s + 1; i <= p; ++i) Put(y[i], (double(x[i]) - y[i - 1]) * a / b + y[i - 1]);
}

// Rises and falls of Price(j) against Price(j - 1) over the 14 changes ending at bar i, as 100 / (d / u + 1).
template <typename Cell, typename PriceAt>
void PutRsi14(Cell& cell, int i, PriceAt price) {
  double rises = 0;
  double falls = 0;
  for (int j = i - 13; j <= i; ++j) {
    const double before = price(j - 1);
    const double now = price(j);
    if (before < now) Put(rises, rises + (now - before));
    if (before > now) Put(falls, falls + (before - now));
  }
  double u = rises / 14;
  const double d = falls / 14;
  if (u == 0) u = 0.000001;
  const double divisor = d / u + 1;
  if (divisor != 0) Put(cell, 100 / divisor);
}

// Running volume-weighted average of the close over n bars, bars n..p.
void VolumeWeighted(const BarStore& s, int n, int p, Series& w) {
  const auto& C = s.AdjClose;
  const auto& V = s.Volume;
  double values = 0;
  double volumes = 0;
  for (int j = 1; j <= n; ++j) {
    Put(values, values + double(C[j]) * V[j]);
    Put(volumes, volumes + V[j]);
  }
  if (volumes != 0) Put(w[n], values / volumes);
  for (int i = n + 1; i <= p; ++i) {
    Put(values, values - double(C[i - n]) * V[i - n] + double(C[i]) * V[i]);
    Put(volumes, volumes - V[i - n] + V[i]);
    if (volumes != 0) Put(w[i], values / volumes);
  }
}

// Running mean of the trading value C x V over n bars, bars n..p.
void TradingValueMean(const BarStore& s, int n, int p, Series& mean) {
  const auto value = [&s](int j) { return double(s.AdjClose[j]) * s.Volume[j]; };
  double sum = 0;
  for (int j = 1; j <= n; ++j) Put(sum, sum + value(j));
  Put(mean[n], sum / n);
  for (int i = n + 1; i <= p; ++i) {
    Put(sum, sum - value(i - n) + value(i));
    Put(mean[i], sum / n);
  }
}

// (X - Base) / Base x 100 for bars from..p, skipping bars whose base is 0.
void DeviationPct(const Series& x, const Series& base, int from, int p, Series& out) {
  for (int i = from; i <= p; ++i)
    if (base[i] != 0) Put(out[i], (double(x[i]) - base[i]) / base[i] * 100);
}

}  // namespace

void BuildTrendScoreSeries(const BarStore& s, int p, TrendScoreSeries& w) {
  const auto& O = s.AdjOpen;
  const auto& H = s.AdjHigh;
  const auto& L = s.AdjLow;
  const auto& C = s.AdjClose;
  const auto& V = s.Volume;

  // 1-3: RSI of the close, its smoothing, RSI of the trading value.
  for (int i = 15; i <= p; ++i) PutRsi14(w.Rsi[i], i, [&C](int j) { return double(C[j]); });
  Smooth(w.Rsi, w.RsiSmooth, 15, p, 2, 13);
  for (int i = 15; i <= p; ++i) PutRsi14(w.ValueRsi[i], i, [&](int j) { return double(C[j]) * V[j]; });

  // 4: psychological line, in 32 bits. An unchanged close right after a rise counts as a rise once.
  for (int i = 13; i <= p; ++i) {
    int count = 0;
    bool rising = false;
    for (int j = i - 11; j <= i; ++j) {
      const bool rise = C[j - 1] < C[j];
      const bool fall = C[j - 1] > C[j];
      const bool same = C[j - 1] == C[j];
      count += rise || (same && rising);
      rising = rise || (rising && !fall && !same);  // closes that do not compare leave the flag
    }
    w.Psy[i] = float(count) / 12.0f * 100.0f;
  }

  // 5: high/low deviation from the 13-bar volume-weighted average; an empty bar repeats the bar before.
  VolumeWeighted(s, 13, p, w.Vwma13);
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
  Smooth(w.HighLowDev, w.HighLowDevSmooth, 13, p, 2, 13);

  // 6: turnover oscillator, the 4-bar against the 13-bar mean trading value.
  TradingValueMean(s, 4, p, w.Turnover4);
  TradingValueMean(s, 13, p, w.Turnover13);
  DeviationPct(w.Turnover4, w.Turnover13, 13, p, w.TurnoverDev);
  Smooth(w.TurnoverDev, w.TurnoverOsc, 13, p, 1, 3);

  // 7: the 4-bar against the 13-bar volume-weighted average.
  VolumeWeighted(s, 4, p, w.Vwma4);
  DeviationPct(w.Vwma4, w.Vwma13, 13, p, w.VwmaDev);
  Smooth(w.VwmaDev, w.VwmaOsc, 13, p, 2, 6);

  // 8-9: %R of the close against the 29 bars before it, in 32 bits, and its smoothing.
  for (int i = 31; i <= p; ++i) {
    float highest = H[i - 29];
    for (int j = i - 28; j <= i - 1; ++j) highest = std::max(highest, H[j]);
    float lowest = highest;
    for (int j = i - 29; j <= i - 1; ++j) lowest = std::min(lowest, L[j]);
    const float range = highest - lowest;
    if (range != 0 && std::isfinite(range)) Put(w.PctR[i], (highest - C[i]) / range * 100.0f);
  }
  Smooth(w.PctR, w.PctRSmooth, 31, p, 2, 13);

  // 10-11: deviation from the 26-bar simple average (a 32-bit running sum), and its smoothing.
  float sum = 0;
  for (int j = 1; j <= 26; ++j) Put(sum, double(sum) + C[j]);
  Put(w.Mean26[26], double(sum) / 26);
  for (int i = 27; i <= p; ++i) {
    Put(sum, double(sum) - C[i - 26] + C[i]);
    Put(w.Mean26[i], double(sum) / 26);
  }
  DeviationPct(C, w.Mean26, 27, p, w.Dev26);
  Smooth(w.Dev26, w.Dev26Smooth, 27, p, 2, 13);

  // 12-13: deviation from the 26-bar volume-weighted average, and its smoothing.
  VolumeWeighted(s, 26, p, w.Vwma26);
  DeviationPct(C, w.Vwma26, 27, p, w.VwmaDev26);
  Smooth(w.VwmaDev26, w.VwmaDev26Smooth, 27, p, 2, 13);

  // 14: rank correlation of time and close over nine bars, in 32 bits; equal closes share the lower rank.
  for (int i = 10; i <= p; ++i) {
    int squares = 0;
    for (int t = 1; t <= 9; ++t) {
      const float close = C[i - 9 + t];
      int rank = 1;
      for (int k = i - 8; k <= i; ++k) rank += C[k] < close;
      squares += (t - rank) * (t - rank);
    }
    w.Rci[i] = (1.0f - 6.0f * float(squares) / (9.0f * (9.0f * 9.0f - 1.0f))) * 100.0f;
  }

  // 15: volume ratio of rising, falling and unchanged closes over six changes.
  for (int i = 7; i <= p; ++i) {
    double up = 0, down = 0, same = 0;
    for (int j = i - 5; j <= i; ++j) {
      if (C[j - 1] < C[j]) Put(up, up + V[j]);
      if (C[j - 1] > C[j]) Put(down, down + V[j]);
      if (C[j - 1] == C[j]) Put(same, same + V[j]);
    }
    if (down + same == 0) down = same = 0.000001;
    const double divisor = down + same / 2;
    if (divisor != 0) Put(w.VolumeRatio[i], (up + same / 2) / divisor * 100);
  }

  // 16: volume of white against black candles over six bars.
  for (int i = 7; i <= p; ++i) {
    double up = 0, down = 0, total = 0;
    for (int j = i - 5; j <= i; ++j) {
      if (O[j] < C[j]) Put(up, up + V[j]);
      if (O[j] >= C[j]) Put(down, down + V[j]);
      Put(total, total + V[j]);
    }
    if (total != 0) Put(w.VolumeBalance[i], (up - down) / total * 100);
  }
}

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
float Level(const Ladder& ladder, float x) {
  if (std::isnan(x)) return 0;
  int bin = 0;
  for (int k = 0; k < ladder.Depth; ++k) bin += x <= ladder.Top - ladder.Step * k;
  return ladder.Levels[bin];
}

}  // namespace

void CalcTrendScore(const BarStore& s, TrendScoreState& state, std::span<float> TrendScore,
                    std::span<float> TrendScoreSmooth, float P) {
  state.PeakCount = 0;
  const int p = LastBarOf(P);
  if (p == 0 || !Reaches(p, TrendScore, TrendScoreSmooth)) return;

  TrendScoreSeries w;
  BuildTrendScoreSeries(s, p, w);
  state.PeakCount = CountTurning(w, p);
  CombineTrendScore(TrendScore, TrendScoreSmooth, w.Rsi, w.Psy, w.HighLowDevSmooth, w.TurnoverOsc, w.VwmaOsc,
                    w.PctR, w.Dev26, w.Rci, w.VolumeBalance, P);
}

void CombineTrendScore(std::span<float> TrendScore, std::span<float> TrendScoreSmooth,
                       std::span<const float> Rsi14, std::span<const float> Psy12,
                       std::span<const float> DevVwma13, std::span<const float> Turnover4_13,
                       std::span<const float> VwmaOsc4_13, std::span<const float> PctR30,
                       std::span<const float> Dev26, std::span<const float> Rci9,
                       std::span<const float> VolBalance6, float P) {
  const int p = LastBarOf(P);
  if (p == 0 || !Reaches(p, TrendScore, TrendScoreSmooth, Rsi14, Psy12, DevVwma13, Turnover4_13, VwmaOsc4_13,
                         PctR30, Dev26, Rci9, VolBalance6))
    return;
  const std::array<std::span<const float>, Ladders.size()> inputs = {
      DevVwma13, Turnover4_13, VwmaOsc4_13, Rci9, Rsi14, Psy12, VolBalance6, PctR30, Dev26};

  // The levels are only ever summed where a mean is formed, so each bar takes its nine levels directly.
  for (int i = 31; i <= p; ++i) {
    double sum = 0;
    for (size_t k = 0; k < Ladders.size(); ++k) sum += Level(Ladders[k], inputs[k][i]);
    TrendScore[i] = F32(sum / 9);
  }

  // Bars 13..30 smooth whatever the caller's array holds there.
  TrendScoreSmooth[SmoothSeedBar] = TrendScore[SmoothSeedBar];
  for (int i = SmoothSeedBar + 1; i <= p; ++i)
    Put(TrendScoreSmooth[i],
        (double(TrendScore[i]) - TrendScoreSmooth[i - 1]) * 1 / 3 + TrendScoreSmooth[i - 1]);

  for (int i = 1; i <= p; ++i) {
    Put(TrendScore[i], 100.0 - TrendScore[i]);
    Put(TrendScoreSmooth[i], 100.0 - TrendScoreSmooth[i]);
  }
}

}  // namespace deriza
