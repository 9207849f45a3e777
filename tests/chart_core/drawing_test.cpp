// Candles, indicator and price lines, line chart, price overlay, volume pane, reference lines, volume at
// price and spread bars.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "chart/drawing.h"
#include "support/chart_host.h"

namespace deriza::chart_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Feeds small hand-made price and volume series to the chart drawing functions and compares the
// operations recorded by the panes with expected text or coordinates. A test fills the bar store,
// sets the chart state and controls, calls one drawing function, then reads the pane back. In the
// default geometry bar i starts at x = 100 + 6 * (i - 1) and its centre lies 2.5 further right, so
// an expected x names its bar. The running colour index lives in the chart state and carries over
// from one call to the next, as recorded operations do until a pane is cleared. Cases that share a
// pane therefore clear it, or rely on a drawing function that does so itself.
class Drawing : public ChartTest {};

// The x1 of every operation of a kind.
std::vector<double> Xs(const PictureBox& pane, DrawOpKind kind) {
  // A candle box begins at its bar's slot, a line segment at the centre of the bar it leaves. The
  // x1 values alone thus tell which bars were drawn and which were passed over.
  std::vector<double> xs;
  for (const DrawOp& op : pane.Ops())
    if (op.Kind == kind) xs.push_back(op.X1);
  return xs;
}

// A close above the open gives a hollow body, so its wick comes in two pieces that stop at the
// body's edges. A close below or equal to the open gives one wick from high to low, and the filled
// body must follow it to cover the middle part.
TEST_F(Drawing, CandleRule) {
  struct Case {
    Bar bar;
    std::vector<std::string> ops;
  };
  const Case cases[] = {
      {{100, 110, 95, 105},
       {"Box (100, 100)-(105, 105) c12", "Segment (102.5, 110)-(102.5, 105) c12",
        "Segment (102.5, 100)-(102.5, 95) c12"}},
      {{105, 110, 95, 100},
       {"Box (100, 105)-(105, 100) c0", "Segment (102.5, 110)-(102.5, 95) c0", "FilledBox (100, 105)-(105, 100) c0"}},
      {{100, 110, 95, 100},
       {"Box (100, 100)-(105, 100) c0", "Segment (102.5, 110)-(102.5, 95) c0", "FilledBox (100, 100)-(105, 100) c0"}},
  };
  for (const Case& k : cases) {
    // The whole operation list is compared, so the previous case's candle has to be gone.
    w.PicChart.Cls();
    Load({k.bar});
    DrawCandlesNoGrid(c, s, w, p);  // no dates: the axis draws nothing
    EXPECT_EQ(Ops(w.PicChart), k.ops) << k.bar.O << " " << k.bar.C;
  }
}

// The two candle functions have different ideas of an empty bar. The first passes over a bar
// without high and low but draws one without an open; the second does the reverse.
TEST_F(Drawing, CandleChartsSkipTheirOwnEmptyBars) {
  // Bar 2 has no open, bar 3 no high and low.
  Load({{100, 110, 95, 105}, {0, 110, 95, 105}, {100, 0, 0, 105}});
  DrawCandlesNoGrid(c, s, w, p);
  // Slots 100 and 106 are bars 1 and 2. Bar 3, at 112, is left out although it has an open and a
  // close.
  EXPECT_EQ(Xs(w.PicChart, DrawOpKind::Box), (std::vector<double>{100, 106}));

  w.PicChart.Cls();
  DrawDerivedCandles(c, s, w, p, 69, s.AdjOpen, s.AdjHigh, s.AdjLow, s.AdjClose);
  // Now bar 2, at 106, is missing for its zero open, while bar 3 is drawn with its zero high and
  // low.
  EXPECT_EQ(Xs(w.PicChart, DrawOpKind::Box), (std::vector<double>{100, 112}));
  // Every bar's series are kept, drawn or not.
  EXPECT_EQ(c.ShownOpen[2], 0);
  EXPECT_EQ(c.ShownHigh[3], 0);
  EXPECT_EQ(c.ShownClose[2], 105);
}

