// Price overlays: spliced, shifted and five averages, the channel stop-and-reverse line, the Parabolic
// SAR and Ichimoku, checked through the output line and the price pane's drawing record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/overlays.h"
#include "indicators/series_primitives.h"
#include "platform/numbers.h"
#include "support/chart_host.h"

namespace deriza {
namespace {

constexpr float kUntouched = -7;

// The bar whose centre is at x in the host's geometry.
int BarAt(const ChartHost& h, double x) {
  return int(std::lround((x - 100 - h.c.BarWidth / 2.0) / (h.c.BarWidth + h.c.BarGap))) + h.c.FirstShownBar;
}

std::vector<int> SegmentStartBars(const ChartHost& h) {
  std::vector<int> bars;
  for (const DrawOp& op : OpsOf(h.w.PicChart, DrawOpKind::Segment)) bars.push_back(BarAt(h, op.X1));
  return bars;
}

// ---- Spliced and shifted averages.

constexpr int kLast = 260;

// A wave over 260 bars with volume that varies, splits (100 %) at the bars given, adjusted.
struct WaveHost : ChartHost {
  explicit WaveHost(const std::vector<int>& splits = {}) {
    LoadBars(kLast, [](int i) { return float(500 + std::lround(60 * std::sin(i / 11.0))); });
    for (int i = 1; i <= kLast; ++i) s.Volume[i] = 1000 + 37 * (i % 17);
    for (int b : splits) s.SplitPercent[b] = 100;
    AdjustForSplits(s);
    c.IndicatorValue.fill(kUntouched);
  }
};

Series Sma(const BarStore& s, const Series& v, float n) {
  Series out{};
  CalcMovingAverage(s, n, out, v);
  return out;
}

TEST(DrawMovingAverage, SplicesAtTheLatestSplitAndBreaksBeforeEverySplitBar) {
  struct Case {
    float kind;
    std::vector<int> splits;
    int splice;                // the first bar of the adjusted series, 0: none
    std::vector<int> missing;  // segments i -> i + 1 left out after the warm-up
  };
  const Case cases[] = {
      {1, {}, 0, {}},
      {1, {50, 200}, 200, {49, 199}},
      {2, {50, 200}, 200, {49, 199}},
      {3, {50, 200}, 0, {}},
  };
  for (const Case& k : cases) {
    WaveHost h(k.splits);
    DrawMovingAverage(h.c, h.s, h.w, h.p, k.kind, 13, Palette16(6));
    Series raw{}, adj{};
    if (k.kind == 2) {
      CalcVolumeWeightedAverageOf(h.s, 13, raw, h.s.RawClose);
      CalcVolumeWeightedAverageOf(h.s, 13, adj, h.s.AdjClose);
    } else {
      raw = Sma(h.s, k.kind == 3 ? h.s.AdjHigh : h.s.RawClose, 13);
      adj = Sma(h.s, h.s.AdjClose, 13);
    }
    EXPECT_EQ(h.c.IndicatorValue[0], kUntouched);
    for (int i = 1; i <= kLast; ++i) {
      ASSERT_EQ(h.c.IndicatorValue[i], k.splice && i >= k.splice ? adj[i] : raw[i]) << k.kind << " bar " << i;
    }
    for (int i = kLast + 1; i <= 400; ++i) ASSERT_EQ(h.c.IndicatorValue[i], kUntouched);

    std::vector<int> expected;
    for (int i = 13; i <= kLast - 1; ++i) {
      if (std::find(k.missing.begin(), k.missing.end(), i) == k.missing.end()) expected.push_back(i);
    }
    EXPECT_EQ(SegmentStartBars(h), expected) << k.kind;
    const auto lines = OpsOf(h.w.PicChart, DrawOpKind::Segment);
    EXPECT_EQ(lines.front().Y1, h.c.IndicatorValue[13]);
    EXPECT_EQ(lines.front().Y2, h.c.IndicatorValue[14]);
    EXPECT_EQ(lines.front().Colour, Palette16(6));
    // The price range of the raw bars with its margins, and the pane scaled to it.
    EXPECT_EQ(h.c.PriceTop, F32(561 * 1.05));
    EXPECT_EQ(h.c.PriceBottom, F32(439 * 0.95));
    EXPECT_EQ(lines.front().Scale.Top, h.c.PriceTop);
  }
}

TEST(DrawMovingAverage, KeepsTheScaleWhileChkScaleIsTicked) {
  WaveHost h;
  h.form.chkScale.Value = 1;
  h.c.PriceTop = 900;
  h.c.PriceBottom = 100;
  DrawMovingAverage(h.c, h.s, h.w, h.p, 1, 13, Palette16(6));
  EXPECT_EQ(h.c.PriceTop, 900);
  EXPECT_EQ(h.c.PriceBottom, 100);
  EXPECT_EQ(h.w.PicChart.CurrentScale(), (PictureScale{0, 900, 2500, -800}));
}

TEST(DrawShiftedAverage, RaisesAndShiftsByBodyWidths) {
  struct Case {
    float number;
    bool weighted;
  };
  for (const Case k : {Case{93, false}, Case{94, true}}) {
    WaveHost h({200});
    DrawShiftedAverage(h.c, h.s, h.w, h.p, k.number, 13, 2, 10, Palette16(3));
    Series raw{};
    if (k.weighted) {
      CalcVolumeWeightedAverageOf(h.s, 13, raw, h.s.RawClose);
    } else {
      raw = Sma(h.s, h.s.RawClose, 13);
    }
    EXPECT_EQ(h.c.IndicatorValue[100], raw[100]) << "the output line keeps the plain values";
    for (const DrawOp& op : OpsOf(h.w.PicChart, DrawOpKind::Segment)) {
      const int i = BarAt(h, op.X1 - 12);  // 2 body widths of 6, not 2 slots of 8
      ASSERT_NE(i, 199) << "no segment into the split bar";
      ASSERT_DOUBLE_EQ(op.X1, h.Centre(i) + 12);
      ASSERT_DOUBLE_EQ(op.X2, h.Centre(i + 1) + 12);
      const double v = h.c.IndicatorValue[i];
      ASSERT_EQ(op.Y1, v + v * 10 / 100) << "bar " << i;
    }
  }
}

// ---- Five averages.

TEST(DrawFiveMovingAverages, LinesInTheirColoursLeaveScaleAndOutputLine) {
  WaveHost h;
  IndicatorParamTable params{};
  const float periods[] = {9, 13, 26, 52, 75};
  for (int k = 0; k < 5; ++k) params[k][45] = periods[k];
  h.c.PriceTop = 777;
  h.c.PriceBottom = 111;
  DrawFiveMovingAverages(h.c, h.s, h.w, h.p, 1, params, 45, Palette16(6));

  EXPECT_EQ(h.c.PriceTop, 777);
  EXPECT_EQ(h.c.PriceBottom, 111);
  EXPECT_EQ(h.c.IndicatorValue[100], kUntouched);
  // One line per period in palette colours 9, 10, 13, 11 and 8, each joining its own average.
  const auto lines = OpsOf(h.w.PicChart, DrawOpKind::Segment);
  const int colours[] = {9, 10, 13, 11, 8};
  size_t at = 0;
  for (int k = 0; k < 5; ++k) {
    ASSERT_LT(at, lines.size());
    EXPECT_EQ(PaletteIndexOf(lines[at].Colour), colours[k]);
    const int bar = BarAt(h, lines[at].X1);
    EXPECT_EQ(lines[at].Y1, Sma(h.s, h.s.RawClose, periods[k])[bar]) << k;
    while (at < lines.size() && PaletteIndexOf(lines[at].Colour) == colours[k]) ++at;
  }
  EXPECT_EQ(at, lines.size());
}

TEST(DrawFiveMovingAverages, BandBetweenTheHighestAndLowestAverage) {
  WaveHost h;
  IndicatorParamTable params{};
  const float periods[] = {9, 13, 26, 52, 75};
  for (int k = 0; k < 5; ++k) params[k][46] = periods[k];
  params[5][46] = 1;
  h.c.FirstShownBar = 200;
  DrawFiveMovingAverages(h.c, h.s, h.w, h.p, 2, params, 46, Palette16(12));

  Series hi{}, lo{};
  for (int i = 1; i <= kLast; ++i) hi[i] = -1e9f, lo[i] = 1e9f;
  for (float n : periods) {
    Series v{};
    CalcVolumeWeightedAverageOf(h.s, n, v, h.s.RawClose);
    for (int i = 1; i <= kLast; ++i) hi[i] = std::max(hi[i], v[i]), lo[i] = std::min(lo[i], v[i]);
  }
  const auto lines = OpsOf(h.w.PicChart, DrawOpKind::Segment);
  ASSERT_EQ(lines.size(), 3u * (kLast - 200) + 1);
  for (int i = 200; i < kLast; ++i) {
    const DrawOp* op = &lines[3 * size_t(i - 200)];
    EXPECT_EQ(op[0].Y1, hi[i]);
    EXPECT_EQ(op[0].Y2, hi[i + 1]);
    EXPECT_EQ(op[1].Y1, lo[i]);
    EXPECT_EQ(op[1].Y2, lo[i + 1]);
    EXPECT_DOUBLE_EQ(op[2].X1, h.Centre(i));
    EXPECT_DOUBLE_EQ(op[2].X2, h.Centre(i));
    EXPECT_EQ(op[2].Y1, lo[i]);
    EXPECT_EQ(op[2].Y2, hi[i]);
  }
  EXPECT_DOUBLE_EQ(lines.back().X1, h.Centre(kLast));
  EXPECT_EQ(lines.back().Y1, lo[kLast]);
  EXPECT_EQ(lines.back().Y2, hi[kLast]);
  EXPECT_EQ(h.c.PriceTop, F32(561 * 1.05)) << "the band takes the price range";
}

// ---- Channel stop-and-reverse line.

// Twenty bars at 100 (high 105, low 95) inside a channel Upper(i) = 110 + i, Lower(i) = 90 - i, with a buy
// at bar 5 (the first signal), a sell at 8, a higher high closing below its open at 10, and a buy at 14.
struct ChannelHost : ChartHost {
  Line upper{}, lower{};
  ChannelHost() {
    LoadBars(20, [](int) { return 100.0f; });
    for (int i = 1; i <= 20; ++i) SetBar(i, 100, 105, 95, 100);
    SetBar(5, 100, 120, 95, 108);
    SetBar(8, 100, 105, 80, 92);
    SetBar(10, 105, 125, 95, 101);
    SetBar(14, 100, 130, 95, 108);
    for (int i = 1; i <= 23; ++i) upper[i] = float(110 + i), lower[i] = float(90 - i);
    c.IndicatorValue.fill(kUntouched);
  }
};

struct Step {
  int from;
  int colour;
  bool onUpper;
};

void ExpectSteps(const ChannelHost& h, const std::vector<Step>& steps) {
  const auto lines = OpsOf(h.w.PicChart, DrawOpKind::Segment);
  ASSERT_EQ(lines.size(), steps.size());
  for (size_t k = 0; k < steps.size(); ++k) {
    const Step& st = steps[k];
    const Line& band = st.onUpper ? h.upper : h.lower;
    EXPECT_DOUBLE_EQ(lines[k].X1, h.Centre(st.from)) << k;
    EXPECT_DOUBLE_EQ(lines[k].X2, h.Centre(st.from + 1)) << k;
    EXPECT_EQ(lines[k].Y1, band[st.from]) << k;
    EXPECT_EQ(lines[k].Y2, band[st.from + 1]) << k;
    EXPECT_EQ(PaletteIndexOf(lines[k].Colour), st.colour) << k;
  }
}

std::vector<Step> Steps(int from, int to, int colour, bool onUpper) {
  std::vector<Step> steps;
  for (int i = from; i <= to; ++i) steps.push_back({i, colour, onUpper});
  return steps;
}

template <class... Parts>
std::vector<Step> Join(const std::vector<Step>& a, const Parts&... rest) {
  std::vector<Step> all = a;
  (all.insert(all.end(), rest.begin(), rest.end()), ...);
  return all;
}

TEST(DrawChannelStopLine, FollowsTheBandOfTheLatestSwitchPastTheLastBar) {
  ChannelHost h;
  DrawChannelStopLine(h.c, h.s, h.w, 3, h.upper, h.lower, 13, 9);

  // The first signal (bar 5) only sets the state; the sell at 8 and the buy at 14 switch. No segment
  // leads into bar 14, and the line runs to bar 20 + 3.
  ExpectSteps(h, Join(Steps(8, 12, 9, true), Steps(14, 22, 13, false)));
  const auto circles = OpsOf(h.w.PicChart, DrawOpKind::Circle);
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_DOUBLE_EQ(circles[0].X1, h.Centre(8));
  EXPECT_EQ(circles[0].Y1, h.upper[8]);
  EXPECT_DOUBLE_EQ(circles[0].X2, 3);
  EXPECT_EQ(PaletteIndexOf(circles[0].Colour), 9);
  EXPECT_EQ(circles[1].Y1, h.lower[14]);
  EXPECT_EQ(PaletteIndexOf(circles[1].Colour), 13);
  for (int i = 0; i <= 400; ++i) {
    const float expected = i >= 8 && i <= 13 ? h.upper[i] : i >= 14 && i <= 23 ? h.lower[i] : kUntouched;
    ASSERT_EQ(h.c.IndicatorValue[i], expected) << "bar " << i;
  }
  EXPECT_EQ(h.w.PicChart.DrawWidth, 1);
}

TEST(DrawChannelStopLine, StartsInTheStateOfTheLatestSwitchBeforeTheFirstShownBar) {
  ChannelHost h;
  h.c.FirstShownBar = 10;
  DrawChannelStopLine(h.c, h.s, h.w, 3, h.upper, h.lower, 13, 9);
  ExpectSteps(h, Join(Steps(10, 12, 9, true), Steps(14, 22, 13, false)));
}

TEST(DrawChannelStopLine, SignalsOfOneKindDrawNothing) {
  ChannelHost h;
  h.SetBar(8, 100, 105, 95, 100);  // no sell: buys only
  DrawChannelStopLine(h.c, h.s, h.w, 3, h.upper, h.lower, 13, 9);
  EXPECT_TRUE(h.w.PicChart.Ops().empty());
  EXPECT_TRUE(std::all_of(h.c.IndicatorValue.begin(), h.c.IndicatorValue.end(),
                          [](float v) { return v == kUntouched; }));
}

TEST(DrawChannelStopLineThick, EndsAtTheLastBarTwiceAsThickAndWritesNoValues) {
  ChannelHost h;
  DrawChannelStopLineThick(h.c, h.s, h.w, 3, h.upper, h.lower, 13, 9);
  ExpectSteps(h, Join(Steps(8, 12, 9, true), Steps(14, 19, 13, false)));
  for (const DrawOp& op : h.w.PicChart.Ops()) EXPECT_EQ(op.Width, 2);
  EXPECT_EQ(h.w.PicChart.DrawWidth, 1);
  EXPECT_TRUE(std::all_of(h.c.IndicatorValue.begin(), h.c.IndicatorValue.end(),
                          [](float v) { return v == kUntouched; }));
}

// ---- Parabolic SAR.

// Thirteen bars (high, low, close) chosen so that every step is exact in binary with the step 0.125 and
// the largest step 0.25: a long trend from bar 4 that the close of bar 9 ends, short from bar 10.
struct SarHost : ChartHost {
  Series trend{};
  explicit SarHost(int last = 13) {
    const float bars[13][3] = {{10, 8, 9},   {11, 9, 10},   {12, 10, 11}, {14, 12, 13}, {16, 14, 15},
                               {18, 16, 17}, {17, 13, 14},  {19, 15, 18}, {16, 11, 12}, {15, 10, 11},
                               {14, 9, 10},  {16, 8.5f, 9}, {15, 8, 9}};
    LoadBars(last, [](int) { return 1.0f; });
    for (int i = 1; i <= last; ++i) SetBar(i, bars[i - 1][2], bars[i - 1][0], bars[i - 1][1], bars[i - 1][2]);
    trend.fill(kUntouched);
    c.IndicatorValue.fill(kUntouched);
  }
};

TEST(DrawParabolicSar, StepsClampsAndTurns) {
  SarHost h;
  DrawParabolicSar(h.c, h.s, h.w, 133, h.trend, 0.25f, 0.125f);

  // Bar 4 starts long at the lowest low (8) with the step 0.125; new highs raise the step to the largest,
  // 0.25, which bar 6's new high does not pass (12.421875, not 13.3515625). Bar 8: 12.421875 + 0.25 x
  // (17 - 12.42..) lies above bar 7's low, so the lower of the two lows, bar 7's 13; bar 9: 14.5 lies
  // above bar 7's low, so again 13 (not bar 8's own 15). Bar 10 turns short at the trend's high (19) with
  // the step back at 0.125; bar 13: 13.8671875 lies below bar 11's high, so the higher high, 16.
  const float sar[] = {kUntouched, 0,  0,  0,  8,       8.75f,     10.5625f,
                       12.421875f, 13, 13, 19, 17.875f, 15.65625f, 16};
  const float trend[] = {kUntouched, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2};
  for (int i = 0; i <= 13; ++i) {
    EXPECT_EQ(h.c.IndicatorValue[i], sar[i]) << "bar " << i;
    EXPECT_EQ(h.trend[i], trend[i]) << "bar " << i;
  }
  EXPECT_EQ(h.c.IndicatorValue[14], kUntouched);
  EXPECT_EQ(h.trend[14], kUntouched);

  // Pairs within one trend: 4-5 to 8-9 long in 13, 10-11 to 12-13 short in 9; none across the turn.
  const auto lines = OpsOf(h.w.PicChart, DrawOpKind::Segment);
  const auto circles = OpsOf(h.w.PicChart, DrawOpKind::Circle);
  const int from[] = {4, 5, 6, 7, 8, 10, 11, 12};
  ASSERT_EQ(lines.size(), 8u);
  ASSERT_EQ(circles.size(), 16u);
  for (size_t k = 0; k < 8; ++k) {
    const int i = from[k];
    const int colour = i < 9 ? 13 : 9;
    EXPECT_DOUBLE_EQ(lines[k].X1, h.Centre(i));
    EXPECT_EQ(lines[k].Y1, sar[i]);
    EXPECT_EQ(lines[k].Y2, sar[i + 1]);
    EXPECT_EQ(PaletteIndexOf(lines[k].Colour), colour);
    EXPECT_DOUBLE_EQ(circles[2 * k].X1, h.Centre(i + 1));
    EXPECT_EQ(circles[2 * k].Y1, sar[i + 1]);
    EXPECT_EQ(circles[2 * k + 1].Y1, sar[i]);
    EXPECT_DOUBLE_EQ(circles[2 * k].X2, 3);
    EXPECT_EQ(PaletteIndexOf(circles[2 * k].Colour), colour);
  }
}

TEST(DrawParabolicSar, FewerThanFiveBarsDrawNothing) {
  SarHost h(4);
  DrawParabolicSar(h.c, h.s, h.w, 133, h.trend, 0.25f, 0.125f);
  EXPECT_TRUE(h.w.PicChart.Ops().empty());
  EXPECT_EQ(h.c.IndicatorValue[4], 8);
  EXPECT_EQ(h.trend[4], 1);
}

// ---- Ichimoku.

// 300 bars rising by 1 from 101 (high + 1, low - 1), the default periods, every switch on.
struct IchimokuHost : ChartHost {
  IchimokuHost() {
    LoadBars(300, [](int i) { return float(100 + i); });
    const float periods[] = {26, 9, 26, 52, 26};
    for (int k = 0; k < 5; ++k) c.IndicatorParam[k][41] = periods[k];
    c.IndicatorParam[6][41] = 1;
    c.IchimokuLineOn.fill(1);
  }
  // The segments of one palette colour: how many, and the bar of the first and last one.
  struct Run {
    size_t count = 0;
    int first = -1, last = -1;
  };
  Run RunOf(int colour) const {
    Run r;
    for (const DrawOp& op : OpsOf(w.PicChart, DrawOpKind::Segment)) {
      if (PaletteIndexOf(op.Colour) != colour) continue;
      const int bar = BarAt(*this, op.X1);
      if (r.count++ == 0) r.first = bar;
      r.last = bar;
    }
    return r;
  }
};

TEST(DrawIchimoku, LinesRunTheirSpansAndKeepTheirLastValues) {
  IchimokuHost h;
  DrawIchimoku(h.c, h.s, h.w, 41);

  struct Expected {
    const char* line;
    int colour;
    size_t count;
    int first, last;  // bars where the first and the last segment start
  };
  const Expected runs[] = {
      {"base", 11, 273, 27, 299},           {"conversion", 9, 290, 10, 299},
      {"leading span 1", 10, 273, 52, 324}, {"leading span 2", 12, 247, 78, 324},
      {"lagging span", 13, 273, 2, 274},    {"cloud", 14, 247, 78, 324},
  };
  for (const Expected& e : runs) {
    const auto r = h.RunOf(e.colour);
    EXPECT_EQ(r.count, e.count) << e.line;
    EXPECT_EQ(r.first, e.first) << e.line;
    EXPECT_EQ(r.last, e.last) << e.line;
  }
  // Base: bars 275..300, highs up to 401, lows down to 374; conversion: bars 292..300; the leading spans
  // at bar 325 from bar 300; the lagging span at 275 is the close of bar 300.
  EXPECT_EQ(h.c.IchimokuBaseLast, 387.5f);
  EXPECT_EQ(h.c.IchimokuConversionLast, 396);
  EXPECT_EQ(h.c.IchimokuLead1Last, 391.75f);
  EXPECT_EQ(h.c.IchimokuLead2Last, 374.5f);
  EXPECT_EQ(h.c.IchimokuLagLast, 400);
  // The cloud stands between the two leading spans of its bar.
  for (const DrawOp& op : OpsOf(h.w.PicChart, DrawOpKind::Segment)) {
    if (PaletteIndexOf(op.Colour) == 14) {
      ASSERT_EQ(op.X1, op.X2);
    }
  }
}

TEST(DrawIchimoku, SwitchesAndTint) {
  {
    IchimokuHost h;
    h.c.IchimokuLineOn.fill(0);
    h.c.IchimokuBaseLast = h.c.IchimokuLead1Last = h.c.IchimokuLagLast = kUntouched;
    DrawIchimoku(h.c, h.s, h.w, 41);
    EXPECT_TRUE(h.w.PicChart.Ops().empty());
    EXPECT_EQ(h.c.IchimokuBaseLast, kUntouched);
    EXPECT_EQ(h.c.IchimokuLead1Last, kUntouched);
    EXPECT_EQ(h.c.IchimokuLagLast, kUntouched);
  }
  {
    IchimokuHost h;
    h.c.IchimokuLineOn = {1, 0, 0.5f, 0, 0, 0, 0};  // only exactly 1 switches a line on
    h.c.IchimokuLead1Last = kUntouched;
    DrawIchimoku(h.c, h.s, h.w, 41);
    EXPECT_EQ(h.RunOf(11).count, 273u);
    EXPECT_EQ(h.w.PicChart.Ops().size(), 273u);
    EXPECT_EQ(h.c.IchimokuLead1Last, kUntouched);
  }
  {
    IchimokuHost h;
    h.c.IndicatorParam[6][41] = 0;
    DrawIchimoku(h.c, h.s, h.w, 41);
    EXPECT_EQ(h.RunOf(0).count, h.w.PicChart.Ops().size());
    EXPECT_EQ(h.RunOf(0).last, 324);
  }
}

}  // namespace
}  // namespace deriza
