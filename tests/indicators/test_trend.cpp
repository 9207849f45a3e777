/*
 * Checks the routines that turn a store's prices and volumes into momentum, deviations, regression
 * slopes, bands and oscillators. StoreOf supplies a plain store with equal prices and unit volume,
 * and a test then alters just the cells its rule depends on. As with the primitives, outputs start
 * filled with a marker, so which bars were written is checked along with the values. The spread
 * tests go through a price file on disk and a call that changes the store itself, and the closing
 * test sweeps extreme arguments over guarded outputs.
 */
#include "indicators/trend_indicators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

#include "platform/files.h"
#include "platform/numbers.h"
#include "support/temp_folder.h"
#include "support/series_cells.h"

namespace deriza {
namespace {


// A store whose bars 1..closes.size() hold the given closes in every price series, all with volume 1.
BarStore StoreOf(std::vector<float> closes, float firstBar = 1) {
  BarStore s;
  for (size_t k = 0; k < closes.size(); ++k) {
    // Bars count from 1, so cell 0 keeps its default. The length is not limited here: the closes
    // must fit the series, and 300 is the longest list used in these tests.
    const size_t i = k + 1;
    s.RawOpen[i] = s.RawHigh[i] = s.RawLow[i] = s.RawClose[i] = closes[k];
    s.AdjOpen[i] = s.AdjHigh[i] = s.AdjLow[i] = s.AdjClose[i] = closes[k];
    s.Volume[i] = 1;
  }
  s.FirstBar = firstBar;
  s.LastBar = float(closes.size());
  return s;
}

TEST(Momentum, DifferenceOverNBars) {
  const BarStore s = StoreOf({10, 20, 30, 40, 50});
  struct Case {
    float n;
    std::vector<int> written;
  } cases[] = {{2, Bars(3, 5)}, {4, {5}}, {5, {}}, {7, {}}, {0, {}}};
  for (const auto& c : cases) {
    auto out = Filled();
    CalcMomentum(s, c.n, out);
    EXPECT_EQ(Written(out), c.written) << c.n;
    // The closes rise by 10 per bar, so the difference over N bars is 10 x N. The first bar with a
    // partner is FirstBar + N: bar 5 for N = 4, and none for N = 5.
    for (int i : c.written) EXPECT_EQ(out[i], 10 * c.n) << c.n;
  }
}

TEST(RateOfChange, SkipsBarsWhoseBaseIsZero) {
  const BarStore s = StoreOf({0, 50, 100, 100, 75});
  auto out = Filled();
  // Bar 2 would divide by the 0 of bar 1 and is left out; bar 5 gives (75 - 100) / 100 = -25
  // percent.
  CalcRateOfChange(s, 1, out, s.RawClose);
  EXPECT_EQ(Written(out), Bars(3, 5));
  EXPECT_EQ(out[3], 100.0f);
  EXPECT_EQ(out[4], 0.0f);
  EXPECT_EQ(out[5], -25.0f);

  auto none = Filled();
  CalcRateOfChange(s, 5, none, s.RawClose);
  EXPECT_TRUE(Written(none).empty());
}

TEST(DeviationPct, StartsFromTheFirstTradedBar) {
  BarStore s = StoreOf(std::vector<float>(30, 100));
  for (int i = 1; i <= 20; ++i) s.RawClose[i] = 0;  // the raw close decides, whatever Price is
  Series price{}, avg{};
  for (int i = 11; i <= 30; ++i) {
    price[i] = 110;
    avg[i] = 100;
  }
  avg[27] = 0;  // no average, no deviation

  auto out = Filled();
  // The first bar with a raw close is 21, so the first result is at 21 + 5 - 1 = 25, although
  // price and average are present from bar 11.
  CalcDeviationPct(s, 5, price, avg, out);
  std::vector<int> expected = Bars(25, 30);
  std::erase(expected, 27);
  EXPECT_EQ(Written(out), expected);
  EXPECT_EQ(out[25], 10.0f);

  auto fromPrice = Filled();
  // Here the search for the first bar runs over the price argument, which begins at bar 11, giving
  // 11 + 5 - 1 = 15.
  CalcDeviationPctFromFirst(s, 5, price, avg, fromPrice);
  expected = Bars(15, 30);
  std::erase(expected, 27);
  EXPECT_EQ(Written(fromPrice), expected);

  auto none = Filled();
  CalcDeviationPctFromFirst(s, 5, Series{}, avg, none);  // no bar with a price
  EXPECT_TRUE(Written(none).empty());
}

TEST(HighLowDeviation, HighAboveTheAverageLowOtherwise) {
  BarStore s = StoreOf({110, 100, 100, 90});
  const float high[] = {0, 120, 110, 110, 95};
  const float low[] = {0, 100, 90, 90, 80};
  for (int i = 1; i <= 4; ++i) {
    s.AdjHigh[i] = high[i];
    s.AdjLow[i] = low[i];
  }
  Series avg{};
  avg[1] = avg[2] = avg[4] = 100;  // bar 2: the close equals the average; bar 3: no average

  struct Case {
    float start;
    std::vector<int> written;
  } cases[] = {{1, {1, 2, 4}}, {2, {2, 4}}, {-3, {1, 2, 4}}, {5, {}}};
  // A start before the arrays writes the same bars as a start of 1, and a start after LastBar
  // writes none.
  for (const auto& c : cases) {
    auto out = Filled();
    CalcHighLowDeviation(s, c.start, avg, out);
    EXPECT_EQ(Written(out), c.written) << c.start;
  }
  auto out = Filled();
  // Bar 1 closes above the average and uses its high: (120 - 100) / 100 = 20 percent. Bar 2 closes
  // exactly on it and falls to the low side: (90 - 100) / 100 = -10 percent.
  CalcHighLowDeviation(s, 1, avg, out);
  EXPECT_EQ(out[1], 20.0f);
  EXPECT_EQ(out[2], -10.0f);
  EXPECT_EQ(out[4], -20.0f);
}

TEST(RegressionSlope, RisingByOnePerBar) {
  BarStore s = StoreOf(std::vector<float>(10, 1));
  const Series src = Ramp();
  auto slope = Filled();
  auto rate = Filled();
  // The slope is reported times 100, so a rise of 1 per bar reads 100. The rate divides the rise
  // across the window by the window's mean: at bar 10 that is 4 / 8, or 50 percent.
  CalcRegressionSlope(s, 5, slope, src);
  CalcTrendRate(s, 5, rate, src);
  EXPECT_EQ(Written(slope), Bars(5, 10));
  EXPECT_EQ(Written(rate), Bars(5, 10));
  for (int d = 5; d <= 10; ++d) {
    EXPECT_EQ(slope[d], 100.0f) << d;
    EXPECT_EQ(rate[d], F32(4.0 / (d - 2) * 100)) << d;  // (N - 1) / mean x 100
  }

  SeriesD volume{};
  for (int t = 0; t < static_cast<int>(volume.size()); ++t) volume[t] = t;
  auto volumeRate = Filled();
  CalcVolumeTrendRate(s, 5, volumeRate, volume);
  EXPECT_EQ(Written(volumeRate), Bars(5, 10));
  EXPECT_EQ(volumeRate[10], 50.0f);
}

// Sx and Stx are 32-bit running sums: after 2^24 the unit values are lost or rounded to even.
TEST(RegressionSlope, WindowSumsAre32Bit) {
  constexpr double Big = 16777216;  // 2^24
  BarStore s = StoreOf({1, 1, 1});
  Series src{};
  src[1] = F32(Big);
  // Stx adds 1 x 2^24, 2 x 1 and 3 x 1. The first step gives 2^24 + 2 exactly; the second gives
  // 2^24 + 5, a tie between 2^24 + 4 and 2^24 + 6 that goes to the even 2^24 + 4.
  src[2] = src[3] = 1;
  auto out = Filled();
  CalcRegressionSlope(s, 3, out, src);
  // Sx = 2^24 and Stx = 2^24 + 4 (64-bit sums: 2^24 + 2 and 2^24 + 5).
  EXPECT_EQ(out[3], F32((12 * (Big + 4) - 4 * 6 * Big) / 24 * 100));
}

TEST(RegressionSlope, WrittenRanges) {
  struct Case {
    const char* what;
    float firstBar, n;
    std::vector<int> slope, rate;
  } cases[] = {
      {"from FirstBar + N - 1", 3, 5, Bars(7, 10), Bars(7, 10)},
      {"a single bar has no slope", 1, 1, {}, Bars(1, 10)},
      {"no window before bar 0", -10, 5, Bars(4, 10), Bars(4, 10)},
      {"N = 0", 1, 0, {}, {}},
  };
  // The first window normally ends at FirstBar + N - 1, which is 7 in the first row. With FirstBar
  // -10 that would be -6, so the range begins at N - 1 = 4, where the window covers bars 0..4. The
  // rate, unlike the slope, is also written for a single bar.
  for (const auto& c : cases) {
    BarStore s = StoreOf(std::vector<float>(10, 1), c.firstBar);
    const Series src = Ramp();  // Src(0) = 0
    auto slope = Filled();
    auto rate = Filled();
    CalcRegressionSlope(s, c.n, slope, src);
    CalcTrendRate(s, c.n, rate, src);
    EXPECT_EQ(Written(slope), c.slope) << c.what;
    EXPECT_EQ(Written(rate), c.rate) << c.what;
  }
}

TEST(TrendRate, WindowSummingToZeroStaysUnwritten) {
  BarStore s = StoreOf(std::vector<float>(6, 1));
  Series src{};
  src[4] = -1;
  src[5] = 1;
  src[6] = 3;
  auto out = Filled();
  // Only a sum of exactly 0 is skipped as a divisor; the negative sum -1 at bar 4 still produces a
  // result.
  CalcTrendRate(s, 2, out, src);
  EXPECT_EQ(Written(out), (std::vector<int>{4, 6}));  // bars 2, 3 and 5: windows summing to 0
}

TEST(BollingerBands, BandsAroundTheAverage) {
  BarStore s = StoreOf(std::vector<float>(10, 1));
  Series src{};
  // The source runs past LastBar because the average is written up to bar 300 whatever the store's
  // counters say.
  for (int t = 1; t <= 301; ++t) src[t] = t % 2 ? 10.0f : 14.0f;
  auto upper = Filled(), lower = Filled(), avg = Filled();
  // A window of 10 and 14 has the mean 12 and the deviation 2, so K = 2 puts the bands 4 away. The
  // bands start at bar 3, one bar after the first average, and end at LastBar.
  CalcBollingerBands(s, 2, 2, 2, upper, lower, src, avg);
  EXPECT_EQ(Written(avg), Bars(2, 300));
  EXPECT_EQ(Written(upper), Bars(3, 10));
  EXPECT_EQ(Written(lower), Bars(3, 10));
  for (int i = 3; i <= 10; ++i) {
    EXPECT_EQ(avg[i], 12.0f);
    EXPECT_EQ(upper[i], 16.0f);  // deviation 2, K 2
    EXPECT_EQ(lower[i], 8.0f);
  }
}

TEST(BollingerBands, WrittenRanges) {
  BarStore s = StoreOf(std::vector<float>(40, 1));
  const Series src = Ramp();
  // The bands begin at FirstBar plus the deviation period: 1 + 10 = 11 in the second row, although
  // the average is there from bar 5. Without an average there are no bands either, and K = 0
  // collapses both onto the average.
  struct Case {
    float maN, sdN, k;
    std::vector<int> avg, bands;
  } cases[] = {
      {15, 15, 2, Bars(15, 300), Bars(16, 40)},
      {5, 10, 2, Bars(5, 300), Bars(11, 40)},
      {15, 15, 0, Bars(15, 300), Bars(16, 40)},
      {0, 15, 2, {}, {}},
  };
  for (const auto& c : cases) {
    auto upper = Filled(), lower = Filled(), avg = Filled();
    CalcBollingerBands(s, c.maN, c.sdN, c.k, upper, lower, src, avg);
    EXPECT_EQ(Written(avg), c.avg) << c.maN << " " << c.sdN;
    EXPECT_EQ(Written(upper), c.bands) << c.maN << " " << c.sdN;
    EXPECT_EQ(Written(lower), c.bands) << c.maN << " " << c.sdN;
    if (c.k == 0) {
      for (int i : c.bands) EXPECT_TRUE(upper[i] == avg[i] && lower[i] == avg[i]) << i;
    }
  }
}

using Oscillator = FaultReport (*)(const BarStore&, std::span<float>, float, float, OnFault);

// Default arguments do not travel with a function pointer, so the shared tests pass the fault mode
// explicitly, while direct calls elsewhere can leave it out.
struct OscillatorCase {
  const char* name;
  Oscillator calc;
};

class Oscillators : public testing::TestWithParam<OscillatorCase> {};

// With volume 1 both oscillators compare the close with its 2-bar average: D = 50, 0, 33.3 from bar 2.
TEST_P(Oscillators, SpreadInPercentSmoothedByOneThird) {
  const BarStore s = StoreOf({10, 30, 30, 60});
  auto out = Filled();
  // The short period 1 makes the short average the bar's own close. Bar 2 takes D unsmoothed as
  // the seed: (30 - 20) / 20 = 50 percent.
  GetParam().calc(s, out, 1, 2, OnFault::SkipBar);
  EXPECT_EQ(Written(out), Bars(2, 4));
  EXPECT_EQ(out[2], 50.0f);
  EXPECT_EQ(out[3], F32(100.0 / 3));  // 50 + (0 - 50) / 3
  EXPECT_EQ(out[4], out[3]);          // D(4) = 15 / 45 x 100 equals it
}

TEST_P(Oscillators, BarWithoutOpenAndCloseKeepsDAtZero) {
  BarStore s = StoreOf({10, 30, 30, 60});
  // The adjusted close of bar 4 stays 60, so a D computed from it would be 33.3 again. The raw
  // open and close decide, and D counts as 0: the result decays from 33.3 to 22.2.
  s.RawOpen[4] = s.RawClose[4] = 0;
  auto out = Filled();
  GetParam().calc(s, out, 1, 2, OnFault::SkipBar);
  EXPECT_EQ(out[4], F32((0 - double(out[3])) / 3 + out[3]));
}

TEST_P(Oscillators, SeedFollowsFirstBar) {
  const BarStore s = StoreOf({40, 20, 40, 40}, 2);
  auto out = Filled();
  GetParam().calc(s, out, 1, 2, OnFault::SkipBar);
  // 2 + 2 - 1 = 3. The close of 40 at bar 1 lies before FirstBar and does not enter the long
  // average (20 + 40) / 2 = 30.
  EXPECT_EQ(Written(out), Bars(3, 4));  // LongN + FirstBar - 1
  EXPECT_EQ(out[3], F32((40 - 30.0) / 30 * 100));

  auto none = Filled();
  GetParam().calc(s, none, 0, 2, OnFault::SkipBar);
  EXPECT_TRUE(Written(none).empty());
}

TEST_P(Oscillators, ZeroLongAverageLeavesDAtZero) {
  BarStore s = StoreOf({0, 0, 30, 60});
  // Without this open, bar 2 would fall under the rule for bars with neither open nor close, and
  // the zero divisor would not be what is tested.
  s.RawOpen[2] = 5;  // trades without a close: its 2-bar averages are 0
  auto out = Filled();
  GetParam().calc(s, out, 1, 2, OnFault::SkipBar);
  EXPECT_EQ(Written(out), Bars(2, 4));
  EXPECT_EQ(out[2], 0.0f);
  EXPECT_EQ(out[3], F32(100.0 / 3));  // D(3) = (30 - 15) / 15 x 100, smoothed from 0
}

// Each shared test runs once per entry, and the name given here is appended to the test's name in
// the output. The test framework accepts letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Trend, Oscillators,
                         testing::Values(OscillatorCase{"Vwma", CalcVwmaOscillator},
                                         OscillatorCase{"Turnover", CalcTurnoverOscillator}),
                         [](const auto& info) { return std::string(info.param.name); });

// Turnover is averaged over the bars, not weighted by volume.
TEST(TurnoverOscillator, AveragesTurnoverNotPrice) {
  BarStore s = StoreOf({10, 10});
  // The turnovers are 10 and 30 while the price stays the same, so only an average of turnover can
  // differ from 0 here.
  s.Volume[2] = 3;
  auto vwma = Filled(), turnover = Filled();
  CalcVwmaOscillator(s, vwma, 1, 2);
  CalcTurnoverOscillator(s, turnover, 1, 2);
  EXPECT_EQ(vwma[2], 0.0f);       // both averages are the price 10
  EXPECT_EQ(turnover[2], 50.0f);  // 30 against (10 + 30) / 2
}

// T is a 32-bit running sum: the ones entering after a turnover of 2^24 are lost, and leave T at 1 when
// 2^24 leaves the long window (a 64-bit sum would hold 3 there and give D = 0).
TEST(TurnoverOscillator, TurnoverSumIs32Bit) {
  constexpr double Big = 16777216;  // 2^24
  BarStore s = StoreOf({1, 1, 1, 1});
  s.Volume[1] = Big;
  auto out = Filled();
  CalcTurnoverOscillator(s, out, 1, 3);
  const float long3 = F32(Big / 3);  // (2^24 + 1 + 1) in 32 bits, over 3
  const float long4 = F32(1.0 / 3);
  const float d3 = F32((1 - double(long3)) / long3 * 100);
  const float d4 = F32((1 - double(long4)) / long4 * 100);
  EXPECT_EQ(Written(out), Bars(3, 4));
  EXPECT_EQ(out[3], d3);
  // D goes from about -100 at bar 3 to about 200 at bar 4, so one third of the gap brings the
  // result close to 0. With D = 0 at bar 4 it would be near -67.
  EXPECT_EQ(out[4], F32((double(d4) - d3) / 3 + d3));
}

TEST(Macd, SmoothedAveragesOfTheRawCloseAndTheirSignal) {
  std::vector<float> closes;
  // The two leading zeros match FirstBar = 3, and the sine added to a steady rise makes the
  // averages turn up and down instead of converging.
  for (int i = 1; i <= 120; ++i) closes.push_back(i <= 2 ? 0 : F32(1000 + 40 * std::sin(i / 7.0) + i));
  const BarStore s = StoreOf(closes, 3);
  auto macd = Filled(), signal = Filled();
  CalcMacd(s, 5, 20, 9, macd, signal);
  EXPECT_EQ(Written(macd), Bars(23, 120));  // FirstBar + LongN

  // The signal averages the macd array over bars 1..300, including cells the routine itself never
  // writes. Filling them with a known 3 makes signal[9] = 3 a predictable result.
  macd.fill(3);  // the caller's cells
  signal = Filled();
  CalcMacd(s, 5, 20, 9, macd, signal);
  EXPECT_EQ(Written(signal), Bars(9, 300));
  EXPECT_EQ(signal[9], 3.0f);
  // The long smoothing is seeded at 20 + 3 - 1 = 22, but the difference starts one bar later, so
  // the caller's value survives in this cell.
  EXPECT_EQ(macd[22], 3.0f);

  // The expected values are built from the shared primitives: a moving average of the raw close,
  // then a smoothing by 2 / (N + 1) started at the same N. The difference is taken in 64 bits and
  // rounded once.
  Series shortAvg{}, shortSmooth{}, longAvg{}, longSmooth{};
  CalcMovingAverage(s, 5, shortAvg, s.RawClose);
  CalcExpAverage(s, 5, shortAvg, shortSmooth, 2, 5);
  CalcMovingAverage(s, 20, longAvg, s.RawClose);
  CalcExpAverage(s, 20, longAvg, longSmooth, 2, 20);
  for (int i = 23; i <= 120; ++i) ASSERT_EQ(macd[i], F32(double(shortSmooth[i]) - longSmooth[i])) << i;
  auto expected = Filled();
  CalcMovingAverage(s, 9, expected, macd);  // the caller's cells before bar 23 included
  // Whole arrays are compared, so the cells neither call writes must also agree; both outputs
  // began with the same marker.
  EXPECT_EQ(signal, expected);
}

// Puts a weekly price file for one code into a temporary folder and points the store at it. The
// routine receives only the store and the code, so DataFolder, BarPeriod and the directory layout
// created here must fit together.
class SpreadToOtherCode : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = temp_.path();
    std::filesystem::create_directories(folder_ / "w" / "1");
    s_.DataFolder = folder_.string() + "/";
    s_.BarPeriod = PeriodWeekly;
    s_.LastBar = 300;
    s_.FirstBar = 1;
    s_.BarCount = 300;
    // Code 1301: bars 1..4 empty, 5..200 trading with close 100 + i.
    std::vector<PriceRecord> bars(300);
    for (int i = 1; i <= 300; ++i) {
      const bool trades = i >= 5 && i <= 200;
      // Empty bars keep the same 1000 as trading bars and differ in their first four fields, so it
      // is the prices that must mark a bar as empty. Record 0 of the file is bar 1.
      bars[i - 1] = trades ? PriceRecord{100, 110, 90, float(100 + i), 1000, 0} : PriceRecord{0, 0, 0, 0, 1000, 0};
    }
    const std::string file = EncodePriceFile(bars);
    ASSERT_TRUE(WriteBytesAt(folder_ / "w" / "1" / "w1301", 0, std::as_bytes(std::span(file))));
  }
  TempFolder temp_{"deriza_spread"};
  std::filesystem::path folder_;
  BarStore s_;
};

