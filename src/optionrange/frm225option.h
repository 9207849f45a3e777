#pragma once
// The Nikkei 225 option range window "日経２２５オプションテオラン": the last daily close of the index
// with six price levels and their strike prices, the 3 %, 5 % and 10 % ranges, the SQ countdowns,
// the weekly trend score and trend mark, and a manual recalculation from a typed price.
#include <filesystem>
#include <string>
#include <vector>

#include "marketdata/bar_store.h"
#include "platform/dates.h"
#include "platform/process.h"
#include "platform/ui/ui.h"
#include "trendscore/trend_score.h"

namespace deriza {

// Resource names of the window's pictures (resources/optionrange.qrc).
inline constexpr const char* OptionRangeBanner = ":/optionrange/banner.png";
inline constexpr const char* OptionRangeTitle = ":/optionrange/title.png";
// The option chart program that Command2 starts.
inline constexpr const char* OptionChartProgram = "QzChart2";

class frm225option final : public Form {
 public:
  // `s` and `score` are the program's bar data store and trend-score state: after the load the store
  // holds the weekly bars of the index. Today comes from `clock`; `programs` starts the option chart
  // program; `messages` tells the user about missing data and a failed start.
  frm225option(Desktop& desktop, BarStore& s, TrendScoreState& score, const Clock& clock, ProgramStarter& programs,
               MessageBoxService& messages);

  // Where Driver is looked for; the current folder when empty.
  std::filesystem::path ProgramFolder;

  void Form_Load();
  void Command1_Click();
  void Command2_Click();
  // The SQ countdowns in Label8(0..2). A missing holidays file leaves them empty and is reported by
  // the message that the load shows.
  void SQCalc();

  Image Image1{*this, "Image1"};
  Image Image2{*this, "Image2"};
  ControlArray<Label, 7> Label1{*this, "Label1"};
  ControlArray<Label, 7> Label2{*this, "Label2"};
  ControlArray<Label, 7> Label3{*this, "Label3"};
  TextBox Text1{*this, "Text1"};
  CommandButton Command1{*this, "Command1"};
  ControlArray<Label, 6> Label6{*this, "Label6"};
  CommandButton Command2{*this, "Command2"};
  ControlArray<Label, 4> Label4{*this, "Label4"};
  ControlArray<Label, 3> Label5{*this, "Label5"};
  ControlArray<Label, 2> Label7{*this, "Label7"};
  ControlArray<Label, 3> Label8{*this, "Label8"};

  // What the window made of a reference price, from the daily file or typed into Text1.
  enum class PriceShown { Shown, NoPrice, TooLong };

  // Working series of the weekly part, zero when the window loads.
  Series TrendScore{}, TrendScoreSmooth{}, VolumeAverage5{}, Deviation5{}, SmoothedDeviation5{};

 private:
  // The levels, strikes and ranges of `price` and the price in Text1. Nothing changes when the price
  // gives no positive prices (GivesPositivePrices) or a text would not fit its control.
  PriceShown ShowPrice(float price);
  void ClearLevels();
  void ClearDailyTexts();
  void LoadDaily();
  void LoadWeekly();
  void Problem(std::string text);
  // A read that did not go cleanly although the window shows what it could read: its text goes into
  // the message all the same.
  void PartlyRead(const ReadResult& read);

  BarStore& s_;
  TrendScoreState& score_;
  const Clock& clock_;
  ProgramStarter& programs_;
  MessageBoxService& messages_;
  std::vector<std::string> problems_;  // what the load could not show, and why
};

}  // namespace deriza
