// The sixteen working series of the trend score, each on a small store whose values can be worked out by
// hand.
#include "trendscore/trend_score_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fixtures.h"
#include "platform/numbers.h"

namespace deriza {
namespace {

using testing::FlatStore;
using testing::StoreOfCloses;

TrendScoreSeries Build(const BarStore& s, int p = BarCapacity) {
  TrendScoreSeries w;
  BuildTrendScoreSeries(s, p, w);
  return w;
}

// Closes from a list of moves: bar 1 at 100, then bar j = bar j - 1 + moves[j - 2]; later bars repeat the
// last.
BarStore StoreOfMoves(const std::vector<int>& moves) {
  return StoreOfCloses([&moves](int i) {
    float c = 100;
    for (int j = 2; j <= i && j - 2 < static_cast<int>(moves.size()); ++j) c += float(moves[j - 2]);
    return c;
  });
}

TEST(TrendScoreSeries, RsiOfCloseAndOfTradingValue) {
  struct Case {
    const char* name;
    BarStore store;
    float rsi;
  } cases[] = {
      // No change at all: d = 0 and u is set to 0.000001.
      {"unchanged", FlatStore(), 100.0f},
      {"falling", StoreOfCloses([](int i) { return 400.0f - float(i); }), F32(100 / (1 / 0.000001 + 1))},
      {"alternating", StoreOfCloses([](int i) { return 10.0f + float(i % 2); }), 50.0f},
  };
  for (const auto& c : cases) {
    const TrendScoreSeries w = Build(c.store);
    EXPECT_EQ(w.Rsi[14], 0) << c.name;  // the first value needs 14 changes
    EXPECT_EQ(w.Rsi[15], c.rsi) << c.name;
    EXPECT_EQ(w.RsiSmooth[15], c.rsi) << c.name;  // the smoothing is seeded at bar 15
  }

  // The trading value C x V rises while the close stays put.
  BarStore s = FlatStore();
  for (int i = 1; i <= BarCapacity; ++i) s.Volume[i] = 1000.0 + i;
  EXPECT_EQ(Build(s).ValueRsi[15], 100.0);
  EXPECT_EQ(Build(s).Rsi[15], 100.0f);
}

// An unchanged close right after a rise counts once; a second one does not; no flag comes from before the
// window.
TEST(TrendScoreSeries, PsychologicalLineCountsAnUnchangedCloseAfterARiseOnce) {
  constexpr int R = 1, S = 0, F = -1;
  struct Case {
    std::vector<int> moves;  // the changes into bars 2, 3, ...
    int bar;
    int count;
  } cases[] = {
      {{R, S, S, F, R, S, R, R, F, S, S, S}, 13, 6},    {{R, R, R, R, R, R, R, R, R, R, R, R}, 13, 12},
      {{S, S, S, S, S, S, S, S, S, S, S, S}, 13, 0},    {{R, S, F, F, F, F, F, F, F, F, F, F, F}, 13, 2},
      {{R, S, F, F, F, F, F, F, F, F, F, F, F}, 14, 0},  // the rise before the window sets no flag
  };
  for (const auto& c : cases) {
    const TrendScoreSeries w = Build(StoreOfMoves(c.moves));
    EXPECT_EQ(w.Psy[c.bar], float(c.count) / 12.0f * 100.0f) << "bar " << c.bar << " count " << c.count;
  }
  EXPECT_EQ(Build(StoreOfMoves({R, R, R, R, R, R, R, R, R, R, R, R})).Psy[12], 0);
}

// Series 5: above its volume-weighted average a bar's high is measured, else its low; an empty bar repeats.
TEST(TrendScoreSeries, HighLowDeviationFromTheVolumeWeightedAverage) {
  BarStore s = FlatStore(100, 1);
  s.AdjClose[13] = 113;  // W13(13) = (12 x 100 + 113 x 14) / 26 = 107
  s.Volume[13] = 14;
  s.AdjHigh[13] = 128.4f;
  s.AdjLow[14] = 80;  // bar 14: W13 is still 107, above the close
  s.AdjLow[29] = 95;
  s.AdjClose[30] = 0;  // an empty bar
  const TrendScoreSeries w = Build(s, 40);
  EXPECT_EQ(w.Vwma13[13], 107.0f);
  EXPECT_EQ(w.HighLowDev[13], F32((double(128.4f) - 107) / 107 * 100));
  EXPECT_EQ(w.Vwma13[14], 107.0f);
  EXPECT_EQ(w.HighLowDev[14], F32((80.0 - 107) / 107 * 100));
  EXPECT_EQ(w.HighLowDevSmooth[13], w.HighLowDev[13]);
  EXPECT_EQ(w.HighLowDevSmooth[14],
            F32((double(w.HighLowDev[14]) - w.HighLowDevSmooth[13]) * 2 / 13 + w.HighLowDevSmooth[13]));

  EXPECT_EQ(w.HighLowDev[29], -5.0f);
  EXPECT_EQ(w.HighLowDev[30], -5.0f);
  // The two 26-bar deviations take the empty bar as it is.
  EXPECT_EQ(w.Dev26[30], -100.0f);
  EXPECT_EQ(w.VwmaDev26[30], -100.0f);
}

TEST(TrendScoreSeries, PercentRLeavesBarIOutAndSkipsAFlatWindow) {
  BarStore s = FlatStore(100);
  for (int j = 2; j <= 30; ++j) {
    s.AdjHigh[j] = 110;
    s.AdjLow[j] = 90;
  }
  s.AdjClose[31] = 95;
  s.AdjHigh[31] = 1000;  // bar 31 itself is not part of its window
  s.AdjLow[31] = 1;
  const TrendScoreSeries w = Build(s, 40);
  EXPECT_EQ(w.PctR[30], 0);
  EXPECT_EQ(w.PctR[31], 75.0f);
  EXPECT_EQ(w.PctRSmooth[31], 75.0f);

  // HH = LL over the 29 bars before: the bar keeps its value.
  const TrendScoreSeries flat = Build(FlatStore(100), 40);
  EXPECT_EQ(flat.PctR[31], 0);
  EXPECT_EQ(flat.PctR[40], 0);
}

// The 26-bar sum is 32-bit: 2^24 + 1 + ... + 1 stays 2^24, and dropping it leaves 1 where 26 was meant.
TEST(TrendScoreSeries, SimpleAverageDeviationKeepsA32BitSum) {
  const BarStore s = StoreOfCloses([](int i) { return i == 1 ? 16777216.0f : 1.0f; });
  const TrendScoreSeries w = Build(s, 30);
  const float mean = F32(1.0 / 26);
  EXPECT_EQ(w.Mean26[27], mean);
  EXPECT_EQ(w.Dev26[27], F32((1.0 - mean) / mean * 100));
  EXPECT_EQ(w.Dev26[26], 0);

  // Each bar's update drops and adds in one 64-bit step: 2^24 + 2 - 1 + 1 stays 2^24 + 2, where two
  // 32-bit steps would lose the 2 (2^24 + 1 rounds to 2^24). Bars 1..3 (1, 2^24, 2) sum to 2^24 + 2.
  const BarStore once = StoreOfCloses([](int i) {
    return i == 2 ? 16777216.0f : i == 3 ? 2.0f : i < 27 && i != 1 ? 0.0f : 1.0f;
  });
  EXPECT_EQ(Build(once, 30).Mean26[26], F32(16777218.0 / 26));
  EXPECT_EQ(Build(once, 30).Mean26[27], F32(16777218.0 / 26));

  const TrendScoreSeries even = Build(StoreOfCloses([](int i) { return i == 27 ? 36.0f : 10.0f; }), 30);
  EXPECT_EQ(even.Mean26[27], 11.0f);
  EXPECT_EQ(even.Dev26[27], F32(25.0 / 11 * 100));
  EXPECT_EQ(even.Dev26Smooth[27], even.Dev26[27]);
}

TEST(TrendScoreSeries, RankCorrelation) {
  // S for nine equal closes: every bar has price rank 1, so S = 0 + 1 + 4 + ... + 64 = 204.
  const auto rci = [](int squares) { return (1.0f - 6.0f * float(squares) / 720.0f) * 100.0f; };
  struct Case {
    const char* name;
    BarStore store;
    float value;
  } cases[] = {
      {"rising", StoreOfCloses([](int i) { return float(i); }), 100.0f},
      {"falling", StoreOfCloses([](int i) { return 400.0f - float(i); }), -100.0f},
      {"equal", FlatStore(), rci(204)},
      // Bars 2..10 = 1 1 2 2 3 3 4 4 5: ranks 1 1 3 3 5 5 7 7 9, S = 0+1+0+1+0+1+0+1+0.
      {"ties", StoreOfCloses([](int i) { return float(i / 2); }), rci(4)},
  };
  for (const auto& c : cases) {
    const TrendScoreSeries w = Build(c.store, 20);
    EXPECT_EQ(w.Rci[9], 0) << c.name;
    EXPECT_EQ(w.Rci[10], c.value) << c.name;
  }
}

TEST(TrendScoreSeries, VolumeRatioAndCandleBalance) {
  // Six rises: Down + Same = 0, so both become 0.000001.
  const TrendScoreSeries rising = Build(StoreOfCloses([](int i) { return float(i); }), 20);
  EXPECT_EQ(rising.VolumeRatio[7], F32((6000 + 0.000001 / 2) / (0.000001 + 0.000001 / 2) * 100));
  EXPECT_EQ(rising.VolumeRatio[6], 0);

  BarStore s = FlatStore(100, 0);
  const struct {
    float open;
    double volume;
  } candles[] = {{99, 100}, {101, 20}, {99, 200}, {100, 30}, {99, 300}, {102, 100}};  // bars 2..7
  for (int k = 0; k < 6; ++k) {
    s.AdjOpen[2 + k] = candles[k].open;
    s.Volume[2 + k] = candles[k].volume;
  }
  // White 600, black or even 150 of 750: (600 - 150) / 750 x 100.
  EXPECT_EQ(Build(s, 20).VolumeBalance[7], 60.0f);
}

// Averages of zero and windows without volume skip their bar instead of storing an infinity or NaN.
TEST(TrendScoreSeries, ZeroDivisorsLeaveTheBarAsItWas) {
  const TrendScoreSeries noVolume = Build(FlatStore(100, 0));
  const TrendScoreSeries noCloses = Build(StoreOfCloses([](int i) { return i <= 40 ? 0.0f : 100.0f; }));
  for (int i = 1; i <= 40; ++i) {
    EXPECT_EQ(noVolume.Vwma13[i], 0) << i;
    EXPECT_EQ(noVolume.HighLowDev[i], 0) << i;
    EXPECT_EQ(noVolume.VwmaDev[i], 0) << i;
    EXPECT_EQ(noVolume.VwmaDev26[i], 0) << i;
    EXPECT_EQ(noVolume.TurnoverDev[i], 0) << i;
    EXPECT_EQ(noVolume.VolumeBalance[i], 0) << i;
    EXPECT_EQ(noCloses.Dev26[i], 0) << i;
    EXPECT_EQ(noCloses.VwmaDev26[i], 0) << i;
  }
  // Unchanged closes without volume: Down + Same = 0 as well.
  EXPECT_EQ(noVolume.VolumeRatio[7], F32((0 + 0.000001 / 2) / (0.000001 + 0.000001 / 2) * 100));
}

// Prices near the 32-bit limit or not numbers at all: every step that overflows is skipped, nothing
// non-finite reaches a series.
TEST(TrendScoreSeries, OverflowAndNaNNeverReachASeries) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const BarStore stores[] = {
      StoreOfCloses([](int i) { return i % 3 ? 3e38f : 1e38f; }, 1e300),
      StoreOfCloses([nan](int i) { return i % 7 ? float(100 + i % 5) : nan; }),
  };
  for (const BarStore& s : stores) {
    const TrendScoreSeries w = Build(s);
    const Series* all[] = {&w.Rsi,         &w.RsiSmooth,        &w.Psy,
                           &w.Vwma4,       &w.Vwma13,           &w.Vwma26,
                           &w.HighLowDev,  &w.HighLowDevSmooth, &w.Turnover4,
                           &w.Turnover13,  &w.TurnoverDev,      &w.TurnoverOsc,
                           &w.VwmaDev,     &w.VwmaOsc,          &w.PctR,
                           &w.PctRSmooth,  &w.Mean26,           &w.Dev26,
                           &w.Dev26Smooth, &w.VwmaDev26,        &w.VwmaDev26Smooth,
                           &w.Rci,         &w.VolumeRatio,      &w.VolumeBalance};
    for (const Series* x : all)
      for (int i = 0; i <= BarCapacity + 1; ++i) ASSERT_TRUE(std::isfinite((*x)[i])) << "bar " << i;
    for (int i = 0; i <= BarCapacity + 1; ++i) ASSERT_TRUE(std::isfinite(w.ValueRsi[i])) << "bar " << i;
  }
}

}  // namespace
}  // namespace deriza