TEST_F(Drawing, DerivedCandlesByNumber) {
  Load({{100, 110, 95, 105}, {105, 112, 99, 101}, {101, 108, 100, 107}, {107, 109, 102, 104}});
  s.BarDate[1] = 50131, s.BarDate[2] = 50201;  // a month line at bar 2
  // With a period of 2 and FirstBar 1, the first averaged candle is bar 1 + 2 = 3, whose slot
  // starts at 100 + 2 * 6 = 112.
  c.IndicatorParam[0][64] = 2;
  struct Case {
    float id;
    std::vector<std::string> candleOps;  // boxes, filled boxes and solid segments
  };
  const Case cases[] = {
      {41,
       {"Box (100, 100)-(105, 105) c0", "Segment (102.5, 110)-(102.5, 105) c0", "Segment (102.5, 100)-(102.5, 95) c0",
        "Box (106, 105)-(111, 101) c0", "Segment (108.5, 112)-(108.5, 99) c0", "FilledBox (106, 105)-(111, 101) c0",
        "Box (112, 101)-(117, 107) c0", "Segment (114.5, 108)-(114.5, 107) c0", "Segment (114.5, 101)-(114.5, 100) c0",
        "Box (118, 107)-(123, 104) c0", "Segment (120.5, 109)-(120.5, 102) c0", "FilledBox (118, 107)-(123, 104) c0"}},
      // The averaged candles start a period after FirstBar.
      {64,
       {"Box (112, 101)-(117, 107) c12", "Segment (114.5, 108)-(114.5, 107) c12",
        "Segment (114.5, 101)-(114.5, 100) c12", "Box (118, 107)-(123, 104) c0", "Segment (120.5, 109)-(120.5, 102) c0",
        "FilledBox (118, 107)-(123, 104) c0"}},
      // High-low bars with a close tick, in the running colour.
      {95,
       {"Segment (102.5, 110)-(102.5, 95) c4", "Segment (102.5, 105)-(105, 105) c4",
        "Segment (108.5, 112)-(108.5, 99) c4", "Segment (108.5, 101)-(111, 101) c4",
        "Segment (114.5, 108)-(114.5, 100) c4", "Segment (114.5, 107)-(117, 107) c4",
        "Segment (120.5, 109)-(120.5, 102) c4", "Segment (120.5, 104)-(123, 104) c4"}},
      // The break, Kagi and Renko charts get the scale and grid only.
      {35, {}},
  };
  for (const Case& k : cases) {
    // Set again for each case, because a drawn chart moves the index on by one. The high-low bars
    // of 95 show that the step comes before drawing: they are in c4, not c3.
    c.ColorIndex = 3;
    DrawDerivedCandles(c, s, w, p, k.id, s.AdjOpen, s.AdjHigh, s.AdjLow, s.AdjClose);
    std::vector<std::string> candles;
    // Dropping text and dotted lines removes the grid and the month line, which leaves the
    // candles. There is no clearing in this loop: the drawing function does it, or case 35 would
    // still find the bars of case 95.
    for (const DrawOp& op : w.PicChart.Ops())
      if (op.Kind != DrawOpKind::Text && op.Style == DrawStyle::Solid) candles.push_back(Describe(op));
    EXPECT_EQ(candles, k.candleOps) << k.id;
    const bool full = k.id != 35;
    EXPECT_EQ(c.ColorIndex, full ? 4 : 3) << k.id;
    EXPECT_EQ(Ops(w.PicCalender).size(), full ? 1u : 0u) << k.id;  // the month number of the axis
    // The top is the highest high plus 5 percent, 112 * 1.05 = 117.6, even for 35, which draws no
    // candles. For 64 the drawn bars 3 and 4 reach only 109, so the range takes in bar 2 although
    // no candle is drawn there.
    EXPECT_EQ(w.PicChart.CurrentScale().Top, float(112 * 1.05)) << k.id;
  }
}

TEST_F(Drawing, DerivedCandlesClearUnlessOverlaid) {
  Load({{100, 110, 95, 105}});
  // A mark in each pane stands for an earlier chart. If it is still the first operation
  // afterwards, the pane was not cleared.
  w.PicChart.Line(0, 0, 1, 1, Palette16(5));
  w.PicCalender.Line(0, 0, 1, 1, Palette16(5));
  p.chkKasane.Value = 1;
  DrawDerivedCandles(c, s, w, p, 69, s.AdjOpen, s.AdjHigh, s.AdjLow, s.AdjClose);
  EXPECT_EQ(Ops(w.PicChart).front(), "Segment (0, 0)-(1, 1) c5");
  EXPECT_EQ(Ops(w.PicCalender).front(), "Segment (0, 0)-(1, 1) c5");
  p.chkKasane.Value = 0;
  DrawDerivedCandles(c, s, w, p, 69, s.AdjOpen, s.AdjHigh, s.AdjLow, s.AdjClose);
  EXPECT_THAT(Ops(w.PicChart), Not(Contains("Segment (0, 0)-(1, 1) c5")));
  // The strip ends up quite empty, not just without the mark, because the only bar has no date and
  // the axis adds nothing.
  EXPECT_THAT(Ops(w.PicCalender), IsEmpty());
}

