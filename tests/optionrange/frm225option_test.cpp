/*
 * Runs the option range window against a folder of sample data, a clock fixed at 2021/01/25 and
 * recorders for message boxes and program starts, then reads the result back from its controls.
 * The fixture writes the complete sample first, a test may then damage or replace a file, and
 * showing the window makes it load, so file changes have to come before that. After the load a
 * test can type into Text1 and click Command1, which recomputes the price texts from the typed
 * value instead of the last daily close. Captions, back colours and the style of the message tell
 * the two paths apart.
 */
#include "optionrange/frm225option.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "indicators/series_primitives.h"
#include "indicators/trend_indicators.h"
#include "optionrange/option_levels.h"
#include "sample_data.h"

namespace deriza {
namespace {

// Supplies the name for the sample folder. gtest sets current_test_info() before it constructs the
// fixture, so the call works in the constructor's initialiser list; outside a running test it
// returns null. In a parametrised test the name includes the case's suffix, so the cases get
// different names.
std::string TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// gtest constructs a new fixture for each test, so the store, the recorded messages and the sample
// files start afresh and no test depends on what another one broke.
class OptionRangeWindow : public ::testing::Test {
 protected:
  OptionRangeWindow() : data_(TestName()) { data_.WriteAll(); }

  // ProgramFolder has to be set between construction and Show, because Show runs the load that
  // reads from it. A second call constructs the new window before the old one is destroyed, and a
  // reference returned by the earlier call dangles from then on.
  frm225option& Open() {
    window_ = std::make_unique<frm225option>(desktop_, store_, score_, clock_, programs_, messages_);
    window_->ProgramFolder = data_.Root();
    window_->Show();
    return *window_;
  }

  // The weekly texts as the library gives them for the sample's weekly file, with or without the
  // split adjustment.
  std::array<std::string, 2> WeeklyTexts(bool adjust) const {
    // A store of its own keeps this calculation apart from store_, which the window fills. Folder,
    // period and code are set before ReadPriceFile, which is given nothing but the store to find
    // the file by.
    BarStore s;
    s.DataFolder = data_.DataFolder();
    s.BarPeriod = PeriodWeekly;
    s.StockCode = Nikkei225Code;
    ReadPriceFile(s);
    AdjustForSplits(s);
    // Puts the raw prices back over the adjusted ones. The comma operator keeps all four
    // assignments under the one if.
    if (!adjust) s.AdjOpen = s.RawOpen, s.AdjHigh = s.RawHigh, s.AdjLow = s.RawLow, s.AdjClose = s.RawClose;
    Series score{}, smooth{}, average{}, deviation{}, smoothed{};
    TrendScoreState state;
    CalcTrendScore(s, state, score, smooth, s.LastBar);
    // From here each step feeds the next: the average goes into the deviation, the deviation into
    // the smoothed series, and the mark is read from the last three smoothed values. The score is
    // independent of this chain.
    CalcVolumeWeightedAverage(s, 5, average);
    CalcHighLowDeviation(s, 5, average, deviation);
    CalcExpAverage(s, 5, deviation, smoothed, 2, 12);
    // Bars count from 1, so n is the last bar itself, not one past it. The index n - 2 is unsigned
    // and needs at least two bars: with two it reads slot 0, with one it would wrap round to a
    // huge index.
    const auto n = static_cast<size_t>(s.LastBar);
    return {TrendScoreText(score[n]), TrendMarkText(TrendMark(smoothed[n - 2], smoothed[n - 1], smoothed[n]))};
  }

