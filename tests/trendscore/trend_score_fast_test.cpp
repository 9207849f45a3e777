// The trend score's fast paths against its plain one-bar forms, bit for bit: over every price file of the
// sample folder and over stores made to break them, for the last bars the callers pass and the edges of
// P, with fresh and with used arrays; and the ladders' closed form next to every threshold.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/adversarial_stores.h"
#include "support/same_bits.h"
#include "support/sample_folder.h"
#include "trendscore/trend_score.h"
#include "trendscore/trend_score_plain.h"
#include "trendscore/trend_score_series.h"

namespace deriza {
namespace {

constexpr float Untouched = -777.25f;

::testing::AssertionResult SameSeries(const TrendScoreSeries& fast, const TrendScoreSeries& plain) {
  const Series TrendScoreSeries::*const all[] = {
      &TrendScoreSeries::Rsi,         &TrendScoreSeries::RsiSmooth,        &TrendScoreSeries::Psy,
      &TrendScoreSeries::Vwma4,       &TrendScoreSeries::Vwma13,           &TrendScoreSeries::Vwma26,
      &TrendScoreSeries::HighLowDev,  &TrendScoreSeries::HighLowDevSmooth, &TrendScoreSeries::Turnover4,
      &TrendScoreSeries::Turnover13,  &TrendScoreSeries::TurnoverDev,      &TrendScoreSeries::TurnoverOsc,
      &TrendScoreSeries::VwmaDev,     &TrendScoreSeries::VwmaOsc,          &TrendScoreSeries::PctR,
      &TrendScoreSeries::PctRSmooth,  &TrendScoreSeries::Mean26,           &TrendScoreSeries::Dev26,
      &TrendScoreSeries::Dev26Smooth, &TrendScoreSeries::VwmaDev26,        &TrendScoreSeries::VwmaDev26Smooth,
      &TrendScoreSeries::Rci,         &TrendScoreSeries::VolumeRatio,      &TrendScoreSeries::VolumeBalance};
  for (size_t k = 0; k < std::size(all); ++k) {
    auto same = SameBits(fast.*all[k], plain.*all[k]);
    if (!same) return same << " in series " << k;
  }
  auto same = SameBits(fast.ValueRsi, plain.ValueRsi);
  return same ? same : same << " in the RSI of the trading value";
}

void ExpectSameScore(const std::string& name, const BarStore& s) {
  for (float P : {2.0f, 13.0f, 14.0f, 30.0f, 31.0f, 100.0f, 300.0f, 301.0f, s.LastBar}) {
    const std::string what = name + ", P " + std::to_string(P);
    const int p = static_cast<int>(P);
    if (p >= 2 && p <= 301) {
      TrendScoreSeries fast, plain;
      BuildTrendScoreSeries(s, p, fast);
      detail::BuildTrendScoreSeriesPlain(s, p, plain);
      ASSERT_TRUE(SameSeries(fast, plain)) << what;
    }
    // The caller's arrays: fresh, holding values of their own, and as a first call left them.
    Line fresh{}, held, usedScore{}, usedSmooth{};
    held.fill(Untouched);
    for (size_t i = 0; i < held.size(); i += 3) held[i] = float(i % 200) - 50;
    TrendScoreState first;
    CalcTrendScore(s, first, usedScore, usedSmooth, P);
    const std::pair<Line, Line> starts[] = {{fresh, fresh}, {held, held}, {usedScore, usedSmooth}};
    for (const auto& [score, smooth] : starts) {
      Line fastScore = score, fastSmooth = smooth, plainScore = score, plainSmooth = smooth;
      TrendScoreState fastState{9}, plainState{9};
      CalcTrendScore(s, fastState, fastScore, fastSmooth, P);
      detail::CalcTrendScorePlain(s, plainState, plainScore, plainSmooth, P);
      ASSERT_TRUE(SameBits(fastScore, plainScore)) << what << ": TrendScore";
      ASSERT_TRUE(SameBits(fastSmooth, plainSmooth)) << what << ": TrendScoreSmooth";
      ASSERT_EQ(fastState.PeakCount, plainState.PeakCount) << what;
    }
  }
}

TEST(TrendScoreFastPaths, SameBitsOverEveryFileOfTheSampleFolder) {
  const auto& samples = SampleStores();
  ASSERT_GT(samples.size(), 100u) << "the sample folder";
  for (const SampleStore& sample : samples) ExpectSameScore(sample.Name, sample.Store);
}

TEST(TrendScoreFastPaths, SameBitsOverStoresMadeToBreakThem) {
  for (const NamedStore& store : AdversarialStores()) ExpectSameScore(store.Name, store.Store);
}

// The score and its smoothing in one array: the plain forms read each cell before they write it, and the
// fast forms must give what they give.
TEST(TrendScoreFastPaths, SameBitsWhenTheScoreAndItsSmoothingShareAnArray) {
  for (const NamedStore& store : AdversarialStores()) {
    Line fast{}, plain{};
    TrendScoreState fastState, plainState;
    CalcTrendScore(store.Store, fastState, fast, fast, float(BarCapacity));
    detail::CalcTrendScorePlain(store.Store, plainState, plain, plain, float(BarCapacity));
    ASSERT_TRUE(SameBits(fast, plain)) << store.Name;
  }
}

// Each input of the combination in turn runs through the values next to every threshold of its ladder
// (and beyond the ends, NaN, infinities, zeros, subnormal and huge values) while the other eight stay at
// one value: the score at each bar changes with that input's level alone.
TEST(TrendScoreFastPaths, LevelsNextToEveryThreshold) {
  struct Ladder {
    float Top, Step;
    int Depth;
  } ladders[] = {{12, 2, 13}, {30, 5, 13},  {8, 2, 9},   {90, 10, 19}, {90, 10, 9},
                 {90, 10, 9}, {90, 10, 19}, {90, 10, 9}, {30, 5, 13}};
  constexpr float inf = std::numeric_limits<float>::infinity();
  for (size_t input = 0; input < std::size(ladders); ++input) {
    const Ladder& l = ladders[input];
    std::vector<float> values = {inf,         -inf,  std::numeric_limits<float>::quiet_NaN(),
                                 0.0f,        -0.0f, 1e-40f,
                                 -1e-40f,     3e38f, -3e38f,
                                 1e9f,        -1e9f, l.Top + 1,
                                 l.Top + 0.5f};
    for (int k = 0; k <= l.Depth; ++k) {
      const float t = l.Top - l.Step * float(k);
      for (float x : {t, t + 0.5f, t - 0.5f, t + l.Step / 2, t + 1e-3f, t - 1e-3f}) values.push_back(x);
      float up = t, down = t;
      for (int u = 0; u < 3; ++u) values.push_back(up = std::nextafter(up, inf));
      for (int u = 0; u < 3; ++u) values.push_back(down = std::nextafter(down, -inf));
    }
    ASSERT_LE(values.size(), size_t(BarCapacity - 30));
    std::array<Series, std::size(ladders)> x;
    for (Series& a : x) a.fill(1.5f);
    for (size_t v = 0; v < values.size(); ++v) x[input][31 + v] = values[v];
    Line fastScore{}, fastSmooth{}, plainScore{}, plainSmooth{};
    // The inputs in the order of the call: Rsi14, Psy12, DevVwma13, Turnover4_13, VwmaOsc4_13, PctR30, Dev26,
    // Rci9, VolBalance6; the ladders above are in the order the levels are added up.
    const auto combine = [&x](auto form, Line& score, Line& smooth) {
      form(score, smooth, x[4], x[5], x[0], x[1], x[2], x[7], x[8], x[3], x[6], float(BarCapacity));
    };
    combine(CombineTrendScore, fastScore, fastSmooth);
    combine(detail::CombineTrendScorePlain, plainScore, plainSmooth);
    ASSERT_TRUE(SameBits(fastScore, plainScore)) << "input " << input;
    ASSERT_TRUE(SameBits(fastSmooth, plainSmooth)) << "input " << input;
  }
}

}  // namespace
}  // namespace deriza