TEST_F(Drawing, DerivedCandlesKeepTheScaleWhileTicked) {
  Load({{100, 110, 95, 105}});
  p.chkScale.Value = 1;
  // Bounds far from the bar's own range, which would put the top at 110 * 1.05 = 115.5. The
  // scale's last member is bottom minus top, 50 - 200 = -150.
  c.PriceTop = 200, c.PriceBottom = 50;
  DrawDerivedCandles(c, s, w, p, 69, s.AdjOpen, s.AdjHigh, s.AdjLow, s.AdjClose);
  EXPECT_EQ(w.PicChart.CurrentScale(), (PictureScale{0, 200, 700, -150}));
  EXPECT_EQ(c.PriceTop, 200);
}

TEST_F(Drawing, IndicatorLineStartsAfterItsWarmUpAndBreaksAtUnjoinedPoints) {
  LoadCloses(30, [](int) { return 100.0f; });
  Line v{};
  for (int i = 1; i <= 30; ++i) v[size_t(i)] = float(i);
  // A value this large counts as no point, so both the segment into bar 20 and the one out of it
  // disappear.
  v[20] = 3e9f;
  // 13 is the last colour index, so the next line wraps round to 0.
  c.ColorIndex = 13;
  DrawIndicatorLine(c, s, w, 14, v);
  const auto segments = Ops(w.PicShihyo, DrawOpKind::Segment);
  // A segment joins bar i to bar i + 1. Bars 14 to 29 would give 16 segments, and the two that
  // touch bar 20 are missing. The first one starts at 100 + 13 * 6 + 2.5 = 180.5.
  ASSERT_EQ(segments.size(), 14u);  // bars 14..29 but for the two segments at bar 20
  EXPECT_EQ(segments.front(), "Segment (180.5, 14)-(186.5, 15) c0");
  EXPECT_EQ(segments[4], "Segment (204.5, 18)-(210.5, 19) c0");
  EXPECT_EQ(segments[5], "Segment (222.5, 21)-(228.5, 22) c0");
  EXPECT_EQ(c.ColorIndex, 0);

  // The warm-up counts from the first traded bar; empty bars draw nothing; zeros are joined.
  w.PicShihyo.Cls();
  // With bars 1 to 4 empty, the first traded bar is 5 and the warm-up of 14 ends at bar 5 + 13 =
  // 18, centre 204.5.
  for (int i = 1; i <= 4; ++i) s.RawClose[size_t(i)] = 0;
  s.RawClose[25] = 0;
  v[20] = 0;
  DrawIndicatorLine(c, s, w, 14, v);
  // Only the bar a segment starts from is tested for a close: 240.5 (bar 24 to 25) is drawn, 246.5
  // (bar 25 to 26) is not. The zero at bar 20 is a normal point here, so 210.5 and 216.5 are
  // present.
  EXPECT_EQ(Xs(w.PicShihyo, DrawOpKind::Segment),
            (std::vector<double>{204.5, 210.5, 216.5, 222.5, 228.5, 234.5, 240.5, 252.5, 258.5, 264.5, 270.5}));
  EXPECT_EQ(Ops(w.PicShihyo).front(), "Segment (204.5, 18)-(210.5, 19) c1");

  w.PicShihyo.Cls();
  DrawIndicatorLineSkipZero(c, s, w, 14, v);  // from the first traded bar, zeros left out
  EXPECT_EQ(Xs(w.PicShihyo, DrawOpKind::Segment).front(), 126.5);
  // Bars 5 to 29 would give 25 segments. The empty bar 25 takes away one and the zero at bar 20
  // two, which leaves 22.
  EXPECT_EQ(Xs(w.PicShihyo, DrawOpKind::Segment).size(), 22u);
}

TEST_F(Drawing, PriceLinesBreakBeforeSplitsAndStartFromTheirFirstValue) {
  LoadCloses(150, [](int) { return 100.0f; });
  s.SplitPercent[120] = 10;
  Series v{};
  // The first value is at bar 3. Number 43 waits for its period of 5 from there and starts at bar
  // 3 + 5 - 1 = 7; 45 and 46 start at bar 3 itself.
  for (int i = 3; i <= 150; ++i) v[size_t(i)] = float(i);
  struct Case {
    float id;
    double firstX;
  };
  const Case cases[] = {{43, Centre(7)}, {45, Centre(3)}, {46, Centre(3)}};
  for (const Case& k : cases) {
    w.PicChart.Cls();
    DrawPriceLine(c, s, w, k.id, 5, v, 11);
    const auto xs = Xs(w.PicChart, DrawOpKind::Segment);
    EXPECT_EQ(xs.front(), k.firstX) << k.id;
    EXPECT_EQ(xs.back(), Centre(149)) << k.id;
    // The split at bar 120 removes the segment from 119 to 120, and the line goes on from 120.
    EXPECT_THAT(xs, Not(Contains(Centre(119)))) << k.id;
    EXPECT_THAT(xs, Contains(Centre(120))) << k.id;
    EXPECT_EQ(Ops(w.PicChart).front().substr(Ops(w.PicChart).front().size() - 3), "c11");
  }
}