  Desktop desktop_{Screen::FromPixels(1920, 1080)};
  BarStore store_;
  TrendScoreState score_;
  FixedClock clock_{{2021, 1, 25}};
  RecordingProgramStarter programs_;
  RecordingMessageBoxService messages_;
  sample::Folder data_;
  // Declared last so that it is destroyed first, while the desktop, store, clock and recorders it
  // was constructed with still exist.
  std::unique_ptr<frm225option> window_;
};

TEST_F(OptionRangeWindow, ControlsAsDesigned) {
  // Constructed but not shown, so no load has run and the properties still have their design
  // values.
  frm225option w(desktop_, store_, score_, clock_, programs_, messages_);
  EXPECT_EQ(w.Caption, "日経２２５オプションテオラン");
  EXPECT_EQ(w.Width, 12300);
  EXPECT_EQ(w.Height, 9255);
  EXPECT_EQ(w.BackColor, Rgb(192, 255, 192));
  EXPECT_FALSE(w.Icon.empty());

  struct Placed {
    std::string_view Name;
    // -1 looks up a control that stands alone; 0 and up is the position in a control array.
    int Index;
    ControlKind Kind;
    double Left, Top, Width, Height;
  } places[] = {
      {"Image1", -1, ControlKind::Image, 270, -90, 10860, 1800},
      {"Image2", -1, ControlKind::Image, 2970, 450, 5595, 510},
      {"Label1", 0, ControlKind::Label, 1440, 1980, 825, 375},
      {"Label1", 3, ControlKind::Label, 1440, 3600, 1275, 375},
      {"Label1", 6, ControlKind::Label, 1440, 5220, 825, 375},
      {"Label2", 1, ControlKind::Label, 2610, 2520, 2535, 375},
      {"Label2", 3, ControlKind::Label, 3060, 3600, 3255, 375},
      {"Label2", 5, ControlKind::Label, 2610, 4680, 2535, 375},
      {"Label3", 2, ControlKind::Label, 5490, 3060, 2625, 375},
      {"Label3", 3, ControlKind::Label, 8190, 3600, 465, 375},
      {"Label3", 4, ControlKind::Label, 5490, 4140, 2625, 375},
      {"Text1", -1, ControlKind::TextBox, 6660, 3600, 1545, 375},
      {"Command1", -1, ControlKind::CommandButton, 8910, 3600, 1545, 375},
      {"Label6", 0, ControlKind::Label, 8280, 3060, 2535, 285},
      {"Label6", 1, ControlKind::Label, 8280, 4140, 2535, 285},
      {"Label6", 2, ControlKind::Label, 8280, 1980, 2625, 285},
      {"Label6", 3, ControlKind::Label, 8280, 2520, 2625, 285},
      {"Label6", 4, ControlKind::Label, 8280, 4680, 2625, 285},
      {"Label6", 5, ControlKind::Label, 8280, 5220, 2625, 285},
      {"Command2", -1, ControlKind::CommandButton, 7830, 5760, 2985, 825},
      {"Label4", 0, ControlKind::Label, 1440, 6210, 4965, 375},
      {"Label4", 1, ControlKind::Label, 1440, 6750, 2175, 375},
      {"Label4", 3, ControlKind::Label, 1440, 7830, 2175, 375},
      {"Label5", 0, ControlKind::Label, 3870, 6750, 1095, 375},
      {"Label5", 2, ControlKind::Label, 3870, 7830, 1095, 375},
      {"Label7", 0, ControlKind::Label, 6030, 6750, 5505, 375},
      {"Label7", 1, ControlKind::Label, 6030, 7290, 5505, 375},
      {"Label8", 0, ControlKind::Label, 6480, 7830, 4965, 285},
      {"Label8", 2, ControlKind::Label, 6480, 8730, 4965, 285},
  };
  for (const Placed& p : places) {
    const auto* c = w.Find<VisualControl>(p.Name, p.Index);
    // An ASSERT, because the following checks dereference c and must not run on null.
    ASSERT_NE(c, nullptr) << p.Name << "(" << p.Index << ")";
    EXPECT_EQ(c->Kind(), p.Kind) << c->DisplayName();
    // The outer parentheses are needed: without them the macro would take the commas inside the
    // braces as separators between its own arguments.
    EXPECT_EQ((std::array{c->Left, c->Top, c->Width, c->Height}), (std::array{p.Left, p.Top, p.Width, p.Height}))
        << c->DisplayName();
  }

  const Font gothic{"ＭＳ ゴシック", 14.25, true};
  struct Styled {
    const Label& L;
    std::string_view Caption;
    Alignment Align;
    Color Fore, Back;
    Font F;
  } labels[] = {
      {w.Label1(0), "15%上", Alignment::Right, Rgb(0, 0, 0), Rgb(192, 255, 192), gothic},
      {w.Label1(3), "日経平均", Alignment::Right, Rgb(0, 0, 0), Rgb(192, 255, 192), gothic},
      {w.Label1(6), "20%下", Alignment::Right, Rgb(0, 0, 0), Rgb(192, 255, 192), gothic},
      {w.Label3(3), "円", Alignment::Left, Rgb(0, 0, 0), Rgb(192, 255, 192), gothic},
      {w.Label6(1), "警告　接近しすぎ", Alignment::Left, Rgb(255, 0, 0), Rgb(255, 255, 0), gothic},
      {w.Label6(4), "狙える権利行使価格帯", Alignment::Left, Rgb(0, 0, 0), Rgb(224, 224, 224),
       {"ＭＳ ゴシック", 11.25, true}},
      {w.Label4(2), "5%の変動幅は", Alignment::Right, Rgb(0, 0, 0), Rgb(192, 255, 192), gothic},
      {w.Label4(3), "10%の変動幅は", Alignment::Right, Rgb(0, 0, 0), Rgb(192, 255, 192), gothic},
  };
  for (const Styled& s : labels) {
    EXPECT_EQ(s.L.Caption, s.Caption) << s.L.DisplayName();
    EXPECT_EQ(s.L.Alignment, s.Align) << s.L.DisplayName();
    EXPECT_EQ(s.L.ForeColor, s.Fore) << s.L.DisplayName();
    EXPECT_EQ(s.L.BackColor, s.Back) << s.L.DisplayName();
    EXPECT_EQ(s.L.Font, s.F) << s.L.DisplayName();
  }
  EXPECT_EQ(w.Label2(3).Alignment, Alignment::Center);
  EXPECT_EQ(w.Label5(1).Alignment, Alignment::Right);
  EXPECT_EQ(w.Label8(1).BackColor, Rgb(255, 224, 192));
  EXPECT_EQ(w.Text1.Alignment, Alignment::Center);
  EXPECT_EQ(w.Text1.ToolTipText, "手入力で変更出来ます。");
  EXPECT_EQ(w.Command1.Caption, "手動算出");
  EXPECT_EQ(w.Command1.ToolTipText, "再計算します。");
  EXPECT_EQ(w.Command1.BackColor, Rgb(192, 255, 255));
  EXPECT_EQ(w.Command1.Font, (Font{"ＭＳ Ｐゴシック", 12, true}));
  EXPECT_EQ(w.Command2.Caption, "オプションチャート画面");
  EXPECT_EQ(w.Command2.Font, (Font{"ＭＳ Ｐゴシック", 14.25, true}));
  EXPECT_TRUE(w.Image1.Stretch && w.Image2.Stretch);
  EXPECT_EQ(w.Image1.Picture, ":/optionrange/banner.png");
  EXPECT_EQ(w.Image2.Picture, ":/optionrange/title.png");
}

TEST_F(OptionRangeWindow, LoadShowsTheSampleData) {
  frm225option& w = Open();
  EXPECT_TRUE(messages_.Messages.empty());
  // The window opens centred. 1920 by 1080 pixels are 28800 by 16200 twips at 15 twips a pixel,
  // which gives a Left of 8250 and a Top of 3472.5; dividing by 2.0 keeps that half.
  EXPECT_EQ(w.Left, (28800 - 12300) / 2.0);
  EXPECT_EQ(w.Top, (16200 - 9255) / 2.0);
  EXPECT_EQ(w.Command2.BackColor, Rgb(255, 157, 233));

  // Rows 0 to 6 for a close of 28000: 15, 10 and 7 percent above it, the row of the close itself,
  // then 7, 10 and 20 percent below it. For example 28000 x 1.07 = 29960. Row 3 has no computed
  // level: its Label2 shows the date of the close, and the price is in Text1.
  const std::array<std::string, 7> levels = {"32200", "30800", "29960", "2021年01月22日付終値", "26040", "25200", "22400"};
  // The strikes are multiples of 250. The outermost rows take the nearest one (32200 gives 32250,
  // 22400 gives 22500), the inner calls the next one up (30800 gives 31000) and the inner puts the
  // next one down (25200 gives 25000). Row 3 has the fixed unit instead.
  const std::array<std::string, 7> strikes = {"コール    32250", "コール    31000", "コール    30000", "円",
                                              "プット    26000", "プット    25000", "プット    22500"};
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(w.Label2(k).Caption, levels[static_cast<size_t>(k)]) << k;
    EXPECT_EQ(w.Label3(k).Caption, strikes[static_cast<size_t>(k)]) << k;
  }
  EXPECT_EQ(w.Text1.Text, "28000");
  EXPECT_EQ(w.Label4(0).Caption, "2021年01月22日付終値から起算し");
  // The three ranges are 3, 5 and 10 percent of the close: 28000 x 0.03 = 840.
  EXPECT_EQ(w.Label5(0).Caption, "840円");
  EXPECT_EQ(w.Label5(1).Caption, "1400円");
  EXPECT_EQ(w.Label5(2).Caption, "2800円");

