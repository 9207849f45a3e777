// The trend score: ladders, mean, smoothing and inversion, the turning count, and the guard on P.
#include "trendscore/trend_score.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "fixtures.h"
#include "platform/numbers.h"
#include "trendscore/trend_score_series.h"

namespace deriza {
namespace {

using testing::FlatStore;
using testing::WeeklyWalk;

constexpr float Untouched = -777.25f;

// The nine inputs in the order the levels are added up.
enum Input {
  DevVwma13,
  Turnover4_13,
  VwmaOsc4_13,
  Rci9,
  Rsi14,
  Psy12,
  VolBalance6,
  PctR30,
  Dev26,
  InputCount
};

struct Inputs {
  std::array<Series, InputCount> x{};
  // Values whose level is 0: above every threshold, below every one for %R.
  Inputs() {
    for (int k = 0; k < InputCount; ++k) x[k].fill(k == PctR30 ? -1000.0f : 1000.0f);
  }
};

void Combine(const Inputs& in, std::span<float> score, std::span<float> smooth, float P) {
  const auto& x = in.x;
  CombineTrendScore(score, smooth, x[Rsi14], x[Psy12], x[DevVwma13], x[Turnover4_13], x[VwmaOsc4_13],
                    x[PctR30], x[Dev26], x[Rci9], x[VolBalance6], P);
}

// The caller's arrays: zero over bars 1..last, Untouched in every other cell.
Line Fresh(int last) {
  Line a;
  a.fill(Untouched);
  for (int i = 1; i <= last; ++i) a[i] = 0;
  return a;
}

// The score at bar 31 when one input sits at x and the other eight have level 0.
TEST(CombineTrendScore, ValuesOnAThresholdFallIntoTheBinBelow) {
  const float level19 = F32(100.0 / 19 * 10);  // bin 10 of 19
  struct Case {
    Input input;
    float x;
    float level;
  } cases[] = {
      {DevVwma13, 12, 7.6923075f},
      {DevVwma13, 12.5f, 0},
      {DevVwma13, -12, 100},
      {DevVwma13, 10, 15.384615f},
      {Turnover4_13, 30, 7.6923075f},
      {Turnover4_13, -30.5f, 100},
      {VwmaOsc4_13, 0, 55.555557f},
      {VwmaOsc4_13, -8, 100},
      {Rci9, 90, 5.263158f},
      {Rci9, -89, 94.73684f},
      {Rci9, -90, 100},
      {Rsi14, 90, 11.111111f},
      {Rsi14, 10, 100},
      {Psy12, 50, 55.555557f},
      {VolBalance6, 0, level19},
      {PctR30, 90, 88.888885f},
      {PctR30, 90.5f, 100},
      {PctR30, 10.5f, 11.111111f},
      {PctR30, 10, 0},
      {PctR30, 0, 0},
      {Dev26, -30, 100},
      {Dev26, 30.01f, 0},
  };
  for (const auto& c : cases) {
    Inputs in;
    in.x[c.input][31] = c.x;
    Line score = Fresh(31), smooth = Fresh(31);
    Combine(in, score, smooth, 31);
    EXPECT_EQ(score[31], F32(100 - F32(double(c.level) / 9))) << "input " << c.input << " at " << c.x;
  }

  Inputs top;  // every level 100: the score is 0
  for (int k = 0; k < InputCount; ++k) top.x[k].fill(k == PctR30 ? 1000.0f : -1000.0f);
  Line score = Fresh(31), smooth = Fresh(31);
  Combine(top, score, smooth, 31);
  EXPECT_EQ(score[31], 0.0f);
}

// Fresh arrays: 100 at bars 1..30, the mean from bar 31, the smoothing starting its approach at bar 31.
// A second call on the filled arrays smooths the 100s it left at bars 13..30.
TEST(CombineTrendScore, FreshArraysAndASecondCall) {
  constexpr int P = 40;
  Inputs in;
  in.x[DevVwma13].fill(12);  // level 7.6923075 at every bar
  const float mean = F32(double(7.6923075f) / 9);
  const float smooth31 = F32(double(mean) * 1 / 3);
  const float smooth32 = F32((double(mean) - smooth31) * 1 / 3 + smooth31);

  Line score = Fresh(P), smooth = Fresh(P);
  Combine(in, score, smooth, P);
  for (int i = 1; i <= 30; ++i) {
    EXPECT_EQ(score[i], 100.0f) << i;
    EXPECT_EQ(smooth[i], 100.0f) << i;
  }
  for (int i = 31; i <= P; ++i) EXPECT_EQ(score[i], F32(100.0 - mean)) << i;
  EXPECT_EQ(smooth[31], F32(100.0 - smooth31));
  EXPECT_EQ(smooth[32], F32(100.0 - smooth32));
  for (const Line* a : {&score, &smooth}) {
    EXPECT_EQ((*a)[0], Untouched);
    for (int i = P + 1; i <= IndicatorCapacity; ++i) ASSERT_EQ((*a)[i], Untouched) << i;
  }

  const Line first = score;
  Combine(in, score, smooth, P);
  for (int i = 1; i <= 30; ++i) {
    EXPECT_EQ(score[i], 0.0f) << i;
    EXPECT_EQ(smooth[i], 0.0f) << i;
  }
  for (int i = 31; i <= P; ++i) EXPECT_EQ(score[i], first[i]) << i;
  EXPECT_EQ(smooth[31], F32(100 - F32((double(mean) - 100) * 1 / 3 + 100)));
  EXPECT_NEAR(smooth[31], score[31] / 3, 1e-4);
}

// Below bar 31 no mean is formed: the caller's values come back inverted, smoothed from bar 13 on.
TEST(CombineTrendScore, ShortRunsInvertTheCallersValues) {
  for (const int P : {20, 5}) {
    Line score, smooth;
    for (int i = 0; i <= IndicatorCapacity; ++i) {
      score[i] = float(i);
      smooth[i] = -float(i);
    }
    Combine(Inputs(), score, smooth, float(P));
    for (int i = 1; i <= P; ++i) EXPECT_EQ(score[i], 100.0f - float(i)) << "P " << P << " bar " << i;
    for (int i = P + 1; i <= IndicatorCapacity; ++i)
      ASSERT_EQ(score[i], float(i)) << "P " << P << " bar " << i;
    EXPECT_EQ(score[0], 0.0f);
    if (P == 20) {
      for (int i = 1; i <= 12; ++i) EXPECT_EQ(smooth[i], 100.0f + float(i)) << i;
      EXPECT_EQ(smooth[13], 87.0f);
      EXPECT_EQ(smooth[14], F32(100 - F32((14.0 - 13) * 1 / 3 + 13)));
      EXPECT_EQ(smooth[21], -21.0f);
    } else {
      for (int i = 1; i <= 5; ++i) EXPECT_EQ(smooth[i], 100.0f + float(i)) << i;
      EXPECT_EQ(smooth[13], 13.0f);  // the seed is set whatever P is, and lies beyond the inversion
      EXPECT_EQ(smooth[6], -6.0f);
    }
  }
}

// A caller's value that cannot be inverted or smoothed into a finite one is skipped.
TEST(CombineTrendScore, NonFiniteStepsAreSkipped) {
  Line score = Fresh(40), smooth = Fresh(40);
  score[20] = std::numeric_limits<float>::infinity();
  Combine(Inputs(), score, smooth, 40);
  EXPECT_EQ(score[20], std::numeric_limits<float>::infinity());
  for (int i = 1; i <= 40; ++i) ASSERT_TRUE(std::isfinite(smooth[i])) << i;
  EXPECT_EQ(smooth[20], 100.0f);  // its smoothing step was skipped: 100 - 0
  EXPECT_EQ(smooth[21], 100.0f);
}

TEST(CalcTrendScore, LastBarOutside2To301ChangesNothing) {
  const BarStore s = WeeklyWalk();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const float P : {1.0f, 1.49f, 0.0f, -3.0f, 301.5f, 302.0f, 1e9f, nan, inf, -inf}) {
    TrendScoreState state{5};
    Line score, smooth;
    score.fill(Untouched);
    smooth.fill(Untouched);
    CalcTrendScore(s, state, score, smooth, P);
    EXPECT_EQ(state.PeakCount, 0) << P;
    for (int i = 0; i <= IndicatorCapacity; ++i) {
      ASSERT_EQ(score[i], Untouched) << "P " << P << " bar " << i;
      ASSERT_EQ(smooth[i], Untouched) << "P " << P << " bar " << i;
    }
  }

