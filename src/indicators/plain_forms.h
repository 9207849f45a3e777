#pragma once
// The one-bar-at-a-time forms of the indicator routines that have a fast path: each routine's fast path
// gives the very same bits as its form here. Callers use the routines themselves (series_primitives.h,
// trend_indicators.h).
#include <span>

#include "marketdata/bar_store.h"

namespace deriza::detail {

void CalcMovingAveragePlain(const BarStore& s, float N, std::span<float> Out, std::span<const float> Src);
void CalcMovingSumPlain(const BarStore& s, float N, std::span<float> Out, std::span<const float> Src);
void CalcVolumeAveragePlain(const BarStore& s, float N, std::span<float> Out, std::span<const double> Src);
void CalcExpAveragePlain(const BarStore& s, float Start, std::span<const float> Src, std::span<float> Out,
                         float Num, float Den);
void CalcWeightedAveragePlain(const BarStore& s, float From, float To, std::span<float> Out,
                              std::span<const float> Src, float N);
// Each bar's deviation taken one bar at a time.
void CalcBollingerBandsPlain(const BarStore& s, float MaN, float SdN, float K, std::span<float> Upper,
                             std::span<float> Lower, std::span<const float> Src, std::span<float> Avg);

}  // namespace deriza::detail
