// The bar-picking tools: where the cursor line starts and what it reads out, the balance searches, the
// equal-days line and the wave targets, on a headless host window.
#include "chart/tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/color.h"
#include "support/chart_host.h"

namespace deriza {
namespace {

// Style number that the prompt and refusal boxes in these tests are compared with.
constexpr int kSystemModalOk = 4096;

// A host with slots 10 wide (bars 4 wide, gaps 6) from bar 1 and 50 bars of flat prices.
struct ToolHost : ChartHost {
  // A bar plus its gap makes a slot of 4 + 6 = 10, and the tests expect bar 1's slot at x = 100.
  // So bar i begins at 100 + (i - FirstShownBar) * 10, and most expected coordinates below derive
  // from that. Volume 10 on each bar lets the balance sums be counted by hand.
  ToolHost() {
    c.BarWidth = 4;
    c.BarGap = 6;
    c.FirstShownBar = 1;
    c.ChartRight = 800;
    c.PriceTop = 200;
    c.PriceBottom = 50;
    c.ShihyoTop = 101;
    c.ShihyoBottom = -1;
    s.LastBar = 50;
    for (int i = 1; i <= 50; ++i) {
      s.RawOpen[i] = 100, s.RawHigh[i] = 110, s.RawLow[i] = 90, s.RawClose[i] = 105;
      s.Volume[i] = 10;
    }
  }
};

int PaletteOf(const DrawOp& op) { return PaletteIndexOf(op.Colour); }

struct PromptCase {
  const char* Name;
  // The four starters share one signature, so a single loop can run them all and compare only the
  // text and the title.
  void (*Start)(ChartState&, const BarStore&, const ChartWindow&, MessageBoxService&);
  const char* Text;
  const char* Title;
};

const PromptCase kPrompts[] = {
    {"balance", StartBalanceCursor, "バランス開始位置にバーを合わせてリターンキーを押して下さい",
     "バランス開始位置決定画面"},
    {"equal days", StartEqualDaysCursor, "対等数値をとる基準日付にバーを移動しリターンキーを押して下さい。",
     "対等数値　基準日付位置決定画面"},
    {"wave", StartWaveCursor, "波動計算させるスタートポイントにバーを移動しリターンキーを押して下さい。",
     "波動計算スータト位置決定画面"},
    {"elapsed days", StartElapsedDaysCursor,
     "経過日数ラインを表示させるスタートポイントにバーを移動しリターンキーを押して下さい。",
     "経過日数ラインスタート位置決定画面"},
};

// XOR drawing lets a second pass over the same line remove it again without repainting the chart.
// That only works if the line is drawn exactly once per pane, hence the check for a single op. The
// pane's mode must be Copy again afterwards, or later drawing would be XORed as well.
TEST(CursorPrompt, EachDrawsTheCursorInXorOnBothPanesAndShowsItsPrompt) {
  for (const PromptCase& pc : kPrompts) {
    SCOPED_TRACE(pc.Name);
    ToolHost h;
    pc.Start(h.c, h.s, h.w, h.messages);
    EXPECT_EQ(h.form.FocusedControl(), &h.form.PicChart);
    const double x = 100 + 49 * 10 + 2;  // LastBar's slot fits: the cursor is on bar 50
    for (auto [pane, bottom, top] : {std::tuple{&h.form.PicChart, 50.0, 200.0}, {&h.form.PicShihyo, -1.0, 101.0}}) {
      ASSERT_EQ(pane->Ops().size(), 1u);
      const DrawOp& op = pane->Ops()[0];
      EXPECT_EQ(op.Kind, DrawOpKind::Segment);
      EXPECT_EQ(op.Mode, DrawMode::Xor);
      EXPECT_EQ(PaletteOf(op), 10);
      EXPECT_EQ(std::tuple(op.X1, op.Y1, op.X2, op.Y2), std::tuple(x, bottom, x, top));
      EXPECT_EQ(pane->DrawMode, DrawMode::Copy);
    }
    // The state keeps the left edge of the slot, 100 + 49 * 10 = 590, while the line itself stands
    // at 592, half a bar width further right.
    EXPECT_EQ(h.c.CursorBar, 50);
    EXPECT_EQ(h.c.CursorX, 590);
    EXPECT_EQ(h.c.CursorXCopy, 590);
    ASSERT_EQ(h.messages.Messages.size(), 1u);
    EXPECT_EQ(h.messages.Messages[0].Text, pc.Text);
    EXPECT_EQ(h.messages.Messages[0].Title, pc.Title);
    EXPECT_EQ(h.messages.Messages[0].Style, kSystemModalOk);
  }
}

TEST(CursorPrompt, GoesToTheLastBarOrTheLastWholeSlotLeftOfTheRightEdge) {
  struct Case {
    int FirstShown;
    float ChartRight;
    int Bar;
  };
  // The slot count is the whole part of (ChartRight - 100) / 10, and LastBar caps the result. With
  // 405 there is room for 30.5 slots, so bar 30. With bar 20 first and an edge at 115, 1.5 slots
  // leave only bar 20. With bar 41 first, 190 slots fit but the series ends at 50.
  const Case cases[] = {
      {1, 601, 50},  // LastBar's slot ends left of the edge
      {1, 600, 50},  // ends exactly at the edge: slot Int(d) = 50 is the same slot
      {1, 405, 30},  // 30.5 slots fit
      {1, 400, 30},
      {20, 115, 20},  // only the first shown slot fits: it reads out FirstShownBar
      {41, 2000, 50},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.ChartRight);
    ToolHost h;
    h.c.FirstShownBar = int16_t(k.FirstShown);
    h.c.ChartRight = k.ChartRight;
    StartWaveCursor(h.c, h.s, h.w, h.messages);
    EXPECT_EQ(h.c.CursorBar, k.Bar);
    // The x is relative to the first shown bar: bar 50 with bar 41 first stands at 100 + 9 * 10 =
    // 190.
    EXPECT_EQ(h.c.CursorX, 100 + (k.Bar - k.FirstShown) * 10);
  }
}

TEST(CursorPrompt, ReadsOutTheCursorBar) {
  ToolHost h;
  h.c.ChartRight = 400;  // bar 30
  h.s.BarDate[30] = 261221;
  h.s.RawOpen[30] = 100.5f, h.s.RawHigh[30] = 112, h.s.RawLow[30] = 99, h.s.RawClose[30] = 101.25f;
  // This volume has more digits than a 32-bit float can hold, which would turn it into 123456792,
  // so the readout also proves that the volume keeps its precision.
  h.s.Volume[30] = 123456789;
  h.c.IndicatorValue[30] = -1.5f;
  StartBalanceCursor(h.c, h.s, h.w, h.messages);
  // Numbers that are not negative carry a leading blank where the sign would stand. The minus of
  // -1.5 takes that place, so no blank follows the last label.
  EXPECT_EQ(h.form.txtBarDisp.Text, " 30:日付 261221始 100.5高 112安 99終 101.25出 123456789指標-1.5");
}

TEST(CursorPrompt, SlotsWithoutRoomNeverReadOutsideTheSeries) {
  ToolHost h;
  // A plain room-over-width count would be -50 / 0 here. The test requires that the starter still
  // comes through to its prompt, without fixing which bar it picks.
  h.c.BarWidth = 0, h.c.BarGap = 0, h.c.ChartRight = 50;  // no slot width, edge left of the bars
  StartBalanceCursor(h.c, h.s, h.w, h.messages);
  EXPECT_EQ(h.messages.Messages.size(), 1u);
}

// ---- Balance searches ----

struct BalanceCase {
  const char* Name;
  int16_t Dir;
  float From, To;
  // Empty when the search runs out of bars; the drawing function must then show the error box
  // instead of a second period.
  std::optional<BarPeriodFound> Found;
};

TEST(VolumeBalance, FindsTheFirstNeighbouringPeriodWithALargerSum) {
  const BalanceCase cases[] = {
      {"forward: an equal sum does not end it", BalanceForward, 10, 12, BarPeriodFound{13, 16}},
      {"backward", 2, 10, 12, BarPeriodFound{6, 9}},
      {"any other direction is backward", 0, 10, 12, BarPeriodFound{6, 9}},
      {"backward from bar 1", 2, 1, 3, std::nullopt},
      {"forward from LastBar", BalanceForward, 48, 50, std::nullopt},
      {"backward runs out", 2, 3, 5, std::nullopt},
      {"From after To: taken in order", BalanceForward, 12, 10, BarPeriodFound{13, 16}},
  };
  for (const BalanceCase& k : cases) {
    SCOPED_TRACE(k.Name);
    ToolHost h;
    // Both bounds go in by reference and come back in ascending order. The direct search below
    // relies on that, since it is given the reordered values.
    float from = k.From, to = k.To;
    FindVolumeBalancePeriod(h.c, h.s, h.w, h.messages, k.Dir, from, to);
    EXPECT_EQ(from, std::min(k.From, k.To));
    EXPECT_EQ(to, std::max(k.From, k.To));
    const auto found = FindVolumeBalance(h.s, k.Dir, int(from), int(to));
    ASSERT_EQ(found.has_value(), k.Found.has_value());
    if (found) {
      EXPECT_EQ(found->From, k.Found->From);
      EXPECT_EQ(found->To, k.Found->To);
      EXPECT_TRUE(h.messages.Messages.empty());
    } else {
      ASSERT_EQ(h.messages.Messages.size(), 1u);
      EXPECT_EQ(h.messages.Messages[0].Text, "集計結果が不足しましたのでやり直して下さい");
      EXPECT_EQ(h.messages.Messages[0].Title, "バランスエラー画面");
      EXPECT_EQ(h.messages.Messages[0].Style, kSystemModalOk);
    }
    // The chosen period in colour 11 always, the found one in colour 10 only when there is one.
    auto drawnIn = [&](int colour) {
      // Collects the starting x of every op in one colour, so that the two periods can be told
      // apart on the same pane.
      std::vector<double> xs;
      for (const DrawOp& op : h.form.PicChart.Ops())
        if (PaletteOf(op) == colour) xs.push_back(op.X1);
      return xs;
    };
    const auto chosen = drawnIn(11);
    ASSERT_FALSE(chosen.empty());
    // The ops may lie anywhere within the period's slots. For bars 10..12 that is from 100 + 9 *
    // 10 = 190 to 100 + 12 * 10 = 220.
    EXPECT_GE(*std::min_element(chosen.begin(), chosen.end()), 100 + (from - 1) * 10);
    EXPECT_LE(*std::max_element(chosen.begin(), chosen.end()), 100 + to * 10);
    const auto foundOps = drawnIn(10);
    EXPECT_EQ(foundOps.empty(), !k.Found.has_value());
    if (k.Found) {
      EXPECT_GE(*std::min_element(foundOps.begin(), foundOps.end()), 100 + (k.Found->From - 1) * 10);
      EXPECT_LE(*std::max_element(foundOps.begin(), foundOps.end()), 100 + k.Found->To * 10);
    }
  }
}

// Near 1e10 neighbouring 32-bit floats lie 1024 apart. Bar 12's 1 and the 10 of each later bar
// would vanish, the sum would stay equal to the chosen one, and no period would be found.
TEST(VolumeBalance, SumsInSixtyFourBits) {
  ToolHost h;
  h.s.Volume[10] = 1e10;
  h.s.Volume[11] = 1e10;
  h.s.Volume[12] = 1;  // lost in a 32-bit sum
  const auto found = FindVolumeBalance(h.s, BalanceForward, 10, 10);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->To, 12);
}