TEST_F(Drawing, PriceLineAheadRunsPastLastBarWithoutTests) {
  LoadCloses(250, [](int) { return 100.0f; });
  Line v{};
  // Values run well past the expected end, so it is the function that stops the line at bar 250 +
  // 20 - 1 = 269, not the data.
  for (int i = 1; i <= 400; ++i) v[size_t(i)] = float(i);
  s.SplitPercent[260] = 10;  // past LastBar a split does not break the line
  DrawPriceLineAhead(c, s, w, 40, 20, v, 2);
  const auto segments = Ops(w.PicChart, DrawOpKind::Segment);
  EXPECT_EQ(segments.front(), "Segment (216.5, 20)-(222.5, 21) c2");
  EXPECT_EQ(segments.back(), "Segment (1710.5, 269)-(1716.5, 270) c2");
  EXPECT_EQ(segments.size(), 250u);  // bars 20..269
}

TEST_F(Drawing, LineChartOnTheKeptScaleWithItsGridInTheRunningColour) {
  LoadCloses(3, [](int i) { return float(1000 + 100 * i); });
  s.SplitPercent[3] = 5;
  p.chkScale.Value = 1;
  // Both bounds differ from what the closes of 1100 to 1300 would give, so the scale shows that
  // these were kept. The index moves from 4 to 5 before the grid, and the grid and the line share
  // that colour.
  c.PriceTop = 1500, c.PriceBottom = 900;
  c.ColorIndex = 4;
  Series v{};
  v[1] = 1100, v[2] = 1200, v[3] = 1300;
  DrawLineChart(c, s, w, p, 98, v);
  EXPECT_EQ(w.PicChart.CurrentScale(), (PictureScale{0, 1500, 700, -600}));
  EXPECT_THAT(Ops(w.PicChart), Contains("Segment (100, 1000)-(700, 1000) c5 dot"));
  // The split at bar 3 leaves only the segment from bar 1 to bar 2.
  EXPECT_EQ(Ops(w.PicChart).back(), "Segment (102.5, 1100)-(108.5, 1200) c5");
  EXPECT_EQ(c.ColorIndex, 5);
}

TEST_F(Drawing, PriceChannelOverlay) {
  // Adjusted highs rise by 10 a bar; the lows lie above 99999, so the lower band stays at 99999.
  Load({{1, 110, 200000, 1}, {1, 120, 200001, 1}, {1, 130, 200002, 1}, {1, 140, 200003, 1}, {1, 150, 200004, 1}});
  c.IndicatorParam[0][102] = 3;
  // The index wraps from 13 to 0. The lower band takes that colour and the upper band the one
  // after it, c1.
  c.ColorIndex = 13;
  Series v{};
  v[1] = 0;
  DrawPriceOverlay(c, s, w, p, 102, v, 0);
  EXPECT_EQ(c.ColorIndex, 0);
  EXPECT_EQ(v[2], 0);
  // The series receives the channel's width, upper minus lower band. Bar 3 is the first with three
  // highs (110, 120, 130), so bar 2 keeps its 0 and the bands start at bar 3, centre 114.5.
  EXPECT_EQ(v[3], 130 - 99999.0f);
  EXPECT_EQ(v[5], 150 - 99999.0f);
  EXPECT_EQ(c.PriceTop, 150 * 1.05f);
  const auto segments = Ops(w.PicChart, DrawOpKind::Segment);
  std::vector<std::string> solid;
  for (const DrawOp& op : w.PicChart.Ops())
    if (op.Kind == DrawOpKind::Segment && op.Style == DrawStyle::Solid) solid.push_back(Describe(op));
  EXPECT_THAT(solid, ElementsAre("Segment (114.5, 130)-(120.5, 140) c1", "Segment (114.5, 99999)-(120.5, 99999) c0",
                                 "Segment (120.5, 140)-(126.5, 150) c1",
                                 "Segment (120.5, 99999)-(126.5, 99999) c0"));
}

