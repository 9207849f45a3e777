#pragma once
// Volume indicators and the price-structure series behind the chart engine's channels and candles.
// Every routine reads the store of the last load and writes only the cells of the bars it names into
// arrays that the caller owns; every other cell keeps the caller's value.
//
// Guards where the callers' arguments never go (the same in every routine):
// - a period below 1 writes nothing (the volume per range still writes Raw, which has no period);
// - a bar whose cells, or whose window, would lie outside the arrays passed in is not written;
// - a bar whose divisor is 0 keeps the caller's value, as the zero tests of the series balance and the
//   volume per range do (the volume balance, which has no such test, reports it as a fault and can be
//   asked to stop there: OnFault in series_primitives.h);
// - the projected channel stops at index 400 (`IndicatorCapacity`), or sooner if its arrays are shorter.
#include <span>

#include "indicators/series_primitives.h"
#include "marketdata/bar_store.h"

namespace deriza {

// Volume on rising candles minus volume on falling candles (open >= close), in % of the window's volume,
// over the N bars ending at each bar from Start to LastBar. A window without volume is a fault.
FaultReport CalcVolumeBalance(const BarStore& s, float Start, std::span<float> Out, float N,
                              std::span<const double> Vol, OnFault rule = OnFault::SkipBar);

// The same balance of a 32-bit series; bars whose window sums to 0 are not written.
void CalcSeriesBalance(const BarStore& s, float Start, std::span<float> Out, float N,
                       std::span<const float> Src);

// Volume ratio of rising, falling and unchanged closes over the N bars ending at each bar (N + 1 .. LastBar).
void CalcUpDownVolumeRatio(const BarStore& s, float N, std::span<float> Out);

// Volume of each bar against the N-bar average ending at the bar before it (N + 1 .. LastBar).
void CalcVolumeSurge(const BarStore& s, float N, std::span<float> Out);

// Raw: volume per unit of high-low range (1 .. LastBar, where the range is not 0); Avg: its N-bar average.
void CalcVolumePerRange(const BarStore& s, float N, std::span<float> Raw, std::span<float> Avg);

// Highest Hi and lowest Lo of the N bars before each bar (FirstBar + N .. LastBar).
void CalcPriorHighLow(const BarStore& s, float N, std::span<float> OutHigh, std::span<float> OutLow,
                      std::span<const float> Hi, std::span<const float> Lo);

// The same channel carried N + 1 bars past LastBar, the last bar's high and low standing in for the bars
// to come; the output arrays are 0..400 (`Line`).
void CalcProjectedHighLow(const BarStore& s, float N, std::span<float> OutHigh, std::span<float> OutLow,
                          std::span<const float> Hi, std::span<const float> Lo);

// One candle per bar covering the N bars ending at it (N .. LastBar).
void CalcRollingCandles(const BarStore& s, float N, std::span<float> O, std::span<float> H,
                        std::span<float> L, std::span<float> C);

// Candles of the N-bar means of the adjusted open, high, low and close (N .. LastBar).
void CalcAverageCandles(const BarStore& s, float N, std::span<float> O, std::span<float> H,
                        std::span<float> L, std::span<float> C);

// A candle from a reference price of the bar N back (Kind 1 open, 2 high, 3 low, 4 close, 5 middle of the
// range, 6 middle of the body) to the bar's own open (N + 1 .. LastBar). Any other Kind leaves Ref as the
// caller set it and orders Open against that.
void CalcShiftedReference(const BarStore& s, float N, std::span<float> Open, std::span<float> Upper,
                          std::span<float> Lower, std::span<float> Ref, float Kind);

}  // namespace deriza