// Unlike the volume search, this one has to round. A wider sum would already exceed 2^24 at bar 12
// and stop there, so the end at bar 13 pins the 32-bit arithmetic. The lows are 0, which makes
// each range equal to its high.
TEST(PriceBalance, SumsRangesInThirtyTwoBits) {
  ToolHost h;
  const float big = 16777216;  // 2^24: adding 1 is lost in a 32-bit sum
  const float high[] = {big, big, 1, 3};
  for (int i = 0; i < 4; ++i) h.s.AdjHigh[10 + i] = high[i], h.s.AdjLow[10 + i] = 0;
  const auto found = FindPriceBalance(h.s, BalanceForward, 66, 10, 10);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->From, 11);
  EXPECT_EQ(found->To, 13);  // 2^24 + 1 stays 2^24; + 3 rounds to 2^24 + 4
}

TEST(PriceBalance, KindSixtySevenSumsCloseChanges) {
  ToolHost h;
  // The first entry is bar 0. Bar 1's change is measured from it, so a backward search that
  // reaches bar 1 reads one element before the first bar.
  const float close[] = {0, 100.5f, 100, 99, 100, 102, 101, 104, 104.5f, 200};
  for (int i = 0; i < 10; ++i) h.s.AdjClose[i] = close[i], h.s.AdjHigh[i] = 1000, h.s.AdjLow[i] = 0;
  // Chosen bars 5..6: |102 - 100| + |101 - 102| = 3.
  auto forward = FindPriceBalance(h.s, BalanceForward, BalanceCloseKind, 5, 6);
  ASSERT_TRUE(forward);
  EXPECT_EQ(forward->To, 8);  // 3 (equal) then 3.5
  // Direction 1 also searches backward, like 0 and 2 in the volume cases. The changes of bars 4, 3
  // and 2 add up to 2.5, below 3, and bar 1's 100.5 ends the search.
  auto backward = FindPriceBalance(h.s, 1, BalanceCloseKind, 5, 6);
  ASSERT_TRUE(backward);
  EXPECT_EQ(backward->From, 1);  // 1, 1, 0.5, then bar 1's change from bar 0
  // Any other kind sums the high-low ranges: one neighbouring bar of 1000 exceeds nothing of 2000.
  auto ranges = FindPriceBalance(h.s, BalanceForward, 66, 5, 6);
  ASSERT_TRUE(ranges);
  // Bars 7 and 8 equal the chosen 2000 and bar 9 makes 3000. The highs of 1000 set above keep this
  // result well apart from the close-change one.
  EXPECT_EQ(ranges->To, 9);
}

