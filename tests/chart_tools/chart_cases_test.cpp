// The chart, tool and screen cases of the indicator dispatcher: which numbers they take, the new-high/
// new-low count box, and what the cases compute, clear and write before they hand over.
#include "chart/chart_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chart/dispatcher.h"
#include "support/chart_host.h"
#include "support/temp_folder.h"

namespace deriza {
namespace {

// 60 bars of rising prices, 8-wide slots from bar 1.
struct CaseHost : ChartHost {
  CaseHost() {
    c.BarWidth = 4;
    c.BarGap = 4;
    c.FirstShownBar = 1;
    c.ChartRight = 700;
    s.LastBar = 60;
    s.FirstBar = 1;
    s.BarCount = 60;
    s.BarPeriod = PeriodDaily;
    for (int i = 1; i <= 60; ++i) {
      const float base = 100 + i;
      s.RawOpen[i] = s.AdjOpen[i] = base;
      s.RawHigh[i] = s.AdjHigh[i] = base + 5;
      s.RawLow[i] = s.AdjLow[i] = base - 5;
      s.RawClose[i] = s.AdjClose[i] = base + 2;
      s.Volume[i] = 1000;
      s.BarDate[i] = 260000 + i;
    }
  }
  bool Run(float n) { return RunChartCase(c, s, w, p, f, l, messages, n); }
  float& P(int slot, int n) { return c.IndicatorParam[size_t(slot)][size_t(n)]; }
};

TEST(ChartCases, TakeTheirNumbersAndNoOthers) {
  const std::vector<int> expected = {32, 33, 34, 35, 36, 37, 39, 40, 41, 42, 43, 44, 45, 46, 47, 49,
                                     62, 63, 64, 65, 66, 67, 68, 69, 78, 79, 89, 90, 91, 92, 93, 94,
                                     95, 96, 97, 98, 106, 107, 108, 109, 122, 127, 128, 133, 144, 145, 146, 150};
  std::vector<int> taken;
  for (int n = 0; n <= 200; ++n)
    if (IsChartCase(float(n))) taken.push_back(n);
  EXPECT_EQ(taken, expected);
  EXPECT_FALSE(IsChartCase(32.5f));
  for (float n : {0.0f, 1.0f, 75.0f, 147.0f, 92.5f, 500.0f}) {
    CaseHost h;
    h.form.PicChart.Line(0, 0, 1, 1, Palette16(1));
    const ChartState before = h.c;
    EXPECT_FALSE(h.Run(n));
    EXPECT_EQ(h.form.PicChart.Ops().size(), 1u);
    EXPECT_EQ(std::memcmp(&before.IndicatorParam, &h.c.IndicatorParam, sizeof before.IndicatorParam), 0);
  }
}

TEST(ChartCases, EmptyClausesTouchNothing) {
  for (float n : {92.0f, 150.0f}) {
    CaseHost h;
    h.form.PicChart.Line(0, 0, 1, 1, Palette16(1));
    EXPECT_TRUE(h.Run(n));
    EXPECT_EQ(h.form.PicChart.Ops().size(), 1u);
    EXPECT_TRUE(h.messages.Messages.empty());
  }
}

// ---- New-high/new-low count box ----

struct CountCase {
  const char* Name;
  std::vector<float> Highs, Lows;  // bars 1.. in order; LastBar is the last of them
  float HighBack, LowBack;
  int NewHighs, NewLows;
};

TEST(NewHighLowCounts, CountsFromThePeakAndTheTrough) {
  const CountCase cases[] = {
      {"the last bar holds the highest high: no new low", {10, 11, 12, 13}, {5, 4, 3, 2}, 3, 3, 0, 0},
      {"lows 98, 99, 98, 95 after a peak low of 100", {200, 150, 150, 150, 150}, {100, 98, 99, 98, 95}, 4, 4, 0,
       2},
      {"equal highs: the earlier is the peak", {50, 60, 60, 55}, {40, 45, 44, 43}, 3, 3, 1, 2},
      {"an equalled low or high adds nothing", {60, 50, 60}, {40, 40, 40}, 2, 2, 0, 0},
      {"the windows are LastBar - back .. LastBar", {100, 20, 15, 12}, {1, 10, 8, 9}, 2, 2, 0, 1},
  };
  for (const CountCase& k : cases) {
    SCOPED_TRACE(k.Name);
    CaseHost h;
    h.s.AdjHigh.fill(0), h.s.AdjLow.fill(0);
    for (size_t i = 0; i < k.Highs.size(); ++i) h.s.AdjHigh[i + 1] = k.Highs[i], h.s.AdjLow[i + 1] = k.Lows[i];
    h.s.LastBar = float(k.Highs.size());
    float highBack = k.HighBack, lowBack = k.LowBack;
    ShowNewHighLowCounts(h.s, h.messages, highBack, lowBack);
    ASSERT_EQ(h.messages.Messages.size(), 1u);
    EXPECT_EQ(h.messages.Messages[0].Text, "新高値更新本数： " + std::to_string(k.NewHighs) + "  新安値更新本数： " +
                                               std::to_string(k.NewLows));
    EXPECT_EQ(h.messages.Messages[0].Title, "新高値・新安値更新本数");
    EXPECT_EQ(h.messages.Messages[0].Style, MsgBoxStyle::OkOnly);
  }
}

TEST(NewHighLowCounts, PeakWindowOfFiftyTwoCoversFiftyThreeBars) {
  CaseHost h;  // highs rise to bar 60; make bar 8 (= 60 - 52) the peak and bar 7 higher still
  h.s.AdjHigh[8] = 500;
  h.s.AdjHigh[7] = 900;
  h.s.AdjLow[7] = 200;  // a peak at bar 7 would count bar 8 as a new low
  h.P(0, 32) = 52, h.P(1, 32) = 52;
  ASSERT_TRUE(h.Run(32));
  // From bar 8 the lows rise: no new low; from the trough (bar 8, low 103) every bar's high is higher.
  EXPECT_EQ(h.messages.Messages.at(0).Text, "新高値更新本数： 0  新安値更新本数： 0");
}

TEST(NewHighLowCounts, AWindowBeforeTheFirstBarStartsAtBarZero) {
  CaseHost h;
  h.s.LastBar = 3;
  float back = 52;
  ShowNewHighLowCounts(h.s, h.messages, back, back);
  EXPECT_EQ(h.messages.Messages.size(), 1u);
}

// ---- Price-pane cases ----

TEST(ChartCases, CloseCandlesJoinConsecutiveClosesAndLeaveBarOneEmpty) {
  CaseHost h;
  h.s.RawClose[3] = 90;  // a fall from bar 2's 104
  ASSERT_TRUE(h.Run(96));
  EXPECT_EQ(h.c.ShownOpen[1], 0);
  EXPECT_EQ(h.c.ShownHigh[1], 0);
  EXPECT_EQ(h.c.ShownLow[1], 0);
  EXPECT_EQ(h.c.ShownClose[1], 0);
  EXPECT_EQ(h.c.ShownOpen[3], 104);
  EXPECT_EQ(h.c.ShownHigh[3], 104);
  EXPECT_EQ(h.c.ShownLow[3], 90);
  EXPECT_EQ(h.c.ShownClose[3], 90);
  EXPECT_EQ(h.c.ShownOpen[4], 90);  // a rise: high is its own close
  EXPECT_EQ(h.c.ShownHigh[4], 106);
  EXPECT_EQ(h.c.ShownLow[4], 90);
}

TEST(ChartCases, LogCandlesTakeTheLogarithmOfFullyPricedBars) {
  CaseHost h;
  h.s.RawLow[5] = 0;
  ASSERT_TRUE(h.Run(62));
  EXPECT_EQ(h.c.ShownOpen[4], float(std::log(104.0)));
  EXPECT_EQ(h.c.ShownClose[4], float(std::log(106.0)));
  EXPECT_EQ(h.c.ShownOpen[5], 0);
  EXPECT_EQ(h.c.ShownHigh[5], 0);
}

TEST(ChartCases, AveragedCandlesReplaceTheRawPrices) {
  CaseHost h;
  h.P(0, 64) = 3;
  ASSERT_TRUE(h.Run(64));
  EXPECT_EQ(h.s.RawOpen[10], float((108.0 + 109 + 110) / 3));
  EXPECT_EQ(h.s.RawClose[10], h.c.ShownClose[10]);
  EXPECT_EQ(h.s.AdjOpen[10], 110);  // the adjusted prices stay
  EXPECT_EQ(h.s.RawOpen[61], 0);    // past LastBar nothing is written
}

TEST(ChartCases, ClearChartClearsThePricePaneOnly) {
  CaseHost h;
  h.form.PicChart.Line(0, 0, 1, 1, Palette16(1));
  h.form.PicCalender.Line(0, 0, 1, 1, Palette16(1));
  ASSERT_TRUE(h.Run(89));
  EXPECT_TRUE(h.form.PicChart.Ops().empty());
  EXPECT_EQ(h.form.PicCalender.Ops().size(), 1u);
}

TEST(ChartCases, PriceChannelWritesItsLinesPastTheLastBar) {
  CaseHost h;
  h.P(0, 40) = 20;
  h.c.IndicatorValue.fill(-7);
  h.c.ColorIndex = 12;
  ASSERT_TRUE(h.Run(40));
  EXPECT_EQ(h.c.IndicatorValue[0], -7);
  for (int i : {1, 30, 60, 70, 400}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(h.c.IndicatorValue[i], float((double(h.c.IndicatorValue2[i]) + h.c.IndicatorValue3[i]) / 2));
  }
  EXPECT_NE(h.c.IndicatorValue2[70], 0);  // the channel runs past LastBar
  // Candles advance 12 to 13; the channel lines then take 0 and the middle line 1.
  EXPECT_EQ(h.c.ColorIndex, 1);
}

TEST(ChartCases, BollingerWritesAverageAndBandsOverTheLoadedBars) {
  CaseHost h;
  h.P(0, 122) = 15, h.P(1, 122) = 15, h.P(2, 122) = 2, h.P(3, 122) = 3;
  h.c.IndicatorValue.fill(-7);
  ASSERT_TRUE(h.Run(122));
  // Closes rise by 1 a bar: the 15-bar average of bar 60 is the close of bar 53.
  EXPECT_FLOAT_EQ(h.c.IndicatorValue[60], 155);
  EXPECT_GT(h.c.IndicatorValue2[60], 155);
  EXPECT_LT(h.c.IndicatorValue3[60], 155);
  EXPECT_EQ(h.c.IndicatorValue[61], -7);
}

TEST(ChartCases, CandleCasesClearByTheOverlayFlag) {
  for (int ticked : {0, 1}) {
    SCOPED_TRACE(ticked);
    CaseHost h;
    h.form.chkKasane.Value = ticked;
    h.form.PicChart.Line(0, 0, 1, 1, Palette16(14));
    ASSERT_TRUE(h.Run(69));
    const bool kept = !h.form.PicChart.Ops().empty() && PaletteIndexOf(h.form.PicChart.Ops()[0].Colour) == 14;
    EXPECT_EQ(kept, ticked == 1);
  }
}

TEST(ChartCases, ChannelStopLineOverlaidDrawsNoCandles) {
  CaseHost plain, overlaid;
  overlaid.form.chkKasane.Value = 1;
  plain.P(0, 42) = 3, overlaid.P(0, 42) = 3;
  ASSERT_TRUE(plain.Run(42));
  ASSERT_TRUE(overlaid.Run(42));
  EXPECT_LT(overlaid.form.PicChart.Ops().size(), plain.form.PicChart.Ops().size());
  EXPECT_EQ(overlaid.c.ShownOpen[10], 0);  // no candles were drawn
  EXPECT_EQ(plain.c.ShownOpen[10], 110);
}

// ---- Date list, tools ----

TEST(ChartCases, VolumeAndRawCandlesStartAtTheChosenDate) {
  for (int n : {78, 79}) {
    SCOPED_TRACE(n);
    CaseHost h;
    for (int i = 0; i < 60; ++i) h.form.lstDate.AddItem(std::to_string(i));
    h.form.lstDate.SetListIndex(9);
    ASSERT_TRUE(h.Run(float(n)));
    EXPECT_EQ(h.c.FirstShownBar, 10);
    h.form.lstDate.SetListIndex(-1);
    // A host without a my-fund list runs the cases as well.
    ASSERT_TRUE(RunChartCase(h.c, h.s, h.w, h.p, h.messages, float(n)));
    EXPECT_EQ(h.c.FirstShownBar, 50);
  }
}

TEST(ChartCases, BarPickingNumbersStartTheirPrompt) {
  struct Case {
    int N;
    const char* Title;
  };
  const Case cases[] = {{66, "バランス開始位置決定画面"},
                        {67, "バランス開始位置決定画面"},
                        {106, "バランス開始位置決定画面"},
                        {107, "経過日数ラインスタート位置決定画面"},
                        {108, "対等数値　基準日付位置決定画面"},
                        {109, "波動計算スータト位置決定画面"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.N);
    CaseHost h;
    h.form.PicShihyo.Line(0, 0, 1, 1, Palette16(14));
    ASSERT_TRUE(h.Run(float(k.N)));
    ASSERT_EQ(h.messages.Messages.size(), 1u);
    EXPECT_EQ(h.messages.Messages[0].Title, k.Title);
    EXPECT_EQ(h.c.CursorBar, 60);
    // 108 clears the indicator pane first; the others draw the cursor over it.
    EXPECT_EQ(h.form.PicShihyo.Ops().size(), k.N == 108 ? 1u : 2u);
  }
}

// ---- Another security's prices ----

void WritePriceFile(const std::string& path, const std::vector<std::array<float, 4>>& bars) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  for (const auto& b : bars) {
    std::array<char, PriceRecordLength> rec{};
    std::memcpy(rec.data(), b.data(), 16);
    const double volume = 500;
    std::memcpy(rec.data() + 16, &volume, 8);
    out.write(rec.data(), rec.size());
  }
}

TEST(ChartCases, RelativeChartDividesByTheBaseClose) {
  TempFolder folder;
  CaseHost h;
  h.s.DataFolder = folder.path().string() + "/";
  h.P(0, 68) = 1003;
  std::vector<std::array<float, 4>> base(60, {50, 55, 45, 50});
  base[4] = {0, 0, 0, 0};  // bar 5: no trade
  base[5] = {10, 0, 0, 0};  // bar 6: a close of 0 under an open
  WritePriceFile(*PriceFilePath(h.s.DataFolder, 1003, PeriodDaily), base);
  ASSERT_TRUE(h.Run(68));
  EXPECT_TRUE(h.messages.Messages.empty());
  EXPECT_EQ(h.s.LastBar, 60);
  EXPECT_EQ(h.s.RawOpen[1], float(101 / 0.5));
  EXPECT_EQ(h.s.AdjClose[1], float(103 / 0.5));
  EXPECT_EQ(h.s.RawHigh[5], 0);
  EXPECT_EQ(h.s.AdjLow[5], 0);
  EXPECT_EQ(h.s.RawClose[6], 0);
}

TEST(ChartCases, AMissingPriceFileIsReportedAndChangesNothing) {
  TempFolder folder;
  for (int n : {68, 98}) {
    SCOPED_TRACE(n);
    CaseHost h;
    h.s.DataFolder = folder.path().string() + "/";
    h.P(0, n) = 1003;
    const BarStore before = h.s;
    ASSERT_TRUE(h.Run(float(n)));
    ASSERT_EQ(h.messages.Messages.size(), 1u);
    EXPECT_NE(h.messages.Messages[0].Text.find("1003"), std::string::npos) << h.messages.Messages[0].Text;
    EXPECT_EQ(h.s.LastBar, before.LastBar);
    EXPECT_EQ(h.s.RawOpen, before.RawOpen);
    EXPECT_EQ(h.s.AdjClose, before.AdjClose);
  }
}

// Every case with its defaults, on the loaded bars and on an empty store: nothing read or written
// outside the arrays (the sanitizer build checks it), and every case is taken.
TEST(ChartCases, EveryCaseRunsOnLoadedAndEmptyStores) {
  TempFolder folder;
  for (bool empty : {false, true}) {
    for (int n = 0; n <= 160; ++n) {
      if (!IsChartCase(float(n))) continue;
      SCOPED_TRACE(testing::Message() << "number " << n << (empty ? " on an empty store" : ""));
      CaseHost h;
      h.s.DataFolder = folder.path().string() + "/";
      if (empty) h.s = BarStore{.DataFolder = h.s.DataFolder, .BarPeriod = PeriodDaily};
      CompleteShihyoParams(h.c, n);
      EXPECT_TRUE(h.Run(float(n)));
    }
  }
}

}  // namespace
}  // namespace deriza
