#pragma once
// The trend score built from the indicator library's routines instead of its own series: the same nine
// indicators with the same periods, combined the same way. It does not count turning series, so the
// PeakCount of the last CalcTrendScore survives it.
//
// The nine inputs come from nine steps, each one or more routine calls. A routine that divides by zero
// or overflows ends at that point (its output keeps what it had written, the rest stays 0), the later
// calls of its step are not made, and the next step runs.
#include <span>

#include "marketdata/bar_store.h"

namespace deriza {

// The nine series that CalcTrendScore2 combines, zero wherever their steps wrote nothing.
struct TrendScore2Inputs {
  Series Rsi14{}, Psy12{}, DevVwma13{}, Turnover4_13{}, VwmaOsc4_13{}, PctR30{}, Dev26{}, Rci9{},
      VolBalance6{};
};
TrendScore2Inputs CalcTrendScore2Inputs(const BarStore& s);

void CalcTrendScore2(const BarStore& s, std::span<float> TrendScore, std::span<float> TrendScoreSmooth,
                     float P);

// Step for step the combination of CalcTrendScore.
void CombineTrendScore2(std::span<float> TrendScore, std::span<float> TrendScoreSmooth,
                        std::span<const float> Rsi14, std::span<const float> Psy12,
                        std::span<const float> DevVwma13, std::span<const float> Turnover4_13,
                        std::span<const float> VwmaOsc4_13, std::span<const float> PctR30,
                        std::span<const float> Dev26, std::span<const float> Rci9,
                        std::span<const float> VolBalance6, float P);

}  // namespace deriza