TEST(PriceBalance, DrawsAndRefusesLikeTheVolumeSearch) {
  ToolHost h;
  // Reversed bounds on purpose: they must come back in order even though the search then fails,
  // because no bar lies before bar 1.
  float from = 3, to = 1;
  FindPriceBalancePeriod(h.c, h.s, h.w, h.messages, 2, 66, from, to);
  EXPECT_EQ(std::pair(from, to), std::pair(1.0f, 3.0f));
  ASSERT_EQ(h.messages.Messages.size(), 1u);
  EXPECT_EQ(h.messages.Messages[0].Title, "バランスエラー画面");
}

// ---- Equal-days line ----

struct Seg {
  double X1, Y1, X2, Y2;
  friend bool operator==(const Seg&, const Seg&) = default;
};
// Keeps only the line segments, in drawing order, so that the label does not disturb the
// comparison.
std::vector<Seg> Segments(const PictureBox& pane) {
  std::vector<Seg> out;
  for (const DrawOp& op : pane.Ops())
    if (op.Kind == DrawOpKind::Segment) out.push_back({op.X1, op.Y1, op.X2, op.Y2});
  return out;
}

// The span from Base to Cur is repeated beyond Cur: with 3 and 5 the line ends at 5 + (5 - 3) = 7.
// The first line moves the level from 0 to 40, and each tick reaches 10 above and below it.
TEST(EqualDaysLine, RunsFromBaseThroughCurAsFarBeyondAndIsLabelled) {
  ToolHost h;
  h.c.ColorIndex = 2;
  // A different style is set beforehand, so the Solid check below shows that the line does not
  // inherit what the pane was left with.
  h.form.PicShihyo.DrawStyle = DrawStyle::Dot;
  DrawEqualDaysLine(h.c, h.w, h.messages, 99, 5, 3);
  EXPECT_TRUE(h.messages.Messages.empty());
  EXPECT_EQ(h.c.ShihyoTop, 100);
  EXPECT_EQ(h.c.ShihyoBottom, -100);
  EXPECT_EQ(h.form.PicShihyo.CurrentScale(), (PictureScale{0, 100, 800, -200}));
  EXPECT_EQ(h.c.EqualDaysLevel, 40);
  auto c = [&](int bar) { return h.Centre(bar); };
  const std::vector<Seg> expected = {
      {c(3), 40, c(4), 40}, {c(3), 50, c(3), 30},  // base bar with its tick
      {c(4), 40, c(5), 40}, {c(5), 40, c(6), 40}, {c(5), 50, c(5), 30},  // Cur with its tick
      {c(6), 40, c(7), 40}, {c(7), 50, c(7), 30},  // two bars beyond Cur, the end tick
  };
  EXPECT_EQ(Segments(h.form.PicShihyo), expected);
  for (const DrawOp& op : h.form.PicShihyo.Ops()) {
    if (op.Kind != DrawOpKind::Segment) continue;
    EXPECT_EQ(PaletteOf(op), 3);
    EXPECT_EQ(op.Style, DrawStyle::Solid);
  }
  const DrawOp& label = h.form.PicShihyo.Ops().back();
  EXPECT_EQ(label.Kind, DrawOpKind::Text);
  EXPECT_EQ(label.Text, " 3");
  EXPECT_EQ(std::pair(label.X1, label.Y1), std::pair(c(7), 40.0));
}

