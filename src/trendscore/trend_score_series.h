#pragma once
// The working series of CalcTrendScore and the routine that builds them. Callers of the score use
// trend_score.h; nothing here outlives one calculation.
#include "marketdata/bar_store.h"

namespace deriza {

// The sixteen series (in the order they are built) and the averages they come from; zero when made.
struct TrendScoreSeries {
  Series Rsi{}, RsiSmooth{};                // 1, 2: RSI over 14 changes of the close, smoothed 2/13
  SeriesD ValueRsi{};                       // 3: RSI over 14 changes of the trading value, 64-bit
  Series Psy{};                             // 4: psychological line over 12 changes
  Series Vwma4{}, Vwma13{}, Vwma26{};       // running volume-weighted averages of the close
  Series HighLowDev{}, HighLowDevSmooth{};  // 5: high/low deviation from Vwma13, then smoothed 2/13
  Series Turnover4{}, Turnover13{}, TurnoverDev{}, TurnoverOsc{};  // 6: mean trading values, deviation, 1/3
  Series VwmaDev{}, VwmaOsc{};              // 7: Vwma4 against Vwma13, then smoothed 2/6
  Series PctR{}, PctRSmooth{};              // 8, 9: %R over the 29 bars before, smoothed 2/13
  Series Mean26{}, Dev26{}, Dev26Smooth{};  // 10, 11: deviation from the 26-bar simple average
  Series VwmaDev26{}, VwmaDev26Smooth{};    // 12, 13: deviation from Vwma26
  Series Rci{};                             // 14: rank correlation index over 9 bars
  Series VolumeRatio{};                     // 15: volume ratio over 6 changes
  Series VolumeBalance{};                   // 16: candle volume balance over 6 bars
};

// Builds every series of out over bars 1..p (2 <= p <= 301) from the store's adjusted bars and volume.
void BuildTrendScoreSeries(const BarStore& s, int p, TrendScoreSeries& out);

}  // namespace deriza
