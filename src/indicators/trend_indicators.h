#pragma once
// Trend and moving-average indicators: momentum, rate of change, deviations from an average, regression
// slopes and trend rates, Bollinger bands, the volume-weighted and turnover oscillators, the MACD, the
// spread to another security, the band of prior averages and the averaged rate of change.
// The calling convention is the library's (see series_primitives.h).
#include <span>

#include "indicators/series_primitives.h"
#include "marketdata/bar_store.h"

namespace deriza {

// AdjClose(i) - AdjClose(i - N), into Out(N + 1 .. LastBar).
void CalcMomentum(const BarStore& s, float N, std::span<float> Out);

// Change of Src over N bars in %, into Out(N + 1 .. LastBar) where Src(i - N) is not 0.
void CalcRateOfChange(const BarStore& s, float N, std::span<float> Out, std::span<const float> Src);

// Deviation of Price from Avg in %, from F + N - 1 to LastBar; F is the first bar with a raw close
// (CalcDeviationPct) or with a Price (CalcDeviationPctFromFirst). An average of 0 is a fault.
FaultReport CalcDeviationPct(const BarStore& s, float N, std::span<const float> Price,
                             std::span<const float> Avg, std::span<float> Out,
                             OnFault rule = OnFault::SkipBar);
void CalcDeviationPctFromFirst(const BarStore& s, float N, std::span<const float> Price,
                               std::span<const float> Avg, std::span<float> Out);

// Deviation of the bar's extreme (the high above the average, otherwise the low) from Avg in %, into
// Out(Start .. LastBar) where Avg(i) is not 0.
void CalcHighLowDeviation(const BarStore& s, float Start, std::span<const float> Avg, std::span<float> Out);

// Least-squares slope of the N bars ending at each bar (times 100), and the rise of the fitted line relative
// to the window's mean in %, into Out(FirstBar + N - 1 .. LastBar).
void CalcRegressionSlope(const BarStore& s, float N, std::span<float> Out, std::span<const float> Src);
void CalcTrendRate(const BarStore& s, float N, std::span<float> Out, std::span<const float> Src);
void CalcVolumeTrendRate(const BarStore& s, float N, std::span<float> Out, std::span<const double> Src);

// Moving average of Src into Avg(MaN .. 300) and the bands K deviations of SdN bars around it into
// Upper and Lower(max(MaN, SdN) + 1 .. LastBar).
void CalcBollingerBands(const BarStore& s, float MaN, float SdN, float K, std::span<float> Upper,
                        std::span<float> Lower, std::span<const float> Src, std::span<float> Avg);

// Short against long volume-weighted average, and short against long turnover average, in % and smoothed
// by 1/3, into Out(LongN + FirstBar - 1 .. LastBar). The first tests its long average (a bar where it is 0
// is left out) and faults only within its averages; a long turnover average of 0 is a fault. Under
// OnFault::Stop a fault leaves Out as it was: Out is written last.
FaultReport CalcVwmaOscillator(const BarStore& s, std::span<float> Out, float ShortN, float LongN,
                               OnFault rule = OnFault::SkipBar);
FaultReport CalcTurnoverOscillator(const BarStore& s, std::span<float> Out, float ShortN, float LongN,
                                   OnFault rule = OnFault::SkipBar);

// Difference of the smoothed short and long averages of the raw close into Macd(FirstBar + LongN .. LastBar),
// and its SigN-bar average into Signal(SigN .. 300).
void CalcMacd(const BarStore& s, float ShortN, float LongN, float SigN, std::span<float> Macd,
              std::span<float> Signal);

// Src minus the close of security Code into Out(1 .. the new LastBar); reading Code's price file replaces
// the store's bar counters. Without that file (missing, or no valid BarPeriod) Out is left as it was and the
// result says why.
ReadResult CalcSpreadToOtherCode(BarStore& s, float Code, std::span<const float> Src, std::span<float> Out);

// Average of the N raw closes before each bar into Avg(N .. LastBar); the previous average and the band
// between the two into Prev, Upper and Lower(N + 1 .. LastBar).
void CalcPriorAverageBand(const BarStore& s, float N, std::span<float> Prev, std::span<float> Upper,
                          std::span<float> Lower, std::span<float> Avg);

// Least-squares slope against the bar number, rounded to a tenth, into Out(N + 1 .. LastBar).
void CalcRoundedSlope(const BarStore& s, float N, std::span<float> Out, std::span<const float> Src);

// Rate of change over M bars of the N-bar average of AdjClose, summed over M bars (Mode 1 weighted 1 .. M)
// and divided by M, into Out(M + 1 .. LastBar); N and M are Params[0][Column] and Params[1][Column].
void CalcAverageRateOfChange(const BarStore& s, float Mode, const IndicatorParamTable& Params,
                             std::span<float> Out, int16_t Column);

}  // namespace deriza