TEST_F(SpreadToOtherCode, SubtractsTheOtherCloseAndTakesItsCounters) {
  const Series src = Ramp();
  auto out = Filled();
  // A successful call changes the store: its counters 1, 300 and 300 give way to those of the
  // other code, with 200 - 5 + 1 = 196 bars. Calculations run on this store afterwards end at bar
  // 200.
  EXPECT_TRUE(CalcSpreadToOtherCode(s_, 1301, src, out).ok());
  EXPECT_EQ(s_.LastBar, 200.0f);
  EXPECT_EQ(s_.FirstBar, 5.0f);
  EXPECT_EQ(s_.BarCount, 196.0f);
  // Writing starts at bar 1, not at the new FirstBar, and ends at the new LastBar.
  EXPECT_EQ(Written(out), Bars(1, 200));
  EXPECT_EQ(out[3], 3.0f);  // an empty bar of the other security subtracts 0
  EXPECT_EQ(out[150], -100.0f);
}

TEST_F(SpreadToOtherCode, WithoutTheFileOutStaysAsItWas) {
  const Series src = Ramp();
  auto out = Filled();
  EXPECT_EQ(CalcSpreadToOtherCode(s_, 1302, src, out).Status, ReadStatus::Missing);
  EXPECT_TRUE(Written(out).empty());

  s_.BarPeriod = 0;
  EXPECT_EQ(CalcSpreadToOtherCode(s_, 1301, src, out).Status, ReadStatus::BadPeriod);
  EXPECT_TRUE(Written(out).empty());
  // The store went through both failed calls, so this also shows that a missing file leaves
  // LastBar as it was.
  EXPECT_EQ(s_.LastBar, 300.0f);
}