  // Today 2021/01/25 is after the January SQ (01/08): February, March and April.
  EXPECT_EQ(w.Label8(0).Caption, "当限SQまで残り     18日です。");
  // Calendar days from the clock's date: 18 to 02/12, 28 more to 03/12 and another 28 to 04/09.
  // Moving clock_ changes all three captions.
  EXPECT_EQ(w.Label8(1).Caption, "翌限月SQまで残り   46日です。");
  EXPECT_EQ(w.Label8(2).Caption, "翌々限月SQまで残り 74日です。");
  EXPECT_EQ(w.Label8(0).ToolTipText, "SQ日は2021/02/12です。");
  EXPECT_EQ(w.Label8(1).ToolTipText, "SQ日は2021/03/12です。");
  EXPECT_EQ(w.Label8(2).ToolTipText, "SQ日は2021/04/09です。");

  // The weekly texts come from the split-adjusted weekly bars; the sample's split changes them.
  const auto weekly = WeeklyTexts(true);
  EXPECT_EQ(w.Label7(0).Caption, weekly[0]);
  EXPECT_EQ(w.Label7(1).Caption, weekly[1]);
  // Guards the comparison above: if the split made no difference to the score, a window that
  // skipped the adjustment would pass as well.
  EXPECT_NE(WeeklyTexts(false)[0], weekly[0]);
  EXPECT_TRUE(w.Label7(0).Caption.starts_with("＜参考＞総合指数（週足）"));

