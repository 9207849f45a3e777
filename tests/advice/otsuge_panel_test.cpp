/*
 * Runs the score panel in a host window that records drawing and text, and checks the gauge and
 * the advice box. The main tests build bars with WeeklyStore, let ShowTrendScore compute and
 * display, and compare the result with ScoresOf, which runs CalcTrendScore separately on the same
 * bars, and with the advice functions. Window and panel live for one test, so loops inside a test
 * reuse them and also show that old output is replaced. Further tests cover calls that must change
 * nothing and the smaller routines for scale, back colour and text.
 */
#include "trendscore/otsuge_panel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "hostwindows/host_windows.h"
#include "platform/format.h"
#include "trendscore/advice.h"

namespace deriza {
namespace {

// A host window with the panel's two controls.
struct HostWindow : Form {
  explicit HostWindow(Desktop& desktop) : Form(desktop, "frmHost") {}
  PictureBox picOtsuge{*this, "picOtsuge"};
  TextBox txtBcond{*this, "txtBcond"};
};

// 300 weekly bars of a deterministic walk whose score moves through every zone.
BarStore WeeklyStore(float code) {
  BarStore s;
  uint32_t seed = 2024;
  const auto uniform = [&seed] {
    // Unsigned arithmetic wraps without error and the seed is fixed, so every run gets the same
    // bars; the upper 24 bits give a value from 0 up to but not including 1.
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / double(1u << 24);
  };
  double close = 1500;
  for (int i = 1; i <= BarCapacity; ++i) {
    const double open = close;
    // The sine moves the price by up to 9 percent a bar and the noise by at most 2.5, so the
    // factor stays between 0.885 and 1.115 and the price never reaches zero.
    close = open * (1 + 0.09 * std::sin(i * 0.23) + (uniform() - 0.5) * 0.05);
    s.AdjOpen[i] = float(open);
    s.AdjClose[i] = float(close);
    s.AdjHigh[i] = float(std::max(open, close) * (1 + uniform() * 0.02));
    s.AdjLow[i] = float(std::min(open, close) * (1 - uniform() * 0.02));
    s.Volume[i] = std::round(1e5 + uniform() * 9e5);
    s.BarDate[i] = float(150000 + i);  // not a calendar, only distinct per bar
  }
  s.FirstBar = 1;
  s.LastBar = s.BarCount = BarCapacity;
  s.StockCode = code;
  s.BarPeriod = PeriodWeekly;
  return s;
}

struct Scores {
  Series score{}, smooth{};
  TrendScoreState state;
};
Scores ScoresOf(const BarStore& s, float P) {
  Scores r;
  CalcTrendScore(s, r.state, r.score, r.smooth, P);
  return r;
}

class OtsugePanelTest : public ::testing::Test {
 protected:
  Desktop desktop;
  HostWindow window{desktop};
  OtsugePanel panel{window};
};

TEST_F(OtsugePanelTest, GaugeIsABarToTheScoreWithTheValuePrintedOnIt) {
  BarStore s = WeeklyStore(1301);
  bool low = false, high = false;
  for (int P = 31; P <= BarCapacity; P += 7) {
    s.LastBar = float(P);
    window.picOtsuge.Line(1, 2, 3, 4, Palette16(4));  // left from before: cleared
    // The 9 must be replaced by the count of this calculation, which the comparison with a
    // separately computed state checks.
    TrendScoreState state{9};
    ShowTrendScore(panel, s, state, float(P));

    const Scores expected = ScoresOf(s, float(P));
    EXPECT_EQ(state.PeakCount, expected.state.PeakCount);
    const float score = expected.score[P];
    const float n = std::floor(score);
    (score < 20 ? low : high) = true;
    const auto& ops = window.picOtsuge.Ops();
    // Exactly two: the line drawn before the call must be gone. ASSERT, because both elements are
    // read below.
    ASSERT_EQ(ops.size(), 2u) << P;
    EXPECT_EQ(ops[0].Kind, DrawOpKind::FilledBox);
    EXPECT_EQ(ops[0].Colour, Palette16(14));
    EXPECT_EQ(ops[0].X1, 0);
    EXPECT_EQ(ops[0].Y1, 0);
    EXPECT_EQ(ops[0].X2, 100);
    EXPECT_EQ(ops[0].Y2, n);
    EXPECT_EQ(ops[0].Scale, (PictureScale{0, 100, 100, -100}));
    EXPECT_EQ(ops[1].Kind, DrawOpKind::Text);
    EXPECT_EQ(ops[1].Text, NumberText(n));
    EXPECT_EQ(ops[1].Colour, Palette16(0));
    EXPECT_EQ(ops[1].X1, 40);
    // A score of 57.4 prints 57 at height 57, but 12.7 prints 12 at height 40, above the bar.
    EXPECT_EQ(ops[1].Y1, score < 20 ? 40 : n) << "score " << score;
  }
  EXPECT_TRUE(low && high);  // both placements of the value were seen
}

TEST_F(OtsugePanelTest, AdviceByCodeAndLengthOfData) {
  enum Expect { Index, Stock, NoAdvice, ShortData };
  const struct {
    float code;
    float firstBar;
    Expect expected;
  } cases[] = {
      {1001, 290, Index},     {1002, 1, Index},       {1004, 299, Index},  // whatever the number of bars
      {1003, 1, NoAdvice},    {1300, 1, NoAdvice},    {1301, 248, Stock},  // LastBar - FirstBar = 52
      {1301, 249, ShortData}, {9999, 1, Stock},       {1000, 1, Stock},
      {1001.5f, 1, Stock},    {1000.5f, 1, Stock},    {1002.5f, 1, Stock},  // only the index codes themselves
      {1003.5f, 1, NoAdvice}, {1004.5f, 1, NoAdvice}, {1001.5f, 249, ShortData},
  };
  for (int P : {150, 233, 300}) {
    for (const auto& c : cases) {
      BarStore s = WeeklyStore(c.code);
      // Stock advice needs LastBar - FirstBar of at least 52: 300 - 248 just passes, 300 - 249 =
      // 51 does not. The bar shown may even lie before FirstBar, as P = 150 does with 248.
      s.FirstBar = c.firstBar;
      s.LastBar = 300;  // the length of the data counts, not the bar shown
      TrendScoreState state;
      ShowTrendScore(panel, s, state, float(P));

      Scores r = ScoresOf(s, float(P));
      std::string expected;
      switch (c.expected) {
        case Index:
          expected = AdviceBoxText(*IndexAdviceBox(s, r.smooth, r.score, float(P)));
          break;
        case Stock:
          expected = AdviceBoxText(*StockAdviceBox(s, r.state, r.smooth, r.score, float(P)));
          break;
        case NoAdvice:
          expected =
              "この銘柄に対するお告げはありません。\r\n（この株価分析ソフトは対応しておりません。）\r\n\r\n";
          break;
        case ShortData:
          expected =
              "この銘柄に対するコメントは表示出来ません。\r\n分析に必要なデータが足りません。過去１年分必要で"
              "す。\r\n\r\n";
          break;
      }
      EXPECT_EQ(window.txtBcond.Text, expected) << "code " << c.code << " P " << P;
      EXPECT_EQ(window.picOtsuge.Ops().size(), 2u) << "the gauge is drawn in every case";
    }
  }
}

TEST_F(OtsugePanelTest, StockAdviceReadsTheSmoothingAndTheScoreInTheirOrder) {
  // Over a run of bars the box must follow the state of score against smoothing, not the reverse.
  BarStore s = WeeklyStore(1301);
  // Counts the bars where swapped arguments would give another text; were it 0, the equality below
  // would hold for either order and prove nothing.
  int differ = 0;
  for (int P = 60; P <= 300; P += 3) {
    TrendScoreState state;
    ShowTrendScore(panel, s, state, float(P));
    Scores r = ScoresOf(s, float(P));
    const std::string swapped = AdviceBoxText(*StockAdviceBox(s, r.state, r.score, r.smooth, float(P)));
    if (window.txtBcond.Text != swapped) ++differ;
    EXPECT_EQ(window.txtBcond.Text, AdviceBoxText(*StockAdviceBox(s, r.state, r.smooth, r.score, float(P))));
  }
  EXPECT_GT(differ, 0);
}

TEST_F(OtsugePanelTest, DailyOrMonthlyBarsOrNoSuchBarChangeNothing) {
  const struct {
    int16_t period;
    float P;
  } cases[] = {{PeriodDaily, 300}, {PeriodMonthly, 300}, {0, 300}, {PeriodWeekly, 302}, {PeriodWeekly, -1}};
  for (const auto& c : cases) {
    BarStore s = WeeklyStore(1301);
    s.BarPeriod = c.period;
    window.picOtsuge.Cls();
    window.picOtsuge.Line(1, 2, 3, 4, Palette16(4));
    window.txtBcond.Text = "before";
    // Taken after the test's own Cls, so a further clear shows up even if the same line were drawn
    // again.
    const unsigned clears = window.picOtsuge.ClearCount();
    TrendScoreState state{7};
    ShowTrendScore(panel, s, state, c.P);
    EXPECT_EQ(window.picOtsuge.Ops().size(), 1u) << c.period << " " << c.P;
    EXPECT_EQ(window.picOtsuge.ClearCount(), clears);
    EXPECT_EQ(window.txtBcond.Text, "before");
    EXPECT_EQ(state.PeakCount, 7);
  }
}

TEST_F(OtsugePanelTest, ShortOfBarsTheScoreIsZeroAndStandsAtTheBottom) {
  // P = 1: nothing to compute; a score of 0 draws a box of no height and prints 0 low in the panel.
  BarStore s = WeeklyStore(1003);
  TrendScoreState state;
  ShowTrendScore(panel, s, state, 1);
  const auto& ops = window.picOtsuge.Ops();
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].Y2, 0);
  EXPECT_EQ(ops[1].Text, " 0");
  EXPECT_EQ(ops[1].Y1, 40);
}

