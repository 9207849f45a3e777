// Panes, scales, ranges, guide lines, grid steps, price grid and date axis.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart/panes.h"
#include "support/chart_host.h"

namespace deriza::chart_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the groundwork of a chart: which bars count, what range their values span, and where grid
// lines, labels and date marks go for that range. Range calls return their bounds through
// reference arguments, and the price and volume ones also store them in the chart state. Signed
// panel grids read their bounds back from that state, so it must be set before they are drawn. The
// scale tick box freezes a panel's scale and grid, and the y-scale tick box limits a range to the
// shown bars.
class Panes : public ChartTest {};

// The pane is 700 - 100 = 600 units wide, so a bar width of 5 gives 120 bars and a start at 50
// ends at 169. From 250 the count would reach 369, and LastBar cuts it off. A width of 0 cannot be
// divided by and is treated as no limit but LastBar.
TEST_F(Panes, ShownBarWindowDividesByTheBarWidthAloneAndEndsAtLastBar) {
  struct Case {
    int yScale, firstShown, barWidth;
    float lastBar;
    int first, last;
  };
  const Case cases[] = {
      {1, 50, 5, 300, 50, 169},   // 120 bars of width 5, though only 100 slots of 6 fit the pane
      {1, 250, 5, 300, 250, 300}, // the window ends at LastBar
      {1, 250, 5, 280, 250, 280},
      {0, 50, 5, 280, 1, 300},    // unticked: bars 1 to 300 whatever LastBar is
      {1, 50, 0, 280, 50, 280},   // no bar width: every bar to LastBar fits
  };
  for (const Case& k : cases) {
    p.chkYScale.Value = k.yScale;
    c.FirstShownBar = int16_t(k.firstShown);
    c.BarWidth = int16_t(k.barWidth);
    s.LastBar = k.lastBar;
    const BarWindow win = ShownBarWindow(c, s, p, 1);
    EXPECT_EQ(win.First, k.first) << k.firstShown;
    EXPECT_EQ(win.Last, k.last) << k.firstShown;
  }
}

// The first bar has no close, so its high of 9999 is passed over. The highest high is 600 and the
// lowest low above zero is 450; margins of 5 percent give 630 and 427.5. Taking the zero low of
// the last bar would pull the bottom to 0.
TEST_F(Panes, PriceRangeSkipsLeadingEmptyBarsAndZeroLows) {
  // Bar 1 is empty but for a high that would set the top; bar 4 has a low of 0 and a high of 0.
  Load({{0, 9999, 1, 0}, {500, 550, 480, 520}, {520, 600, 500, 590}, {590, 595, 450, 460}, {460, 0, 0, 470}});
  float top = 0, bottom = 0;
  GetPriceRange(c, s, p, top, bottom);
  EXPECT_EQ(top, 630.0f);
  EXPECT_EQ(bottom, 427.5f);
  EXPECT_EQ(c.PriceTop, 630.0f);
  EXPECT_EQ(c.PriceBottom, 427.5f);
}

TEST_F(Panes, VolumeRangeTakesTheSmallestNonZeroVolumeWithoutMargin) {
  Load({{1, 1, 1, 1, 0}, {1, 1, 1, 1, 500}, {1, 1, 1, 1, 0}, {1, 1, 1, 1, 200.3}, {1, 1, 1, 1, 800}});
  double max = 0, min = 0;
  GetVolumeRange(c, s, p, max, min);
  EXPECT_EQ(max, 800);
  EXPECT_EQ(min, 200.3);
  EXPECT_EQ(c.MaxVolume, 800);
  // The state holds the minimum as a float while the caller gets a double, so the same 200.3 is
  // compared in two precisions.
  EXPECT_EQ(c.MinVolume, 200.3f);
}

