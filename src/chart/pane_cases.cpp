/*
 * Draws one numbered indicator on the lower pane: DrawPaneCase finds the number in kPaneCases and
 * runs its handler on a PaneCall. Most handlers follow one path: compute into local series, copy
 * the result into IndicatorValue, settle ShihyoTop and ShihyoBottom, clear the pane unless
 * drawings are to be laid over each other, draw the grid and then the lines. The order matters,
 * since an automatic range is read from IndicatorValue and a late clearing would wipe the grid.
 * The number also picks the column of IndicatorParam that supplies the periods, and handlers
 * shared by several numbers branch on it.
 */
#include "chart/pane_cases.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "chart/drawing.h"
#include "chart/panes.h"
#include "chart/dispatcher_reads.h"
#include "indicators/consensus.h"
#include "indicators/oscillators.h"
#include "indicators/series_primitives.h"
#include "indicators/trend_indicators.h"
#include "indicators/volume_structure.h"

namespace deriza {

const FixedShihyoRange* FindFixedShihyoRange(int n) {
  // Rejected before the search, so that a 0 standing in a Numbers list cannot match.
  if (n <= 0) return nullptr;
  for (const FixedShihyoRange& r : FixedShihyoRanges)
    if (std::find(r.Numbers.begin(), r.Numbers.end(), n) != r.Numbers.end()) return &r;
  return nullptr;
}

namespace {

// Rounds down, also below zero: with a unit of 10, 187 becomes 180 and -3 becomes -10.
float FloorTo(double x, double unit) { return float(std::floor(x / unit) * unit); }

}  // namespace

// A top of 138 and a bottom of 83 give the guides 130, 80, 110, 70 and 120; the last two are fixed
// and do not follow the range.
std::array<float, 5> PairSumGuides(float Top, float Bottom) {
  return {FloorTo(Top, 10), FloorTo(Bottom, 10), FloorTo((double(Top) + Bottom) / 2, 10), 70, 120};
}

// Only the top counts, and the lower half mirrors the upper: 1270 with a unit of 100 gives 1200,
// -1200, 600, -600 and 0.
std::array<float, 5> SymmetricGuides(float Top, float Unit) {
  const float a = FloorTo(Top, Unit), c = FloorTo(double(Top) / 2, Unit);
  return {a, -a, c, -c, 0};
}

// The range is divided into quarters and each guide rounded down to a ten: 180 and 60 give 180,
// 60, 120, 150 and 90. The quarters are taken from the unrounded middle.
std::array<float, 5> AbcGuides(float Top, float Bottom) {
  const double m = (double(Top) + Bottom) / 2;
  return {FloorTo(Top, 10), FloorTo(Bottom, 10), FloorTo(m, 10), FloorTo((Top + m) / 2, 10),
          FloorTo((m + Bottom) / 2, 10)};
}

namespace {

// One call of a case: the state it works on and the number drawn.
struct PaneCall {
  // The state is held by reference, so helpers that receive a const PaneCall can still change the
  // chart state and draw.
  ChartState& c;
  BarStore& s;
  TrendScoreState& t;
  const ChartWindow& w;
  const IndicatorPanel& p;
  MessageBoxService& m;
  int n;
  // The number is used directly as the column, without a check. A number added to kPaneCases
  // therefore needs a column of its own in IndicatorParam.
  float P(int k) const { return c.IndicatorParam[k][n]; }
  // Not limited to the size of the arrays; loops that index with it have to bound it themselves,
  // as CopyBars and ForBars do.
  int Last() const { return BarIndex(s.LastBar); }
};

// Bars From..To of Dst, bounded by both arrays.
void CopyBars(std::span<float> Dst, std::span<const float> Src, int From, int To) {
  const int end = std::min({To, int(Dst.size()) - 1, int(Src.size()) - 1});
  for (int i = std::max(From, 0); i <= end; ++i) Dst[i] = Src[i];
}
// Bar 0 and the cells behind LastBar keep what they held before.
void Copy(const PaneCall& k, Line& Dst, std::span<const float> Src) { CopyBars(Dst, Src, 1, k.Last()); }

// Bars 1..LastBar of Out = f(i), where f reads series of bars 0..301.
template <class F>
void ForBars(const PaneCall& k, std::span<float> Out, F f) {
  const int end = std::min({k.Last(), BarCapacity + 1, int(Out.size()) - 1});
  for (int i = 1; i <= end; ++i) Out[i] = f(i);
}

// Has to run before the grid and the lines. With chkKasane set, the earlier drawing stays and the
// new one goes over it.
void ClearByFlag(const PaneCall& k) {
  if (k.p.chkKasane.Value == 0) k.w.PicShihyo.Cls();
}

void Grid(const PaneCall& k, const std::array<float, 5>& g) {
  DrawPanelGrid(k.c, k.w, k.p, g[0], g[1], g[2], g[3], g[4]);
}

// Fixed range of the number with its guide lines.
void FixedRange(const PaneCall& k) {
  // The result is used without a null test, so each number whose handler comes through here must
  // be listed in FixedShihyoRanges.
  const FixedShihyoRange* r = FindFixedShihyoRange(k.n);
  k.c.ShihyoTop = r->Top;
  k.c.ShihyoBottom = r->Bottom;
  ClearByFlag(k);
  Grid(k, r->Guides);
}

void TakeRange(const PaneCall& k, std::span<const float> X, float Start) {
  GetSeriesRange(k.c, k.s, k.p, k.c.ShihyoTop, k.c.ShihyoBottom, X, Start);
}
void SignedGrid(const PaneCall& k) { DrawSignedPanelGrid(k.c, k.w, k.p, k.c.ShihyoTop, k.c.ShihyoBottom); }

// Automatic range of IndicatorValue from Start.
void AutoRange(const PaneCall& k, float Start) {
  // Reads IndicatorValue, so the caller has to copy its result there first.
  TakeRange(k, k.c.IndicatorValue, Start);
  ClearByFlag(k);
  SignedGrid(k);
}

void Draw(const PaneCall& k, float N, std::span<const float> X) { DrawIndicatorLine(k.c, k.s, k.w, N, X); }
// Works on IndicatorValue, not on a local series, and therefore comes after the copy and after the
// range is set.
void Sigma(const PaneCall& k) { DrawMeanSigmaLines(k.c, k.s, k.w, k.c.IndicatorValue); }

// EMA(Start, X, Period): the factor 2 / (Period + 1). WMA(Start, X, Period): Start .. LastBar.
void Ema(const PaneCall& k, float Start, std::span<const float> X, float Period, std::span<float> Out) {
  CalcExpAverage(k.s, Start, X, Out, 2, Period);
}
void Wma(const PaneCall& k, float Start, std::span<const float> X, float Period, std::span<float> Out) {
  CalcWeightedAverage(k.s, Start, k.s.LastBar, Out, X, Period);
}
// The smoothing of the numbers that come as an EMA and a WMA pair.
using Smoother = void (*)(const PaneCall&, float, std::span<const float>, float, std::span<float>);

// Periods are floats; the sum is formed in double and rounded once.
float Plus(float a, float b) { return float(double(a) + b); }

// ---- Oscillators on a fixed range ----

void ShihyoRsi(PaneCall& k) {
  Series W{};
  // An RSI over P0 bars needs P0 price changes and thus P0 + 1 bars: a period of 14 starts at bar
  // 15.
  CalcRsi(k.s, Plus(k.P(0), 1), k.P(0), W, k.s.AdjClose);
  Copy(k, k.c.IndicatorValue, W);
  FixedRange(k);
  Draw(k, Plus(k.P(0), 1), k.c.IndicatorValue);
}

// P0 is the RSI period and P1 that of the smoothing. The raw RSI stays local; only the smoothed
// line reaches IndicatorValue and the pane.
void ShihyoRsiSmoothed(PaneCall& k, Smoother smooth) {
  Series R{}, S{};
  CalcRsi(k.s, Plus(k.P(0), 1), k.P(0), R, k.s.AdjClose);
  smooth(k, k.P(0), R, k.P(1), S);
  Copy(k, k.c.IndicatorValue, S);
  FixedRange(k);
  Draw(k, Plus(k.P(0), 1), k.c.IndicatorValue);
}
void ShihyoRsiEma(PaneCall& k) { ShihyoRsiSmoothed(k, Ema); }
void ShihyoRsiWma(PaneCall& k) { ShihyoRsiSmoothed(k, Wma); }

// Shared by the two cases that take the RSI of an average. P0 has already been used for the
// average A, so the RSI period here is P1.
void RsiOfAverage(PaneCall& k, const Series& A) {
  Series R{};
  CalcRsi(k.s, Plus(k.P(1), 1), k.P(1), R, A);
  Copy(k, k.c.IndicatorValue, R);
  FixedRange(k);
  Draw(k, Plus(k.P(1), 1), k.c.IndicatorValue);
}
void ShihyoVolumeMaRsi(PaneCall& k) {
  Series A{};
  CalcVolumeAverage(k.s, k.P(0), A, k.s.Volume);
  RsiOfAverage(k, A);
}
void ShihyoVwmaRsi(PaneCall& k) {
  Series A{};
  CalcVolumeWeightedAverage(k.s, k.P(0), A);
  RsiOfAverage(k, A);
}

// A line W computed by Calc, drawn on the fixed range from bar N.
template <class Calc>
void FixedLine(PaneCall& k, float N, Calc calc) {
  // W starts out as zeros, so bars that calc does not fill are copied into IndicatorValue as 0 and
  // not left at values from an earlier indicator.
  Series W{};
  calc(W);
  Copy(k, k.c.IndicatorValue, W);
  FixedRange(k);
  Draw(k, N, k.c.IndicatorValue);
}

void ShihyoPsychological(PaneCall& k) {
  // The calculation fills two series. W, the second, is the one shown, while A only receives the
  // first.
  FixedLine(k, k.P(0), [&](Series& W) {
    Series A{};
    CalcPsychologicalLine(k.s, 2, A, W, k.P(0), k.s.LastBar, k.s.AdjClose);
  });
}
void ShihyoVolumeRatio(PaneCall& k) {
  FixedLine(k, k.P(0), [&](Series& W) { CalcUpDownVolumeRatio(k.s, k.P(0), W); });
}
void ShihyoVolumeBalance(PaneCall& k) {
  FixedLine(k, k.P(0), [&](Series& W) { CalcVolumeBalance(k.s, k.P(0), W, k.P(0), k.s.Volume); });
}
void ShihyoVolumeBalanceSmoothed(PaneCall& k, Smoother smooth) {
  // The unsmoothed balance stays in V; the series that FixedLine copies and draws is the smoothed
  // S.
  FixedLine(k, k.P(0), [&](Series& S) {
    Series V{};
    CalcVolumeBalance(k.s, k.P(0), V, k.P(0), k.s.Volume);
    smooth(k, k.P(0), V, k.P(1), S);
  });
}
void ShihyoVolumeBalanceEma(PaneCall& k) { ShihyoVolumeBalanceSmoothed(k, Ema); }
void ShihyoVolumeBalanceWma(PaneCall& k) { ShihyoVolumeBalanceSmoothed(k, Wma); }
void ShihyoRci(PaneCall& k) {
  FixedLine(k, k.P(0), [&](Series& W) { CalcRci(k.s, k.P(0), W, k.P(0), k.s.AdjClose); });
}
void ShihyoVolumeRci(PaneCall& k) {
  FixedLine(k, k.P(0), [&](Series& W) { CalcRciDbl(k.s, k.P(0), W, k.P(0), k.s.Volume); });
}

// P1 is the smoothing period without a default: while it is 0 the smoothed line is neither computed
// nor drawn.
void ShihyoCloseStochastic(PaneCall& k) {
  Series W{}, S{};
  float start = 0;
  CalcSlowStochasticClose(k.s, start, k.c.IndicatorParam, W, S, k.n);
  // Only W goes into IndicatorValue. S is drawn straight from the local series, and P1 is both the
  // switch for it and its start.
  Copy(k, k.c.IndicatorValue, W);
  FixedRange(k);
  Draw(k, k.P(0), k.c.IndicatorValue);
  if (k.P(1) != 0) Draw(k, k.P(1), S);
}

void ShihyoWhiteCandleRatio(PaneCall& k) {
  FixedLine(k, k.P(0), [&](Series& W) { CalcBullishCandleRatio(k.s, k.P(0), k.P(0), W); });
}

// The price that P2 chooses: 1 open, 2 high, 3 low, anything else the close.
const Series& RsiRciPrice(const BarStore& s, float kind) {
  if (kind == 1) return s.AdjOpen;
  if (kind == 2) return s.AdjHigh;
  if (kind == 3) return s.AdjLow;
  return s.AdjClose;
}

void ShihyoRsiRci(PaneCall& k) {
  FixedLine(k, k.P(0), [&](Series& R) {
    const Series& X = RsiRciPrice(k.s, k.P(2));
    Series C{};
    CalcRsi(k.s, Plus(k.P(0), 1), k.P(0), R, X);
    CalcRci(k.s, k.P(1), C, k.P(1), X);
    // The RCI runs from -100 to 100 and is brought to 0 to 100 before the mean is taken: an RSI of
    // 60 and an RCI of 40 give (60 + 70) / 2 = 65. R can be overwritten in place because each bar
    // reads its own cell alone.
    ForBars(k, R, [&](int i) { return float((R[i] + (double(C[i]) + 100) / 2) / 2); });
  });
}

void ShihyoFastK(PaneCall& k) {
  FixedLine(k, Plus(k.P(0), 1), [&](Series& K) {
    CalcStochasticK(k.s, Plus(k.P(0), 1), k.P(0), K, k.s.AdjHigh, k.s.AdjLow, k.s.AdjClose);
  });
}
void ShihyoVolumeFastK(PaneCall& k) {
  FixedLine(k, Plus(k.P(0), 1), [&](Series& K) {
    // Volume stands in for high, low and close alike, so the line shows where the bar's volume
    // lies within the volumes of the window.
    CalcStochasticKDbl(k.s, Plus(k.P(0), 1), k.P(0), K, k.s.Volume, k.s.Volume, k.s.Volume);
  });
}
void ShihyoPriceBalance(PaneCall& k) {
  FixedLine(k, k.P(0), [&](Series& W) { CalcSeriesBalance(k.s, k.P(0), W, k.P(0), k.s.AdjClose); });
}

// Only the score is drawn, in palette colour 9; its smoothing goes to IndicatorValue2.
void ShihyoTrendScore(PaneCall& k) {
  Series S{}, M{};
  CalcTrendScore(k.s, k.t, S, M, k.s.LastBar);
  Copy(k, k.c.IndicatorValue, S);
  Copy(k, k.c.IndicatorValue2, M);
  FixedRange(k);
  // Draw moves on to the next palette colour before drawing, so 8 here gives colour 9.
  k.c.ColorIndex = 8;
  Draw(k, 31, k.c.IndicatorValue);
}

void ShihyoOpenCloseConsensus(PaneCall& k) {
  FixedLine(k, k.P(0), [&](Series& W) { CalcAverageCandleConsensus(k.s, k.P(0), W, k.s.RawOpen, k.s.RawClose); });
}
void ShihyoBreakoutConsensus(PaneCall& k) {
  FixedLine(k, k.P(0), [&](Series& W) {
    CalcBreakoutConsensus(k.s, k.c.FirstShownBar, k.P(0), W, k.s.RawOpen, k.s.RawHigh, k.s.RawLow, k.s.RawClose);
  });
}

// The end-aligned psychological line over Period bars.
void PsychologicalEnd(const PaneCall& k, float Period, Series& B) {
  // Keeps the second series of the calculation and drops the first, so callers that mix the line
  // with another get one value for each bar.
  Series front{};
  CalcPsychologicalLine(k.s, 2, front, B, Period, k.s.LastBar, k.s.AdjClose);
}

void ShihyoRsiVolumeRsi(PaneCall& k) {
  FixedLine(k, k.P(0), [&](Series& R) {
    Series A{}, Q{};
    CalcRsi(k.s, Plus(k.P(0), 1), k.P(0), R, k.s.AdjClose);
    // The volume average has a fixed length of 13 bars; P1 is the period of the RSI taken from it.
    // Both halves run from 0 to 100, so their plain mean needs no rescaling.
    CalcVolumeAverage(k.s, 13, A, k.s.Volume);
    CalcRsi(k.s, Plus(k.P(1), 1), k.P(1), Q, A);
    ForBars(k, R, [&](int i) { return float((double(R[i]) + Q[i]) / 2); });
  });
}
void ShihyoRsiPsychological(PaneCall& k) {
  FixedLine(k, k.P(0), [&](Series& R) {
    Series B{};
    CalcRsi(k.s, Plus(k.P(0), 1), k.P(0), R, k.s.AdjClose);
    PsychologicalEnd(k, k.P(1), B);
    ForBars(k, R, [&](int i) { return float((double(R[i]) + B[i]) / 2); });
  });
}
void ShihyoRsiVolumeBalance(PaneCall& k) {
  FixedLine(k, k.P(0), [&](Series& R) {
    Series V{};
    CalcRsi(k.s, Plus(k.P(0), 1), k.P(0), R, k.s.AdjClose);
    CalcVolumeBalance(k.s, k.P(1), V, k.P(1), k.s.Volume);
    // The balance is moved from -100 to 100 onto 0 to 100 before the mean: an RSI of 60 and a
    // balance of -20 give (60 + 40) / 2 = 50.
    ForBars(k, R, [&](int i) { return float((R[i] + (double(V[i]) + 100) / 2) / 2); });
  });
}
void ShihyoFastKPsychological(PaneCall& k) {
  // P0 belongs to the stochastic and P1 to the psychological line, but the drawing start follows
  // P0 alone.
  FixedLine(k, Plus(k.P(0), 1), [&](Series& K) {
    Series B{};
    CalcStochasticK(k.s, Plus(k.P(0), 1), k.P(0), K, k.s.AdjHigh, k.s.AdjLow, k.s.AdjClose);
    PsychologicalEnd(k, k.P(1), B);
    ForBars(k, K, [&](int i) { return float((double(K[i]) + B[i]) / 2); });
  });
}
void ShihyoFastKRsi(PaneCall& k) {
  FixedLine(k, Plus(k.P(0), 1), [&](Series& K) {
    Series R{};
    CalcStochasticK(k.s, Plus(k.P(0), 1), k.P(0), K, k.s.AdjHigh, k.s.AdjLow, k.s.AdjClose);
    CalcRsi(k.s, Plus(k.P(1), 1), k.P(1), R, k.s.AdjClose);
    ForBars(k, K, [&](int i) { return float((double(K[i]) + R[i]) / 2); });
  });
}
// P0 has no default: while it is 0 the line leaves out no warm-up bars.
void ShihyoOscillatorComposite(PaneCall& k) {
  // The calculation takes no period; P0 only sets the bar from which the line is drawn.
  FixedLine(k, k.P(0), [&](Series& W) { CalcCompositeIndex7(k.s, W); });
}

void ShihyoStochastic(PaneCall& k) {
  Series K{}, D{}, SD{};
  CalcSlowStochastics(k.s, k.P(0), k.P(1), k.P(2), K, D, SD);
  // Number 124 shows D and 125 SD; 123 and 126 show K. For 126 the other two lines are added
  // below, but IndicatorValue holds K alone.
  Copy(k, k.c.IndicatorValue, k.n == 124 ? D : k.n == 125 ? SD : K);
  FixedRange(k);
  Draw(k, k.P(0), k.c.IndicatorValue);
  if (k.n == 126) {
    Draw(k, k.P(0), D);
    Draw(k, k.P(0), SD);
  }
}

// ---- Lines on an automatic range ----

// A line W computed by Calc: copied, ranged from Start, drawn from bar N, with the sigma lines when
// Band is set.
template <class Calc>
void AutoLine(PaneCall& k, float Start, float N, bool Band, Calc calc) {
  // Start limits the bars that set the range and N the bars that are drawn; several cases pass
  // different values. The sigma lines come last because they need both IndicatorValue and the
  // finished scale.
  Series W{};
  calc(W);
  Copy(k, k.c.IndicatorValue, W);
  AutoRange(k, Start);
  Draw(k, N, k.c.IndicatorValue);
  if (Band) Sigma(k);
}

void ShihyoSlope(PaneCall& k) {
  Series S{}, E{};
  // The range comes from the slope S alone, and its smoothing E is drawn on that same scale.
  // Number 110 differs from 11 by the sigma lines.
  CalcRoundedSlope(k.s, k.P(0), S, k.s.AdjClose);
  Ema(k, k.P(0), S, k.P(1), E);
  Copy(k, k.c.IndicatorValue, S);
  AutoRange(k, k.P(0));
  Draw(k, k.P(0), k.c.IndicatorValue);
  Draw(k, k.P(1), E);
  if (k.n == 110) Sigma(k);
}

void ShihyoPercentR(PaneCall& k) {
  AutoLine(k, k.P(0), k.P(0), false,
           [&](Series& W) { CalcWilliamsR(k.s, k.P(0), W, k.s.AdjHigh, k.s.AdjLow, k.s.AdjClose); });
}
void ShihyoPercentRSmoothed(PaneCall& k) {
  // Number 119 smooths with the weighted average, 14 and 113 with the exponential one, and 113
  // alone adds the sigma lines.
  AutoLine(k, k.P(0), k.P(0), k.n == 113, [&](Series& S) {
    Series W{};
    CalcWilliamsR(k.s, k.P(0), W, k.s.AdjHigh, k.s.AdjLow, k.s.AdjClose);
    (k.n == 119 ? Wma : Ema)(k, k.P(0), W, k.P(1), S);
  });
}

void MaDeviation(const PaneCall& k, Series& D) {
  Series A{};
  CalcMovingAverage(k.s, k.P(0), A, k.s.AdjClose);
  CalcDeviationPct(k.s, k.P(0), k.s.AdjClose, A, D);
}
void ShihyoMaDeviation(PaneCall& k) { AutoLine(k, k.P(0), k.P(0), false, [&](Series& D) { MaDeviation(k, D); }); }
void ShihyoMaDeviationSmoothed(PaneCall& k) {
  // Number 120 takes the weighted average and 16 and 111 the exponential one; the sigma lines
  // belong to 111.
  AutoLine(k, k.P(0), k.P(0), k.n == 111, [&](Series& S) {
    Series D{};
    MaDeviation(k, D);
    (k.n == 120 ? Wma : Ema)(k, k.P(0), D, k.P(1), S);
  });
}

void MaSpread(const PaneCall& k, Series& D) {
  Series A{}, B{};
  CalcMovingAverage(k.s, k.P(0), A, k.s.AdjClose);
  CalcMovingAverage(k.s, k.P(1), B, k.s.AdjClose);
  // The spread is computed from bar P1 on, which presumes that P1 is the longer of the two
  // periods.
  CalcDeviationPct(k.s, k.P(1), A, B, D);
}
void ShihyoMaSpread(PaneCall& k) { AutoLine(k, k.P(0), k.P(1), false, [&](Series& D) { MaSpread(k, D); }); }
void ShihyoMaSpreadSmoothed(PaneCall& k) {
  // The smoothing has a period of its own in P2, because P0 and P1 are taken by the two averages.
  // Number 121 uses the weighted form and 18 the exponential one.
  AutoLine(k, k.P(1), k.P(1), false, [&](Series& S) {
    Series D{};
    MaSpread(k, D);
    (k.n == 121 ? Wma : Ema)(k, k.P(1), D, k.P(2), S);
  });
}

void VwmaDeviation(const PaneCall& k, Series& D) {
  Series A{};
  CalcVolumeWeightedAverage(k.s, k.P(0), A);
  CalcDeviationPct(k.s, k.P(0), k.s.AdjClose, A, D);
}
void ShihyoVwmaDeviation(PaneCall& k) {
  AutoLine(k, k.P(0), k.P(0), false, [&](Series& D) { VwmaDeviation(k, D); });
}
void ShihyoVwmaDeviationEma(PaneCall& k) {
  AutoLine(k, k.P(0), k.P(0), false, [&](Series& S) {
    Series D{};
    VwmaDeviation(k, D);
    Ema(k, k.P(0), D, k.P(1), S);
  });
}

void ShihyoVwmaHighLowDeviation(PaneCall& k) {
  // The high/low deviation is measured from the volume-weighted average A, so A has to be filled
  // first. Number 116 smooths with the weighted average, 21 and 112 with the exponential one, and
  // 112 adds the sigma lines.
  AutoLine(k, k.P(0), k.P(0), k.n == 112, [&](Series& S) {
    Series A{}, H{};
    CalcVolumeWeightedAverage(k.s, k.P(0), A);
    CalcHighLowDeviation(k.s, k.P(0), A, H);
    (k.n == 116 ? Wma : Ema)(k, k.P(0), H, k.P(1), S);
  });
}

void VwmaSpread(const PaneCall& k, Series& D) {
  Series A{}, B{};
  CalcVolumeWeightedAverage(k.s, k.P(0), A);
  CalcVolumeWeightedAverage(k.s, k.P(1), B);
  CalcDeviationPct(k.s, k.P(1), A, B, D);
}
void ShihyoVwmaSpread(PaneCall& k) { AutoLine(k, k.P(0), k.P(1), false, [&](Series& D) { VwmaSpread(k, D); }); }
void ShihyoVwmaSpreadEma(PaneCall& k) {
  // P0 and P1 are the periods of the two averages and P2 that of the smoothing, which starts at P1
  // like the spread itself.
  AutoLine(k, k.P(0), k.P(1), false, [&](Series& S) {
    Series D{};
    VwmaSpread(k, D);
    Ema(k, k.P(1), D, k.P(2), S);
  });
}

void ShihyoVwmaOscillator(PaneCall& k) {
  AutoLine(k, k.P(1), k.P(1), false, [&](Series& W) { CalcVwmaOscillator(k.s, W, k.P(0), k.P(1)); });
}

void VolumeMaSpread(const PaneCall& k, Series& D) {
  Series A{}, B{};
  CalcVolumeAverage(k.s, k.P(0), A, k.s.Volume);
  CalcVolumeAverage(k.s, k.P(1), B, k.s.Volume);
  CalcDeviationPct(k.s, k.P(1), A, B, D);
}
void ShihyoVolumeMaSpread(PaneCall& k) {
  AutoLine(k, k.P(0), k.P(1), false, [&](Series& D) { VolumeMaSpread(k, D); });
}
void ShihyoVolumeMaSpreadEma(PaneCall& k) {
  AutoLine(k, k.P(0), k.P(1), false, [&](Series& S) {
    Series D{};
    VolumeMaSpread(k, D);
    Ema(k, k.P(1), D, k.P(2), S);
  });
}

void ShihyoTurnoverOscillator(PaneCall& k) {
  AutoLine(k, k.P(1), k.P(1), false, [&](Series& W) { CalcTurnoverOscillator(k.s, W, k.P(0), k.P(1)); });
}
void ShihyoVolumeSurge(PaneCall& k) {
  AutoLine(k, k.P(0), k.P(0), false, [&](Series& W) { CalcVolumeSurge(k.s, k.P(0), W); });
}

// The ratio of the two volume averages; 0 where the long average is 0.
void ShihyoVolumeMaRatio(PaneCall& k) {
  AutoLine(k, k.P(1), k.P(1), false, [&](Series& R) {
    Series A{}, B{};
    CalcVolumeAverage(k.s, k.P(0), A, k.s.Volume);
    CalcVolumeAverage(k.s, k.P(1), B, k.s.Volume);
    // The test keeps bars in the warm-up of the long average, or without volume, from dividing by
    // 0.
    ForBars(k, R, [&](int i) { return B[i] != 0 ? float(double(A[i]) / B[i]) : 0.0f; });
  });
}

void ShihyoPercentile(PaneCall& k) {
  AutoLine(k, k.P(0), k.P(0), false, [&](Series& W) {
    Series work{};
    CalcNormalPercentile(k.s, Plus(k.P(0), 1), k.P(0), work, W, 1, k.s.AdjClose, k.s.AdjClose);
  });
}
void ShihyoVariation(PaneCall& k) {
  AutoLine(k, k.P(0), k.P(0), false, [&](Series& W) { CalcVariationCoefficient(k.s, k.P(0), W); });
}
void ShihyoHistoricalVolatility(PaneCall& k) {
  // Numbers 53 and 114 share the calculation; 114 adds the sigma lines.
  AutoLine(k, k.P(0), k.P(0), k.n == 114,
           [&](Series& W) { CalcHistoricalVolatility(k.s, k.P(0), W, k.s.AdjClose); });
}
void ShihyoMomentum(PaneCall& k) {
  // The value compares a bar with the one P0 bars earlier: with P0 = 10 the first is bar 11,
  // measured against bar 1.
  AutoLine(k, Plus(k.P(0), 1), Plus(k.P(0), 1), false, [&](Series& W) { CalcMomentum(k.s, k.P(0), W); });
}
void ShihyoVolumePerRange(PaneCall& k) {
  AutoLine(k, k.P(0), k.P(0), false, [&](Series& W) {
    Series raw{};
    CalcVolumePerRange(k.s, k.P(0), raw, W);
  });
}
void ShihyoMaRocWeighted(PaneCall& k) {
  // The calculation receives the whole parameter table and the number and picks its periods
  // itself. Numbers 71 and 115 therefore each use their own column, and 115 adds the sigma lines.
  AutoLine(k, k.P(1), k.P(1), k.n == 115,
           [&](Series& W) { CalcAverageRateOfChange(k.s, 1, k.c.IndicatorParam, W, int16_t(k.n)); });
}
void ShihyoMaRoc(PaneCall& k) {
  Series W{}, M{};
  CalcAverageRateOfChange(k.s, 2, k.c.IndicatorParam, W, int16_t(k.n));
  // M averages the finished W, so it has to follow the calculation above. The range is taken from
  // W, and M is drawn on the same scale without being stored.
  CalcMovingAverage(k.s, k.P(2), M, W);
  Copy(k, k.c.IndicatorValue, W);
  AutoRange(k, k.P(1));
  Draw(k, k.P(1), k.c.IndicatorValue);
  Draw(k, k.P(2), M);
}
// P0 has no default: the range starts at bar 0 and the line leaves out no warm-up bars unless the host
// sets it.
void ShihyoTrendComposite(PaneCall& k) {
  AutoLine(k, k.P(0), k.P(0), false, [&](Series& W) { CalcCompositeIndex5(k.s, W); });
}
void ShihyoRoc(PaneCall& k) {
  AutoLine(k, Plus(k.P(0), 1), Plus(k.P(0), 1), false,
           [&](Series& W) { CalcRateOfChange(k.s, k.P(0), W, k.s.AdjClose); });
}
void ShihyoMaRocOf(PaneCall& k) {
  // The average uses up P0 bars and the rate of change P1 more: 25 and 5 give a start at bar 30.
  const float from = Plus(k.P(0), k.P(1));
  AutoLine(k, from, from, false, [&](Series& R) {
    Series A{};
    // The number picks the average whose change is shown. Another number sent here would leave A
    // at zeros, so a new table row needs a branch of its own.
    if (k.n == 99) CalcMovingAverage(k.s, k.P(0), A, k.s.AdjClose);
    if (k.n == 100) CalcVolumeWeightedAverage(k.s, k.P(0), A);
    if (k.n == 101) CalcVolumeAverage(k.s, k.P(0), A, k.s.Volume);
    CalcRateOfChange(k.s, k.P(1), R, A);
  });
}

// The trend-strength lines write IndicatorValue only from bar P0 on.
void TrendStrengthLine(PaneCall& k, const Series& X) {
  // Unlike Copy, this starts at P0 and leaves the earlier cells as they were; the range and the
  // line begin at the same bar.
  CopyBars(k.c.IndicatorValue, X, BarIndex(k.P(0)), k.Last());
  AutoRange(k, k.P(0));
  Draw(k, k.P(0), k.c.IndicatorValue);
}
void ShihyoTrendStrengthEma(PaneCall& k) {
  Series T{}, E{};
  CalcTrendRate(k.s, k.P(0), T, k.s.AdjClose);
  Ema(k, k.P(0), T, k.P(1), E);
  TrendStrengthLine(k, E);
}
void ShihyoTrendStrengthSlope(PaneCall& k) {
  Series T{}, S{};
  CalcTrendRate(k.s, k.P(0), T, k.s.AdjClose);
  // The slope is taken over the last P1 values of the trend rate T, not over prices, so T has to
  // be complete first.
  CalcRegressionSlope(k.s, k.P(1), S, T);
  TrendStrengthLine(k, S);
}
void ShihyoVolumeTrendStrength(PaneCall& k) {
  Series T{};
  CalcVolumeTrendRate(k.s, k.P(0), T, k.s.Volume);
  TrendStrengthLine(k, T);
}

// ---- Cases with a range of their own, other securities, or a calculation of their own ----

// A price file of another security read into series of the call.
struct OtherPrices {
  Series Open{}, High{}, Low{}, Close{};
  SeriesD Volume{};
  SeriesI16 Split{};
};

bool ReadSucceeded(PaneCall& k, const ReadResult& r, const BarCounters& before) {
  return AcceptOtherSecurityRead(k.s, k.m, r, before);
}

// The price file of Code into series of the call; the reader leaves the store's bar counters as it
// found them in that file.
bool ReadOther(PaneCall& k, float Code, OtherPrices& o, const BarCounters& before) {
  return ReadSucceeded(k, ReadPriceFileInto(k.s, Code, o.Open, o.High, o.Low, o.Close, o.Volume, o.Split), before);
}

int FirstBarOf(const PaneCall& k) { return BarIndex(k.s.FirstBar); }

// The larger top and the smaller bottom of the ranges of X1 from S1 and of X2 from S2.
void CombinedRange(PaneCall& k, std::span<const float> X1, float S1, std::span<const float> X2, float S2) {
  // Each range goes into locals first; writing both straight into ShihyoTop and ShihyoBottom would
  // let the second replace the first.
  float t1 = 0, b1 = 0, t2 = 0, b2 = 0;
  GetSeriesRange(k.c, k.s, k.p, t1, b1, X1, S1);
  GetSeriesRange(k.c, k.s, k.p, t2, b2, X2, S2);
  k.c.ShihyoTop = std::max(t1, t2);
  k.c.ShihyoBottom = std::min(b1, b2);
}

// Three ratio lines in palette colours 0, 9 and 12, on the range that their calculation gives.
void ShihyoAbcRatio(PaneCall& k) {
  Series A{}, B{}, C{};
  float top = 0, bottom = 0;
  // The calculation also hands back the top and bottom, so no series range is taken. They have to
  // be stored before the grid and the lines, which use that scale.
  CalcAbcRatios(k.s, k.c.FirstShownBar, k.P(0), A, B, C, top, bottom);
  Copy(k, k.c.IndicatorValue, A);
  Copy(k, k.c.IndicatorValue2, B);
  Copy(k, k.c.IndicatorValue3, C);
  ClearByFlag(k);
  k.c.ShihyoTop = top;
  k.c.ShihyoBottom = bottom;
  Grid(k, AbcGuides(top, bottom));
  const float from = Plus(k.P(0), 1);
  // The first member is the palette colour before the wanted one, since Draw steps on first: 13
  // wraps round to 0, 8 gives 9 and 11 gives 12.
  const std::pair<int16_t, const Series*> lines[] = {{13, &A}, {8, &B}, {11, &C}};
  for (const auto& [before, X] : lines) {
    k.c.ColorIndex = before;
    Draw(k, from, *X);
  }
}

// The trading value is shown in units that keep its top below ten million where it can.
struct TradingValueUnit {
  double Above, Divisor;
};
// The rows have to stay in falling order because the first match wins; in rising order, 1,000,000
// would catch the larger tops as well.
constexpr TradingValueUnit kTradingValueUnits[] = {
    {10'000'000'000.0, 100'000}, {1'000'000'000.0, 10'000}, {100'000'000.0, 1'000}, {10'000'000.0, 100},
    {1'000'000.0, 10}};

double TradingValueDivisor(float Top) {
  // A top of 2,500,000,000 passes the row of 1,000,000,000 and is divided by 10,000 to 250,000. A
  // top of exactly 1,000,000 matches no row and stays undivided.
  for (const TradingValueUnit& u : kTradingValueUnits)
    if (Top > u.Above) return u.Divisor;
  return 1;
}

// P0 (no default) chooses the price: 0 the mean of the four raw prices, any other value the raw close.
void ShihyoTradingValue(PaneCall& k) {
  ClearByFlag(k);
  const BarStore& s = k.s;
  const int first = std::max(FirstBarOf(k), 0), last = std::min(k.Last(), BarCapacity + 1);
  Line& V = k.c.IndicatorValue;
  for (int i = first; i <= last; ++i) {
    const double price = k.P(0) == 0
                             ? (double(s.RawOpen[i]) + s.RawHigh[i] + s.RawLow[i] + s.RawClose[i]) / 4
                             : double(s.RawClose[i]);
    V[i] = float(price * s.Volume[i]);
  }
  // This first range serves to choose the divisor. After the division the range is taken again, so
  // that the grid and the line use the same shortened values.
  TakeRange(k, V, s.FirstBar);
  const double d = TradingValueDivisor(k.c.ShihyoTop);
  for (int i = first; i <= last; ++i) V[i] = float(double(V[i]) / d);
  TakeRange(k, V, s.FirstBar);
  SignedGrid(k);
  Draw(k, s.FirstBar, V);
}

void ShihyoRangePosition(PaneCall& k) {
  Series U{}, D{};
  CalcRangePositionPair(k.s, k.P(0), k.P(1), U, D);
  Copy(k, k.c.IndicatorValue, D);
  Copy(k, k.c.IndicatorValue2, U);
  CombinedRange(k, U, k.P(1), D, k.P(0));
  ClearByFlag(k);
  SignedGrid(k);
  // The bars between the two series are drawn before the lines, so that the lines lie on top of
  // them.
  DrawSpreadBars(k.c, k.s, k.w, k.P(0), U, D);
  Draw(k, k.P(1), U);
  Draw(k, k.P(0), D);
}

// The ratio of the P2-bar close sums of the codes P0 and P1, in %, where the second sum is above 0.
void ShihyoPairSumRatio(PaneCall& k) {
  // The counters are recorded before the first read and handed to both, so each read is checked
  // against the state of the chart's own security.
  const BarCounters before(k.s);
  OtherPrices a, b;
  // A failed read ends the case before the pane, the range or IndicatorValue is touched, so the
  // former picture stays.
  if (!ReadOther(k, k.P(0), a, before) || !ReadOther(k, k.P(1), b, before)) return;
  Series S1{}, S2{};
  CalcMovingSum(k.s, k.P(2), S1, a.Close);
  CalcMovingSum(k.s, k.P(2), S2, b.Close);
  const int last = std::min(k.Last(), BarCapacity + 1);
  // Sums of 300 and 240 give 125. Where the second sum is not above 0 there is no division and the
  // cell is left alone. Bars before P2 have no full sum and are skipped.
  for (int i = std::max(BarIndex(k.P(2)), 0); i <= last; ++i)
    if (S2[i] > 0) k.c.IndicatorValue[i] = float(double(S1[i]) / S2[i] * 100);
  TakeRange(k, k.c.IndicatorValue, k.P(2));
  ClearByFlag(k);
  Grid(k, PairSumGuides(k.c.ShihyoTop, k.c.ShihyoBottom));
  Draw(k, k.P(2), k.c.IndicatorValue);
}

// Both lines are copied over bars 1 to 300 whatever LastBar is.
void ShihyoMacd(PaneCall& k) {
  Series M{}, S{};
  CalcMacd(k.s, k.P(0), k.P(1), k.P(2), M, S);
  // Both lines share one scale, so the range has to cover the two of them.
  CombinedRange(k, M, k.P(0), S, k.P(1));
  ClearByFlag(k);
  SignedGrid(k);
  CopyBars(k.c.IndicatorValue, M, 1, BarCapacity);
  CopyBars(k.c.IndicatorValue2, S, 1, BarCapacity);
  Draw(k, k.P(0), k.c.IndicatorValue);
  Draw(k, k.P(1), k.c.IndicatorValue2);
}

void ShihyoMarketSeries(PaneCall& k) {
  OtherPrices a;
  // The counters are captured while the arguments are built, before the read begins.
  if (!ReadOther(k, k.P(0), a, BarCounters(k.s))) return;
  Copy(k, k.c.IndicatorValue, a.Close);
  TakeRange(k, k.c.IndicatorValue, k.s.FirstBar);
  ClearByFlag(k);
  Grid(k, SymmetricGuides(k.c.ShihyoTop, 10));
  Draw(k, k.s.FirstBar, k.c.IndicatorValue);
}

// The difference of the two closes stays in IndicatorValue undrawn; its average and the average of
// that average are drawn.
void ShihyoPairDifference(PaneCall& k) {
  const BarCounters before(k.s);
  OtherPrices a, b;
  if (!ReadOther(k, k.P(0), a, before) || !ReadOther(k, k.P(1), b, before)) return;
  Line& D = k.c.IndicatorValue;
  // The difference is formed bar by bar on the same index, so the two files are matched by
  // position and not by date.
  ForBars(k, D, [&](int i) { return float(double(a.Close[i]) - b.Close[i]); });
  CalcMovingAverage(k.s, k.P(2), k.c.IndicatorValue2, D);
  // Averages the average just written, so the two calls cannot change places. Its first full value
  // needs P2 and P3 bars together, which is why its line starts at their sum.
  CalcMovingAverage(k.s, k.P(3), k.c.IndicatorValue3, k.c.IndicatorValue2);
  // The first average alone sets the range; the second is drawn on its scale.
  TakeRange(k, k.c.IndicatorValue2, k.P(2));
  ClearByFlag(k);
  Grid(k, SymmetricGuides(k.c.ShihyoTop, 100));
  Draw(k, k.P(2), k.c.IndicatorValue2);
  Draw(k, Plus(k.P(2), k.P(3)), k.c.IndicatorValue3);
}

// The price channel goes on the price pane, its width on the indicator pane.
void ShihyoRangeLine(PaneCall& k) {
  // The price pane and PicCalender are cleared whatever chkKasane says, since the overlay is drawn
  // there anew. chkKasane governs only the indicator pane, in AutoRange.
  k.w.PicChart.Cls();
  k.w.PicCalender.Cls();
  // Has to come before AutoRange, because it supplies the IndicatorValue from which the lower pane
  // takes its range and line.
  DrawPriceOverlay(k.c, k.s, k.w, k.p, float(k.n), k.c.IndicatorValue, 0);
  AutoRange(k, k.s.FirstBar);
  Draw(k, k.s.FirstBar, k.c.IndicatorValue);
}

void ShihyoSpread(PaneCall& k) {
  Series W{};
  const BarCounters before(k.s);
  // On a failed read nothing is copied and the pane keeps its drawing.
  if (!ReadSucceeded(k, CalcSpreadToOtherCode(k.s, k.P(0), k.s.RawClose, W), before)) return;
  Copy(k, k.c.IndicatorValue, W);
  AutoRange(k, k.s.FirstBar);
  Draw(k, k.s.FirstBar, k.c.IndicatorValue);
  Sigma(k);
}

void ShihyoTrendStrength(PaneCall& k) {
  Series T1{}, T2{};
  CalcTrendRate(k.s, k.P(0), T1, k.s.AdjClose);
  CalcTrendRate(k.s, k.P(1), T2, k.s.AdjClose);
  // Only the P1 line is stored, from its first valid bar on; the P0 line stays local and is drawn
  // from T1.
  CopyBars(k.c.IndicatorValue, T2, BarIndex(k.P(1)), k.Last());
  ClearByFlag(k);
  CombinedRange(k, T1, k.P(0), k.c.IndicatorValue, k.P(1));
  SignedGrid(k);
  Draw(k, k.P(0), T1);
  Draw(k, k.P(1), k.c.IndicatorValue);
}

// ADX in palette colour 9, +DI in 12 and -DI in 13, the directional indexes in %.
void ShihyoDmi(PaneCall& k) {
  Series X{}, U{}, D{};
  CalcDmiAdx(k.s, X, U, D, k.P(0), k.P(1));
  const int last = std::min(k.Last(), BarCapacity + 1);
  // With FirstBar 1, P0 = 14 and P1 = 9 the directional indexes count from bar 15 and the ADX from
  // bar 24, as it smooths values that start later.
  const int diFrom = std::max(BarIndex(double(k.s.FirstBar) + k.P(0)), 0);
  const int adxFrom = std::max(BarIndex(double(k.s.FirstBar) + k.P(0) + k.P(1)), 0);
  for (int i = diFrom; i <= last; ++i) {
    // The indexes arrive as fractions and become percentages here, 0.25 turning into 25. This has
    // to precede the range below and the copies at the end, which use the percentages.
    U[i] = float(double(U[i]) * 100);
    D[i] = float(double(D[i]) * 100);
  }
  // The seeds stand at the wrong ends on purpose, so that the first value read replaces both.
  float top = -99999, bottom = 99999;
  // The lines enter the range from different bars, so that cells in the warm-up of the ADX do not
  // pull it towards 0.
  for (int i = adxFrom; i <= last; ++i) top = std::max(top, X[i]), bottom = std::min(bottom, X[i]);
  for (int i = diFrom; i <= last; ++i)
    top = std::max({top, U[i], D[i]}), bottom = std::min({bottom, U[i], D[i]});
  k.c.ShihyoTop = top;
  k.c.ShihyoBottom = bottom;
  ClearByFlag(k);
  SignedGrid(k);
  k.c.ColorIndex = 8;
  Draw(k, Plus(k.P(0), k.P(1)), X);
  k.c.ColorIndex = 11;
  Draw(k, Plus(k.P(0), 1), U);
  k.c.ColorIndex = 12;
  Draw(k, Plus(k.P(0), 1), D);
  Copy(k, k.c.IndicatorValue, X);
  Copy(k, k.c.IndicatorValue2, U);
  Copy(k, k.c.IndicatorValue3, D);
}

using PaneCase = void (*)(PaneCall&);
struct PaneCaseRow {
  int16_t Number;
  PaneCase Run;
};

// A number may appear only once, since the search stops at the first match; the order of the rows
// has no other meaning. Several numbers can share a handler, which then tells them apart by n.
constexpr PaneCaseRow kPaneCases[] = {
    {1, ShihyoRsi},
    {2, ShihyoRsiEma},
    {117, ShihyoRsiWma},
    {3, ShihyoVolumeMaRsi},
    {4, ShihyoVwmaRsi},
    {5, ShihyoPsychological},
    {6, ShihyoVolumeRatio},
    {7, ShihyoVolumeBalance},
    {8, ShihyoVolumeBalanceEma},
    {118, ShihyoVolumeBalanceWma},
    {9, ShihyoRci},
    {10, ShihyoVolumeRci},
    {12, ShihyoCloseStochastic},
    {28, ShihyoWhiteCandleRatio},
    {38, ShihyoRsiRci},
    {85, ShihyoRsiRci},
    {54, ShihyoFastK},
    {55, ShihyoVolumeFastK},
    {59, ShihyoPriceBalance},
    {60, ShihyoTrendScore},
    {61, ShihyoOpenCloseConsensus},
    {70, ShihyoBreakoutConsensus},
    {80, ShihyoRsiVolumeRsi},
    {81, ShihyoRsiPsychological},
    {82, ShihyoRsiVolumeBalance},
    {83, ShihyoFastKPsychological},
    {84, ShihyoFastKRsi},
    {86, ShihyoOscillatorComposite},
    {123, ShihyoStochastic},
    {124, ShihyoStochastic},
    {125, ShihyoStochastic},
    {126, ShihyoStochastic},
    {11, ShihyoSlope},
    {110, ShihyoSlope},
    {13, ShihyoPercentR},
    {14, ShihyoPercentRSmoothed},
    {113, ShihyoPercentRSmoothed},
    {119, ShihyoPercentRSmoothed},
    {15, ShihyoMaDeviation},
    {16, ShihyoMaDeviationSmoothed},
    {111, ShihyoMaDeviationSmoothed},
    {120, ShihyoMaDeviationSmoothed},
    {17, ShihyoMaSpread},
    {18, ShihyoMaSpreadSmoothed},
    {121, ShihyoMaSpreadSmoothed},
    {19, ShihyoVwmaDeviation},
    {20, ShihyoVwmaDeviationEma},
    {21, ShihyoVwmaHighLowDeviation},
    {112, ShihyoVwmaHighLowDeviation},
    {116, ShihyoVwmaHighLowDeviation},
    {22, ShihyoVwmaSpread},
    {23, ShihyoVwmaSpreadEma},
    {24, ShihyoVwmaOscillator},
    {25, ShihyoVolumeMaSpread},
    {26, ShihyoVolumeMaSpreadEma},
    {27, ShihyoTurnoverOscillator},
    {30, ShihyoVolumeSurge},
    {31, ShihyoVolumeMaRatio},
    {51, ShihyoPercentile},
    {52, ShihyoVariation},
    {53, ShihyoHistoricalVolatility},
    {114, ShihyoHistoricalVolatility},
    {56, ShihyoMomentum},
    {57, ShihyoVolumePerRange},
    {71, ShihyoMaRocWeighted},
    {115, ShihyoMaRocWeighted},
    {72, ShihyoMaRoc},
    {87, ShihyoTrendComposite},
    {88, ShihyoRoc},
    {99, ShihyoMaRocOf},
    {100, ShihyoMaRocOf},
    {101, ShihyoMaRocOf},
    {130, ShihyoTrendStrengthEma},
    {131, ShihyoTrendStrengthSlope},
    {132, ShihyoVolumeTrendStrength},
    {29, ShihyoAbcRatio},
    {48, ShihyoTradingValue},
    {50, ShihyoRangePosition},
    {58, ShihyoPairSumRatio},
    {73, ShihyoMacd},
    {74, ShihyoMarketSeries},
    {77, ShihyoPairDifference},
    {102, ShihyoRangeLine},
    {105, ShihyoSpread},
    {129, ShihyoTrendStrength},
    {143, ShihyoDmi},
};

}  // namespace

bool DrawPaneCase(ChartState& c, BarStore& s, TrendScoreState& t, const ChartWindow& w, const IndicatorPanel& p,
                  MessageBoxService& m, int n) {
  for (const PaneCaseRow& row : kPaneCases) {
    if (row.Number != n) continue;
    PaneCall k{c, s, t, w, p, m, n};
    row.Run(k);
    // True means that the number has a handler, not that a line was drawn: a case that stopped
    // after a failed read also ends here. False means that the number is unknown and nothing was
    // changed.
    return true;
  }
  return false;
}

}  // namespace deriza