  // The store keeps the weekly bars, adjusted, and the daily dates.
  EXPECT_EQ(store_.BarPeriod, PeriodWeekly);
  EXPECT_EQ(store_.LastBar, sample::WeeklyBars);
  // The last bar before the split is the nearest one the adjustment touches. Its adjusted close is
  // half the raw one, and the raw price stays as it was read.
  EXPECT_EQ(store_.AdjClose[sample::WeeklySplitBar - 1], store_.RawClose[sample::WeeklySplitBar - 1] / 2);
  EXPECT_EQ(store_.BarDateFull[sample::DailyBars], 20210122);
}

TEST_F(OptionRangeWindow, ManualRecalculation) {
  frm225option& w = Open();
  // Copied before the first click, to show later that a recalculation leaves the weekly score and
  // the SQ days as the load put them.
  const std::string score = w.Label7(0).Caption, sq = w.Label8(0).Caption;

  // A text that is not a number is no price: nothing computed from it, one warning, the text kept.
  w.Text1.Text = "abc";
  w.Command1.Click();
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Text,
            "入力された値は価格ではありません（0以下か、数でない値か、権利行使価格が0以下になるほど小さい値）："
            "abc\r\n表示できない項目：価格帯・権利行使価格・変動幅");
  EXPECT_EQ(messages_.Messages[0].Style, MsgBoxStyle::Exclamation);
  // OptionLevels has to leave out row 3: the loop expects empty texts, while Label3(3) keeps its
  // unit and Label2(3) gets the manual caption.
  for (const OptionLevel& level : OptionLevels) {
    EXPECT_EQ(w.Label2(level.Index).Caption, "") << level.Index;
    EXPECT_EQ(w.Label3(level.Index).Caption, "") << level.Index;
  }
  for (const Label& l : w.Label5) EXPECT_EQ(l.Caption, "");
  EXPECT_EQ(w.Label3(3).Caption, "円");
  EXPECT_EQ(w.Text1.Text, "abc");
  EXPECT_EQ(w.Label2(3).Caption, "手動算出値");
  EXPECT_EQ(w.Label4(0).Caption, "手動算出値から起算して");
  // Yellow marks the two captions that no longer speak of the loaded close. It appears even though
  // the typed text was refused.
  EXPECT_EQ(w.Label2(3).BackColor, Rgb(255, 255, 0));
  EXPECT_EQ(w.Label4(0).BackColor, Rgb(255, 255, 0));
  EXPECT_EQ(w.Label7(0).Caption, score);
  EXPECT_EQ(w.Label8(0).Caption, sq);
  messages_.Messages.clear();

  // The blanks are dropped and the price is shown rounded to whole yen. 25050.4 x 1.15 = 28807.96
  // shows as 28808, x 0.80 = 20040.32 has 20000 as its nearest strike, and x 0.03 = 751.5 shows as
  // 752.
  w.Text1.Text = " 25050.4 ";
  w.Command1.Click();
  EXPECT_EQ(w.Text1.Text, "25050");
  EXPECT_EQ(w.Label2(0).Caption, "28808");
  EXPECT_EQ(w.Label3(6).Caption, "プット    20000");
  EXPECT_EQ(w.Label5(0).Caption, "752円");

  // Typed in full-width mode: the number it shows.
  w.Text1.Text = "２８０００";
  w.Command1.Click();
  EXPECT_EQ(w.Text1.Text, "28000");
  EXPECT_EQ(w.Label3(0).Caption, "コール    32250");
  EXPECT_TRUE(messages_.Messages.empty());

  // Opening the window again repeats the load: the close and its date return, the yellow goes.
  ASSERT_TRUE(w.Unload());
  w.Show();
  EXPECT_EQ(w.Text1.Text, "28000");
  EXPECT_EQ(w.Label2(3).Caption, "2021年01月22日付終値");
  EXPECT_EQ(w.Label2(3).BackColor, Rgb(192, 255, 192));
  EXPECT_EQ(w.Label4(0).BackColor, Rgb(192, 255, 192));
}