  // P rounds half to even: 1.5 is bar 2 and 301.49 is bar 301.
  TrendScoreState state;
  Series score, smooth;
  score.fill(Untouched);
  smooth.fill(Untouched);
  CalcTrendScore(s, state, score, smooth, 1.5f);
  EXPECT_EQ(score[2], 100 - Untouched);
  EXPECT_EQ(score[3], Untouched);
  CalcTrendScore(s, state, score, smooth, 301.49f);
  EXPECT_GE(score[301], 0.0f);
  EXPECT_LE(score[301], 100.0f);

  // An array too short for bar P is never indexed past its end.
  std::array<float, 100> shortScore{};
  Series fullSmooth{};
  CalcTrendScore(s, state, shortScore, fullSmooth, 100);
  EXPECT_EQ(shortScore[99], 0.0f);
  EXPECT_EQ(fullSmooth[50], 0.0f);
  CalcTrendScore(s, state, shortScore, fullSmooth, 99);
  EXPECT_NE(shortScore[99], 0.0f);
}

// The series that turn at P - 1 when every bar is at 100 but P - 1 closes higher (with high and
// low at 110 and 90 around the flat bars in the second store).
TEST(CalcTrendScore, PeakCountCountsTheSeriesTurningAtTheBarBeforeP) {
  struct Case {
    const char* name;
    int P;
    bool range;
    int16_t count;
  } cases[] = {
      // Tops of series 5 and 10..15; %R is skipped at P - 1 (HH = LL), the rest stay level or keep rising.
      {"spike", BarCapacity, false, 7},
      {"spike", 100, false, 7},
      // With a range %R dips to 0 at P - 1: series 8 and 9 turn as well.
      {"spike in a range", BarCapacity, true, 9},
      {"flat", BarCapacity, true, 0},
  };
  for (const auto& c : cases) {
    BarStore s = FlatStore();
    if (c.range)
      for (int i = 1; i <= BarCapacity; ++i) {
        s.AdjHigh[i] = 110;
        s.AdjLow[i] = 90;
      }
    if (c.count != 0) s.AdjClose[c.P - 1] = s.AdjHigh[c.P - 1] = 110;
    TrendScoreState state;
    Series score{}, smooth{};
    CalcTrendScore(s, state, score, smooth, float(c.P));
    EXPECT_EQ(state.PeakCount, c.count) << c.name << " P " << c.P;
  }
}

// 300 weekly bars: the score keeps within 0..100, and it is the combination of series 1, 4, 5, 6, 7,
// 8, 10, 14 and 16 of the calculation.
TEST(CalcTrendScore, FullRunOfWeeklyBars) {
  const BarStore s = WeeklyWalk();
  TrendScoreState state;
  Line score = Fresh(BarCapacity), smooth = Fresh(BarCapacity);
  CalcTrendScore(s, state, score, smooth, s.LastBar);

  for (int i = 1; i <= 30; ++i) {
    EXPECT_EQ(score[i], 100.0f) << i;
    EXPECT_EQ(smooth[i], 100.0f) << i;
  }
  for (int i = 31; i <= BarCapacity; ++i) {
    ASSERT_GE(score[i], 0.0f) << i;
    ASSERT_LE(score[i], 100.0f) << i;
    ASSERT_GE(smooth[i], 0.0f) << i;
    ASSERT_LE(smooth[i], 100.0f) << i;
  }
  EXPECT_NEAR(smooth[31], 100 - (100 - score[31]) / 3, 1e-4);
  for (const Line* a : {&score, &smooth}) {
    EXPECT_EQ((*a)[0], Untouched);
    for (int i = BarCapacity + 1; i <= IndicatorCapacity; ++i) ASSERT_EQ((*a)[i], Untouched) << i;
  }
  EXPECT_GE(state.PeakCount, 0);
  EXPECT_LE(state.PeakCount, 16);

  TrendScoreSeries w;
  BuildTrendScoreSeries(s, BarCapacity, w);
  Line expected = Fresh(BarCapacity), expectedSmooth = Fresh(BarCapacity);
  CombineTrendScore(expected, expectedSmooth, w.Rsi, w.Psy, w.HighLowDevSmooth, w.TurnoverOsc, w.VwmaOsc,
                    w.PctR, w.Dev26, w.Rci, w.VolumeBalance, BarCapacity);
  for (int i = 0; i <= IndicatorCapacity; ++i) {
    ASSERT_EQ(score[i], expected[i]) << i;
    ASSERT_EQ(smooth[i], expectedSmooth[i]) << i;
  }

  // A second call on the filled arrays: the same score from bar 31, 100 - 100 below it.
  const Line first = score;
  CalcTrendScore(s, state, score, smooth, s.LastBar);
  for (int i = 1; i <= 30; ++i) {
    EXPECT_EQ(score[i], 0.0f) << i;
    EXPECT_EQ(smooth[i], 0.0f) << i;
  }
  for (int i = 31; i <= BarCapacity; ++i) ASSERT_EQ(score[i], first[i]) << i;
  EXPECT_NEAR(smooth[31], score[31] / 3, 1e-4);
}

}  // namespace
}  // namespace deriza
