#include "trendscore/trend_score_twin.h"

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
}  // namespace deriza
