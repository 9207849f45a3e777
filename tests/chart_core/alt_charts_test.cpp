// Renko bricks, three-line break, Kagi line and lagged-average bars.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "chart/alt_charts.h"
#include "chart/drawing.h"
#include "support/chart_host.h"

namespace deriza::chart_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AltCharts : public ChartTest {
 protected:
  void LoadList(const std::vector<float>& closes) {
    LoadCloses(int(closes.size()), [&](int i) { return closes[size_t(i) - 1]; });
  }
  // The chart's own operations: solid segments and boxes (the grid and axis are dotted).
  std::vector<std::string> Chart() const {
    std::vector<std::string> out;
    for (const DrawOp& op : w.PicChart.Ops())
      if (op.Kind != DrawOpKind::Text && op.Style == DrawStyle::Solid) out.push_back(Describe(op));
    return out;
  }
};

TEST_F(AltCharts, RenkoMovesByWholeBoxes) {
  struct Case {
    std::vector<float> closes;
    std::vector<std::string> ops;
  };
  const Case cases[] = {
      {{100, 105, 96, 104}, {}},  // less than a box either way
      {{100, 115}, {"Box (100, 110)-(105, 120) c12", "FilledBox (100, 110)-(105, 120) c12"}},
      // Two rises, then a fall of exactly two boxes reverses: black bricks below the previous level.
      {{100, 110, 120, 100},
       {"Box (100, 110)-(105, 120) c12", "FilledBox (100, 110)-(105, 120) c12", "Box (105, 120)-(110, 130) c12",
        "FilledBox (105, 120)-(110, 130) c12", "Box (110, 110)-(115, 120) c0", "FilledBox (110, 110)-(115, 120) c0",
        "Box (115, 100)-(120, 110) c0", "FilledBox (115, 100)-(120, 110) c0"}},
      // 1.9 boxes against the trend is no reversal, and no continuation either.
      {{100, 110, 91}, {"Box (100, 110)-(105, 120) c12", "FilledBox (100, 110)-(105, 120) c12"}},
  };
  for (const Case& k : cases) {
    w.PicChart.Cls();
    LoadList(k.closes);
    DrawRenkoChart(c, s, w, 10);
    EXPECT_EQ(Chart(), k.ops) << ::testing::PrintToString(k.closes);
  }
}

TEST_F(AltCharts, RenkoColumnsStartAtTheFirstShownBarAndNeedABoxSize) {
  LoadList({100, 110, 120, 130});
  c.FirstShownBar = 3;
  DrawRenkoChart(c, s, w, 10);
  EXPECT_EQ(Chart(), (std::vector<std::string>{"Box (100, 120)-(105, 130) c12", "FilledBox (100, 120)-(105, 130) c12",
                                               "Box (105, 130)-(110, 140) c12", "FilledBox (105, 130)-(110, 140) c12"}));
  w.PicChart.Cls();
  DrawRenkoChart(c, s, w, 0);
  EXPECT_THAT(w.PicChart.Ops(), IsEmpty());
}

// Closes that swing between tiny and huge values (a damaged or hostile file) ask for more bricks than an
// int counts: the chart draws its bound of bricks and returns, where it ran out of memory before.
TEST_F(AltCharts, RenkoDrawsAtMostItsBoundOfBricks) {
  LoadList({1, 3e37f, 1, 2e9f});
  DrawRenkoChart(c, s, w, 10);
  EXPECT_EQ(w.PicChart.Ops().size(), size_t(2 * MaxRenkoBricks));
  // A move just under the bound is drawn whole.
  w.PicChart.Cls();
  LoadList({100, 100 + 10 * float(MaxRenkoBricks - 1)});
  DrawRenkoChart(c, s, w, 10);
  EXPECT_EQ(Chart().size(), size_t(2 * (MaxRenkoBricks - 1)));
}

