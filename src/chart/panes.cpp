/*
 * Works out the value ranges of the shown bars and draws the guide lines, price grid and date axis
 * that the chart's curves are laid over. The range operations share one path: ShownBarWindow picks
 * the bars, leading empty ones are skipped, the extremes of the rest are taken, and the result
 * goes to the caller's variables and, for prices and volumes, into ChartState as well. The panel
 * grids scale the indicator pane themselves from ShihyoTop and ShihyoBottom, so these must be set
 * first. The price grid, the date axis and the volume guides draw in whatever scale their pane
 * already has, so the order is range, scale, then drawing.
 */
#include "chart/panes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "chart/panes_cells.h"
#include "platform/format.h"
#include "platform/numbers.h"

namespace deriza {

using namespace chart_cells;

namespace {

// Moves a forward past the leading bars for which `empty` holds, at most to b + 1.
template <class Empty>
int SkipLeading(int a, int b, Empty empty) {
  while (a <= b && empty(a)) ++a;
  return a;
}

// Print starts at CurrentX and CurrentY, so both are set in user-scale units before each label.
void LabelAt(PictureBox& pane, double x, double y, float value) {
  pane.CurrentX = x;
  pane.CurrentY = y;
  pane.Print(NumberText(value));
}

// A guide line of the indicator pane and its label.
void GuideLine(const ChartState& c, PictureBox& pane, float y, float label) {
  // The line starts at PlotLeft, which leaves the strip from x 0 to PlotLeft free for the label.
  pane.Line(ChartState::PlotLeft, y, c.ChartRight, y, Palette16(2));
  LabelAt(pane, 0, y, label);
}

// Both panel grids call this before their first line, because GuideLine passes y in indicator
// units. The dotted style stays set on return.
void ScaleShihyoPane(const ChartState& c, PictureBox& pane) {
  pane.Scale(0, c.ShihyoTop, c.ChartRight, c.ShihyoBottom);
  pane.DrawStyle = DrawStyle::Dot;
}

// Top x 1.05 and Bottom x 0.95, rounded to 32 bits, into the out-arguments and the price range.
void StorePriceRange(ChartState& c, float top, float bottom, float& Top, float& Bottom) {
  // The margins widen the range only for positive prices: 200 and 100 become 210 and 95.
  Top = F32(double(top) * 1.05);
  Bottom = F32(double(bottom) * 0.95);
  c.PriceTop = Top;
  c.PriceBottom = Bottom;
}

struct GridStepRow {
  double Bound;
  float Step;
};
// The bounds must stay in descending order, because GetGridStep takes the first row that the range
// reaches. From bound 32 up, a step is a fifth to a quarter of its bound.
constexpr std::array<GridStepRow, 46> kGridSteps = {{
    {8000000, 2000000}, {4000000, 1000000}, {2000000, 400000}, {1000000, 250000}, {800000, 200000},
    {400000, 100000},   {200000, 40000},    {150000, 37500},   {100000, 25000},   {80000, 20000},
    {40000, 10000},     {20000, 4000},      {15000, 3750},     {10000, 2500},     {8000, 2000},
    {4000, 1000},       {2000, 500},        {1500, 375},       {1000, 250},       {900, 225},
    {800, 200},         {700, 175},         {600, 150},        {500, 125},        {400, 100},
    {300, 75},          {280, 70},          {240, 60},         {200, 50},         {180, 45},
    {160, 40},          {140, 35},          {120, 30},         {100, 25},         {80, 20},
    {60, 15},           {48, 12},           {40, 10},          {36, 9},           {32, 8},
    {24, 7},            {20, 6},            {16, 5},           {12, 4},           {8, 3},
    {4, 2},
}};

// Label base of the price grid: the first row whose bound the range exceeds.
struct LabelBaseRow {
  double Above;
  double Base;
};
// Also searched from the top, so descending order matters here too. The comparison is strict: a
// range of exactly 500 misses the 500 row and gets 50 from the next one.
constexpr std::array<LabelBaseRow, 7> kLabelBase = {{
    {10000, 2000}, {5000, 1000}, {2500, 500}, {1000, 200}, {500, 100}, {250, 50}, {100, 20},
}};
constexpr std::array<LabelBaseRow, 2> kCandleLabelBase = {{{50, 10}, {25, 5}}};

// The two forms differ only for ranges up to 100: a range of 40 gives 10 in the plain form and 5
// in the candle form, and a candle range of 25 or less gives 1.
double LabelBase(double r, bool candle) {
  for (const auto& row : kLabelBase)
    if (r > row.Above) return row.Base;
  if (!candle) return 10;
  for (const auto& row : kCandleLabelBase)
    if (r > row.Above) return row.Base;
  return 1;
}

// Start of the grid: Bottom down to its leading digit's place, or the nearest multiple of t below 10.
double GridStart(double bottom, double t) {
  // The first place that fits wins: 1234 starts at 1000 and 87 at 80. From 100000 up more than one
  // digit is kept, as 123456 starts at 120000. The start can lie below bottom, and DrawPriceGrid
  // passes over those values.
  for (double place : {10000.0, 1000.0, 100.0, 10.0})
    if (bottom >= place) return IntPart(bottom / place) * place;
  // With t = 10, a bottom of 7 starts at 10 and a bottom of 3 at 0.
  return t * IntPart(bottom / t + 0.5);
}

// A fifth of the range to the nearest hundred, cut to its leading digit (the candle form rounds the
// hundreds from 300 and 700 up to 500 and 1000); 0 becomes 50.
double GridStepOf(double r, bool candle) {
  // For r = 1700 a fifth is 340, which rounds to 300; the plain form keeps 300 and the candle form
  // makes it 500. For r = 8000 the 1600 is cut to 1000.
  double s = IntPart(r / 5 / 100 + 0.5) * 100;
  if (s >= 10000) {
    s = IntPart(s / 10000) * 10000;
  } else if (s >= 1000) {
    s = IntPart(s / 1000) * 1000;
  } else if (candle && s >= 700) {
    s = 1000;
  } else if (candle && s >= 300) {
    s = 500;
  } else if (s >= 100) {
    s = IntPart(s / 100) * 100;
  } else if (s >= 10) {
    s = IntPart(s / 10) * 10;
  }
  // Ranges from 0 to just under 250 round to 0 hundreds. The 50 keeps the step above 0, without
  // which the grid loop could not advance.
  return s == 0 ? 50 : s;
}

}  // namespace

// Start counts only while chkYScale is unticked; otherwise the window follows the shown bars.
BarWindow ShownBarWindow(const ChartState& c, const BarStore& s, const IndicatorPanel& p, int Start) {
  BarWindow win;
  if (p.chkYScale.Value == 1) {
    win.First = c.FirstShownBar;
    const int last = BarIndex(s.LastBar);
    // A bar width of 0 fits any number of bars: the window then ends at LastBar.
    win.Last = last;
    if (c.BarWidth > 0) {
      // With ChartRight 1000, PlotLeft 100 and BarWidth 8, n is 112, so a window from bar 50 ends
      // at bar 161 or at LastBar if that comes sooner.
      const double n = IntPart((double(c.ChartRight) - ChartState::PlotLeft) / c.BarWidth);
      double end = double(c.FirstShownBar) + n - 1;
      if (!(end >= -1)) end = -1;  // a pane narrower than its labels shows no bar
      // The smaller value is chosen while still a double, so that an end too large for an int is
      // not converted.
      win.Last = int(std::min(end, double(last)));
    }
  } else {
    win.First = Start;
    win.Last = BarCapacity;
  }
  // The range loops index the bar arrays directly from First to Last, so these two limits are what
  // keeps them inside cells 0 to 301. Last may still end up below First, which means an empty
  // window.
  win.First = std::clamp(win.First, 0, kLastCell);
  win.Last = std::min(win.Last, BarCapacity);
  return win;
}

int FirstTradedBar(const BarStore& s) {
  int i = 1;
  while (i <= kLastCell && s.RawClose[size_t(i)] == 0) ++i;
  return i;
}

void ScalePriceChart(const ChartWindow& w, float X1, float Y1, float X2, float Y2) { w.PicChart.Scale(X1, Y1, X2, Y2); }
void ScaleCalendar(const ChartWindow& w, float X1, float Y1, float X2, float Y2) { w.PicCalender.Scale(X1, Y1, X2, Y2); }
void ScaleIndicatorChart(const ChartWindow& w, float X1, float Y1, float X2, float Y2) {
  w.PicShihyo.Scale(X1, Y1, X2, Y2);
}

void LayoutPriceChart(const ChartWindow& w) {
  const double W = w.Window.Width, H = w.Window.Height;
  PictureBox& pane = w.PicChart;
  // Width and Height are set before Left and Top, which are computed from them. In a window of
  // 1000 by 800 the pane becomes 950 by 520 at left 25 and top 168, where exact centring would
  // give 140.
  pane.Width = 0.95 * W;
  pane.Height = 0.65 * H;
  pane.Left = (W - pane.Width) / 2;
  pane.Top = 1.2 * (H - pane.Height) / 2;
  pane.SetBackColor(Palette16(1));
}

void GetVolumeRange(ChartState& c, const BarStore& s, const IndicatorPanel& p, double& Max, double& Min) {
  const BarWindow win = ShownBarWindow(c, s, p, 1);
  const auto& v = s.Volume;
  const int a = SkipLeading(win.First, win.Last, [&](int i) { return v[size_t(i)] == 0; });
  // The extremes start from cell a even when the window holds no volume; a is then the cell just
  // after the window, and the loop does not run.
  double top = At(v, a), bottom = top;
  for (int i = a; i <= win.Last; ++i) {
    const double x = v[size_t(i)];
    if (x > top) top = x;
    // Zero volumes after the first traded bar are left out of the minimum, otherwise one bar
    // without trades would pull it to 0.
    if (x != 0 && x < bottom) bottom = x;
  }
  Max = top;
  Min = bottom;
  c.MaxVolume = top;
  // The caller's Min keeps the double, while MinVolume holds it rounded to 32 bits.
  c.MinVolume = F32(bottom);
}

void GetPriceRange(ChartState& c, const BarStore& s, const IndicatorPanel& p, float& Top, float& Bottom) {
  const BarWindow win = ShownBarWindow(c, s, p, 1);
  // Leading bars are judged by their close, but the extremes come from the highs and lows.
  const int a = SkipLeading(win.First, win.Last, [&](int i) { return s.RawClose[size_t(i)] == 0; });
  float top = At(s.RawHigh, a), bottom = At(s.RawLow, a);
  for (int i = a; i <= win.Last; ++i) {
    const float h = s.RawHigh[size_t(i)], l = s.RawLow[size_t(i)];
    if (h > top) top = h;
    // A low of 0 marks a bar without prices and must not become the bottom of the scale.
    if (l != 0 && l < bottom) bottom = l;
  }
  StorePriceRange(c, top, bottom, Top, Bottom);
}

void GetOhlcRange(ChartState& c, const BarStore& s, const IndicatorPanel& p, float Id, std::span<const float> O,
                  std::span<const float> H, std::span<const float> L, std::span<const float> C, float& First,
                  int16_t /*Spare*/, float& Top, float& Bottom) {
  const BarWindow win = ShownBarWindow(c, s, p, 1);
  int a = SkipLeading(win.First, win.Last,
                      [&](int i) { return At(O, i) == 0 || At(C, i) == 0 || At(H, i) == 0 || At(L, i) == 0; });
  if (Id == 64) {
    // The averaged candles start a period in; a start beyond the arrays stops at their last cell, and a
    // period that is not a number at bar 0.
    a = std::clamp(BarIndex(double(a) + c.IndicatorParam[0][64] - 1), 0, kLastCell);
  }
  float top = At(H, a), bottom = At(L, a);
  for (int i = a; i <= win.Last; ++i) {
    const float h = At(H, i), l = At(L, i);
    if (h > top) top = h;
    if (l != 0 && l < bottom) bottom = l;
  }
  StorePriceRange(c, top, bottom, Top, Bottom);
  First = float(a);
}

void GetSeriesRange(const ChartState& c, const BarStore& s, const IndicatorPanel& p, float& Top, float& Bottom,
                    std::span<const float> Series, float Start) {
  const BarWindow win = ShownBarWindow(c, s, p, BarIndex(Start));
  // The close scan has no bound of its own but the arrays' last cell.
  int a = win.First;
  while (a < kLastCell && s.RawClose[size_t(a)] == 0) ++a;
  // The close scan may already have passed the window's end; a then stays where it is and the
  // range is that single cell's value.
  a = SkipLeading(a, win.Last, [&](int i) { return At(Series, i) == 0; });
  float top = At(Series, a), bottom = top;
  for (int i = a; i <= win.Last; ++i) {
    const float x = At(Series, i);
    if (x > top) top = x;
    // Unlike the price and volume ranges, a 0 after the first non-zero value counts here, since it
    // is a valid indicator value.
    if (x < bottom) bottom = x;
  }
  // The factor depends on the sign so that the margin points outward: 50 becomes 52.5 and -50
  // becomes -47.5 at the top, while -50 becomes -52.5 at the bottom. An extreme of 0 becomes 1 or
  // -1, so a series of zeros still gets a scale with height.
  Top = top > 0 ? F32(double(top) * 1.05) : top < 0 ? F32(double(top) * 0.95) : 1.0f;
  Bottom = bottom > 0 ? F32(double(bottom) * 0.95) : bottom < 0 ? F32(double(bottom) * 1.05) : -1.0f;
}

void DrawPanelGrid(const ChartState& c, const ChartWindow& w, const IndicatorPanel& p, float Y1, float Y2, float Y3,
                   float Y4, float Y5) {
  if (p.chkScale.Value != 0) return;
  PictureBox& pane = w.PicShihyo;
  ScaleShihyoPane(c, pane);
  for (float y : {Y1, Y2, Y3, Y4, Y5}) GuideLine(c, pane, y, y);
}

void DrawSignedPanelGrid(const ChartState& c, const ChartWindow& w, const IndicatorPanel& p, float /*Top*/,
                         float /*Bottom*/) {
  if (p.chkScale.Value != 0) return;
  PictureBox& pane = w.PicShihyo;
  ScaleShihyoPane(c, pane);
  // The bound with the larger magnitude keeps its sign. A range of 120 to -300 gives lines at
  // -300, -150, 150 and 0, so the full value is drawn on one side only.
  const double m = std::fabs(c.ShihyoTop) > std::fabs(c.ShihyoBottom) ? c.ShihyoTop : c.ShihyoBottom;
  const float whole = F32(IntPart(m)), half = F32(IntPart(m / 2));
  for (float y : {whole, half, F32(-double(half)), 0.0f}) GuideLine(c, pane, y, y);
}

void DrawVolumeGuides(const ChartState& c, const ChartWindow& w, float Y1, float Y2, float Y3, float Y4, float Y5) {
  PictureBox& pane = w.PicShihyo;
  pane.DrawStyle = DrawStyle::Dot;
  // The lines stand in the pane's tenths, so y = 500 is labelled 5000.
  for (float y : {Y1, Y2, Y3, Y4, Y5}) GuideLine(c, pane, y, F32(double(y) * 10));
  pane.DrawStyle = DrawStyle::Solid;
}

void GetGridStep(float Top, float Bottom, float& Step) {
  const double r = double(Top) - Bottom;
  for (const auto& row : kGridSteps) {
    // A range of 950 misses the 1000 row, reaches 900 and gets 225. Ranges below 4, negative ones
    // included, fall through to 1.
    if (r >= row.Bound) {
      Step = row.Step;
      return;
    }
  }
  Step = 1;
}

void DrawDateAxis(const ChartState& c, const BarStore& s, const ChartWindow& w, float Top, float Bottom) {
  PictureBox& chart = w.PicChart;
  PictureBox& strip = w.PicCalender;
  // The strip gets the same x range as the charts, so its numbers stand under their bars; months
  // hang from y 20 in the upper half and years from y 10 in the lower.
  strip.Scale(0, 20, c.ChartRight, 0);
  const double first = At(s.BarDate, c.FirstShownBar);
  // Year and month start from the first shown bar, so that this bar does not count as a change and
  // gets no line. A date of 20240315 splits into 2024 and 3.
  double py = IntPart(first / 10000);
  double pm = IntPart((first - 10000 * py) / 100);
  chart.DrawStyle = DrawStyle::Dot;
  const bool daily = s.BarPeriod == PeriodDaily, weekly = s.BarPeriod == PeriodWeekly;
  for (int i = std::max<int>(c.FirstShownBar, 0); i <= BarCapacity; ++i) {
    const double x = SlotX(c, i), xc = CentreX(c, i);
    strip.CurrentX = x;
    const double d = s.BarDate[size_t(i)];
    // The first empty date ends the axis, as the bars after the last one hold 0.
    if (d == 0) break;
    const double yy = IntPart(d / 10000);
    const double mm = IntPart((d - 10000 * yy) / 100);
    strip.ForeColor = Palette16(3);
    if (mm != pm) {
      const bool quarter = mm == 3 || mm == 6 || mm == 9 || mm == 12;
      // Daily bars mark each new month, weekly bars only March, June, September and December, and
      // other periods only new years.
      if (daily || (weekly && quarter)) {
        chart.Line(xc, Bottom, xc, Top, Palette16(3));
        LabelAt(strip, x, 20, F32(mm));
      }
      // The month is remembered even when no line was drawn, so each bar is compared with the bar
      // before it.
      pm = mm;
    }
    if (yy != py) {
      chart.Line(xc, Bottom, xc, Top, Palette16(8));
      py = yy;
      strip.ForeColor = Palette16(8);
      LabelAt(strip, x, 10, F32(yy));
    }
  }
  chart.DrawStyle = DrawStyle::Solid;
}

void DrawPriceGrid(const ChartState& c, const ChartWindow& w, float Top, float Bottom, PriceGridForm Form,
                   int16_t Colour, float LabelNumber) {
  const bool candle = Form == PriceGridForm::Candle, log = Form == PriceGridForm::Log;
  // The Log form turns its bounds back into prices, so base, start and step are chosen in price
  // units; only the drawing position is a logarithm.
  const double top = log ? std::exp(double(Top)) : Top;
  const double bottom = log ? std::exp(double(Bottom)) : Bottom;
  const double r = top - bottom;
  const double t = LabelBase(r, candle);
  const double start = GridStart(bottom, t);
  // For 1000 to 1800 in the plain form the start is 1000 and the step 200, giving lines at 1000,
  // 1200, 1400 and 1600; 1800 is dropped because it lies within 1 of the top.
  const double step = candle && LabelNumber == 68 ? t : GridStepOf(r, candle);
  PictureBox& pane = w.PicChart;
  pane.DrawStyle = DrawStyle::Dot;
  // A range without extent or a step that cannot move the grid draws no line.
  if (!(std::isfinite(start) && std::isfinite(top) && step > 0)) return;
  int lines = 0;
  for (double y = start; y <= top && lines < MaxPriceGridLines; y += step) {
    if (y + step == y) break;  // a step below the precision of the prices would never end
    // Skipped values still advance y but do not count towards the line limit. In the Log form this
    // also passes over a start of 0, which has no logarithm, as long as bottom is above 0.
    if (y < bottom || y > top - 1) continue;
    ++lines;
    const std::string label = NumberText(F32(y));
    const double at = log ? std::log(y) : y;
    double lineFrom = ChartState::PlotLeft;
    if (candle) {
      pane.CurrentX = 0;
      // Text hangs down from CurrentY while y grows upward, so half the text height is added to
      // centre the label on its line.
      pane.CurrentY = at + pane.TextHeight(label) / 2;
      pane.Print(label);
      lineFrom = pane.TextWidth(label);
    } else {
      pane.CurrentX = 0;
      pane.CurrentY = at;
      pane.Print(label);
    }
    pane.Line(lineFrom, at, c.ChartRight, at, Palette16(Colour));
  }
}

}  // namespace deriza
