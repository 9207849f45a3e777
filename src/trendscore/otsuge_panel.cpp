#include "trendscore/otsuge_panel.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "hostwindows/host_windows.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "trendscore/advice.h"

namespace deriza {
namespace {

constexpr int GaugeColor = 14;   // yellow
constexpr int ValueColor = 0;    // black
constexpr int PanelColor = 9;    // light blue
constexpr float ValueX = 40;     // where the value is printed
constexpr float LowValueY = 40;  // a value printed at the height of a low score would leave the panel
constexpr float LowScore = 20;

// Weeks of data a stock needs for its advice: about a year.
constexpr float StockAdviceBars = 52;

enum class AdviceKind : uint8_t { Index, None, Stock, ShortData };

// Codes with advice of their own, first match; any other code is a stock. The index advice is for the
// three index codes themselves, so a code between them (1001.5) is no index.
struct CodeAdvice {
  float First, Last;
  AdviceKind Kind;
};
constexpr CodeAdvice CodeAdvices[] = {
    {1001, 1001, AdviceKind::Index},
    {1002, 1002, AdviceKind::Index},
    {1004, 1004, AdviceKind::Index},  // Nikkei225Code
    {1003, 1300, AdviceKind::None},   // the other market series
};

AdviceKind AdviceFor(const BarStore& s) {
  for (const CodeAdvice& c : CodeAdvices)
    if (s.StockCode >= c.First && s.StockCode <= c.Last) return c.Kind;
  return F32(double(s.LastBar) - s.FirstBar) >= StockAdviceBars ? AdviceKind::Stock : AdviceKind::ShortData;
}

struct Note {
  std::string_view Line1, Line2;
};
constexpr Note NoAdviceNote{"この銘柄に対するお告げはありません。",
                            "（この株価分析ソフトは対応しておりません。）"};
constexpr Note ShortDataNote{"この銘柄に対するコメントは表示出来ません。",
                             "分析に必要なデータが足りません。過去１年分必要です。"};

void WriteNote(const OtsugePanel& panel, const Note& note) {
  std::string& text = panel.txtBcond.Text;
  text = note.Line1;
  text += "\r\n";
  text += note.Line2;
  for (int k = 0; k < 2; ++k) text += "\r\n";
}

}  // namespace

void ShowTrendScore(const OtsugePanel& panel, const BarStore& s, TrendScoreState& state, float P) {
  if (s.BarPeriod != PeriodWeekly) return;
  Series TrendScore{}, TrendScoreSmooth{};
  const int32_t bar = CInt32(P);
  if (bar < 0 || bar >= static_cast<int32_t>(TrendScore.size())) return;  // no score to show

  PictureBox& gauge = panel.picOtsuge;
  gauge.Cls();
  CalcTrendScore(s, state, TrendScore, TrendScoreSmooth, P);
  ScaleOtsuge(panel, 0, 100, 100, 0);
  const float score = TrendScore[static_cast<size_t>(bar)];
  const float n = F32(std::floor(double(score)));
  gauge.FilledBox(0, 0, 100, n, Palette16(GaugeColor));
  gauge.ForeColor = Palette16(ValueColor);
  gauge.CurrentX = ValueX;
  gauge.CurrentY = score < LowScore ? LowValueY : n;
  gauge.Print(NumberText(n));

  switch (AdviceFor(s)) {
    case AdviceKind::Index:
      WriteIndexAdvice(panel, s, TrendScoreSmooth, TrendScore, P);
      break;
    case AdviceKind::None:
      WriteNoAdvice(panel);
      break;
    case AdviceKind::Stock:
      WriteStockAdvice(panel, s, state, TrendScoreSmooth, TrendScore, P);
      break;
    case AdviceKind::ShortData:
      WriteShortDataAdvice(panel);
      break;
  }
}

void ScaleOtsuge(const OtsugePanel& panel, float X1, float Y1, float X2, float Y2) {
  panel.picOtsuge.Scale(X1, Y1, X2, Y2);
}

void SetOtsugeBackColor(const OtsugePanel& panel) {
  panel.picOtsuge.SetBackColor(Palette16(PanelColor));
}

void WriteNoAdvice(const OtsugePanel& panel) {
  WriteNote(panel, NoAdviceNote);
}
void WriteShortDataAdvice(const OtsugePanel& panel) {
  WriteNote(panel, ShortDataNote);
}

}  // namespace deriza
