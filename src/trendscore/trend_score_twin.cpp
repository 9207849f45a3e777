#include "trendscore/trend_score_twin.h"

#include <algorithm>
#include <cmath>

#include "indicators/oscillators.h"
#include "indicators/series_primitives.h"
#include "indicators/trend_indicators.h"
#include "indicators/volume_structure.h"
#include "trendscore/trend_score.h"

namespace deriza {

namespace {

// The nine inputs, and what one call of a step hands to the next.
struct Work {
  TrendScore2Inputs& in;
  Series psychoStart{}, vwma{}, highLow{}, average{};
};

// One routine call of a step: a fault ends the step, and the later calls of the step are not made, so
// that none of them works on the cut-off output of the one that faulted.
using Call = FaultReport (*)(const BarStore&, Work&);

// A routine without a fault report of its own stores a sum or quotient that overflows as it comes out:
// a cell that is not finite is where such a routine would have ended (the fault guard of the routines
// that report counts a value that is not finite alike).
FaultReport Overflowed(std::span<const float> cells) {
  return std::all_of(cells.begin(), cells.end(), [](float v) { return std::isfinite(v); })
             ? FaultReport::None
             : FaultReport::Faulted;
}

constexpr OnFault stop = OnFault::Stop;
constexpr FaultReport none = FaultReport::None;

// How a call's fault is known: the library's report where the routine can be asked to stop, a cell that
// is not finite where an overflow is the routine's only fault (step 3's deviation, step 7's average). The
// others report none: the smoothing of step 3 stays between its finite inputs, steps 2 and 8 divide by
// their periods only, and the routines of steps 1 and 6 go on past an overflow on prices near the limit
// of 32 bits, as the library has them (a step of one call has no later call to leave out).
constexpr Call Step1[] = {
    [](const BarStore& s, Work& w) {
      CalcRsi(s, 15, 14, w.in.Rsi14, s.AdjClose);
      return none;
    },
};
constexpr Call Step2[] = {
    [](const BarStore& s, Work& w) {
      CalcPsychologicalLine(s, 2, w.psychoStart, w.in.Psy12, 12, s.LastBar, s.AdjClose);
      return none;
    },
};
constexpr Call Step3[] = {
    [](const BarStore& s, Work& w) { return CalcVolumeWeightedAverage(s, 13, w.vwma, stop); },
    [](const BarStore& s, Work& w) {
      CalcHighLowDeviation(s, 13, w.vwma, w.highLow);
      return Overflowed(w.highLow);
    },
    [](const BarStore& s, Work& w) {
      CalcExpAverage(s, 13, w.highLow, w.in.DevVwma13, 2, 12);
      return none;
    },
};
constexpr Call Step4[] = {
    [](const BarStore& s, Work& w) { return CalcTurnoverOscillator(s, w.in.Turnover4_13, 4, 13, stop); },
};
constexpr Call Step5[] = {
    [](const BarStore& s, Work& w) { return CalcVwmaOscillator(s, w.in.VwmaOsc4_13, 4, 13, stop); },
};
constexpr Call Step6[] = {
    [](const BarStore& s, Work& w) {
      CalcWilliamsR(s, 30, w.in.PctR30, s.AdjHigh, s.AdjLow, s.AdjClose);
      return none;
    },
};
constexpr Call Step7[] = {
    [](const BarStore& s, Work& w) {
      CalcMovingAverage(s, 26, w.average, s.AdjClose);
      return Overflowed(w.average);
    },
    [](const BarStore& s, Work& w) {
      return CalcDeviationPct(s, 26, s.AdjClose, w.average, w.in.Dev26, stop);
    },
};
constexpr Call Step8[] = {
    [](const BarStore& s, Work& w) {
      CalcRci(s, 9, w.in.Rci9, 9, s.AdjClose);
      return none;
    },
};
constexpr Call Step9[] = {
    [](const BarStore& s, Work& w) { return CalcVolumeBalance(s, 6, w.in.VolBalance6, 6, s.Volume, stop); },
};
constexpr std::span<const Call> Steps[] = {Step1, Step2, Step3, Step4, Step5, Step6, Step7, Step8, Step9};

}  // namespace

TrendScore2Inputs CalcTrendScore2Inputs(const BarStore& s) {
  TrendScore2Inputs in;
  Work w{in};
  for (const std::span<const Call> step : Steps) {
    for (const Call call : step) {
      if (call(s, w) == FaultReport::Faulted) break;
    }
  }
  return in;
}

void CalcTrendScore2(const BarStore& s, std::span<float> TrendScore, std::span<float> TrendScoreSmooth,
                     float P) {
  const TrendScore2Inputs in = CalcTrendScore2Inputs(s);
  CombineTrendScore2(TrendScore, TrendScoreSmooth, in.Rsi14, in.Psy12, in.DevVwma13, in.Turnover4_13,
                     in.VwmaOsc4_13, in.PctR30, in.Dev26, in.Rci9, in.VolBalance6, P);
}

void CombineTrendScore2(std::span<float> TrendScore, std::span<float> TrendScoreSmooth,
                        std::span<const float> Rsi14, std::span<const float> Psy12,
                        std::span<const float> DevVwma13, std::span<const float> Turnover4_13,
                        std::span<const float> VwmaOsc4_13, std::span<const float> PctR30,
                        std::span<const float> Dev26, std::span<const float> Rci9,
                        std::span<const float> VolBalance6, float P) {
  CombineTrendScore(TrendScore, TrendScoreSmooth, Rsi14, Psy12, DevVwma13, Turnover4_13, VwmaOsc4_13, PctR30,
                    Dev26, Rci9, VolBalance6, P);
}

}  // namespace deriza