// Every text of the rows and ranges, to compare two screens.
std::vector<std::string> PriceTexts(const frm225option& w) {
  // Row 3 and Text1 are included, so the comparison also covers the caption naming the source of
  // the price and the form in which the typed price is written back.
  std::vector<std::string> texts;
  for (int k = 0; k < 7; ++k) texts.insert(texts.end(), {w.Label2(k).Caption, w.Label3(k).Caption});
  for (const Label& l : w.Label5) texts.push_back(l.Caption);
  texts.push_back(w.Text1.Text);
  return texts;
}

TEST_F(OptionRangeWindow, ATypedPriceMayGroupItsDigits) {
  frm225option& w = Open();
  w.Text1.Text = "28000";
  w.Command1.Click();
  // Taken after a click and not straight after the load: the load puts a date into Label2(3), a
  // recalculation puts the manual caption there, and the two screens would differ in that text
  // alone.
  const std::vector<std::string> plain = PriceTexts(w);
  EXPECT_EQ(w.Label3(0).Caption, "コール    32250");
  // Grouping commas, full-width characters, surrounding blanks and a zero decimal must all lead to
  // the same number. Text1 has to read 28000 again each time, since PriceTexts compares it too.
  for (const char* typed : {"28,000", "２８，０００", " 28,000 ", "28,000.0"}) {
    w.Text1.Text = typed;
    w.Command1.Click();
    EXPECT_EQ(PriceTexts(w), plain) << typed;
  }
  EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(OptionRangeWindow, OptionChartStartsOrSaysWhyNot) {
  frm225option& w = Open();
  w.Command2.Click();
  EXPECT_EQ(programs_.Started, std::vector<std::string>{"QzChart2"});
  EXPECT_TRUE(messages_.Messages.empty());

  // The recorder now reports a failed start. The window must answer with a message naming the
  // program and stay open.
  programs_.Succeed = false;
  w.Command2.Click();
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_NE(messages_.Messages[0].Text.find("QzChart2"), std::string::npos);
  EXPECT_TRUE(w.Visible());
}

// Which groups of texts a load shows.
struct Shown {
  // SQ covers the captions and tooltips of Label8. Levels covers the computed rows, the ranges in
  // Label5 and the price in Text1. Dated covers the two captions that carry the date of the close,
  // Label2(3) and Label4(0). Weekly covers Label7.
  bool SQ, Levels, Dated, Weekly;
};

// One way to spoil the sample and what remains on the screen. Name becomes part of the test's
// name, so it may contain only letters, digits and underscores. Named is searched for inside the
// message, so it can also be a piece of a sentence when the file name alone would not tell the
// reason.
struct MissingCase {
  std::string_view Name;
  std::function<void(sample::Folder&)> Break;
  std::string_view Named;  // the file the message names
  Shown Expect;
};

// gtest prints a case by its name, not by its bytes.
void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.Name; }

// Inherits the fixture's constructor, so a case begins with the complete sample and Break has to
// undo just one part of it.
class MissingData : public OptionRangeWindow, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingData, OpensAndSaysWhatIsMissing) {
  const MissingCase& c = GetParam();
  // Must run before Open: the load happens inside Show, and a file changed afterwards would go
  // unnoticed.
  c.Break(data_);
  frm225option& w = Open();
  EXPECT_TRUE(w.Visible());
  // Exactly one box, even in the Driver case, where none of the four groups of texts appears.
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_NE(messages_.Messages[0].Text.find(c.Named), std::string::npos) << messages_.Messages[0].Text;
  EXPECT_EQ(messages_.Messages[0].Title, "日経２２５オプションテオラン");

  for (const Label& l : w.Label8) {
    // Comparing "is filled" with the flag checks both directions: a group that should be missing
    // must be empty, not merely different.
    EXPECT_EQ(!l.Caption.empty(), c.Expect.SQ) << l.DisplayName();
    EXPECT_EQ(!l.ToolTipText.empty(), c.Expect.SQ) << l.DisplayName();
  }
  for (const OptionLevel& level : OptionLevels) {
    EXPECT_EQ(!w.Label2(level.Index).Caption.empty(), c.Expect.Levels) << level.Index;
    EXPECT_EQ(!w.Label3(level.Index).Caption.empty(), c.Expect.Levels) << level.Index;
  }
  for (const Label& l : w.Label5) EXPECT_EQ(!l.Caption.empty(), c.Expect.Levels) << l.DisplayName();
  EXPECT_EQ(!w.Text1.Text.empty(), c.Expect.Levels);
  EXPECT_EQ(!w.Label2(3).Caption.empty(), c.Expect.Dated);
  EXPECT_EQ(!w.Label4(0).Caption.empty(), c.Expect.Dated);
  for (const Label& l : w.Label7) EXPECT_EQ(!l.Caption.empty(), c.Expect.Weekly) << l.DisplayName();
  // Fixed texts stay.
  EXPECT_EQ(w.Label1(3).Caption, "日経平均");
  EXPECT_EQ(w.Label3(3).Caption, "円");
  EXPECT_EQ(w.Label6(0).Caption, "警告　接近しすぎ");

