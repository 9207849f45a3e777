#pragma once
// Indicators that combine others: multi-period consensus shares, the two composite indices and the
// directional movement index. Calling convention: see series_primitives.h.
#include <cstdint>
#include <span>

#include "indicators/series_primitives.h"
#include "marketdata/bar_store.h"

namespace deriza {

// ---- Per-period consensus: for each period one series is smoothed, and each bar shows the share in %
// ---- of periods whose smoothed value lies within [Lo, Hi].

// Deviation of Src from its n-bar average for n = 2 .. MaxN, smoothed with 2 / (SmoothDen + 1);
// Out(MaxN .. LastBar).
void CalcDeviationConsensus(const BarStore& s, float MaxN, float SmoothDen, std::span<float> Out,
                            std::span<const float> Src, float Lo, float Hi);
// The same with the periods, smoothing and bounds from Params: slots 0, 1 the periods, 2 the smoothing
// denominator, 4 and 5 the bounds; Out(Params[1][Column] .. LastBar).
void CalcDeviationConsensusByParam(const BarStore& s, int16_t Column, const IndicatorParamTable& Params,
                                   std::span<float> Out, std::span<const float> Src);
// Rounded regression slope of Src per period.
void CalcSlopeConsensus(const BarStore& s, int16_t Column, const IndicatorParamTable& Params, std::span<float> Out,
                        std::span<const float> Src);
// %K over n bars per period.
void CalcStochasticConsensus(const BarStore& s, int16_t Column, const IndicatorParamTable& Params,
                             std::span<float> Out, std::span<const float> Cl, std::span<const float> Hi,
                             std::span<const float> Lo);

// Share of window lengths 3 .. MaxN whose mean close is not below their mean open; Out(MaxN .. LastBar).
void CalcAverageCandleConsensus(const BarStore& s, float MaxN, std::span<float> Out, std::span<const float> O,
                                std::span<const float> C);

// Share of channel lengths 3 .. MaxN whose breakout state is upward, counted from FirstShownBar (the
// chart's first shown bar, passed in because the chart state lies above this library); Out(MaxN .. LastBar).
void CalcBreakoutConsensus(const BarStore& s, int16_t FirstShownBar, float MaxN, std::span<float> Out,
                           std::span<const float> O, std::span<const float> H, std::span<const float> L,
                           std::span<const float> C);

// Share of rising moving averages of AdjClose over the periods Params[0..1] (Part1) and Params[3..4]
// (Part2), each half worth at most 50: Part1, Part2(1 .. 300), Total(Params[1][Column] .. LastBar).
void CalcRisingAverageBreadth(const BarStore& s, int16_t Column, const IndicatorParamTable& Params,
                              std::span<float> Total, std::span<float> Part1, std::span<float> Part2);

// Mean of five trend measures (Out(1 .. LastBar)) and of seven oscillators on a 0..100 scale.
void CalcCompositeIndex5(const BarStore& s, std::span<float> Out);
void CalcCompositeIndex7(const BarStore& s, std::span<float> Out);

// Directional movement on the adjusted prices: PlusDi and MinusDi as fractions from bar DiPeriod + FirstBar,
// Adx from bar DiPeriod + AdxPeriod + FirstBar - 1 (a whole number after its first bar).
void CalcDmiAdx(const BarStore& s, std::span<float> Adx, std::span<float> PlusDi, std::span<float> MinusDi,
                float DiPeriod, float AdxPeriod);

}  // namespace deriza