TEST(PriorAverageBand, AverageOfTheBarsBeforeAndItsBand) {
  BarStore s = StoreOf({10, 20, 30, 60, 30, 30, 0, 0});
  s.RawClose[0] = 999;  // slot 0 holds no bar
  auto prev = Filled(), upper = Filled(), lower = Filled(), avg = Filled();
  // The average at bar i covers the N bars before it, not bar i: bar 5 gives (20 + 30 + 60) / 3.
  // The divisor stays 3 at bar 3 although slot 0 contributes nothing. The other outputs start at
  // bar 4, the first with an average both at itself and one bar earlier.
  CalcPriorAverageBand(s, 3, prev, upper, lower, avg);
  EXPECT_EQ(Written(avg), Bars(3, 8));
  EXPECT_EQ(Written(prev), Bars(4, 8));
  EXPECT_EQ(Written(upper), Bars(4, 8));
  EXPECT_EQ(Written(lower), Bars(4, 8));
  const float third = F32(110.0 / 3);
  struct Row {
    int bar;
    float avg, prev, upper, lower;
  } rows[] = {
      {3, 10, Untouched, Untouched, Untouched},  // (10 + 20) / 3
      {4, 20, 10, 20, 10},                       // (10 + 20 + 30) / 3
      {5, third, 20, third, 20},
      {6, 40, third, 40, third},
      {7, 40, 40, 40, 40},
      {8, 20, 40, 40, 20},  // falling: the previous average is the upper edge
  };
  for (const auto& r : rows) {
    EXPECT_EQ(avg[r.bar], r.avg) << r.bar;
    EXPECT_EQ(prev[r.bar], r.prev) << r.bar;
    EXPECT_EQ(upper[r.bar], r.upper) << r.bar;
    EXPECT_EQ(lower[r.bar], r.lower) << r.bar;
  }
}

