#include "trendscore/trend_score_twin.h"

#include "indicators/oscillators.h"
#include "indicators/series_primitives.h"
#include "indicators/trend_indicators.h"
#include "indicators/volume_structure.h"
#include "trendscore/trend_score.h"

namespace deriza {

void CalcTrendScore2(const BarStore& s, std::span<float> TrendScore, std::span<float> TrendScoreSmooth, float P) {
  Series rsi{}, psychoStart{}, psycho{}, vwma{}, highLow{}, highLowSmooth{}, turnover{}, vwmaOsc{}, pctR{},
      average{}, deviation{}, rci{}, balance{};
  // Each call is one step. A routine that meets a zero divisor or an overflow ends there, keeping what it
  // has written (OnFault::Stop), and the next step runs all the same; the routines not asked to stop have
  // no such divisor on these periods.
  constexpr OnFault stop = OnFault::Stop;
  CalcRsi(s, 15, 14, rsi, s.AdjClose);
  CalcPsychologicalLine(s, 2, psychoStart, psycho, 12, s.LastBar, s.AdjClose);
  CalcVolumeWeightedAverage(s, 13, vwma, stop);
  CalcHighLowDeviation(s, 13, vwma, highLow);
  CalcExpAverage(s, 13, highLow, highLowSmooth, 2, 12);
  CalcTurnoverOscillator(s, turnover, 4, 13, stop);
  CalcVwmaOscillator(s, vwmaOsc, 4, 13, stop);
  CalcWilliamsR(s, 30, pctR, s.AdjHigh, s.AdjLow, s.AdjClose);
  CalcMovingAverage(s, 26, average, s.AdjClose);
  CalcDeviationPct(s, 26, s.AdjClose, average, deviation, stop);
  CalcRci(s, 9, rci, 9, s.AdjClose);
  CalcVolumeBalance(s, 6, balance, 6, s.Volume, stop);
  CombineTrendScore2(TrendScore, TrendScoreSmooth, rsi, psycho, highLowSmooth, turnover, vwmaOsc, pctR, deviation,
                     rci, balance, P);
}

void CombineTrendScore2(std::span<float> TrendScore, std::span<float> TrendScoreSmooth, std::span<const float> Rsi14,
                        std::span<const float> Psy12, std::span<const float> DevVwma13,
                        std::span<const float> Turnover4_13, std::span<const float> VwmaOsc4_13,
                        std::span<const float> PctR30, std::span<const float> Dev26, std::span<const float> Rci9,
                        std::span<const float> VolBalance6, float P) {
  CombineTrendScore(TrendScore, TrendScoreSmooth, Rsi14, Psy12, DevVwma13, Turnover4_13, VwmaOsc4_13, PctR30, Dev26,
                    Rci9, VolBalance6, P);
}

}  // namespace deriza