// Bar 2 holds both extremes, 50 and 1, so a range that includes it is 52.5 to 0.95. A start at bar
// 3 leaves 40 and 7, which become 42 and 6.65.
TEST_F(Panes, OhlcRangeSkipsBarsWithAnyZeroPriceAndStartsNumber64APeriodIn) {
  LoadCloses(5, [](int) { return 1.0f; });
  Series o{}, h{}, l{}, cl{};
  const float highs[] = {10, 50, 20, 30, 40}, lows[] = {5, 1, 8, 9, 7};
  for (int i = 1; i <= 5; ++i) o[i] = cl[i] = 15, h[i] = highs[i - 1], l[i] = lows[i - 1];
  struct Case {
    float id, param, open1;
    float top, bottom, first;
  };
  const Case cases[] = {
      {69, 0, 15, 52.5f, 0.95f, 1},
      {69, 0, 0, 52.5f, 0.95f, 2},   // bar 1 has no open: the range starts at bar 2
      {64, 3, 15, 42, 6.65f, 3},     // averaged candles: two bars later
      {64, 400, 15, 0, 0, 301},      // a start past the arrays stops at their last cell
      {64, -1e9f, 15, 52.5f, 0, 0},  // one before them at bar 0, as does a period that is no number
      {64, std::numeric_limits<float>::quiet_NaN(), 15, 52.5f, 0, 0},
  };
  for (const Case& k : cases) {
    o[1] = k.open1;
    c.IndicatorParam[0][64] = k.param;
    // Started at -1, a value none of the cases expects, so an argument left unwritten would show.
    float first = -1, top = -1, bottom = -1;
    GetOhlcRange(c, s, p, k.id, o, h, l, cl, first, c.FirstShownBar, top, bottom);
    EXPECT_EQ(top, k.top) << k.id << " " << k.param;
    EXPECT_EQ(bottom, k.bottom) << k.id << " " << k.param;
    EXPECT_EQ(first, k.first) << k.id << " " << k.param;
    EXPECT_EQ(c.PriceTop, top);
    EXPECT_EQ(c.PriceBottom, bottom);
  }
}

// The margin moves each bound outward whatever its sign: a top of 20 grows to 21 and a top of -5
// rises to -4.75, while a bottom of 10 falls to 9.5 and one of -30 to -31.5. A bound of exactly 0
// has no percentage and becomes 1 or -1, so the range never has zero height.
TEST_F(Panes, SeriesRangeMarginsBySign) {
  struct Case {
    std::vector<float> values;  // bars 1..
    int yScale;
    float top, bottom;
  };
  const Case cases[] = {
      {{-30, -10, 20}, 0, 21, -31.5f},
      {{0, 0, 0}, 0, 1, -1},
      {{10, 20, 30}, 0, 31.5f, -1},   // the zeros after LastBar count
      {{10, 20, 30}, 1, 31.5f, 9.5f},
      {{-10, -20, -5}, 1, -4.75f, -21},
      {{0, 0, 5, 7}, 1, 7.35f, 4.75f},  // leading zeros of the series are passed over
  };
  for (const Case& k : cases) {
    LoadCloses(int(k.values.size()), [](int) { return 100.0f; });
    // Unticked, the range covers bars past LastBar too. Their zeros turn the minimum of 10, 20, 30
    // into 0 and the bottom into -1; ticked, the same values give 9.5.
    p.chkYScale.Value = k.yScale;
    Line v{};
    for (size_t i = 0; i < k.values.size(); ++i) v[i + 1] = k.values[i];
    float top = 0, bottom = 0;
    GetSeriesRange(c, s, p, top, bottom, v, 1);
    EXPECT_EQ(top, k.top) << ::testing::PrintToString(k.values) << " yscale " << k.yScale;
    EXPECT_EQ(bottom, k.bottom) << ::testing::PrintToString(k.values) << " yscale " << k.yScale;
  }
}

TEST_F(Panes, SeriesRangeStartsAtTheFirstBarWithAClose) {
  LoadCloses(4, [](int i) { return i <= 2 ? 0.0f : 100.0f; });
  Line v{};
  // Bars 1 and 2 have no close, so their 1000 and -1000 must not reach the range. Bars 3 and 4
  // leave 20 * 1.05 = 21 and 10 * 0.95 = 9.5.
  v[1] = 1000, v[2] = -1000, v[3] = 10, v[4] = 20;
  p.chkYScale.Value = 1;
  float top = 0, bottom = 0;
  GetSeriesRange(c, s, p, top, bottom, v, 1);
  EXPECT_EQ(top, 21);
  EXPECT_EQ(bottom, 9.5f);
}

