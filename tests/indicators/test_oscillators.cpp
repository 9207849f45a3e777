/*
 * Checks the oscillator calculations on price series short enough to work out by hand. Outputs
 * usually start out filled with a sentinel, so a test can compare the list of bars a calculation
 * wrote as well as the values in them; skipped bars are part of the expected result. Many
 * comparisons are exact, so the expected values repeat the rounding to float through F32 at the
 * same steps. Some tests put known values into an output beforehand, to show which of the caller's
 * cells are read back. The last test runs a table of calls with an empty period and then with a
 * last bar beyond the arrays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <numeric>
#include <vector>

#include "indicators/oscillators.h"
#include "indicators/series_primitives.h"
#include "platform/numbers.h"
#include "support/series_cells.h"

namespace deriza {
namespace {

Series Unwritten() {
  return Filled<Series>();
}

// Bars 1, 2, ... of a series.
template <typename T>
void SetBars(std::span<T> a, std::initializer_list<T> values) {
  // Cell 0 keeps what it held, because bars count from 1. Callers must name T, since an array
  // argument is converted to a span and T cannot be deduced through that conversion.
  int bar = 1;
  for (T v : values) a[bar++] = v;
}

// Sets only the bar range, with both ends counted: bars 3 to 8 give a BarCount of 6. Prices are
// left to the test.
BarStore Store(int lastBar, int firstBar = 1) {
  BarStore s;
  s.LastBar = float(lastBar);
  s.FirstBar = float(firstBar);
  s.BarCount = float(lastBar - firstBar + 1);
  return s;
}

// Five bars of highs, lows and closes used by the stochastic and range tests.
struct FiveBars {
  // Zeroed, so cell 0 holds 0 as the price of a bar that does not exist; the fast K test relies on
  // that.
  Series hi{}, lo{}, cl{};
  FiveBars() {
    SetBars<float>(hi, {10, 12, 11, 15, 9});
    SetBars<float>(lo, {8, 9, 7, 10, 6});
    SetBars<float>(cl, {9, 11, 8, 14, 7});
  }
};

// ---- Zone table ----

TEST(ZoneTable, OscillatorKindsAndBounds) {
  // A value that appears as no case's real zone, so finding it afterwards means that no rule wrote
  // the zone.
  constexpr int16_t Keep = 77;
  struct Case {
    int16_t v, kind, zone;
  };
  // Neighbouring values pin the edges: for kind 1, 20 is in zone 2 and 21 in none, 89 is in zone 3
  // and 90 in zone 4, and 1000 is the last value with a zone. Kinds 0 and 9 leave the zone as it
  // was.
  const Case cases[] = {
      {15, 1, 2},   {20, 1, 2},    {50, 1, Keep}, {80, 1, 3},       {90, 1, 4},    {-92, 4, 2},
      {9, 9, Keep}, {10, 1, 1},    {-1000, 1, 1}, {-1001, 1, Keep}, {1000, 1, 4},  {1001, 1, Keep},
      {89, 1, 3},   {21, 1, Keep}, {0, 0, Keep},  {70, 2, 3},       {69, 2, Keep}, {-60, 6, 2},
      {-61, 6, 2},  {-80, 6, 1},   {95, 4, 4},    {35, 7, 2},       {65, 3, 3},    {90, 8, 4},
  };
  for (const Case& c : cases) {
    int16_t zone = Keep;
    ClassifyOscillator(c.v, c.kind, zone);
    EXPECT_EQ(zone, c.zone) << "value " << c.v << " kind " << c.kind;
  }
}

TEST(ZoneTable, FirstMatchingRuleWins) {
  int16_t zone = 0;
  ClassifyZone(5, 0, 10, 20, 0, 5, 100, zone);  // rules 1 and 4 both hold
  EXPECT_EQ(zone, 1);
  // 15 lies between 10 and 20 and also between 12 and 30. The zone still holds 1 from the call
  // before, so the 2 must have been written by this one.
  ClassifyZone(15, 0, 10, 20, 12, 30, 100, zone);  // rules 2 and 3 both hold
  EXPECT_EQ(zone, 2);
}

// ---- RSI ----

TEST(Rsi, FlatRisingFallingAndMixedWindows) {
  const float tiny = 1e-6f;
  const float onlyFalls = F32(100 / double(F32(1.0 / tiny + 1)));  // U = 0 -> u = 1E-6, d = 1
  // Any three successive changes of the mixed series are one each of +2, -1 and +3, so every
  // window has rises of 5 and falls of 1. The averages are 5/3 and 1/3, and the result is 100 /
  // (0.2 + 1) = 83.33.
  const float u = F32(5.0 / 3), d = F32(1.0 / 3);
  const float mixed = F32(100 / double(F32(double(d) / u + 1)));
  struct Case {
    const char* name;
    std::initializer_list<float> closes;
    float expected;  // at every written bar
  };
  // A flat window gives 100, not 50: the rise takes its 1E-6 floor while the fall stays 0, so d /
  // u is 0 just as in a window of rises only.
  const Case cases[] = {
      {"flat", {50, 50, 50, 50, 50, 50, 50, 50}, 100},
      {"falls only", {90, 89, 88, 87, 86, 85, 84, 83}, onlyFalls},
      {"rises only", {1, 2, 3, 4, 5, 6, 7, 8}, 100},
      {"+2 -1 +3 repeating", {10, 12, 11, 14, 16, 15, 18, 20}, mixed},
  };
  for (const Case& c : cases) {
    BarStore s = Store(8, 3);
    Series src{};
    SetBars<float>(src, c.closes);
    Series out = Unwritten();
    CalcRsi(s, 4, 3, out, src);  // Start + FirstBar - 1 = 6
    EXPECT_EQ(Written(out), Bars(6, 8)) << c.name;
    for (int i = 6; i <= 8; ++i) EXPECT_EQ(out[i], c.expected) << c.name << " bar " << i;
  }
  // The cases above compare against the formula written out again; these two lines check its size
  // independently.
  EXPECT_NEAR(onlyFalls, 0, 1e-3);
  EXPECT_NEAR(mixed, 100.0 * 5 / 6, 1e-4);
}

// ---- Stochastic family ----

TEST(Stochastic, FastKWindowsOfNPlusOneBars) {
  const FiveBars b;
  BarStore s = Store(5);
  Series out = Unwritten();
  // The start bar comes first, then N. Bar 3 covers bars 1 to 3: high 12, low 7, close 8, so 1 / 5
  // = 20. Bar 4 covers bars 2 to 4: high 15, low 7, close 14, so 7 / 8 = 87.5.
  CalcStochasticK(s, 2, 2, out, b.hi, b.lo, b.cl);  // bar 2 reads Hi(0) = 0 and is skipped
  EXPECT_EQ(Written(out), Bars(3, 5));
  EXPECT_EQ(out[3], 20);
  EXPECT_EQ(out[4], 87.5);
  EXPECT_EQ(out[5], F32((7.0 - 6) / (15.0 - 6) * 100));

  SeriesD hi{}, lo{}, cl{};
  // Cell 0 is copied too, so that bar 2 meets the same zero high and is skipped in the double form
  // as well. The comparison below covers whole arrays, unwritten cells included.
  for (int i = 0; i <= 5; ++i) hi[i] = b.hi[i], lo[i] = b.lo[i], cl[i] = b.cl[i];
  Series outD = Unwritten();
  CalcStochasticKDbl(s, 2, 2, outD, hi, lo, cl);
  EXPECT_EQ(outD, out);

  Series overN = Unwritten();  // N bars ending at i: the same windows with N = 3
  // This form takes the close before the high and low, and its output begins at bar N + 1 = 4,
  // although bars 1 to 3 would already fill a window.
  CalcStochasticKOverN(s, 3, overN, b.cl, b.hi, b.lo);
  EXPECT_EQ(Written(overN), Bars(4, 5));
  EXPECT_EQ(overN[4], out[4]);
  EXPECT_EQ(overN[5], out[5]);
}

// With all prices equal, the divisor HH - LL is 0. The float fast K writes 0 there, while the
// double form and the N-bar form leave the cell alone, so their callers see whatever it held
// before.
TEST(Stochastic, ZeroRangeWritesZeroOnlyInFastK) {
  BarStore s = Store(6);
  Series price{};
  SeriesD priceD{};
  for (int i = 1; i <= 6; ++i) price[i] = 5, priceD[i] = 5;
  Series k = Unwritten(), kDbl = Unwritten(), overN = Unwritten();
  // Starting at bar 3 keeps the window of bars 1 to 3 clear of the zero in cell 0, so that the
  // equal prices alone decide the result.
  CalcStochasticK(s, 3, 2, k, price, price, price);
  CalcStochasticKDbl(s, 3, 2, kDbl, priceD, priceD, priceD);
  CalcStochasticKOverN(s, 2, overN, price, price, price);
  EXPECT_EQ(Written(k), Bars(3, 6));
  for (int i = 3; i <= 6; ++i) EXPECT_EQ(k[i], 0);
  EXPECT_TRUE(Written(kDbl).empty());
  EXPECT_TRUE(Written(overN).empty());
}

// The window for N = 3 is the two bars before the current one, so the close can lie outside it and
// the result can leave 0 to 100. Bar 4 has high 12, low 7 and close 14: (12 - 14) / 5 = -40.
TEST(Stochastic, WilliamsRLeavesOutTheCurrentBar) {
  const FiveBars b;
  BarStore s = Store(5);
  Series out = Unwritten();
  CalcWilliamsR(s, 3, out, b.hi, b.lo, b.cl);
  EXPECT_EQ(Written(out), Bars(3, 5));
  EXPECT_EQ(out[3], 100);  // close at the low of bars 1, 2
  EXPECT_EQ(out[4], -40);  // close above the high of bars 2, 3
  EXPECT_EQ(out[5], 100);

  Series none = Unwritten();
  CalcWilliamsR(s, 1, none, b.hi, b.lo, b.cl);  // no bar before the current one
  EXPECT_TRUE(Written(none).empty());
}

TEST(Stochastic, SearchesStartFromTheFixedBounds) {
  // Every low lies above 99999, so the window's low is the search start.
  BarStore s = Store(12);
  for (int i = 1; i <= 12; ++i) s.AdjHigh[i] = 200000, s.AdjLow[i] = 150000, s.AdjClose[i] = 175000;
  // The low found is 99999, not 150000: (175000 - 99999) / (200000 - 99999) = 75001 / 100001.
  const float k = F32(75001.0 / 100001 * 100);

  Series overN = Unwritten();
  CalcStochasticKOverN(s, 3, overN, s.AdjClose, s.AdjHigh, s.AdjLow);
  EXPECT_EQ(Written(overN), Bars(4, 12));
  EXPECT_EQ(overN[12], k);

  // N = M = L = 3, c = 6: K from 7; D from 6, but the window of bar 6 holds only bars not yet
  // computed; SD from 6, summing the caller's D cells before bar 7.
  Series K = Unwritten(), SD = Unwritten(), D = Filled<Series>(30);
  CalcSlowStochastics(s, 3, 3, 3, K, D, SD);
  EXPECT_EQ(Written(K), Bars(7, 12));
  for (int i = 7; i <= 12; ++i) EXPECT_EQ(K[i], k) << i;
  // D at bar 7 already equals k, so the earlier bars of its window, which have no K, add nothing
  // to it. Cells outside bars 7 to 12 keep the 30.
  for (int i = 0; i <= 301; ++i) EXPECT_EQ(D[i], i >= 7 && i <= 12 ? k : 30) << i;
  EXPECT_EQ(Written(SD), Bars(6, 12));
  EXPECT_EQ(SD[6], 30);
  // The window is bars 5 to 7: two of the caller's 30s and the first computed D. By bar 9 all
  // three cells are computed ones.
  EXPECT_EQ(SD[7], F32(double(F32(60.0 + k)) / 3));
  EXPECT_EQ(SD[9], F32(double(F32(double(F32(double(k) + k)) + k)) / 3));

  Series noSmoothing = Unwritten();
  // A smoothing period of 0 leaves SD unwritten instead of dividing by zero.
  CalcSlowStochastics(s, 3, 3, 0, K, D, noSmoothing);
  EXPECT_TRUE(Written(noSmoothing).empty());
}

TEST(Stochastic, SlowCloseHandsBackItsStart) {
  BarStore s = Store(20);
  // 7 and 11 share no factor, so any eleven successive closes differ and an 8-bar window always
  // has a range above 0.
  for (int i = 1; i <= 20; ++i) s.AdjClose[i] = float(100 + (i * 7) % 11);
  IndicatorParamTable params{};
  params[0][12] = 8;
  params[1][12] = 3;

  float start = 0;
  Series raw = Unwritten(), slow = Unwritten();
  // Raw is computed only from bar Start + 1 = 12, yet the first smoothed value, at bar 11,
  // averages bars 9 to 11. It therefore reads these cells, and (3 + 3 + 3) / 3 gives the 3
  // expected below.
  raw[9] = raw[10] = raw[11] = 3;  // the caller's cells before the first computed bar
  CalcSlowStochasticClose(s, start, params, raw, slow, 12);
  EXPECT_EQ(start, 11);
  EXPECT_EQ(Written(raw), Bars(9, 20));
  EXPECT_EQ(raw[11], 3);
  EXPECT_EQ(Written(slow), Bars(11, 20));
  EXPECT_EQ(slow[11], 3);

  // Called again with that Start, only the newest bars are recomputed into the caller's arrays.
  Series newestRaw = raw, newestSlow = Unwritten();
  // A marker that must survive: the second call moves Start to 19 and computes Raw for bar 20
  // alone, so the smoothed value of bar 20 has to pick up this 50 along with Raw at 18 and 20. The
  // caller must keep Raw between calls.
  newestRaw[19] = 50;
  newestRaw[20] = Untouched;
  CalcSlowStochasticClose(s, start, params, newestRaw, newestSlow, 12);
  EXPECT_EQ(start, 19);
  EXPECT_EQ(newestRaw[19], 50);
  EXPECT_EQ(newestRaw[20], raw[20]);
  EXPECT_EQ(Written(newestSlow), Bars(19, 20));
  EXPECT_EQ(newestSlow[20], F32(double(F32(double(F32(double(raw[18]) + 50)) + raw[20])) / 3));

  params[1][12] = 0;  // no smoothing period: Raw only
  start = 0;
  Series rawOnly = Unwritten(), noSlow = Unwritten();
  CalcSlowStochasticClose(s, start, params, rawOnly, noSlow, 12);
  // Start is the sum of the two periods, 8 + 0, and Raw again begins one bar later.
  EXPECT_EQ(start, 8);
  EXPECT_EQ(Written(rawOnly), Bars(9, 20));
  EXPECT_TRUE(Written(noSlow).empty());
}

TEST(Stochastic, SlowOfThreeBarSums) {
  BarStore s = Store(6);
  Series src{};
  SetBars<float>(src, {1, 3, 2, 5, 4, 6});
  // Raw is filled with 10 so that the smoothing has a known value to read at bars 3 and 4, which
  // the call does not compute: Slow is (10 + 10) / 2 at bar 4 and (10 + 60) / 2 = 35 at bar 5.
  Series raw = Filled<Series>(10), slow = Unwritten();
  float start = 0;
  CalcSlowStochasticOf(s, start, 2, 2, raw, slow, src);
  EXPECT_EQ(start, 4);
  EXPECT_EQ(raw[4], 10);
  // The 2-bar windows ending at bars 3, 4 and 5 are (3, 2), (2, 5) and (5, 4). Gains and ranges
  // are summed separately before dividing, so this is 3 / 5 and not a mean of three ratios.
  EXPECT_EQ(raw[5], 60);                  // gains 0 + 3 + 0 over ranges 1 + 3 + 1
  EXPECT_EQ(raw[6], F32(5.0 / 6 * 100));  // gains 3 + 0 + 2 over ranges 3 + 1 + 2
  EXPECT_EQ(Written(slow), Bars(4, 6));
  EXPECT_EQ(slow[4], 10);
  EXPECT_EQ(slow[5], 35);
  EXPECT_EQ(slow[6], F32(double(F32(60.0 + raw[6])) / 2));
}

// ---- Range position ----

TEST(RangePosition, DistancesFromTheWindowBounds) {
  const FiveBars b;
  BarStore s = Store(5);
  Series up = Unwritten(), down = Unwritten();
  CalcRangePosition(s, 2, up, down, b.hi, b.lo, b.cl);
  EXPECT_EQ(Written(up), Bars(2, 5));
  EXPECT_EQ(Written(down), Bars(2, 5));
  // Both distances are doubled percentages of the midpoint: 200 x (11 - 8) / 10 = 60 above the low
  // and 200 x (12 - 11) / 10 = 20 below the high.
  EXPECT_EQ(up[2], 60);  // HH 12, LL 8, Mid 10, close 11
  EXPECT_EQ(down[2], 20);
  for (int i = 2; i <= 5; ++i) {
    const double hh = std::max(b.hi[i - 1], b.hi[i]), ll = std::min(b.lo[i - 1], b.lo[i]);
    const double mid = (hh + ll) / 2;
    EXPECT_NEAR(up[i], 200 * (b.cl[i] - ll) / mid, 1e-4) << i;
    EXPECT_NEAR(down[i], 200 * (hh - b.cl[i]) / mid, 1e-4) << i;
  }

  for (int i = 1; i <= 5; ++i) s.AdjHigh[i] = b.hi[i], s.AdjLow[i] = b.lo[i], s.AdjClose[i] = b.cl[i];
  Series pairUp = Unwritten(), pairDown = Unwritten();
  // The pair reads the store's own prices. The first period drives the down line and the second
  // the up line, as their first written bars, 2 and 3, show.
  CalcRangePositionPair(s, 2, 3, pairUp, pairDown);
  EXPECT_EQ(Written(pairDown), Bars(2, 5));
  EXPECT_EQ(Written(pairUp), Bars(3, 5));
  EXPECT_EQ(pairDown[4], down[4]);
}

// The midpoint is the divisor. At bar 2 it is (5 - 5) / 2 = 0 and both outputs are left alone; at
// bar 3 it is (6 - 5) / 2 = 0.5 and both are written.
TEST(RangePosition, ZeroMidpointLeavesTheBar) {
  BarStore s = Store(3);
  Series hi{}, lo{}, cl{};
  SetBars<float>(hi, {5, 5, 6});
  SetBars<float>(lo, {-5, -5, -4});
  Series up = Unwritten(), down = Unwritten();
  CalcRangePosition(s, 2, up, down, hi, lo, cl);
  EXPECT_EQ(Written(up), std::vector<int>{3});
  EXPECT_EQ(Written(down), std::vector<int>{3});
}

// ---- Counting oscillators ----

TEST(Counting, BullishCandleShare) {
  BarStore s = Store(6);
  SetBars<float>(s.AdjOpen, {1, 5, 1, 1, 5, 1});
  SetBars<float>(s.AdjClose, {2, 4, 2, 1, 6, 2});
  Series out = Unwritten();
  CalcBullishCandleRatio(s, 4, 4, out);
  EXPECT_EQ(Written(out), Bars(4, 6));
  EXPECT_EQ(out[4], 50);  // bars 1 and 3; bar 4 is unchanged
  EXPECT_EQ(out[5], 50);
  EXPECT_EQ(out[6], 75);
}

// The share is taken over the 4 changes that end at bar 5. A rise counts, and so does an unchanged
// bar directly after it, but not a second unchanged one.
TEST(Counting, PsychologicalLineCountsOneUnchangedBarAfterARise) {
  struct Case {
    std::initializer_list<float> closes;
    float share;
  };
  const Case cases[] = {
      {{10, 11, 11, 11, 10}, 50},  // the rise and the first unchanged 11
      {{10, 11, 11, 11, 12}, 75},
      {{10, 10, 11, 10, 10}, 25},  // an unchanged bar after a fall is no rise
      {{12, 11, 10, 9, 8}, 0},
  };
  BarStore s = Store(5);
  for (const Case& c : cases) {
    Series src{};
    SetBars<float>(src, c.closes);
    Series out = Unwritten(), outEnd = Unwritten();
    // One share is computed and stored twice: at bar 1 of the first output and at the end bar 5 of
    // the second.
    CalcPsychologicalLine(s, 1, out, outEnd, 4, 5, src);
    EXPECT_EQ(Written(out), std::vector<int>{1});
    EXPECT_EQ(Written(outEnd), std::vector<int>{5});
    EXPECT_EQ(out[1], c.share);
    EXPECT_EQ(outEnd[5], c.share);
  }
}

// ---- Statistics ----

TEST(Statistics, VariationCoefficient) {
  BarStore s = Store(5);
  SetBars<float>(s.AdjClose, {2, 4, 6, -6, 0});
  Series out = Unwritten();
  CalcVariationCoefficient(s, 3, out);
  EXPECT_EQ(Written(out), Bars(3, 4));  // bar 5: the mean of 6, -6, 0 is 0
  // Bars 2, 4, 6 have mean 4 and squared deviations 4 + 0 + 4. The variance divides by N, not N -
  // 1, giving 8 / 3 and a result of about 40.8.
  EXPECT_EQ(out[3], F32(double(F32(std::sqrt(double(F32(8.0 / 3))))) / 4 * 100));
  EXPECT_NEAR(out[4], std::sqrt(248.0 / 9) / (4.0 / 3) * 100, 0.05);
}

// A price of 0 would make the logarithm of the change meaningless, so both changes touching bar 3
// count as 0. They still take a place in the window: the divisor stays 2.
TEST(Statistics, HistoricalVolatilitySkipsChangesAtZeroPrices) {
  BarStore s = Store(5);
  Series src{};
  SetBars<float>(src, {100, 110, 0, 121, 133.1f});
  Series out = Unwritten();
  CalcHistoricalVolatility(s, 2, out, src);
  EXPECT_EQ(Written(out), Bars(3, 5));
  const float r2 = F32(std::log(double(110.0f) / 100.0f) * 100);
  const float r5 = F32(std::log(double(133.1f) / 121.0f) * 100);
  // The squares are summed without subtracting a mean: a change of about 9.53 % gives 9.53 x
  // sqrt(250 / 2), about 106.6.
  EXPECT_EQ(out[3], F32(std::sqrt(double(F32(double(r2) * r2)) * 250 / 2)));
  EXPECT_EQ(out[4], 0);  // the changes to and from the empty bar count 0
  EXPECT_EQ(out[5], F32(std::sqrt(double(F32(double(r5) * r5)) * 250 / 2)));
}

TEST(Statistics, NormalPercentileByMode) {
  BarStore s = Store(5);
  SetBars<float>(s.AdjClose, {1, 2, 3, 3, 3});
  Series doubled{};
  // Makes A - B equal the close, so both modes work on the same series and must give the same
  // result.
  for (int i = 1; i <= 5; ++i) doubled[i] = 2 * s.AdjClose[i];
  const float deviation = F32(std::sqrt(14.0 / 3 - 4));
  // The window 1, 2, 3 has mean 2 and mean square 14 / 3, so the deviation is 0.816 and the newest
  // value lies 1.22 deviations above the mean.
  const float z = F32((3 - 6.0 / 3) / deviation);
  for (const float mode : {1.0f, 2.0f}) {  // mode 2: A - B, here 2 x close - close
    Series work = Unwritten(), out = Unwritten();
    CalcNormalPercentile(s, 3, 3, work, out, mode, doubled, s.AdjClose);
    EXPECT_EQ(Written(out), Bars(3, 4)) << mode;  // bar 5: a window without spread
    EXPECT_EQ(out[3], F32(double(CalcNormalCdf(z)) * 100)) << mode;
    EXPECT_NEAR(out[3], 88.966, 0.01);
    EXPECT_EQ(Written(work), Bars(1, 5)) << mode;
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(work[i], s.AdjClose[i]) << mode;
  }
}

// ---- Rank correlation index ----

TEST(Rci, RisingFallingMixedAndEqualWindows) {
  struct Case {
    const char* name;
    float n;
    std::initializer_list<float> window;  // oldest first
    float expected;
  };
  // In the mixed case, ranks from the highest price are 2, 1, 3 and ranks from the newest bar are
  // 3, 2, 1. The squared differences add up to 1 + 1 + 4 = 6, and 100 x (1 - 6 x 6 / (3 x 8)) =
  // -50.
  const Case cases[] = {
      {"rising", 9, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 100},
      {"falling", 9, {9, 8, 7, 6, 5, 4, 3, 2, 1}, -100},
      {"mixed", 3, {2, 3, 1}, -50},  // ranks 2, 1, 3: d2 = 2
      // Equal keys take the ranks the quicksort leaves them: its one exchange reverses them.
      {"equal", 3, {5, 5, 5}, 100},
  };
  for (const Case& c : cases) {
    const int n = int(c.n);
    // As many bars as the period, so exactly one window is complete and only bar n may be written.
    BarStore s = Store(n);
    Series src{};
    SeriesD srcD{};
    SetBars<float>(src, c.window);
    for (int i = 1; i <= n; ++i) srcD[i] = src[i];
    Series out = Unwritten(), outD = Unwritten();
    CalcRci(s, c.n, out, c.n, src);
    CalcRciDbl(s, c.n, outD, c.n, srcD);
    EXPECT_EQ(Written(out), std::vector<int>{n}) << c.name;
    EXPECT_EQ(out[n], c.expected) << c.name;
    EXPECT_EQ(outD[n], c.expected) << c.name;
  }
}

TEST(Rci, WrittenFromStartToLastBar) {
  BarStore s = Store(30);
  SeriesD volume{};
  // Near 1e12 neighbouring floats are 65536 apart, so all 30 values would become equal if the
  // double form narrowed its input.
  for (int i = 1; i <= 30; ++i) volume[i] = 1e12 + i;  // distinct only at 64 bits
  Series out = Unwritten();
  CalcRciDbl(s, 9, out, 9, volume);
  EXPECT_EQ(Written(out), Bars(9, 30));
  EXPECT_EQ(out[30], 100);
}

// ---- A, B and C ratios ----

struct AbcStore {
  // Every price rises by 1 a bar, so each bar adds the same amounts: A has 2 above the open and 1
  // below it, B has 2 and 1 around the previous close, and C has 2.5 and 0.5 around the previous
  // midpoint.
  BarStore s = Store(4);
  AbcStore() {
    SetBars<float>(s.AdjOpen, {10, 11, 12, 13});
    SetBars<float>(s.AdjHigh, {12, 13, 14, 15});
    SetBars<float>(s.AdjLow, {9, 10, 11, 12});
    SetBars<float>(s.AdjClose, {11, 12, 13, 14});
  }
};

TEST(AbcRatios, RatiosAndScale) {
  AbcStore b;
  Series a{}, bb{}, c{};
  // Started at -1 so that the 0 expected for the bottom must come from the call.
  float top = -1, bottom = -1;
  CalcAbcRatios(b.s, 1, 2, a, bb, c, top, bottom);
  for (int i = 3; i <= 4; ++i) {
    EXPECT_EQ(a[i], 200) << i;
    EXPECT_EQ(bb[i], 200) << i;
    EXPECT_EQ(c[i], 500) << i;  // mids 10.5, 11.5 (12.5): up 5, down 1
  }
  EXPECT_EQ(a[2], 0);
  EXPECT_EQ(top, 500);
  EXPECT_EQ(bottom, 0);

  // C at bar 4 becomes 5 / 0.6, about 833. The ratio itself is stored in full, while the top of
  // the scale stops at 600.
  b.s.AdjLow[4] = 12.4f;  // C(4): down 0.5 + 0.1
  CalcAbcRatios(b.s, 1, 2, a, bb, c, top, bottom);
  EXPECT_GT(c[4], 600);
  EXPECT_EQ(top, 600);

  CalcAbcRatios(b.s, 4, 2, a, bb, c, top, bottom);  // only bar 4 shown
  EXPECT_EQ(top, 600);
  CalcAbcRatios(b.s, 400, 0, a, bb, c, top, bottom);  // first shown bar outside the arrays
  EXPECT_EQ(top, 0);
}

// A's down sum is open minus low. It is 0 over bars 2 and 3, so A is skipped at bar 3 and returns
// at bar 4, where the down sum is 1. B and C do not use the open and are written at both bars.
TEST(AbcRatios, ZeroDownSumLeavesThatRatio) {
  AbcStore b;
  b.s.AdjOpen[2] = 10;  // open at the low on bars 2 and 3: A's down sum of bar 3 is 0
  b.s.AdjOpen[3] = 11;
  Series a = Unwritten(), bb = Unwritten(), c = Unwritten();
  float top = 0, bottom = 0;
  CalcAbcRatios(b.s, 3, 2, a, bb, c, top, bottom);
  EXPECT_EQ(Written(a), std::vector<int>{4});
  EXPECT_EQ(Written(bb), Bars(3, 4));
  EXPECT_EQ(Written(c), Bars(3, 4));
}

// ---- Degenerate arguments ----

// Periods whose window is empty or whose divisor is 0 write nothing; a store whose LastBar lies
// beyond the arrays never reads or writes past their cells.
TEST(Degenerate, NothingWrittenAndNothingOutsideTheArrays) {
  struct Case {
    const char* name;
    std::function<void(const BarStore&, float n, std::span<float> out)> call;
    float emptyPeriod;
  };
  // Static so that the lambdas below can use them without a capture. They are filled only after
  // the table is built, which works because the lambdas read them when called.
  static Series src, src2;
  static SeriesD srcD;
  static IndicatorParamTable params;
  // The empty period depends on the window: -1 where it holds N + 1 bars, 1 where it leaves out
  // the current bar, and 1 for the rank correlation, whose divisor N (N x N - 1) is then 0.
  // Entries passing n - 8 test the smoothing period, so 8 makes it 0 and the later call with 9
  // makes it 1.
  const Case cases[] = {
      {"Rsi", [](auto& s, float n, auto out) { CalcRsi(s, n + 1, n, out, src); }, 0},
      {"StochasticK", [](auto& s, float n, auto out) { CalcStochasticK(s, n, n, out, src, src2, src); }, -1},
      {"StochasticKDbl",
       [](auto& s, float n, auto out) { CalcStochasticKDbl(s, n, n, out, srcD, srcD, srcD); }, -1},
      {"StochasticKOverN",
       [](auto& s, float n, auto out) { CalcStochasticKOverN(s, n, out, src, src, src2); }, 0},
      {"WilliamsR", [](auto& s, float n, auto out) { CalcWilliamsR(s, n, out, src, src2, src); }, 1},
      {"SlowStochastics K",
       [](auto& s, float n, auto out) {
         Line d, sd;
         CalcSlowStochastics(s, n, 3, 3, out, d, sd);
       },
       0},
      {"SlowStochastics SD",
       [](auto& s, float n, auto out) {
         Line k, d;
         CalcSlowStochastics(s, 8, 3, n - 8, k, d, out);
       },
       8},
      {"SlowStochasticOf Raw",
       [](auto& s, float n, auto out) {
         Line slow;
         float start = 0;
         CalcSlowStochasticOf(s, start, n, 3, out, slow, src);
       },
       0},
      {"SlowStochasticClose Slow",
       [](auto& s, float n, auto out) {
         Line raw;
         float start = 0;
         params[0][12] = 8;
         params[1][12] = n - 8;
         CalcSlowStochasticClose(s, start, params, raw, out, 12);
       },
       8},
      {"RangePosition",
       [](auto& s, float n, auto out) {
         Line down;
         CalcRangePosition(s, n, out, down, src, src2, src);
       },
       0},
      {"RangePositionPair",
       [](auto& s, float n, auto out) {
         Line down;
         CalcRangePositionPair(s, n, n, out, down);
       },
       0},
      {"BullishCandleRatio", [](auto& s, float n, auto out) { CalcBullishCandleRatio(s, n, n, out); }, 0},
      {"PsychologicalLine",
       [](auto& s, float n, auto out) {
         Line atStart;
         CalcPsychologicalLine(s, 2, atStart, out, n, s.LastBar, src);
       },
       0},
      {"VariationCoefficient", [](auto& s, float n, auto out) { CalcVariationCoefficient(s, n, out); }, 0},
      {"HistoricalVolatility", [](auto& s, float n, auto out) { CalcHistoricalVolatility(s, n, out, src); },
       0},
      {"NormalPercentile",
       [](auto& s, float n, auto out) {
         Line work;
         CalcNormalPercentile(s, n + 1, n, work, out, 1, {}, {});  // mode 1 reads no A, B
       },
       0},
      {"Rci", [](auto& s, float n, auto out) { CalcRci(s, n, out, n, src); }, 1},
      {"RciDbl", [](auto& s, float n, auto out) { CalcRciDbl(s, n, out, n, srcD); }, 1},
      {"AbcRatios",
       [](auto& s, float n, auto out) {
         Line b, c;
         float top, bottom;
         CalcAbcRatios(s, 1, n, out, b, c, top, bottom);
       },
       0},
  };

  BarStore s = Store(300);
  // Runs one cell past the last bar, because a LastBar beyond the arrays lets calculations reach
  // cell 301. The pattern keeps low < open <= close < high, so ranges do not collapse to 0.
  for (int i = 1; i <= 301; ++i) {
    src[i] = float(100 + (i * 37) % 23);
    src2[i] = src[i] - float(i % 5);
    srcD[i] = src[i] * 1000.0;
    s.AdjOpen[i] = src2[i], s.AdjHigh[i] = src[i] + 1, s.AdjLow[i] = src2[i] - 1, s.AdjClose[i] = src[i];
  }
  for (const Case& c : cases) {
    Line out = Filled<Line>();
    c.call(s, c.emptyPeriod, out);
    EXPECT_TRUE(Written(out).empty()) << c.name;

    BarStore beyond = s;
    beyond.LastBar = 400;  // no caller passes this; the outputs are 401-cell lines
    out = Filled<Line>();
    c.call(beyond, 9, out);
    const std::vector<int> written = Written(out);
    EXPECT_FALSE(written.empty()) << c.name;
    // The output line has room up to cell 400, so a calculation that followed LastBar instead of
    // the size of its input would show up here as a later written cell.
    EXPECT_LE(written.back(), BarCapacity + 1) << c.name;
  }
}

}  // namespace
}  // namespace deriza