  // The manual recalculation works whatever the load found.
  w.Text1.Text = "28000";
  w.Command1.Click();
  EXPECT_EQ(w.Label3(0).Caption, "コール    32250");
}

const std::vector<sample::Bar> NoBars(3);  // zero records: no bar with open and high

// The sample's daily file with another close on its last bar.
void WriteLastDailyClose(sample::Folder& f, float close) {
  // The other bars stay as they are. The changed bar is the one whose close the window uses, and
  // the expected messages call it number 287, so that number has to follow sample::DailyBars.
  std::vector<sample::Bar> bars = sample::DailyBarsOf(sample::DailyBars);
  bars.back().Close = close;
  sample::WritePrices(f.Data() / "d/1/d1004", bars);
}

// A price file that ends after its last bar with data, as one cut at a record's end.
void WriteShortPrices(const std::filesystem::path& path, const std::vector<sample::Bar>& bars) {
  sample::WritePrices(path, bars);
  // This cuts only as long as WritePrices writes more than the records of the bars; resize_file
  // would fill a shorter file up with zeros.
  std::filesystem::resize_file(path, bars.size() * PriceRecordLength);
}

// The four flags stand in the order SQ, Levels, Dated, Weekly and show which file each group rests
// on. Without holidays only the SQ days go, without date.day only the date captions, without the
// weekly file only the weekly texts. Losing the daily file takes both Levels and Dated, but a
// close that is refused takes Levels alone, because the date of its bar is still known.
INSTANTIATE_TEST_SUITE_P(
    OptionRange, MissingData,
    ::testing::Values(
        MissingCase{"Driver", [](sample::Folder& f) { f.Remove("Driver"); }, "Driver", {false, false, false, false}},
        MissingCase{"Holidays", [](sample::Folder& f) { f.Remove("data/holidays"); }, "holidays",
                    {false, true, true, true}},
        MissingCase{"DateFile", [](sample::Folder& f) { f.Remove("data/date.day"); }, "date.day",
                    {true, true, false, true}},
        MissingCase{"ShortDateFile",
                    [](sample::Folder& f) { sample::WriteText(f.Data() / "date.day", "210105\r\n210106\r\n"); },
                    "date.day", {true, true, false, true}},
        MissingCase{"DailyFile", [](sample::Folder& f) { f.Remove("data/d/1/d1004"); }, "d1004",
                    {true, false, false, true}},
        MissingCase{"DailyWithoutBar", [](sample::Folder& f) { sample::WritePrices(f.Data() / "d/1/d1004", NoBars); },
                    "d1004", {true, false, false, true}},
        MissingCase{"WeeklyFile", [](sample::Folder& f) { f.Remove("data/w/1/w1004"); }, "w1004",
                    {true, true, true, false}},
        MissingCase{"WeeklyOneBar",
                    [](sample::Folder& f) {
                      // One bar is too few for the weekly texts and is reported like a missing
                      // file; TwoWeeklyBarsAreEnough holds the other side of this limit.
                      sample::WritePrices(f.Data() / "w/1/w1004", sample::WeeklyBarsOf(1, 0));
                    },
                    "w1004", {true, true, true, false}},
        // A file cut short at a record's end still has its last bars: shown, and said.
        MissingCase{"ShortDailyFile",
                    [](sample::Folder& f) {
                      WriteShortPrices(f.Data() / "d/1/d1004", sample::DailyBarsOf(sample::DailyBars));
                    },
                    "ファイルのデータが不足しています",
                    {true, true, true, true}},
        MissingCase{"ShortWeeklyFile",
                    [](sample::Folder& f) {
                      WriteShortPrices(f.Data() / "w/1/w1004",
                                       sample::WeeklyBarsOf(sample::WeeklyBars, sample::WeeklySplitBar));
                    },
                    "ファイルのデータが不足しています",
                    {true, true, true, true}},
        // A last close that is no price, or whose texts would not fit their labels (a file of random
        // bytes gives 31 digits), shows no level, strike, range or close; its date stays.
        MissingCase{"CloseZero",
                    [](sample::Folder& f) { WriteLastDailyClose(f, 0); },
                    "（287本目）の終値は価格では",
                    {true, false, true, true}},
        MissingCase{"CloseNegative",
                    [](sample::Folder& f) { WriteLastDailyClose(f, -28000); },
                    "（287本目）の終値は価格では",
                    {true, false, true, true}},
        // A positive close so small that its levels or strikes are no prices (0, -250) is none either;
        // 278 is the largest whole number that falls below the strike grid.
        MissingCase{"CloseTiny",
                    [](sample::Folder& f) { WriteLastDailyClose(f, 0.3f); },
                    "（287本目）の終値は価格では",
                    {true, false, true, true}},
        MissingCase{"CloseOfRandomBytesNearZero",
                    [](sample::Folder& f) { WriteLastDailyClose(f, 1e-20f); },
                    "（287本目）の終値は価格では",
                    {true, false, true, true}},
        MissingCase{"CloseBelowTheStrikeGrid",
                    [](sample::Folder& f) { WriteLastDailyClose(f, 278); },
                    "（287本目）の終値は価格では",
                    {true, false, true, true}},
        // Items of the holidays file that are not dates are named; the SQ days are shown without them.
        MissingCase{"HolidaysWithItemsThatAreNotDates",
                    [](sample::Folder& f) {
                      // The sample's list ends with a separator, so "abc" begins a new item, the
                      // 12th. Adding a holiday to the sample shifts the two numbers expected
                      // below. The second item has a full-width digit, which is accepted in a
                      // typed price but not in this file.
                      sample::WriteText(f.Data() / "holidays",
                                        std::string(sample::Holidays2021) + "abc,２/12\r\n");
                    },
                    "12番目「abc」、13番目「２/12」",
                    {true, true, true, true}},
        MissingCase{"CloseOfRandomBytes",
                    [](sample::Folder& f) { WriteLastDailyClose(f, 3.7e30f); },
                    "（287本目）の終値は桁が多すぎて",
                    {true, false, true, true}},
        MissingCase{"CloseTooLongForTheRanges",
                    [](sample::Folder& f) { WriteLastDailyClose(f, 999995); },
                    "（287本目）の終値は桁が多すぎて",
                    {true, false, true, true}}),
    [](const auto& info) { return std::string(info.param.Name); });