TEST_F(AltCharts, ThreeLineBreak) {
  struct Case {
    std::vector<float> closes;
    float number;
    std::vector<std::string> ops;
  };
  const Case cases[] = {
      // Flat closes: a down line of height zero, then nothing.
      {{100, 100, 100, 100}, 33, {"FilledBox (100, 100)-(105, 100) c6"}},
      // Three up lines; 115 lies between their tops; 90 is below all three bottoms.
      {{100, 110, 120, 130, 115, 90},
       33,
       {"Box (100, 100)-(105, 110) c1", "Box (105, 110)-(110, 120) c1", "Box (110, 120)-(115, 130) c1",
        "FilledBox (115, 90)-(120, 120) c6"}},
      // On the time axis each line spans from the slot after the previous line's bar to its own bar.
      {{100, 110, 120, 130, 115, 90},
       34,
       {"Box (100, 100)-(111, 110) c1", "Box (112, 110)-(117, 120) c1", "Box (118, 120)-(123, 130) c1",
        "FilledBox (124, 90)-(135, 120) c6"}},
      // One line back a close inside it makes nothing; two lines back an up line must top both.
      {{100, 110, 105, 95, 105, 112},
       33,
       {"Box (100, 100)-(105, 110) c1", "FilledBox (105, 95)-(110, 100) c6", "Box (110, 100)-(115, 112) c1"}},
  };
  for (const Case& k : cases) {
    w.PicChart.Cls();
    LoadList(k.closes);
    DrawThreeLineBreak(c, s, w, k.number);
    EXPECT_EQ(Chart(), k.ops) << ::testing::PrintToString(k.closes) << " " << k.number;
  }
}

TEST_F(AltCharts, ThreeLineBreakStartsFromTheLastCloseBeforeAnEmptyBar) {
  LoadList({100, 0, 110});
  DrawThreeLineBreak(c, s, w, 33);
  EXPECT_EQ(Chart(), (std::vector<std::string>{"Box (100, 100)-(105, 110) c1"}));
}

TEST_F(AltCharts, Kagi) {
  struct Case {
    std::vector<float> closes;
    float number, percent, width, mode;
    std::vector<std::string> ops;
  };
  const Case cases[] = {
      // 2 %: 101 and 102 make no point, 103 starts a rising leg, 104 extends it, 99 turns it.
      {{100, 101, 102, 103, 104, 99},
       35, 2, 100, 0,
       {"Segment (100, 103)-(100, 104) c1", "Segment (100, 104)-(105, 104) c1", "Segment (105, 104)-(105, 99) c1"}},
      // The time axis: the turn made by bar 6 is drawn at the centre of the slot of bar 5.
      {{100, 101, 102, 103, 104, 99},
       36, 2, 100, 0,
       {"Segment (120.5, 103)-(120.5, 104) c1", "Segment (120.5, 104)-(126.5, 104) c1",
        "Segment (126.5, 104)-(126.5, 99) c1"}},
      // By width 3: a move back of exactly 3 is no turn, 3.5 is.
      {{100, 102, 104, 101, 100.5f},
       35, 2, 3, 1,
       {"Segment (100, 104)-(105, 104) c1", "Segment (105, 104)-(105, 100.5) c1"}},
  };
  for (const Case& k : cases) {
    w.PicChart.Cls();
    LoadList(k.closes);
    DrawKagiChart(c, s, w, k.number, k.percent, k.width, k.mode);
    EXPECT_EQ(Chart(), k.ops) << k.number << " mode " << k.mode;
  }
}

TEST_F(AltCharts, KagiRecoversFromAnEmptyBar) {
  // A fall to an empty bar makes a point at 0; the next close is a rise of unbounded percentage.
  LoadList({100, 0, 100});
  DrawKagiChart(c, s, w, 35, 2, 100, 0);
  EXPECT_EQ(Chart(), (std::vector<std::string>{"Segment (100, 0)-(105, 0) c1", "Segment (105, 0)-(105, 100) c1"}));
}

