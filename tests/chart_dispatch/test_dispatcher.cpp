// The indicator dispatcher: number, defaults, the exit for non-daily bars, the read-out line, and the
// indicator-pane cases on a synthetic store, headless on the window models.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <vector>

#include "chart/dispatcher.h"
#include "chart/pane_cases.h"
#include "indicators/consensus.h"
#include "indicators/oscillators.h"
#include "indicators/series_primitives.h"
#include "indicators/trend_indicators.h"
#include "platform/numbers.h"
#include "platform/ui/ui.h"
#include "support/host_form.h"
#include "support/temp_folder.h"
#include "wavy_store.h"

namespace deriza {
namespace {

// Drives the indicator dispatcher headlessly: each test prepares the chart state, bar store or
// check boxes, picks an indicator number through the host's list, and then reads back what the
// call left behind. Run selects the row and calls DrawShihyo, which works on the shared state c
// and store s. Results are checked in three places: the parameter and output tables in c, the
// drawing record of PicShihyo, and the text of txtBarDisp. Expected lines are mostly computed with
// the indicator library and compared exactly. State carries over from one Run to the next within a
// test, so the order of calls and of resets matters.
class Dispatch : public ::testing::Test {
 protected:
  // Both windows are built on the same form, so what the dispatcher draws through w or p shows up
  // in form's controls. Bars are 5 wide with a gap of 1, a pitch of 6, which the coordinate checks
  // rely on.
  Dispatch() : w(form), p(form) {
    for (int i = 0; i < 160; ++i) form.lstShihyo.AddItem("indicator " + std::to_string(i + 1));
    c.BarWidth = 5;
    c.BarGap = 1;
    c.ChartRight = 900;
    c.FirstShownBar = 1;
    FillStore(s);
  }
  // List rows count from 0 and indicator numbers from 1, so number n sits in row n - 1. Nothing is
  // reset here: parameters, output lines and the colour counter keep the values of the previous
  // call.
  void Run(int n) {
    form.lstShihyo.SetListIndex(n - 1);
    DrawShihyo(c, s, t, w, p, messages);
  }
  // The slot comes first and the indicator number second, the order in which the table itself is
  // indexed.
  float& P(int slot, int n) { return c.IndicatorParam[slot][n]; }
  // Solid segments are the indicator's own lines; the dotted ones are guides. The pointers refer
  // to the pane's own records, so use them before the pane is drawn on or cleared again.
  std::vector<const DrawOp*> Solid() const {
    std::vector<const DrawOp*> out;
    for (const DrawOp& op : form.PicShihyo.Ops())
      if (op.Kind == DrawOpKind::Segment && op.Style == DrawStyle::Solid) out.push_back(&op);
    return out;
  }
  // Y1 alone identifies a guide, as its level in the pane's scale. The set drops repeats and
  // order, so a test compares which levels exist and not how often they were drawn.
  std::set<double> GuideLevels() const {
    std::set<double> out;
    for (const DrawOp& op : form.PicShihyo.Ops())
      if (op.Kind == DrawOpKind::Segment && op.Style == DrawStyle::Dot) out.insert(op.Y1);
    return out;
  }
  // Every segment of one line has the same colour, so the set reduces a line to a single entry.
  // Two lines in the same colour cannot be told apart by it.
  std::set<int> LineColours() const {
    std::set<int> out;
    for (const DrawOp* op : Solid()) out.insert(PaletteIndexOf(op->Colour));
    return out;
  }