// At the top, 10 percent of 999994 is 99999.4 and shows as 99999, while 999995 gives 99999.5,
// which rounds to six digits and is refused. At the bottom, 279 x 0.90 = 251.1 shows as 251 and
// still has the strike 250 below it, while 278 gives 250.2, which shows as 250 itself.
TEST_F(OptionRangeWindow, TheSmallestAndTheLargestCloseThatShowInFull) {
  struct Case {
    // A float holds whole numbers of this size exactly, so neighbours such as 999994 and 999995
    // stay distinct in the price file.
    float Close;
    std::array<std::string, 7> Levels;   // row 3 unused
    std::array<std::string, 7> Strikes;  // row 3 unused
    std::array<std::string, 3> Ranges;
    std::string Text1;
  } cases[] = {
      {279,
       {"321", "307", "299", "", "259", "251", "223"},
       {"コール    250", "コール    500", "コール    500", "", "プット    250", "プット    250", "プット    250"},
       {"8円", "14円", "28円"},
       "279"},
      {999994,
       {"1149993", "1099993", "1069994", "", "929994", "899995", "799995"},
       {"コール    1150000", "コール    1100000", "コール    1070000", "", "プット    929750", "プット    899750",
        "プット    800000"},
       {"30000円", "50000円", "99999円"},
       "999994"},
  };
  for (const Case& c : cases) {
    // Written before Open, which builds a new window for each case and so loads the changed file.
    WriteLastDailyClose(data_, c.Close);
    messages_.Messages.clear();
    frm225option& w = Open();
    EXPECT_TRUE(messages_.Messages.empty()) << c.Close;
    for (const OptionLevel& level : OptionLevels) {
      const auto k = static_cast<size_t>(level.Index);
      EXPECT_EQ(w.Label2(level.Index).Caption, c.Levels[k]) << c.Close << " row " << k;
      EXPECT_EQ(w.Label3(level.Index).Caption, c.Strikes[k]) << c.Close << " row " << k;
    }
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(w.Label5(int(k)).Caption, c.Ranges[k]) << c.Close;
    EXPECT_EQ(w.Text1.Text, c.Text1);
  }
}

