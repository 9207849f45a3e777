#pragma once
// Oscillators over the bar data store, and the zone table that classifies an oscillator value.
//
// The calling convention is the one of series_primitives.h: the store first, then the routine's own
// arguments in order. Every routine writes only the cells of the bars its comment names; all other
// cells keep the caller's values, including bars that a zero test skips. A bar whose window would
// reach before bar 0 or beyond an array is not written, and neither is a bar whose untested divisor
// turns out 0.
#include <cstdint>
#include <span>

#include "indicators/series_primitives.h"
#include "marketdata/bar_store.h"

namespace deriza {

// ---- Zone table ----

// Zone 1 for Lo <= V <= A, 2 for A < V <= B, 3 for C <= V < D, 4 for D <= V <= Hi (first match);
// otherwise Zone keeps its value.
void ClassifyZone(int16_t V, int16_t Lo, int16_t A, int16_t B, int16_t C, int16_t D, int16_t Hi,
                  int16_t& Zone);
// ClassifyZone with the thresholds of oscillator Kind (1 to 8) and the bounds -1000, 1000;
// another kind leaves Zone as it is.
void ClassifyOscillator(int16_t V, int16_t Kind, int16_t& Zone);

// ---- RSI ----

// Out(Start + FirstBar - 1 .. LastBar): 100 / (d / u + 1) from the mean rise u and fall d of the N
// changes ending at the bar (u = 0 taken as 1E-6). N < 1 writes nothing.
void CalcRsi(const BarStore& s, float Start, float N, std::span<float> Out, std::span<const float> Src);

// ---- Stochastic family ----

// Fast %K over bars i - N .. i, Out(Start .. LastBar) where Hi(i - N) != 0; 0 where the range is 0.
void CalcStochasticK(const BarStore& s, float Start, float N, std::span<float> Out, std::span<const float> Hi,
                     std::span<const float> Lo, std::span<const float> Cl);
// The same on 64-bit series; a bar whose range is 0 is left unwritten.
void CalcStochasticKDbl(const BarStore& s, float Start, float N, std::span<float> Out,
                        std::span<const double> Hi, std::span<const double> Lo, std::span<const double> Cl);
// %K over the N bars ending at i, Out(N + 1 .. LastBar) where the range != 0; the search starts
// from -99999 and 99999. N < 1 writes nothing.
void CalcStochasticKOverN(const BarStore& s, float N, std::span<float> Out, std::span<const float> Cl,
                          std::span<const float> Hi, std::span<const float> Lo);
// %R against bars i - N + 1 .. i - 1 (the current bar excluded), Out(N .. LastBar) where the range
// != 0. N = 1 (an empty window) writes nothing.
void CalcWilliamsR(const BarStore& s, float N, std::span<float> Out, std::span<const float> Hi,
                   std::span<const float> Lo, std::span<const float> Cl);
// Slow stochastics of the adjusted prices, c = N + M: K(c + 1 .. LastBar) where the range != 0,
// D(c .. LastBar) where the M-bar range sum != 0, SD(c .. LastBar) the L-bar mean of D.
// N < 1 writes nothing; L < 1 leaves SD unwritten.
void CalcSlowStochastics(const BarStore& s, float N, float M, float L, std::span<float> K, std::span<float> D,
                         std::span<float> SD);
// Close-only stochastic of Src with a three-bar sum: Start becomes LastBar - 1 when it is not 0 and
// N + M when it is, and is handed back; Raw(Start + 1 .. LastBar) where the range sum != 0 and
// Slow(Start .. LastBar) the M-bar mean of Raw. N < 1 leaves Raw unwritten, M < 1 leaves Slow.
void CalcSlowStochasticOf(const BarStore& s, float& Start, float N, float M, std::span<float> Raw,
                          std::span<float> Slow, std::span<const float> Src);
// CalcSlowStochasticOf on AdjClose with N = Params[0][Column] and M = Params[1][Column]; no Slow
// while M is 0. A column outside the table changes nothing.
void CalcSlowStochasticClose(const BarStore& s, float& Start, const IndicatorParamTable& Params,
                             std::span<float> Raw, std::span<float> Slow, int Column);

// ---- Range position ----

// Up(N .. LastBar) = 200 (Cl - LL) / Mid and Down(N .. LastBar) = 200 (HH - Cl) / Mid over the N
// bars ending at i, where HH + LL != 0 (and Mid != 0).
void CalcRangePosition(const BarStore& s, float N, std::span<float> Up, std::span<float> Down,
                       std::span<const float> Hi, std::span<const float> Lo, std::span<const float> Cl);
// The same on the adjusted prices: Down(N1 .. LastBar) over N1 bars, Up(N2 .. LastBar) over N2 bars.
void CalcRangePositionPair(const BarStore& s, float N1, float N2, std::span<float> Up, std::span<float> Down);

// ---- Counting oscillators ----

// Out(Start .. LastBar): the share in % of the N bars ending at i with AdjOpen < AdjClose.
void CalcBullishCandleRatio(const BarStore& s, float Start, float N, std::span<float> Out);
// Share in % of rising changes among Src(i) .. Src(i + N), an unchanged bar right after a rise counted
// once: Out(Start .. Last - N) at the bar before the window, OutEnd(Start + N .. Last) at its end.
void CalcPsychologicalLine(const BarStore& s, float Start, std::span<float> Out, std::span<float> OutEnd,
                           float N, float Last, std::span<const float> Src);

// ---- Statistics ----

// Out(N .. LastBar): population standard deviation of AdjClose over N bars in % of its mean, where
// the mean != 0.
void CalcVariationCoefficient(const BarStore& s, float N, std::span<float> Out);
// Out(N + 1 .. LastBar): sqrt(sum of squared log changes in % over N bars x 250 / N); a change
// from or to a price that is not above 0 counts 0.
void CalcHistoricalVolatility(const BarStore& s, float N, std::span<float> Out, std::span<const float> Src);
// Out(Start .. LastBar): normal-distribution percentile of the newest value of each N-bar window
// (AdjClose for Mode 1, A - B otherwise; A and B are not read for Mode 1), where the window's
// deviation != 0. Work receives the window's values.
void CalcNormalPercentile(const BarStore& s, float Start, float N, std::span<float> Work,
                          std::span<float> Out, float Mode, std::span<const float> A,
                          std::span<const float> B);

// ---- Rank correlation index ----

// Out(Start .. LastBar): Spearman's rank correlation in % of the N bars ending at i with time, the
// ranks taken from the descending sort (equal values keep the sort's ranks). N < 2 writes nothing.
void CalcRci(const BarStore& s, float Start, std::span<float> Out, float N, std::span<const float> Src);
void CalcRciDbl(const BarStore& s, float Start, std::span<float> Out, float N, std::span<const double> Src);

// ---- A, B and C ratios ----

// A, B, C(N + 1 .. LastBar) where AdjClose(i - N + 1) != 0, each only where its Dn sum != 0.
// ScaleTop = the largest of the three lines over FirstShownBar .. LastBar, at most 600 (0 when
// FirstShownBar lies outside the arrays); ScaleBottom = 0. FirstShownBar is the chart's first shown
// bar, passed in because the chart state lies above this library.
void CalcAbcRatios(const BarStore& s, int16_t FirstShownBar, float N, std::span<float> A, std::span<float> B,
                   std::span<float> C, float& ScaleTop, float& ScaleBottom);

}  // namespace deriza