// The end still follows from the true base, 5 + (5 - 3) = 7, although bar 3 is off the pane. Only
// the piece and the tick that start at bar 3 drop out.
TEST(EqualDaysLine, LeavesOutBarsLeftOfThePane) {
  ToolHost h;
  h.c.FirstShownBar = 4;
  h.c.ColorIndex = 13;
  DrawEqualDaysLine(h.c, h.w, h.messages, 0, 5, 3);
  auto c = [&](int bar) { return h.Centre(bar); };
  const std::vector<Seg> expected = {{c(4), 40, c(5), 40}, {c(5), 40, c(6), 40}, {c(5), 50, c(5), 30},
                                     {c(6), 40, c(7), 40}, {c(7), 50, c(7), 30}};
  EXPECT_EQ(Segments(h.form.PicShihyo), expected);
  EXPECT_EQ(PaletteOf(h.form.PicShihyo.Ops()[0]), 0);  // 13 advances to 0
}

TEST(EqualDaysLine, RefusesEmptyLongOrLateSpans) {
  struct Case {
    float Cur, Base;
    bool Drawn;
  };
  // The end bar is 2 * Cur - Base and may not pass 300. From a base of 0 or later, a span of 151
  // bars ends at 302 at the earliest, so the cases with 151 bars break the end limit too.
  const Case cases[] = {
      {200, 100, true},   // ends at bar 300
      {201, 101, false},  // would end at bar 301
      {150, 0, true},     // 150 bars, ending at bar 300
      {161, 10, false},   // 151 bars
      {280, 129, false},  // 151 bars late in the series
      {50, 50, false},
      {40, 50, false},
      {50.4f, 50, false},  // rounds to an empty span
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.Base << ".." << k.Cur);
    ToolHost h;
    h.c.FirstShownBar = 1;
    h.c.ColorIndex = 5;
    h.c.EqualDaysLevel = -40;
    h.c.ShihyoTop = 7;
    DrawEqualDaysLine(h.c, h.w, h.messages, 0, k.Cur, k.Base);
    // The colour advances on a refusal as well, while the level and the pane's scale change only
    // when a line is drawn.
    EXPECT_EQ(h.c.ColorIndex, 6);
    EXPECT_EQ(h.form.PicShihyo.Ops().empty(), !k.Drawn);
    EXPECT_EQ(h.messages.Messages.size(), k.Drawn ? 0u : 1u);
    EXPECT_EQ(h.c.EqualDaysLevel, k.Drawn ? 0 : -40);
    EXPECT_EQ(h.c.ShihyoTop, k.Drawn ? 100 : 7);
    if (!k.Drawn) {
      EXPECT_EQ(h.messages.Messages[0].Text, "日数集計が出来ませんのでやり直して下さい。");
      EXPECT_EQ(h.messages.Messages[0].Title, "対等数値エラー画面(1)");
      EXPECT_EQ(h.messages.Messages[0].Style, kSystemModalOk);
    }
  }
}