// The bound with the larger magnitude sets the lines: itself, its half, the half with the other
// sign, and zero. From 50 and -80 that is -80, -40, 40 and 0. Halves are cut to whole numbers, so
// 101 gives 50 and not 50.5.
TEST_F(Panes, SignedGridDrawsFromTheLargerBound) {
  struct Case {
    float top, bottom;
    std::vector<std::string> ops;
  };
  const Case cases[] = {
      {50, -80,
       {"Segment (100, -80)-(700, -80) c2 dot", "Text '-80' (0, -80) c0", "Segment (100, -40)-(700, -40) c2 dot",
        "Text '-40' (0, -40) c0", "Segment (100, 40)-(700, 40) c2 dot", "Text ' 40' (0, 40) c0",
        "Segment (100, 0)-(700, 0) c2 dot", "Text ' 0' (0, 0) c0"}},
      {101, -1,
       {"Segment (100, 101)-(700, 101) c2 dot", "Text ' 101' (0, 101) c0", "Segment (100, 50)-(700, 50) c2 dot",
        "Text ' 50' (0, 50) c0", "Segment (100, -50)-(700, -50) c2 dot", "Text '-50' (0, -50) c0",
        "Segment (100, 0)-(700, 0) c2 dot", "Text ' 0' (0, 0) c0"}},
  };
  for (const Case& k : cases) {
    w.PicShihyo.Cls();
    c.ShihyoTop = k.top, c.ShihyoBottom = k.bottom;
    DrawSignedPanelGrid(c, w, p, 0, 0);  // the arguments are not read
    EXPECT_EQ(Ops(w.PicShihyo), k.ops);
    EXPECT_EQ(w.PicShihyo.CurrentScale(), (PictureScale{0, k.top, 700, double(k.bottom) - k.top}));
    // The pane is left dotted, unlike after the volume guides, so solid lines drawn next need the
    // style set first.
    EXPECT_EQ(w.PicShihyo.DrawStyle, DrawStyle::Dot);
  }
}

TEST_F(Panes, PanelGridsDrawNothingWhileTheScaleIsKept) {
  c.ShihyoTop = 101, c.ShihyoBottom = -1;
  DrawPanelGrid(c, w, p, 10, 30, 50, 70, 90);
  EXPECT_EQ(Ops(w.PicShihyo, DrawOpKind::Segment).front(), "Segment (100, 10)-(700, 10) c2 dot");
  EXPECT_EQ(Ops(w.PicShihyo, DrawOpKind::Text).back(), "Text ' 90' (0, 90) c0");

  w.PicShihyo.Cls();
  // A scale and a line style that the grids would change, so that a skipped grid can be told from
  // one that drew nothing but still altered the pane. Scale takes corner values, hence the stored
  // height of -5 - 5 = -10.
  w.PicShihyo.Scale(0, 5, 700, -5);
  w.PicShihyo.DrawStyle = DrawStyle::Solid;
  p.chkScale.Value = 1;
  DrawPanelGrid(c, w, p, 10, 30, 50, 70, 90);
  DrawSignedPanelGrid(c, w, p, c.ShihyoTop, c.ShihyoBottom);
  EXPECT_THAT(w.PicShihyo.Ops(), IsEmpty());
  EXPECT_EQ(w.PicShihyo.CurrentScale(), (PictureScale{0, 5, 700, -10}));
  EXPECT_EQ(w.PicShihyo.DrawStyle, DrawStyle::Solid);
}

// Guide positions are in tenths of the volume and the labels multiply them back, so y 22.5 reads
// 225.
TEST_F(Panes, VolumeGuidesAreLabelledInVolumeUnitsAndLeaveTheLineSolid) {
  DrawVolumeGuides(c, w, 30, 15, 22.5f, 7.5f, 10);
  EXPECT_THAT(Ops(w.PicShihyo, DrawOpKind::Text),
              ElementsAre("Text ' 300' (0, 30) c0", "Text ' 150' (0, 15) c0", "Text ' 225' (0, 22.5) c0",
                          "Text ' 75' (0, 7.5) c0", "Text ' 100' (0, 10) c0"));
  EXPECT_EQ(Ops(w.PicShihyo, DrawOpKind::Segment)[2], "Segment (100, 22.5)-(700, 22.5) c2 dot");
  EXPECT_EQ(w.PicShihyo.DrawStyle, DrawStyle::Solid);
}