TEST_F(AltCharts, LaggedAverageBars) {
  LoadList({10, 20, 30, 20, 10, 40});
  c.IndicatorValue.fill(7);
  c.ColorIndex = 3;
  DrawLaggedMaBars(c, s, w, p, 3, 4);
  EXPECT_THAT(std::vector<float>(c.IndicatorValue.begin(), c.IndicatorValue.begin() + 9),
              ElementsAre(0, 0, 0, 10, 20, float(70 / 3.0), 20, float(70 / 3.0), 7));
  // Bar 4 is the first that can draw; each mean leaves out its own bar's close.
  EXPECT_EQ(Chart(), (std::vector<std::string>{
                         "Segment (118, 20)-(123, 20) c6", "Segment (120.5, 20)-(120.5, 20) c6",
                         "Segment (124, 23.33333)-(129, 23.33333) c0", "Segment (126.5, 23.33333)-(126.5, 10) c0",
                         "Segment (130, 20)-(135, 20) c12", "Segment (132.5, 20)-(132.5, 40) c12"}));
  EXPECT_EQ(c.ColorIndex, 12);
  EXPECT_EQ(c.PriceTop, 42);
  EXPECT_EQ(w.PicChart.CurrentScale(), (PictureScale{0, 42, 700, -32.5}));

  // A bar followed by a split bar draws nothing; the price kind picks the stem's end.
  w.PicChart.Cls();
  s.SplitPercent[6] = 10;
  s.AdjHigh[4] = 25;
  DrawLaggedMaBars(c, s, w, p, 3, 2);
  EXPECT_EQ(Chart(), (std::vector<std::string>{"Segment (118, 20)-(123, 20) c12", "Segment (120.5, 20)-(120.5, 25) c12",
                                               "Segment (130, 20)-(135, 20) c12", "Segment (132.5, 20)-(132.5, 40) c12"}));
}

}  // namespace
}  // namespace deriza::chart_test

namespace deriza::chart_test {
namespace {

// Geometry and counters at and past their limits: every routine keeps its loops inside the arrays
// (the sanitizer build turns any stray index into a failure).
TEST_F(AltCharts, EveryRoutineStaysInsideTheArraysWhateverTheGeometry) {
  LoadCloses(300, [](int i) { return float(100 + i % 17); });
  struct Case {
    int16_t firstShown, barWidth;
    float firstBar, lastBar, param;
  };
  const Case cases[] = {{-5, 5, 1, 300, 3}, {0, 0, 0, 300, 400}, {300, 5, 300, 300, -2}, {400, 5, 1, 0, 1e9f},
                        {1, 5, 301, 1, 0}};
  Line v{};
  v.fill(50);
  Series sv{};
  sv.fill(50);
  for (const Case& k : cases) {
    c.FirstShownBar = k.firstShown, c.BarWidth = k.barWidth;
    s.FirstBar = k.firstBar, s.LastBar = k.lastBar;
    for (auto& column : c.IndicatorParam) column.fill(k.param);
    for (int yScale : {0, 1}) {
      p.chkYScale.Value = yScale;
      DrawRenkoChart(c, s, w, k.param);
      DrawThreeLineBreak(c, s, w, 34);
      DrawKagiChart(c, s, w, 36, k.param, k.param, 0);
      DrawLaggedMaBars(c, s, w, p, k.param, 1);
      DrawDerivedCandles(c, s, w, p, 64, s.AdjOpen, s.AdjHigh, s.AdjLow, s.AdjClose);
      DrawCandleChart(c, s, w, p, f, l);
      DrawVolumeBars(c, s, w, p, f, l);
      DrawIndicatorLine(c, s, w, k.param, v);
      DrawPriceLineAhead(c, s, w, 40, k.param, v, 1);
      DrawPriceOverlay(c, s, w, p, 102, sv, k.param);
      DrawMeanSigmaLines(c, s, w, v);
      DrawSpreadBars(c, s, w, k.param, sv, sv);
      DrawVolumeAtPrice(c, s, w);
      float top = 0, bottom = 0;
      GetSeriesRange(c, s, p, top, bottom, v, k.param);
      DrawDateAxis(c, s, w, 1, 0);
    }
  }
  SUCCEED();
}

}  // namespace
}  // namespace deriza::chart_test