TEST_F(Drawing, PriceOverlayLiesOnTheChartBeforeItShiftedByBodyWidths) {
  LoadCloses(4, [](int i) { return float(100 + i); });
  // Body and gap are chosen so that a shift by bodies differs from one by slots. Bar 3 has its
  // centre at 100 + 2 * 8 + 3 = 119; two bodies of 6 bring it to 131, where two slots of 8 would
  // give 135.
  c.BarWidth = 6, c.BarGap = 2;
  c.PriceTop = 300, c.PriceBottom = 10;
  p.chkScale.Value = 0;
  Series v = s.RawClose;
  DrawPriceOverlay(c, s, w, p, 97, v, 2);
  // The scale box is not ticked, yet the bounds already in the chart state are used, so the
  // overlay matches the chart beneath it.
  EXPECT_EQ(w.PicChart.CurrentScale(), (PictureScale{0, 300, 700, -290}));
  EXPECT_EQ(Ops(w.PicChart).back(), "Segment (131, 103)-(139, 104) c1");

  // 39 and 91 wait for their period from the first traded bar.
  w.PicChart.Cls();
  c.IndicatorParam[0][91] = 3;
  DrawPriceOverlay(c, s, w, p, 91, v, 0);
  std::vector<std::string> solid;
  for (const DrawOp& op : w.PicChart.Ops())
    if (op.Kind == DrawOpKind::Segment && op.Style == DrawStyle::Solid) solid.push_back(Describe(op));
  // A period of 3 from bar 1 makes bar 3 the first point, and with four bars only the segment from
  // 3 to 4 is left.
  EXPECT_THAT(solid, ElementsAre("Segment (119, 103)-(127, 104) c2"));
}

TEST_F(Drawing, VolumePaneScaleAndGuides) {
  struct Case {
    float code;
    double top;
  };
  // The two codes differ only in the headroom: 1301 gets 10 percent above the largest volume, 1004
  // none. The guides and bars are the same for both.
  for (const Case& k : {Case{1301, 34 * 1.1}, Case{1004, 34}}) {
    w.PicShihyo.Cls();
    Load({{1, 1, 1, 1, 340}, {1, 1, 1, 1, 100}});
    s.StockCode = k.code;
    DrawVolumeBars(c, s, w, p, f, l);
    EXPECT_EQ(w.PicShihyo.CurrentScale(), (PictureScale{0, k.top, 700, -k.top})) << k.code;
    // The pane's y is a tenth of the volume, while labels show the full volume. The largest bar,
    // 340, is 34 high; its leading digit in units of 10 gives 30, then come its half, three
    // quarters and quarter, and last the unit 10.
    EXPECT_THAT(Ops(w.PicShihyo, DrawOpKind::Text),
                ElementsAre("Text ' 300' (0, 30) c0", "Text ' 150' (0, 15) c0", "Text ' 225' (0, 22.5) c0",
                            "Text ' 75' (0, 7.5) c0", "Text ' 100' (0, 10) c0"))
        << k.code;
    EXPECT_THAT(Ops(w.PicShihyo, DrawOpKind::Box),
                ElementsAre("Box (100, 0)-(105, 34) c9", "Box (106, 0)-(111, 10) c9"));
    // The state keeps the range in full volume, not in the tenths of the pane's scale.
    EXPECT_EQ(c.ShihyoTop, 340);
    EXPECT_EQ(c.ShihyoBottom, 0);
  }
}

TEST_F(Drawing, VolumeGuideLevelsFromTheBaseLevel) {
  struct Case {
    double volume;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {1234567, {" 1000000", " 500000", " 750000", " 250000", " 1000000"}},
      {80, {" 80", " 40", " 60", " 50", " 10"}},  // B = 8: the small-volume row
  };
  for (const Case& k : cases) {
    w.PicShihyo.Cls();
    Load({{1, 1, 1, 1, k.volume}});
    DrawVolumeBars(c, s, w, p, f, l);
    std::vector<std::string> labels;
    for (const DrawOp& op : w.PicShihyo.Ops())
      if (op.Kind == DrawOpKind::Text) labels.push_back(op.Text);
    EXPECT_EQ(labels, k.labels) << k.volume;
  }
}

