#include "indicators/consensus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/numbers.h"
#include "support/series_cells.h"

namespace deriza {
namespace {

struct Candle {
  float o, h, l, c;
};

// A store of `last` bars whose adjusted and raw prices come from `candle(t)`, volume 1000 + t.
BarStore StoreOf(int last, const std::function<Candle(int)>& candle) {
  BarStore s;
  for (int t = 1; t <= last; ++t) {
    const Candle k = candle(t);
    s.RawOpen[t] = s.AdjOpen[t] = k.o;
    s.RawHigh[t] = s.AdjHigh[t] = k.h;
    s.RawLow[t] = s.AdjLow[t] = k.l;
    s.RawClose[t] = s.AdjClose[t] = k.c;
    s.Volume[t] = 1000 + t;
  }
  s.FirstBar = 1;
  s.LastBar = float(last);
  s.BarCount = float(last);
  return s;
}

BarStore CloseOnly(int last, const std::function<float(int)>& close) {
  return StoreOf(last, [&](int t) { return Candle{close(t), close(t), close(t), close(t)}; });
}

IndicatorParamTable ParamsOf(int16_t column, std::initializer_list<float> slots) {
  IndicatorParamTable table{};
  int slot = 0;
  for (float v : slots) table[slot++][column] = v;
  return table;
}

TEST(DeviationConsensus, SharesOfPeriodsWithinTheBounds) {
  // Src = 1000 + t: the deviation from the n-bar average is about 0.05 (n - 1) %, so with the bounds
  // [0, 0.175] the periods 2, 3 and 4 agree and 5 does not: 3 of 4 periods.
  const BarStore s = CloseOnly(60, [](int t) { return 1000.0f + t; });
  Series out = Filled();
  CalcDeviationConsensus(s, 5, 3, out, s.AdjClose, 0, 0.175f);
  for (int t = 5; t <= 60; ++t) EXPECT_FLOAT_EQ(out[t], 75) << t;
  EXPECT_EQ(out[4], Untouched);
  EXPECT_EQ(out[61], Untouched);

  // The same through the parameter table, and a lower bound above 0 that the unstarted zeros miss.
  const IndicatorParamTable params = ParamsOf(7, {2, 5, 3, 0, 0.075f, 0.175f});
  Series byParam = Filled();
  CalcDeviationConsensusByParam(s, 7, params, byParam, s.AdjClose);
  EXPECT_FLOAT_EQ(byParam[5], 50);  // periods 3 and 4
  EXPECT_FLOAT_EQ(byParam[40], 50);
  EXPECT_EQ(byParam[4], Untouched);
}

TEST(SlopeConsensus, PeriodsThatHaveNotStartedCountWhenZeroLiesWithinTheBounds) {
  // A steep fall: every started slope is -50, far outside [-1, 1]; a smoothing factor of 1 follows it at once.
  const BarStore s = CloseOnly(30, [](int t) { return 2000.0f - 50 * t; });
  const IndicatorParamTable params = ParamsOf(144, {2, 5, 1, 0, -1, 1});
  Series out = Filled();
  CalcSlopeConsensus(s, 144, params, out, s.AdjClose);
  EXPECT_FLOAT_EQ(out[5], 25);  // period 5 is still at its zero seed on bar 5
  for (int t = 6; t <= 30; ++t) EXPECT_FLOAT_EQ(out[t], 0) << t;
  EXPECT_EQ(out[4], Untouched);
}

TEST(StochasticConsensus, WholeRangeBoundsCountEveryPeriod) {
  const BarStore s = StoreOf(40, [](int t) {
    const float c = 500 + 20 * std::sin(t * 0.7f);
    return Candle{c, c + 5, c - 5, c};
  });
  const IndicatorParamTable params = ParamsOf(145, {3, 9, 2, 0, 0, 100});
  Series out = Filled();
  CalcStochasticConsensus(s, 145, params, out, s.AdjClose, s.AdjHigh, s.AdjLow);
  for (int t = 9; t <= 40; ++t) EXPECT_FLOAT_EQ(out[t], 100) << t;
  EXPECT_EQ(out[8], Untouched);
}

TEST(AverageCandleConsensus, DividesByTheNumberOfWindowLengths) {
  // Every candle falls by 10 but bar 30 rises by 25: only the 3-bar window ending at 30 is not falling.
  const BarStore s = StoreOf(40, [](int t) {
    if (t == 30) return Candle{100, 125, 100, 125};
    return Candle{110, 110, 100, 100};
  });
  Series out = Filled();
  CalcAverageCandleConsensus(s, 25, out, s.AdjOpen, s.AdjClose);
  EXPECT_FLOAT_EQ(out[30], F32(1.0 / 23 * 100));
  EXPECT_FLOAT_EQ(out[29], 0);
  EXPECT_EQ(out[24], Untouched);

  const BarStore flat = CloseOnly(30, [](int) { return 100.0f; });  // equal means count as not falling
  Series all = Filled();
  CalcAverageCandleConsensus(flat, 25, all, flat.AdjOpen, flat.AdjClose);
  EXPECT_FLOAT_EQ(all[25], 100);
}

// One channel length (MaxN 3): a falling breakout at bar 11, optionally a rising one at bar 13, then a
// quiet market; bar 25 is empty.
BarStore BreakoutStore(bool turnUp) {
  return StoreOf(30, [turnUp](int t) {
    if (t <= 10) return Candle{100, 101, 99, 100};
    if (t == 11) return Candle{100, 100, 90, 95};
    if (t == 12) return Candle{95, 96, 94, 95};
    if (t == 13 && turnUp) return Candle{96, 120, 100, 118};
    if (t == 25) return Candle{0, 0, 0, 0};
    return Candle{110, 111, 109, 110};
  });
}

TEST(BreakoutConsensus, StateBeforeTheFirstShownBarCarriesOver) {
  const BarStore s = BreakoutStore(true);
  Series out = Filled();
  CalcBreakoutConsensus(s, 20, 3, out, s.AdjOpen, s.AdjHigh, s.AdjLow, s.AdjClose);
  for (int t = 20; t <= 30; ++t) EXPECT_FLOAT_EQ(out[t], t == 25 ? 0 : 100) << t;
  for (int t = 3; t < 20; ++t) EXPECT_FLOAT_EQ(out[t], 0) << t;  // bars before the first shown bar count nowhere
  EXPECT_EQ(out[2], Untouched);

  // Shown from bar 12 on, the state at 12 is the falling one of bar 11; it turns up at 13.
  Series early = Filled();
  CalcBreakoutConsensus(s, 12, 3, early, s.AdjOpen, s.AdjHigh, s.AdjLow, s.AdjClose);
  EXPECT_FLOAT_EQ(early[12], 0);
  EXPECT_FLOAT_EQ(early[13], 100);
}

TEST(BreakoutConsensus, TheFirstBreakoutSetsTheState) {
  const BarStore s = BreakoutStore(false);  // only the falling breakout
  Series out = Filled();
  CalcBreakoutConsensus(s, 20, 3, out, s.AdjOpen, s.AdjHigh, s.AdjLow, s.AdjClose);
  EXPECT_FLOAT_EQ(out[22], 0);

  const BarStore rising = StoreOf(30, [](int t) {
    if (t == 11) return Candle{100, 130, 100, 128};
    return Candle{100, 101, 99, 100};
  });
  Series up = Filled();
  CalcBreakoutConsensus(rising, 20, 3, up, rising.AdjOpen, rising.AdjHigh, rising.AdjLow, rising.AdjClose);
  EXPECT_FLOAT_EQ(up[22], 100);
}

TEST(RisingAverageBreadth, EachHalfIsWorthFifty) {
  const IndicatorParamTable params = ParamsOf(146, {2, 3, 0, 20, 21});
  const BarStore up = CloseOnly(60, [](int t) { return 100.0f + t; });
  Series total = Filled(), part1 = Filled(), part2 = Filled();
  CalcRisingAverageBreadth(up, 146, params, total, part1, part2);
  EXPECT_FLOAT_EQ(total[40], 100);
  EXPECT_FLOAT_EQ(part1[40], 50);
  EXPECT_FLOAT_EQ(part2[40], 50);
  EXPECT_FLOAT_EQ(part2[10], 0);      // the second half has not been computed there
  EXPECT_FLOAT_EQ(part1[300], 0);     // both halves are copied over bars 1 to 300
  EXPECT_EQ(total[2], Untouched);     // the total starts at the first range's last period
  EXPECT_EQ(total[61], Untouched);

  // A long steep fall and then a gentle rise: the short averages rise, the long ones still fall.
  const BarStore turn = CloseOnly(60, [](int t) { return t <= 40 ? 1000.0f - 10 * t : 600.0f + (t - 40); });
  CalcRisingAverageBreadth(turn, 146, params, total, part1, part2);
  EXPECT_FLOAT_EQ(total[45], 50);
}

TEST(CompositeIndex7, UnstartedRescaledComponentsCarryFifty) {
  const BarStore s = StoreOf(80, [](int t) {
    const float c = 1000 + 30 * std::sin(t * 0.3f);
    return Candle{c - 2, c + 8, c - 8, c};
  });
  Series out = Filled();
  CalcCompositeIndex7(s, out);
  EXPECT_FLOAT_EQ(out[1], F32(100.0 / 7));  // (50 + 50) / 7 before any component starts
  for (int t = 1; t <= 80; ++t) {
    EXPECT_GE(out[t], 0) << t;
    EXPECT_LE(out[t], 100) << t;
  }
  EXPECT_EQ(out[81], Untouched);

  Series five = Filled();
  CalcCompositeIndex5(s, five);
  EXPECT_FLOAT_EQ(five[1], 0);
  EXPECT_NE(five[80], 0);
  EXPECT_EQ(five[81], Untouched);
}

TEST(DmiAdx, WrittenBarsForFourteenAndFourteen) {
  const BarStore s = StoreOf(60, [](int t) {
    const float c = 1000 + 40 * std::sin(t * 0.25f) + 2 * t;
    return Candle{c - 3, c + 6, c - 6, c};
  });
  Series adx = Filled(), plus = Filled(), minus = Filled();
  CalcDmiAdx(s, adx, plus, minus, 14, 14);
  EXPECT_EQ(adx[1], Untouched);
  for (int t = 2; t <= 14; ++t) {
    EXPECT_EQ(adx[t], 0) << t;
    EXPECT_EQ(plus[t], Untouched) << t;
  }
  for (int t = 15; t <= 27; ++t) EXPECT_EQ(adx[t], Untouched) << t;
  for (int t = 15; t <= 60; ++t) {
    EXPECT_GE(plus[t], 0);
    EXPECT_LE(plus[t], 1);
    EXPECT_GE(minus[t], 0);
    EXPECT_LE(minus[t], 1);
  }
  EXPECT_NE(adx[28], Untouched);
  for (int t = 29; t <= 60; ++t) EXPECT_EQ(adx[t], std::floor(adx[t])) << t;
  EXPECT_EQ(adx[61], Untouched);
}

TEST(DmiAdx, TheSeedBarsAreWrittenWhenTheHistoryEndsInsideThem) {
  const BarStore s = StoreOf(5, [](int t) { return Candle{100.0f + t, 102.0f + t, 99.0f + t, 101.0f + t}; });
  Series adx = Filled(), plus = Filled(), minus = Filled();
  CalcDmiAdx(s, adx, plus, minus, 14, 14);
  EXPECT_EQ(Written(adx), Bars(2, 14));
  EXPECT_EQ(Written(plus), std::vector<int>{});
  EXPECT_EQ(Written(minus), std::vector<int>{});
  for (int t = 2; t <= 14; ++t) EXPECT_EQ(adx[t], 0) << t;
}

TEST(DmiAdx, AFlatSeedBarTakesATrueRangeOfTen) {
  // Bars 1 and 2 flat at 100; bar 3 rises: up 5, true range 5.
  // STR = 10 - 10/2 + 5 = 10 and S+ = 5, so +DI = 0.5 (it would be 1 with a true range of 0).
  const Candle bars[] = {{100, 100, 100, 100}, {100, 100, 100, 100}, {100, 105, 100, 104}, {104, 106, 103, 105}};
  const BarStore s = StoreOf(4, [&](int t) { return bars[t - 1]; });
  Series adx = Filled(), plus = Filled(), minus = Filled();
  CalcDmiAdx(s, adx, plus, minus, 2, 2);
  EXPECT_FLOAT_EQ(plus[3], 0.5f);
  EXPECT_FLOAT_EQ(minus[3], 0);
  EXPECT_FLOAT_EQ(plus[4], 3.5f / 8);  // STR = 10 - 5 + 3, S+ = 5 - 2.5 + 1
  EXPECT_FLOAT_EQ(adx[4], 100);        // the mean of the two DX values of 100
  EXPECT_EQ(adx[3], Untouched);
}

TEST(ConsensusGuards, ZeroOrMissingPeriodsWriteNothing) {
  const BarStore s = CloseOnly(30, [](int t) { return 100.0f + t; });
  Series out = Filled(), part1 = Filled(), part2 = Filled();
  const IndicatorParamTable empty{};
  CalcSlopeConsensus(s, 144, empty, out, s.AdjClose);
  CalcStochasticConsensus(s, 200, empty, out, s.AdjClose, s.AdjHigh, s.AdjLow);  // a column beyond the table
  CalcDmiAdx(s, out, part1, part2, 0, 14);
  for (int t = 0; t <= 301; ++t) EXPECT_EQ(out[t], Untouched) << t;
  BarStore none = s;
  none.LastBar = 0;
  CalcBreakoutConsensus(none, 1, 25, out, s.AdjOpen, s.AdjHigh, s.AdjLow, s.AdjClose);
  CalcAverageCandleConsensus(none, 25, out, s.AdjOpen, s.AdjClose);
  for (int t = 0; t <= 301; ++t) EXPECT_EQ(out[t], Untouched) << t;
}

// Periods far beyond the bars, as a host's entry field can hold them: the loops end with the bars, and
// a first output bar beyond them writes nothing.
TEST(ConsensusGuards, PeriodsBeyondTheBarsEndWithTheBars) {
  const BarStore s = CloseOnly(40, [](int t) { return 500 + 20 * std::sin(t * 0.7f); });
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const struct { float from, to; } ranges[] = {{1e9f, 1e9f}, {2, 1e9f}, {2, kInf}, {kInf, kInf}, {300, 1e9f}};
  for (const auto& r : ranges) {
    const IndicatorParamTable params = ParamsOf(144, {r.from, r.to, 3, 0, 0, 100});
    Series out = Filled();
    CalcSlopeConsensus(s, 144, params, out, s.AdjClose);
    CalcStochasticConsensus(s, 144, params, out, s.AdjClose, s.AdjHigh, s.AdjLow);
    CalcDeviationConsensusByParam(s, 144, params, out, s.AdjClose);
    for (int t = 0; t <= 301; ++t) ASSERT_EQ(out[t], Untouched) << r.from << ".." << r.to << " bar " << t;

    const IndicatorParamTable breadth = ParamsOf(146, {r.from, r.to, 0, r.from, r.to});
    Series total = Filled(), part1 = Filled(), part2 = Filled();
    CalcRisingAverageBreadth(s, 146, breadth, total, part1, part2);
    for (int t = 1; t <= BarCapacity; ++t) ASSERT_EQ(part1[t], 0) << r.from << ".." << r.to << " bar " << t;
    for (int t = 0; t <= 301; ++t) ASSERT_EQ(total[t], Untouched) << r.from << ".." << r.to << " bar " << t;
  }
  Series out = Filled();
  CalcDeviationConsensus(s, 1e9f, 3, out, s.AdjClose, 0, 100);
  CalcAverageCandleConsensus(s, 1e9f, out, s.AdjOpen, s.AdjClose);
  CalcBreakoutConsensus(s, 1, kInf, out, s.AdjOpen, s.AdjHigh, s.AdjLow, s.AdjClose);
  for (int t = 0; t <= 301; ++t) EXPECT_EQ(out[t], Untouched) << t;
}

}  // namespace
}  // namespace deriza