  // Members are constructed in this order: the form needs the desktop, and w and p need the form.
  // Moving w or p above form would hand them a form that is not yet constructed.
  Desktop desktop;
  frmHost form{desktop};
  ChartWindow w;
  IndicatorPanel p;
  ChartState c;
  BarStore s;
  TrendScoreState t;
  RecordingMessageBoxService messages;
};

TEST(ShihyoDefaultsTable, EveryNumberHasAtMostOneRowAndOnlyNumbersWithACase) {
  std::set<int> seen;
  for (const ShihyoDefaultRow& row : ShihyoDefaults) {
    ASSERT_GE(row.SlotCount, 1);
    for (int16_t n : row.Numbers) {
      // A zero is a filler cell of a row with fewer numbers. Without the skip, the second filler
      // would fail the duplicate check, which relies on insert reporting false for a number
      // already seen.
      if (n == 0) continue;
      EXPECT_TRUE(seen.insert(n).second) << n;
      EXPECT_TRUE(HasShihyoCase(n)) << n;
    }
  }
  // These numbers have no row of defaults, so the lookup must give null and their zero parameters
  // stay zero.
  for (int n : {33, 34, 47, 48, 49, 60, 62, 66, 67, 69, 78, 79, 86, 87, 89, 92, 95, 96, 97, 106, 108, 109, 127,
                144, 145, 146, 150})
    EXPECT_EQ(FindShihyoDefaults(n), nullptr) << n;
}

TEST(ShihyoCases, NumbersWithoutACase) {
  // The lists probe both sides of each gap: 75 and 76 have no case while 74 and 77 do, and 150 has
  // one between 149 and 151. Zero, a negative number and 161 must be refused as well.
  for (int n : {0, 75, 76, 103, 104, 134, 142, 147, 149, 151, 160, 161, -1}) EXPECT_FALSE(HasShihyoCase(n)) << n;
  for (int n : {1, 74, 77, 102, 105, 133, 143, 146, 150}) EXPECT_TRUE(HasShihyoCase(n)) << n;
}

TEST_F(Dispatch, DefaultsFillOnlyEmptyCellsAndStay) {
  P(0, 1) = 9;
  Run(1);
  EXPECT_EQ(P(0, 1), 9);
  // Zero means "not set", so putting a 0 back brings the default 14 in again. It is written into
  // the table itself, which is why the next call finds 14 there as if it had been entered.
  P(0, 1) = 0;
  Run(1);
  EXPECT_EQ(P(0, 1), 14);
  Run(1);
  EXPECT_EQ(P(0, 1), 14);

  // Cells are filled one by one: the 40 in slot 1 survives while its neighbours take 13 and 5.
  // Slot 3 has no default and stays 0.
  P(1, 18) = 40;
  CompleteShihyoParams(c, 18);
  EXPECT_EQ(P(0, 18), 13);
  EXPECT_EQ(P(1, 18), 40);
  EXPECT_EQ(P(2, 18), 5);
  EXPECT_EQ(P(3, 18), 0);
  CompleteShihyoParams(c, 133);
  // The table holds floats, so the literals need the f suffix; the double 0.2 would not compare
  // equal.
  EXPECT_EQ(P(0, 133), 0.2f);
  EXPECT_EQ(P(1, 133), 0.02f);
}

TEST_F(Dispatch, IchimokuSwitchFoldsToZeroOrOne) {
  const struct {
    float in, out;
  } cases[] = {{0, 0}, {0.5f, 1}, {1, 1}, {-2, 1}};
  // Anything other than zero counts as on. 0.5 must give 1, which truncating to an integer would
  // turn into 0, and a negative value is on as well.
  for (auto k : cases) {
    P(6, 41) = k.in;
    CompleteShihyoParams(c, 41);
    EXPECT_EQ(P(6, 41), k.out) << k.in;
  }
  EXPECT_EQ(P(0, 41), 26);
  EXPECT_EQ(P(4, 41), 26);
  EXPECT_EQ(P(5, 41), 0);
}

TEST_F(Dispatch, NumberWithoutACaseOnlyWritesTheReadOut) {
  // With 120 bars in the store, cells 118 to 120 are the three values the read-out shows.
  c.IndicatorValue[118] = 1.5f;
  c.IndicatorValue[119] = -2.25f;
  c.IndicatorValue[120] = 33.333332f;
  for (int n : {0, 75, 104, 140, 149, 151, 92}) {
    const IndicatorParamTable before = c.IndicatorParam;
    // A single marker line is put in the pane first. Exactly one recorded operation afterwards
    // proves both that nothing was drawn and that the pane was not cleared.
    form.PicShihyo.Line(0, 0, 1, 1, Palette16(3));
    form.txtBarDisp.Text.clear();
    if (n == 0)
      form.lstShihyo.SetListIndex(-1), DrawShihyo(c, s, t, w, p, messages);
    else
      Run(n);
    EXPECT_EQ(c.IndicatorParam, before) << n;
    EXPECT_EQ(form.PicShihyo.Ops().size(), 1u) << n;
    EXPECT_EQ(form.txtBarDisp.Text, ShihyoReadOutText(c, s)) << n;
    EXPECT_EQ(c.ShihyoNo, float(n));
    // Removes the marker, so that the next number starts from an empty record and the count of one
    // holds again.
    form.PicShihyo.Cls();
  }
}

TEST_F(Dispatch, ReadOutLine) {
  s.LastBar = 3;
  s.BarDate[3] = 261221;
  s.RawOpen[3] = 1234.5f;
  s.RawHigh[3] = 1250;
  s.RawLow[3] = 1200;
  s.RawClose[3] = 1240;
  s.Volume[3] = 123456789;
  c.IndicatorValue[1] = 12.5f;
  c.IndicatorValue[2] = -0.254f;
  c.IndicatorValue[3] = 1234567.8f;
  // The three values belong to the last three bars, oldest first. The third is expected with seven
  // significant digits and padded decimals: 1234567.8 reads 1234568.00.
  EXPECT_EQ(ShihyoReadOutText(c, s),
            " 3:日付 261221始 1234.5高 1250安 1200終 1240出 123456789指標12.50  -0.25  1234568.00");

  // The adjusted prices now differ from the raw ones, which shows that this text takes the
  // adjusted prices while the one above takes the raw ones.
  s.AdjOpen[3] = 617.25f;
  s.AdjHigh[3] = 625;
  s.AdjLow[3] = 600;
  s.AdjClose[3] = 620;
  c.IchimokuBaseLast = 611.26f;
  c.IchimokuConversionLast = 615;
  c.IchimokuLead1Last = 0.04f;
  c.IchimokuLead2Last = -3.35f;
  c.IchimokuLagLast = 1000.05f;
  // The floats nearest to 1000.05 and -3.35 lie slightly nearer zero than those decimals, so
  // rounding their exact values would give 1000.0 and -3.3. The expected 1000.1 and -3.4 need
  // rounding of the short decimal form.
  EXPECT_EQ(IchimokuReadOutText(c, s),
            "3:日 261221始 617.25高 625安 600終 620出 123456789基611.3 転615.0 ①0.0 ②-3.4 遅1000.1");
}

TEST_F(Dispatch, ReadOutOutsideTheArraysReadsZero) {
  // The first value shown belongs to bar LastBar - 2, here cells -2, -1 and 498. Such a position
  // has to read as 0 instead of touching memory outside the line.
  for (float last : {0.0f, 1.0f, 500.0f}) {
    s.LastBar = last;
    EXPECT_NE(ShihyoReadOutText(c, s).find("指標0.00  "), std::string::npos) << last;
  }
}

TEST_F(Dispatch, IchimokuLeavesTheSecondText) {
  Run(41);
  EXPECT_EQ(form.txtBarDisp.Text, IchimokuReadOutText(c, s));
  Run(1);
  // The first five characters are plain ASCII, so cutting here cannot split a multi-byte
  // character. The leading space is what tells this text from the Ichimoku one.
  EXPECT_EQ(form.txtBarDisp.Text.substr(0, 5), " 120:");
}

TEST_F(Dispatch, DailyOnlyNumbersLeaveEverythingOnOtherBars) {
  for (int n : {61, 70}) {
    // Set again in each pass, because the second half of the loop body switches the store back to
    // daily bars.
    s.BarPeriod = PeriodWeekly;
    form.txtBarDisp.Text = "before";
    c.IndicatorValue[50] = 7;
    form.PicShihyo.Cls();
    form.PicShihyo.Line(0, 0, 1, 1, Palette16(3));
    Run(n);
    EXPECT_EQ(form.txtBarDisp.Text, "before");
    // The exit comes before the defaults are filled in, so the cell is still 0. The same call on
    // daily bars below writes 25.
    EXPECT_EQ(P(0, n), 0);
    EXPECT_EQ(c.IndicatorValue[50], 7);
    EXPECT_EQ(form.PicShihyo.Ops().size(), 1u);

    s.BarPeriod = PeriodDaily;
    Run(n);
    EXPECT_EQ(P(0, n), 25);
    EXPECT_NE(form.txtBarDisp.Text, "before");
  }
}

// The chart cases receive their defaults from the dispatcher: the count box of number 32 reads 52 and 52.
TEST_F(Dispatch, ChartCasesGetTheirDefaultsAndTheReadOutFollows) {
  form.txtBarDisp.Text.clear();
  Run(32);
  EXPECT_EQ(P(0, 32), 52);
  EXPECT_EQ(P(1, 32), 52);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Title, "新高値・新安値更新本数");
  EXPECT_EQ(form.txtBarDisp.Text, ShihyoReadOutText(c, s));