// Monthly volumes of an index pass 2^31 tenths: the base level and its guide levels stay whole and
// positive far beyond it.
TEST_F(Drawing, VolumeGuideLevelsOfVolumesBeyond32Bits) {
  using Labels = std::vector<std::string>;
  // 2147483646 / 10000000 is 214.7, rounded to 215 units. The other levels are its half, three
  // quarters and quarter, then the unit itself.
  const std::vector<double> units215 = {2150000000, 1075000000, 1612500000, 537500000, 10000000};
  // The odd last digit of 5.375001E+09 comes from 32-bit rounding: 537500000 is held as 537500032,
  // and ten times that rounds to 5375000576.
  const Labels labels215 = {" 2.15E+10", " 1.075E+10", " 1.6125E+10", " 5.375001E+09", " 1E+08"};
  const std::vector<double> units417 = {4170000000, 2085000000, 3127500000, 1042500000, 10000000};
  const Labels labels417 = {" 4.17E+10", " 2.085E+10", " 3.1275E+10", " 1.0425E+10", " 1E+08"};
  // The unit stays at 10000000 however large the volume is, so this case counts 2000 of them.
  const std::vector<double> units2000 = {2e10, 1e10, 1.5e10, 5e9, 10000000};
  const Labels labels2000 = {" 2E+11", " 1E+11", " 1.5E+11", " 5E+10", " 1E+08"};
  struct Case {
    float code;
    double volume;
    double top;
    std::vector<double> levels;  // L1 .. L5, stored as 32-bit values
    Labels labels;
  };
  const Case cases[] = {
      // B = 2 x 2085373500 = 4170747000, unit 10000000; and the same B without the halving.
      {1004, 41707470000, 4170747000, units417, labels417},
      {1301, 41707470000, 4170747000 * 1.1, units417, labels417},
      // B = 2 x 1e10: 2000 units.
      {1001, 2e11, 2e10, units2000, labels2000},
      // B = 2147483646, just inside 32 bits, and B = 2147483650, just past it: 215 units either way.
      {1002, 21474836460, 2147483646, units215, labels215},
      {1002, 21474836500, 2147483650, units215, labels215},
  };
  for (const Case& k : cases) {
    w.PicShihyo.Cls();
    Load({{1, 1, 1, 1, k.volume}});
    s.StockCode = k.code;
    DrawVolumeBars(c, s, w, p, f, l);
    EXPECT_EQ(w.PicShihyo.CurrentScale(), (PictureScale{0, k.top, 700, -k.top})) << k.volume;
    std::vector<double> levels, expected;
    Labels labels;
    for (const DrawOp& op : w.PicShihyo.Ops()) {
      // The guides are the dotted segments, and their y is the level in tenths of the volume.
      if (op.Kind == DrawOpKind::Segment && op.Style == DrawStyle::Dot) levels.push_back(op.Y1);
      if (op.Kind == DrawOpKind::Text) labels.push_back(op.Text);
    }
    // Narrowed to 32 bits first, because the recorded levels have passed through that type and a
    // plain double such as 537500000 would not compare equal.
    for (double y : k.levels) expected.push_back(float(y));
    EXPECT_EQ(levels, expected) << k.volume;
    EXPECT_EQ(labels, k.labels) << k.volume;
  }
}

TEST_F(Drawing, VolumePaneMarksTheMyFundVolumeBoundsOnWeeklyBars) {
  Load({{1, 1, 1, 1, 40000}});
  s.StockCode = 1301;
  s.BarPeriod = PeriodWeekly;
  f.MyFundMode = 1;
  // Weekly bars multiply the bounds by 5: 2000 becomes 10000, drawn at y 1000, and 100 becomes
  // 500, drawn at y 50.
  f.MyFund[2].VolumeHigh = 2000;
  f.MyFund[2].VolumeLow = 100;
  form.lstIndexDisp.AddItem("a"), form.lstIndexDisp.AddItem("b");
  // The list counts from 0 and the fund entries from 1, so selection 1 reads entry 2.
  form.lstIndexDisp.SetListIndex(1);
  DrawVolumeBars(c, s, w, p, f, l);
  const auto ops = Ops(w.PicShihyo);
  EXPECT_THAT(ops, Contains("Text '<UP>10000' (100, 1000) c0"));
  EXPECT_THAT(ops, Contains("Segment (0, 1000)-(700, 1000) c0"));
  EXPECT_THAT(ops, Contains("Text '<DOWN>500' (100, 50) c0"));
  for (const DrawOp& op : w.PicShihyo.Ops()) {
    if (op.Kind == DrawOpKind::Text && op.Text[0] == '<') {
      EXPECT_TRUE(op.Font.Bold) << op.Text;
    }
  }
  // Bold applies to the mark texts only and is switched off again, while the pane's ForeColor is
  // left at colour 9.
  EXPECT_FALSE(w.PicShihyo.Font.Bold);
  EXPECT_EQ(w.PicShihyo.ForeColor, Palette16(9));

  // Outside my-fund mode the list's selection is not read.
  w.PicShihyo.Cls();
  f.MyFundMode = 0;
  DrawVolumeBars(c, s, w, p, f, l);
  EXPECT_THAT(Ops(w.PicShihyo), Not(Contains("Text '<UP>10000' (100, 1000) c0")));
}