TEST(RoundedSlope, RoundsToTheNearestTenthHalfUp) {
  struct Case {
    float slope, rounded;
  } cases[] = {{0.125f, 0.1f}, {0.375f, 0.4f}, {-0.125f, -0.1f}, {-0.16f, -0.2f}, {2, 2}};
  // With N = 2 and three bars, FirstBar + N and LastBar are both 3, which leaves one result,
  // src[3] - src[2]. Cutting off digits would turn 0.375 into 0.3, and rounding downwards would
  // turn -0.125 into -0.2.
  for (const auto& c : cases) {
    BarStore s = StoreOf({1, 1, 1});
    Series src{};
    src[3] = c.slope;  // bars 2 and 3 rise by the slope
    auto out = Filled();
    CalcRoundedSlope(s, 2, out, src);
    EXPECT_EQ(Written(out), (std::vector<int>{3})) << c.slope;
    EXPECT_EQ(out[3], c.rounded) << c.slope;
  }
}

TEST(RoundedSlope, WrittenRanges) {
  BarStore s = StoreOf(std::vector<float>(40, 1));
  const Series src = Ramp();
  auto out = Filled();
  CalcRoundedSlope(s, 15, out, src);
  // The range starts at FirstBar + N = 16, one bar later than CalcRegressionSlope would with the
  // same period.
  EXPECT_EQ(Written(out), Bars(16, 40));
  // This slope is in source units per bar, not times 100.
  EXPECT_EQ(out[40], 1.0f);

  auto single = Filled();
  CalcRoundedSlope(s, 1, single, src);  // one bar: no spread of bar numbers
  EXPECT_TRUE(Written(single).empty());
}