  // The same through the entry for hosts with a my-fund list.
  MyFundList fund;
  StockListWindow list(form);
  // The list still stands on 32, so this entry runs the same case and adds a second message to the
  // one already recorded.
  DrawShihyo(c, s, t, w, p, fund, list, messages);
  EXPECT_EQ(messages.Messages.size(), 2u);
}

TEST(ShihyoGuides, ComputedFromTheRange) {
  using G = std::array<float, 5>;
  EXPECT_EQ(AbcGuides(87, -13), (G{80, -20, 30, 60, 10}));
  EXPECT_EQ(PairSumGuides(135.4f, 62.1f), (G{130, 60, 90, 70, 120}));
  // The top is lowered to a multiple of the step and mirrored, and the inner pair is about half of
  // it, lowered the same way: 235 with step 10 gives 230 and 110.
  EXPECT_EQ(SymmetricGuides(235, 10), (G{230, -230, 110, -110, 0}));
  EXPECT_EQ(SymmetricGuides(350, 100), (G{300, -300, 100, -100, 0}));
  EXPECT_EQ(SymmetricGuides(-15, 10), (G{-20, 20, -10, 10, 0}));  // floor, not truncation
}

// Every indicator-pane number on the synthetic store: it draws at least one line, leaves the output
// lines beyond its bars as they were, and sets the fixed ranges and guides of its row.
TEST_F(Dispatch, EveryPaneCaseDrawsWithinItsBars) {
  const int numbers[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,  16,  17,  18,  19,  20,
                         21, 22, 23, 24, 25, 26, 27, 28, 30, 31, 38, 51, 52, 53, 54,  55,  56,  57,  59,  60,
                         61, 70, 71, 72, 80, 81, 82, 83, 84, 85, 86, 87, 88, 99, 100, 101, 110, 111, 112, 113,
                         114, 115, 116, 117, 118, 119, 120, 121, 123, 124, 125, 126, 130, 131, 132,
                         29,  48,  50,  73,  102, 129, 143};
  for (int n : numbers) {
    SCOPED_TRACE(n);
    // Parameters, output lines and the colour counter start afresh for each number, so no case can
    // pass on what an earlier one left. The geometry has to be set again because the reset wipes
    // it too.
    c = ChartState{};
    c.BarWidth = 5;
    c.BarGap = 1;
    c.ChartRight = 900;
    c.FirstShownBar = 1;
    // Cell 121 is the first one past the store's 120 bars, so a loop that runs one bar too far
    // overwrites its marker.
    c.IndicatorValue[121] = 4242;
    c.IndicatorValue[400] = 4242;
    c.IndicatorValue2[121] = 4242;
    Run(n);
    if (n != 73) {  // the MACD copies bars 1 to 300 whatever LastBar is
      EXPECT_EQ(c.IndicatorValue[121], 4242);
      EXPECT_EQ(c.IndicatorValue2[121], 4242);
    }
    EXPECT_EQ(c.IndicatorValue[400], 4242);
    EXPECT_FALSE(Solid().empty());
    // Numbers with a fixed range must show exactly its guides. For the others the range depends on
    // the data, so only its orientation is checked.
    if (const FixedShihyoRange* r = FindFixedShihyoRange(n)) {
      EXPECT_EQ(c.ShihyoTop, r->Top);
      EXPECT_EQ(c.ShihyoBottom, r->Bottom);
      EXPECT_EQ(GuideLevels(), std::set<double>(r->Guides.begin(), r->Guides.end()));
    } else {
      EXPECT_GE(c.ShihyoTop, c.ShihyoBottom);
    }
  }
}

TEST_F(Dispatch, RsiIsTheLibrarysAndColourWrapsAfter13) {
  Series expected{};
  CalcRsi(s, 15, 14, expected, s.AdjClose);
  // The colour counter moves on before the line is drawn, so 13 has to wrap to 0 and the line
  // appears in colour 0.
  c.ColorIndex = 13;
  Run(1);
  for (int i = 1; i <= 120; ++i) EXPECT_EQ(c.IndicatorValue[i], expected[i]) << i;
  EXPECT_EQ(c.ColorIndex, 0);
  EXPECT_EQ(LineColours(), std::set<int>{0});
  // The first segment starts at the first traded bar + N - 1 = bar 15.
  const double x15 = ChartState::PlotLeft + 14 * 6 + 2.5;
  // Bar 15 lies fourteen pitches of 6 to the right of the plot's left edge, and half the bar width
  // of 5 leads to its centre.
  EXPECT_DOUBLE_EQ(Solid().front()->X1, x15);
}

TEST_F(Dispatch, OverlayFlagKeepsTheEarlierDrawing) {
  Run(1);
  const size_t first = Solid().size();
  form.chkKasane.Value = 1;
  Run(7);
  EXPECT_GT(Solid().size(), first);
  // The counter starts at 0 and moves on once per line: number 1 takes colour 1 and number 7
  // colour 2. Switching the overlay off clears the pane but not the counter, hence colour 3 below.
  EXPECT_EQ(LineColours(), (std::set<int>{1, 2}));
  form.chkKasane.Value = 0;
  Run(7);
  EXPECT_EQ(LineColours(), std::set<int>{3});
}

TEST_F(Dispatch, ScaleFlagKeepsThePanesScaleButSetsTheRange) {
  Run(6);
  const PictureScale before = form.PicShihyo.CurrentScale();
  form.chkScale.Value = 1;
  Run(1);
  EXPECT_EQ(c.ShihyoTop, 101);
  EXPECT_EQ(c.ShihyoBottom, -1);
  // With the keep-scale box ticked, the range of number 1 is stored in the state, yet the pane
  // keeps the scale number 6 gave it and gets no guides. The pane is still cleared, since guides
  // left by number 6 would be found below.
  EXPECT_EQ(form.PicShihyo.CurrentScale(), before);
  EXPECT_TRUE(GuideLevels().empty());
  EXPECT_FALSE(Solid().empty());
}

TEST_F(Dispatch, CloseStochasticDrawsItsSmoothingOnlyWithP1) {
  Run(12);
  EXPECT_EQ(LineColours().size(), 1u);
  // Slot 1 has no default here, so the first run left it at 0 and drew no smoothing. Each line
  // takes its own colour, so two colours mean two lines.
  P(1, 12) = 3;
  Run(12);
  EXPECT_EQ(LineColours().size(), 2u);
}

TEST_F(Dispatch, RsiRciPriceFollowsP2) {
  for (float kind : {2.0f, 7.0f}) {
    // Choice 2 means the highs; 7 stands for no particular price and falls back to the closes.
    const Series& X = kind == 2 ? s.AdjHigh : s.AdjClose;
    Series R{}, C{};
    CalcRsi(s, 15, 14, R, X);
    CalcRci(s, 9, C, 9, X);
    P(2, 38) = kind;
    Run(38);
    // RCI runs from -100 to 100 and is first mapped to 0 to 100, then averaged with the RSI: RSI
    // 70 and RCI 20 give (70 + 60) / 2 = 65. The sum is formed in double and narrowed once, as an
    // exact comparison needs.
    for (int i = 1; i <= 120; ++i)
      EXPECT_EQ(c.IndicatorValue[i], float((R[i] + (double(C[i]) + 100) / 2) / 2)) << kind << " bar " << i;
  }
}

TEST_F(Dispatch, VolumeAverageRatioIsZeroWhereTheLongAverageIs) {
  Run(31);
  Series A{}, B{};
  CalcVolumeAverage(s, 6, A, s.Volume);
  CalcVolumeAverage(s, 25, B, s.Volume);
  EXPECT_EQ(c.IndicatorValue[10], 0);  // before the long window is full
  // The division is done in double and narrowed at the end; dividing two floats could differ in
  // the last digit and fail the exact comparison.
  EXPECT_EQ(c.IndicatorValue[60], float(double(A[60]) / B[60]));
}

TEST_F(Dispatch, TrendStrengthWritesOnlyFromItsPeriod) {
  P(1, 129) = 20;
  const struct {
    int n, from;
  } cases[] = {{129, 20}, {130, 12}, {131, 12}, {132, 12}};
  for (auto k : cases) {
    // The marker -5 goes into every cell before each number, so a cell that still holds it was not
    // written. A line that set its warm-up bars to 0 would fail here.
    c.IndicatorValue.fill(-5);
    Run(k.n);
    for (int i = 1; i < k.from; ++i) EXPECT_EQ(c.IndicatorValue[i], -5) << k.n << " bar " << i;
    EXPECT_NE(c.IndicatorValue[120], -5) << k.n;
  }
}

TEST_F(Dispatch, TrendScoreDrawsTheScoreInColour9AndKeepsTheSmoothing) {
  c.ColorIndex = 3;
  Run(60);
  EXPECT_EQ(c.ColorIndex, 9);
  EXPECT_EQ(LineColours(), std::set<int>{9});
  Series S{}, M{};
  // The calculation takes a state object of its own, so the expected values do not build on what
  // Run left in t.
  TrendScoreState t2;
  CalcTrendScore(s, t2, S, M, 120);
  EXPECT_EQ(c.IndicatorValue[100], S[100]);
  // The smoothing is stored in the second line although only colour 9 was drawn.
  EXPECT_EQ(c.IndicatorValue2[100], M[100]);
}

// A price file of `bars` bars whose close is Close(i) and whose other prices follow it.
template <class F>
void WritePriceFile(const BarStore& s, float code, int bars, F Close) {
  const auto path = PriceFilePath(s.DataFolder, code, s.BarPeriod);
  // A fatal assertion returns from this helper only, so the calling constructor carries on without
  // the file.
  ASSERT_TRUE(path);
  std::filesystem::create_directories(std::filesystem::path(*path).parent_path());
  // Binary mode keeps the encoded records byte for byte; text mode could change line-end bytes on
  // some platforms.
  std::ofstream out(*path, std::ios::binary);
  for (int i = 1; i <= bars; ++i) {
    const float c = Close(i);
    out << EncodePriceRecord({c - 1, c + 2, c - 2, c, 1000.0 + i, 0});
  }
}

// Adds price files of four other codes in a temporary folder. The market file has 90 bars and the
// others 100, against 120 in the store, so LastBar shows whose bars a case ended up using.
class OtherCodes : public Dispatch {
 protected:
  OtherCodes() {
    // The base constructor has already filled the store, including the bar period that the file
    // paths depend on.
    s.DataFolder = folder.path().string() + "/";
    WritePriceFile(s, 1014, 100, [](int i) { return float(500 + 3 * i); });
    WritePriceFile(s, 1015, 100, [](int i) { return float(400 + 2 * i); });
    WritePriceFile(s, 1001, 90, [](int i) { return float(20 * std::sin(i / 5.0) + 150); });
    WritePriceFile(s, 1301, 100, [](int i) { return float(700 + i); });
  }
  TempFolder folder;
};

TEST_F(OtherCodes, PairSumRatioUsesTheSecondFilesBars) {
  Run(58);
  // The case replaced the store's bar counters with those of the file. The expected sums below are
  // computed after the run because CalcMovingSum takes the same store.
  EXPECT_EQ(s.LastBar, 100);
  Series c1{}, c2{}, s1{}, s2{};
  for (int i = 1; i <= 100; ++i) c1[i] = float(500 + 3 * i), c2[i] = float(400 + 2 * i);
  CalcMovingSum(s, 25, s1, c1);
  CalcMovingSum(s, 25, s2, c2);
  // At bar 60 the window covers bars 36 to 60, whose middle is bar 48: closes of 644 and 496 there
  // give a ratio of about 129.84.
  EXPECT_EQ(c.IndicatorValue[60], float(double(s1[60]) / s2[60] * 100));
  EXPECT_EQ(c.IndicatorValue[20], 0);  // before the sums are complete
  const auto g = PairSumGuides(c.ShihyoTop, c.ShihyoBottom);
  EXPECT_EQ(GuideLevels(), std::set<double>(g.begin(), g.end()));
  EXPECT_EQ(form.txtBarDisp.Text.substr(0, 5), " 100:");
}

TEST_F(OtherCodes, MarketSeriesAndPairDifference) {
  Run(74);
  EXPECT_EQ(s.LastBar, 90);
  EXPECT_EQ(c.IndicatorValue[7], float(20 * std::sin(7 / 5.0) + 150));
  const auto g = SymmetricGuides(c.ShihyoTop, 10);
  EXPECT_EQ(GuideLevels(), std::set<double>(g.begin(), g.end()));

  // The earlier run moved the colour counter on; from 0 the two averages take colours 1 and 2.
  c.ColorIndex = 0;
  Run(77);
  // Bar 40 is 620 in the first file and 480 in the second, a difference of 140.
  EXPECT_EQ(c.IndicatorValue[40], float(500 + 120 - (400 + 80)));
  Series avg{}, avg2{};
  CalcMovingAverage(s, 5, avg, c.IndicatorValue);
  // The second average is taken over the first average, not over the difference.
  CalcMovingAverage(s, 10, avg2, avg);
  EXPECT_EQ(c.IndicatorValue2[50], avg[50]);
  EXPECT_EQ(c.IndicatorValue3[50], avg2[50]);
  EXPECT_EQ(LineColours(), (std::set<int>{1, 2}));  // the difference itself is not drawn
}

TEST_F(OtherCodes, SpreadToAnotherCodeWithSigmaLines) {
  Run(105);
  EXPECT_EQ(c.IndicatorValue[30], float(double(s.RawClose[30]) - (700 + 30)));
  EXPECT_EQ(LineColours(), (std::set<int>{1, 13}));  // the line, then the three sigma lines
}

// A price file of another security that is not there is reported; the store's counters and the output
// lines stay as they were, and the read-out line still follows.
TEST_F(OtherCodes, MissingFileOfAnotherSecurityIsReported) {
  // The slot is the parameter that holds the code of the absent security. For 58 with slot 1 the
  // first file exists and only the second fails, so reading the first must not have changed the
  // counters already.
  const struct {
    int n, slot;
  } cases[] = {{58, 0}, {58, 1}, {74, 0}, {77, 1}, {105, 0}};
  for (auto k : cases) {
    SCOPED_TRACE(k.n);
    P(k.slot, k.n) = 2999;
    s.LastBar = 120, s.FirstBar = 1, s.BarCount = 120;
    c.IndicatorValue.fill(3);
    c.IndicatorValue2.fill(3);
    messages.Messages.clear();
    Run(k.n);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_NE(messages.Messages[0].Text.find("2999"), std::string::npos) << messages.Messages[0].Text;
    EXPECT_EQ(s.LastBar, 120);
    EXPECT_EQ(s.FirstBar, 1);
    EXPECT_EQ(s.BarCount, 120);
    EXPECT_EQ(c.IndicatorValue[50], 3);
    EXPECT_EQ(c.IndicatorValue2[50], 3);
    EXPECT_EQ(form.txtBarDisp.Text, ShihyoReadOutText(c, s));
    // Number 58 comes twice. Back at 0, slot 0 takes its default code again, so the second pass
    // fails on slot 1 alone.
    P(k.slot, k.n) = 0;
  }
}

TEST_F(Dispatch, TradingValueUnits) {
  for (int i = 1; i <= 120; ++i) s.RawClose[i] = 1000, s.Volume[i] = 2'000'000;
  P(0, 48) = 1;
  Run(48);
  EXPECT_EQ(c.IndicatorValue[50], 200000);  // 2e9, top between 1e9 and 1e10: divided by 10,000

  for (int i = 1; i <= 120; ++i) s.Volume[i] = 100;
  // 0 selects the mean of the four prices and 1 the close. Number 48 has no row of defaults, so
  // the 0 is not replaced.
  P(0, 48) = 0;
  Run(48);
  const double mean = (double(s.RawOpen[50]) + s.RawHigh[50] + s.RawLow[50] + s.RawClose[50]) / 4;
  EXPECT_EQ(c.IndicatorValue[50], float(mean * 100));  // below a million: undivided

  // A top of exactly a million (952380.9375 with its 5 % margin) is not above it: undivided.
  for (int i = 1; i <= 120; ++i) s.RawClose[i] = 1, s.Volume[i] = 952380.9375;
  P(0, 48) = 1;
  Run(48);
  // 952380.9375 times 1.05 is 999999.984375, and the nearest float is exactly 1,000,000. This is
  // the boundary where a comparison with "at least" instead of "above" would divide.
  EXPECT_EQ(c.ShihyoTop, 1'000'000);
  EXPECT_EQ(c.IndicatorValue[50], 952380.9375f);
}

TEST_F(Dispatch, MacdCopiesBarsOneTo300) {
  c.IndicatorValue[250] = 4242;
  c.IndicatorValue[301] = 4242;
  Run(73);
  Series M{}, S{};
  CalcMacd(s, 5, 20, 9, M, S);
  // Bar 250 lies beyond LastBar, yet its marker must be overwritten. Cell 301 is the first one the
  // copy leaves alone.
  EXPECT_EQ(c.IndicatorValue[250], M[250]);
  EXPECT_EQ(c.IndicatorValue2[280], S[280]);
  EXPECT_EQ(c.IndicatorValue[301], 4242);
  EXPECT_EQ(c.IndicatorValue[100], M[100]);
}

TEST_F(Dispatch, MultiLineCasesSetTheirColours) {
  const struct {
    int n;
    std::set<int> colours;
  } cases[] = {{29, {0, 9, 12}}, {143, {9, 12, 13}}};
  for (const auto& k : cases) {
    // Both cases use fixed colours, so the value of the counter must not show in the result.
    c.ColorIndex = 4;
    Run(k.n);
    EXPECT_EQ(LineColours(), k.colours) << k.n;
  }
  Series X{}, U{}, D{};
  // The output lines still hold the results of 143, the last case of the loop, so 143 has to stay
  // last. The two direction lines are stored as percentages, the ADX as calculated.
  CalcDmiAdx(s, X, U, D, 14, 14);
  EXPECT_EQ(c.IndicatorValue[100], X[100]);
  EXPECT_EQ(c.IndicatorValue2[100], float(double(U[100]) * 100));
  EXPECT_EQ(c.IndicatorValue3[100], float(double(D[100]) * 100));
}

}  // namespace
}  // namespace deriza
