#pragma once
// The trend score one bar and one step at a time: its fast forms give the very same bits as these. Callers
// use trend_score.h.
#include <span>

#include "marketdata/bar_store.h"
#include "trendscore/trend_score.h"
#include "trendscore/trend_score_series.h"

namespace deriza::detail {

void CalcTrendScorePlain(const BarStore& s, TrendScoreState& state, std::span<float> TrendScore,
                         std::span<float> TrendScoreSmooth, float P);
void CombineTrendScorePlain(std::span<float> TrendScore, std::span<float> TrendScoreSmooth,
                            std::span<const float> Rsi14, std::span<const float> Psy12,
                            std::span<const float> DevVwma13, std::span<const float> Turnover4_13,
                            std::span<const float> VwmaOsc4_13, std::span<const float> PctR30,
                            std::span<const float> Dev26, std::span<const float> Rci9,
                            std::span<const float> VolBalance6, float P);
void BuildTrendScoreSeriesPlain(const BarStore& s, int p, TrendScoreSeries& out);

}  // namespace deriza::detail
