/*
 * Draws a vertical cursor line on the chart for picking bars, then computes and draws what the
 * picked bars give. The four Start functions share StartCursor and differ in their prompt alone;
 * it leaves the cursor position in ChartState. The follow-ups take the picked bars as arguments
 * and need the panes already scaled, except the equal-days line, which scales PicShihyo itself.
 * The balance searches are split into a pure search over BarStore and a drawing step, so the
 * search can be used without a window.
 */
#include "chart/tools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "chart/drawing.h"
#include "chart/panes.h"
#include "indicators/series_primitives.h"
#include "platform/format.h"
#include "platform/numbers.h"

namespace deriza {
namespace {

// Palette16 numbers. The cursor colour is drawn in XOR, so the shade that appears depends on the
// pixels beneath it.
constexpr int CursorColour = 10;
constexpr int ChosenColour = 11;
constexpr int FoundColour = 10;
constexpr int RisingTextColour = 12;

struct CursorPrompt {
  std::string_view Text, Title;
};
constexpr CursorPrompt BalancePrompt{"バランス開始位置にバーを合わせてリターンキーを押して下さい",
                                     "バランス開始位置決定画面"};
constexpr CursorPrompt EqualDaysPrompt{"対等数値をとる基準日付にバーを移動しリターンキーを押して下さい。",
                                       "対等数値　基準日付位置決定画面"};
constexpr CursorPrompt WavePrompt{"波動計算させるスタートポイントにバーを移動しリターンキーを押して下さい。",
                                  "波動計算スータト位置決定画面"};
constexpr CursorPrompt ElapsedDaysPrompt{
    "経過日数ラインを表示させるスタートポイントにバーを移動しリターンキーを押して下さい。",
    "経過日数ラインスタート位置決定画面"};

constexpr std::string_view BalanceErrorText = "集計結果が不足しましたのでやり直して下さい";
constexpr std::string_view BalanceErrorTitle = "バランスエラー画面";
constexpr std::string_view EqualDaysErrorText = "日数集計が出来ませんのでやり直して下さい。";
constexpr std::string_view EqualDaysErrorTitle = "対等数値エラー画面(1)";
constexpr std::string_view WaveErrorText = "終了ﾎﾟｲﾝﾄが開始ﾎﾟｲﾝﾄより過去のため波動計算が出来ません。";
constexpr std::string_view WaveErrorTitle = "波動計算エラー画面";

// The equal-days levels in the order the lines take them; a level not in the cycle stays.
constexpr std::array<std::pair<float, float>, 5> EqualDaysLevelStep = {{
    {0, 40}, {40, 80}, {80, -80}, {-80, -40}, {-40, 0}}};
constexpr int EqualDaysMaxSpan = 150;
constexpr int EqualDaysLastBar = 300;
// Half the height of a tick in units of the 100 to -100 scale. A line at level 80 gets ticks from
// 70 to 90, which still fit inside the pane.
constexpr double TickHalf = 10;

void ShowRefusal(MessageBoxService& m, std::string_view text, std::string_view title) {
  m.Show(text, title, MsgBoxStyle::OkOnly | MsgBoxStyle::SystemModal);
}

// A cell of a series, 0 for a bar outside it: the cursor may stand on a slot without a bar.
template <class Array>
typename Array::value_type Cell(const Array& a, int i) {
  return i >= 0 && i < int(a.size()) ? a[size_t(i)] : typename Array::value_type{};
}

// Bars 0 .. LastSeriesBar have cells in every series of the store.
constexpr int LastSeriesBar = BarCapacity + 1;

// The slot under the cursor line of a prompt: LastBar's while its slot ends left of ChartRight,
// otherwise the last whole slot left of ChartRight.
int CursorSlotBar(const ChartState& c, const BarStore& s) {
  // With BarWidth 6 and BarGap 2 a slot is 8 wide. If the pane has 600 units right of PlotLeft,
  // FirstShownBar is 201 and LastBar 300, the 100 slots would need 800 units, so the cursor goes
  // to slot floor(600 / 8) = 75, which is bar 201 + 75 - 1 = 275.
  const int step = int(c.BarWidth) + c.BarGap;
  const int lastBar = BarIndex(s.LastBar);
  const double shown = double(lastBar) - c.FirstShownBar + 1;
  if (double(c.ChartRight) > ChartState::PlotLeft + double(step) * shown) return lastBar;
  const float d = float((double(c.ChartRight) - ChartState::PlotLeft) / step);
  // A step of 0 makes the quotient infinite or NaN, and converting that to int is undefined; slot
  // 0 is taken instead.
  const int slot = std::isfinite(d) ? int(std::floor(d)) : 0;
  return c.FirstShownBar + slot - 1;
}

// The leading number comes from CursorBar and not from j, so CursorBar must be set before the
// call. Cells for a j outside the series print as 0.
std::string CursorReadOut(const BarStore& s, const ChartState& c, int j) {
  return NumberText(c.CursorBar) + ":" + "日付" + NumberText(Cell(s.BarDate, j)) + "始" +
         NumberText(Cell(s.RawOpen, j)) + "高" + NumberText(Cell(s.RawHigh, j)) + "安" +
         NumberText(Cell(s.RawLow, j)) + "終" + NumberText(Cell(s.RawClose, j)) + "出" +
         NumberText(Cell(s.Volume, j)) + "指標" + NumberText(Cell(c.IndicatorValue, j));
}

void StartCursor(ChartState& c, const BarStore& s, const ChartWindow& w, MessageBoxService& m,
                 const CursorPrompt& prompt) {
  w.PicChart.SetFocus();
  const int bar = CursorSlotBar(c, s);
  // The slot's left edge is what goes into CursorX; the line itself stands half a bar width
  // further right. Computing lineX from the rounded float means that CursorX plus half a bar width
  // gives the same position again.
  const float x = float(SlotX(c, bar));
  const double lineX = double(x) + c.BarWidth / 2.0;
  // XOR lets the same line be erased by drawing it a second time at the same place. Both panes go
  // back to Copy right after, otherwise later drawing would be combined with the pixels already
  // there.
  w.PicChart.DrawMode = DrawMode::Xor;
  w.PicShihyo.DrawMode = DrawMode::Xor;
  w.PicChart.Line(lineX, c.PriceBottom, lineX, c.PriceTop, Palette16(CursorColour));
  w.PicShihyo.Line(lineX, c.ShihyoBottom, lineX, c.ShihyoTop, Palette16(CursorColour));
  w.PicChart.DrawMode = DrawMode::Copy;
  w.PicShihyo.DrawMode = DrawMode::Copy;
  c.CursorX = x;
  c.CursorXCopy = x;
  c.CursorBar = float(bar);
  w.txtBarDisp.Text = CursorReadOut(s, c, bar);
  // The prompt comes last, when the line, the cursor fields and the read-out are already in place
  // for the user to see.
  m.Show(prompt.Text, prompt.Title, MsgBoxStyle::OkOnly | MsgBoxStyle::SystemModal);
}

// The balance search over a per-bar measure, summed in Sum (double for volume, float for prices, each
// update rounded to Sum). Bars outside the series add nothing.
template <class Sum, class Measure>
std::optional<BarPeriodFound> SearchBalance(const BarStore& s, int16_t Dir, int From, int To, Measure measure) {
  // Chosen volumes 5, 7, 8 at bars 10 to 12 give 20. Searching forward over 9, 11, 1 gives the
  // totals 9, 20, 21, so the period found is 13 to 15; the equal total at bar 14 does not end it.
  // The loops keep their index within 0 to LastSeriesBar, so a measure may index the series
  // unchecked.
  Sum chosen = 0;
  for (int i = std::max(From, 0); i <= std::min(To, LastSeriesBar); ++i) chosen = Sum(double(chosen) + measure(i));
  Sum total = 0;
  if (Dir == BalanceForward) {
    const int last = std::min(BarIndex(s.LastBar), LastSeriesBar);
    for (int i = std::max(To + 1, 0); i <= last; ++i) {
      total = Sum(double(total) + measure(i));
      if (total > chosen) return BarPeriodFound{To + 1, i};
    }
  } else {
    // Runs from the nearest bar to the oldest, so i becomes the period's start and From - 1 its
    // end. Bar 0 is not searched, although a chosen period that includes it does count it.
    for (int i = std::min(From - 1, LastSeriesBar); i >= 1; --i) {
      total = Sum(double(total) + measure(i));
      if (total > chosen) return BarPeriodFound{i, From - 1};
    }
  }
  return std::nullopt;
}

// Puts From and To in order and returns them as bars.
std::pair<int, int> OrderPeriod(float& From, float& To) {
  // The swap acts on the caller's variables through the references; the returned bars are taken
  // after it and so are in order too.
  if (From > To) std::swap(From, To);
  return {BarIndex(From), BarIndex(To)};
}

}  // namespace

void StartBalanceCursor(ChartState& c, const BarStore& s, const ChartWindow& w, MessageBoxService& Messages) {
  StartCursor(c, s, w, Messages, BalancePrompt);
}
void StartEqualDaysCursor(ChartState& c, const BarStore& s, const ChartWindow& w, MessageBoxService& Messages) {
  StartCursor(c, s, w, Messages, EqualDaysPrompt);
}
void StartWaveCursor(ChartState& c, const BarStore& s, const ChartWindow& w, MessageBoxService& Messages) {
  StartCursor(c, s, w, Messages, WavePrompt);
}
void StartElapsedDaysCursor(ChartState& c, const BarStore& s, const ChartWindow& w, MessageBoxService& Messages) {
  StartCursor(c, s, w, Messages, ElapsedDaysPrompt);
}

// The volume is read without a bounds check, which relies on SearchBalance limiting the index.
std::optional<BarPeriodFound> FindVolumeBalance(const BarStore& s, int16_t Dir, int From, int To) {
  return SearchBalance<double>(s, Dir, From, To, [&](int i) { return s.Volume[size_t(i)]; });
}

std::optional<BarPeriodFound> FindPriceBalance(const BarStore& s, int16_t Dir, float Kind, int From, int To) {
  if (Kind == BalanceCloseKind) {
    return SearchBalance<float>(s, Dir, From, To, [&](int i) {
      // The change is absolute, so closes 100, 103, 101 add 3 + 2 = 5 and not the net 1. Bar 0 has
      // no earlier close and counts as 0.
      return i < 1 ? 0.0 : std::fabs(double(s.AdjClose[size_t(i)]) - s.AdjClose[size_t(i - 1)]);
    });
  }
  return SearchBalance<float>(s, Dir, From, To,
                              [&](int i) { return double(s.AdjHigh[size_t(i)]) - s.AdjLow[size_t(i)]; });
}

namespace {

void ShowBalance(const ChartState& c, const BarStore& s, const ChartWindow& w, MessageBoxService& m, float From,
                 float To, const std::optional<BarPeriodFound>& found) {
  // The highlight uses raw prices because it is drawn over the chart's candles by bar number,
  // while the price search sums adjusted prices; the heights seen need not add up to the sums
  // compared.
  DrawHighlightCandles(c, w, s.RawOpen, s.RawHigh, s.RawLow, s.RawClose, ChosenColour, From, To);
  if (found) {
    DrawHighlightCandles(c, w, s.RawOpen, s.RawHigh, s.RawLow, s.RawClose, FoundColour, float(found->From),
                         float(found->To));
  } else {
    ShowRefusal(m, BalanceErrorText, BalanceErrorTitle);
  }
}

}  // namespace

void FindVolumeBalancePeriod(const ChartState& c, const BarStore& s, const ChartWindow& w,
                             MessageBoxService& Messages, int16_t Dir, float& From, float& To) {
  // This must come before ShowBalance, which receives From and To by value and needs them already
  // swapped.
  const auto [from, to] = OrderPeriod(From, To);
  ShowBalance(c, s, w, Messages, From, To, FindVolumeBalance(s, Dir, from, to));
}

void FindPriceBalancePeriod(const ChartState& c, const BarStore& s, const ChartWindow& w,
                            MessageBoxService& Messages, int16_t Dir, float Kind, float& From, float& To) {
  const auto [from, to] = OrderPeriod(From, To);
  ShowBalance(c, s, w, Messages, From, To, FindPriceBalance(s, Dir, Kind, from, to));
}

void DrawEqualDaysLine(ChartState& c, const ChartWindow& w, MessageBoxService& Messages, float /*Spare*/, float Cur,
                       float Base) {
  AdvanceColorIndex(c);
  // Base 100 and Cur 120 give a span of 20, so the line ends at bar 140. Base 250 and Cur 280
  // would end at 310, past EqualDaysLastBar, and are refused.
  const int16_t span = CInt16(double(Cur) - Base);
  if (span <= 0 || span > EqualDaysMaxSpan || double(Cur) + span > EqualDaysLastBar) {
    ShowRefusal(Messages, EqualDaysErrorText, EqualDaysErrorTitle);
    return;
  }
  // The bounds are stored in ChartState as well as used for scaling, since StartCursor reads them
  // for the length of its line on PicShihyo.
  c.ShihyoTop = 100;
  c.ShihyoBottom = -100;
  ScaleIndicatorChart(w, 0, c.ShihyoTop, c.ChartRight, c.ShihyoBottom);
  // The break is essential: each entry starts from the level the previous one sets, so without it
  // level 0 would run through 40, 80, -80 and -40 back to 0 in one call.
  for (const auto& [from, to] : EqualDaysLevelStep) {
    if (c.EqualDaysLevel == from) {
      c.EqualDaysLevel = to;
      break;
    }
  }
  const double y = c.EqualDaysLevel;
  PictureBox& pane = w.PicShihyo;
  pane.DrawStyle = DrawStyle::Solid;
  const Color colour = Palette16(c.ColorIndex);
  const int end = BarIndex(double(Cur) + span);
  // Each step draws the segment from bar i to i + 1, so the loop stops at end - 1 and the closing
  // tick is drawn after it. Bars before FirstShownBar are skipped, which leaves out the ticks of
  // Base and Cur when they lie there.
  for (int i = c.FirstShownBar; i <= end - 1; ++i) {
    if (i < Base) continue;
    pane.Line(CentreX(c, i), y, CentreX(c, i + 1), y, colour);
    if (i == Base || i == Cur) pane.Line(CentreX(c, i), y + TickHalf, CentreX(c, i), y - TickHalf, colour);
  }
  pane.Line(CentreX(c, end), y + TickHalf, CentreX(c, end), y - TickHalf, colour);
  pane.CurrentX = CentreX(c, end);
  pane.CurrentY = y;
  // Counts both end bars: a span of 20 is labelled 21.
  pane.Print(NumberText(float(span + 1)));
}

namespace {

// One printable target: SwitchSlot is the first index into IndicatorParam, Value the price
// printed, and X and Y the place of the text.
struct WaveTarget {
  int SwitchSlot;
  std::string_view Label;
  float Value;
  double X, Y;
};

}  // namespace

void DrawWaveTargets(const ChartState& c, const BarStore& s, const ChartWindow& w, MessageBoxService& Messages,
                     float Slot, float StartBar, float EndBar) {
  if (CInt16(double(EndBar) - StartBar) <= 0) {
    ShowRefusal(Messages, WaveErrorText, WaveErrorTitle);
    return;
  }
  const int a = BarIndex(StartBar), b = BarIndex(EndBar);
  // One bound for each bar is enough, because the check above has put EndBar after StartBar. This
  // case ends without a message.
  if (a < 0 || b > LastSeriesBar) return;  // a picked bar outside the series has no prices
  const int slot = BarIndex(Slot);
  // A slot outside the columns reads as 0: the wave then counts as rising, but all three switches
  // are off and nothing is printed.
  auto param = [&](int k) {
    return slot >= 0 && slot < ParamColumnCount ? c.IndicatorParam[size_t(k)][size_t(slot)] : 0.0f;
  };
  const double hA = s.RawHigh[size_t(a)], lA = s.RawLow[size_t(a)];
  const double hB = s.RawHigh[size_t(b)], lB = s.RawLow[size_t(b)];
  const bool rising = param(0) == 0;
  const double endX = double(c.WaveEndX) + c.BarWidth / 2.0;
  const double startX = double(c.WaveStartX) + c.BarWidth / 2.0;
  // Rising, with a start low of 100 and an end bar of 140 to 150, E is 150 + 50 = 200 and NT is
  // 140 + 40 = 180. V measures from the start bar's high to the end bar's low: 150 and 130 give
  // 170. The falling set mirrors these with highs and lows exchanged: a start high of 200 and an
  // end low of 150 give an E of 100.
  const std::array<WaveTarget, 3> targets =
      rising ? std::array<WaveTarget, 3>{{{1, "E", float(hB + (hB - lA)), endX, hB},
                                          {2, "V", float(hA + (hA - lB)), startX, hA},
                                          {3, "NT", float(lB + (lB - lA)), endX, lB}}}
             : std::array<WaveTarget, 3>{{{1, "E", float(lB - (hA - lB)), endX, lB},
                                          {2, "V", float(lA - (hB - lA)), startX, lA},
                                          {3, "NT", float(hB - (hA - hB)), endX, hB}}};
  PictureBox& pane = w.PicChart;
  if (rising) pane.ForeColor = Palette16(RisingTextColour);
  for (const WaveTarget& t : targets) {
    if (param(t.SwitchSlot) != 1) continue;
    // The text stands at the picked bar's own high or low, not at the height of the target price.
    pane.CurrentX = t.X;
    pane.CurrentY = t.Y;
    pane.Print(std::string(t.Label) + NumberText(t.Value));
  }
  // Runs for falling waves too, which print in whatever text colour the pane had on entry.
  pane.ForeColor = Palette16(0);
}

}  // namespace deriza