TEST(AverageRateOfChange, WeightedAndPlainSums) {
  const BarStore s = StoreOf({100, 100, 103, 106});
  IndicatorParamTable params{};
  params[0][71] = 1;  // N
  params[1][71] = 2;  // M
  // The two rates at bar 4 are 3 and 6 percent, both measured against a close of 100 and not 106
  // against the 103 before it. The divisor is M = 2 in either mode, so the weighted form is not
  // divided by its weight total of 3.
  struct Case {
    float mode;
    int16_t column;
    std::vector<int> written;
    float at3, at4;
  } cases[] = {
      {1, 71, Bars(3, 4), 3, 7.5f},  // (1 x 3 + 2 x 6) / 2
      {2, 71, Bars(3, 4), 1.5f, 4.5f},
      {1, 72, {}, 0, 0},   // a column without periods
      {1, 161, {}, 0, 0},  // beyond the table
      {1, -1, {}, 0, 0},
  };
  for (const auto& c : cases) {
    auto out = Filled();
    CalcAverageRateOfChange(s, c.mode, params, out, c.column);
    EXPECT_EQ(Written(out), c.written) << c.mode << " " << c.column;
    // Rows without written bars have no values to compare; their cells still hold the marker.
    if (c.written.empty()) continue;
    EXPECT_EQ(out[3], c.at3) << c.mode;
    EXPECT_EQ(out[4], c.at4) << c.mode;
  }
}

