/*
 * Checks the exact results and the written cells of routines that average, smooth, measure
 * deviation and sort over bar-indexed arrays. A test typically fills an output with a marker
 * through Filled, runs a routine, and compares the cells reported by Written with the expected
 * bars before looking at values. Many inputs are built around 2^24, where a 32-bit sum and a
 * 64-bit sum give different answers, so the width and the order of rounding are part of what is
 * fixed here. The last test feeds extreme arguments to the routines and looks only at the guard
 * cells around their outputs.
 */
#include "indicators/series_primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/numbers.h"
#include "support/series_cells.h"

namespace deriza {
namespace {

constexpr float Big = 16777216.0f;     // 2^24: adding 1 to it in 32 bits is lost

// Sets the two counters alone; a test that needs prices or volumes fills those series afterwards.
BarStore StoreWith(float firstBar, float lastBar) {
  BarStore s;
  s.FirstBar = firstBar;
  s.LastBar = lastBar;
  return s;
}

// The limits of one million either way keep the conversion to int defined for huge values. NaN
// lands on the lower limit, the same result as for -1e12, so a caller's range check meets an
// ordinary negative number.
TEST(BarIndex, RoundsHalvesToEvenAndSaturates) {
  struct Case {
    double value;
    int bar;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-0.5, 0}, {299.6, 300}, {1e12, 1'000'000}, {-1e12, -1'000'000},
               {std::numeric_limits<double>::quiet_NaN(), -1'000'000}};
  for (const auto& c : cases) EXPECT_EQ(BarIndex(c.value), c.bar) << c.value;
}

// The fixed range 1..300: LastBar and FirstBar play no part.
TEST(MovingAverage, RunsFromBarNToBar300WhateverTheCounters) {
  // Both counters lie inside 5..300, so a routine that started at FirstBar or stopped at LastBar
  // would write a visibly shorter range.
  const BarStore s = StoreWith(40, 120);
  // Each cell of the ramp holds its own index, so a window of 5 ending at bar j averages j - 2: 3
  // at bar 5, 198 at bar 200.
  const Series src = Ramp();
  auto out = Filled<Series>();
  CalcMovingAverage(s, 5, out, src);
  EXPECT_EQ(Written(out), Bars(5, 300));
  EXPECT_EQ(out[5], 3.0f);      // bars 1..5 average the leading empty bars like any others
  EXPECT_EQ(out[200], 198.0f);  // beyond LastBar the array's contents are averaged
  EXPECT_EQ(out[300], 298.0f);

  auto sum = Filled<Line>();  // a longer output line is written to bar 300 only
  CalcMovingSum(s, 5, sum, src);
  EXPECT_EQ(Written(sum), Bars(5, 300));
  EXPECT_EQ(sum[5], 15.0f);
  EXPECT_EQ(sum[300], 1490.0f);
}

// S is a 32-bit sum, and each bar's update S - Src(j - N) + Src(j) is rounded once.
TEST(MovingAverage, RunningSumIs32BitAndRoundedOncePerBar) {
  Series src{};
  src[1] = 0.5f;
  src[2] = Big;
  src[3] = 1.5f;
  auto sum = Filled<Series>();
  // Above 2^24 neighbouring 32-bit values are 2 apart, below it 1 apart. Subtracting 0.5 first
  // would be a tie between 2^24 - 1 and 2^24 and go to the even 2^24; adding 1.5 then rounds up to
  // 2^24 + 2. The expectation at bar 3 therefore fails if the update is split into two 32-bit
  // steps.
  CalcMovingSum(BarStore{}, 2, sum, src);
  EXPECT_EQ(sum[2], Big);  // 2^24 + 0.5 in 32 bits
  // 2^24 - 0.5 + 1.5 = 2^24 + 1, rounded once to 2^24 (two roundings would give 2^24 + 2).
  EXPECT_EQ(sum[3], Big);
  EXPECT_EQ(sum[4], 0.0f);  // 2^24 - 2^24 + 0: the 1.5 of bar 3 went in that rounding

  auto avg = Filled<Series>();
  CalcMovingAverage(BarStore{}, 2, avg, src);
  EXPECT_EQ(avg[3], Big / 2);
}

TEST(MovingAverage, PeriodsOutsideTheArraysWriteNothing) {
  const Series src = Ramp();
  for (float n : {0.0f, -3.0f, 302.0f, std::numeric_limits<float>::quiet_NaN()}) {
    // Both routines share this output, so a write by either one makes the check fail.
    auto out = Filled<Series>();
    CalcMovingAverage(BarStore{}, n, out, src);
    CalcMovingSum(BarStore{}, n, out, src);
    EXPECT_TRUE(Written(out).empty()) << n;
  }
}

TEST(VolumeAverage, SumsIn64BitFromFirstBar) {
  // The first full window ends at FirstBar + N - 1 = 3 + 3 - 1 = 5. LastBar does not end the
  // range: bars after 10 are written up to 300.
  const BarStore s = StoreWith(3, 10);
  SeriesD src{};
  src[3] = Big;
  src[4] = 1;
  src[5] = 1;
  src[6] = 4;
  auto out = Filled<Series>();
  CalcVolumeAverage(s, 3, out, src);
  EXPECT_EQ(Written(out), Bars(5, 300));
  // (2^24 + 2) / 3 is 5592406, while 2^24 / 3 rounds to 5592405.5 in 32 bits, so the two sum
  // widths can be told apart after the division.
  EXPECT_EQ(out[5], F32((double(Big) + 2) / 3));  // a 32-bit sum would have lost both ones
  // (1 + 1 + 4) / 3: once 2^24 has left the window, the ones added after it are still in the sum.
  EXPECT_EQ(out[6], 2.0f);

  auto none = Filled<Series>();
  CalcVolumeAverage(s, 0, none, src);
  EXPECT_TRUE(Written(none).empty());
}

TEST(ExpAverage, SeedsAtStartPlusFirstBarAndSmooths) {
  Series src{};
  src[5] = 100;
  src[6] = 113;
  src[7] = 115;
  src[8] = 115;
  auto out = Filled<Series>();
  // The seed bar is Start + FirstBar - 1 = 5 + 1 - 1 = 5 and takes the source value unchanged.
  // From there each bar moves by 2 / (12 + 1) of the gap between source and previous average, and
  // the range ends at LastBar.
  CalcExpAverage(StoreWith(1, 8), 5, src, out, 2, 12);  // factor 2/13
  EXPECT_EQ(Written(out), Bars(5, 8));
  EXPECT_EQ(out[5], 100.0f);
  EXPECT_EQ(out[6], 102.0f);  // 100 + 13 x 2/13
  EXPECT_EQ(out[7], 104.0f);
  EXPECT_EQ(out[8], F32(104 + 11.0 * 2 / 13));
}

TEST(ExpAverage, WrittenRanges) {
  // The seed bars work out as 2 + 3 - 1 = 4, then 5 + 1 - 1 = 5 with LastBar at 4, then 400 and
  // -4, which are outside the arrays. In the last row the smoothing divisor is zero, which leaves
  // the seed at bar 2 as the single result.
  struct Case {
    const char* what;
    float firstBar, lastBar, start, den;
    std::vector<int> written;
  } cases[] = {
      {"start counts from FirstBar", 3, 9, 2, 2, Bars(4, 9)},
      {"seed after LastBar is still written", 1, 4, 5, 12, {5}},
      {"seed beyond the arrays", 1, 300, 400, 12, {}},
      {"seed before bar 0", 1, 300, -4, 12, {}},
      {"Den + 1 = 0: the seed only", 1, 9, 2, -1, {2}},
  };
  const Series src = Ramp();
  for (const auto& c : cases) {
    auto out = Filled<Series>();
    CalcExpAverage(StoreWith(c.firstBar, c.lastBar), c.start, src, out, 1, c.den);
    EXPECT_EQ(Written(out), c.written) << c.what;
  }
}

TEST(WeightedAverage, WeightsOneToNOldestFirst) {
  Series src{};
  src[1] = 6;
  src[2] = 0;
  src[3] = 12;
  src[4] = 30;
  auto out = Filled<Series>();
  // The bar range comes from the arguments 3 and 4, so an empty store is enough. The divisor is
  // the weight total 1 + 2 + 3 = 6, and the newest bar carries the largest weight.
  CalcWeightedAverage(BarStore{}, 3, 4, out, src, 3);
  EXPECT_EQ(Written(out), Bars(3, 4));
  EXPECT_EQ(out[3], 7.0f);   // (6 + 2 x 0 + 3 x 12) / 6
  EXPECT_EQ(out[4], 19.0f);  // (0 + 24 + 90) / 6
}

TEST(WeightedAverage, RangeStaysInsideTheArrays) {
  const Series src = Ramp();
  // The start is raised to N - 1 = 2, where the window covers bars 0..2, and the end is lowered to
  // 301, the last index of a series. This differs from the moving averages, which stop at 300.
  struct Case {
    float from, to, n;
    std::vector<int> written;
  } cases[] = {
      {0, 5, 3, Bars(2, 5)},     // bars 0 and 1 would need cells before bar 0
      {290, 500, 3, Bars(290, 301)},
      {1, 5, 0, {}},
  };
  for (const auto& c : cases) {
    auto out = Filled<Series>();
    CalcWeightedAverage(BarStore{}, c.from, c.to, out, src, c.n);
    EXPECT_EQ(Written(out), c.written) << c.from << ".." << c.to << " N " << c.n;
  }
}

// A small store: bars 2..6 trade; bar 1 is empty.
BarStore VolumeStore() {
  BarStore s = StoreWith(2, 6);
  const float close[] = {0, 0, 10, 20, 30, 40, 50};
  // Bar 1 has volume although it lies before FirstBar. A two-bar window reaching back to it would
  // yield (0 + 10) / 2 = 5 at bar 2, which the expected range excludes.
  const double volume[] = {0, 1, 1, 3, 1, 2, 2};
  for (int i = 0; i <= 6; ++i) {
    s.AdjClose[i] = close[i];
    s.Volume[i] = volume[i];
  }
  return s;
}

TEST(VolumeWeightedAverage, WeighsTheCloseByVolumeFromFirstBar) {
  const BarStore s = VolumeStore();
  auto out = Filled<Series>();
  CalcVolumeWeightedAverage(s, 2, out);
  EXPECT_EQ(Written(out), Bars(3, 6));
  EXPECT_EQ(out[3], 17.5f);           // (10 + 60) / 4
  EXPECT_EQ(out[4], 22.5f);           // (60 + 30) / 4
  EXPECT_EQ(out[5], F32(110.0 / 3));  // (30 + 80) / 3
  EXPECT_EQ(out[6], 45.0f);           // (80 + 100) / 4
}

TEST(VolumeWeightedAverage, EdgeRanges) {
  // With FirstBar 2 the first window ends at bar N + 1: bar 6 for N = 5, which is still LastBar,
  // and bar 7 for N = 6, which is past it.
  struct Case {
    const char* what;
    float n;
    std::vector<int> written;
  } cases[] = {
      {"N = 1 from FirstBar", 1, Bars(2, 6)},
      {"first window ends at LastBar", 5, {6}},
      {"first window ends after LastBar", 6, {}},
      {"N = 0", 0, {}},
  };
  const BarStore s = VolumeStore();
  for (const auto& c : cases) {
    auto out = Filled<Series>();
    auto of = Filled<Series>();
    CalcVolumeWeightedAverage(s, c.n, out);
    // Given the same close, this variant must write the same bars as the one that reads the close
    // from the store.
    CalcVolumeWeightedAverageOf(s, c.n, of, s.AdjClose);
    EXPECT_EQ(Written(out), c.written) << c.what;
    EXPECT_EQ(Written(of), c.written) << c.what;
  }
  auto one = Filled<Series>();
  CalcVolumeWeightedAverage(s, 1, one);
  for (int i = 2; i <= 6; ++i) EXPECT_EQ(one[i], s.AdjClose[i]);
}

TEST(VolumeWeightedAverage, WindowWithoutVolumeStaysUnwritten) {
  BarStore s = VolumeStore();
  s.Volume[4] = 0;
  s.Volume[5] = 0;
  auto out = Filled<Series>();
  // At bar 5 the window holds bars 4 and 5, whose volumes sum to 0, so there is no divisor and the
  // cell is left alone. Bars 4 and 6 each still have one bar with volume in their window.
  CalcVolumeWeightedAverage(s, 2, out);
  EXPECT_EQ(Written(out), (std::vector<int>{3, 4, 6}));
}

// The close's product sum is 64-bit; that of any other price series is a 32-bit running sum.
TEST(VolumeWeightedAverage, ProductSumWidths) {
  BarStore s = StoreWith(1, 3);
  s.AdjClose[1] = Big;
  s.AdjClose[2] = 1;
  s.AdjClose[3] = 1;
  for (int i = 1; i <= 3; ++i) s.Volume[i] = 1;
  auto wide = Filled<Series>();
  auto narrow = Filled<Series>();
  CalcVolumeWeightedAverage(s, 3, wide);
  CalcVolumeWeightedAverageOf(s, 3, narrow, s.AdjClose);
  EXPECT_EQ(wide[3], F32((double(Big) + 2) / 3));
  EXPECT_EQ(narrow[3], F32(double(Big) / 3));

  // The volume sum is 32-bit for both: the two unit volumes after 2^24 are lost in it.
  BarStore heavy = StoreWith(1, 3);
  for (int i = 1; i <= 3; ++i) {
    heavy.AdjClose[i] = 1;
    heavy.Volume[i] = i == 1 ? Big : 1;
  }
  // The outputs of the first half are reused. That is sound because the checks read only bar 3,
  // where the earlier quotients are in the millions and could not pass for values near 1.
  CalcVolumeWeightedAverage(heavy, 3, wide);
  CalcVolumeWeightedAverageOf(heavy, 3, narrow, heavy.AdjClose);
  // This is 1 + 2^-23, the next 32-bit value after 1, so even one lost unit in the product sum
  // would be noticed.
  EXPECT_EQ(wide[3], F32((double(Big) + 2) / Big));
  EXPECT_EQ(narrow[3], 1.0f);  // 2^24 / 2^24: the product sum lost the ones as well
}

TEST(StdDevAround, PopulationDeviationAboutTheGivenMean) {
  Series src{};
  const float values[] = {2, 4, 4, 4, 5, 5, 7, 9};
  for (int t = 0; t < 8; ++t) src[t + 10] = values[t];
  float result = -1;
  // The squared distances from 5 sum to 32, and 32 / 8 = 4 has the root 2. The divisor is the
  // number of bars, not one less.
  CalcStdDevAround(src, 10, 17, result, 5);
  EXPECT_EQ(result, 2.0f);
  CalcStdDevAround(src, 10, 10, result, 4);  // a single bar 2 about 4
  EXPECT_EQ(result, 2.0f);
}

// S is a 32-bit sum (4096^2 = 2^24 swallows the ones) and S / n is rounded to 32 bits before the root.
TEST(StdDevAround, SumAndMeanSquareAre32Bit) {
  Series src{};
  const float values[] = {4096, 1, 1, 1, 1};
  for (int t = 0; t < 5; ++t) src[t + 1] = values[t];
  float result = 0;
  CalcStdDevAround(src, 1, 5, result, 0);
  // The expectation repeats the routine's roundings in order: 2^24 / 5 = 3355443.2 becomes
  // 3355443.25 in 32 bits, the root is taken in 64 bits, and that result is rounded again.
  EXPECT_EQ(result, F32(std::sqrt(double(F32(double(Big) / 5)))));  // 64-bit S would give sqrt(3355444)
}

// The ranges are reversed, begin before bar 0, or end past index 301. The caller's variable keeps
// its previous value, whereas CalcStdDevOfRange returns 0 for a range it cannot use.
TEST(StdDevAround, EmptyOrOutsideRangeKeepsResult) {
  const Series src = Ramp();
  struct Case {
    float from, to;
  } cases[] = {{5, 4}, {-1, 3}, {299, 302}};
  for (const auto& c : cases) {
    float result = 42;
    CalcStdDevAround(src, c.from, c.to, result, 0);
    EXPECT_EQ(result, 42.0f) << c.from << ".." << c.to;
  }
}

TEST(StdDevOfRange, ByMoments) {
  Series src{};
  const float values[] = {2, 4, 4, 4, 5, 5, 7, 9};
  for (int t = 0; t < 8; ++t) src[t + 1] = values[t];
  // The sum is 40 and the sum of squares 232, so 232 / 8 - 5^2 = 4 and the root is 2.
  EXPECT_EQ(CalcStdDevOfRange(1, 8, src, 8), 2.0f);
}

TEST(StdDevOfRange, DegenerateWindowsGiveZero) {
  Series equal{};
  for (int t = 1; t <= 7; ++t) equal[t] = 0.1f;  // S2 / n - m^2 lands a rounding away from 0
  struct Case {
    const char* what;
    int16_t from, to, count;
  } cases[] = {
      {"equal values", 1, 7, 7}, {"Count 0", 1, 7, 0}, {"before bar 0", -2, 3, 6}, {"beyond the array", 299, 305, 7}};
  for (const auto& c : cases) {
    // A difference slightly below 0 would make the root NaN, and one slightly above would report a
    // tiny spread; exact 0 rules out both. In the two outside rows Count matches the range, so the
    // position alone decides.
    const float sd = CalcStdDevOfRange(c.from, c.to, equal, c.count);
    EXPECT_EQ(sd, 0.0f) << c.what;
  }
}

TEST(NormalCdf, KnownValuesAndSymmetry) {
  struct Case {
    float x;
    double p;
  } cases[] = {{0, 0.5}, {1, 0.8413447461}, {-1.96f, 0.0249978952}, {3, 0.9986501020}, {-6, 9.8658765e-10}};
  // For x = -6 the tolerance exceeds the value itself, so that row checks that the far tail comes
  // out near 0, not its digits.
  for (const auto& c : cases) EXPECT_NEAR(CalcNormalCdf(c.x), c.p, 1e-7) << c.x;  // the formula's accuracy
  for (float x : {0.3f, 1.5f, 2.7f}) EXPECT_NEAR(CalcNormalCdf(x) + CalcNormalCdf(-x), 1.0, 1e-7) << x;
}

// A tag is the 1-based position its key had before the sort: keys 3, 1, 2 become 3, 2, 1 with tags
// 1, 3, 2. Cells after the first n are expected back unchanged.
struct SortCase {
  const char* what;
  float n;
  std::vector<float> keys;  // from index 1
  std::vector<float> sortedKeys;
  std::vector<float> sortedTags;
};

// The order of equal keys is the one the partition steps produce, not a stable one.
TEST(SortDescendingWithIndex, KeysDescendAndTagsFollow) {
  // In the first row with ties, the keys at positions 1 and 4 are both 2, yet tag 4 comes out
  // first. Another partition scheme would still order the keys correctly and fail on the tags.
  const SortCase cases[] = {
      {"distinct", 3, {3, 1, 2}, {3, 2, 1}, {1, 3, 2}},
      {"ties", 4, {2, 2, 1, 2}, {2, 2, 2, 1}, {4, 2, 1, 3}},
      {"ties, pivot (3 + 4) / 2 to even", 6, {1, 2, 1, 2, 1, 2}, {2, 2, 2, 1, 1, 1}, {4, 6, 2, 1, 5, 3}},
      {"only the first N", 3, {1, 2, 3, 9, 8}, {3, 2, 1, 9, 8}, {3, 2, 1, 4, 5}},
      {"one key", 1, {1, 5}, {1, 5}, {1, 2}},
      {"none", 0, {1, 5}, {1, 5}, {1, 2}},
  };
  for (const auto& c : cases) {
    Series keys = Filled<Series>();
    Series tags = Filled<Series>();
    for (size_t p = 0; p < c.keys.size(); ++p) {
      keys[p + 1] = c.keys[p];
      tags[p + 1] = float(p + 1);
    }
    SortDescendingWithIndex(c.n, keys, tags);
    EXPECT_EQ(std::vector<float>(keys.begin() + 1, keys.begin() + 1 + c.keys.size()), c.sortedKeys) << c.what;
    EXPECT_EQ(std::vector<float>(tags.begin() + 1, tags.begin() + 1 + c.keys.size()), c.sortedTags) << c.what;
    // Sorting begins at index 1, so cell 0 and the cell after the list must still hold the marker.
    EXPECT_EQ(keys[0], Untouched) << c.what;
    EXPECT_EQ(keys[c.keys.size() + 1], Untouched) << c.what;
  }
}

TEST(SortDescendingWithIndex, FullStoreAndShortArrays) {
  Series keys{}, tags{};
  for (int p = 1; p <= 300; ++p) {
    // 37 and 101 share no factor, so the 300 keys take 101 values, each two or three times.
    keys[p] = float((p * 37) % 101);  // many ties
    tags[p] = float(p);
  }
  const Series before = keys;
  SortDescendingWithIndex(300, keys, tags);
  for (int r = 1; r < 300; ++r) ASSERT_GE(keys[r], keys[r + 1]) << r;
  // A tag must lead back to the original key now standing at its rank. This holds for whatever
  // order equal keys end up in.
  for (int r = 1; r <= 300; ++r) ASSERT_EQ(keys[r], before[int(tags[r])]) << r;

  std::array<float, 4> shortKeys{0, 1, 3, 2}, shortTags{0, 1, 2, 3};
  SortDescendingWithIndex(300, shortKeys, shortTags);  // N beyond the arrays sorts what they hold
  EXPECT_EQ(shortKeys, (std::array<float, 4>{0, 3, 2, 1}));
  EXPECT_EQ(shortTags, (std::array<float, 4>{0, 2, 3, 1}));
}

TEST(SortDescendingWithIndexDbl, ComparesAtFullWidth) {
  SeriesD keys{};
  Series tags{};
  keys[1] = 1.0 + 1e-12;  // equal to its neighbour in 32 bits
  keys[2] = 1.0;
  keys[3] = 0.5;
  for (int p = 1; p <= 3; ++p) tags[p] = float(p);
  SortDescendingWithIndexDbl(3, keys, tags);
  EXPECT_EQ(keys[1], 1.0 + 1e-12);
  EXPECT_EQ(keys[2], 1.0);
  EXPECT_EQ(tags[1], 1.0f);  // already in order: a 32-bit compare would have exchanged the first two
  EXPECT_EQ(tags[2], 2.0f);
  EXPECT_EQ(tags[3], 3.0f);
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float OddPeriods[] = {-1e9f, -2, -0.4f, 0, 0.6f, 1, 1.6f, 2.5f, 299.5f, 300, 301, 302, 1e9f, NaN};
constexpr float OddFirstBars[] = {-5, -0.4f, 0, 1, 1.6f, 300, 301, 400, NaN};
constexpr float OddLastBars[] = {-3, 0, 1, 150, 300, 301, 1e9f, NaN};

// Arguments no caller passes (negative, fractional, beyond the arrays, NaN) never reach outside the arrays.
TEST(Primitives, OddArgumentsStayInsideTheArrays) {
  const Series src = Ramp();
  const SeriesD volume{};
  using Call = std::function<void(const BarStore&, float, std::span<float>)>;
  // Each entry feeds the swept n to a period, a start or a range end, and takes other bounds from
  // the store's counters, so one set of loops reaches different parameters.
  const std::pair<const char*, Call> routines[] = {
      {"MovingAverage", [&](const BarStore& s, float n, auto out) { CalcMovingAverage(s, n, out, src); }},
      {"MovingSum", [&](const BarStore& s, float n, auto out) { CalcMovingSum(s, n, out, src); }},
      {"VolumeAverage", [&](const BarStore& s, float n, auto out) { CalcVolumeAverage(s, n, out, volume); }},
      {"ExpAverage", [&](const BarStore& s, float n, auto out) { CalcExpAverage(s, n, src, out, 2, n - 1); }},
      {"WeightedAverage", [&](const BarStore& s, float n, auto out) { CalcWeightedAverage(s, n, s.LastBar, out, src, n); }},
      {"WeightedAverageRange", [&](const BarStore& s, float n, auto out) { CalcWeightedAverage(s, s.FirstBar, n, out, src, 3); }},
      {"VolumeWeightedAverage", [&](const BarStore& s, float n, auto out) { CalcVolumeWeightedAverage(s, n, out); }},
      {"VolumeWeightedAverageOf", [&](const BarStore& s, float n, auto out) { CalcVolumeWeightedAverageOf(s, n, out, src); }},
      {"StdDevAround", [&](const BarStore& s, float n, auto out) { CalcStdDevAround(src, n, s.LastBar, out[1], 3); }},
      {"StdDevOfRange", [&](const BarStore& s, float n, auto out) {
         // The parameters are 16-bit, and a plain conversion of NaN or 1e9 would be undefined,
         // hence CInt16.
         out[1] = CalcStdDevOfRange(CInt16(n), CInt16(s.LastBar), src, CInt16(s.FirstBar));
       }},
      {"Sort", [&](const BarStore&, float n, auto out) {
         Guarded tags;
         SortDescendingWithIndex(n, out, tags.cells());
         // A fatal assertion leaves only the lambda, so the loops go on after a failure here.
         ASSERT_TRUE(tags.GuardsIntact());
       }},
  };
  for (const auto& [name, call] : routines)
    for (float first : OddFirstBars)
      for (float last : OddLastBars)
        for (float n : OddPeriods) {
          const BarStore s = StoreWith(first, last);
          // A new guarded array for each of the 14 x 9 x 8 = 1008 combinations ties a damaged
          // guard to the arguments that caused it.
          Guarded out;
          call(s, n, out.cells());
          ASSERT_TRUE(out.GuardsIntact()) << name << " N " << n << " FirstBar " << first << " LastBar " << last;
        }
}

}  // namespace
}  // namespace deriza
