// Buy-signal markers: the pattern tests on given series, precedence of the patterns, the scanned range,
// and the marks drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "chart/markers.h"
#include "support/chart_host.h"

namespace deriza {
namespace {

// Far enough from bar 0 for the longest look-back set up here, the high at bar 40.
constexpr int kBar = 60;  // the bar every pattern case tests

// ---- Patterns around the 26-bar average, on hand-made averages.

struct MaCase {
  const char* name;
  std::function<void(BarStore&, MaSignalSeries&)> setup;
  // The expected code; 0 means that no pattern holds.
  float code;
};

// A flat average at 100 with closes at 100, highs 110 and lows 110 (no pattern holds).
void FlatMa(BarStore& s, MaSignalSeries& b) {
  // Covers bars 48 to 60. Closes equal to the average cross nothing, and lows 10 % above it are
  // too far away for pattern 3, which allows 5 %.
  for (int k = kBar - 12; k <= kBar; ++k) {
    b.M[k] = 100;
    s.AdjClose[k] = 100;
    s.AdjHigh[k] = 110;
    s.AdjLow[k] = 110;
  }
}

// Falling to bar 54, then a range of 100 to 105 that the close crosses upward at bar 60.
void FlatAfterFall(BarStore& s, MaSignalSeries& b) {
  // The flat base has to come first, as it would overwrite the values set below.
  FlatMa(s, b);
  const float m[] = {110, 109, 108, 107, 106, 100, 102, 105, 104, 103, 101};
  // Bars 50 to 54 fall from 110 to 106, and bars 55 to 60 stay between 100 and 105, a ratio of
  // exactly 1.05. The close goes from 100 under an average of 103 to 102 over 101.
  for (int k = 0; k < 11; ++k) b.M[kBar - 10 + k] = m[k];
  s.AdjClose[kBar - 1] = 100;
  s.AdjClose[kBar] = 102;
}

// A ten-bar low at bar 59, 3 % above a rising average, the ten-bar high at bar 51.
void LowAboveRising(BarStore& s, MaSignalSeries& b) {
  FlatMa(s, b);
  b.M[kBar] = 101;
  // Bar 51 is the oldest of the ten bars 51 to 60. The high may come as late as bar 55; at bar 56
  // the pattern no longer holds.
  s.AdjHigh[kBar - 9] = 120;
  // The distance is taken from bar 59's own average of 100, so 103 is 3 % above it.
  s.AdjLow[kBar - 1] = 103;
  s.AdjClose[kBar - 1] = 104;
  s.AdjClose[kBar] = 106;
}

// When several patterns hold, the one with the highest number gives the code. Most cases change
// one value of a setup that matches, so a failure points to a single condition.
TEST(MaBuySignalCode, PatternsAndPrecedence) {
  const MaCase cases[] = {
      {"nothing on a flat average", FlatMa, 0},
      {"flat after a fall, range exactly 105 %", FlatAfterFall, 1},
      {"range just above 105 %",
       [](BarStore& s, MaSignalSeries& b) { FlatAfterFall(s, b), b.M[kBar - 3] = 105.01f; }, 0},
      {"fall not strict",
       [](BarStore& s, MaSignalSeries& b) { FlatAfterFall(s, b), b.M[kBar - 8] = b.M[kBar - 7]; }, 0},
      {"patterns 1 and 2 give 2",
       [](BarStore& s, MaSignalSeries& b) {
         FlatAfterFall(s, b);
         // The average still stays within 100 to 105, so pattern 1 holds. It also rises from 101
         // to 103 while the closes 105, 100 and 104 lie above, below and above it, which is
         // pattern 2.
         b.M[kBar - 1] = 101, b.M[kBar] = 103, b.M[kBar - 2] = 104;
         s.AdjClose[kBar - 2] = 105, s.AdjClose[kBar - 1] = 100, s.AdjClose[kBar] = 104;
       },
       2},
      {"one-bar dip below a rising average",
       [](BarStore& s, MaSignalSeries& b) {
         FlatMa(s, b);
         b.M[kBar] = 101;
         // Against averages of 100, 100 and 101 the closes are above, below and above again.
         s.AdjClose[kBar - 2] = 101, s.AdjClose[kBar - 1] = 99, s.AdjClose[kBar] = 102;
       },
       2},
      {"ten-bar low just above a rising average", LowAboveRising, 3},
      {"low exactly 5 % above",
       [](BarStore& s, MaSignalSeries& b) {
         // The close moves up with the low, so that it stays above it and still below bar 60's
         // 106.
         LowAboveRising(s, b), s.AdjLow[kBar - 1] = 105, s.AdjClose[kBar - 1] = 105.5f;
       },
       3},
      {"low more than 5 % above",
       [](BarStore& s, MaSignalSeries& b) {
         // Differs from the case before only in the low, so the 5 % limit alone turns the code to
         // 0.
         LowAboveRising(s, b), s.AdjLow[kBar - 1] = 105.1f, s.AdjClose[kBar - 1] = 105.5f;
       },
       0},
      {"an earlier equal low is the ten-bar low",
       [](BarStore& s, MaSignalSeries& b) { LowAboveRising(s, b), s.AdjLow[kBar - 6] = 103; }, 0},
      {"ten-bar high too late",
       [](BarStore& s, MaSignalSeries& b) { LowAboveRising(s, b), s.AdjHigh[kBar - 4] = 130; }, 0},
      {"ten-bar high on bar i - 5",
       [](BarStore& s, MaSignalSeries& b) { LowAboveRising(s, b), s.AdjHigh[kBar - 5] = 130; }, 3},
      {"deviation of -20 %", [](BarStore& s, MaSignalSeries& b) { FlatMa(s, b), b.Dev[kBar] = -20; }, 4},
      {"deviation of -19.99 %", [](BarStore& s, MaSignalSeries& b) { FlatMa(s, b), b.Dev[kBar] = -19.99f; },
       0},
      {"patterns 3 and 4 give 4",
       [](BarStore& s, MaSignalSeries& b) { LowAboveRising(s, b), b.Dev[kBar] = -25; }, 4},
  };
  for (const MaCase& k : cases) {
    BarStore s;
    // New for each case, so nothing set by one pattern reaches the next.
    MaSignalSeries b;
    k.setup(s, b);
    EXPECT_EQ(MaBuySignalCode(s, b, kBar), k.code) << k.name;
  }
}

// ---- Composite patterns, on hand-made deviations, averages and oscillator.

struct CompositeCase {
  const char* name;
  std::function<void(BarStore&, CompositeSignalSeries&)> setup;
  float code;
};

// Flat bars at 100 (high 101, low 99), averages at 100, deviations 0, oscillator 10: no pattern holds.
void Quiet(BarStore& s, CompositeSignalSeries& b) {
  // Starts at bar 0, since the composite patterns look back further than the average ones. The
  // constant oscillator never rises, and the high is only about 1.02 times the low.
  for (int k = 0; k <= kBar; ++k) {
    s.AdjOpen[k] = s.AdjClose[k] = 100;
    s.AdjHigh[k] = 101;
    s.AdjLow[k] = 99;
    b.V13[k] = b.V26[k] = b.V50[k] = 100;
    b.T[k] = 10;
  }
}

void DeepTurnUp(BarStore& s, CompositeSignalSeries& b) {
  Quiet(s, b);
  // The deviation falls to -14 and turns up to -12.5. The close must not be above the 13-bar
  // average; here both are 100, and 100.5 ends the pattern.
  b.D13[kBar - 2] = -13, b.D13[kBar - 1] = -14, b.D13[kBar] = -12.5f;
}

// Pattern 1 and the cross above the 26-bar deviation after six new lows since the high of bar 40.
void CrossAfterFall(BarStore& s, CompositeSignalSeries& b) {
  DeepTurnUp(s, b);
  // With the 26-bar deviation at -13 on both bars, the 13-bar one crosses it, from -14 to -12.5.
  b.D26[kBar - 1] = b.D26[kBar] = -13;
  s.AdjHigh[40] = 130;
  // Lows of 98 down to 93 on bars 41 to 46, each below all before it. Putting bar 46 back to 99,
  // or making bar 42 equal to bar 41, leaves five, and the code drops to 1.
  for (int k = 1; k <= 6; ++k) s.AdjLow[40 + k] = float(99 - k);
}

void NarrowRecovery(BarStore& s, CompositeSignalSeries& b) {
  Quiet(s, b);
  b.D13[kBar - 1] = -4, b.D13[kBar] = -3;
  b.D26[kBar] = -5;
  // Places the close of 100 above the 13-bar average and below the 26-bar one.
  b.V13[kBar] = 99, b.V26[kBar] = 130;
}

void CrossAboveZero(BarStore& s, CompositeSignalSeries& b) {
  Quiet(s, b);
  // Reaching 0 from below already counts as a cross.
  b.D13[kBar - 1] = -1, b.D13[kBar] = 0;
  // The oscillator rises from 5 to the 10 of the quiet bars.
  b.T[kBar - 1] = 5;
}

TEST(CompositeBuySignalCode, PatternsAndPrecedence) {
  const CompositeCase cases[] = {
      {"quiet bars", Quiet, 0},
      {"deep deviation turning up", DeepTurnUp, 1},
      {"close above the 13-bar average",
       [](BarStore& s, CompositeSignalSeries& b) { DeepTurnUp(s, b), s.AdjClose[kBar] = 100.5f; }, 0},
      {"quiet rise below the averages",
       [](BarStore& s, CompositeSignalSeries& b) {
         Quiet(s, b);
         // The oscillator rises but is still negative, and both averages lie above the close of
         // 100.
         b.T[kBar - 1] = -2, b.T[kBar] = -1, b.V13[kBar] = b.V26[kBar] = 101;
       },
       2},
      {"patterns 1 and 3 give 3", CrossAfterFall, 3},
      {"five new lows are not enough",
       [](BarStore& s, CompositeSignalSeries& b) { CrossAfterFall(s, b), s.AdjLow[46] = 99; }, 1},
      {"an equal low is no new low",
       [](BarStore& s, CompositeSignalSeries& b) { CrossAfterFall(s, b), s.AdjLow[42] = s.AdjLow[41]; }, 1},
      {"narrow recovery from -4", NarrowRecovery, 4},
      {"high 1.2 times the low as 32-bit floats",
       [](BarStore& s, CompositeSignalSeries& b) {
         NarrowRecovery(s, b);
         // Lows of 100 over the last 14 bars make the ratio easy to read. With the quiet 99 a high
         // of 120 would already be 1.21 times the low. Older bars keep 99 and do not count.
         for (int k = kBar - 13; k <= kBar; ++k) s.AdjLow[k] = 100;
         s.AdjHigh[kBar] = 120.00001f;  // above 1.2 in 64 bits, 1.2 once rounded to 32
       },
       4},
      {"high above 1.2 times the low",
       [](BarStore& s, CompositeSignalSeries& b) {
         NarrowRecovery(s, b);
         for (int k = kBar - 13; k <= kBar; ++k) s.AdjLow[k] = 100;
         // The ratio is now 1.201, which rounding to 32 bits does not hide.
         s.AdjHigh[kBar] = 120.1f;
       },
       0},
      {"cross above zero", CrossAboveZero, 5},
      {"cross above zero over a positive 50-bar deviation",
       [](BarStore& s, CompositeSignalSeries& b) { CrossAboveZero(s, b), b.D50[kBar] = 0.5f; }, 0},
  };
  for (const CompositeCase& k : cases) {
    BarStore s;
    CompositeSignalSeries b;
    k.setup(s, b);
    EXPECT_EQ(CompositeBuySignalCode(s, b, kBar), k.code) << k.name;
  }
}

// ---- Scans and marks over loaded bars.

constexpr float kUntouched = -7;

// Closes at 100 with falls to 70 at bars 50 and 70: a deviation below -20 % on those two bars only.
struct TwoFalls : ChartHost {
  TwoFalls() {
    // At bar 50 the 26-bar average is (25 x 100 + 70) / 26 = 98.85, so 70 lies about 29 % below
    // it. Bar 70's average still includes bar 50, is 97.69, and gives about -28 %.
    LoadBars(100, [](int i) { return i == 50 || i == 70 ? 70.0f : 100.0f; });
    c.IndicatorValue.fill(kUntouched);
    c.PriceTop = 130;
    c.PriceBottom = 60;
    c.ColorIndex = 3;
  }
};

TEST(MarkMaBuySignals, WritesTheScannedBarsAndMarksTheShownOnes) {
  TwoFalls h;
  h.c.FirstShownBar = 60;
  MarkMaBuySignals(h.c, h.s, h.w);

  for (int i = 0; i <= 400; ++i) {
    // Scanned bars without a signal are written as 0; bars before 37 and after 100 are not written
    // at all.
    const float expected = i < 37 || i > 100 ? kUntouched : (i == 50 || i == 70 ? 4.0f : 0.0f);
    ASSERT_EQ(h.c.IndicatorValue[i], expected) << "bar " << i;
  }
  // Bar 50 lies before the first shown bar: coded, not drawn. Bar 70's slot starts at 100 + 10 x 8.
  const auto texts = OpsOf(h.w.PicChart, DrawOpKind::Text);
  const auto lines = OpsOf(h.w.PicChart, DrawOpKind::Segment);
  ASSERT_EQ(texts.size(), 1u);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(texts[0].Text, " 4");
  EXPECT_DOUBLE_EQ(texts[0].X1, 177);
  EXPECT_DOUBLE_EQ(texts[0].Y1, 130);
  EXPECT_DOUBLE_EQ(lines[0].X1, 183);
  EXPECT_DOUBLE_EQ(lines[0].X2, 183);
  EXPECT_DOUBLE_EQ(lines[0].Y1, 60);
  EXPECT_DOUBLE_EQ(lines[0].Y2, 130);
  EXPECT_EQ(PaletteIndexOf(lines[0].Colour), 10);
  EXPECT_EQ(h.c.ColorIndex, 10);
}

TEST(MarkMaBuySignals, WithoutAMarkTheRunningColourStays) {
  TwoFalls h;
  // Both falls now lie before the first shown bar, so they are coded but not drawn.
  h.c.FirstShownBar = 71;
  MarkMaBuySignals(h.c, h.s, h.w);
  EXPECT_TRUE(h.w.PicChart.Ops().empty());
  EXPECT_EQ(h.c.ColorIndex, 3);
}

// A seeded random walk with volume, so that the composite patterns find something.
struct RandomWalk : ChartHost {
  explicit RandomWalk(int last) {
    unsigned seed = 12345;
    // A generator of its own gives the same walk on every run. The unsigned seed wraps without
    // harm, and bits 16 to 30 yield 0 to 32767.
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16 & 0x7fff; };
    float close = 1000;
    for (int i = 1; i <= last; ++i) {
      const float open = close;
      // Steps run from -30 to 30 with a floor of 100. The cast to int comes before the
      // subtraction, because an unsigned 0 - 30 would wrap to a huge number. Adding or reordering
      // calls of next changes the whole walk.
      close = std::max(100.0f, close + float(int(next() % 61) - 30));
      const float high = std::max(open, close) + float(next() % 15);
      const float low = std::min(open, close) - float(next() % 15);
      SetBar(i, open, high, low, close);
      // Has to follow SetBar, which sets the volume to 1000.
      s.Volume[i] = 1000 + next() % 5000;
    }
    s.LastBar = float(last);
    s.FirstBar = 1;
    s.BarPeriod = PeriodDaily;
    c.IndicatorValue.fill(kUntouched);
    c.PriceTop = 2000;
    c.PriceBottom = 0;
  }
};

TEST(MarkCompositeBuySignals, MarksEveryCodeInItsColour) {
  RandomWalk h(300);
  h.c.FirstShownBar = 120;
  MarkCompositeBuySignals(h.c, h.s, h.w);

  // Indexed by code: 1 to 5 give colours 0, 1, 4, 5 and 6. The -1 for code 0 is never looked up,
  // as bars without a signal are skipped first.
  constexpr int colour[] = {-1, 0, 1, 4, 5, 6};
  size_t marks = 0;
  const auto lines = OpsOf(h.w.PicChart, DrawOpKind::Segment);
  const auto texts = OpsOf(h.w.PicChart, DrawOpKind::Text);
  for (int i = 0; i <= 400; ++i) {
    const float v = h.c.IndicatorValue[i];
    if (i < 51 || i > 300) {
      ASSERT_EQ(v, kUntouched) << "bar " << i;
      continue;
    }
    ASSERT_TRUE(v == 0 || v == 1 || v == 2 || v == 3 || v == 4 || v == 5) << "bar " << i << ": " << v;
    // Bars 51 to 119 are coded without a mark, so only shown bars advance the count.
    if (v == 0 || i < 120) continue;
    // Marks are drawn in bar order, one line and one text each, so a single counter finds both.
    // Stopping here prevents reading past the end.
    ASSERT_LT(marks, lines.size());
    EXPECT_DOUBLE_EQ(lines[marks].X1, h.Centre(i)) << "bar " << i;
    EXPECT_EQ(PaletteIndexOf(lines[marks].Colour), colour[int(v)]) << "bar " << i;
    EXPECT_EQ(texts[marks].Text, " " + std::to_string(int(v)));
    ++marks;
  }
  EXPECT_GT(marks, 0u) << "the walk should give some signal";
  // Rules out lines that belong to no coded bar.
  EXPECT_EQ(marks, lines.size());
  EXPECT_EQ(h.c.ColorIndex, PaletteIndexOf(lines.back().Colour));
}

TEST(MarkCompositeBuySignals, NeedsFiftyOneBars) {
  struct Case {
    int lastBar;
    int written;  // the one bar written, -1: none
  };
  // With 50 bars nothing is scanned; with 51 exactly the last one is.
  for (const Case k : {Case{50, -1}, Case{51, 51}}) {
    RandomWalk h(k.lastBar);
    h.c.ColorIndex = 7;
    MarkCompositeBuySignals(h.c, h.s, h.w);
    for (int i = 0; i <= 400; ++i) {
      if (i == k.written) {
        // Only that the bar was written is checked, since the walk decides which code it gets.
        EXPECT_NE(h.c.IndicatorValue[i], kUntouched) << k.lastBar;
      } else {
        ASSERT_EQ(h.c.IndicatorValue[i], kUntouched) << k.lastBar << " bar " << i;
      }
    }
    // The colour is compared only without a scan, because bar 51 may carry a mark that changes it.
    if (k.written < 0) {
      EXPECT_TRUE(h.w.PicChart.Ops().empty());
      EXPECT_EQ(h.c.ColorIndex, 7);
    }
  }
}

}  // namespace
}  // namespace deriza