// The level steps 0, 40, 80, -80, -40 and back to 0, so successive lines do not cover each other
// until the sixth one.
TEST(EqualDaysLine, LevelsCycleOverTheDrawnLines) {
  ToolHost h;
  std::vector<float> levels;
  for (int call = 0; call < 6; ++call) {
    DrawEqualDaysLine(h.c, h.w, h.messages, 0, 5, 3);
    if (call == 2) DrawEqualDaysLine(h.c, h.w, h.messages, 0, 3, 5);  // refused: the level stays
    levels.push_back(h.c.EqualDaysLevel);
  }
  EXPECT_EQ(levels, (std::vector<float>{40, 80, -80, -40, 0, 40}));
  h.c.EqualDaysLevel = 12;  // a level outside the cycle stays
  DrawEqualDaysLine(h.c, h.w, h.messages, 0, 5, 3);
  EXPECT_EQ(h.c.EqualDaysLevel, 12);
}

// ---- Wave targets ----

struct Printed {
  std::string Text;
  double X, Y;
  int Colour;
  friend bool operator==(const Printed&, const Printed&) = default;
};
std::vector<Printed> Texts(const PictureBox& pane) {
  std::vector<Printed> out;
  for (const DrawOp& op : pane.Ops())
    if (op.Kind == DrawOpKind::Text) out.push_back({op.Text, op.X1, op.Y1, PaletteOf(op)});
  return out;
}

