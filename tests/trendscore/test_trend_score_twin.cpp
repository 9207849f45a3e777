#include "trendscore/trend_score_twin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>

#include "indicators/oscillators.h"
#include "indicators/series_primitives.h"
#include "indicators/trend_indicators.h"
#include "indicators/volume_structure.h"
#include "support/same_bits.h"
#include "trendscore/trend_score.h"

namespace deriza {
namespace {

// 300 weekly bars with no two equal closes in any nine bars, volume varying.
BarStore WeeklyStore() {
  BarStore s;
  for (int t = 1; t <= BarCapacity; ++t) {
    const double c = 30000 + 2500 * std::sin(t * 0.21) + 900 * std::sin(t * 0.87) + 3.1 * t;
    s.RawClose[t] = s.AdjClose[t] = float(c);
    s.RawOpen[t] = s.AdjOpen[t] = float(c - 120 * std::cos(t * 1.3));
    s.RawHigh[t] = s.AdjHigh[t] = float(std::max(c, double(s.AdjOpen[t])) + 150 + 40 * std::sin(t * 2.1));
    s.RawLow[t] = s.AdjLow[t] = float(std::min(c, double(s.AdjOpen[t])) - 150 - 35 * std::cos(t * 1.7));
    s.Volume[t] = 800000 + 250000 * std::sin(t * 0.53) + 1000 * t;
  }
  s.FirstBar = 1;
  s.LastBar = s.BarCount = BarCapacity;
  return s;
}

TEST(TrendScoreTwin, AgreesWithTheScoreFromBar31) {
  const BarStore s = WeeklyStore();
  Series score{}, smooth{}, twin{}, twinSmooth{};
  TrendScoreState state;
  CalcTrendScore(s, state, score, smooth, s.LastBar);
  CalcTrendScore2(s, twin, twinSmooth, s.LastBar);
  // The series differ only through the width of a few running sums, which can move a value across a
  // ladder threshold now and then: compare the scores on average.
  double total = 0;
  for (int t = 31; t <= BarCapacity; ++t) {
    EXPECT_GE(twin[t], 0);
    EXPECT_LE(twin[t], 100);
    total += std::fabs(double(twin[t]) - score[t]);
  }
  EXPECT_LT(total / (BarCapacity - 30), 0.1);  // measured: 0.015
}

TEST(TrendScoreTwin, LeavesPeakCountAndInvertsShortInputs) {
  BarStore s = WeeklyStore();
  s.LastBar = 20;
  Series score, smooth;
  score.fill(30);
  smooth.fill(10);
  CalcTrendScore2(s, score, smooth, s.LastBar);
  for (int t = 1; t <= 20; ++t) {
    EXPECT_FLOAT_EQ(score[t], 70) << t;  // nothing reaches the mean: 100 minus the caller's value
    EXPECT_FLOAT_EQ(smooth[t], t < 13 ? 90 : 70) << t;  // smoothed from the seed at bar 13
  }
  EXPECT_FLOAT_EQ(score[21], 30);
}

// Daily bars to `last` with integer prices, which keep every 32-bit window sum exact, so that a window of
// empty bars sums to 0 exactly. Trading starts at
// bar `firstTraded`; the bars before it hold an open, high and low of 50 and no close.
BarStore DailyStore(int last, int firstTraded) {
  BarStore s;
  for (int t = 1; t <= last; ++t) {
    const bool traded = t >= firstTraded;
    const float c = traded ? float(std::round(1000 + 80 * std::sin(t * 0.3) + 3 * t)) : 0;
    const float o = traded ? float(std::round(c - 12 * std::cos(t * 1.1))) : 50;
    s.RawClose[t] = s.AdjClose[t] = c;
    s.RawOpen[t] = s.AdjOpen[t] = o;
    s.RawHigh[t] = s.AdjHigh[t] = traded ? std::max(o, c) + 15 : 50;
    s.RawLow[t] = s.AdjLow[t] = traded ? std::min(o, c) - 15 : 50;
    s.Volume[t] = 256 * (40 + t % 7);  // turnover sums stay multiples of 256 below 2^32: exact as well
  }
  s.FirstBar = float(firstTraded);
  s.LastBar = float(last);
  s.BarCount = float(last - firstTraded + 1);
  s.BarPeriod = PeriodDaily;
  return s;
}

// The nine inputs of the twin, each from its library routine under one fault rule, every call made.
TrendScore2Inputs InputsOf(const BarStore& s, OnFault rule = OnFault::SkipBar) {
  TrendScore2Inputs in;
  Series start{}, vwma{}, highLow{}, average{};
  CalcRsi(s, 15, 14, in.Rsi14, s.AdjClose);
  CalcPsychologicalLine(s, 2, start, in.Psy12, 12, s.LastBar, s.AdjClose);
  CalcVolumeWeightedAverage(s, 13, vwma, rule);
  CalcHighLowDeviation(s, 13, vwma, highLow);
  CalcExpAverage(s, 13, highLow, in.DevVwma13, 2, 12);
  CalcTurnoverOscillator(s, in.Turnover4_13, 4, 13, rule);
  CalcVwmaOscillator(s, in.VwmaOsc4_13, 4, 13, rule);
  CalcWilliamsR(s, 30, in.PctR30, s.AdjHigh, s.AdjLow, s.AdjClose);
  CalcMovingAverage(s, 26, average, s.AdjClose);
  CalcDeviationPct(s, 26, s.AdjClose, average, in.Dev26, rule);
  CalcRci(s, 9, in.Rci9, 9, s.AdjClose);
  CalcVolumeBalance(s, 6, in.VolBalance6, 6, s.Volume, rule);
  return in;
}
Series ScoreOf(const TrendScore2Inputs& in, float P) {
  Series score{}, smooth{};
  CombineTrendScore2(score, smooth, in.Rsi14, in.Psy12, in.DevVwma13, in.Turnover4_13, in.VwmaOsc4_13,
                     in.PctR30, in.Dev26, in.Rci9, in.VolBalance6, P);
  return score;
}

// The turnover oscillator divides by its long average of the empty bars at bar 13: the routine ends
// there, before it writes its output, and the twin combines a turnover of 0 on every bar.
TEST(TrendScoreTwin, AFaultEndsTheRoutineThatRaisedItAndTheNextStepRuns) {
  const BarStore s = DailyStore(120, 21);
  Series score{}, smooth{};
  CalcTrendScore2(s, score, smooth, s.LastBar);

  TrendScore2Inputs byRule = InputsOf(s);
  const Series skipping = ScoreOf(byRule, s.LastBar);
  byRule.Turnover4_13.fill(0);
  const Series expected = ScoreOf(byRule, s.LastBar);
  for (int t = 1; t <= BarCapacity; ++t) ASSERT_EQ(score[t], expected[t]) << t;
  // Skipping the faulting bars instead starts the oscillator at bar 33 and moves the score.
  double moved = 0;
  for (int t = 31; t <= 120; ++t) moved = std::max(moved, std::fabs(double(score[t]) - skipping[t]));
  EXPECT_GT(moved, 1);
}

// Under OnFault::Stop a routine ends at its first fault: the bars before it are those of the library's own
// rule, every later cell keeps the caller's value. The oscillators write their output last, so a fault
// leaves all of it.
TEST(TrendScoreTwin, RoutinesStopAtTheirFirstFault) {
  using Routine = std::function<FaultReport(const BarStore&, std::span<float>, OnFault)>;
  struct Case {
    const char* name;
    std::function<void(BarStore&)> fault;  // makes the divisor 0 (or the quotient overflow) from bar `at`
    int at;                                // 0: nothing of the output is written before the fault
    Routine routine;
  };
  const auto zeroVolume = [](int from, int to) {
    return [=](BarStore& s) {
      for (int t = from; t <= to; ++t) s.Volume[t] = 0;
    };
  };
  const auto emptyBars = [](int from, int to, bool opened) {
    return [=](BarStore& s) {
      for (int t = from; t <= to; ++t) {
        s.RawClose[t] = s.AdjClose[t] = 0;
        if (!opened)
          s.RawOpen[t] = s.AdjOpen[t] = s.RawHigh[t] = s.AdjHigh[t] = s.RawLow[t] = s.AdjLow[t] = 0;
      }
    };
  };
  Series divisors{};  // an average that the deviation is taken from
  divisors.fill(1000);
  const Case cases[] = {
      {"volume-weighted average, a window without volume", zeroVolume(70, 82), 82,
       [](const BarStore& s, std::span<float> out, OnFault r) {
         return CalcVolumeWeightedAverage(s, 13, out, r);
       }},
      {"deviation, an average of 0 after 26 empty bars", emptyBars(70, 95, false), 95,
       [](const BarStore& s, std::span<float> out, OnFault r) {
         Series average{};
         CalcMovingAverage(s, 26, average, s.AdjClose);
         return CalcDeviationPct(s, 26, s.AdjClose, average, out, r);
       }},
      {"deviation, a quotient beyond 32 bits", [&](BarStore&) { divisors[90] = 1e-37f; }, 90,
       [&](const BarStore& s, std::span<float> out, OnFault r) {
         return CalcDeviationPct(s, 26, s.AdjClose, divisors, out, r);
       }},
      {"turnover oscillator, 13 traded bars without a close", emptyBars(70, 82, true), 0,
       [](const BarStore& s, std::span<float> out, OnFault r) {
         return CalcTurnoverOscillator(s, out, 4, 13, r);
       }},
      {"volume-weighted oscillator, its short average without volume", zeroVolume(70, 73), 0,
       [](const BarStore& s, std::span<float> out, OnFault r) {
         return CalcVwmaOscillator(s, out, 4, 13, r);
       }},
      {"volume balance, a window without volume", zeroVolume(70, 75), 75,
       [](const BarStore& s, std::span<float> out, OnFault r) {
         return CalcVolumeBalance(s, 6, out, 6, s.Volume, r);
       }},
  };
  constexpr float kUntouched = -12345;
  for (const Case& k : cases) {
    BarStore s = DailyStore(120, 1);
    Series clean{}, skipped{}, stopped{};
    clean.fill(kUntouched), skipped.fill(kUntouched), stopped.fill(kUntouched);
    EXPECT_EQ(k.routine(s, clean, OnFault::Stop), FaultReport::None) << k.name;
    k.fault(s);
    EXPECT_EQ(k.routine(s, skipped, OnFault::SkipBar), FaultReport::Faulted) << k.name;
    EXPECT_EQ(k.routine(s, stopped, OnFault::Stop), FaultReport::Faulted) << k.name;
    bool laterWritten = false;
    for (int t = 0; t <= BarCapacity + 1; ++t) {
      if (t < k.at) {
        EXPECT_EQ(stopped[t], skipped[t]) << k.name << " bar " << t;
      } else {
        EXPECT_EQ(stopped[t], kUntouched) << k.name << " bar " << t;
        laterWritten = laterWritten || skipped[t] != kUntouched;
      }
    }
    EXPECT_TRUE(laterWritten) << k.name << ": the library's own rule goes on past the fault";
  }
}

// A fault in the middle of the history: the deviation keeps the bars it wrote before its average fell to
// 0, the other routines see no fault, and the score combines exactly that.
TEST(TrendScoreTwin, AFaultMidwayKeepsWhatTheRoutineHadWritten) {
  BarStore s = DailyStore(160, 1);
  for (int t = 70; t <= 95; ++t)  // 26 bars without any price: a suspension
    s.RawOpen[t] = s.AdjOpen[t] = s.RawHigh[t] = s.AdjHigh[t] = s.RawLow[t] = s.AdjLow[t] = s.RawClose[t] =
        s.AdjClose[t] = 0;
  Series score{}, smooth{};
  CalcTrendScore2(s, score, smooth, s.LastBar);

  TrendScore2Inputs byRule = InputsOf(s);
  for (int t = 95; t <= BarCapacity; ++t) byRule.Dev26[t] = 0;
  const Series expected = ScoreOf(byRule, s.LastBar);
  for (int t = 1; t <= BarCapacity; ++t) ASSERT_EQ(score[t], expected[t]) << t;
  EXPECT_NE(byRule.Dev26[94], 0);  // written before the fault
}

::testing::AssertionResult SameInputs(const TrendScore2Inputs& twin, const TrendScore2Inputs& expected) {
  const Series TrendScore2Inputs::*const all[] = {
      &TrendScore2Inputs::Rsi14,        &TrendScore2Inputs::Psy12,       &TrendScore2Inputs::DevVwma13,
      &TrendScore2Inputs::Turnover4_13, &TrendScore2Inputs::VwmaOsc4_13, &TrendScore2Inputs::PctR30,
      &TrendScore2Inputs::Dev26,        &TrendScore2Inputs::Rci9,        &TrendScore2Inputs::VolBalance6};
  for (size_t k = 0; k < std::size(all); ++k) {
    auto same = SameBits(twin.*all[k], expected.*all[k]);
    if (!same) return same << " in input " << k;
  }
  return ::testing::AssertionSuccess();
}

// A step of several calls ends at the first call that faults: the calls after it do not run on its
// cut-off output, and the step's input stays 0 everywhere. Each store also comes without its fault, where
// the step gives its usual values and the twin is the routines called one after another.
TEST(TrendScoreTwin, AFaultInAnyCallOfAStepEndsTheStep) {
  struct Case {
    const char* name;
    BarStore clean, faulted;
    Series TrendScore2Inputs::*input;  // the step's input
  };
  // Step 3: a volume of 2^30 on bar 26 swallows the volumes of 2 beside it in the 32-bit sum of the
  // 13-bar average; once bar 26 has left the window the sum is 1 at bar 39 and exactly 0 at bar 40.
  BarStore bigVolume = DailyStore(40, 1);
  for (int t = 1; t <= 40; ++t) bigVolume.Volume[t] = t == 26 ? 0x1p30 : t <= 38 ? 2 : 1;
  BarStore bigVolumeTo39 = bigVolume;
  bigVolumeTo39.LastBar = bigVolumeTo39.BarCount = 39;
  // Step 3: closes of 1e-37 (a damaged file) on bars 50 to 62 with highs and lows as before: the 13-bar
  // average of bar 62 is of that order (about 8e-39), and the deviation of the high or low from it does
  // not fit in 32 bits.
  BarStore tinyCloses = DailyStore(120, 1);
  for (int t = 50; t <= 62; ++t) tinyCloses.RawClose[t] = tinyCloses.AdjClose[t] = 1e-37f;
  // Step 7: prices of 1.5e38 from bar 60 on: the 32-bit sum of 26 closes overflows at bar 62.
  BarStore hugePrices = DailyStore(120, 1);
  for (int t = 60; t <= 120; ++t) {
    hugePrices.RawOpen[t] = hugePrices.RawHigh[t] = hugePrices.RawLow[t] = hugePrices.RawClose[t] = 1.5e38f;
    hugePrices.AdjOpen[t] = hugePrices.AdjHigh[t] = hugePrices.AdjLow[t] = hugePrices.AdjClose[t] = 1.5e38f;
  }
  const Case cases[] = {
      {"volume-weighted average of step 3, a volume sum of 0", bigVolumeTo39, bigVolume,
       &TrendScore2Inputs::DevVwma13},
      {"high/low deviation of step 3, an overflow", DailyStore(120, 1), tinyCloses,
       &TrendScore2Inputs::DevVwma13},
      {"moving average of step 7, an overflow", DailyStore(120, 1), hugePrices, &TrendScore2Inputs::Dev26},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const TrendScore2Inputs clean = InputsOf(k.clean, OnFault::Stop);
    EXPECT_TRUE(SameInputs(CalcTrendScore2Inputs(k.clean), clean));
    const Series& usual = clean.*k.input;
    EXPECT_TRUE(std::any_of(usual.begin(), usual.end(), [](float v) { return v != 0; }));

    const BarStore& s = k.faulted;
    const TrendScore2Inputs everyCall = InputsOf(s, OnFault::Stop);
    TrendScore2Inputs expected = everyCall;
    (expected.*k.input).fill(0);
    EXPECT_TRUE(SameInputs(CalcTrendScore2Inputs(s), expected));
    Series score{}, smooth{};
    CalcTrendScore2(s, score, smooth, s.LastBar);
    EXPECT_TRUE(SameBits(score, ScoreOf(expected, s.LastBar)));
    // The later calls on the cut-off output would have moved the score.
    EXPECT_FALSE(SameBits(score, ScoreOf(everyCall, s.LastBar)));
  }
}

}  // namespace
}  // namespace deriza