// Arguments no caller passes (negative, fractional, beyond the arrays, NaN) never reach outside the arrays.
TEST(TrendIndicators, OddArgumentsStayInsideTheArrays) {
  constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
  const float periods[] = {-1e9f, -2, -0.4f, 0, 0.6f, 1, 1.6f, 2.5f, 299.5f, 300, 301, 302, 1e9f, NaN};
  const float firstBars[] = {-5, -0.4f, 0, 1, 1.6f, 300, 301, 400, NaN};
  const float lastBars[] = {-3, 0, 1, 150, 300, 301, 1e9f, NaN};
  const Series src = Ramp();
  SeriesD volume{};
  // A volume window summing to 0 is skipped by the rate, so nonzero volumes are needed for the
  // sweep to reach its writes.
  volume.fill(2);
  IndicatorParamTable params{};
  Guarded a, b, c;  // the further outputs of the band routines
  using Call = std::function<void(const BarStore&, float, std::span<float>)>;
  // Routines with two periods get n and n + 1, so that the periods cross an array limit at
  // different steps of the sweep.
  const std::pair<const char*, Call> routines[] = {
      {"Momentum", [&](const BarStore& s, float n, auto out) { CalcMomentum(s, n, out); }},
      {"RateOfChange", [&](const BarStore& s, float n, auto out) { CalcRateOfChange(s, n, out, src); }},
      {"DeviationPct", [&](const BarStore& s, float n, auto out) { CalcDeviationPct(s, n, src, src, out); }},
      {"DeviationPctFromFirst", [&](const BarStore& s, float n, auto out) { CalcDeviationPctFromFirst(s, n, src, src, out); }},
      {"HighLowDeviation", [&](const BarStore& s, float n, auto out) { CalcHighLowDeviation(s, n, src, out); }},
      {"RegressionSlope", [&](const BarStore& s, float n, auto out) { CalcRegressionSlope(s, n, out, src); }},
      {"TrendRate", [&](const BarStore& s, float n, auto out) { CalcTrendRate(s, n, out, src); }},
      {"VolumeTrendRate", [&](const BarStore& s, float n, auto out) { CalcVolumeTrendRate(s, n, out, volume); }},
      {"BollingerBands", [&](const BarStore& s, float n, auto out) { CalcBollingerBands(s, n, n + 1, 2, out, a.cells(), src, b.cells()); }},
      {"VwmaOscillator", [&](const BarStore& s, float n, auto out) { CalcVwmaOscillator(s, out, n, n + 1); }},
      {"TurnoverOscillator", [&](const BarStore& s, float n, auto out) { CalcTurnoverOscillator(s, out, n, n + 1); }},
      {"Macd", [&](const BarStore& s, float n, auto out) { CalcMacd(s, n, n + 1, n, out, a.cells()); }},
      {"PriorAverageBand", [&](const BarStore& s, float n, auto out) { CalcPriorAverageBand(s, n, out, a.cells(), b.cells(), c.cells()); }},
      {"RoundedSlope", [&](const BarStore& s, float n, auto out) { CalcRoundedSlope(s, n, out, src); }},
      {"AverageRateOfChange", [&](const BarStore& s, float n, auto out) {
         // The table is shared between calls, so both periods are set again before each one;
         // FirstBar doubles as the second period to sweep it too.
         params[0][5] = n;
         params[1][5] = s.FirstBar;
         CalcAverageRateOfChange(s, 1, params, out, 5);
       }},
  };
  for (const auto& [name, call] : routines)
    for (float first : firstBars)
      for (float last : lastBars)
        for (float n : periods) {
          BarStore s = StoreOf(std::vector<float>(300, 50), first);
          // StoreOf derives LastBar from the number of closes, so the swept value has to be set
          // afterwards. The 300 closes of 50 keep zero-price rules from ending the work early.
          s.LastBar = last;
          Guarded out;
          call(s, n, out.cells());
          // The extra outputs live across all combinations, so they are checked after each call;
          // the first damaged guard stops the test at the arguments that caused it.
          ASSERT_TRUE(out.GuardsIntact() && a.GuardsIntact() && b.GuardsIntact() && c.GuardsIntact())
              << name << " N " << n << " FirstBar " << first << " LastBar " << last;
        }
}

}  // namespace
}  // namespace deriza