TEST_F(Drawing, CandleChartFindsTheMyFundEntryBar) {
  // Every bar closes above its open and so has a hollow body. The only filled box that can appear
  // is the entry mark.
  Load({{100, 110, 95, 105}, {100, 110, 95, 105}, {100, 110, 95, 105}, {100, 110, 95, 105}, {100, 110, 95, 105}});
  const int32_t dates2005[] = {20050104, 20050105, 20050106, 20050107, 20050111};
  const int32_t dates1975[] = {19750101, 19750102, 19750103, 19750106, 19750107};
  struct Case {
    int16_t period;
    bool seventies;
    float entryDate;
    int bar;  // 0: no marks
  };
  const Case cases[] = {
      {PeriodDaily, false, 50106, 3},   {PeriodDaily, false, 50108, 5},  // the first bar on or after the date
      {PeriodWeekly, false, 50108, 5},  {PeriodMonthly, false, 50108, 4},  // monthly: one bar earlier
      {PeriodDaily, false, 50112, 0},   {PeriodDaily, false, 0, 0},
      {PeriodDaily, true, 750102, 2},   // above 750100: the 1900s
      {PeriodDaily, true, 750100, 0},   // 750100 and below: the 2000s
  };
  f.MyFundMode = 1;
  form.lstIndexDisp.AddItem("a");
  form.lstIndexDisp.SetListIndex(0);
  for (const Case& k : cases) {
    w.PicChart.Cls();
    s.BarPeriod = k.period;
    // Entry dates have no century, full bar dates do: 50106 is matched with 20050106 at bar 3.
    // 750100 is read as 20750100, later than every bar, and gives no mark.
    for (int i = 0; i < 5; ++i) s.BarDateFull[size_t(i) + 1] = (k.seventies ? dates1975 : dates2005)[i];
    f.MyFund[1].EntryDate = k.entryDate;
    DrawCandleChart(c, s, w, p, f, l);
    std::vector<double> marked;
    for (const DrawOp& op : w.PicChart.Ops())
      if (op.Kind == DrawOpKind::FilledBox && op.Colour == Palette16(9)) marked.push_back(op.X1);
    EXPECT_EQ(marked, k.bar ? std::vector<double>{SlotX(k.bar)} : std::vector<double>{})
        << k.entryDate << " period " << k.period;
  }
}

TEST_F(Drawing, CandleChartEntryMarks) {
  // Label widths are turned into chart units through the pane's size. At one unit per pixel the
  // eight characters of the date take 64, so the label starts at 106 - 64 = 42 and ends where bar
  // 2 begins.
  SizePricePane();
  Load({{100, 110, 95, 105}, {105, 112, 99, 101}});
  s.BarDateFull[1] = 20050104, s.BarDateFull[2] = 20050105;
  f.MyFundMode = 1;
  f.MyFund[1] = {1301, 50105, 104, 0, 0, 111, 96, 0, 0, 0};
  form.lstIndexDisp.AddItem("a");
  form.lstIndexDisp.SetListIndex(0);
  DrawCandleChart(c, s, w, p, f, l);
  const float top = 112 * 1.05f, bottom = 95 * 0.95f;
  const auto ops = Ops(w.PicChart);
  // Bar 2 is the last bar, so everything recorded after its body belongs to the marks. The body is
  // filled once more in c9 at the very end, over the vertical line.
  const auto it = std::find(ops.begin(), ops.end(), "FilledBox (106, 105)-(111, 101) c0");  // bar 2's body
  ASSERT_NE(it, ops.end());
  EXPECT_EQ(std::vector<std::string>(it + 1, ops.end()),
            (std::vector<std::string>{
                "Text '05/01/05' (42, " + Num(top) + ") c0",
                "Segment (108.5, " + Num(top) + ")-(108.5, " + Num(bottom) + ") c9",
                "Text '<BUY>104' (100, 104) c0",
                "Segment (0, 104)-(700, 104) c13",
                "Text '<UP>111' (100, 111) c0",
                "Segment (0, 111)-(700, 111) c9",
                "Text '<DOWN>96' (100, 96) c0",
                "Segment (0, 96)-(700, 96) c9",
                "FilledBox (106, 105)-(111, 101) c9",
            }));
  EXPECT_FALSE(w.PicChart.Font.Bold);
  EXPECT_EQ(w.PicChart.ForeColor, Palette16(0));
}

