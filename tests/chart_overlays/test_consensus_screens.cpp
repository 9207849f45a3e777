// Consensus screens: defaults, the daily-bars gate, the choice of prices, the copy into the output lines,
// and the pane (clear, guide lines, colours) by the host's check boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "chart/consensus_screens.h"
#include "indicators/consensus.h"
#include "support/chart_host.h"

namespace deriza {
namespace {

// The output lines hold -7 before a screen runs, so a cell still at -7 was not written. Zero would
// not do, because the screens write 0 as a real value.
constexpr float kUntouched = -7;
// Kept below 400 so that cells 251 to 400 remain for checking that nothing is written past the
// last bar.
constexpr int kLast = 250;

using Screen = void (*)(ChartState&, const BarStore&, const ChartWindow&, const IndicatorPanel&, float);

// Daily bars 1..250 on a wave, with opens, highs and lows apart from the close, so that every choice of
// prices gives another result.
struct ScreenHost : ChartHost {
  ScreenHost() {
    LoadBars(kLast, [](int i) {
      return float(1000 + std::lround(80 * std::sin(i / 9.0) + 30 * std::sin(i / 2.3)));
    });
    for (int i = 1; i <= kLast; ++i) {
      // The open lies 3 above to 3 below the close. It must be set first, since high and low are
      // built on it. For bar 7 the open is close + 3, the high open + 2 and the low close - 3. Raw
      // and adjusted prices stay equal, so only the choice of price can change a result.
      s.AdjOpen[i] = s.RawOpen[i] = s.AdjClose[i] - float(i % 7) + 3;
      s.AdjHigh[i] = s.RawHigh[i] = std::max(s.AdjOpen[i], s.AdjClose[i]) + float(i % 5);
      s.AdjLow[i] = s.RawLow[i] = std::min(s.AdjOpen[i], s.AdjClose[i]) - float(i % 4);
    }
    for (Line* l : {&c.IndicatorValue, &c.IndicatorValue2, &c.IndicatorValue3}) l->fill(kUntouched);
    // Drawing advances this index before each line, so the first indicator line comes out in
    // colour 5.
    c.ColorIndex = 4;
  }
  // Returns a reference, so a test can set a cell before the call and read back afterwards what
  // the screen left there.
  float& P(int slot, int code) { return c.IndicatorParam[slot][code]; }
};

// The lines of the result over bars 1..LastBar, the cells above and cell 0 as the caller left them.
void ExpectCopied(const Line& out, const Series& result, const char* what) {
  // Results are compared exactly, as both sides come from the same calculation on the same bars.
  // The loops use ASSERT to stop at the first wrong bar instead of reporting hundreds; it leaves
  // only this helper, and the calling test goes on.
  EXPECT_EQ(out[0], kUntouched) << what;
  for (int i = 1; i <= kLast; ++i) ASSERT_EQ(out[i], result[i]) << what << " bar " << i;
  for (int i = kLast + 1; i <= 400; ++i) ASSERT_EQ(out[i], kUntouched) << what << " bar " << i;
}

// Defaults go into the parameter table before the period is looked at. On weekly and monthly bars
// the table is therefore filled, while pane, scale limits, colour index and output line stay as
// they were.
TEST(ConsensusScreens, DefaultsAreWrittenOnEveryPeriodButOnlyDailyBarsAreDrawn) {
  struct Case {
    Screen show;
    int code;
    float defaults[6];  // 0: no default
  };
  const Case cases[] = {
      {ShowSlopeConsensus, 144, {2, 33, 12, 4, 0, 0}},
      {ShowStochasticConsensus, 145, {2, 33, 3, 1, 0, 0}},
      {ShowRisingAverageBreadth, 146, {1, 50, 10, 51, 100, 10}},
  };
  for (const Case& k : cases) {
    for (int16_t period : {PeriodWeekly, PeriodMonthly}) {
      ScreenHost h;
      h.s.BarPeriod = period;
      // One earlier line makes the count below tell two things: 0 operations would mean the pane
      // was cleared, 2 or more that something was drawn.
      h.w.PicShihyo.Line(0, 0, 1, 1, Palette16(5));
      h.c.ShihyoTop = 55;
      k.show(h.c, h.s, h.w, h.p, float(k.code));
      for (int slot = 0; slot <= 10; ++slot) {
        // A cell without a default is expected to stay 0, which covers slots 4 and 5 of codes 144
        // and 145 and slots 6 to 10 of all three.
        EXPECT_EQ(h.P(slot, k.code), slot < 6 ? k.defaults[slot] : 0) << k.code << " slot " << slot;
      }
      EXPECT_EQ(h.w.PicShihyo.Ops().size(), 1u) << k.code;
      EXPECT_EQ(h.c.ShihyoTop, 55) << k.code;
      EXPECT_EQ(h.c.ColorIndex, 4) << k.code;
      EXPECT_TRUE(std::all_of(h.c.IndicatorValue.begin(), h.c.IndicatorValue.end(),
                              [](float v) { return v == kUntouched; }));
    }
  }
}

TEST(ConsensusScreens, HostSettingsStayAndOnlyZeroCellsTakeDefaults) {
  ScreenHost h;
  h.P(1, 146) = 40;
  h.P(4, 146) = 90;
  ShowRisingAverageBreadth(h.c, h.s, h.w, h.p, 146);
  const float expected[6] = {1, 40, 10, 51, 90, 10};
  for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(h.P(slot, 146), expected[slot]) << slot;

  Series total{}, part1{}, part2{};
  // Runs after the screen on purpose: by now the table holds the defaults too. Computed earlier,
  // it would see zeros in slots 0, 2, 3 and 5.
  CalcRisingAverageBreadth(h.s, 146, h.c.IndicatorParam, total, part1, part2);
  ExpectCopied(h.c.IndicatorValue, total, "total");
  ExpectCopied(h.c.IndicatorValue2, part1, "first half");
  ExpectCopied(h.c.IndicatorValue3, part2, "second half");
  // Three lines in the next three colours.
  const auto lines = OpsOf(h.w.PicShihyo, DrawOpKind::Segment);
  ASSERT_FALSE(lines.empty());
  // From index 4 the three lines take 5, 6 and 7, and the index stays at the last colour used.
  EXPECT_EQ(PaletteIndexOf(lines.back().Colour), 7);
  EXPECT_EQ(h.c.ColorIndex, 7);
}

TEST(ConsensusScreens, SlotThreeChoosesThePrices) {
  struct Case {
    int code;
    float slot3;
    // Pointers to members name the price series, so each case can pick it from its own freshly
    // built host. Choice 9 of code 144 shows that a number beyond the list falls back to the
    // close.
    const Series BarStore::*close;  // null: nothing is computed
    const Series BarStore::*high;
    const Series BarStore::*low;
  };
  const Case cases[] = {
      {144, 1, &BarStore::AdjOpen, nullptr, nullptr},
      {144, 2, &BarStore::AdjHigh, nullptr, nullptr},
      {144, 3, &BarStore::AdjLow, nullptr, nullptr},
      {144, 4, &BarStore::AdjClose, nullptr, nullptr},
      {144, 9, &BarStore::AdjClose, nullptr, nullptr},
      {145, 1, &BarStore::AdjClose, &BarStore::AdjClose, &BarStore::AdjClose},
      {145, 2, &BarStore::AdjClose, &BarStore::AdjHigh, &BarStore::AdjLow},
      {145, 3, nullptr, nullptr, nullptr},
  };
  for (const Case& k : cases) {
    ScreenHost h;
    h.P(3, k.code) = k.slot3;
    h.P(4, k.code) = k.code == 144 ? 0 : 50;  // count rising slopes, or %K in the upper half
    h.P(5, k.code) = 100;
    Series expected{};
    if (k.code == 144) {
      // The expected line is computed before the screen has filled in any defaults, so the cells
      // it reads are set by hand here, to the same values as the defaults.
      h.P(0, 144) = 2, h.P(1, 144) = 33, h.P(2, 144) = 12;
      CalcSlopeConsensus(h.s, 144, h.c.IndicatorParam, expected, h.s.*k.close);
      ShowSlopeConsensus(h.c, h.s, h.w, h.p, 144);
    } else {
      h.P(0, 145) = 2, h.P(1, 145) = 33, h.P(2, 145) = 3;
      // A null member pointer must not be applied to the store. Without prices the expected line
      // simply stays 0.
      if (k.close)
        CalcStochasticConsensus(h.s, 145, h.c.IndicatorParam, expected, h.s.*k.close, h.s.*k.high,
                                h.s.*k.low);
      ShowStochasticConsensus(h.c, h.s, h.w, h.p, 145);
    }
    ExpectCopied(h.c.IndicatorValue, expected, "line");
    EXPECT_EQ(h.P(3, k.code), k.slot3);
    if (k.close) {
      // Guards against an empty comparison: a line of nothing but 0 and 100 could match under
      // several price choices. The range covers bars 40 to 249.
      EXPECT_TRUE(std::any_of(expected.begin() + 40, expected.begin() + kLast,
                              [](float v) { return v != 0 && v != 100; }))
          << k.code << " choice " << k.slot3 << " should count some periods only";
    }
  }
}

TEST(ConsensusScreens, AStochasticChoiceWithoutPricesDrawsZeroFromTheWarmUpBar) {
  ScreenHost h;
  h.P(3, 145) = 3;
  ShowStochasticConsensus(h.c, h.s, h.w, h.p, 145);
  const auto lines = OpsOf(h.w.PicShihyo, DrawOpKind::Segment);
  // Five guide lines, then bars 2..249 joined at 0 (warm-up of slot 0 = 2 bars from the first traded bar).
  ASSERT_EQ(lines.size(), 5u + (kLast - 2));
  EXPECT_DOUBLE_EQ(lines[5].X1, h.Centre(2));
  EXPECT_DOUBLE_EQ(lines.back().X2, h.Centre(kLast));
  for (size_t k = 5; k < lines.size(); ++k) {
    ASSERT_EQ(lines[k].Y1, 0);
    ASSERT_EQ(lines[k].Y2, 0);
    ASSERT_EQ(PaletteIndexOf(lines[k].Colour), 5);
  }
}

TEST(ConsensusScreens, ThePaneFollowsTheOverlayAndKeepScaleBoxes) {
  struct Case {
    // The boxes act separately: kasane keeps the earlier drawing, while scale keeps the pane's
    // coordinates and leaves out the guides, yet still lets the pane be cleared.
    int kasane, scale;
    bool keepsEarlier, drawsGuides;
  };
  for (const Case k : {Case{0, 0, false, true}, Case{1, 0, true, true}, Case{0, 1, false, false}}) {
    ScreenHost h;
    h.form.chkKasane.Value = k.kasane;
    h.form.chkScale.Value = k.scale;
    h.w.PicShihyo.Scale(0, 500, 10, 200);
    // Colour 14 marks the earlier line, so the first recorded operation shows whether it survived.
    h.w.PicShihyo.Line(0, 300, 10, 300, Palette16(14));
    const PictureScale before = h.w.PicShihyo.CurrentScale();
    ShowSlopeConsensus(h.c, h.s, h.w, h.p, 144);

    // Both limits are set even when the pane keeps its own scale.
    EXPECT_EQ(h.c.ShihyoTop, 101);
    EXPECT_EQ(h.c.ShihyoBottom, -1);
    const auto& ops = h.w.PicShihyo.Ops();
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops.front().Colour == Palette16(14), k.keepsEarlier) << k.kasane << k.scale;
    const auto texts = OpsOf(h.w.PicShihyo, DrawOpKind::Text);
    if (k.drawsGuides) {
      ASSERT_EQ(texts.size(), 5u);
      const float guides[] = {10, 30, 50, 70, 90};
      for (int g = 0; g < 5; ++g) EXPECT_EQ(texts[g].Y1, guides[g]);
      // The height is bottom minus top, -1 - 101 = -102, negative because values grow upward. The
      // width is the host's ChartRight.
      EXPECT_EQ(h.w.PicShihyo.CurrentScale(), (PictureScale{0, 101, 2500, -102}));
    } else {
      EXPECT_TRUE(texts.empty());
      EXPECT_EQ(h.w.PicShihyo.CurrentScale(), before);
    }
    const auto lines = OpsOf(h.w.PicShihyo, DrawOpKind::Segment);
    EXPECT_EQ(PaletteIndexOf(lines.back().Colour), 5);
  }
}

}  // namespace
}  // namespace deriza