// The step depends on the difference of the bounds and changes at fixed thresholds: 7999999 still
// gives 1000000, and 8000000 gives 2000000, which is also the largest step, even for 1e9. An empty
// or reversed range gives 1, so a caller stepping by the result cannot stand still.
TEST_F(Panes, GridStepTable) {
  const std::pair<float, float> cases[] = {
      {24, 7},       {28, 7}, {3.9f, 1}, {8000000, 2000000}, {7999999, 1000000}, {4, 2},
      {1500, 375},   {8, 3},  {0, 1},    {-5, 1},            {1e9f, 2000000},    {12, 4},
  };
  for (auto [range, step] : cases) {
    float got = -1;
    // Both bounds are raised by 1000 to show that their position does not matter, only their
    // distance.
    GetGridStep(range + 1000, 1000, got);
    EXPECT_EQ(got, step) << range;
  }
}

// y of the grid's segments.
std::vector<double> GridLines(const PictureBox& pane) {
  std::vector<double> ys;
  for (const DrawOp& op : pane.Ops())
    if (op.Kind == DrawOpKind::Segment) ys.push_back(op.Y1);
  return ys;
}

// Lines begin at a round price and stop short of the top: with a step of 5, 95 to 130 gives 95 up
// to 125, and with a step of 700, 100 to 3600 ends at 2900. A line on the bottom bound is drawn,
// one on the top bound is not.
TEST_F(Panes, PriceGridSteps) {
  struct Case {
    float top, bottom;
    PriceGridForm form;
    float number;
    std::vector<double> lines;
  };
  const Case cases[] = {
      {630, 427.5f, PriceGridForm::Plain, 0, {450, 500, 550, 600}},
      {840, 570, PriceGridForm::Plain, 0, {600, 700, 800}},
      {52.5f, 38, PriceGridForm::Plain, 0, {}},
      {130, 95, PriceGridForm::Candle, 0, {}},
      {130, 95, PriceGridForm::Candle, 68, {95, 100, 105, 110, 115, 120, 125}},
      {130, 95, PriceGridForm::Plain, 68, {}},           // only the candle form steps by the label base
      {3600, 100, PriceGridForm::Plain, 0, {100, 800, 1500, 2200, 2900}},
      {3600, 100, PriceGridForm::Candle, 0, {100, 1100, 2100, 3100}},  // the 700 row gives 1000
      {9.5f, 3.2f, PriceGridForm::Plain, 0, {}},        // below 10 the start is the nearest multiple of 10
  };
  for (const Case& k : cases) {
    w.PicChart.Cls();
    DrawPriceGrid(c, w, k.top, k.bottom, k.form, 3, k.number);
    EXPECT_EQ(GridLines(w.PicChart), k.lines) << k.top << " " << k.bottom << " form " << int(k.form);
    EXPECT_EQ(w.PicChart.DrawStyle, DrawStyle::Dot);
  }
}

TEST_F(Panes, PriceGridPlacesLabels) {
  // 1 unit per pixel across; the candle pane's 35 units are 0.1 per pixel upward.
  SizePricePane();

  // The grid does not set the scale, so the test does it first; label placement is measured in the
  // pane's current units.
  w.PicChart.Scale(0, 630, 700, 427.5);
  DrawPriceGrid(c, w, 630, 427.5f, PriceGridForm::Plain, 5);
  EXPECT_THAT(Ops(w.PicChart), testing::Contains("Text ' 450' (0, 450) c0"));
  EXPECT_EQ(Ops(w.PicChart)[1], "Segment (100, 450)-(700, 450) c5 dot");

  // The candle form centres the label on its line and starts the line at the label's right end.
  w.PicChart.Cls();
  w.PicChart.Scale(0, 130, 700, 95);
  DrawPriceGrid(c, w, 130, 95, PriceGridForm::Candle, 3, 68);
  // The label's top lies 8 pixels above its line, 8 * 0.1 = 0.8 units, hence 95.8 for the line at
  // 95. The line begins at x 24, where the three characters of the label end.
  EXPECT_EQ(Ops(w.PicChart)[0], "Text ' 95' (0, 95.8) c0");
  EXPECT_EQ(Ops(w.PicChart)[1], "Segment (24, 95)-(700, 95) c3 dot");

  // Logarithmic prices: the grid of e^top..e^bottom, each line at ln y and labelled y.
  w.PicChart.Cls();
  // The bounds arrive as logarithms, so the round prices 450 to 600 are found on the exponentials
  // and then placed at their logarithms. The label must keep the price, or the axis would read 6.1
  // for 450.
  DrawPriceGrid(c, w, float(std::log(630.0)), float(std::log(427.5)), PriceGridForm::Log, 3);
  ASSERT_EQ(Ops(w.PicChart, DrawOpKind::Text).size(), 4u);
  EXPECT_EQ(w.PicChart.Ops()[0].Text, " 450");
  EXPECT_NEAR(w.PicChart.Ops()[1].Y1, std::log(450.0), 1e-12);
}