TEST_F(OtsugePanelTest, ScaleAndBackColour) {
  ScaleOtsuge(panel, 0, 100, 100, 0);
  // The corners (0, 100) and (100, 0) become left, top, width and height; the height is 0 - 100 =
  // -100, so y grows upward.
  EXPECT_EQ(window.picOtsuge.CurrentScale(), (PictureScale{0, 100, 100, -100}));
  window.picOtsuge.Line(0, 0, 1, 1, Palette16(1));
  SetOtsugeBackColor(panel);
  EXPECT_EQ(window.picOtsuge.BackColor(), Palette16(9));
  // Setting the back colour also empties the picture, so it must come before any drawing that is
  // to stay.
  EXPECT_TRUE(window.picOtsuge.Ops().empty());
}

TEST_F(OtsugePanelTest, AdviceWritersReplaceTheBoxAndKeepItWithoutABar) {
  BarStore s = WeeklyStore(1301);
  Scores r = ScoresOf(s, 300);
  window.txtBcond.Text = "old";
  WriteStockAdvice(panel, s, r.state, r.smooth, r.score, 300);
  // 150300 is split into 15/03/00 without a calendar check.
  EXPECT_TRUE(window.txtBcond.Text.starts_with("日付：2015/03/00　お告げ度："));  // bar date 150300
  window.txtBcond.Text = "old";
  WriteIndexAdvice(panel, s, r.smooth, r.score, 0);  // no bar P - 1
  EXPECT_EQ(window.txtBcond.Text, "old");
}

}  // namespace
}  // namespace deriza