// A typed value that gives no positive price, or whose texts would not fit the labels: nothing is
// computed from it, one warning says which, and the typed text stays for the user to mend.
TEST_F(OptionRangeWindow, ATypedValueThatCannotBeShownIsRefusedAndSaid) {
  constexpr std::string_view TooLong = "は桁が多すぎて表示できません：";
  constexpr std::string_view NoPrice = "は価格ではありません";
  // The cases also fix the order of the two checks: -1e39 is both negative and too long, and it
  // counts as no price. 1e39 is beyond the range of a float and still has to be called too long.
  // 1,234,567 is grouped correctly and fails on its length, whereas 2,8000 and 28,00 are grouped
  // wrongly and are not numbers at all.
  struct Case {
    const char* Typed;
    std::string_view Said;
  } cases[] = {
      {"1000000", TooLong}, {"1e39", TooLong}, {"１０００００００", TooLong}, {"1,234,567", TooLong},
      // Negative, zero, too small for the strike grid, not a number.
      {"-100000", NoPrice}, {"-99994", NoPrice}, {"-28000", NoPrice}, {"-1e39", NoPrice}, {"0", NoPrice},
      {"0.3", NoPrice}, {"1e-20", NoPrice}, {"278", NoPrice}, {"abc", NoPrice}, {"28000円", NoPrice},
      {"", NoPrice}, {"2,8000", NoPrice}, {"28,00", NoPrice},
  };
  frm225option& w = Open();
  for (const Case& c : cases) {
    w.Text1.Text = "28000";
    w.Command1.Click();  // every label filled, to see them emptied
    messages_.Messages.clear();
    w.Text1.Text = c.Typed;
    w.Command1.Click();
    // An ASSERT, since the next line takes the first message by reference.
    ASSERT_EQ(messages_.Messages.size(), 1u) << c.Typed;
    const std::string& text = messages_.Messages[0].Text;
    EXPECT_NE(text.find("入力された値" + std::string(c.Said)), std::string::npos) << text;
    // The message must quote the text as it was typed, full-width digits included. For the empty
    // text this looks for the colon directly followed by the line end.
    EXPECT_NE(text.find(std::string("：") + c.Typed + "\r\n"), std::string::npos) << text;
    EXPECT_EQ(messages_.Messages[0].Style, MsgBoxStyle::Exclamation);
    for (const OptionLevel& level : OptionLevels) {
      EXPECT_EQ(w.Label2(level.Index).Caption, "") << c.Typed << " " << level.Index;
      EXPECT_EQ(w.Label3(level.Index).Caption, "") << c.Typed << " " << level.Index;
    }
    for (const Label& l : w.Label5) EXPECT_EQ(l.Caption, "") << c.Typed;
    EXPECT_EQ(w.Text1.Text, c.Typed);
    EXPECT_EQ(w.Label2(3).Caption, "手動算出値");
  }
}

TEST_F(OptionRangeWindow, HolidayItemsThatAreNotDatesAreListedShortly) {
  // Items are numbered across commas and line ends alike. The empty one between two commas counts
  // as the 3rd, and 5/3 on the third line is the 6th and valid. The comma at the very end adds no
  // item, so day0 to day2 are the 7th to 9th.
  std::string holidays = "1/1,13/8,,2/30\r\n" + std::string(25, 'x') + "\r\n5/3\r\n";
  for (int k = 0; k < 3; ++k) holidays += "day" + std::to_string(k) + ",";
  sample::WriteText(data_.Data() / "holidays", holidays);
  Open();
  ASSERT_EQ(messages_.Messages.size(), 1u);
  // Five bad items are spelled out and the remaining two, day1 and day2, are only counted. The run
  // of 25 letters is cut and marked with an ellipsis.
  EXPECT_EQ(messages_.Messages[0].Text, "次のデータに問題があります。\r\n\r\n"
                                        "ファイルに日付（月/日）でない項目があります：" +
                                            data_.DataFolder() +
                                            "holidays\r\n"
                                            "使わなかった項目：2番目「13/8」、3番目「」、4番目「2/30」、"
                                            "5番目「xxxxxxxxxxxxxxxxxxxx…」、7番目「day0」ほか2項目\r\n"
                                            "SQ日までの日数は、ほかの項目の休日から求めています。");
  // Problems found by the load are Critical, while a refused typed value gives an Exclamation.
  EXPECT_EQ(messages_.Messages[0].Style, MsgBoxStyle::Critical);

  // Bytes that are no Shift_JIS text show as "?", and a short item is not marked as cut.
  std::ofstream(data_.Data() / "holidays", std::ios::binary) << "\xFF\xFE,1/1";
  messages_.Messages.clear();
  // The same window is closed and shown again, which repeats the load with the new holidays file.
  ASSERT_TRUE(window_->Unload());
  window_->Show();
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_NE(messages_.Messages[0].Text.find("使わなかった項目：1番目「??」\r\n"), std::string::npos)
      << messages_.Messages[0].Text;
}

TEST_F(OptionRangeWindow, TwoWeeklyBarsAreEnough) {
  // The smallest weekly file that gives both texts. WeeklyTexts reads the same file, and with two
  // bars its oldest smoothed value comes from slot 0, ahead of the first bar. The trend text is
  // spelled out here, so it is checked without relying on that calculation.
  sample::WritePrices(data_.Data() / "w/1/w1004", sample::WeeklyBarsOf(2, 0));
  frm225option& w = Open();
  EXPECT_TRUE(messages_.Messages.empty());
  EXPECT_EQ(w.Label7(0).Caption, WeeklyTexts(true)[0]);
  EXPECT_EQ(w.Label7(1).Caption, "　　　　トレンド（週足）－");
}

}  // namespace
}  // namespace deriza