// The relative chart's grid steps by the label base (at most 2,000), so a range of 2^40 from a damaged
// file asked for half a billion lines; the grid stops at its bound, and a range just inside it is whole.
TEST_F(Panes, RelativeChartGridStopsAtItsBound) {
  SizePricePane();
  DrawPriceGrid(c, w, 0x1p40f, 0, PriceGridForm::Candle, 3, 68);
  EXPECT_EQ(Ops(w.PicChart, DrawOpKind::Segment).size(), size_t(MaxPriceGridLines));
  w.PicChart.Cls();
  DrawPriceGrid(c, w, 2000.0f * (MaxPriceGridLines - 1) + 1000, 0, PriceGridForm::Candle, 3, 68);
  EXPECT_EQ(Ops(w.PicChart, DrawOpKind::Segment).size(), size_t(MaxPriceGridLines));
}

// Dates are compared with the bar before: bar 3 opens February, bar 5 December and bar 6 January
// of the next year. Daily bars mark all three months, weekly ones leave out February and January,
// and monthly ones show just the new year, in c8. Lines stand at the bar's centre, 114.5 for bar
// 3, and labels at its slot start, 112.
TEST_F(Panes, DateAxisByBarPeriod) {
  const float dates[] = {50128, 50131, 50201, 50202, 51230, 60104};
  for (int i = 0; i < 6; ++i) s.BarDate[size_t(i) + 1] = dates[i];
  struct Case {
    int16_t period;
    std::vector<std::string> chart, strip;
  };
  const Case cases[] = {
      {PeriodDaily,
       {"Segment (114.5, 10)-(114.5, 90) c3 dot", "Segment (126.5, 10)-(126.5, 90) c3 dot",
        "Segment (132.5, 10)-(132.5, 90) c3 dot", "Segment (132.5, 10)-(132.5, 90) c8 dot"},
       {"Text ' 2' (112, 20) c3", "Text ' 12' (124, 20) c3", "Text ' 1' (130, 20) c3", "Text ' 6' (130, 10) c8"}},
      {PeriodWeekly,
       {"Segment (126.5, 10)-(126.5, 90) c3 dot", "Segment (132.5, 10)-(132.5, 90) c8 dot"},
       {"Text ' 12' (124, 20) c3", "Text ' 6' (130, 10) c8"}},
      {PeriodMonthly, {"Segment (132.5, 10)-(132.5, 90) c8 dot"}, {"Text ' 6' (130, 10) c8"}},
  };
  for (const Case& k : cases) {
    w.PicChart.Cls(), w.PicCalender.Cls();
    s.BarPeriod = k.period;
    DrawDateAxis(c, s, w, 90, 10);
    EXPECT_EQ(Ops(w.PicChart), k.chart) << "period " << k.period;
    EXPECT_EQ(Ops(w.PicCalender), k.strip) << "period " << k.period;
    // The dotted style used for the date lines is undone here, since candles drawn afterwards
    // would otherwise come out dotted.
    EXPECT_EQ(w.PicChart.DrawStyle, DrawStyle::Solid);
    // The strip has its own scale of 20 units, with months written at 20 and years at 10, so the
    // two labels of bar 6 do not overlap.
    EXPECT_EQ(w.PicCalender.CurrentScale(), (PictureScale{0, 20, 700, -20}));
  }
}

// The pane takes 95 percent of the width and 65 percent of the height. The left margin is half the
// remainder, (12000 - 11400) / 2 = 300; exact vertical centring would give 1575, and the expected
// 1890 lies 315 lower.
TEST_F(Panes, LayoutPutsThePricePaneALittleBelowTheMiddle) {
  form.Width = 12000, form.Height = 9000;
  LayoutPriceChart(w);
  EXPECT_DOUBLE_EQ(w.PicChart.Width, 11400);
  EXPECT_DOUBLE_EQ(w.PicChart.Height, 5850);
  EXPECT_DOUBLE_EQ(w.PicChart.Left, 300);
  EXPECT_DOUBLE_EQ(w.PicChart.Top, 1890);
  EXPECT_EQ(w.PicChart.BackColor(), Palette16(1));
}

}  // namespace
}  // namespace deriza::chart_test