TEST_F(Drawing, MeanSigmaLines) {
  LoadCloses(3, [](int) { return 1.0f; });
  Line v{};
  v[1] = 10, v[2] = 20, v[3] = 30;
  v[4] = 1000;  // after LastBar: not counted
  DrawMeanSigmaLines(c, s, w, v);
  std::vector<std::string> labels;
  for (const DrawOp& op : w.PicShihyo.Ops())
    if (op.Kind == DrawOpKind::Text) labels.push_back(op.Text);
  // The mean is 20 and the deviation divides by the number of bars: sqrt(200 / 3) = 8.165, which
  // gives 28.16 and 11.84. Dividing by one less would give 30 and 10.
  EXPECT_THAT(labels, ElementsAre("28.16", "11.84", "20.0"));
  // Each line is followed by its label, so the third line, the mean, is operation 4.
  EXPECT_EQ(Ops(w.PicShihyo)[4], "Segment (100, 20)-(700, 20) c13");
  EXPECT_EQ(Ops(w.PicShihyo)[5], "Text '20.0' (0, 20) c13");
  EXPECT_EQ(w.PicShihyo.ForeColor, Palette16(0));

  // No bar between FirstBar and LastBar: three lines at 0, no division.
  w.PicShihyo.Cls();
  s.FirstBar = 4;
  DrawMeanSigmaLines(c, s, w, v);
  EXPECT_EQ(Ops(w.PicShihyo)[0], "Segment (100, 0)-(700, 0) c13");
}

TEST_F(Drawing, VolumeAtPriceSumsEachWholeLevel) {
  Load({{1, 1, 1, 100.2f, 100}, {1, 1, 1, 100.9f, 50}, {1, 1, 1, 103.5f, 300}, {1, 1, 1, 110, 999}});
  c.PriceTop = 105.5f, c.PriceBottom = 99.2f;
  c.MaxVolume = 300;
  DrawVolumeAtPrice(c, s, w);
  // Closes are cut to whole prices: 100.2 and 100.9 both add to level 100, making 150, while 110
  // lies above PriceTop. A level with MaxVolume reaches a third of 700, or 233.33, and 150 of 300
  // reaches half that. Levels run from the top down, and those without volume draw nothing.
  EXPECT_THAT(Ops(w.PicChart), ElementsAre("Segment (100, 103)-(333.3333, 103) c9",
                                           "Segment (100, 100)-(216.6667, 100) c9"));
  w.PicChart.Cls();
  // A zero maximum leaves nothing to scale by, so no line is drawn.
  c.MaxVolume = 0;
  DrawVolumeAtPrice(c, s, w);
  EXPECT_THAT(Ops(w.PicChart), IsEmpty());
}

TEST_F(Drawing, SpreadBars) {
  LoadCloses(4, [](int) { return 1.0f; });
  Series a{}, b{};
  a[1] = 10, b[1] = 5;
  a[2] = 5, b[2] = 10;
  a[3] = 40000, b[3] = 1;
  a[4] = 7, b[4] = 7;
  DrawSpreadBars(c, s, w, 1, a, b);
  // Colour 9 marks a first series above the second; below or equal gives 12. Bar 3, with its value
  // of 40000, is left out altogether, so no segment stands at 114.5.
  EXPECT_THAT(Ops(w.PicShihyo), ElementsAre("Segment (102.5, 10)-(102.5, 5) c9", "Segment (108.5, 5)-(108.5, 10) c12",
                                            "Segment (120.5, 7)-(120.5, 7) c12"));
}

TEST_F(Drawing, HighlightCandlesInOneColourInCopyMode) {
  Load({{100, 110, 95, 105}, {105, 112, 99, 101}, {101, 108, 100, 107}});
  // The pane starts in Xor mode, and the expected texts carry no "xor", so the function has to
  // switch the mode itself. The last two arguments limit the drawing to bar 2, whose outline, wick
  // and filling all take colour 11 instead of the usual c0.
  w.PicChart.DrawMode = DrawMode::Xor;
  DrawHighlightCandles(c, w, s.RawOpen, s.RawHigh, s.RawLow, s.RawClose, 11, 2, 2);
  EXPECT_THAT(Ops(w.PicChart), ElementsAre("Box (106, 105)-(111, 101) c11", "Segment (108.5, 112)-(108.5, 99) c11",
                                           "FilledBox (106, 105)-(111, 101) c11"));
}

}  // namespace
}  // namespace deriza::chart_test