struct WaveHost : ToolHost {
  WaveHost() {
    // The start bar spans 100 to 110 and the end bar 120 to 130, so each of the four prices is
    // distinct and a target computed from the wrong one shows up. The two x values are the left
    // edges of bars 10 and 20.
    s.RawHigh[10] = 110, s.RawLow[10] = 100;  // start
    s.RawHigh[20] = 130, s.RawLow[20] = 120;  // end
    c.WaveStartX = 190;
    c.WaveEndX = 290;
    form.PicChart.ForeColor = Palette16(5);
  }
  // The first value picks the reading of the wave, 0 for rising and 1 for falling. The other three
  // switch the E, V and NT targets, and only exactly 1 turns one on.
  void Switches(float rising, float e, float v, float nt) {
    c.IndicatorParam[0][109] = rising, c.IndicatorParam[1][109] = e;
    c.IndicatorParam[2][109] = v, c.IndicatorParam[3][109] = nt;
  }
};

TEST(WaveTargets, PrintsTheSwitchedTargetsOfARisingOrFallingWave) {
  struct Case {
    const char* Name;
    float Falling, E, V, NT;
    std::vector<Printed> Expected;
  };
  // Rising, the numbers agree with E = 130 + (130 - 100), V = 110 - (120 - 110) and NT = 120 +
  // (120 - 100). Falling swaps highs and lows: E = 120 - (110 - 120), V = 100 - (130 - 100) and NT
  // = 130 + (130 - 110). E and NT are printed at the end bar and V at the start bar, each at the
  // height of the price it is projected from.
  const Case cases[] = {
      {"rising, all", 0, 1, 1, 1, {{"E 160", 292, 130, 12}, {"V 100", 192, 110, 12}, {"NT 140", 292, 120, 12}}},
      {"falling, all", 1, 1, 1, 1, {{"E 130", 292, 120, 5}, {"V 70", 192, 100, 5}, {"NT 150", 292, 130, 5}}},
      {"only a switch of exactly 1", 0, 1, 2, 0.5f, {{"E 160", 292, 130, 12}}},
      {"no switch", 3, 0, 0, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    WaveHost h;
    h.Switches(k.Falling, k.E, k.V, k.NT);
    DrawWaveTargets(h.c, h.s, h.w, h.messages, 109, 10, 20);
    EXPECT_EQ(Texts(h.form.PicChart), k.Expected);
    // The pane's colour ends at 0 even when no target is switched on; only a refused call leaves
    // it alone.
    EXPECT_EQ(h.form.PicChart.ForeColor, Palette16(0));
    EXPECT_TRUE(h.messages.Messages.empty());
  }
}

TEST(WaveTargets, NegativeTargetsPrintWithoutTheBlank) {
  WaveHost h;
  h.s.RawHigh[20] = 250;  // V = 100 - (250 - 100)
  h.Switches(1, 0, 1, 0);
  DrawWaveTargets(h.c, h.s, h.w, h.messages, 109, 10, 20);
  ASSERT_EQ(Texts(h.form.PicChart).size(), 1u);
  EXPECT_EQ(Texts(h.form.PicChart)[0].Text, "V-50");
}

TEST(WaveTargets, RefusesAnEndThatIsNotAfterTheStart) {
  // The bar numbers are rounded before they are compared, so 10.4 counts as bar 10 and is not
  // after the start.
  for (float end : {10.0f, 5.0f, 10.4f}) {
    SCOPED_TRACE(end);
    WaveHost h;
    h.Switches(0, 1, 1, 1);
    DrawWaveTargets(h.c, h.s, h.w, h.messages, 109, 10, end);
    // The refusal comes before anything is drawn or the text colour is changed, so the pane keeps
    // the colour 5 that the host gave it.
    EXPECT_TRUE(h.form.PicChart.Ops().empty());
    EXPECT_EQ(h.form.PicChart.ForeColor, Palette16(5));
    ASSERT_EQ(h.messages.Messages.size(), 1u);
    EXPECT_EQ(h.messages.Messages[0].Text, "終了ﾎﾟｲﾝﾄが開始ﾎﾟｲﾝﾄより過去のため波動計算が出来ません。");
    EXPECT_EQ(h.messages.Messages[0].Title, "波動計算エラー画面");
    EXPECT_EQ(h.messages.Messages[0].Style, kSystemModalOk);
  }
}

}  // namespace
}  // namespace deriza
