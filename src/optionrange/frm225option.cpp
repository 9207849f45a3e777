#include "optionrange/frm225option.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "indicators/series_primitives.h"
#include "indicators/trend_indicators.h"
#include "optionrange/option_levels.h"
#include "optionrange/sq_calendar.h"
#include "platform/format.h"
#include "platform/text.h"

namespace deriza {
namespace {

constexpr Color FormBack = Rgb(192, 255, 192);
constexpr Color Yellow = Rgb(255, 255, 0);
constexpr Color Red = Rgb(255, 0, 0);
constexpr Color Black = Rgb(0, 0, 0);
constexpr Color BandBack = Rgb(224, 224, 224);
constexpr Color SQBack = Rgb(255, 224, 192);
constexpr Color Command1Back = Rgb(192, 255, 255);
constexpr Color Command2Back = Rgb(255, 157, 233);

const Font Gothic{"ＭＳ ゴシック", 14.25, true};
const Font GothicSmall{"ＭＳ ゴシック", 11.25, true};

struct Place {
  double Left, Top, Width, Height;
};

void Put(VisualControl& c, const Place& p) { c.Move(p.Left, p.Top, p.Width, p.Height); }

// The seven rows of Label1 to Label3, indexes 0 to 6.
constexpr std::array<double, 7> RowTop = {1980, 2520, 3060, 3600, 4140, 4680, 5220};
// Entry k belongs to RowTop[k] and to Label1(k), Label2(k) and Label3(k), so the order here must
// follow theirs.
constexpr std::array<std::string_view, 7> RowTitles = {"15%上", "10%上", "7%上", "日経平均", "7%下", "10%下", "20%下"};

// Label6: the warning beside the two 7 % rows, the target band beside the outer ones.
struct Note {
  double Top, Width;
  std::string_view Text;
  Color Fore, Back;
  const Font* TextFont;
};
constexpr std::string_view Warning = "警告　接近しすぎ";
constexpr std::string_view Band = "狙える権利行使価格帯";
// The tops repeat values of RowTop, as 3060 and 4140 do for the two 7 % rows; a row that moves
// needs its note moved too.
const std::array<Note, 6> Notes = {{
    {3060, 2535, Warning, Red, Yellow, &Gothic},
    {4140, 2535, Warning, Red, Yellow, &Gothic},
    {1980, 2625, Band, Black, BandBack, &GothicSmall},
    {2520, 2625, Band, Black, BandBack, &GothicSmall},
    {4680, 2625, Band, Black, BandBack, &GothicSmall},
    {5220, 2625, Band, Black, BandBack, &GothicSmall},
}};

// Label4(1..3) and Label5(0..2), Label7, Label8.
constexpr std::array<double, 3> RangeTop = {6750, 7290, 7830};
constexpr std::array<std::string_view, 3> RangeTitles = {"3%の変動幅は", "5%の変動幅は", "10%の変動幅は"};
constexpr std::array<double, 2> TrendTop = {6750, 7290};
constexpr std::array<double, 3> SQTop = {7830, 8280, 8730};

// Design-time texts that the load replaces.
constexpr std::string_view LevelPlaceholder = "xxxxx";
constexpr std::string_view RangePlaceholder = "xxxx円";

// Room for a one-line text in a control of the window. Its fonts are the fixed-pitch "ＭＳ ゴシック",
// half an em wide for each display column (one for a digit, two for "円" or "コール"'s letters); a text
// box gives its sunken border and inner margin, three pixels a side, to the text. With the window's
// widths the 10 % range is the tightest: five digits and "円", so a price shows up to 999994.
constexpr double TextBoxInset = 2 * 3 * kTwipsPerPixel;
// Size is in points of 20 twips, so a column of the 14.25-point font is 142.5 twips. Five digits
// and "円" are seven columns, 997.5 twips, and fit the 1095 of Label5; a sixth digit makes 1140 and
// does not.
double TextWidth(const Font& font, std::string_view text) { return DisplayColumns(text) * font.Size * 20 / 2; }
bool Fits(const Label& label, std::string_view text) { return TextWidth(label.Font, text) <= label.Width; }
bool Fits(const TextBox& box, std::string_view text) {
  return TextWidth(box.Font, text) <= box.Width - TextBoxInset;
}

// What a problem costs the window, closing its entry in the load's message.
std::string NotShown(std::string_view items) { return "\r\n表示できない項目：" + std::string(items); }
constexpr std::string_view CloseItems = "日経平均の終値・価格帯・権利行使価格・変動幅";

// Why the window shows nothing from a close or a typed value, after its subject ("入力された値").
std::string Refusal(frm225option::PriceShown shown) {
  return shown == frm225option::PriceShown::TooLong
             ? "は桁が多すぎて表示できません："
             : "は価格ではありません（0以下か、数でない値か、権利行使価格が0以下になるほど小さい値）：";
}

// The items of the holidays file that count for nothing: the first few by place and text, cut short.
constexpr size_t NotDatesListed = 5;
constexpr int NotDateColumns = 20;
std::string NotDatesText(const std::string& path, const std::vector<HolidayItem>& items) {
  std::string list;
  for (size_t k = 0; k < std::min(items.size(), NotDatesListed); ++k) {
    const std::string& text = items[k].Text;
    list += (k > 0 ? "、" : "") + std::to_string(items[k].Number) + "番目「" +
            CutToColumns(text, NotDateColumns) + (DisplayColumns(text) > NotDateColumns ? "…" : "") + "」";
  }
  if (items.size() > NotDatesListed)
    list += "ほか" + std::to_string(items.size() - NotDatesListed) + "項目";
  return "ファイルに日付（月/日）でない項目があります：" + path + "\r\n使わなかった項目：" + list +
         "\r\nSQ日までの日数は、ほかの項目の休日から求めています。";
}

// Returns the label so that a caller can set its caption in the same statement. A label with
// another background, such as Label8, must be coloured after this call, which sets FormBack.
Label& Styled(Label& label, const Place& place, Alignment alignment = Alignment::Left) {
  Put(label, place);
  label.Font = Gothic;
  label.BackColor = FormBack;
  label.Alignment = alignment;
  return label;
}

}  // namespace

frm225option::frm225option(Desktop& desktop, BarStore& s, TrendScoreState& score, const Clock& clock,
                           ProgramStarter& programs, MessageBoxService& messages)
    : Form(desktop, "frm225option"),
      s_(s),
      score_(score),
      clock_(clock),
      programs_(programs),
      messages_(messages) {
  Caption = "日経２２５オプションテオラン";
  Width = 12300;
  Height = 9255;
  BackColor = FormBack;
  Icon = ":/launcher/icon.png";
  BorderStyle = FormBorder::FixedSingle;
  MaxButton = false;
  Font = Gothic;

  Put(Image1, {270, -90, 10860, 1800});
  Image1.Picture = OptionRangeBanner;
  Image1.Stretch = true;
  Put(Image2, {2970, 450, 5595, 510});
  Image2.Picture = OptionRangeTitle;
  Image2.Stretch = true;

  for (int k = 0; k < 7; ++k) {
    const double top = RowTop[static_cast<size_t>(k)];
    Styled(Label1(k), {1440, top, k == ReferenceRow ? 1275.0 : 825.0, 375}, Alignment::Right).Caption =
        RowTitles[static_cast<size_t>(k)];
    // The reference row holds a dated close instead of a computed level, so its labels have places
    // of their own that leave room for Text1.
    Styled(Label2(k), k == ReferenceRow ? Place{3060, top, 3255, 375} : Place{2610, top, 2535, 375},
           Alignment::Center)
        .Caption = LevelPlaceholder;
    Styled(Label3(k), k == ReferenceRow ? Place{8190, top, 465, 375} : Place{5490, top, 2625, 375});
  }
  Label2(ReferenceRow).Caption = "xxxx年xx月xx日付終値";
  for (const OptionLevel& level : OptionLevels)
    Label3(level.Index).Caption = std::string(level.Kind) + "    " + std::string(LevelPlaceholder);
  Label3(ReferenceRow).Caption = "円";

  Put(Text1, {6660, 3600, 1545, 375});
  Text1.Font = Gothic;
  Text1.Alignment = Alignment::Center;
  Text1.ToolTipText = "手入力で変更出来ます。";
  // Stands only until the load, which puts the last daily close here or clears the box when there
  // is no usable one.
  Text1.Text = "10500";

  Put(Command1, {8910, 3600, 1545, 375});
  Command1.Caption = "手動算出";
  Command1.BackColor = Command1Back;
  Command1.Font = {"ＭＳ Ｐゴシック", 12, true};
  Command1.ToolTipText = "再計算します。";
  Command1.OnClick = [this] { Command1_Click(); };

  for (int k = 0; k < 6; ++k) {
    const Note& note = Notes[static_cast<size_t>(k)];
    Label& label = Label6(k);
    Put(label, {8280, note.Top, note.Width, 285});
    label.Caption = note.Text;
    label.ForeColor = note.Fore;
    label.BackColor = note.Back;
    label.Font = *note.TextFont;
  }

  Put(Command2, {7830, 5760, 2985, 825});
  Command2.Caption = "オプションチャート画面";
  Command2.Font = {"ＭＳ Ｐゴシック", 14.25, true};
  Command2.OnClick = [this] { Command2_Click(); };

  Styled(Label4(0), {1440, 6210, 4965, 375}).Caption = "xxxx年xx月xx日付終値から起算し";
  for (int k = 0; k < 3; ++k) {
    const double top = RangeTop[static_cast<size_t>(k)];
    Styled(Label4(k + 1), {1440, top, 2175, 375}, Alignment::Right).Caption = RangeTitles[static_cast<size_t>(k)];
    Styled(Label5(k), {3870, top, 1095, 375}, Alignment::Right).Caption = RangePlaceholder;
  }
  for (int k = 0; k < 2; ++k) Styled(Label7(k), {6030, TrendTop[static_cast<size_t>(k)], 5505, 375});
  Label7(0).Caption = "＜参考＞総合指数（週足）xxポイント";
  Label7(1).Caption = TrendMarkText("");
  for (int k = 0; k < 3; ++k) {
    Label& label = Styled(Label8(k), {6480, SQTop[static_cast<size_t>(k)], 4965, 285});
    label.BackColor = SQBack;
    label.Caption = SQCountdownText(k, 0, false);
  }

  OnLoad = [this] { Form_Load(); };
}

// Entries are collected rather than shown at once, so several bad files give the user one message
// box.
void frm225option::Problem(std::string text) { problems_.push_back(std::move(text)); }

// Callers come here only after finding bars or dates they can use, so a status other than Ok means
// Short or Damaged: the texts stay, with a note that they rest on part of the file.
void frm225option::PartlyRead(const ReadResult& read) {
  if (!read) Problem(ReadResultText(read) + "\r\n表示した項目は、このファイルの読めた部分から求めています。");
}

void frm225option::Form_Load() {
  CenterOnScreen();
  Command2.BackColor = Command2Back;
  // The yellow of a manual recalculation lasts until the window loads again.
  Label2(ReferenceRow).BackColor = FormBack;
  Label4(0).BackColor = FormBack;
  problems_.clear();
  for (Series* series : {&TrendScore, &TrendScoreSmooth, &VolumeAverage5, &Deviation5, &SmoothedDeviation5})
    series->fill(0);

  if (const ReadResult folder = ReadDataFolder(s_, ProgramFolder); folder) {
    SQCalc();
    LoadDaily();
    LoadWeekly();
  } else {
    // Without the data folder no file can be found: show none of the computed texts.
    Problem((folder.Status == ReadStatus::Missing ? "データフォルダの設定ファイル（Driver）が見つかりません。"
                                                  : ReadResultText(folder)) +
            "\r\nメイン画面の環境設定でデータフォルダを設定してください。");
    for (Label& label : Label8) label.Caption.clear(), label.ToolTipText.clear();
    ClearDailyTexts();
    for (Label& label : Label7) label.Caption.clear();
  }

  if (!problems_.empty()) {
    std::string text = "次のデータに問題があります。";
    for (const std::string& p : problems_) text += "\r\n\r\n" + p;
    messages_.Show(text, Caption, MsgBoxStyle::Critical);
  }
}

void frm225option::SQCalc() {
  const std::string path = s_.DataFolder + "holidays";
  std::vector<HolidayItem> notDates;
  FileStatus status = FileStatus::Ok;
  const auto holidays = ReadHolidays(path, &status, &notDates);
  if (!holidays) {
    Problem(ReadResultText(FileReadResult(status, path)) + "\r\n表示できない項目：SQ日までの日数");
    for (Label& label : Label8) label.Caption.clear(), label.ToolTipText.clear();
    return;
  }
  if (!notDates.empty()) Problem(NotDatesText(path, notDates));
  const Date today = clock_.Today();
  const SQSchedule schedule = ContractMonths(today, *holidays);
  for (int k = 0; k < 3; ++k) {
    const Date& sq = schedule.Dates[static_cast<size_t>(k)];
    Label8(k).Caption = SQCountdownText(k, DaysBetween(today, sq), schedule.CurrentIsThisMonth);
    Label8(k).ToolTipText = SQTooltipText(sq);
  }
}

frm225option::PriceShown frm225option::ShowPrice(float price) {
  // A number beyond the 32-bit range (a typed 1e39) is a price too long for any label.
  if (price == std::numeric_limits<float>::infinity()) return PriceShown::TooLong;
  if (!GivesPositivePrices(price)) return PriceShown::NoPrice;
  std::vector<std::pair<Label*, std::string>> texts;
  for (const OptionLevel& level : OptionLevels) {
    texts.emplace_back(&Label2(level.Index), PriceText(LevelValue(price, level.Factor)));
    texts.emplace_back(&Label3(level.Index), StrikeText(level, price));
  }
  for (int k = 0; k < 3; ++k)
    texts.emplace_back(&Label5(k), RangeText(price, RangeFactors[static_cast<size_t>(k)]));
  std::string priceText = PriceText(price);
  if (!Fits(Text1, priceText) ||
      !std::ranges::all_of(texts, [](const auto& t) { return Fits(*t.first, t.second); }))
    return PriceShown::TooLong;
  for (auto& [label, text] : texts) label->Caption = std::move(text);
  Text1.Text = std::move(priceText);
  return PriceShown::Shown;
}

// Leaves Text1 alone, which lets Command1_Click drop the levels and still keep what the user
// typed.
void frm225option::ClearLevels() {
  for (const OptionLevel& level : OptionLevels) {
    Label2(level.Index).Caption.clear();
    Label3(level.Index).Caption.clear();
  }
  for (Label& label : Label5) label.Caption.clear();
}

void frm225option::ClearDailyTexts() {
  ClearLevels();
  Label2(ReferenceRow).Caption.clear();
  Label4(0).Caption.clear();
  Text1.Text.clear();
}

void frm225option::LoadDaily() {
  s_.BarPeriod = PeriodDaily;
  const ReadResult dates = ReadBarDates(s_);
  s_.StockCode = Nikkei225Code;
  s_.LastBar = 0;  // a file without a bar leaves LastBar as it was: start from none
  const ReadResult prices = ReadPriceFile(s_);
  if (s_.LastBar < 1) {
    Problem((prices ? "日足のデータがありません：" + prices.File : ReadResultText(prices)) +
            NotShown(CloseItems));
    ClearDailyTexts();
    return;
  }
  PartlyRead(prices);
  const auto last = static_cast<size_t>(s_.LastBar);
  // Nothing is computed from a close that is no price, or whose texts would be cut off.
  const float price = s_.RawClose[last];
  const PriceShown shown = std::isfinite(price) ? ShowPrice(price) : PriceShown::NoPrice;
  if (shown != PriceShown::Shown) {
    Problem("日足の最後の足（" + PlainNumber(s_.LastBar) + "本目）の終値" + Refusal(shown) + prices.File +
            NotShown(CloseItems));
    ClearLevels();
    Text1.Text.clear();
  }
  // A calendar that is missing, or too short to date the last bar, leaves the close undated.
  if (dates.NothingRead() || s_.BarDate[last] == 0) {
    Problem((dates ? "最終日の日付がありません：" + s_.DataFolder + "date.day" : ReadResultText(dates)) +
            NotShown("終値の日付"));
    Label2(ReferenceRow).Caption.clear();
    Label4(0).Caption.clear();
    return;
  }
  PartlyRead(dates);
  Label2(ReferenceRow).Caption = CloseDateText(s_.BarDateFull[last]);
  Label4(0).Caption = RangeBaseText(s_.BarDateFull[last]);
}

void frm225option::LoadWeekly() {
  s_.BarPeriod = PeriodWeekly;
  s_.StockCode = Nikkei225Code;
  s_.LastBar = 0;
  const ReadResult prices = ReadPriceFile(s_);
  // ReadPriceFile fills only the raw prices, so the adjusted ones must be rebuilt from them before
  // the calculations below.
  AdjustForSplits(s_);
  if (s_.LastBar < 2) {
    // The trend mark reads the smoothed series two bars before the last.
    Problem((prices ? "週足のデータが2本未満です：" + prices.File : ReadResultText(prices)) +
            NotShown("総合指数・トレンド"));
    for (Label& label : Label7) label.Caption.clear();
    return;
  }
  PartlyRead(prices);
  CalcTrendScore(s_, score_, TrendScore, TrendScoreSmooth, s_.LastBar);
  // With LastBar 2 the mark reads cells 0, 1 and 2, and cell 0 exists in a Series. With LastBar 1,
  // last - 2 would wrap round to a huge unsigned index, hence the test for two bars above.
  const auto last = static_cast<size_t>(s_.LastBar);
  Label7(0).Caption = TrendScoreText(TrendScore[last]);

  // Each of these three calls works on the series that the one before it filled, so their order is
  // fixed.
  CalcVolumeWeightedAverage(s_, 5, VolumeAverage5);
  CalcHighLowDeviation(s_, 5, VolumeAverage5, Deviation5);
  CalcExpAverage(s_, 5, Deviation5, SmoothedDeviation5, 2, 12);
  const std::string_view mark =
      TrendMark(SmoothedDeviation5[last - 2], SmoothedDeviation5[last - 1], SmoothedDeviation5[last]);
  Label7(1).Caption = TrendMarkText(mark);
}

void frm225option::Command1_Click() {
  Label2(ReferenceRow).Caption = "手動算出値";
  Label2(ReferenceRow).BackColor = Yellow;
  Label4(0).Caption = "手動算出値から起算して";
  Label4(0).BackColor = Yellow;
  const PriceShown shown = ShowPrice(ManualPrice(Text1.Text));
  if (shown == PriceShown::Shown) return;
  // The typed text stays for the user to mend.
  ClearLevels();
  messages_.Show("入力された値" + Refusal(shown) + std::string(TrimBlanks(Text1.Text)) +
                     NotShown("価格帯・権利行使価格・変動幅"),
                 Caption, MsgBoxStyle::Exclamation);
}

// The window stays open either way; a message appears only when the start reports failure.
void frm225option::Command2_Click() {
  if (programs_.Start(OptionChartProgram)) return;
  messages_.Show("オプションチャート画面（QzChart2）を起動できませんでした。\r\n"
                 "QzChart2 がインストールされ、PATH の通ったフォルダにあるか確認してください。",
                 Caption, MsgBoxStyle::Critical);
}

}  // namespace deriza
